#include "modules/familyplanning/engine/vk_outcomes.h"

#include <algorithm>

#include "modules/familyplanning/data/vk_slots.h"

void CalcVKPostAbortionCare(int p) {
  TVKData& d = VKData(p);
  if (d.AbortionOption == 1) return;
  auto In = [&d](int i, int y) -> double { return d.PACInputs(i, y); };
  VK_TPACOutputs& O = d.PACOutputs;
  auto Out = [&O](int i, int y) -> double { return O(i, y); };
  auto Set = [&O](int i, int y, double v) { O(i, y) = static_cast<float>(v); };
  for (int y = 1; y <= d.FinalIndex; ++y) {
    const double ap = d.AbortionPercent(0, y);
    Set(1, y, d.pregnancies(0, 1, y));
    Set(2, y, double(d.pregnancies(0, 2, y)) + d.pregnancies(0, 3, y));
    Set(17, y, ap / 100 * Out(2, y));
    Set(18, y, (1 - In(1, y) / 100) * Out(17, y));
    Set(19, y,
        (1 - In(1, y) / 100) * Out(17, y) * (1 - In(2, 1) / 100) +
            In(1, y) / 100 * Out(17, y) * (1 - double(d.LegalAbortNeedTreat) / 100));
    Set(20, y, Out(17, y) - Out(19, y));
    // Cases treated: what the expenditure pays for, at most the cases needing treatment.
    double treated = 0;
    if (In(8, y) + In(9, y) != 0) {
      treated = In(7, y) / (In(9, y) + In(8, y));
      if (treated > Out(20, y)) treated = Out(20, y);
    }
    Set(21, y, treated);
    Set(22, y, Out(20, y) - Out(21, y));
    Set(3, y, Out(20, y) != 0 ? Out(21, y) / Out(20, y) * 100 : 0);
    Set(4, y, In(4, 1) - In(5, 1) / 100 * In(4, 1));
    Set(14, y, ((1 - ap / 100) * Out(2, y) + Out(1, y)) * 0.85);
    if (y == 1) {
      const double abortions = Out(17, 1) / 100000;
      Set(5, 1, abortions != 0 ? In(5, 1) / 100 * In(4, 1) * Out(14, 1) / 100000 / abortions : 0);
      const double weighted = In(6, 1) * Out(22, 1) + Out(21, 1);
      Set(6, 1,
          In(2, 1) / 100 != 0 && weighted != 0 ? (Out(14, 1) * In(4, 1) / 100000 * In(5, 1) / 100) /
                                                     (Out(22, 1) * In(6, 1) + Out(21, 1)) * 100000
                                               : 0);
      Set(7, 1, In(6, 1) * Out(6, 1));
    }
    Set(9, y, Out(1, y) * 0.85 / 100000 * Out(4, y));
    Set(10, y, (1 - ap / 100) * Out(2, y) * 0.85 / 100000 * Out(4, y));
    Set(11, y, Out(21, y) / 100000 * Out(6, 1));
    Set(12, y, Out(22, y) / 100000 * Out(7, 1));
    Set(8, y, Out(10, y) + Out(9, y) + Out(11, y) + Out(12, y));
    Set(15, y, Out(1, y) * 0.85);
    Set(16, y, (1 - ap / 100) * Out(2, y) * 0.85);
    // Births are never 0 in a projection with women; the ratios per birth are not guarded.
    Set(23, y, Out(8, y) / (Out(14, y) / 100000));
    const double births = (Out(15, y) + Out(16, y)) / 100000;
    Set(24, y, births != 0 ? (Out(9, y) + Out(10, y)) / births : 0);
    Set(25, y, (Out(11, y) + Out(12, y)) / (Out(14, y) / 100000));
    const double abortions = Out(17, y) / 100000;
    Set(26, y, abortions != 0 ? (Out(11, y) + Out(12, y)) / abortions : 0);
    Set(28, y, (In(9, y) + In(8, y)) * Out(21, y));
  }
}

void CalcVKChildSurvival(int p) {
  TVKData& d = VKData(p);
  VK_TChilSurvOutputs& O = d.ChilSurvOutputs;
  for (int k = 1; k <= 3; ++k) O(k, 1) = d.ChilSurvInputs[k];
  for (int y = 2; y <= d.FinalIndex; ++y) {
    // Births at risk fall by 0.55 for every point of prevalence gained; infant and under-five mortality
    // by 2.31 and 3.54 per point of the risk share. A share is never below 0: with a small base (or none
    // entered) the fall stops at 0; the mortality follows the fall that prevalence gives.
    const auto share = static_cast<float>(
        double(O(1, 1)) - (double(d.prevalence(0, 0, y)) - d.prevalence(0, 0, 1)) / 100 * 55 / 100);
    O(1, y) = std::max(share, 0.0f);
    const double fall = double(O(1, 1)) - share;
    O(2, y) = static_cast<float>(double(O(2, 1)) - fall * 2.31 * 100);
    O(3, y) = static_cast<float>(double(O(3, 1)) - fall * 3.54 * 100);
  }
}

void CalcVKECOutputs(int p) {
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y)
    d.ECOutputs[y] = double(d.ECInputsSingle[1]) * d.MWRA(0, y) * (1 - double(d.prevalence(0, 0, y)) / 100) *
                     d.ECInputsYears(1, 1) / 100 * d.ECInputsYears(2, y) / 100;
}
