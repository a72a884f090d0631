/*
 * Keeps a table of default numbers by cell and paints data cells by comparing those defaults with
 * what the grid shows. A single edit repaints the focused cell, while the block operations run in
 * the base grid first and then repaint the sheet. Defaults must be recorded before cells are
 * marked, since a cell without one is compared with 0.
 */
#include "modules/childsurvival/editors/core/cs_default_sheet.h"

#include <cmath>
#include <cstdio>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "platform/core/number_text.h"

namespace {
// Packs row and column into one map key: row 2, column 3 gives 2 * 65536 + 3 = 131075. Keys stay
// distinct only for columns from 0 to 65535.
int64_t Key(int r, int c) {
  return (static_cast<int64_t>(r) << 16) | static_cast<int64_t>(c);
}
std::string Fixed3(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4.3f", v);
  return buf;
}
}  // namespace

void CS_TDefaultValuesSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  GB_TADVGrid::Create(S, p, T, F);
  DefaultFlag = false;
}

double CS_TDefaultValuesSheet::DefaultValue(int r, int c) const {
  const auto it = defaults_.find(Key(r, c));
  return it == defaults_.end() ? 0.0 : it->second;
}

void CS_TDefaultValuesSheet::SetDefault(int r, int c, double v) {
  defaults_[Key(r, c)] = v;
}

double CS_TDefaultValuesSheet::ReturnDefaultValue(double& current) const {
  int r = 0, c = 0;
  GBGetActiveCell(r, c);
  current = GBReturnNumberRC(r, c);
  return DefaultValue(r, c);
}

std::string CSDefaultValueText(double def, double current) {
  return GetStr(105) + " " + Fixed3(def) + ". " + GetStr(104) + " " + Fixed3(current) + ".";
}

void CS_TDefaultValuesSheet::ShowDefault() const {
  double current = 0;
  const double def = ReturnDefaultValue(current);
  GBMessageDlg(CSDefaultValueText(def, current), GetStr(139), 0);
}

// The tolerance is absolute: against a default of 0.950, 0.9502 turns red and 0.95005 stays white.
void CS_TDefaultValuesSheet::Colour(int r, int c, double v) {
  const bool changed = std::fabs(v - DefaultValue(r, c)) > CS_DefaultTolerance;
  SetCellBackColor(r, c, r, c, changed ? CS_clChanged : GB_clWhite);
}

void CS_TDefaultValuesSheet::MarkNonDefaultCells() {
  const int R = GetMaxRow();
  const int C = GetMaxCol();
  if (R <= 0) return;
  for (int r = 1; r <= R; ++r) {
    if (Sheet->IsMerged(r, 1)) continue;
    for (int c = 1; c <= C; ++c)
      if (!LockedCells(r, c)) Colour(r, c, GBReturnNumberRC(r, c));
  }
}

void CS_TDefaultValuesSheet::SheetEndEdit() {
  GB_TADVGrid::SheetEndEdit();
  int r = 0, c = 0;
  GBGetActiveCell(r, c);
  if (r >= 1 && c >= 1 && IsCellNumeric(r, c)) Colour(r, c, GBReturnNumberRC(r, c));
}

// Colours from the incoming text, because the cell does not hold the pasted number yet. The base
// call comes first, as it may refuse the cell or change the text. Column comes before row here,
// the reverse of the other methods.
void CS_TDefaultValuesSheet::SheetClipboardBeforePasteCell(int ACol, int ARow, std::string& Value,
                                                           bool& Allow) {
  GB_TADVGrid::SheetClipboardBeforePasteCell(ACol, ARow, Value, Allow);
  if (!Allow || !IsCellNumeric(ARow, ACol)) return;
  if (const auto v = plat::TryParseDouble(Value)) Colour(ARow, ACol, *v);
}

void CS_TDefaultValuesSheet::PasteFromClipboard() {
  GB_TADVGrid::PasteFromClipboard();
  MarkNonDefaultCells();
}

void CS_TDefaultValuesSheet::Duplicate() {
  GB_TADVGrid::Duplicate();
  MarkNonDefaultCells();
}

void CS_TDefaultValuesSheet::Interpolate() {
  GB_TADVGrid::Interpolate();
  MarkNonDefaultCells();
}
