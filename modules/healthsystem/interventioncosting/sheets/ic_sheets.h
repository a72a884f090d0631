#pragma once
// The intervention-costing editors without widgets: the four sheets that list the interventions of the
// current program area (coverage, population in need, delivery-channel shares, cost per case), the three
// sheets of the ingredient editor (drugs and supplies, staff time, visits and hospital days of one
// intervention at one level) and the staging model of the cost-per-case editor.
//
// The cost-per-case editor and the ingredient editor it opens work on a copy of the intervention records
// and unit costs (TICCostPerCaseModel): the costs recalculated when the editor fills and everything an
// ingredient editor accepts stay in the copy until the cost-per-case editor closes with OK, so Cancel
// leaves the data as they were and OK is the one place that changes and marks them.

#include <string>

#include "grid/adv_grid.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/sheets/iv_list_sheet.h"

// The name of intervention slot n as the lists show it.
std::string ICIntervName(int p, int n);

// ---- Staging of the cost-per-case editor

class TICCostPerCaseModel {
public:
  // Copies the intervention records and the unit costs in use of projection p.
  explicit TICCostPerCaseModel(int p);
  int Proj() const { return proj_; }
  IC_TIntervRec& Rec(int n) { return recs_[n]; }
  const IC_TIntervRec& Rec(int n) const { return recs_[n]; }
  // The unit cost in use of ingredient i; 0 for an ingredient outside the price table.
  double UnitCost(int i) const;
  void SetUnitCost(int i, double v);
  // The cost per case of every active intervention with ingredients, at each level it uses, from the copy.
  void RecalcCostPerCase();
  // Writes the copy into the projection's data (the caller marks them changed).
  void Commit();

private:
  int proj_;
  plat::Array<IC_TIntervRec> recs_{1, IC_NumInterventions};
  plat::Array<double> unitCost_{1, IC_NumIngredients, 0.0};
};

// ---- The four list sheets

// Base: one row per intervention of the current program area (RowId = slot), title rows (RowId 0) merged
// across every column and never read or written.
class IC_TListSheet : public IV_TInterventionListSheet {
public:
  void Create(GridData& S, int p, int HeaderRows, GB_ISheetForm* F);
  // The header rows centred.
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;

protected:
  // Merges every title row below the header rows over columns 0..last.
  void MergeTitleRows();
};

// The child-survival coverage of each intervention in the first analysis year and the final costing year,
// locked: it is entered in child survival, and nothing is stored here.
class IC_TIntervCoverageSheet : public IC_TListSheet {
public:
  void Setup() override;
  void SetSSData() override;
};

// Population in need by year (layer 2). Slots derived elsewhere are locked and left alone; slots 67..72
// take the first analysis year only. Each intervention's note shows as the comment of its label.
class IC_TPopulationInNeedSheet : public IC_TListSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The note of slot n.
  static std::string IVNote(int n);
  static bool LockedWhole(int n);
  static bool FirstYearOnly(int n) { return ICNeedFollowsPrevention(n); }
  // What the planner cannot see in the rows it shows: family planning's cases come from the family-planning
  // module without a population in need (and are 0 when that module is not in the projection); households
  // are the population divided by the core's average household size, whose first and final costing years
  // it names. Empty when no such row is shown.
  std::string TargetsNote() const;

private:
  int FirstIdx() const;
  int LastIdx() const;
};

// What the population-in-need editor says about the shipped values of projection p: where they are those
// of the country's regional model country, which one (illustrative values); where the table holds no line
// for the country, that every intervention starts at 0 %. Empty for a country's own line.
std::string ICPopInNeedDefaultsNote(int p);

// Share of the cases delivered at each level for the first (odd columns) and the target year (even
// columns). Columns 9-10 are kept at 0 and locked (they are not stored); columns 11-12 are the totals of
// the levels, which must each be 100 within 0.01.
class IC_TDelivChannelSheet : public IC_TListSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  bool Valid() override;
  // 1 the first-year columns, 2 the target-year columns, 3 both; anything else does nothing.
  void SetColVisibility(int yearToShow);
  void ReformatSheet(int yearShowing);
  void AdjustColWidthsByDataFormat() override;

private:
  void WritePairHeaders();
  // Columns at least 75 pixels and as wide as the longest word of a caption over them; header rows as high
  // as the captions wrap, so that level names longer than the English ones are not cut.
  void FitHeaderCaptions();
  int yearShowing_ = 3;
};

// Cost per case by level (read-only; changed through the ingredient editor). Works on the editor's copy.
// Intervention 3 is costed as the sum of its methods: its row shows no cost, its label says why, and a
// double click on it opens nothing, as for a level an intervention does not use.
class IC_TCostPerCaseSheet : public IC_TListSheet {
public:
  // False for an intervention whose own cost per case, ingredients and staff the calculation does not use.
  static bool CostedOnItsOwn(int n);
  void Create(GridData& S, TICCostPerCaseModel& Model, GB_ISheetForm* F);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  // Cell (row, col) shows the copy's cost per case of intervention intID at level col.
  void SetCostPerCaseInEditor(int row, int col, int intID);
  // The intervention a double click on (row, col) edits: its slot, or 0 when the cell opens nothing.
  int EditableInterv(int row, int col) const;

private:
  // Intervention n shows (and edits) a cost per case at the level.
  bool ShowsCost(int n, int level) const;
  TICCostPerCaseModel* model_ = nullptr;
};

// ---- The ingredient editor's sheets (one intervention of the editor's copy)

class IC_TIngrSheetBase : public GB_TADVGrid {
public:
  void Create(GridData& S, TICCostPerCaseModel& Model, int intID, int level, GB_ISheetForm* F);
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  // Column 1 edits several lines; the others as the base.
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  // The names stand in column 1 (the row labels are hidden): it takes the width of the longest name
  // within least..most pixels, and each row the height its name needs there, so a name that fits is one
  // line high like the others and only a longer one wraps.
  void FitNameColumn(int least, int most);
  int IVID = 0;
  int dcl = 0;

protected:
  IC_TIntervRec& Rec() { return model_->Rec(IVID); }
  TICCostPerCaseModel* model_ = nullptr;
};

// Drugs and supplies per case of level dcl, with a total row.
class IC_TIngredientsSheet : public IC_TIngrSheetBase {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  int Count() const;
};

// Staff time per case: percentage treated, minutes, days, and minutes x days.
class IC_TStaffSheet : public IC_TIngrSheetBase {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  int Count() const;
};

// Outpatient visits and hospital bed days per average case, stored rounded to whole numbers.
class IC_TVisitsHospDaysPerAvgCaseSheet : public IC_TIngrSheetBase {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
};

// OK of the ingredient editor: every sheet is checked first; only when all pass do the three store into
// the editor's copy, the level's cost per case with them. False (nothing stored) when a check fails.
bool ICStoreIngrStaff(IC_TIngredientsSheet& ingr, IC_TStaffSheet& staff,
                      IC_TVisitsHospDaysPerAvgCaseSheet& visits);

// OK of the population-in-need and delivery-channel editors: the sheet's check, then its values into the
// data, marked changed, told to the other modules and to be calculated. False when the check fails.
bool ICStoreListSheet(GB_TADVGrid& sheet, int p);
