#pragma once
// The configuration of one HIV-vaccine display, decided here without widgets: the dialog shown before a
// display is drawn and again from its Configure button. For one indicator it offers the chart type, the
// interval, the final year, the sex, the risk groups (or prevalence categories), disaggregation, scaling
// of table values, a data table under the chart and an editable title, as the indicator's attributes and a
// few fixed id rules allow. It starts from the stored display choices shared by every HIV-vaccine display
// and on OK sets the fields the display reads and stores the choices again.
//
// The Qt dialog shows each choice as it stands here and hands the user's choices back: SelectChartType and
// SelectSex when those change (they switch and refill what depends on them), SelectItem for the list, the
// other choices directly in the fields; Accept on OK.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "modules/demography/displays/core/qm_display_config.h"

// Chart types of a display.
constexpr int HV_ctLine = 1;
constexpr int HV_ctBar = 2;
constexpr int HV_ctHBar = 4;
constexpr int HV_ctTable = 101;
constexpr int HV_ctSummary = 102;

// The indicators drawn from a comparison of a base and a vaccine projection (averted outputs and their
// costs), the indicators with one curve per risk group, and those whose projection the user chooses.
bool HVIsComparisonIndicator(int IndId);  // 15 to 18, 20, 21
bool HVIsAllRiskIndicator(int IndId);     // 23 to 27, 29
bool HVIsSelProjIndicator(int IndId);     // 13, 23 to 27

// What a display is drawn from: the configuration's fields after OK.
struct HV_TDisplayChoices {
  int FFinalYear = 0;  // the chosen final year (calendar year)
  uint8_t IndId = 0;
  uint8_t FChartType = HV_ctLine;  // 1 line, 2 bar, 4 horizontal bar, 101 table, 102 summary table
  uint8_t FSex = 0;                // 0 both sexes, 1 male, 2 female
  uint8_t FDim = 2;                // 2 flat, 3 three-dimensional (kept for the tables)
  uint8_t FInterval = 1;           // years between shown points: 1, 5 or 10
  bool FDisAg = false;             // shown apart by risk group: the box checked and the table chosen
  bool FScaleValues = false;
  bool FChartTable = false;
  GB_TByteSet FSelSet;  // the risk groups (1..10) or categories (11: all adults of the sex) chosen
  std::string Title;    // the title the display starts from
};

// The list of risk groups or categories.
struct HV_TSelectionList {
  std::string Caption;
  std::vector<std::string> Items;
  std::vector<bool> Selected;
  bool MultiSelect = true;
  bool Visible = false;
  bool Enabled = true;
  int ItemIndex = -1;  // the current item
  int Count() const { return static_cast<int>(Items.size()); }
  bool AnySelected() const;
};

class HV_TDisplayConfig : public HV_TDisplayChoices {
public:
  // Sets the dialog up for indicator IndId (years and groups of projection 1) from the stored choices.
  explicit HV_TDisplayConfig(int IndId);

  std::string Caption, TitleLabel, OkText, CancelText;
  QM_TChoiceList ChartTypes;  // six items, or the single table item (22) or summary item (28)
  QM_TChoiceList Intervals;   // 1, 5 and 10 years
  QM_TChoiceList FinalYears;  // Caption: the label of the list; the years of projection 1
  QM_TChoiceList Sexes;       // both sexes, male, female
  QM_TCheckBox ScaleValues, ChartTable, DisAg;
  HV_TSelectionList List;

  // The chart-type item chosen: the table (and the summary) enables scaling and disaggregation and lets the
  // list take several items; a chart disables them and, for an indicator whose groups are shown apart,
  // lets the list take one item; the data-table box follows the line and vertical-bar items.
  void SelectChartType(int item);
  // The sex item chosen: the list of an indicator by risk group (or of the prevalence comparison) is
  // filled again for that sex, with its first item current (and every item chosen where all are shown).
  void SelectSex(int item);
  // Selects or deselects a list item; in a single-selection list the item chosen is the only one.
  void SelectItem(int item, bool selected);

  // OK: false after a message when the list is shown with no item chosen (the dialog stays open);
  // otherwise the fields are read from the dialog and the stored display choices rewritten.
  bool Accept();
  // Shown again (a page's Configure): the final years are those of the projection now, the year chosen
  // kept while offered and the last year chosen the last year again.
  void OfferYearsNow();

private:
  void FillList();
  void FillFinalYears(int remembered);
  void SetMultiSelect(bool multi);
  bool IsTableItem(int item) const;
  GB_TByteSet attrs_;
  std::vector<int> chartTypeTexts_;  // the text of each chart-type item, which decides its type
  bool chartTypeFixed_ = false;      // the chart type (and its data table) cannot be changed
};
