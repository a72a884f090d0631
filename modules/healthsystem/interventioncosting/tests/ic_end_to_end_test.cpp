// A model country from start to end, headless, through the real module table and providers: demography,
// family planning and child survival from the shipped country tables, the intervention list, the
// health-system core and intervention costing; calculated, saved, closed, opened again: the same results.

#include <gtest/gtest.h>

#include <vector>

#include "framework/router.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

class ICEndToEndTest : public cshandlertest::CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
    for (const char* folder : {"OQ", "IC", "TagIndex"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
  }
  // A projection of the country of the simplified projection's list, 2015-2044, with demography, family
  // planning, child survival, the intervention list, the health-system core and intervention costing; the
  // core's years of analysis index 2..12, every intervention in use.
  void MakeCountry(const std::string& country, const std::string& title) {
    ASSERT_EQ(NewCountryProjection(title, country, 2015, 2044,
                                   {GB_ModFamilyPlanning, GB_ModChildSurvival, GB_ModInterventionList,
                                    GB_ModHealthSystemCore, GB_ModInterventionCosting}),
              1);
    ASSERT_TRUE(ICDataExists(1));
    SetOQFirstYrOXAIndex(1, 2);
    SetOQFinalYrCostingIndex(1, 12);
    for (int t = 1; t <= 30; ++t) SetOQAvgHouseholdSize(1, t, 5.2 - 0.02 * t);
    for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(1, n, true);
  }
};

std::vector<double> Take(int p) {
  std::vector<double> v;
  const TICData& d = ICData(p);
  for (int y = 1; y <= d.finalYrIndex; ++y) {
    for (int n = 1; n <= IC_NumInterventions; ++n)
      for (int l = 1; l <= IC_NumLevels; ++l) {
        v.push_back(d.numCasesCovered(n, l, y));
        v.push_back(d.drugSupplyCosts(n, l, y));
        v.push_back(d.totOutpatientVisits(n, l, y));
      }
    for (int n = 1; n <= IC_NumInterventions; ++n) v.push_back(d.totHospitalBedDays(n, y));
    for (int s = 1; s <= IC_NumCalcStaffTypes; ++s) v.push_back(d.totStaffTimeReq(s, y));
    for (int g = 1; g <= IC_NumIngredients; ++g) v.push_back(d.totDrugsReq(g, 2, y));
  }
  return v;
}

TEST_F(ICEndToEndTest, AModelCountryIsCostedSavedAndReopenedWithTheSameResults) {
  MakeCountry("Model country A (high fertility)", "Model");
  if (HasFatalFailure()) return;

  ASSERT_TRUE(QMCalcDriver(false, 0));
  ASSERT_TRUE(ICCalcDriver(false));
  EXPECT_TRUE(GetICProjectionValid(1));
  EXPECT_GT(GetICNumCasesCovered(1, 26, 2, 5) + GetICNumCasesCovered(1, 26, 3, 5), 0.0);  // births
  EXPECT_GT(GetICNumCasesCovered(1, 4, 2, 5), 0.0);                                       // family planning
  EXPECT_GT(GetICTotStaffTimeReq(1, 2, 5), 0.0);
  const std::vector<double> calculated = Take(1);

  ASSERT_TRUE(SaveProjection(1));
  EXPECT_TRUE(std::filesystem::exists(Doc("Model.ICI")));
  CloseProjection(1);
  EXPECT_EQ(ICCountProjections(), 0);
  ASSERT_TRUE(ReadProjectionFile(Doc("Model.PJN")));
  ASSERT_TRUE(ICDataExists(1));
  EXPECT_TRUE(GetICProjectionValid(1));
  const std::vector<double> reopened = Take(1);
  ASSERT_EQ(reopened.size(), calculated.size());
  for (size_t k = 0; k < calculated.size(); ++k) ASSERT_EQ(reopened[k], calculated[k]) << k;
}

// A real country, calculated straight from the shipped tables with no editor opened: its population in
// need is its regional model country's (and says so), so its interventions have cases and costs.
TEST_F(ICEndToEndTest, ARealCountryIsCostedFromItsRegionalModelsNeed) {
  MakeCountry("Kenya", "Kenya");
  if (HasFatalFailure()) return;
  EXPECT_EQ(ICData(1).needDefaults, TICNeedDefaults::RegionalModel);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  ASSERT_TRUE(ICCalcDriver(false));
  const int t = 5;
  double total = 0;
  int costed = 0;
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    double cost = 0;
    for (int l = 1; l <= IC_NumLevels; ++l) cost += GetICDrugSupplyCosts(1, n, l, t);
    total += cost;
    costed += cost > 0 ? 1 : 0;
  }
  EXPECT_GT(total, 0.0);
  EXPECT_GT(costed, 40);
  // Antenatal care on pregnancies, skilled birth attendance on births.
  for (int n : {11, 24}) {
    double cases = 0, cost = 0;
    for (int l = 1; l <= IC_NumLevels; ++l) {
      cases += GetICNumCasesCovered(1, n, l, t);
      cost += GetICDrugSupplyCosts(1, n, l, t);
    }
    EXPECT_GT(cases, 1000.0) << n;
    EXPECT_GT(cost, 0.0) << n;
  }
}

// The demography changed after the costing was calculated: the costing calculates it again first, so that
// its cases follow the births of the changed demography, not those it was calculated with before. (Child
// survival gives the coverage; without family planning the fertility entered is the one projected.)
TEST_F(ICEndToEndTest, AChangedDemographyIsCalculatedAgainBeforeTheCosting) {
  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya", 2015, 2044,
                                 {GB_ModChildSurvival, GB_ModInterventionList, GB_ModHealthSystemCore,
                                  GB_ModInterventionCosting}),
            1);
  SetOQFirstYrOXAIndex(1, 2);
  SetOQFinalYrCostingIndex(1, 12);
  for (int t = 1; t <= 30; ++t) SetOQAvgHouseholdSize(1, t, 5.0);
  constexpr int kBirths = 26, t = 10;  // an intervention for births, a costing year
  SetIVActive(1, kBirths, true);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  ASSERT_TRUE(ICCalcDriver(false));
  auto cases = [] {
    double c = 0;
    for (int l = 1; l <= IC_NumLevels; ++l) c += GetICNumCasesCovered(1, kBirths, l, t);
    return c;
  };
  const double casesBefore = cases();
  const double birthsBefore = GetQMBirths(1, t, 0, 0);
  ASSERT_GT(casesBefore, 0.0);

  // Fertility halved, as the demography's editor stores it.
  for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMTFR(1, y, 0.5 * GetQMTFR(1, y));
  SetQMDataChanged(1, true);
  NotifyModuleChanged(1, GB_ModDemography);
  SetQMProjectionValid(1, false);
  EXPECT_FALSE(GetICProjectionValid(1));

  ASSERT_TRUE(ICCalcDriver(false));
  EXPECT_TRUE(GetQMProjectionValid(1));
  const double birthsAfter = GetQMBirths(1, t, 0, 0);
  ASSERT_LT(birthsAfter, 0.8 * birthsBefore);
  EXPECT_NEAR(cases() / casesBefore, birthsAfter / birthsBefore, 1e-6);
}

}  // namespace
