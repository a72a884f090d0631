#pragma once
// The configuration of a population-impact display (the dialog TXWCNForm), decided here without widgets:
// chart or table and which chart, the year step, the first and final year (pick lists of projection 1's
// years), the scaling of a table and the data table under a chart.
//
// It starts from the module's chart options (the choices last accepted in any population-impact display)
// and stores them back on OK, so the next display opens as the last was left; Cancel stores nothing. The
// chart type is read by position, whatever the captions say. The data-table box starts unchecked every
// time; the scale box counts only while a table is chosen (otherwise the stored choice stays).
//
// The Qt dialog shows each list and box as it stands here and reports the user's choices back:
// SelectChartType and SelectFirstYear when a selection changes (they update what depends on it), the other
// selections and checks directly in the fields; Accept on OK.

#include <string>

#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/populationimpact/data/xw_chart_options.h"

constexpr int XW_ctLine = 1;
constexpr int XW_ctBar = 2;
constexpr int XW_ctHBar = 4;
constexpr int XW_ctTable = 101;
// The position of the table among the chart-type items.
constexpr int XW_TableItem = 5;

class XW_TDisplayConfig {
public:
  // The dialog of indicator Ind of sector Sec, from the module's chart options.
  XW_TDisplayConfig(int Sec, int Ind);

  int SecId = 0;
  int IndId = 0;
  int IntervalValue = 1;  // the year step in years (1, 5 or 10), set on OK
  XW_TChartOptions ChartOptions;

  std::string Caption, OkText, CancelText;
  QM_TChoiceList ChartTypes;  // line, bar, 3-D bar, horizontal bar, 3-D horizontal bar, table
  QM_TChoiceList Intervals;   // every year, every 5 years, every 10 years
  QM_TChoiceList FirstYears;  // Caption: the label of the list
  QM_TChoiceList FinalYears;
  QM_TCheckBox ScaleValues, ChartTable;

  // The chart-type item chosen: the scale box is enabled for the table only, the data-table box for the
  // line and the vertical bars only.
  void SelectChartType(int item);
  // The first year chosen: the final-year list runs from it to projection 1's final year again, keeping
  // the final year chosen before when it is still listed, else on its last year.
  void SelectFirstYear(int item);
  // Reads the choices into ChartOptions and IntervalValue.
  void ReadOptions();
  // OK: ReadOptions, and the choices become the module's chart options.
  void Accept();
  // Shown again (a page's Configure): the years are those of the projection now, the years chosen kept
  // while offered and the last year chosen the last year again.
  void OfferYearsNow();

  // The years chosen in the two lists (0 when a list is empty).
  int FirstYear() const;
  int FinalYear() const;

private:
  void FillCtypeRadioGroup();
  void FillFirstYrComboBox();
  void FillFinalYrComboBox();
};
