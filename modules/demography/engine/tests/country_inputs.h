#pragma once
// Inputs of a country-sized projection for the benchmarks and the bit-for-bit comparison of results: about
// 25 million people in the first year, mortality falling (life expectancy 52/55 to 72/77 in 60 years),
// fertility falling from 6 to 2.1, net emigration of 40,000 a year aged 15-44, and, when asked, a quarter
// urban with the growth-difference method; and an epidemic whose incidence rises to 2 % and falls, with
// treatment, prevention and cotrimoxazole scaling up some years after its peak.

#include <algorithm>
#include <cmath>

#include "modules/demography/engine/qm_data.h"

namespace qmtestinputs {

inline void FillCountry(TQMData& d, bool urban) {
  d.LifeTableNum = 5;
  d.ASFRNum = 4;
  if (urban) {
    d.UrbanMethod = "URGD";
    d.UrbanGrowthRate = 4;
    d.RuralGrowthRate = 1.5;
  }
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double f = std::min(1.0, (t - 1) / 60.0 * (d.SingleYearProjection ? 1 : 5));
    d.LE(t, 1) = 52 + 20 * f;
    d.LE(t, 2) = 55 + 22 * f;
    d.TFR[t] = 6 - 3.9 * f;
    d.SexBirthRatio[t] = 105;
    for (int s = 1; s <= 2; ++s) {
      d.MigrRate(0, t, s) = -20000;
      for (int g = 1; g <= 17; ++g) d.MigrAgeDist(g, t, s) = g >= 4 && g <= 9 ? 100.0 / 6 : 0;
      if (!d.SingleYearProjection)
        for (int g = 1; g <= 17; ++g) d.MigrRate(g, t, s) = -20000 * d.MigrAgeDist(g, t, s) / 100;
    }
  }
  for (int s = 0; s <= 2; ++s)
    for (int a = 0; a <= 2; ++a) d.Pop(0, 1, s, a) = 0;
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 17; ++g) {
      const double v = 2.2e6 * std::pow(0.86, g - 1) * (s == 1 ? 1.0 : 1.03);
      d.Pop(g, 1, s, 0) = v;
      d.Pop(g, 1, s, 1) = urban ? 0.25 * v : 0;
      d.Pop(g, 1, s, 2) = urban ? 0.75 * v : 0;
      for (int a = 0; a <= 2; ++a) d.Pop(0, 1, s, a) += d.Pop(g, 1, s, a);
    }
  }
  for (int g = 0; g <= 17; ++g)
    for (int a = 0; a <= 2; ++a) d.Pop(g, 1, 0, a) = d.Pop(g, 1, 1, a) + d.Pop(g, 1, 2, a);
}

// Incidence peaking at year index `peak`; the scale-ups start 5 to 10 years after it.
inline void FillEpidemic(TQMData& d, int peak) {
  d.PrevIncID = 1;
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double x = t;
    d.IncidenceInput[t] = 2 * x / peak * std::exp(1 - x / peak);
    d.HAART[t] = std::min(80.0, std::max(0.0, 4 * (x - peak - 5)));
    d.HAARTPerNum[t] = 1;
    d.HAART2ndline[t] = std::min(60.0, std::max(0.0, 3 * (x - peak - 10)));
    d.HAART2ndlinePerNum[t] = 1;
    d.ChildTreatInputs(2, t) = std::min(60.0, std::max(0.0, 3 * (x - peak - 7)));
    d.ChildARTPerNum[t] = 1;
    d.ChildTreatInputs(1, t) = std::min(70.0, std::max(0.0, 5 * (x - peak - 5)));
    d.CotrimPerNum[t] = 1;
    d.DisHIVPreg(1, 1, t) = std::max(20.0, 100 - 3 * std::max(0.0, x - peak - 5));
    d.DisHIVPreg(3, 1, t) = 100 - d.DisHIVPreg(1, 1, t);
  }
}

}  // namespace qmtestinputs
