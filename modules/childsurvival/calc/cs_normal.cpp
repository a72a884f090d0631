/*
 * Evaluates normal probabilities and quantiles by computing one half of the curve and mirroring it
 * by symmetry for the other half.
 */
#include "modules/childsurvival/calc/cs_normal.h"

#include <cmath>
#include <numbers>

#include "platform/core/errors.h"

bool NormIsPositive(long double X) {
  return X > 0;
}

bool NormIsNegative(long double X) {
  return X < 0;
}

long double NormalDensity(long double X) {
  return std::exp(-X * X / 2) / std::sqrt(2 * std::numbers::pi_v<long double>);
}

long double StdNormalCDF(long double X) {
  if (NormIsNegative(X)) throw plat::ECalcError("Value must be Non-Negative");
  const long double t = 1 / (1 + 0.2316419L * X);
  const long double poly =
      t * (0.31938153L + t * (-0.356563782L + t * (1.781477937L + t * (-1.821255978L + t * 1.330274429L))));
  return 1 - NormalDensity(X) * poly;
}

long double NormalCDF(long double Mean, long double SD, long double X) {
  if (!NormIsPositive(SD)) throw plat::ECalcError("Standard Deviation must be positive");
  const long double z = (X - Mean) / SD;
  // StdNormalCDF throws on a negative argument, so values below the mean use 1 minus the CDF of
  // the mirrored distance.
  if (!NormIsNegative(z)) return StdNormalCDF(z);
  return 1 - StdNormalCDF((Mean - X) / SD);
}

long double StdNormalTailInv(long double Q) {
  // Equals sqrt(-2 ln Q); Q = 0.025 gives t of about 2.716 and a result near 1.960.
  const long double t = std::sqrt(std::log(1 / (Q * Q)));
  return t - (2.515517L + 0.802853L * t + 0.010328L * t * t) /
                 (1 + 1.432788L * t + 0.189269L * t * t + 0.001308L * t * t * t);
}

long double NormalInverse(bool LowerTail, long double Mean, long double SD, long double P) {
  if (!NormIsPositive(SD)) throw plat::ECalcError("Standard Deviation must be Positive");
  // Written as a negation so that NaN is rejected too.
  if (!(P > 0 && P < 1)) throw plat::ECalcError("Probability must be strictly between 0 and 1");
  long double Q;
  bool below;  // the result lies below the mean
  if (LowerTail) {
    below = P < 0.5L;
    // Q is the smaller tail, keeping it within the 0.5 limit of StdNormalTailInv.
    Q = below ? P : 1 - P;
  } else {
    // An upper tail above one half puts the result below the mean: P = 0.9 gives Q = 0.1.
    below = P > 0.5L;
    Q = below ? 1 - P : P;
  }
  const long double z = StdNormalTailInv(Q);
  return below ? Mean - z * SD : Mean + z * SD;
}
