/*
 * Joins child survival to the demography and family-planning modules. Demography figures are read
 * by direct calls, with small changes of index, argument order or number type on the way.
 * Family-planning figures and country names go through a shared set of hooks installed by
 * SetCSLinkHooks; while a hook is empty, its reader returns 0 or an empty name. Writes to the
 * demography go through setters that report a change only when the value differs, so that storing
 * the same value again does not call for a new calculation.
 */
#include "modules/childsurvival/engine/cs_links.h"

#include <utility>

#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"

namespace {

CS_TLinkHooks& Hooks() {
  static CS_TLinkHooks hooks;
  return hooks;
}

// Module status is read from projection 1 whatever projection the caller works on, so projection
// 1's record decides for them all.
bool ActiveInProjection1(int m) {
  GB_TModRec rec;
  GetGBModRec(1, m, rec);
  return rec.Status == 1;
}

}  // namespace

// Replaces the whole set: a hook left empty in the new set is no longer available, even if it was
// installed before.
void SetCSLinkHooks(CS_TLinkHooks hooks) {
  Hooks() = std::move(hooks);
}

const CS_TLinkHooks& GetCSLinkHooks() {
  return Hooks();
}

bool CSQMAllProjectionsValid() {
  return QMAllProjectionsValid();
}

// The projection number is narrowed to one byte, so P must lie within 0..255.
bool CSRunQMCalc(int P) {
  return QMCalcDriver(true, static_cast<uint8_t>(P));
}

bool CSQMSingleYearCheck(int P) {
  return QMSingleYearOrRefuse(P, 580);
}

void CSInterpolateQMLifeTables(int P) {
  uint8_t ok = 0;
  InterpolateQMLifeTables(P, GetQMFinalIndex(P), ok);
}

// A projection that is not valid is left alone, its as-read mark included. For a valid one the
// results are marked as read and the valid mark is then taken away.
void CSQMToCalculateAgain(int P) {
  if (!GetQMProjectionValid(P)) return;
  SetQMResultsAsRead(P, true);
  SetQMProjectionValid(P, false);
}

bool CS_ReadQMModelLifeTable(int P, TQMLifeTable& Table, int& Columns) {
  return ReadQMModelLifeTable(P, Table, Columns);
}

bool CSAidsModuleActive() {
  return ActiveInProjection1(GB_ModAIDSImpact);
}

bool CSVKModuleActive() {
  return ActiveInProjection1(GB_ModFamilyPlanning);
}

// The sum over the ages is multiplied by the projection's scaler in double and narrowed to float
// only at the end, which leaves about seven significant digits.
float CS_GetQMScaledPop(int P, int Y, int area, int S, int firstAge, int lastAge) {
  return static_cast<float>(QMSumPopAges(P, Y, area, S, firstAge, lastAge) * GetQMScaler(P));
}

float CS_GetQMBirths(int P, int Y, int motherAgeGroup, int S) {
  return static_cast<float>(GetQMBirths(P, Y, motherAgeGroup, S));
}

// Takes the sex before the year, unlike CS_GetQMIMR below. Both are plain ints, so a swapped call
// compiles without a warning.
double CS_GetQMU5MR(int P, int S, int Y) {
  return QMIndCMRWithAIDS(P, Y, S);
}
double CS_GetQMIMR(int P, int Y, int S) {
  return QMIndIMRWithAIDS(P, Y, S);
}
double CS_GetQMAIDSDeaths(int P, int Y, int ageGroup, int S) {
  return GetQMAIDSDeaths(P, Y, ageGroup, S);
}
// Adds sexes 1 and 2 itself, from two separate reads.
double CS_GetQMDeathsBothSexes(int P, int Y, int age) {
  return GetQMDeathsByAge(P, Y, age, 1) + GetQMDeathsByAge(P, Y, age, 2);
}
double CS_GetQMAidsDeathsByAge(int P, int Y, int age, int S) {
  return GetQMAidsDeathsByAge(P, Y, age, S);
}
double CS_GetQMPop(int P, int Y, int S, int ageGroup) {
  return GetQMPop(P, Y, 0, S, ageGroup);
}
double CS_GetQMCMR(int P, int Y, int S) {
  return GetQMCMR(P, Y, S);
}
// Reads the stored input that CS_SetQMIMR writes, whereas CS_GetQMIMR gives the indicator with
// AIDS.
double CS_GetQMIMRBySex(int P, int Y, int S) {
  return GetQMIMR(P, Y, S);
}
double CS_GetQMLE(int P, int Y, int S) {
  return GetQMLE(P, Y, S);
}
// The range depends on the projection's own life table file, so its name is fetched first and
// handed on.
bool CS_GetQMCalcLERange(int P, double& Low, double& High) {
  std::string own;
  GetQMLifeTableFileName(P, 10, own);
  return GetQMCalcLERange(own, Low, High);
}
// The demography's index is one above the age: age 0 reads entry 1. CS_SetQMSurvRate uses the same
// shift, and the two must stay alike.
double CS_GetQMSurvRate(int P, int Y, int S, int age) {
  return GetQMSurvRate(P, Y, S, age + 1);
}
double CS_GetQMTFR(int P, int Y) {
  return GetQMTFR(P, Y);
}
double CS_GetQMASFR(int P, int Y, int motherAgeGroup) {
  return GetQMASFR(P, Y, motherAgeGroup);
}
double CS_GetQMChildOnPMTCT(int P, int Y) {
  return GetQMChildOnPMTCT(P, Y);
}
double CS_GetQMChildNeedPMTCT(int P, int Y) {
  return GetQMChildNeedPMTCT(P, Y);
}
double CS_GetQMChildARTCalc(int P, int row, int S, int Y) {
  return GetQMChildARTCalc(P, row, S, Y);
}
double CS_GetQMDisHIVPreg(int P, int regimen, int j, int Y) {
  return GetQMDisHIVPreg(P, regimen, j, Y);
}
double CS_GetQMChildTreatInputs(int P, int row, int Y) {
  return GetQMChildTreatInputs(P, row, Y);
}
void CS_GetQMTarnquilData(int P, GB_TTarnquilData& rec) {
  rec = GetQMTarnquilData(P);
}
void CS_GetCountryName(int code, std::string& result) {
  result = Hooks().GetTarnquilCountryName ? Hooks().GetTarnquilCountryName(code) : std::string();
}

// The demography's inputs child survival changes: a value that changes leaves the demography to be
// calculated again.
void CS_SetQMSurvRate(int P, int Y, int S, int age, double value) {
  // The comparison is exact, so even a tiny difference counts as a change. Without this early
  // return, writing back an unchanged value would leave the demography to be calculated again.
  if (GetQMSurvRate(P, Y, S, age + 1) == value) return;
  SetQMSurvRate(P, Y, S, age + 1, value);
  QMInputsChangedByModule(P);
}
void CS_SetQMIMR(int P, int Y, int S, double value) {
  if (GetQMIMR(P, Y, S) == value) return;
  SetQMIMR(P, Y, S, value);
  QMInputsChangedByModule(P);
}
void CS_SetQMLE(int P, int Y, int S, double value) {
  if (GetQMLE(P, Y, S) == value) return;
  SetQMLE(P, Y, S, value);
  QMInputsChangedByModule(P);
}
void CS_SetQMDisHIVPreg(int P, int regimen, int j, int Y, double value) {
  if (GetQMDisHIVPreg(P, regimen, j, Y) == value) return;
  SetQMDisHIVPreg(P, regimen, j, Y, value);
  QMInputsChangedByModule(P);
}
void CS_SetQMChildTreatInputs(int P, int row, int Y, double value) {
  if (GetQMChildTreatInputs(P, row, Y) == value) return;
  SetQMChildTreatInputs(P, row, Y, value);
  QMInputsChangedByModule(P);
}

// Gives 0 when family planning is not active in projection 1 or the hook is not installed, so a
// caller that divides by it must allow for 0.
double CS_GetVKMWRA(int P, int Y) {
  if (!CSVKModuleActive() || !Hooks().GetVKMWRA) return 0;
  return Hooks().GetVKMWRA(P, 0, Y);
}

double CS_GetVKPregnancies(int P, int Y) {
  if (!CSVKModuleActive() || !Hooks().GetVKpregnancies) return 0;
  return Hooks().GetVKpregnancies(P, 0, 0, Y);
}

namespace {
using SourceValue = std::function<float(int, int, int, int, int)>;
// Adds one method's figure over sources 1 to n: with n = 3, f is called for s = 1, 2 and 3. No
// sources, an inactive module or an empty hook gives 0. The hook returns floats, but the sum is
// kept in double so that adding them loses less precision.
double SumOverSources(const SourceValue& f, int P, int method, int Y) {
  if (!CSVKModuleActive() || !f || !Hooks().GetVKnum_of_sources) return 0;
  // The projection's own sources: each projection has its own family-planning configuration.
  const int n = Hooks().GetVKnum_of_sources(P);
  double sum = 0;
  for (int s = 1; s <= n; ++s) sum += f(P, 0, method, s, Y);
  return sum;
}
}  // namespace

// Passes the hook itself rather than a value; SumOverSources tests it before calling, so an empty
// one is allowed here.
double CS_GetVKUsers(int P, int method, int Y) {
  return SumOverSources(Hooks().GetVKUsers, P, method, Y);
}
double CS_GetVKAcceptors(int P, int method, int Y) {
  return SumOverSources(Hooks().GetVKAcceptors, P, method, Y);
}
double CS_GetVKAbortions(int P, int Y) {
  return Hooks().GetVKabortions ? Hooks().GetVKabortions(P, 0, Y) : 0;
}
