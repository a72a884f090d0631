// The safe-motherhood display without its widgets: each mode opens on its page with its boxes, the year box
// maps to the plan's year indexes, an edit or a box works the charts out again, OK stores both sheets and
// the choices in order, Cancel leaves the data as they were to the bit, and a plan that ends before it
// starts opens nothing.

#include <gtest/gtest.h>

#include <cstring>

#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/displays/core/sm_display_model.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"

namespace smtest {
namespace {

template <typename A>
::testing::AssertionResult BitSame(const A& a, const A& b) {
  if (a.Size() == b.Size() && std::memcmp(a.Data(), b.Data(), a.Size() * sizeof(a.Data()[0])) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the arrays differ";
}

class SMDisplayModelTest : public SMTest {
protected:
  void SetUp() override {
    SMTest::SetUp();
    p = NewSM("A", 2000, 2030);
    MakeUsable(p);
    SetSMFYSPID(p, 2);  // plan 2002..2006: year indexes 3..7
    SetSMLYSPID(p, 6);
    for (int i = SM_FirstItem; i <= SM_LastItem; ++i) SetSMCurrPropBudget(p, i, 10000.0f * i);
    // The mother-baby package cells: ideal amounts well above the current budgets.
    for (int k = 1; k <= SM_NumMBP; ++k) SetSMMBPData(p, k, (k > 75 ? 400000.0f : 100000.0f) + 1000.0f * k);
  }
  static int Row(int item) { return SMBudgetItemToRow(item); }
  // Types a proposed budget into the budget sheet as the planner does.
  static void TypeBudget(SM_TDisplayModel& m, int item, const std::string& value) {
    m.BudgetGrid().FocusCell(Row(item), 2);
    ASSERT_TRUE(m.BudgetGrid().CommitEdit(Row(item), 2, value));
  }
  float RevisedMMR(const SM_TDisplayModel& m) const {
    return m.Chart(SM_TDisplayChart::BudgetMMR).Value(0, 1);
  }

  int p = 0;
};

// Without a workbook cell the budgets are 0 everywhere and the budget page says why and where to name them.
TEST_F(SMDisplayModelTest, WithoutWorkbooksTheBudgetPageSaysWhyItsBudgetsAreZero) {
  EXPECT_EQ(SM_TDisplayModel(p).WorkbookNote(), "");
  for (int k = 1; k <= SM_NumMBP; ++k) SetSMMBPData(p, k, 0);
  EXPECT_EQ(SM_TDisplayModel(p).WorkbookNote(), T(4995));
}

// A projection whose ratio and socio-economic items are 0 (saved before new projections took their
// country's values) opens all the same: the note names every input the estimate cannot use at once, the
// tables work, and the ratio and deaths charted stay 0 rather than a made-up number.
TEST_F(SMDisplayModelTest, InputsTheEstimateCannotUseAreNamedAtOnceAndTheDisplayOpens) {
  EXPECT_EQ(SM_TDisplayModel(p).InputsNote(), "");
  for (int item : {SM_ItemMMR, SM_ItemSE2}) SetSMMNPIMMRSEEditData(p, item, 0);
  SM_TDisplayModel m(p);
  EXPECT_EQ(m.InputsNote(), T(5084) + " " + T(1280) + " (0), " + T(1125) + " (0).");
  EXPECT_EQ(m.Chart(SM_TDisplayChart::BudgetMMR).Value(0, 0), 0);
  EXPECT_EQ(m.Chart(SM_TDisplayChart::Deaths).Value(0, 1), 0);
  // The budget side does not need them: the ideal budget for item 11 raises its groups' scores.
  const float before = m.ScoreSheet().CalcNewPOE(8, 2);
  TypeBudget(m, 11, std::to_string(m.BudgetSheet().GBReturnNumberRC(Row(11), 4)));
  EXPECT_GT(m.ScoreSheet().CalcNewPOE(8, 2), before);
}

TEST_F(SMDisplayModelTest, EachModeOpensOnItsPageWithItsBoxes) {
  struct Case {
    uint8_t mode;
    SM_TDisplayPage page;
    bool scenarioAndYear, country;
  };
  for (const Case& c :
       {Case{0, SM_TDisplayPage::Budget, true, false}, Case{1, SM_TDisplayPage::Score, false, true}}) {
    SetSMBudgetScoreID(p, c.mode);
    SetSMScenarioID(p, 3);
    SetSMCountryID(p, 5);
    SM_TDisplayModel m(p);
    EXPECT_EQ(m.Page(), c.page) << int(c.mode);
    EXPECT_EQ(m.ScenarioEnabled(), c.scenarioAndYear);
    EXPECT_EQ(m.YearEnabled(), c.scenarioAndYear);
    EXPECT_EQ(m.CountryEnabled(), c.country);
    // Two scenario heads and the 52 countries; "none" and the countries.
    EXPECT_EQ(m.ScenarioItems().size(), 54u);
    EXPECT_EQ(m.ScenarioItems()[1], T(1135));
    EXPECT_EQ(m.CountryItems().size(), 53u);
    EXPECT_EQ(m.ScenarioItem(), 3);
    EXPECT_EQ(m.CountryItem(), 5);
    // The plan's years, the last one chosen; item k stands for year index k + FYSPID + 1.
    EXPECT_EQ(m.YearItems(), (std::vector<std::string>{"2002", "2003", "2004", "2005", "2006"}));
    EXPECT_EQ(m.YearItem(), 4);
    EXPECT_EQ(m.YearIndexOfItem(0), 3);
    EXPECT_EQ(m.ShownYearIndex(), 7);
    EXPECT_EQ(m.BudgetSheet().CurYid, 7);
  }
  // The caption names the budget unit.
  SetSMScaler(p, 1000000);
  EXPECT_EQ(SM_TDisplayModel(p).Caption(), T(1475) + " (" + T(324) + ") - " + GetGBPrjBaseName(p));
}

TEST_F(SMDisplayModelTest, APlanOfOneYearShowsThatYear) {
  SetSMFYSPID(p, 4);
  SetSMLYSPID(p, 4);
  SetSMPropAnnBudInput(p, 5, 9, 250000);
  SM_TDisplayModel m(p);
  EXPECT_EQ(m.YearItems(), (std::vector<std::string>{"2004"}));
  EXPECT_EQ(m.ShownYearIndex(), 5);
  EXPECT_EQ(m.BudgetSheet().GBReturnNumberRC(Row(9), 2), 250);  // in thousands
}

TEST_F(SMDisplayModelTest, ChoosingAYearReloadsItsBudgetsAndBothMMRChartsShowIt) {
  SetSMPropAnnBudInput(p, 4, 9, 250000);
  SetSMPropAnnBudInput(p, 7, 9, 900000);
  SM_TDisplayModel m(p);
  EXPECT_EQ(m.BudgetSheet().GBReturnNumberRC(Row(9), 2), 900);
  int redrawn = 0;
  m.OnChartsChanged = [&] { ++redrawn; };
  m.SelectYear(1);  // year index 4
  EXPECT_EQ(m.ShownYearIndex(), 4);
  EXPECT_EQ(m.BudgetSheet().CurYid, 4);
  EXPECT_EQ(m.BudgetSheet().GBReturnNumberRC(Row(9), 2), 250);
  EXPECT_EQ(redrawn, 1);
  for (int k = 0; k < 5; ++k) {
    m.SelectYear(k);
    const ChartData& budget = m.Chart(SM_TDisplayChart::BudgetMMR);
    const ChartData& score = m.Chart(SM_TDisplayChart::ScoreMMR);
    EXPECT_EQ(budget.Value(0, 0), score.Value(0, 0)) << k;
    EXPECT_EQ(budget.Value(0, 1), score.Value(0, 1)) << k;
  }
  m.SelectYear(7);  // outside the box: nothing
  EXPECT_EQ(m.YearItem(), 4);
}

TEST_F(SMDisplayModelTest, ABudgetEditMovesTheMMRChartAndCancelLeavesTheDataAsTheyWere) {
  SetSMCountryID(p, 2);
  TSMData& d = SMData(p);
  d.ScoreInputTemp(3, 1) = 41;
  const auto proposed = d.PropAnnBudInput;
  const auto budget = d.BudgetInput;
  const auto budgetEmpty = d.BudgetIsEmpty;
  const auto score = d.ScoreInput;
  const auto scoreTemp = d.ScoreInputTemp;
  const auto scoreEmpty = d.ScoreIsEmpty;
  {
    SM_TDisplayModel m(p);
    EXPECT_FALSE(m.Changed());  // Cancel now would ask nothing
    const float before = RevisedMMR(m);
    const float current = m.Chart(SM_TDisplayChart::BudgetMMR).Value(0, 0);
    // The ideal budget for a few items lowers the revised MMR; the current one stays.
    for (int item : {7, 11, 18, 20, 21})
      TypeBudget(m, item, std::to_string(m.BudgetSheet().GBReturnNumberRC(Row(item), 4)));
    EXPECT_LT(RevisedMMR(m), before);
    EXPECT_EQ(m.Chart(SM_TDisplayChart::BudgetMMR).Value(0, 0), current);
    EXPECT_FALSE(BitSame(d.PropAnnBudInput, proposed));
    EXPECT_TRUE(m.Changed());
    // Every other way the display writes the data: a page change, a country profile, a scenario.
    m.ChangePage(SM_TDisplayPage::Score);
    m.SelectCountry(7);
    m.SelectScenario(5);
    m.SelectYear(0);
    m.ChangePage(SM_TDisplayPage::DeathsChart);
    m.Cancel();
  }
  EXPECT_TRUE(BitSame(d.PropAnnBudInput, proposed));
  EXPECT_TRUE(BitSame(d.BudgetInput, budget));
  EXPECT_TRUE(BitSame(d.BudgetIsEmpty, budgetEmpty));
  EXPECT_TRUE(BitSame(d.ScoreInput, score));
  EXPECT_TRUE(BitSame(d.ScoreInputTemp, scoreTemp));
  EXPECT_TRUE(BitSame(d.ScoreIsEmpty, scoreEmpty));
  EXPECT_EQ(d.ScenarioID, 0);
  EXPECT_EQ(d.CountryID, 2);
  EXPECT_EQ(d.DisplayYrID, 0);
}

TEST_F(SMDisplayModelTest, OkOnAChartPageStoresBothSheetsAndTheChoices) {
  SM_TDisplayModel m(p);
  TypeBudget(m, 11, "55");
  m.SelectYear(2);
  m.SelectScenario(0);
  m.ChangePage(SM_TDisplayPage::ProfileChart);
  m.SelectCountry(4);
  ASSERT_TRUE(m.Ok());
  const TSMData& d = SMData(p);
  EXPECT_EQ(d.DisplayYrID, 2);
  EXPECT_EQ(d.ScenarioID, 0);
  EXPECT_EQ(d.CountryID, 4);
  // Both sheets as they stand: the budget table and the score table (a profile writes the working copy).
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i)
    for (int c = 1; c <= 4; ++c)
      EXPECT_EQ(d.BudgetInput(i, c), m.BudgetSheet().GetBudgetDataFromEditor(Row(i), c)) << i << " " << c;
  EXPECT_EQ(d.ScoreInputTemp(1, 1), static_cast<float>(m.ScoreSheet().GBReturnNumberRC(1, 1)));
  EXPECT_EQ(d.ScoreIsEmpty[1], 0);
}

TEST_F(SMDisplayModelTest, ThePagesChartsFollowTheSheets) {
  SM_TDisplayModel m(p);
  const ChartData& profile = m.Chart(SM_TDisplayChart::Profile);
  ASSERT_EQ(profile.Subsets(), 2);
  ASSERT_EQ(profile.Points(), 11);
  // Each point and row names what it averages: the tenth point averages groups 15 and 16, which stand under
  // the heading text 1169 (row 18); group 10 (row 11), under the policy heading, is the one effort item
  // "budget line for maternal health" (text 1191), not a budget item's name.
  EXPECT_EQ(profile.PointLabel(9), T(1169));
  const auto row = [&](int r) {
    std::string text;
    m.ScoreSheet().GetRowText(r, text);
    return text;
  };
  EXPECT_EQ(row(18), T(1169));
  EXPECT_EQ(row(9), T(1161));
  EXPECT_EQ(row(11), "    " + T(1191));
  for (int n = 1; n <= 11; ++n) {
    EXPECT_EQ(profile.Value(0, n - 1), m.ScoreSheet().CalcNewPOE(n, 1)) << n;
    EXPECT_EQ(profile.Value(1, n - 1), m.ScoreSheet().CalcNewPOE(n, 2)) << n;
  }
  // Maternal deaths: before (value 2) and after (value 1), and twenty-five times each on top.
  const ChartData& deaths = m.Chart(SM_TDisplayChart::Deaths);
  ASSERT_EQ(deaths.Subsets(), 2);
  const int t = m.ShownYearIndex();
  EXPECT_EQ(deaths.Value(0, 0), m.ScoreSheet().CalcCharts(p, t, 1, 2));
  EXPECT_EQ(deaths.Value(0, 1), m.ScoreSheet().CalcCharts(p, t, 1, 1));
  EXPECT_FLOAT_EQ(deaths.Value(1, 0), 25 * deaths.Value(0, 0));
  EXPECT_EQ(deaths.PlottingMethod, GB_TPlottingMethod::BarStacked);
  EXPECT_EQ(m.Chart(SM_TDisplayChart::BudgetMMR).PlottingMethod, GB_TPlottingMethod::Bar);
}

TEST_F(SMDisplayModelTest, APlanEndingBeforeItStartsOpensNoDisplay) {
  EXPECT_TRUE(SMDisplayCanOpen(p));
  SetSMFYSPID(p, 5);
  SetSMLYSPID(p, 3);
  presenter_->Expect(T(4068), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SMDisplayCanOpen(p));
}

}  // namespace
}  // namespace smtest
