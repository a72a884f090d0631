// The regional output table on a three-year projection with two epidemics, its results set by hand so every
// expected value can be worked out on paper.

#include <string>

#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_regional_output.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/fpu.h"

namespace qmmoduletest {
namespace {

class QMRegionalOutputTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    ASSERT_EQ(NewProjection("Regions", 2000, 2002), 1);
    for (int t = 1; t <= 3; ++t) {
      // Adults: only ages 20-24 (group 5); children: only ages 5-9 (group 2).
      const double hiv[] = {30.0 * t, 10.0 * t, 20.0 * t};
      const double pop[] = {2000, 1000, 1000};
      for (int s = 0; s <= 2; ++s) {
        SetQMHIV(1, t, s, 5, hiv[s]);
        SetQMNewInfections(1, t, 5, s, hiv[s] / 10);
        SetQMAIDS(1, t, s, 5, s == 0 ? 6 : 3);
        SetQMAIDSDeaths(1, t, 5, s, s == 0 ? 2 : 1);
        SetQMPop(1, t, 0, s, 5, pop[s]);
        SetQMHIV(1, t, s, 2, s == 0 ? 3 : s);
        SetQMPop(1, t, 0, s, 2, pop[s] / 2);
      }
      SetQMOnFL(1, t, 0, 0, 7);
      SetQMOnSL(1, t, 0, 0, 3);
      SetQMNeedFL(1, t, 0, 0, 20);
      // Projected prevalence 15-49 is 1.5 t percent; the imported national prevalence makes the scale 1, 2
      // and (prevalence 0) 0.
      SetQMAdultPrevalence(1, t, t == 3 ? 0 : 1.5);
      SetQMEPPPrevData(1, 1, t, 2);
      SetQMEPPPrevData(1, 2, t, 1);
      // Rows 15-17 are not the table's to write: the epidemics share out what they hold.
      for (int r = 15; r <= 17; ++r) SetQMRegionalOutput(1, r, 0, t, 100);
    }
    SetQMNumOfEPPEpidemics(1, 2);
    SetQMYrPtPrevalence_WB(1, 0, " 2001 ");
    SetQMEPPBaseYrPop(1, 0, 100);
    SetQMEPPBaseYrPop(1, 1, 60);
    SetQMEPPBaseYrPop(1, 2, 40);
  }

  static double R(int row, int e, int t) { return GetQMRegionalOutput(1, row, e, t); }
};

TEST_F(QMRegionalOutputTest, NationalRowsSumTheResults) {
  SetQMNumOfEPPEpidemics(1, 0);
  SetQMRegionalOutput(1, 1, 1, 1, -5);
  QMFillRegionalOutput(1);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_DOUBLE_EQ(R(1, 0, t), 30.0 * t);
    EXPECT_DOUBLE_EQ(R(2, 0, t), 10.0 * t);
    EXPECT_DOUBLE_EQ(R(3, 0, t), 20.0 * t);
    EXPECT_DOUBLE_EQ(R(4, 0, t), 1.5 * t);
    EXPECT_DOUBLE_EQ(R(5, 0, t), 3.0 * t);
    EXPECT_DOUBLE_EQ(R(8, 0, t), QMIndHIVIncidence1549(1, t, 0));
    EXPECT_DOUBLE_EQ(R(9, 0, t), 6);
    EXPECT_DOUBLE_EQ(R(12, 0, t), 2);
    EXPECT_DOUBLE_EQ(R(15, 0, t), 100);
    EXPECT_DOUBLE_EQ(R(18, 0, t), 10);
    EXPECT_DOUBLE_EQ(R(19, 0, t), 23);
    EXPECT_DOUBLE_EQ(R(20, 0, t), 2000);
    EXPECT_DOUBLE_EQ(R(22, 0, t), 1000);
    EXPECT_DOUBLE_EQ(R(23, 0, t), 3);
    EXPECT_DOUBLE_EQ(R(25, 0, t), 2);
    EXPECT_DOUBLE_EQ(R(26, 0, t), 0);
    EXPECT_DOUBLE_EQ(R(35, 0, t), 1000);
  }
  EXPECT_DOUBLE_EQ(R(1, 1, 1), -5);  // no epidemic is written
}

TEST_F(QMRegionalOutputTest, TwoEpidemicsShareTheNationalValuesByTheirHIVPositiveAdults) {
  QMFillRegionalOutput(1);
  // Base populations in 2001: 2000 x 60/100 = 1200 and 800; they keep those shares in every year.
  for (int t = 1; t <= 3; ++t) {
    EXPECT_DOUBLE_EQ(R(20, 1, t), 1200);
    EXPECT_DOUBLE_EQ(R(21, 1, t), 600);
    EXPECT_DOUBLE_EQ(R(20, 2, t), 800);
    EXPECT_DOUBLE_EQ(R(22, 2, t), 400);
  }
  // HIV-positive adults: 2 x scale x 1200 and 1 x scale x 800, so epidemic 1 takes three quarters.
  for (int t = 1; t <= 2; ++t) {
    const double scale = t;
    EXPECT_DOUBLE_EQ(R(1, 1, t), 30.0 * t * 0.75);
    EXPECT_DOUBLE_EQ(R(1, 2, t), 30.0 * t * 0.25);
    EXPECT_DOUBLE_EQ(R(4, 1, t), 2 * scale);
    EXPECT_DOUBLE_EQ(R(4, 2, t), 1 * scale);
    EXPECT_DOUBLE_EQ(R(5, 1, t), 3.0 * t * 0.75);
    EXPECT_DOUBLE_EQ(R(8, 1, t), 3.0 * t * 0.75 / (1200 - 30.0 * t * 0.75) * 100);
    EXPECT_DOUBLE_EQ(R(15, 1, t), 75);
    EXPECT_DOUBLE_EQ(R(18, 2, t), 2.5);
    EXPECT_DOUBLE_EQ(R(35, 1, t), 750);
  }
  // A year whose imported prevalence is 0: nothing to share by.
  for (int r : {1, 4, 5, 8, 15, 18, 35}) EXPECT_EQ(R(r, 1, 3), 0) << r;
}

TEST_F(QMRegionalOutputTest, WithoutAUsableBasePopulationTheEpidemicsHoldOnlyTheirPrevalence) {
  const struct {
    const char* pointYear;
    double reference;
  } cases[] = {{"", 100}, {"   ", 100}, {"1999", 100}, {"2003", 100}, {"20x1", 100}, {"2001", 0}};
  for (const auto& c : cases) {
    SetQMYrPtPrevalence_WB(1, 0, c.pointYear);
    SetQMEPPBaseYrPop(1, 0, c.reference);
    for (int r = 1; r <= 37; ++r) SetQMRegionalOutput(1, r, 1, 1, -1);
    plat::ClearFpFaults();
    ASSERT_NO_THROW(QMFillRegionalOutput(1)) << c.pointYear;
    EXPECT_FALSE(plat::FpFaultRaised()) << c.pointYear;
    for (int r = 1; r <= 37; ++r) {
      if (r == 4)
        EXPECT_DOUBLE_EQ(R(r, 1, 1), 2) << c.pointYear;
      else
        EXPECT_EQ(R(r, 1, 1), 0) << "row " << r << " year '" << c.pointYear << "'";
    }
  }
}

TEST_F(QMRegionalOutputTest, PointYearsAtTheEdgesAndANationalPopulationOfZero) {
  SetQMYrPtPrevalence_WB(1, 0, "2000");  // the first year: index 1
  QMFillRegionalOutput(1);
  EXPECT_DOUBLE_EQ(R(20, 1, 2), 1200);

  // No adults in the point year: every epidemic has the national population.
  for (int s = 0; s <= 2; ++s) SetQMPop(1, 1, 0, s, 5, 0);
  QMFillRegionalOutput(1);
  for (int e = 1; e <= 2; ++e) {
    EXPECT_DOUBLE_EQ(R(20, e, 1), 0);
    EXPECT_DOUBLE_EQ(R(20, e, 2), 2000);
    EXPECT_DOUBLE_EQ(R(21, e, 2), 1000);
    EXPECT_EQ(R(1, e, 2), 0);  // and no HIV-positive adults to share by
  }
}

}  // namespace
}  // namespace qmmoduletest
