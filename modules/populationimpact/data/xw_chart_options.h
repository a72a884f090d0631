#pragma once
// The population-impact displays' last accepted choices, shared by every display while the program runs:
// a new display configuration starts from them.

#include <cstdint>

struct XW_TChartOptions {
  int8_t Dim = 0;            // 2 flat, 3 three-dimensional
  int8_t ChartType = 0;      // 1 line, 2 vertical bars, 4 horizontal bars, 101 table; 0 nothing chosen yet
  int8_t Interval = 0;       // year-step item: 0, 1, 2 for steps of 1, 5, 10 years
  int32_t firstYear = 0;     // first year shown; 0 nothing chosen yet
  int32_t finalYear = 0;     // final year shown; -1 nothing chosen yet
  bool ScaleValues = false;  // a table's values divided by a power of ten
  bool ChartTable = false;   // a chart shows its data table
  bool operator==(const XW_TChartOptions&) const = default;
};

// ChartType 0, Interval 0, finalYear -1, ScaleValues off; Dim, firstYear and ChartTable as they are.
void ResetXWChartOptions();
void GetXWChartOptions(XW_TChartOptions& options);
void SetXWChartOptions(const XW_TChartOptions& options);
