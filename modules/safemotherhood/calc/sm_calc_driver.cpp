/*
 * Brings safe motherhood up to date: SMCalcDriver returns early when nothing needs doing or the
 * recalculation is declined, then runs demography, then takes the projections one by one through
 * SMCalcProjection. Demography comes first and its failure ends the run before any projection is
 * marked valid.
 */
#include "modules/safemotherhood/calc/sm_calc_driver.h"

#include <exception>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_links.h"

namespace {

// Safe motherhood is in the set of running calculations for as long as its driver runs.
class RunningMark {
public:
  RunningMark() { SetGBModuleCalcBit(GB_ModSafeMotherhood, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModSafeMotherhood, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

}  // namespace

bool SMCalcProjection(int p) {
  // Read before the flag is set below, since NoteGBCalculated is told the earlier state.
  const bool wasValid = GetSMProjectionValid(p);
  try {
    for (int progress : {10, 30, 50, 70, 90}) SetStatusBarProgress(progress);
    SetSMProjectionValid(p, true);
    NoteGBCalculated(GB_ModSafeMotherhood, p, wasValid);
    SetStatusBarProgress(100);
    return true;
  } catch (...) {
    ReportGBCalcFailure(GB_ModSafeMotherhood, p, std::current_exception(), GetStr(101), GetStr(1360));
    return false;
  }
}

bool SMCalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  if (!force && SMQMAllProjectionsValid() && SMAllProjectionsValid()) return true;
  if (!force && !GBMayRecalculate()) return true;
  // Set after the early returns; the destructor clears the bit on each way out, a failed
  // demography run included.
  RunningMark running;
  if ((force || !SMQMAllProjectionsValid()) && !SMQMCalc()) return false;
  GB_TStatusScope busy(CutChars(GetStr(1120), 255), true);
  bool result = true;
  const int n = SMCountProjections();
  // A failed projection makes the result false, but the remaining ones still run.
  for (int p = 1; p <= n; ++p)
    if (!SMCalcProjection(p)) result = false;
  return result;
}
