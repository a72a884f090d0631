/*
 * Passes the core's questions to demography and child survival on to their accessors, converts
 * between calendar years and year indexes, and counts or sums over regions and delivery channels.
 * The core's year getters and display fitting go through OQIndexToYear, where index 1 is the
 * projection's first year. Nothing is stored here, so an answer follows the data as it stands at
 * the call.
 */
#include "modules/healthsystem/core/oq_links.h"

#include <cmath>
#include <string>

#include "framework/gb_types.h"
#include "framework/router.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/array.h"
#include "platform/core/errors.h"

bool OQQMAllProjectionsValid() {
  return QMAllProjectionsValid();
}

double GetOQQMTotalPop(int p, int t) {
  return GetQMPop(p, t, 0, 0, 0);
}

bool OQRunQMCalc(int p) {
  return QMCalcDriver(true, static_cast<uint8_t>(p));
}

int32_t GetOQCSBaseYear(int p) {
  // The index counts from child survival's own first year, not the core's, so index 1 gives that
  // year itself.
  return GetCSImpactBYIndex(p) + GetCSFirstYear(p) - 1;
}

bool OQCSActive(int p) {
  return IsModuleActive(p, GB_ModChildSurvival) && CSDataExists(p);
}

int32_t GetOQFirstYrOXA(int p) {
  return OQIndexToYear(p, GetOQFirstYrOXAIndex(p));
}
int32_t GetOQFinalYrCosting(int p) {
  return OQIndexToYear(p, GetOQFinalYrCostingIndex(p));
}
int32_t GetOQFinalYrHealthSys(int p) {
  return OQIndexToYear(p, GetOQFinalYrHealthSysIndex(p));
}
GB_TYearSpan OQFitAnalysisYears(int first, int final) {
  if (!OQDataExists(1)) return {first, final};
  return GBFitDisplayYears(first, final, GetOQFirstYrOXA(1), GetOQFinalYrHealthSys(1));
}
GB_TYearSpan OQFitCostingYears(int first, int final) {
  if (!OQDataExists(1)) return {first, final};
  return GBFitDisplayYears(first, final, GetOQFirstYrOXA(1), GetOQFinalYrCosting(1));
}
int32_t OQIndexToYear(int p, int t) {
  return t + GetOQFirstYear(p) - 1;
}

uint8_t OQYearToIndex(int p, int32_t year) {
  // Subtracting in 64 bits keeps an extreme year from overflowing before the range check. With
  // first year 2010, 2030 gives 21 and 2009 gives 0, which is still accepted.
  const int64_t index = int64_t{year} - GetOQFirstYear(p) + 1;
  if (index < 0 || index > 255)
    throw plat::ERangeError("Year " + std::to_string(year) + " lies outside the projection's year indexes");
  return static_cast<uint8_t>(index);
}

bool IVUsesDelivChanLevel(int p, int slot, int level) {
  // These bounds form an empty range: should the call leave them as they are, the loop does not
  // run and the answer is false.
  int first = 0, last = -1;
  GetDelivChanRange(level, first, last);
  for (int c = first; c <= last; ++c)
    if (GetOQIVDelivChan(p, slot, c) != 0) return true;
  return false;
}

uint8_t GetOQNumSelectedRegions(int p) {
  uint8_t n = 0;
  const int regions = GetOQNumRegions(p);
  for (int r = 1; r <= regions; ++r)
    if (GetOQRegionSelected(p, r)) ++n;
  return n;
}

double GetOQRegionPopPercSum(int p, int k) {
  double sum = 0;
  const int regions = GetOQNumRegions(p);
  for (int r = 1; r <= regions; ++r) sum += GetOQRegionPopPerc(p, r, k);
  return sum;
}

bool OQRegionSharesAddUp(int p) {
  // Without this line an empty list would sum to 0 and fail the comparison with 100.
  if (GetOQNumRegions(p) == 0) return true;
  // Both years must pass: 50 + 30 + 19.98 is 0.02 off and fails, while a sum of 99.995 passes.
  for (int k = 1; k <= 2; ++k)
    if (std::fabs(GetOQRegionPopPercSum(p, k) - 100) > 0.01) return false;
  return true;
}
