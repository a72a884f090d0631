#pragma once
// The fiscal-space displays, without widgets: the configuration (the chart options being edited and the
// lists the configuration form offers), the points of a display (year indexes and their labels), its
// caption, the table and the chart. Indicator 1 shows one financial indicator, indicator 2 one
// fiscal-space-for-health series, both for the three scenarios; indicator 3 the government, external and
// private health expenditure of one scenario.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"

constexpr int FS_ctTable = 8;

struct FS_TChartTypeItem {
  int text;
  uint8_t chartType;
  uint8_t dim;  // 0: the dimension is left as it is
};
// The chart types offered for indicator indID, in order.
const std::vector<FS_TChartTypeItem>& FSChartTypeItems(int indID);

// The configuration form's state, kept apart from its widgets.
class FS_TDisplayConfig {
public:
  // Starts from the module's chart options; options last confirmed for another indicator are reset.
  explicit FS_TDisplayConfig(int indID);

  int indID;
  FS_TChartOptRec rec;
  int intervalValue = 1;  // years between points: 1 or 5
  std::string Caption;
  std::vector<std::string> Projections, FSHTypes, FSHDataTypes, Scenarios, FinancialInds, ChartTypeItems;
  std::vector<int> FirstYears, FinalYears;  // calendar years offered
  int ChartTypeItem = 0;
  bool ShowChartTable = false, ShowFinancialInd = false, ShowFSHType = false, ShowFSHDataType = false,
       ShowScenario = false;

  // Refills the caption, the lists and the visible controls from the options.
  void Adjust();
  // The simplified form switches the indicator.
  void ResetForm(int newIndID);
  void SelectChartType(int item);
  void SelectFirstYear(int year);
  void SelectFinalYear(int year) { rec.finalYr = year; }
  void SelectInterval(int item);
  void SelectProjection(int index);
  void SelectScenario(int index) { rec.scenario = static_cast<uint8_t>(index + 1); }
  void SelectFinancialInd(int index) { rec.financialInd = static_cast<uint8_t>(index + 1); }
  void SelectFSHType(int index) { rec.FSHType = static_cast<uint8_t>(index + 1); }
  void SelectFSHDataType(int index) { rec.FSHDataType = static_cast<uint8_t>(index + 1); }
  void SetChartTable(bool on) { rec.chartTable = on; }
  // OK: the options become the module's, confirmed for this indicator.
  void Accept();

private:
  void FillLists();
  void FillFinalYears();
  void SetChartTypeItems();
};

struct FS_TDisplayPoints {
  std::vector<int> index;           // year indexes of projection 1
  std::vector<std::string> labels;  // calendar years; the first "Current (year)" when it is the first
                                    // health-system year
};
FS_TDisplayPoints FSDisplayPoints(const FS_TChartOptRec& rec, int intervalValue);
// The display window's caption.
std::string FSDisplayCaption(int indID, const FS_TChartOptRec& rec);
// Fills an output table made with CreateTable.
void FSBuildDisplayTable(GB_TADVGrid& sheet, int indID, const FS_TChartOptRec& rec, int intervalValue);
// Fills the chart.
void FSDrawDisplayChart(TStdchart& chart, int indID, const FS_TChartOptRec& rec, int intervalValue);
// The lines printed under the table: per projection its title and its file, and a blank line.
std::vector<std::string> FSPrintDescription();
