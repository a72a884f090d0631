// The sorted runs rebuilt at once from the iterations are exactly those the insertion of one iteration
// after another gives: ties in their order of arrival (0 and -0 included), and a value that is not a number
// left where the insertion leaves it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_random.h"

namespace {

class UASortedRunsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(CreateUAData(1, 2000, 2009, "x.UA")); }
  void TearDown() override { FreeAllUAData(); }
};

TEST_F(UASortedRunsTest, RebuildEqualsInsertingEachIterationBitForBit) {
  TUAData& d = UAData(1);
  const int N = 300;
  d.NumIterations = N;
  TUARandom r(UARandomStartSeed);
  for (int k = 0; k <= N; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) {
        // Few distinct values, so that most are ties; signed zeros tell which of two equal values is where.
        const int v = r.RandomRange(0, 9) - 4;
        d.CalcResult(k, id, y) =
            v == 0 ? (r.RandomRange(0, 2) == 0 ? 0.0f : -0.0f) : static_cast<float>(v) / 4;
      }
  d.CalcResult(7, 3, 2) = std::numeric_limits<float>::quiet_NaN();
  d.CalcResult(250, 3, 2) = std::numeric_limits<float>::quiet_NaN();

  for (int k = 0; k <= N; ++k) InsertUAIteration(k);
  const UA_TUAResults inserted = d.SortedCalcResult;
  for (int k = 0; k <= N; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) d.SortedCalcResult(k, id, y) = 99;
  BuildUASortedRuns(N);
  for (int k = 0; k <= N; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) {
        const float a = inserted(k, id, y), b = d.SortedCalcResult(k, id, y);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << k << " " << id << " " << y;
      }
}

}  // namespace
