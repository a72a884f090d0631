/*
 * Calls pass straight through to the other modules' data: getters read what those modules hold at
 * that moment, setters write there at once, and neither checks its arguments here. The exceptions
 * are two totals summed on each call, a new mortality estimate and JY_TFPSeries, which holds a
 * copy of its own. To make a trial allocation reversible, construct that copy before the first
 * family-planning setter runs, then call Restore. Safe motherhood's proposed budgets are outside
 * the copy, so the caller has to put those back itself.
 */
#include "modules/safemotherhood/allocation/jy_links.h"

#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_pac_gaps.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/safemotherhood/calc/sm_calc_driver.h"
#include "modules/safemotherhood/calc/sm_estimate.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_links.h"

namespace {
constexpr int kAllAges = 0;
constexpr int kMaxMethod = 14;
}  // namespace

bool JYDemographyValid() {
  return QMAllProjectionsValid();
}
bool JYCalcDemography() {
  return QMCalcDriver(true, 0);
}
bool JYCalcFamilyPlanning() {
  return VKCalcDriver(true, 0);
}
bool JYCalcSafeMotherhood() {
  return SMCalcDriver(true);
}

int JYGetGoal(int p) {
  return GetVKGoal(p);
}
bool JYNeedOptionActive(int p) {
  return VKNeedOptionActive(p);
}
float JYGetPrevalence(int p, int need, int year) {
  return GetVKprevalence(p, kAllAges, need, year);
}
void JYSetPrevalence(int p, int need, int year, float value) {
  SetVKprevalence(p, kAllAges, need, year, value);
}
// With the need fixed, this has the same parameters as JYSetTFR and JYSetBudget, so one piece of
// code can write any of these paths year by year.
void JYSetPrevalenceNeed1(int p, int year, float value) {
  SetVKprevalence(p, kAllAges, 1, year, value);
}
void JYSetPrevalenceNeed2(int p, int year, float value) {
  SetVKprevalence(p, kAllAges, 2, year, value);
}
float JYGetUnmetNeedYear1(int p, int need) {
  return GetVKUnmetNeed(p, kAllAges, need, 1);
}
float JYGetUnmetNeedReduction(int p, int need, int year) {
  return GetVKUnmetNeedReduction(p, need, year);
}
void JYSetUnmetNeedReduction(int p, int need, int year, float value) {
  SetVKUnmetNeedReduction(p, need, year, value);
}
float JYGetTFR(int p, int year) {
  return GetVKTFR(p, kAllAges, year);
}
void JYSetTFR(int p, int year, float value) {
  SetVKTFR(p, kAllAges, year, value);
}
float JYGetWantedTFR(int p) {
  return GetVKWantedTFR(p, kAllAges);
}
float JYGetTFRDifference(int p, int year) {
  return GetVKTFRdifference(p, year);
}
void JYSetTFRDifference(int p, int year, float value) {
  SetVKTFRdifference(p, year, value);
}
float JYGetAverageEffectiveness(int p, int year) {
  return GetVKAverageEffectiveness(p, kAllAges, 0, year);
}
float JYGetMWRA(int p, int year) {
  return GetVKMWRA(p, kAllAges, year);
}
// A method not in use is skipped even if costs are stored for it. Two methods in use with three
// sources add six costs; no methods or no sources give 0.
float JYTotalVKCost(int p, int year) {
  float total = 0;
  const int sources = GetVKnum_of_sources(p);
  for (int m = 1; m <= kMaxMethod; ++m)
    if (GetVKMethods(p, m))
      for (int s = 1; s <= sources; ++s) total += GetVKGrossCost(p, m, s, year);
  return total;
}
float JYGetBudget(int p, int year) {
  return GetVKBudget(p, year);
}
void JYSetBudget(int p, int year, float value) {
  SetVKBudget(p, year, value);
}
float JYGetUnwantedPregnancies(int p, int year) {
  return GetVKpregnancies(p, kAllAges, 2, year);
}
float JYGetPACExpenditure(int p, int year) {
  return GetVKPACInputs(p, 7, year);
}
// Item 7 must stay the same as in JYGetPACExpenditure, or a written expenditure would not read
// back.
void JYSetPACExpenditure(int p, int year, float value) {
  SetVKPACInputs(p, 7, year, value);
}
float JYGetPACOutput(int p, int item, int year) {
  return GetVKPACOutputs(p, item, year);
}
// The option is tested first: at 1 the list is empty whatever inputs are missing.
std::vector<GB_TInputGap> JYPACDeathRateGaps(int p) {
  const TVKData& d = VKData(p);
  if (d.AbortionOption == 1) return {};
  return VKPACInputGaps(VK_DeathsPerAbortionsDisplay, d, GetVKFinalIndex(p));
}
float JYGetIMR(int p, int year) {
  return GetVKChilSurvOutputs(p, 2, year);
}
float JYGetU5MR(int p, int year) {
  return GetVKChilSurvOutputs(p, 3, year);
}
float JYGetBirths(int p, int year) {
  return GetSMVKBirths(p, year);
}

float JYGetSMCurrentMMR(int p) {
  return GetSMMNPIMMRSEEditData(p, SM_ItemMMR);
}
float JYGetSMBudgetItem(int p, int item) {
  return GetSMCurrPropBudget(p, item);
}
// Both end items are included: budgets of 1000 times the item number in items 2 to 21 total
// 230,000.
float JYTotalSMBudget(int p) {
  float total = 0;
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) total += GetSMCurrPropBudget(p, i);
  return total;
}
bool JYSafeMotherhoodBudgetsMissing(int p) {
  return SMWorkbookBudgetsMissing(SMData(p));
}
// Year comes before item here; both are int, so swapped arguments would still compile.
float JYGetSMProposedBudget(int p, int year, int item) {
  return GetSMPropAnnBudInput(p, year, item);
}
void JYSetSMProjectionValid(int p, bool valid) {
  SetSMProjectionValid(p, valid);
}
void JYSetSMProposedBudget(int p, int year, int item, float value) {
  SetSMPropAnnBudInput(p, year, item, value);
}
// The stored plan year counts from 0 and year indexes from 1: a stored 0 gives index 1, a stored
// 20 gives 21.
int JYSMFirstPlanYear(int p) {
  return GetSMFYSPID(p) + 1;
}
int JYSMLastPlanYear(int p) {
  return GetSMLYSPID(p) + 1;
}
int JYGetSMPACID(int p) {
  return GetSMPACID(p);
}
float JYGetPACOutput25(int p, int year) {
  return GetSMVKPACOutput25(p, year);
}
double JYCalcNewMMR(int p, int year) {
  SM_TBudgetIsEmpty budgetEmpty;  // every item counted (0)
  SM_TScoreIsEmpty scoreEmpty;
  // The flag means empty, so 1 keeps a group's own score out of the estimate.
  for (int g = 1; g <= SM_NumGroups; ++g) scoreEmpty[g] = 1;
  SM_TRevisedScoreArray revised;
  return SMCalcNewMMR(p, year, budgetEmpty, scoreEmpty, revised);
}

struct JY_TFPSeries::TData {
  decltype(TVKData::prevalence) prevalence;
  decltype(TVKData::UnmetNeedReduction) unmetNeedReduction;
  decltype(TVKData::TFR) tfr;
  decltype(TVKData::TFRdifference) tfrDifference;
  decltype(TVKData::Budget) budget;
  decltype(TVKData::PACInputs) pacInputs;
};

JY_TFPSeries::JY_TFPSeries(int p) : p_(p) {
  const TVKData& d = VKData(p);
  // The initialisers are matched by position, so their order must follow the fields of TData.
  d_ = std::make_unique<TData>(
      TData{d.prevalence, d.UnmetNeedReduction, d.TFR, d.TFRdifference, d.Budget, d.PACInputs});
}

// Defined here because unique_ptr can delete TData only where the type is complete.
JY_TFPSeries::~JY_TFPSeries() = default;

// Results calculated from the replaced values stay until family planning is recalculated. The copy
// is left intact, so this can be repeated, but p_ must still be the same projection's slot.
void JY_TFPSeries::Restore() const {
  TVKData& d = VKData(p_);
  d.prevalence = d_->prevalence;
  d.UnmetNeedReduction = d_->unmetNeedReduction;
  d.TFR = d_->tfr;
  d.TFRdifference = d_->tfrDifference;
  d.Budget = d_->budget;
  d.PACInputs = d_->pacInputs;
}
