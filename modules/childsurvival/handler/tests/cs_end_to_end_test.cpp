// A model country from start to end, headless: demography, family planning and child survival set up from
// the shipped country tables the way the simplified projection does it, calculated through the
// demography's driver, saved, closed, opened again and calculated again.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/handler/vk_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace cshandlertest {
namespace {

class CSEndToEndTest : public CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
  }

  // What the set-up form does for a new projection of a country with the demography and `modules` (family
  // planning, child survival or both) from the tables.
  void SetUpFromTables(const std::string& country, int first, int final,
                       std::initializer_list<int> modules = {GB_ModFamilyPlanning, GB_ModChildSurvival}) {
    ASSERT_EQ(NewCountryProjection(country, country, first, final, modules), 1);
    const auto has = [&](int m) { return std::find(modules.begin(), modules.end(), m) != modules.end(); };
    ASSERT_EQ(CSDataExists(1), has(GB_ModChildSurvival));
    ASSERT_EQ(VKDataPresent(1), has(GB_ModFamilyPlanning));
  }
};

// What the calculation gives of a projection, for comparing.
struct Results {
  std::vector<double> values;
  bool valid = false;
};

Results Take(int p) {
  Results r;
  r.valid = GetCSProjectionValid(p);
  for (int y = GetCSCovBYIndex(p); y <= GetCSFinalIndex(p); ++y) {
    for (int k = 1; k <= 3; ++k) r.values.push_back(GetCSMR(p, k, y));
    for (int a = 0; a <= 5; ++a) {
      r.values.push_back(GetCSDeaths(p, a, y));
      r.values.push_back(GetCSDeathsPrevented(p, a, y));
    }
    for (int c = 1; c <= CS_NumCauses; ++c) r.values.push_back(GetCSDeathsPreventedResults(p, c, 0, y));
    for (int iv : {42, 54, 67, 70}) r.values.push_back(GetCSDeathsPrevByInter(p, iv, 0, y));
    r.values.push_back(GetCSMatDeathsPrev(p, y));
    r.values.push_back(GetCSStuntingAfterInterventions(p, 3, y));
  }
  return r;
}

// Equal within `tolerance`, and within `relative` of the value where that is larger.
void ExpectSame(const Results& a, const Results& b, double tolerance, double relative = 0) {
  ASSERT_EQ(a.values.size(), b.values.size());
  EXPECT_EQ(a.valid, b.valid);
  for (size_t k = 0; k < a.values.size(); ++k)
    EXPECT_NEAR(a.values[k], b.values[k], std::max(tolerance, relative * std::abs(b.values[k]))) << k;
}

TEST_F(CSEndToEndTest, AModelCountryIsSetUpCalculatedSavedAndReopened) {
  // The set-up form's choice: model country A, the medium variants, all three modules from the tables.
  ASSERT_EQ(NewCountryProjection("Model", "Model country A (high fertility)", 2015, 2044,
                                 {GB_ModFamilyPlanning, GB_ModChildSurvival}),
            1);
  ASSERT_TRUE(CSDataExists(1));
  ASSERT_TRUE(VKDataPresent(1));
  EXPECT_EQ(GetCSCovBYIndex(1), 6);  // 2020, the year of the country table
  // The demography's child mortality of 2020 (its table's of 2015-2020 is 78 per 1,000), to the four
  // decimals the data file keeps.
  EXPECT_NEAR(GetCSBaselineMort(1, 3), GetQMCMR(1, 6, 0), 0.5e-4);
  EXPECT_LT(GetCSBaselineMort(1, 3), 78);

  // Coverage rises over the years, as the user would enter it.
  for (int iv : {42, 54, 67, 70})
    for (int a = 0; a <= 5; ++a)
      for (int y = 2; y <= 30; ++y)
        SetCSCoverage(1, iv, a, y, std::min(95.0, GetCSCoverage(1, iv, a, 1) + 1.5 * (y - 1)));
  SetCSDataChanged(1, true);

  // A display asks for the demography: its driver hands the run to family planning, which calculates
  // the demography through child survival.
  ASSERT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  const Results calculated = Take(1);
  EXPECT_TRUE(calculated.valid);
  EXPECT_GT(GetCSDeathsPrevented(1, 0, 30), 0);
  EXPECT_LT(GetCSMR(1, 3, 30), GetCSMR(1, 3, 6));

  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(GetCSDataChanged(1));
  const std::string cs = testsupport::ReadFileBytes(Doc("Model.CS"));
  EXPECT_EQ(
      testsupport::ProjectionFileLines(Doc("Model.PJN")),
      "Projection File Version 2.0\r\nVersion 3.56\r\nModel\r\n1 Model.QM\r\n2 Model.IV\r\n3 Model.VK4\r\n"
      "15 Model.CS\r\n");
  CloseProjection(1);
  EXPECT_EQ(CSCountProjections(), 0);

  // Opened again (the projection names its country: no form): the results as they were calculated, to
  // the four decimals of the file.
  ASSERT_TRUE(ReadProjectionFile(Doc("Model.PJN")));
  ASSERT_TRUE(CSDataExists(1));
  ExpectSame(Take(1), calculated, 5e-5);
  // Saved again, the file is the same.
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Model.CS")), cs);
  // Calculated again from what was read, the results are those of the first calculation, up to the inputs
  // the files keep in single precision or with fewer decimals (about one part in a hundred thousand).
  ASSERT_TRUE(QMCalcDriver(true, 0));
  ExpectSame(Take(1), calculated, 5e-5, 5e-5);
}

// Kenya calculated and saved, its child-survival file then cut as a full disk or a copy stopped half-way
// leaves it: the projection opens without child survival and says why, and the file stays as it is. (Cut
// at half its bytes, after 90 % of its lines or after a section, it once opened with child survival and no
// word, what stood after the cut back at the country table's values and the results read as 0.)
TEST_F(CSEndToEndTest, AChildSurvivalFileCutShortLeavesTheModuleOutAndSaysSo) {
  SetUpFromTables("Kenya", 2025, 2045);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  ASSERT_TRUE(GetCSProjectionValid(1));
  const Results calculated = Take(1);
  ASSERT_TRUE(SaveProjection(1));
  CloseAllProjections();
  const std::string cs = Doc("Kenya.CS");
  const std::string whole = testsupport::ReadFileBytes(cs);
  const std::vector<std::string> lines = testsupport::CrLfLines(whole);
  const auto upTo = [&](size_t n) {
    return testsupport::JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + n));
  };
  const size_t section = std::find(lines.begin(), lines.end(), "</Child Deaths>") - lines.begin() + 1;
  const std::pair<const char*, std::string> cuts[] = {
      {"at half its bytes", whole.substr(0, whole.size() / 2)},
      {"after 90 % of its lines", upTo(lines.size() * 9 / 10)},
      {"after a section", upTo(section)},
  };
  for (const auto& [what, text] : cuts) {
    SCOPED_TRACE(what);
    std::ofstream(cs, std::ios::binary) << text;
    presenter_->Expect(T(5028) + " " + cs, GB_ButtonFirst, false, T(1360));
    presenter_->Expect(T(1363) + " " + cs + ", " + T(1369), GB_ButtonFirst);
    ASSERT_TRUE(ReadProjectionFile(Doc("Kenya.PJN")));
    EXPECT_FALSE(IsModuleActive(1, GB_ModChildSurvival));
    EXPECT_FALSE(CSDataExists(1));
    EXPECT_TRUE(VKDataPresent(1));
    CloseAllProjections();
    EXPECT_EQ(testsupport::ReadFileBytes(cs), text);
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
  // Whole again, it opens with the results as calculated.
  std::ofstream(cs, std::ios::binary) << whole;
  ASSERT_TRUE(ReadProjectionFile(Doc("Kenya.PJN")));
  ASSERT_TRUE(CSDataExists(1));
  ExpectSame(Take(1), calculated, 5e-5);
}

// Real countries of the shipped tables with all three modules from the tables, the way the simplified
// projection sets them up: no dialog (the scripted presenter fails the test on any, so no missing-country
// message), child survival's baseline the infant and under-five mortality that the same projection with
// the demography alone shows for its first year, and a projection that calculates.
TEST_F(CSEndToEndTest, RealCountriesSetUpFromTheTablesAndCalculate) {
  struct Case {
    const char* name;
    int first;
    double tableUnderFive;  // per 1,000, 2015-2020, of the child-survival table (WPP 2019)
  };
  for (const Case& c : {Case{"Kenya", 2020, 47.5}, Case{"India", 2025, 39.4}, Case{"Nigeria", 2030, 101.8}}) {
    SCOPED_TRACE(c.name);
    SetUpFromTables(c.name, c.first, c.first + 15, {});
    ASSERT_TRUE(QMCalcDriver(false, 0));
    const double infant = QMIndIMRWithAIDS(1, 1, 0), underFive = QMIndCMRWithAIDS(1, 1, 0);
    CloseProjection(1);
    // Lower than the table's of 2015-2020, which a later first year was pulled back to.
    EXPECT_LT(underFive, c.tableUnderFive);

    SetUpFromTables(c.name, c.first, c.first + 15);
    EXPECT_EQ(GetCSCovBYIndex(1), 1);
    EXPECT_NEAR(GetCSBaselineMort(1, 2), infant, 0.5e-4);  // the data file's four decimals
    EXPECT_NEAR(GetCSBaselineMort(1, 3), underFive, 0.5e-4);
    ASSERT_TRUE(QMCalcDriver(false, 0));
    EXPECT_TRUE(GetQMProjectionValid(1));
    EXPECT_TRUE(GetCSProjectionValid(1));
    EXPECT_TRUE(GetVKProjectionValid(1));
    EXPECT_GT(GetCSDeaths(1, 0, 1), 0);
    CloseProjection(1);
  }
}

// Kenya's simplified projection with child survival, calculated as a display asks for it, against the
// same projection without child survival. The child-survival table holds the inputs of 2020: the years
// before keep the demography's mortality, the published past, and from 2020 on (from the first year of a
// later projection; in the final year of one that ends before) child survival's own mortality is the
// projection's. (With the module's default base year of 2003, a projection from 1980 had 2020's child
// mortality from 2003 on and its life expectancy raised to match from then: an infant mortality of 10 per
// 1,000 by 2010.)
TEST_F(CSEndToEndTest, ASimplifiedProjectionKeepsItsPastUpToTheYearOfTheChildSurvivalTable) {
  struct Case {
    int first, final, baseYear;
  };
  const Case cases[] = {
      {1980, 2050, 2020}, {2010, 2040, 2020}, {2020, 2050, 2020}, {2025, 2050, 2025}, {1990, 2015, 2015}};
  struct Year {
    double imr, imrBoth, imrMale, imrFemale, cmr, leMale, leFemale, pop;
  };
  const auto take = [](int t) {
    return Year{QMIndIMRWithAIDS(1, t, 0), GetQMIMR(1, t, 0), GetQMIMR(1, t, 1), GetQMIMR(1, t, 2),
                GetQMCMR(1, t, 0),         GetQMLE(1, t, 1),  GetQMLE(1, t, 2),  GetQMPop(1, t, 0, 0, 0)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const int years = c.final - c.first + 1;
    SetUpFromTables("Kenya", c.first, c.final, {});
    ASSERT_TRUE(QMCalcDriver(false, 0));
    std::vector<Year> alone;
    for (int t = 1; t <= years; ++t) alone.push_back(take(t));
    CloseProjection(1);

    SetUpFromTables("Kenya", c.first, c.final, {GB_ModChildSurvival});
    const int b = GetCSCovBYIndex(1);
    EXPECT_EQ(c.first + b - 1, c.baseYear);
    EXPECT_GE(GetCSImpactBYIndex(1), b);
    ASSERT_TRUE(QMCalcDriver(false, 0));
    ASSERT_TRUE(GetCSProjectionValid(1));
    for (int t = 1; t < b; ++t) {
      const Year y = take(t);
      const Year& a = alone[static_cast<size_t>(t - 1)];
      EXPECT_EQ(y.imr, a.imr) << t;
      EXPECT_EQ(y.imrBoth, a.imrBoth) << t;
      EXPECT_EQ(y.imrMale, a.imrMale) << t;
      EXPECT_EQ(y.imrFemale, a.imrFemale) << t;
      EXPECT_EQ(y.cmr, a.cmr) << t;
      EXPECT_EQ(y.leMale, a.leMale) << t;
      EXPECT_EQ(y.leFemale, a.leFemale) << t;
      EXPECT_EQ(y.pop, a.pop) << t;
    }
    // From the base year on the infant mortality shown is child survival's, which without any change of
    // coverage stays at that of the demography alone in the base year, less the share of AIDS deaths
    // (illustrative: a few percent).
    for (int t = b; t <= years; ++t) {
      EXPECT_EQ(QMIndIMRWithAIDS(1, t, 0), GetCSMR(1, 2, t)) << t;
      EXPECT_EQ(GetCSMR(1, 2, t), GetCSMR(1, 2, b)) << t;
    }
    const double infant = alone[static_cast<size_t>(b - 1)].imr;
    EXPECT_GT(GetCSMR(1, 2, b), 0.9 * infant);
    EXPECT_LE(GetCSMR(1, 2, b), infant);
    CloseProjection(1);
  }
}

// Kenya: DTP3 and measles coverage ten points higher (DTP3 only to 100) from 2021 to 2025, then held.
// The deaths averted in 2025 are compared with a hand estimate from the same inputs. Under-five deaths are
// about 68,000 a year (1.46 million births x 46.6 per 1,000). Pertussis (1 % of them, DTP efficacy 0.84,
// 7 points from 93): 680 x 0.84 x 0.07 / (1 - 0.84 x 0.93), about 180. Measles (1.5 %, about 1,050 deaths):
// above 95 % coverage the vaccine's efficacy table stops transmission, so all of them, about 1,100 by
// 2025. Some 1,250-1,300 in all; the calculation gives about 1,300.
TEST_F(CSEndToEndTest, KenyaAvertsAPlausibleNumberOfDeathsWithHigherDTPAndMeaslesCoverage) {
  SetUpFromTables("Kenya", 2020, 2030);
  TIVRecord dtp, measlesVaccine;
  GetIVRecByMstID(1, 107, dtp);
  GetIVRecByMstID(1, 104, measlesVaccine);
  ASSERT_GT(dtp.SlotID, 0);
  ASSERT_GT(measlesVaccine.SlotID, 0);
  const int first = GetCSCovBYIndex(1);
  EXPECT_NEAR(GetCSCoverage(1, dtp.SlotID, 0, first), 93, 1e-9);             // WHO/UNICEF 2020
  EXPECT_NEAR(GetCSCoverage(1, measlesVaccine.SlotID, 0, first), 89, 1e-9);  // WHO/UNICEF 2020
  for (int iv : {dtp.SlotID, measlesVaccine.SlotID}) {
    const double base = GetCSCoverage(1, iv, 0, first);
    const double target = std::min(100.0, base + 10);
    for (int a = 0; a <= 5; ++a)
      for (int y = first + 1; y <= GetCSFinalIndex(1); ++y)
        SetCSCoverage(1, iv, a, y, base + (target - base) * std::min(1.0, (y - first) / 5.0));
  }
  SetCSDataChanged(1, true);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  ASSERT_TRUE(GetCSProjectionValid(1));
  const int y2025 = first + 5;
  const double averted = GetCSDeathsPrevented(1, 0, y2025);
  EXPECT_GT(averted, 1000);
  EXPECT_LT(averted, 1600);
  // Measles and pertussis (positions 10 and 14 of the table's cause columns) carry them; no measles deaths
  // are left.
  const int measles = GetCSCauseAtPosition(10), pertussis = GetCSCauseAtPosition(14);
  EXPECT_NEAR(GetCSDeathsPreventedResults(1, pertussis, 0, y2025), 180, 40);
  EXPECT_NEAR(
      GetCSDeathsPreventedResults(1, measles, 0, y2025) + GetCSDeathsPreventedResults(1, pertussis, 0, y2025),
      averted, 0.01 * averted);
  EXPECT_GT(GetCSDeathsByCauseResults(1, measles, 0, first), 900);
  EXPECT_NEAR(GetCSDeathsByCauseResults(1, measles, 0, y2025), 0, 1);
}

}  // namespace
}  // namespace cshandlertest
