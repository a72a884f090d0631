/*
 * Projects a population by five-year steps with the cohort-component method, each time point built
 * from the one before. QMProjectFiveYear clears the results, settles fertility and survival, then
 * walks the years in order. Within a year the survivors come first, because births need the women
 * of that same year; totals follow the sign check. Urban and rural parts are split off only after
 * the national loop has finished. Failures leave as exceptions, and QMCalcYearIndex tells which
 * year was being worked.
 */
#include "modules/demography/engine/five_year_projection.h"

#include <string>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/engine/urban_rural.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/numeric.h"

float GetQMSurvRate5(int p, int t, int s, int g) {
  return static_cast<float>(QMData(p).SurvRate(g + 5, t, s));
}

namespace {

void SetProgress(float f) {
  QMCalcProgress = f;
  plat::FpFlagsGuard keep;
  SetStatusBarProgress(static_cast<int>(plat::Round(f * 100.0L)));
}

// Survivors of the period into groups 2..17 for sex s.
void Survivors(int p, TQMData& d, int t, int s) {
  // Survival is the mean of both time points, and the two migration values are averaged and taken
  // five times: 2 and 6 give M = 20. Migrants bear half the risk of dying. With 1000 people and S
  // = 0.9, D = 100 + 1 = 101 and the group ends at 919.
  for (int g = 2; g <= 16; ++g) {
    const float S = (GetQMSurvRate5(p, t, s, g) + GetQMSurvRate5(p, t - 1, s, g)) / 2;
    const float M = static_cast<float>((d.MigrRate(g, t, s) + d.MigrRate(g, t - 1, s)) * 5 / 2);
    const float D = static_cast<float>(d.Pop(g - 1, t - 1, s, 0) * (1 - S) + (1 - S) * M / 2);
    d.Pop(g, t, s, 0) = d.Pop(g - 1, t - 1, s, 0) + M - D;
    d.Deaths(t, g, s) += D;
  }
  // The open group has two sources with their own ratios: Sa for those arriving from group 16, Sb
  // for those already in it. Migrants take Sa.
  const float Sa = (GetQMSurvRate5(p, t - 1, s, 17) + GetQMSurvRate5(p, t, s, 17)) / 2;
  const float Sb = (GetQMSurvRate5(p, t - 1, s, 18) + GetQMSurvRate5(p, t, s, 18)) / 2;
  const float M = static_cast<float>((d.MigrRate(17, t, s) + d.MigrRate(17, t - 1, s)) * 5 / 2);
  const float D = static_cast<float>(d.Pop(16, t - 1, s, 0) * (1 - Sa) + d.Pop(17, t - 1, s, 0) * (1 - Sb) +
                                     (1 - Sa) * M / 2);
  d.Pop(17, t, s, 0) = d.Pop(16, t - 1, s, 0) + d.Pop(17, t - 1, s, 0) + M - D;
  d.Deaths(t, 17, s) += D;
}

// Births of the period (from the women of both time points) and the first group for sex s.
void BirthsAndFirstGroup(int p, TQMData& d, int t, int s) {
  // The births of both sexes together are summed only in the call for sex 2, so that call must
  // come before the one for sex 1, which just takes its share.
  if (s == 2) {
    for (int g = 4; g <= 10; ++g) {
      if (d.ASFR(t, 0) == 0 || d.ASFR(t - 1, 0) == 0) {
        d.Births(t, 0, 0) = 0;
      } else {
        // TFR times the group's share of ASFR is already births per woman over five years, so no
        // factor 5 is needed: TFR 3 and a share of 20 in 100 give 0.6.
        const double B = (d.Pop(g, t, 2, 0) * d.TFR[t] * d.ASFR(t, g) / d.ASFR(t, 0) +
                          d.Pop(g, t - 1, 2, 0) * d.TFR[t - 1] * d.ASFR(t - 1, g) / d.ASFR(t - 1, 0)) /
                         2;
        d.Births(t, 0, 0) += B;
      }
    }
  }
  d.Births(t, 0, s) = d.Births(t, 0, 0) * GetQMBirthSexShare(p, t, s);
  const float S = (GetQMSurvRate5(p, t - 1, s, 1) + GetQMSurvRate5(p, t, s, 1)) / 2;
  const float M = static_cast<float>((d.MigrRate(1, t, s) + d.MigrRate(1, t - 1, s)) * 5 / 2);
  const float D = static_cast<float>(d.Births(t, 0, s) * (1 - S) + (1 - S / 2) * M);
  d.Pop(1, t, s, 0) = d.Births(t, 0, s) + M - D;
  d.Deaths(t, 1, s) = D;
}

// A population that fell below 0 is no result: the calculation stops in that year, naming the age group
// and sex that fell furthest.
void CheckPopulationNotNegative(const TQMData& d, int t) {
  double lowest = 0;
  int group = 0, sex = 0;
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g)
      if (d.Pop(g, t, s, 0) < lowest) {
        lowest = d.Pop(g, t, s, 0);
        group = g;
        sex = s;
      }
  // No value was below 0; exactly 0 passes. Otherwise group 4, for example, is named 15-19.
  if (sex == 0) return;
  const std::string ages =
      group == 17 ? "80+" : std::to_string(5 * group - 5) + "-" + std::to_string(5 * group - 1);
  throw plat::ECalcError(GetStr(500), QMNegativePopulationText(ages, sex, lowest));
}

}  // namespace

void QMProjectFiveYear(int p) {
  TQMData& d = QMData(p);
  const int n = d.FinalIndex;
  plat::ClearFpFaults();
  QMCalcYearIndex = 1;
  for (int t = 2; t <= n; ++t) {
    // Births and deaths are built up with +=, so a repeated run would add to old results without
    // this. Index 1 is left alone, being the starting population.
    for (int s = 0; s <= 2; ++s) {
      d.Births(t, 0, s) = 0;
      for (int g = 0; g <= 17; ++g) {
        d.Deaths(t, g, s) = 0;
        for (int a = 0; a <= 2; ++a) d.Pop(g, t, s, a) = 0;
      }
    }
  }
  // ASFRNum 0 matches neither branch and keeps the ASFR values already stored.
  if (d.ASFRNum == -1) {
    if (!SetQMASFRFromCTASFR(p)) {
      plat::FpFlagsGuard keep;
      GBMessageDlg(GetStr(499), GetStr(475), GB_mkOk);
    }
  } else if (d.ASFRNum != 0) {
    SetQMASFRFromModelPattern(p);
  }
  if (!QMCSModuleActive()) {
    uint8_t ok = 0;
    InterpolateQMLifeTables(p, n, ok);
    // Without the model life table there are no survival ratios to project with.
    if (!ok) throw plat::ECalcError(GetStr(500));
  }
  plat::CheckFpFaults(GetStr(500));

  for (int t = 2; t <= n; ++t) {
    QMCalcYearIndex = t;
    Survivors(p, d, t, 2);
    Survivors(p, d, t, 1);
    BirthsAndFirstGroup(p, d, t, 2);
    BirthsAndFirstGroup(p, d, t, 1);
    CheckPopulationNotNegative(d, t);
    SumQMYearTotals(p, t);
    // The year loop fills the bar to 85 percent; with n = 21, t = 2 shows 8.
    SetProgress(static_cast<float>(static_cast<double>(t) / n * 0.85));
    plat::CheckFpFaults(GetStr(500));
  }

  EstimateQMFirstYearEvents(p);
  // The urban split needs a starting urban population for both sexes.
  if (d.Pop(0, 1, 1, 1) != 0 && d.Pop(0, 1, 2, 1) != 0) {
    ProjectQMUrbanTotals(p);
    ProjectQMUrbanAgeGroups(p);
  }
  for (int t = 2; t <= n; ++t)
    for (int g = 1; g <= 17; ++g)
      for (int a = 1; a <= 2; ++a) d.Pop(g, t, 0, a) = d.Pop(g, t, 1, a) + d.Pop(g, t, 2, a);
  plat::CheckFpFaults(GetStr(500));
  SetProgress(0);
  QMCalcYearIndex = 0;
}
