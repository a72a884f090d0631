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
  EXPECT_DOUBLE_EQ(GetFSGovTotRevenuePercGDP(1), 18.6);
  EXPECT_DOUBLE_EQ(GetFSPrivExpendPercGDP(1), 1.25);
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
    EXPECT_EQ(GetFSGovTotRevenuePercGDP(1), c.percent);
    EXPECT_EQ(GetFSPrivExpendPercGDP(1), c.percent);
  }
}

TEST_F(FSTest, GrowthContinuesFromTheDataYearsThemselves) {
  // Data years 2005..2010: only 2010 (year index 1) is stored, and the growth of the data goes on from it.
  WriteDatabases(fstest::GDPDatabase(2005));
  NewFS(1);
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 1), 161.051);
  EXPECT_NEAR(GetFSGDP(1, 2), 177.1561, 1e-9);
  EXPECT_NEAR(GetFSGDP(1, 101), 161.051 * std::pow(1.1, 100), 1e-6 * GetFSGDP(1, 101));
  // A first health-system year after the data years: the path is there all the same.
  WriteDatabases(fstest::GDPDatabase(2000));
  NewFS(1, 3);
  EXPECT_EQ(GetFSGDP(1, 2), 0);  // before the first health-system year
  EXPECT_NEAR(GetFSGDP(1, 3), 161.051 * std::pow(1.1, 7), 1e-9);
}

TEST_F(FSTest, GrowthContinuesFromTheLastYearWithAFigure) {
  // The last two data years have no figure: the growth of 2011 goes on from 2011, not from 0.
  std::string db = fstest::GDPDatabase();
  const std::string full = "100,110,121,133.1,146.41,161.051";
  db.replace(db.find(full), full.size(), "100,110,121,133.1,,");
  WriteDatabases(db);
  NewFS(1);
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 2), 133.1);
  EXPECT_NEAR(GetFSGDP(1, 3), 146.41, 1e-9);
  EXPECT_NEAR(GetFSGDP(1, 21), 133.1 * std::pow(1.1, 19), 1e-6 * GetFSGDP(1, 21));
  // One year with a figure is no growth: nothing is continued.
  db.replace(db.find("100,110,121,133.1,,"), 19, ",,,133.1,,");
  WriteDatabases(db);
  NewFS(1);
  EXPECT_DOUBLE_EQ(GetFSGDP(1, 2), 133.1);
  for (int t = 3; t <= FS_MaxYears; ++t) ASSERT_EQ(GetFSGDP(1, t), 0) << t;
}

// The shipped databases: ten countries whose economies grew in the last data year keep growing to 2035
// (the table's years differ by real growth; in current US$ an exchange-rate year made Kenya's path fall
// from 107,501 to 50,701 million by 2035), and every baseline percentage the table holds is filled.
TEST_F(FSTest, ShippedDefaultsGrowWhereTheEconomyGrewAndFillEveryBaselinePercentage) {
  testsupport::CopyShippedFolder(folders_->ProgramDir(), "FS");
  const int first = 2010;  // the fixture's first year
  auto at = [&](int year) { return GetFSGDP(1, year - first + 1); };
  const int countries[] = {404, 800, 834, 566, 231, 356, 50, 288, 454, 894};
  for (int code : countries) {
    country_ = code;
    NewFS(1, 2020 - first + 1);
    ASSERT_GT(at(2024), at(2023)) << code << ": the last data year's real growth";
    for (int year = 2021; year <= 2035; ++year) ASSERT_GT(at(year), at(year - 1)) << code << " " << year;
    EXPECT_NEAR(at(2035) / at(2024), std::pow(at(2024) / at(2023), 11), 1e-9) << code;
  }
  // Kenya: 2024 at its current-US$ level, growing 4.7 % a year as it did in real terms; revenue 18.6 % of
  // GDP, and private health spending from the same table.
  country_ = 404;
  NewFS(1, 2020 - first + 1);
  EXPECT_DOUBLE_EQ(at(2024), 120339.6);
  EXPECT_NEAR(at(2024) / at(2023), 1.04725, 1e-4);
  EXPECT_GT(at(2035), 1.6 * at(2024));
  EXPECT_NEAR(GetFSGovTotRevenuePercGDP(1), 18.6, 0.05);
  EXPECT_GT(GetFSGovHlthExpPercTotGovExp(1), 0);
  EXPECT_GT(GetFSExternalAidPercGDP(1), 0);
  EXPECT_GT(GetFSPrivExpendPercGDP(1), 0);
  // An economy that shrank in the last data year continues to shrink: the table does not hide it.
  country_ = 32;
  NewFS(1, 2020 - first + 1);
  EXPECT_LT(at(2035), at(2024));
}

}  // namespace
