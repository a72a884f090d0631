// The table routines by display id, as the display form calls them.

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

// Ties display ids to a title text and to the routine that fills the grid. The id table answers
// both whether a display has a routine and what its title is, while a separate switch picks the
// routine. The two lists hold the same ids, so a new display needs an entry in each. The overload
// taking chart options checks the table, turns display years into year indexes and then goes
// through the switch.
struct TableDisplay {
  int Id;
  int TitleText;
};

constexpr TableDisplay kTables[] = {
    {16, 2699}, {20, 376}, {28, 329}, {31, 266},  {32, 5168}, {33, 413},  {35, 397},   {37, 425},  {40, 430},
    {41, 398},  {54, 399}, {67, 400}, {80, 2900}, {91, 402},  {97, 1883}, {103, 1882}, {104, 404},
};

}  // namespace

bool QMHasTableRoutine(int IndId) {
  return QMFixedTableTitleText(IndId) != 0;
}

// Returns 0 for an id without an entry, which QMHasTableRoutine reads as no routine, so a title
// number here must not be 0.
int QMFixedTableTitleText(int IndId) {
  for (const TableDisplay& t : kTables)
    if (t.Id == IndId) return t.TitleText;
  return 0;
}

bool MakeQMFixedTable(int IndId, int Region, int Sex, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid,
                      bool ScaleValues) {
  switch (IndId) {
    case 20:
    case 28:
    case 35:
    case 37:
    case 40:
      MakeQMAgeGroupTable(IndId, Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    // Only this routine receives Sex.
    case 16:
      MakeQMSingleAgeRateTable(IndId, Region, Sex, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 31:
      MakeQMSummaryTable(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 41:
      MakeQMHIVSummaryTable(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 54:
      MakeQMHIV1549Table(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 80:
      MakeQMHIV1524Table(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 67:
      MakeQMHIV15PlusTable(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 91:
      MakeQMChildHIVTable(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 97:
      MakeQMHIVUnder1Table(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    case 103:
      MakeQMHIV1To4Table(Region, FirstIdx, FinalIdx, Step, Grid, ScaleValues);
      return true;
    // FinalIdx is left out because this table shows the single year FirstIdx.
    case 104:
      MakeQMRegionalOutputTable(Region, FirstIdx, Step, Grid, ScaleValues);
      return true;
    // IndId goes along because one routine serves both: 32 gives fractions of the total, 33
    // numbers.
    case 32:
    case 33:
      MakeQMDemoDivTable(Region, FirstIdx, FinalIdx, Step, IndId, Grid, ScaleValues);
      return true;
    // An id without a case leaves Grid untouched.
    default:
      return false;
  }
}

bool MakeQMFixedTable(int IndId, const QM_TChartOptions& Options, int Step, GB_TADVGrid& Grid) {
  if (!QMHasTableRoutine(IndId)) return false;
  return MakeQMFixedTable(IndId, Options.Region, Options.Sex, QMDisplayYearIndex(Options.FirstYear),
                          QMDisplayYearIndex(Options.FinalYear), Step, Grid, Options.ScaleValues);
}
