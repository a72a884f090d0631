/*
 * Sets up one chart control as a pie chart and works out the slices a pie consists of. The
 * wrapper's chart setters write to HChart.Data without calling Redraw. GB_PieSlices needs no
 * wrapper: it reads a filled model, with its GroupingPercent, and turns one subset into slices and
 * their shares.
 */
#include "grid/chart_pie.h"

const std::vector<GB_TColor>& GB_PieSliceColors() {
  static const std::vector<GB_TColor> colors = {
      GB_RGB(66, 115, 165),  GB_RGB(173, 66, 66),   GB_RGB(140, 165, 74),  GB_RGB(115, 90, 140),
      GB_RGB(66, 156, 173),  GB_RGB(222, 132, 57),  GB_RGB(148, 173, 206), GB_RGB(214, 148, 148),
      GB_RGB(189, 206, 148), GB_RGB(173, 156, 189), GB_RGB(66, 165, 189),  GB_RGB(231, 140, 66),
      GB_RGB(123, 156, 206), GB_RGB(206, 123, 123), GB_RGB(173, 198, 132)};
  return colors;
}

TStdPieChart::TStdPieChart(GB_TChartControl& G) : HChart(G) {
  ChartData& d = HChart.Data;
  d = ChartData();
  d.Kind = GB_TChartKind::Pie;
  d.DataShadows = GB_TDataShadows::Flat;
  d.SetPoints(4);
  d.SetSubsets(1);
  Country = 1;
  d.MainTitleFont = "Times New Roman";
  d.FontSize = GB_TFontSize::Small;
  d.DataPrecision = 0;
  HChart.AutoPopup = false;
  HChart.PopupMenu.clear();
  d.SubTitle.clear();
  // The vector is copied, so SetColors changes this chart alone and leaves the shared table as it
  // was.
  d.SubsetColors = GB_PieSliceColors();
  d.DeskColor = GB_clWhite;
  d.TextColor = GB_clBlack;
  d.GraphBackColor = GB_clWhite;
  d.GraphForeColor = GB_clBlack;
}

void TStdPieChart::SetDim(int Dim) {
  if (Dim == 2) HChart.Data.DataShadows = GB_TDataShadows::Flat;
  if (Dim == 3) HChart.Data.DataShadows = GB_TDataShadows::ThreeD;
}

void TStdPieChart::SetNumPoints(int NumPoints) {
  HChart.Data.SetPoints(NumPoints);
}

void TStdPieChart::SetNumSubSets(int NumSubSets) {
  HChart.Data.SetSubsets(NumSubSets);
}

void TStdPieChart::SetSubSetLabel(int SubSet, const std::string& Value) {
  HChart.Data.SetSubsetLabel(SubSet, Value);
}

void TStdPieChart::SetPointLabel(int Point, const std::string& Value) {
  HChart.Data.SetPointLabel(Point, Value);
}

void TStdPieChart::SetColors(int Index, GB_TColor Value) {
  HChart.Data.SetSubsetColor(Index, Value);
}

void TStdPieChart::SetSubSetData(int SubSet, int Point, double Value) {
  HChart.Data.SetValue(SubSet, Point, static_cast<float>(Value));
}

void TStdPieChart::SetFontName(const std::string& FontName) {
  HChart.Data.MainTitleFont = FontName;
}

// Writes the same field as SetFontName, so the later of the two calls wins.
void TStdPieChart::SetMainTitleFont(const std::string& Value) {
  HChart.Data.MainTitleFont = Value;
}

void TStdPieChart::SetMainTitle(const std::string& Value) {
  HChart.Data.MainTitle = Value;
}

void TStdPieChart::SetGroupingPercent(int value) {
  HChart.Data.GroupingPercent = value >= 1 && value <= 5 ? value : 0;
}

void TStdPieChart::Print() {
  HChart.PrintDialog();
}

void TStdPieChart::CopyClipBoard() {
  HChart.CopyPicture(GB_ChartCopyWidth, GB_ChartCopyHeight);
}

void TStdPieChart::Show() {
  HChart.SetVisible(true);
}

void TStdPieChart::Hide() {
  HChart.SetVisible(false);
}

// Takes two passes, as a share needs the full total: the first adds up the positive values, the
// second builds the slices. With values 50, 46, 3 and 1 and a GroupingPercent of 5, points 0 and 1
// stay and the other two merge into one last slice of value 4 and 4 percent.
std::vector<GB_TPieSlice> GB_PieSlices(const ChartData& data, int subset) {
  double total = 0;
  for (int p = 0; p < data.Points(); ++p) {
    const double v = data.Value(subset, p);
    if (v > 0) total += v;
  }
  std::vector<GB_TPieSlice> slices;
  GB_TPieSlice grouped;
  int groupedCount = 0;
  for (int p = 0; p < data.Points(); ++p) {
    const double v = data.Value(subset, p);
    if (v <= 0) continue;
    const double percent = total > 0 ? 100.0 * v / total : 0;
    // The test is strict, so a slice of exactly the limit stays on its own. A single small slice
    // still goes into the group and loses its point number.
    if (data.GroupingPercent > 0 && percent < data.GroupingPercent) {
      grouped.Value += v;
      grouped.Percent += percent;
      ++groupedCount;
    } else {
      slices.push_back({p, v, percent});
    }
  }
  if (groupedCount > 0) slices.push_back(grouped);
  return slices;
}
