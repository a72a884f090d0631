// Steps 16-23: the mortality curve and rates, the maternal deaths averted and the ranking.

#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"
#include "platform/core/fpu.h"

namespace cscalctest {
namespace {

TEST_F(CSCalcTest, TheBaselineCurvePassesThroughItsThreePoints) {
  TCSWork& w = Work();
  EXPECT_TRUE(CSFitBaselineCurve(w, 30, 50, 70));
  EXPECT_NEAR(w.BaseCurveTable(1, 1), 0.03, 1e-15);
  EXPECT_NEAR(w.BaseCurveTable(2, 1), 0.05, 1e-15);
  EXPECT_NEAR(w.BaseCurveTable(3, 1), 0.07, 1e-15);
  auto survive = [&](int last) {
    double s = 1;
    for (int g = 1; g <= last; ++g) s *= 1 - w.BaseAgeMort[g];
    return s;
  };
  EXPECT_NEAR(w.BaseAgeMort[1], 0.03, 1e-14);
  EXPECT_NEAR(1 - survive(3), 0.05, 1e-14);  // q(12 months)
  EXPECT_NEAR(1 - survive(5), 0.07, 1e-14);  // q(60 months)
  for (int g = 1; g <= 5; ++g) EXPECT_GT(w.BaseAgeMort[g], 0) << g;

  // AIDS deaths are taken out of each rate by the time their age groups cover.
  for (int g = 1; g <= 5; ++g) D().PercDeathsByCause(2, CS_AIDSCause, g) = 0.1 * g;
  EXPECT_TRUE(CSFitBaselineCurve(w, 30, 50, 70));
  EXPECT_NEAR(w.BaseCurveTable(1, 1), 0.9 * 0.03, 1e-15);
  const double a2 = 0.1 * 30 / 50 + (0.2 * 5 / 11 + 0.3 * 6 / 11) * 20 / 50;
  EXPECT_NEAR(w.BaseCurveTable(2, 1), (1 - a2) * 0.05, 1e-15);
  // A rate of 0 gives no positive probabilities.
  EXPECT_FALSE(CSFitBaselineCurve(Work(), 0, 0, 0));
}

TEST_F(CSCalcTest, WithoutEffectsTheRatesAreTheBaselineAndTheSharesAddUp) {
  NoEffects();
  D().BaselineMort[1] = 30;
  D().BaselineMort[2] = 50;
  D().BaselineMort[3] = 70;
  TCSWork& w = Work();
  CSRunCalcSteps(w);
  for (int y = w.b; y <= w.F; ++y) {
    EXPECT_NEAR(D().MR(1, y), 30, 1e-10) << y;
    EXPECT_NEAR(D().MR(2, y), 50, 1e-10) << y;
    EXPECT_NEAR(D().MR(3, y), 70, 1e-10) << y;
    EXPECT_NEAR(D().calculatedMortRates(1, y), 20, 1e-10);
    double byAge = 0, bySingleAge = 0;
    for (int g = 1; g <= 5; ++g) byAge += w.DeathShareByAge(g, y);
    for (int x = 0; x <= 4; ++x) bySingleAge += w.DeathShareBySingleAge(x, y);
    EXPECT_NEAR(byAge, 1, 1e-12);
    EXPECT_NEAR(bySingleAge, 1, 1e-12);
    for (int x = 0; x <= 4; ++x) EXPECT_GT(D().survivalRate(x, y), 0.95);
  }
  // A year in which nobody dies has no distribution of deaths: shares of 0, not a fault.
  for (int g = 1; g <= 5; ++g) w.AgeMortRed(3, g, w.b) = 0;
  plat::ClearFpFaults();
  CSCalcDeathShares(w);
  EXPECT_FALSE(plat::FpFaultRaised());
  EXPECT_EQ(w.DeathShareByAge(1, w.b), 0);
}

TEST_F(CSCalcTest, MaternalDeathsAvertedByCauseAndIntervention) {
  NoEffects();
  const int b = D().CovBYIndex;
  D().MatMortRatio = 500;
  D().PercMatDeathsByCause[2] = 0.3;  // postpartum haemorrhage
  D().PercMatDeathsByCause[5] = 0.1;  // abortion
  for (int y = 1; y <= 101; ++y) D().AbortIncRatio[y] = y <= b ? 20 : 15;
  // Active management of the third stage of labour: efficacy 0.6 against cause 2, coverage 0 -> 50 %.
  StepCoverage(32, 0, 50);
  D().MatEfficacy(2, 1, 32, 2) = 0.6;
  D().MatEfficacy(2, 2, 32, 2) = 1;
  // Full coverage without effect, and the safe-abortion methods at 20 %.
  SetCoverage(33, 100);
  SetCoverage(4, 10);
  SetCoverage(5, 5);
  SetCoverage(6, 5);
  TCSWork& w = Work();
  plat::ClearFpFaults();
  CSCalcMatAverted(w);
  CSAttributeMatAverted(w);
  CSCalcMatResults(w);
  EXPECT_FALSE(plat::FpFaultRaised());
  const int y = b + 1;
  EXPECT_NEAR(w.AbortionRed[y], 0.25, 1e-15);
  EXPECT_NEAR(w.MatInterAvertedFrac(32, 2, y), 0.3, 1e-15);
  EXPECT_EQ(w.MatInterAvertedFrac(33, 2, y), 0);
  EXPECT_NEAR(w.MatAvertedFrac(2, y), 0.09, 1e-15);
  EXPECT_NEAR(w.MatAvertedFrac(5, y), 0.025, 1e-15);
  EXPECT_NEAR(D().MatMortRatioResult[y], 500 * (1 - 0.115), 1e-10);
  EXPECT_NEAR(D().MatDeaths[y], kBirths * 442.5 / 100000, 1e-9);
  EXPECT_NEAR(D().MatDeathsPrev[y], 23, 1e-9);
  EXPECT_NEAR(D().MatDeathsPrevByCause(2, y), 18, 1e-9);
  EXPECT_NEAR(D().MatDeathsByCauseResults(2, y), 60 - 18, 1e-9);
  // The abortion part goes to family planning.
  EXPECT_NEAR(D().MatDeathsPrevByInter(1, y), 5, 1e-9);
  EXPECT_NEAR(D().MatDeathsPrevByInter(32, y), 18, 1e-9);
  double sum = 0;
  for (int iv = 1; iv <= 75; ++iv) sum += D().MatDeathsPrevByInter(iv, y);
  EXPECT_NEAR(sum, D().MatDeathsPrev[y], 1e-9);
  // Abortions: 15 per 100 births, 80 % of them not by the safe methods.
  EXPECT_NEAR(D().NumAbortions(1, y), 6000, 1e-9);
  EXPECT_NEAR(D().NumAbortions(2, y), 4800, 1e-9);
  EXPECT_NEAR(D().NumAbortions(2, y) + D().NumAbortions(3, y), D().NumAbortions(1, y), 1e-9);

  // Without interventions that act on maternal causes only the abortion part is left; without an
  // abortion ratio in the base year not even that.
  for (int iv = 1; iv <= 75; ++iv) w.Interv[iv].Maternal = false;
  CSCalcMatAverted(w);
  CSCalcMatResults(w);
  EXPECT_EQ(w.MatAvertedFrac(2, y), 0);
  EXPECT_NEAR(D().MatMortRatioResult[y], 500 * (1 - 0.025), 1e-10);
  D().AbortIncRatio[b] = 0;
  plat::ClearFpFaults();
  CSCalcMatAverted(w);
  EXPECT_EQ(w.AbortionRed[y], 0);
  // Then nothing is averted in any year (S = 0): no deaths prevented by any intervention, and no fault.
  CSAttributeMatAverted(w);
  CSCalcMatResults(w);
  EXPECT_FALSE(plat::FpFaultRaised());
  for (int yy = b; yy <= w.F; ++yy) {
    EXPECT_EQ(D().MatDeathsPrev[yy], 0) << yy;
    EXPECT_EQ(D().MatMortRatioResult[yy], 500) << yy;
    for (int iv = 1; iv <= 75; ++iv) EXPECT_EQ(D().MatDeathsPrevByInter(iv, yy), 0) << yy << " " << iv;
  }
}

class CSRankingTest : public CSCalcTest {
protected:
  void SetUp() override {
    CSCalcTest::SetUp();
    I = D().ImpactBYIndex;
    F = D().FinalIndex;
    ASSERT_EQ(I, 11);
    D().MR(3, I) = 80;
    D().MR(3, F) = 60;
  }
  void Change(int iv, double from, double to) {
    D().Coverage(iv, 0, I) = from;
    D().Coverage(iv, 0, F) = to;
  }
  std::vector<int> Order() {
    std::vector<int> ids;
    for (int r = 1; r <= 76 && D().redMortByIntervSortedIDs[r] != 255; ++r)
      ids.push_back(D().redMortByIntervSortedIDs[r]);
    return ids;
  }
  int I = 0, F = 0;
};

TEST_F(CSRankingTest, LargestCoverageChangeFirstWithItsShareOfTheLivesSaved) {
  Change(60, 20, 30);
  Change(70, 40, 65);
  D().DeathsPrevByInter(60, 0, F) = 300;
  D().DeathsPrevByInter(70, 0, F) = 100;
  D().DeathsPrevByInter(70, 0, I) = 0;
  CSRankInterventions(1);
  EXPECT_EQ(Order(), (std::vector<int>{70, 60}));
  EXPECT_EQ(D().redMortByIntervSortedIDs[3], 255);
  EXPECT_EQ(D().redMortByIntervResults(1, 70), 25);
  EXPECT_EQ(D().redMortByIntervResults(1, 60), 10);
  EXPECT_NEAR(D().redMortByIntervResults(3, 60), 75, 1e-12);
  EXPECT_NEAR(D().redMortByIntervResults(2, 60), 0.25 * 75, 1e-12);
  EXPECT_EQ(D().redMortByIntervIntNames[60], T(4160));
  EXPECT_TRUE(D().redMortByIntervIntNames[61].empty());

  // Ties keep slot order; an intervention ranked by its deaths prevented (the growth-restriction
  // pathway) joins with its coverage change of 0.
  Change(67, 10, 20);
  Change(68, 10, 20);
  D().DeathsPrevByInter(23, 0, F) = 50;
  CSRankInterventions(1);
  EXPECT_EQ(Order(), (std::vector<int>{70, 60, 67, 68, 23}));
  EXPECT_NEAR(D().redMortByIntervResults(3, 23), 100 * 50.0 / 450, 1e-12);
}

TEST_F(CSRankingTest, GroupSumsAndNothingToRank) {
  // Members of group 66 change in opposite directions by the same amount: the group does not change.
  Change(63, 10, 20);
  Change(65, 30, 20);
  CSRankInterventions(1);
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(D().redMortByIntervSortedIDs[1], 255);
  // A member's change that moves the sum ranks the group with the change of the sum.
  Change(64, 5, 10);
  CSRankInterventions(1);
  EXPECT_EQ(Order(), std::vector<int>{66});
  EXPECT_EQ(D().redMortByIntervResults(1, 66), 5);
  // Ranked interventions whose deaths prevented did not change share nothing.
  EXPECT_EQ(D().redMortByIntervResults(3, 66), 0);

  EXPECT_EQ(CompareRankValues({2, 1}, {1, 2}), 1);
  EXPECT_EQ(CompareRankValues({1, 1}, {2, 2}), -1);
  EXPECT_EQ(CompareRankValues({1, 1}, {1, 2}), 0);
}

}  // namespace
}  // namespace cscalctest
