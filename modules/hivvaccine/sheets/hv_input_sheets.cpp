/*
 * Moves the configuration, epidemiology and vaccine inputs between the projection's data and their
 * grids. Layout gives a value row its label, limits and Index, and that Index is the key by which
 * Load and Store find the field or data entry, so the three have to agree. The single-column
 * sheets ignore the year argument, while the others pass it on as a year index. Load and Store
 * also convert where the shown and the stored form differ, as with percentages, whole numbers and
 * float fields. The coverage sheet depends on CovType as well, which Create sets before the grid
 * is built.
 */
#include "modules/hivvaccine/sheets/hv_input_sheets.h"

#include <algorithm>
#include <limits>

#include "modules/hivvaccine/data/hv_accessors.h"

namespace {

// The largest value an Integer field holds.
constexpr double kMaxInteger = std::numeric_limits<int32_t>::max();

// A separator row: one blank, merged and locked like a heading.
HV_TSheetRow Separator() {
  HV_TSheetRow row;
  row.Kind = HV_TSheetRow::rkHeading;
  row.Label = " ";
  return row;
}

}  // namespace

// ---- HV_TConfigSheet -------------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TConfigSheet::Layout() const {
  // Ten digits would let 9,999,999,999 be typed, so it is the maximum of 2,147,483,647 that keeps
  // these rows within an Integer field. The rows given these limits are the ones Store passes
  // through HVWholeNumber.
  const HV_TLimits integer{0, kMaxInteger, 10, 0};
  return {HVValueRow(HVText(1772), 1),
          HVValueRow(HVText(1773), 2),
          HVWithLimits(HVValueRow(HVText(2544), 3), integer),
          HVWithLimits(HVValueRow(HVText(2545), 4), integer),
          HVWithLimits(HVValueRow(HVText(2511), 5), integer),
          HVWithLimits(HVValueRow(HVText(2512), 6), {0, 9999999999.0, 10, 2}),
          HVWithLimits(HVValueRow(HVText(2513), 7), integer),
          HVWithLimits(HVValueRow(HVText(30), 8), integer)};
}

void HV_TConfigSheet::SetupExtra() {
  // The sheet has no year columns to take a heading from, so its one value column gets this text.
  SetColText(1, HVText(1550));
}

double HV_TConfigSheet::Load(const HV_TSheetRow& row, int) const {
  switch (row.Index) {
    case 1:
      return GetHVSecondarySchoolEnrollRate(Proj);
    case 2:
      return GetHVPercAdultsFormalSectorEmp(Proj);
    case 3:
      return GetHVsecStudentsPerTeacher(Proj);
    case 4:
      return GetHVteacherTrainFreq(Proj);
    case 5:
      return GetHVtreatSTICasesPerYr(Proj);
    case 6:
      return GetHVbloodTransfPerThous(Proj);
    case 7:
      return GetHVmedInjectPerPersPerYr(Proj);
    // Row 8 is the one index of Layout without a case of its own. A row added later needs a case
    // here and in Store, or it would read and overwrite this field.
    default:
      return GetHVnumHospitalBeds(Proj);
  }
}

void HV_TConfigSheet::Store(const HV_TSheetRow& row, int, double v) {
  switch (row.Index) {
    case 1:
      return SetHVSecondarySchoolEnrollRate(Proj, v);
    case 2:
      return SetHVPercAdultsFormalSectorEmp(Proj, v);
    case 3:
      // The field is an Integer, so the grid's double is made a whole number first; rows 1, 2 and
      // 6 keep their fraction.
      return SetHVsecStudentsPerTeacher(Proj, HVWholeNumber(v));
    case 4:
      return SetHVteacherTrainFreq(Proj, HVWholeNumber(v));
    case 5:
      return SetHVtreatSTICasesPerYr(Proj, HVWholeNumber(v));
    case 6:
      return SetHVbloodTransfPerThous(Proj, v);
    case 7:
      return SetHVmedInjectPerPersPerYr(Proj, HVWholeNumber(v));
    default:
      return SetHVnumHospitalBeds(Proj, HVWholeNumber(v));
  }
}

// ---- HV_TInfectiousnessSheet -----------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TInfectiousnessSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {838, 839, 932, 931}, 1, HV_TLabelStyle::Plain);
  // The separator stands where index 5 would be, so the numbering goes on at 6; the second one
  // takes the place of 18 in the same way. Load and Store have no case for either number.
  rows.push_back(Separator());
  // Four decimals are needed for small values: with the sheet's own two, 0.0012 would read 0.00.
  rows.push_back(HVWithLimits(HVValueRow(HVText(859) + "  " + HVText(953), 6), {0, 1, 3, 4}));
  rows.push_back(HVWithLimits(HVValueRow(HVText(890), 7), {0, 10, 3, 4}));
  HVAddRows(rows, {860, 889, 1791, 1634, 1635}, 8, HV_TLabelStyle::Plain);
  // A fraction and not a percentage: 80 percent is entered as 0.80. Rows 16 and 17 work the same
  // way.
  rows.push_back(HVWithLimits(HVValueRow(HVText(861), 13), {0, 1, 3, 2}));
  HVAddRows(rows, {933, 934}, 14, HV_TLabelStyle::Plain);
  rows.push_back(HVWithLimits(HVValueRow(HVText(1774), 16), {0, 1, 1, 2}));
  rows.push_back(HVWithLimits(HVValueRow(HVText(1775), 17), {0, 1, 1, 2}));
  rows.push_back(Separator());
  rows.push_back(HVValueRow(HVText(935), 19));
  // The narrowest range of the sheet: at most 0.01, with four decimals so that steps of 0.0001 can
  // be entered.
  rows.push_back(HVWithLimits(HVValueRow(HVText(888), 20), {0, 0.01, 1, 4}));
  return rows;
}

double HV_TInfectiousnessSheet::Load(const HV_TSheetRow& row, int) const {
  const int p = Proj;
  switch (row.Index) {
    case 1:
    case 2:
    case 3:
    case 4:
      return GetHVInfectiousness(p, row.Index);
    case 6:
      return GetHVTransHIVF(p);
    case 7:
      return GetHVTransMultM(p);
    case 8:
      return GetHVTransMultSTI(p);
    case 9:
      return GetHVTransMultMSM(p);
    case 10:
      return GetHVMonthsInPrimaryStage(p);
    case 11:
      return GetHVYearsInAsymptomaticStage(p);
    case 12:
      return GetHVYearsInSymptomaticStage(p);
    case 13:
      return GetHVCondomEff(p);
    case 14:
      return GetHVRedWHenCircum(p, 1);
    case 15:
      return GetHVRedWHenCircum(p, 2);
    case 16:
      return GetHVMicrobicideEff(p);
    case 17:
      return GetHVPrePEff(p);
    case 19:
      return GetHVARTSurviving(p);
    default:
      return GetHVInitialPulse(p);
  }
}

void HV_TInfectiousnessSheet::Store(const HV_TSheetRow& row, int, double v) {
  const int p = Proj;
  // Narrowed once for the setters of float fields. Rows 10, 16 and 17 pass the double v on
  // instead.
  const auto f = static_cast<float>(v);
  switch (row.Index) {
    case 1:
    case 2:
    case 3:
    case 4:
      return SetHVInfectiousness(p, row.Index, f);
    case 6:
      return SetHVTransHIVF(p, f);
    case 7:
      return SetHVTransMultM(p, f);
    case 8:
      return SetHVTransMultSTI(p, f);
    case 9:
      return SetHVTransMultMSM(p, f);
    case 10:
      return SetHVMonthsInPrimaryStage(p, v);
    case 11:
      // The sheet's maximum of 100 applies to rows 11 and 12, so the whole number fits a uint8_t,
      // which ends at 255.
      return SetHVYearsInAsymptomaticStage(p, static_cast<uint8_t>(HVWholeNumber(v)));
    case 12:
      return SetHVYearsInSymptomaticStage(p, static_cast<uint8_t>(HVWholeNumber(v)));
    case 13:
      return SetHVCondomEff(p, f);
    case 14:
      return SetHVRedWHenCircum(p, 1, f);
    case 15:
      return SetHVRedWHenCircum(p, 2, f);
    case 16:
      return SetHVMicrobicideEff(p, v);
    case 17:
      return SetHVPrePEff(p, v);
    case 19:
      return SetHVARTSurviving(p, f);
    default:
      return SetHVInitialPulse(p, f);
  }
}

// ---- HV_TPrevalenceSheet ---------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TPrevalenceSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  rows.push_back(HVHeadingRow(HV_MaleText));
  HVAddRows(rows, {828, 829, 830, 831, 832}, 2);
  // The single group has index 7 and the four groups start at 8, which fills 8 to 11 before the
  // row at 12. The two forms use separate entries, so changing the number of groups does not make
  // one overwrite the other.
  HVAddMSMRows(rows, FourMSM(), 7, 8);
  HVAddRows(rows, {HV_AllOfSexText}, 12);
  rows.push_back(HVHeadingRow(HV_FemaleText));
  HVAddRows(rows, {828, 829, 830, 831, 832}, 14);
  HVAddRows(rows, {HV_AllOfSexText}, 19);
  HVAddRows(rows, {850}, 20, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TPrevalenceSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVPrevalence(Proj, row.Index, y);
}

void HV_TPrevalenceSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVPrevalence(Proj, row.Index, y, static_cast<float>(v));
}

// ---- HV_TSTIPrevSheet ------------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TSTIPrevSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  rows.push_back(HVHeadingRow(HV_MaleText));
  // The indices are those of the STI data and not of the prevalence sheet: text 829 under the men
  // is entry 2 here but entry 3 there.
  HVAddRows(rows, {829, 830, 831}, 2);
  HVAddMSMRows(rows, FourMSM(), 6, 7);
  rows.push_back(HVHeadingRow(HV_FemaleText));
  HVAddRows(rows, {829, 830, 831}, 12);
  return rows;
}

double HV_TSTIPrevSheet::Load(const HV_TSheetRow& row, int y) const {
  // The data hold a fraction and the grid shows percent: a stored 0.125 appears as 12.5, and Store
  // divides by 100 to get 0.125 back. A change of scale has to be made in both.
  return GetHVSTIPrev(Proj, row.Index, y) * 100.0;
}

void HV_TSTIPrevSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVSTIPrev(Proj, row.Index, y, static_cast<float>(v / 100));
}

// ---- HV_TVaccineParSheet ---------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TVaccineParSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {847, 848}, 1, HV_TLabelStyle::Plain);
  // This parameter may go up to 500, above the sheet's general maximum of 100.
  rows.push_back(HVWithLimits(HVValueRow(HVText(849), 3), {0, 500, 3, 2}));
  HVAddRows(rows, {851}, 4, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TVaccineParSheet::Load(const HV_TSheetRow& row, int) const {
  return GetHVVaccineParam(Proj, row.Index);
}

void HV_TVaccineParSheet::Store(const HV_TSheetRow& row, int, double v) {
  SetHVVaccineParam(Proj, row.Index, static_cast<float>(v));
}

// ---- HV_TVaccineCovSheet ---------------------------------------------------------------------------------

void HV_TVaccineCovSheet::Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F) {
  Create(S, p, GetHVHVCovType(p), T, F);
}

void HV_TVaccineCovSheet::Create(GridData& S, int p, int Type, const std::string& T, GB_ISheetForm* F) {
  // Set before the base Create, because Layout, Load and Store choose rows and entries by CovType;
  // whatever the base runs while it builds the grid must already see the chosen type.
  CovType = Type;
  GB_TADVGrid::Create(S, p, T, F);
}

HV_TColumns HV_TVaccineCovSheet::Columns() const {
  // A projection that starts after 2010 shows its own years from the first; one that ends before shows none.
  const int first = GetHVFirstYear(Proj);
  // Turns the calendar year into a year index counted from 1. With a first year of 2000 this is
  // 2010 - 2000 + 1 = 11; with 2015 it is 2015 - 2015 + 1 = 1.
  return YearColumnsFrom(std::max(FirstCalendarYear, first) - first + 1);
}

std::vector<HV_TSheetRow> HV_TVaccineCovSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  // The single row uses entry 0, which Load reads back; Store copies its value to entry 11 too.
  if (CovType == 0) {
    HVAddRows(rows, {846}, 0, HV_TLabelStyle::Plain);
    return rows;
  }
  // None of the rows by risk group has index 0 or 11, so storing this layout leaves the two
  // entries of the single coverage as they were.
  rows.push_back(HVHeadingRow(HV_MaleText));
  HVAddRows(rows, {828, 829, 830, 831, 832}, 1);
  HVAddMSMRows(rows, FourMSM(), 6, 7);
  rows.push_back(HVHeadingRow(HV_FemaleText));
  HVAddRows(rows, {828, 829, 830, 831, 832}, 12);
  return rows;
}

double HV_TVaccineCovSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVVacCoverage(Proj, row.Index, y);
}

void HV_TVaccineCovSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVVacCoverage(Proj, row.Index, y, static_cast<float>(v));
  // One coverage for all adults is kept for all men and all women.
  if (CovType == 0) SetHVVacCoverage(Proj, 11, y, static_cast<float>(v));
}

// ---- HV_TCostSheet ---------------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TCostSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {853}, 1, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TCostSheet::Load(const HV_TSheetRow&, int y) const {
  // There is one row, so the year alone finds the value and the row's index is not needed.
  return GetHVCost(Proj, y);
}

void HV_TCostSheet::Store(const HV_TSheetRow&, int y, double v) {
  SetHVCost(Proj, y, static_cast<float>(v));
}
