/*
 * Lays out the grids of the goal, post-abortion-care and emergency-contraception editors and
 * carries their numbers between cells and the projection's data. Setup comes first, since it makes
 * the rows and columns that the other methods address. Plain sheets then copy straight from the
 * data in SetSSData and back in GetSSData. Sheets that show one age group at a time load a buffer
 * for all ages and needs in Setup, move slices between it and the cells, and write the whole
 * buffer back in StoreBuffer. The age, need and abortion options and the year count steer the
 * layout, so they must not change between Setup and storing.
 */
#include "modules/familyplanning/sheets/vk_goal_sheets.h"

#include "framework/language.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"

namespace {

// The needs shown as rows: needs 1 and 2 (spacing, limiting) when the projection distinguishes them, else
// need 0 (all women). Lays the rows out with their labels, and a total row under two need rows when asked.
std::vector<int> ShownNeeds(int p) {
  // The order matters to every loop over need rows: needs[k] sits in grid row k + 1. With needs
  // distinguished row 1 is need 1 and row 2 is need 2; otherwise row 1 is need 0.
  return VKNeedOptionActive(p) ? std::vector<int>{1, 2} : std::vector<int>{0};
}

std::vector<int> SetNeedRows(GB_TADVGrid& sheet, int p, bool total) {
  const std::vector<int> needs = ShownNeeds(p);
  sheet.SetMaxRow(static_cast<int>(needs.size()));
  for (size_t k = 0; k < needs.size(); ++k)
    sheet.SetRowText(static_cast<int>(k) + 1, GetStr(needs[k] == 0 ? 697 : (needs[k] == 1 ? 699 : 698)));
  // A single need row would only be repeated by a total. Callers loop over the needs and not over
  // the grid's rows, so the total row is never read back as a need.
  if (total && needs.size() > 1) sheet.ConstructTotalRow();
  return needs;
}

// The rows of the seven age groups 15-19 .. 45-49 from row 1.
void SetAgeRows(GB_TADVGrid& sheet) {
  // Age group a goes to row a, which lets callers use one number as both grid row and array index.
  // Index 0 of the age arrays is left for all ages taken as one group.
  for (int a = 1; a <= VK_MaxAge; ++a) sheet.SetRowText(a, VKAgeGroupNames[a]);
}

// One column headed by the first calendar year.
void SetFirstYearColumn(GB_TADVGrid& sheet, int p) {
  sheet.SetMaxCol(1);
  sheet.SetColText(1, std::to_string(VKData(p).FirstYear));
}

// Seven rows of age-specific rates per 1000 women and an eighth, read-only, of the TFR they make.
void SetAgeRateRows(GB_TADVGrid& sheet) {
  sheet.SetMaxRow(8);
  SetAgeRows(sheet);
  sheet.SetRowText(8, GetStr(593));
  sheet.SetTopLeftText(GetStr(592));
  // The limits for the whole sheet come first and row 8's own follow, because the TFR needs
  // another format than the rates above it.
  sheet.SetMinMaxLRDecValues(0, 1000, 4, 0, 0, 0);
  sheet.SetMinMaxLRDecValues(0, 0, 2, 2, 8, 0);  // shown with its decimals, never checked
}

// Row 8 of every column := the sum of rows 1..7 (births per 1000 women of each five-year group) x 5 / 1000.
void SumAgeRates(GB_TADVGrid& sheet) {
  for (int c = 1; c <= sheet.GetMaxCol(); ++c) {
    // Works from the cells, so edits not yet stored count too. Rates of 30, 120, 150, 100, 60, 20
    // and 5 add up to 485, and 485 x 5 / 1000 gives a TFR of 2.425.
    double sum = 0;
    for (int r = 1; r <= 7; ++r) sum += sheet.GBReturnNumberRC(r, c);
    sheet.GBSetNumberRC(8, c, sum * 5 / 1000);
  }
}

std::string Percent(int text) {
  return GetStr(text) + " %";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Base-year TFR

void Vk_TTFRSheet::Setup() {
  GB_TADVGrid::Setup();
  SetFirstYearColumn(*this, Proj);
  // The two layouts differ in unit as well as in rows: a TFR in children per woman up to 20, or
  // rates per 1000 women up to 1000. SetSSData, GetSSData and ReCalcGrid test the same option, so
  // they agree with the rows made here.
  if (VKData(Proj).AgeGroupOption == 1) {
    SetMaxRow(1);
    SetRowText(1, GetStr(600));
    SetMinMaxLRDecValues(0, 20, 2, 2, 0, 0);
  } else {
    SetAgeRateRows(*this);
    // Row 8 is computed by ReCalcGrid, so typing into it would be lost at the next recalculation.
    LockCellsWithColor(8, 1, 8, 1, false);
  }
}

void Vk_TTFRSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  if (d.AgeGroupOption == 1)
    GBSetNumberRC(1, 1, d.TFR(0, 1));
  else
    for (int a = 1; a <= VK_MaxAge; ++a) GBSetNumberRC(a, 1, d.TFR(a, 1));
}

// Stores only the form that is shown: either the TFR at age index 0 or the rates at 1 to 7, while
// the other keeps its old values. The computed row 8 is not stored.
void Vk_TTFRSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  if (d.AgeGroupOption == 1)
    d.TFR(0, 1) = static_cast<float>(GBReturnNumberRC(1, 1));
  else
    for (int a = 1; a <= VK_MaxAge; ++a) d.TFR(a, 1) = static_cast<float>(GBReturnNumberRC(a, 1));
}

void Vk_TTFRSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // Row 8 exists only in the layout by age group; with one group the single TFR is typed in
  // directly.
  if (VKData(Proj).AgeGroupOption != 1) SumAgeRates(*this);
}

// ---------------------------------------------------------------------------------------------------------
// Base-year prevalence

void VK_TPrevSheet::Setup() {
  GB_TADVGrid::Setup();
  SetFirstYearColumn(*this, Proj);
  // SetSSData and GetSSData repeat this test, so the seven rows are used exactly when they were
  // laid out.
  if (VKData(Proj).AgeGroupOption == 2) {
    SetMaxRow(7);
    SetAgeRows(*this);
    SetTopLeftText(Percent(695));
  } else {
    SetMaxRow(1);
    SetRowText(1, Percent(695));
  }
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
}

void VK_TPrevSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  // The middle index 0 is need 0, all women, and the last index 1 is the first year; the values by
  // need are not touched by this sheet.
  if (d.AgeGroupOption == 2)
    for (int a = 1; a <= VK_MaxAge; ++a) GBSetNumberRC(a, 1, d.prevalence(a, 0, 1));
  else
    GBSetNumberRC(1, 1, d.prevalence(0, 0, 1));
}

void VK_TPrevSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  if (d.AgeGroupOption == 2)
    for (int a = 1; a <= VK_MaxAge; ++a) d.prevalence(a, 0, 1) = static_cast<float>(GBReturnNumberRC(a, 1));
  else
    d.prevalence(0, 0, 1) = static_cast<float>(GBReturnNumberRC(1, 1));
}

// ---------------------------------------------------------------------------------------------------------
// Base-year prevalence and unmet need by need

void Vk_TPrevUnmetSheet_UnmetNeedGoal::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  SetMaxCol(2);
  SetColText(1, Percent(695));
  SetColText(2, Percent(693));
  SetTopLeftText(std::to_string(d.FirstYear));
  SetNeedRows(*this, Proj, true);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  // The buffer takes all ages and needs, not just the rows shown, because StoreBuffer writes all
  // of them back. An entry left out here would overwrite stored data with whatever the buffer
  // held.
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int n = 0; n <= VK_MaxNeed; ++n) {
      prevalence(a, n, 1) = d.prevalence(a, n, 1);
      UnmetNeed(a, n) = d.UnmetNeed(a, n, 1);
    }
}

void Vk_TPrevUnmetSheet_UnmetNeedGoal::ShowSlice() {
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k) {
    GBSetNumberRC(static_cast<int>(k) + 1, 1, prevalence(CurAge, needs[k], 1));
    GBSetNumberRC(static_cast<int>(k) + 1, 2, UnmetNeed(CurAge, needs[k]));
  }
}

// Writes the cells to the age group they belong to, CurAge. It has to run before CurAge moves on
// to another group, or the numbers would land under the wrong age.
void Vk_TPrevUnmetSheet_UnmetNeedGoal::SaveToDataBuffer() {
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k) {
    prevalence(CurAge, needs[k], 1) = static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, 1));
    UnmetNeed(CurAge, needs[k]) = static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, 2));
  }
}

// Only year 1 is written, so prevalences of later years, which the prevalence goal editor sets,
// stay as they are.
void Vk_TPrevUnmetSheet_UnmetNeedGoal::StoreBuffer() {
  TVKData& d = VKData(Proj);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int n = 0; n <= VK_MaxNeed; ++n) {
      d.prevalence(a, n, 1) = prevalence(a, n, 1);
      d.UnmetNeed(a, n, 1) = UnmetNeed(a, n);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Base-year unmet need by need

void Vk_TUnmetNeedSheet::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  SetMaxCol(1);
  SetColText(1, Percent(693));
  SetTopLeftText(std::to_string(d.FirstYear));
  SetNeedRows(*this, Proj, true);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  // Loaded for all ages and needs, since StoreBuffer writes back the same full range and not only
  // what was shown.
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int n = 0; n <= VK_MaxNeed; ++n) UnmetNeed(a, n) = d.UnmetNeed(a, n, 1);
}

void Vk_TUnmetNeedSheet::ShowSlice() {
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k)
    GBSetNumberRC(static_cast<int>(k) + 1, 1, UnmetNeed(CurAge, needs[k]));
}

void Vk_TUnmetNeedSheet::SaveToDataBuffer() {
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k)
    UnmetNeed(CurAge, needs[k]) = static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, 1));
}

// Called once the cells are back in the buffer; it copies ages that were never shown as well,
// which simply return their loaded values.
void Vk_TUnmetNeedSheet::StoreBuffer() {
  TVKData& d = VKData(Proj);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int n = 0; n <= VK_MaxNeed; ++n) d.UnmetNeed(a, n, 1) = UnmetNeed(a, n);
}

// ---------------------------------------------------------------------------------------------------------
// Unmet-need goal

void Vk_TUnmetSheet_UnmetNeedGoal::Setup() {
  GB_TADVGrid::Setup();
  VKSetYearColumns(*this, Proj);
  // No total row: each percentage refers to the unmet need of its own row, so adding them up would
  // mean nothing.
  SetNeedRows(*this, Proj, false);
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 0);
  // The first year is the base from which the goal starts, so its column is locked. GetSSData
  // still reads it and writes back the value that SetSSData put there.
  LockCellsWithColor(1, 1, GetMaxRow(), 1, true);
}

void Vk_TUnmetSheet_UnmetNeedGoal::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k)
    for (int t = 1; t <= d.FinalIndex; ++t)
      GBSetNumberRC(static_cast<int>(k) + 1, t, d.UnmetNeedReduction(needs[k], t));
}

void Vk_TUnmetSheet_UnmetNeedGoal::GetSSData() {
  TVKData& d = VKData(Proj);
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k)
    for (int t = 1; t <= d.FinalIndex; ++t)
      d.UnmetNeedReduction(needs[k], t) = static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, t));
}

// ---------------------------------------------------------------------------------------------------------
// Wanted TFR and the gap closed

void VK_TWTFRSheet_WantedTFRGoal::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(1);
  SetColText(1, " ");
  SetMaxRow(1);
  SetRowText(1, GetStr(702));
  SetMinMaxLRDecValues(0, 20, 2, 2, 0, 0);
}

void VK_TWTFRSheet_WantedTFRGoal::SetSSData() {
  GB_TADVGrid::SetSSData();
  // The wanted TFR is one number for the whole projection, kept in element 0; no year or age
  // applies to it.
  GBSetNumberRC(1, 1, VKData(Proj).WantedTFR[0]);
}

void VK_TWTFRSheet_WantedTFRGoal::GetSSData() {
  VKData(Proj).WantedTFR[0] = static_cast<float>(GBReturnNumberRC(1, 1));
}

void Vk_TReductionSheet_WantedTFRGoal::Setup() {
  GB_TADVGrid::Setup();
  VKSetYearColumns(*this, Proj);
  SetMaxRow(1);
  SetRowText(1, "%");
  SetMinMaxLRDecValues(0, 100, 3, 0, 0, 0);
  LockCellsWithColor(1, 1, 1, 1, false);
}

void Vk_TReductionSheet_WantedTFRGoal::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  // Column t is year t and the array is used from 1, so element 0 has no cell and is left alone.
  for (int t = 1; t <= d.FinalIndex; ++t) GBSetNumberRC(1, t, d.TFRdifference[t]);
}

void Vk_TReductionSheet_WantedTFRGoal::GetSSData() {
  TVKData& d = VKData(Proj);
  for (int t = 1; t <= d.FinalIndex; ++t) d.TFRdifference[t] = static_cast<float>(GBReturnNumberRC(1, t));
}

// ---------------------------------------------------------------------------------------------------------
// Prevalence goal

void Vk_TPrevSheet_PrevalenceGoal::Setup() {
  GB_TADVGrid::Setup();
  const TVKData& d = VKData(Proj);
  VKSetYearColumns(*this, Proj);
  SetTopLeftText(GetStr(695));
  SetNeedRows(*this, Proj, true);
  SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
  // Only years up to FinalIndex are loaded, and StoreBuffer writes exactly those. Were FinalIndex
  // to grow between the two, years that were never loaded would be stored.
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int n = 0; n <= VK_MaxNeed; ++n)
      for (int t = 1; t <= d.FinalIndex; ++t) prevalence(a, n, t) = d.prevalence(a, n, t);
}

// Shows the buffer and not the projection's data, so edits made to an age group earlier in the
// same session reappear when it is chosen again.
void Vk_TPrevSheet_PrevalenceGoal::ShowSlice() {
  const int last = VKData(Proj).FinalIndex;
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k)
    for (int t = 1; t <= last; ++t)
      GBSetNumberRC(static_cast<int>(k) + 1, t, prevalence(CurAge, needs[k], t));
}

void Vk_TPrevSheet_PrevalenceGoal::SaveToDataBuffer() {
  const int last = VKData(Proj).FinalIndex;
  const std::vector<int> needs = ShownNeeds(Proj);
  for (size_t k = 0; k < needs.size(); ++k)
    for (int t = 1; t <= last; ++t)
      prevalence(CurAge, needs[k], t) = static_cast<float>(GBReturnNumberRC(static_cast<int>(k) + 1, t));
}

void Vk_TPrevSheet_PrevalenceGoal::StoreBuffer() {
  TVKData& d = VKData(Proj);
  for (int a = 0; a <= VK_MaxAge; ++a)
    for (int n = 0; n <= VK_MaxNeed; ++n)
      for (int t = 1; t <= d.FinalIndex; ++t) d.prevalence(a, n, t) = prevalence(a, n, t);
}

// ---------------------------------------------------------------------------------------------------------
// TFR goal

void Vk_TTFRSheet_TFRGoal::Setup() {
  GB_TADVGrid::Setup();
  VKSetYearColumns(*this, Proj);
  // FFiveYear alone picks the layout here, and SetSSData and GetSSData follow it, so after a
  // change Setup must run before either of them: the rate form addresses seven rows, the TFR form
  // only one.
  if (FFiveYear) {
    SetAgeRateRows(*this);
    LockCellsWithColor(8, 1, 9, GetMaxCol(), false);
  } else {
    SetMaxRow(1);
    SetRowText(1, GetStr(600));
    // Setup runs again when FFiveYear changes, so the corner text left by the layout by age has to
    // be replaced.
    SetTopLeftText(std::string());
    SetMinMaxLRDecValues(0, 20, 2, 2, 0, 0);
  }
}

void Vk_TTFRSheet_TFRGoal::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  for (int t = 1; t <= d.FinalIndex; ++t)
    if (FFiveYear)
      for (int a = 1; a <= VK_MaxAge; ++a) GBSetNumberRC(a, t, d.TFR(a, t));
    else
      GBSetNumberRC(1, t, d.TFR(0, t));
}

// Only the form on show is stored. Rates typed by age do not update the TFR at age index 0, and a
// typed TFR leaves the rates alone.
void Vk_TTFRSheet_TFRGoal::GetSSData() {
  TVKData& d = VKData(Proj);
  for (int t = 1; t <= d.FinalIndex; ++t)
    if (FFiveYear)
      for (int a = 1; a <= VK_MaxAge; ++a) d.TFR(a, t) = static_cast<float>(GBReturnNumberRC(a, t));
    else
      d.TFR(0, t) = static_cast<float>(GBReturnNumberRC(1, t));
}

void Vk_TTFRSheet_TFRGoal::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  // FFiveYear can be switched before Setup has laid the rows out again; the row count check keeps
  // the sum from being written to a row 8 that is not there yet.
  if (VKData(Proj).AgeGroupOption != 1 && FFiveYear && GetMaxRow() >= 8) SumAgeRates(*this);
}

// ---------------------------------------------------------------------------------------------------------
// Post-abortion care and emergency contraception

namespace {

// One row of the post-abortion-care sheet: its label's text number, its limits and the two format
// values that Setup hands on unchanged.
struct TPACRow {
  int Text;
  int Ld;
  int Rd;
  double Min;
  double Max;
};

// Entry r - 1 describes grid row r, and row r edits item r of PACInputs. Reordering the entries
// would put labels and limits on the wrong inputs, and PACByYear and the locked rows in Setup go
// by the same numbers.
const TPACRow kPACRows[9] = {{715, 3, 2, 0, 100},       {716, 3, 2, 0, 100},       {750, 3, 2, 0, 100},
                             {2052, 8, 2, 0, 10000},    {718, 5, 2, 0, 100},       {719, 5, 2, 1, 10},
                             {717, 9, 0, 0, 999999999}, {720, 9, 0, 0, 999999999}, {721, 9, 0, 0, 999999999}};

// Items 2..6 are single values, held in the first year.
bool PACByYear(int item) {
  return item == 1 || item >= 7;
}

}  // namespace

void VK_TPACSheet::Setup() {
  GB_TADVGrid::Setup();
  VKSetYearColumns(*this, Proj);
  SetMaxRow(9);
  for (int r = 1; r <= 9; ++r) {
    const TPACRow& row = kPACRows[r - 1];
    SetRowText(r, GetStr(row.Text));
    SetMinMaxLRDecValues(row.Min, row.Max, row.Ld, row.Rd, r, 0);
  }
  // The same items 2 to 6 for which PACByYear answers false: their later years are never filled or
  // read, so they must not be editable.
  LockCellsWithColor(2, 2, 6, GetMaxCol(), true);
}

void VK_TPACSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  for (int r = 1; r <= 9; ++r) {
    // With FinalIndex 11, item 4 gives last = 1 and item 7 gives last = 11.
    const int last = PACByYear(r) ? d.FinalIndex : 1;
    for (int t = 1; t <= last; ++t) GBSetNumberRC(r, t, d.PACInputs(r, t));
  }
}

void VK_TPACSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  for (int r = 1; r <= 9; ++r) {
    const int last = PACByYear(r) ? d.FinalIndex : 1;
    for (int t = 1; t <= last; ++t) d.PACInputs(r, t) = static_cast<float>(GBReturnNumberRC(r, t));
  }
}

void VK_TECInputsSheet::Setup() {
  GB_TADVGrid::Setup();
  VKSetYearColumns(*this, Proj);
  SetMaxRow(4);
  // The four labels are consecutive texts, 789 to 792.
  for (int r = 1; r <= 4; ++r) SetRowText(r, GetStr(788 + r));
  SetMinMaxLRDecValues(0, 500, 3, 2, 1, 0);
  SetMinMaxLRDecValues(0, 100, 3, 2, 2, 0);
  SetMinMaxLRDecValues(0, 1, 1, 2, 3, 0);
  SetMinMaxLRDecValues(0, 100, 3, 2, 4, 0);
  // Rows 1 and 3 are the single values, so only their first column can be edited.
  LockCellsWithColor(1, 2, 1, GetMaxCol(), true);
  LockCellsWithColor(3, 2, 3, GetMaxCol(), true);
}

// The rows interleave two arrays: rows 1 and 3 are ECInputsSingle 1 and 2, rows 2 and 4 are
// ECInputsYears 1 and 2. GetSSData must keep the same pairing.
void VK_TECInputsSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  const TVKData& d = VKData(Proj);
  GBSetNumberRC(1, 1, d.ECInputsSingle[1]);
  GBSetNumberRC(3, 1, d.ECInputsSingle[2]);
  for (int t = 1; t <= d.FinalIndex; ++t) {
    GBSetNumberRC(2, t, d.ECInputsYears(1, t));
    GBSetNumberRC(4, t, d.ECInputsYears(2, t));
  }
}

void VK_TECInputsSheet::GetSSData() {
  TVKData& d = VKData(Proj);
  d.ECInputsSingle[1] = static_cast<float>(GBReturnNumberRC(1, 1));
  d.ECInputsSingle[2] = static_cast<float>(GBReturnNumberRC(3, 1));
  for (int t = 1; t <= d.FinalIndex; ++t) {
    d.ECInputsYears(1, t) = static_cast<float>(GBReturnNumberRC(2, t));
    d.ECInputsYears(2, t) = static_cast<float>(GBReturnNumberRC(4, t));
  }
}
