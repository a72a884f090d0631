#pragma once
// IV_TInterventionListSheet: the grid sheet that lists interventions by group, under every editor and
// output table that shows interventions (the health-system core's selection by program area, the
// intervention-costing and bottleneck sheets). It lays out column 0: after the header rows, per
// intervention group a title row, sub-group title rows and one row per intervention; an intervention row
// records its slot 1..75 in RowId, every other row 0. Descendants add the data columns and the copying of
// data in and out.

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"

// One row of a group's section as the intervention-list sheets lay it out: the group's title (Level 0,
// Slot 0), a sub-group's title (Level 1, Slot 0) or an intervention (Level its indent level, Slot its slot).
struct IV_TSectionRow {
  std::string Text;
  int Level = 0;
  int Slot = 0;
};

// The rows of group g of projection p, listing the interventions `Listed` accepts: the group's title, then
// in the group's order each sub-group's title before its first listed intervention (unless that one says
// the sub-group has no title row) and every listed intervention shown in the coverage lists. Empty when
// the group lists no intervention. Every table that lists interventions by group lays them out so.
std::vector<IV_TSectionRow> IVSectionRows(int p, int g, const std::function<bool(int slot)>& Listed);

class IV_TInterventionListSheet : public GB_TADVGrid {
public:
  // Stores the layout choices, then runs the base Create (Setup, SetSSData, ...): the choices must be set
  // before the virtual Setup runs.
  void Create(GridData& S, int p, int HeaderRows, bool DispAllIVs, bool ApplyProgramAreaFilter,
              const std::string& T, GB_ISheetForm* F);

  // Lays out the rows. The layout must fit rows 0..255; a longer one raises plat::ERangeError.
  void Setup() override;
  // Writes group g's section from `row` on and moves `row` to the next free row.
  void SetUpSection(int g, int& row);
  // Intervention labels marked as regular are drawn without bold.
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;

  int headerRows = 0;
  bool dispAllIVs = false;
  bool applyProgramAreaFilter = false;

private:
  // True when intervention slot s is listed (active, or all shown; of the current area when filtered).
  bool Listed(int s) const;
};
