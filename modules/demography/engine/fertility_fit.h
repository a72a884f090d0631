#pragma once
// Two routines that prepare demography inputs: the fit of a custom fertility age pattern to a total
// fertility rate (Coale-Trussell model of fertility control), and the conversion of a projection held at
// five-year time points into annual values.

#include "platform/core/array.h"

// A fertility pattern over the mothers' groups 15-19 .. 45-49: index 1..7, any common scale.
using TQMFertilityPattern = plat::Array<double>;  // [1..7]

// The model's age coefficients v[1..7] for the groups 15-19 .. 45-49.
extern const double QMCoaleTrussellV[8];  // index 0 unused

// Result codes of the fit.
enum : int {
  QMFitOk = 0,
  QMFitTargetTooLow = 1,   // the target is too low for the pattern
  QMFitTargetTooHigh = 2,  // the target is above 20 or too high for the pattern
  QMFitNoRise = 3,         // the fitted schedule does not rise from 15-19 to 20-24
  QMFitNoFall = 4,         // it does not fall steadily from 30-34 to 45-49
  QMFitManyPeaks = 5,      // it has more than one peak
};

// Fits w (index 1..7) to TFR: finds x for which 5 x sum w[i] exp(x v[i]) = TFR by bisection on
// [-ln 2 / 0.069, ln 2 / 0.069], then tests the shape of the fitted schedule. On code 0 w holds the fitted
// schedule (adding up to TFR / 5); on any other code w is unchanged. Keeps its target in program-wide state
// while it runs: not re-entrant.
int FitQMFertilityPattern(TQMFertilityPattern& w, double TFR);

// TFR - 5 x sum w[i] exp(x v[i]) with the target of the running fit.
double QMFertilityFitResidual(const TQMFertilityPattern& w, double x);

// Switches projection p to single-year mode and converts its five-year inputs (3 to 21 time points) into
// annual ones. Fewer or more time points raise plat::ERangeError.
void ConvertQMFiveYearToSingleYear(int p);

// One series of the running conversion: five-year values at time points 1..K in, annual values at year
// indexes 1..n out (both arrays indexed from 1). Time point k sits at annual index 5 (k - 1) + 1; the years
// in between lie on straight lines, and the years after the last time point hold its value.
void InterpolateQMFiveYearSeries(const plat::Array<float>& Five, plat::Array<float>& Annual);
