/*
 * Builds the child-survival object with its defaults, keeps one object per projection slot and
 * copies default effects into the values in use. The constructor sets the year indices, reads the
 * shipped tables and then fills the remaining fields. Other code reaches an object through CSData,
 * and the slot functions pass on to one shared table. CopyCSDefaultsToInUse and
 * ResetCSInputsToDefaults later repeat part of the constructor's work on an existing object.
 */
#include "modules/childsurvival/engine/cs_data.h"

#include "framework/projection_slots.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"

namespace {

TProjectionSlots<TCSData>& Table() {
  static TProjectionSlots<TCSData> table("child-survival data");
  return table;
}

}  // namespace

TCSData::TCSData(int32_t firstYear, int32_t finalYear, const std::string& fileName)
    : FirstYear(firstYear),
      FinalYear(finalYear),
      FinalIndex(GBYearCount(firstYear, finalYear)),
      FileName(fileName) {
  // Indices count from 1 at FirstYear: a projection from 1970 that includes 2003 gets 34. Where
  // 2003 lies outside the span, the first year serves instead.
  CovBYIndex = (FirstYear <= 2003 && 2003 <= FinalYear) ? 2003 - FirstYear + 1 : 1;
  const int y = plat::CurrentYear();
  // The current year must lie strictly between the first and final years; on either end the
  // coverage base year is used.
  ImpactBYIndex = (FirstYear < y && y < FinalYear) ? y - FirstYear + 1 : CovBYIndex;
  CovTYIndex = FinalIndex;
  IPTRecdCountry = true;
  SingleAge = true;
  CalcCovFromInputs = {1, 2, 3};
  EnterBFImproveData = false;
  AbortCalcBirrane = false;

  // The year indices must be set before this point, because the target coverage reader uses
  // ImpactBYIndex and CovTYIndex to count the years of scale-up.
  CS_ReadDefaultDataCSV();
  CS_ReadMaternalEffectivenessCSV();
  CS_ReadTargetCoveragesCSV();

  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= CS_NumInterventions; ++i)
      for (int m = 1; m <= 4; ++m) RelEfficacy(s, i, m) = 1;
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int y = 1; y <= CS_MaxYearIdx; ++y) DelivModeDist(i, 1, y) = 100;
  for (int s = 1; s <= 2; ++s) {
    for (int a = 1; a <= 2; ++a) CompFeedStunting(s, 1, a) = 1.0;
    for (int a = 1; a <= 5; ++a) CompFeedStunting(s, 2, a) = 1.0;
    for (int a = 3; a <= 5; ++a) CompFeedStunting(s, 1, a) = 1.2;
  }
  redMortByIntervSortedIDs.Fill(255);
  InitVaccineEff();
  AdjustDeathsbyCause = true;
  // This comes after the table readers, which write the same set 2 entries and would otherwise
  // undo it.
  ApplyCSFileReadValues(*this);
}

void TCSData::InitVaccineEff() {
  for (int s = 1; s <= 2; ++s)
    for (int v = 1; v <= 8; ++v)
      for (int c = 1; c <= CS_NumCauses; ++c)
        for (int k = 1; k <= 10; ++k)
          for (int a = 1; a <= 5; ++a) VaccineEff(s, v, c, k, a) = 0;
  for (int s = 1; s <= 2; ++s)
    for (int k = 9; k <= 10; ++k)
      for (int a = 1; a <= 5; ++a) VaccineEff(s, 2, 11, k, a) = 1.0;
}

void ApplyCSFileReadValues(TCSData& d) {
  for (int r = 1; r <= 2; ++r)
    for (int level = 1; level <= 4; ++level)
      for (int a = 1; a <= 5; ++a) d.RelRisksDiarrhea(2, r, level, a) = 1;
  d.ImpactsIUGR_LBW(2, 1, 4) = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Slots

void ClearCSDataSlots() {
  Table().FreeAll();
}

void FreeAllCSData() {
  Table().FreeAll();
}

bool CreateCSData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName) {
  Table().Make(p, firstYear, finalYear, fileName);
  return true;
}

void FreeCSData(int p) {
  Table().Free(p);
}

void CloseCSData(int p) {
  Table().Close(p);
}

bool CSDataExists(int p) {
  return Table().Exists(p);
}

uint8_t CSCountProjections() {
  return Table().Count();
}

// True when no projection is open. The slots looked at are 1 to the count, so an empty slot among
// them gives false, and Exists is tested before the object is touched.
bool CSAllProjectionsValid() {
  const int n = CSCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!Table().Exists(p) || !Table().Slot(p)->ProjectionValid) return false;
  return true;
}

// The new index is worked out before either field changes, so an error from GBYearCount leaves the
// object with its old, matching year and index.
void ChangeCSFinalYear(int p, int32_t finalYear) {
  TCSData& d = CSData(p);
  const int32_t index = GBYearCount(d.FirstYear, finalYear);
  d.FinalYear = finalYear;
  d.FinalIndex = index;
}

TCSData& CSData(int p) {
  return Table().Get(p);
}

// ---------------------------------------------------------------------------------------------------------
// Defaults into the values in use

void CopyCSDefaultsToInUse(int p) {
  TCSData& d = CSData(p);
  for (int kind = 1; kind <= 2; ++kind)
    for (int i = 1; i <= CS_NumInterventions; ++i) {
      for (int c = 1; c <= CS_NumCauses; ++c)
        for (int a = 1; a <= 5; ++a) d.Efficacy(2, kind, i, c, a) = d.Efficacy(1, kind, i, c, a);
      for (int m = 1; m <= CS_NumMatCauses; ++m) d.MatEfficacy(2, kind, i, m) = d.MatEfficacy(1, kind, i, m);
    }
  for (int item = 1; item <= 4; ++item) d.ImpactsIUGR_LBW(2, 1, item) = d.ImpactsIUGR_LBW(1, 1, item);
  for (int r = 1; r <= 2; ++r)
    for (int a = 1; a <= 5; ++a) {
      d.ImpactsOnStunting(2, 1, r, a) = d.ImpactsOnStunting(1, 1, r, a);
      d.ImpactsOnWasting(2, r, a) = d.ImpactsOnWasting(1, r, a);
      d.ImpactBFImprovement(2, r, a) = d.ImpactBFImprovement(1, r, a);
      for (int level = 1; level <= 4; ++level)
        d.RelRisksDiarrhea(2, r, level, a) = d.RelRisksDiarrhea(1, r, level, a);
      for (int item = 1; item <= 5; ++item)
        d.DiarrIncReduction(2, item, r, a) = d.DiarrIncReduction(1, item, r, a);
    }
  // The loops above have just copied set 1 over the fixed set 2 values, so these have to be put
  // back last.
  ApplyCSFileReadValues(d);
}

void ResetCSInputsToDefaults(int p) {
  CopyCSDefaultsToInUse(p);
  TCSData& d = CSData(p);
  // Inputs outside the effect tables go back too: delivery mode 1 takes 100 percent and modes 2 to
  // 4 take 0 in each of the 101 years, so the modes still add up to 100.
  for (int i = 1; i <= CS_NumInterventions; ++i) {
    for (int m = 1; m <= 4; ++m) d.RelEfficacy(2, i, m) = d.RelEfficacy(1, i, m);
    for (int y = 1; y <= CS_MaxYearIdx; ++y)
      for (int m = 1; m <= 4; ++m) d.DelivModeDist(i, m, y) = m == 1 ? 100 : 0;
    d.EZCoverage[i] = 0;
  }
  for (int r = 1; r <= 2; ++r)
    for (int a = 3; a <= 5; ++a) d.CompFeedStunting(2, r, a) = d.CompFeedStunting(1, r, a);
  for (int v = 1; v <= 8; ++v)
    for (int c = 1; c <= CS_NumCauses; ++c)
      for (int k = 1; k <= 10; ++k)
        for (int a = 1; a <= 5; ++a) d.VaccineEff(2, v, c, k, a) = d.VaccineEff(1, v, c, k, a);
}
