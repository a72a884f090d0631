#pragma once
// The health-system core's links to the demography and child survival, its year routines and two
// queries over regions and delivery channels that the costing modules use.

#include <cstdint>

#include "framework/display_years.h"

// True when every open demography projection holds valid results.
bool OQQMAllProjectionsValid();
// The demography's projected population of projection p in year index t: both sexes, all ages, all areas.
double GetOQQMTotalPop(int p, int t);
// Runs the demography calculation of projection p, forced; answers whether it succeeded.
bool OQRunQMCalc(int p);
// The child-survival impact base year of projection p as a calendar year.
int32_t GetOQCSBaseYear(int p);
// True when child survival is active in projection p and holds its data (its base year can be asked).
bool OQCSActive(int p);

int32_t GetOQFirstYrOXA(int p);
int32_t GetOQFinalYrCosting(int p);
int32_t GetOQFinalYrHealthSys(int p);
// A display's remembered years fitted (GBFitDisplayYears) into the years of projection 1's core that its
// dialog offers: from the first year of analysis to the final health-system year (the analysis) or to the
// final costing year (the costing). Without the core's data the years stay as they are.
GB_TYearSpan OQFitAnalysisYears(int first, int final);
GB_TYearSpan OQFitCostingYears(int first, int final);
// A display's chart options with their years (firstYr, finalYr) fitted by one of the two.
template <typename TOptions>
TOptions OQYearsFitted(TOptions options, GB_TYearSpan (*fit)(int first, int final)) {
  const GB_TYearSpan years = fit(options.firstYr, options.finalYr);
  options.firstYr = years.First;
  options.finalYr = years.Final;
  return options;
}
// year - firstYear + 1; a result outside 0..255 raises plat::ERangeError.
uint8_t OQYearToIndex(int p, int32_t year);
// The calendar year of year index t of projection p.
int32_t OQIndexToYear(int p, int t);
// True when the intervention is given through at least one channel of the delivery-channel level 1..4.
bool IVUsesDelivChanLevel(int p, int slot, int level);
// How many of regions 1..numRegions are selected for the analysis by region.
uint8_t GetOQNumSelectedRegions(int p);
// Whether the shares of the population of regions 1..numRegions add up to 100 within 0.01, in the first
// and in the final year, as the configuration editor requires before it closes (true without a region).
bool OQRegionSharesAddUp(int p);
// The sum of the shares of regions 1..numRegions in year k (1 the first, 2 the final year).
double GetOQRegionPopPercSum(int p, int k);
