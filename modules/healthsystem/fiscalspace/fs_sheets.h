#pragma once
// The fiscal-space input sheets, without widgets: the scenario names, the baseline data (GDP of the first
// health-system year and four percentages, with the amounts and per-capita values they give) and the
// scenario assumptions; and the editor model both editor forms share (page checks, what OK stores, what
// the simplified form's Calculate and Close do). The Qt forms only lay them out.

#include <array>
#include <optional>
#include <string>

#include "grid/adv_grid.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"

// Rows 1..3: the names of scenarios 1..3 in column 1; none may be empty.
class FS_TScenarioNamesSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  bool Valid() override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  // The three names as they are in the cells now.
  std::array<std::string, 3> GetScenarioNamesFromEditor() const;
};

// Rows 1..8 by columns 1..3 (amount, per capita, percent). Editable: the GDP (2, 1) and the percentages
// (3, 3), (4, 3), (7, 3), (8, 3); the other cells follow from them and the population of the first
// health-system year.
class FS_TBaselineDataSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  double GetGovTotRevPercGDPFromEditor() const { return GBReturnNumberRC(3, 3); }
  double GetGovHlthExpPercTotGovExpFromEditor() const { return GBReturnNumberRC(4, 3); }
};

// Rows 1..5 (the five assumptions) by column 1 (the baseline) and columns 2..4 (scenarios 1..3). The
// targets of rows 1 and 2 that the planner has not set follow the baseline sheet's percentages as they are
// typed; one the planner types (or pastes, or fills) is the planner's from then on.
class FS_TFSAssumptionsSheet : public GB_TADVGrid {
public:
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F, FS_TBaselineDataSheet* baseline,
              FS_TScenarioNamesSheet* names);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetCellsChanged(const GB_TGridRect& R) override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  // Column headers 2..4 from the names sheet's current names.
  void SetColHeaders();
  // Target `row` (1 revenue, 2 health share) of scenario s is the planner's: set before the sheet showed
  // it, or changed in the sheet since (by the planner or by a sheet operation).
  bool TargetSet(int row, int s) const;

private:
  FS_TBaselineDataSheet* baseline_ = nullptr;
  FS_TScenarioNamesSheet* names_ = nullptr;
  // Per target row and scenario: set before or edited since, and the value the sheet itself last put there.
  std::array<std::array<bool, FS_NumScenarios>, FS_NumTargets> set_{};
  std::array<std::array<double, FS_NumScenarios>, FS_NumTargets> shown_{};
};

// The three sheets of one editor form over three grids the form owns, and what the form's buttons do.
class FS_TEditorModel {
public:
  // Makes the three sheets on the grids, projection p.
  FS_TEditorModel(int p, GridData& names, GridData& baseline, GridData& assumptions, GB_ISheetForm* form);
  // The simplified form's model is held and deleted as this one.
  virtual ~FS_TEditorModel() = default;
  FS_TScenarioNamesSheet& Names() { return names_; }
  FS_TBaselineDataSheet& Baseline() { return baseline_; }
  FS_TFSAssumptionsSheet& Assumptions() { return assumptions_; }

  // Page 0 (names and baseline) or 1 (assumptions) may be left: its sheets are valid (the first fault
  // is shown).
  bool CanLeavePage(int page);
  // Arriving at page 1: the scenario names as column headers and the baseline values in column 1.
  void EnterPage(int page);
  // Every sheet valid (each is asked, so each shows its fault).
  bool AllValid();
  // The editor's OK on page `page`: true when the page is valid; the three sheets are then stored.
  bool Accept(int page);

protected:
  // Stores the three sheets into the data, in the order names, baseline, assumptions.
  void StoreAll();
  int p_;

private:
  FS_TScenarioNamesSheet names_;
  FS_TBaselineDataSheet baseline_;
  FS_TFSAssumptionsSheet assumptions_;
};

// The simplified fiscal-space form's model: the editor model and an in-memory copy of the projection's
// fiscal-space data as they were when the form opened (nothing is written to the user's files).
class FS_TEasyModel : public FS_TEditorModel {
public:
  FS_TEasyModel(int p, GridData& names, GridData& baseline, GridData& assumptions, GB_ISheetForm* form);
  // Calculate: when every sheet is valid, stores them and recalculates (forced); true when the display
  // should be redrawn.
  bool Calculate();
  // Close button: marks the data changed (code 14 with id 21, not valid); true when every sheet is valid
  // and stored, so the form may close.
  bool Close();
  // Closed other than with Close: the data as they were when the form opened.
  void Restore();

private:
  TFSData saved_;
};
