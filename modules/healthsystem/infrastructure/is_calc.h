#pragma once
// The infrastructure calculation: per facility type and year of the health-system analysis, the total
// number of facilities, new construction, rehabilitation, their construction, equipment and
// rehabilitation costs and the operating cost. It runs when a display asks for it, and only for
// whole-country analyses: by region nothing is computed and the projection is not marked valid.

#include <cstdint>

#include "platform/core/array.h"

// values[facility type 1..10][projection 1..10][year index 1..101]
using IS_TValueArray = plat::Array3<float>;
IS_TValueArray MakeISValueArray();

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
