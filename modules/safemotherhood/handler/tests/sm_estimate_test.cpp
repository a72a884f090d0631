// The maternal-mortality estimate: what leaves the scores and the ratio where they are, how a budget
// raises a group and the groups that follow it, and the inputs it refuses.

#include <gtest/gtest.h>

#include <cmath>

#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "platform/core/errors.h"

namespace smtest {
namespace {

class SMEstimateTest : public SMTest {
protected:
  void SetUp() override {
    SMTest::SetUp();
    p = NewSM();
    MakeUsable(p);
    m = GetSMMNPIMMRSEEditData(p, SM_ItemMMR);
    for (int b = SM_FirstItem; b <= SM_LastItem; ++b) empty[b] = 1;
    for (int g = 1; g <= SM_NumGroups; ++g) noScores[g] = 1;
  }
  double Estimate(SM_TRevisedScoreArray& revised, int t = 5) {
    return SMCalcNewMMR(p, t, empty, noScores, revised);
  }
  SM_TInitialScoreArray Initial() {
    SM_TInitialScoreArray initial;
    SMCalcGroupScores(p, noScores, initial);
    return initial;
  }
  // An ideal budget of 1 (scaled) for item 2: the ideal package's cell 85 (item 8) of 100 units of 1000.
  void IdealOfOneForItem2(float current, float proposed) {
    SetSMMBPData(p, 85, 100000);
    SetSMCurrPropBudget(p, 2, current * 1000);
    SetSMPropAnnBudInput(p, 5, 2, proposed * 1000);
    empty[2] = 0;
  }
  void ExpectUnchanged(const SM_TRevisedScoreArray& revised, double mmr) {
    const SM_TInitialScoreArray initial = Initial();
    for (int g = 1; g <= SM_NumGroups; ++g) EXPECT_NEAR(revised[g], initial[g], 1e-3) << "group " << g;
    EXPECT_NEAR(mmr, m, 1e-3 * m);
  }

  int p = 0;
  float m = 0;
  SM_TBudgetIsEmpty empty;
  SM_TScoreIsEmpty noScores;
};

TEST_F(SMEstimateTest, NoMovedBudgetOrScoreKeepsTheScoresAndTheRatio) {
  for (int set : {3, 6}) {
    SCOPED_TRACE(set);
    SetSMEquationNum(p, static_cast<uint8_t>(set));
    SM_TRevisedScoreArray revised;
    ExpectUnchanged(revised, Estimate(revised));  // every item empty
    // Every item proposed at its current budget.
    for (int b = SM_FirstItem; b <= SM_LastItem; ++b) {
      empty[b] = 0;
      SetSMCurrPropBudget(p, b, 5000);
      SetSMPropAnnBudInput(p, 5, b, 5000);
    }
    SetSMMBPData(p, 85, 100000);
    ExpectUnchanged(revised, Estimate(revised));
    for (int b = SM_FirstItem; b <= SM_LastItem; ++b) empty[b] = 1;
    // Score mode with every target empty.
    SetSMBudgetScoreID(p, 1);
    ExpectUnchanged(revised, Estimate(revised));
    SetSMBudgetScoreID(p, 0);
  }
}

// Item 2 closes its whole gap: its effort items reach 100, group 1 stops just below it, and group 2, whose
// own item did not move, follows group 1 on the logit scale with its coefficient.
TEST_F(SMEstimateTest, AClosedGapRaisesItsGroupAndTheGroupsThatFollow) {
  IdealOfOneForItem2(0, 1);
  const SM_TInitialScoreArray initial = Initial();
  const double T2 = initial[2];
  const double l = std::log(T2 / (100 - T2));
  for (auto [set, coef] : {std::pair{3, 0.0258}, std::pair{6, 0.0379}}) {
    SCOPED_TRACE(set);
    SetSMEquationNum(p, static_cast<uint8_t>(set));
    SM_TRevisedScoreArray revised;
    const double mmr = Estimate(revised);
    EXPECT_EQ(revised[1], 99.999f);
    const double u = l + coef * (static_cast<double>(99.999f) - initial[1]);
    EXPECT_NEAR(revised[2], 100 * std::exp(u) / (std::exp(u) + 1), 1e-4);
    EXPECT_GT(revised[2], initial[2]);
    EXPECT_LT(mmr, m);
  }
}

TEST_F(SMEstimateTest, ABudgetBelowTheCurrentOneRaisesTheRatio) {
  IdealOfOneForItem2(0.5f, 0);
  SM_TRevisedScoreArray revised;
  const double mmr = Estimate(revised);
  EXPECT_LT(revised[1], Initial()[1]);
  EXPECT_GT(mmr, m);
}

// An item whose current budget already reaches its ideal one has no gap for money to close: more money, or a
// cut, leaves its effort and the ratio as they are (the fraction would otherwise turn round, so that more
// money lowered the effort: (6 - 3) / (1 - 3) = -1.5).
TEST_F(SMEstimateTest, AnItemAtOrAboveItsIdealBudgetClosesNoGap) {
  const struct { float current, proposed; } cases[] = {{1, 2}, {3, 6}, {3, 0}, {3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.proposed);
    IdealOfOneForItem2(c.current, c.proposed);
    SM_TRevisedScoreArray revised;
    ExpectUnchanged(revised, Estimate(revised));
  }
}

TEST_F(SMEstimateTest, InputsItCannotUseRaiseACalculationErrorNamingThem) {
  SM_TRevisedScoreArray revised;
  auto expectRefused = [&](const std::string& name) {
    try {
      Estimate(revised);
      ADD_FAILURE() << "no error for " << name;
    } catch (const plat::ECalcError& e) {
      EXPECT_NE(std::string(e.what()).find(T(4045) + " " + name), std::string::npos) << e.what();
    }
  };
  // A projection whose ratio and socio-economic items are all 0 (a file from before new projections took
  // their country's values): every one is named at once, so that one visit to the editor mends them all.
  const int bare = NewSM("B");
  for (int i = 1; i <= SM_NumMNPI; ++i) SetSMMNPIMMRSEEditData(bare, i, 0);
  {
    SM_TBudgetIsEmpty none;
    SM_TScoreIsEmpty scores;
    const std::string all = T(4045) + " " + T(1280) + " (0), " + T(1125) + " (0), " + T(1300) + " (0)";
    try {
      SMCalcNewMMR(bare, 1, none, scores, revised);
      ADD_FAILURE() << "no error";
    } catch (const plat::ECalcError& e) {
      EXPECT_EQ(e.what(), all);
    }
    EXPECT_EQ(SMUnusableInputsNote(bare),
              T(5084) + " " + T(1280) + " (0), " + T(1125) + " (0), " + T(1300) + " (0).");
    // The revised scores need none of them.
    SMCalcRevisedScores(bare, 1, none, scores, revised);
    EXPECT_EQ(SMUnusableInputsNote(p), "");
  }
  for (float bad : {0.0f, -1.0f, 100000.0f}) {
    SetSMMNPIMMRSEEditData(p, SM_ItemMMR, bad);
    expectRefused(T(1280));
  }
  SetSMMNPIMMRSEEditData(p, SM_ItemMMR, m);
  SetSMMNPIMMRSEEditData(p, 84, 0);
  expectRefused(T(1125));
  SetSMMNPIMMRSEEditData(p, 84, 5);
  SetSMMNPIMMRSEEditData(p, 86, -2);
  expectRefused(T(1300));
  SetSMMNPIMMRSEEditData(p, 86, 50);
  // A group at 100 whose score did not move reaches the logit.
  SMData(p).MNPI99Data(1, 64) = 100;
  expectRefused(T(1126));
  SMData(p).MNPI99Data(1, 64) = 50;
  // An ideal budget equal to the current one closes no gap: no error.
  empty[2] = 0;
  SetSMPropAnnBudInput(p, 5, 2, 1000);
  EXPECT_TRUE(std::isfinite(Estimate(revised)));
}

}  // namespace
}  // namespace smtest
