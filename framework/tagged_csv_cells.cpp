#include "framework/tagged_csv_cells.h"

#include <cmath>
#include <string>

#include "platform/core/errors.h"

long long TaggedCellInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  const double v = g.GetNumber(row, col);
  if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
    throw plat::ERangeError("Row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) +
                            ": a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            " was expected");
  return static_cast<long long>(v);
}

double TaggedCellReal(const TTaggedCsvTable& g, int row, int col) {
  const double v = g.GetNumber(row, col);
  if (!std::isfinite(v))
    throw plat::ERangeError("Row " + std::to_string(row + 1) + ": a number was expected");
  return v;
}
