// Steps 1-5: the decreasing-coverage flag, the vaccine efficacy bands, the coverage difference 45 - 46,
// the effective efficacy and the exposure risks.

#include "modules/childsurvival/calc/tests/cs_calc_fixture.h"

namespace cscalctest {
namespace {

TEST_F(CSCalcTest, DecreasingCoverageLooksOnlyAtAgeGroupsOneToFiveFromTheBaseYear) {
  const int b = D().CovBYIndex;
  ASSERT_EQ(b, 4);
  const struct {
    int age, year;
    double value;
    bool decreasing;
  } cases[] = {
      {2, b + 5, 60, false},                                             // rises
      {3, b + 5, 50, false},                                             // constant
      {3, b + 5, 49.9, true}, {5, 31, 10, true}, {0, b + 5, 10, false},  // age group 0 is not looked at
      {2, b - 1, 10, false},                                             // nor years before the base year
  };
  for (const auto& c : cases) {
    SetCoverage(57, 50);
    D().Coverage(57, c.age, c.year) = c.value;
    CSCheckDecreasingCoverage(Work());
    EXPECT_EQ(D().DecCoverage, c.decreasing) << c.age << " " << c.year << " " << c.value;
  }
}

TEST_F(CSCalcTest, VaccineEfficacyFollowsTheFivePointBandsOfItsCoverage) {
  // Measles vaccine (slot 54, vaccine 2); efficacy of column k against cause 11 in age group 3: k / 10
  // squared, so that neighbouring columns differ by different amounts.
  for (int col = 1; col <= 10; ++col) D().VaccineEff(2, 2, 11, col, 3) = col * col / 100.0;
  auto E = [](int col) { return col * col / 100.0; };
  const struct {
    double coverage, expected;
  } cases[] = {
      {100, E(10)},
      {95, E(9)},                              // the lower bound of band 1: E(10) - (E(10) - E(9)) x 5/5
      {92.5, E(9) - (E(9) - E(8)) * 2.5 / 5},  // band 2
      {65, E(3)},                              // band 8 starts at 65
      {57, E(3) - (E(3) - E(2)) * 8 / 5},      // below 60 the last band extrapolates below column 2
      {55, E(3) - (E(3) - E(2)) * 10 / 5},
      {54.9, E(1)},  // below every band
      {0, E(1)},
      {102, E(10) - (E(10) - E(9)) * -2.0 / 5},  // above 100 it extrapolates above column 10
  };
  const int b = D().CovBYIndex;
  for (const auto& c : cases) {
    StepCoverage(54, 40, c.coverage);
    TCSWork& w = Work();
    CSCalcVaccEffAtCov(w);
    EXPECT_NEAR(w.VaccEffAtCov(2, 11, 3, b + 1), c.expected, 1e-12) << c.coverage;
    EXPECT_NEAR(w.VaccEffAtCov(2, 11, 3, b), E(1), 1e-12);
  }
}

TEST_F(CSCalcTest, EffectiveEfficacyWeighsTheDeliveryChannels) {
  const int b = D().CovBYIndex;
  D().Efficacy(2, 1, 60, 4, 1) = 0.5;
  const double rel[5] = {0, 1, 0.5, 0.2, 1};
  for (int m = 1; m <= 4; ++m) D().RelEfficacy(2, 60, m) = rel[m];
  const double share[5] = {0, 50, 30, 20, 0};
  for (int m = 1; m <= 4; ++m) D().DelivModeDist(60, m, b + 2) = share[m];
  TCSWork& w = Work();
  CSCalcEffEfficacy(w);
  EXPECT_NEAR(w.EffEfficacy(60, 4, 1, b + 2), 0.5 * (0.5 + 0.15 + 0.04), 1e-15);
  EXPECT_NEAR(w.EffEfficacy(60, 4, 1, b), 0.5, 1e-15);  // all through channel 1
  EXPECT_EQ(w.EffEfficacy(60, 4, 1, b - 1), 0);         // before the base year nothing is computed

  StepCoverage(45, 70, 80);
  StepCoverage(46, 20, 60);
  CSCalcCovDiff45(w);
  EXPECT_EQ(w.CovDiff45(2, b), 50);
  EXPECT_EQ(w.CovDiff45(2, b + 1), 20);
}

TEST_F(CSCalcTest, ExposedShareGoesFromNoneToAllWithTheHealthStatus) {
  const int b = D().CovBYIndex;
  // Vitamin A (51) against diarrhoea (8): effective efficacy 0.5, so the relative risk is 2.
  for (int a = 1; a <= 5; ++a) D().Efficacy(2, 1, 51, 8, a) = 0.5;
  const struct { double H, share; } cases[] = {{0, 0}, {100, 1}, {50, 1.0 / 1.5}, {20, 0.4 / 1.2}};
  for (const auto& c : cases) {
    for (int a = 0; a <= 5; ++a) D().HealthStatus(1, a) = c.H;
    TCSWork& w = Work();
    CSCalcEffEfficacy(w);
    CSCalcExposureRisk(w);
    EXPECT_NEAR(w.ExposureRisk(1, 51, 8, 2, b), 2, 1e-15);
    EXPECT_NEAR(w.ExposureRisk(2, 51, 8, 2, b), c.share, 1e-15) << c.H;
    EXPECT_EQ(w.ExposureRisk(2, 51, 9, 2, b), 0);  // vitamin A has no pneumonia combination
  }
  // An efficacy of 1 leaves no unexposed risk to compare with: no share instead of a fault.
  for (int a = 1; a <= 5; ++a) D().Efficacy(2, 1, 51, 8, a) = 1;
  TCSWork& w = Work();
  CSCalcEffEfficacy(w);
  CSCalcExposureRisk(w);
  EXPECT_EQ(w.ExposureRisk(2, 51, 8, 2, b), 0);
}

}  // namespace
}  // namespace cscalctest
