#pragma once
// One HIV-vaccine display drawn into the chart and table models its page shows: an indicator of every
// open HIV-vaccine projection as a chart (one series per projection) or a table (with the difference of
// two projections); an averted output of the vaccine projection against its base; the calculated against
// the observed prevalence of one projection (a line and points); one curve per risk group of one
// projection; a table with a column per risk group and their total; the summary table; the cost table. The
// page (a Qt form) makes the chart and the table, hands them here, shows the view View() names with
// Caption(), and forwards its Print, Copy and Copy all.
//
// Years are those of projection 1 up to the final year chosen; with an interval b the years shown are the
// first year and every b-th year after it. A chart divides its values by the power of 1000 that
// GetScaleText chooses from the largest value shown and names the unit on its value axis; a table does so
// only when scaling was chosen, and its caption then ends with the unit. Charts over the years start one
// year after the first (the model's starting year has no flows); each point is labelled with the year
// whose value it shows.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/displays/core/hv_display_menu.h"

enum class HV_TDisplayView { Chart, Table };

class HV_TDisplay {
public:
  // The table must be made already (CreateTable); the display clears it at every drawing.
  HV_TDisplay(const HV_TDisplayTarget& Target, TStdchart& Chart, GB_TADVGrid& Table);
  HV_TDisplay(const HV_TDisplay&) = delete;
  HV_TDisplay& operator=(const HV_TDisplay&) = delete;

  // Draws the display anew from a configuration's fields, under the title they hold.
  void Draw(const HV_TDisplayChoices& Choices);

  int IndId() const { return target_.IndId; }
  const HV_TDisplayTarget& Target() const { return target_; }
  HV_TDisplayView View() const { return view_; }
  // The page's caption: text 1568 until drawn, then the display's title.
  const std::string& Caption() const { return caption_; }
  // Said under the display: for the comparison with the observed prevalence where nothing observed is
  // entered, that none is and where it is entered (text 5263); then the inputs its values need that a
  // projection has not entered, and where they are entered (GBInputGapNote): the vaccine coverage for the
  // vaccinations, with the cost per new vaccination for their costs, the interventions' coverage and unit
  // costs, the AIDS impact's costs of treatment and the support functions' percentages for the cost table
  // (lead text 5393: some or all of its rows), the percent of adults in need of ART receiving it for those
  // receiving it; then, when a projection it shows has a model without contact inputs
  // (HVHasContactInputs), whose values are then all without infections: text 4978, those projections'
  // names, text 4979. Empty otherwise, and until drawn. The page prints it with the table.
  const std::string& Note() const { return note_; }

  // The lines printed under a table, after the page's note: each open projection's title and file, and a
  // blank line.
  std::vector<std::string> GetPrintDescription() const;
  // The projections a display of chosen projections shows (a comparison's two, or the one of the
  // prevalence comparison and the curves per risk group); empty for a display of every open projection.
  std::vector<int> ChosenProjections() const;
  // Projection p has been closed: the projections of the display take their new slots. False when it
  // showed p as one of its chosen projections, or no projection is left.
  bool ForgetProjection(int p);

  // Print, Copy and Copy all of the page: of the table when it is shown, else of the chart.
  void Print();
  void Copy();
  void CopyAll();

private:
  void ShowIndicator();
  void ShowDisaggregated();
  void ShowTable(const HV_TValueMatrix& values, float divisor);
  void ShowChart(const HV_TValueMatrix& values, const std::string& scaleText, float divisor);
  void ShowPrevalenceFitChart();
  void ShowAllRiskChart();
  void ShowDisaggregatedTable(const std::vector<int>& members, const std::vector<HV_TValueMatrix>& values,
                              float divisor);
  void FillTotalColumn(int p, int firstRow, int lastRow, int columns);
  void ChartSettings();
  // The projections whose values the display shows.
  std::vector<int> ShownProjections() const;
  void SetNumberFormat(float divisor, double largest);
  // n: the year index of the final year chosen; the number of years shown at the interval.
  int FinalIndex() const;
  int Steps() const { return (FinalIndex() - 1) / choices_.FInterval + 1; }
  int YearIndexOfStep(int r) const { return 1 + choices_.FInterval * (r - 1); }

  HV_TDisplayTarget target_;
  TStdchart& chart_;
  GB_TADVGrid& table_;
  HV_TDisplayChoices choices_;
  int projections_ = 0;
  HV_TDisplayView view_ = HV_TDisplayView::Chart;
  std::string title_;
  std::string caption_;
  std::string note_;
  bool ofSelProj_ = false;        // drawn for the chosen projection alone
  bool nothingObserved_ = false;  // the comparison with the observed prevalence found none entered
};

// The members 1..10 of a selection, in ascending order.
std::vector<int> HVSelectedGroups(const GB_TByteSet& selection);
// Turns a drawn table into an empty one, ready for the next drawing: merges split, texts cleared.
void HVClearTable(GB_TADVGrid& Table);
