// The orphan model: its constant tables, the working series and the results of a whole run.

#include <cmath>
#include <numeric>

#include "modules/aidsimpact/engine/tests/zr_engine_fixture.h"
#include "modules/aidsimpact/engine/zr_orphans.h"
#include "modules/demography/engine/life_tables.h"
#include "testsupport/test_env.h"

namespace zrtest {
namespace {

TEST(ZROrphanTables, SharesAddUpAsTheyShould) {
  for (const auto* shares : {&ZR_MaternalBirthTimingShares, &ZR_PaternalBirthTimingShares})
    for (size_t d = 0; d <= 18; ++d)
      EXPECT_NEAR((*shares)[0][d] + (*shares)[1][d] + (*shares)[2][d], 1, 1e-7) << d;
  EXPECT_NEAR(std::accumulate(ZR_MaleFertPattern.begin(), ZR_MaleFertPattern.end(), 0.0), 0.2, 1e-7);
  EXPECT_EQ(ZR_ChildHIVSurvival[0], 1);
  EXPECT_EQ(ZR_ChildHIVSurvival[18], 0);
}

// ---- Parents' deaths by single age ------------------------------------------------------------------------

std::array<double, 18> GroupDeaths() {
  std::array<double, 18> D{};
  for (int g = 1; g <= 17; ++g) D[static_cast<size_t>(g)] = 10.0 * g;
  D[3] = 50;
  D[4] = 100;
  return D;
}

TEST(ZRParentDeaths, MothersDeathsSpreadOverSingleAges) {
  ZR_TParentDeaths s;
  ZRSpreadParentDeaths(ZR_TParentVariant::MaternalAIDS, GroupDeaths(), s, 1);
  EXPECT_DOUBLE_EQ(s(1, 12), 10);
  EXPECT_EQ(s(1, 13), 0);
  EXPECT_EQ(s(1, 14), 0);
  EXPECT_DOUBLE_EQ(s(1, 15), 16);
  EXPECT_DOUBLE_EQ(s(1, 16), 18);
  EXPECT_DOUBLE_EQ(s(1, 17), 20);
  EXPECT_DOUBLE_EQ(s(1, 78), s(1, 77) * 0.8);
  EXPECT_DOUBLE_EQ(s(1, 79), s(1, 77) * 0.6);
  for (int j = 80; j <= 100; ++j) EXPECT_EQ(s(1, j), 0) << j;

  ZRSpreadParentDeaths(ZR_TParentVariant::MaternalOther, GroupDeaths(), s, 2);
  EXPECT_EQ(s(2, 12), 0);
  EXPECT_DOUBLE_EQ(s(2, 15), 6);
  EXPECT_DOUBLE_EQ(s(2, 16), 6 + 20.0 / 5);
}

TEST(ZRParentDeaths, FathersDeathsEndAtAge82OrFallToZeroBy87) {
  ZR_TParentDeaths s;
  ZRSpreadParentDeaths(ZR_TParentVariant::PaternalAIDS, GroupDeaths(), s, 1);
  EXPECT_DOUBLE_EQ(s(1, 82), 170.0 / 5);
  for (int j = 83; j <= 100; ++j) EXPECT_EQ(s(1, j), 0) << j;
  EXPECT_DOUBLE_EQ(s(1, 80), s(1, 77) + 3 * (s(1, 82) - s(1, 77)) / 5);

  ZRSpreadParentDeaths(ZR_TParentVariant::PaternalOther, GroupDeaths(), s, 2);
  const double factors[] = {0.8, 0.6, 0.4, 0.2};
  for (int j = 83; j <= 86; ++j) EXPECT_NEAR(s(2, j), factors[j - 83] * s(2, 82), 1e-12) << j;
  for (int j = 87; j <= 100; ++j) EXPECT_EQ(s(2, j), 0) << j;
}

TEST(ZRParentDeaths, EarlierYearsRepeatTheRatioOfTheFirstTwoYears) {
  ZR_TParentDeaths s;
  for (int j = 12; j <= 100; ++j) {
    s(1, j) = 2.0 * j;
    s(2, j) = 1.0 * j;
  }
  ZRBackExtrapolateParentDeaths(ZR_TParentVariant::PaternalOther, s);
  EXPECT_DOUBLE_EQ(s(0, 30), 2 * s(1, 30));
  EXPECT_DOUBLE_EQ(s(-14, 30), std::pow(2.0, 15) * s(1, 30));
  EXPECT_DOUBLE_EQ(s(-14, 15), std::pow(2.0, 15) * s(1, 15));
  EXPECT_EQ(s(-3, 14), 0);
  EXPECT_EQ(s(-3, 80), 0);  // never written before the first year
  ZRBackExtrapolateParentDeaths(ZR_TParentVariant::MaternalOther, s);
  EXPECT_EQ(s(-1, 15), 0);
  EXPECT_DOUBLE_EQ(s(-1, 16), 4 * s(1, 16));
}

// ---- The run --------------------------------------------------------------------------------------------

class ZROrphansTest : public ZREngineTest {};

TEST_F(ZROrphansTest, TheRiskFactorWeighsTheDefaultPopulationGroups) {
  CreateZRData(1, 2000, 2020, "");
  EXPECT_EQ(ZROrphanRiskFactor(1), 1);
  SetZROrphansRegionalPattern(1, 1);
  EXPECT_NEAR(ZROrphanRiskFactor(1), 0.5357142857, 1e-7);
  SetZROrphansRegionalPattern(1, 2);
  EXPECT_EQ(ZROrphanRiskFactor(1), 1);
}

TEST_F(ZROrphansTest, SurvivalRatiosOfOneKeepEveryChildAlive) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2020, "");
  for (int s = 1; s <= 2; ++s) {
    for (int j = 0; j <= 83; ++j) SetQMSurvRate(1, 1, s, j, 1);
    for (int g = 1; g <= 4; ++g) SetQMPop(1, 1, 0, s, g, 100);
  }
  std::array<double, 19> l{};
  ZRChildSurvivorship(1, l);
  for (double v : l) EXPECT_EQ(v, 1);
}

// The demography's single-year ratio of index j carries the people aged j - 2 into age j - 1: a child
// reaching age x survives by the ratio of index x + 1, as family planning reads it for women.
TEST_F(ZROrphansTest, ChildSurvivalReadsTheRatioIntoEachAgeAsTheDemographyDoes) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2020, "");
  SetQMSexBirthRatio(1, 1, 100);
  for (int s = 1; s <= 2; ++s) {
    for (int j = 0; j <= 83; ++j) SetQMSurvRate(1, 1, s, j, j == 7 ? 0.5 : j == 3 ? 0.9 : 0.99);
    for (int g = 1; g <= 4; ++g) SetQMPop(1, 1, 0, s, g, 100);
  }
  std::array<double, 19> l{};
  ZRChildSurvivorship(1, l);
  EXPECT_NEAR(l[2] / l[1], 0.9, 1e-6);  // index 3 carries age 1 into age 2
  EXPECT_NEAR(l[4], 0.9 * std::pow(0.99, 3), 1e-6);
  EXPECT_NEAR(l[6] / l[5], 0.5, 1e-6);  // the ratio of index 7 acts on one year of age, not five
  EXPECT_NEAR(l[7] / l[6], 0.99, 1e-6);
  EXPECT_NEAR(GetQMSurvivalToAge(1, 1, 2, 6), 0.5, 1e-12);
  EXPECT_EQ(GetQMSurvRateAtAge(1, 1, 2, 6), static_cast<float>(GetQMSurvivalToAge(1, 1, 2, 6)));
}

TEST_F(ZROrphansTest, FiveYearsOrFewerWriteNoOrphans) {
  MakeCalculated(1, 2000, 2004);
  SetZROrphans(1, 2, 3, 5, 9);
  SetZRTotalOrphans(1, 1, 1, 3, 7);
  ZRCalcOrphans(1);
  EXPECT_FALSE(plat::FpFaultRaised());
  EXPECT_EQ(GetZROrphans(1, 2, 3, 5), 9);
  EXPECT_EQ(GetZRNewOrphans(1, 2, 3, 5), 0);
  EXPECT_EQ(GetZRAllAIDSOrph(1, 3, 4), 7);  // the combined totals come from what the totals hold
}

TEST_F(ZROrphansTest, WithoutAIDSOnlyOrphansOfOtherCausesAreCounted) {
  MakeCalculated(1, 2000, 2025);
  ZRCalcOrphans(1);
  ASSERT_FALSE(plat::FpFaultRaised());
  const int n = 26;
  for (int y = 6; y <= n; ++y) {
    for (int a = 0; a <= 18; ++a) {
      EXPECT_EQ(GetZROrphans(1, 1, a, y), 0);
      EXPECT_EQ(GetZROrphans(1, 3, a, y), 0);
      EXPECT_EQ(GetZROrphans(1, 5, a, y), 0);
    }
    EXPECT_EQ(GetZRTotalOrphans(1, 1, 1, y), GetZRTotalOrphans(1, 1, 3, y));
    EXPECT_EQ(GetZRAllAIDSOrph(1, y, 6), 0);
    EXPECT_FLOAT_EQ(GetZRAllAIDSOrph(1, y, 4), GetZRTotalOrphans(1, 1, 1, y) + GetZRTotalOrphans(1, 2, 1, y) -
                                                   GetZRTotalOrphans(1, 3, 1, y));
    EXPECT_GT(GetZRTotalOrphans(1, 1, 3, y), 0);
    EXPECT_GT(GetZRTotalOrphans(1, 2, 3, y), 0);
  }
  // Year 6 has no new orphans; in year 7 the new orphans at age 0 are the orphans at age 0.
  for (int kind : {0, 2, 4, 5, 6, 9})
    for (int a = 0; a <= 17; ++a) EXPECT_EQ(GetZRNewOrphans(1, kind, a, 6), 0) << kind << " " << a;
  for (int kind : {2, 4}) EXPECT_EQ(GetZRNewOrphans(1, kind, 0, 7), GetZROrphans(1, kind, 0, 7));
  // Without AIDS every dual orphan is one of other causes. Ages 15 to 17 take the factor of age 14 that turns
  // the children who lost their father and those who lost their mother into those who lost both.
  auto factor = [](int y, int a) {
    const double independent =
        double(GetZRAgeLastBDay(1, y, 4, a)) * GetZRAgeLastBDay(1, y, 2, a) / GetQMBigPop(1, y, 0, 0, a);
    return GetZROrphans(1, 6, a, y) / independent;
  };
  for (int y : {6, 7, 20}) {
    for (int a = 0; a <= 17; ++a) EXPECT_EQ(GetZROrphans(1, 9, a, y), GetZROrphans(1, 6, a, y)) << a;
    for (int a = 15; a <= 17; ++a) EXPECT_TRUE(testsupport::Near(factor(y, a), factor(y, 14), 1e-5)) << a;
  }
  // Years before the sixth keep what they held.
  EXPECT_EQ(GetZRTotalOrphans(1, 1, 1, 5), 0);
}

TEST_F(ZROrphansTest, DualOrphansOfAnAgeAgreeWithTheTotalsWhateverAnEarlierRunLeft) {
  // High mortality: at some ages more children have lost both parents to other causes than the dual
  // orphan model counts in all.
  MakeCalculated(1, 2000, 2030, 30);
  for (int y = 6; y <= 31; ++y)
    for (int a = 0; a <= 17; ++a) {
      SetZROrphans(1, 5, a, y, 1e6f);
      for (int kind : {5, 6, 9}) SetZRNewOrphans(1, kind, a, y, 1e6f);
    }
  ZRCalcOrphans(1);
  ASSERT_FALSE(plat::FpFaultRaised());
  int noNewDuals = 0;
  for (int y = 6; y <= 31; ++y) {
    float total5 = 0, new6 = 0, new9 = 0;
    for (int a = 0; a <= 17; ++a) {
      // All dual orphans are those with AIDS as a cause and those of other causes.
      EXPECT_EQ(GetZROrphans(1, 9, a, y), GetZROrphans(1, 5, a, y) + GetZROrphans(1, 6, a, y))
          << y << " " << a;
      if (y > 6 && GetZRNewOrphans(1, 6, a, y) == 0) {
        ++noNewDuals;
        EXPECT_EQ(GetZROrphans(1, 5, a, y), 0);
        for (int kind : {5, 9}) EXPECT_EQ(GetZRNewOrphans(1, kind, a, y), 0);
      }
      EXPECT_LT(GetZROrphans(1, 5, a, y), 1e6f);
      total5 += GetZROrphans(1, 5, a, y);
      new6 += GetZRNewOrphans(1, 6, a, y);
      new9 += GetZRNewOrphans(1, 9, a, y);
    }
    EXPECT_EQ(GetZRTotalOrphans(1, 3, 2, y), total5) << y;
    EXPECT_EQ(GetZRTotalOrphans(1, 3, 1, y), GetZRTotalOrphans(1, 3, 2, y) + GetZRTotalOrphans(1, 3, 3, y));
    EXPECT_EQ(GetZRTotalNewOrphans(1, 3, 3, y), new6) << y;
    EXPECT_NEAR(GetZRTotalNewOrphans(1, 3, 1, y), new9, 1e-5 * std::fabs(new9) + 1e-3) << y;
    EXPECT_EQ(GetZRTotalNewOrphans(1, 3, 1, y),
              GetZRTotalNewOrphans(1, 3, 2, y) + GetZRTotalNewOrphans(1, 3, 3, y));
  }
  // The ages where the model's dual orphans are fewer than those of other causes count no new ones.
  EXPECT_GT(noNewDuals, 0);
}

TEST_F(ZROrphansTest, AZeroPopulationEndsTheRunWithAFault) {
  MakeCalculated(1, 2000, 2020);
  for (int y = 1; y <= 21; ++y)
    for (int s = 0; s <= 2; ++s) SetQMPop(1, y, 0, s, 6, 0);  // no women aged 25-29
  ZRCalcOrphans(1);
  EXPECT_TRUE(plat::FpFaultRaised());
}

}  // namespace
}  // namespace zrtest
