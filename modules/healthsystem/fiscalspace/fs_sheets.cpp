/*
 * Moves the fiscal-space inputs between a projection's data and three grids, and keeps the
 * dependent cells in step. In each sheet SetSSData loads the stored inputs and GetSSData writes
 * them back, while ReCalcGrid fills the cells that follow from others. The assumptions sheet reads
 * the cells of the other two sheets directly, so unsaved typing already shows in its headers and
 * baseline column. The editor model owns the sheets, checks them before storing, and finishes a
 * store by letting the unset targets follow the stored baseline.
 */
#include "modules/healthsystem/fiscalspace/fs_sheets.h"

#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "modules/healthsystem/fiscalspace/fs_module.h"

namespace {

// GDP and population are both looked up at this index, so amounts and per-capita values belong to
// the same year.
int FirstIdx(int p) {
  return GetOQFirstYrOXAIndex(p);
}

// Millions of people in the first health-system year; 0 when the demography has none.
double Millions(int p) {
  return GetFSLinks().TotalPop(p, FirstIdx(p)) / 1000000.0;
}

// Amounts are in millions and so is the population, so the quotient is per person: 5000 over 2
// million people gives 2500. Without a population the result is 0 instead of a division by zero.
double PerCapita(double amount, double millions) {
  return millions > 0.0 ? amount / millions : 0.0;
}

// Changes the header row only; other rows keep the alignment the base class gave them, so the base
// is called first.
void CentreRow0(int ARow, GB_TCellAlignment& Align) {
  if (ARow == 0) Align.H = GB_THAlign::Center;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Scenario names

void FS_TScenarioNamesSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(3);
  SetMaxCol(1);
  for (int i = 1; i <= 3; ++i) SetRowText(i, GetStr(1133) + " " + std::to_string(i));
  SetGBColWidth(1, 150);
}

void FS_TScenarioNamesSheet::SetSSData() {
  // Source notes are kept by sheet number: 1 names, 2 baseline, 3 assumptions. GetSSData must use
  // the same number as SetSSData.
  SourceList = GetFSEditorSources(Proj, 1);
  for (int i = 1; i <= 3; ++i) GBSetTextRC(i, 1, GetFSScenarioName(Proj, i));
}

void FS_TScenarioNamesSheet::GetSSData() {
  SetFSEditorSources(Proj, 1, SourceList);
  for (int i = 1; i <= 3; ++i) {
    std::string name;
    GBGetTextRC(i, 1, name);
    SetFSScenarioName(Proj, i, name);
  }
}

// Stops at the first empty name and puts the cursor on it, so one message is shown even when
// several are empty.
bool FS_TScenarioNamesSheet::Valid() {
  for (int i = 1; i <= 3; ++i) {
    std::string name;
    GBGetTextRC(i, 1, name);
    if (name.empty()) {
      GBSetActiveCell(i, 1);
      GBMessageDlg(GetStr(3147) + " " + std::to_string(i), GetStr(1360), GB_mkOk);
      return false;
    }
  }
  return true;
}

void FS_TScenarioNamesSheet::SheetGetEditorType(int, int, GB_TEditorType& AEditor) {
  AEditor = GB_TEditorType::edNormal;
}

std::array<std::string, 3> FS_TScenarioNamesSheet::GetScenarioNamesFromEditor() const {
  std::array<std::string, 3> names;
  for (int i = 1; i <= 3; ++i) GBGetTextRC(i, 1, names[static_cast<size_t>(i - 1)]);
  return names;
}

// ---------------------------------------------------------------------------------------------------
// Baseline data

void FS_TBaselineDataSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(8);
  SetMaxCol(3);
  SetColText(1, GetStr(3153));
  SetColText(2, GetStr(1920));
  SetColText(3, GetStr(1960));
  SetRowText(1, GetStr(1909));
  for (int n = 1; n <= 3; ++n) SetRowText(1 + n, GetFSBaselineRevenueName(n), 15, 0);
  SetRowText(5, GetStr(3154));
  for (int n = 1; n <= 3; ++n) SetRowText(5 + n, GetFSBaselineExpenditureName(n), 15, 0);
  SetWordWrappedRows(0, 3);
  for (int r = 1; r <= 8; ++r) SetWordWrappedRows(r, 3);
  // The ranges run from row, column to row, column. They leave open exactly the five cells that
  // GetSSData reads; a cell opened here without being stored there would lose its input.
  LockCellsWithColor(1, 1, 1, 3, true);
  LockCellsWithColor(2, 2, 2, 3, true);
  LockCellsWithColor(3, 1, 4, 2, true);
  LockCellsWithColor(5, 1, 6, 3, true);
  LockCellsWithColor(7, 1, 8, 2, true);
  SetMinMaxLRDecValues(0, FS_MaxAmount, 10, 1, 0, 1);
  SetMinMaxLRDecValues(0, FS_MaxAmount, 10, 2, 0, 2);
  SetMinMaxLRDecValues(0, FS_MaxSharePercent, 3, 1, 0, 3);
}

// Loads the five inputs only; the locked cells get their values from ReCalcGrid.
void FS_TBaselineDataSheet::SetSSData() {
  SourceList = GetFSEditorSources(Proj, 2);
  GBSetNumberRC(2, 1, GetFSGDP(Proj, FirstIdx(Proj)));
  GBSetNumberRC(3, 3, GetFSGovTotRevenuePercGDP(Proj));
  GBSetNumberRC(4, 3, GetFSGovHlthExpPercTotGovExp(Proj));
  GBSetNumberRC(7, 3, GetFSExternalAidPercGDP(Proj));
  GBSetNumberRC(8, 3, GetFSPrivExpendPercGDP(Proj));
}

void FS_TBaselineDataSheet::GetSSData() {
  SetFSEditorSources(Proj, 2, SourceList);
  // The cell holds the base with five decimals: a base shown and not changed keeps the stored value and
  // the path; a changed base carries the path with it.
  const double base = GBReturnNumberRC(2, 1);
  // Rounding to five decimals moves a value by at most 0.000005, half the tolerance. A stored
  // 5000.123456 shows as 5000.12346 and is left alone; 5100 typed over it is stored.
  if (std::fabs(base - GetFSGDP(Proj, FirstIdx(Proj))) > 1e-5) SetFSBaseGDP(Proj, FirstIdx(Proj), base);
  SetFSGovTotRevenuePercGDP(Proj, GBReturnNumberRC(3, 3));
  SetFSGovHlthExpPercTotGovExp(Proj, GBReturnNumberRC(4, 3));
  SetFSExternalAidPercGDP(Proj, GBReturnNumberRC(7, 3));
  SetFSPrivExpendPercGDP(Proj, GBReturnNumberRC(8, 3));
}

void FS_TBaselineDataSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const double m = Millions(Proj);
  // Reads the cell as it stands now, so later lines use what earlier ones wrote and their order
  // matters. With GDP 5000, revenue 20 %, health 10 % and 2 million people, (3, 1) becomes 1000,
  // (4, 1) 100 and (4, 2) 50.
  auto v = [this](int r, int c) { return GBReturnNumberRC(r, c); };
  GBSetNumberRC(2, 2, PerCapita(v(2, 1), m));
  GBSetNumberRC(3, 1, v(3, 3) / 100 * v(2, 1));
  GBSetNumberRC(3, 2, PerCapita(v(3, 1), m));
  GBSetNumberRC(4, 1, v(4, 3) / 100 * v(3, 1));
  GBSetNumberRC(4, 2, PerCapita(v(4, 1), m));
  // Row 4's percentage is a share of revenue; row 6 restates it as a share of GDP. 20 % and 10 %
  // give 2 %, which is 100 of 5000, the same amount as row 4, so the per-capita value is taken
  // from there.
  GBSetNumberRC(6, 3, v(3, 3) / 100 * (v(4, 3) / 100) * 100);
  GBSetNumberRC(6, 1, v(6, 3) / 100 * v(2, 1));
  GBSetNumberRC(6, 2, v(4, 2));
  for (int r = 7; r <= 8; ++r) {
    GBSetNumberRC(r, 1, v(r, 3) / 100 * v(2, 1));
    GBSetNumberRC(r, 2, PerCapita(v(r, 1), m));
  }
}

void FS_TBaselineDataSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  CentreRow0(ARow, Align);
}

// ---------------------------------------------------------------------------------------------------
// Scenario assumptions

void FS_TFSAssumptionsSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F,
                                    FS_TBaselineDataSheet* baseline, FS_TScenarioNamesSheet* names) {
  // Set before the base Create, because SetColHeaders and ReCalcGrid leave their work undone while
  // these pointers are null. Both sheets belong to the caller and must outlive this one.
  baseline_ = baseline;
  names_ = names;
  GB_TADVGrid::Create(S, p, T, F);
}

void FS_TFSAssumptionsSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(4);
  SetMaxRow(5);
  // The baseline: the values of the first health-system year.
  SetColText(1, OQCurrentYearCaption(GetOQFirstYrOXA(Proj)));
  SetColHeaders();
  for (int r = 1; r <= 5; ++r) SetRowText(r, GetFSAssumptionName(r));
  for (int r = 0; r <= 5; ++r) SetWordWrappedRows(r, 3);
  LockCellsWithColor(1, 1, 5, 1, true);
  // Revenue and the health share are percentages of a whole; the GDP adjustment and the two multipliers
  // are percentages of the baseline, never below 0. The data file takes the same ranges.
  for (int r = 1; r <= 2; ++r) SetMinMaxLRDecValues(0, FS_MaxSharePercent, 3, 1, r, 0);
  for (int r = 3; r <= 5; ++r) SetMinMaxLRDecValues(0, FS_MaxBaselinePercent, 5, 1, r, 0);
}

// Scenario s stands in column s + 1, since column 1 is the baseline, and at index s - 1 of the
// array.
void FS_TFSAssumptionsSheet::SetColHeaders() {
  if (!names_) return;
  const std::array<std::string, 3> names = names_->GetScenarioNamesFromEditor();
  for (int s = 1; s <= 3; ++s) SetColText(1 + s, names[static_cast<size_t>(s - 1)]);
}

void FS_TFSAssumptionsSheet::SetSSData() {
  SourceList = GetFSEditorSources(Proj, 3);
  for (int s = 1; s <= 3; ++s) {
    for (int k = 1; k <= FS_NumTargets; ++k) {
      const double v = GetFSTarget(Proj, k, s);
      GBSetNumberRC(k, s + 1, v);
      // Read back from the cell instead of taken from v: the cell may hold fewer decimals, and an
      // untouched target would then look edited to TargetSet.
      shown_[k - 1][s - 1] = GBReturnNumberRC(k, s + 1);
      // A target away from its baseline was set, whatever its mark says.
      set_[k - 1][s - 1] = GetFSTargetSet(Proj, k, s) || v != GetFSTargetBaseline(Proj, k);
    }
    GBSetNumberRC(3, s + 1, GetFSIMFGDPAdjustment(Proj, s));
    GBSetNumberRC(4, s + 1, GetFSExternalAidMultiplier(Proj, s));
    GBSetNumberRC(5, s + 1, GetFSPrivExpendMultiplier(Proj, s));
  }
  // These three rows are percentages of the baseline, so the baseline itself is 100; an aid
  // multiplier of 150 means half as much again.
  for (int r = 3; r <= 5; ++r) GBSetNumberRC(r, 1, 100);
}

// The exact comparison works because both numbers were read from the same cell through
// GBReturnNumberRC, so an untouched cell gives an equal value.
bool FS_TFSAssumptionsSheet::TargetSet(int row, int s) const {
  return set_[row - 1][s - 1] || GBReturnNumberRC(row, s + 1) != shown_[row - 1][s - 1];
}

void FS_TFSAssumptionsSheet::GetSSData() {
  SetFSEditorSources(Proj, 3, SourceList);
  for (int s = 1; s <= 3; ++s) {
    // The mark is stored along with the value, because the last step of StoreAll needs to know
    // which targets may still follow the baseline.
    for (int k = 1; k <= FS_NumTargets; ++k) SetFSTargetSet(Proj, k, s, TargetSet(k, s));
    SetFSDomestRevenPropGDP(Proj, s, GBReturnNumberRC(1, s + 1));
    SetFSGovHlthExpPropGovExp(Proj, s, GBReturnNumberRC(2, s + 1));
    SetFSIMFGDPAdjustment(Proj, s, GBReturnNumberRC(3, s + 1));
    SetFSExternalAidMultiplier(Proj, s, GBReturnNumberRC(4, s + 1));
    SetFSPrivExpendMultiplier(Proj, s, GBReturnNumberRC(5, s + 1));
  }
}

// The mark catches what comparing values cannot: a target retyped with the number already shown. A
// change covering rows 1 to 2 of column 3 marks both targets of scenario 2.
void FS_TFSAssumptionsSheet::SheetCellsChanged(const GB_TGridRect& R) {
  for (int k = 1; k <= FS_NumTargets; ++k)
    for (int s = 1; s <= 3; ++s)
      if (k >= R.Top && k <= R.Bottom && s + 1 >= R.Left && s + 1 <= R.Right) set_[k - 1][s - 1] = true;
  GB_TADVGrid::SheetCellsChanged(R);
}

void FS_TFSAssumptionsSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  if (!baseline_) return;
  // Taken from the baseline sheet's cells, not from the stored data. If revenue is typed from 20
  // to 22, an unset target moves to 22 while one the planner put at 30 stays.
  const double baseline[FS_NumTargets] = {baseline_->GetGovTotRevPercGDPFromEditor(),
                                          baseline_->GetGovHlthExpPercTotGovExpFromEditor()};
  for (int k = 1; k <= FS_NumTargets; ++k) {
    GBSetNumberRC(k, 1, baseline[k - 1]);
    // The targets the planner has not set go where the baseline goes.
    for (int s = 1; s <= 3; ++s) {
      if (TargetSet(k, s)) continue;
      GBSetNumberRC(k, s + 1, baseline[k - 1]);
      // Must be renewed with every write by the sheet, or the next TargetSet would take this write
      // for the planner's edit and the target would stop following.
      shown_[k - 1][s - 1] = GBReturnNumberRC(k, s + 1);
    }
  }
}

void FS_TFSAssumptionsSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  CentreRow0(ARow, Align);
}

// ---------------------------------------------------------------------------------------------------
// Editor models

FS_TEditorModel::FS_TEditorModel(int p, GridData& names, GridData& baseline, GridData& assumptions,
                                 GB_ISheetForm* form)
    : p_(p) {
  names_.Create(names, p, GetStr(3161), form);
  baseline_.Create(baseline, p, GetStr(3162), form);
  // Created last, as it is given the other two sheets. It keeps pointers to these members, so a
  // copied model would still read the sheets of the first one.
  assumptions_.Create(assumptions, p, GetStr(3146), form, &baseline_, &names_);
}

// The && leaves the baseline unasked when a name is missing, so the user sees one fault at a time.
bool FS_TEditorModel::CanLeavePage(int page) {
  if (page == 0) return names_.Valid() && baseline_.Valid();
  return assumptions_.Valid();
}

void FS_TEditorModel::EnterPage(int page) {
  if (page != 1) return;
  assumptions_.SetColHeaders();
  // Brings over the percentages typed on page 0, which until now have changed only the baseline
  // sheet's own cells.
  assumptions_.ReCalcGrid();
  // The columns take the names typed since the sheet was made (empty names made them a few pixels wide),
  // and the sheet grows to them: sizing to the content only ever shrinks a sheet.
  assumptions_.AdjustColWidthsByDataFormat();
  assumptions_.Sheet->SetControlSize(0, 0);
  assumptions_.GB_AdjustSheetSize();
}

bool FS_TEditorModel::AllValid() {
  // Each result is kept in a variable first; joining the calls with && would skip the sheets after
  // the first fault.
  const bool a = names_.Valid();
  const bool b = baseline_.Valid();
  const bool c = assumptions_.Valid();
  return a && b && c;
}

// Checks only the given page but stores all three sheets, so the other page must have passed
// CanLeavePage when it was left.
bool FS_TEditorModel::Accept(int page) {
  if (!CanLeavePage(page)) return false;
  StoreAll();
  return true;
}

void FS_TEditorModel::StoreAll() {
  names_.GetSSData();
  baseline_.GetSSData();
  assumptions_.GetSSData();
  // A baseline stored while the assumptions' page was never shown: the targets not set follow it still.
  FSFollowBaselineTargets(p_);
}

// The copy is taken by value before Calculate can store anything, so later edits do not reach it.
FS_TEasyModel::FS_TEasyModel(int p, GridData& names, GridData& baseline, GridData& assumptions,
                             GB_ISheetForm* form)
    : FS_TEditorModel(p, names, baseline, assumptions, form), saved_(FSData(p)) {}

bool FS_TEasyModel::Calculate() {
  if (!AllValid()) return false;
  // The calculation reads the stored data and not the cells, so the sheets are stored first. They
  // stay stored even when the driver returns false; Restore takes them back.
  StoreAll();
  return FSCalcDriver(true);
}

bool FS_TEasyModel::Close() {
  MarkFSChanged(p_);
  if (!AllValid()) return false;
  StoreAll();
  return true;
}

// Assigns the whole saved record, which undoes every Calculate since the form opened, however many
// there were.
void FS_TEasyModel::Restore() {
  FSData(p_) = saved_;
}
