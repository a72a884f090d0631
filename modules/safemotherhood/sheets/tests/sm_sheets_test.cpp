// The budget, score and input sheets: what they show, how a proposed budget is spread over the plan, the
// scores a budget buys, the chart values, and the units between the sheets and the stored budgets.

#include <gtest/gtest.h>

#include <cmath>

#include "grid/sheet_form.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "modules/safemotherhood/sheets/sm_budget_sheet.h"
#include "modules/safemotherhood/sheets/sm_input_sheets.h"
#include "modules/safemotherhood/sheets/sm_score_sheet.h"

namespace smtest {
namespace {

class SMSheetsTest : public SMTest {
protected:
  void SetUp() override {
    SMTest::SetUp();
    p = NewSM();
    MakeUsable(p);
  }
  int Row(int item) const { return SMBudgetItemToRow(item); }

  int p = 0;
  GB_TSimpleSheetForm form{"Editor"};
  GridData budgetGrid, scoreGrid, grid;
};

TEST_F(SMSheetsTest, ATypedProposedBudgetIsSpreadOverThePlanInCurrencyUnits) {
  SetSMFYSPID(p, 2);  // year indexes 3..7
  SetSMLYSPID(p, 6);
  SetSMCurrPropBudget(p, 11, 20000);  // 20 in thousands
  SM_TBudgetSheet budget;
  budget.Create(budgetGrid, 3, &form, "budget", p);
  EXPECT_EQ(budget.GBReturnNumberRC(Row(11), 1), 20);
  budgetGrid.FocusCell(Row(11), 2);
  ASSERT_TRUE(budgetGrid.CommitEdit(Row(11), 2, "50"));
  const float expected[] = {20000, 27500, 35000, 42500, 50000};
  for (int y = 3; y <= 7; ++y) EXPECT_EQ(GetSMPropAnnBudInput(p, y, 11), expected[y - 3]) << y;
  EXPECT_EQ(GetSMPropAnnBudInput(p, 8, 11), 0);
  EXPECT_EQ(budget.GBReturnNumberRC(Row(11), 3), 50);

  // A paste reaches every cell it changed, not only the focused one.
  budgetGrid.UserSelect({2, Row(11), 2, Row(12)}, Row(11), 2);
  budgetGrid.PasteText("30\n40");
  EXPECT_EQ(GetSMPropAnnBudInput(p, 7, 11), 30000);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 7, 12), 40000);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 5, 12), 20000);  // from its current 0 to 40
  EXPECT_EQ(budget.Flags.SMBudgetEmpty[12], 0);

  // A plan of one year gives its year the end value.
  SetSMLYSPID(p, 2);
  budget.SpreadOverPlan(11, 20, 60);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 3, 11), 60000);
}

TEST_F(SMSheetsTest, ShownYearsAreInTheSheetsUnits) {
  SetSMPropAnnBudInput(p, 4, 9, 250000);
  SM_TBudgetSheet budget;
  budget.Create(budgetGrid, 1, &form, "budget", p);
  budget.SetPropAnnBudYrData(4);
  EXPECT_EQ(budget.GBReturnNumberRC(Row(9), 2), 250);

  SM_TPropAnnBudgetInputSheet input;
  SetSMFYSPID(p, 3);
  SetSMLYSPID(p, 3);
  SetSMPropAnnBudInput(p, 5, 9, 1000);
  input.Create(grid, p, "input", &form);
  EXPECT_EQ(input.GBReturnNumberRC(input.ItemRow(9), input.YearCol(4)), 250);
  input.GBSetNumberRC(input.ItemRow(9), input.YearCol(4), 300);
  input.GBSetNumberRC(input.ItemRow(9), input.YearCol(5), 7);  // outside the plan: not stored
  input.GetSSData();
  EXPECT_EQ(GetSMPropAnnBudInput(p, 4, 9), 300000);
  EXPECT_EQ(GetSMPropAnnBudInput(p, 5, 9), 1000);
}

TEST_F(SMSheetsTest, TheCalculatedBudgetFollowsTheScoreGain) {
  // Item 18 (groups 17, 18, 23, 24): group 24 up by 10 points in score mode.
  SetSMBudgetScoreID(p, 1);
  SetSMCurrPropBudget(p, 18, 4000);
  SetSMMBPData(p, 95, 12000);  // ideal (95 - 76) / 1000 = 12
  SM_TBudgetSheet budget;
  budget.Create(budgetGrid, 1, &form, "budget", p);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) budget.Flags.SMBudgetEmpty[i] = 1;
  for (int g = 1; g <= SM_NumGroups; ++g) budget.Flags.SMScoreEmpty[g] = 1;
  const SM_TInitialScoreArray& I = budget.InitialScoreArray;
  budget.Flags.SMScoreEmpty[24] = 0;
  SetSMScoreInputTemp(p, 24, 3, I[24] + 10);
  budget.CalcBudget(p);
  const double sumI = static_cast<double>(I[17]) + I[18] + I[23] + I[24];
  EXPECT_NEAR(budget.GBReturnNumberRC(Row(18), 3), 4 + (12 - 4) * 10 / (400 - sumI), 1e-3);

  // In score mode a proposed -5 shows 0; in budget mode it stays.
  budget.Flags.SMBudgetEmpty[5] = 0;
  budget.GBSetNumberRC(Row(5), 2, -5);
  budget.CalcBudget(p);
  EXPECT_EQ(budget.GBReturnNumberRC(Row(5), 3), 0);
  SetSMBudgetScoreID(p, 0);
  budget.CalcBudget(p);
  EXPECT_EQ(budget.GBReturnNumberRC(Row(5), 3), -5);
}

TEST_F(SMSheetsTest, PostAbortionCareWithholdsAShareOfTheGain) {
  for (int i : {1, 2, 3, 4, 5, 7}) SetSMMNPIMMRSEEditData(p, i, 40);  // group 9 at 40
  SetSMCurrPropBudget(p, 11, 10000);                                  // item 11: current 10,
  SetSMMBPData(p, 88, 20000);                                         // ideal 20
  SM_TBudgetSheet budget;
  budget.Create(budgetGrid, 1, &form, "budget", p);
  SM_TScoreSheet score;
  score.Create(scoreGrid, &form, budget, "score", p);
  budget.GBSetNumberRC(Row(11), 2, 15);  // half the gap: 40 + 60 / 2 = 70
  const int row9 = 10;
  for (auto [pac, expected] : {std::pair{0, 65.0}, std::pair{1, 70.0}}) {
    SetSMPACID(p, static_cast<uint8_t>(pac));
    score.CalcScore();
    EXPECT_NEAR(score.GBReturnNumberRC(row9, 3), expected, 1e-4) << pac;
  }
}

TEST_F(SMSheetsTest, ChartValuesWithoutAMovedScoreKeepTheRatioAndTheDeaths) {
  SM_TBudgetSheet budget;
  budget.Create(budgetGrid, 1, &form, "budget", p);
  SM_TScoreSheet score;
  score.Create(scoreGrid, &form, budget, "score", p);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) budget.Flags.SMBudgetEmpty[i] = 1;
  const float m = GetSMMNPIMMRSEEditData(p, SM_ItemMMR);
  EXPECT_NEAR(score.CalcCharts(p, 5, 0, 4), m, 1e-3 * m);
  // Without family planning the births are the demography's; there are none before a calculation.
  EXPECT_NEAR(score.CalcCharts(p, 5, 0, 1), score.CalcCharts(p, 5, 0, 2), 1e-3);
  SetSMMNPIMMRSEEditData(p, SM_ItemMMR, 0);
  EXPECT_THROW(score.CalcCharts(p, 5, 0, 4), plat::ECalcError);
}

TEST_F(SMSheetsTest, TheMNPIPagesTakeACountryAndKeepTheHiddenItems) {
  GridData g2, g3;  // the grids outlive the sheets bound to them
  SM_TMNPISheet mnpi;
  SM_TMMRSheet mmr;
  SM_TSESheet se;
  mnpi.Create(grid, p, "mnpi", &form);
  mmr.Create(g2, p, "mmr", &form);
  se.Create(g3, p, "se", &form);
  mnpi.SetMNPICountryData(2);
  mmr.SetMMRCountryData(2);
  se.SetSECountryData(2);
  mnpi.GBSetNumberRC(10, 1, 12);
  mnpi.GetSSData();
  mmr.GetSSData();
  se.GetSSData();
  const TSMData& d = SMData(p);
  EXPECT_EQ(d.MNPIMMRSEEditData[10], 12);
  EXPECT_EQ(d.MNPIMMRSEEditData[82], 10);  // model country C
  EXPECT_EQ(d.MNPIMMRSEEditData[86], d.MNPI99Data(3, 86));
  EXPECT_EQ(d.MNPIMMRSEEditData[84], d.MNPI99Data(3, 84));
  // A negative value is refused by the page's check.
  mnpi.GBSetNumberRC(1, 1, -1);
  presenter_->Expect(mnpi.RangeMessage(1, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(mnpi.Valid());
}

}  // namespace
}  // namespace smtest
