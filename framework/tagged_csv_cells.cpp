#include "framework/tagged_csv_cells.h"

#include <cmath>
#include <string>

#include "framework/language.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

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

namespace {

[[noreturn]] void OutsideEditorRange(int row, int col, const std::string& value, const std::string& lo,
                                     const std::string& hi) {
  throw plat::ERangeError(GetStr(5026) + " " + std::to_string(row + 1) + ", " + std::to_string(col + 1) +
                          ": " + value + " (" + lo + " " + GetStr(4892) + " " + hi + ")");
}

}  // namespace

long long TaggedInputInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  const double v = g.GetNumber(row, col);
  if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
    OutsideEditorRange(row, col, g.GetCell(row, col), std::to_string(lo), std::to_string(hi));
  return static_cast<long long>(v);
}

double TaggedInputReal(const TTaggedCsvTable& g, int row, int col, double lo, double hi) {
  const double v = g.GetNumber(row, col);
  if (!std::isfinite(v) || v < lo || v > hi)
    OutsideEditorRange(row, col, g.GetCell(row, col), plat::FormatShortest(lo), plat::FormatShortest(hi));
  return v;
}

bool TaggedFileRefused(const std::string& FName, bool refused, bool ended) {
  if (refused) return true;
  if (ended) return false;
  tagged_detail::ShowFileRefused(FName, GetStr(5025));
  return true;
}
