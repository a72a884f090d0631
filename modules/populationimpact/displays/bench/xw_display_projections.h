#pragma once
// Sector inputs for looking at and timing the population-impact forms and displays: plausible values of
// every variable of the standard sector dictionary in every year of projection p, changing by a steady
// rate a year, so that the projections and years differ. Illustrative values, not any country's. A
// dictionary with the standard layout must be loaded and slot p must hold population-impact data.

#include <cmath>

#include "modules/populationimpact/data/xw_data.h"

namespace xwdisplaydata {

inline void FillSectorInputs(int p) {
  struct Input {
    int sec, var;
    float first, rate;  // value of the first year and its change a year (a share)
  };
  const float q = 0.1f * static_cast<float>(p - 1);
  const Input inputs[] = {
      {1, 1, 5, -0.01f},    {1, 2, 80, 0.001f},    {1, 3, 3, -0.01f},     {1, 4, 45, 0.003f},
      {1, 5, 25000, 0},     {1, 6, 4 + q, 0},      {2, 1, 6, 0},          {2, 2, 6, 0},
      {2, 3, 85, 0.002f},   {2, 4, 45, -0.004f},   {2, 5, 50, -0.004f},   {2, 6, 150, 0.02f},
      {2, 7, 12, 0},        {2, 8, 6, 0},          {2, 9, 45, 0.006f},    {2, 10, 35, -0.003f},
      {2, 11, 40, -0.003f}, {2, 12, 300, 0.02f},   {3, 1, 5000, -0.015f}, {3, 2, 1500, -0.01f},
      {3, 3, 4000, -0.01f}, {3, 4, 800, -0.005f},  {3, 5, 20000, -0.01f}, {3, 6, 40, 0.03f},
      {4, 1, 35, -0.006f},  {4, 2, 5.2f, -0.004f}, {5, 1, 3.5f, 0},       {5, 2, 2500, 0},
      {5, 3, 2 + q, 0},     {5, 4, 180, 0.002f},
  };
  for (const Input& in : inputs)
    for (int y = 1; y <= GetXWFinalIndex(p); ++y)
      SetXWVarData(p, in.sec, in.var, y,
                   static_cast<float>(in.first * std::pow(1.0 + in.rate * (1 + q), y - 1)));
}

}  // namespace xwdisplaydata
