/*
 * Provides the grid sheets behind the core's editing forms: intervention areas, region selection,
 * regional population, districts and household size. Setup builds the rows, columns and locks,
 * SetSSData copies stored values into cells, and GetSSData copies the cells back. The two sheets
 * with a totals row also have ReCalcGrid, which derives the locked cells from the typed ones. Rows
 * follow the region numbers, or the RowId slots in the intervention sheet, so the layout has to
 * match the stored lists when values are read back.
 */
#include "modules/healthsystem/sheets/oq_sheets.h"

#include <algorithm>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/numeric.h"

namespace {

void CentreHeaderRow(int ARow, GB_TCellAlignment& Align) {
  if (ARow == 0) Align.H = GB_THAlign::Center;
}

// Rounds before the conversion, because a plain cast would cut off the fraction: 2.7 becomes 3
// instead of 2.
int32_t WholeNumber(double v) {
  return static_cast<int32_t>(plat::Round(static_cast<long double>(v)));
}

}  // namespace

// The later of the two final years, so that the last-year columns cover both kinds of analysis.
int OQLastAnalysisIndex(int p) {
  return std::max<int>(GetOQFinalYrCostingIndex(p), GetOQFinalYrHealthSysIndex(p));
}

// ---------------------------------------------------------------------------------------------------
// Interventions and their program areas

void OQ_TIntervAreaSelectSheet::Create(GridData& S, int p, GB_ISheetForm* F) {
  // One header row, every intervention shown and no area filter: an inactive intervention must be
  // visible to be ticked, and one of another area must be visible to be reassigned.
  IV_TInterventionListSheet::Create(S, p, 1, true, false, "", F);
}

void OQ_TIntervAreaSelectSheet::Setup() {
  // Runs first because it lays out the rows and fills RowId, which the loop below depends on.
  IV_TInterventionListSheet::Setup();
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(3198));
  SetColText(2, GetStr(2946));
  // Cleared before filling so that running Setup again does not list the areas twice.
  Sheet->ComboItems.clear();
  for (int a = 1; a <= OQ_NumProgramAreas; ++a) Sheet->ComboItems.push_back(GetOQProgramAreaName(a));
  const int last = GetMaxRow();
  for (int r = 1; r <= last; ++r) {
    // Only rows with a slot get a tick box; titles are merged across all three columns instead.
    if (RowId[r] > 0) {
      // The tick box is toggled by a click, not typed into.
      Sheet->AddCheckBox(r, 1, false);
      LockCellsWithColor(r, 1, r, 1, false);
    } else {
      GBMergeCells(r, 0, 1, 3);
    }
  }
  SetGBColWidth(2, 275);
}

void OQ_TIntervAreaSelectSheet::SetSSData() {
  const int last = GetMaxRow();
  for (int r = 1; r <= last; ++r) {
    const int s = RowId[r];
    if (s <= 0) continue;
    Sheet->SetChecked(r, 1, GetIVActive(Proj, s));
    const int area = GetOQIntervProgArea(Proj, s);
    // An area number outside the valid range has no name to look up, so the cell is given no text.
    GBSetTextRC(r, 2, area >= 1 && area <= OQ_NumProgramAreas ? GetOQProgramAreaName(area) : std::string());
  }
}

void OQ_TIntervAreaSelectSheet::GetSSData() {
  // Reset at each read, so the flag describes this read alone and not an earlier one.
  ActiveFlagsChanged = false;
  const int last = GetMaxRow();
  for (int r = 1; r <= last; ++r) {
    const int s = RowId[r];
    if (s <= 0) continue;
    const bool active = Sheet->IsChecked(r, 1);
    // Compared before the next line overwrites the stored flag; afterwards the two would always
    // agree.
    if (active != GetIVActive(Proj, s)) ActiveFlagsChanged = true;
    SetIVActive(Proj, s, active);
    std::string text;
    GBGetTextRC(r, 2, text);
    // The cell holds a name, so the area number is found by comparing names. A text that matches
    // no area leaves the stored area as it is.
    for (int a = 1; a <= OQ_NumProgramAreas; ++a)
      if (GetOQProgramAreaName(a) == text) {
        SetOQIntervProgArea(Proj, s, static_cast<uint8_t>(a));
        break;
      }
  }
}

void OQ_TIntervAreaSelectSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  // The base runs first and the settings below then override it; in the other order its choices
  // could replace them.
  IV_TInterventionListSheet::SheetGetAlignment(ARow, ACol, Align);
  CentreHeaderRow(ARow, Align);
  Align.V = GB_TVAlign::Center;
  if (ACol == 1) Align.H = GB_THAlign::Center;
}

void OQ_TIntervAreaSelectSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  IV_TInterventionListSheet::SheetGetEditorType(ACol, ARow, AEditor);
  // The area is picked from the combo list filled in Setup, while the tick-box column gets the
  // ordinary editor.
  if (ACol == 2) AEditor = GB_TEditorType::edComboList;
  if (ACol == 1) AEditor = GB_TEditorType::edNormal;
}

// ---------------------------------------------------------------------------------------------------
// Region selection

void OQ_TRegionSelectionSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = GetOQNumRegions(Proj);
  // Keeps one row below the header even without regions, so that the lock further down has a valid
  // range.
  SetMaxRow(std::max(n, 1));
  SetMaxCol(1);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(0, GetStr(2675));
  SetColText(1, GetStr(2219));
  for (int r = 1; r <= n; ++r) {
    SetRowText(r, GetOQRegionName(Proj, r));
    Sheet->AddCheckBox(r, 1, false);
  }
  LockCellsWithColor(1, 1, std::max(n, 1), 1, false);
}

void OQ_TRegionSelectionSheet::SetSSData() {
  // Row r is region r, which holds because Setup wrote the names in the same order.
  for (int r = 1; r <= GetOQNumRegions(Proj); ++r) Sheet->SetChecked(r, 1, GetOQRegionSelected(Proj, r));
}

void OQ_TRegionSelectionSheet::GetSSData() {
  for (int r = 1; r <= GetOQNumRegions(Proj); ++r) SetOQRegionSelected(Proj, r, Sheet->IsChecked(r, 1));
}

void OQ_TRegionSelectionSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  CentreHeaderRow(ARow, Align);
  Align.V = GB_TVAlign::Center;
  if (ACol == 1) Align.H = GB_THAlign::Center;
}

// ---------------------------------------------------------------------------------------------------
// Regional population

void OQ_TRegionalPopulationSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = GetOQNumRegions(Proj);
  // Row 0 is the header, rows 1 to n are the regions and row n + 1 holds the totals.
  SetMaxRow(n + 1);
  SetMaxCol(4);
  SetFixedRows(1);
  SetFixedCols(1);
  const int cols[] = {328, 2960, 2363, 2961, 2962};
  for (int c = 0; c <= 4; ++c) SetColText(c, GetStr(cols[c]));
  for (int r = 1; r <= n; ++r) SetRowText(r, GetOQRegionName(Proj, r));
  SetRowText(n + 1, GetStr(4303));
  // Columns 1 and 3 take the typed percentages of the first and last year; columns 2 and 4 hold
  // the populations that follow from them.
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 1);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 3);
  SetMinMaxLRDecValues(0, 9999999999.0, 10, 0, 0, 2);
  SetMinMaxLRDecValues(0, 9999999999.0, 10, 0, 0, 4);
  // Populations and totals are calculated, so only the percentages of the regions stay open for
  // typing.
  LockCellsWithColor(1, 2, n + 1, 2, true);
  LockCellsWithColor(1, 4, n + 1, 4, true);
  LockCellsWithColor(n + 1, 1, n + 1, 4, true);
  SetWordWrappedRows(0, 2);
}

void OQ_TRegionalPopulationSheet::SetSSData() {
  // The totals below come from the demography's results, which must be valid before they are read.
  if (!OQQMAllProjectionsValid()) OQRunQMCalc(Proj);
  const int n = GetOQNumRegions(Proj);
  const int f = GetOQFirstYrOXAIndex(Proj);
  const int L = OQLastAnalysisIndex(Proj);
  // Kept in the sheet so that ReCalcGrid can work out the regions without asking the demography
  // again.
  FirstYearTotal = GetOQQMTotalPop(Proj, f);
  LastYearTotal = GetOQQMTotalPop(Proj, L);
  for (int r = 1; r <= n; ++r) {
    GBSetNumberRC(r, 1, GetOQRegionPopPerc(Proj, r, 1));
    GBSetNumberRC(r, 2, GetOQRegionalPopulation(Proj, r, f));
    GBSetNumberRC(r, 3, GetOQRegionPopPerc(Proj, r, 2));
    GBSetNumberRC(r, 4, GetOQRegionalPopulation(Proj, r, L));
  }
  // Only the population totals are set here; the percentage totals are sums that ReCalcGrid fills
  // in.
  GBSetNumberRC(n + 1, 2, FirstYearTotal);
  GBSetNumberRC(n + 1, 4, LastYearTotal);
}

void OQ_TRegionalPopulationSheet::ReCalcGrid() {
  const int n = GetOQNumRegions(Proj);
  double first = 0, last = 0;
  for (int r = 1; r <= n; ++r) {
    const double a = GBReturnNumberRC(r, 1);
    const double b = GBReturnNumberRC(r, 3);
    // With a first-year total of 2,000,000, a share of 25 gives 500,000.
    GBSetNumberRC(r, 2, FirstYearTotal * a / 100);
    GBSetNumberRC(r, 4, LastYearTotal * b / 100);
    first += a;
    last += b;
  }
  GBSetNumberRC(n + 1, 1, first);
  GBSetNumberRC(n + 1, 3, last);
}

// Both years must add up to 100 within 0.01, which absorbs floating-point error but not a real
// gap: 33.3, 33.3 and 33.4 pass, while three times 33.3 gives 99.9 and fails. Without regions the
// sums are 0 and the check fails.
bool OQ_TRegionalPopulationSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  const int n = GetOQNumRegions(Proj);
  double first = 0, last = 0;
  for (int r = 1; r <= n; ++r) {
    first += GBReturnNumberRC(r, 1);
    last += GBReturnNumberRC(r, 3);
  }
  if (std::fabs(first - 100) > 0.01 || std::fabs(last - 100) > 0.01) {
    GBMessageDlg(GetStr(2870), GetStr(1576), GB_mkOk);
    return false;
  }
  return true;
}

void OQ_TRegionalPopulationSheet::GetSSData() {
  const int n = GetOQNumRegions(Proj);
  const int f = GetOQFirstYrOXAIndex(Proj);
  const int L = OQLastAnalysisIndex(Proj);
  for (int r = 1; r <= n; ++r) {
    SetOQRegionPopPerc(Proj, r, 1, GBReturnNumberRC(r, 1));
    SetOQRegionPopPerc(Proj, r, 2, GBReturnNumberRC(r, 3));
    // Populations are stored as whole numbers, so a calculated 333,333.3 is kept as 333,333.
    SetOQRegionalPopulation(Proj, r, f, WholeNumber(GBReturnNumberRC(r, 2)));
    SetOQRegionalPopulation(Proj, r, L, WholeNumber(GBReturnNumberRC(r, 4)));
  }
}

void OQ_TRegionalPopulationSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  CentreHeaderRow(ARow, Align);
  Align.V = GB_TVAlign::Center;
}

void OQ_TRegionalPopulationSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  // Header row and label column keep the look that the base gives them.
  if (ARow > 0 && ACol > 0) {
    Look.Bold = false;
    Look.FontSize = 10;
  }
}

// ---------------------------------------------------------------------------------------------------
// Districts

void OQ_TDistrictsSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = GetOQNumRegions(Proj);
  SetMaxRow(n + 1);
  SetMaxCol(1);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(0, GetStr(328));
  SetColText(1, GetStr(2802));
  for (int r = 1; r <= n; ++r) SetRowText(r, GetOQRegionName(Proj, r));
  SetRowText(n + 1, GetStr(2803));
  SetMinMaxLRDecValues(0, 9999999, 7, 0, 0, 1);
  // The last row is a sum and cannot be typed into.
  LockCellsWithColor(n + 1, 1, n + 1, 1, true);
}

void OQ_TDistrictsSheet::SetSSData() {
  // Fills the regions only; the total is left to ReCalcGrid.
  for (int r = 1; r <= GetOQNumRegions(Proj); ++r) GBSetNumberRC(r, 1, GetOQNumDistricts(Proj, r));
}

void OQ_TDistrictsSheet::ReCalcGrid() {
  const int n = GetOQNumRegions(Proj);
  double total = 0;
  // Each number is rounded before it is added, as GetSSData does when storing, so the total agrees
  // with the stored numbers: 2.6 and 3.6 count as 3 + 4 = 7.
  for (int r = 1; r <= n; ++r) total += WholeNumber(GBReturnNumberRC(r, 1));
  GBSetNumberRC(n + 1, 1, total);
}

void OQ_TDistrictsSheet::GetSSData() {
  for (int r = 1; r <= GetOQNumRegions(Proj); ++r)
    SetOQNumDistricts(Proj, r, WholeNumber(GBReturnNumberRC(r, 1)));
}

void OQ_TDistrictsSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  CentreHeaderRow(ARow, Align);
  Align.V = GB_TVAlign::Center;
}

// ---------------------------------------------------------------------------------------------------
// Household size

void OQ_TAvgHouseholdSizeSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(158));
  SetColText(2, GetStr(157));
  SetRowText(1, GetStr(2583) + " " + GetStr(2648));
  SetWordWrappedRows(1, 4);
  SetMinMaxLRDecValues(0, 100, 3, 1, 1, 1);
  SetMinMaxLRDecValues(0, 100, 3, 1, 1, 2);
}

void OQ_TAvgHouseholdSizeSheet::SetSSData() {
  const int f = GetOQFirstYrOXAIndex(Proj);
  const int c = GetOQFinalYrCostingIndex(Proj);
  // Index 0 means that no year is set, so there is no stored size to read and the cell shows 0.
  GBSetNumberRC(1, 1, f == 0 ? 0.0 : GetOQAvgHouseholdSize(Proj, f));
  GBSetNumberRC(1, 2, c == 0 ? 0.0 : GetOQAvgHouseholdSize(Proj, c));
}

void OQ_TAvgHouseholdSizeSheet::GetSSData() {
  const int f = GetOQFirstYrOXAIndex(Proj);
  const int c = GetOQFinalYrCostingIndex(Proj);
  // A year that is not set has no place to store its size, so the cell is ignored.
  if (f != 0) SetOQAvgHouseholdSize(Proj, f, GBReturnNumberRC(1, 1));
  if (c != 0) SetOQAvgHouseholdSize(Proj, c, GBReturnNumberRC(1, 2));
}

void OQ_TAvgHouseholdSizeSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  Align.V = GB_TVAlign::Center;
}

// Both sizes must be above 0, so the 0 shown for a year that is not set counts as not filled out.
bool OQ_TAvgHouseholdSizeSheet::IsEditorFilledOut() const {
  return GBReturnNumberRC(1, 1) > 0 && GBReturnNumberRC(1, 2) > 0;
}

// ---------------------------------------------------------------------------------------------------
// Forms

bool OQApplyRegDistr(OQ_TRegionalPopulationSheet& pop, OQ_TDistrictsSheet& districts, int activePage) {
  // Page 0 is the regional population. When the check fails, neither sheet is stored.
  const bool valid = activePage == 0 ? pop.Valid() : districts.Valid();
  if (!valid) return false;
  pop.GetSSData();
  districts.GetSSData();
  return true;
}

bool OQConfirmCancel() {
  // Only an explicit Yes confirms; any other result of the dialog counts as a refusal.
  return GBMessageDlg(GetStr(1496), GetStr(1508), GB_mkYesNo) == GB_mrYes;
}
