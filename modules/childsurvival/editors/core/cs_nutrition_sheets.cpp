/*
 * Lays out the nutrition tables and binds their cells to the data. Most sheets put a pair of
 * columns per age group under two heading rows, so data starts at row 2, and turn a column number
 * back into kind and age group when they map a cell. Locks placed in Setup then keep cells out of
 * the inherited load and save. Two sheets depart from that: the impacts on low birth weight also
 * show and store their locked cells, and the impacts on stunting give way to the stunting matrix
 * when it is on.
 */
#include "modules/childsurvival/editors/core/cs_nutrition_sheets.h"

#include "framework/language.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {
// Kind and age group of column c of age-pair columns whose first pair is age group firstAge.
int KindOfCol(int c) {
  return c % 2 == 1 ? 1 : 2;
}
// Integer division gives both columns of a pair the same age: with firstAge 2, columns 3 and 4
// both give 2 + 2 - 1 = 3.
int AgeOfCol(int c, int firstAge) {
  return firstAge + (c + 1) / 2 - 1;
}
const std::vector<int> kAllAges{1, 2, 3, 4, 5};
// The four breastfeeding patterns.
constexpr int kPatternTexts[4] = {1628, 1700, 1660, 1723};
}  // namespace

// ---- relative risks by level of stunting or wasting
// --------------------------------------------------------

CS_TRelRisksStuntingSheet::CS_TRelRisksStuntingSheet()
    : CS_TRelRisksLevelSheet(19, GetCSRelRisksStunting, SetCSRelRisksStunting) {}
CS_TRelRisksWastingSheet::CS_TRelRisksWastingSheet()
    : CS_TRelRisksLevelSheet(45, GetCSRelRisksWasting, SetCSRelRisksWasting) {}

// Each cause takes five rows, a heading and four levels: cause 8 has its heading in row 2 and
// levels in rows 3 to 6, and cause 9 starts at row 7. Age groups start at 2 here, so AgeOfCol must
// be given the same first age as the list passed to AgePairColumns.
void CS_TRelRisksLevelSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns({2, 3, 4, 5}, 1659);
  int r = 2;
  for (int k : {8, 9, 11, 12}) {
    GroupRow(r++, GetCSCauseName(k));
    for (int l = 1; l <= 4; ++l, ++r) {
      ItemRow(r, GetStr(1654 + l));
      for (int c = 1; c <= 8; ++c) Map(r, c, get_, set_, k, KindOfCol(c), l, AgeOfCol(c, 2));
      // Kind 2 can be edited at level 1 only; the elements of the other levels are neither shown
      // nor overwritten.
      if (l > 1) LockKind2(r);
    }
  }
  SetFixedRows(2);
  Limits(1, 1000, 1, 3, 1, 1, 3);
}

// ---- relative risks by low birth weight -----------------------------------------------------------------

void CS_TRelRisksIUGR_LBWSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns({1}, 1659);
  int r = 2;
  for (int k = 1; k <= 7; ++k) {
    GroupRow(r++, GetCSCauseName(k));
    for (int l = 1; l <= 2; ++l, ++r) {
      ItemRow(r, GetStr(1701 + l));
      // With a single age pair the column number is the kind itself.
      for (int i = 1; i <= 2; ++i) Map(r, i, GetCSRelRisksIUGR_LBW, SetCSRelRisksIUGR_LBW, k, i, l);
      // Here the first row of each cause loses its kind 2 cell and the second keeps it, the
      // reverse of the sheets by level.
      if (l == 1) LockKind2(r);
    }
  }
  SetFixedRows(2);
  Limits(1, 1000, 1, 3, 1, 1, 3);
}

// ---- breastfeeding and mortality, breastfeeding and diarrhoea
// ----------------------------------------------

void CS_TImpactBFOnMortSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns(kAllAges, 1659);
  int r = 2;
  for (int k : {8, 9}) {
    GroupRow(r++, GetCSCauseName(k));
    for (int q = 1; q <= 4; ++q, ++r) {
      // The position in kPatternTexts is also the pattern index in the data, so reordering the
      // texts would put labels on the wrong values.
      ItemRow(r, GetStr(kPatternTexts[q - 1]));
      for (int c = 1; c <= 10; ++c)
        Map(r, c, GetCSImpactBFOnMort, SetCSImpactBFOnMort, k, KindOfCol(c), q, AgeOfCol(c, 1));
      if (q > 1) LockKind2(r);
    }
  }
  SetFixedRows(2);
  Limits(1, 1000, 3, 2, 1, 1, 3);
}

void CS_TRelRisksDiarrheaSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns(kAllAges, 1659);
  for (int q = 1; q <= 4; ++q) {
    const int r = q + 1;
    ItemRow(r, GetStr(kPatternTexts[q - 1]));
    for (int c = 1; c <= 10; ++c)
      Map(r, c, GetCSRelRisksDiarrhea, SetCSRelRisksDiarrhea, KindOfCol(c), q, AgeOfCol(c, 1));
    if (q > 1) LockKind2(r);
  }
  SetFixedRows(2);
  Limits(1, 1000, 3, 2, 1, 1, 3);
}

// ---- impacts on low birth weight -------------------------------------------------------------------------

void CS_TImpactsOnIUGRSheet::Setup() {
  CS_TMappedSheet::Setup();
  SetMaxCol(2);
  SetColText(1, GetStr(1646));
  GBMergeCells(0, 1, 1, 2);
  SetTextRC(1, 1, GetStr(2127));
  SetTextRC(1, 2, GetStr(113));
  const TIVData& list = IVData(Proj);
  // The data index is the position k in this list, not the slot, which only supplies the label:
  // slot 17 labels row 3 and its values are element 2.
  const int slots[3] = {15, 17, 14};
  for (int k = 1; k <= 3; ++k) {
    const int r = k + 1;
    SetMaxRow(r);
    SetRowText(r, GetStr(list.Interventions[slots[k - 1]].StringID), 0, 0);
    for (int i = 1; i <= 2; ++i) Map(r, i, GetCSImpactsIUGR_LBW, SetCSImpactsIUGR_LBW, i, k);
  }
  LockCellsWithColor(2, 2, 3, 2, true);
  Sheet->SetComment(2, 2, GetStr(2155));
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetFixedRows(2);
  SetMinMaxLRDecValues(0, 0.999, 3, 2, 0, 1);
  SetMinMaxLRDecValues(0, 1, 3, 2, 0, 2);
}

// Replaces the inherited load because that one skips locked cells, while the locked cells in
// column 2 must be shown here.
void CS_TImpactsOnIUGRSheet::LoadCell(const Cell& cell, int set) {
  if (cell.col == 2 && cell.row == 2) {
    // Derived by the calculation: shown as it stands, with no default.
    if (const double v = cell.get(Proj, 2); v != 0) GBSetNumberRC(cell.row, cell.col, v);
    return;
  }
  // Restoring defaults leaves this locked cell as it is on screen; an ordinary load fills it from
  // set 2.
  if (cell.col == 2 && cell.row == 3 && DefaultFlag) return;
  GBSetNumberRC(cell.row, cell.col, cell.get(Proj, set));
  SetDefault(cell.row, cell.col, cell.get(Proj, 1));
}

// Writes locked cells too, so what they show goes back into set 2.
void CS_TImpactsOnIUGRSheet::SaveCell(const Cell& cell) {
  cell.put(Proj, GBReturnNumberRC(cell.row, cell.col));
}

// ---- impacts on stunting
// -----------------------------------------------------------------------------------

namespace {
// One row of the sheet: a heading when group is set, else an item with the grid columns to lock.
// Odd columns are kind 1 and even ones kind 2, so {1, 2, 4, 6, 8, 10} leaves only kind 1 of age
// groups 2 to 5 open.
struct TStuntingRow {
  int text;
  bool group;
  std::vector<int> locked;  // columns
};
// The order is part of the data binding: Setup numbers the rows that are not headings 1, 2, 3 and
// so on and uses that number as the item index. Text 1707 is item 3 because 1702 and 1703 come
// before it; a row inserted or moved shifts the items after it.
const std::vector<TStuntingRow>& StuntingRows() {
  static const std::vector<TStuntingRow> rows{
      {1704, true, {}},
      {1702, false, {3, 4, 5, 6, 7, 8, 9, 10}},
      {1703, false, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {1705, true, {}},
      {1707, false, {1, 2}},
      {1706, false, {1, 2, 4, 6, 8, 10}},
      {1708, true, {}},
      {1709, false, {1, 2, 3, 4, 6, 8, 10}},
      {1722, false, {1, 2, 3, 4, 6, 8, 10}},
      {1710, false, {1, 2, 3, 4, 6, 8, 10}},
      {1711, false, {1, 2, 3, 4, 6, 8, 10}},
      {1712, true, {}},
      {1713, false, {}},
      {1714, true, {}},
      {1715, false, {1, 2, 3, 4}},
      {1716, false, {1, 2, 3, 4, 6, 8, 10}},
  };
  return rows;
}
}  // namespace

void CS_TImpactsOnStuntingSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns(kAllAges, 1728);
  int r = 2, item = 0;
  for (const TStuntingRow& row : StuntingRows()) {
    if (row.group) {
      GroupRow(r++, GetStr(row.text));
      continue;
    }
    ++item;
    ItemRow(r, GetStr(row.text));
    for (int c = 1; c <= 10; ++c)
      Map(r, c, GetCSImpactsOnStunting, SetCSImpactsOnStunting, item, KindOfCol(c), AgeOfCol(c, 1));
    for (int c : row.locked) LockCellsWithColor(r, c, r, c, true);
    ++r;
  }
  SetFixedRows(2);
  Limits(0, 1000, 3, 3, 1, 3, 3);
}

// Repeats the numbering of Setup by counting unmerged rows, since only headings are merged. Row 6
// gives item 3: rows 3 and 4 are items 1 and 2, and row 5 is a heading. Headings and rows outside
// the table give 0.
int CS_TImpactsOnStuntingSheet::ItemOfRow(int r) const {
  int item = 0;
  for (int k = 2; k <= GetMaxRow(); ++k) {
    if (Sheet->IsMerged(k, 1)) {
      if (k == r) return 0;
      continue;
    }
    ++item;
    if (k == r) return item;
  }
  return 0;
}

void CS_TImpactsOnStuntingSheet::SetSSData() {
  if (!GetCSStuntingMatrixOn(Proj)) {
    CS_TMappedSheet::SetSSData();
    return;
  }
  // The stunting matrix drives stunting: the impacts are shown as 1 and cannot be edited.
  GetCSEdCSSource(Proj, notes_, SourceList);
  for (const Cell& cell : cells_) {
    // Cells locked in Setup have no impact to show and stay empty of the 1.
    if (LockedCells(cell.row, cell.col)) continue;
    GBSetNumberRC(cell.row, cell.col, 1);
    // The default is set to 1 as well, so that MarkNonDefaultCells sees no difference from the
    // value shown.
    SetDefault(cell.row, cell.col, 1);
    LockCellsWithColor(cell.row, cell.col, cell.row, cell.col, false);
    SetCellBackColor(cell.row, cell.col, cell.row, cell.col, GB_clWhite);
  }
  DefaultFlag = false;
  MarkNonDefaultCells();
}

// With the matrix on, only the source notes are stored; saving the cells would replace the impacts
// in set 2 by the 1s on screen.
void CS_TImpactsOnStuntingSheet::GetSSData() {
  if (!GetCSStuntingMatrixOn(Proj)) {
    CS_TMappedSheet::GetSSData();
    return;
  }
  SetCSEdCSSource(Proj, notes_, SourceList);
}

// ---- one-row and five-row impacts ------------------------------------------------------------------------

void CS_TImpactsOnWastingSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns(kAllAges, 2127);
  SetMaxRow(2);
  SetRowText(2, GetStr(2122), 0, 0);
  for (int c = 1; c <= 10; ++c)
    Map(2, c, GetCSImpactsOnWasting, SetCSImpactsOnWasting, KindOfCol(c), AgeOfCol(c, 1));
  // Columns 1 and 2 are the pair of age group 1, so its stored impacts stay out of load and save.
  LockCellsWithColor(2, 1, 2, 2, true);
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetFixedRows(2);
  Limits(0, 1000, 3, 3, 1, 3, 3);
}

// Item n sits in row n + 1 with text 1742 + n, so item 5 is row 6 with text 1747. No cell is
// locked, so all five items load and save for both kinds and every age group.
void CS_TDiarrIncReductionSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns(kAllAges, 2127);
  for (int item = 1; item <= 5; ++item) {
    const int r = item + 1;
    SetMaxRow(r);
    SetRowText(r, GetStr(1742 + item), 0, 0);
    for (int c = 1; c <= 10; ++c)
      Map(r, c, GetCSDiarrIncReduction, SetCSDiarrIncReduction, item, KindOfCol(c), AgeOfCol(c, 1));
  }
  SetFixedRows(2);
  Limits(0, 1, 3, 2, 1, 3, 2);
}

void CS_TImpactBFImprovementSheet::Setup() {
  CS_TMappedSheet::Setup();
  AgePairColumns(kAllAges, 1728);
  SetMaxRow(2);
  SetRowText(2, GetStr(1717), 0, 0);
  for (int c = 1; c <= 10; ++c)
    Map(2, c, GetCSImpactBFImprovement, SetCSImpactBFImprovement, KindOfCol(c), AgeOfCol(c, 1));
  Sheet->ChangeOptions([](GB_TGridOptions& o) { o.ShowHints = true; });
  SetFixedRows(2);
  // Kind 1 may go up to 1000, while kind 2 is held between 0 and 1.
  Limits(0, 1000, 3, 2, 1, 3, 2);
}
