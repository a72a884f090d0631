#pragma once
// The working end of the scenario generator: each chosen projection file in turn is opened as the only
// open projection, the scenario is written into its AIDS inputs, and it is saved under a new name beside
// the file that was read (scenario name + "-" + file name) and closed. Nothing is calculated. Messages go
// through GBMessageDlg, progress through the status bar.

#include <string>

// Series[1..101] := 0, then Series[FirstIdx] := FirstVal, Series[LastIdx] := LastVal and the straight line
// between them. Indices outside 1..101 raise plat::ERangeError.
void FillLinear(double* Series, int FirstIdx, double FirstVal, int LastIdx, double LastVal);

// Input-sheet mode: for every active target of the scenario data a straight line from the value held in
// the base year to the target value in the target year, the target from then on. A scenario name that is
// not a plain part of a file name, or years no projection can hold (target before base, more than 100
// years apart), are refused before any projection is opened; a projection that cannot be opened, or whose
// years do not hold the base and target year, is skipped with its message. No projection stays open. When
// the list was gone through, message 5049 says how many were written and names their files, one a line
// under its folder (the first 20, then "..."). Answers that number.
int ProcessProjections(const std::string& ScenarioName);

// CSV mode: the file names the projections and gives the values year by year, in blocks of 10 lines.
// A file whose first line is not the header does nothing. When its blocks were gone through, message 5049
// says how many projections were written and names their files, as above. Answers that number.
int ProcessCSVFile(const std::string& Name, const std::string& ScenarioName);

// Saves open projection p as ScenarioName + "-" + its file name, in its own folder, titled as the
// scenario's: its title + " (" + text 5161 + " " + ScenarioName + ")". True when saved.
bool SaveScenarioProjection(int p, const std::string& ScenarioName);

// Checks the scenario name (message 4480 when it is not a plain part of a file name).
bool CheckScenarioName(const std::string& ScenarioName);

constexpr const char* SG_CSVHeader = "Scenario Generator CSV- Version 1";
