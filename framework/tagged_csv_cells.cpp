/*
 * Turns cells of a tagged CSV table into checked numbers and checks that a file's blocks and lists
 * are complete. The number readers take the cell through Number or, where it must be filled,
 * through Due, test the value and only then return or convert it. Faults are mostly raised as
 * exceptions that name the cell; the list checks return a message instead, empty when nothing is
 * wrong. A list reader first notes entries and IDs in TTaggedListRead, then asks Fault once the
 * count is known.
 */
#include "framework/tagged_csv_cells.h"

#include <cmath>
#include <map>
#include <string>

#include "framework/language.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

std::string RangeText(double lo, double hi) {
  return "(" + plat::FormatShortest(lo) + " .. " + plat::FormatShortest(hi) + ")";
}

// The cell and what it holds, as the messages name them: "D14 = 2.5".
std::string CellText(const TTaggedCsvTable& g, int row, int col) {
  return TaggedCellName(row, col) + " = " + g.GetCell(row, col);
}

// The cell's number (an empty cell or "-" reads 0); text that is not a number raises plat::EConvertError
// (text 4947 and the cell, as the table's own reading says it).
double Number(const TTaggedCsvTable& g, int row, int col) {
  return g.GetNumber(row, col);
}

// Callers cast to long long only after this holds, since casting a double outside that type's
// range is undefined. 2.5 fails because its truncation is 2.
bool WholeWithin(double v, long long lo, long long hi) {
  return std::isfinite(v) && v == std::trunc(v) && v >= static_cast<double>(lo) &&
         v <= static_cast<double>(hi);
}

double Due(const TTaggedCsvTable& g, int row, int col) {
  // Blankness is tested before the number is read: GetNumber gives 0 for an empty cell, which
  // would pass any range holding 0. A cell of spaces counts as empty too.
  if (g.GetCell(row, col).find_first_not_of(' ') == std::string::npos)
    throw plat::EInOutError(GetStr(5019) + " (" + TaggedCellName(row, col) + ")");
  return Number(g, row, col);
}

[[noreturn]] void OutOfRange(const TTaggedCsvTable& g, int row, int col, double lo, double hi) {
  throw plat::ERangeError(GetStr(5020) + " " + CellText(g, row, col) + " " + RangeText(lo, hi));
}

}  // namespace

std::string TaggedCellName(int row, int col) {
  std::string letters;
  // Column letters have no zero digit, hence the n - 1 in both places. Column 27 gives n = 28: 27
  // % 26 = 1 puts down B, n becomes 1 and puts A before it, so "AB".
  for (int n = col + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

long long TaggedCellInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  const double v = Number(g, row, col);
  if (!WholeWithin(v, lo, hi))
    throw plat::ERangeError(GetStr(4946) + " " + CellText(g, row, col) + " " +
                            RangeText(static_cast<double>(lo), static_cast<double>(hi)));
  return static_cast<long long>(v);
}

double TaggedCellReal(const TTaggedCsvTable& g, int row, int col) {
  const double v = Number(g, row, col);
  // The cells' numbers are finite already; the check stays for whatever reads them next.
  if (!std::isfinite(v)) throw plat::ERangeError(GetStr(4947) + " " + CellText(g, row, col));
  return v;
}

double TaggedCellDue(const TTaggedCsvTable& g, int row, int col, double lo, double hi) {
  const double v = Due(g, row, col);
  // NaN compares false with both bounds, so only the finiteness test stops it.
  if (!std::isfinite(v) || v < lo || v > hi) OutOfRange(g, row, col, lo, hi);
  return v;
}

long long TaggedCellDueInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  const double v = Due(g, row, col);
  if (!WholeWithin(v, lo, hi)) OutOfRange(g, row, col, static_cast<double>(lo), static_cast<double>(hi));
  return static_cast<long long>(v);
}

void TaggedRowDue(const TTaggedCsvTable& g, int row) {
  // Rows count from 0: with 14 rows, row 13 is the last and row 14 is missing. A row that exists
  // but is empty passes.
  if (row >= g.RowCount()) TaggedFileEndsAt(row);
}

void TaggedFileEndsAt(int row) {
  throw plat::EInOutError(GetStr(5019) + " (" + TaggedCellName(row, 0) + ")");
}

// An empty cell's 0 must still lie in the range, so with 1..5 an empty cell is refused.
long long TaggedInputInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi) {
  const double v = Number(g, row, col);
  if (!WholeWithin(v, lo, hi)) OutOfRange(g, row, col, static_cast<double>(lo), static_cast<double>(hi));
  return static_cast<long long>(v);
}

double TaggedInputReal(const TTaggedCsvTable& g, int row, int col, double lo, double hi) {
  const double v = Number(g, row, col);
  if (!std::isfinite(v) || v < lo || v > hi) OutOfRange(g, row, col, lo, hi);
  return v;
}

std::string TaggedListIDsFault(const std::string& list, int count,
                               const std::function<std::optional<int>(int)>& idOf) {
  std::map<int, int> seen;  // ID -> entry
  for (int e = 1; e <= count; ++e) {
    const std::optional<int> id = idOf(e);
    if (!id) return GetStr(5360) + " " + list + " " + std::to_string(e);
    // emplace keeps the earlier entry, so the message can name both: entries 1 and 3 sharing ID 7
    // end in "1, 3 = 7".
    const auto [at, first] = seen.emplace(*id, e);
    if (!first)
      return GetStr(5257) + " " + list + " " + std::to_string(at->second) + ", " + std::to_string(e) + " = " +
             std::to_string(*id);
  }
  return {};
}

void TTaggedListRead::Entry(const TTaggedCsvTable& g, int row, int col, int e) {
  if (!entries_.emplace(e, row).second)
    throw plat::ERangeError(GetStr(5331) + " " + list_ + " " + CellText(g, row, col));
}

std::string TTaggedListRead::Fault(int count, bool UniqueIDs) const {
  const auto idOf = [&](int e) -> std::optional<int> {
    const auto id = ids_.find(e);
    if (id == ids_.end()) return std::nullopt;
    return id->second;
  };
  if (UniqueIDs) {
    std::string fault = TaggedListIDsFault(list_, count, idOf);
    if (!fault.empty()) return fault;
  } else {
    for (int e = 1; e <= count; ++e)
      if (!idOf(e)) return GetStr(5360) + " " + list_ + " " + std::to_string(e);
  }
  // The map is sorted, so its last key is the highest entry given. With count 3 and entries 1, 2,
  // 3 and 5, the message ends in "3, 5".
  if (!entries_.empty() && entries_.rbegin()->first > count)
    return GetStr(5380) + " " + list_ + " " + std::to_string(count) + ", " +
           std::to_string(entries_.rbegin()->first);
  return {};
}

void TTaggedBlocksMet::Met(const TTagIdx& Tags, int Tag, int Row, int Col) {
  const auto [at, first] = rows_.emplace(Tag, Row);
  if (!first)
    throw plat::EInOutError(GetStr(5381) + " " + Tags.GetTag(Tag) + " " + TaggedCellName(at->second, Col) +
                            ", " + TaggedCellName(Row, Col));
}

void TaggedTagDue(const TTaggedCsvTable& g, const TTagIdx& Tags, int MaxTag, int row, int col, int Tag,
                  const std::string& Block) {
  // Checked first so that a file cut short is reported as ending early, not as holding a wrong
  // tag.
  TaggedRowDue(g, row);
  int found = 0;
  if (!FindTagIdx(MaxTag, g.GetCell(row, col), found, Tags) || found != Tag)
    throw plat::EInOutError(GetStr(5330) + " " + Block + " " + TaggedCellName(row, col));
}

void TaggedRowEnds(const TTaggedCsvTable& g, int row, const std::string& Block, int FromCol) {
  TaggedRowDue(g, row);
  for (int col = FromCol; col < g.ColCount(); ++col)
    if (g.GetCell(row, col).find_first_not_of(' ') != std::string::npos)
      throw plat::EInOutError(GetStr(5330) + " " + Block + " " + TaggedCellName(row, col));
}

bool TaggedFileRefused(const std::string& FName, bool refused, bool ended) {
  // ReadModuleTaggedFile has already shown its message by then, so a second one is avoided.
  if (refused) return true;
  if (ended) return false;
  tagged_detail::ShowFileRefused(FName, GetStr(5019));
  return true;
}

void SetTaggedCellReal(TTaggedCsvTable& g, int row, int col, double v) {
  if (!std::isfinite(v))
    throw plat::ENonFiniteValue("A value that is not a finite number in row " + std::to_string(row + 1));
  // SetReal would keep two decimals only and turn 0.1234 into 0.12.
  g.SetCell(row, col, plat::FormatShortest(v));
}
