/*
 * Forwards calls to three other modules through one shared record of function pointers, and splits
 * treatment inputs by sex. SetQMModuleLinks replaces the whole record at once; each forward tests
 * its own pointer before calling it, so a partly filled record works too. The by-sex functions do
 * not use the record: they read inputs and results through the accessors and divide a total in the
 * proportion of calculated values.
 */
#include "modules/demography/engine/qm_links.h"

#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"

namespace {

QM_TModuleLinks gLinks;

// Status 1 alone counts as active, and projection 1 is asked whichever projection the caller works
// on.
bool ActiveInProjection1(int module) {
  GB_TModRec rec;
  GetGBModRec(1, module, rec);
  return rec.Status == 1;
}

}  // namespace

void SetQMModuleLinks(const QM_TModuleLinks& links) {
  gLinks = links;
}
const QM_TModuleLinks& GetQMModuleLinks() {
  return gLinks;
}

void QMInputsChangedByModule(int p) {
  SetQMProjectionValid(p, false);
  // Results read from the data file no longer stand for the inputs either.
  SetQMResultsAsRead(p, false);
}

bool QMSingleYearOrRefuse(int p, int message) {
  if (GetQMSingleYearProjection(p)) return true;
  GBMessageDlg(GetStr(message), GetStr(1360), GB_mkOk);
  return false;
}

bool QMVKModuleActive() {
  return ActiveInProjection1(GB_ModFamilyPlanning);
}
bool QMAIDSModuleActive(int) {
  return ActiveInProjection1(GB_ModAIDSImpact);
}
bool QMHVModuleActive() {
  return ActiveInProjection1(GB_ModHIVVaccine);
}
bool QMCSModuleActive() {
  return ActiveInProjection1(GB_ModChildSurvival);
}

bool QMVKCalcDriver(uint8_t p) {
  return gLinks.VKCalcDriver && gLinks.VKCalcDriver(true, p);
}
bool QMHVCalcDriver(uint8_t p) {
  return gLinks.HVCalcDriver && gLinks.HVCalcDriver(true, p);
}
bool QMCSCalcDriver(uint8_t p) {
  return gLinks.CSCalcLivesSaved && gLinks.CSCalcLivesSaved(true, p);
}

bool QMVKAllProjectionsValid() {
  if (!QMVKModuleActive()) return true;
  // An active module whose hook is not set also counts as valid, so a missing hook never reports
  // stale results.
  return !gLinks.VKAllProjectionsValid || gLinks.VKAllProjectionsValid();
}
bool QMCSAllProjectionsValid() {
  if (!QMCSModuleActive()) return true;
  return !gLinks.CSAllProjectionsValid || gLinks.CSAllProjectionsValid();
}
bool QMHVAllProjectionsValid() {
  if (!QMHVModuleActive()) return true;
  return !gLinks.HVAllProjectionsValid || gLinks.HVAllProjectionsValid();
}

bool QMVKAgeGroupOptionIs2(int p) {
  return gLinks.GetVKAgeGroupOption && gLinks.GetVKAgeGroupOption(p) == 2;
}
uint8_t QMGetCSCovBYIndex(int p) {
  return gLinks.GetCSCovBYIndex ? gLinks.GetCSCovBYIndex(p) : 0;
}
double QMGetCSMR(int p, int rate, int year) {
  return gLinks.GetCSMR ? gLinks.GetCSMR(p, rate, year) : 0;
}
bool QMGetOldVerReCalcFlag() {
  return GetGBOldVerReCalcFlag();
}

namespace {

// Sum of a result over the adult age groups 4..last, by sex (index 0 = both sexes).
struct BySex {
  double v[3] = {0, 0, 0};
};

template <typename Getter>
BySex AdultSum(int p, int y, int last, Getter get) {
  // The sums start at 0 and stay there when last is below 4.
  BySex r;
  for (int sex = 1; sex <= 2; ++sex)
    for (int g = 4; g <= last; ++g) r.v[sex] += get(p, y, sex, g);
  r.v[0] = r.v[1] + r.v[2];
  return r;
}

double Pick(const BySex& b, int s) {
  if (s < 0 || s > 2) throw plat::ERangeError("Sex " + std::to_string(s) + " is outside 0..2");
  return b.v[s];
}

}  // namespace

double GetQMAdultARTBySex(int p, int y, int s, int last) {
  const BySex need = AdultSum(p, y, last, GetQMNeedFL);
  // A nonzero flag makes the input a percentage of need: 80 with a need of 500 gives 400.
  // Otherwise it is a head count shared by need: 300 with needs of 200 and 400 gives 100 and 200.
  if (GetQMHAARTPerNum(p, y) != 0) return GetQMHAART(p, y) / 100 * Pick(need, s);
  if (need.v[0] == 0) return 0;
  return GetQMHAART(p, y) * Pick(need, s) / need.v[0];
}

double GetQMAdult2ndLineARTBySex(int p, int y, int s, int last) {
  const BySex on = AdultSum(p, y, last, GetQMOnSL);
  if (GetQMHAART2ndlinePerNum(p, y) == 1) return Pick(on, s);
  // Guards the division below, which shares the entered number by these sums.
  if (on.v[0] == 0) return 0;
  return GetQMHAART2ndline(p, y) * Pick(on, s) / on.v[0];
}

double GetQMChildARTBySex(int p, int y, int s) {
  double n = GetQMChildTreatInputs(p, 2, y);
  // Flag 1 turns a percentage into a number before the split: 50 of 400 becomes 200.
  if (GetQMChildARTPerNum(p, y) == 1) n = n * GetQMChildARTCalc(p, 3, 0, y) / 100;
  const double total = GetQMChildARTCalc(p, 4, 0, y);
  if (total == 0) return n;
  return GetQMChildARTCalc(p, 4, s, y) * n / total;
}
