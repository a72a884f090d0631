#include "modules/familyplanning/engine/vk_fertility.h"

#include <cmath>
#include <string>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_guarded.h"
#include "modules/familyplanning/engine/vk_links.h"
#include "platform/core/numeric.h"

namespace {

bool ByAge(const TVKData& d) {
  return d.AgeGroupOption == 2;
}

int LastAge(const TVKData& d) {
  return ByAge(d) ? 7 : 0;
}

// The previous year index; the first year is its own.
int PreviousYear(int y) {
  return y == 1 ? 1 : y - 1;
}

// Without a calibration the base of the projection is the first year's entered values.
bool Calibrated(const TVKData& d) {
  return d.WZSurveyyear != 0 && d.WZCalibration;
}

// The TFR goal by age with the rates taken from the model pattern: the total of every year is the goal
// and the age rates follow it.
bool TFRGoalFromPattern(const TVKData& d) {
  return ByAge(d) && d.Goal == 4 && d.ASFRInput_TFRGoal == 0;
}

// The sum of effectiveness x mix over the offered methods other than LAM; their mix sum in `mix`.
double MixWeightedEffectiveness(const TVKData& d, int j, int k, int y, double& mix) {
  double weighted = 0;
  mix = 0;
  for (int m = 1; m < VK_LAM; ++m) {
    if (!d.Methods[m]) continue;
    weighted += double(d.effectiveness(j, m, y)) * d.MethodMix(j, m, k, y);
    mix += d.MethodMix(j, m, k, y);
  }
  return weighted;
}

// The product of the indices other than contraception with the total fecundity.
double FertilityWithoutContraception(const TVKData& d, int j, int y) {
  return double(d.TF[j]) * d.MarriageIndex(j, y) * d.PPIindex(j, y) * d.AbortionIndex(j, y) *
         d.SterilityIndex(j, y) * d.ECInputsYears(3, y);
}

void SetPrevalenceIndex(TVKData& d, int j, int y) {
  d.PrevalenceIndex(j, y) = static_cast<float>(1 - double(d.prevalence(j, 0, y)) * VKAgeUseFactor[j] / 100 *
                                                       d.AverageEffectiveness(j, 0, y));
}

// Effectiveness of age j, needs distinguished or not, year y (need 0 last, from needs 1 and 2).
void AverageEffectiveness(int p, TVKData& d, int j, int y, bool needs) {
  if (needs) {
    CalcVKAverageEffectiveness(p, j, 1, y);
    CalcVKAverageEffectiveness(p, j, 2, y);
  }
  CalcVKAverageEffectiveness(p, j, 0, y);
}

// The prevalence of a goal of fertility: (1 - T / B) / (AE x F) x 100; false when it cannot be formed.
bool PrevalenceForFertility(const TVKData& d, int j, int y, double& prevalence) {
  double ratio = 0, share = 0;
  if (!VKGuardedQuotient(d.TFR(j, y), FertilityWithoutContraception(d, j, y), ratio)) return false;
  if (!VKGuardedQuotient(1 - ratio, double(d.AverageEffectiveness(j, 0, y)) * VKAgeUseFactor[j], share))
    return false;
  prevalence = share * 100;
  return std::isfinite(static_cast<float>(prevalence));
}

// Under the by-age option with the wanted-fertility goal, the wanted rate of each age group is the
// wanted TFR spread over the groups as the base year's rates are: WantedTFR[a] = T(a, 1) x WantedTFR[0] /
// (5 / 1000 x the sum of T(a, 1)).
void DeriveWantedRatesByAge(TVKData& d) {
  double sum = 0;
  for (int a = 1; a <= 7; ++a) sum += d.TFR(a, 1);
  const double base = sum * 5 / 1000;
  for (int a = 1; a <= 7; ++a)
    d.WantedTFR[a] = static_cast<float>(VKGuardedDiv(d.TFR(a, 1) * double(d.WantedTFR[0]), base, 0));
}

// Total of the seven age rates as a TFR.
float TFRFromAgeRates(const TVKData& d, int y) {
  double sum = 0;
  for (int a = 1; a <= 7; ++a) sum += d.TFR(a, y);
  return static_cast<float>(sum * 5 / 1000);
}

// Women in union of the first year in the proportions of year y's union percentages: the weights the
// fertility side aggregates with before the demography has projected the later years' women.
VK_TAgeWeights FirstYearWomenInUnion(int p, const TVKData& d, int y) {
  const double scaler = GetQMScaler(p);
  VK_TAgeWeights w{};
  for (int a = 1; a <= 7; ++a) {
    w[a] = static_cast<float>(scaler * GetQMFemalePop(p, a + 3, 1)) * double(d.PercentInUnion(a, y)) / 100;
    w[0] += w[a];
  }
  return w;
}

}  // namespace

void CalcVKECIndex(int p) {
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y)
    d.ECInputsYears(3, y) = static_cast<float>(1 - double(d.ECInputsYears(1, y)) / 100 * d.ECInputsSingle[2] *
                                                       d.ECInputsYears(2, y) / 100);
}

void ProjectVKUnmetNeed(int p) {
  TVKData& d = VKData(p);
  const bool needs = VKNeedOptionActive(p);
  const bool calibrated = d.WZCalibration && d.WZSurveyyear >= d.FirstYear;
  const int b = calibrated ? d.WZSurveyyear - d.FirstYear + 1 : 1;
  // The projection's own age groups: under the by-age option age 0 is an aggregate of the groups, formed
  // with the prevalence when the age groups are aggregated.
  const int firstAge = ByAge(d) ? 1 : 0;
  for (int j = firstAge; j <= LastAge(d); ++j) {
    // With needs distinguished the all-women prevalence is their sum, as the goal step sets it: set here
    // first, so the unmet need of all women follows this calculation's prevalence.
    if (needs)
      for (int y = 1; y <= d.FinalIndex; ++y)
        d.prevalence(j, 0, y) = d.prevalence(j, 1, y) + d.prevalence(j, 2, y);
    for (int k = 0; k <= 2; ++k) {
      const double p0 = d.prevalence(j, k, b);
      for (int y = 1; y <= d.FinalIndex; ++y) {
        double h;
        if (d.WZCalibration && d.WZSurveyyear >= d.FirstYear + y - 1)
          h = d.UnmetNeed(j, k, 1);
        else
          h = d.UnmetNeed(j, k, 1) - (d.prevalence(j, k, y) - p0);
        d.UnmetNeed(j, k, y) = static_cast<float>(h >= 0 ? (h > 100 ? 100 : h) : 0);
      }
    }
  }
}

void CalcVKAverageEffectiveness(int p, int j, int k, int y) {
  TVKData& d = VKData(p);
  // Methods without a share have no users, so a mix that adds up to 0 (the planner was asked and chose to
  // calculate) protects no one: effectiveness 0. The same for a need without users.
  if (k == 0 && VKNeedOptionActive(p)) {
    d.AverageEffectiveness(j, 0, y) =
        static_cast<float>(VKGuardedDiv(double(d.prevalence(j, 1, y)) * d.AverageEffectiveness(j, 1, y) +
                                            double(d.prevalence(j, 2, y)) * d.AverageEffectiveness(j, 2, y),
                                        d.prevalence(j, 0, y), 0));
    return;
  }
  double mix = 0;
  const double weighted = MixWeightedEffectiveness(d, j, k, y, mix);
  d.AverageEffectiveness(j, k, y) = static_cast<float>(VKGuardedDiv(weighted, mix, 0));
}

double VKFailureBirthShare(int p, int j, int k, int y) {
  const TVKData& d = VKData(p);
  const double T = d.TFR(j, y), u = d.prevalence(j, k, y), e = d.AverageEffectiveness(j, k, y);
  const double ratio = (1 - 1.08 * u / 100) / (1 - 1.08 * u / 100 * e);
  return (T - T * ratio) / T;
}

double VKUnmetNeedBirthShare(int p, int j, int k, int y) {
  const TVKData& d = VKData(p);
  const double T = d.TFR(j, y), u = d.prevalence(j, k, y), e = d.AverageEffectiveness(j, k, y);
  const double n = d.Goal == 1 ? (1 - double(d.UnmetNeedReduction(k, y)) / 100) * d.UnmetNeed(j, k, 1)
                               : double(d.UnmetNeed(j, k, y));
  const double ratio = (1 - 1.08 * (u + n) / 100 * e) / (1 - 1.08 * u / 100 * e);
  return (T - T * ratio) / T;
}

void CalcVKTAR(int p, int y) {
  TVKData& d = VKData(p);
  if (d.AbortionOption == 1) return;
  const bool needs = VKNeedOptionActive(p);
  const double ap = d.AbortionPercent(0, y);
  for (int j = 0; j <= LastAge(d); ++j) {
    // With needs distinguished the births of both needs add up, as the pregnancies of the two needs do.
    double S = 0;
    if (needs) {
      for (int k = 1; k <= 2; ++k) S += VKFailureBirthShare(p, j, k, y) + VKUnmetNeedBirthShare(p, j, k, y);
    } else {
      S = VKFailureBirthShare(p, j, 0, y) + VKUnmetNeedBirthShare(p, j, 0, y);
    }
    const double X = d.TFR(j, y) / (1 - ap * S / 100);
    d.TAR(j, y) = static_cast<float>(ap * X * S / 100);
  }
}

float CalcVKPostpartumShare(int p) {
  CopyQMWRAToVK(p);
  TVKData& d = VKData(p);
  // The age pattern of the first year's births: the projection's own rates under the by-age option, the
  // demography's pattern otherwise.
  double ratesSum = 0;
  if (ByAge(d))
    for (int a = 1; a <= 7; ++a) ratesSum += d.TFR(a, 1);
  double births = 0, women = 0;
  for (int a = 1; a <= 7; ++a) {
    const double share = ByAge(d) ? VKGuardedDiv(d.TFR(a, 1) * 100.0, ratesSum, 0) : GetVKQMASFR(p, a, 1);
    births += share / 100 * d.WRA(a, 1);
    women += d.WRA(a, 1);
  }
  return static_cast<float>(births * d.TFR(0, 1) / 5 / 2 / women);
}

void CalcVKBaseYear(int p, int j) {
  TVKData& d = VKData(p);
  const bool calibrated = Calibrated(d);
  const int c = calibrated ? d.WZSurveyyear - d.FirstYear + 1 : 1;
  const double base = calibrated ? d.WZSurveyYearTFR : double(d.TFR(j, 1));
  const bool needs = VKNeedOptionActive(p);
  if (needs) d.prevalence(j, 0, 1) = d.prevalence(j, 1, 1) + d.prevalence(j, 2, 1);
  AverageEffectiveness(p, d, j, 1, needs);
  d.PrevalenceIndex(j, 1) = static_cast<float>(1 - double(d.prevalence(j, 0, c)) * VKAgeUseFactor[j] / 100 *
                                                       d.AverageEffectiveness(j, 0, 1));
  CalcVKTAR(p, c);
  d.AbortionIndex(j, 1) =
      static_cast<float>(base / (base + (double(d.prevalence(j, 0, c)) / 100 + 1) * 0.4 * d.TAR(j, c)));
  const double fecundityDivisor = double(d.PercentInUnion(j, c)) / 100 * d.PPIindex(j, 1) *
                                  d.AbortionIndex(j, 1) * d.SterilityIndex(j, 1) * d.PrevalenceIndex(j, 1) *
                                  d.ECInputsYears(3, 1);
  d.TF[j] = static_cast<float>(VKGuardedDiv(base, fecundityDivisor, 0));
}

void CalcVKUnmetNeedGoalYear(int p, int y, int j) {
  TVKData& d = VKData(p);
  const bool needs = VKNeedOptionActive(p);
  // The first year's prevalence is the base the goal adds to; it is not added to itself.
  if (needs) {
    if (y > 1)
      for (int k = 1; k <= 2; ++k)
        d.prevalence(j, k, y) = static_cast<float>(
            double(d.UnmetNeedReduction(k, y)) / 100 * d.UnmetNeed(j, k, 1) + d.prevalence(j, k, 1));
    d.prevalence(j, 0, y) = d.prevalence(j, 2, y) + d.prevalence(j, 1, y);
  } else if (y > 1) {
    d.prevalence(j, 0, y) = static_cast<float>(
        double(d.prevalence(j, 0, 1)) + double(d.UnmetNeedReduction(0, y)) / 100 * d.UnmetNeed(j, 0, 1));
  }
  AverageEffectiveness(p, d, j, y, needs);
  SetPrevalenceIndex(d, j, y);
  if (y > 1 || Calibrated(d))
    d.TFR(j, y) = static_cast<float>(FertilityWithoutContraception(d, j, y) * d.PrevalenceIndex(j, y));
}

void CalcVKWantedTFRGoalYear(int p, int y, int j) {
  TVKData& d = VKData(p);
  CalcVKAverageEffectiveness(p, j, 0, y);
  if (y > 1) {
    const double t1 = d.TFR(j, 1);
    d.TFR(j, y) = static_cast<float>(t1 - (t1 - d.WantedTFR[j]) * d.TFRdifference[y] / 100);
  }
  if (y > 1 || Calibrated(d)) {
    double prevalence = 0;
    // A fertility above the level without contraception gives a negative prevalence, which stays.
    d.prevalence(j, 0, y) = PrevalenceForFertility(d, j, y, prevalence) ? static_cast<float>(prevalence) : 0;
  }
  SetPrevalenceIndex(d, j, y);
}

void CalcVKPrevalenceGoalYear(int p, int y, int j) {
  TVKData& d = VKData(p);
  const bool needs = VKNeedOptionActive(p);
  if (needs) d.prevalence(j, 0, y) = d.prevalence(j, 2, y) + d.prevalence(j, 1, y);
  AverageEffectiveness(p, d, j, y, needs);
  SetPrevalenceIndex(d, j, y);
  if (y > 1 || Calibrated(d))
    d.TFR(j, y) = static_cast<float>(FertilityWithoutContraception(d, j, y) * d.PrevalenceIndex(j, y));
}

void CalcVKTFRGoalYear(int p, int y, int j) {
  TVKData& d = VKData(p);
  CalcVKAverageEffectiveness(p, j, 0, y);
  if (y > 1 || Calibrated(d)) {
    double prevalence = 0;
    // No contraception reaches a fertility above the level without it: prevalence 0.
    if (!PrevalenceForFertility(d, j, y, prevalence) || prevalence < 0) prevalence = 0;
    d.prevalence(j, 0, y) = static_cast<float>(prevalence);
  }
  SetPrevalenceIndex(d, j, y);
}

void AggregateVKAgeGroups(int p, int y, const VK_TAgeWeights& mw) {
  TVKData& d = VKData(p);
  for (int k = 0; k <= 2; ++k) {
    double sum = 0;
    for (int a = 1; a <= 7; ++a) sum += mw[a] * d.prevalence(a, k, y);
    const double W = mw[0];
    d.prevalence(0, k, y) = static_cast<float>(W != 0 ? sum / W : 0);
    const double denominator = double(d.prevalence(0, k, y)) * W;
    for (int m = 1; m <= VK_MaxMethod; ++m) {
      double mix = 0;
      for (int a = 1; a <= 7; ++a) mix += double(d.MethodMix(a, m, k, y)) * d.prevalence(a, k, y) * mw[a];
      d.MethodMix(0, m, k, y) = static_cast<float>(denominator != 0 ? mix / denominator : 0);
    }
    // Under the prevalence goal the unmet need is projected by age group: the all-ages need is theirs,
    // weighted as the prevalence is, so the women with unmet need of all ages are the groups' total.
    if (d.Goal == 3) {
      double unmet = 0;
      for (int a = 1; a <= 7; ++a) unmet += mw[a] * d.UnmetNeed(a, k, y);
      d.UnmetNeed(0, k, y) = static_cast<float>(W != 0 ? unmet / W : 0);
    }
  }
  // The effectiveness of all ages follows the aggregated mix, so the birth shares of all ages (abortion
  // rate, pregnancies) weigh the methods as the age groups do; a need without users has 0.
  const bool needs = VKNeedOptionActive(p);
  for (int k = needs ? 1 : 0; k <= (needs ? 2 : 0); ++k) {
    double mix = 0;
    const double weighted = MixWeightedEffectiveness(d, 0, k, y, mix);
    d.AverageEffectiveness(0, k, y) = static_cast<float>(VKGuardedDiv(weighted, mix, 0));
  }
  if (needs)
    d.AverageEffectiveness(0, 0, y) =
        static_cast<float>(VKGuardedDiv(double(d.prevalence(0, 1, y)) * d.AverageEffectiveness(0, 1, y) +
                                            double(d.prevalence(0, 2, y)) * d.AverageEffectiveness(0, 2, y),
                                        d.prevalence(0, 0, y), 0));
}

void AggregateVKAgeGroups(int p, int y) {
  const TVKData& d = VKData(p);
  VK_TAgeWeights mw{};
  for (int a = 1; a <= 7; ++a) mw[a] = d.MWRA(a, y);
  mw[0] = d.MWRA(0, y);
  AggregateVKAgeGroups(p, y, mw);
}

void CalcVKProximateDeterminants(int p) {
  TVKData& d = VKData(p);
  const bool byAge = ByAge(d);
  const bool needs = VKNeedOptionActive(p);
  const bool lam = d.Methods[VK_LAM] != 0;

  if (TFRGoalFromPattern(d)) {
    // The demography's pattern is taken at the TFR of the goal, so the goal reaches it first.
    CopyVKTFRToQM(p);
    SetVKASFRFromPattern(p);
    CopyQMASFRToVK(p);
  }
  if (byAge && d.Goal == 2) DeriveWantedRatesByAge(d);
  // Under the by-age option the first year's total is the sum of its age rates (as the year loop forms
  // it) before the postpartum share reads it.
  if (byAge && !TFRGoalFromPattern(d)) d.TFR(0, 1) = TFRFromAgeRates(d, 1);
  const double L = lam ? CalcVKPostpartumShare(p) : 0;
  const double lamLoss = (1 - double(d.LAMinsusceptible[1])) + (1 - double(d.LAMinsusceptible[2])) +
                         (1 - double(d.LAMinsusceptible[3]));

  for (int y = 1; y <= d.FinalIndex; ++y) {
    const int z = PreviousYear(y);
    for (int j = byAge ? 7 : 0; j >= (byAge ? 1 : 0); --j) {
      d.MarriageIndex(j, y) = static_cast<float>(double(d.PercentInUnion(j, y)) / 100);

      double X = 0;
      if (lam) {
        // No women in union or no users the year before: nothing limits LAM's share.
        const double inUnion = double(d.PercentInUnion(j, y)) / 100;
        const double users = double(d.prevalence(j, 0, z)) / 100;
        double q = inUnion != 0 && users != 0 ? VKGuardedDiv(L / inUnion, users, 1) : 1;
        if (q >= 1) q = 1;
        const float limit = static_cast<float>(q);
        if (double(d.MethodMix(j, VK_LAM, 0, y)) / 100 > limit)
          throw VK_ELamMixInvalid(GetStr(796) + std::to_string(plat::Round(double(limit) * 100)) + "%");
        if (y > 1) {
          const double first = double(d.prevalence(j, 0, 1)) * d.MethodMix(j, VK_LAM, 0, 1) / 10000;
          const double D = double(d.prevalence(j, 0, y - 1)) * d.MethodMix(j, VK_LAM, 0, y) / 10000 - first;
          X = 2 * lamLoss * D / (double(d.prevalence(j, 0, y - 1)) * limit / 100 - first);
        }
      }
      d.PPIindex(j, y) = static_cast<float>(20 / (double(d.PPI(j, y)) + 18.5 + X));

      if (d.AbortionOption != 1) CalcVKTAR(p, z);
      if (y == 1 && needs) d.prevalence(j, 0, 1) = d.prevalence(j, 1, 1) + d.prevalence(j, 2, 1);
      const double abortionDenominator =
          double(d.TFR(j, z)) + 0.4 * (1 + double(d.prevalence(j, 0, z)) / 100) * d.TAR(j, z);
      d.AbortionIndex(j, y) =
          static_cast<float>(abortionDenominator != 0 ? d.TFR(j, z) / abortionDenominator : 1);
      d.SterilityIndex(j, y) = static_cast<float>((7.63 - 0.11 * d.Sterility(j, y)) / 7.3);
      if (y == 1) CalcVKBaseYear(p, j);

      switch (d.Goal) {
        case 1:
          CalcVKUnmetNeedGoalYear(p, y, j);
          break;
        case 2:
          CalcVKWantedTFRGoalYear(p, y, j);
          break;
        case 3:
          CalcVKPrevalenceGoalYear(p, y, j);
          break;
        case 4:
          CalcVKTFRGoalYear(p, y, j);
          break;
        default:
          break;
      }
    }
    if (byAge) {
      AggregateVKAgeGroups(p, y, FirstYearWomenInUnion(p, d, y));
      if (!TFRGoalFromPattern(d)) d.TFR(0, y) = TFRFromAgeRates(d, y);
    }
  }
}
