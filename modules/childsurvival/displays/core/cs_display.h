#pragma once
// One child-survival display drawn into the models its window shows: a line or bar chart of every
// projection (the under-five mortality rate with its reference value at 2015), a table by years or a
// summary table, a pie of one projection and year with its year buttons, a 3-D graph of one projection,
// or the ranking of interventions by the reduction of mortality as a bar chart or a table. The window (a
// Qt form, in the main window's pager or in the quick-entry editor) makes the graph, pie and 3-D controls
// and the table, hands them here, shows what Controls() says with Caption(), and forwards its projection
// list, year buttons, Print, Copy and Copy all.
//
// The display draws from its own configuration dialog's options, taken when it is drawn (Drawn()): a
// later change of the program's stored configuration by another display does not reach it. Only
// projections that have child-survival data are drawn; a view whose projection was closed since shows the
// no-data label instead. Nothing is calculated here: the values are the results the calculation left.

#include <memory>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_graph3d.h"
#include "grid/chart_pie.h"
#include "grid/chart_std.h"
#include "modules/childsurvival/displays/core/cs_display_config.h"
#include "modules/childsurvival/displays/core/cs_display_values.h"

// The field width and decimals of a value in the ranking chart's value dialog: whole numbers without
// decimals, others with two, in 3 x trunc(log10 |v| / 3) characters (3 more with decimals), so 2500 shows
// as "2500" and 12.5 as "12.50".
void GetValueFormat(double Value, int& Width, int& Decimals);

// The ranking's bar chart: a click on a bar opens the value dialog with the intervention's name and the
// projection drawn.
class TRedMortIntervChart : public TStdchart {
public:
  using TStdchart::TStdchart;
  // The projection the chart draws.
  int Proj = 1;
  void DataHotSpot(GB_TChartControl& Sender, bool DblClick, int SubsetIndex, int PointIndex) override;
};

// What the window shows.
struct CS_TViewControls {
  bool Chart = false;    // the 2-D graph
  bool Table = false;    // the table
  bool Pie = false;      // the pie (only when its year has values)
  bool Graph3D = false;  // the 3-D graph
  bool NoData = false;   // the no-data label (NoDataText)
  bool RedMortIntervLab = false;
  bool BottomPanel = false;
  bool NotePanel = false;    // the note on falling or unchanged coverage
  bool PiePanel = false;     // the projection list
  bool PrevNext = false;     // the pie's year buttons
  bool ExpertPanel = false;  // Close and Configure (not in quick entry)
};

enum class CS_TDisplayView { Chart, Table, Pie, Graph3D };

class CS_TDisplay {
public:
  // Easy: the quick-entry editor's window (no Close or Configure). The table must be made already
  // (CreateTable). The display keeps the references; they must outlive it.
  CS_TDisplay(bool Easy, CS_TDisplayConfig& Config, GB_TChartControl& Graph, GB_TChartControl& Pie,
              GB_TChartControl& Graph3D, GB_TADVGrid& Table);
  ~CS_TDisplay();
  CS_TDisplay(const CS_TDisplay&) = delete;
  CS_TDisplay& operator=(const CS_TDisplay&) = delete;

  // The projection list: the titles of the projections with child-survival data, the drawn one selected.
  void SetProjCB();
  // Draws the view of the configuration dialog's options.
  void DisplayIndicator();
  // Another projection for the single-projection views (pie, 3-D graph, ranking table).
  void ProjCBChange(int item);
  // The projections drawn: the one of a single-projection view (the pie, the 3-D graph, the ranking as a
  // table or a chart), else every open one (empty).
  std::vector<int> ShownProjections() const;
  // Projection p has been closed: the projection of the single-projection views takes its new slot
  // (projection 1 when it was p). False when the view drawn showed p alone, or no projection is left.
  bool ForgetProjection(int p);
  // The pie's year buttons: true when the year shown changed.
  bool NextBtnClick();
  bool PrevBtnClick();

  // Print of the table or the 2-D chart; false for the other views, which the window prints as a picture.
  bool Print();
  void Copy();
  void CopyAll();
  // The lines printed under a table: title and file of each projection.
  std::vector<std::string> GetPrintDescription() const;

  bool Easy() const { return easy_; }
  int IndId() const { return indId_; }
  CS_TDisplayView View() const { return view_; }
  const CS_TViewControls& Controls() const { return controls_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Title() const { return title_; }
  const std::string& NoDataText() const { return noDataText_; }
  const std::string& NoteText() const { return noteText_; }
  const std::string& RedMortIntervText() const { return redMortIntervText_; }
  const CS_TChartOptions& Drawn() const { return drawn_; }
  int CurPiYear() const { return curPiYear_; }
  QM_TChoiceList Projections;

  // The 2-D chart's wrapper: a TRedMortIntervChart for indicator 23 (then STDChart() is null), a
  // TStdchart otherwise. Made again when the indicator changes between those (the quick-entry editor).
  TStdchart& Chart() { return *chart_; }
  TStdchart* STDChart() { return ranking_ ? nullptr : chart_.get(); }
  TRedMortIntervChart* RedMortIntervChart() { return ranking_; }
  TStdPieChart& PieChart() { return *pie_; }
  TStd3DGraph& Graph3D() { return *graph3D_; }
  GB_TADVGrid& Table() { return table_; }

private:
  void MakeChartWrapper(int id);
  bool Has(int a) const { return attributes_.Contains(a); }
  bool SingleProjection() const;
  bool Present(int p) const;
  void ShowViewControls();
  void ShowNoData(const std::string& text);
  std::string BuildTitle() const;
  void DrawValues(int y1, int y2);
  void DrawLineBarChart(const GB_TChartData& values, int y2, int y1, const std::string& scaleText,
                        float divisor);
  void DrawU5MRChart(const GB_TChartData& values, int y2, int y1, const std::string& scaleText,
                     float divisor);
  void SetupYearChart(int y2, int y1, int subsets, const std::string& scaleText);
  void DrawRedMortIntervChart();
  void RefreshRedMortIntervTable();
  void FillYearTable(const GB_TChartData& values, int y2, int y1, float divisor);
  void SetupPieChart();
  void DrawPieChart();
  void Draw3DGraph();
  int Points(int y1, int y2) const { return (y2 - y1) / step_ + 1; }

  bool easy_;
  CS_TDisplayConfig& config_;
  GB_TChartControl& graph_;
  GB_TADVGrid& table_;
  std::unique_ptr<TStdchart> chart_;
  TRedMortIntervChart* ranking_ = nullptr;  // chart_ when it is the ranking's
  std::unique_ptr<TStdPieChart> pie_;
  std::unique_ptr<TStd3DGraph> graph3D_;
  CS_PCalcPiResult calcPiValue_;

  int indId_ = 0;
  CS_ByteSet attributes_;
  CS_TChartOptions drawn_;
  int step_ = 1;
  int projections_ = 0;
  int curPiYear_ = 1;
  CS_TDisplayView view_ = CS_TDisplayView::Chart;
  CS_TViewControls controls_;
  std::string caption_, title_, noDataText_, noteText_, redMortIntervText_;
};

// Deaths are prevented only where coverage changes: true when some intervention's coverage of projection p
// (any age group) differs, in some year after the impact base year up to year index Last, from its
// coverage in the impact base year.
bool CSCoverageChanges(int p, int Last);
// For the displays of deaths prevented (in total, by cause and by intervention, of children and of
// mothers) and the reduction in mortality by intervention: text 5204, where coverage is entered, and the
// titles of those of `Projections` (the projections the view shows) whose coverage does not change up to
// year index Last (so every value is 0); empty for the other displays and when every projection's coverage
// changes.
std::string CSUnchangedCoverageNote(int IndId, const std::vector<int>& Projections, int Last);
// What a display's numbers count and where they come from: for deaths prevented, the impact base year they
// are counted from (and, for children, that they are not the difference between the child deaths of two
// projections: the children saved stay in the projection); for maternal deaths and the maternal mortality
// ratio, child survival's own ratio and where it is entered; for abortions, child survival's abortion ratio
// or family planning's abortions, as each of `Projections` (those the view shows) chooses. Empty for the
// other displays.
std::string CSSourceNote(int IndId, const std::vector<int>& Projections);
