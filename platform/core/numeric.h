#pragma once
// Numeric rules the results depend on.

#include <cstdint>

namespace plat {

// Round half to even, as the design's Round does (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Throws ERangeError when the value is not finite or does not fit a 64-bit integer.
int64_t Round(long double x);
// Toward zero; the same range check.
int64_t Trunc(long double x);
// Integer div/mod with a guarded divisor (ECalcError on 0), truncating like the design's div and mod.
int64_t Div(int64_t a, int64_t b);
int64_t Mod(int64_t a, int64_t b);

}  // namespace plat
