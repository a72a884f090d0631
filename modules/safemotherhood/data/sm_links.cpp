/*
 * Passes the safe-motherhood module's requests on to the demography and family planning, testing
 * that projection p has their data before reading any. The country ratio comes through a function
 * pointer that SetSMCountryMMRSource and GetSMCountryMMR share; it starts null, and until it is
 * set no projection gets a ratio.
 */
#include "modules/safemotherhood/data/sm_links.h"

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"

bool SMQMAllProjectionsValid() {
  return QMAllProjectionsValid();
}

bool SMQMCalc() {
  return QMCalcDriver(true, 0);
}

float GetSMVKPACOutput25(int p, int t) {
  // Safe motherhood declares no dependency on family planning, whose data exist only while it is active.
  return VKDataPresent(p) ? GetVKPACOutputs(p, 25, t) : 0.0f;
}

float GetSMVKBirths(int p, int t) {
  if (VKDataPresent(p)) return GetVKBirths(p, 0, t);
  if (QMDataExists(p)) return static_cast<float>(GetQMScaler(p) * GetQMBirths(p, t, 0, 0));
  return 0.0f;
}

namespace {

SM_TCountryMMRSource& CountryMMRSource() {
  static SM_TCountryMMRSource source = nullptr;
  return source;
}

}  // namespace

void SetSMCountryMMRSource(SM_TCountryMMRSource source) {
  CountryMMRSource() = source;
}

bool GetSMCountryMMR(int p, double& mmr) {
  if (!QMDataExists(p) || !CountryMMRSource()) return false;
  const GB_TTarnquilData rec = GetQMTarnquilData(p);
  // Both bounds are exclusive: 0 and 100000 are refused. Use mmr only after true, since a refused
  // value may already be in it.
  return rec.TarnquilOn && CountryMMRSource()(rec.CountryCode, mmr) && mmr > 0 && mmr < 100000;
}
