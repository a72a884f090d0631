/*
 * Lays out the grids of the program-costing editor, moves their cells to and from the stored data,
 * and computes the yearly costs that the editor writes into the detail grid. In the sheets shown,
 * Setup sizes and captions the grid, SetSSData loads it, ReCalcGrid fills the locked cells and
 * GetSSData stores it, so loading and storing must use the same mapping of columns to parameter
 * numbers. The check sheets mark which types need development and in which calendar year; the
 * activity sheets show just the marked types, and the development costs add up the products those
 * sheets stored. The cost functions read stored parameters, not cells, so a sheet must have stored
 * its data before its cost is taken.
 */
#include "modules/healthsystem/programcosting/pc_sheets.h"

#include <algorithm>
#include <vector>

#include "framework/language.h"
#include "grid/grid_services.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"

namespace {

// Text numbers by grid row, row r at position r - 1, so row 11 takes 3224. The order must agree
// with the rows that IsPCHeaderRow names, or subtotals would stand beside the wrong captions.
constexpr int kDetailLabels[PC_NumDetailRows] = {
    3327, 2837, 3217, 3218, 3219, 3328, 3220, 3221, 3222, 3223,  //
    3224, 3020, 3253, 3252, 3254, 3255, 3256, 3257, 3225, 3226,  //
    3227, 3228, 3229, 3230, 3231, 3232, 3022, 3235, 3233, 3234,  //
    5040, 3235, 3236, 3237, 3024, 800,  3240, 3241, 3025, 3242,  //
    3243, 3244, 3026, 3245, 3246, 3247, 3248, 3249, 3235, 3250};

// The same limit as the file reader sets for detail costs; a higher one here would let the sheet
// store a cost that the reader refuses when the file is opened again.
constexpr double kMaxValue = 9999999999.0;
constexpr int kIndent = 15;

// The staff-type names of the health-system core, in order.
std::vector<std::string> StaffTypeNames(int p) {
  std::vector<std::string> names;
  for (int k = 1; k <= GetOQNumMedStaffTypes(p); ++k) names.push_back(GetOQMedStaffTypeName(p, k));
  return names;
}

// ---- The activity sheets' columns

struct THeaderCell {
  int col;
  int text;
  int span;  // columns merged from col
};
// A locked product column. {7, 4, 5, 6, 35, 24} means column 7 = column 4 x column 5 + column 6,
// kept in parameter 35 of a training type or 24 of a curriculum type.
struct TComputed {
  int col;
  int a, b;   // col := col a x col b
  int plus;   // + col plus (0: none)
  int train;  // the parameter it is stored into
  int curric;
};
// One activity sheet as data, so that a single sheet class serves all six. The input columns take
// consecutive parameters: inputs {1, 2, 4, 5, 6} with trainFirst 13 are parameters 13 to 17, and a
// new input in the middle would shift those after it.
struct TActivityDef {
  int headerRows;
  int lastCol;
  int wrapLines;
  std::vector<THeaderCell> row0;
  std::vector<THeaderCell> row1;
  std::vector<int> inputs;  // columns stored one to one from train / curric on
  int trainFirst;
  int curricFirst;
  std::vector<TComputed> computed;
};

// The activity's value is the index into the table, so the entries must stand in the order of
// PC_TActivity. The tables are built once, at the first call.
const TActivityDef& Def(PC_TActivity a) {
  static const std::vector<THeaderCell> kCostRow1 = {{1, 3273, 1}, {2, 3289, 1}, {3, 2586, 1},
                                                     {4, 3277, 1}, {5, 3279, 1}, {6, 3278, 1}};
  // The parameter ranges of the entries follow on from each other without overlap: training inputs
  // run from 13 to 31 and products from 34 to 40, curriculum inputs from 4 to 22 and products from
  // 23 to 29. DevCost relies on the products being consecutive.
  static const TActivityDef defs[PC_NumActivities] = {
      {2,
       7,
       4,
       {{0, 2730, 1}, {1, 3271, 3}, {4, 3272, 3}, {7, 2586, 1}},
       kCostRow1,
       {1, 2, 4, 5, 6},
       13,
       4,
       {{3, 1, 2, 0, 34, 23}, {7, 4, 5, 6, 35, 24}}},
      {2,
       7,
       4,
       {{0, 2730, 1}, {1, 3280, 3}, {4, 3281, 3}, {7, 2586, 1}},
       kCostRow1,
       {1, 2, 4, 5, 6},
       18,
       9,
       {{3, 1, 2, 0, 36, 25}, {7, 4, 5, 6, 37, 26}}},
      {2,
       5,
       4,
       {{0, 2730, 1}, {1, 3282, 1}, {2, 3283, 1}, {3, 3290, 3}},
       {{3, 3273, 1}, {4, 3289, 1}, {5, 2586, 1}},
       {1, 2, 3, 4},
       23,
       14,
       {{5, 3, 4, 0, 38, 27}}},
      {1,
       3,
       3,
       {{0, 2730, 1}, {1, 3286, 1}, {2, 3287, 1}, {3, 2586, 1}},
       {},
       {1, 2},
       27,
       18,
       {{3, 1, 2, 0, 39, 28}}},
      {2,
       3,
       4,
       {{0, 2730, 1}, {1, 3291, 3}},
       {{1, 3273, 1}, {2, 3289, 1}, {3, 2586, 1}},
       {1, 2},
       29,
       20,
       {{3, 1, 2, 0, 40, 29}}},
      {1, 1, 4, {{0, 2730, 1}, {1, 3288, 1}}, {}, {1}, 31, 22, {}},
  };
  return defs[static_cast<int>(a)];
}

// The activity costs a development year sums: parameters 34..40 and 31 of a training type, 23..29 and 22
// of a curriculum type.
template <typename Param>
float DevCost(int count, int flagK, int yearK, int firstK, int otherK, int year, Param param) {
  float sum = 0.0f;
  for (int i = 1; i <= count; ++i) {
    // Exact comparison works because the check sheet stores precisely 1 or 0, and calendar years
    // are small enough for a float to hold exactly.
    if (param(i, flagK) != 1.0f || param(i, yearK) != static_cast<float>(year)) continue;
    // Seven products come from the first five activities. The sixth has a single input and no
    // product, so its input is added as it stands from otherK.
    for (int k = firstK; k <= firstK + 6; ++k) sum += param(i, k);
    sum += param(i, otherK);
  }
  return sum;
}

}  // namespace

std::string PCDetailRowLabel(int gridRow) {
  return GetStr(kDetailLabels[plat::CheckRange(gridRow, 1, PC_NumDetailRows) - 1]);
}

// ---------------------------------------------------------------------------------------------------
// Base

void PC_TSheet::Create(GridData& S, int proj, int a, const std::string& T, GB_ISheetForm* F) {
  // Projection and area are set before the base class creates the grid, so overrides called from
  // there can already read the data.
  p = proj;
  currProgArea = plat::CheckRange(a, 1, PC_NumAreas);
  GB_TADVGrid::Create(S, proj, T, F);
}

// The row comes first here, while SheetGetFloatFormat and SheetGetEditorType take the column
// first; mixing them up compiles without complaint because both are int.
void PC_TSheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  GB_TADVGrid::SheetGetAlignment(ARow, ACol, Align);
  if (ARow == 0) Align.H = GB_THAlign::Center;
}

void PC_TSheet::SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) {
  GB_TADVGrid::SheetGetFloatFormat(ACol, ARow, IsFloat, FloatFormat);
  // Header cells hold captions and years, which must not be shown with decimals.
  if (ARow < Sheet->FixedRows()) IsFloat = false;
}

void PC_TSheet::AdjustColWidthsByDataFormat() {
  GB_TADVGrid::AdjustColWidthsByDataFormat();
  // The base class sizes the columns first; the extra room is added to its result and would be
  // lost if the order were reversed.
  Sheet->SetColWidth(0, Sheet->ColWidth(0) + PC_LabelRoom);
}

int PC_TSheet::FirstIdx() const {
  return GetOQFirstYrOXAIndex(p);
}
int PC_TSheet::LastIdx() const {
  return GetOQFinalYrCostingIndex(p);
}
// Year index 1 is the first year of the costing data: with 2020 as first year, index 5 is 2024.
int PC_TSheet::CalYear(int t) const {
  return GetPCFirstYear(p) + t - 1;
}
void PC_TSheet::SetLimitsL() {
  SetMinMaxLRDecValues(0, kMaxValue, 10, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------------
// Detail

void PC_TDetailSheet::Setup() {
  GB_TADVGrid::Setup();
  const int f = FirstIdx(), l = LastIdx();
  // One column is kept even when there are no costing years, so that the fixed label column is not
  // the whole grid.
  SetMaxCol(std::max(l - f, 1));
  SetMaxRow(PC_NumDetailRows);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(0, GetStr(5041));
  for (int t = f + 1; t <= l; ++t) SetColText(t - f, std::to_string(CalYear(t)));
  SetLimitsL();
  for (int r = 1; r <= PC_NumDetailRows; ++r) {
    if (IsPCHeaderRow(r)) {
      SetRowText(r, PCDetailRowLabel(r));
      // ReCalcGrid overwrites the header rows, so they are closed to input. Without years the
      // range would run from column 1 to 0, hence the test.
      if (l > f) LockCellsWithColor(r, 1, r, l - f, true);
    } else {
      SetRowText(r, PCDetailRowLabel(r), kIndent, 0);
    }
  }
  // Row 1 is a header row, which makes row 2 the first cell that can be edited.
  GBSetActiveCell(2, 1);
}

// Grid and store are offset by one in both directions: grid row j + 1 shows stored row j, and the
// column of year index t shows stored index t - 1. With f = 5, the cell in row 7, column 1 comes
// from stored row 6, index 5. Header rows are left out because ReCalcGrid computes them.
void PC_TDetailSheet::SetSSData() {
  const int f = FirstIdx(), l = LastIdx();
  for (int j = 1; j < PC_NumDetailRows; ++j) {
    if (IsPCHeaderRow(j + 1)) continue;
    for (int t = f + 1; t <= l; ++t)
      GBSetNumberRC(j + 1, t - f, GetPCDetailCostingArray(p, currProgArea, j, t - 1));
  }
}

// Must mirror the offsets of SetSSData exactly, or each OK would shift the costs by a row or a
// year. The stored rows that correspond to header rows are not touched.
void PC_TDetailSheet::GetSSData() {
  const int f = FirstIdx(), l = LastIdx();
  for (int j = 1; j < PC_NumDetailRows; ++j) {
    if (IsPCHeaderRow(j + 1)) continue;
    for (int t = f + 1; t <= l; ++t)
      SetPCDetailCostingArray(p, currProgArea, j, t - 1, GBReturnNumberRC(j + 1, t - f));
  }
}

// A header stands above its lines, so its sum is known only when the next header is met. Were row
// 4 a header, 10 and 20 in rows 2 and 3 would put 30 into row 1 and the sum would start again; the
// last group is written after the loop.
void PC_TDetailSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const int cols = LastIdx() - FirstIdx();
  for (int c = 1; c <= cols; ++c) {
    double sum = 0;
    int header = 1;
    for (int r = 2; r <= PC_NumDetailRows; ++r) {
      if (IsPCHeaderRow(r)) {
        GBSetNumberRC(header, c, sum);
        sum = 0;
        header = r;
      } else {
        sum += GBReturnNumberRC(r, c);
      }
    }
    GBSetNumberRC(header, c, sum);
  }
}

// ---------------------------------------------------------------------------------------------------
// Training

void PC_TStaffTypeSheet::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  PC_TSheet::SheetGetEditorType(ACol, ARow, AEditor);
  if (ACol == 1) {
    AEditor = GB_TEditorType::edComboList;
    // The names are filled in once and kept for the life of the list, not read again at each cell.
    if (Sheet->ComboItems.empty()) Sheet->ComboItems = StaffTypeNames(p);
  }
}

void PC_TStaffTypeSheet::AdjustColWidthsByDataFormat() {
  PC_TSheet::AdjustColWidthsByDataFormat();
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  int widest = 0;
  for (const std::string& name : StaffTypeNames(p)) widest = std::max(widest, m.TextWidth(name, false));
  // The open list shows its arrow button, about a scroll bar wide, beside the chosen name.
  const int button = m.ScrollBarExtent() + 8;
  Sheet->SetColWidth(1, std::max(Sheet->ColWidth(1), widest + 2 * GB_TCellAlignment().XOffset + button));
}

// The data keep a staff type's ID, not its position, so the ID is looked up to find the name. An
// ID that is not found shows the last staff type; with no staff types at all the cell is left
// alone.
void PC_TStaffTypeSheet::SetStaffType(int row, int i, int k) {
  const int n = GetOQNumMedStaffTypes(p);
  if (n == 0) return;
  const float id = GetPCTrainingRec(p, currProgArea, i, k);
  int shown = 0;
  // The range is tested before the cast, since a value such as 300 does not fit in a uint8_t and
  // would name another type.
  if (id >= 1 && id <= 255) shown = FindOQMedStaffIndex(p, static_cast<uint8_t>(id));
  if (shown < 1 || shown > n) shown = n;
  GBSetTextRC(row, 1, GetOQMedStaffTypeName(p, shown));
}

// Goes back from the shown name to the ID. The first type with that name wins when two share it,
// and a name that matches none stores 0.
void PC_TStaffTypeSheet::GetStaffType(int row, int i, int k) {
  std::string shown;
  GBGetTextRC(row, 1, shown);
  float id = 0.0f;
  for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n)
    if (GetOQMedStaffTypeName(p, n) == shown) {
      id = GetOQMedStaffID(p, n);
      break;
    }
  SetPCTrainingRec(p, currProgArea, i, k, id);
}

void PC_TTrainingSheet::Setup() {
  GB_TADVGrid::Setup();
  const int f = FirstIdx(), l = LastIdx();
  const int n = GetPCNumTrainingTypes(p, currProgArea);
  // Column 1 is the staff type, 2 to 6 are inputs, 7 and 8 are computed and the years start at 9.
  // With two header rows, type i stands in row i + 1, so n + 1 is the last row.
  SetMaxCol(8 + std::max(l - f, 0));
  SetMaxRow(n + 1);
  SetFixedRows(2);
  SetFixedCols(1);
  const int titles[] = {2730, 3212, 3216, 3343, 3344, 3213, 3214, 3215, 3259};
  for (int c = 0; c <= 8; ++c) SetColText(c, GetStr(titles[c]));
  if (l > f) {
    GBSetTextRC(0, 9, GetStr(3258));
    GBMergeCells(0, 9, 1, l - f);
  }
  for (int t = f + 1; t <= l; ++t) GBSetTextRC(1, 8 + t - f, std::to_string(CalYear(t)));
  for (int i = 1; i <= n; ++i) SetRowText(i + 1, GetPCTrainingTypeRec(p, currProgArea, i));
  SetWordWrappedRows(0, 4);
  if (n > 0) LockCellsWithColor(2, 7, n + 1, 8, true);
  GBSetActiveCell(2, 2);
}

void PC_TTrainingSheet::SetSSData() {
  const int f = FirstIdx(), l = LastIdx(), a = currProgArea;
  for (int i = 1; i <= GetPCNumTrainingTypes(p, a); ++i) {
    const int r = i + 1;
    SetStaffType(r, i, PC_TrainedStaffParam);
    // Columns 2 to 6 show parameters 1, 32, 33, 2 and 3, in that order; GetSSData has the same
    // list and the two must change together.
    const int ks[] = {1, 32, 33, 2, 3};
    for (int c = 0; c < 5; ++c) GBSetNumberRC(r, 2 + c, GetPCTrainingRec(p, a, i, ks[c]));
    // Staff numbers are stored at year index t itself, unlike the detail costs, which sit at t -
    // 1.
    for (int t = f + 1; t <= l; ++t) GBSetNumberRC(r, 8 + t - f, GetPCNumStaffToBeTrainedPerYr(p, a, i, t));
  }
}

void PC_TTrainingSheet::GetSSData() {
  const int f = FirstIdx(), l = LastIdx(), a = currProgArea;
  for (int i = 1; i <= GetPCNumTrainingTypes(p, a); ++i) {
    const int r = i + 1;
    GetStaffType(r, i, PC_TrainedStaffParam);
    const int ks[] = {1, 32, 33, 2, 3};
    for (int c = 0; c < 5; ++c)
      SetPCTrainingRec(p, a, i, ks[c], static_cast<float>(GBReturnNumberRC(r, 2 + c)));
    for (int t = f + 1; t <= l; ++t)
      SetPCNumStaffToBeTrainedPerYr(p, a, i, t, static_cast<float>(GBReturnNumberRC(r, 8 + t - f)));
  }
}

// Column 7 is column 5 less column 6, and column 8 the total of the year columns. Neither is
// stored; they are worked out again from the inputs. The casts keep the arithmetic in the 4-byte
// precision of the stored values.
void PC_TTrainingSheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const int years = std::max(LastIdx() - FirstIdx(), 0);
  for (int i = 1; i <= GetPCNumTrainingTypes(p, currProgArea); ++i) {
    const int r = i + 1;
    GBSetNumberRC(r, 7,
                  static_cast<float>(GBReturnNumberRC(r, 5)) - static_cast<float>(GBReturnNumberRC(r, 6)));
    float sum = 0.0f;
    for (int c = 9; c <= 8 + years; ++c) sum += static_cast<float>(GBReturnNumberRC(r, c));
    GBSetNumberRC(r, 8, sum);
  }
}

float PC_TTrainingSheet::CalcTrainingDetail(int t) const {
  return PCTrainingCost(p, currProgArea, t);
}

// Parameter 1 times the staff trained in year t, added over the types: 50 for 20 people and 80 for
// 10 people give 1800. No types give 0.
float PCTrainingCost(int p, int a, int t) {
  float sum = 0.0f;
  for (int i = 1; i <= GetPCNumTrainingTypes(p, a); ++i)
    sum += GetPCTrainingRec(p, a, i, 1) * GetPCNumStaffToBeTrainedPerYr(p, a, i, t);
  return sum;
}

// ---------------------------------------------------------------------------------------------------
// Training of trainers

void PC_TToTSheet::Setup() {
  GB_TADVGrid::Setup();
  const int n = GetPCNumTrainingTypes(p, currProgArea);
  SetMaxCol(6);
  SetMaxRow(std::max(n, 1));
  SetFixedRows(1);
  SetFixedCols(1);
  const int titles[] = {2730, 3260, 3261, 3262, 3263, 3264, 3265};
  for (int c = 0; c <= 6; ++c) SetColText(c, GetStr(titles[c]));
  for (int i = 1; i <= n; ++i) SetRowText(i, GetPCTrainingTypeRec(p, currProgArea, i));
  // With no types the row count drops to 0, leaving the header row alone.
  if (n == 0) SetMaxRow(0);
  SetWordWrappedRows(0, 3);
  GBSetActiveCell(1, 1);
}

void PC_TToTSheet::SetSSData() {
  for (int i = 1; i <= GetPCNumTrainingTypes(p, currProgArea); ++i) {
    SetStaffType(i, i, PC_TrainersStaffParam);
    // Columns 2 to 6 hold parameters 5 to 9, so the column is k - 3, here and in GetSSData.
    for (int k = 5; k <= 9; ++k) GBSetNumberRC(i, k - 3, GetPCTrainingRec(p, currProgArea, i, k));
  }
}

void PC_TToTSheet::GetSSData() {
  for (int i = 1; i <= GetPCNumTrainingTypes(p, currProgArea); ++i) {
    GetStaffType(i, i, PC_TrainersStaffParam);
    for (int k = 5; k <= 9; ++k)
      SetPCTrainingRec(p, currProgArea, i, k, static_cast<float>(GBReturnNumberRC(i, k - 3)));
  }
}

float PC_TToTSheet::CalcTrainingDetail(int t) const {
  return PCToTCost(p, currProgArea, t);
}

// Example with T(32) = 25, T(33) = 2, T(7) = 4, T(9) = 10, T(6) = 3, T(8) = 50 and T(5) = 100: 100
// staff give x = 4, y = 2, z = 2.2, w = 2.2 + 3 x 0.5 = 3.7 and a cost of 370.
float PCToTCost(int p, int a, int t) {
  float sum = 0.0f;
  for (int i = 1; i <= GetPCNumTrainingTypes(p, a); ++i) {
    auto T = [&](int k) { return GetPCTrainingRec(p, a, i, k); };
    const float s = GetPCNumStaffToBeTrainedPerYr(p, a, i, t);
    // Without trainees per course or trainees per trainer there is nobody to train the trainers for.
    if (T(32) == 0.0f || T(7) == 0.0f) continue;
    const float r = T(9) / 100.0f;
    const float q = T(8) / 100.0f;
    float x = s > 0.0f ? s / T(32) : 0.0f;
    if (x < 0.0f) x = 0.0f;
    // As soon as there is any training, y is at least T(33): with T(33) = 2 and T(7) = 4, x = 1
    // would give 0.5 and is raised to 2.
    const float y = x > 0.0f ? std::max(T(33) * x / T(7), T(33)) : 0.0f;
    const float z = (1.0f + r) * y;
    // The T(6) part is added only in years with training, so a year without staff to train costs
    // nothing.
    const float w = z > 0.0f ? z + T(6) * (1.0f - q) : 0.0f;
    sum += T(5) * w;
  }
  return sum;
}

// ---------------------------------------------------------------------------------------------------
// Check sheets

int PC_TNeedDevChkSheetBase::Count() const {
  return Curricula() ? GetPCNumCurricTypes(p, currProgArea) : GetPCNumTrainingTypes(p, currProgArea);
}
float PC_TNeedDevChkSheetBase::Param(int i, int k) const {
  return Curricula() ? GetPCCurricRec(p, currProgArea, i, k) : GetPCTrainingRec(p, currProgArea, i, k);
}
// Const although it changes data: the value goes into the projection's store, not into the sheet.
void PC_TNeedDevChkSheetBase::SetParam(int i, int k, float v) const {
  if (Curricula())
    SetPCCurricRec(p, currProgArea, i, k, v);
  else
    SetPCTrainingRec(p, currProgArea, i, k, v);
}

void PC_TNeedDevChkSheetBase::Setup() {
  GB_TADVGrid::Setup();
  const int n = Count();
  SetMaxCol(2);
  SetMaxRow(n);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColText(0, GetStr(2730));
  SetColText(1, GetStr(3269));
  SetColText(2, GetStr(3270));
  for (int i = 1; i <= n; ++i) {
    SetRowText(
        i, Curricula() ? GetPCCurricTypeRec(p, currProgArea, i) : GetPCTrainingTypeRec(p, currProgArea, i));
    Sheet->AddCheckBox(i, 1, false);
  }
  SetWordWrappedRows(0, 4);
  if (Curricula()) SetLimitsL();
  GBSetActiveCell(1, 1);
}

void PC_TNeedDevChkSheetBase::SetSSData() {
  // The mark is parameter 11 of a training type or 2 of a curriculum type, and the year follows it
  // at 12 or 3. DevCost is given the same numbers, so they must change together.
  const int flagK = Curricula() ? 2 : 11;
  for (int i = 1; i <= Count(); ++i) {
    Sheet->SetChecked(i, 1, Param(i, flagK) == 1.0f);
    GBSetNumberRC(i, 2, Param(i, flagK + 1));
  }
}

void PC_TNeedDevChkSheetBase::GetSSData() {
  const int flagK = Curricula() ? 2 : 11;
  for (int i = 1; i <= Count(); ++i) {
    SetParam(i, flagK, Sheet->IsChecked(i, 1) ? 1.0f : 0.0f);
    // The calendar year is stored even when the box is not checked; it has no effect on the costs
    // until the mark is 1.
    SetParam(i, flagK + 1, static_cast<float>(GBReturnNumberRC(i, 2)));
  }
}

void PC_TNeedDevChkSheetBase::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  PC_TSheet::SheetGetAlignment(ARow, ACol, Align);
  if (ACol == 1 || ACol == 2) Align.H = GB_THAlign::Center;
}

void PC_TNeedDevChkSheetBase::SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat,
                                                  std::string& FloatFormat) {
  PC_TSheet::SheetGetFloatFormat(ACol, ARow, IsFloat, FloatFormat);
  // The column holds calendar years, which would otherwise be formatted like amounts.
  if (ACol == 2) IsFloat = false;
}

void PC_TNeedDevChkSheetBase::SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) {
  PC_TSheet::SheetGetEditorType(ACol, ARow, AEditor);
  if (ACol == 2) {
    AEditor = GB_TEditorType::edComboList;
    if (Sheet->ComboItems.empty())
      for (int t = FirstIdx() + 1; t <= LastIdx(); ++t)
        Sheet->ComboItems.push_back(std::to_string(CalYear(t)));
  }
}

// ---------------------------------------------------------------------------------------------------
// Activity sheets

int PC_TActivitySheet::Count() const {
  return curricula_ ? GetPCNumCurricTypes(p, currProgArea) : GetPCNumTrainingTypes(p, currProgArea);
}
float PC_TActivitySheet::Param(int i, int k) const {
  return curricula_ ? GetPCCurricRec(p, currProgArea, i, k) : GetPCTrainingRec(p, currProgArea, i, k);
}
void PC_TActivitySheet::SetParam(int i, int k, float v) const {
  if (curricula_)
    SetPCCurricRec(p, currProgArea, i, k, v);
  else
    SetPCTrainingRec(p, currProgArea, i, k, v);
}
bool PC_TActivitySheet::Marked(int i) const {
  return Param(i, curricula_ ? 2 : 11) == 1.0f;
}
int PC_TActivitySheet::FirstDataRow() const {
  return Def(activity_).headerRows;
}
// k moves on only at marked types, because && skips the second test for the others. With two
// header rows and types 1 and 3 marked, row 2 answers 1 and row 3 answers 3; a header row or one
// past the end answers 0.
int PC_TActivitySheet::TypeOfRow(int row) const {
  int k = FirstDataRow();
  for (int i = 1; i <= Count(); ++i)
    if (Marked(i) && k++ == row) return i;
  return 0;
}

void PC_TActivitySheet::Setup() {
  GB_TADVGrid::Setup();
  const TActivityDef& d = Def(activity_);
  int marked = 0;
  for (int i = 1; i <= Count(); ++i) marked += Marked(i) ? 1 : 0;
  SetMaxCol(d.lastCol);
  // Rows count from 0, so two header rows and three marked types make 4 the last row.
  SetMaxRow(d.headerRows - 1 + marked);
  SetFixedRows(d.headerRows);
  SetFixedCols(1);
  for (const THeaderCell& h : d.row0) {
    GBSetTextRC(0, h.col, GetStr(h.text));
    if (h.span > 1) GBMergeCells(0, h.col, 1, h.span);
  }
  for (const THeaderCell& h : d.row1) GBSetTextRC(1, h.col, GetStr(h.text));
  int row = d.headerRows;
  for (int i = 1; i <= Count(); ++i)
    if (Marked(i))
      SetRowText(row++, curricula_ ? GetPCCurricTypeRec(p, currProgArea, i)
                                   : GetPCTrainingTypeRec(p, currProgArea, i));
  const int last = d.headerRows - 1 + marked;
  // Without marked types the range would end above its first row, so nothing is locked.
  if (marked > 0)
    for (const TComputed& c : d.computed) LockCellsWithColor(d.headerRows, c.col, last, c.col, true);
  SetWordWrappedRows(0, d.wrapLines);
  if (d.headerRows == 2) SetWordWrappedRows(1, 1);
  SetLimitsL();
  GBSetActiveCell(d.headerRows, 1);
}

// Rows are given out to the marked types in ascending order, the same walk as in Setup and
// GetSSData. The marks must not change while the sheet is open, or values would be stored under
// another type.
void PC_TActivitySheet::SetSSData() {
  const TActivityDef& d = Def(activity_);
  const int first = curricula_ ? d.curricFirst : d.trainFirst;
  int row = d.headerRows;
  for (int i = 1; i <= Count(); ++i) {
    if (!Marked(i)) continue;
    for (size_t k = 0; k < d.inputs.size(); ++k)
      GBSetNumberRC(row, d.inputs[k], Param(i, first + static_cast<int>(k)));
    ++row;
  }
}

// A product never feeds another one, so the order of the columns does not matter. For {7, 4, 5, 6,
// ...}, 4 x 50 + 20 puts 220 into column 7.
void PC_TActivitySheet::ReCalcGrid() {
  GB_TADVGrid::ReCalcGrid();
  const TActivityDef& d = Def(activity_);
  for (int row = d.headerRows; row <= GetMaxRow(); ++row)
    for (const TComputed& c : d.computed) {
      float v =
          static_cast<float>(GBReturnNumberRC(row, c.a)) * static_cast<float>(GBReturnNumberRC(row, c.b));
      if (c.plus) v += static_cast<float>(GBReturnNumberRC(row, c.plus));
      GBSetNumberRC(row, c.col, v);
    }
}

void PC_TActivitySheet::GetSSData() {
  const TActivityDef& d = Def(activity_);
  const int first = curricula_ ? d.curricFirst : d.trainFirst;
  int row = d.headerRows;
  for (int i = 1; i <= Count(); ++i) {
    if (!Marked(i)) continue;
    for (size_t k = 0; k < d.inputs.size(); ++k)
      SetParam(i, first + static_cast<int>(k), static_cast<float>(GBReturnNumberRC(row, d.inputs[k])));
    // The products are stored beside the inputs because the cost functions read them directly and
    // do not multiply again; the cells must therefore be recalculated before this runs. Unmarked
    // types keep what they had.
    for (const TComputed& c : d.computed)
      SetParam(i, curricula_ ? c.curric : c.train, static_cast<float>(GBReturnNumberRC(row, c.col)));
    ++row;
  }
}

void PC_TActivitySheet::SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) {
  PC_TSheet::SheetGetAlignment(ARow, ACol, Align);
}

// Year index t is turned into a calendar year, since that is what the check sheet stores. A type's
// whole development cost falls into its one chosen year: marked for 2024 with products adding up
// to 900 and parameter 31 at 100, it gives 1000 for 2024 and 0 for other years.
float PCDevTrainingCost(int p, int a, int t) {
  return DevCost(GetPCNumTrainingTypes(p, a), 11, 12, 34, 31, GetPCFirstYear(p) + t - 1,
                 [&](int i, int k) { return GetPCTrainingRec(p, a, i, k); });
}

// The same sum over curriculum types, with mark 2, year 3, products 23 to 29 and the single input
// 22.
float PCPreServCurricCost(int p, int a, int t) {
  return DevCost(GetPCNumCurricTypes(p, a), 2, 3, 23, 22, GetPCFirstYear(p) + t - 1,
                 [&](int i, int k) { return GetPCCurricRec(p, a, i, k); });
}
