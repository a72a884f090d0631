// The calculation on fake providers: the links' precision, the target populations, the delivery-channel
// shares, the prevention adjustment, staff time, drugs required per level, and the driver's answer.

#include <gtest/gtest.h>

#include <cmath>

#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"

namespace ictest {
namespace {

TEST_F(ICTest, LinksRoundToSingleAndFamilyPlanningInactiveReadsZero) {
  world.births = 123456.789;
  EXPECT_EQ(IC_GetQMBirths(1, 3), 123456.789f);
  EXPECT_NE(static_cast<double>(IC_GetQMBirths(1, 3)), 123456.789);
  EXPECT_EQ(IC_GetQMPopAges(1, 3, 5, 4), 0.0f);
  EXPECT_EQ(IC_GetQMPopAges(1, 3, 0, 5), 600.0f);
  world.fpActive = false;
  EXPECT_EQ(IC_GetVKMWRA(1, 3), 0.0);
  EXPECT_EQ(IC_GetVKPregnancies(1, 3), 0.0);
}

TEST_F(ICTest, CasesFollowEachInterventionsTargetPopulation) {
  MakeProjection(1, 1, 5);
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    SetIVActive(1, n, true);
    for (int y = 1; y <= 21; ++y) SetICPopInNeed(1, y, n, 2, 40.0);
  }
  ASSERT_TRUE(Calc(1));
  // 40 % in need, 50 % covered.
  const double f = 0.4 * 0.5;
  struct Case {
    int slot;
    double target;
  };
  const Case cases[] = {
      {2, 3000},          // pregnancies
      {11, 3000},         // antenatal care: pregnancies
      {24, 1000},         // skilled birth attendance: births
      {4, 2000},          // married women
      {3, 3 * 2000 * f},  // 4 + 5 + 6, already with the factors
      {26, 1000},         // births
      {53, 200},          // ages 0-1
      {45, 50000 / 5.0},  // households
      {51, 0.5 * 200 + 400},
      {49, 600},  // ages 0-5
      {60, 0},    // no target population
  };
  for (const Case& c : cases) {
    const double expected = c.slot == 3 ? c.target : c.target * f;
    EXPECT_NEAR(work.casesCovered(c.slot, 2), expected, 1e-9) << "slot " << c.slot;
  }
  // Without the population-in-need factor: births without a skilled attendant (35), and family planning
  // (1), whose covered married women are its users (the 40 % entered in its locked row counts for nothing).
  EXPECT_NEAR(work.casesCovered(35, 2), 1000 * 0.5, 1e-9);
  EXPECT_NEAR(work.casesCovered(1, 2), 2000 * 0.5, 1e-9);
}

TEST_F(ICTest, WithoutFamilyPlanningItsInterventionsAndTheirSumHaveNoCases) {
  world.fpActive = false;
  MakeProjection(1, 1, 5);
  const std::initializer_list<int> slots = {1, 2, 3, 4, 5, 6, 11, 12, 14, 15, 16, 17, 20, 21};
  Activate(1, slots);
  for (int n : slots) SetICPopInNeed(1, 2, n, 2, 100.0);
  ASSERT_TRUE(Calc(1));
  for (int n : slots) EXPECT_EQ(work.casesCovered(n, 2), 0.0) << "slot " << n;
}

TEST_F(ICTest, TheSumInterventionAddsOnlyItsActiveParts) {
  MakeProjection(1, 1, 5);
  Activate(1, {3, 4, 5});
  for (int n : {4, 5, 6}) SetICPopInNeed(1, 2, n, 2, 10.0 * n);
  ASSERT_TRUE(Calc(1));
  EXPECT_NEAR(work.casesCovered(3, 2), work.casesCovered(4, 2) + work.casesCovered(5, 2), 1e-9);
  EXPECT_GT(work.casesCovered(5, 2), 0.0);
  EXPECT_EQ(work.casesCovered(6, 2), 0.0);
  for (int l = 1; l <= 4; ++l)
    EXPECT_NEAR(work.casesByLevel(3, l, 2), work.casesByLevel(4, l, 2) + work.casesByLevel(5, l, 2), 1e-9);
}

// Intervention 3 is the sum of its methods 4, 5 and 6: entries of its own (cost per case, staff, an
// ingredient, visits and bed days per case) would cost and staff the methods' cases a second time.
TEST_F(ICTest, TheSumInterventionsOwnEntriesAddNothing) {
  MakeProjection(1, 1, 4);
  Activate(1, {3, 4, 5, 6});
  for (int n : {4, 5, 6}) {
    for (int y = 1; y <= 4; ++y) SetICPopInNeed(1, y, n, 2, 10.0 * n + y);
    SetICHospDaysPerCase(1, n, 2, n - 3);
    SetICVisitsPerCase(1, n, 2, n - 2);
    for (int l = 1; l <= 4; ++l) SetICCostPerCase(1, n, 2, l, n + l);
  }
  // Shares that move, so that every level and year differs.
  for (int n : {3, 4, 5, 6})
    for (int l = 1; l <= 4; ++l) {
      SetICPercDelivAtChanLevel(1, n, 1, l, 25.0);
      SetICPercDelivAtChanLevel(1, n, 2, l, 10.0 * l);
    }
  ASSERT_TRUE(Calc(1));
  const TICWork without = work;

  IC_TIntervRec rec;
  GetICIntervRec(1, 3, rec);
  IC_TStaffObj s;
  s.staffID = 2;
  s.intID = 3;
  s.percTreatedBy[2] = 100;
  s.minutes[2] = 30;
  s.numOfDays[2] = 1;
  rec.staffList = std::vector<IC_TStaffObj>{s};
  IC_TIngredientsObj g;
  g.ingrID = 7;
  g.intID = 3;
  for (int l = 1; l <= 4; ++l) {
    g.coverage(2, l) = 100;
    g.number(2, l) = 2;
    g.timesPerDay(2, l) = 1;
    g.daysPerCase(2, l) = 1;
    rec.costPerCase(2, l) = 50.0;
  }
  rec.ingredientList = std::vector<IC_TIngredientsObj>{g};
  rec.hospDaysPerCase[2] = 4;
  rec.visitsPerCase[2] = 3;
  SetICIntervRec(1, 3, rec);
  ASSERT_TRUE(Calc(1));

  for (int y = 1; y <= 4; ++y) {
    for (int st = 1; st <= IC_MaxStaffTypes; ++st) EXPECT_EQ(work.staffTime(st, y), without.staffTime(st, y));
    for (int l = 1; l <= 4; ++l) {
      for (int i = 1; i <= IC_NumIngredients; ++i)
        EXPECT_EQ(work.drugsRequired(i, l, y), without.drugsRequired(i, l, y)) << i << " " << l << " " << y;
      double cases = 0, add = 0, cost = 0, addCost = 0, visits = 0;
      for (int n : {4, 5, 6}) {
        cases += work.casesByLevel(n, l, y);
        add += work.addCasesByLevel(n, l, y);
        cost += work.costByLevel(n, l, y);
        addCost += work.addCostByLevel(n, l, y);
        visits += work.visitsByLevel(n, l, y);
      }
      EXPECT_NEAR(work.casesByLevel(3, l, y), cases, 1e-9);
      EXPECT_NEAR(work.addCasesByLevel(3, l, y), add, 1e-9);
      EXPECT_NEAR(work.costByLevel(3, l, y), cost, 1e-9) << l << " " << y;
      EXPECT_NEAR(work.addCostByLevel(3, l, y), addCost, 1e-9);
      EXPECT_NEAR(work.visitsByLevel(3, l, y), visits, 1e-9);
    }
    double bedDays = 0, cost = 0;
    for (int n : {4, 5, 6}) {
      bedDays += work.hospBedDays(n, y);
      for (int l = 1; l <= 4; ++l) cost += work.costByLevel(n, l, y);
    }
    EXPECT_GT(cost, 0.0);
    EXPECT_GT(bedDays, 0.0);
    EXPECT_NEAR(work.hospBedDays(3, y), bedDays, 1e-9);
  }
}

TEST_F(ICTest, SharesMoveLinearlyAndASingleCostingYearTakesTheTarget) {
  MakeProjection(1, 5, 15);
  Activate(1, {26});
  SetICPercDelivAtChanLevel(1, 26, 1, 1, 20);
  SetICPercDelivAtChanLevel(1, 26, 2, 1, 70);
  ASSERT_TRUE(Calc(1));
  EXPECT_NEAR(work.delivChanShare(26, 1, 5), 0.2, 1e-12);
  EXPECT_NEAR(work.delivChanShare(26, 1, 6), 0.25, 1e-12);
  EXPECT_NEAR(work.delivChanShare(26, 1, 15), 0.7, 1e-12);

  // First and final costing year the same: that year is calculated with the target share.
  SetOQFinalYrCostingIndex(1, 5);
  ASSERT_TRUE(Calc(1));
  EXPECT_NEAR(work.delivChanShare(26, 1, 5), 0.7, 1e-12);
  EXPECT_TRUE(std::isfinite(work.casesByLevel(26, 1, 5)));
  EXPECT_TRUE(presenter_->Shown().empty());
}

// Household sizes move in a straight line from the first to the final costing year, through every year
// between them, and no further. Households are the population over the year's size.
TEST_F(ICTest, HouseholdSizesMoveThroughTheYearsBetween) {
  for (int span : {1, 2, 3}) {
    const int y0 = 2, y1 = y0 + span;
    MakeProjection(1, y0, y1);
    Activate(1, {45});
    for (int t = 1; t <= 21; ++t) SetOQAvgHouseholdSize(1, t, 9.0);  // replaced between y0 and y1 only
    SetOQAvgHouseholdSize(1, y0, 5.0);
    SetOQAvgHouseholdSize(1, y1, 5.0 + 0.5 * span);
    ASSERT_TRUE(Calc(1));
    for (int t = y0; t <= y1; ++t) {
      EXPECT_NEAR(GetOQAvgHouseholdSize(1, t), 5.0 + 0.5 * (t - y0), 1e-12) << span << " " << t;
      EXPECT_NEAR(work.households[t], world.totalPop / (5.0 + 0.5 * (t - y0)), 1e-9) << span << " " << t;
    }
    EXPECT_EQ(GetOQAvgHouseholdSize(1, y1 + 1), 9.0);
  }
}

TEST_F(ICTest, PreventionLowersTheNeedFromTheEnteredFirstYearAndRepeatsTheSame) {
  // The analysis starts at index 1: no year before it is read.
  MakeProjection(1, 1, 6);
  Activate(1, {67, 70, 72});
  for (int n : {67, 70, 72}) {
    for (int y = 1; y <= 21; ++y) SetICPopInNeed(1, y, n, 2, 999.0);
    SetICPopInNeed(1, 1, n, 2, 300.0);  // the first-year value the planner entered
  }
  ASSERT_TRUE(Calc(1));
  // 2 % more deaths averted each year: the need falls by 2 % a year.
  for (int n : {67, 70, 72}) {
    EXPECT_EQ(GetICPopInNeed(1, 1, n, 2), 300.0);
    for (int y = 2; y <= 6; ++y) {
      EXPECT_NEAR(GetICPopInNeed(1, y, n, 2), 300.0 * std::pow(0.98, y - 1), 1e-9) << n << " " << y;
      EXPECT_EQ(GetICPopInNeed(1, y, n, 1), GetICPopInNeed(1, y, n, 2));
    }
  }
  const double before = GetICPopInNeed(1, 6, 67, 2);
  ASSERT_TRUE(Calc(1));
  EXPECT_EQ(GetICPopInNeed(1, 6, 67, 2), before);
}

TEST_F(ICTest, StaffTimeCountsTheTypesTheCoreHolds) {
  MakeProjection(1, 1, 3);
  Activate(1, {26});
  SetICPopInNeed(1, 2, 26, 2, 100.0);
  IC_TIntervRec rec;
  GetICIntervRec(1, 26, rec);
  rec.staffList->clear();
  for (uint8_t type : {2, 20}) {
    IC_TStaffObj s;
    s.staffID = type;
    s.intID = 26;
    s.percTreatedBy[2] = 50;
    s.minutes[2] = 7.5;
    s.numOfDays[2] = 2;
    rec.staffList->push_back(s);
  }
  SetICIntervRec(1, 26, rec);
  ASSERT_TRUE(Calc(1));
  StoreICResults(1, work);
  const double cases = 1000 * 0.5;
  EXPECT_NEAR(GetICTotStaffTimeReq(1, 2, 2), cases * 0.5 * 7.5 * 2, 1e-9);
  // With the twelve default types, type 20 is not in use and adds nothing.
  EXPECT_EQ(GetICTotStaffTimeReq(1, 20, 2), 0.0);
  // A planner's own type 20 counts.
  SetOQNumMedStaffTypes(1, 20);
  for (int n = 13; n <= 20; ++n) SetOQMedStaffID(1, n, static_cast<uint8_t>(n));
  ASSERT_TRUE(Calc(1));
  StoreICResults(1, work);
  EXPECT_NEAR(GetICTotStaffTimeReq(1, 20, 2), cases * 0.5 * 7.5 * 2, 1e-9);
}

TEST_F(ICTest, DrugsAreCountedOncePerCaseAcrossLevelsAndCostsSplitByShare) {
  MakeProjection(1, 1, 3);
  // An intervention for births that the shipped mapping gives at two levels or more.
  int n = 0, used = 0;
  for (int slot : {26, 27, 28, 29, 30, 32, 34, 36, 37, 40, 62, 63, 64, 65}) {
    used = 0;
    for (int l = 1; l <= 4; ++l) used += IVUsesDelivChanLevel(1, slot, l) ? 1 : 0;
    if (used >= 2) {
      n = slot;
      break;
    }
  }
  ASSERT_NE(n, 0);
  Activate(1, {n});
  for (int l = 1; l <= 4; ++l) {
    const double share = IVUsesDelivChanLevel(1, n, l) ? 100.0 / used : 0.0;
    SetICPercDelivAtChanLevel(1, n, 1, l, share);
    SetICPercDelivAtChanLevel(1, n, 2, l, share);
    SetICCostPerCase(1, n, 2, l, 4.0);
  }
  SetICPopInNeed(1, 2, n, 2, 100.0);
  IC_TIntervRec rec;
  GetICIntervRec(1, n, rec);
  IC_TIngredientsObj g;
  g.ingrID = 7;
  g.intID = n;
  for (int l = 1; l <= 4; ++l) {
    g.coverage(2, l) = 50;
    g.number(2, l) = 2;
    g.timesPerDay(2, l) = 1;
    g.daysPerCase(2, l) = 3;
  }
  rec.ingredientList = std::vector<IC_TIngredientsObj>{g};
  SetICIntervRec(1, n, rec);
  ASSERT_TRUE(Calc(1));
  const double cases = 1000 * 0.5;
  double drugs = 0, cost = 0;
  for (int l = 1; l <= 4; ++l) {
    drugs += work.drugsRequired(g.ingrID, l, 2);
    cost += work.costByLevel(n, l, 2);
  }
  EXPECT_NEAR(drugs, cases * 0.5 * 2 * 1 * 3, 1e-9);
  // The stale cost per case of 4 gives way to the ingredient's.
  EXPECT_NEAR(cost, cases * 0.5 * 2 * 1 * 3 * GetICIngredientUnitCost(1, 2, g.ingrID), 1e-9);

  ICCalcCostPerCase(1);
  for (int l = 1; l <= 4; ++l) {
    if (!IVUsesDelivChanLevel(1, n, l)) continue;
    EXPECT_NEAR(GetICCostPerCase(1, n, 2, l), 0.5 * 2 * 1 * 3 * GetICIngredientUnitCost(1, 2, g.ingrID),
                1e-12);
  }
}

// A projection made from the shipped tables and calculated at once, no editor ever opened: its drugs and
// supplies cost what its ingredients and their prices say.
TEST_F(ICTest, CostsOfAFreshProjectionComeFromItsIngredientsWithoutAnyEditor) {
  MakeProjection(1, 1, 5);
  Activate(1, {12, 26});
  for (int n : {12, 26}) {
    IC_TIntervRec rec;
    GetICIntervRec(1, n, rec);
    ASSERT_FALSE(rec.ingredientList->empty()) << n;
    for (int l = 1; l <= 4; ++l) ASSERT_EQ(rec.costPerCase(2, l), 0.0);  // nothing entered
  }
  ASSERT_TRUE(ICCalcDriver(true));
  for (int n : {12, 26}) {
    IC_TIntervRec rec;
    GetICIntervRec(1, n, rec);
    double total = 0;
    for (int l = 1; l <= 4; ++l) {
      if (!IVUsesDelivChanLevel(1, n, l)) continue;
      double perCase = 0;
      for (const IC_TIngredientsObj& g : *rec.ingredientList)
        perCase += g.coverage(2, l) / 100 * g.number(2, l) * g.timesPerDay(2, l) * g.daysPerCase(2, l) *
                   GetICIngredientUnitCost(1, 2, g.ingrID);
      for (int y = 1; y <= 5; ++y)
        EXPECT_NEAR(GetICDrugSupplyCosts(1, n, l, y), perCase * GetICNumCasesCovered(1, n, l, y), 1e-9);
      total += GetICDrugSupplyCosts(1, n, l, 3);
    }
    EXPECT_GT(total, 0.0) << n;
  }
}

TEST_F(ICTest, ADriverWithOneFailedProjectionAnswersFalseAndABatchCalculatesWithoutAsking) {
  MakeProjection(1, 1, 3);
  MakeProjection(2, 1, 3);
  Activate(1, {26});
  Activate(2, {26});
  // Projection 1 fails: its final costing year lies before its first.
  SetOQFirstYrOXAIndex(1, 5);
  presenter_->Expect(T(2552), 100);
  EXPECT_FALSE(ICCalcDriver(true));
  EXPECT_FALSE(GetICProjectionValid(1));
  EXPECT_TRUE(GetICProjectionValid(2));

  // Stale results, the reproject option on, a batch running: no question, a calculation.
  SetOQFirstYrOXAIndex(1, 1);
  SetICProjectionValid(1, false);
  SetGBReproject(true);
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(ICCalcDriver(false));
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(GetICProjectionValid(1));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();

  // The demography is made current before each projection is costed; a projection whose demography
  // cannot be calculated is not costed (the demography has shown why), the others are.
  world.qmCalcs.clear();
  world.qmFails = 1;
  SetICProjectionValid(1, false);
  SetICProjectionValid(2, false);
  EXPECT_FALSE(ICCalcDriver(true));
  EXPECT_EQ(world.qmCalcs, (std::vector<int>{1, 2}));
  EXPECT_FALSE(GetICProjectionValid(1));
  EXPECT_TRUE(GetICProjectionValid(2));
  world.qmFails = 0;
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();

  // Not a batch: No keeps the stale results and answers true.
  SetICProjectionValid(1, false);
  presenter_->Expect(T(1489), 101);
  EXPECT_TRUE(ICCalcDriver(false));
  EXPECT_FALSE(GetICProjectionValid(1));
  // Everything valid: nothing to calculate, no question.
  SetICProjectionValid(1, true);
  qmValid = true;
  EXPECT_TRUE(ICCalcDriver(false));
  qmValid = false;
}

}  // namespace
}  // namespace ictest
