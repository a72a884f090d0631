/*
 * Moves intervention inputs between the projection's data and their grids: behaviour effects,
 * yearly coverages, the impact matrix and unit costs. In the row sheets Layout numbers the rows,
 * and Load and Store use that number as the data index. The impact matrix has a two-row header and
 * works by itself: Setup records in map_ which impact column a grid column holds, and SetSSData
 * and GetSSData go through that mapping, so Setup has to run before them. The intervention cost
 * sheets share one Load and Store and differ in their range of interventions, while support
 * functions have their own.
 */
#include "modules/hivvaccine/sheets/hv_intervention_sheets.h"

#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_labels.h"

namespace {

// A value row labelled with an intervention's or a support function's name, indented.
HV_TSheetRow IndentedRow(std::string label, int index) {
  HV_TSheetRow row = HVValueRow(std::move(label), index);
  row.Indent = HV_LabelIndent;
  return row;
}

// The accessor hands the name back through its second argument; returning it here lets Layout and
// Setup use it inside an expression.
std::string InterventionName(int i) {
  std::string name;
  GetHVInterventionName(i, name);
  return name;
}

}  // namespace

// ---- HV_TBehavEffectsSheet -------------------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TBehavEffectsSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {940, 941}, 1, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TBehavEffectsSheet::Load(const HV_TSheetRow& row, int) const {
  return GetHVBehavEffect(Proj, row.Index);
}

void HV_TBehavEffectsSheet::Store(const HV_TSheetRow& row, int, double v) {
  SetHVBehavEffect(Proj, row.Index, static_cast<float>(v));
}

// ---- HV_TMalesCircumSheet, HV_TARTSheet ------------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TMalesCircumSheet::Layout() const {
  // Load and Store find the value by year alone, so the index 1 only numbers the row.
  return {HVValueRow(HVText(942), 1)};
}

double HV_TMalesCircumSheet::Load(const HV_TSheetRow&, int y) const {
  return GetHVMalesCircum(Proj, y);
}

void HV_TMalesCircumSheet::Store(const HV_TSheetRow&, int y, double v) {
  SetHVMalesCircum(Proj, y, static_cast<float>(v));
}

std::vector<HV_TSheetRow> HV_TARTSheet::Layout() const {
  return {HVValueRow(HVText(947), 1)};
}

double HV_TARTSheet::Load(const HV_TSheetRow&, int y) const {
  return GetHVARTReceive(Proj, y);
}

void HV_TARTSheet::Store(const HV_TSheetRow&, int y, double v) {
  SetHVARTReceive(Proj, y, static_cast<float>(v));
}

// ---- HV_TMicrobicideSheet, HV_TPrePSheet -----------------------------------------------------------------

std::vector<HV_TSheetRow> HV_TMicrobicideSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  // These rows take entries 2 to 4. Entry 5, which text 832 has in the PrEP sheet, gets no row
  // here, and the next index used is 6 or 7.
  HVAddRows(rows, {829, 830, 831}, 2, HV_TLabelStyle::Plain);
  HVAddMSMRows(rows, FourMSM(), 6, 7, 3, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TMicrobicideSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVMicrobicidePercent(Proj, row.Index, y);
}

void HV_TMicrobicideSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVMicrobicidePercent(Proj, row.Index, y, static_cast<float>(v));
}

std::vector<HV_TSheetRow> HV_TPrePSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  HVAddRows(rows, {829, 830, 831, 832}, 2, HV_TLabelStyle::Plain);
  HVAddMSMRows(rows, FourMSM(), 6, 7, 4, HV_TLabelStyle::Plain);
  return rows;
}

double HV_TPrePSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVPrEPPercent(Proj, row.Index, y);
}

void HV_TPrePSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVPrEPPercent(Proj, row.Index, y, static_cast<float>(v));
}

// ---- HV_TIntCoverageSheet --------------------------------------------------------------------------------

HV_TColumns HV_TIntCoverageSheet::Columns() const {
  // A base year index of 0 (an old file) starts at the first year.
  return YearColumnsFrom(GetHVOstrelCurYearIdx(Proj));
}

std::vector<HV_TSheetRow> HV_TIntCoverageSheet::Layout() const {
  // The ranges include both ends and join without a gap, so interventions 1 to 19 each get one
  // row. Because of the headings a row's place differs from its index: intervention 9 is the
  // eleventh row, after two headings and eight interventions. The same ranges divide the unit-cost
  // sheets.
  const struct { int heading, first, last; } groups[] = {{1779, 1, 8}, {1780, 9, 14}, {2517, 15, 19}};
  std::vector<HV_TSheetRow> rows;
  for (const auto& g : groups) {
    rows.push_back(HVHeadingRow(g.heading));
    for (int i = g.first; i <= g.last; ++i) rows.push_back(IndentedRow(InterventionName(i), i));
  }
  return rows;
}

double HV_TIntCoverageSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVIntCoverage(Proj, row.Index, y);
}

void HV_TIntCoverageSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVIntCoverage(Proj, row.Index, y, static_cast<float>(v));
}

// ---- HV_TImpactMatrixSheet -------------------------------------------------------------------------------

namespace {

// The top-left cell of the impact matrix.
constexpr int kImpactCornerText = 4723;
// The impact column whose cells of interventions 5 and 6 take three decimals (years of age at first sex).
constexpr int kAgeColumn = 13;

// A block of header cells: the title over `span` columns of row 0, and one sub-header per column in row 1
// (none: the title covers both rows).
struct HeaderBlock {
  int title;
  // Either empty or as long as columns, since Setup reads one sub-header for each column of the
  // block.
  std::vector<int> subs;
  std::vector<int> columns;  // the impact columns the block's grid columns hold
};

// The blocks stand in grid order from left to right. Their column lists decide both what is shown
// and what GetSSData writes.
std::vector<HeaderBlock> ImpactHeaders(bool four) {
  if (four)
    return {{1781, {1546, 1545, 1544, 2887, 2888, 2889}, {1, 2, 3, 4, 5, 6}},
            {1782, {1546, 1545, 1544, 2887, 2888, 2889}, {7, 8, 9, 10, 11, 12}},
            {1783, {1545}, {13}},
            {1784, {}, {14}},
            {1785, {2890, 2801}, {15, 16}},
            {1786, {}, {17}}};
  // Ten grid columns instead of seventeen. Impact columns 4 to 6, 10 to 12 and 16 have no place
  // here, so grid column 4 holds impact column 7 and grid column 10 holds 17.
  return {{1781, {1546, 1545, 1544}, {1, 2, 3}},
          {1782, {1546, 1545, 1544}, {7, 8, 9}},
          {1783, {1545}, {13}},
          {1784, {}, {14}},
          {1785, {}, {15}},
          {1786, {}, {17}}};
}

}  // namespace

void HV_TImpactMatrixSheet::Setup() {
  GB_TADVGrid::Setup();
  const std::vector<HeaderBlock> blocks = ImpactHeaders(HVFourMSMGroups(Proj));
  map_.clear();
  // Joins the blocks' lists so that the entry at c - 1 belongs to grid column c. This has to come
  // before the column count is taken, as the grid's width follows from it.
  for (const HeaderBlock& b : blocks) map_.insert(map_.end(), b.columns.begin(), b.columns.end());
  const int last = ImpactColumnCount();
  SetMaxCol(last);
  // Rows 0 and 1 are the header, so intervention i stands in row i + 1 and the last one in
  // HV_NumInterventions + 1. SetSSData and GetSSData use the same shift.
  SetMaxRow(HV_NumInterventions + 1);
  SetTopLeftText(HVText(kImpactCornerText));
  for (int i = 1; i <= HV_NumInterventions; ++i) SetRowText(i + 1, InterventionName(i));
  SetFixedRows(2);
  GBMergeCells(0, 0, 2, 1);
  // The first grid column of the current block, moved on by the block's width. With the ten-column
  // layout the blocks start at 1, 4, 7, 8, 9 and 10.
  int c = 1;
  for (const HeaderBlock& b : blocks) {
    const int span = static_cast<int>(b.columns.size());
    SetColText(c, HVText(b.title));
    if (b.subs.empty()) {
      GBMergeCells(0, c, 2, 1);
    } else {
      // A block of one column needs no merge across: its title stays in row 0 and its sub-header
      // goes below it in row 1.
      if (span > 1) GBMergeCells(0, c, 1, span);
      for (int k = 0; k < span; ++k) Sheet->SetCell(1, c + k, HVText(b.subs[static_cast<size_t>(k)]));
    }
    c += span;
  }
  // Long titles wrap, three words a line, so that their columns stay narrow.
  SetWordWrappedRows(0, 3);
  // The general limits come first, and the loop then replaces them for single cells. Values may be
  // negative. In the ten-column layout impact column 13 is grid column 7, so the cells with three
  // decimals are rows 6 and 7 of that column.
  SetMinMaxLRDecValues(-100, 100, 3, 1, 0, 0);
  for (int col = 1; col <= last; ++col)
    if (ImpactColumnOf(col) == kAgeColumn)
      for (int i : {5, 6}) SetMinMaxLRDecValues(-100, 100, 3, 3, i + 1, col);
}

void HV_TImpactMatrixSheet::SetSSData() {
  GB_TADVGrid::SetSSData();
  for (int i = 1; i <= HV_NumInterventions; ++i)
    for (int c = 1; c <= ImpactColumnCount(); ++c)
      HVPutNumber(*this, i + 1, c, GetHVImpactMatrix(Proj, i, ImpactColumnOf(c)));
}

// Mirrors SetSSData cell by cell. Impact columns without a grid column are not written and keep
// their stored values.
void HV_TImpactMatrixSheet::GetSSData() {
  for (int i = 1; i <= HV_NumInterventions; ++i)
    for (int c = 1; c <= ImpactColumnCount(); ++c)
      SetHVImpactMatrix(Proj, i, ImpactColumnOf(c), GBReturnNumberRC(i + 1, c));
}

// ---- Unit-cost sheets ------------------------------------------------------------------------------------

void HV_TUnitCostSheet::SetupExtra() {
  SetTopLeftText(TopLeft());
  // Runs over the header row and all rows up to GetMaxRow, so the rows must be laid out before
  // this is called.
  for (int r = 0; r <= GetMaxRow(); ++r) SetWordWrappedRows(r, 3);
}

std::vector<HV_TSheetRow> HV_TUnitCostSheet::InterventionRows(int first, int last) const {
  std::vector<HV_TSheetRow> rows;
  // Both ends are included. The index is the intervention's number and not its place in the list,
  // which lets several sheets share one cost table without touching each other's entries.
  for (int i = first; i <= last; ++i) rows.push_back(IndentedRow(GetHVInterventionLabel(i), i));
  return rows;
}

double HV_TUnitCostSheet::Load(const HV_TSheetRow& row, int y) const {
  return GetHVintervUnitCosts(Proj, row.Index, y);
}

void HV_TUnitCostSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVintervUnitCosts(Proj, row.Index, y, static_cast<float>(v));
}

std::vector<HV_TSheetRow> HV_TGeneralPopSheet::Layout() const {
  std::vector<HV_TSheetRow> rows = InterventionRows(1, 8);
  // The vector counts from 0, so rows[1] is intervention 2, and rows[2] and rows[3] are 3 and 4.
  // They get three, one and one decimals; the other rows keep the sheet's limits.
  rows[1] = HVWithLimits(rows[1], {0, 9999999999.0, 10, 3});
  rows[2] = HVWithLimits(rows[2], {0, 9999999999.0, 10, 1});
  rows[3] = HVWithLimits(rows[3], {0, 9999999999.0, 10, 1});
  return rows;
}

std::string HV_TGeneralPopSheet::TopLeft() const {
  return HVText(2515);
}

std::vector<HV_TSheetRow> HV_TMostAtRiskPopsSheet::Layout() const {
  return InterventionRows(9, 14);
}

std::string HV_TMostAtRiskPopsSheet::TopLeft() const {
  return HVText(2516) + " (" + HVText(2530) + ")";
}

std::vector<HV_TSheetRow> HV_TMedicalServicesSheet::Layout() const {
  std::vector<HV_TSheetRow> rows = InterventionRows(15, 19);
  // The list starts at intervention 15, so rows[3] is number 18.
  rows[3] = HVWithLimits(rows[3], {0, 9999999999.0, 10, 2});
  return rows;
}

std::string HV_TMedicalServicesSheet::TopLeft() const {
  return HVText(2517);
}

std::vector<HV_TSheetRow> HV_TSupportFunctionsSheet::Layout() const {
  std::vector<HV_TSheetRow> rows;
  // Support functions are numbered from 1 by themselves, apart from the interventions.
  for (int s = 1; s <= HV_NumSupportFunctions; ++s) {
    std::string name;
    GetHVSupportFuncName(s, name);
    rows.push_back(IndentedRow(name, s));
  }
  return rows;
}

std::string HV_TSupportFunctionsSheet::TopLeft() const {
  return HVText(2518) + " (" + HVText(2531) + ")";
}

double HV_TSupportFunctionsSheet::Load(const HV_TSheetRow& row, int y) const {
  // A separate table is needed because the numbers overlap: through the shared Load, support
  // function 1 would show the cost of intervention 1.
  return GetHVsuppFuncUnitCosts(Proj, row.Index, y);
}

void HV_TSupportFunctionsSheet::Store(const HV_TSheetRow& row, int y, double v) {
  SetHVsuppFuncUnitCosts(Proj, row.Index, y, static_cast<float>(v));
}
