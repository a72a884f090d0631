#include "modules/demography/module/qm_calc.h"

#include <exception>
#include <string>

#include "framework/calc_log.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/five_year_projection.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/module/qm_regional_output.h"
#include "platform/core/fpu.h"

namespace {

// The user sees message 500 only; the log keeps the cause and the calendar year the projection stood at.
void LogFailure(int p, const std::exception_ptr& e) {
  int year = 0;
  try {
    const int t = QMCalcYearIndex;
    if (t != 0) year = GetQMFirstYear(p) + (GetQMSingleYearProjection(p) ? t - 1 : 5 * (t - 1));
  } catch (...) {
  }
  WriteGBCalcLog(GetModuleName(GB_ModDemography), QMDataExists(p) ? GetQMFileName(p) : std::string(), year,
                 GBExceptionCause(e));
}

bool AIDSImpactActiveIn(int p) {
  GB_TModRec rec;
  GetGBModRec(p, GB_ModAIDSImpact, rec);
  return rec.Status == 1;
}

}  // namespace

bool QMCalcDriver(bool Force, uint8_t p) {
  if (!Force) {
    // Every open projection counts, also when p names one.
    if (QMAllProjectionsValid() && QMVKAllProjectionsValid() && QMCSAllProjectionsValid() &&
        QMHVAllProjectionsValid())
      return true;
    // A batch has nobody to answer (every question would answer 0), so it calculates without asking.
    if (GetGBReproject() && !GetGBHalvSchedActive() &&
        GBMessageDlg(GetStr(1489), GetStr(1508), GB_mkYesNo) != GB_mrYes)
      return true;
  }

  // These modules calculate the demography themselves as part of their run: they put their id into the
  // running set and call this driver forced, which then calculates here instead of handing over again.
  const GB_TModSet running = GetGBModuleCalcSet();
  if (QMVKModuleActive() && !running.Contains(GB_ModFamilyPlanning)) return QMVKCalcDriver(p);
  if (QMHVModuleActive() && !running.Contains(GB_ModHIVVaccine)) return QMHVCalcDriver(p);
  if (QMCSModuleActive() && !running.Contains(GB_ModChildSurvival)) return QMCSCalcDriver(p);

  GB_TStatusScope busy(GetStr(141), true);
  if (p != 0) return QMCalcProjection(p);
  bool result = true;
  const int n = QMCountProjections();
  for (int k = 1; k <= n; ++k)
    if (!QMCalcProjection(static_cast<uint8_t>(k))) result = false;  // the others are still calculated
  return result;
}

bool QMCalcProjection(uint8_t p) {
  RestoreGBFPUMask();
  bool ok = false;
  QMCalcYearIndex = 0;
  try {
    // Results being replaced are not valid until the whole calculation has succeeded.
    SetQMProjectionValid(p, false);
    if (GetQMSingleYearProjection(p)) {
      ok = QMProjectSingleYear(p);
    } else {
      QMProjectFiveYear(p);
      ok = true;
    }
    // The regional output is part of the calculation: it runs only on results that were calculated, and
    // a fault in it fails the projection like any other.
    if (ok && AIDSImpactActiveIn(p)) {
      QMFillRegionalOutput(p);
      plat::CheckFpFaults(GetStr(500));
    }
    if (ok) SetQMProjectionValid(p, true);
  } catch (...) {
    ok = false;
    LogFailure(p, std::current_exception());
  }
  if (!ok) {
    plat::FpFlagsGuard keep;
    GBMessageDlg(GetStr(500), GetStr(475), GB_mkOk);
  }
  return ok;
}
