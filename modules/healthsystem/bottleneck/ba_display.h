#pragma once
// The bottleneck-analysis displays without widgets: what a Display menu item checks before it opens a
// display, the chart-type choice of the configuration form, and what a display shows: a channel's
// tracer baseline coverages and every open projection's frontiers, as a table or a 3-D bar chart, or the
// baseline coverage and total coverage frontier of every active intervention as a table.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_graph3d.h"
#include "grid/gb_color.h"
#include "modules/healthsystem/bottleneck/ba_data.h"

constexpr int BA_ChartTable = 8;
constexpr int BA_Chart3D = 10;

// Colours of the chart's points by x position, repeated from the eleventh point on: blue, red, yellow,
// maroon, olive, navy, purple, teal, lime, grey.
inline constexpr std::array<GB_TColor, 10> BA_PointColors = {
    GB_RGB(0, 0, 255), GB_RGB(255, 0, 0),   GB_RGB(255, 255, 0), GB_RGB(128, 0, 0), GB_RGB(128, 128, 0),
    GB_RGB(0, 0, 128), GB_RGB(128, 0, 128), GB_RGB(0, 128, 128), GB_RGB(0, 255, 0), GB_RGB(128, 128, 128)};
GB_TColor BAPointColor(int x);

// A Display menu item with display-list id `id`: every projection must have the core's configuration
// (OQConfigEnteredForDisplays) and a completed analysis (message 2722); the calculation driver runs; then a
// channel whose projection 1 has no tracer shows message 2242, anything else calls `open` with the id.
// Answers whether `open` was called.
bool BAMenuClick(int id, const std::function<void(int id)>& open);

// The configuration form's logic: the chart types offered (the coverage display only the table) and the
// chosen one, which becomes the default of the next display.
class TBACnModel {
public:
  explicit TBACnModel(int indID);

  int indID;
  BA_TChartOptRec chartOptRec;
  std::vector<std::string> items;  // radio-group items
  int itemIndex = 0;

  std::string Caption() const;
  void AdjustChartOptionsAndSetControls();
  void ChartTypeClicked(int index);
  // OK: the options become the module's.
  void Accept();

private:
  void SetChartTypeItems();
  int TypeOfItem(int index) const;
  bool callingFromAdjust_ = false;
  bool chartTypeRadioGroupClicked_ = false;
};

// Fills the output tables and the chart.
void BuildBAChannelTable(GB_TADVGrid& t, int c);
void BuildBACoverageTable(GB_TADVGrid& t);
void DrawBAChannelChart(TStd3DGraph& g, int c);

// What a channel display says under its values when a projection has neither a baseline the planner types
// (that of every indicator but effective coverage, which is the tracer's own) nor a frontier for channel c:
// those baselines and what raises the frontier, on the editor's page of the channel (GBInputGapNote), per
// projection by its title. Then, as the coverage display says it (text 5246), the projections whose tracer
// of channel c has a baseline coverage the country table lacks (effective coverage's baseline), and where
// child survival takes it. Empty for the coverage display (BA_TotalFrontiersID) and when nothing is missing.
std::string BAChannelInputsNote(int c);

// What the coverage display (BA_TotalFrontiersID) says under its table: when baseline coverages the planner
// types in child survival stand for missing ones (BACoverageMissing), text 5246 and, per projection by its
// title, those interventions and the page of child survival's coverage editor that holds each; when the
// table lists interventions without a coverage of their own (shown without numbers), text 5300. Empty when
// neither.
std::string BACoverageMissingNote();

// The description lines a printed table carries: for every projection its title and file base name.
std::vector<std::string> BAPrintDescription();
