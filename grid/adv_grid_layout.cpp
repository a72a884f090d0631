// The sheet's layout: column widths from the number format, the control's size, word-wrapped labels,
// fixed rows and columns, merged cells, the output-table defaults and the editor lock.

#include <algorithm>
#include <cmath>

#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "grid/grid_number.h"
#include "grid/grid_services.h"

int PosOfNthChar(char ch, const std::string& s, int n) {
  if (n <= 0) return 0;
  int count = 0;
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == ch && ++count == n) return static_cast<int>(i) + 1;
  return 0;
}

void LongestWordGroup(const std::string& s, int n, std::string& longest) {
  longest.clear();
  bool first = true;
  std::string rest = s;
  for (;;) {
    const int p = PosOfNthChar(' ', rest, n);
    const std::string piece = p == 0 ? rest : rest.substr(0, static_cast<size_t>(p) - 1);
    if (first || piece.size() > longest.size()) longest = piece;
    first = false;
    if (p == 0) break;
    rest = rest.substr(static_cast<size_t>(p));
  }
}

// ---------------------------------------------------------------------------------------------------------
// Column widths and size

void GB_TADVGrid::AdjustColWidthsByDataFormat() {
  const int c = GetMaxCol();
  const int r = GetMaxRow();
  GB_TGridUpdate update(*Sheet);

  // 1. Wrapped rows show their longest group of words while the columns are sized.
  struct Saved {
    int col, row;
    std::string value;
  };
  std::vector<Saved> saved;
  for (int row = 0; row <= r; ++row) {
    if (!WordWrappedRows[row].On) continue;
    for (int col = 0; col <= c; ++col) {
      std::string text = CutChars(Sheet->Cell(row, col), 255);
      std::string group;
      LongestWordGroup(text, WordWrappedRows[row].WordsPerLine, group);
      saved.push_back({col, row, std::move(text)});
      Sheet->SetCell(row, col, group);
    }
  }

  // 2. Label column to its content, the others by automatic sizing.
  Sheet->AutoSizeCol(0, 0);
  Sheet->AutoSizeColumns(1);

  // 3. The data cell with the most digits (the first one on a tie).
  int best = 0;
  int d = LDec(1, 1);
  for (int col = 1; col <= std::min(c, GB_MaxSheetCol); ++col)
    for (int row = 1; row <= r; ++row) {
      const GB_TCellLimits& lim = CellLimits(row, col);
      if (lim.LDec + lim.RDec > best) {
        best = lim.LDec + lim.RDec;
        d = lim.LDec;
      }
    }

  // 4. A total row holds larger numbers when there are many rows; otherwise one digit less is enough.
  if (TotalRow != 0)
    d += r > 10 ? 1 : 0;
  else
    d -= 1;
  const double probe = std::pow(10.0, d);

  // 5. The width the probe needs, shown as a number in row 1 of a column after the last one.
  const int probeCol = std::min(c + 1, GB_MaxSheetCol);
  bool isFloat = false;
  std::string format;
  SheetGetFloatFormat(probeCol, 1, isFloat, format);
  const std::string probeText =
      isFloat ? GBFormatFloat(probe, format) : GBFormatFloat(probe, Sheet->FloatFormat);
  const int w = GetGBTextMeasurer().TextWidth(probeText, false) + 2 * GB_TCellAlignment().XOffset + 4;

  // 6. Fixed widths stay; the others are at least w.
  for (int col = 1; col <= c; ++col) {
    const int fixed = col <= GB_MaxSheetCol ? GBColWidths[col] : 0;
    Sheet->SetColWidth(col, fixed != 0 ? fixed : std::max(Sheet->ColWidth(col), w));
  }

  // 7. The wrapped texts come back.
  for (const Saved& s : saved) Sheet->SetCell(s.row, s.col, s.value);

  // 8. Wrapped rows as high as their labels need; only labels (and fixed rows) keep wrapping.
  for (int row = 0; row <= r; ++row) {
    if (!WordWrappedRows[row].On) continue;
    if (IndentRowText[row].On) {
      for (int col = 1; col <= c; ++col) Sheet->SetCell(row, col, std::string());
      Sheet->AutoSizeRow(row, IndentRowText[row].XOffset);
      for (const Saved& s : saved)
        if (s.row == row) Sheet->SetCell(s.row, s.col, s.value);
    } else {
      Sheet->AutoSizeRow(row);
    }
    if (row >= Sheet->FixedRows()) Sheet->SetCellWrap(row, 1, row, c, false);
  }
}

void GB_TADVGrid::GB_AdjustSheetSize() {
  int sumW = 0;
  for (int c = 0; c < Sheet->ColCount(); ++c)
    if (!Sheet->IsColHidden(c)) sumW += Sheet->ColWidth(c);
  int sumH = 0;
  for (int r = 0; r < Sheet->RowCount(); ++r) sumH += Sheet->RowHeight(r);
  const int bar = GetGBTextMeasurer().ScrollBarExtent();
  // A scroll bar appears when the cells do not fit the control.
  const int hs = Sheet->Width > 0 && sumW > Sheet->Width ? bar : 0;
  const int vs = Sheet->Height > 0 && sumH > Sheet->Height ? bar : 0;
  const int W = sumW + vs;
  const int H = sumH + hs;
  int width = Sheet->Width;
  int height = Sheet->Height;
  if (height <= 0 || H + 4 < height) height = H + 4;
  if (width <= 0 || W + 4 < width) width = W + 4;
  if (width != Sheet->Width || height != Sheet->Height) Sheet->SetControlSize(width, height);
}

void GB_TADVGrid::SetWordWrappedRows(int r, int count) {
  WordWrappedRows.Set(r, {count, true});
}

void GB_TADVGrid::SetGBColWidth(int c, int Value) {
  GBColWidths[c] = Value;
  Sheet->SetColWidth(c, Value);
}

// ---------------------------------------------------------------------------------------------------------
// Fixed rows and columns, merged cells

void GB_TADVGrid::SetFixedRows(int r) {
  if (r > 1 && GetMaxRow() >= r) Sheet->SetFixedRows(r);
  SetLockedCells(1, 1, r - 1, GetMaxCol(), true);
}

void GB_TADVGrid::SetFixedCols(int c) {
  if (c > 1 && GetMaxCol() >= c) Sheet->SetFixedCols(c);
  SetLockedCells(1, 1, GetMaxRow(), c - 1, true);
}

void GB_TADVGrid::GBMergeCells(int r, int c, int spany, int spanx) {
  Sheet->MergeCells(r, c, spany, spanx);
  MergedCells.push_back({c, r, spanx});
  const int first = c == 0 ? 1 : c;
  SetLockedCells(r, first, r + spany - 1, first + spanx - 1, true);
}

void GB_TADVGrid::ReMergeCells() {
  for (const TMergeCellRec& m : MergedCells) {
    Sheet->MergeCells(m.row, m.Col, 1, m.Spanx);
    SetLockedCells(m.row, m.Col, m.row, m.Col + m.Spanx, true);
  }
}

void GB_TADVGrid::GBSplitAllCells() {
  GB_TGridUpdate update(*Sheet);
  Sheet->SplitAllCells();
  for (const TMergeCellRec& m : MergedCells) {
    for (int c = m.Col; c <= m.Spanx; ++c)
      Sheet->SetFontStyle(m.row, c, m.row, c, Sheet->FontStyle(m.row, c) & ~GB_fsBold);
    const int first = m.Col == 0 ? 1 : m.Col;
    UnLockCells(m.row, first, m.row, m.Spanx);
  }
  MergedCells.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Output tables and locked editors

void GB_TADVGrid::LockAllDataCells(bool locked) {
  const int r = GetMaxRow();
  const int c = std::min(GetMaxCol(), GB_MaxSheetCol);
  SetLockedCells(1, 1, r, c, locked);
  if (!locked && r >= 1 && c >= 1) Sheet->SetCellColor(1, 1, r, c, GB_clWhite);
}

void GB_TADVGrid::SetTableDefaults() {
  GB_TGridUpdate update(*Sheet);
  GBSetActiveCell(1, 1);
  ReCalcGrid();
  // Column 0 to its content and the others by automatic sizing: AdjustColWidthsByDataFormat starts so.
  AdjustColWidthsByDataFormat();
  GB_AdjustSheetSize();
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.Editing = false; });
  LockAllDataCells(true);
  EnableEditItems(false);
}

void GB_TADVGrid::LockEditor(bool lock) {
  GB_TGridUpdate update(*Sheet);
  Sheet->ChangeOptions([lock](GB_TGridOptions& o) { o.Editing = !lock; });
  LockAllDataCells(lock);
  EnableEditItems(!lock);
}

void GB_TADVGrid::SetTableFormat_bk(int row1, int col1, int row2, int col2, const std::string& Mask) {
  int i = 0;
  int j = 0;
  const size_t dot = Mask.find('.');
  for (size_t k = 0; k < Mask.size(); ++k) {
    if (dot == std::string::npos || k < dot) {
      if (Mask[k] == '#' || Mask[k] == '0') ++i;
    } else if (k > dot && Mask[k] == '0') {
      ++j;
    }
  }
  const double max = std::pow(10.0, i);
  for (int row = row1; row <= row2; ++row) SetMinMaxLRDecValues(0, max, i, j, row, 0);
}
