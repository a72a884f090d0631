#pragma once
// The health-system core's grid sheets: the selection of interventions with their program areas, the
// selection of regions for the analysis by region, the regions' population shares and populations, their
// districts, and the average household size. Each reads and writes one projection's core data (and, for
// the interventions, its intervention list).

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "modules/healthsystem/sheets/iv_list_sheet.h"

// All 75 interventions by group, one header row; column 1 a check box (active), column 2 a drop-down list
// of the eight program-area names. GetSSData answers whether an active flag changed, so that the caller
// can tell the modules that depend on the intervention list.
class OQ_TIntervAreaSelectSheet : public IV_TInterventionListSheet {
public:
  void Create(GridData& S, int p, GB_ISheetForm* F);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  // True when the last GetSSData changed an intervention's active flag.
  bool ActiveFlagsChanged = false;
};

// Regions 1..n with a check box: included in the analysis by region.
class OQ_TRegionSelectionSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
};

// Regions 1..n and a total row: the share of the population in the first year of analysis (column 1) and
// in its last year (column 3), the region's population in those years (columns 2 and 4, worked out from
// the demography's total population), and the totals.
class OQ_TRegionalPopulationSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  bool Valid() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;

  double FirstYearTotal = 0;  // the demography's population in the first and last year of the analysis
  double LastYearTotal = 0;
};

// Regions 1..n with their number of districts and a total row.
class OQ_TDistrictsSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
};

// The average household size in the first year of analysis and in the final costing year.
class OQ_TAvgHouseholdSizeSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  bool IsEditorFilledOut() const;
};

// The last year index of the analysis: the later of the final costing and final health-systems years.
int OQLastAnalysisIndex(int p);

// OK of the regional data form: checks the sheet of the page showing (0 the regional population, 1 the
// districts); when it passes, stores the regional population, then the districts, and answers true.
bool OQApplyRegDistr(OQ_TRegionalPopulationSheet& pop, OQ_TDistrictsSheet& districts, int activePage);

// Cancel or the close box of a region form: true when the user confirms leaving without storing (text
// 1496, caption 1508, Yes).
bool OQConfirmCancel();
