#pragma once
// Family-planning inputs of a model projection, shared by the engine's tests and its benchmark: six
// methods (condom, female sterilisation, injectable, IUD, pill, traditional) from three sources, needs
// distinguished under the unmet-need goal, abortions derived from their percentage, post-abortion care,
// child survival and emergency contraception. Illustrative values, not any country's.

#include <algorithm>
#include <string>

#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_links.h"

namespace vktest {

struct TVKCountryOptions {
  int AgeGroupOption = 2;
  int Goal = 1;
  int NeedOption = 1;
  int AbortionOption = 2;
  bool CostRegression = true;
};

inline void FillVKCountry(int p, const TVKCountryOptions& o = {}) {
  TVKData& d = VKData(p);
  d.AgeGroupOption = static_cast<uint8_t>(o.AgeGroupOption);
  d.Goal = static_cast<uint8_t>(o.Goal);
  d.NeedOption = static_cast<uint8_t>(o.NeedOption);
  d.AbortionOption = static_cast<uint8_t>(o.AbortionOption);
  d.CalcCostRegression = o.CostRegression;
  const int methods[] = {1, 2, 3, 4, 7, 9};
  const float mix[] = {10, 20, 25, 15, 25, 5};
  const float cost[] = {2, 60, 5, 20, 4, 0};
  for (int m : methods) d.Methods[m] = 1;
  d.num_of_sources = 3;
  d.Sources[1] = "Public";
  d.Sources[2] = "NGO";
  d.Sources[3] = "Private";
  const float inUnion[8] = {65, 20, 55, 75, 82, 84, 82, 78};
  const float sterile[8] = {8, 2, 3, 4, 6, 10, 18, 35};
  const float spacing[8] = {12, 8, 12, 12, 10, 8, 5, 2};
  const float limiting[8] = {14, 2, 6, 12, 18, 22, 25, 20};
  for (int y = 1; y <= 101; ++y) {
    for (int i = 0; i < 6; ++i) {
      const int m = methods[i];
      for (int a = 0; a <= 7; ++a)
        for (int k = 0; k <= 2; ++k) d.MethodMix(a, m, k, y) = mix[i];
      d.SourceMix(m, 1, y) = 60;
      d.SourceMix(m, 2, y) = 15;
      d.SourceMix(m, 3, y) = 25;
      for (int s = 1; s <= 3; ++s) {
        d.CostPerUA(m, s, y) = cost[i] * (s == 3 ? 1.5f : 1.0f);
        d.Fees(m, s, y) = s == 3 ? 0.1f * cost[i] : 0;
      }
    }
    for (int a = 0; a <= 7; ++a) {
      d.PercentInUnion(a, y) = inUnion[a];
      d.PPI(a, y) = 12;
      d.Sterility(a, y) = sterile[a];
      d.AbortionPercent(a, y) = 20;
    }
    for (int k = 0; k <= 2; ++k) d.UnmetNeedReduction(k, y) = std::min(100.0f, 2.0f * (y - 1));
    d.PACInputs(1, y) = 10;
    d.PACInputs(2, y) = 40;
    d.PACInputs(4, y) = 400;
    d.PACInputs(5, y) = 13;
    d.PACInputs(7, y) = 50000;
    d.PACInputs(8, y) = 50;
    d.PACInputs(9, y) = 10;
    d.ECInputsYears(1, y) = 30;
    d.ECInputsYears(2, y) = 10;
  }
  for (int a = 0; a <= 7; ++a) {
    d.prevalence(a, 1, 1) = spacing[a];
    d.prevalence(a, 2, 1) = limiting[a];
    d.prevalence(a, 0, 1) = spacing[a] + limiting[a];
    for (int k = 0; k <= 2; ++k) d.UnmetNeed(a, k, 1) = k == 0 ? 20 : 10;
  }
  d.LegalAbortNeedTreat = 5;
  d.ChilSurvInputs[1] = 0.6f;
  d.ChilSurvInputs[2] = 80;
  d.ChilSurvInputs[3] = 120;
  d.ECInputsSingle[1] = 100;
  d.ECInputsSingle[2] = 0.75f;
  // The base-year fertility is the demography's.
  CopyQMTFRToVK(p);
  CopyQMASFRToVK(p);
}

}  // namespace vktest
