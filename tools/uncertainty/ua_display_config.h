#pragma once
// The configuration of the uncertainty results display, decided here without widgets: the dialog shown
// before the display is drawn and again from its Configure button. It offers one indicator of the 23 (ids
// 22 and 23 are the tables of all indicators), the chart kind or the table, the year interval, the final
// year, scaling of table values, a data table under the chart and the confidence interval, and its Sort
// rebuilds the full sorted runs after a ".UA" file was read, so that another interval can be chosen. It
// starts from the remembered display configuration (UA_TChartOptions) and on OK sets the fields the
// display reads, stores the confidence interval in slot 1 and remembers the choices.
//
// The Qt dialog shows each choice as it stands here and hands the user's choices back: SelectChartType and
// SelectIndicator when those change, the final year, the check boxes and the interval text directly in the
// fields; Sort and Accept for the buttons.

#include <cstdint>
#include <string>

#include "framework/gb_types.h"
#include "modules/demography/displays/core/qm_display_config.h"

// Chart kinds of the display.
constexpr int UA_ctLine = 1;
constexpr int UA_ctBar = 2;
constexpr int UA_ctHBar = 4;
constexpr int UA_ctTable = 101;

// The two indicators that select a table of all 21 result indicators.
constexpr int UA_YearTableId = 22;      // one year, chosen in the display's year box
constexpr int UA_AllYearsTableId = 23;  // every year side by side

// What the display is drawn from: the dialog's fields after OK.
struct UA_TDisplayChoices {
  int FFinalYear = 0;              // last calendar year shown
  uint8_t FIndId = 1;              // indicator id 1..23
  uint8_t FChartType = UA_ctLine;  // 1 line, 2 bar, 4 horizontal bar, 101 table
  uint8_t FDim = 2;                // 2 flat, 3 three-dimensional
  uint8_t FInterval = 1;           // 1, 5 or 10 years between shown years
  bool FDisAg = false;             // not used
  bool FScaleValues = false;       // a table's values in thousands, millions ...
  bool FChartTable = false;        // the data table under the chart
  GB_TByteSet FSelSet;             // always empty
};

class UA_TDisplayConfig : public UA_TDisplayChoices {
public:
  // Sets the dialog up over the years of slot 1 from the remembered configuration.
  UA_TDisplayConfig();

  std::string OkText, CancelText, SortText;
  QM_TChoiceList ChartTypes;  // line, bar, 3-D bar, horizontal bar, 3-D horizontal bar, table
  QM_TChoiceList Intervals;   // every year, every 5 years, every 10 years
  QM_TChoiceList FinalYears;  // Caption: the label of the list
  QM_TChoiceList Indicators;  // Caption: the label of the list; ids 1..23 in id order
  QM_TCheckBox ScaleValues, ChartTable;
  std::string ConfLabel;     // "Confidence interval (%)"
  std::string ConfText;      // the interval as the user typed it
  bool ConfEnabled = false;  // only while slot 1 holds full sorted runs

  // Text 1534, then the name of the chosen indicator.
  std::string Caption() const;
  // The chart kind chosen: the table enables scaling; the horizontal bars and the table disable the data
  // table under the chart.
  void SelectChartType(int item);
  // The indicator chosen: the tables of all indicators (ids 22 and 23) force the table, every year and the
  // last year, and lock the other choices; any other indicator unlocks them and starts from the line chart.
  void SelectIndicator(int item);
  // Rebuilds the sorted runs of slot 1 from its iterations and enables the interval.
  void Sort();
  // OK: false, after message 1355, when the interval is not a number from 0 to 100 (the dialog stays open);
  // otherwise the interval goes into slot 1, the fields are read and the choices remembered.
  bool Accept();

  // The id of the indicator item chosen.
  int IndicatorId() const { return Indicators.ItemIndex + 1; }
  static bool IsSummaryTable(int id) { return id == UA_YearTableId || id == UA_AllYearsTableId; }
};

// The bound titles of chart subsets and table columns for confidence interval ci: "Lower bound 2.50%",
// "Median 50%", "Upper bound 97.50%" (kind 1, 2, 3).
std::string UABoundTitle(int kind, float ci);
