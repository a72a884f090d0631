/*
 * Turns a list of row descriptions into a grid and moves the values between its cells and the
 * projection's data. Setup asks the derived sheet once for its columns and rows and keeps both.
 * SetSSData and GetSSData then walk the kept rows, calling Load or Store for each value cell, so
 * before Setup they would find no rows and move nothing. The free functions build the rows that a
 * Layout can return.
 */
#include "modules/hivvaccine/sheets/hv_sheet_base.h"

#include <algorithm>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "grid/grid_number.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "platform/core/numeric.h"

std::string HVText(int n) {
  return CutChars(GetStr(n), 255);
}

std::string HVIndentedText(int n) {
  return " " + HVText(n);
}

HV_TSheetRow HVValueRow(std::string label, int index, int index2) {
  HV_TSheetRow row;
  row.Label = std::move(label);
  row.Index = index;
  row.Index2 = index2;
  return row;
}

HV_TSheetRow HVHeadingRow(int text) {
  HV_TSheetRow row;
  row.Kind = HV_TSheetRow::rkHeading;
  row.Label = HVText(text);
  return row;
}

HV_TSheetRow HVTotalRow(std::string label) {
  HV_TSheetRow row;
  row.Kind = HV_TSheetRow::rkTotal;
  row.Label = std::move(label);
  return row;
}

HV_TSheetRow HVWithLimits(HV_TSheetRow row, HV_TLimits limits) {
  row.Limits = limits;
  return row;
}

void HVAddRows(std::vector<HV_TSheetRow>& rows, std::initializer_list<int> texts, int first,
               HV_TLabelStyle style) {
  int index = first;
  for (int text : texts) {
    HV_TSheetRow row =
        HVValueRow(style == HV_TLabelStyle::Blank ? HVIndentedText(text) : HVText(text), index++);
    if (style == HV_TLabelStyle::Pixels) row.Indent = HV_LabelIndent;
    rows.push_back(std::move(row));
  }
}

// With one group, count and firstOfFour are ignored. With four, count must not exceed 4, the size
// of HV_FourMSMTexts; firstOfFour 7 and count 3 give rows for elements 7, 8 and 9.
void HVAddMSMRows(std::vector<HV_TSheetRow>& rows, bool four, int one, int firstOfFour, int count,
                  HV_TLabelStyle style) {
  if (!four) {
    HVAddRows(rows, {HV_OneMSMText}, one, style);
    return;
  }
  for (int i = 0; i < count; ++i) HVAddRows(rows, {HV_FourMSMTexts[i]}, firstOfFour + i, style);
}

int32_t HVWholeNumber(double v) {
  return static_cast<int32_t>(plat::Round(v));
}

void HVPutNumber(GB_TADVGrid& sheet, int r, int c, double v) {
  // The decimals are read from the cell, so its limits must be set before a value is written.
  sheet.Sheet->SetCell(r, c, GBFormatFloat(v, "%." + std::to_string(sheet.RDec(r, c)) + "f"));
}

bool HVFourMSMGroups(int p) {
  return GetHVNumMSMRiskGroups(p) != 0;
}

HV_TColumns HV_TRowSheet::Columns() const {
  return YearColumnsFrom(1);
}

HV_TColumns HV_TRowSheet::YearColumnsFrom(int first) const {
  first = std::max(first, 1);
  // With final index 31, first 11 gives 21 columns, while first 40 gives -8, which is raised to 0.
  return {first, std::max(0, GetHVFinalIndex(Proj) - first + 1)};
}

void HV_TRowSheet::Setup() {
  GB_TADVGrid::Setup();
  cols_ = Columns();
  rows_ = Layout();
  const int last = cols_.Count;
  if (cols_.FirstYearIdx > 0) {
    const int firstYear = GetHVFirstYear(Proj);
    // Year index 1 is the first year: with 2000 and FirstYearIdx 11, column 1 is titled 2010.
    for (int c = 1; c <= last; ++c) SetColText(c, std::to_string(firstYear + YearOfCol(c) - 1));
  }
  SetMaxCol(last);
  const int n = static_cast<int>(rows_.size());
  for (int r = 1; r <= n; ++r) {
    const HV_TSheetRow& row = rows_[static_cast<size_t>(r - 1)];
    if (row.Indent != 0)
      SetRowText(r, row.Label, row.Indent, 0);
    else
      SetRowText(r, row.Label);
  }
  SetMaxRow(n);
  const HV_TLimits all = SheetLimits();
  SetMinMaxLRDecValues(all.Min, all.Max, all.LDec, all.RDec, 0, 0);
  // Row limits follow the sheet-wide ones so that they replace them in their own rows.
  for (int r = 1; r <= n; ++r) {
    const HV_TSheetRow& row = rows_[static_cast<size_t>(r - 1)];
    if (row.Limits)
      SetMinMaxLRDecValues(row.Limits->Min, row.Limits->Max, row.Limits->LDec, row.Limits->RDec, r, 0);
    if (row.Kind == HV_TSheetRow::rkHeading) GBMergeCells(r, 0, 1, last + 1);
    if (row.Kind != HV_TSheetRow::rkValue) LockCellsWithColor(r, 1, r, last, true);
  }
  SetupExtra();
}

void HV_TRowSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].Kind != HV_TSheetRow::rkValue) continue;
    const int r = static_cast<int>(i) + 1;
    for (int c = 1; c <= cols_.Count; ++c) HVPutNumber(*this, r, c, Load(rows_[i], YearOfCol(c)));
  }
}

void HV_TRowSheet::GetSSData() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Headings and totals hold no field element, so their cells must never reach Store.
    if (rows_[i].Kind != HV_TSheetRow::rkValue) continue;
    const int r = static_cast<int>(i) + 1;
    for (int c = 1; c <= cols_.Count; ++c) Store(rows_[i], YearOfCol(c), GBReturnNumberRC(r, c));
  }
}
