#pragma once
// Checked numbers from the cells of a tagged CSV data file: a reader takes counts, ids, indexes and values
// through these, so that a cell out of its bounds refuses the file instead of reaching an array.

#include "framework/tagged_csv.h"

// A whole number within [lo, hi] in the cell; anything else (a fraction, a number out of bounds, a value
// that is not finite) raises plat::ERangeError naming the cell. Text that is not a number raises
// plat::EConvertError.
long long TaggedCellInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi);
// A finite number in the cell; anything else raises plat::ERangeError.
double TaggedCellReal(const TTaggedCsvTable& g, int row, int col);
