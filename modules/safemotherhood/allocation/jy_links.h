#pragma once
// The allocation module's links to the demography, family planning and safe motherhood: each forwards to one
// accessor or driver of that module with some arguments fixed (all ages, need 0 for the total). The rest of
// the module reaches the other modules only through these. Years are year indexes 1..101; needs 1 and 2
// are the two kinds of need family planning distinguishes when its need option is active.

#include <memory>
#include <vector>

#include "framework/input_gap_note.h"

bool JYDemographyValid();
bool JYCalcDemography();      // forced, every projection
bool JYCalcFamilyPlanning();  // forced, every projection
bool JYCalcSafeMotherhood();  // forced

int JYGetGoal(int p);  // 1 unmet need, 2 wanted fertility, 3 prevalence, 4 TFR
bool JYNeedOptionActive(int p);
float JYGetPrevalence(int p, int need, int year);
void JYSetPrevalence(int p, int need, int year, float value);
void JYSetPrevalenceNeed1(int p, int year, float value);
void JYSetPrevalenceNeed2(int p, int year, float value);
float JYGetUnmetNeedYear1(int p, int need);
float JYGetUnmetNeedReduction(int p, int need, int year);
void JYSetUnmetNeedReduction(int p, int need, int year, float value);
float JYGetTFR(int p, int year);
void JYSetTFR(int p, int year, float value);
float JYGetWantedTFR(int p);
float JYGetTFRDifference(int p, int year);
void JYSetTFRDifference(int p, int year, float value);
float JYGetAverageEffectiveness(int p, int year);
float JYGetMWRA(int p, int year);
// The total gross family-planning cost of the year: the methods in use, sources 1..number of sources.
float JYTotalVKCost(int p, int year);
float JYGetBudget(int p, int year);
void JYSetBudget(int p, int year, float value);
float JYGetUnwantedPregnancies(int p, int year);
float JYGetPACExpenditure(int p, int year);
void JYSetPACExpenditure(int p, int year, float value);
float JYGetPACOutput(int p, int item, int year);
// The post-abortion-care inputs not entered whose 0 leaves output 26 (maternal deaths per 100,000
// abortions) 0 in every year, named as family planning's own display of it names them; none when it has
// them all or when family planning does not work out post-abortion care.
std::vector<GB_TInputGap> JYPACDeathRateGaps(int p);
float JYGetIMR(int p, int year);
float JYGetU5MR(int p, int year);
float JYGetBirths(int p, int year);

float JYGetSMCurrentMMR(int p);
float JYGetSMBudgetItem(int p, int item);  // current budget of item 2..21, currency units
float JYTotalSMBudget(int p);
// The mother-baby package workbooks have not given the current or the ideal safe-motherhood budgets.
bool JYSafeMotherhoodBudgetsMissing(int p);
float JYGetSMProposedBudget(int p, int year, int item);
void JYSetSMProposedBudget(int p, int year, int item, float value);
void JYSetSMProjectionValid(int p, bool valid);
int JYSMFirstPlanYear(int p);  // year index of the strategic plan's first year
int JYSMLastPlanYear(int p);
int JYGetSMPACID(int p);
float JYGetPACOutput25(int p, int year);
// The safe-motherhood estimate of year index `year` with every budget item counted and every score group
// left to the budget.
double JYCalcNewMMR(int p, int year);

// The family-planning series the allocation writes (prevalence and unmet-need reduction, the TFR, the
// wanted-fertility gap, the budget, the post-abortion-care inputs), whole: every age, need and year, also
// those family planning's own calculation derives from the others. Restore puts every value back.
class JY_TFPSeries {
public:
  explicit JY_TFPSeries(int p);
  ~JY_TFPSeries();
  void Restore() const;

private:
  struct TData;
  int p_;
  std::unique_ptr<TData> d_;
};
