/*
 * Brings the demography up to date, then marks each allocation projection valid in turn.
 * JYCalcDriver decides whether anything has to run, and JYCalcProjection handles one projection
 * and turns an exception into a message and a false result.
 */
#include "modules/safemotherhood/allocation/jy_calc_driver.h"

#include <exception>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/jy_links.h"

namespace {

// The allocation module is in the set of running calculations for as long as its driver runs, as every
// other module's driver marks itself.
class RunningMark {
public:
  RunningMark() { SetGBModuleCalcBit(GB_ModAllocation, true); }
  // Clearing the bit in the destructor covers the early return after a failed demography as well.
  ~RunningMark() { SetGBModuleCalcBit(GB_ModAllocation, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

}  // namespace

bool JYCalcProjection(int p) {
  // Read before the flag is set below; afterwards it would be true whatever the earlier state.
  const bool wasValid = GetJYProjectionValid(p);
  try {
    for (int progress : {10, 30, 50, 70, 90}) SetStatusBarProgress(progress);
    SetJYProjectionValid(p, true);
    NoteGBCalculated(GB_ModAllocation, p, wasValid);
    SetStatusBarProgress(100);
    return true;
  } catch (...) {
    ReportGBCalcFailure(GB_ModAllocation, p, std::current_exception(), GetStr(15), GetStr(1360));
    return false;
  }
}

bool JYCalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  RestoreGBFPUMask();
  if (!force && JYDemographyValid() && JYAllProjectionsValid()) return true;
  // Declining returns true, so callers cannot take true as proof that the results are current.
  if (!force && !GBMayRecalculate()) return true;
  RunningMark running;
  // A forced run recalculates even a valid demography. If that fails, no projection is marked.
  if ((force || !JYDemographyValid()) && !JYCalcDemography()) return false;
  GB_TStatusScope busy(CutChars(GetStr(2), 255), true);
  // One failed projection makes the result false, but the loop still goes on to the rest.
  bool result = true;
  const int n = JYCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!JYCalcProjection(p)) result = false;
  return result;
}
