#pragma once
// The intervention-costing calculation: from the population in need of each active intervention, its
// target population and its coverage, the cases covered per delivery-channel level over the costing
// years (first year of analysis .. final costing year of the health-system core), and from them the drug
// and supply costs, staff time, drugs required, outpatient visits and hospital bed days.

#include <cstdint>
#include <functional>

#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "platform/core/array.h"

// Intervention 3 (safe abortion services) is the sum of its three methods, 4, 5 and 6: its cases, costs,
// outpatient visits and bed days are theirs added, and its own cost per case, ingredients, staff, visits
// and bed days per case are not used (the methods' cases are costed and staffed once, by the methods).
constexpr int IC_SumSlot = 3;
constexpr int IC_SumParts[] = {4, 5, 6};

// The intermediate values of one projection's calculation; every table holds years 1..101 and only the
// costing years are computed. Made once per calculation and reused for every projection.
struct TICWork {
  TICWork();
  void Clear();

  int y0 = 0;  // first costing year index
  int y1 = 0;  // final costing year index
  plat::Array<double> households;
  plat::Array2<double> casesCovered;
  plat::Array2<double> addCasesCovered;
  plat::Array2<double> totDrugSupplyCost;
  plat::Array2<double> totAddDrugSupplyCost;
  plat::Array2<double> hospBedDays;
  plat::Array3<double> delivChanShare;
  plat::Array3<double> casesByLevel;
  plat::Array3<double> addCasesByLevel;
  plat::Array3<double> costByLevel;
  plat::Array3<double> addCostByLevel;
  plat::Array3<double> visitsByLevel;
  plat::Array2<double> staffMinutesPerCase;  // [staff type 1..30, intervention]
  plat::Array2<double> staffTime;            // [staff type 1..30, year]
  plat::Array3<double> drugsPerCase;         // [ingredient 1..185, intervention, level]
  plat::Array3<double> drugsRequired;        // [ingredient, level, year]
};

// Calculates every projection whose results (or the demography's) are not valid, or all when forced;
// when the reproject option is on it first asks, except in a batch, where it calculates without asking.
// True when nothing needed calculating, the user kept the old results, or every projection calculated.
bool ICCalcDriver(bool force);
// Runs the steps for projection p into W and marks p valid; false (after message 2552) on any error.
bool ICCalcProjection(int p, TICWork& W);
// Copies W's results of projection p into its data.
void StoreICResults(int p, const TICWork& W);
// Recomputes the cost per case of projection p's active interventions from their ingredients (not that of
// intervention 3, which is not used).
void ICCalcCostPerCase(int p);
// The same over the records `recs` (indexed by slot) with the unit cost of each ingredient number, so an
// editor can work on its own copy of the data.
void ICCalcCostPerCase(int p, plat::Array<IC_TIntervRec>& recs, const std::function<double(int)>& unitCost);

// The steps, in the order the calculation runs them.
void ICCalcDelivChanShares(int p, TICWork& W);
void ICCalcHouseholds(int p, TICWork& W);
void ICAdjustPopInNeedForPrevention(int p, TICWork& W);
void ICCalcCasesCovered(int p, TICWork& W);
void ICCalcCasesByLevel(int p, TICWork& W);
void ICCalcAddCases(int p, TICWork& W);
void ICCalcAddCasesByLevel(int p, TICWork& W);
void ICCalcDrugSupplyCosts(int p, TICWork& W);
void ICCalcAddDrugSupplyCosts(int p, TICWork& W);
void ICCalcStaffMinutesPerCase(int p, TICWork& W);
void ICCalcStaffTime(int p, TICWork& W);
void ICCalcDrugsPerCase(int p, TICWork& W);
void ICCalcDrugsRequired(int p, TICWork& W);
void ICCalcHospitalBedDays(int p, TICWork& W);
void ICCalcOutpatientVisits(int p, TICWork& W);
