#pragma once
// The program-costing display, without widgets: the configuration (chart options of the module, chart
// types offered, years and projection chosen) and the table the display window shows: per open projection
// a block of 52 rows, its title across the table, the 50 cost lines of the detail grid (the nine category
// rows with their subtotals) and the program's total, by costing year. The module keeps no results: the
// table is built from the inputs at every drawing.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "modules/healthsystem/programcosting/pc_data.h"

// Chart type 8 is the table, the one kind the display draws.
constexpr int PC_ctTable = 8;
// Rows of one projection's block in the table: the title, the 50 lines and the total.
constexpr int PC_DisplayBlockRows = 52;

// The configuration form's state, kept apart from its widgets.
class PC_TDisplayConfig {
public:
  explicit PC_TDisplayConfig(int indID);

  int indID;
  PC_TChartOptRec rec;
  // The kinds offered, those the display draws: the table (text 1524).
  std::vector<std::string> ChartTypeItems;
  std::vector<std::string> IntervalItems;   // texts 1528, 1529, 1530
  std::vector<int> FirstYears, FinalYears;  // calendar years offered
  std::vector<std::string> Projections;     // titles of projections 1..n
  int ChartTypeItem = 0;
  std::string Caption;

  // Refills the lists from the stored options and stores them again.
  void Adjust();
  void SelectFirstYear(int year);
  void SelectFinalYear(int year) { rec.finalYr = year; }
  void SelectInterval(int item) { rec.interval = static_cast<uint8_t>(item); }
  void SelectProjection(int index) { rec.currProj = static_cast<uint8_t>(index + 1); }
  // OK: stores the options.
  void Accept();

private:
  void FillFinalYears();
  // The options become the module's. The final year is remembered as OK takes it (as "the last" when it is
  // the last offered), and as it was while the dialog is only being set up.
  void StoreOptions(bool accepted) const;
};

// Fills the output table (made with CreateTable) for indicator indID from values built by
// GetPCDetailCostingTable; answers the number of data rows.
void PCBuildDisplayTable(GB_TADVGrid& sheet, const PC_TDisplayValues& values);
// Builds the values and the table as the display does: the area of the chosen projection's core.
void PCDrawDisplay(GB_TADVGrid& sheet, int indID, int currProj);
// What the display says under its table when a projection's costs of the area shown (that of projection
// currProj) are 0 in every year: no cost line of that programme area is entered, and where cost lines are
// entered (GBInputGapNote, text 5205 and the area's name). Empty when every projection has some cost.
std::string PCInputsNote(int indID, int currProj);
// The lines printed under the table: per open projection its title and its file, and a blank line.
std::vector<std::string> PCPrintDescription();
