/*
 * Checks that ClearNonFinite, given scalars, arrays and a vector in one call, zeroes infinities
 * and NaNs in place and leaves finite values alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/array.h"
#include "platform/core/finite.h"

using namespace plat;

TEST(ClearNonFinite, SetsInfinitiesAndNaNsToZeroInEveryKindOfHolder) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr float denormal = std::numeric_limits<float>::denorm_min();
  double scalar = -inf;
  // Minus zero compares equal to 0, so only its sign bit can show that it was left alone.
  float kept = -0.0f;
  long double extended = nan;
  Array2<float> grid(1, 2, 0, 1);
  grid(1, 0) = static_cast<float>(inf);
  grid(1, 1) = 2.5f;
  grid(2, 0) = static_cast<float>(nan);
  // The smallest denormal is still finite, so it must survive rather than be flushed to 0.
  grid(2, 1) = denormal;
  ArrayN<double, 5> five({Bounds{0, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 2}});
  five(1, 0, 0, 0, 2) = nan;
  five(0, 0, 0, 0, 1) = -7;
  // 1e308 is close to the largest double yet finite, so it must stay.
  std::vector<double> list{1e308, -inf, nan};

  ClearNonFinite(scalar, kept, extended, grid, five, list);

  EXPECT_EQ(scalar, 0);
  EXPECT_EQ(extended, 0);
  EXPECT_TRUE(std::signbit(kept)) << "finite values are left exactly as they are";
  EXPECT_EQ(grid(1, 0), 0);
  EXPECT_EQ(grid(1, 1), 2.5f);
  EXPECT_EQ(grid(2, 0), 0);
  EXPECT_EQ(grid(2, 1), denormal);
  EXPECT_EQ(five(1, 0, 0, 0, 2), 0);
  EXPECT_EQ(five(0, 0, 0, 0, 1), -7);
  EXPECT_EQ(list, (std::vector<double>{1e308, 0, 0}));
}
