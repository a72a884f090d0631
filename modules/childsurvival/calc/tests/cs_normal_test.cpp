// The normal-distribution routines against known values of the standard normal distribution, to the
// accuracy of their approximations (7.5e-8 for the distribution, 4.5e-4 for its inverse).

#include "modules/childsurvival/calc/cs_normal.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"

namespace {

// The negative x go through NormalCDF, since StdNormalCDF alone raises on a value below 0.
TEST(CSNormalTest, DistributionMatchesKnownValues) {
  const struct {
    double x, p;
  } cases[] = {{0, 0.5},
               {1, 0.8413447460685429},
               {-1, 0.15865525393145707},
               {1.96, 0.9750021048517795},
               {-2, 0.022750131948179195},
               {3, 0.9986501019683699}};
  // Each x is checked twice: 1.96 with mean 10 and deviation 2 becomes 13.92, which standardizes
  // back to 1.96 and must give the same p.
  for (const auto& c : cases) {
    EXPECT_NEAR(static_cast<double>(NormalCDF(0, 1, c.x)), c.p, 7.5e-8) << c.x;
    // Shifted and scaled.
    EXPECT_NEAR(static_cast<double>(NormalCDF(10, 2, 10 + 2 * c.x)), c.p, 7.5e-8) << c.x;
  }
  EXPECT_NEAR(static_cast<double>(NormalDensity(0)), 0.3989422804014327, 1e-15);
  // The sign tests have no tolerance band: 1e-300 already counts as positive, and 0 is neither.
  EXPECT_TRUE(NormIsPositive(1e-300L) && !NormIsPositive(0) && NormIsNegative(-1e-300L) &&
              !NormIsNegative(0));
}

TEST(CSNormalTest, InverseMatchesKnownQuantilesInBothTails) {
  const struct {
    // True takes p as the area below z, false as the area above it, so 0.025 gives -1.96 or +1.96.
    bool lower;
    double mean, sd, p, z;
  } cases[] = {
      {true, 0, 1, 0.975, 1.959963984540054},
      {true, 0, 1, 0.025, -1.959963984540054},
      {true, 0, 1, 0.1, -1.2815515655446004},
      {true, 0, 1, 0.9, 1.2815515655446004},
      {false, 0, 1, 0.025, 1.959963984540054},
      {false, 0, 1, 0.975, -1.959963984540054},
      {true, 5, 2, 0.975, 5 + 2 * 1.959963984540054},
      {true, 0, 1, 0.5, 0},
      {false, 0, 1, 0.5, 0},
  };
  // An error in z is stretched by the deviation, so the bound is too: 9e-4 for a deviation of 2.
  for (const auto& c : cases)
    EXPECT_NEAR(static_cast<double>(NormalInverse(c.lower, c.mean, c.sd, c.p)), c.z, 4.5e-4 * c.sd)
        << c.lower << " " << c.p;
  EXPECT_NEAR(static_cast<double>(StdNormalTailInv(0.025L)), 1.959963984540054, 4.5e-4);
}

TEST(CSNormalTest, ArgumentsOutsideTheDomainRaise) {
  const struct {
    // Captureless lambdas convert to plain function pointers, so no call runs before the loop's
    // try block.
    long double (*f)();
    // Compared exactly, including the case of "positive", which differs between NormalCDF and
    // NormalInverse.
    const char* text;
  } cases[] = {
      {[] { return StdNormalCDF(-0.1L); }, "Value must be Non-Negative"},
      {[] { return NormalCDF(0, 0, 1); }, "Standard Deviation must be positive"},
      {[] { return NormalInverse(true, 0, -1, 0.5L); }, "Standard Deviation must be Positive"},
      {[] { return NormalInverse(true, 0, 1, 0); }, "Probability must be strictly between 0 and 1"},
      {[] { return NormalInverse(true, 0, 1, 1); }, "Probability must be strictly between 0 and 1"},
      {[] { return NormalInverse(false, 0, 1, 1.5L); }, "Probability must be strictly between 0 and 1"},
  };
  for (const auto& c : cases) {
    try {
      c.f();
      // Reached only when nothing was raised; without it a missing error would pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const plat::ECalcError& e) {
      EXPECT_EQ(e.Message(), c.text);
    }
  }
}

}  // namespace
