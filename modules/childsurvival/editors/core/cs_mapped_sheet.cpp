/*
 * Loads and saves a grid by walking one table of bound cells, so that Setup describes a sheet once
 * for both directions. Setup must set the columns before it adds heading rows, whose merge takes
 * its width from them, and must place its locks before the load, since the locks decide which
 * cells LoadCell and SaveCell touch.
 */
#include "modules/childsurvival/editors/core/cs_mapped_sheet.h"

#include "framework/language.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"

const CS_TMappedSheet::Cell* CS_TMappedSheet::CellAt(int r, int c) const {
  for (const Cell& cell : cells_)
    if (cell.row == r && cell.col == c) return &cell;
  return nullptr;
}

// Age k of the list takes columns 2k - 1 and 2k, so the third age sits over columns 5 and 6.
void CS_TMappedSheet::AgePairColumns(const std::vector<int>& ages, int kind1Text) {
  const int n = static_cast<int>(ages.size());
  SetMaxCol(2 * n);
  for (int k = 1; k <= n; ++k) {
    SetColText(2 * k - 1, GetCSAgeGroupName(ages[static_cast<size_t>(k - 1)]));
    GBMergeCells(0, 2 * k - 1, 1, 2);
    SetTextRC(1, 2 * k - 1, GetStr(kind1Text));
    SetTextRC(1, 2 * k, GetStr(113));
  }
}

void CS_TMappedSheet::GroupRow(int r, const std::string& text) {
  if (GetMaxRow() < r) SetMaxRow(r);
  SetRowText(r, text, 0, 0);
  GBMergeCells(r, 0, 1, GetMaxCol() + 1);
}

void CS_TMappedSheet::ItemRow(int r, const std::string& text, int id) {
  if (GetMaxRow() < r) SetMaxRow(r);
  SetRowText(r, "    " + text, 0, id);
}

void CS_TMappedSheet::LockKind2(int r) {
  for (int c = 2; c <= GetMaxCol(); c += 2) LockCellsWithColor(r, c, r, c, true);
}

void CS_TMappedSheet::Limits(double min1, double max1, int ld1, int rd1, double max2, int ld2, int rd2) {
  // This covers the whole sheet, so the even columns must be set after it to keep their own range.
  SetMinMaxLRDecValues(min1, max1, ld1, rd1, 0, 0);
  for (int c = 2; c <= GetMaxCol(); c += 2) SetMinMaxLRDecValues(0, max2, ld2, rd2, 0, c);
}

void CS_TMappedSheet::LoadCell(const Cell& cell, int set) {
  if (LockedCells(cell.row, cell.col)) return;
  GBSetNumberRC(cell.row, cell.col, cell.get(Proj, set));
  SetDefault(cell.row, cell.col, cell.get(Proj, 1));
}

void CS_TMappedSheet::SaveCell(const Cell& cell) {
  if (!LockedCells(cell.row, cell.col)) cell.put(Proj, GBReturnNumberRC(cell.row, cell.col));
}

void CS_TMappedSheet::SetSSData() {
  GetCSEdCSSource(Proj, notes_, SourceList);
  if (focus_ && GetMaxRow() >= 3) GBSetActiveCell(3, 1);
  const int set = DefaultFlag ? 1 : 2;
  for (const Cell& cell : cells_) LoadCell(cell, set);
  // The flag serves one load; left set, the next load would show set 1 again instead of the values
  // in use.
  DefaultFlag = false;
  MarkNonDefaultCells();
}

void CS_TMappedSheet::GetSSData() {
  SetCSEdCSSource(Proj, notes_, SourceList);
  for (const Cell& cell : cells_) SaveCell(cell);
}
