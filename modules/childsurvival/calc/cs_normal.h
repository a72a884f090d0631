#pragma once
// The normal distribution as the nutrition steps use it: the cumulative distribution by Abramowitz and
// Stegun 26.2.17 (absolute error below 7.5e-8) and its inverse by 26.2.23 (absolute error below 4.5e-4),
// in extended precision. Arguments outside a routine's domain raise plat::ECalcError with the routine's
// own text.

bool NormIsPositive(long double X);
bool NormIsNegative(long double X);
// exp(-X^2/2) / sqrt(2 pi).
long double NormalDensity(long double X);
// P(Z <= X) of the standard normal for X >= 0.
long double StdNormalCDF(long double X);
// P(value <= X) of the normal distribution with that mean and standard deviation (SD > 0).
long double NormalCDF(long double Mean, long double SD, long double X);
// The z with upper-tail probability Q of the standard normal, 0 < Q <= 0.5.
long double StdNormalTailInv(long double Q);
// The quantile of probability P (0 < P < 1): with LowerTail P = P(value <= result), else
// P = P(value > result).
long double NormalInverse(bool LowerTail, long double Mean, long double SD, long double P);
