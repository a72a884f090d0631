#pragma once
// The table of the child-survival quick-entry editor: a row per intervention of the quick-entry list, under
// group and sub-group headings, with a tick box (scale the intervention up), its coverage in the impact base
// year (read-only) and a target coverage for the coverage target year. Ticks go by families: the
// interventions of one calculate-from-inputs option, and 45 with 46. Storing the table (GetSSData) turns it
// into the yearly coverage of the data object from the impact base year on: a ticked intervention rises in
// a straight line to its target in the target year and stays there, an unticked one keeps its base. Years
// before the impact base year are never changed.

#include <set>
#include <string>

#include "grid/adv_grid.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

class CS_TEZCoverageSheet : public GB_TADVGrid {
public:
  // Column headings, rows and ticks of projection p; then the data (base GB_TADVGrid::Create).
  void Create(GridData& sheet, GB_ISheetForm* form, const std::string& title, int p) {
    GB_TADVGrid::Create(sheet, p, title, form);
  }

  // After the years changed: the headings and the base coverages of the new impact base year; with the
  // targets to be derived, the targets from the shipped scale-up per year and maximum, and the table shown
  // again from the data.
  void ResetYears();
  // A tick box changed: its family follows; a ticked row of a table that breaks a rule gets the focus in
  // its target.
  void CheckboxClick(int row, bool state);
  // The mark of a base coverage that still holds the placeholder (0 or 99.9) and was never entered.
  void SetValidityIndicator(int row);
  // The row of intervention s; 0 when the table has none.
  int RowOf(int s) const;
  bool Ticked(int row) const { return Sheet->HasCheckBox(row, 1) && Sheet->IsChecked(row, 1); }
  // Whether the table holds a row whose coverage follows from another intervention's (under its
  // calculate-from-inputs option): such rows are locked, show the base and target that follow, and rise
  // with the intervention they follow from.
  bool HasDerivedRows() const;

  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void SheetCellsChanged(const GB_TGridRect& R) override;
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The cells' limits, then the rules between related interventions over the ticked rows.
  bool Valid() override;
  // Base and target of the interventions that follow from others, under all three options.
  void ReCalcGrid() override;

private:
  const TIVRecord& Rec(int s) const { return list_->Interventions[s]; }
  // A row of an intervention that takes a value: not a heading, not excluded, with coverage of its own.
  bool Present(int r) const;
  void Headings();
  void SetTicks(int row, bool state);
  void ShowBase(int r);
  // The target year index as it counts: never before the impact base year.
  int TargetIndex() const;
  // Of two ticked interventions whose targets keep an order (clean birth practices not below skilled
  // attendance, 45 not below 46), the other one follows the target of `row` so that the order holds, unless
  // the planner typed its target: a row the program ticked along never blocks the row that ticked it.
  // Answers whether a target changed.
  bool FollowOrderedPartner(int row);

  const TIVData* list_ = nullptr;
  CS_ByteSet excluded_;
  bool loading_ = false;
  // Rows whose target the planner typed while the table is open.
  std::set<int> typed_;
};
