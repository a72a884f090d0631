#include "modules/aidsimpact/engine/zr_calc.h"

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/engine/running_mark.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/engine/zr_orphans.h"
#include "modules/demography/engine/qm_labels.h"
#include "platform/core/finite.h"
#include "platform/core/fpu.h"

namespace {

// A failed calculation may have left infinities or values that are not numbers in projection p's data: they
// are set to 0, so a save after the failure still works. The results stay marked as not calculated. Every
// real of the data object is looked at, inputs too: a value that is not finite is wrong wherever it stands.
void ClearNonFiniteValues(int p) {
  if (p < 1 || p > GB_MaxProjections || !ZRDataExists(p)) return;
  TZrData& d = ZRData(p);
#define ZR_CLEAR_YEAR_ARRAY(F, def) plat::ClearNonFinite(d.F);
  ZR_YEAR_ARRAYS(ZR_CLEAR_YEAR_ARRAY)
#undef ZR_CLEAR_YEAR_ARRAY
  plat::ClearNonFinite(d.DualOrphans, d.RiskPopOrphans, d.YoungAdultDeaths, d.AIDSorphans, d.Orphans,
                       d.TotalOrphans, d.AgeLastBDay, d.AllAIDSOrph, d.NewOrphans, d.NewOrphanAgeLastBDay,
                       d.TotalNewOrphans, d.AllAIDSNewOrph, d.PercPopUndernourished);
}

}  // namespace

bool ZRCalcDriver(bool force, uint8_t p) {
  GB_TCalcRun calculation(force);
  GetGBFPUMask();
  if (!force) {
    if (ZRDemographyValid() && ZRAllProjectionsValid()) return true;
    if (!GBMayRecalculate()) return true;
  }
  if (force || !ZRDemographyValid()) {
    if (!ZRCalcDemography(p)) return false;
  }

  GB_TStatusScope busy(QMShortStr(GetStr(18)), true);
  TRunningCalculationMark running(GB_ModAIDSImpact);
  if (p != 0) return ZRCalcProjection(p);
  // Every projection is calculated, also after a failure; the answer is false when any of them failed.
  bool result = true;
  const int n = ZRCountProjections();
  for (int i = 1; i <= n; ++i) {
    if (!ZRCalcProjection(static_cast<uint8_t>(i))) result = false;
    SetStatusBarProgress(i * 100 / n);
  }
  return result;
}

bool ZRCalcProjection(uint8_t p) {
  GB_TCalcRun calculation;
  const bool wasValid = GetZRProjectionValid(p);
  try {
    // Results being replaced are not valid until the whole calculation has succeeded.
    SetZRProjectionValid(p, false);
    plat::ClearFpFaults();
    ZRCalcHealthResults(p);
    plat::CheckFpFaults(GetStr(99));
    ZRCalcOrphans(p);
    plat::CheckFpFaults(GetStr(99));
    SetZRProjectionValid(p, true);
    NoteGBCalculated(GB_ModAIDSImpact, p, wasValid);
    return true;
  } catch (...) {
    plat::ClearFpFaults();
    ClearNonFiniteValues(p);
    ReportGBCalcFailure(GB_ModAIDSImpact, p, std::current_exception(), GetStr(99), GetStr(1360));
    return false;
  }
}

void ZRCalcHealthResults(int p) {
  const int n = GetZRFinalIndex(p);
  for (int y = 1; y <= n; ++y) {
    const float aids = ZRAIDS(p, y, 0, 0);
    const float hospitalized = GetZRPercentAIDShospitalized(p, y);

    const float perPatient = GetZRHealthExpPerAIDSpatient(p, y);
    SetZRAIDScareExpenditure(p, y, perPatient != 0 ? aids * hospitalized / 100 * perPatient : 0);

    const float budget = GetZRMOHbudget(p, y);
    SetZRPercentMOHbudgetForAIDS(p, y, budget != 0 ? GetZRAIDScareExpenditure(p, y) * 100 / budget : 0);

    const float bedDays = GetZRBedDaysPerPatient(p, y);
    SetZRHospitalBedDaysNeeded(p, y, bedDays != 0 ? aids * hospitalized / 100 * bedDays : 0);

    const float capacity = GetZRBedCapacityFactor(p, y) * GetZRHospitalBeds(p, y) * 365;
    SetZRPercentHospitalBedsNeeded(p, y,
                                   capacity != 0 ? GetZRHospitalBedDaysNeeded(p, y) / capacity * 100 : 0);

    // One birth cohort (a fifth of the children aged 0-4) times the share not protected: the unvaccinated
    // and the vaccine failures.
    const float under5 = ZRPop(p, y, 0, 0, 1);
    const float v = GetZRPropVaccinatedForMeasles(p, y);
    const float e = GetZRMeaslesVaccineEfficacy(p, y);
    SetZRChildMeaslesCases(p, y, under5 / 5 * (1 - v + (1 - e) * v));
    SetZRChildMeaslesDeaths(p, y, GetZRMeaslesCaseFatalityRate(p, y) * GetZRChildMeaslesCases(p, y));

    SetZRChildMalariaCases(p, y, GetZRMalariaEpisodesPerYear(p, y) * under5);
    SetZRChildMalariaDeaths(p, y, GetZRMalariaCaseFatalityRate(p, y) * GetZRChildMalariaCases(p, y));

    SetZRChildAIDSdeaths(p, y, ZRAIDS(p, y, 0, 1));

    // Ages 15 and over: the whole population (infected or not) and the HIV-positive.
    float pop15 = 0, hiv15 = 0;
    for (int g = 4; g <= 17; ++g) {
      pop15 += ZRPop(p, y, 0, 0, g);
      hiv15 += ZRHIV(p, y, 0, g);
    }
    SetZRTBcases(p, y,
                 GetZRTBincidenceNoHIV(p, y) / 1000 * pop15 +
                     GetZRPercentLatentTB(p, y) / 100 * hiv15 * GetZRTBHIVincidence(p, y) / 100);

    SetZRYoungAdultDeaths(p, 0, y, ZRAdultDeaths(p, y));
  }
}
