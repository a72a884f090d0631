/*
 * Moves demography inputs between a projection and the grid cells the user edits. Setup fixes
 * rows, columns and limits, SetSSData fills the cells through the GetQM accessors, Valid judges
 * what was typed, and GetSSData writes it back through the SetQM ones. In the sheets by year the
 * column number is the year index. The fertility sheets put age groups 4..10 in rows 1..7, hence
 * the offset of 3 in their cell addresses. The migrant age sheet and the custom fertility sheet
 * also read unsaved cells of a linked sheet, so that sheet has to outlive them.
 */
#include "modules/demography/sheets/qm_input_sheets.h"

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/sheets/qm_sheet_layout.h"
#include "platform/core/array.h"
#include "platform/core/number_text.h"

namespace {

constexpr double kMaxPopulation = 9999999999.0;
constexpr double kMaxMigrants = 9999999.0;

// Population cells show a decimal when the projection counts in thousands or millions.
int PopulationDecimals(int p) {
  // The comparison is made in float, so a scaler that rounds to 1 in that type counts as whole
  // persons and gives no decimals.
  return static_cast<float>(GetQMScaler(p)) == 1.0f ? 0 : 1;
}

// The first year column whose total lies outside 99.9..100.1 (columns with a total of 0 are skipped when
// SkipZero); the cursor goes to its first row and the user is asked whether to keep the values (480 below,
// 481 above). True when every column passes or the user keeps them.
bool CheckColumnTotals(GB_TADVGrid& sheet, bool SkipZero) {
  for (int c = 1; c <= sheet.GetMaxCol(); ++c) {
    const double total = sheet.GBReturnNumberRC(sheet.TotalRow, c);
    // The test looks at the total, not at the cells: a column holding 50 and -50 also adds up to 0
    // and is skipped.
    if (SkipZero && total == 0) continue;
    if (total < 99.9 || total > 100.1) {
      sheet.GBSetActiveCell(1, c);
      // One answer settles the whole sheet, because the columns after the first one out of range
      // are not looked at. A total of 99.95 passes, 99.8 asks text 480 and 100.2 asks text 481.
      return QMAskOverride(GetStr(total < 99.9 ? 480 : 481));
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// First-year population

void QM_TFirstYearPopSheet::Setup() {
  GB_TADVGrid::Setup();
  QMSetSexColumns(*this, GetQMUseUrban(Proj));
  SetMaxRow(17);
  QMSetAgeRows(*this, 1, 1, 17);
  ConstructTotalRow();
  GBSetSelection(1, 1, 1, 1);
  SetMinMaxLRDecValues(0, kMaxPopulation, 10, PopulationDecimals(Proj), 0, 0);
}

void QM_TFirstYearPopSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const bool urban = GetQMUseUrban(Proj);
  for (int g = 1; g <= 17; ++g)
    for (int s = 1; s <= 2; ++s) {
      GBSetNumberRC(g, s, GetQMPop(Proj, 1, 0, s, g));
      // Urban columns sit two to the right of the total ones: sex 1 goes to column 3, sex 2 to
      // column 4.
      if (urban) GBSetNumberRC(g, s + 2, GetQMPop(Proj, 1, 1, s, g));
    }
}

void QM_TFirstYearPopSheet::GetSSData() {
  const bool urban = GetQMUseUrban(Proj);
  for (int g = 1; g <= 17; ++g)
    for (int s = 1; s <= 2; ++s) {
      const double total = GBReturnNumberRC(g, s);
      SetQMPop(Proj, 1, 0, s, g, total);
      if (urban) {
        const double inUrban = GBReturnNumberRC(g, s + 2);
        SetQMPop(Proj, 1, 1, s, g, inUrban);
        // Rural has no cells of its own and is stored as the remainder: a total of 1000 with 400
        // urban gives 600. The urban check in Valid is what keeps this from going below 0.
        SetQMPop(Proj, 1, 2, s, g, total - inUrban);
      }
    }
  // Has to follow the loop, since it adds up the age groups just written.
  QMSumFirstYearPopGroups(Proj, urban);
}

bool QM_TFirstYearPopSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  return !GetQMUseUrban(Proj) || QMUrbanWithinTotal(*this, 1, 17);
}

// Maps area, sex and age group to a cell: r = 1, s = 2, a = 5 reads row 5, column 4, and s = 0
// adds the two columns of the area. The split is not tested here, so ask for the urban area only
// when the sheet was set up with urban columns.
float QM_TFirstYearPopSheet::GetPopFromEditor(int r, int s, int a) const {
  const int row = a == 0 ? TotalRow : a;
  const int first = r == 0 ? 1 : 3;
  if (s == 0) return static_cast<float>(GBReturnNumberRC(row, first) + GBReturnNumberRC(row, first + 1));
  return static_cast<float>(GBReturnNumberRC(row, first + s - 1));
}

// ---------------------------------------------------------------------------------------------------------
// Total fertility

void Qm_TTFRSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetRowText(1, GetStr(189));
  QMSetYearColumns(*this, Proj);
  SetMinMaxLRDecValues(0, 20, 2, 2, 0, 0);
  // Family planning calculates the TFR from its proximate determinants.
  if (QMVKModuleActive()) LockCellsWithColor(1, 1, 1, GetQMFinalIndex(Proj), false);
}

void Qm_TTFRSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // The lambda binds the projection, which leaves the year index as the only thing the row helper
  // has to supply.
  QMReadYearRow(*this, 1, [this](int t) { return GetQMTFR(Proj, t); });
}

void Qm_TTFRSheet::GetSSData() {
  QMWriteYearRow(*this, 1, [this](int t, double v) { SetQMTFR(Proj, t, v); });
}

float Qm_TTFRSheet::GetTFRFromEditor(int T) const {
  return static_cast<float>(GBReturnNumberRC(1, T));
}

// ---------------------------------------------------------------------------------------------------------
// Life expectancy

void Qm_TLifeExSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(2);
  SetRowText(1, GetStr(313));
  SetRowText(2, GetStr(314));
  QMSetYearColumns(*this, Proj);
  // The life expectancies the model life tables cover.
  float lo = 0;
  float hi = 0;
  GetQMLifeTableLERange(Proj, lo, hi);
  SetMinMaxLRDecValues(lo, hi, 3, 1, 0, 0);
}

void Qm_TLifeExSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // Row and sex share the number s, which the lambda captures by value together with the
  // projection.
  for (int s = 1; s <= 2; ++s) QMReadYearRow(*this, s, [this, s](int t) { return GetQMLE(Proj, t, s); });
}

void Qm_TLifeExSheet::GetSSData() {
  for (int s = 1; s <= 2; ++s)
    QMWriteYearRow(*this, s, [this, s](int t, double v) { SetQMLE(Proj, t, s, v); });
}

// A failed base check is not final here, so GetSSData can end up writing values that the base
// check refused.
bool Qm_TLifeExSheet::Valid() {
  if (GB_TADVGrid::Valid()) return true;
  return QMAskOverride(GetStr(479));
}

float Qm_TLifeExSheet::GetLEFromEditor(int t, int s) const {
  return static_cast<float>(GBReturnNumberRC(s, t));
}

// ---------------------------------------------------------------------------------------------------------
// Net migration

void Qm_TMigrateNetSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(2);
  SetRowText(1, GetStr(313));
  SetRowText(2, GetStr(314));
  QMSetYearColumns(*this, Proj);
  // The limits are symmetric because a net figure is negative when more people leave than arrive.
  SetMinMaxLRDecValues(-kMaxMigrants, kMaxMigrants, 7, 1, 0, 0);
}

void Qm_TMigrateNetSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // The last argument, 0, is the all-ages entry; the split by age is kept apart, as percentages in
  // the age distribution sheets.
  for (int s = 1; s <= 2; ++s)
    QMReadYearRow(*this, s, [this, s](int t) { return GetQMMigrRate(Proj, t, s, 0); });
}

void Qm_TMigrateNetSheet::GetSSData() {
  for (int s = 1; s <= 2; ++s)
    QMWriteYearRow(*this, s, [this, s](int t, double v) { SetQMMigrRate(Proj, t, s, 0, v); });
}

float Qm_TMigrateNetSheet::GetMigrRateFromEditor(int t, int s) const {
  return static_cast<float>(GBReturnNumberRC(s, t));
}

// ---------------------------------------------------------------------------------------------------------
// Age distribution of migrants

void Qm_TMigrateAgeSheet::Create(GridData& Sheet, int p, const std::string& T, int Se,
                                 Qm_TMigrateNetSheet* MigrateNetSheet, GB_ISheetForm* form) {
  // Sex and the link are set before the base Create, so that whatever it calls on this sheet finds
  // them. SetSSData would otherwise load the data of the default sex 1.
  Sex = Se;
  QmMigrateEDSheet = MigrateNetSheet;
  GB_TADVGrid::Create(Sheet, p, T, form);
}

void Qm_TMigrateAgeSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(192));
  QMSetYearColumns(*this, Proj);
  SetMaxRow(17);
  QMSetAgeRows(*this, 1, 1, 17);
  ConstructTotalRow();
  // Negative shares are allowed, because one age group can move against the net flow: with 1000
  // net migrants, a share of -10 means 100 leaving.
  SetMinMaxLRDecValues(-999, 999, 3, 1, 0, 0);
}

void Qm_TMigrateAgeSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int g = 1; g <= 17; ++g)
    for (int t = 1; t <= GetMaxCol(); ++t) GBSetNumberRC(g, t, GetQMMigrAgeDist(Proj, t, Sex, g));
}

void Qm_TMigrateAgeSheet::GetSSData() {
  // Only the 17 age groups are stored; the total row serves the check and the display.
  for (int g = 1; g <= 17; ++g)
    for (int t = 1; t <= GetMaxCol(); ++t) SetQMMigrAgeDist(Proj, t, Sex, g, GBReturnNumberRC(g, t));
}

bool Qm_TMigrateAgeSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // A year without migrants needs no distribution.
  return CheckColumnTotals(*this, true);
}

float Qm_TMigrateAgeSheet::GetMigrRateFromEditor(int t, int a) const {
  // Without a linked sheet the net figure is 0, and so is the result for every age group.
  const float net = QmMigrateEDSheet ? QmMigrateEDSheet->GetMigrRateFromEditor(t, Sex) : 0.0f;
  // Cells are percentages of the net figure: net migrants of -2000 and a cell of 25 give -500.
  return static_cast<float>(net * GBReturnNumberRC(a, t) / 100);
}

// ---------------------------------------------------------------------------------------------------------
// Age distribution of fertility

void Qm_TASFRSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(192));
  QMSetYearColumns(*this, Proj);
  SetMaxRow(7);
  QMSetAgeRows(*this, 1, 4, 10);
  ConstructTotalRow();
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  // Family planning working by age group supplies the schedule.
  if (QMVKModuleActive() && QMVKAgeGroupOptionIs2(Proj)) LockCellsWithColor(1, 1, 7, GetMaxCol(), false);
}

void Qm_TASFRSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int g = 4; g <= 10; ++g)
    for (int t = 1; t <= GetMaxCol(); ++t) GBSetNumberRC(g - 3, t, GetQMASFR(Proj, t, g));
}

void Qm_TASFRSheet::GetSSData() {
  for (int t = 1; t <= GetMaxCol(); ++t) {
    float sum = 0;
    for (int g = 4; g <= 10; ++g) {
      const double v = GBReturnNumberRC(g - 3, t);
      SetQMASFR(Proj, t, g, v);
      // The sum is built from the cells being stored, not read from the total row, so group 0
      // matches groups 4..10 apart from float rounding.
      sum += static_cast<float>(v);
    }
    SetQMASFR(Proj, t, 0, sum);
  }
  // The custom pattern sheet sets the same selector to -1, so when both sheets are written back
  // the later one decides which schedule is used.
  SetQMASFRNum(Proj, 0);
}

bool Qm_TASFRSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  // Zero totals are not skipped here: a year left empty has a total below 99.9 and raises question
  // 480.
  return CheckColumnTotals(*this, false);
}

float Qm_TASFRSheet::GetASFRFromEditor(int t, int a) const {
  // Valid for a = 4..10 only, which reads rows 1..7; the stored sum, group 0, cannot be asked for
  // here.
  return static_cast<float>(GBReturnNumberRC(a - 3, t));
}

// ---------------------------------------------------------------------------------------------------------
// Custom fertility pattern

void Qm_TCTASFRSheet::Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* form,
                             Qm_TTFRSheet* TFRSheet) {
  // Setup reads this link through SetInputTFR, so it is set before the base Create can lead there.
  QmTFRSheet = TFRSheet;
  GB_TADVGrid::Create(Sheet, p, T, form);
}

void Qm_TCTASFRSheet::Setup() {
  GB_TADVGrid::Setup();
  SetTopLeftText(GetStr(192));
  SetMaxRow(9);
  SetMaxCol(1);
  SetColText(1, QMYearText(Proj, 1));
  QMSetAgeRows(*this, 1, 4, 10);
  SetRowText(8, GetStr(147));
  // The fifth argument names the row the limits apply to. Rates per 1000 women go up to 1000
  // without decimals, while the two TFR rows below take 0..20 with two.
  for (int r = 1; r <= 7; ++r) SetMinMaxLRDecValues(0, 1000, 4, 0, r, 0);
  SetMinMaxLRDecValues(0, 20, 2, 2, 8, 0);
  SetMinMaxLRDecValues(0, 20, 2, 2, 9, 0);
  // Both rows are derived, row 8 from the cells above and row 9 from the TFR sheet, so typing into
  // them would have no lasting meaning.
  LockCellsWithColor(8, 1, 9, 1, false);
  // Row 9 is a snapshot. A later edit in the TFR sheet shows up here only when SetInputTFR is
  // called again.
  SetInputTFR();
}

void Qm_TCTASFRSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  // The projection stores rates per woman and the sheet shows them per 1000: 0.12 appears as 120,
  // and GetSSData divides it back.
  for (int g = 4; g <= 10; ++g) GBSetNumberRC(g - 3, 1, GetQMCTASFR(Proj, g) * 1000);
}

void Qm_TCTASFRSheet::GetSSData() {
  float sum = 0;
  for (int g = 4; g <= 10; ++g) {
    const double v = GBReturnNumberRC(g - 3, 1) / 1000;
    SetQMCTASFR(Proj, g, v);
    sum += static_cast<float>(v);
  }
  // Group 0 takes the plain sum of the rates, without the factor 5 that row 8 uses: cells adding
  // up to 600 store 0.6 while row 8 shows 3.
  SetQMCTASFR(Proj, 0, sum);
  SetQMASFRNum(Proj, -1);
}

bool Qm_TCTASFRSheet::Valid() {
  if (!GB_TADVGrid::Valid()) return false;
  plat::Array<double> pattern(1, 7);
  for (int i = 1; i <= GetQMFinalIndex(Proj); ++i) {
    // Filled again for each year, so that every fit starts from the typed pattern whatever the
    // previous fit did to the array.
    for (int r = 1; r <= 7; ++r) pattern[r] = GBReturnNumberRC(r, 1) / 1000;
    const float tfr = QmTFRSheet ? QmTFRSheet->GetTFRFromEditor(i) : 0.0f;
    // The first year that cannot be fitted is named in the question, and the answer to it stands
    // for the years after it as well.
    if (!FitQMASFRToTFR(pattern, tfr)) {
      const std::string msg = GetStr(502) + " " + GetStr(384) + "=" + QMYearText(Proj, i) + " " +
                              GetStr(189) + "=" + plat::FormatFixed(tfr, 4, 2) + " " + GetStr(503);
      return QMAskOverride(msg);
    }
  }
  return true;
}

void Qm_TCTASFRSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  double sum = 0;
  for (int r = 1; r <= 7; ++r) sum += GBReturnNumberRC(r, 1);
  // Each group spans five years of age, so a woman passes through each rate five times: cells
  // adding up to 600 give 600 x 5 / 1000 = 3.
  GBSetNumberRC(8, 1, sum * 5 / 1000);
}

void Qm_TCTASFRSheet::SetInputTFR() {
  GBSetNumberRC(9, 1, QmTFRSheet ? QmTFRSheet->GetTFRFromEditor(1) : 0.0f);
  SetRowText(9, GetStr(148));
}

float Qm_TCTASFRSheet::GetCTASFRFromEditor(int a) const {
  return static_cast<float>(GBReturnNumberRC(a - 3, 1) / 1000);
}

// ---------------------------------------------------------------------------------------------------------
// Urban share

void QM_TGrowthRtDiffSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(2);
  SetMaxCol(1);
  SetColText(1, QMYearText(Proj, 1));
  SetRowText(1, GetStr(1538));
  SetRowText(2, GetStr(1539));
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void QM_TGrowthRtDiffSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  GBSetNumberRC(1, 1, GetQMUrbanGrowthRate(Proj));
  GBSetNumberRC(2, 1, GetQMRuralGrowthRate(Proj));
}

void QM_TGrowthRtDiffSheet::GetSSData() {
  SetQMUrbanGrowthRate(Proj, GBReturnNumberRC(1, 1));
  SetQMRuralGrowthRate(Proj, GBReturnNumberRC(2, 1));
  // The percent sheet writes the same field, so the numbers and the method that uses them are
  // stored together and the sheet written last decides.
  SetQMUrbanMethod(Proj, "URGD");
}

void QM_TGrowthRtDirSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxRow(1);
  SetRowText(1, GetStr(185));
  QMSetYearColumns(*this, Proj);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void QM_TGrowthRtDirSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  QMReadYearRow(*this, 1, [this](int t) { return GetQMUrbanPercent(Proj, t); });
}

void QM_TGrowthRtDirSheet::GetSSData() {
  QMWriteYearRow(*this, 1, [this](int t, double v) { SetQMUrbanPercent(Proj, t, v); });
  SetQMUrbanMethod(Proj, "Percent");
}
