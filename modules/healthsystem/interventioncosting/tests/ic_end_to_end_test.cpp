// A model country from start to end, headless, through the real module table and providers: demography,
// family planning and child survival from the shipped country tables, the intervention list, the
// health-system core and intervention costing; calculated, saved, closed, opened again: the same results.

#include <gtest/gtest.h>

#include <algorithm>

#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_setup.h"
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
  TWzformFields fields;
  fields.BaseYear = 2015;
  fields.NumYears = 30;
  fields.NewPrj = true;
  fields.TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning, GB_ModChildSurvival};
  fields.ActiveModules = {GB_ModFamilyPlanning, GB_ModChildSurvival};
  TWzformModel form(0);
  form.Activate(fields);
  const auto it = std::find(form.Items.begin(), form.Items.end(), "Model country A (high fertility)");
  ASSERT_NE(it, form.Items.end());
  form.SelectCountry(static_cast<int>(it - form.Items.begin()));
  form.Accept(fields);
  SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
  ASSERT_EQ(NewProjection("Model", 2015, 2044,
                          {GB_ModFamilyPlanning, GB_ModChildSurvival, GB_ModInterventionList,
                           GB_ModHealthSystemCore, GB_ModInterventionCosting}),
            1);
  ASSERT_TRUE(ICDataExists(1));

  // The core's years of analysis and household sizes, every intervention in use.
  SetOQFirstYrOXAIndex(1, 2);
  SetOQFinalYrCostingIndex(1, 12);
  for (int t = 1; t <= 30; ++t) SetOQAvgHouseholdSize(1, t, 5.2 - 0.02 * t);
  for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(1, n, true);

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

}  // namespace
