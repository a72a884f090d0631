/*
 * Fills the infrastructure editor's grids from a projection's data and writes the edited cells
 * back. A sheet's Setup lays out rows, columns, locks and limits, SetSSData or InitData loads the
 * inputs, ReCalcGrid derives the locked cells and GetSSData stores. Linked sheets read each
 * other's grids or buffers rather than stored data, so unsaved edits already count. Sheets that
 * show one region, category or equipment type at a time keep the others in a buffer, which has to
 * be saved from the grid before the selection changes.
 */
#include "modules/healthsystem/infrastructure/is_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/language.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "platform/core/errors.h"
#include "platform/core/numeric.h"

namespace {

// Indexed by location level minus 1, in the order ISLevelUnits uses: district, region, whole
// country.
constexpr int kLevelTexts[3] = {2828, 2829, 2830};
constexpr int kCategoryTexts[3] = {2812, 2813, 2814};
constexpr int kKinds = IS_NumEquipTypes;  // six kinds of each equipment type

// The selected regions in region order.
std::vector<int> SelectedRegions(int p) {
  // The ids are not always consecutive, so sheets hand them to their columns and read them back
  // through colId instead of computing them from the column.
  std::vector<int> regions;
  for (int r = 1; r <= GetOQNumRegions(p); ++r)
    if (GetOQRegionSelected(p, r)) regions.push_back(r);
  return regions;
}

// A zero divisor gives 0, so a facility type without facilities shows 0 people per facility
// instead of infinity.
double Ratio(double a, double b) {
  return b != 0 ? a / b : 0.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Conventions

int32_t ISWholeNumber(double v) {
  // NaN and infinity are refused before rounding, as they have no whole number. The rounded value
  // is checked in 64 bits before it is narrowed: a typed 3000000000 raises the range error instead
  // of wrapping to a negative number.
  if (!std::isfinite(v)) throw plat::ERangeError("Range check error");
  const int64_t r = plat::Round(static_cast<long double>(v));
  if (r < INT32_MIN || r > INT32_MAX) throw plat::ERangeError("Range check error");
  return static_cast<int32_t>(r);
}

// How many units a facility type is planned for at a location level. All regions count, selected
// or not: three regions with 4, 5 and 6 districts give 15 at level 1, 3 at level 2 and 1 at any
// other level.
double ISLevelUnits(int p, int level) {
  switch (level) {
    case 1: {
      double u = 0;
      for (int r = 1; r <= GetOQNumRegions(p); ++r) u += GetOQNumDistricts(p, r);
      return u;
    }
    case 2:
      return GetOQNumRegions(p);
    default:
      return 1;
  }
}

// Numbers still stored for regions that are no longer selected are left out of this total.
double ISSelectedRegionsTotal(int p, int f) {
  double s = 0;
  for (int r : SelectedRegions(p)) s += GetISNumFacilRegion(p, f, r);
  return s;
}

// Runs after the base method so that its centring wins. HeaderRows is 2 on the sheets with a
// two-row heading, which set it in their Setup.
void IS_TSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ARow < HeaderRows) Align.H = GB_THAlign::Center;
}

int IS_TSheet::NumFacil() const {
  return GetOQNumFacilityTypes(Proj);
}
int IS_TSheet::First() const {
  return GetOQFirstYrOXAIndex(Proj);
}
int IS_TSheet::Final() const {
  return GetOQFinalYrHealthSysIndex(Proj);
}
// The base year, index First(), is not counted because it has its own column: First() 3 and
// Final() 8 give 5 year columns. A final year before the base gives 0 rather than a negative
// count.
int IS_TSheet::YearCols() const {
  return std::max(0, Final() - First());
}

// HeaderRows must have its final value before this call, since it decides the last row and where
// the names go: 5 types under 2 heading rows end at row 6.
void IS_TSheet::FacilityRows() {
  const int n = NumFacil();
  SetMaxRow(n + HeaderRows - 1);
  for (int f = 1; f <= n; ++f) SetRowText(FacilRow(f), GetOQFacilityTypeName(Proj, f));
}

// YearCol0 must be set before this call. Index 1 is the projection's first year, so with a first
// year of 2020 index 4 is captioned 2023.
void IS_TSheet::YearColumns() {
  SetMaxCol(YearCol0 - 1 + YearCols());
  for (int t = First() + 1; t <= Final(); ++t)
    SetColText(YearCol(t), std::to_string(GetISFirstYear(Proj) + t - 1));
}

// A row beyond the end of the grid is ignored.
void IS_TSheet::LinesHigh(int r, int lines) {
  if (r <= GetMaxRow()) Sheet->SetRowHeight(r, Sheet->DefaultRowHeight() * lines);
}

// The first value belongs to the year after the base year, so v may hold at most YearCols()
// values.
void IS_TSheet::SetYearRow(int r, const std::vector<double>& v) {
  for (size_t i = 0; i < v.size(); ++i) GBSetNumberRC(r, YearCol0 + static_cast<int>(i), v[i]);
}

// Leaves out the base year: the sum is what the later years add, not the number already present.
double IS_TSheet::YearSum(int r) const {
  double s = 0;
  for (int t = First() + 1; t <= Final(); ++t) s += GBReturnNumberRC(r, YearCol(t));
  return s;
}

// Overwrites the year cells of the row with gap divided over the years by ISSpread; the columns
// before the years stay as they are.
void IS_TSheet::SpreadRow(int r, double gap) {
  SetYearRow(r, ISSpread(gap, YearCols()));
}

// One heading row and one row per kind, with the names of the chosen type as row labels. The
// number limits go to column 2, because column 1 holds text on the baseline sheet.
void IS_TSheet::KindRows(int type) {
  GB_TADVGrid::Setup();
  SetMaxRow(kKinds);
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  for (int i = 1; i <= kKinds; ++i)
    SetRowText(i, type == 1 ? GetISVehicleName(Proj, i) : GetISCommEquipName(Proj, i));
  SetMinMaxLRDecValues(0, 9999999, 7, 0, 0, 2);
}

// Autosizing can also shrink a column, so the earlier width is put back when the new one is
// smaller.
void IS_TSheet::WidenLabels() {
  const int before = Sheet->ColWidth(0);
  Sheet->AutoSizeCol(0);
  if (Sheet->ColWidth(0) < before) Sheet->SetColWidth(0, before);
}

// Changes the look that the base method has already filled in, so callers run it after the base
// SheetGetCellColor. Headings and row labels keep their look.
void IS_TSheet::PlainDataCells(int ARow, int ACol, GB_TCellLook& Look) const {
  if (ARow >= HeaderRows && ACol != 0) {
    Look.Bold = false;
    Look.FontSize = 10;
  }
}

// Common layout of the sheets with years: columns 1 and 2 hold the current number and a total in
// either order, both locked, and the years follow. The derived sheet picks the captions here and
// must use the same two columns when it loads, stores and sums.
void IS_TYearSheet::YearLayout(int text1, int text2, bool twoLineHeader) {
  GB_TADVGrid::Setup();
  FacilityRows();
  YearColumns();
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(text1));
  // The current number is that of the base year, named as the year columns beside it are.
  SetColText(2, text2 == 1283 ? OQCurrentYearCaption(GetISFirstYear(Proj) + First() - 1) : GetStr(text2));
  if (twoLineHeader) {
    SetWordWrappedRows(0, 2);
    LinesHigh(0, 2);
  }
  LockCellsWithColor(1, 1, NumFacil(), 2, true);
  SetMinMaxLRDecValues(0, 9999999, 7, 0, 0, 0);
}

// The current number comes from its own getter rather than from the base year of the table, so a
// later change of the baseline shows here at once. That getter is passed year index 0, which both
// functions used for it ignore.
void IS_TYearSheet::LoadYears(int currentCol, IS_TYearGetter current, IS_TYearGetter get) {
  for (int f = 1; f <= NumFacil(); ++f) {
    GBSetNumberRC(f, currentCol, current(Proj, f, 0));
    for (int t = First() + 1; t <= Final(); ++t) GBSetNumberRC(f, YearCol(t), get(Proj, f, t));
  }
}

// The locked current number is stored as the base-year entry of the same table, so saving also
// refreshes that entry. A cell that ISWholeNumber refuses ends the loop with an exception, after
// the rows before it have been stored.
void IS_TYearSheet::StoreYears(int currentCol, IS_TYearSetter set) {
  for (int f = 1; f <= NumFacil(); ++f) {
    set(Proj, f, First(), ISWholeNumber(GBReturnNumberRC(f, currentCol)));
    for (int t = First() + 1; t <= Final(); ++t)
      set(Proj, f, t, ISWholeNumber(GBReturnNumberRC(f, YearCol(t))));
  }
}

// The target column must not be one of the year columns, or the total would be added to itself at
// the next recalculation.
void IS_TYearSheet::SumYearsInto(int col) {
  GB_TADVGrid::ReCalcGrid();
  for (int f = 1; f <= NumFacil(); ++f) GBSetNumberRC(f, col, YearSum(f));
}

namespace {

// The unnamed third parameter is there to match IS_TYearGetter.
int32_t CountryNumber(int p, int f, int) {
  return GetISNumFacilCountry(p, f);
}

// The stored regional numbers' total: the in-memory total of the baseline editor is 0 in a projection just
// opened, and storing it would wipe the base year.
int32_t RegionsTotal(int p, int f, int) {
  return static_cast<int32_t>(ISSelectedRegionsTotal(p, f));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Facility baseline

void IS_TFacilDistribSheet::Setup() {
  GB_TADVGrid::Setup();
  FacilityRows();
  const int n = NumFacil();
  // For the whole country, column 1 is the input itself. By region it is a locked total, and the
  // inputs start at column 2.
  if (GetOQAnalysisByCountry(Proj)) {
    SetMaxCol(1);
  } else {
    const auto regions = SelectedRegions(Proj);
    SetMaxCol(1 + static_cast<int>(regions.size()));
    // The region id goes along with the caption and comes back as colId: with regions 2 and 5
    // selected, column 2 stands for region 2 and column 3 for region 5.
    for (size_t i = 0; i < regions.size(); ++i)
      SetColText(2 + static_cast<int>(i), GetOQRegionName(Proj, regions[i]), regions[i]);
    LockCellsWithColor(1, 1, n, 1, true);
    SetFixedCols(2);
  }
  SetColText(1, GetStr(1526));
  SetFixedRows(1);
  SetMinMaxLRDecValues(0, 9999999999.0, 10, 0, 0, 0);
}

void IS_TFacilDistribSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f) {
    if (GetOQAnalysisByCountry(Proj)) {
      GBSetNumberRC(f, 1, GetISNumFacilCountry(Proj, f));
    } else {
      for (int c = 2; c <= GetMaxCol(); ++c) GBSetNumberRC(f, c, GetISNumFacilRegion(Proj, f, colId[c]));
    }
  }
}

// For the whole country column 1 is what the user typed, so summing the missing region columns
// into it would wipe the entry.
void IS_TFacilDistribSheet::ReCalcGrid() {
  if (GetOQAnalysisByCountry(Proj)) return;
  for (int f = 1; f <= NumFacil(); ++f) {
    double s = 0;
    for (int c = 2; c <= GetMaxCol(); ++c) s += GBReturnNumberRC(f, c);
    GBSetNumberRC(f, 1, s);
  }
}

// By region, the columns cover the selected regions, so the numbers of the others stay as stored.
// The total kept for the baseline is taken from column 1 and is therefore as recent as the last
// ReCalcGrid.
void IS_TFacilDistribSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f) {
    if (GetOQAnalysisByCountry(Proj)) {
      SetISNumFacilCountry(Proj, f, ISWholeNumber(GBReturnNumberRC(f, 1)));
    } else {
      for (int c = 2; c <= GetMaxCol(); ++c)
        SetISNumFacilRegion(Proj, f, colId[c], ISWholeNumber(GBReturnNumberRC(f, c)));
      SetISBaselineRegionTot(Proj, f, GBReturnNumberRC(f, 1));
    }
  }
}

void IS_TFacilDistribSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  PlainDataCells(ARow, ACol, Look);
}

// ---------------------------------------------------------------------------------------------------------
// Population-based targets, whole country

void IS_TFacilPopRatioCountrySheet::Setup() {
  // Column 1 shows the present number of people per facility and is locked; column 2 takes the
  // desired one.
  GB_TADVGrid::Setup();
  FacilityRows();
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(3057));
  SetColText(2, GetStr(2479));
  SetWordWrappedRows(0, 2);
  LinesHigh(0, 2);
  LockCellsWithColor(1, 1, NumFacil(), 1, true);
  SetMinMaxLRDecValues(0, 9999999999999.0, 13, 0, 0, 0);
}

// A base-year population of 1,000,000 and 40 facilities show 25,000 people per facility; a type
// with no facilities shows 0.
void IS_TFacilPopRatioCountrySheet::SetSSData() {
  const double pop = IS_GetQMTotalPop(Proj, First());
  for (int f = 1; f <= NumFacil(); ++f) {
    GBSetNumberRC(f, 1, Ratio(pop, GetISNumFacilCountry(Proj, f)));
    GBSetNumberRC(f, 2, GetISDesFacPopRatCountry(Proj, f));
  }
}

// Column 1 is derived from population and baseline, so the desired ratio is the one column to
// store.
void IS_TFacilPopRatioCountrySheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    SetISDesFacPopRatCountry(Proj, f, ISWholeNumber(GBReturnNumberRC(f, 2)));
}

// Reads the cells, not the stored data, so that the scale-up sheet can follow a ratio before it is
// saved. Facility type f is at index f - 1.
std::vector<int32_t> IS_TFacilPopRatioCountrySheet::GetDesFacPopRatCountryFromEditor() const {
  std::vector<int32_t> a;
  for (int f = 1; f <= NumFacil(); ++f) a.push_back(ISWholeNumber(GBReturnNumberRC(f, 2)));
  return a;
}

// The link is set before the base Create, so that whatever that call runs can already use it. The
// ratio sheet must stay alive as long as this sheet uses it.
void IS_TFacilBuiltPerYrCountrySheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F,
                                             IS_TFacilPopRatioCountrySheet* ratio) {
  ISFacilPopRatioCountrySheet = ratio;
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TFacilBuiltPerYrCountrySheet::Setup() {
  YearLayout(3057, 2846, true);
}

void IS_TFacilBuiltPerYrCountrySheet::SetSSData() {
  LoadYears(1, CountryNumber, GetISFacilBuiltPerYrCountry);
  // A row with nothing entered, or with what the sheet itself filled in for the stored ratio, shows (and
  // will store) what the calculation builds for it, and follows the ratio while it is not edited.
  filled_.assign(static_cast<size_t>(NumFacil()) + 1, {});
  for (int f = 1; f <= NumFacil(); ++f) {
    const std::vector<double> row = YearRow(f);
    // The whole row is compared, so one differing year is enough to treat it as entered by the
    // user. Such a row keeps an empty entry in filled_, which FollowDesiredRatios skips.
    const std::vector<double> byRatio = ISPopScaleUpDefault(Proj, f, GetISDesFacPopRatCountry(Proj, f));
    if (std::all_of(row.begin(), row.end(), [](double v) { return v == 0; }) || row == byRatio)
      filled_[static_cast<size_t>(f)] = row;
  }
  FollowDesiredRatios();
}

// The year cells as the grid returns them, without the current number and the total, in the same
// order as the defaults they are compared with.
std::vector<double> IS_TFacilBuiltPerYrCountrySheet::YearRow(int f) const {
  std::vector<double> v;
  for (int t = First() + 1; t <= Final(); ++t) v.push_back(GBReturnNumberRC(f, YearCol(t)));
  return v;
}

// Refills the rows that still hold exactly what the sheet last put there. If it filled 3, 3, 4 and
// the user makes the last year 5, the row no longer matches and is left alone; typing the 4 back
// makes it follow the ratio again.
void IS_TFacilBuiltPerYrCountrySheet::FollowDesiredRatios() {
  if (!ISFacilPopRatioCountrySheet) return;
  const auto a = ISFacilPopRatioCountrySheet->GetDesFacPopRatCountryFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    auto& filled = filled_[static_cast<size_t>(f)];
    if (filled.empty() || YearRow(f) != filled) continue;  // entered, or edited since
    // The new fill is remembered as well as shown, otherwise the next change of the ratio would
    // take this row for an edited one.
    filled = ISPopScaleUpDefault(Proj, f, a[static_cast<size_t>(f - 1)]);
    SetYearRow(f, filled);
  }
  ReCalcGrid();
}

// Column 1 holds the present number here, so the total of the years goes to column 2.
void IS_TFacilBuiltPerYrCountrySheet::ReCalcGrid() {
  SumYearsInto(2);
}

void IS_TFacilBuiltPerYrCountrySheet::GetSSData() {
  StoreYears(1, SetISFacilBuiltPerYrCountry);
}

// Replaces the years of each facility type, edited rows included, with the gap to the ratio now in
// the ratio sheet. The result is read back from the grid, so a later comparison works on the same
// values the cells return.
void IS_TFacilBuiltPerYrCountrySheet::SetDefaultData() {
  const auto a = ISFacilPopRatioCountrySheet->GetDesFacPopRatCountryFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    SpreadRow(f, ISPopTargetGap(Proj, f, a[static_cast<size_t>(f - 1)]));
    // Filled by the sheet: it follows later changes of the ratio unless edited.
    filled_[static_cast<size_t>(f)] = YearRow(f);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Population-based targets by region

void IS_TFacilPopRatioRegionsSheet::Setup() {
  // Column 1 takes the one desired ratio shared by the regions. Column 2 and the region columns
  // from 3 on show present ratios and are locked.
  GB_TADVGrid::Setup();
  FacilityRows();
  const auto regions = SelectedRegions(Proj);
  SetMaxCol(2 + static_cast<int>(regions.size()));
  for (size_t i = 0; i < regions.size(); ++i)
    SetColText(3 + static_cast<int>(i), GetOQRegionName(Proj, regions[i]), regions[i]);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(2479));
  SetColText(2, GetStr(1526));
  SetWordWrappedRows(0, 2);
  LinesHigh(0, 2);
  LockCellsWithColor(1, 2, NumFacil(), GetMaxCol(), true);
  SetMinMaxLRDecValues(0, 9999999, 7, 0, 0, 0);
}

// A region column divides that region's base-year population by its own facilities, found through
// colId: 300,000 people and 12 facilities show 25,000.
void IS_TFacilPopRatioRegionsSheet::SetSSData() {
  const double pop = IS_GetQMTotalPop(Proj, First());
  for (int f = 1; f <= NumFacil(); ++f) {
    GBSetNumberRC(f, 1, GetISDesFacPopRatRegions(Proj, f));
    GBSetNumberRC(f, 2, Ratio(pop, ISSelectedRegionsTotal(Proj, f)));
    for (int c = 3; c <= GetMaxCol(); ++c)
      GBSetNumberRC(
          f, c,
          Ratio(GetOQRegionalPopulation(Proj, colId[c], First()), GetISNumFacilRegion(Proj, f, colId[c])));
  }
}

// Column 1 is the single input; the present ratios are worked out again at each load.
void IS_TFacilPopRatioRegionsSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    SetISDesFacPopRatRegions(Proj, f, ISWholeNumber(GBReturnNumberRC(f, 1)));
}

std::vector<int32_t> IS_TFacilPopRatioRegionsSheet::GetDesFacPopRatRegionsFromEditor() const {
  std::vector<int32_t> a;
  for (int f = 1; f <= NumFacil(); ++f) a.push_back(ISWholeNumber(GBReturnNumberRC(f, 1)));
  return a;
}

// The region is checked before anything uses it, because it indexes dataBuffer. The buffer starts
// at zero, so regions that InitDataBuffer does not load read as 0.
void IS_TFacilBuiltPerYrRegionsSheet::Create(GridData& S, int p, int region, const std::string& T,
                                             GB_ISheetForm* F, IS_TFacilPopRatioRegionsSheet* ratio) {
  currRegion = plat::CheckRange(region, 1, IS_MaxRegions);
  ISFacilPopRatioRegionsSheet = ratio;
  dataBuffer.Fill(0);
  GB_TADVGrid::Create(S, p, T, F);
}

// Setup reloads the buffer from the projection, so edits that have not been stored are lost when
// it runs again. Switching the region needs no new Setup: SaveToDataBuffer, then the new
// currRegion, then SetSSData.
void IS_TFacilBuiltPerYrRegionsSheet::Setup() {
  YearLayout(3057, 2846, true);
  InitDataBuffer();
}

// Index First() holds the region's present number, taken from the baseline and not from the
// scale-up table; the later indices hold the facilities to build in each year.
void IS_TFacilBuiltPerYrRegionsSheet::InitDataBuffer() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int r : SelectedRegions(Proj)) {
      dataBuffer(f, r, First()) = GetISNumFacilRegion(Proj, f, r);
      for (int t = First() + 1; t <= Final(); ++t)
        dataBuffer(f, r, t) = GetISFacilBuiltPerYrRegions(Proj, f, r, t);
    }
}

// Shows currRegion from the buffer, so that edits made to a region earlier in the session reappear
// when it is chosen again.
void IS_TFacilBuiltPerYrRegionsSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f) {
    GBSetNumberRC(f, 1, dataBuffer(f, currRegion, First()));
    for (int t = First() + 1; t <= Final(); ++t) GBSetNumberRC(f, YearCol(t), dataBuffer(f, currRegion, t));
  }
}

// Must run while currRegion is still the region on the screen; after a switch the cells would be
// saved under the wrong region.
void IS_TFacilBuiltPerYrRegionsSheet::SaveToDataBuffer() {
  for (int f = 1; f <= NumFacil(); ++f) {
    dataBuffer(f, currRegion, First()) = ISWholeNumber(GBReturnNumberRC(f, 1));
    for (int t = First() + 1; t <= Final(); ++t)
      dataBuffer(f, currRegion, t) = ISWholeNumber(GBReturnNumberRC(f, YearCol(t)));
  }
}

void IS_TFacilBuiltPerYrRegionsSheet::ReCalcGrid() {
  SumYearsInto(2);
}

// The region on the screen is saved to the buffer first, since its last edits exist only in the
// grid. Then the selected regions are stored together, base year included.
void IS_TFacilBuiltPerYrRegionsSheet::GetSSData() {
  SaveToDataBuffer();
  for (int f = 1; f <= NumFacil(); ++f)
    for (int r : SelectedRegions(Proj))
      for (int t = First(); t <= Final(); ++t)
        SetISFacilBuiltPerYrRegions(Proj, f, r, t, dataBuffer(f, r, t));
}

// Fills the shown region alone. With 2,000,000 people in the final year, a share of 30 percent and
// 10,000 people per facility, the target is 600,000 / 10,000 = 60; with 45 facilities present, 15
// are spread over the years. A desired ratio of 0 gives a target of 0.
void IS_TFacilBuiltPerYrRegionsSheet::SetDefaultData() {
  const auto a = ISFacilPopRatioRegionsSheet->GetDesFacPopRatRegionsFromEditor();
  const double pop = IS_GetQMTotalPop(Proj, Final()) * GetOQRegionPopPerc(Proj, currRegion, 2) / 100;
  // The target a whole number of facilities, as the spread is.
  for (int f = 1; f <= NumFacil(); ++f)
    SpreadRow(f, static_cast<double>(plat::Round(Ratio(pop, a[static_cast<size_t>(f - 1)]))) -
                     GetISNumFacilRegion(Proj, f, currRegion));
}

// ---------------------------------------------------------------------------------------------------------
// District-based targets

void IS_TIndicatorSelectionSheet::Setup() {
  GB_TADVGrid::Setup();
  HeaderRows = 2;
  FacilityRows();
  SetMaxCol(3);
  SetFixedRows(2);
  SetFixedCols(1);
  SetColText(1, GetStr(2844));
  // The arguments are row, column, number of rows and number of columns: this heading spans the
  // three level columns, and the corner merged below spans both heading rows.
  GBMergeCells(0, 1, 1, 3);
  for (int c = 1; c <= 3; ++c) GBSetTextRC(1, c, GetStr(kLevelTexts[c - 1]));
  GBMergeCells(0, 0, 2, 1);
  LinesHigh(1, 1);
  for (int f = 1; f <= NumFacil(); ++f)
    for (int c = 1; c <= 3; ++c) Sheet->AddCheckBox(FacilRow(f), c, false);
  // The boxes are clicked, not typed into.
  LockCellsWithColor(2, 1, NumFacil() + 1, 3, false);
  // The event passes the column first, while LevelClicked takes the row first. The handler
  // captures this, so the sheet must outlive the grid's events.
  Sheet->Events.OnCheckBoxClick = [this](int c, int r, bool) { LevelClicked(r, c); };
}

// Any stored level other than 2 or 3 is shown as level 1, so exactly one box per row is checked
// after loading.
void IS_TIndicatorSelectionSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f) {
    const int level = GetISLocationLevel(Proj, f);
    const int col = level == 2 || level == 3 ? level : 1;
    for (int c = 1; c <= 3; ++c) Sheet->SetChecked(FacilRow(f), c, c == col);
  }
}

// The column number is the level. A row without a checked box would leave its stored level
// unchanged.
void IS_TIndicatorSelectionSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int c = 1; c <= 3; ++c)
      if (Sheet->IsChecked(FacilRow(f), c)) SetISLocationLevel(Proj, f, static_cast<uint8_t>(c));
}

void IS_TIndicatorSelectionSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ACol != 0) Align.H = GB_THAlign::Center;
}

// The levels as now checked, for the two sheets that depend on them, with type f at index f - 1. A
// row without a checked box counts as level 1, so callers can use the result as a column offset
// without testing it.
std::vector<uint8_t> IS_TIndicatorSelectionSheet::GetFacilLocationLevelsFromEditor() const {
  std::vector<uint8_t> levels;
  for (int f = 1; f <= NumFacil(); ++f) {
    uint8_t level = 1;
    for (int c = 1; c <= 3; ++c)
      if (Sheet->IsChecked(FacilRow(f), c)) level = static_cast<uint8_t>(c);
    levels.push_back(level);
  }
  return levels;
}

// Makes the three boxes of a row act as one choice. The clicked box is set again at the end, so
// clicking the checked box cannot leave the row without a level; clicks in the heading rows or the
// name column are ignored.
void IS_TIndicatorSelectionSheet::LevelClicked(int r, int c) {
  if (r < 2 || c < 1 || c > 3) return;
  for (int k = 1; k <= 3; ++k)
    if (k != c) Sheet->SetChecked(r, k, false);
  Sheet->SetChecked(r, c, true);
}

// The buffer is loaded before the base Create because SetSSData takes its numbers from it and not
// from the projection.
void IS_TFacilPerDistrProvSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F,
                                        IS_TIndicatorSelectionSheet* ind) {
  ISIndicatorSelectionSheet = ind;
  dataBuffer.assign(static_cast<size_t>(GetOQNumFacilityTypes(p)), 0.0);
  for (size_t i = 0; i < dataBuffer.size(); ++i)
    dataBuffer[i] = GetISNumFacilPerLocLevel(p, static_cast<int>(i) + 1);
  GB_TADVGrid::Create(S, p, T, F);
}

// Can run again after a level has changed: the old locks and cells are removed first, otherwise
// the column of the former level would keep its number and the new one would stay locked.
void IS_TFacilPerDistrProvSheet::Setup() {
  // Until there are facility rows below the two heading rows there is nothing to unlock.
  if (Sheet->RowCount() > 2) UnLockCells(2, 1, GetMaxRow(), GetMaxCol());
  ClearData(0, 0, GetMaxRow(), GetMaxCol());
  GB_TADVGrid::Setup();
  HeaderRows = 2;
  FacilityRows();
  SetMaxCol(6);
  SetFixedRows(2);
  SetFixedCols(1);
  SetColText(1, GetStr(2831));
  SetColText(4, GetStr(2832));
  // Merged cells survive a second Setup, so they are made once.
  if (MergedCells.empty()) {
    GBMergeCells(0, 1, 1, 3);
    GBMergeCells(0, 4, 1, 3);
    GBMergeCells(0, 0, 2, 1);
  }
  for (int c = 1; c <= 3; ++c) {
    GBSetTextRC(1, c, GetStr(kLevelTexts[c - 1]));
    GBSetTextRC(1, c + 3, GetStr(kLevelTexts[c - 1]));
  }
  LinesHigh(1, 1);
  const auto levels = ISIndicatorSelectionSheet->GetFacilLocationLevelsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    const int r = FacilRow(f);
    // Columns 1 to 3 show present averages and stay locked. Of the target columns 4 to 6 the one
    // of the chosen level stays open: level 2 leaves column 5 and locks 4 and 6.
    LockCellsWithColor(r, 1, r, 3, true);
    for (int c = 4; c <= 6; ++c)
      if (c != 3 + levels[static_cast<size_t>(f - 1)]) LockCellsWithColor(r, c, r, c, true);
  }
  SetMinMaxLRDecValues(0, 9999999, 7, 1, 0, 0);
}

// Puts the number at the level now checked, so after a change of level the same number moves to
// the new column. Setup must have cleared the old one before.
void IS_TFacilPerDistrProvSheet::SetSSData() {
  const auto levels = ISIndicatorSelectionSheet->GetFacilLocationLevelsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f)
    GBSetNumberRC(FacilRow(f), 3 + levels[static_cast<size_t>(f - 1)],
                  dataBuffer[static_cast<size_t>(f - 1)]);
  CalcCurrAvgNumFacilities();
}

// Facilities of all regions divided by the units of the chosen level: 30 facilities in 15
// districts show 2 in column 1. Both sides count every region, selected or not, so that they
// match; without units the average is 0.
void IS_TFacilPerDistrProvSheet::CalcCurrAvgNumFacilities() {
  const auto levels = ISIndicatorSelectionSheet->GetFacilLocationLevelsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    const int level = levels[static_cast<size_t>(f - 1)];
    double s = 0;
    for (int r = 1; r <= GetOQNumRegions(Proj); ++r) s += GetISNumFacilRegion(Proj, f, r);
    const double u = ISLevelUnits(Proj, level);
    GBSetNumberRC(FacilRow(f), level, u > 0 ? s / u : 0.0);
  }
}

// Reads the column of the level now checked, so the grid must have been laid out and filled for
// the same levels.
void IS_TFacilPerDistrProvSheet::GetSSData() {
  const auto levels = ISIndicatorSelectionSheet->GetFacilLocationLevelsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f)
    SetISNumFacilPerLocLevel(
        Proj, f, ISWholeNumber(GBReturnNumberRC(FacilRow(f), 3 + levels[static_cast<size_t>(f - 1)])));
}

// Keeps typed targets across a new Setup, which clears the grid, and hands them to the scale-up
// sheet, whose defaults read this buffer. It must run while the levels checked still match the
// layout, or it picks up a column that was never filled.
void IS_TFacilPerDistrProvSheet::UpdateDataBuffer() {
  const auto levels = ISIndicatorSelectionSheet->GetFacilLocationLevelsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f)
    dataBuffer[static_cast<size_t>(f - 1)] =
        GBReturnNumberRC(FacilRow(f), 3 + levels[static_cast<size_t>(f - 1)]);
}

// Both linked sheets are read by SetDefaultData and must stay alive as long as this one.
void IS_TFacilScaleUpDistrBsdSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F,
                                           IS_TIndicatorSelectionSheet* ind,
                                           IS_TFacilPerDistrProvSheet* perUnit) {
  ISIndicatorSelectionSheet = ind;
  ISFacilPerDistrProvSheet = perUnit;
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TFacilScaleUpDistrBsdSheet::Setup() {
  YearLayout(2818, 1283, false);
}

// The present number is in column 2 here and the total of the years in column 1, the reverse of
// the population-based sheets.
void IS_TFacilScaleUpDistrBsdSheet::SetSSData() {
  LoadYears(2, RegionsTotal, GetISFacilScaleUpDistr);
}

void IS_TFacilScaleUpDistrBsdSheet::ReCalcGrid() {
  SumYearsInto(1);
}

// The regions' total shown in column 2 becomes the base-year entry of the table.
void IS_TFacilScaleUpDistrBsdSheet::GetSSData() {
  StoreYears(2, SetISFacilScaleUpDistr);
}

// Targets come from the other sheet's buffer, so its UpdateDataBuffer has to run first for typed
// numbers to count. A target of 2 per district in 15 districts makes 30; with 18 facilities
// present, 12 are spread over the years.
void IS_TFacilScaleUpDistrBsdSheet::SetDefaultData() {
  const auto& desired = ISFacilPerDistrProvSheet->dataBuffer;
  const auto levels = ISIndicatorSelectionSheet->GetFacilLocationLevelsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    const double target =
        desired[static_cast<size_t>(f - 1)] * ISLevelUnits(Proj, levels[static_cast<size_t>(f - 1)]);
    SpreadRow(f, target - GetISNumFacilCountry(Proj, f));
  }
}

// ---------------------------------------------------------------------------------------------------------
// Plan-based targets

void IS_TNumFacilExPlansBsdSheet::Setup() {
  YearLayout(2846, 1283, true);
}

// The years on this sheet hold the number of facilities existing in each year, not the number
// added, which is why its column 1 is a difference and not a sum.
void IS_TNumFacilExPlansBsdSheet::SetSSData() {
  LoadYears(2, CountryNumber, GetISNumFacilExPlans);
}

// Facilities to add by the final year: 100 now and 120 in the last year give 20, while a plan that
// falls to 90 gives 0 rather than -10.
void IS_TNumFacilExPlansBsdSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // With no year after the base, this is the current-number column itself, and the difference is
  // 0.
  const int last = YearCol(std::max(Final(), First()));
  for (int f = 1; f <= NumFacil(); ++f)
    GBSetNumberRC(f, 1, std::max(0.0, GBReturnNumberRC(f, last) - GBReturnNumberRC(f, 2)));
}

void IS_TNumFacilExPlansBsdSheet::GetSSData() {
  StoreYears(2, SetISNumFacilExPlans);
}

void IS_TFacilScaleUpExPlansBsdSheet::Setup() {
  YearLayout(2846, 1283, true);
}

void IS_TFacilScaleUpExPlansBsdSheet::SetSSData() {
  LoadYears(2, CountryNumber, GetISFacilScaleUpExPlans);
}

// Here the years hold facilities added, so column 1 is their sum.
void IS_TFacilScaleUpExPlansBsdSheet::ReCalcGrid() {
  SumYearsInto(1);
}

void IS_TFacilScaleUpExPlansBsdSheet::GetSSData() {
  StoreYears(2, SetISFacilScaleUpExPlans);
}

// ---------------------------------------------------------------------------------------------------------
// Rehabilitation targets

void IS_TNumFacilToRehabSheet::Setup() {
  // Column 1 shows the present number and is locked; columns 2 to 4 take the numbers to
  // rehabilitate in categories 1 to 3, so category k is in column k + 1.
  GB_TADVGrid::Setup();
  HeaderRows = 2;
  FacilityRows();
  SetMaxCol(4);
  SetFixedRows(2);
  SetFixedCols(1);
  SetColText(1, GetStr(2847));
  GBMergeCells(0, 1, 2, 1);
  SetColText(2, GetStr(2854));
  GBMergeCells(0, 2, 1, 3);
  for (int k = 1; k <= 3; ++k) GBSetTextRC(1, k + 1, GetStr(kCategoryTexts[k - 1]));
  GBMergeCells(0, 0, 2, 1);
  LinesHigh(1, 1);
  LockCellsWithColor(2, 1, NumFacil() + 1, 1, true);
  SetMinMaxLRDecValues(0, 9999999, 7, 0, 0, 0);
}

void IS_TNumFacilToRehabSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f) {
    GBSetNumberRC(FacilRow(f), 1, GetISNumFacilCountry(Proj, f));
    for (int k = 1; k <= 3; ++k) GBSetNumberRC(FacilRow(f), k + 1, GetISNumFacilToRehab(Proj, f, k));
  }
}

// The present number in column 1 belongs to the baseline sheet and is not written back from here.
void IS_TNumFacilToRehabSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int k = 1; k <= 3; ++k)
      SetISNumFacilToRehab(Proj, f, k, ISWholeNumber(GBReturnNumberRC(FacilRow(f), k + 1)));
}

void IS_TNumFacilToRehabSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  PlainDataCells(ARow, ACol, Look);
}

// Numbers of category k, which must be 1 to 3, as now typed, so that the schedule can be filled
// before they are saved.
std::vector<int32_t> IS_TNumFacilToRehabSheet::GetNumFacilToRehabFromEditor(int k) const {
  std::vector<int32_t> a;
  for (int f = 1; f <= NumFacil(); ++f) a.push_back(ISWholeNumber(GBReturnNumberRC(FacilRow(f), k + 1)));
  return a;
}

// The category is checked before it is used to index dataBuffer, which starts at zero and holds
// the three categories side by side.
void IS_TRehabScheduleSheet::Create(GridData& S, int p, int category, const std::string& T, GB_ISheetForm* F,
                                    IS_TNumFacilToRehabSheet* numbers) {
  currGrowthType = plat::CheckRange(category, 1, IS_NumRehabCategories);
  ISNumFacilToRehabSheet = numbers;
  dataBuffer.Fill(0);
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TRehabScheduleSheet::Setup() {
  GB_TADVGrid::Setup();
  // A single column, the total, comes before the years here. This must be set before YearColumns,
  // which places the captions and the last column by it.
  YearCol0 = 2;
  FacilityRows();
  YearColumns();
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(2855));
  LockCellsWithColor(1, 1, NumFacil(), 1, true);
  SetMinMaxLRDecValues(0, 9999999, 7, 0, 0, 0);
  InitDataBuffer();
}

// Loads all three categories, not just the one shown, because GetSSData writes all three back.
void IS_TRehabScheduleSheet::InitDataBuffer() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int k = 1; k <= 3; ++k)
      for (int t = First() + 1; t <= Final(); ++t) dataBuffer(f, k, t) = GetISRehabSchedule(Proj, f, k, t);
}

// Shows one category from the buffer; the total in column 1 is left to ReCalcGrid.
void IS_TRehabScheduleSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int t = First() + 1; t <= Final(); ++t)
      GBSetNumberRC(f, YearCol(t), dataBuffer(f, currGrowthType, t));
}

// Call this before currGrowthType changes, or the cells on the screen overwrite another category.
void IS_TRehabScheduleSheet::SaveToDataBuffer() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int t = First() + 1; t <= Final(); ++t)
      dataBuffer(f, currGrowthType, t) = ISWholeNumber(GBReturnNumberRC(f, YearCol(t)));
}

// The total is for display: it lets the user compare the schedule with the number to rehabilitate,
// and it is not stored.
void IS_TRehabScheduleSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  for (int f = 1; f <= NumFacil(); ++f) GBSetNumberRC(f, 1, YearSum(f));
}

// The category on the screen reaches the buffer first; without that its latest edits would be
// replaced by the older buffered values.
void IS_TRehabScheduleSheet::GetSSData() {
  SaveToDataBuffer();
  for (int f = 1; f <= NumFacil(); ++f)
    for (int k = 1; k <= 3; ++k)
      for (int t = First() + 1; t <= Final(); ++t) SetISRehabSchedule(Proj, f, k, t, dataBuffer(f, k, t));
}

void IS_TRehabScheduleSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  PlainDataCells(ARow, ACol, Look);
}

void IS_TRehabScheduleSheet::SetDefaultData() {
  // Spread like the other default fills, so that the years add up to the number to rehabilitate.
  const auto a = ISNumFacilToRehabSheet->GetNumFacilToRehabFromEditor(currGrowthType);
  // Overwrites the years of the shown category, using the numbers now in the other sheet.
  for (int f = 1; f <= NumFacil(); ++f) SpreadRow(f, a[static_cast<size_t>(f - 1)]);
}

// ---------------------------------------------------------------------------------------------------------
// Costs

void IS_TConstructionCostsSheet::Setup() {
  GB_TADVGrid::Setup();
  FacilityRows();
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(2810));
  SetColText(2, GetStr(2811));
  SetMinMaxLRDecValues(0, 9999999999999.0, 13, 0, 0, 0);
}

void IS_TConstructionCostsSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int j = 1; j <= 2; ++j) GBSetNumberRC(f, j, GetISConstructEquipCost(Proj, f, j));
}

// The column number is also the cost index of the setter, so the two columns cannot change places
// without changing both loops.
void IS_TConstructionCostsSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int j = 1; j <= 2; ++j) SetISConstructEquipCost(Proj, f, j, ISWholeNumber(GBReturnNumberRC(f, j)));
}

// Returns column 1 unrounded for the operating-cost sheet, which derives percentages and amounts
// from it.
std::vector<double> IS_TConstructionCostsSheet::GetConstructCostsFromEditor() const {
  std::vector<double> a;
  for (int f = 1; f <= NumFacil(); ++f) a.push_back(GBReturnNumberRC(f, 1));
  return a;
}

void IS_TRehabCostsSheet::Setup() {
  GB_TADVGrid::Setup();
  FacilityRows();
  SetMaxCol(3);
  SetFixedRows(1);
  SetFixedCols(1);
  for (int k = 1; k <= 3; ++k) SetColText(k, GetStr(kCategoryTexts[k - 1]));
  SetMinMaxLRDecValues(0, 9999999999999.0, 13, 0, 0, 0);
}

// Column k holds the cost of rehabilitation category k, in the order of kCategoryTexts.
void IS_TRehabCostsSheet::SetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int k = 1; k <= 3; ++k) GBSetNumberRC(f, k, GetISRehabCost(Proj, f, k));
}

void IS_TRehabCostsSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f)
    for (int k = 1; k <= 3; ++k) SetISRehabCost(Proj, f, k, ISWholeNumber(GBReturnNumberRC(f, k)));
}

// The entry mode is read with p, before the base Create, because Setup uses it to decide which
// column is locked.
void IS_TOperatingCostsSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F,
                                     IS_TConstructionCostsSheet* costs) {
  ISConstructionCostsSheet = costs;
  amounts_ = GetISUsingAbsAmnts(p);
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TOperatingCostsSheet::Setup() {
  GB_TADVGrid::Setup();
  FacilityRows();
  SetMaxCol(2);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(1, GetStr(2815));
  SetColText(2, GetStr(2816));
  SetAmountsMode(amounts_);
  // The last argument is the column: percentages in column 1 are limited to 100, amounts in column
  // 2 to 13 digits.
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 1);
  SetMinMaxLRDecValues(0, 9999999999999.0, 13, 0, 0, 2);
}

// Exactly one of the two columns is open: the amount when amounts is true, the percent otherwise.
// The cells are not changed here; ReCalcGrid then derives the locked column from the open one.
void IS_TOperatingCostsSheet::SetAmountsMode(bool amounts) {
  amounts_ = amounts;
  const int n = NumFacil();
  LockCellsWithColor(1, amounts ? 1 : 2, n, amounts ? 1 : 2, true);
  UnLockCells(1, amounts ? 2 : 1, n, amounts ? 2 : 1);
}

// Loads the column that is entered and derives the other from the unsaved construction costs. At a
// cost of 200,000 an amount of 10,000 shows 5 percent, and 5 percent shows 10,000. In amounts mode
// without a cost there is nothing to divide by, so the stored percent is shown.
void IS_TOperatingCostsSheet::SetSSData() {
  const auto C = ISConstructionCostsSheet->GetConstructCostsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    const double cost = C[static_cast<size_t>(f - 1)];
    const double v = GetISOpCostPerc(Proj, f);
    if (amounts_) {
      const double amount = GetISOpCostAbsAmnt(Proj, f);
      GBSetNumberRC(f, 2, amount);
      GBSetNumberRC(f, 1, cost > 0 ? amount / cost * 100 : v);
    } else {
      GBSetNumberRC(f, 1, v);
      GBSetNumberRC(f, 2, v > 0 ? v / 100 * cost : 0.0);
    }
  }
}

void IS_TOperatingCostsSheet::ReCalcGrid() {
  const auto C = ISConstructionCostsSheet->GetConstructCostsFromEditor();
  for (int f = 1; f <= NumFacil(); ++f) {
    const double cost = C[static_cast<size_t>(f - 1)];
    if (amounts_) {
      // The amount typed stays; the percent the calculation reads follows it.
      if (cost > 0) GBSetNumberRC(f, 1, GBReturnNumberRC(f, 2) / cost * 100);
    } else {
      // The percent is the input in this mode, so the amount follows each change of the
      // construction cost.
      const double v = GBReturnNumberRC(f, 1);
      GBSetNumberRC(f, 2, v > 0 ? v / 100 * cost : 0.0);
    }
  }
}

// Both columns are stored in either mode, each rounded to a whole number: an amount of 6,600 at a
// cost of 200,000 shows 3.3 percent and stores 3.
void IS_TOperatingCostsSheet::GetSSData() {
  for (int f = 1; f <= NumFacil(); ++f) {
    SetISOpCostPerc(Proj, f, ISWholeNumber(GBReturnNumberRC(f, 1)));
    SetISOpCostAbsAmnt(Proj, f, ISWholeNumber(GBReturnNumberRC(f, 2)));
  }
}

// ---------------------------------------------------------------------------------------------------------
// Referral-system equipment

void IS_TEquipmentBaselineSheet::Create(GridData& S, int p, int type, const std::string& T,
                                        GB_ISheetForm* F) {
  // Type 1 is vehicles and type 2 communication equipment; the value indexes the buffers, so
  // anything else is refused here.
  eqType = plat::CheckRange(type, 1, 2);
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TEquipmentBaselineSheet::Headers() {
  SetColText(1, GetStr(eqType == 1 ? 2987 : 2998));
  SetColText(2, GetStr(eqType == 1 ? 2977 : 2999));
}

void IS_TEquipmentBaselineSheet::Setup() {
  KindRows(eqType);
  Headers();
  InitDataBuffer();
}

// Both types are loaded, as GetSSData stores both whichever is on the screen.
void IS_TEquipmentBaselineSheet::InitDataBuffer() {
  for (int i = 1; i <= kKinds; ++i) {
    textEquipBuffer(1, i) = GetISVehicleName(Proj, i);
    dataEquipBuffer(1, i) = GetISCurrNumVehicEquipment(Proj, i);
    textEquipBuffer(2, i) = GetISCommEquipName(Proj, i);
    dataEquipBuffer(2, i) = GetISCurrNumCommEquipment(Proj, i);
  }
}

// The headings are set again on each load because they depend on the type, and a switch of type
// calls this without a new Setup.
void IS_TEquipmentBaselineSheet::SetSSData() {
  Headers();
  for (int i = 1; i <= kKinds; ++i) {
    GBSetTextRC(i, 1, textEquipBuffer(eqType, i));
    GBSetNumberRC(i, 2, dataEquipBuffer(eqType, i));
  }
}

// Run this before eqType changes, or the cells are saved as the other type's names and numbers.
void IS_TEquipmentBaselineSheet::SaveToDataBuffer() {
  for (int i = 1; i <= kKinds; ++i) {
    GBGetTextRC(i, 1, textEquipBuffer(eqType, i));
    dataEquipBuffer(eqType, i) = ISWholeNumber(GBReturnNumberRC(i, 2));
  }
}

// Saves the shown type from the grid, then stores both types, so edits made before a switch of
// type are kept.
void IS_TEquipmentBaselineSheet::GetSSData() {
  SaveToDataBuffer();
  for (int i = 1; i <= kKinds; ++i) {
    SetISVehicleName(Proj, i, textEquipBuffer(1, i));
    SetISCurrNumVehicEquipment(Proj, i, dataEquipBuffer(1, i));
    SetISCommEquipName(Proj, i, textEquipBuffer(2, i));
    SetISCurrNumCommEquipment(Proj, i, dataEquipBuffer(2, i));
  }
}

// The names in column 1 get a text editor, the numbers a numeric one. The column comes before the
// row here, unlike in SheetGetAlignment.
void IS_TEquipmentBaselineSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  AEditor = ACol == 1 && ARow > 0 ? GB_TEditorType::edMemo : GB_TEditorType::edFloat;
}

// Returns the names on the screen, which are those of this sheet's current type. A sheet that
// labels its rows with them has to be on the same type.
std::vector<std::string> IS_TEquipmentBaselineSheet::GetEquipTypeNamesFromEditor() const {
  std::vector<std::string> names;
  for (int i = 1; i <= kKinds; ++i) {
    std::string s;
    GBGetTextRC(i, 1, s);
    names.push_back(s);
  }
  return names;
}

// The baseline sheet supplies the row labels through SetRowHeaders and must stay alive as long as
// this one.
void IS_TEquipmentUnitCostSheet::Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
                                        IS_TEquipmentBaselineSheet* baseline) {
  eqType = plat::CheckRange(type, 1, 2);
  ISEquipmentBaselineSheet = baseline;
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TEquipmentUnitCostSheet::Headers() {
  SetTopLeftText(GetStr(eqType == 1 ? 2987 : 2998));
  SetColText(1, GetStr(2514));
  SetColText(2, GetStr(2984));
}

void IS_TEquipmentUnitCostSheet::Setup() {
  KindRows(eqType);
  Headers();
  LinesHigh(0, 3);
  InitDataBuffer();
}

// Costs and working lives of both types are held at once, so CostsFromEditor can also answer for
// the type that is not shown.
void IS_TEquipmentUnitCostSheet::InitDataBuffer() {
  for (int i = 1; i <= kKinds; ++i) {
    unitCostBuffer(1, i) = GetISVehicleUnitCost(Proj, i);
    wrkLifeBuffer(1, i) = GetISVehicleWrkLife(Proj, i);
    unitCostBuffer(2, i) = GetISCommUnitCost(Proj, i);
    wrkLifeBuffer(2, i) = GetISCommWrkLife(Proj, i);
  }
}

void IS_TEquipmentUnitCostSheet::SetSSData() {
  Headers();
  for (int i = 1; i <= kKinds; ++i) {
    GBSetNumberRC(i, 1, unitCostBuffer(eqType, i));
    GBSetNumberRC(i, 2, wrkLifeBuffer(eqType, i));
  }
}

// Belongs before a change of eqType: afterwards the grid's costs and working lives would land
// under the other type.
void IS_TEquipmentUnitCostSheet::SaveToDataBuffer() {
  for (int i = 1; i <= kKinds; ++i) {
    unitCostBuffer(eqType, i) = ISWholeNumber(GBReturnNumberRC(i, 1));
    wrkLifeBuffer(eqType, i) = ISWholeNumber(GBReturnNumberRC(i, 2));
  }
}

void IS_TEquipmentUnitCostSheet::GetSSData() {
  SaveToDataBuffer();
  for (int i = 1; i <= kKinds; ++i) {
    SetISVehicleUnitCost(Proj, i, unitCostBuffer(1, i));
    SetISVehicleWrkLife(Proj, i, wrkLifeBuffer(1, i));
    SetISCommUnitCost(Proj, i, unitCostBuffer(2, i));
    SetISCommWrkLife(Proj, i, wrkLifeBuffer(2, i));
  }
}

// Replaces the stored names that KindRows wrote with those typed in the baseline sheet. The label
// column can grow for a longer name but does not shrink.
void IS_TEquipmentUnitCostSheet::SetRowHeaders() {
  const auto names = ISEquipmentBaselineSheet->GetEquipTypeNamesFromEditor();
  for (int i = 1; i <= kKinds; ++i) SetRowText(i, names[static_cast<size_t>(i - 1)]);
  WidenLabels();
}

std::vector<double> IS_TEquipmentUnitCostSheet::CostsFromEditor(int type) const {
  // The grid while it shows the type, else the buffer: a maintenance sheet never prices one type with the
  // other's costs.
  std::vector<double> a;
  for (int i = 1; i <= kKinds; ++i)
    a.push_back(type == eqType ? GBReturnNumberRC(i, 1) : unitCostBuffer(type, i));
  return a;
}

std::vector<double> IS_TEquipmentUnitCostSheet::GetVehicleCostsFromEditor() const {
  return CostsFromEditor(1);
}

std::vector<double> IS_TEquipmentUnitCostSheet::GetCommCostsFromEditor() const {
  return CostsFromEditor(2);
}

// Row 1 is the second heading row and gets an empty label, so kind i is in row i + 1, as in the
// loops of the sheets built on this one.
void IS_TEquipRowsSheet::SetRowHeaders() {
  const auto names = ISEquipmentBaselineSheet->GetEquipTypeNamesFromEditor();
  SetRowText(1, "");
  for (int i = 1; i <= kKinds; ++i) SetRowText(i + 1, names[static_cast<size_t>(i - 1)]);
  WidenLabels();
}

// Needs ISEquipmentBaselineSheet to be set already, since it fetches the row names. The derived
// sheets therefore set their links in Create before the base call.
void IS_TEquipRowsSheet::EquipRows(int lastCol, int topLeftText) {
  GB_TADVGrid::Setup();
  HeaderRows = 2;
  SetMaxRow(kKinds + 1);
  SetMaxCol(lastCol);
  SetFixedRows(2);
  SetFixedCols(1);
  SetTopLeftText(GetStr(topLeftText));
  SetRowHeaders();
  // Limits are set cell by cell from row 2 down, which leaves the two heading rows without number
  // limits.
  for (int r = 2; r <= kKinds + 1; ++r)
    for (int c = 1; c <= lastCol; ++c) SetCellLimits(r, c, {0, 9999999, 7, 0});
  LinesHigh(0, 4);
  LinesHigh(1, 1);
}

void IS_TNumEquipReqSheet::Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
                                  IS_TEquipmentBaselineSheet* baseline) {
  eqType = plat::CheckRange(type, 1, 2);
  ISEquipmentBaselineSheet = baseline;
  GB_TADVGrid::Create(S, p, T, F);
}

// With n facility types, columns 1 to n are the types, n + 1 the other requirements and n + 2 the
// total. The type names go in heading row 1, below the shared caption.
void IS_TNumEquipReqSheet::Headers() {
  const int n = NumFacil();
  SetTopLeftText(GetStr(eqType == 1 ? 2987 : 2998));
  SetColText(1, GetStr(2988));
  // The other requirements head their column over both rows (the general "other" text reads "Other
  // causes", which does not fit here).
  SetColText(n + 1, GetStr(2985));
  SetColText(n + 2, GetStr(2986));
  for (int f = 1; f <= n; ++f) GBSetTextRC(1, f, GetOQFacilityTypeName(Proj, f));
}

void IS_TNumEquipReqSheet::Setup() {
  const int n = NumFacil();
  EquipRows(n + 2, 2987);
  // Without facility types the shared caption has no columns to span, so the merge is skipped.
  if (n > 0) GBMergeCells(0, 1, 1, n);
  GBMergeCells(0, n + 1, 2, 1);
  GBMergeCells(0, n + 2, 2, 1);
  GBMergeCells(0, 0, 2, 1);
  Headers();
  LockCellsWithColor(2, n + 2, kKinds + 1, n + 2, true);
  InitDataBuffer();
}

// Covers every possible facility slot rather than the types now in use, so no slot in the buffers
// is left unset.
void IS_TNumEquipReqSheet::InitDataBuffer() {
  for (int i = 1; i <= kKinds; ++i) {
    for (int f = 1; f <= IS_MaxFacilityTypes; ++f) {
      dataBufferNumVehicReq(i, f) = GetISNumVehicReq(Proj, f, i);
      dataBufferNumCommReq(i, f) = GetISNumCommReq(Proj, f, i);
    }
    dataBufferNumVehicReqOther[i] = GetISNumVehicReqOther(Proj, i);
  }
}

void IS_TNumEquipReqSheet::SetSSData() {
  const int n = NumFacil();
  Headers();
  for (int i = 1; i <= kKinds; ++i) {
    for (int f = 1; f <= n; ++f)
      GBSetNumberRC(i + 1, f, eqType == 1 ? dataBufferNumVehicReq(i, f) : dataBufferNumCommReq(i, f));
    // Other requirements are buffered for vehicles alone, so this column is loaded for type 1.
    if (eqType == 1) GBSetNumberRC(i + 1, n + 1, dataBufferNumVehicReqOther[i]);
  }
}

// Saves the grid under the type shown, so it has to run before eqType changes.
void IS_TNumEquipReqSheet::SaveToDataBuffer() {
  const int n = NumFacil();
  for (int i = 1; i <= kKinds; ++i) {
    for (int f = 1; f <= n; ++f) {
      const int32_t v = ISWholeNumber(GBReturnNumberRC(i + 1, f));
      (eqType == 1 ? dataBufferNumVehicReq : dataBufferNumCommReq)(i, f) = v;
    }
    if (eqType == 1) dataBufferNumVehicReqOther[i] = ISWholeNumber(GBReturnNumberRC(i + 1, n + 1));
  }
}

// Writes both types from the buffers without looking at the grid; GetSSData saves the shown type
// into them first.
void IS_TNumEquipReqSheet::SaveData() {
  for (int i = 1; i <= kKinds; ++i) {
    for (int f = 1; f <= NumFacil(); ++f) {
      SetISNumVehicReq(Proj, f, i, dataBufferNumVehicReq(i, f));
      SetISNumCommReq(Proj, f, i, dataBufferNumCommReq(i, f));
    }
    SetISNumVehicReqOther(Proj, i, dataBufferNumVehicReqOther[i]);
  }
}

void IS_TNumEquipReqSheet::GetSSData() {
  SaveToDataBuffer();
  SaveData();
}

// Present facilities times the need per facility, plus the other needs: 40 facilities needing 2
// each, 10 needing 1 each and 5 others give 80 + 10 + 5 = 95. The facility numbers are the stored
// ones, not unsaved edits of the baseline sheet.
void IS_TNumEquipReqSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const int n = NumFacil();
  for (int i = 1; i <= kKinds; ++i) {
    double s = 0;
    for (int f = 1; f <= n; ++f) s += GetISNumFacilCountry(Proj, f) * GBReturnNumberRC(i + 1, f);
    // Shown also when no facility needs the kind: the other needs alone are then the total.
    GBSetNumberRC(i + 1, n + 2, s + GBReturnNumberRC(i + 1, n + 1));
  }
}

// Both links are set before the base Create: the baseline sheet gives the row names during Setup,
// the unit-cost sheet gives the prices in ReCalcGrid.
void IS_TMaintOpVehicSheet::Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
                                   IS_TEquipmentBaselineSheet* baseline,
                                   IS_TEquipmentUnitCostSheet* unitCost) {
  eqType = plat::CheckRange(type, 1, 2);
  ISEquipmentBaselineSheet = baseline;
  ISEquipmentUnitCostSheet = unitCost;
  GB_TADVGrid::Create(S, p, T, F);
}

void IS_TMaintOpVehicSheet::Setup() {
  EquipRows(8, 2987);
  SetColText(1, GetStr(2997));
  SetColText(2, GetStr(2990));
  GBMergeCells(0, 2, 1, 4);
  const int row1[] = {2991, 2992, 2993, 2994};
  for (int c = 2; c <= 5; ++c) GBSetTextRC(1, c, GetStr(row1[c - 2]));
  SetColText(6, GetStr(2995));
  GBMergeCells(0, 6, 1, 2);
  GBSetTextRC(1, 6, GetStr(2815));
  GBSetTextRC(1, 7, GetStr(1959));
  SetColText(8, GetStr(2996));
  GBMergeCells(0, 8, 2, 1);
  GBMergeCells(0, 0, 2, 1);
  // These columns are written by ReCalcGrid, so typing in them is blocked; 1, 2, 3 and 6 are the
  // inputs.
  for (int c : {4, 5, 7, 8}) LockCellsWithColor(2, c, kKinds + 1, c, true);
  InitData();
}

// Loads the four inputs as part of Setup, so a further Setup puts the stored values back over
// unsaved edits.
void IS_TMaintOpVehicSheet::InitData() {
  for (int i = 1; i <= kKinds; ++i) {
    GBSetNumberRC(i + 1, 1, GetISDriverSal(Proj, i));
    GBSetNumberRC(i + 1, 2, GetISFuelConsume(Proj, i));
    GBSetNumberRC(i + 1, 3, GetISAvgKmDrivenYr(Proj, i));
    GBSetNumberRC(i + 1, 6, GetISRepairMaintPercCapitalCost(Proj, i));
  }
}

// Fuel use is per 100 km: 12 over 20,000 km gives 2,400 litres. The factor of 1 makes the fuel
// cost equal to the litres. Repair at 10 percent of a unit cost of 30,000 is 3,000, so with a
// driver's salary of 5,000 the total is 5,000 + 2,400 + 3,000 = 10,400.
void IS_TMaintOpVehicSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const auto U = ISEquipmentUnitCostSheet->GetVehicleCostsFromEditor();
  for (int i = 1; i <= kKinds; ++i) {
    const int r = i + 1;
    const double fuel = GBReturnNumberRC(r, 2), km = GBReturnNumberRC(r, 3);
    const double litres = fuel != 0 && km != 0 ? fuel * km / 100 : 0.0;
    const double fuelCost = litres != 0 ? litres * 1 : 0.0;
    const double perc = GBReturnNumberRC(r, 6), unit = U[static_cast<size_t>(i - 1)];
    const double repair = perc != 0 && unit != 0 ? unit * perc / 100 : 0.0;
    GBSetNumberRC(r, 4, litres);
    GBSetNumberRC(r, 5, fuelCost);
    GBSetNumberRC(r, 7, repair);
    GBSetNumberRC(r, 8, GBReturnNumberRC(r, 1) + fuelCost + repair);
  }
}

// Stores the typed columns; the derived costs are worked out again from them whenever the grid is
// recalculated.
void IS_TMaintOpVehicSheet::GetSSData() {
  for (int i = 1; i <= kKinds; ++i) {
    SetISDriverSal(Proj, i, ISWholeNumber(GBReturnNumberRC(i + 1, 1)));
    SetISFuelConsume(Proj, i, ISWholeNumber(GBReturnNumberRC(i + 1, 2)));
    SetISAvgKmDrivenYr(Proj, i, ISWholeNumber(GBReturnNumberRC(i + 1, 3)));
    SetISRepairMaintPercCapitalCost(Proj, i, ISWholeNumber(GBReturnNumberRC(i + 1, 6)));
  }
}

void IS_TMaintOpCommSheet::Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
                                  IS_TEquipmentBaselineSheet* baseline,
                                  IS_TEquipmentUnitCostSheet* unitCost) {
  eqType = plat::CheckRange(type, 1, 2);
  ISEquipmentBaselineSheet = baseline;
  ISEquipmentUnitCostSheet = unitCost;
  GB_TADVGrid::Create(S, p, T, F);
}

// Percentages are typed in columns 1 and 3. Columns 2 and 4 show the amounts they make of the unit
// cost and column 5 their sum, all three locked.
void IS_TMaintOpCommSheet::Setup() {
  EquipRows(5, 2998);
  SetColText(1, GetStr(2806));
  GBMergeCells(0, 1, 1, 2);
  SetColText(3, GetStr(2995));
  GBMergeCells(0, 3, 1, 2);
  GBSetTextRC(1, 1, GetStr(2815));
  GBSetTextRC(1, 2, GetStr(1959));
  GBSetTextRC(1, 3, GetStr(2815));
  GBSetTextRC(1, 4, GetStr(1959));
  SetColText(5, GetStr(3000));
  GBMergeCells(0, 0, 2, 1);
  LockCellsWithColor(2, 2, kKinds + 1, 2, true);
  LockCellsWithColor(2, 4, kKinds + 1, 5, true);
  InitData();
}

void IS_TMaintOpCommSheet::InitData() {
  for (int i = 1; i <= kKinds; ++i) {
    GBSetNumberRC(i + 1, 1, GetISOpCostPercCapital(Proj, i));
    GBSetNumberRC(i + 1, 3, GetISCommRepairMaintPercCapitalCost(Proj, i));
  }
}

// Prices come from the unit-cost sheet's communication costs even while that sheet shows vehicles.
// A unit cost of 400 with 5 percent for operation and 10 percent for repair gives 20 + 40 = 60; a
// percentage of 0 gives 0.
void IS_TMaintOpCommSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const auto U = ISEquipmentUnitCostSheet->GetCommCostsFromEditor();
  for (int i = 1; i <= kKinds; ++i) {
    const int r = i + 1;
    const double unit = U[static_cast<size_t>(i - 1)];
    const double op = GBReturnNumberRC(r, 1) > 0 ? unit * GBReturnNumberRC(r, 1) / 100 : 0.0;
    const double repair = GBReturnNumberRC(r, 3) > 0 ? unit * GBReturnNumberRC(r, 3) / 100 : 0.0;
    GBSetNumberRC(r, 2, op);
    GBSetNumberRC(r, 4, repair);
    GBSetNumberRC(r, 5, op + repair);
  }
}

// The two percentages are stored as whole numbers; the amounts depend on the unit cost and are not
// kept.
void IS_TMaintOpCommSheet::GetSSData() {
  for (int i = 1; i <= kKinds; ++i) {
    SetISOpCostPercCapital(Proj, i, ISWholeNumber(GBReturnNumberRC(i + 1, 1)));
    SetISCommRepairMaintPercCapitalCost(Proj, i, ISWholeNumber(GBReturnNumberRC(i + 1, 3)));
  }
}
