// The service side: users by method and source, discontinuation, acceptors, the cost regression, costs
// and commodities, growth rates, abortions and pregnancies.

#include <cmath>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/engine/vk_services.h"

namespace vktest {
namespace {

using testsupport::Near;

class VKServicesTest : public VKEngineTest {
protected:
  // All ages, no needs, entered abortion rates 0; the given methods with the mix given; 1,000,000 women
  // in union and prevalence 40 in every year; two sources of 70 and 30 %; women who all survive.
  int Services(std::initializer_list<std::pair<int, float>> methods) {
    const int p = NewFPProjection("S");
    TVKData& d = VKData(p);
    d.NeedOption = 0;
    d.num_of_sources = 2;
    for (int y = 1; y <= 101; ++y) {
      d.TFR(0, y) = 5;
      d.prevalence(0, 0, y) = 40;
      d.WRA(0, y) = 1e6f;
      d.PercentInUnion(0, y) = 100;
      for (const auto& [m, mix] : methods) {
        d.Methods[m] = 1;
        d.MethodMix(0, m, 0, y) = mix;
        d.effectiveness(0, m, y) = 0.9f;
        d.SourceMix(m, 1, y) = 70;
        d.SourceMix(m, 2, y) = 30;
      }
      for (int j = 0; j <= 83; ++j) SetQMSurvRate(p, y, 2, j, 1);
    }
    return p;
  }
  void Run(int p) {
    CalcVKMWRA(p);
    CalcVKUsersAndCosts(p);
    CalcVKGrowthRates(p);
  }
};

TEST_F(VKServicesTest, UsersOfAMethodBySource) {
  const int p = Services({{7, 100}});
  Run(p);
  const TVKData& d = VKData(p);
  EXPECT_TRUE(Near(d.Users(0, 7, 0, 5), 400000));
  EXPECT_TRUE(Near(d.Users(0, 7, 1, 5), 280000));
  EXPECT_TRUE(Near(d.Users(0, 7, 2, 5), 120000));
  EXPECT_TRUE(Near(d.Users(0, 0, 2, 5), 120000));  // the total over methods
  // A source-0 mix other than 100 scales the named sources too: they share the updated total.
  for (int y = 1; y <= 101; ++y) VKData(p).SourceMix(7, 0, y) = 50;
  Run(p);
  EXPECT_TRUE(Near(d.Users(0, 7, 0, 5), 200000));
  EXPECT_TRUE(Near(d.Users(0, 7, 1, 5), 140000));
}

TEST_F(VKServicesTest, DiscontinuationOfLongTermMethods) {
  const int p = Services({{2, 50}, {4, 50}});
  TVKData& d = VKData(p);
  for (int y = 1; y <= 101; ++y) d.DurationOfUse(6, y) = 3.5f;
  d.Methods[6] = 1;
  d.DurationOfUse(4, 3) = 0;
  Run(p);
  EXPECT_TRUE(Near(d.DiscontinuationRate(2, 2), std::exp(2.35889), 1e-6));  // average age 36
  EXPECT_TRUE(Near(d.DiscontinuationRate(2, 2), 10.58, 1e-3));
  EXPECT_TRUE(Near(d.DiscontinuationRate(4, 2), 28.57, 1e-3));
  EXPECT_TRUE(Near(d.DiscontinuationRate(6, 2), 100 / 3.5, 1e-6));
  EXPECT_EQ(d.DiscontinuationRate(4, 3), 0);  // no duration given
}

TEST_F(VKServicesTest, AcceptorsReplaceUsersAndFollowTheirChange) {
  const int p = Services({{4, 100}});
  TVKData& d = VKData(p);
  const int n = d.FinalIndex;
  for (int y = 1; y <= 101; ++y) d.DurationOfUse(4, y) = 0;  // no discontinuation
  // 100 users in the year before the last and 110 in the last: the last change is extrapolated, 11.
  d.prevalence(0, 0, n - 1) = 10;
  d.prevalence(0, 0, n) = 10;
  d.WRA(0, n - 1) = 1000;
  d.WRA(0, n) = 1100;
  Run(p);
  EXPECT_TRUE(Near(d.Users(0, 4, 0, n - 1), 100));
  EXPECT_TRUE(Near(d.Acceptors(0, 4, 0, n - 1), 10, 1e-5));
  EXPECT_TRUE(Near(d.Acceptors(0, 4, 0, n), 11, 1e-5));
  EXPECT_TRUE(Near(d.GrowthRate(0, 4, 0, n - 1), 10, 1e-5));
  EXPECT_EQ(d.GrowthRate(0, 4, 0, n), d.GrowthRate(0, 4, 0, n - 1));
  // A falling number of users needs no acceptors: never negative.
  EXPECT_EQ(d.Acceptors(0, 4, 0, n - 2), 0);
}

TEST_F(VKServicesTest, CostsAndCommoditiesAreSumsOverTheNamedSources) {
  const int p = Services({{7, 60}, {8, 40}});
  TVKData& d = VKData(p);
  d.CalcCostRegression = true;
  for (int y = 1; y <= 101; ++y) {
    d.prevalence(0, 0, y) = 40.0f + y;
    d.CostPerUA(7, 0, y) = 99;  // source 0 of the inputs is not used
    d.UnitsPerCYP(7, y) = 15;
    d.Fees(7, 1, y) = 0.1f;
  }
  Run(p);
  // The pill had no first-year cost: it takes the regression's, 240.68 / 41 + 10.512, carried on.
  const double first = 240.68 / 41 + 10.512;
  EXPECT_TRUE(Near(d.CostPerUA(7, 1, 1), first, 1e-6));
  EXPECT_TRUE(Near(d.CostPerUA(7, 2, 11), 240.68 / 51 + 10.512, 1e-6));
  // Rhythm keeps a cost of 0 in every year.
  for (int y : {1, 2, 21}) EXPECT_EQ(d.CostPerUA(8, 1, y), 0);
  const double users71 = 0.41 * 1e6 * 0.6 * 0.7;
  EXPECT_TRUE(Near(d.GrossCost(7, 1, 1), users71 * first, 1e-5));
  EXPECT_TRUE(Near(d.Revenue(7, 1, 1), users71 * 0.1 * 15, 1e-5));
  EXPECT_TRUE(Near(d.NetCost(7, 1, 1), d.GrossCost(7, 1, 1) - d.Revenue(7, 1, 1), 1e-6));
  EXPECT_TRUE(Near(d.GrossCost(0, 0, 1), double(d.GrossCost(7, 1, 1)) + d.GrossCost(7, 2, 1), 1e-6));
  EXPECT_TRUE(Near(d.GrossCost(7, 0, 1), double(d.GrossCost(7, 1, 1)) + d.GrossCost(7, 2, 1), 1e-6));
  EXPECT_TRUE(Near(d.Commodities(7, 1, 1), users71 * 15, 1e-5));
  EXPECT_EQ(d.Commodities(0, 1, 1), 0);  // method 0 gets none

  // Without named sources nothing costs anything.
  d.num_of_sources = 0;
  Run(p);
  EXPECT_EQ(d.GrossCost(0, 0, 5), 0);
  EXPECT_EQ(d.GrossCost(7, 0, 5), 0);
  EXPECT_EQ(d.Commodities(7, 0, 5), 0);
}

TEST_F(VKServicesTest, PregnanciesFromBirthsAndAbortions) {
  const int p = Services({{7, 100}});
  TVKData& d = VKData(p);
  for (int y = 1; y <= 101; ++y) {
    d.Births(0, y) = 1000;
    d.AverageEffectiveness(0, 0, y) = 0.9f;
    d.TAR(0, y) = 0.35f;
    d.AbortionPercent(0, y) = 25;
  }
  Run(p);
  const double failure = 1 - (1 - 0.432) / (1 - 0.432 * 0.9);
  // Entered rates: abortions TAR x women / 35; unintended pregnancies at least those aborted.
  EXPECT_TRUE(Near(d.abortions(0, 3), 0.35 * 1e6 / 35, 1e-6));
  EXPECT_TRUE(Near(d.pregnancies(0, 0, 3), (1000 + 10000) / 0.87, 1e-6));
  EXPECT_TRUE(Near(d.pregnancies(0, 2, 3), 10000 / 0.87, 1e-6));
  EXPECT_TRUE(Near(d.pregnancies(0, 1, 3), 1000 / 0.87, 1e-5));
  EXPECT_EQ(d.pregnancies(0, 3, 3), 0);
  for (int y = 1; y <= 101; ++y) d.TAR(0, y) = 0.00035f;  // 10 abortions: fewer than the failures
  Run(p);
  EXPECT_TRUE(Near(d.pregnancies(0, 2, 3), failure * 1000, 1e-5));

  // Derived abortions: a share of the unintended pregnancies, which are not compared with anything.
  d.AbortionOption = 2;
  for (int y = 1; y <= 101; ++y) d.UnmetNeed(0, 0, y) = 10;
  Run(p);
  const double unmet = 1 - (1 - 0.54 * 0.9) / (1 - 0.432 * 0.9);  // unmet need 10 on top of 40
  const double unintended = (failure + unmet) * 1000 / 0.87;
  EXPECT_TRUE(Near(d.pregnancies(0, 2, 3), unintended, 1e-5));
  EXPECT_TRUE(Near(d.abortions(0, 3), 0.25 * unintended, 1e-5));
  EXPECT_TRUE(Near(d.pregnancies(0, 0, 3), (1000 + 0.25 * unintended) / 0.87, 1e-5));
  const float before = d.pregnancies(0, 2, 3);
  Run(p);
  EXPECT_EQ(d.pregnancies(0, 2, 3), before);
}

}  // namespace
}  // namespace vktest
