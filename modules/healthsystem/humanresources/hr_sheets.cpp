/*
 * Fills, recalculates and saves the grids of the human-resources editors. Setup shapes a grid and
 * locks its calculated cells, SetSSData copies a projection's data into it, ReCalcGrid works out
 * totals and other results, and GetSSData writes the entries back. Simple staff tables are driven
 * by column descriptions, while the others place their cells by hand. Sheets that show one region
 * or staff type at a time keep the rest in a buffer, which must take in the visible cells before
 * the selection changes. Some sheets also read another sheet's cells, so that unsaved entries
 * count.
 */
#include "modules/healthsystem/humanresources/hr_sheets.h"

#include <algorithm>
#include <type_traits>

#include "framework/language.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "modules/healthsystem/humanresources/hr_data.h"

namespace {

// Largest whole numbers that fit the digits allowed left of the decimal point: kMax10 goes with a
// width of 10 and kMax7 with 7, so a cap and the width passed beside it must change together.
constexpr double kMax10 = 9999999999.0;
constexpr double kMax7 = 9999999.0;

// Columns of a record field: Integer fields take the rounded cell, Double fields the cell as it is.
template <typename T>
HR_TColumnDef Field(int header, double max, int L, int R, T HR_TMedStaffRec::*field) {
  // The column starts unlocked with both accessors, so it is filled from the record and saved
  // back. The member pointer is captured by value, because the lambdas outlive this call inside
  // the returned column.
  HR_TColumnDef d{header, max, L, R, false, nullptr, nullptr};
  d.get = [field](int p, int n) { return static_cast<double>(HRStaff(p, n).*field); };
  d.set = [field](int p, int n, double v) {
    if constexpr (std::is_same_v<T, double>)
      HRStaff(p, n).*field = v;
    else
      HRStaff(p, n).*field = HRNearest(v);
  };
  return d;
}
// A calculated column is locked and has neither getter nor setter: SetSSData and GetSSData pass
// over it, and the sheet's own ReCalcGrid has to supply its values.
HR_TColumnDef Derived(int header, double max, int L, int R) {
  return HR_TColumnDef{header, max, L, R, true, nullptr, nullptr};
}

// Staff per 10,000 population, the one unit of every ratio the sheets show and take.
double Ratio(double staff, double pop) {
  // A population of 0 gives 0 instead of a division by zero. For example, 50 staff for 200,000
  // people give 50 / 200000 * 10000 = 2.5.
  return pop == 0 ? 0.0 : staff / pop * 10000;
}
// The inverse of Ratio: 2.5 per 10,000 in a population of 200,000 gives 200000 * 2.5 / 10000 = 50
// staff.
double HRStaffForRatio(double pop, double perTenThousand) {
  return pop * perTenThousand / 10000;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Base

void HR_TSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 0) Align.H = GB_THAlign::Center;
}
int HR_TSheet::N() const {
  return GetOQNumMedStaffTypes(Proj);
}
int HR_TSheet::F() const {
  return GetOQFirstYrOXAIndex(Proj);
}
int HR_TSheet::G() const {
  return GetOQFinalYrHealthSysIndex(Proj);
}
// Year indexes count from 1, so index 1 is the first year itself; with a first year of 2010, index
// 3 is 2012.
int HR_TSheet::CalYear(int t) const {
  return GetHRFirstYear(Proj) + t - 1;
}
bool HR_TSheet::ByCountry() const {
  return GetOQAnalysisByCountry(Proj);
}
// Region numbers come back in rising order without the unselected ones, so a position in this list
// is not a region number: with regions 2 and 5 selected, grid column 2 is region 5. Sheets
// therefore keep the number in colId.
std::vector<int> HR_TSheet::SelectedRegions() const {
  std::vector<int> regions;
  for (int r = 1; r <= GetOQNumRegions(Proj); ++r)
    if (GetOQRegionSelected(Proj, r)) regions.push_back(r);
  return regions;
}
// The grid keeps one row even when there are no staff types; the loops over N() then leave that
// row empty.
void HR_TSheet::StaffRows() {
  SetMaxRow(std::max(N(), 1));
  for (int n = 1; n <= N(); ++n) SetRowText(n, GetOQMedStaffTypeName(Proj, n));
}
int32_t HR_TSheet::IntCell(int r, int c) const {
  return HRNearest(GBReturnNumberRC(r, c));
}

// ---------------------------------------------------------------------------------------------------
// Sheets described by their columns

void HR_TStaffColumnsSheet::Setup() {
  GB_TADVGrid::Setup();
  const std::vector<HR_TColumnDef> cols = Columns();
  SetMaxCol(static_cast<int>(cols.size()));
  StaffRows();
  SetFixedRows(1);
  SetFixedCols(1);
  for (size_t i = 0; i < cols.size(); ++i) {
    // Column 0 holds the staff-type names, so description i belongs to grid column i + 1;
    // SetSSData and GetSSData use the same shift.
    const int c = static_cast<int>(i) + 1;
    const HR_TColumnDef& d = cols[i];
    if (d.header) SetColText(c, GetStr(d.header));
    SetMinMaxLRDecValues(0, d.max, d.L, d.R, 0, c);
    // Without staff types the range would run from row 1 back to row 0, hence the test on N().
    if (d.locked && N() > 0) LockCellsWithColor(1, c, N(), c, true);
  }
  // Headers wrap two words a line, so that the long headers do not push the columns off the form.
  SetWordWrappedRows(0, 2);
}
void HR_TStaffColumnsSheet::SetSSData() {
  const std::vector<HR_TColumnDef> cols = Columns();
  for (int n = 1; n <= N(); ++n)
    for (size_t i = 0; i < cols.size(); ++i)
      if (cols[i].get) GBSetNumberRC(n, static_cast<int>(i) + 1, cols[i].get(Proj, n));
}
// A locked column is not saved even if it has a setter. The in-service training sheet relies on
// this: it shows the salary but must not write it back over an entry made in the salaries sheet.
void HR_TStaffColumnsSheet::GetSSData() {
  const std::vector<HR_TColumnDef> cols = Columns();
  for (int n = 1; n <= N(); ++n)
    for (size_t i = 0; i < cols.size(); ++i)
      if (cols[i].set && !cols[i].locked) cols[i].set(Proj, n, GBReturnNumberRC(n, static_cast<int>(i) + 1));
}

std::vector<HR_TColumnDef> HR_TStaffSalariesSheet::Columns() const {
  return {Field(2358, kMax10, 10, 0, &HR_TMedStaffRec::annSalary),
          Field(2361, 100, 3, 2, &HR_TMedStaffRec::annRealSalaryIncr)};
}

std::vector<HR_TColumnDef> HR_TStaffBenefitsSheet::Columns() const {
  return {Field(2359, kMax10, 10, 0, &HR_TMedStaffRec::annBenefits),
          Field(2839, kMax10, 10, 0, &HR_TMedStaffRec::deployCashAndNonCashBon),
          Field(2840, 100, 3, 0, &HR_TMedStaffRec::percStaffReceivDeployBon),
          Field(2841, kMax10, 10, 0, &HR_TMedStaffRec::payForPerformCashBonus),
          Field(2842, 100, 3, 0, &HR_TMedStaffRec::percStaffReceivPayForPerfBon),
          Field(3072, 100, 3, 0, &HR_TMedStaffRec::annBenefitsAdjustment)};
}

void HR_TCurrAttritionSheet::Setup() {
  HR_TStaffColumnsSheet::Setup();
  SetColText(1, GetStr(2388) + " (%)");
}
std::vector<HR_TColumnDef> HR_TCurrAttritionSheet::Columns() const {
  return {Field(2388, 100, 3, 0, &HR_TMedStaffRec::currAttrPerYear)};
}

std::vector<HR_TColumnDef> HR_TNationalTrainCapacSheet::Columns() const {
  return {Field(2740, 999, 3, 0, &HR_TMedStaffRec::numSchools),
          Field(3349, 99999, 5, 0, &HR_TMedStaffRec::annCurrGradCapacity),
          Field(2741, 100, 3, 1, &HR_TMedStaffRec::dropOutRate),
          Derived(2742, 99999, 5, 0),
          Field(2743, 100, 3, 0, &HR_TMedStaffRec::percJoinPublicSector),
          Derived(2744, 99999, 5, 0)};
}
// Graduates are the capacity less the drop-outs, and the last column is the share of them joining
// the public sector. A capacity of 200 with 10% drop-out gives 180, and 50% joining gives 90. The
// number of schools in column 1 plays no part.
void HR_TNationalTrainCapacSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  for (int n = 1; n <= N(); ++n) {
    const double graduates = GBReturnNumberRC(n, 2) * (1 - GBReturnNumberRC(n, 3) / 100);
    GBSetNumberRC(n, 4, graduates);
    GBSetNumberRC(n, 6, GBReturnNumberRC(n, 5) / 100 * graduates);
  }
}

std::vector<HR_TColumnDef> HR_TCostPerStudentSheet::Columns() const {
  return {Field(2745, 99, 2, 0, &HR_TMedStaffRec::lengthOfTraining),
          Field(2746, kMax10, 10, 0, &HR_TMedStaffRec::avgAnnCostPerStudent),
          Field(2747, kMax10, 10, 0, &HR_TMedStaffRec::avgRevenPerStudent),
          Field(2748, kMax10, 10, 0, &HR_TMedStaffRec::annCostPerStudent)};
}

std::vector<HR_TColumnDef> HR_TInservTrainPercSalarCostSheet::Columns() const {
  HR_TColumnDef salary = Field(2358, kMax10, 10, 0, &HR_TMedStaffRec::annSalary);
  // Locking after Field keeps the getter, so the salary is shown for the calculation in ReCalcGrid
  // but is not saved from here.
  salary.locked = true;
  return {salary, Field(2728, 100, 3, 0, &HR_TMedStaffRec::trainCostAsPercSalary),
          Derived(2729, kMax10, 10, 0)};
}
void HR_TInservTrainPercSalarCostSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  for (int n = 1; n <= N(); ++n) GBSetNumberRC(n, 3, GBReturnNumberRC(n, 2) / 100 * GBReturnNumberRC(n, 1));
}

// ---------------------------------------------------------------------------------------------------
// Staff distribution

void HR_TStaffDistribSheet::Setup() {
  GB_TADVGrid::Setup();
  SetWordWrappedRows(0, 2);
  StaffRows();
  // By country there is one column of entries. By region there is a column for each selected
  // region and a locked total at the end, which has no region number, so the loops that load and
  // save stop one column short of it.
  if (ByCountry()) {
    SetMaxCol(1);
    SetColText(1, GetStr(1526));
  } else {
    const std::vector<int> regions = SelectedRegions();
    const int total = static_cast<int>(regions.size()) + 1;
    SetMaxCol(total);
    for (size_t i = 0; i < regions.size(); ++i)
      SetColText(static_cast<int>(i) + 1, GetOQRegionName(Proj, regions[i]), regions[i]);
    SetColText(total, GetStr(1526));
    if (N() > 0) LockCellsWithColor(1, total, N(), total, true);
  }
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, kMax10, 10, 0, 0, 0);
}
void HR_TStaffDistribSheet::SetSSData() {
  for (int n = 1; n <= N(); ++n) {
    if (ByCountry()) {
      GBSetNumberRC(n, 1, HRStaff(Proj, n).numStaffTypesPerCountry);
      continue;
    }
    for (int c = 1; c < GetMaxCol(); ++c)
      GBSetNumberRC(n, c, HRStaff(Proj, n).numStaffTypesPerRegion[colId[c]]);
  }
}
void HR_TStaffDistribSheet::GetSSData() {
  for (int n = 1; n <= N(); ++n) {
    if (ByCountry()) {
      HRStaff(Proj, n).numStaffTypesPerCountry = IntCell(n, 1);
      continue;
    }
    // Only the regional figures are stored; numStaffTypesPerCountry keeps its value when working
    // by region.
    for (int c = 1; c < GetMaxCol(); ++c) HRStaff(Proj, n).numStaffTypesPerRegion[colId[c]] = IntCell(n, c);
  }
}
void HR_TStaffDistribSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // By country the single column is also the last one, so going on would overwrite the entered
  // figure with an empty sum of 0.
  if (ByCountry()) return;
  const int total = GetMaxCol();
  for (int n = 1; n <= N(); ++n) {
    double sum = 0;
    for (int c = 1; c < total; ++c) sum += GBReturnNumberRC(n, c);
    GBSetNumberRC(n, total, sum);
  }
}
void HR_TStaffDistribSheet::SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) {
  GB_TADVGrid::SheetGetCellColor(ARow, ACol, AState, Look);
  if (ARow > 0 && ACol > 0) {
    Look.Bold = false;
    Look.FontSize = 10;
  }
}

// ---------------------------------------------------------------------------------------------------
// Staff-population ratios

void HR_TStaffPopRatioSheet::Setup() {
  GB_TADVGrid::Setup();
  SetWordWrappedRows(0, 2);
  StaffRows();
  // By country the present ratio in column 1 is locked and the desired one in column 2 is entered.
  // By region the sheet only shows present ratios, so its cells are locked; the desired ones are
  // entered in HR_TDesStaffPopRatioSheet.
  if (ByCountry()) {
    SetMaxCol(2);
    SetColText(1, OQCurrentYearCaption(CalYear(F())));
    SetColText(2, GetStr(2479));
    if (N() > 0) LockCellsWithColor(1, 1, N(), 1, true);
  } else {
    const std::vector<int> regions = SelectedRegions();
    // One column remains even when no region is selected; it has no region number, which is why
    // the loops test colId[c] > 0.
    SetMaxCol(std::max<int>(static_cast<int>(regions.size()), 1));
    for (size_t i = 0; i < regions.size(); ++i)
      SetColText(static_cast<int>(i) + 1, GetOQRegionName(Proj, regions[i]), regions[i]);
    if (N() > 0) LockCellsWithColor(1, 1, N(), GetMaxCol(), true);
  }
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}
void HR_TStaffPopRatioSheet::SetSSData() {
  const int f = F();
  for (int n = 1; n <= N(); ++n) {
    const HR_TMedStaffRec& s = HRStaff(Proj, n);
    if (ByCountry()) {
      GBSetNumberRC(n, 1, Ratio(s.numStaffTypesPerCountry, GetHRTotalPop(Proj, f)));
      GBSetNumberRC(n, 2, s.desStaffPopRatioCountry);
    } else {
      for (int c = 1; c <= GetMaxCol(); ++c)
        if (colId[c] > 0)
          GBSetNumberRC(
              n, c, Ratio(s.numStaffTypesPerRegion[colId[c]], GetOQRegionalPopulation(Proj, colId[c], f)));
    }
  }
}
void HR_TStaffPopRatioSheet::GetSSData() {
  if (!ByCountry()) return;
  for (int n = 1; n <= N(); ++n) HRStaff(Proj, n).desStaffPopRatioCountry = GBReturnNumberRC(n, 2);
}
// Reads the cells, not the stored records, so the scale-up sheet works with ratios that have not
// been saved yet. Column 2 holds the desired ratio only when working by country, so call it only
// then. Staff type n lands at index n - 1.
void HR_TStaffPopRatioSheet::GetStaffPopRatiosFromEditor(std::vector<double>& ratios) const {
  ratios.assign(static_cast<size_t>(N()), 0);
  for (int n = 1; n <= N(); ++n) ratios[static_cast<size_t>(n - 1)] = GBReturnNumberRC(n, 2);
}

void HR_TDesStaffPopRatioSheet::Setup() {
  GB_TADVGrid::Setup();
  SetWordWrappedRows(0, 2);
  StaffRows();
  const std::vector<int> regions = SelectedRegions();
  SetMaxCol(std::max<int>(static_cast<int>(regions.size()), 1));
  for (size_t i = 0; i < regions.size(); ++i)
    SetColText(static_cast<int>(i) + 1, GetOQRegionName(Proj, regions[i]), regions[i]);
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}
void HR_TDesStaffPopRatioSheet::SetSSData() {
  for (int n = 1; n <= N(); ++n)
    for (int c = 1; c <= GetMaxCol(); ++c)
      if (colId[c] > 0) GBSetNumberRC(n, c, HRStaff(Proj, n).desStaffPopRatioRegions[colId[c]]);
}
void HR_TDesStaffPopRatioSheet::GetSSData() {
  for (int n = 1; n <= N(); ++n)
    for (int c = 1; c <= GetMaxCol(); ++c)
      if (colId[c] > 0) HRStaff(Proj, n).desStaffPopRatioRegions[colId[c]] = GBReturnNumberRC(n, c);
}
// Finds the column by its region number rather than its position; a region that has no column
// leaves the ratios at 0.
void HR_TDesStaffPopRatioSheet::GetStaffPopRatiosFromEditor(int region, std::vector<double>& ratios) const {
  ratios.assign(static_cast<size_t>(N()), 0);
  for (int c = 1; c <= GetMaxCol(); ++c)
    if (colId[c] == region)
      for (int n = 1; n <= N(); ++n) ratios[static_cast<size_t>(n - 1)] = GBReturnNumberRC(n, c);
}

// ---------------------------------------------------------------------------------------------------
// Staff per facility

void HR_TTargStaffFacRatiosSheet::Setup() {
  GB_TADVGrid::Setup();
  const int nf = GetOQNumFacilityTypes(Proj);
  SetMaxCol(std::max(nf, 1));
  // The extra row under the staff types holds the facility totals; it is locked and GetSSData does
  // not store it.
  SetMaxRow(N() + 1);
  for (int n = 1; n <= N(); ++n) SetRowText(n, GetOQMedStaffTypeName(Proj, n));
  SetRowText(N() + 1, GetStr(1526));
  for (int f = 1; f <= nf; ++f) SetColText(f, GetOQFacilityTypeName(Proj, f));
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, kMax7, 7, 0, 0, 0);
  if (nf > 0) LockCellsWithColor(N() + 1, 1, N() + 1, nf, true);
  TotalRow = N() + 1;
  SetWordWrappedRows(0, 2);
}
void HR_TTargStaffFacRatiosSheet::SetSSData() {
  for (int n = 1; n <= N(); ++n)
    for (int f = 1; f <= GetOQNumFacilityTypes(Proj); ++f)
      GBSetNumberRC(n, f, HRStaff(Proj, n).numStaffTypesPerFacility[f]);
  ReCalcGrid();
}
void HR_TTargStaffFacRatiosSheet::GetSSData() {
  for (int n = 1; n <= N(); ++n)
    for (int f = 1; f <= GetOQNumFacilityTypes(Proj); ++f)
      HRStaff(Proj, n).numStaffTypesPerFacility[f] = IntCell(n, f);
}
void HR_TTargStaffFacRatiosSheet::ReCalcGrid() {
  for (int f = 1; f <= GetOQNumFacilityTypes(Proj); ++f) {
    double sum = 0;
    for (int n = 1; n <= N(); ++n) sum += GBReturnNumberRC(n, f);
    GBSetNumberRC(N() + 1, f, sum);
  }
}

// ---------------------------------------------------------------------------------------------------
// Attrition-reducing measures

void HR_TSalarAttrInputsSheet::Create(GridData& S, int p, int m, const std::string& T, GB_ISheetForm* Fm,
                                      HR_TSalarAttrInputsSheet* prev) {
  // Setup, SetSSData and ReCalcGrid depend on m_, and ReCalcGrid on prev_ too, so both are set
  // before the base class starts on the sheet. prev_ is only borrowed and must stay alive as long
  // as this sheet recalculates.
  m_ = plat::CheckRange(m, 1, HR_NumMeasures);
  prev_ = prev;
  GB_TADVGrid::Create(S, p, T, Fm);
}
void HR_TSalarAttrInputsSheet::Setup() {
  GB_TADVGrid::Setup();
  SetWordWrappedRows(0, 2);
  SetMaxCol(7);
  StaffRows();
  // The headers of columns 5 and 6 depend on the measure. Both arrays have three entries, so a
  // further measure needs one in each; a header of 0 leaves column 4 blank.
  static const int kCol5[] = {2388, 2426, 2427};
  static const int kCol6[] = {2425, 2428, 2428};
  const int headers[] = {2422, 2423, 2424, 0, kCol5[m_ - 1], kCol6[m_ - 1], 2395};
  for (int c = 1; c <= 7; ++c)
    if (headers[c - 1]) SetColText(c, GetStr(headers[c - 1]));
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, kMax10, 10, 0, 0, 1);
  for (int c = 2; c <= 7; ++c)
    if (c != 4) SetMinMaxLRDecValues(0, 100, 3, 1, 0, c);
  if (N() > 0) {
    LockCellsWithColor(1, 4, N(), 5, true);
    LockCellsWithColor(1, 7, N(), 7, true);
  }
  SetUsingAbsAmnts(HRData(Proj).usingAbsAmnts[m_]);
}
void HR_TSalarAttrInputsSheet::SetUsingAbsAmnts(bool absolute) {
  if (N() == 0) return;
  // Both columns are unlocked first, so that the earlier choice does not linger; then the one not
  // in use is locked, the percentage for absolute amounts and the amount otherwise.
  UnLockCells(1, 1, N(), 2);
  LockCellsWithColor(1, absolute ? 2 : 1, N(), absolute ? 2 : 1, true);
}
void HR_TSalarAttrInputsSheet::SetSSData() {
  for (int n = 1; n <= N(); ++n) {
    const HR_TMedStaffRec& s = HRStaff(Proj, n);
    GBSetNumberRC(n, 1, s.annAddAmntSalary[m_]);
    GBSetNumberRC(n, 2, s.percSalaryIncrease[m_]);
    GBSetNumberRC(n, 3, s.percStaffReceivIncrease[m_]);
    GBSetNumberRC(n, 6, s.expectReductAttrition[m_]);
  }
}
void HR_TSalarAttrInputsSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  std::vector<int32_t> before;
  // The measures form a chain: a sheet starts from the rate its predecessor reached, or from the
  // stored current rate if it has none. The predecessor's rate is passed on as a whole number, so
  // 20 reduced by 12% gives 17.6, the next sheet starts from 18, and a reduction of 50% there
  // gives 9. The preceding sheet must be recalculated first, or this one works from its old
  // result.
  if (prev_) prev_->GetTargAttrRateFromEditor(before);
  for (int n = 1; n <= N(); ++n) {
    const double start = prev_ ? before[static_cast<size_t>(n - 1)] : HRStaff(Proj, n).currAttrPerYear;
    GBSetNumberRC(n, 5, start);
    GBSetNumberRC(n, 7, (1 - GBReturnNumberRC(n, 6) / 100) * (start / 100) * 100);
  }
}
void HR_TSalarAttrInputsSheet::GetSSData() {
  for (int n = 1; n <= N(); ++n) {
    HR_TMedStaffRec& s = HRStaff(Proj, n);
    s.annAddAmntSalary[m_] = IntCell(n, 1);
    s.percSalaryIncrease[m_] = GBReturnNumberRC(n, 2);
    s.percStaffReceivIncrease[m_] = GBReturnNumberRC(n, 3);
    s.expectReductAttrition[m_] = GBReturnNumberRC(n, 6);
    // The calculated rate is stored with the entries, so the grid must be up to date before
    // saving.
    s.targAttritionRate[m_] = GBReturnNumberRC(n, 7);
  }
}
void HR_TSalarAttrInputsSheet::GetTargAttrRateFromEditor(std::vector<int32_t>& rates) const {
  rates.assign(static_cast<size_t>(N()), 0);
  for (int n = 1; n <= N(); ++n) rates[static_cast<size_t>(n - 1)] = IntCell(n, 7);
}

// ---------------------------------------------------------------------------------------------------
// Private sector

void HR_TParamProjPrivSectorSheet::Setup() {
  GB_TADVGrid::Setup();
  const int f = F(), g = G();
  // Columns are the years after the base year: with f = 5 and g = 10 there are five, and year
  // index 6 is in column 1. One column stays when g equals f.
  SetMaxCol(std::max(g - f, 1));
  SetMaxRow(4);
  for (int t = f + 1; t <= g; ++t) SetColText(t - f, std::to_string(CalYear(t)));
  const int rows[] = {2866, 2868, 2869, 2867};
  for (int r = 1; r <= 4; ++r) SetRowText(r, GetStr(rows[r - 1]));
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  if (g > f) {
    LockCellsWithColor(2, 1, 2, g - f, true);
    LockCellsWithColor(4, 1, 4, g - f, true);
  }
}
void HR_TParamProjPrivSectorSheet::SetSSData() {
  const THRData& d = HRData(Proj);
  for (int t = F() + 1; t <= G(); ++t) {
    const int c = t - F();
    GBSetNumberRC(1, c, d.incomeElasticity[t]);
    // The first column compares with the base year itself, as t - 1 is then F(); an earlier
    // population of 0 gives 0 instead of dividing by it.
    const double before = GetHRTotalPop(Proj, t - 1);
    GBSetNumberRC(2, c, before == 0 ? 0.0 : GetHRTotalPop(Proj, t) / before - 1);
    GBSetNumberRC(3, c, d.economicGrowth[t]);
  }
}
void HR_TParamProjPrivSectorSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  for (int c = 1; c <= G() - F(); ++c) {
    const double q = GBReturnNumberRC(2, c);
    // The elasticity in row 1 moves the result between two rows: at 0 it equals the population
    // growth in row 2, at 1 the economic growth in row 3.
    GBSetNumberRC(4, c, q + (GBReturnNumberRC(3, c) - q) * GBReturnNumberRC(1, c));
  }
}
void HR_TParamProjPrivSectorSheet::GetSSData() {
  THRData& d = HRData(Proj);
  for (int t = F() + 1; t <= G(); ++t) {
    d.incomeElasticity[t] = GBReturnNumberRC(1, t - F());
    d.economicGrowth[t] = GBReturnNumberRC(3, t - F());
  }
}

// ---------------------------------------------------------------------------------------------------
// Scale-up path

void HR_THRScaleUpSheet::Create(GridData& S, int p, int region, const std::string& T, GB_ISheetForm* Fm,
                                HR_TStaffPopRatioSheet* staffPopRatioSheet,
                                HR_TDesStaffPopRatioSheet* desStaffPopRatioSheet) {
  currRegion = region;
  popRatio_ = staffPopRatioSheet;
  desRatio_ = desStaffPopRatioSheet;
  // The buffer is sized for the maximum staff types, years and regions and must exist before Setup
  // runs, which fills it when working by region.
  dataBuffer = plat::Array3<double>(1, HR_MaxStaffTypes, 1, HR_MaxYears, 1, HR_MaxRegions, 0.0);
  GB_TADVGrid::Create(S, p, T, Fm);
}
void HR_THRScaleUpSheet::Setup() {
  GB_TADVGrid::Setup();
  const int f = F(), g = G();
  // Column 1 is the base year, column 2 the total, and the later years start at column 3: with f =
  // 5 and g = 10 there are seven columns, and year index 10 is in the last.
  SetMaxCol(std::max(g - f + 2, 2));
  StaffRows();
  SetColText(1, OQCurrentYearCaption(CalYear(f)));
  SetColText(2, GetStr(3050));
  for (int t = f + 1; t <= g; ++t) SetColText(t - f + 2, std::to_string(CalYear(t)));
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, kMax7, 7, 0, 0, 0);
  if (N() > 0) LockCellsWithColor(1, 1, N(), 2, true);
  SetWordWrappedRows(0, 2);
  if (!ByCountry()) InitDataBuffer();
}
void HR_THRScaleUpSheet::InitDataBuffer() {
  const int f = F(), g = G();
  for (int n = 1; n <= N(); ++n)
    for (int r : SelectedRegions()) {
      const HR_TMedStaffRec& s = HRStaff(Proj, n);
      dataBuffer(n, f, r) = s.numStaffTypesPerRegion[r];
      for (int t = f + 1; t <= g; ++t) dataBuffer(n, t, r) = s.popNormsScaleUpRegions.Get(r, 1, t);
    }
}
void HR_THRScaleUpSheet::SetSSData() {
  const int f = F(), g = G();
  for (int n = 1; n <= N(); ++n) {
    const HR_TMedStaffRec& s = HRStaff(Proj, n);
    if (ByCountry()) {
      GBSetNumberRC(n, 1, s.numStaffTypesPerCountry);
      for (int t = f + 1; t <= g; ++t) GBSetNumberRC(n, YearCol(t), s.popNormsScaleUpCountry[t]);
    } else if (currRegion >= 1) {
      for (int t = f; t <= g; ++t) GBSetNumberRC(n, YearCol(t), dataBuffer(n, t, currRegion));
    }
  }
}
void HR_THRScaleUpSheet::SaveToDataBuffer() {
  // Nothing is buffered by country, and a currRegion below 1 means that no region is on show whose
  // cells could be taken.
  if (ByCountry() || currRegion < 1) return;
  for (int n = 1; n <= N(); ++n)
    for (int t = F(); t <= G(); ++t) dataBuffer(n, t, currRegion) = GBReturnNumberRC(n, YearCol(t));
}
void HR_THRScaleUpSheet::GetSSData() {
  const int f = F(), g = G();
  if (ByCountry()) {
    for (int n = 1; n <= N(); ++n)
      for (int t = f; t <= g; ++t) HRStaff(Proj, n).popNormsScaleUpCountry[t] = IntCell(n, YearCol(t));
    return;
  }
  // The region on show may have entries that are only in the grid, so they go into the buffer
  // before it is written out for the selected regions.
  SaveToDataBuffer();
  for (int n = 1; n <= N(); ++n)
    for (int r : SelectedRegions())
      for (int t = f; t <= g; ++t)
        HRStaff(Proj, n).popNormsScaleUpRegions.Set(r, 1, t, HRNearest(dataBuffer(n, t, r)));
}
void HR_THRScaleUpSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  for (int n = 1; n <= N(); ++n) {
    double sum = 0;
    // The sum starts at column 3, so the base year in column 1 does not count towards the total.
    for (int c = 3; c <= GetMaxCol(); ++c) sum += GBReturnNumberRC(n, c);
    GBSetNumberRC(n, 2, sum);
  }
}
void HR_THRScaleUpSheet::ShowRegion(int region) {
  // The order matters: the cells are saved under the old region number first, since after
  // currRegion changes they would be stored as the new region's figures.
  SaveToDataBuffer();
  currRegion = region;
  SetSSData();
  ReCalcGrid();
}
// The straight path from the base to the target in equal steps over the years after the base, as the
// facility-standards path of the calculation.
void HR_THRScaleUpSheet::Path(double base, double target,
                              const std::function<void(int t, double v)>& put) const {
  const int f = F(), g = G();
  // The callback decides where a value goes, so the same path can fill the grid or the buffer.
  // When g equals f it is not called at all.
  for (int t = f + 1; t <= g; ++t) put(t, static_cast<double>(HRStraightPath(base, target, f, g, t)));
}

void HR_THRScaleUpSheet::SetDefaultData() {
  const int g = G();
  std::vector<double> ratios;
  if (ByCountry()) {
    if (popRatio_) popRatio_->GetStaffPopRatiosFromEditor(ratios);
  } else if (desRatio_) {
    desRatio_->GetStaffPopRatiosFromEditor(currRegion, ratios);
  }
  // A missing ratio sheet leaves the list empty; filling it with zeros keeps the index n - 1 valid
  // and gives a target of 0.
  ratios.resize(static_cast<size_t>(N()), 0);
  for (int n = 1; n <= N(); ++n) {
    const HR_TMedStaffRec& s = HRStaff(Proj, n);
    const double base = ByCountry() ? s.numStaffTypesPerCountry : s.numStaffTypesPerRegion[currRegion];
    const double pop = ByCountry() ? GetHRTotalPop(Proj, g) : GetOQRegionalPopulation(Proj, currRegion, g);
    // The target is the staff needed for the final year's population: a desired ratio of 3 with
    // 500,000 people gives 500000 * 3 / 10000 = 150. Only cells are changed here, so the total in
    // column 2 waits for ReCalcGrid and the records for GetSSData.
    const double target = HRStaffForRatio(pop, ratios[static_cast<size_t>(n - 1)]);
    Path(base, target, [&](int t, double v) { GBSetNumberRC(n, YearCol(t), v); });
  }
}
// Writes to the buffer only and leaves the grid alone. Call SetSSData before anything that calls
// SaveToDataBuffer, such as ShowRegion or GetSSData, or the old cells replace the new path of the
// region on show.
void HR_THRScaleUpSheet::SetDefaultDataAllRegions() {
  const int g = G();
  for (int r : SelectedRegions()) {
    std::vector<double> ratios;
    if (desRatio_) desRatio_->GetStaffPopRatiosFromEditor(r, ratios);
    ratios.resize(static_cast<size_t>(N()), 0);
    for (int n = 1; n <= N(); ++n) {
      const double base = HRStaff(Proj, n).numStaffTypesPerRegion[r];
      const double target =
          HRStaffForRatio(GetOQRegionalPopulation(Proj, r, g), ratios[static_cast<size_t>(n - 1)]);
      Path(base, target, [&](int t, double v) { dataBuffer(n, t, r) = v; });
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Pre-service training by institution

void HR_TTrainInstitForStaffSheet::Create(GridData& S, int p, int st, const std::string& T,
                                          GB_ISheetForm* Fm) {
  staffType = plat::CheckRange(st, 1, HR_MaxStaffTypes);
  GB_TADVGrid::Create(S, p, T, Fm);
}
void HR_TTrainInstitForStaffSheet::Setup() {
  GB_TADVGrid::Setup();
  SetWordWrappedRows(0, 2);
  SetMaxCol(6);
  SetMaxRow(HR_NumInstitutions);
  const int headers[] = {2749, 2750, 2741, 2742, 2743, 2744};
  for (int c = 1; c <= 6; ++c) SetColText(c, GetStr(headers[c - 1]));
  for (int i = 1; i <= HR_NumInstitutions; ++i) SetRowText(i, std::to_string(i));
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, 99999, 5, 0, 0, 2);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 3);
  SetMinMaxLRDecValues(0, 99999, 5, 0, 0, 4);
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 5);
  SetMinMaxLRDecValues(0, 99999, 5, 0, 0, 6);
  LockCellsWithColor(1, 4, HR_NumInstitutions, 4, true);
  LockCellsWithColor(1, 6, HR_NumInstitutions, 6, true);
  SetGBColWidth(1, 200);
  InitDataBuffer();
}
void HR_TTrainInstitForStaffSheet::InitDataBuffer() {
  // Runs to HR_MaxStaffTypes rather than N(), so that a staff type within the range CheckRange is
  // given has figures to show; GetSSData writes back only the first N().
  for (int n = 1; n <= HR_MaxStaffTypes; ++n)
    for (int i = 1; i <= HR_NumInstitutions; ++i) {
      const HR_TMedStaffRec& s = HRStaff(Proj, n);
      textBuffer(n, i) = s.institutionNames[i];
      // The casts are needed because braces do not accept an integer variable where a double is
      // expected.
      dataBuffer(n, i) = {double(s.currGradCapacityByInst[i]), s.dropOutRateByInst[i],
                          double(s.percJoinPublicSectorByInst[i])};
    }
}
void HR_TTrainInstitForStaffSheet::SetSSData() {
  for (int i = 1; i <= HR_NumInstitutions; ++i) {
    GBSetTextRC(i, 1, textBuffer(staffType, i));
    const TRec& r = dataBuffer(staffType, i);
    GBSetNumberRC(i, 2, r.capacity);
    GBSetNumberRC(i, 3, r.dropOut);
    GBSetNumberRC(i, 5, r.percJoin);
  }
}
void HR_TTrainInstitForStaffSheet::SaveToDataBuffer() {
  for (int i = 1; i <= HR_NumInstitutions; ++i) {
    // Names are read as text straight from the sheet. Columns 4 and 6 are skipped, as ReCalcGrid
    // works them out again from the others.
    textBuffer(staffType, i) = Sheet->Cell(i, 1);
    dataBuffer(staffType, i) = {GBReturnNumberRC(i, 2), GBReturnNumberRC(i, 3), GBReturnNumberRC(i, 5)};
  }
}
void HR_TTrainInstitForStaffSheet::GetSSData() {
  SaveToDataBuffer();
  for (int n = 1; n <= N(); ++n)
    for (int i = 1; i <= HR_NumInstitutions; ++i) {
      HR_TMedStaffRec& s = HRStaff(Proj, n);
      const TRec& r = dataBuffer(n, i);
      s.institutionNames[i] = textBuffer(n, i);
      s.currGradCapacityByInst[i] = HRNearest(r.capacity);
      s.dropOutRateByInst[i] = r.dropOut;
      s.percJoinPublicSectorByInst[i] = HRNearest(r.percJoin);
    }
}
void HR_TTrainInstitForStaffSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  for (int i = 1; i <= HR_NumInstitutions; ++i) {
    const double graduates = GBReturnNumberRC(i, 2) * (1 - GBReturnNumberRC(i, 3) / 100);
    GBSetNumberRC(i, 4, graduates);
    GBSetNumberRC(i, 6, GBReturnNumberRC(i, 5) / 100 * graduates);
  }
}
void HR_TTrainInstitForStaffSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  // Column comes before row in this signature, the reverse of SheetGetAlignment. Only the
  // institution names use the memo editor.
  AEditor = ACol == 1 && ARow >= 1 ? GB_TEditorType::edMemo : GB_TEditorType::edFloat;
}
void HR_TTrainInstitForStaffSheet::ShowStaffType(int n) {
  // Saved while staffType still names the old type; otherwise its cells would land in the new
  // type's rows.
  SaveToDataBuffer();
  staffType = plat::CheckRange(n, 1, HR_MaxStaffTypes);
  SetSSData();
  ReCalcGrid();
}

void HR_TCostPerStaffTrainedSheet::Create(GridData& S, int p, int st, const std::string& T, GB_ISheetForm* Fm,
                                          HR_TTrainInstitForStaffSheet* institutions) {
  staffType = plat::CheckRange(st, 1, HR_MaxStaffTypes);
  inst_ = institutions;
  GB_TADVGrid::Create(S, p, T, Fm);
}
void HR_TCostPerStaffTrainedSheet::Setup() {
  GB_TADVGrid::Setup();
  SetWordWrappedRows(0, 2);
  SetMaxCol(5);
  SetMaxRow(HR_NumInstitutions);
  const int headers[] = {2749, 2745, 2748, 2747, 2734};
  for (int c = 1; c <= 5; ++c) SetColText(c, GetStr(headers[c - 1]));
  for (int i = 1; i <= HR_NumInstitutions; ++i) SetRowText(i, std::to_string(i));
  SetFixedRows(1);
  SetFixedCols(1);
  SetMinMaxLRDecValues(0, 99, 2, 0, 0, 2);
  for (int c = 3; c <= 5; ++c) SetMinMaxLRDecValues(0, kMax10, 10, 0, 0, c);
  LockCellsWithColor(1, 1, HR_NumInstitutions, 1, true);
  SetGBColWidth(1, 200);
  InitDataBuffer();
}
void HR_TCostPerStaffTrainedSheet::InitDataBuffer() {
  for (int n = 1; n <= HR_MaxStaffTypes; ++n)
    for (int i = 1; i <= HR_NumInstitutions; ++i) {
      const HR_TMedStaffRec& s = HRStaff(Proj, n);
      dataBuffer(n, i, 1) = s.lengthOfTrainingByInst[i];
      dataBuffer(n, i, 2) = s.avgCostPerStudentByInst[i];
      dataBuffer(n, i, 3) = s.avgRevPerStudentByInst[i];
      dataBuffer(n, i, 4) = s.costPerStudentByInst[i];
    }
}
void HR_TCostPerStaffTrainedSheet::SetSSData() {
  for (int i = 1; i <= HR_NumInstitutions; ++i) {
    // With a linked sheet, names come from its buffer, so an edited name appears here only after
    // that sheet has called SaveToDataBuffer. Without one, the stored names are shown.
    GBSetTextRC(i, 1, inst_ ? inst_->textBuffer(staffType, i) : HRStaff(Proj, staffType).institutionNames[i]);
    for (int k = 1; k <= 4; ++k) GBSetNumberRC(i, k + 1, dataBuffer(staffType, i, k));
  }
}
void HR_TCostPerStaffTrainedSheet::SaveToDataBuffer() {
  for (int i = 1; i <= HR_NumInstitutions; ++i)
    for (int k = 1; k <= 4; ++k) dataBuffer(staffType, i, k) = GBReturnNumberRC(i, k + 1);
}
void HR_TCostPerStaffTrainedSheet::GetSSData() {
  SaveToDataBuffer();
  for (int n = 1; n <= N(); ++n)
    for (int i = 1; i <= HR_NumInstitutions; ++i) {
      HR_TMedStaffRec& s = HRStaff(Proj, n);
      s.lengthOfTrainingByInst[i] = HRNearest(dataBuffer(n, i, 1));
      s.avgCostPerStudentByInst[i] = HRNearest(dataBuffer(n, i, 2));
      s.avgRevPerStudentByInst[i] = HRNearest(dataBuffer(n, i, 3));
      s.costPerStudentByInst[i] = HRNearest(dataBuffer(n, i, 4));
    }
}
// The old type is saved first, as in the institutions sheet, but no recalculation follows: the
// columns are entries or names, with nothing calculated.
void HR_TCostPerStaffTrainedSheet::ShowStaffType(int n) {
  SaveToDataBuffer();
  staffType = plat::CheckRange(n, 1, HR_MaxStaffTypes);
  SetSSData();
}

// ---------------------------------------------------------------------------------------------------
// In-service training in detail

void HR_TDetailedInservTrainCostSheet::Setup() {
  GB_TADVGrid::Setup();
  const int f = F(), g = G();
  // Two columns for name and cost come before the years, so year t is in column 3 + t - f: with f
  // = 4 and g = 8 there are seven columns and the last year is in column 7.
  const int years = std::max(g - f + 1, 1);
  SetMaxCol(2 + years);
  SetMaxRow(HR_NumTrainTypes + 1);
  // Row 0 has the titles and row 1 the years, which moves training type k to row k + 1.
  SetFixedRows(2);
  SetFixedCols(1);
  GBSetTextRC(0, 1, GetStr(2730));
  GBMergeCells(0, 1, 2, 1);
  GBSetTextRC(0, 2, GetStr(2731));
  GBMergeCells(0, 2, 2, 1);
  GBSetTextRC(0, 3, GetStr(2732));
  if (years > 1) GBMergeCells(0, 3, 1, years);
  GBSetTextRC(1, 3, OQCurrentYearCaption(CalYear(f)));
  for (int t = f + 1; t <= g; ++t) GBSetTextRC(1, 3 + t - f, std::to_string(CalYear(t)));
  for (int k = 1; k <= HR_NumTrainTypes; ++k) SetRowText(k + 1, std::to_string(k));
  for (int c = 2; c <= GetMaxCol(); ++c) SetMinMaxLRDecValues(0, kMax10, 10, 0, 0, c);
  SetGBColWidth(1, 150);
}
void HR_TDetailedInservTrainCostSheet::SetSSData() {
  const THRData& d = HRData(Proj);
  for (int k = 1; k <= HR_NumTrainTypes; ++k) {
    GBSetTextRC(k + 1, 1, d.trainTypeNames[k]);
    GBSetNumberRC(k + 1, 2, d.costPerStaffTrained[k]);
    for (int t = F(); t <= G(); ++t) GBSetNumberRC(k + 1, 3 + t - F(), d.numStaffToBeTrained(k, t));
  }
}
void HR_TDetailedInservTrainCostSheet::GetSSData() {
  THRData& d = HRData(Proj);
  for (int k = 1; k <= HR_NumTrainTypes; ++k) {
    d.trainTypeNames[k] = Sheet->Cell(k + 1, 1);
    d.costPerStaffTrained[k] = IntCell(k + 1, 2);
    for (int t = F(); t <= G(); ++t) d.numStaffToBeTrained(k, t) = IntCell(k + 1, 3 + t - F());
  }
}
void HR_TDetailedInservTrainCostSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  HR_TSheet::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 1) Align.H = GB_THAlign::Center;
}
void HR_TDetailedInservTrainCostSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  if (ARow < 2)
    AEditor = GB_TEditorType::edNormal;
  else
    AEditor = ACol == 1 ? GB_TEditorType::edMemo : GB_TEditorType::edFloat;
}
void HR_TDetailedInservTrainCostSheet::SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat,
                                                           std::string& FloatFormat) {
  GB_TADVGrid::SheetGetFloatFormat(ACol, ARow, IsFloat, FloatFormat);
  // Set after the base call, so that it wins if these cells were marked as numbers; year captions
  // and training names must stay plain text.
  if (ARow < 2 || ACol == 1) IsFloat = false;
}
