/*
 * Makes a long double whole by rounding or truncating, then passes it through one shared range
 * check before the cast to int64_t; integer division tests its divisor first.
 */
#include "platform/core/numeric.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "platform/core/array.h"
#include "platform/core/errors.h"

namespace plat {

namespace detail {
void ThrowRange(int index, int low, int high) {
  throw ERangeError("Range check error: index " + std::to_string(index) + " outside " + std::to_string(low) +
                    ".." + std::to_string(high));
}
}  // namespace detail

namespace {
constexpr long double kInt64Limit = 9223372036854775807.0L;

int64_t CheckedToInt(long double r) {
  // Has to precede the cast: converting NaN, an infinity or an out-of-range value to int64_t is
  // undefined behaviour.
  if (!std::isfinite(r) || r > kInt64Limit || r < -kInt64Limit - 1.0L)
    throw ERangeError("Number out of range for an integer");
  return static_cast<int64_t>(r);
}
}  // namespace

int64_t Round(long double x) {
  // std::nearbyint follows the current rounding mode; calculations never change it from to-nearest-even,
  // but do not rely on that here.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const long double r = std::nearbyintl(x);
  // Put back before CheckedToInt, whose throw would otherwise leave the caller in the changed
  // mode.
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return CheckedToInt(r);
}

int64_t Trunc(long double x) {
  return CheckedToInt(std::truncl(x));
}

int64_t Div(int64_t a, int64_t b) {
  if (b == 0) throw ECalcError("Division by zero");
  return a / b;
}

int64_t Mod(int64_t a, int64_t b) {
  if (b == 0) throw ECalcError("Division by zero");
  // The remainder takes the sign of `a`: Mod(-7, 3) is -1, matching Div(-7, 3) = -2.
  return a % b;
}

}  // namespace plat
