#pragma once
// The infrastructure calculation: per facility type and year of the health-system analysis, the total
// number of facilities, new construction, rehabilitation, their construction, equipment and
// rehabilitation costs and the operating cost. It runs when a display asks for it, and only for
// whole-country analyses: by region nothing is computed and the projection is not marked valid.
//
// Facilities built per year are the entered ones; with the population-ratio method, a facility type for
// which none were entered (every later year 0) is built up to its desired ratio by the default spread, the
// same the editor shows and stores, so that no result depends on having pressed its scale-up button.

#include <cstdint>
#include <vector>

#include "platform/core/array.h"

// values[facility type 1..10][projection 1..10][year index 1..101]
using IS_TValueArray = plat::Array3<float>;
IS_TValueArray MakeISValueArray();

// The spread of the default fills: a gap, taken as the nearest whole number, over `cols` year columns in
// whole numbers that add up to it, in equal steps: column k holds the whole number nearest gap x k / cols
// less that of column k - 1 (one column: the gap; none: nothing).
std::vector<double> ISSpread(double gap, int cols);
// The facilities of type f the country needs in the final year of the analysis for a desired ratio of
// `ratio` persons per facility (the nearest whole number; 0 when the ratio is 0), less today's number.
double ISPopTargetGap(int p, int f, int32_t ratio);
// What the population-ratio method builds of facility type f in the years after the base year when no
// construction was entered: the gap to the ratio's target spread over those years, or nothing (zeros) when
// the ratio is 0 or today's facilities already reach the target.
std::vector<double> ISPopScaleUpDefault(int p, int f, int32_t ratio);

// The facilities of type n that projection p builds in each year after the base year of its analysis (element
// 0 the first of them), by its facility method: 1 population ratios, the entered scale-up, or with nothing
// entered the default spread towards the desired ratio (ISPopScaleUpDefault); 2 districts, the
// district-based scale-up; 3 existing plans, the planned scale-up (plan type 2) or what the planned totals
// add each year (plan type 1; a plan below what already stands builds nothing and closes nothing). Each
// method's editor keeps its own series, so the one the method chose is read: a planner who sets targets by
// districts or by plans never sees or fills the population-ratio series.
std::vector<double> ISFacilitiesBuilt(int p, int n);

// Makes the results current (not asking when forced, nor in a batch). Answers whether every projection
// calculated succeeded (true when nothing had to be calculated or the user chose not to). The second
// argument is not used.
bool ISCalcDriver(bool Force, uint8_t p = 0);
// Calculates projection p: false when the calculation failed (the error has been shown) or was not done
// because the analysis is by region.
bool CalcISProjection(int p);
// Fills values with indicator ID (1..7) of projections p1..p2 and year indexes y1..y2, for region -1 (the
// whole country); any other indicator or region leaves it all zero.
void FillISIndicatorValues(int ID, int p1, int p2, int y1, int y2, int region, IS_TValueArray& values);
