// The allocation display without its widgets: opening writes nothing, a typed expenditure writes its paths
// and redraws the charts, OK stores, Cancel puts every input back and leaves no results standing for inputs
// that no longer hold.

#include <gtest/gtest.h>

#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/safemotherhood/allocation/jy_display_model.h"
#include "modules/safemotherhood/allocation/jy_links.h"
#include "modules/safemotherhood/allocation/tests/jy_fixture.h"
#include "modules/safemotherhood/allocation/tests/jy_writable_inputs.h"
#include "testsupport/test_env.h"

namespace jytest {
namespace {

class JYDisplayModelTest : public JYTest {
protected:
  void SetUp() override {
    JYTest::SetUp();
    p = NewJY("A", 2000, 2020);
    FillInputs(p);
    vktest::FillVKCountry(p);
    smtest::SMTest::MakeUsable(p);
    SetSMFYSPID(p, 0);
    SetSMLYSPID(p, 20);
    for (int i = 2; i <= 21; ++i) SetSMCurrPropBudget(p, i, 1000.0f * i);
    ASSERT_TRUE(JYCalcFamilyPlanning());
  }
  int p = 0;
};

TEST_F(JYDisplayModelTest, OnlyATypedExpenditureWritesAndCancelPutsEveryInputBack) {
  const JYWritableInputs opened(p);
  {
    JY_TDisplayModel model(p);
    EXPECT_FALSE(model.Changed());  // Cancel now would ask nothing
    // A cell opened and left on its number buys nothing: nothing is written, nothing changed.
    model.TypeNewExpenditure(JY_RowFP, model.Sheet().GBReturnNumberRC(JY_RowFP, 2));
    model.TypeNewExpenditure(JY_RowSM, model.Sheet().GBReturnNumberRC(JY_RowSM, 2));
    EXPECT_FALSE(model.Changed());
    EXPECT_TRUE(opened.Unchanged());
    // The family-planning expenditure doubled moves the prevalence path.
    const ChartData before = model.Chart(JY_TChart::FamilyPlanning);
    model.SetBoxIndex(JY_TChart::FamilyPlanning, 1);
    EXPECT_TRUE(model.Changed());
    const ChartData prevalenceBefore = model.Chart(JY_TChart::FamilyPlanning);
    model.TypeNewExpenditure(JY_RowFP, 2 * model.Sheet().GBReturnNumberRC(JY_RowFP, 1));
    EXPECT_NE(GetVKprevalence(p, 0, 0, 21), opened.Prevalence(21));
    const ChartData after = model.Chart(JY_TChart::FamilyPlanning);
    EXPECT_NE(after.Value(0, 20), prevalenceBefore.Value(0, 20));
    EXPECT_EQ(before.Points(), 21);
    model.TypeNewExpenditure(JY_RowSM, 2 * model.Sheet().GBReturnNumberRC(JY_RowSM, 1));
    EXPECT_FALSE(opened.Unchanged());
    model.Cancel();
  }
  EXPECT_TRUE(opened.Unchanged());
  EXPECT_TRUE(GetVKProjectionValid(p));  // recalculated from the restored inputs
  EXPECT_FALSE(GetSMProjectionValid(p));
  EXPECT_FALSE(GetJYDataChanged(p));
}

TEST_F(JYDisplayModelTest, OkStoresTheNewExpendituresAndTheBoxes) {
  SetJYDropDownID(p, 4, 2);
  SetJYInputData(p, 2, 2, 777);
  JY_TDisplayModel model(p);
  EXPECT_EQ(model.BoxIndex(JY_TChart::ChildSurvival), 2);
  EXPECT_EQ(model.Sheet().GBReturnNumberRC(JY_RowPAC, 2), 777);
  // Under-five deaths: under-five mortality x births / 1000.
  const ChartData cs = model.Chart(JY_TChart::ChildSurvival);
  EXPECT_FLOAT_EQ(cs.Value(0, 4), JYGetU5MR(p, 5) * JYGetBirths(p, 5) / 1000);
  model.SetBoxIndex(JY_TChart::SafeMotherhood, 1);
  model.TypeNewExpenditure(JY_RowFP, 12345);
  ASSERT_TRUE(model.Ok());
  EXPECT_TRUE(model.Stored());
  EXPECT_EQ(GetJYInputData(p, 1, 2), 12345);
  EXPECT_EQ(GetJYDropDownID(p, 3), 1);
  EXPECT_EQ(GetJYDropDownID(p, 4), 2);
}

// An expenditure whose goals are refused allocates nothing, so the sheet does not keep it: the planner is
// told which input is missing, the cell and the total go back to the expenditure in force, and OK stores
// nothing.
TEST_F(JYDisplayModelTest, ARefusedExpenditureGoesBackToTheOneInForce) {
  // No family-planning cost in the first year, no current safe-motherhood budget.
  for (int m = 0; m <= VK_MaxMethod; ++m)
    for (int s = 0; s <= VK_MaxSource; ++s) SetVKGrossCost(p, m, s, 1, 0);
  for (int i = 2; i <= 21; ++i) SetSMCurrPropBudget(p, i, 0);
  SetJYInputData(p, JY_RowFP, 2, 0);
  SetJYInputData(p, JY_RowSM, 2, 0);
  const JYWritableInputs opened(p);
  JY_TDisplayModel model(p);
  JY_TExpenditureSheet& sheet = model.Sheet();
  const double pac = sheet.GBReturnNumberRC(JY_RowPAC, 2);
  const struct {
    int row;
    std::string message;
  } cases[] = {{JY_RowFP, T(4060) + " " + T(5082)}, {JY_RowSM, T(4060) + " " + T(4067) + "\n\n" + T(4995)}};
  for (const auto& c : cases) {
    presenter_->Expect(c.message, GB_ButtonFirst, false, T(1360));
    model.TypeNewExpenditure(c.row, 1000000);
    EXPECT_EQ(sheet.GBReturnNumberRC(c.row, 2), 0) << c.row;
    EXPECT_EQ(sheet.GBReturnNumberRC(sheet.TotalRow, 2), pac) << c.row;
  }
  EXPECT_TRUE(opened.Unchanged());
  EXPECT_FALSE(model.Changed());
  ASSERT_TRUE(model.Ok());
  EXPECT_FALSE(model.Stored());
  EXPECT_EQ(GetJYInputData(p, JY_RowFP, 2), 0);
  // An expenditure that is allocated stays.
  model.TypeNewExpenditure(JY_RowPAC, pac + 500);
  EXPECT_EQ(sheet.GBReturnNumberRC(JY_RowPAC, 2), pac + 500);
  EXPECT_EQ(sheet.GBReturnNumberRC(sheet.TotalRow, 2), pac + 500);
}

// The family-planning chart's TFR is that of all ages: under the by-age option 5/1000 of the sum of the
// seven age rates (births per 1000 women), several children per woman, not the rate of one age group.
TEST_F(JYDisplayModelTest, TheFamilyPlanningChartShowsTheTFROfAllAges) {
  JY_TDisplayModel model(p);
  const ChartData tfr = model.Chart(JY_TChart::FamilyPlanning);
  for (int t : {1, 11, 21}) {
    double rates = 0;
    for (int a = 1; a <= 7; ++a) rates += GetVKTFR(p, a, t);
    EXPECT_EQ(tfr.Value(0, t - 1), GetVKTFR(p, 0, t));
    EXPECT_TRUE(testsupport::Near(tfr.Value(0, t - 1), rates * 5 / 1000, 1e-5)) << t;
    EXPECT_GT(tfr.Value(0, t - 1), 1);
    EXPECT_LT(tfr.Value(0, t - 1), 10);
  }
}

TEST_F(JYDisplayModelTest, APlanEndingBeforeItStartsOpensNoDisplay) {
  EXPECT_TRUE(JYDisplayCanOpen(p));
  SetSMFYSPID(p, 5);
  SetSMLYSPID(p, 3);
  presenter_->Expect(T(4068), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(JYDisplayCanOpen(p));
}

}  // namespace
}  // namespace jytest
