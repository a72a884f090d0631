#pragma once
// The standard chart wrapper: gives every display's graph control the same look (colours, fonts, legend,
// grid, precision), a pop-up menu for switching between line and bar forms and showing a table of the
// values, the value dialog of a clicked data point, printing and a copy as a picture. Module displays
// derive from it to show their own value dialog.

#include <cstddef>
#include <string>

#include "grid/chart_data.h"

class TStdchart : public GB_IFormMenuClient {
public:
  // Binds to the control G and gives it the standard look: a line chart of 1 subset and 4 points.
  explicit TStdchart(GB_TChartControl& G);
  ~TStdchart() override;
  TStdchart(const TStdchart&) = delete;
  TStdchart& operator=(const TStdchart&) = delete;

  // Item 5 of the pop-up menu: shows or hides the table under the graph.
  static constexpr size_t TableMenuIndex = 5;
  GB_TPopupItem& TableMenuItem() { return HChart.PopupMenu.at(TableMenuIndex); }
  GB_TPopupMenu& PopupMenu() { return HChart.PopupMenu; }

  bool AllowPopup = true;
  GB_TChartControl& HChart;

  void SetNumPoints(int NumPoints);
  void SetNumSubSets(int NumSubSets);
  void SetSubSetLabel(int SubSet, const std::string& Value);
  void SetPointLabel(int Point, const std::string& Value);
  void SetSubSetData(int SubSet, int Point, float Value);
  void SetColors(int Index, GB_TColor Value);
  void SetLineWidth(int Index, int LineWidth);
  // 1 line; 2, 3 bar; 4, 5 horizontal bar; 6 stacked bar; other values change nothing.
  void SetChartType(int Value);
  // Plotting method of one subset of a mixed chart: 1 line; 2, 3 bar; 4, 5 horizontal bar; 7 points.
  void SetMixedChartType(int SubSet, int Value);
  // 2 flat, 3 with a three-dimensional look; other values change nothing.
  void SetDim(int Dim);
  void SetChartTable(bool Value);
  // Fonts of titles, table and labels; the character set follows the language (3 Arabic, 5 Cyrillic).
  void SetFontName(const std::string& FontName, int Language);
  void SetMainTitle(const std::string& Value);
  // A line under the main title (empty: none).
  void SetSubTitle(const std::string& Value);
  void SetYAxisLabel(const std::string& Value);
  void Print();
  void CopyClipBoard();
  void ReSize() {}
  void EnablePopupMenu(bool Value);
  void setupmenu();

  // The pop-up menu's commands.
  void Line2D();
  void Bar2D();
  void Bar3D();
  void HBar2D();
  void HBar3D();
  void StackedBar2D();
  void StackedBar3D();
  void ChartTable();
  void PrintMenuItemClick() { Print(); }

  // A click on a data point: shows the value dialog.
  virtual void DataHotSpot(GB_TChartControl& Sender, bool DblClick, int SubsetIndex, int PointIndex);

  void SetFormMenuItems(const GB_TPopupMenu* items) override;

protected:
  // The value dialog of a click on (SubsetIndex, PointIndex) as DataHotSpot fills it: the subset's label as
  // the projection, the main title as the indicator, the point's label as the year, and the value with
  // the value axis' label.
  static TChartValueDlg ValueDialog(const ChartData& d, int SubsetIndex, int PointIndex);

private:
  void SetTypeAndDim(int type, int dim);
};
