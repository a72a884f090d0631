// A model country from start to end, headless: demography, family planning and child survival set up from
// the shipped country tables the way the simplified projection does it, calculated through the
// demography's driver, saved, closed, opened again and calculated again.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/handler/vk_module.h"

namespace cshandlertest {
namespace {

class CSEndToEndTest : public CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    UseShippedTables();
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
  ASSERT_EQ(NewProjection("Model", 2015, 2044, {GB_ModFamilyPlanning, GB_ModChildSurvival}), 1);
  ASSERT_TRUE(CSDataExists(1));
  ASSERT_TRUE(VKDataPresent(1));
  EXPECT_EQ(GetCSBaselineMort(1, 3), 78);  // model country A's child-survival inputs
  EXPECT_EQ(GetCSCovBYIndex(1), 1);        // 2003 lies before the projection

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
  EXPECT_LT(GetCSMR(1, 3, 30), GetCSMR(1, 3, 1));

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

}  // namespace
}  // namespace cshandlertest
