/*
 * Turns steps of the one seed into bounded integers and normal deviates, so the order of calls
 * decides every later value.
 */
#include "tools/uncertainty/ua_random.h"

#include <cmath>
#include <cstdlib>

int32_t TUARandom::Below(int32_t n) {
  // Returns without advancing the seed, so an empty range leaves later draws unchanged.
  if (n <= 0) return 0;
  const uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(n)) * Next();
  return static_cast<int32_t>(product >> 32);
}

int32_t TUARandom::RandomRange(int32_t a, int32_t b) {
  const int32_t low = a < b ? a : b;
  const int64_t span = std::llabs(static_cast<int64_t>(b) - a);
  return low + Below(static_cast<int32_t>(span));
}

long double TUARandom::Normal(long double m, long double s) {
  long double u1 = 0, u2 = 0, w = 0;
  do {
    u1 = 2.0L * Uniform() - 1.0L;
    u2 = 2.0L * Uniform() - 1.0L;
    w = u2 * u2 + u1 * u1;
  } while (w >= 1.0L || w == 0.0L);
  return m + s * u1 * std::sqrt(-2.0L * std::log(w) / w);
}
