/*
 * Fills two kinds of grid from projection data and writes them back. The base Create lays the grid
 * out through Setup and then fills it through SetSSData, so each Create here sets its own fields
 * first. The yearly sheet reads and writes the projection directly, while the transmission sheet
 * loads both delivery modes into TransProb, edits one mode at a time there, and stores both in
 * GetSSData.
 */
#include "modules/aidsimpact/pmtct/sheets/mt_input_sheets.h"

#include <algorithm>
#include <sstream>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"

namespace {

// A long label wraps over at most five lines; a short one stays on one.
void WrapLabel(GB_TADVGrid& s, int r) {
  std::istringstream in(s.Sheet->Cell(r, 0));
  int words = 0;
  for (std::string w; in >> w;) ++words;
  s.SetWordWrappedRows(r, std::max(5, (words + 4) / 5));
}

}  // namespace

// ---- MT_TStdInputSheet -----------------------------------------------------------------------------------

void MT_TStdInputSheet::Create(GridData& S, int p, int First, int Last, const std::string& T,
                               GB_ISheetForm* F) {
  StartId = First;
  EndId = Last;
  GB_TADVGrid::Create(S, p, T, F);
}

// With shared years from 2000 and PMTCT data from 2005 the offset is 5, so column 1 is year index
// 6.
int MT_TStdInputSheet::YearOffset() const {
  return GetMTFirstYear(Proj) - GetGBFirstYear();
}

int MT_TStdInputSheet::YearCount() const {
  return GetMTFinalYear(Proj) - GetMTFirstYear(Proj) + 1;
}

// Row r shows variable StartId + r - 1: with StartId 27, variable 33 is row 7. SetSSData and
// GetSSData rely on the same mapping.
void MT_TStdInputSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = YearCount();
  const int first = GetMTFirstYear(Proj);
  for (int j = 1; j <= n; ++j) SetColText(j, std::to_string(first + j - 1));
  SetMaxCol(n);
  int r = 0;
  for (int v = StartId; v <= EndId; ++v) {
    ++r;
    std::string name;
    GetMTInputName(Proj, v, name);
    SetRowText(r, name);
    WrapLabel(*this, r);
    MT_TInputFormat f;
    GetMTInputFormat(v, f);
    // Column 0 makes the limits hold for the whole row.
    SetMinMaxLRDecValues(f.MinValue, f.MaxValue, f.IntDigits, f.Decimals, r, 0);
    // A variable with one value: only the first year is entered.
    if (!f.Attrs.test(MT_PerYearAttribute)) LockCellsWithColor(r, 2, r, n, true);
  }
  SetMaxRow(r);
}

void MT_TStdInputSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const int offset = YearOffset();
  const int n = YearCount();
  for (int v = StartId; v <= EndId; ++v)
    for (int j = 1; j <= n; ++j) GBSetNumberRC(v - StartId + 1, j, GetMTSTDInputVar(Proj, offset + j, v));
}

// Only columns 1..n are stored, so years outside the PMTCT span keep their values.
void MT_TStdInputSheet::GetSSData() {
  const int offset = YearOffset();
  const int n = YearCount();
  for (int v = StartId; v <= EndId; ++v)
    for (int j = 1; j <= n; ++j)
      SetMTSTDInputVar(Proj, offset + j, v, static_cast<float>(GBReturnNumberRC(v - StartId + 1, j)));
}

// ---- MT_TTResultsSheet -----------------------------------------------------------------------------------

void MT_TTResultsSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  // SetSSData must see -1 on the first fill; otherwise it would save the still unfilled grid over
  // the probabilities Setup has just loaded.
  CurDelivery = -1;
  Delivery = 1;
  GB_TADVGrid::Create(S, p, T, F);
}

void MT_TTResultsSheet::Setup() {
  GB_TADVGrid::Setup();
  for (int c = 1; c <= 3; ++c) SetColText(c, GetStr(974 + c));
  SetMaxCol(3);
  for (int r = 1; r <= MT_NumOptions; ++r) {
    std::string name;
    GetMTInputName(Proj, MT_FirstOptionInput + r - 1, name);
    SetRowText(r, name);
  }
  SetMinMaxLRDecValues(0, 1, 1, 3, 0, 0);
  SetMaxRow(MT_NumOptions);
  for (int k = 1; k <= MT_NumOptions; ++k)
    for (int d = 1; d <= 2; ++d)
      for (int c = 1; c <= 3; ++c) TransProb(k, d, c) = GetMTTransProb(Proj, k, d, c);
}

void MT_TTResultsSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // The entries are saved under the old CurDelivery before it moves to Delivery; in the reverse
  // order they would land in the mode about to be shown.
  if (CurDelivery != -1) SavetoDataBuffer();
  CurDelivery = Delivery;
  for (int r = 1; r <= MT_NumOptions; ++r)
    for (int c = 1; c <= 3; ++c) GBSetNumberRC(r, c, TransProb(r, Delivery, c));
}

void MT_TTResultsSheet::SavetoDataBuffer() {
  for (int r = 1; r <= MT_NumOptions; ++r)
    for (int c = 1; c <= 3; ++c) TransProb(r, CurDelivery, c) = static_cast<float>(GBReturnNumberRC(r, c));
}

void MT_TTResultsSheet::GetSSData() {
  if (CurDelivery != -1) SavetoDataBuffer();
  for (int k = 1; k <= MT_NumOptions; ++k)
    for (int d = 1; d <= 2; ++d)
      for (int c = 1; c <= 3; ++c) SetMTTransProb(Proj, k, d, c, TransProb(k, d, c));
}
