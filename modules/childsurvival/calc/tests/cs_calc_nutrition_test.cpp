// Steps 6-9 and 12: breastfeeding, growth restriction, wasting and stunting, with worked values.

#include "modules/childsurvival/calc/cs_normal.h"
#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"

namespace cscalctest {
namespace {

class CSNutritionTest : public CSCalcTest {
protected:
  // Breastfeeding patterns (percent) of age group a in every year.
  void SetPatterns(int a, double p1, double p2, double p3, double p4) {
    const double v[5] = {0, p1, p2, p3, p4};
    for (int k = 1; k <= 4; ++k)
      for (int y = 1; y <= 101; ++y) D().BreastfeedPrev(k, a, y) = v[k];
  }
};

TEST_F(CSNutritionTest, PromotionCoverageMovesTheBreastfeedingPatterns) {
  const int b = D().CovBYIndex;
  D().EnterBFImproveData = true;
  for (int a = 1; a <= 5; ++a) {
    SetPatterns(a, 30, 30, 20, 20);
    D().ImpactBFImprovement(2, 1, a) = 2;
  }
  StepCoverage(39, 20, 60);
  TCSWork& w = Work();
  CSCalcBreastfeeding(w);
  // The base year keeps its distribution.
  for (int a = 1; a <= 4; ++a) EXPECT_NEAR(w.BFPrevAfter(1, a, b), 30, 1e-12);
  // Under six months: odds of not breastfeeding exclusively O = 70/30; R = c + (1 - c) x 2 is 1.8 in the
  // base year and 1.4 later: Q = O x 1.4/1.8, exclusive breastfeeding 100/(Q + 1); the other patterns keep
  // their proportions.
  const double Q = 70.0 / 30 * 1.4 / 1.8, excl = 100 - 100 * Q / (Q + 1);
  EXPECT_NEAR(w.BFPrevAfter(1, 1, b + 1), excl, 1e-9);
  EXPECT_NEAR(w.BFPrevAfter(2, 1, b + 1), 30 * (100 - excl) / 70, 1e-9);
  EXPECT_NEAR(w.BFPrevAfter(4, 1, b + 1), 20 * (100 - excl) / 70, 1e-9);
  // From six months: the odds of not breastfeeding 20/80 fall the same way; pattern 3 takes the gain.
  const double Q3 = 20.0 / 80 * 1.4 / 1.8, none = 100 * Q3 / (Q3 + 1);
  const double s = (20 - none) / 20, p3 = 20 + 80 * s;
  EXPECT_NEAR(w.BFPrevAfter(3, 3, b + 1), p3, 1e-9);
  EXPECT_NEAR(w.BFPrevAfter(4, 3, b + 1), 20 * (100 - p3) / 80, 1e-9);
  EXPECT_NEAR(D().BreastfeedPrev(3, 3, b + 1), p3, 1e-9);
  EXPECT_NEAR(D().BFPrevalenceResult(3, 3, b + 1), p3, 1e-9);
  // Age group 5 keeps what was entered.
  EXPECT_EQ(D().BreastfeedPrev(1, 5, b + 1), 30);
  EXPECT_EQ(w.BFPrevAfter(1, 5, b + 1), 0);

  // Equal coverage every year: every year keeps the base-year distribution.
  SetCoverage(39, 20);
  for (int a = 1; a <= 4; ++a) SetPatterns(a, 30, 30, 20, 20);
  TCSWork& w2 = Work();
  CSCalcBreastfeeding(w2);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(w2.BFPrevAfter(k, 2, 31), k <= 2 ? 30 : 20, 1e-9);
}

TEST_F(CSNutritionTest, EnteredPatternsGivePromotionCoverageClippedToItsRange) {
  const int b = D().CovBYIndex;
  D().EnterBFImproveData = false;
  SetCoverage(39, 20);
  SetPatterns(1, 30, 30, 20, 20);
  // Exclusive breastfeeding rises to 44 % (a fifth of the gap), 100 % and falls to 0.
  D().BreastfeedPrev(1, 1, b + 1) = 44;
  D().BreastfeedPrev(1, 1, b + 2) = 100;
  D().BreastfeedPrev(1, 1, b + 3) = 0;
  D().ImpactBFImprovement(2, 1, 1) = 2;
  D().ImpactBFImprovement(2, 2, 1) = 0.5;
  TCSWork& w = Work();
  CSCalcBreastfeeding(w);
  // d = 0.2, R(b) = 1.8: L = ((0.2/0.5 - 1) x 1.8 + 2) / (2 - 1) x 100 = 92.
  EXPECT_NEAR(D().Coverage(39, 1, b + 1), 92, 1e-9);
  EXPECT_EQ(D().Coverage(39, 1, b + 2), 100);
  EXPECT_EQ(D().Coverage(39, 1, b + 3), 0);
  EXPECT_NEAR(D().Coverage(39, 1, b), 20, 1e-12);
  EXPECT_EQ(w.BFPrevAfter(1, 1, b + 1), 44);
  EXPECT_EQ(D().BFPrevalenceResult(1, 1, b + 1), 44);
  EXPECT_EQ(D().Coverage(39, 5, b + 1), 20);  // age group 5 is not touched

  // An impact of 1: the coverage of later years is that of the base year.
  D().ImpactBFImprovement(2, 1, 1) = 1;
  D().Coverage(39, 1, b) = 35;
  CSCalcBreastfeeding(Work());
  EXPECT_EQ(D().Coverage(39, 1, b + 1), 35);
  EXPECT_EQ(D().Coverage(39, 1, 31), 35);
}

TEST_F(CSNutritionTest, GrowthRestrictionAfterTheFourPregnancyInterventions) {
  const int b = D().CovBYIndex;
  D().HealthStatus(3, 0) = 60;  // the share that scales intervention 15
  D().HealthStatus(4, 0) = 25;  // births with growth restriction, percent
  for (int item = 1; item <= 4; ++item) D().ImpactsIUGR_LBW(2, 1, item) = 0.1 * item;
  D().ImpactsIUGR_LBW(2, 2, 4) = 0.5;
  for (int y = 1; y <= 101; ++y) D().PerCapitaInc[y] = 40;
  for (int i : {15, 17, 14, 12}) SetCoverage(i, 20);
  TCSWork& w = Work();
  CSCalcIUGR(w);
  // Cumulative fertility 4.5 x (0.10, 0.35, 0.60): it reaches 2 within the third group; with equal numbers
  // of women the births before it are ((2 - 1.575) / 1.125 x 1.125 + 1.575) / 4.5 of all.
  const double share = 2.0 / 4.5;
  EXPECT_NEAR(D().ImpactsIUGR_LBW(2, 2, 1), 60 * share / 100, 1e-12);
  // No coverage change: no shares, and the entered prevalence.
  EXPECT_EQ(w.IUGRPathShare(1, b + 3), 0);
  EXPECT_NEAR(D().IUGRResult[b + 3], 0.25, 1e-15);

  // Coverage of 14 (item 3, E = 0.3) from 20 % to 70 %, of 17 (item 2, E = 0.2) from 20 % to 40 %.
  StepCoverage(14, 20, 70);
  StepCoverage(17, 20, 40);
  TCSWork& w2 = Work();
  CSCalcIUGR(w2);
  const double R14 = 0.3 * 0.5 / (1 - 0.2 * 0.3), R17 = 0.2 * 0.2 / (1 - 0.2 * 0.2);
  const double X14 = 0.5 * R14, X17 = 40 * R17 / 100;
  EXPECT_NEAR(w2.IUGRPathShare(3, b + 1), X14 / (X14 + X17), 1e-12);
  EXPECT_NEAR(w2.IUGRPathShare(2, b + 1), X17 / (X14 + X17), 1e-12);
  EXPECT_EQ(w2.IUGRPathShare(1, b + 1), 0);
  EXPECT_NEAR(D().IUGRResult[b + 1], 0.25 * (1 - X14) * (1 - X17), 1e-12);

  // Coverage of 15 (item 1, E = 0.1) from 20 % to 60 %: its reduction acts on the exposed share of births,
  // which holds the malaria exposure once (60 %), not twice.
  SetCoverage(14, 20);
  SetCoverage(17, 20);
  StepCoverage(15, 20, 60);
  TCSWork& w3 = Work();
  CSCalcIUGR(w3);
  const double R15 = 0.1 * 0.4 / (1 - 0.2 * 0.1), X15 = 60 * share / 100 * R15;
  EXPECT_NEAR(w3.IUGRPathShare(1, b + 1), 1, 1e-12);
  EXPECT_NEAR(D().IUGRResult[b + 1], 0.25 * (1 - X15), 1e-12);
}

// Without a base risk of diarrhoea through breastfeeding there is no change of it to apply: the factor is 1
// and the age group keeps its incidence (with no other change, the entered one).
TEST_F(CSNutritionTest, ABaseBreastfeedingRiskOfZeroKeepsTheIncidence) {
  const int b = D().CovBYIndex;
  for (int a = 1; a <= 5; ++a) {
    D().DiarIncidence[a] = 2 + a;
    for (int k = 1; k <= 4; ++k) D().RelRisksDiarrhea(2, 1, k, a) = a == 2 ? 0 : 1 + 0.5 * k;
    D().RelRisksDiarrhea(2, 2, 1, a) = 0.6;
  }
  for (int a = 1; a <= 4; ++a) SetPatterns(a, 40, 30, 20, 10);
  TCSWork& w = Work();
  CSCalcBreastfeeding(w);
  CSCalcStunting(w);
  for (int y : {b, b + 1, 31})
    for (int a = 1; a <= 5; ++a) {
      EXPECT_EQ(w.DiarIncFactor(0, a, y), 1) << a << " " << y;
      EXPECT_NEAR(D().DiarrheaIncResult(a, y), 2 + a, 1e-12) << a << " " << y;
    }
}

TEST_F(CSNutritionTest, WastingBandsAndTheMortalityThroughThem) {
  const int b = D().CovBYIndex;
  for (int a = 1; a <= 5; ++a) {
    D().Wasting[a] = 10;
    D().ImpactsOnWasting(2, 1, a) = 0.6;
    D().ImpactsOnWasting(2, 2, a) = 1;
    // Diarrhoea deaths: relative risk 3 in band 4 only; pneumonia: 2 in band 3 only.
    for (int k = 1; k <= 4; ++k) {
      D().RelRisksWasting(2, 8, 1, k, a) = k == 4 ? 3 : 1;
      D().RelRisksWasting(2, 9, 1, k, a) = k == 3 ? 2 : 1;
    }
  }
  // Unchanged coverage: no reduction.
  SetCoverage(73, 30);
  TCSWork& w = Work();
  CSCalcWasting(w);
  for (int y = b; y <= 31; ++y) EXPECT_EQ(w.WastingMortRed(8, 2, y), 0);

  // Coverage 0 -> 50 %: R = 0.6 x 0.5, wasting falls from 10 % to 7 %. N(t) = 1 + 2 x band4(t) with band4
  // of the base year Phi(PhiInv(0.1)), later 0.07.
  StepCoverage(73, 0, 50);
  TCSWork& w2 = Work();
  CSCalcWasting(w2);
  const double band4b = static_cast<double>(NormalCDF(0, 1, NormalInverse(true, 0, 1, 0.1L)));
  EXPECT_NEAR(band4b, 0.1, 1e-3);
  EXPECT_NEAR(w2.WastingMortRed(8, 2, b + 1), 1 - 1.14 / (1 + 2 * band4b), 1e-12);
  // Band 3 keeps its base-year value (up to the inverse's accuracy), so pneumonia barely moves.
  EXPECT_NEAR(w2.WastingMortRed(9, 2, b + 1), 0, 1e-3);
  EXPECT_EQ(w2.WastingMortRed(10, 2, b + 1), 0);  // causes other than 8, 9, 11, 12

  // Band 3 itself, read off the pneumonia reduction (N = 1 + band3): coverage 50 % and then 100 % (W of
  // 7 % and 4 %) leave it where it was in the base year. It stands at 1 - band1 - band2 - K0 with the
  // base year's band4 the round trip Phi(PhiInv(0.1)), so the two differ by that round trip's error only.
  for (int a = 0; a <= 5; ++a)
    for (int y = b + 2; y <= 101; ++y) D().Coverage(73, a, y) = 100;
  TCSWork& w3 = Work();
  CSCalcWasting(w3);
  const double h = static_cast<double>(NormalInverse(true, 0, 1, 0.1L));
  const double band3b = static_cast<double>(NormalCDF(0, 1, h + 1) - NormalCDF(0, 1, h));
  auto band3 = [&](int y) { return (1 - w3.WastingMortRed(9, 2, y)) * (1 + band3b) - 1; };
  const double roundTrip = std::fabs(band4b - 0.1);
  EXPECT_LT(roundTrip, 4.5e-4);
  for (int y = b + 1; y <= 31; ++y) {
    EXPECT_NEAR(band3(y), band3(b + 1), 1e-14) << y;
    EXPECT_NEAR(band3(y), band3b, roundTrip + 1e-14) << y;
  }
  // Band 4 follows W: 4 % from the second year on.
  EXPECT_NEAR(w3.WastingMortRed(8, 2, b + 2), 1 - 1.08 / (1 + 2 * band4b), 1e-12);
}

TEST_F(CSNutritionTest, StuntingReductionThroughZincAndTheMatrixOption) {
  const int b = D().CovBYIndex;
  for (int a = 1; a <= 5; ++a) {
    for (int y = 1; y <= 101; ++y) D().Stunting(a, y) = 40 - 5 * (y > b);
    for (int item = 1; item <= 11; ++item) D().ImpactsOnStunting(2, item, 1, a) = 1;
    D().ImpactsOnStunting(2, 10, 1, a) = 0.85;
  }
  D().DiarIncidence[1] = 3;
  StepCoverage(52, 0, 100, 1, 1);
  TCSWork& w = Work();
  CSCalcStunting(w);
  // Age group 1: M3 from 1 to 0.85; the odds 0.4/0.6 x 0.85 give a reduction of (0.4 - Q/(1 + Q))/0.4.
  const double Q = 0.4 / 0.6 * 0.85, red = (0.4 - Q / (1 + Q)) / 0.4;
  EXPECT_NEAR(D().StuntingAfterInterventions(1, b + 1), 0.4 * (1 - red), 1e-12);
  EXPECT_NEAR(D().StuntingAfterInterventions(1, b), 0.4, 1e-12);
  EXPECT_NEAR(w.StuntRed52(1, b + 1), 1, 1e-9);  // the only pathway: all of the reduction
  EXPECT_NEAR(w.StuntCarry(1, b + 1), 0, 1e-12);
  // The diarrhoea factor of an intervention whose coverage did not change.
  EXPECT_EQ(w.DiarIncFactor(3, 1, b + 1), 1);

  // The matrix option: the entered prevalence of each year and no pathway.
  D().StuntingMatrixOn = true;
  TCSWork& w2 = Work();
  CSCalcStunting(w2);
  for (int y = b; y <= 31; ++y) {
    EXPECT_NEAR(D().StuntingAfterInterventions(3, y), y > b ? 0.35 : 0.4, 1e-15);
    EXPECT_EQ(w2.StuntRed52(1, y), 0);
    EXPECT_EQ(w2.StuntCarry(3, y), 0);
  }
}

TEST_F(CSNutritionTest, MedianHeightAndStuntingMortality) {
  const int b = D().CovBYIndex;
  const double phiMinus2 = static_cast<double>(NormalCDF(0, 1, -2));
  for (int a = 1; a <= 5; ++a)
    for (int y = 1; y <= 101; ++y) D().StuntingAfterInterventions(a, y) = y == b ? phiMinus2 : 0.3;
  for (int k = 1; k <= 4; ++k) D().RelRisksStunting(2, 9, 1, k, 2) = k;
  TCSWork& w = Work();
  CSCalcStuntingMortRed(w);
  // At Phi(-2) the mean height is the median (to the accuracy of the inverse); more stunting, lower.
  EXPECT_NEAR(D().MedianHeightLength(2, b), CSStuntMedianHeight(2), 4.5e-4 * CSStuntHeightSD(2));
  EXPECT_LT(D().MedianHeightLength(2, b + 1), CSStuntMedianHeight(2) - CSStuntHeightSD(2));
  EXPECT_LT(w.StuntingMortRed(9, 2, b + 1), 0);  // more stunting, more pneumonia deaths
  EXPECT_EQ(w.StuntingMortRed(9, 2, b), 0);
  // A prevalence of 100 % has no distribution.
  D().StuntingAfterInterventions(2, b + 1) = 1;
  EXPECT_THROW(CSCalcStuntingMortRed(Work()), plat::ECalcError);
}

}  // namespace
}  // namespace cscalctest
