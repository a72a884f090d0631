// Inputs outside their limits never reach a calculation as valid results: the calculation refuses them
// before it starts, and a data file holding one is refused when it is opened; both name the input, the sex
// it is given for, its year and its limits.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"

namespace qmmoduletest {
namespace {

class QMInputLimitsTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    ASSERT_EQ(NewProjection("Limits", 2000, 2020), 1);
    FillInputs(1);
  }
};

TEST_F(QMInputLimitsTest, ACalculationRefusesAnInputOutsideItsLimitsNamingItsSexAndYear) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string text;  // the input, its sex, its year, the value and the limits
  };
  const std::vector<Case> cases = {
      {"a total fertility of -2", [] { SetQMTFR(1, 6, -2); }, T(163) + ", 2005: -2 (0 " + T(4892) + " 20)"},
      {"a total fertility that is no number", [&] { SetQMTFR(1, 1, nan); },
       T(163) + ", 2000: " + T(4893) + " (0 " + T(4892) + " 20)"},
      {"a negative population", [] { SetQMPop(1, 1, 0, 2, 3, -5); },
       T(164) + ", " + T(314) + ", 2000: -5 (0 " + T(4892) + " 9999999999)"},
      {"an age share of fertility of 150", [] { SetQMASFR(1, 21, 5, 150); },
       T(170) + ", 2020: 150 (0 " + T(4892) + " 100)"},
      {"net migrants beyond ten million", [] { SetQMMigrRate(1, 3, 1, 0, -2e7); },
       T(167) + ", " + T(313) + ", 2002: -20000000 (-9999999 " + T(4892) + " 9999999)"},
      {"a sex ratio at birth of 250", [] { SetQMSexBirthRatio(1, 4, 250); },
       T(200) + ", 2003: 250 (0 " + T(4892) + " 200)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillInputs(1);
    for (int t = 1; t <= 21; ++t) {
      SetQMSexBirthRatio(1, t, 105);
      for (int s = 1; s <= 2; ++s) SetQMMigrRate(1, t, s, 0, 0);
    }
    ASSERT_TRUE(QMCalcDriver(true, 1));
    const double births = GetQMBirths(1, 10, 0, 0);
    c.set();
    presenter_->Expect(T(4890) + "\n" + c.text, GB_ButtonFirst, false, T(475));
    EXPECT_FALSE(QMCalcDriver(true, 1));
    EXPECT_FALSE(GetQMProjectionValid(1));
    EXPECT_EQ(GetQMBirths(1, 10, 0, 0), births);  // nothing was calculated
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
}

// The life expectancy: a file may hold one outside the model life tables (its editor lets the user keep
// it), but the tables cannot calculate it.
TEST_F(QMInputLimitsTest, ALifeExpectancyOutsideTheModelLifeTablesIsRefusedByTheCalculation) {
  UseShippedQMFolder();  // the ten families of model life tables, whose range the limits are
  for (int t = 1; t <= 21; ++t) SetQMSexBirthRatio(1, t, 105);
  SetQMLE(1, 2, 1, 10);
  float lo = 0, hi = 0;
  ASSERT_TRUE(GetQMLifeTableLERange(1, lo, hi));
  ASSERT_GT(lo, 10);
  std::vector<std::string> texts;
  class Recording : public GB_IMessagePresenter {
  public:
    explicit Recording(std::vector<std::string>& t) : texts_(t) {}
    GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& r) override {
      texts_.push_back(r.Text);
      return GB_TTaskDialogAnswer{GB_ButtonFirst, false};
    }
    bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }

  private:
    std::vector<std::string>& texts_;
  } recording(texts);
  {
    GB_TScopedPresenter scoped(&recording, nullptr);
    EXPECT_FALSE(QMCalcDriver(true, 1));
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind(T(4890) + "\n" + T(166) + ", " + T(313) + ", 2001: 10 (", 0), 0u) << texts[0];

  // Saved and opened again, it is still there, and still refused.
  ASSERT_TRUE(SaveProjection(1));
  CloseAllProjections();
  ASSERT_TRUE(ReadProjectionFile(Doc("Limits.PJN")));
  EXPECT_EQ(GetQMLE(1, 2, 1), 10);
  texts.clear();
  {
    GB_TScopedPresenter scoped(&recording, nullptr);
    EXPECT_FALSE(QMCalcDriver(true, 1));
  }
  EXPECT_EQ(texts.size(), 1u);
}

// A data file holding a value no editor takes is refused when it is opened, with the file, the input and
// its year; as the demography is the projection's base, the projection does not open.
TEST_F(QMInputLimitsTest, AnOpenRefusesADataFileHoldingAnInputOutsideItsLimits) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a total fertility of -2", [] { SetQMTFR(1, 6, -2); }, T(163) + ", 2005: -2 (0 " + T(4892) + " 20)"},
      // An aggregate's mortality, carried from child survival: a survival ratio above 1.
      {"a given survival ratio of 1.5",
       [] {
         SetQMMortalityGiven(1, true);
         SetQMGivenMortality(1, 12, 3, 2, 1.5);
       },
       T(5322) + ", " + T(314) + ", 2002: 1.5 (0 " + T(4892) + " 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(GetGBFinalProj(), 1);
    FillInputs(1);
    for (int t = 1; t <= 21; ++t) SetQMSexBirthRatio(1, t, 105);
    c.set();
    ASSERT_TRUE(SaveProjection(1));
    CloseAllProjections();
    presenter_->Expect(T(4891) + " " + Doc("Limits.QM") + "\n" + c.text, GB_ButtonFirst, false, T(1576));
    presenter_->Expect(
        T(1370) + " " + T(4834) + " " + GetModuleName(GB_ModDemography) + " (" + Doc("Limits.QM") + ")",
        GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadProjectionFile(Doc("Limits.PJN")));
    EXPECT_EQ(GetGBFinalProj(), 0);
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    ASSERT_EQ(NewProjection("Limits", 2000, 2020), 1);
  }
}

// Inputs within their limits that still calculate to a population below 0 (a life expectancy no table
// reaches, with tables that do not tell their range as the test's own; emigration beyond a small
// population) stop the
// calculation in that year, with the message of every failed calculation and the year and the cause in the
// log: nothing is marked calculated, and no population below 0 is left in the projection.
TEST_F(QMInputLimitsTest, APopulationFallingBelowZeroStopsTheCalculationInThatYear) {
  struct Case {
    const char* what;
    int first, final;  // the projection's years: single years, or five-year steps beyond 101 years
    std::function<void()> set;
    std::string logged;  // the log line's year and cause, up to the value below 0
  };
  const auto lifeExpectancy = [](double e) {
    for (int t = 1; t <= GetQMFinalIndex(1); ++t)
      for (int s = 1; s <= 2; ++s) SetQMLE(1, t, s, e);
  };
  // Migrants of one sex and year leaving, all of ages 20-24 (five-year steps take the group's number).
  const auto emigration = [](int t, int s, double migrants) {
    SetQMMigrRate(1, t, s, 0, -migrants);
    SetQMMigrRate(1, t, s, 5, -migrants);
    for (int g = 1; g <= 17; ++g) SetQMMigrAgeDist(1, t, s, g, g == 5 ? 100 : 0);
  };
  const std::string cause = T(500) + " (" + T(5004) + " " + T(192) + " ";
  const std::vector<Case> cases = {
      {"a life expectancy of 10 years", 2000, 2020, [&] { lifeExpectancy(10); },
       "2001\t" + cause + "80, " + T(314) + ": -"},
      {"women leaving a small population", 2000, 2020, [&] { emigration(6, 2, 9999999); },
       "2005\t" + cause + "23, " + T(314) + ": -"},
      {"five-year steps: men leaving", 1900, 2100, [&] { emigration(5, 1, 9999999); },
       "1920\t" + cause + "20-24, " + T(313) + ": -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseAllProjections();
    ASSERT_EQ(NewProjection("Negative", c.first, c.final), 1);
    FillInputs(1);
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMSexBirthRatio(1, t, 105);
    ASSERT_TRUE(QMCalcDriver(true, 1));
    c.set();
    presenter_->Expect(GBCalcFailureText(GB_ModDemography, T(500)), GB_ButtonFirst, false, T(475));
    EXPECT_FALSE(QMCalcDriver(true, 1));
    EXPECT_FALSE(GetQMProjectionValid(1));
    int negative = 0;
    for (int t = 1; t <= GetQMFinalIndex(1); ++t)
      for (int area = 0; area <= 2; ++area)
        for (int s = 0; s <= 2; ++s) {
          for (int x = 0; x <= 80; ++x) negative += GetQMBigPop(1, t, area, s, x) < 0;
          for (int g = 0; g <= 17; ++g) negative += GetQMPop(1, t, area, s, g) < 0;
        }
    EXPECT_EQ(negative, 0);
    const std::string log = testsupport::ReadFileBytes(GetGBCalcLogFName());
    const size_t last = log.rfind('\n', log.size() - 2);
    const std::string line = log.substr(last == std::string::npos ? 0 : last + 1);
    const std::string where = T(1477) + "\t" + Doc("Negative.QM") + "\t";
    ASSERT_NE(line.find(where), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.find(where) + where.size(), c.logged.size()), c.logged) << line;
  }
}

}  // namespace
}  // namespace qmmoduletest
