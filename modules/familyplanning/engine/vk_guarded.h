#pragma once
// Divisions the projection guards: where the calculation has a fallback for a quotient that cannot be
// formed (a zero divisor, a result that is not a finite Single), the fallback is taken and the
// floating-point fault flags stay as they were, so the calculation goes on. Unguarded divisions raise the
// flags and end the calculation at its next checkpoint.

#include <cmath>

#include "platform/core/fpu.h"

// True and the quotient in `out` when num / den is a finite value that fits a Single.
inline bool VKGuardedQuotient(double num, double den, double& out) {
  plat::FpFlagsGuard keep;
  if (den == 0) return false;
  const double q = num / den;
  if (!std::isfinite(q) || !std::isfinite(static_cast<float>(q))) return false;
  out = q;
  return true;
}

// num / den, or `fallback` when the quotient cannot be formed.
inline double VKGuardedDiv(double num, double den, double fallback) {
  double q = 0;
  return VKGuardedQuotient(num, den, q) ? q : fallback;
}
