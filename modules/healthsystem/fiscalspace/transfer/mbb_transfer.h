#pragma once
// The budgeting-workbook transfer without widgets. The workbook's input sheet "MBB to ZuRN" describes three
// scenarios of child-health coverage (rows 2..70: a master intervention id or a breastfeeding age code in
// column A, the base- and final-year values of scenario s in columns 2s + 1 and 2s + 2, as fractions),
// baseline mortality (rows 72..74) and the causes of death (rows 75..88). For each scenario a projection
// with the demography, AIDS impact and child survival is built for the country chosen for it, its
// child-survival inputs set from the workbook, calculated, and its results written into B3:J103 of the
// result sheet "ZuRN to MBB (s)" of the same workbook.
//
// Year indexes of the transfer: year - 2002 (2003 is index 1); base years before 2003 count as 2003.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modules/healthsystem/fiscalspace/transfer/mbb_workbook.h"

constexpr int MB_FirstYear = 2003;
extern const char* const MB_InputSheet;  // "MBB to ZuRN"

// The value of a coverage row in year index t: u before the base index B, the straight line from u at B
// to v at the final index E, v after E (u and v in percent).
double MBCoveragePath(double u, double v, int B, int E, int t);

// A scenario name as part of a file name: path separators, characters that cannot stand in a file name
// and leading dots are dropped, so no name can reach another folder ("" stays "").
std::string MBFileNamePart(const std::string& name);

// The countries a scenario may take (code and name), from "CS/DataByCountry.csv" of the program folder.
std::vector<std::pair<int, std::string>> MBCountryList();

class MB_TTransfer {
public:
  // Finds the input and result sheets (by containment), checks the workbook and reads the scenario years.
  // False (after a message under caption 1360) when a sheet is missing or the workbook is not valid; the
  // transfer then holds no workbook.
  bool Open(MB_IWorkbook& wb);
  bool IsOpen() const { return wb_ != nullptr; }
  MB_IWorkbook* Workbook() const { return wb_; }

  // The checks of the input and result sheets; the first failure is shown and answers false.
  bool Validate();

  // The countries chosen for scenarios 1..3 (0: none yet); Calculate needs all three.
  std::array<int, 3> countries{0, 0, 0};
  bool CanCalculate() const;

  // Builds the three projections (the first time; later the same ones are reused), sets their inputs
  // from the workbook, calculates them and, when the user agrees (text 4460), writes the results into the
  // workbook. False after a message.
  bool Calculate();
  bool ProjectionsLoaded() const { return loaded_; }

  // Read from the workbook by Open.
  std::array<std::string, 3> scenNames;
  std::array<int, 3> scenBaseYrs{}, scenFinalYrs{}, scenBaseYrIndices{}, scenFinalYrIndices{};
  std::array<std::string, 3> resultSheets;
  int GBFirstYr = 0, GBLastYr = 0, GBFirstYrIndex = 0, GBLastYrIndex = 0;

  // The steps of Calculate, for projection (scenario) s 1..3.
  void ReadMortalityData();
  void SetCoverage(int s);
  void SetMortality(int s);
  void ReadResultRowInterventions();
  // The block B3:J103 of scenario s's results, row by row.
  std::vector<MB_TCell> ResultBlock(int s) const;
  // The projection file of scenario s: the projection folder, the workbook's name up to its first ".",
  // "_", s, "_", the scenario's name made a plain file-name part, ".PJN".
  std::string ProjectionFileName(int s) const;

  std::array<double, 4> baseMortData{};       // 1..3
  std::array<double, 17> causeOfDeathData{};  // 1..16
  std::array<int, 104> IVForRow{};            // 37..103; -1: none

private:
  bool Fail(const std::string& text) const;
  void ReadScenarioYears();
  MB_TCell In(int row, int col) const;
  MB_IWorkbook* wb_ = nullptr;
  bool loaded_ = false;
};
