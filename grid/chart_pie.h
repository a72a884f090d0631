#pragma once
// The pie chart wrapper: slices (points) of one or more pies (subsets) with the fixed look of the displays,
// fifteen slice colours, and grouping of the small slices.

#include <string>

#include "grid/chart_data.h"

class TStdPieChart {
public:
  explicit TStdPieChart(GB_TChartControl& G);
  TStdPieChart(const TStdPieChart&) = delete;
  TStdPieChart& operator=(const TStdPieChart&) = delete;

  GB_TChartControl& HChart;
  int Country = 1;

  // 2 flat, 3 with a three-dimensional look; other values change nothing.
  void SetDim(int Dim);
  void SetNumPoints(int NumPoints);
  void SetNumSubSets(int NumSubSets);
  void SetSubSetLabel(int SubSet, const std::string& Value);
  void SetPointLabel(int Point, const std::string& Value);
  // Colour of slice Index.
  void SetColors(int Index, GB_TColor Value);
  void SetSubSetData(int SubSet, int Point, double Value);
  void SetFontName(const std::string& FontName);
  void SetMainTitleFont(const std::string& Value);
  void SetMainTitle(const std::string& Value);
  // 1..5: slices below that percentage of their pie are drawn as one slice; any other value: no grouping.
  void SetGroupingPercent(int value);
  void SetCountry(int Value) { Country = Value; }
  void Print();
  void CopyClipBoard();
  void Show();
  void Hide();
  void ReSize() {}
};

// The fifteen slice colours of a pie.
const std::vector<GB_TColor>& GB_PieSliceColors();

// One slice as a pie draws it: a point of the data, or the small slices grouped (Point -1).
struct GB_TPieSlice {
  int Point = -1;
  double Value = 0;
  double Percent = 0;
};
// The slices of pie `subset` in point order, the grouped small slices (when grouping is on and there are
// any) last. Slices of 0 or less are left out.
std::vector<GB_TPieSlice> GB_PieSlices(const ChartData& data, int subset);
