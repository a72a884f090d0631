/*
 * Keeps a grid's texts, sizes, looks, merged blocks, focus and selection, and tells the observers
 * that draw it what has changed. Cells are text in rows of uneven length that grow as they are
 * written; numbers are formatted on the way in and parsed on the way out. Changes end in
 * NotifyCells, NotifyLayout or NotifySelection, which report at once or, between BeginUpdate and
 * EndUpdate, are gathered into one report. The User and Command methods carry what the user does:
 * they ask the handlers in Events first, then change the same state as the program's own calls.
 * Row and column counts bound what is shown and edited, not what SetCell can store.
 */
#include "grid/grid_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "grid/grid_number.h"
#include "grid/grid_services.h"
#include "platform/core/errors.h"

namespace {

// Read from a default alignment, so that the column sizing follows if that default changes.
constexpr int kDefaultOffset = GB_TCellAlignment().XOffset;

// Checks against the fixed storage limits, both inclusive, and not against the grid's present
// counts: a cell may be filled before its row exists.
void CheckCellIndex(int r, int c) {
  if (r < 0 || c < 0 || r > GB_MaxGridRow || c > GB_MaxGridCol)
    throw plat::ERangeError("Grid cell (" + std::to_string(r) + ", " + std::to_string(c) + ") out of range");
}

// Takes row before column but returns the rectangle as Left, Top, Right, Bottom: corners (5, 2)
// and (3, 7) give {2, 3, 7, 5}.
GB_TGridRect Normalized(int r1, int c1, int r2, int c2) {
  return {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
}

}  // namespace

// Breaks at line ends first and then at spaces. With letters 10 wide and a width of 50, "aa bb cc"
// gives "aa bb", which fits exactly, and "cc". A word wider than the width stays whole on a line
// of its own.
std::vector<std::string> GBWrappedLines(const std::string& text, int width, bool bold,
                                        const GB_ITextMeasurer& m) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so an empty text gives one empty line and a
  // closing line end adds one more.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view para(text.data() + start, end - start);
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
      size_t j = para.find(' ', i);
      if (j == std::string_view::npos) j = para.size();
      std::string_view word = para.substr(i, j - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && m.TextWidth(candidate, bold) > width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      i = j + 1;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Fills lines up to limit characters, counting the joining space: with a limit of 7, "ab", "cdef"
// and "g" become "ab cdef" and "g". The result has at least one line, even for no words.
std::vector<std::string> GBWordLines(const std::vector<std::string>& words, int limit) {
  const auto chars = [](std::string_view t) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the first byte of each
    // character is counted.
    for (unsigned char ch : t) n += (ch & 0xC0) != 0x80;
    return n;
  };
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& w : words) {
    if (!line.empty() && chars(line) + 1 + chars(w) > limit) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

int GBButtonWidth(const GB_TCellButton& b) {
  return std::max(b.Width, GetGBTextMeasurer().TextWidth(b.Caption, false) + 12);
}

GridData::GridData() = default;

// ---------------------------------------------------------------------------------------------------------
// Size

void GridData::ForgetBeyond(int rows, int cols) {
  const auto beyond = [rows, cols](int r, int c) { return r >= rows || c >= cols; };
  if (static_cast<int>(cells_.size()) > rows) cells_.resize(static_cast<size_t>(rows));
  for (auto& row : cells_)
    if (static_cast<int>(row.size()) > cols) row.resize(static_cast<size_t>(cols));
  if (static_cast<int>(rowHeights_.size()) > rows) rowHeights_.resize(static_cast<size_t>(rows));
  if (static_cast<int>(colWidths_.size()) > cols) colWidths_.resize(static_cast<size_t>(cols));
  if (static_cast<int>(hiddenCols_.size()) > cols) hiddenCols_.resize(static_cast<size_t>(cols));
  for (auto* runs : {&styles_, &wraps_}) {
    runs->DropRowsFrom(rows);
    runs->DropColsFrom(cols);
  }
  colors_.DropRowsFrom(rows);
  colors_.DropColsFrom(cols);
  std::erase_if(spans_, [&](const GB_TCellSpan& s) { return beyond(s.Row, s.Col); });
  SpansChanged();
  std::erase_if(buttons_, [&](const auto& e) { return beyond(e.first.first, e.first.second); });
  std::erase_if(checkBoxes_, [&](const auto& e) { return beyond(e.first.first, e.first.second); });
  std::erase_if(comments_, [&](const auto& e) { return beyond(e.first.first, e.first.second); });
}

// The new count must be stored before the clamping, because ClampRow reads it; this moves focus
// and anchor off rows that no longer exist. An unchanged count reports nothing.
void GridData::SetRowCount(int n) {
  n = std::max(n, 0);
  if (n == rowCount_) return;
  if (n < rowCount_) ForgetBeyond(n, std::numeric_limits<int>::max());
  rowCount_ = n;
  row_ = ClampRow(row_);
  anchorRow_ = ClampRow(anchorRow_);
  NotifyLayout();
}

void GridData::SetColCount(int n) {
  n = std::max(n, 0);
  if (n == colCount_) return;
  if (n < colCount_) ForgetBeyond(std::numeric_limits<int>::max(), n);
  colCount_ = n;
  col_ = ClampCol(col_);
  anchorCol_ = ClampCol(anchorCol_);
  NotifyLayout();
}

// May push the focus down, since a focused cell has to lie below the fixed rows as long as there
// are any rows below them.
void GridData::SetFixedRows(int n) {
  fixedRows_ = std::max(n, 0);
  row_ = ClampRow(row_);
  anchorRow_ = ClampRow(anchorRow_);
  NotifyLayout();
}

void GridData::SetFixedCols(int n) {
  fixedCols_ = std::max(n, 0);
  col_ = ClampCol(col_);
  anchorCol_ = ClampCol(anchorCol_);
  NotifyLayout();
}

// Copies the source under TitleRows new empty rows, which count as fixed. Everything tied to a row
// moves down with it: with two title rows, row 3 of the source becomes row 5 here. The source must
// be another grid, because this grid's cells are replaced before the source's are read.
void GridData::CopyFrom(const GridData& Source, int TitleRows) {
  GB_TGridUpdate update(*this);
  const int k = std::max(TitleRows, 0);
  rowCount_ = Source.rowCount_ + k;
  colCount_ = Source.colCount_;
  fixedRows_ = Source.fixedRows_ + k;
  fixedCols_ = Source.fixedCols_;
  cells_.assign(static_cast<size_t>(k), {});
  // Texts the source stores beyond its row count are left behind.
  for (int r = 0; r < Source.rowCount_ && r < static_cast<int>(Source.cells_.size()); ++r)
    cells_.push_back(Source.cells_[static_cast<size_t>(r)]);
  spans_.clear();
  for (GB_TCellSpan s : Source.spans_) {
    s.Row += k;
    spans_.push_back(s);
  }
  SpansChanged();
  colors_.Clear();
  styles_.Clear();
  wraps_.Clear();
  Source.colors_.ForEachRun(
      [&](int r, int c1, int c2, GB_TColor v) { colors_.Set(r + k, c1, r + k, c2, v); });
  Source.styles_.ForEachRun([&](int r, int c1, int c2, uint8_t v) { styles_.Set(r + k, c1, r + k, c2, v); });
  Source.wraps_.ForEachRun([&](int r, int c1, int c2, uint8_t v) { wraps_.Set(r + k, c1, r + k, c2, v); });
  colWidths_ = Source.colWidths_;
  // A height of -1 marks a row that uses the default height.
  rowHeights_.assign(static_cast<size_t>(k), -1);
  rowHeights_.insert(rowHeights_.end(), Source.rowHeights_.begin(), Source.rowHeights_.end());
  hiddenCols_ = Source.hiddenCols_;
  options_ = Source.options_;
  FloatFormat = Source.FloatFormat;
  DefaultColWidth = Source.DefaultColWidth;
  FixedGradientFrom = Source.FixedGradientFrom;
  FixedGradientTo = Source.FixedGradientTo;
  // Focus and selection start on the first cell that is not fixed.
  row_ = anchorRow_ = ClampRow(fixedRows_);
  col_ = anchorCol_ = ClampCol(fixedCols_);
  NotifyLayout();
}

// Keeps a row within the scrollable part: with 10 rows, 2 of them fixed, 0 becomes 2 and 12
// becomes 9. When all rows are fixed that range is empty, which std::clamp does not allow, so the
// row is held within the whole grid instead; a grid without rows gives 0.
int GridData::ClampRow(int r) const {
  if (rowCount_ <= fixedRows_) return std::max(std::min(r, rowCount_ - 1), 0);
  return std::clamp(r, fixedRows_, rowCount_ - 1);
}

int GridData::ClampCol(int c) const {
  if (colCount_ <= fixedCols_) return std::max(std::min(c, colCount_ - 1), 0);
  return std::clamp(c, fixedCols_, colCount_ - 1);
}

// ---------------------------------------------------------------------------------------------------------
// Texts

std::string GridData::CellsText() const {
  std::string text;
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColCount(); ++c) (text += Cell(r, c)) += '\t';
    text += '\n';
  }
  return text;
}

// A cell that was never stored reads as empty, however far out; only a negative index throws. The
// result refers to the grid's own storage, so copy it before writing to the grid.
const std::string& GridData::Cell(int r, int c) const {
  static const std::string empty;
  if (r < 0 || c < 0) CheckCellIndex(r, c);
  if (r >= static_cast<int>(cells_.size())) return empty;
  const auto& row = cells_[static_cast<size_t>(r)];
  return c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : empty;
}

void GridData::GrowTo(int r, int c) {
  if (r >= static_cast<int>(cells_.size())) cells_.resize(static_cast<size_t>(r) + 1);
  auto& row = cells_[static_cast<size_t>(r)];
  if (c >= static_cast<int>(row.size())) {
    // Room for a whole row is set aside at its first cell, so that filling it from left to right
    // does not move the texts again and again.
    if (row.empty()) row.reserve(static_cast<size_t>(std::max(c + 1, colCount_)));
    row.resize(static_cast<size_t>(c) + 1);
  }
}

// Writing an empty text to an empty cell returns early and so allocates nothing. This is the
// program's way in: observers are told, but OnCellsChanged is fired only by the user's edits, cuts
// and pastes.
void GridData::SetCell(int r, int c, std::string text) {
  CheckCellIndex(r, c);
  if (text.empty() && Cell(r, c).empty()) return;
  GrowTo(r, c);
  cells_[static_cast<size_t>(r)][static_cast<size_t>(c)] = std::move(text);
  // A cell outside the present counts is stored without a report, as it is not shown yet.
  if (!observers_.empty() && r < rowCount_ && c < colCount_) NotifyCells({c, r, c, r});
}

// Only the texts go; the counts, sizes, looks and merged blocks stay.
void GridData::ClearCells() {
  cells_.clear();
  InvalidateAll();
}

double GridData::Float(int r, int c) const {
  return GBReadCellNumber(Cell(r, c));
}

// Just the formatted text is kept, so digits that FloatFormat leaves out are gone when Float reads
// the cell back.
void GridData::SetFloat(int r, int c, double v) {
  SetCell(r, c, GBFormatFloat(v, FloatFormat));
}

bool GridData::IsNumeric(int r, int c) const {
  return GBCellNumber(Cell(r, c)).has_value();
}

// ---------------------------------------------------------------------------------------------------------
// What the user sees

std::string GridData::DisplayText(int r, int c) const {
  const std::string& text = Cell(r, c);
  if (!Events.OnGetFloatFormat || text.empty()) return text;
  bool isFloat = false;
  std::string format;
  // The handlers in Events do not share one argument order: this one takes the column first, while
  // OnGetCellColor and OnCanEditCell take the row first.
  Events.OnGetFloatFormat(c, r, isFloat, format);
  if (!isFloat) return text;
  if (auto v = GBCellNumber(text)) return GBFormatFloat(*v, format);
  return text;
}

GB_TCellLook GridData::CellLook(int r, int c, unsigned state) const {
  GB_TCellLook look;
  look.Brush = CellColor(r, c);
  const uint8_t style = FontStyle(r, c);
  look.Bold = (style & GB_fsBold) != 0;
  look.Italic = (style & GB_fsItalic) != 0;
  if (IsFixed(r, c)) state |= GB_gdFixed;
  // The handler comes last, with the stored look already filled in and the fixed flag set, so
  // whatever it changes wins.
  if (Events.OnGetCellColor) Events.OnGetCellColor(r, c, state, look);
  return look;
}

GB_TCellAlignment GridData::CellAlignment(int r, int c) const {
  GB_TCellAlignment a;
  if (Events.OnGetAlignment) Events.OnGetAlignment(r, c, a);
  return a;
}

// ---------------------------------------------------------------------------------------------------------
// Merged cells

void GridData::MergeCells(int r, int c, int rowSpan, int colSpan) {
  if (r < 0 || c < 0 || rowSpan < 1 || colSpan < 1 || (rowSpan == 1 && colSpan == 1)) return;
  const GB_TCellSpan s{r, c, rowSpan, colSpan};
  std::erase_if(spans_, [&](const GB_TCellSpan& o) {
    return o.Row < s.Row + s.RowSpan && s.Row < o.Row + o.RowSpan && o.Col < s.Col + s.ColSpan &&
           s.Col < o.Col + o.ColSpan;
  });
  spans_.push_back(s);
  SpansChanged();
  NotifyLayout();
}

void GridData::SplitAllCells() {
  if (spans_.empty()) return;
  spans_.clear();
  SpansChanged();
  NotifyLayout();
}

// Returns the block that holds the cell, or null. The pointer leads into the list of blocks and is
// good only until the next merge or split.
const GB_TCellSpan* GridData::SpanAt(int r, int c) const {
  // Spans never overlap, so at most one holds the cell. A long table with a merged heading every few rows
  // is asked about each of its cells: there the spans are looked up by row.
  constexpr size_t kScanned = 16;
  if (spans_.size() <= kScanned) {
    for (const auto& s : spans_)
      if (s.Contains(r, c)) return &s;
    return nullptr;
  }
  // The index is rebuilt on the first lookup after a change, so a series of merges pays for one
  // sort only. This writes to members although the method is const.
  if (spanIndexStale_) {
    spanOrder_.resize(spans_.size());
    std::iota(spanOrder_.begin(), spanOrder_.end(), size_t{0});
    std::stable_sort(spanOrder_.begin(), spanOrder_.end(),
                     [this](size_t a, size_t b) { return spans_[a].Row < spans_[b].Row; });
    spanHeight_ = 1;
    for (const auto& s : spans_) spanHeight_ = std::max(spanHeight_, s.RowSpan);
    spanIndexStale_ = false;
  }
  // No block is taller than spanHeight_, so one that reaches row r starts at r - spanHeight_ + 1
  // or later. With a tallest block of 3 rows, a lookup in row 10 looks only at blocks starting in
  // rows 8 to 10.
  const int firstRow = r - spanHeight_ + 1;
  auto it = std::lower_bound(spanOrder_.begin(), spanOrder_.end(), firstRow,
                             [this](size_t i, int row) { return spans_[i].Row < row; });
  for (; it != spanOrder_.end() && spans_[*it].Row <= r; ++it)
    if (spans_[*it].Contains(r, c)) return &spans_[*it];
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Sizes

int GridData::ColWidth(int c) const {
  if (c >= 0 && c < static_cast<int>(colWidths_.size()) && colWidths_[static_cast<size_t>(c)] >= 0)
    return colWidths_[static_cast<size_t>(c)];
  return DefaultColWidth;
}

void GridData::SetColWidth(int c, int w) {
  if (c < 0 || c >= colCount_) return;
  if (static_cast<int>(colWidths_.size()) <= c) colWidths_.resize(static_cast<size_t>(colCount_), -1);
  colWidths_[static_cast<size_t>(c)] = std::max(w, 0);
  NotifyLayout();
}

int GridData::DefaultRowHeight() const {
  return GetGBTextMeasurer().LineHeight() + 6;
}

// Heights follow the same rule as widths: a negative entry or none at all means the default.
int GridData::RowHeight(int r) const {
  if (r >= 0 && r < static_cast<int>(rowHeights_.size()) && rowHeights_[static_cast<size_t>(r)] >= 0)
    return rowHeights_[static_cast<size_t>(r)];
  return DefaultRowHeight();
}

void GridData::SetRowHeight(int r, int h) {
  if (r < 0 || r >= rowCount_) return;
  if (static_cast<int>(rowHeights_.size()) <= r) rowHeights_.resize(static_cast<size_t>(rowCount_), -1);
  rowHeights_[static_cast<size_t>(r)] = std::max(h, 0);
  NotifyLayout();
}

// Fits the column to its widest text, number or button over all rows. Numbers are first gathered
// by format and weight and measured after the loop, so a long table needs few measurements.
void GridData::AutoSizeCol(int c, int Padding) {
  if (c < 0 || c >= colCount_) return;
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  int widest = 0;
  // Numbers shown in one format and weight: with the same digits the widest is the one of largest
  // magnitude, so only the largest positive and the most negative of each are measured.
  struct Extremes {
    // -1 stands for no number found yet. Both fields hold magnitudes, and zero counts as positive.
    double maxPos = -1;
    double maxNeg = -1;
  };
  std::map<std::pair<std::string, bool>, Extremes> numbers;
  std::map<std::pair<std::string, bool>, int> widths;
  for (int r = 0; r < rowCount_; ++r) {
    if (const GB_TCellButton* b = ButtonAt(r, c)) widest = std::max(widest, GBButtonWidth(*b));
    const std::string& text = Cell(r, c);
    if (text.empty()) continue;
    if (const GB_TCellSpan* s = SpanAt(r, c); s && s->ColSpan > 1) continue;  // spreads over its block
    const bool bold = (FontStyle(r, c) & GB_fsBold) != 0;
    if (Events.OnGetFloatFormat) {
      bool isFloat = false;
      std::string format;
      Events.OnGetFloatFormat(c, r, isFloat, format);
      if (isFloat) {
        if (auto v = GBCellNumber(text)) {
          // For 5, -120 and 37 in one format only 37 and -120 are measured at the end. The two
          // signs are kept apart because the minus sign takes room of its own.
          Extremes& e = numbers[{format, bold}];
          if (*v < 0)
            e.maxNeg = std::max(e.maxNeg, -*v);
          else
            e.maxPos = std::max(e.maxPos, *v);
          continue;
        }
      }
    }
    // A text's own offset counts (indented labels); the right margin is the default offset. Long tables
    // repeat their labels (years, names): each text is measured once.
    auto [at, added] = widths.try_emplace({text, bold}, 0);
    if (added) at->second = m.TextWidth(text, bold);
    widest = std::max(widest, at->second + CellAlignment(r, c).XOffset - kDefaultOffset);
  }
  for (const auto& [key, e] : numbers) {
    if (e.maxPos >= 0) widest = std::max(widest, m.TextWidth(GBFormatFloat(e.maxPos, key.first), key.second));
    if (e.maxNeg >= 0)
      widest = std::max(widest, m.TextWidth(GBFormatFloat(-e.maxNeg, key.first), key.second));
  }
  // One default offset serves as the left margin and one as the right; a larger offset of a single
  // text was already added above.
  SetColWidth(c, widest + 2 * kDefaultOffset + Padding);
}

void GridData::AutoSizeColumns(int From, int Padding) {
  GB_TGridUpdate update(*this);
  for (int c = std::max(From, 0); c < colCount_; ++c) AutoSizeCol(c, Padding);
}

// Sets the height from the wrapped cell with the most lines, using the present column widths, so
// size the columns first. With a line height of 16, one line gives 22 and two give 38. Merged
// cells and cells that do not wrap do not add to the height.
void GridData::AutoSizeRow(int r, int XOffsetCol0) {
  if (r < 0 || r >= rowCount_) return;
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  int lines = 1;
  for (int c = 0; c < colCount_; ++c) {
    const std::string text = DisplayText(r, c);
    if (text.empty()) continue;
    if (const GB_TCellSpan* s = SpanAt(r, c); s && (s->ColSpan > 1 || s->RowSpan > 1)) continue;
    if (!CellWraps(r, c)) continue;
    // A positive XOffsetCol0 replaces the default offset in the first column, for indented labels:
    // a width of 100 and an offset of 10 leave 88 for the text.
    const int offset = c == 0 && XOffsetCol0 > 0 ? XOffsetCol0 : GB_TCellAlignment().XOffset;
    const int width = std::max(ColWidth(c) - offset - 2, 1);
    lines = std::max(
        lines, static_cast<int>(GBWrappedLines(text, width, (FontStyle(r, c) & GB_fsBold) != 0, m).size()));
  }
  SetRowHeight(r, lines * m.LineHeight() + 6);
}

void GridData::HideCol(int c, bool hide) {
  if (c < 0 || c >= colCount_) return;
  if (static_cast<int>(hiddenCols_.size()) <= c) hiddenCols_.resize(static_cast<size_t>(colCount_), false);
  hiddenCols_[static_cast<size_t>(c)] = hide;
  NotifyLayout();
}

bool GridData::IsColHidden(int c) const {
  return c >= 0 && c < static_cast<int>(hiddenCols_.size()) && hiddenCols_[static_cast<size_t>(c)];
}

void GridData::SetControlSize(int w, int h) {
  Width = w;
  Height = h;
  NotifyLayout();
}

// ---------------------------------------------------------------------------------------------------------
// Per-cell looks

GB_TColor GridData::CellColor(int r, int c) const {
  const GB_TColor stored = colors_.Get(r, c);
  return stored == 0 ? GB_clNone : stored - 1;
}

void GridData::SetCellColor(int r1, int c1, int r2, int c2, GB_TColor color) {
  colors_.Set(std::max(r1, 0), std::max(c1, 0), r2, c2, color == GB_clNone ? 0 : color + 1);
  NotifyCells(Normalized(r1, c1, r2, c2));
}

void GridData::SetFontStyle(int r1, int c1, int r2, int c2, uint8_t style) {
  styles_.Set(std::max(r1, 0), std::max(c1, 0), r2, c2, style);
  NotifyCells(Normalized(r1, c1, r2, c2));
}

// 0 means the cell has no setting and follows the grid's WordWrap option; 1 wraps and 2 does not,
// whatever the option says.
bool GridData::CellWraps(int r, int c) const {
  const uint8_t w = wraps_.Get(r, c);
  return w == 0 ? options_.WordWrap : w == 1;
}

void GridData::SetCellWrap(int r1, int c1, int r2, int c2, bool wrap) {
  wraps_.Set(std::max(r1, 0), std::max(c1, 0), r2, c2, wrap ? 1 : 2);
  NotifyCells(Normalized(r1, c1, r2, c2));
}

void GridData::AddButton(int r, int c, const GB_TCellButton& b) {
  CheckCellIndex(r, c);
  buttons_[{r, c}] = b;
  NotifyCells({c, r, c, r});
}

void GridData::RemoveButton(int r, int c) {
  if (buttons_.erase({r, c})) NotifyCells({c, r, c, r});
}

const GB_TCellButton* GridData::ButtonAt(int r, int c) const {
  auto it = buttons_.find({r, c});
  return it == buttons_.end() ? nullptr : &it->second;
}

void GridData::AddCheckBox(int r, int c, bool checked) {
  CheckCellIndex(r, c);
  checkBoxes_[{r, c}] = checked;
  NotifyCells({c, r, c, r});
}

void GridData::RemoveCheckBox(int r, int c) {
  if (checkBoxes_.erase({r, c})) NotifyCells({c, r, c, r});
}

bool GridData::HasCheckBox(int r, int c) const {
  return checkBoxes_.count({r, c}) > 0;
}

bool GridData::IsChecked(int r, int c) const {
  auto it = checkBoxes_.find({r, c});
  return it != checkBoxes_.end() && it->second;
}

// Changes only a check box that exists and differs, so a repeated call reports nothing.
// OnCheckBoxClick is left to UserToggleCheckBox, so setting a box from code does not look like a
// click.
void GridData::SetChecked(int r, int c, bool checked) {
  auto it = checkBoxes_.find({r, c});
  if (it == checkBoxes_.end() || it->second == checked) return;
  it->second = checked;
  NotifyCells({c, r, c, r});
}

// An empty text removes the comment.
void GridData::SetComment(int r, int c, const std::string& text) {
  if (text.empty())
    comments_.erase({r, c});
  else
    comments_[{r, c}] = text;
  NotifyCells({c, r, c, r});
}

std::string GridData::Comment(int r, int c) const {
  auto it = comments_.find({r, c});
  return it == comments_.end() ? std::string() : it->second;
}

// The options are changed inside a function so that the layout report follows each change.
void GridData::ChangeOptions(const std::function<void(GB_TGridOptions&)>& f) {
  f(options_);
  NotifyLayout();
}

// ---------------------------------------------------------------------------------------------------------
// Selection and focus

GB_TGridRect GridData::Selection() const {
  return Normalized(anchorRow_, anchorCol_, row_, col_);
}

// The anchor goes to the top left and the focus to the bottom right, whichever way round R was
// given. Both are kept out of the fixed cells.
void GridData::SetSelection(const GB_TGridRect& R) {
  anchorRow_ = ClampRow(std::min(R.Top, R.Bottom));
  anchorCol_ = ClampCol(std::min(R.Left, R.Right));
  row_ = ClampRow(std::max(R.Top, R.Bottom));
  col_ = ClampCol(std::max(R.Left, R.Right));
  NotifySelection();
}

void GridData::FocusCell(int r, int c) {
  row_ = anchorRow_ = ClampRow(r);
  col_ = anchorCol_ = ClampCol(c);
  NotifySelection();
}

void GridData::RequestFocus() {
  // Goes through a copy of the list, as the other notices do, so an observer may add or remove
  // observers while being called. One removed during the round can still be called and must live
  // until it ends.
  for (auto* o : std::vector<GB_IGridObserver*>(observers_)) o->GridFocusRequested();
}

// ---------------------------------------------------------------------------------------------------------
// Observers

void GridData::AddObserver(GB_IGridObserver* o) {
  if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void GridData::RemoveObserver(GB_IGridObserver* o) {
  std::erase(observers_, o);
}

void GridData::BeginUpdate() {
  ++updateDepth_;
}

// Reports only when the outermost update closes; a call without a matching BeginUpdate is ignored.
// A layout change stands in for single cell changes, and it also brings a selection report, since
// new counts may have moved the focus.
void GridData::EndUpdate() {
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  const auto observers = observers_;
  if (pendingLayout_) {
    for (auto* o : observers) o->GridLayoutChanged();
  } else if (pendingCells_) {
    for (auto* o : observers) o->GridCellsChanged(pendingRect_);
  }
  if (pendingSelection_ || pendingLayout_)
    for (auto* o : observers) o->GridSelectionChanged();
  pendingLayout_ = pendingSelection_ = pendingCells_ = false;
}

void GridData::NotifyCells(const GB_TGridRect& R) {
  if (observers_.empty()) return;
  if (updateDepth_ > 0) {
    if (!pendingCells_) {
      pendingRect_ = R;
      pendingCells_ = true;
    } else {
      // Several changes become the one rectangle around them: {1, 1, 2, 2} and {5, 4, 5, 4} give
      // {1, 1, 5, 4}, so cells between them may be reported unchanged.
      pendingRect_ = {std::min(pendingRect_.Left, R.Left), std::min(pendingRect_.Top, R.Top),
                      std::max(pendingRect_.Right, R.Right), std::max(pendingRect_.Bottom, R.Bottom)};
    }
    return;
  }
  for (auto* o : std::vector<GB_IGridObserver*>(observers_)) o->GridCellsChanged(R);
}

void GridData::NotifyLayout() {
  if (observers_.empty()) return;
  if (updateDepth_ > 0) {
    pendingLayout_ = true;
    return;
  }
  for (auto* o : std::vector<GB_IGridObserver*>(observers_)) o->GridLayoutChanged();
}

void GridData::NotifySelection() {
  if (observers_.empty()) return;
  if (updateDepth_ > 0) {
    pendingSelection_ = true;
    return;
  }
  for (auto* o : std::vector<GB_IGridObserver*>(observers_)) o->GridSelectionChanged();
}

void GridData::Invalidate(const GB_TGridRect& R) {
  NotifyCells(R);
}

void GridData::InvalidateAll() {
  // An empty grid still gives a valid rectangle, that of cell (0, 0).
  NotifyCells({0, 0, std::max(colCount_ - 1, 0), std::max(rowCount_ - 1, 0)});
}

void GridData::SetPopupMenu(GB_TPopupMenu* menu) {
  popup_ = menu;
  PopupChanged();
}

void GridData::PopupChanged() {
  for (auto* o : std::vector<GB_IGridObserver*>(observers_)) o->GridPopupChanged();
}

// ---------------------------------------------------------------------------------------------------------
// User actions

bool GridData::CanEdit(int r, int c) const {
  if (!options_.Editing || r < fixedRows_ || c < fixedCols_ || r >= rowCount_ || c >= colCount_) return false;
  if (const GB_TCellSpan* s = SpanAt(r, c); s && (s->Row != r || s->Col != c)) return false;
  bool can = true;
  if (Events.OnCanEditCell) Events.OnCanEditCell(r, c, can);
  return can;
}

GB_TEditorType GridData::EditorType(int r, int c) const {
  GB_TEditorType t = GB_TEditorType::edNormal;
  if (Events.OnGetEditorType) Events.OnGetEditorType(c, r, t);
  return t;
}

std::string GridData::EditText(int r, int c) const {
  std::string v = Cell(r, c);
  if (Events.OnGetEditText) Events.OnGetEditText(c, r, v);
  return v;
}

// Stores what the user typed and returns whether it was accepted. A refused text leaves the old
// one in the cell, and OnCellsChanged is fired only after acceptance.
bool GridData::CommitEdit(int r, int c, const std::string& typed) {
  if (!CanEdit(r, c)) return false;
  std::string text = typed;
  if (EditorType(r, c) == GB_TEditorType::edFloat) {
    text = GBCleanNumberText(typed, false);
    // Blanks at both ends are cut off. An empty text and a lone "-" pass without being numbers;
    // anything else must parse, or the edit is refused before the cell is touched.
    const auto first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text != "-" && !GBCellNumber(text)) return false;
  }
  // This has to be a copy, because Cell returns a reference to the text that SetCell is about to
  // replace.
  const std::string old = Cell(r, c);
  // The new text is stored before validation, so a handler that reads the grid, for a sum for
  // instance, already sees it. For that reason both a refusal and an exception must put the old
  // text back.
  SetCell(r, c, text);
  bool valid = true;
  std::string value = text;
  if (Events.OnCellValidate) {
    try {
      Events.OnCellValidate(c, r, value, valid);
    } catch (...) {
      SetCell(r, c, old);
      throw;
    }
  }
  if (!valid) {
    SetCell(r, c, old);
    return false;
  }
  // The handler may have rewritten the value, for instance rounded it.
  if (value != text) SetCell(r, c, value);
  FireCellsChanged({c, r, c, r});
  return true;
}

// The target is clamped before it is compared, so a click that ends on the focused cell does not
// ask OnCellChanging.
bool GridData::UserFocusCell(int r, int c) {
  r = ClampRow(r);
  c = ClampCol(c);
  if (r != row_ || c != col_) {
    bool allow = true;
    if (Events.OnCellChanging) Events.OnCellChanging(row_, col_, r, c, allow);
    if (!allow) {
      // Nothing has moved, but a view may already show the new cell; the report lets it return to
      // the real focus.
      NotifySelection();
      return false;
    }
  }
  FocusCell(r, c);
  return true;
}

// The focus takes the corner given and the anchor the one opposite: for rows 2 to 5 with the focus
// in row 2 the anchor goes to row 5. Without RangeSelect the selection shrinks to the focused
// cell.
void GridData::UserSelect(const GB_TGridRect& R, int focusRow, int focusCol) {
  anchorRow_ = ClampRow(focusRow == R.Top ? R.Bottom : R.Top);
  anchorCol_ = ClampCol(focusCol == R.Left ? R.Right : R.Left);
  row_ = ClampRow(focusRow);
  col_ = ClampCol(focusCol);
  if (!options_.RangeSelect) anchorRow_ = row_, anchorCol_ = col_;
  NotifySelection();
}

// The top left corner selects all cells that are not fixed, a column heading its column and a row
// heading its row.
void GridData::UserClickFixedCell(int r, int c) {
  if (!options_.HeaderClickSelects || FixedOnly()) return;
  const int lastRow = rowCount_ - 1;
  const int lastCol = colCount_ - 1;
  if (r < fixedRows_ && c < fixedCols_)
    SetSelection({fixedCols_, fixedRows_, lastCol, lastRow});
  else if (r < fixedRows_)
    SetSelection({c, fixedRows_, c, lastRow});
  else if (c < fixedCols_)
    SetSelection({fixedCols_, r, lastCol, r});
}

void GridData::UserEnter() {
  hasFocus_ = true;
  if (Events.OnEnter) Events.OnEnter();
}

void GridData::UserExit() {
  hasFocus_ = false;
  if (Events.OnExit) Events.OnExit();
}

void GridData::UserPainted() {
  if (Events.OnPainted) Events.OnPainted();
}

// A click on a cell without a button is ignored. The handler takes the column first.
void GridData::UserButtonClick(int r, int c) {
  if (ButtonAt(r, c) && Events.OnButtonClick) Events.OnButtonClick(c, r);
}

void GridData::UserToggleCheckBox(int r, int c) {
  if (!HasCheckBox(r, c)) return;
  const bool now = !IsChecked(r, c);
  SetChecked(r, c, now);
  // The box already has its new state when the handler runs.
  if (Events.OnCheckBoxClick) Events.OnCheckBoxClick(c, r, now);
}

// A handler replaces the built-in copy altogether, and the same holds for cut and paste; one that
// wants the built-in action as well must call it itself.
void GridData::CopyCommand() {
  if (Events.OnCopy)
    Events.OnCopy();
  else
    CopySelectionToClipboard();
}

void GridData::CutCommand() {
  if (Events.OnCut)
    Events.OnCut();
  else
    CutSelectionToClipboard();
}

void GridData::PasteCommand() {
  if (Events.OnPaste)
    Events.OnPaste();
  else
    PasteFromClipboard();
}

void GridData::FireCellsChanged(const GB_TGridRect& R) {
  if (Events.OnCellsChanged) Events.OnCellsChanged(R);
}

// ---------------------------------------------------------------------------------------------------------
// Clipboard

std::string GridData::BlockText(const GB_TGridRect& R) const {
  std::string out;
  for (int r = R.Top; r <= R.Bottom; ++r) {
    for (int c = R.Left; c <= R.Right; ++c) {
      if (c > R.Left) out += '\t';
      std::string text = DisplayText(r, c);
      // A tab or a line end inside a cell would split it.
      std::replace_if(
          text.begin(), text.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
      out += text;
    }
    out += '\n';
  }
  return out;
}

void GridData::CopySelectionToClipboard() const {
  GetGBClipboard().SetText(BlockText(Selection()));
}

// The whole selection is copied before any cell is emptied, so the clipboard also holds the locked
// cells that stay.
void GridData::CutSelectionToClipboard() {
  const GB_TGridRect sel = Selection();
  CopySelectionToClipboard();
  // Only what the user could have typed over is emptied: locked and computed cells keep their values.
  bool changed = false;
  {
    // The update closes before OnCellsChanged is fired, so the observers hear of the change before
    // the handler does.
    GB_TGridUpdate update(*this);
    for (int r = sel.Top; r <= sel.Bottom; ++r)
      for (int c = sel.Left; c <= sel.Right; ++c)
        if (CanEdit(r, c) && !Cell(r, c).empty()) {
          SetCell(r, c, std::string());
          changed = true;
        }
  }
  if (changed) FireCellsChanged(sel);
}

// Writes tab-separated text from the top left of the selection on, however large the selection is,
// and cuts off what passes the last row or column. "1\t2\r\n3\t4\n" fills two rows of two cells,
// as the closing line end starts no third row. An empty line counts as one empty field.
GB_TGridRect GridData::PasteText(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    size_t f = 0;
    for (;;) {
      const size_t tab = line.find('\t', f);
      fields.push_back(line.substr(f, tab == std::string::npos ? std::string::npos : tab - f));
      if (tab == std::string::npos) break;
      f = tab + 1;
    }
    rows.push_back(std::move(fields));
    start = end + 1;
  }
  const GB_TGridRect sel = Selection();
  // Starts as an empty rectangle, its right and bottom one short of its left and top, and is
  // returned so when no cell was reached. Cells the handler refuses still widen it.
  GB_TGridRect block{sel.Left, sel.Top, sel.Left - 1, sel.Top - 1};
  bool changed = false;
  {
    GB_TGridUpdate update(*this);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = sel.Top + static_cast<int>(i);
      if (r >= rowCount_) break;
      for (size_t j = 0; j < rows[i].size(); ++j) {
        const int c = sel.Left + static_cast<int>(j);
        if (c >= colCount_) break;
        block.Right = std::max(block.Right, c);
        block.Bottom = std::max(block.Bottom, r);
        std::string value = rows[i][j];
        bool allow = true;
        // The handler may change the value or refuse this one cell; the rest of the paste goes on.
        if (Events.OnClipboardBeforePasteCell) Events.OnClipboardBeforePasteCell(c, r, value, allow);
        if (!allow) continue;
        SetCell(r, c, std::move(value));
        changed = true;
      }
    }
  }
  if (changed) FireCellsChanged(block);
  return block;
}

void GridData::PasteFromClipboard() {
  PasteText(GetGBClipboard().GetText());
}
