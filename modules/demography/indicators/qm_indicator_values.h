#pragma once
// The values of a demography display indicator for every open projection, year and sex: what the
// demography display fills its tables and charts from, the extract tool writes out and the uncertainty
// analysis reads.

#include <string>

#include "platform/core/array.h"

// The value that marks a cell as missing.
constexpr double QM_MissingIndicatorValue = -9999;

// Values by projection slot 1..10, year index 1..101 and sex slot 0..2 (0 both sexes, 1 male, 2 female);
// a new table is all missing values.
struct QM_TIndicatorValues : plat::Array3<double> {
  QM_TIndicatorValues() : plat::Array3<double>(1, 10, 1, 101, 0, 2, QM_MissingIndicatorValue) {}
};

// Fills `values` with the display indicator `id` for the projection slots 1..nProj and the year indexes
// firstYear..lastYear, and sets `title` to the indicator's title in the current language (cut to 255
// characters). Every cell is first set missing; only the requested cells of a handled id are then written,
// all three sex slots or, for the indicators that have no sex, slot 0 alone. An id this routine does not
// handle leaves every cell missing and the title as it was. `area` (0 total, 1 urban, 2 rural) applies to the
// population structure ids 1..7, 26, 27, 29, 30 and 84; firstAge and lastAge (single ages) to id 30.
// Counts of persons and events are multiplied by the projection's Scaler, rates and treatment numbers are
// not. The demography results must be calculated; a slot without demography data or an index out of range
// raises plat::EError / plat::ERangeError with the table partly filled.
void GetQMIndicatorData(int id, int nProj, int area, int firstAge, int lastAge, std::string& title,
                        QM_TIndicatorValues& values, int firstYear, int lastYear);

// Whether display indicator `id` has a value for projection p, year index y and sex slot s: a rate per
// birth (infant and under-five mortality, ids 14 and 15) has none in a year without births of that sex,
// where GetQMIndicatorData holds 0 for it. A table shows no value there, not 0.
bool QMIndicatorHasValue(int id, int p, int y, int s);
