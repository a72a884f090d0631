#pragma once
// What the uncertainty results display draws: the lower bound, median and upper bound of one indicator by
// year, and the rules of the analysis window's buttons, UI-free.

#include <string>

#include "grid/chart_data.h"

// Fills `chart` with three line subsets (lower, median, upper: texts 1335, 1337, 1336) of indicator id
// (1..21) over the years of slot 1, titled with the indicator's name.
void FillUABoundsChart(ChartData& chart, int id);

// The state of the analysis window's controls.
struct TUAButtonStates {
  bool Process = false, Display = false, Export = false, OK = true, CurveFile = true, Grid = true;
  bool ShowProgress = false;
  std::string HQNLab;        // the curve file, or text 1307
  std::string TotalRuntime;  // the last run time while the results are valid
};
TUAButtonStates UAButtonStates(bool inProcess);

// The iteration box: a whole number 1..1000 is taken into slot 1; any change makes the results stale.
// Answers whether the text was valid.
bool UAIterationTextChanged(const std::string& text);

// Takes `file` as the curve file of slot 1 when its years cover the analysis (a notice when it covers
// more); otherwise shows why and changes nothing. True when taken.
bool UASelectCurveFile(const std::string& file);
