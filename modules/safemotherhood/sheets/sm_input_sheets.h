#pragma once
// The input sheets of the safe-motherhood budget editor, one per page:
// - SM_TPropAnnBudgetInputSheet: per budget item 2..21 the current budget (column 1, derived from the
//   current mother-baby package workbook, read-only) and the proposed annual budget of
//   every projection year (columns 3.., one per year), in the scaled units (currency units / Scaler); column
//   2 is an empty spacer, hidden;
// - SM_TMNPISheet: the 81 MNPI effort items of the projection's country (items 82..86 are carried along
//   without being shown);
// - SM_TMMRSheet: the current maternal mortality ratio (MNPI item 82);
// - SM_TSESheet: the two socio-economic items 83 and 84.
// Each loads its cells from the projection's data object when it is built and writes them back on the
// editor's OK. Every cell takes 0..100,000,000 with no decimals shown. The one data column of the MNPI-based
// sheets is titled "Current" (text 1283): the values the country has now. The three MNPI-based sheets can be
// refilled from the shipped MNPI table for a country (0-based index 0..51).

#include <array>

#include "grid/adv_grid.h"

class SM_TPropAnnBudgetInputSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  // Writes the proposed budgets of the strategic-plan years and every item's current budget.
  void GetSSData() override;
  bool Valid() override { return GB_TADVGrid::Valid(); }
  // The row of budget item 2..21 (the sheet has no total row).
  static int ItemRow(int item);
  // The column of year index y.
  static int YearCol(int y) { return y + 2; }
};

class SM_TMNPISheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override { return GB_TADVGrid::Valid(); }
  void SetMNPICountryData(int cid);

private:
  std::array<float, 5> more_{};  // items 82..86
};

class SM_TMMRSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override { return GB_TADVGrid::Valid(); }
  void SetMMRCountryData(int cid);
};

class SM_TSESheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override { return GB_TADVGrid::Valid(); }
  void SetSECountryData(int cid);
};
