#pragma once
// The 3-D graph wrapper: bars standing on a floor of X items (points) by Z items (subsets), seen from a
// fixed angle (rotation 314 degrees, viewing height 15), with axis titles and item labels.

#include <string>

#include "grid/chart_data.h"

class TStd3DGraph {
public:
  // Binds to the control and calls Setup.
  explicit TStd3DGraph(GB_TChartControl& graph);
  TStd3DGraph(const TStd3DGraph&) = delete;
  TStd3DGraph& operator=(const TStd3DGraph&) = delete;

  GB_TChartControl& threeDGraph;

  // Resets the control to the 3-D bar look; every value, label and title is gone.
  void Setup();
  void SetNumXItems(int xItems);
  void SetNumZItems(int zItems);
  void SetData(int subset, int point, double value);
  void LabelXAxData(int itemNumber, const std::string& str);
  void LabelZAxData(int itemNumber, const std::string& str);
  void SetMainTitle(const std::string& s);
  void SetSubTitle(const std::string& s);
  void SetXAxLabel(const std::string& s);
  void SetYAxLabel(const std::string& s);
  void SetZAxLabel(const std::string& s);
  void SetFont(const std::string& font);
  void Show();
  void Hide();
};
