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

// A value a module's editors keep within [lo, hi] (a whole number for TaggedInputInt): one outside it, or
// one that is not finite, raises plat::ERangeError with text 5026 followed by the cell, the value and the
// range, which refuses the file. Text that is not a number raises plat::EConvertError.
long long TaggedInputInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi);
double TaggedInputReal(const TTaggedCsvTable& g, int row, int col, double lo, double hi);
// What a module reader answers after ReadModuleTaggedFile (`refused`): a file read whose closing rows were
// never reached (`ended` false) is refused as well, shown naming the file with text 5025. True when refused.
bool TaggedFileRefused(const std::string& FName, bool refused, bool ended);
