/*
 * Lets the user edit two costing tables, population in need by year and unit costs, through one
 * shared load and store loop. Setup builds the columns before the intervention rows; SetSSData
 * then copies projection values into the cells and GetSSData copies them back. The derived sheets
 * supply only Get and Put, which turn a column into a year index or a cost number.
 */
#include "modules/childsurvival/editors/core/cs_costing_sheets.h"

#include "framework/language.h"
#include "modules/childsurvival/editors/core/cs_health_sheets.h"
#include "modules/childsurvival/editors/core/cs_interv_rows.h"
#include "modules/childsurvival/engine/cs_accessors.h"

void CS_TCostingSheet::InterventionRows() {
  std::vector<int> groups;
  for (int g = 1; g <= IV_NumGroups; ++g) groups.push_back(g);
  CSLayOutIntervRows(*this, CSIntervRows(IVData(Proj), groups, IV_ListCoverage, 0, true, ""), GetMaxCol());
}

// Heading rows are merged, so they give 0 and both copy loops pass over them.
int CS_TCostingSheet::SlotOfRow(int r) const {
  if (r < 1 || r > GetMaxRow() || Sheet->IsMerged(r, 1)) return 0;
  return RowId[r];
}

void CS_TCostingSheet::SetSSData() {
  GetCSEdCSSource(Proj, notes_, SourceList);
  if (GetMaxRow() >= 3) GBSetActiveCell(3, 1);
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (const int s = SlotOfRow(r); s > 0)
      for (int c = 1; c <= GetMaxCol(); ++c) GBSetNumberRC(r, c, Get(s, c));
}

void CS_TCostingSheet::GetSSData() {
  SetCSEdCSSource(Proj, notes_, SourceList);
  for (int r = 1; r <= GetMaxRow(); ++r)
    if (const int s = SlotOfRow(r); s > 0)
      for (int c = 1; c <= GetMaxCol(); ++c) Put(s, c, GBReturnNumberRC(r, c));
}

void CS_TPopInNeedSheet::Setup() {
  GB_TADVGrid::Setup();
  first_ = GetCSCovBYIndex(Proj);
  CSYearColumns(*this, Proj, first_, GetCSFinalIndex(Proj));
  InterventionRows();
  SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
}

double CS_TPopInNeedSheet::Get(int s, int c) const {
  return GetCSPopInNeed(Proj, s, YearOfCol(c));
}
void CS_TPopInNeedSheet::Put(int s, int c, double v) const {
  SetCSPopInNeed(Proj, s, YearOfCol(c), v);
}

void CS_TUnitCostSheet::Setup() {
  GB_TADVGrid::Setup();
  SetMaxCol(5);
  // The order must match CostOfCol: the first heading stands over cost 5, the other four over
  // costs 1 to 4.
  const int heads[5] = {1740, 1676, 1650, 1649, 1651};
  for (int c = 1; c <= 5; ++c) SetColText(c, GetStr(heads[c - 1]));
  InterventionRows();
  SetMinMaxLRDecValues(0, 1000, 3, 2, 0, 0);
}

double CS_TUnitCostSheet::Get(int s, int c) const {
  return GetCSUnitCost(Proj, s, CostOfCol(c));
}
void CS_TUnitCostSheet::Put(int s, int c, double v) const {
  SetCSUnitCost(Proj, s, CostOfCol(c), v);
}
