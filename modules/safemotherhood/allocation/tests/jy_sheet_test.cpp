// The impact formulas of the expenditure sheet: the goals a new expenditure buys and the paths written into
// family planning and safe motherhood.

#include <gtest/gtest.h>

#include "grid/sheet_form.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/safemotherhood/allocation/jy_expenditure_sheet.h"
#include "modules/safemotherhood/allocation/jy_links.h"
#include "modules/safemotherhood/allocation/tests/jy_fixture.h"
#include "modules/safemotherhood/handler/tests/sm_budgets.h"
#include "testsupport/test_env.h"

namespace jytest {
namespace {

using testsupport::Near;

constexpr int kN = 11;  // 2000..2010

class JYSheetTest : public JYTest {
protected:
  void SetUp() override {
    JYTest::SetUp();
    p = NewJY();
    smtest::SMTest::MakeUsable(p);
    SetVKNeedOption(p, 0);
    SetVKnum_of_sources(p, 1);
    for (int m = 0; m <= 14; ++m) SetVKMethods(p, m, m == 1);
    Costs(1000, 2000);
    Prevalence(20, 30);
    SetVKMWRA(p, 0, 1, 100);
    SetVKMWRA(p, 0, kN, 150);
    sheet.Create(grid, p, " ", &form);
  }
  void Costs(float c1, float cN) {
    SetVKGrossCost(p, 1, 1, 1, c1);
    SetVKGrossCost(p, 1, 1, kN, cN);
  }
  void Prevalence(float p1, float pN) {
    SetVKprevalence(p, 0, 0, 1, p1);
    SetVKprevalence(p, 0, 0, kN, pN);
  }
  float Prev(int need, int t) { return GetVKprevalence(p, 0, need, t); }
  void ExpectMissing(int input) {
    presenter_->Expect(T(4060) + " " + T(input), GB_ButtonFirst, false, T(1360));
  }

  int p = 0;
  GB_TSimpleSheetForm form{"Allocation"};
  GridData grid;
  JY_TExpenditureSheet sheet;
};

TEST_F(JYSheetTest, TheGoalPrevalenceIsTheNewExpenditureAtTheFinalYearsCostPerUserCappedAt85) {
  // E x PN / CN with PN 30 and CN 2000, by the long form; a goal over 85 is 85.
  const struct { float E, goal; } cases[] = {{2000, 30}, {1000, 15}, {4000, 60}, {10000, 85}};
  for (const auto& c : cases) {
    Prevalence(20, 30);
    sheet.W.JYNewVKExpenditure = c.E;
    ASSERT_TRUE(sheet.CalcReachGoalConPrev());
    EXPECT_TRUE(Near(sheet.W.JYGoalPrevalence, c.goal, 1e-6)) << c.E;
    // The path runs straight from the first year's prevalence to the goal at the final year.
    EXPECT_EQ(Prev(0, 1), 20);
    EXPECT_TRUE(Near(Prev(0, kN), c.goal, 1e-6));
    EXPECT_TRUE(Near(Prev(0, 6), 20 + (c.goal - 20) / 2, 1e-6));
  }
}

// Family planning without cost inputs: every expenditure would buy a goal of 0, the prevalence falling to 0
// by the final year. No goal is written, and the planner learns which inputs are missing.
TEST_F(JYSheetTest, AFirstYearCostOf0WritesNoGoalAndNamesTheCostInputs) {
  Costs(0, 2000);
  sheet.W.JYNewVKExpenditure = 5000;
  presenter_->Expect(T(4060) + " " + T(5082), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(sheet.CalcReachGoalConPrev());
  EXPECT_EQ(Prev(0, 1), 20);
  EXPECT_EQ(Prev(0, 6), 0);
  EXPECT_EQ(Prev(0, kN), 30);
}

TEST_F(JYSheetTest, WithTheNeedOptionBothNeedSeriesTakeTheGoalAndTheTotalIsNotWritten) {
  SetVKNeedOption(p, 1);
  ASSERT_TRUE(JYNeedOptionActive(p));
  SetVKprevalence(p, 0, 1, 1, 8);
  SetVKprevalence(p, 0, 2, 1, 12);
  sheet.W.JYNewVKExpenditure = 2000;
  ASSERT_TRUE(sheet.CalcReachGoalConPrev());
  EXPECT_EQ(Prev(1, 1), 8);
  EXPECT_EQ(Prev(2, 1), 12);
  EXPECT_TRUE(Near(Prev(1, kN), 30));
  EXPECT_TRUE(Near(Prev(2, kN), 30));
  EXPECT_EQ(Prev(0, kN), 30);  // as set up, not written
  EXPECT_EQ(Prev(0, 6), 0);
}

TEST_F(JYSheetTest, AGoalThatWouldDivideBy0LeavesTheSeriesAndNamesTheInput) {
  const struct {
    float cN, pN, wN;
    int input;
  } cases[] = {{0, 30, 150, 4061}, {2000, 0, 150, 4062}, {2000, 30, 0, 4063}};
  for (const auto& c : cases) {
    Costs(1000, c.cN);
    Prevalence(20, c.pN);
    SetVKMWRA(p, 0, kN, c.wN);
    sheet.W.JYNewVKExpenditure = 2000;
    ExpectMissing(c.input);
    EXPECT_FALSE(sheet.CalcReachGoalConPrev());
    EXPECT_EQ(Prev(0, kN), c.pN);
    EXPECT_EQ(Prev(0, 6), 0);
  }
}

TEST_F(JYSheetTest, TheUnmetNeedReductionIsCappedAt100AndKeepsANegativeValue) {
  SetVKUnmetNeed(p, 0, 0, 1, 20);
  SetVKUnmetNeedReduction(p, 0, 1, 7);  // year index 1 is never written
  SetVKUnmetNeedReduction(p, 0, 2, 4);
  const struct { float goal, R; } cases[] = {{30, 50}, {10, -50}, {60, 100}};
  for (const auto& c : cases) {
    sheet.W.JYGoalPrevalence = c.goal;
    ASSERT_TRUE(sheet.CalcReducUnmetNeedContra());
    EXPECT_TRUE(Near(sheet.W.JYGoalUnmetNeedReduction, c.R)) << c.goal;
    EXPECT_EQ(GetVKUnmetNeedReduction(p, 0, 1), 7);
    EXPECT_EQ(GetVKUnmetNeedReduction(p, 0, 2), 4);
    EXPECT_TRUE(Near(GetVKUnmetNeedReduction(p, 0, kN), c.R));
    EXPECT_TRUE(Near(GetVKUnmetNeedReduction(p, 0, 6), 4 + (c.R - 4) * 4 / 9, 1e-5));
  }
  // No unmet need in the first year: no reduction.
  SetVKUnmetNeed(p, 0, 0, 1, 0);
  ASSERT_TRUE(sheet.CalcReducUnmetNeedContra());
  EXPECT_EQ(sheet.W.JYGoalUnmetNeedReduction, 0);
}

TEST_F(JYSheetTest, TheGoalTFRAndTheWantedFertilityGapByHand) {
  SetVKTFR(p, 0, 1, 5);
  SetVKAverageEffectiveness(p, 0, 0, 1, 0.9f);
  SetVKAverageEffectiveness(p, 0, 0, kN, 0.95f);
  SetVKWantedTFR(p, 0, 3);
  SetVKTFRdifference(p, 1, 2);
  sheet.W.JYGoalPrevalence = 30;
  ASSERT_TRUE(sheet.CalcReachGoalTotFert());
  // 5 / (1 - 20 x 1.08 / 100 x 0.9) = 5 / 0.8056; times (1 - 1.06 x 30 / 100 x 0.95) = 0.6979.
  const double fecundity = 5 / 0.8056;
  EXPECT_TRUE(Near(sheet.W.JYTotalFecundity, fecundity, 1e-6));
  EXPECT_TRUE(Near(sheet.W.JYGoalTFR, fecundity * 0.6979, 1e-6));
  EXPECT_EQ(GetVKTFR(p, 0, 1), 5);
  EXPECT_TRUE(Near(GetVKTFR(p, 0, kN), fecundity * 0.6979, 1e-6));
  ASSERT_TRUE(sheet.CalcTotalWantedFert());
  const double D = (5 - fecundity * 0.6979) / 2 * 100;
  EXPECT_TRUE(Near(sheet.W.JYGoalTFRDifference, D, 1e-5));
  EXPECT_TRUE(Near(GetVKTFRdifference(p, kN), D, 1e-5));
  EXPECT_EQ(GetVKTFRdifference(p, 1), 2);
  // The gap reduction stays within 0..100.
  for (const auto& [goal, clamped] : {std::pair{6.0f, 0.0f}, std::pair{1.0f, 100.0f}}) {
    sheet.W.JYGoalTFR = goal;
    ASSERT_TRUE(sheet.CalcTotalWantedFert());
    EXPECT_EQ(sheet.W.JYGoalTFRDifference, clamped);
  }
  // A wanted TFR equal to the first year's TFR: left as it was.
  SetVKWantedTFR(p, 0, 5);
  ExpectMissing(4065);
  EXPECT_FALSE(sheet.CalcTotalWantedFert());
  EXPECT_EQ(GetVKTFRdifference(p, kN), 100);
}

TEST_F(JYSheetTest, ProposedBudgetsKeepEachItemsShareOverTheStrategicPlan) {
  SetSMFYSPID(p, 2);  // year indexes 3..7
  SetSMLYSPID(p, 6);
  for (int i = 2; i <= 21; ++i) SetSMCurrPropBudget(p, i, 0);
  SetSMCurrPropBudget(p, 2, 1000);
  SetSMCurrPropBudget(p, 3, 3000);
  const auto budget = [&](int y, int i) { return GetSMPropAnnBudInput(p, y, i); };
  // The new budget equal to the current one: each item's current amount every plan year.
  sheet.GBSetNumberRC(JY_RowSM, 2, 4000);
  ASSERT_TRUE(sheet.InterpolateSM());
  for (int y = 3; y <= 7; ++y) {
    EXPECT_EQ(budget(y, 2), 1000);
    EXPECT_EQ(budget(y, 3), 3000);
  }
  EXPECT_EQ(budget(2, 2), 0);
  EXPECT_EQ(budget(8, 2), 0);
  // Twice the budget: each item doubles by the plan's last year.
  sheet.GBSetNumberRC(JY_RowSM, 2, 8000);
  ASSERT_TRUE(sheet.InterpolateSM());
  EXPECT_EQ(budget(3, 2), 1000);
  EXPECT_EQ(budget(5, 2), 1500);
  EXPECT_EQ(budget(7, 3), 6000);
  // A one-year plan takes the end value.
  SetSMLYSPID(p, 2);
  ASSERT_TRUE(sheet.InterpolateSM());
  EXPECT_EQ(budget(3, 3), 6000);
  // No current budget: nothing written.
  SetSMCurrPropBudget(p, 2, 0);
  SetSMCurrPropBudget(p, 3, 0);
  sheet.GBSetNumberRC(JY_RowSM, 2, 100);
  // Where the current budgets come from is said with it.
  presenter_->Expect(T(4060) + " " + T(4067) + "\n\n" + T(4995), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(sheet.InterpolateSM());
  EXPECT_EQ(budget(3, 3), 6000);
}

TEST_F(JYSheetTest, TheMMRSeriesFillTheYearsOutsideThePlanAndPACPartOfSMLeavesTheEstimate) {
  EXPECT_EQ(JYSMFirstPlanYear(p), 1);  // a plan from the first year
  SetSMFYSPID(p, 2);
  SetSMLYSPID(p, 6);
  SetSMPACID(p, 1);
  for (int t = 1; t <= kN; ++t) SetVKBirths(p, 0, t, 100000.0f + 1000 * t);
  sheet.CalcMMRPlan();
  const float m = JYGetSMCurrentMMR(p);
  for (int y = 3; y <= 7; ++y) {
    const float mmr = static_cast<float>(JYCalcNewMMR(p, y));
    EXPECT_EQ(sheet.W.JYNewMMR[y], mmr);
    // With post-abortion care part of safe motherhood the final MMR is the estimate itself.
    EXPECT_TRUE(Near(sheet.W.JYNewMatDeaths[y], (100000.0 + 1000 * y) * mmr / 100000, 1e-5));
    EXPECT_TRUE(Near(sheet.W.JYBaseMatDeaths[y], (100000.0 + 1000 * y) * m / 100000, 1e-6));
  }
  for (int y : {1, 2}) EXPECT_EQ(sheet.W.JYNewMatDeaths[y], sheet.W.JYNewMatDeaths[3]);
  for (int y : {8, kN}) EXPECT_EQ(sheet.W.JYBaseMatDeaths[y], sheet.W.JYBaseMatDeaths[7]);
  EXPECT_EQ(sheet.GetUpdatedChartData(8, 1), sheet.W.JYNewMMR[3]);
}

// Maternal deaths under a new safe-motherhood budget, births 100,000 a year: the final MMR keeps the part b
// that post-abortion care outside safe motherhood accounts for and moves the rest with the estimate,
// k = b + MMR x (m - b) / m. More money lowers the deaths and less raises them; with no ideal package (no
// item has a gap to close) the deaths stay those of the current MMR whatever the budget.
TEST_F(JYSheetTest, MaternalDeathsFallWithMoreMoneyAndStayWithoutAnIdealPackage) {
  SetSMFYSPID(p, 2);  // year indexes 3..7
  SetSMLYSPID(p, 6);
  const float b = 40;
  for (int t = 1; t <= kN; ++t) {
    SetVKBirths(p, 0, t, 100000);
    SetVKPACOutputs(p, 25, t, b);
  }
  const float m = JYGetSMCurrentMMR(p);
  const struct {
    bool idealPackage;
    float factor;
    int direction;  // of the deaths against those of the current MMR
  } cases[] = {{true, 1, 0}, {true, 2, -1}, {true, 0.5f, 1}, {false, 2, 0}, {false, 0.5f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.idealPackage << " x" << c.factor);
    smtest::FillSMBudgets(p);
    if (!c.idealPackage)
      for (int k = 1; k <= SM_NumMBP; ++k) SetSMMBPData(p, k, 0);
    sheet.GBSetNumberRC(JY_RowSM, 2, c.factor * JYTotalSMBudget(p));
    // The chain of a new budget without the safe-motherhood driver (this fixture has no demography to
    // recalculate).
    ASSERT_TRUE(sheet.InterpolateSM());
    sheet.CalcMMRPlan();
    for (int y = 3; y <= 7; ++y) {
      const double mmr = JYCalcNewMMR(p, y);
      EXPECT_EQ(sheet.W.JYNewMMR[y], static_cast<float>(mmr));
      EXPECT_TRUE(Near(sheet.W.JYNewMatDeaths[y], b + mmr * (m - b) / m, 1e-5)) << y;
      EXPECT_TRUE(Near(sheet.W.JYBaseMatDeaths[y], m, 1e-6));
    }
    const float now = sheet.W.JYNewMatDeaths[7];
    const float base = sheet.W.JYBaseMatDeaths[7];
    // Clearly down, clearly up, or the same within float precision (anything else: 2).
    const int moved = now < 0.9f * base ? -1 : now > 1.1f * base ? 1 : Near(now, base, 1e-4) ? 0 : 2;
    EXPECT_EQ(moved, c.direction) << now << " against " << base;
  }
}

TEST_F(JYSheetTest, TheSheetShowsTheCurrentExpendituresAndDefaultsTheNewOnes) {
  SetVKPACInputs(p, 7, 1, 250);
  SetSMCurrPropBudget(p, 4, 700);
  SetJYInputData(p, 2, 2, 300);
  sheet.SetSSData();
  sheet.SetBaseYrData();
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), 1000);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 2), 1000);  // 0 takes the current value
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 2), 300);
  EXPECT_TRUE(sheet.LockedCells(1, 1));
  EXPECT_FALSE(sheet.LockedCells(1, 2));
}

}  // namespace
}  // namespace jytest
