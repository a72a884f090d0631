#pragma once
// Projections of family planning for timing and looking at the displays, without a calculation: n slots of
// first..final by age group with needs, every method offered from ten sources, and results that differ in
// every cell (users, acceptors, costs, commodities, women, prevalence and mixes, pregnancies, post-abortion
// care). Illustrative values, not any country's. The settings object must exist.

#include <string>

#include "framework/settings.h"
#include "modules/familyplanning/data/vk_slots.h"

namespace vkdisplaydata {

inline void FillDisplayProjections(int n, int first, int final) {
  FreeAllVKData();
  SetGBFinalProj(n);
  for (int p = 1; p <= n; ++p) {
    CreateVKData(p, first, final, "");
    SetGBPrjFile(p, {"/projections/Scenario" + std::to_string(p) + ".PJN", "Scenario " + std::to_string(p)});
    TVKData& d = VKData(p);
    d.AgeGroupOption = 2;
    d.Goal = 1;
    d.NeedOption = 1;
    d.num_of_sources = 10;
    for (int m = 1; m <= 14; ++m) d.Methods[m] = 1;
    for (int s = 1; s <= 10; ++s) d.Sources[s] = "Source " + std::to_string(s);
    for (int y = 1; y <= d.FinalIndex; ++y) {
      const float growth = 1 + 0.02f * y + 0.05f * p;
      for (int a = 0; a <= 7; ++a) {
        d.WRA(a, y) = 150000 * growth * (a == 0 ? 7 : 1);
        d.MWRA(a, y) = 0.6f * d.WRA(a, y);
        d.TFR(a, y) = a == 0 ? 4.5f / growth : 150 / growth;
        d.Births(a, y) = 0.03f * d.WRA(a, y);
        d.abortions(a, y) = 0.004f * d.WRA(a, y);
        for (int k = 0; k <= 3; ++k) d.pregnancies(a, k, y) = (0.02f + 0.005f * k) * d.WRA(a, y);
        for (int k = 0; k <= 2; ++k) d.prevalence(a, k, y) = 20 + 0.3f * y + k;
        for (int m = 1; m <= 14; ++m) {
          for (int k = 0; k <= 2; ++k) d.MethodMix(a, m, k, y) = 100.0f / 14;
          for (int s = 1; s <= 10; ++s) {
            d.Users(a, m, s, y) = 1000 * growth + 10 * m + s + a;
            d.Acceptors(a, m, s, y) = 0.1f * d.Users(a, m, s, y);
          }
        }
      }
      for (int m = 1; m <= 14; ++m)
        for (int s = 1; s <= 10; ++s) {
          d.SourceMix(m, s, y) = 10;
          d.GrossCost(m, s, y) = 25000 * growth + 100 * m + s;
          d.Revenue(m, s, y) = 0.1f * d.GrossCost(m, s, y);
          d.NetCost(m, s, y) = d.GrossCost(m, s, y) - d.Revenue(m, s, y);
          d.Commodities(m, s, y) = 120 * d.Users(0, m, s, y);
        }
      for (int item = 1; item <= 29; ++item) d.PACOutputs(item, y) = 40 * item * growth;
      for (int i = 1; i <= 3; ++i) d.ChilSurvOutputs(i, y) = 0.1f * i * growth;
      d.ECOutputs[y] = 5000 * growth;
    }
  }
}

}  // namespace vkdisplaydata
