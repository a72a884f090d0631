// The model run on a small stand-in demography: its invariants, one hand-computed step of a two-group
// projection, the comparison of two projections and the failures it reports.

#include <algorithm>
#include <cmath>

#include "framework/calc_log.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "modules/hivvaccine/engine/hv_model.h"
#include "modules/hivvaccine/engine/tests/hv_model_fixture.h"

namespace hvtest {
namespace {

using testsupport::Near;

TEST_F(HVModelTest, ATypicalProjectionHasAnEpidemic) {
  Typical(1);
  ASSERT_TRUE(HVModelRun(1));
  const THVData& d = HVData(1);
  EXPECT_EQ(d.TotalNewInfection[1], 0);
  EXPECT_GT(d.TotalNewInfection[10], 0);
  EXPECT_GT(d.TotalAIDSDeaths[30], 0);
  EXPECT_GT(d.Incidence[10], 0);
  for (int y = 1; y <= 30; ++y) {
    EXPECT_TRUE(Near(d.PercentPop(1, y) + d.PercentPop(2, y), 1, 1e-6)) << y;
    EXPECT_TRUE(Near(d.Populations(0, y), d.Populations(1, y) + d.Populations(2, y), 1e-6)) << y;
    EXPECT_GE(d.CalcPrevalence(1, 2, y), 0);
    EXPECT_LE(d.CalcPrevalence(1, 2, y), 1);
  }
}

TEST_F(HVModelTest, NoCoverageNoVaccinations) {
  Typical(1);
  ASSERT_TRUE(HVModelRun(1));
  const THVData& d = HVData(1);
  for (int y = 1; y <= 30; ++y) {
    EXPECT_EQ(d.TotalNewVaccinations[y], 0) << y;
    EXPECT_EQ(d.TotalVaccinated(0, y), 0) << y;
    EXPECT_EQ(d.CostOutput[y], 0) << y;
    EXPECT_EQ(d.Unvaccinated[y], d.Populations(0, y)) << y;
    double vaccinated = 0;
    for (int s = 1; s <= 2; ++s)
      for (int r = 1; r <= 10; ++r)
        for (int v = 2; v <= 4; ++v) vaccinated += d.Adults(s, r, 0, v, y);
    EXPECT_EQ(vaccinated, 0) << y;
  }
  // And with coverage, vaccinations are given and cost.
  for (int y = 5; y <= 30; ++y) HVData(1).VacCoverage(0, y) = 30;
  ASSERT_TRUE(HVModelRun(1));
  EXPECT_GT(d.TotalNewVaccinations[5], 0);
  EXPECT_FLOAT_EQ(d.CostOutput[5], d.TotalNewVaccinations[5] * 10);
  EXPECT_GT(d.TotalVaccinated(0, 6), 0);
}

TEST_F(HVModelTest, NoInitialPulseNoEpidemic) {
  Typical(1);
  HVData(1).InitialPulse = 0;
  ASSERT_TRUE(HVModelRun(1));
  const THVData& d = HVData(1);
  for (int y = 1; y <= 30; ++y) {
    EXPECT_EQ(d.TotalNewInfection[y], 0) << y;
    EXPECT_EQ(d.TotalAdultsHIV(1, y) + d.TotalAdultsHIV(2, y), 0) << y;
    EXPECT_EQ(d.Incidence[y], 0) << y;
  }
}

TEST_F(HVModelTest, NoNeedleSharingNoInjectingInfections) {
  Typical(1);
  for (int y = 1; y <= 30; ++y) HVData(1).PerIDUsharing[y] = 0;
  ASSERT_TRUE(HVModelRun(1));
  const THVData& d = HVData(1);
  double injecting = 0;
  for (int s = 1; s <= 2; ++s)
    for (int v = 1; v <= 4; ++v)
      for (int y = 1; y <= 30; ++y) injecting += d.NewInfections(s, 5, v, y);
  EXPECT_EQ(injecting, 0);
  EXPECT_GT(d.AdultsHIV(1, 5, 2, 2), 0);  // the pulse reached them all the same

  for (int y = 1; y <= 30; ++y) HVData(1).PerIDUsharing[y] = 30;
  ASSERT_TRUE(HVModelRun(1));
  EXPECT_GT(d.NewInfections(1, 5, 1, 5), 0);
}

TEST_F(HVModelTest, FullTreatmentSurvivalNoAIDSDeaths) {
  Typical(1);
  THVData& d = HVData(1);
  d.ARTSurviving = 1;
  for (int y = 1; y <= 30; ++y) d.ARTReceive[y] = 100;
  ASSERT_TRUE(HVModelRun(1));
  for (int y = 1; y <= 30; ++y) EXPECT_EQ(d.TotalAIDSDeaths[y], 0) << y;
  EXPECT_GT(d.AdultsHIV(1, 0, 4, 30), 0);  // there are symptomatic adults
}

TEST_F(HVModelTest, ASecondRunOfTheSameInputsGivesTheSameResults) {
  Typical(1);
  for (int y = 3; y <= 30; ++y) HVData(1).VacCoverage(0, y) = 25;
  ASSERT_TRUE(HVModelRun(1));
  const HV_AdultsArray first = HVData(1).Adults;
  const HV_SexGroupStateYear infections = HVData(1).NewInfections;
  ASSERT_TRUE(HVModelRun(1));
  EXPECT_TRUE(Same(first, HVData(1).Adults));
  EXPECT_TRUE(Same(infections, HVData(1).NewInfections));
}

TEST_F(HVModelTest, IdenticalProjectionsAvertNothing) {
  Typical(1);
  Typical(2);
  ASSERT_TRUE(HVModelRun(1));
  ASSERT_TRUE(HVModelRun(2));
  HVCompareProjections(1, 2);
  const THVData& q = HVData(2);
  for (int y = 1; y <= 30; ++y) {
    EXPECT_EQ(q.InfectionsAverted[y], 0);
    EXPECT_EQ(q.CumDeathsAverted[y], 0);
    EXPECT_EQ(q.CumCostIA[y], 0);
    EXPECT_EQ(q.CumCostDA[y], 0);
  }
  EXPECT_TRUE(HVData(1).DoCompare);
  EXPECT_FALSE(q.DoCompare);

  // A vaccine averts infections; the cost per infection averted follows the running sums.
  for (int y = 2; y <= 30; ++y) HVData(2).VacCoverage(0, y) = 60;
  ASSERT_TRUE(HVModelRun(2));
  HVCompareProjections(1, 2);
  EXPECT_GT(q.CumInfectionsAverted[30], 0);
  double cost = 0, averted = 0;
  for (int y = 1; y <= 20; ++y) {
    cost += q.TotalNewVaccinations[y] * q.Cost[y];
    averted += HVData(1).TotalNewInfection[y] - q.TotalNewInfection[y];
  }
  EXPECT_TRUE(Near(q.CumInfectionsAverted[20], averted, 1e-4));
  EXPECT_TRUE(Near(q.CumCostIA[20], cost / averted, 1e-4));
}

TEST_F(HVModelTest, AOneYearProjectionHoldsTheFirstYearOnly) {
  Typical(1, 1);
  ASSERT_TRUE(HVModelRun(1));
  const THVData& d = HVData(1);
  EXPECT_EQ(d.TotalNewInfection[1], 0);
  EXPECT_EQ(d.TotalNewVaccinations[1], 0);
  EXPECT_EQ(d.Incidence[1], 0);
  EXPECT_GT(d.Populations(0, 1), 0);
  EXPECT_EQ(d.Unvaccinated[1], d.Populations(0, 1));
}

TEST_F(HVModelTest, FullyEfficaciousPartialProtectionIsNeverInfected) {
  Typical(1);
  THVData& d = HVData(1);
  d.HVType = 2;
  d.VaccineParam[1] = 100;
  for (int y = 2; y <= 30; ++y) d.VacCoverage(0, y) = 50;
  ASSERT_TRUE(HVModelRun(1));
  double partly = 0, took = 0;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= 10; ++r)
      for (int y = 1; y <= 30; ++y) {
        partly += d.NewInfections(s, r, 3, y);
        took += d.Adults(s, r, 1, 2, y);
      }
  EXPECT_EQ(partly, 0);
  EXPECT_EQ(took, 0);  // type 2 puts nobody in the state of a vaccine that took
  EXPECT_GT(d.Adults(1, 2, 1, 3, 10), 0);
}

TEST_F(HVModelTest, TargetingVaccinatesTheHIVNegativeOnly) {
  // With vaccine type 2 everybody vaccinated while negative is partly protected (state 3): state 4 can
  // only hold the infected who were vaccinated.
  Typical(1);
  THVData& d = HVData(1);
  d.HVType = 2;
  d.Targeting = 1;
  for (int y = 2; y <= 30; ++y) d.VacCoverage(0, y) = 50;
  ASSERT_TRUE(HVModelRun(1));
  double noProtection = 0;
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= 10; ++r)
      for (int y = 1; y <= 30; ++y) noProtection += d.Adults(s, r, 0, 4, y);
  EXPECT_EQ(noProtection, 0);
  EXPECT_GT(d.Adults(1, 2, 3, 3, 20), 0);  // infected after vaccination

  d.Targeting = 0;
  ASSERT_TRUE(HVModelRun(1));
  EXPECT_GT(d.Adults(1, 2, 3, 4, 20), 0);
}

TEST_F(HVModelTest, AFailedRunIsReportedAndStoresNothing) {
  Typical(1);
  ASSERT_TRUE(HVModelRun(1));
  const HV_AdultsArray before = HVData(1).Adults;
  const struct {
    const char* what;
    void (*breakIt)(THVData&);
    std::string text;
  } cases[] = {
      {"zero duration of group 3", [](THVData& d) { d.Behavior(3, 2) = 0; }, T(955)},
      {"zero years of protection", [](THVData& d) { d.VaccineParam[4] = 0; }, T(955)},
      {"zero years asymptomatic", [](THVData& d) { d.YearsInAsymptomaticStage = 0; }, T(955)},
      {"zero years symptomatic", [](THVData& d) { d.YearsInSymptomaticStage = 0; }, T(955)},
      {"vaccine type 3", [](THVData& d) { d.HVType = 3; }, T(955)},
      // The group every new adult enters: without a share of it the run is refused with that input named.
      {"no men in group 1", [](THVData& d) { d.Behavior(1, 1) = 0; }, T(4861) + " " + T(827) + "."},
  };
  for (const auto& c : cases) {
    Typical(1);
    HVData(1).Adults = before;
    c.breakIt(HVData(1));
    presenter_->Expect(GBCalcFailureText(GB_ModHIVVaccine, c.text), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(HVModelRun(1)) << c.what;
    EXPECT_TRUE(Same(HVData(1).Adults, before)) << c.what;
    EXPECT_EQ(HVData(1).PercentPop(1, 5), 0) << c.what;  // the new object held no results
  }
}

// Two groups of each sex: group 1 (not yet active) and group 2, on a population constant over the years.
// The first two model years are computed here by hand.
TEST_F(HVModelTest, TwoGroupStepsByHand) {
  StubDemography& st = Stub();
  st.scaler[1] = 1;
  st.singleYear[1] = true;
  for (int y = 1; y <= 3; ++y) {
    for (int g = 1; g <= 17; ++g) {
      st.pop[1][y][1][g] = 1000;
      st.deaths[1][y][1][g] = 10;
      st.pop[1][y][2][g] = 1200;
      st.deaths[1][y][2][g] = 6;
    }
    st.SumGroups(1, y, 1);
    st.SumGroups(1, y, 2);
  }
  ASSERT_TRUE(CreateHVData(1, 2000, 2002, ""));
  THVData& d = HVData(1);
  for (int k = 0; k <= 17; ++k) d.Behavior(k, 1) = 0;
  d.Behavior(1, 1) = 40;
  d.Behavior(2, 1) = 60;
  d.Behavior(12, 1) = 50;
  d.Behavior(13, 1) = 50;
  d.TransMultM = 2;
  d.InitialPulse = 0.01f;
  for (int y = 1; y <= 3; ++y) {
    d.AgeFirstSex(1, y) = d.AgeFirstSex(2, y) = 20;
    d.NumPart(2, y) = 2;
    d.SexActs(2, y) = 50;
    d.NumPart(11, y) = 1;
    d.SexActs(11, y) = 100;
    d.VacCoverage(0, y) = 20;
  }
  ASSERT_TRUE(HVModelRun(1));

  // Year 1: 7000 men and 8400 women aged 15-49, all negative and unvaccinated.
  EXPECT_EQ(d.Adults(1, 1, 1, 1, 1), 2800);
  EXPECT_EQ(d.Adults(1, 2, 1, 1, 1), 4200);
  EXPECT_EQ(d.Adults(2, 1, 1, 1, 1), 4200);
  EXPECT_EQ(d.Populations(0, 1), 15400);

  // Rates: deaths 70 / 7000 and 42 / 8400; ageing (1000 + 1000) / 10 / 7000, (1200 + 1200) / 10 / 8400.
  const double dm = 0.01 + 2000.0 / 10 / 7000, df = 0.005 + 2400.0 / 10 / 8400;
  // Year 2. Starters B = group 1 / (20 - 15); new 15-year-olds Q = (1000 + 1000) / 10, (1200 + 1200) / 10.
  // Vaccinations bring each group, grown by its share of Q, to 20 %: men (200 x 2800 / 7000 + 2800) x 0.2.
  EXPECT_TRUE(Near(d.NewVaccinations(1, 1, 2), 576, 1e-6));
  EXPECT_TRUE(Near(d.NewVaccinations(1, 2, 2), 864, 1e-6));
  EXPECT_TRUE(Near(d.NewVaccinations(2, 1, 2), 864, 1e-6));
  EXPECT_TRUE(Near(d.TotalNewVaccinations[2], 3168, 1e-6));
  // Group 1, unvaccinated: Q - B - D x 2800 - 576 + 2800; vaccinated: 576 x (0.5, 0, 0.5).
  EXPECT_TRUE(Near(d.Adults(1, 1, 1, 1, 2), 200 - 560 - dm * 2800 - 576 + 2800, 1e-6));
  EXPECT_TRUE(Near(d.Adults(1, 1, 1, 2, 2), 288, 1e-6));
  EXPECT_EQ(d.Adults(1, 1, 1, 3, 2), 0);
  EXPECT_TRUE(Near(d.Adults(2, 1, 1, 1, 2), 240 - 840 - df * 4200 - 864 + 4200, 1e-6));
  // Group 2, unvaccinated: every starter (the group is at its share) + 4200 - D x 4200 - 864.
  EXPECT_TRUE(Near(d.Adults(1, 2, 1, 1, 2), 560 + 4200 - dm * 4200 - 864, 1e-6));
  EXPECT_TRUE(Near(d.Adults(2, 2, 1, 1, 2), 840 + 4200 - df * 4200 - 864, 1e-6));
  EXPECT_TRUE(Near(d.Adults(1, 2, 1, 4, 2), 432, 1e-6));
  // No infections yet (nobody was positive in year 1); the pulse puts 1 % of group 2 in primary infection.
  EXPECT_EQ(d.TotalNewInfection[2], 0);
  EXPECT_EQ(d.rMultAll[2], 1);
  EXPECT_TRUE(Near(d.Adults(1, 2, 2, 1, 2), 42, 1e-6));
  EXPECT_TRUE(Near(d.Adults(2, 2, 2, 1, 2), 42, 1e-6));
  EXPECT_EQ(d.Adults(1, 1, 2, 1, 2), 0);  // group 1 is never infected
  const double men2 = 560 + 4200 - dm * 4200 - 864 + 432 + 432 + 42;
  const double women2 = 840 + 4200 - df * 4200 - 864 + 432 + 432 + 42;
  EXPECT_TRUE(Near(d.Adults(1, 2, 0, 0, 2), men2, 1e-6));
  EXPECT_TRUE(Near(d.TotalAdultsHIV(1, 2), 42, 1e-6));

  // Year 3: prevalence of year 2's groups; rMultAll is still 1 (it follows two years back).
  EXPECT_EQ(d.rMultAll[3], 1);
  EXPECT_TRUE(Near(d.CalcPrevalence(1, 2, 3), 42 / men2, 1e-6));
  EXPECT_TRUE(Near(d.CalcPrevalence(2, 2, 3), 42 / women2, 1e-6));
  // Men of group 2 meet women of group 2 (PF = their prevalence): per act 0.0011 x (0.9 + 0.4 x 0.1).
  const double betaM = 0.0011 * (0.9 + 0.4 * 0.1), pf = 42 / women2;
  const double riskM = 1 - std::pow(std::pow(1 - betaM, 50) * pf + (1 - pf), 2);
  const double negM = 560 + 4200 - dm * 4200 - 864;
  EXPECT_TRUE(Near(d.NewInfections(1, 2, 1, 3), riskM * negM, 1e-5));
  EXPECT_TRUE(Near(d.NewInfections(1, 2, 4, 3), riskM * 432, 1e-5));
  EXPECT_EQ(d.NewInfections(1, 2, 2, 3), 0);  // a vaccine that took protects fully
  // Women: twice the per-act risk, circumcision lowering men's infectiousness by 30 %.
  const double betaF = 0.0011 * 2 * (0.9 + 0.7 * 0.1), pm = 42 / men2;
  const double riskF = 1 - std::pow(std::pow(1 - betaF, 100) * pm + (1 - pm), 1);
  const double negF = 840 + 4200 - df * 4200 - 864;
  EXPECT_TRUE(Near(d.NewInfections(2, 2, 1, 3), riskF * negF, 1e-5));
  const double total3 = riskM * (negM + 432) + riskF * (negF + 432);
  EXPECT_TRUE(Near(d.TotalNewInfection[3], total3, 1e-5));
  // Primary infection: 42 + the new infections - exits (D + 1 / 1000) x 42 - the share of the group's
  // vaccinations given to the infected (42 of the 3776 unvaccinated).
  // Vaccinations of the HIV-negative (864 of them vaccinated, protection lasting 20 years) and of the
  // infected.
  const double vaccinated3 =
      (200 * (negM + 864) / d.Adults(1, 0, 0, 0, 2) + negM + 864) * 0.2 - 864 * (1 - 1.0 / 20);
  const double nvInfected = (200 * 42 / d.Adults(1, 0, 0, 0, 2) + 42) * 0.2;
  EXPECT_TRUE(Near(d.NewVaccinations(1, 2, 3), vaccinated3 + nvInfected, 1e-5));
  const double primary =
      42 + riskM * negM - (dm + 0.001) * 42 - (vaccinated3 + nvInfected) * 42 / (negM + 42);
  EXPECT_TRUE(Near(d.Adults(1, 2, 2, 1, 3), primary, 1e-5));
  EXPECT_TRUE(
      Near(d.Adults(1, 2, 2, 4, 3), riskM * 432 + (vaccinated3 + nvInfected) * 42 / (negM + 42), 1e-5));
  // Incidence: the year's new infections per HIV-negative adult at the start of the year.
  const double negative3 = d.Populations(0, 3) - d.TotalAdultsHIV(1, 3) - d.TotalAdultsHIV(2, 3);
  EXPECT_TRUE(Near(d.Incidence[3], d.TotalNewInfection[3] / negative3, 1e-6));
}

}  // namespace
}  // namespace hvtest
