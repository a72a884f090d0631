/*
 * Routes intervention costing's calls to demography, family planning, child survival and the
 * country record through one replaceable table of functions. The table starts as ICDefaultLinks
 * builds it, SetICLinks swaps it whole, and the IC_ functions look up their entry anew at each
 * call. An empty family planning entry reads as inactive or zero; the other entries go through
 * Need, which throws when one is empty.
 */
#include "modules/healthsystem/interventioncosting/ic_links.h"

#include "framework/gb_types.h"
#include "framework/router.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "platform/core/errors.h"

namespace {

// Built on first use, so callers do not depend on the order in which static objects are
// initialized.
IC_TLinks& Links() {
  static IC_TLinks links = ICDefaultLinks();
  return links;
}

template <typename F>
const F& Need(const F& f, const char* what) {
  if (!f) throw plat::EError(std::string("Intervention costing has no link to ") + what);
  return f;
}

}  // namespace

// Assigns no VKMWRA or VKPregnancies; while these are empty their getters answer 0, even with
// family planning active.
IC_TLinks ICDefaultLinks() {
  IC_TLinks l;
  l.QMAllProjectionsValid = [] { return QMAllProjectionsValid(); };
  // The cast keeps only the low 8 bits: p must lie in 0 to 255, since 256 would become 0.
  l.QMCalcDriver = [](int p) { return QMCalcDriver(false, static_cast<uint8_t>(p)); };
  l.Births = [](int p, int y) { return GetQMBirths(p, y, 0, 0); };
  l.SumPopAges = [](int p, int y, int a1, int a2) { return QMSumPopAges(p, y, 0, 0, a1, a2); };
  l.Scaler = [](int p) { return GetQMScaler(p); };
  l.TotalPop = [](int p, int y) { return GetQMPop(p, y, 0, 0, 0); };
  l.VKModuleActive = [] { return IsModuleActive(1, GB_ModFamilyPlanning); };
  // Child survival is not among the module's dependencies: a projection without it has no coverage and
  // no deaths averted (the calculation and the coverage form must not fail on its missing data).
  l.CSCoverage = [](int p, int n, int y) { return CSDataExists(p) ? GetCSCoverage(p, n, 0, y) : 0.0; };
  l.CSPercDeathsAvtdSeqP = [](int p, int c, int y) {
    return CSDataExists(p) ? GetCSPercDeathsAvtdSeqP(p, c, 0, y) : 0.0;
  };
  // False without child survival data, which tells a missing coverage from a real 0.0.
  l.CSCoverageValid = [](int p, int n) { return CSDataExists(p) && GetCSCoverageValid(p, n, 0); };
  l.CountryCode = [](int p) {
    GB_TTarnquilData rec;
    GetPrjTarnquilData(p, rec);
    return static_cast<int>(rec.CountryCode);
  };
  return l;
}

// Nothing is merged: to change one entry, alter a copy of GetICLinks() and pass that.
void SetICLinks(IC_TLinks links) {
  Links() = std::move(links);
}
const IC_TLinks& GetICLinks() {
  return Links();
}

bool IC_QMAllProjectionsValid() {
  return Need(Links().QMAllProjectionsValid, "the demography")();
}

bool IC_QMCalcDriver(int p) {
  return Need(Links().QMCalcDriver, "the demography's calculation")(p);
}
float IC_GetQMBirths(int p, int y) {
  return static_cast<float>(Need(Links().Births, "the demography's births")(p, y));
}
// A reversed age range gives 0 before any link is needed. The product is taken in double and
// narrowed once: a sum of 2500 with a scaler of 1000 gives 2500000.
float IC_GetQMPopAges(int p, int y, int a1, int a2) {
  if (a2 < a1) return 0.0f;
  const double sum = Need(Links().SumPopAges, "the demography's population")(p, y, a1, a2);
  return static_cast<float>(sum * Need(Links().Scaler, "the demography's scaler")(p));
}
// Unlike IC_GetQMPopAges, applies no scaler to what the link returns.
double IC_GetQMTotalPop(int p, int y) {
  return Need(Links().TotalPop, "the demography's population")(p, y);
}
bool ICVKModuleActive() {
  return Links().VKModuleActive && Links().VKModuleActive();
}
// The module test comes first, so the link is not called while family planning is inactive.
double IC_GetVKMWRA(int p, int y) {
  if (!ICVKModuleActive() || !Links().VKMWRA) return 0.0;
  return Links().VKMWRA(p, y);
}
double IC_GetVKPregnancies(int p, int y) {
  if (!ICVKModuleActive() || !Links().VKPregnancies) return 0.0;
  return Links().VKPregnancies(p, y);
}
double IC_GetCSCoverage(int p, int n, int y) {
  return Need(Links().CSCoverage, "child survival")(p, n, y);
}
double IC_GetCSPercDeathsAvtdSeqP(int p, int c, int y) {
  return Need(Links().CSPercDeathsAvtdSeqP, "child survival")(p, c, y);
}
bool IC_GetCSCoverageValid(int p, int n) {
  return Need(Links().CSCoverageValid, "child survival")(p, n);
}
int IC_GetCountryCode(int p) {
  return Need(Links().CountryCode, "the demography's country")(p);
}
