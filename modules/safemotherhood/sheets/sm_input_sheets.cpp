#include "modules/safemotherhood/sheets/sm_input_sheets.h"

#include <algorithm>
#include <array>

#include "framework/language.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/sheets/sm_mbp_import.h"

namespace {

constexpr int kBudgetRows = 23;
constexpr std::array<int, 3> kHeadingRows = {6, 13, 18};
constexpr std::array<int, 3> kHeadingTexts = {1147, 1154, 1158};

// Every cell takes 0..100,000,000 without decimals.
void Limit(GB_TADVGrid& s) {
  s.SetMinMaxLRDecValues(0, SM_MaxInput, 8, 0, 0, 0);  // row 0, column 0: every cell
}

// One data column, the country's current values, rows labelled by the given texts.
void OneColumn(GB_TADVGrid& s, int rows) {
  s.SetMaxCol(1);
  s.SetMaxRow(rows);
  s.SetTopLeftText(GetStr(1137));
  s.SetColText(1, GetStr(1283));
}

}  // namespace

// ---- Proposed annual budgets ----------------------------------------------------------------------------

int SM_TPropAnnBudgetInputSheet::ItemRow(int item) {
  return SMBudgetItemToRow(item) - 1;
}

void SM_TPropAnnBudgetInputSheet::Setup() {
  GB_TADVGrid::Setup();
  const TSMData& d = SMData(Proj);
  SetMaxCol(YearCol(d.FinalIndex));
  SetMaxRow(kBudgetRows);
  SetTopLeftText(GetStr(1137));
  SetColText(1, GetStr(1283));
  SetColText(2, " ");
  for (int y = 1; y <= d.FinalIndex; ++y) SetColText(YearCol(y), std::to_string(d.FirstYear + y - 1));
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    std::string name;
    GetSMBudgetItemName(i, name);
    SetRowText(ItemRow(i), "    " + name);
  }
  for (size_t k = 0; k < kHeadingRows.size(); ++k) SetRowText(kHeadingRows[k], GetStr(kHeadingTexts[k]));
  Limit(*this);
  for (int r : kHeadingRows) LockCellsWithColor(r, 1, r, GetMaxCol(), true);
  LockCellsWithColor(1, 2, kBudgetRows, 2, true);
  // The spacer between the current budgets and the years holds nothing: an empty column without a title
  // would only puzzle the planner.
  HideCol(2, true);
  // Every current budget is worked out from the current mother-baby package workbook each time the sheet
  // loads (items 2..6 as shares of items 7..16): a typed one would not last, so none can be typed, and the
  // column looks as read-only as it is.
  LockCellsWithColor(1, 1, kBudgetRows, 1, true);
}

void SM_TPropAnnBudgetInputSheet::SetSSData() {
  const TSMData& d = SMData(Proj);
  const double S = d.Scaler;
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i)
    for (int y = 1; y <= d.FinalIndex; ++y)
      GBSetNumberRC(ItemRow(i), YearCol(y), d.PropAnnBudInput(y, i) / S);
  // Column 1 shows each current budget as the grid holds it, and the later items are worked out from
  // those shown values.
  SMWorkbookCurrentBudgets(d, [this](int item, double v) {
    GBSetNumberRC(ItemRow(item), 1, v);
    return GBReturnNumberRC(ItemRow(item), 1);
  });
}

void SM_TPropAnnBudgetInputSheet::GetSSData() {
  TSMData& d = SMData(Proj);
  const double S = d.Scaler;
  // Only the strategic-plan years are shown: the others keep their stored values.
  const int last = std::min<int>(d.LYSPID + 1, d.FinalIndex);
  for (int i = SM_FirstItem; i <= SM_LastItem; ++i) {
    for (int y = d.FYSPID + 1; y <= last; ++y)
      d.PropAnnBudInput(y, i) = static_cast<float>(S * GBReturnNumberRC(ItemRow(i), YearCol(y)));
    d.CurrPropBudget[i] = static_cast<float>(S * GBReturnNumberRC(ItemRow(i), 1));
  }
}

// ---- MNPI items -----------------------------------------------------------------------------------------

void SM_TMNPISheet::Setup() {
  GB_TADVGrid::Setup();
  OneColumn(*this, SM_NumEffortItems);
  for (int i = 1; i <= SM_NumEffortItems; ++i) {
    std::string name;
    GetSMMNPIItemName(i, name);
    SetRowText(i, name);
  }
  Limit(*this);
}

void SM_TMNPISheet::SetSSData() {
  const TSMData& d = SMData(Proj);
  for (int i = 1; i <= SM_NumEffortItems; ++i) GBSetNumberRC(i, 1, d.MNPIMMRSEEditData[i]);
  // Items 82..86 are carried along without a row of their own.
  for (int i = SM_NumEffortItems + 1; i <= SM_NumMNPI; ++i)
    more_[static_cast<size_t>(i - SM_NumEffortItems - 1)] = d.MNPIMMRSEEditData[i];
}

void SM_TMNPISheet::GetSSData() {
  TSMData& d = SMData(Proj);
  for (int i = 1; i <= SM_NumEffortItems; ++i)
    d.MNPIMMRSEEditData[i] = static_cast<float>(GBReturnNumberRC(i, 1));
  for (int i = SM_NumEffortItems + 1; i <= SM_NumMNPI; ++i)
    d.MNPIMMRSEEditData[i] = more_[static_cast<size_t>(i - SM_NumEffortItems - 1)];
}

void SM_TMNPISheet::SetMNPICountryData(int cid) {
  const TSMData& d = SMData(Proj);
  const int row = plat::CheckRange(cid, 0, SM_NumCountries - 1) + 1;
  for (int i = 1; i <= SM_NumEffortItems; ++i) GBSetNumberRC(i, 1, d.MNPI99Data(row, i));
  for (int i = SM_NumEffortItems + 1; i <= SM_NumMNPI; ++i)
    more_[static_cast<size_t>(i - SM_NumEffortItems - 1)] = d.MNPI99Data(row, i);
}

// ---- MMR and socio-economic items ----------------------------------------------------------------------

void SM_TMMRSheet::Setup() {
  GB_TADVGrid::Setup();
  OneColumn(*this, 1);
  SetRowText(1, GetStr(2065));
  Limit(*this);
}

void SM_TMMRSheet::SetSSData() {
  GBSetNumberRC(1, 1, SMData(Proj).MNPIMMRSEEditData[SM_ItemMMR]);
}

void SM_TMMRSheet::GetSSData() {
  SMData(Proj).MNPIMMRSEEditData[SM_ItemMMR] = static_cast<float>(GBReturnNumberRC(1, 1));
}

void SM_TMMRSheet::SetMMRCountryData(int cid) {
  GBSetNumberRC(1, 1, SMData(Proj).MNPI99Data(plat::CheckRange(cid, 0, SM_NumCountries - 1) + 1, SM_ItemMMR));
}

void SM_TSESheet::Setup() {
  GB_TADVGrid::Setup();
  OneColumn(*this, 2);
  SetRowText(1, GetStr(1124));
  SetRowText(2, GetStr(1125));
  Limit(*this);
}

void SM_TSESheet::SetSSData() {
  const TSMData& d = SMData(Proj);
  GBSetNumberRC(1, 1, d.MNPIMMRSEEditData[SM_ItemSE1]);
  GBSetNumberRC(2, 1, d.MNPIMMRSEEditData[SM_ItemSE2]);
}

void SM_TSESheet::GetSSData() {
  TSMData& d = SMData(Proj);
  d.MNPIMMRSEEditData[SM_ItemSE1] = static_cast<float>(GBReturnNumberRC(1, 1));
  d.MNPIMMRSEEditData[SM_ItemSE2] = static_cast<float>(GBReturnNumberRC(2, 1));
}

void SM_TSESheet::SetSECountryData(int cid) {
  const TSMData& d = SMData(Proj);
  const int row = plat::CheckRange(cid, 0, SM_NumCountries - 1) + 1;
  GBSetNumberRC(1, 1, d.MNPI99Data(row, SM_ItemSE1));
  GBSetNumberRC(2, 1, d.MNPI99Data(row, SM_ItemSE2));
}
