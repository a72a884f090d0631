/*
 * Applies the number/percent rule after the base sheet has done its own work. Single edits and
 * block operations share one walk, AdjustNumPercentPairs, while a paste clears the partner cell by
 * cell; both look rows up in PNRows. The list variant lays its options, locks and look over the
 * base setup.
 */
#include "grid/adv_grid_variants.h"

#include "grid/grid_number.h"

// ---------------------------------------------------------------------------------------------------------
// Number/percent pairs

void GB_TADVGridPN::InitVars(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  GB_TADVGrid::InitVars(S, p, T, F);
  PNRows.clear();
}

void GB_TADVGridPN::AddPNPair(int row1, int row2) {
  PNRows.push_back({row1, row2});
}

bool GB_TADVGridPN::PNPairRow(int row, int& match) const {
  for (const TPNRowPair& pair : PNRows) {
    if (pair.row1 == row) {
      match = pair.row2;
      return true;
    }
    if (pair.row2 == row) {
      match = pair.row1;
      return true;
    }
  }
  return false;
}

void GB_TADVGridPN::AdjustNumPercentPairs(int row1, int col1, int row2, int col2) {
  for (int r = row1; r <= row2; ++r) {
    int partner = 0;
    if (!PNPairRow(r, partner)) continue;
    // With rows 3 and 4 paired and holding 5 and 20, row 3 is visited first and zeroes row 4; row
    // 4 then reads 0, so row 3 keeps its 5.
    for (int c = col1; c <= col2; ++c)
      if (GBReturnNumberRC(r, c) != 0) GBSetNumberRC(partner, c, 0);
  }
}

void GB_TADVGridPN::Duplicate() {
  // Read before the base operation, so the rule covers the block the user selected even if the
  // selection moves.
  const GB_TGridRect s = Sheet->Selection();
  GB_TFlagScope block(blockOperation_);
  GB_TADVGrid::Duplicate();
  AdjustNumPercentPairs(s.Top, s.Left, s.Bottom, s.Right);
}

void GB_TADVGridPN::Interpolate() {
  const GB_TGridRect s = Sheet->Selection();
  GB_TFlagScope block(blockOperation_);
  GB_TADVGrid::Interpolate();
  AdjustNumPercentPairs(s.Top, s.Left, s.Bottom, s.Right);
}

void GB_TADVGridPN::SheetEndEdit() {
  GB_TADVGrid::SheetEndEdit();
  // Skipped while the flag is up: clearing partners in mid-block could wipe numbers the operation
  // still needs.
  if (!blockOperation_) AdjustNumPercentPairs(Sheet->Row(), Sheet->Col(), Sheet->Row(), Sheet->Col());
}

void GB_TADVGridPN::SheetClipboardBeforePasteCell(int ACol, int ARow, std::string& Value, bool& Allow) {
  GB_TADVGrid::SheetClipboardBeforePasteCell(ACol, ARow, Value, Allow);
  int partner = 0;
  // Value is parsed after the base handler, which receives it by reference and may change it; a
  // pasted 0 leaves the partner alone.
  if (Allow && PNPairRow(ARow, partner) && GBReadCellNumber(Value) != 0) GBSetNumberRC(partner, ACol, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Selection list

void GB_TADVGridSL::Setup() {
  GB_TADVGrid::Setup();
  GBSetActiveCell(1, 1);
  Sheet->SetFixedCols(0);
  Sheet->ChangeOptions([](GB_TGridOptions& o) {
    o.RowSelect = true;
    o.GridLineWidth = 0;
    o.ShowSelection = false;
    o.ShowFocusRect = false;
    o.ShowHints = true;
    o.Editing = false;
    o.RangeSelect = false;
  });
  SetLockedCells(1, 1, GetMaxRow(), std::min(GetMaxCol(), GB_MaxSheetCol), true);
  Sheet->SetPopupMenu(nullptr);
}

void GB_TADVGridSL::SheetGetAlignment(int, int, GB_TCellAlignment& Align) {
  Align.H = GB_THAlign::Left;
  Align.V = GB_TVAlign::Bottom;
}

void GB_TADVGridSL::SheetGetCellColor(int, int, unsigned, GB_TCellLook& Look) {
  Look.FontName = "System";
}

void GB_TADVGridSL::SheetOnEnter() {}
