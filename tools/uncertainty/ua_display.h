#pragma once
// What the uncertainty results display draws, UI-free: the lower bound, median and upper bound of one
// indicator by year as a chart or a table, or a table of all 21 result indicators (one year, or every year
// side by side); and the rules of the analysis window's buttons. Values that are not estimated (the AIDS
// orphans of the projection's first years, UAFirstEstimatedYearIdx) are not shown: a chart or table of one
// indicator starts after them, the tables of all indicators leave their cells empty.
//
// The display page (a Qt form) makes the chart and the table, hands them here, shows the view View() names
// under Caption() (and the year box while YearBoxVisible()), and forwards its Print, Copy and Copy all.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "platform/core/array.h"
#include "tools/uncertainty/ua_display_config.h"

enum class UA_TDisplayView { Chart, Table };

class UA_TDisplay {
public:
  // The table must be made already (CreateTable); the display clears it at every drawing.
  UA_TDisplay(TStdchart& Chart, GB_TADVGrid& Table);
  UA_TDisplay(const UA_TDisplay&) = delete;
  UA_TDisplay& operator=(const UA_TDisplay&) = delete;

  // Draws the display anew from the configuration's fields. YearIdx is the year index (1..FinalIndex of
  // slot 1) of the table of all indicators for one year.
  void Draw(const UA_TDisplayChoices& Choices, int YearIdx);
  // The year box changed: the table of one year is drawn for year index YearIdx.
  void ShowYear(int YearIdx);

  UA_TDisplayView View() const { return view_; }
  const std::string& Caption() const { return caption_; }
  bool YearBoxVisible() const { return choices_.FIndId == UA_YearTableId; }
  // The years of slot 1 for the year box, and the one it starts at: the current calendar year when listed,
  // else the first.
  static std::vector<std::string> YearBoxItems();
  static int YearBoxStart(int currentYear);

  // The lines printed under a table: the projection's title and file, and a blank line.
  std::vector<std::string> GetPrintDescription() const;

  // The parts, as their names say; public for the tests.
  void ShowUAIndicator(int id, int chartType, bool chartTable, bool scale, int interval, int finalYear,
                       int dim);
  void ShowUASummaryTable(int id, int yearIdx, int finalYear);

private:
  // The year indexes first, first + interval, ... up to n.
  void ShowUAChart(const plat::ArrayN<float, 2>& values, int first, int n, int interval,
                   const std::string& scaleText, float divisor, int chartType, bool chartTable, int dim);
  void ShowUATable(const plat::ArrayN<float, 2>& values, int id, int first, int n, int interval,
                   float divisor);
  void ShowUAYearTable(int yearIdx);
  void ShowUAAllYearsTable(int finalYear);
  void ClearTable();

  TStdchart& chart_;
  GB_TADVGrid& table_;
  UA_TDisplayChoices choices_;
  UA_TDisplayView view_ = UA_TDisplayView::Chart;
  std::string caption_;
};

// The state of the analysis window's controls.
struct TUAButtonStates {
  bool Process = false, Display = false, Export = false, OK = true, CurveFile = true, Grid = true;
  bool ShowProgress = false;
  std::string HQNLab;        // the curve file, or text 1307
  std::string TotalRuntime;  // the last run time while the results are valid
};
TUAButtonStates UAButtonStates(bool inProcess);

// The iteration box: a whole number 1..1000 is taken into slot 1; any change makes the results stale.
// Answers whether the text was valid.
bool UAIterationTextChanged(const std::string& text);

// Takes `file` as the curve file of slot 1 when its years cover the analysis (a notice when it covers
// more); otherwise shows why and changes nothing. True when taken.
bool UASelectCurveFile(const std::string& file);
