/*
 * Builds a sector's grid from the dictionary and carries values between it and the projection's
 * data. Setup lays out headings, labels, limits and locks; SetSSData fills the cells and GetSSData
 * stores them. Row r is variable r and column c is year position c in all three, so a change to
 * that mapping must be made in each.
 */
#include "modules/populationimpact/sheets/xw_kesso_sheet.h"

#include <algorithm>
#include <sstream>

#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/engine/xw_links.h"

namespace {

// A label wraps over about three lines: so many words a line (never fewer than four, so that short labels
// stay on one line).
int WordsPerLine(const std::string& label) {
  std::istringstream in(label);
  int words = 0;
  for (std::string w; in >> w;) ++words;
  // Adding 2 makes the division round up: 13 words give 5 a line, while 7 words give 3, which is
  // raised to 4.
  return std::max(4, (words + 2) / 3);
}

}  // namespace

void XW_TKESSOSheet::Create(GridData& S, int p, int Sec, const std::string& T, GB_ISheetForm* F) {
  // Must be set before the base Create, which runs Setup and SetSSData; both look up the sector by
  // SecId.
  SecId = Sec;
  GB_TADVGrid::Create(S, p, T, F);
}

std::string XW_TKESSOSheet::VariableLabel(int v) const {
  const Xw_TDataDctRec var = GetXWDataDctRec(SecId, v);
  if (var.Currency != 1) return var.Name;
  // A demography without a currency name gives no empty brackets.
  const std::string currency = GetXWCurrencyName(Proj);
  return currency.empty() ? var.Name : var.Name + " (" + currency + ")";
}

void XW_TKESSOSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = GetXWFinalIndex(Proj);
  const int first = GetXWFirstYear(Proj);
  // Column 1 is the first year, hence the -1: from 2000, column 31 is headed 2030.
  for (int c = 1; c <= n; ++c) SetColText(c, std::to_string(first + c - 1));
  SetMaxCol(n);
  const Xw_TSecRec sec = GetXWSecRec(SecId);
  SetTopLeftText(sec.Name);
  for (int r = 1; r <= sec.NumVars; ++r) {
    const Xw_TDataDctRec var = GetXWDataDctRec(SecId, r);
    const std::string label = VariableLabel(r);
    SetWordWrappedRows(r, WordsPerLine(label));
    GBSetTextRC(r, 0, label);
    // Column 0 makes the limits and format apply to the whole row.
    SetMinMaxLRDecValues(var.MinVal, var.MaxVal, var.LDec, var.RDec, r, 0);
    if (var.Time == 1) LockCellsWithColor(r, 2, r, n, true);
  }
  SetMaxRow(sec.NumVars);
}

void XW_TKESSOSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const int n = GetXWFinalIndex(Proj);
  const int vars = GetXWSecRec(SecId).NumVars;
  for (int r = 1; r <= vars; ++r) {
    const int last = GetXWDataDctRec(SecId, r).Time == 1 ? 1 : n;
    for (int c = 1; c <= last; ++c) GBSetNumberRC(r, c, GetXWVarData(Proj, SecId, r, c));
  }
}

void XW_TKESSOSheet::GetSSData() {
  const int n = GetXWFinalIndex(Proj);
  const int vars = GetXWSecRec(SecId).NumVars;
  for (int r = 1; r <= vars; ++r) {
    // The same bound as in SetSSData. Without it the empty locked cells would overwrite what
    // positions 2 to n hold.
    const int last = GetXWDataDctRec(SecId, r).Time == 1 ? 1 : n;
    for (int c = 1; c <= last; ++c)
      SetXWVarData(Proj, SecId, r, c, static_cast<float>(GBReturnNumberRC(r, c)));
  }
}
