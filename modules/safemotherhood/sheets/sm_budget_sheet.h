#pragma once
// SM_TBudgetSheet: the budget table of the safe-motherhood display. One row per budget item 2..21 in
// three headed sections below a total row, four columns in the projection's scaled currency units
// (stored amounts / Scaler): 1 current budget, 2 proposed budget of the year shown, 3 calculated budget,
// 4 ideal budget. It carries the budget side of the model:
// - CalcBudget fills column 3: an item with a proposed budget keeps it; one without gets the budget that
//   matches the revised group scores of the maternal-mortality estimate, moving from the current towards
//   the ideal budget in proportion to the score gain;
// - a scenario (SetSenarioData) fills column 2 in one step: emptied, the ideal budget, or the budget that
//   would bring a reference country's scores;
// - a proposed budget typed into the sheet or set by a country scenario is spread as a straight line over
//   the years of the strategic plan into the projection's proposed annual budget (PropAnnBudInput, stored
//   in currency units: the sheet multiplies by Scaler).
//
// The sheet and the score sheet of the same display share one SM_TSheetFlags, which this sheet owns
// (Flags); a display (or any other user) makes one budget sheet and, after it, a score sheet on it.
// Errors of the estimate's score steps (plat::ECalcError) pass to the caller of CalcBudget and of the
// operations that call it; the table needs neither the current MMR nor the socio-economic items.

#include <string>

#include "grid/adv_grid.h"
#include "modules/safemotherhood/data/sm_data.h"

// The empty flags of one display's sheets (nonzero = set).
struct SM_TSheetFlags {
  SM_TBudgetIsEmpty SMBudgetEmpty;     // [2..21] the proposed-budget cell is empty
  SM_TBudgetIsEmpty SMRevBudgetEmpty;  // [2..21] CalcBudget left the calculated-budget cell empty
  SM_TScoreIsEmpty SMScoreEmpty;       // [1..24] the score sheet's target cell is empty
};

class SM_TBudgetSheet : public GB_TADVGrid {
public:
  // Binds the sheet to grid S for projection p, year index CY shown (Setup, SetSSData, totals, sizes).
  void Create(GridData& S, int CY, GB_ISheetForm* F, const std::string& T, int p);

  int CurYid = 1;  // year index 1..101 of the year shown
  SM_TIdealWHOMBPArray SM_IdealWHOMBPArray;
  SM_TInitialScoreArray InitialScoreArray;
  SM_TRevisedScoreArray RevisedScoreArray;
  SM_TSheetFlags Flags;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  // Every cell a change reached (an edit or a paste) is taken, not only the focused one.
  void SheetCellsChanged(const GB_TGridRect& R) override;
  void SheetEndEdit() override;

  // Columns 1 and 4 from the projection's current and ideal budgets; the initial scores.
  void SetMBCurrentData(int p);
  // The number in cell (r, c); the score sheet reads the budget table through it.
  float GetBudgetDataFromEditor(int r, int c) const;
  // Shows year index y: column 2 := its proposed annual budgets; then CalcBudget.
  void SetPropAnnBudYrData(int y);
  // Scenario s: 0 none, 1 the ideal budget, 2..53 the budget of country s - 1's scores; then CalcBudget.
  void SetSenarioData(int s);
  // Column 3 and the totals.
  void CalcBudget(int p);
  void CalcTotals();
  // Spreads item i from start value a to end value b (scaled units) over the strategic-plan years into
  // PropAnnBudInput (currency units). A plan of one year gives its year the end value.
  void SpreadOverPlan(int item, double a, double b);

private:
  bool ScoreMode() const;
  GB_TGridRect changed_{};
};
