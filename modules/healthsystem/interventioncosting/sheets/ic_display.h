#pragma once
// The intervention-costing displays without widgets: what a Display item checks before anything opens,
// the configuration form's state (chart type, years, projection, delivery-channel level), the intervention
// summary table (interventions, group totals and the total by year), the drugs and staff-time tables, the
// bar chart of the six shown intervention groups and its value dialog.

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/sheets/iv_list_sheet.h"

constexpr int IC_ctBar = 2;
constexpr int IC_ctBar3D = 3;
constexpr int IC_ctTable = 8;
constexpr int IC_AllLevels = 5;

// Why the open projections cannot be shown together (text 3129 or 3131), or empty when they can.
std::string ICDisplayCheck();
// A Display item: the core's configuration of every projection (OQConfigEnteredForDisplays), the check
// (its message shown, then stop), the calculation (stop when it fails), then
// `open` shows the configuration and the display. False when it stopped before `open`.
bool ICMenuClick(int indID, const std::function<void(int indID)>& open);

// The chart type of a chart-type item text, with its dimension; anything else is the table (dim kept).
uint8_t ICChartTypeFromText(const std::string& text, uint8_t& dim);

// TICCnForm without its widgets.
class TICCnModel {
public:
  explicit TICCnModel(int indID);

  int indID;
  IC_TChartOptRec chartOptRec;
  bool callingFromAdjust = false;
  bool chartTypeRadioGroupClicked = false;

  std::string Caption;
  std::vector<std::string> ChartTypeItems;
  int ChartTypeItem = 0;
  std::vector<int> FirstYears, FinalYears;  // calendar years offered
  std::vector<std::string> Projections;     // titles of the intervention-costing projections
  std::vector<std::string> Levels;          // the four level names and "all levels"
  bool ChartTableVisible = false;
  bool LevelVisible = false;

  // The controls from the options (and the options from what the controls can hold).
  void AdjustChartOptionsAndSetControls();
  // Projections: the titles the open projections have now.
  void ListProjections();
  void ChartTypeClicked(int item);
  void FirstYearChanged(int year);
  void FinalYearChanged(int year) { chartOptRec.finalYr = year; }
  void ProjectionChanged(int index) { chartOptRec.currProj = static_cast<uint8_t>(index + 1); }
  void LevelChanged(int index) { chartOptRec.delivChanLev = static_cast<uint8_t>(index + 1); }
  void ChartTableClicked(bool on) { chartOptRec.chartTable = on; }
  // OK: the options become the module's.
  void Accept();

private:
  void SetFirstYearComboBox();
  void SetFinalYearComboBox();
  void SetChartTypeItems();
};

// The display's caption, and the chart's title (empty for indicators 5..8).
std::string ICDisplayCaption(int indID, const IC_TChartOptRec& o);
// What the page says under its values: for the additional cases and their costs at one delivery-channel
// level, what "additional" means there (text 5398); empty otherwise.
std::string ICDisplayNote(int indID, const IC_TChartOptRec& o);
std::string ICChartTitle(int indID, const IC_TChartOptRec& o);

// The value of indicator indID (1..4, 7, 8) for intervention n and year index t at the chosen level or
// summed over the levels.
double ICIndicatorValue(int p, int indID, int n, int level, int t);

// The summary table of indicators 1..4, 7 and 8 for projection currProj: the interventions of the
// current program area by year; for 1..4 then the six shown groups and their total.
class IC_TIntervSummarySheet : public IV_TInterventionListSheet {
public:
  void Create(GridData& S, int indID, const IC_TChartOptRec& o, GB_ISheetForm* F);
  // Lays the table out again for new options and fills it.
  void Refill(const IC_TChartOptRec& o);
  void Setup() override;
  void SetSSData() override;
  int LastIntervRow() const { return lastIntervRow_; }

private:
  int indID_ = 1;
  IC_TChartOptRec opts_;
  int lastIntervRow_ = 0;
};

// The tables of indicators 5 (185 drugs and supplies at the chosen level) and 6 (the 12 default staff
// types) on a plain output table made with CreateTable.
void FillICDrugsTable(GB_TADVGrid& sheet, const IC_TChartOptRec& o);
void FillICStaffTimeTable(GB_TADVGrid& sheet, const IC_TChartOptRec& o);

// The bar chart of indicators 1..4: one subset per shown group (1, 2, 3, 5, 6, 7), one point per year
// firstYr..finalYr, every active intervention added to its group's sum.
void ICDrawChart(TStdchart& chart, int indID, const IC_TChartOptRec& o, const std::string& title);
// The value dialog of a click on a bar: the group, the title, the year and the value without decimals.
TChartValueDlg ICChartValueDialog(const ChartData& d, int subset, int point);

// The lines printed under a table: per projection its title and file, then a blank line.
std::vector<std::string> ICPrintDescription();
