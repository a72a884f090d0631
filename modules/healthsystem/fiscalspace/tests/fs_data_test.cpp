// The fiscal-space data object, its slots and tables, and the country defaults.

#include <gtest/gtest.h>

#include <cmath>

#include "modules/healthsystem/fiscalspace/tests/fs_fixture.h"
#include "platform/core/errors.h"

namespace {

using fstest::FSTest;
using fstest::T;

TEST_F(FSTest, SlotsCountRemoveAndValidity) {
  EXPECT_TRUE(AllFSProjectionsValid());
  for (int p = 1; p <= 5; ++p) {
    ASSERT_TRUE(CreateFSData(p, 2010, 2030, "p" + std::to_string(p)));
    SetFSProjectionValid(p, true);
  }
  EXPECT_EQ(GetFSProjCount(), 5);
  EXPECT_TRUE(AllFSProjectionsValid());
  RemoveFSData(3);
  EXPECT_EQ(GetFSProjCount(), 4);
  EXPECT_EQ(GetFSFileName(3), "p4");
  EXPECT_EQ(GetFSFileName(4), "p5");
  EXPECT_FALSE(FSDataExists(5));
  SetFSProjectionValid(2, false);
  EXPECT_FALSE(AllFSProjectionsValid());
  EXPECT_EQ(GetFSFinalYrIndex(1), 21);
  EXPECT_THROW(CreateFSData(1, 2000, 2300, "x"), plat::ERangeError);
  EXPECT_FALSE(FSDataExists(1));
  EXPECT_THROW(GetFSGDP(2, 102), plat::ERangeError);
  EXPECT_THROW(GetFSScenarioName(2, 4), plat::ERangeError);
  EXPECT_THROW(GetFSFinancSpaceHealthIndicData(2, 3, 3, 1, 1), plat::ERangeError);
}

TEST_F(FSTest, TablesAndChartOptions) {
  std::vector<const FS_TIndRec*> recs;
  ListFSSectionIndicatorRecs(1, recs);
  ASSERT_EQ(recs.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(recs[static_cast<size_t>(i)]->indID, i + 1);
  EXPECT_EQ(GetFSIndicatorName(2), T(2500));
  EXPECT_EQ(GetFSIndicatorID(T(3175)), 3);
  EXPECT_EQ(GetFSIndicatorID("none"), 0);
  EXPECT_EQ(GetFSIndicatorDecimals(2), 2);
  EXPECT_EQ(GetFSIndicatorDecimals(9), 0);
  EXPECT_EQ(GetFSModuleName(), T(2474));
  EXPECT_EQ(GetFSHTypeName(2), T(3157));
  EXPECT_EQ(GetFSFinancialIndicName(10), T(3142));
  EXPECT_THROW(GetFSAssumptionName(6), plat::ERangeError);
  FS_TChartOptRec rec;
  rec.chartType = 8;
  rec.dim = 3;
  rec.finalYr = 2020;
  SetFSChartOptions(rec);
  ResetFSChartOptions();
  GetFSChartOptions(rec);
  EXPECT_EQ(rec.chartType, 1);
  EXPECT_EQ(rec.finalYr, 1);
  EXPECT_EQ(rec.dim, 3);  // kept
}

TEST_F(FSTest, CountryDefaultsFillTheDataYearsAndContinueTheGrowth) {
  NewFS(1);
  // 2008 and 2009 lie before the first health-system year (2010).
  const double expected[] = {121, 133.1, 146.41, 161.051};
  for (int t = 1; t <= 4; ++t) EXPECT_DOUBLE_EQ(GetFSGDP(1, t), expected[t - 1]) << t;
  EXPECT_NEAR(GetFSGDP(1, 5), 177.1561, 1e-9);
  EXPECT_NEAR(GetFSGDP(1, 101), 121 * std::pow(1.1, 100), 1e-6 * GetFSGDP(1, 101));
  EXPECT_DOUBLE_EQ(GetFSGovHlthExpPercTotGovExp(1), 8.5);
  EXPECT_DOUBLE_EQ(GetFSExternalAidPercGDP(1), 2.25);
  EXPECT_EQ(GetFSGovTotRevenuePercGDP(1), 0);
  EXPECT_EQ(GetFSPrivExpendPercGDP(1), 0);
  EXPECT_EQ(GetFSScenarioName(1, 1), "");
}

TEST_F(FSTest, CountryDefaultsOfOtherCountries) {
  struct Case {
    int country;
    double gdp1, percent;
  } cases[] = {
      {8, 0, 0},   // texts in the indicator database count as 0; no GDP line
      {12, 0, 0},  // a line without data: nothing to continue from
      {99, 0, 0},  // in neither database: untouched
  };
  for (const Case& c : cases) {
    country_ = c.country;
    ASSERT_TRUE(CreateFSData(1, 2010, 2030, "x"));
    NewProjection(1);
    SetFSGDP(1, 1, 0);
    LoadFSGDPDefaults(1, c.country);
    LoadFSEconomicIndicatorDefaults(1, c.country);
    for (int t = 1; t <= FS_MaxYears; ++t) ASSERT_EQ(GetFSGDP(1, t), c.gdp1) << c.country << " " << t;
    EXPECT_EQ(GetFSGovHlthExpPercTotGovExp(1), c.percent);
    EXPECT_EQ(GetFSExternalAidPercGDP(1), c.percent);
  }
}

TEST_F(FSTest, GrowthIsContinuedOnlyFromAThirdYearAndAPositiveBase) {
  // Data years 2005..2010: only 2010 (year index 1) is stored, and the growth would start at index 2,
  // which has no two years before it.
  WriteDatabases(fstest::GDPDatabase(2005));
  NewFS(1);
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 1), 161.051);
  for (int t = 2; t <= FS_MaxYears; ++t) {
    ASSERT_TRUE(std::isfinite(GetFSGDP(1, t))) << t;
    ASSERT_EQ(GetFSGDP(1, t), 0) << t;
  }
}

}  // namespace
