#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/array.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/numeric.h"

using namespace plat;

TEST(Round, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double x;
    int64_t expected;
  } cases[] = {{0.5L, 0},   {1.5L, 2},   {2.5L, 2},    {3.5L, 4},    {-0.5L, 0},
               {-1.5L, -2}, {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {1e12L + 0.5L, 1000000000000}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(Round, TruncGoesTowardZeroAndOutOfRangeThrows) {
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_THROW(Round(std::numeric_limits<long double>::infinity()), ERangeError);
  EXPECT_THROW(Trunc(std::nanl("")), ERangeError);
  EXPECT_THROW(Round(1e30L), ERangeError);
}

TEST(Round, IntegerDivisionByZeroIsACalculationError) {
  EXPECT_EQ(Div(7, 2), 3);
  EXPECT_EQ(Div(-7, 2), -3);
  EXPECT_EQ(Mod(-7, 2), -1);
  EXPECT_THROW(Div(1, 0), ECalcError);
  EXPECT_THROW(Mod(1, 0), ECalcError);
}

TEST(CheckedArray, EveryBoundOfEveryDimensionIsChecked) {
  Array3<float> a(1, 13, 0, 83, 1, 2, 0.5f);
  a(13, 83, 2) = 7.0f;
  a(1, 0, 1) = 3.0f;
  EXPECT_EQ(a(13, 83, 2), 7.0f);
  EXPECT_EQ(a(1, 0, 1), 3.0f);
  EXPECT_EQ(a(5, 40, 1), 0.5f);
  EXPECT_THROW(a(0, 0, 1), ERangeError);
  EXPECT_THROW(a(14, 0, 1), ERangeError);
  EXPECT_THROW(a(1, -1, 1), ERangeError);
  EXPECT_THROW(a(1, 84, 1), ERangeError);
  EXPECT_THROW(a(1, 0, 0), ERangeError);
  EXPECT_THROW(a(1, 0, 3), ERangeError);

  Array<int> b(-2, 2);
  b[-2] = 1;
  b[2] = 5;
  EXPECT_EQ(b.Low(), -2);
  EXPECT_EQ(b.High(), 2);
  EXPECT_THROW(b[3], ERangeError);
  EXPECT_THROW(b[-3], ERangeError);

  Array4<double> c(0, 1, 0, 1, 0, 1, 0, 1);
  c(1, 1, 1, 1) = 2.0;
  c(1, 0, 1, 0) = 3.0;
  EXPECT_EQ(c(1, 1, 1, 1), 2.0);
  EXPECT_EQ(c(1, 0, 1, 0), 3.0);
  EXPECT_EQ(c(0, 1, 0, 1), 0.0);
  EXPECT_THROW(c(0, 0, 0, 2), ERangeError);
  EXPECT_THROW(CheckRange(11, 1, 10), ERangeError);
  EXPECT_EQ(CheckRange(10, 1, 10), 10);
}

TEST(CheckedArray, ARowIsCheckedOnceWhereItIsTaken) {
  Array3<float> a(1, 13, 0, 83, 1, 2);
  a(4, 10, 2) = 7.0f;
  a(4, 11, 1) = 9.0f;
  // The cells (4, 10, 1..2), then (4, 11, 1..2): the row reaches the cells operator() reaches.
  ArrayRow<float> row = a.Row(1, 2, 4, 10);
  EXPECT_EQ(row[2], 7.0f);
  row[1] = 5.0f;
  EXPECT_EQ(a(4, 10, 1), 5.0f);
  EXPECT_EQ(static_cast<const Array3<float>&>(a).Row(1, 1, 4, 11)[1], 9.0f);
  // Every leading index and both ends of the run are checked; an empty run checks the leading ones only.
  EXPECT_THROW(a.Row(1, 3, 4, 10), ERangeError);
  EXPECT_THROW(a.Row(0, 2, 4, 10), ERangeError);
  EXPECT_THROW(a.Row(1, 2, 14, 10), ERangeError);
  EXPECT_THROW(a.Row(1, 2, 4, 84), ERangeError);
  EXPECT_NO_THROW(a.Row(3, 2, 4, 10));
  EXPECT_THROW(a.Row(3, 2, 0, 10), ERangeError);
  Array<int> b(-2, 2);
  b[0] = 4;
  EXPECT_EQ(b.Row(-1, 1)[0], 4);
}

TEST(FpFaults, ADivisionByZeroEndsTheCalculationAtTheCheckpoint) {
  ClearFpFaults();
  volatile double zero = 0.0;
  volatile double r = 1.0 / zero;
  (void)r;
  EXPECT_TRUE(FpFaultRaised());
  EXPECT_THROW(CheckFpFaults("calc failed"), ECalcError);
  EXPECT_FALSE(FpFaultRaised());  // the checkpoint clears the flags it reported
  EXPECT_NO_THROW(CheckFpFaults("calc failed"));

  volatile double r2 = std::sqrt(-1.0 * (1.0 + zero));  // invalid operation
  (void)r2;
  try {
    CheckFpFaults("message 500");
    FAIL() << "no error";
  } catch (const ECalcError& e) {
    EXPECT_STREQ(e.what(), "message 500");
    EXPECT_EQ(e.Detail(), "floating-point fault: invalid operation");  // what a log records
  }
}

TEST(FpFaults, TheGuardKeepsFlagsRaisedOutsideTheCalculationAway) {
  ClearFpFaults();
  {
    FpFlagsGuard guard;
    volatile double zero = 0.0;
    volatile double r = 1.0 / zero;  // e.g. painting code during a status update
    (void)r;
  }
  EXPECT_FALSE(FpFaultRaised());
}

namespace {
// Two neighbouring doubles set from values rounded to float: the shape a vectoriser has been seen to merge
// into one store without the rounding. Out of line, so the stores are compiled as written here.
[[gnu::noinline]] void StoreRoundedPair(double* p, double x, double y) {
  p[0] = static_cast<float>(x);
  p[1] = static_cast<float>(y);
}
}  // namespace

TEST(FloatStorage, ValuesCastToFloatAreRoundedEvenWhenStoredSideBySide) {
  volatile double x = 0.1, y = 0.2;  // not known to the compiler
  double p[2];
  StoreRoundedPair(p, x, y);
  EXPECT_EQ(p[0], double(0.1f));
  EXPECT_EQ(p[1], double(0.2f));
}

TEST(Clock, AnInstalledClockReplacesTheSystemClock) {
  {
    ScopedFixedClock fixed({2031, 7, 1, 12, 0, 0});
    EXPECT_EQ(CurrentYear(), 2031);
    EXPECT_EQ(Now().month, 7);
  }
  EXPECT_GE(CurrentYear(), 2020);
}
