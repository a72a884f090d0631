/*
 * Lays out the grids of the method data editor and moves their numbers between cells and the
 * projection's data. Larger tables go through a buffer: Setup loads it whole, VK_TBufferedSheet
 * swaps one slice at a time between buffer and cells, and GetSSData saves the last slice and
 * stores everything. The attribute, child-survival and LAM sheets have no buffer and copy
 * directly. Rows of methods are mapped through lists built in Setup, so Setup must run first and
 * again whenever the offered methods change.
 */
#include "modules/familyplanning/sheets/vk_method_sheets.h"

#include "framework/language.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"

namespace {

// Describes one method's attribute row: label, limits, format and, in Field, which of three arrays
// of TVKData holds the value. Field means nothing when Text is 0.
struct TAttributeRow {
  int Text = 0;  // 0: the method has no attribute
  enum { kUnits, kAverageAge, kDuration } Field = kUnits;
  int Ld = 0;
  int Rd = 0;
  double Min = 0;
  double Max = 0;
};

// The attribute of each method 0..14.
const TAttributeRow kAttributes[15] = {
    {},
    {650, TAttributeRow::kUnits, 4, 0, 0, 1000},
    {651, TAttributeRow::kAverageAge, 2, 1, 20, 49},
    {658, TAttributeRow::kUnits, 2, 1, 0, 12},
    {653, TAttributeRow::kDuration, 2, 1, 0, 10},
    {652, TAttributeRow::kAverageAge, 2, 1, 20, 49},
    {654, TAttributeRow::kDuration, 2, 1, 0, 10},
    {657, TAttributeRow::kUnits, 2, 1, 0, 26},
    {},
    {},
    {655, TAttributeRow::kDuration, 2, 1, 0, 10},
    {656, TAttributeRow::kUnits, 4, 0, 0, 1000},
    {},
    {},
    {659, TAttributeRow::kUnits, 4, 2, 0, 1000},
};

// Returns a reference, so the sheet can both read and write through it. Method 2 gives AverageAge,
// method 4 DurationOfUse and method 1 UnitsPerCYP. Methods without an attribute would also fall to
// UnitsPerCYP, but VK_TAttributesSheet leaves them out of its rows.
VK_TMethodYearArray& AttributeField(TVKData& d, int m) {
  switch (kAttributes[m].Field) {
    case TAttributeRow::kAverageAge:
      return d.AverageAge;
    case TAttributeRow::kDuration:
      return d.DurationOfUse;
    default:
      return d.UnitsPerCYP;
  }
}

// One row per offered method, labelled with its name.
void SetMethodRows(GB_TADVGrid& sheet, const std::vector<int>& methods) {
  // Row k + 1 belongs to methods[k], so callers must keep the list they passed to find a row's
  // method again.
  sheet.SetMaxRow(static_cast<int>(methods.size()));
  std::string name;
  for (size_t k = 0; k < methods.size(); ++k) {
    GetVKMethodDefaultName(methods[k], name);
    sheet.SetRowText(static_cast<int>(k) + 1, name);
  }
}

// One row per named source.
void SetSourceRows(GB_TADVGrid& sheet, const TVKData& d) {
  // Row s is source s, without a list in between: sources are numbered from 1 without gaps.
  sheet.SetMaxRow(d.num_of_sources);
  for (int s = 1; s <= d.num_of_sources; ++s) sheet.SetRowText(s, d.Sources[s]);
}

}  // namespace

void VKSetYearColumns(GB_TADVGrid& sheet, int p) {
  const TVKData& d = VKData(p);
  sheet.SetMaxCol(d.FinalIndex);
  // Column t is year index t, and index 1 is the first year: with FirstYear 2020 and FinalIndex 11
  // the headings run from 2020 to 2030.
  for (int t = 1; t <= d.FinalIndex; ++t) sheet.SetColText(t, std::to_string(d.FirstYear + t - 1));
}

// The list counts from 0 but age groups from 1, so tab 0 is age group 1.
std::vector<std::string> VKAgeTabs() {
  std::vector<std::string> tabs;
  for (int a = 1; a <= VK_MaxAge; ++a) tabs.push_back(VKAgeGroupNames[a]);
  return tabs;
}

// Ascending method numbers, without method 0. With only methods 1 and 4 offered the result is {1,
// 4}, so grid row 2 shows method 4.
std::vector<int> VKActiveMethods(int p) {
  std::vector<int> methods;
  const TVKData& d = VKData(p);
  for (int m = 1; m <= VK_MaxMethod; ++m)
    if (d.Methods[m]) methods.push_back(m);
  return methods;
}

// ---------------------------------------------------------------------------------------------------------
// The buffered cycle

void VK_TBufferedSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // A grid without rows or columns has no cell 1, 1 to activate.
  if (GetMaxRow() >= 1 && GetMaxCol() >= 1) GBSetActiveCell(1, 1);
  // The order is essential: the cells still hold the old slice and SaveToDataBuffer files them
  // under the current one. If TakeSlice ran first, the old numbers would overwrite the newly
  // chosen slice.
  if (SliceShown()) SaveToDataBuffer();
  TakeSlice();
  ShowSlice();
}

void VK_TBufferedSheet::GetSSData() {
  // Edits to the slice on show exist only in the cells until now, so they must enter the buffer
  // before it is stored.
  if (SliceShown()) SaveToDataBuffer();
  StoreBuffer();
}

// ---------------------------------------------------------------------------------------------------------
// Attributes

void VK_TAttributesSheet::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  VKSetYearColumns(*this, Proj);
  // Setup can run more than once, and rows of an earlier run must not remain in the list.
  rowMethod_.clear();
  for (int m = 1; m <= VK_MaxMethod; ++m) {
    if (!d.Methods[m] || kAttributes[m].Text == 0) continue;
    // The sterilisations' average age matters only with ages as one group.
    if ((m == 2 || m == 5) && d.AgeGroupOption != 1) continue;
    rowMethod_.push_back(m);
  }
  GridVisible = !rowMethod_.empty();
  // Without any attribute to edit the grid keeps one blank row and is hidden. rowMethod_ is then
  // empty, so nothing is filled into that row or read from it.
  SetMaxRow(GridVisible ? static_cast<int>(rowMethod_.size()) : 1);
  for (size_t k = 0; k < rowMethod_.size(); ++k) {
    const TAttributeRow& a = kAttributes[rowMethod_[k]];
    const int r = static_cast<int>(k) + 1;
    SetRowText(r, GetStr(a.Text));
    SetMinMaxLRDecValues(a.Min, a.Max, a.Ld, a.Rd, r, 0);
  }
}

void VK_TAttributesSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  TVKData& d = VKData(Proj);
  for (size_t k = 0; k < rowMethod_.size(); ++k) {
    // Rows skip methods, so the method number comes from rowMethod_: with methods 1, 8 and 10
    // offered, row 2 is method 10, because 8 has no attribute.
    const int m = rowMethod_[k];
    const VK_TMethodYearArray& field = AttributeField(d, m);
    for (int t = 1; t <= d.FinalIndex; ++t) GBSetNumberRC(static_cast<int>(k) + 1, t, field(m, t));
  }
}

void VK_TAttributesSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  for (size_t k = 0; k < rowMethod_.size(); ++k) {
    const int m = rowMethod_[k];
    VK_TMethodYearArray& field = AttributeField(d, m);
    for (int t = 1; t <= d.FinalIndex; ++t)
      field(m, t) = static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, t));
  }
}

// ---------------------------------------------------------------------------------------------------------
// Effectiveness

void VK_TEffectivenessSheet::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  methods_ = VKActiveMethods(Proj);
  VKSetYearColumns(*this, Proj);
  SetMethodRows(*this, methods_);
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 0);
  // Stored as fractions but edited as percentages: 0.95 is shown as 95, and StoreBuffer divides by
  // 100 again. Methods not offered are converted too, because StoreBuffer divides the whole
  // buffer.
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int m = 0; m <= VK_MaxMethod; ++m)
      for (int t = 1; t <= d.FinalIndex; ++t) Effectiveness(a, m, t) = d.effectiveness(a, m, t) * 100;
}

void VK_TEffectivenessSheet::ShowSlice() {
  const int n = VKData(Proj).FinalIndex;
  for (size_t k = 0; k < methods_.size(); ++k)
    for (int t = 1; t <= n; ++t)
      GBSetNumberRC(static_cast<int>(k) + 1, t, Effectiveness(CurAge, methods_[k], t));
}

// The buffer stays in percent, as the cells are; conversion happens only in Setup and StoreBuffer,
// so changing slices never rescales a value.
void VK_TEffectivenessSheet::SaveToDataBuffer() {
  const int n = VKData(Proj).FinalIndex;
  for (size_t k = 0; k < methods_.size(); ++k)
    for (int t = 1; t <= n; ++t)
      Effectiveness(CurAge, methods_[k], t) =
          static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, t));
}

void VK_TEffectivenessSheet::StoreBuffer() {
  TVKData& d = VKData(Proj);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int m = 0; m <= VK_MaxMethod; ++m)
      for (int t = 1; t <= d.FinalIndex; ++t) d.effectiveness(a, m, t) = Effectiveness(a, m, t) / 100;
}

// ---------------------------------------------------------------------------------------------------------
// Method mix

void VK_TMethMixSheet::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  methods_ = VKActiveMethods(Proj);
  VKSetYearColumns(*this, Proj);
  SetMethodRows(*this, methods_);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int m = 0; m <= VK_MaxMethod; ++m)
      for (int n = 0; n <= VK_MaxNeed; ++n)
        for (int t = 1; t <= d.FinalIndex; ++t) MethodMix(a, m, n, t) = d.MethodMix(a, m, n, t);
  // The total row lies below the method rows. Loops run over methods_, so it is never taken for a
  // method.
  ConstructTotalRow();
}

// A slice here is an age group together with a need. FAge and FNeed are what is asked for, CurAge
// and CurNeed what the cells hold, and both must change together, or cells would be saved under a
// mixed pair.
void VK_TMethMixSheet::TakeSlice() {
  CurAge = FAge;
  CurNeed = FNeed;
}

// Methods not offered have no row, so their shares stay in the buffer unseen and do not count in
// the rows shown.
void VK_TMethMixSheet::ShowSlice() {
  const int n = VKData(Proj).FinalIndex;
  for (size_t k = 0; k < methods_.size(); ++k)
    for (int t = 1; t <= n; ++t)
      GBSetNumberRC(static_cast<int>(k) + 1, t, MethodMix(CurAge, methods_[k], CurNeed, t));
}

void VK_TMethMixSheet::SaveToDataBuffer() {
  const int n = VKData(Proj).FinalIndex;
  for (size_t k = 0; k < methods_.size(); ++k)
    for (int t = 1; t <= n; ++t)
      MethodMix(CurAge, methods_[k], CurNeed, t) =
          static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, t));
}

void VK_TMethMixSheet::StoreBuffer() {
  TVKData& d = VKData(Proj);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int m = 0; m <= VK_MaxMethod; ++m)
      for (int n = 0; n <= VK_MaxNeed; ++n)
        for (int t = 1; t <= d.FinalIndex; ++t) d.MethodMix(a, m, n, t) = MethodMix(a, m, n, t);
}

// ---------------------------------------------------------------------------------------------------------
// Source mix, cost and fees: a method's values by source

void VK_TMethodSourceSheet::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  VKSetYearColumns(*this, Proj);
  SetSourceRows(*this, d);
  // Buffer, Stored, Loaded and SetLimits are where the source mix, cost and fee sheets differ;
  // loading, showing and saving are shared here.
  VK_TMethodSourceYearArray& buffer = Buffer();
  for (int m = 0; m <= VK_MaxMethod; ++m)
    for (int s = 0; s <= VK_MaxSource; ++s)
      for (int t = 1; t <= d.FinalIndex; ++t) buffer(m, s, t) = Loaded(m, s, t);
  // Comes after the source rows are made, because the source mix sheet adds its total row in this
  // call.
  SetLimits();
}

void VK_TMethodSourceSheet::ShowSlice() {
  const TVKData& d = VKData(Proj);
  const VK_TMethodSourceYearArray& buffer = Buffer();
  for (int s = 1; s <= d.num_of_sources; ++s)
    for (int t = 1; t <= d.FinalIndex; ++t) GBSetNumberRC(s, t, buffer(CurMethod, s, t));
}

// Only CurMethod's named sources are on the grid; the buffer's source 0 and unused source numbers
// keep what Setup loaded.
void VK_TMethodSourceSheet::SaveToDataBuffer() {
  const TVKData& d = VKData(Proj);
  VK_TMethodSourceYearArray& buffer = Buffer();
  for (int s = 1; s <= d.num_of_sources; ++s)
    for (int t = 1; t <= d.FinalIndex; ++t)
      buffer(CurMethod, s, t) = static_cast<float>(GBReturnNumberRC(s, t));
}

void VK_TMethodSourceSheet::StoreBuffer() {
  TVKData& d = VKData(Proj);
  VK_TMethodSourceYearArray& stored = Stored();
  const VK_TMethodSourceYearArray& buffer = Buffer();
  for (int m = 0; m <= VK_MaxMethod; ++m)
    for (int s = 0; s <= VK_MaxSource; ++s)
      for (int t = 1; t <= d.FinalIndex; ++t) stored(m, s, t) = buffer(m, s, t);
}

VK_TMethodSourceYearArray& VK_TScrMixSheet::Stored() {
  return VKData(Proj).SourceMix;
}

void VK_TScrMixSheet::SetLimits() {
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  ConstructTotalRow();
}

// StoreBuffer copies source 0 as well, so this 100 ends up in the projection's SourceMix for each
// method and year, whatever was stored there before.
float VK_TScrMixSheet::Loaded(int m, int s, int y) {
  // Every method's users come from all sources together.
  return s == 0 ? 100.0f : Stored()(m, s, y);
}

VK_TMethodSourceYearArray& VK_TCostSheet::Stored() {
  return VKData(Proj).CostPerUA;
}

void VK_TCostSheet::SetLimits() {
  SetMinMaxLRDecValues(0, 99999999, 8, 2, 0, 0);
}

// Column 1, the first year, stays editable in both states. Only the locks change here; the values
// in the later years are neither computed nor cleared.
void VK_TCostSheet::RegressionOn(bool Value) {
  const int lastRow = GetMaxRow();
  const int lastCol = GetMaxCol();
  if (Value)
    LockCellsWithColor(1, 2, lastRow, lastCol, true);
  else
    UnLockCells(1, 2, lastRow, lastCol);
}

VK_TMethodSourceYearArray& VK_TFeeSheet::Stored() {
  return VKData(Proj).Fees;
}

void VK_TFeeSheet::SetLimits() {
  SetMinMaxLRDecValues(0, 99999999, 8, 2, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Proximate determinants

void VK_TProxDetSheet::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  const bool oneGroup = d.AgeGroupOption == 1;
  const bool derived = d.AbortionOption == 2;
  VKSetYearColumns(*this, Proj);
  SetMaxRow(4);
  SetRowText(1, GetStr(oneGroup ? 683 : 684));
  SetRowText(2, GetStr(685));
  SetRowText(3, GetStr(derived ? 688 : (oneGroup ? 686 : 687)));
  SetRowText(4, GetStr(689));
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  // Row 3's own limit is set after the one for the whole sheet, and only when the row holds the
  // abortion percentage.
  if (derived) SetMinMaxLRDecValues(0, 86, 3, 1, 3, 0);
  // Both abortion inputs are buffered although only one has a row, so that StoreBuffer returns the
  // other unchanged.
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int t = 1; t <= d.FinalIndex; ++t) {
      PercentInUnion(a, t) = d.PercentInUnion(a, t);
      PPI(a, t) = d.PPI(a, t);
      TAR(a, t) = d.TAR(a, t);
      AbortionPercent(a, t) = d.AbortionPercent(a, t);
      Sterility(a, t) = d.Sterility(a, t);
    }
}

// Gives the buffer behind a grid row, for showing and for saving alike. Row 3 depends on the
// projection's AbortionOption at the time of the call, so a change of that option while the sheet
// is open would save its cells into the other input.
VK_TAgeYearArray& VK_TProxDetSheet::Row(int r) {
  switch (r) {
    case 1:
      return PercentInUnion;
    case 2:
      return PPI;
    case 3:
      // Row 3 edits one of the two abortion inputs; the other keeps its values.
      return VKData(Proj).AbortionOption == 2 ? AbortionPercent : TAR;
    default:
      return Sterility;
  }
}

void VK_TProxDetSheet::ShowSlice() {
  const int n = VKData(Proj).FinalIndex;
  for (int r = 1; r <= 4; ++r) {
    const VK_TAgeYearArray& row = Row(r);
    for (int t = 1; t <= n; ++t) GBSetNumberRC(r, t, row(CurAge, t));
  }
}

void VK_TProxDetSheet::SaveToDataBuffer() {
  const int n = VKData(Proj).FinalIndex;
  for (int r = 1; r <= 4; ++r) {
    VK_TAgeYearArray& row = Row(r);
    for (int t = 1; t <= n; ++t) row(CurAge, t) = static_cast<float>(GBReturnNumberRC(r, t));
  }
}

// Goes over all ages, including those never shown, which return as they were loaded.
void VK_TProxDetSheet::StoreBuffer() {
  TVKData& d = VKData(Proj);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int t = 1; t <= d.FinalIndex; ++t) {
      d.PercentInUnion(a, t) = PercentInUnion(a, t);
      d.PPI(a, t) = PPI(a, t);
      d.TAR(a, t) = TAR(a, t);
      d.AbortionPercent(a, t) = AbortionPercent(a, t);
      d.Sterility(a, t) = Sterility(a, t);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Child survival and LAM: one column of single values

namespace {

// Label and limits of one single-value row; the number format is the same for all rows and is set
// in Setup.
struct TSingleRow {
  int Text;
  double Min;
  double Max;
};

// Entry r - 1 belongs to row r and to ChilSurvInputs[r], so the order must follow that array.
const TSingleRow kChildSurvRows[6] = {{722, 0, 100},  {723, 0, 500}, {724, 0, 500},
                                      {793, -1, 100}, {794, 0, 500}, {795, 0, 500}};

}  // namespace

void Vk_TChildSurvSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  SetColText(1, "  ");
  SetMaxRow(6);
  for (int r = 1; r <= 6; ++r) {
    SetRowText(r, GetStr(kChildSurvRows[r - 1].Text));
    SetMinMaxLRDecValues(kChildSurvRows[r - 1].Min, kChildSurvRows[r - 1].Max, 3, 2, r, 0);
  }
}

void Vk_TChildSurvSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  // Only the first input is stored as a fraction and edited as a percentage: 0.25 is shown as 25.
  // Rows 2 to 6 are shown as stored.
  GBSetNumberRC(1, 1, d.ChilSurvInputs[1] * 100.0);
  for (int r = 2; r <= 6; ++r) GBSetNumberRC(r, 1, d.ChilSurvInputs[r]);
}

void Vk_TChildSurvSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  // Undoes the factor of 100 from SetSSData; leaving out either side would change the stored value
  // a hundredfold each time the sheet is saved.
  d.ChilSurvInputs[1] = static_cast<float>(GBReturnNumberRC(1, 1) / 100);
  for (int r = 2; r <= 6; ++r) d.ChilSurvInputs[r] = static_cast<float>(GBReturnNumberRC(r, 1));
}

void VK_TLamSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  SetColText(1, " ");
  SetMaxRow(3);
  // The labels are texts 661 to 663.
  for (int r = 1; r <= 3; ++r) SetRowText(r, GetStr(660 + r));
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void VK_TLamSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  // All three LAM values are fractions shown as percentages, so 0.98 appears as 98 and GetSSData
  // divides by 100.
  for (int r = 1; r <= 3; ++r) GBSetNumberRC(r, 1, d.LAMinsusceptible[r] * 100.0);
}

void VK_TLamSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  for (int r = 1; r <= 3; ++r) d.LAMinsusceptible[r] = static_cast<float>(GBReturnNumberRC(r, 1) / 100);
}
