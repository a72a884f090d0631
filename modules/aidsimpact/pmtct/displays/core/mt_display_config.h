#pragma once
// What the PMTCT Display submenu holds and the configuration dialog of a PMTCT display (TMTCNForm), decided
// here without widgets.
//
// The submenu has one item per display indicator, in the indicator table's order, each carrying its id:
// ids 1, 19, 2..18 and 27. Indicator 27, the cost breakdown, opens as a pie (MTIsPieDisplay); every other
// opens through the configuration dialog into a chart or a table over the years.
//
// The dialog starts from the module's display choices (MT_TChartOptions) and stores them back on OK, so
// the next dialog opens as the last was left. Its chart type is read by position, whatever the captions.
// The year boxes are pick lists of the years of projection 1's PMTCT data; a final year before the first
// is refused with message 4631.

#include <string>
#include <vector>

#include "modules/demography/displays/core/qm_display_config.h"

struct MT_TDisplayMenuItem {
  int IndId = 0;
  std::string Caption;
};

// The items of the Display > PMTCT submenu in the current language.
std::vector<MT_TDisplayMenuItem> MTDisplayMenuItems();
// Indicator IndId opens as the pie of the cost breakdown (attribute 1).
bool MTIsPieDisplay(int IndId);

// Chart types of the display window.
constexpr int MT_ctLine = 1;
constexpr int MT_ctBar = 2;
constexpr int MT_ctHBar = 4;
constexpr int MT_ctTable = 101;

// The choices of the last OK, as the display window draws them.
struct MT_TDisplayChoice {
  int ChartType = MT_ctLine;  // 1 line, 2 bar, 4 horizontal bar, 101 table
  int Dim = 2;                // 2 flat, 3 three-dimensional
  int Interval = 1;           // 1, 5 or 10 years between points
  int FirstYear = 0;
  int FinalYear = 0;
  bool ScaleValues = false;
  bool ChartTable = false;
};

class MT_TDisplayConfig {
public:
  // The dialog of indicator IndId, from the module's display choices.
  explicit MT_TDisplayConfig(int IndId);

  int IndId;
  std::string Caption, OkText, CancelText;
  QM_TChoiceList ChartTypes;  // texts 1518, 1519, 1520, 1521, 1522, 1524
  QM_TChoiceList Intervals;   // every year, every 5 years, every 10 years
  QM_TChoiceList FirstYears;  // Caption: the label of the box
  QM_TChoiceList FinalYears;
  QM_TCheckBox ScaleValues, ChartTable;

  // The chart type at position item: the scale box is enabled for the table only, the chart-table box
  // for the line and the two vertical bars.
  void SelectChartType(int item);
  // OK: reads the choices into Choice and stores the positions as the module's display choices; false
  // (after message 4631, nothing stored) when the final year lies before the first.
  bool Accept();

  // The results of the last Accept.
  MT_TDisplayChoice Choice;

  // Shown again (a page's Configure): the years are those of the projection now, the years chosen kept
  // while offered and the last year chosen the last year again.
  void OfferYearsNow();

private:
  // The years of projection 1's PMTCT data, `firstYear` (the first when not offered) and `finalYear` (the
  // last when not offered, GB_LastYear among them) selected.
  void FillYears(int firstYear, int finalYear);
  int SelectedYear(const QM_TChoiceList& list) const;
};
