#include "modules/familyplanning/handler/vk_tarnquil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "platform/core/errors.h"

namespace {

constexpr int kFields = 21;
constexpr int kMethods = 11;
// The method whose prevalence fields F6..F16 give.
constexpr int kMethodOfField[kMethods] = {7, 4, 3, 1, 2, 5, 6, VK_LAM, 10, 11, 9};

// Thrown inside the build when a division has no divisor: the inputs are then left as they were.
struct TNoDivisor {};

double Divide(double a, double b) {
  if (b == 0 || !std::isfinite(b)) throw TNoDivisor{};
  const double q = a / b;
  if (!std::isfinite(q)) throw TNoDivisor{};
  return q;
}

// Everything the build stores, worked out first; year arrays are indexed by year index - 1 and hold the
// single-precision values the inputs take.
struct TBuild {
  int SurveyYear = 0;
  int s = 1;                      // year index of the survey year
  double MM[VK_MaxMethod + 1]{};  // method mix of the eleven methods, percent
  bool On[VK_MaxMethod + 1]{};    // methods in use after the build
  std::vector<float> AE, Union, Prevalence, Unmet;
  float TARs = 0;  // abortion rate of the survey year
  float AI = 0;    // abortion index (every year)
  double TFRs = 0;
};

TBuild Work(int p, const std::vector<double>& F, int first, int final, int n) {
  const auto field = [&](int i) { return F[static_cast<size_t>(i - 1)]; };
  const TVKData& d = VKData(p);
  TBuild b;

  // The survey year inside the projection's years.
  const double y = std::trunc(field(3));
  b.SurveyYear = y < first ? first : y > final ? final : static_cast<int>(y);
  b.s = b.SurveyYear - first + 1;
  plat::CheckRange(b.s, 1, n);

  // Prevalence by method and in total; LAM is not taken from the table.
  double prev[VK_MaxMethod + 1]{};
  double S = 0;
  for (int i = 0; i < kMethods; ++i) {
    const int m = kMethodOfField[i];
    prev[m] = m == VK_LAM ? 0 : field(6 + i);
    S += prev[m];
  }
  double E = 0;
  for (int m = 1; m <= VK_MaxMethod; ++m) b.On[m] = d.Methods[m] != 0;
  for (int m : kMethodOfField) {
    b.MM[m] = S == 0 ? 0 : 100 * prev[m] / S;
    if (b.MM[m] > 0) {
      b.On[m] = true;
      E += d.effectiveness(0, m, 1) * b.MM[m];
    }
  }
  E /= 100;
  const double u = S / 100;
  const double unionPct = field(17) + field(18);
  const float abortionPct = static_cast<float>(field(21));

  b.AE.resize(static_cast<size_t>(n));
  b.Union.resize(static_cast<size_t>(n));
  b.Prevalence.resize(static_cast<size_t>(n));
  b.Unmet.resize(static_cast<size_t>(n));
  const auto at = [](std::vector<float>& v, int t) -> float& { return v[static_cast<size_t>(t - 1)]; };
  b.TFRs = GetQMTFR(p, b.s);

  for (int t = 1; t <= n; ++t) {
    // Mix-weighted effectiveness over the methods in use but LAM; methods in use before keep their mix.
    double mixSum = 0, effSum = 0;
    for (int m = 1; m < VK_LAM; ++m) {
      if (!b.On[m]) continue;
      const bool fromTable =
          std::find(std::begin(kMethodOfField), std::end(kMethodOfField), m) != std::end(kMethodOfField);
      const float mix = fromTable ? static_cast<float>(b.MM[m]) : d.MethodMix(0, m, 0, t);
      mixSum += mix;
      effSum += d.effectiveness(0, m, t) * mix;
    }
    at(b.AE, t) = static_cast<float>(Divide(effSum, mixSum));
    at(b.Union, t) = static_cast<float>(unionPct);

    // Unmet need: the survey's up to the survey year, then less every point prevalence gained since.
    double U = t <= b.s ? field(20) : at(b.Unmet, b.s) - (at(b.Prevalence, t - 1) - at(b.Prevalence, b.s));
    if (U < 0) U = 0;
    at(b.Unmet, t) = static_cast<float>(U);

    // Abortions of the survey year, from the first year's effectiveness and unmet need.
    const double e1 = at(b.AE, 1), u1 = at(b.Unmet, 1), a1 = abortionPct;
    const double A = 1 - 1.08 * u * e1;
    const double B = 1 - 1.08 * u;
    const double D = 1 - 1.08 * (S + u1) / 100 * e1;
    const double C = ((1 - Divide(B, A)) + (1 - Divide(D, A))) * a1 / 100;
    b.TARs = static_cast<float>(Divide(b.TFRs, 1 - C) * C);
    b.AI = static_cast<float>(Divide(b.TFRs, b.TFRs + b.TARs * (u + 1) * 0.4));

    // The prevalence whose contraception index follows the demography's TFR relative to the survey year.
    const double TFRt = GetQMTFR(p, t);
    const double W = Divide(b.AI * Divide(TFRt, b.TFRs), b.AI);
    double Q = Divide((1 - W) + 1.08 * W * u * E, 1.08 * E);
    if (Q < 0) {
      // The TFR rises more than an end of contraceptive use explains: more women in union instead.
      const double K = Divide(TFRt * (1 - 1.08 * u * E), b.TFRs);
      const double piu = unionPct * K;
      at(b.Union, t) = static_cast<float>(piu >= 100 ? 100 : piu);
      Q = 0;
    }
    at(b.Prevalence, t) = static_cast<float>(100 * Q);
  }
  return b;
}

void Apply(int p, const TBuild& b, const std::vector<double>& F, int n) {
  const auto field = [&](int i) { return F[static_cast<size_t>(i - 1)]; };
  TVKData& d = VKData(p);
  d.Goal = 3;
  d.AgeGroupOption = 1;
  d.AbortionOption = 2;
  d.NeedOption = 0;
  d.Sources[1] = GetStr(637);
  d.num_of_sources = 1;
  d.WZSurveyyear = b.SurveyYear;
  d.WZCalibration = true;
  for (int m = 1; m <= VK_MaxMethod; ++m) d.Methods[m] = b.On[m] ? 1 : 0;
  for (int t = 1; t <= n; ++t) {
    const size_t i = static_cast<size_t>(t - 1);
    for (int m : kMethodOfField) d.MethodMix(0, m, 0, t) = static_cast<float>(b.MM[m]);
    d.AverageEffectiveness(0, 0, t) = b.AE[i];
    for (int m = 1; m <= VK_MaxMethod; ++m)
      if (b.On[m]) d.SourceMix(m, 1, t) = 100;
    d.PercentInUnion(0, t) = b.Union[i];
    d.PPI(0, t) = static_cast<float>(field(19));
    d.Sterility(0, t) = static_cast<float>(field(4));
    d.prevalence(0, 0, t) = b.Prevalence[i];
    d.UnmetNeed(0, 0, t) = b.Unmet[i];
    d.AbortionPercent(0, t) = static_cast<float>(field(21));
    d.TAR(0, b.s) = b.TARs;
    d.AbortionIndex(0, b.s) = b.AI;
    d.AbortionIndex(0, t) = b.AI;
    d.WZSurveyYearTFR = b.TFRs;
  }
}

VK_TCountryMortalitySource& MortalitySource() {
  static VK_TCountryMortalitySource source = nullptr;
  return source;
}

// The base values of the child-survival and maternal results from the country's mortality, when it is
// known.
void ApplyMortality(int p, int countryCode) {
  VK_TCountryMortality m;
  if (!MortalitySource() || !MortalitySource()(countryCode, m)) return;
  TVKData& d = VKData(p);
  d.ChilSurvInputs[2] = static_cast<float>(m.InfantMortality);
  d.ChilSurvInputs[3] = static_cast<float>(m.UnderFiveMortality);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    d.PACInputs(4, y) = static_cast<float>(m.MaternalMortalityRatio);
    d.PACInputs(5, y) = static_cast<float>(m.AbortionMaternalDeaths);
  }
}

}  // namespace

void SetVKCountryMortalitySource(VK_TCountryMortalitySource source) {
  MortalitySource() = source;
}

std::string VKTarnquilCountryName(int countryCode) {
  std::string name;
  try {
    GetTarnquilCountryName(countryCode, name);
  } catch (const plat::EError&) {
    // A country list that cannot be read still leaves the code to name the country by.
    name = std::to_string(countryCode);
  }
  return name;
}

bool LoadTarnquilVKData(int p) {
  GB_TTarnquilData rec;
  GetPrjTarnquilData(p, rec);
  const int first = GetGBFirstYear(), final = GetGBFinalYear();
  const int n = VKData(p).FinalIndex;
  std::vector<double> F;
  try {
    if (!ReadTarnquilCountryFields(WZ_FamilyPlanningFile, rec.CountryCode, kFields, F)) return true;
  } catch (const ETarnquilTableError& e) {
    GBMessageDlg(GetStr(1363) + " " + e.FileName + ". " + e.Reason, GetStr(1360), GB_mkOk);
    return false;
  }
  TBuild b;
  try {
    b = Work(p, F, first, final, n);
  } catch (const TNoDivisor&) {
    GBMessageDlg(GetStr(3950) + " " + VKTarnquilCountryName(rec.CountryCode), GetStr(1360), GB_mkOk);
    return false;
  }
  Apply(p, b, F, n);
  try {
    ApplyMortality(p, rec.CountryCode);
  } catch (const plat::EError& e) {
    // The family-planning inputs stand; the mortality ones keep what they held.
    GBMessageDlg(GetStr(1363) + " " + e.Message(), GetStr(1360), GB_mkOk);
  }
  return true;
}
