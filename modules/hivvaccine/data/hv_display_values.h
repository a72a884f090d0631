#pragma once
// The numbers the HIV-vaccine displays and the extract tool show: the values of one display indicator for a
// range of projections and years, the per-risk-group series of the risk-group charts, and the cost routines
// of the AIDS-impact module that the cost table shows.

#include <cstdint>

#include "framework/gb_types.h"
#include "modules/hivvaccine/data/hv_data.h"
#include "platform/core/array.h"

// Cell [p, y]: the value of projection p (1..10) in year index y (1..101). Owned by the caller.
struct HV_TValueMatrix : plat::Array2<float> {
  HV_TValueMatrix() : plat::Array2<float>(1, 10, 1, 101) {}
};

// Sets every cell of the projections first..last and the years firstYear..lastYear to 0 and then to the
// indicator's value (ids of the display indicator table) for the sex (0 both, 1 men, 2 women) and the
// selected risk groups (members 1..10 of the selection; other members are ignored). Indicators drawn from
// other sources (13, 22 to 29) stay 0. An index out of range raises plat::ERangeError; the matrix may then
// be partly filled.
void GetHVIndicatorValues(int id, int firstProj, int lastProj, int sex, const GB_TByteSet& selection,
                          HV_TValueMatrix& values, int firstYear, int lastYear);

// The adults of year index y of a projection's results (sex 0 both sexes): the totals of the risk groups that
// close the year, as the rows of the groups show them. The model's Populations[y] is its count at the start
// of the year, the adults of the year before (the first year's twice); the displays of a year show the year's
// own adults, and its prevalence is the year's adults with HIV among them.
double HVYearAdults(const THVData& d, int sex, int y);

// The HIV prevalence of risk group k (1..10; 0: all adults) in year index y, in percent, of one sex or of
// both (sex 0): the year's adults living with HIV in the group among the year's adults of the group, the
// counts that the displays of adults and of adults living with HIV show for the same year (all adults: as
// HVYearAdults counts them). So every page shows one prevalence for a year, and a group of one sex (the men
// who have sex with men) shows that sex's prevalence; 0 without adults.
double HVGroupPrevalencePercent(const THVData& d, int sex, int k, int y);

// Fills AllRiskOutput of projection p with one series per selected risk group (series 0, 1, ... in the
// order of the groups) for the risk-group charts (ids 23 to 27 and 29), and MaxAllRisk with the largest
// value (0 when none is larger). Other ids store nothing.
void CalcHVAllRiskOutput(int id, int p, int sex, const GB_TByteSet& selection, int firstYear, int lastYear);

// ---- Costs of the AIDS-impact module --------------------------------------------------------------------
// Each routine takes (projection, year index, sex; sex 0 both sexes) and answers the cost of that year. The
// AIDS-impact module installs them; until it does, every cost is 0. TreatmentCostsEntered answers whether
// projection p has entered some cost of treatment in some year 1..n (until installed: true, nothing is
// known to be missing).
using HV_TCostRoutine = double (*)(int p, int year, int sex);
struct HV_TAIDSImpactCosts {
  bool (*TreatmentCostsEntered)(int p, int n) = nullptr;
  // Makes the AIDS-impact results the costs read (its TB cases) current, as its own displays do before they
  // draw: false when they are not to be drawn.
  bool (*Calculate)() = nullptr;
  HV_TCostRoutine FirstLineARTDrugCost = nullptr;
  HV_TCostRoutine SecondLineARTDrugCost = nullptr;
  HV_TCostRoutine AdditARTDrugCostTB = nullptr;
  HV_TCostRoutine ARTLabCost = nullptr;
  HV_TCostRoutine OIDrugLabCost = nullptr;
  HV_TCostRoutine CotrimProphylaxisCost = nullptr;
  HV_TCostRoutine TBProphylaxisCost = nullptr;
  HV_TCostRoutine NutritionSuppCost = nullptr;
  HV_TCostRoutine FirstLineARTCareCost = nullptr;
  HV_TCostRoutine SecondLineARTCareCost = nullptr;
  HV_TCostRoutine OITreatmentCareCost = nullptr;
};
void SetHVAIDSImpactCosts(const HV_TAIDSImpactCosts& costs);

double HVZRFirstLineARTDrugCost(int p, int year, int sex);
double HVZRSecondLineARTDrugCost(int p, int year, int sex);
double HVZRAdditARTDrugCostTB(int p, int year, int sex);
double HVZRARTLabCost(int p, int year, int sex);
double HVZROIDrugLabCost(int p, int year, int sex);
double HVZRCotrimProphylaxisCost(int p, int year, int sex);
double HVZRTBProphylaxisCost(int p, int year, int sex);
double HVZRNutritionSuppCost(int p, int year, int sex);
double HVZRFirstLineARTCareCost(int p, int year, int sex);
double HVZRSecondLineARTCareCost(int p, int year, int sex);
double HVZROITreatmentCareCost(int p, int year, int sex);
bool HVZRTreatmentCostsEntered(int p, int n);
// The AIDS-impact results made current (Calculate); true until installed.
bool HVZRCalculate();
