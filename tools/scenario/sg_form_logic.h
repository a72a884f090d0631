#pragma once
// What the scenario generator's window decides without a widget: its two modes, which controls are
// enabled, the checks and storing of its inputs, and whether a projection file has the AIDS-impact module.

#include <string>
#include <vector>

#include "tools/common/tool_projection.h"

class SG_TInputSheet;

// The texts the window holds.
struct TSGFormState {
  std::string ScenarioName;          // SNEdit
  std::string BaseYear;              // BYEdit
  std::string TargetYear;            // TYEdit
  std::vector<std::string> PrjList;  // FnListBox
  std::string CSVFile;               // CSVFileLbl: not empty = CSV mode

  bool CSVMode() const { return !CSVFile.empty(); }
  // The input sheet, the years and the projection list are shown and enabled in input-sheet mode only.
  bool SheetVisible() const { return !CSVMode(); }
  // CSV mode: a scenario name; input-sheet mode: a projection, a name, a base and a target year.
  bool ProcessEnabled() const;
};

// Checks and stores the window's inputs into the scenario data (every failing check shows its message:
// 1115 + "1990." for the base year, 1116 for the target year, 1118 + text 1107 for PMTCT shares above
// 100, 1117 + text 412 for infant-feeding shares above 100, 4480 for a scenario name that is not a plain
// part of a file name). The sheet is copied into the data only when every check passed.
bool StoreFormData(const TSGFormState& form, SG_TInputSheet& sheet);

// The .SG file just read into the scenario data, put into the window's texts: in input-sheet mode the
// listed projections that still have the AIDS-impact module, the name and the years; in CSV mode the
// name and the CSV file. The sheet shows the data.
void LoadFormFromSGData(TSGFormState& form, SG_TInputSheet& sheet);
