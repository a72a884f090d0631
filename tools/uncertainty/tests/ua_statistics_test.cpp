// The uncertainty analysis's generator, its sorted runs, bound positions and rescaling, and its indicator
// table, with the figures the analysis is known by.

#include <gtest/gtest.h>

#include "framework/language.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_random.h"

namespace {

// The years 2000 to 2035 are year indices 1 to 36 of slot 1. The slots are global, so TearDown
// frees them for the next test.
class UAData1 : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(CreateUAData(1, 2000, 2035, "x.UA")); }
  void TearDown() override { FreeAllUAData(); }
};

TEST(UARandomTest, SeedsRangeAndNormalFromTheStartSeed) {
  TUARandom r(UARandomStartSeed);
  const uint32_t seeds[] = {1841379170u, 2422512875u, 4063771800u};
  for (uint32_t s : seeds) EXPECT_EQ(r.Next(), s);

  struct Case {
    const char* what;
    int a, b, expected;
  };
  // Each case gets a generator of its own, so its result does not depend on the cases before it.
  // The bounds may come in either order, and equal bounds give that value.
  const Case cases[] = {{"1..14", 1, 14, 6}, {"reversed bounds", 14, 1, 6}, {"one value", 3, 3, 3}};
  for (const Case& c : cases) {
    TUARandom g(UARandomStartSeed);
    EXPECT_EQ(g.RandomRange(c.a, c.b), c.expected) << c.what;
  }

  TUARandom n(UARandomStartSeed);
  EXPECT_NEAR(static_cast<double>(n.Normal(0, 1)), -1.9122829, 1e-6);
  // Scaling is applied to the same underlying draw.
  TUARandom m(UARandomStartSeed);
  EXPECT_NEAR(static_cast<double>(m.Normal(10, 2)), 10 - 2 * 1.9122829, 2e-6);
}

TEST(UARandomTest, RandomRangeNeverGivesTheLargerBound) {
  TUARandom r(UARandomStartSeed);
  int seen[15] = {};
  for (int i = 0; i < 5000; ++i) {
    const int v = r.RandomRange(1, 14);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 13);
    ++seen[v];
  }
  for (int v = 1; v <= 13; ++v) EXPECT_GT(seen[v], 0) << v;
}

TEST_F(UAData1, InsertionKeepsTheRunAscendingAndStable) {
  const float values[] = {5, 3, 5, 1};
  // The run grows as 5, then 3 5, then 3 5 5, then 1 3 5 5: each value is placed among the n - 1
  // already stored, so the iterations must come in order from 1.
  for (int n = 1; n <= 4; ++n) InsertUASortedValue(n, 1, 1, values[n - 1]);
  const TUAData& d = UAData(1);
  const float sorted[] = {1, 3, 5, 5};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.SortedCalcResult(k, 1, 1), sorted[k - 1]) << k;
  // A value equal to stored ones goes after them: 5.0 then a 5 of iteration 5 leaves 1, 3, 5, 5, 5, 6.
  InsertUASortedValue(5, 1, 1, 6);
  InsertUASortedValue(6, 1, 1, 5);
  EXPECT_EQ(d.SortedCalcResult(5, 1, 1), 5);
  EXPECT_EQ(d.SortedCalcResult(6, 1, 1), 6);
  // Iteration 0 writes the base position without comparing.
  InsertUASortedValue(0, 1, 1, 42);
  EXPECT_EQ(d.SortedCalcResult(0, 1, 1), 42);
}

TEST_F(UAData1, BoundPositions) {
  struct Case {
    float ci;
    int n, lower, median, upper;
  };
  // Each end loses half of what the interval leaves out: 95 percent of 1000 leaves 2.5 percent a
  // side, so 25 and 975. For 100 iterations 2.5 becomes 2 and 97.5 becomes 98, halves going to the
  // even number. A position that would round to 0 is raised to 1, as with an interval of 100.
  const Case cases[] = {{95, 1000, 25, 500, 975}, {95, 100, 2, 50, 98},   {95, 1, 1, 1, 1},
                        {0, 100, 50, 50, 50},     {100, 100, 1, 50, 100}, {0, 1000, 500, 500, 500}};
  for (const Case& c : cases) {
    SetUAConfidenceInterval(1, c.ci);
    SetUANumIterations(1, c.n);
    EXPECT_EQ(GetUABoundIndex(1), c.lower) << c.ci << " " << c.n;
    EXPECT_EQ(GetUABoundIndex(2), c.median) << c.ci << " " << c.n;
    EXPECT_EQ(GetUABoundIndex(3), c.upper) << c.ci << " " << c.n;
    EXPECT_EQ(GetUABoundIndex(7), 1);
  }
}

TEST_F(UAData1, RebuildRescalesToTheBaseAndZeroMediansGiveZeros) {
  TUAData& d = UAData(1);
  d.NumIterations = 4;
  d.ProjectionValid = true;
  // Indicator 1 year 1: base 20, iterations 8, 2, 6, 4 -> sorted 2, 4, 6, 8, median position 2 holds 4.
  const float it[] = {20, 8, 2, 6, 4};
  for (int n = 0; n <= 4; ++n) d.CalcResult(n, 1, 1) = it[n];
  // Indicator 2 year 1: zero in the median position.
  const float zero[] = {5, 0, 0, 0, 3};
  for (int n = 0; n <= 4; ++n) d.CalcResult(n, 2, 1) = zero[n];
  // Sorting also rescales. The factor is base over median, 20 / 4 = 5, so 2, 4, 6, 8 become 10,
  // 20, 30, 40. Indicator 2 has median 0 and no such factor, so even its 3 becomes 0, while the
  // base in position 0 stays 5.
  SortUAResults();
  EXPECT_TRUE(d.SortingValid);
  const float expected[] = {20, 10, 20, 30, 40};
  for (int k = 0; k <= 4; ++k) EXPECT_FLOAT_EQ(d.SortedCalcResult(k, 1, 1), expected[k]) << k;
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.SortedCalcResult(k, 2, 1), 0) << k;
  EXPECT_EQ(d.SortedCalcResult(0, 2, 1), 5);

  // A run of one iteration rescales with median position 0: the factor is 1.
  d.NumIterations = 1;
  d.SortedCalcResult(0, 3, 1) = 9;
  d.SortedCalcResult(1, 3, 1) = 7;
  // Called directly, so that the values set by hand are not sorted anew. Taking position 1 as the
  // median would turn the 7 into 9.
  RescaleUAToBaseMedian();
  EXPECT_EQ(d.SortedCalcResult(1, 3, 1), 7);
}

TEST_F(UAData1, SortDoesNothingWhileTheResultsAreNotValid) {
  TUAData& d = UAData(1);
  d.NumIterations = 2;
  d.CalcResult(1, 1, 1) = 3;
  // ProjectionValid has not been set, so the 3 stays in CalcResult alone.
  SortUAResults();
  EXPECT_EQ(d.SortedCalcResult(1, 1, 1), 0);
  EXPECT_FALSE(d.SortingValid);
}

TEST_F(UAData1, IndicatorValuesAreTheBoundRowsAndZerosOutsideTheTable) {
  TUAData& d = UAData(1);
  d.NumIterations = 100;
  // Positions 2, 50 and 98 are the bounds of 100 iterations at the default interval of 95; they
  // become rows 1, 2 and 3.
  d.SortedCalcResult(2, 4, 3) = 1;
  d.SortedCalcResult(50, 4, 3) = 2;
  d.SortedCalcResult(98, 4, 3) = 3;
  auto values = NewUAIndicatorMatrix();
  GetUAIndicatorValues(4, 1, 3, values, 1, 36);
  EXPECT_EQ(values(1, 3), 1);
  EXPECT_EQ(values(2, 3), 2);
  EXPECT_EQ(values(3, 3), 3);
  // The ids just outside 1 to 23. The year columns asked for, 1 to 36, are zeroed; column 37 keeps
  // its 7.
  for (int id : {0, 24}) {
    values.Fill(7);
    GetUAIndicatorValues(id, 1, 3, values, 1, 36);
    EXPECT_EQ(values(2, 3), 0) << id;
    EXPECT_EQ(values(2, 37), 7) << id;
  }
}

TEST(UASlots, RangeChecksAndDefaults) {
  EXPECT_THROW(CreateUAData(3, 2000, 2030, ""), plat::ERangeError);
  EXPECT_THROW(UAData(2), plat::ERangeError);
  EXPECT_FALSE(CreateUAData(2, 1900, 2050, ""));  // more than 101 years
  // 1970 to 2070 is exactly 101 years, the most a slot takes.
  ASSERT_TRUE(CreateUAData(2, 1970, 2070, "a.UA"));
  const TUAData& d = UAData(2);
  EXPECT_EQ(d.FinalIndex, 101);
  EXPECT_EQ(d.NumIterations, 1000);
  EXPECT_EQ(d.ConfidenceInterval, 95);
  EXPECT_FLOAT_EQ(d.DistOfHIVUA(5, 2, 1), 0.53f);
  EXPECT_EQ(d.NationalSurveyLim[1], -40);
  EXPECT_THROW(d.CalcResult(1001, 1, 1), plat::ERangeError);
  EXPECT_THROW(d.CalcResult(0, 24, 1), plat::ERangeError);
  FreeAllUAData();
  EXPECT_FALSE(UADataExists(2));
}

TEST(UAIndicators, TableLookupsByIdAndName) {
  testsupport::TempDir dir;
  // The numbered dictionary makes each text show its own number, so an expected name tells which
  // texts it is put together from. The table is filled from the loaded texts, so the dictionary
  // comes first.
  LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str()));
  InitUAIndicatorTable();
  // "Need for ART - Adults (15+)": the dash stands apart from the words.
  EXPECT_EQ(UAIndTable()[16].name, "#570 - #193 (15+)");
  EXPECT_EQ(UAIndTable()[17].name, "#570 - #194");
  EXPECT_EQ(UAIndTable().size(), 23u);
  std::string name = "kept";
  // An unknown id leaves the caller's string as it was, while an unknown name gives id 0.
  GetUAIndicatorName(99, name);
  EXPECT_EQ(name, "kept");
  GetUAIndicatorName(5, name);
  EXPECT_EQ(GetUAIndicatorId(name), 5);
  EXPECT_EQ(GetUAIndicatorId("no such indicator"), 0);
  EXPECT_EQ(GetUAIndicatorDecimals(5), 2);
  EXPECT_EQ(GetUAIndicatorDecimals(1), 0);
  EXPECT_EQ(GetUAIndicatorExtractFlag(21), 1);
  EXPECT_EQ(GetUAIndicatorExtractFlag(22), 0);
  EXPECT_EQ(GetUAIndicatorExtractFlag(23), 0);
  std::vector<std::string> list;
  ListUASectionIndicators(1, list);
  ASSERT_EQ(list.size(), 23u);
  std::string first;
  GetUAIndicatorName(1, first);
  EXPECT_EQ(list[0], first);
  UA_TChartOptions o;
  GetUAChartOptions(o);
  EXPECT_EQ(o.FinalYearIdx, 255);
  EXPECT_THROW(GetUASectionName(2, name), plat::ERangeError);
  FreeStrFile();
}

}  // namespace
