/*
 * Sets up one chart control as a 3-D bar graph and fills its model. Setup runs from the
 * constructor; the setters then write straight into threeDGraph.Data, with X items as points and Z
 * items as subsets. Set both counts before the values, because SetValue stores nothing outside
 * them.
 */
#include "grid/chart_graph3d.h"

TStd3DGraph::TStd3DGraph(GB_TChartControl& graph) : threeDGraph(graph) {
  Setup();
}

void TStd3DGraph::Setup() {
  ChartData& d = threeDGraph.Data;
  d = ChartData();
  d.Kind = GB_TChartKind::ThreeD;
  d.PlottingMethod = GB_TPlottingMethod::Bar;
  d.DataShadows = GB_TDataShadows::ThreeD;
  // The menu and AutoPopup belong to the control, not to the model, so the fresh model above does
  // not reset them.
  threeDGraph.AutoPopup = false;
  threeDGraph.PopupMenu.clear();
  d.FontSize = GB_TFontSize::Small;
  d.ViewingHeight = 15;
  d.DegreeOfRotation = 314;
  d.ShowLegend = false;
  threeDGraph.Redraw();
}

void TStd3DGraph::SetNumXItems(int xItems) {
  threeDGraph.Data.SetPoints(xItems);
}

void TStd3DGraph::SetNumZItems(int zItems) {
  threeDGraph.Data.SetSubsets(zItems);
}

void TStd3DGraph::SetData(int subset, int point, double value) {
  threeDGraph.Data.SetValue(subset, point, static_cast<float>(value));
}

void TStd3DGraph::LabelXAxData(int itemNumber, const std::string& str) {
  threeDGraph.Data.SetPointLabel(itemNumber, str);
}

void TStd3DGraph::LabelZAxData(int itemNumber, const std::string& str) {
  threeDGraph.Data.SetSubsetLabel(itemNumber, str);
}

void TStd3DGraph::SetMainTitle(const std::string& s) {
  threeDGraph.Data.MainTitle = s;
}
void TStd3DGraph::SetSubTitle(const std::string& s) {
  threeDGraph.Data.SubTitle = s;
}
void TStd3DGraph::SetXAxLabel(const std::string& s) {
  threeDGraph.Data.XAxisLabel = s;
}
void TStd3DGraph::SetYAxLabel(const std::string& s) {
  threeDGraph.Data.YAxisLabel = s;
}
void TStd3DGraph::SetZAxLabel(const std::string& s) {
  threeDGraph.Data.ZAxisLabel = s;
}

// TableFont is left as it is: the font goes to the titles and labels.
void TStd3DGraph::SetFont(const std::string& font) {
  ChartData& d = threeDGraph.Data;
  d.MainTitleFont = font;
  d.SubTitleFont = font;
  d.LabelFont = font;
}

void TStd3DGraph::Show() {
  threeDGraph.SetVisible(true);
}

void TStd3DGraph::Hide() {
  threeDGraph.SetVisible(false);
}
