#pragma once
// The configuration of one demography display: the dialog shown before a display is drawn and again from
// its Configure button, decided here without widgets. It starts from the module's current display options
// (GetQMChartOptions), offers the chart types, years, step, area, sex, the ages of the single-age display
// and the two projections of a pyramid as the display allows them, checks the entries on OK and stores
// valid ones as the module's current options, so that the next display starts from the last choices.
//
// The Qt dialog shows each list and check box as it stands here and reports the user's choices back:
// SelectChartType and SelectFirstYear when a selection changes (they refill what depends on it), the other
// selections and the two age texts directly in the fields; Accept on OK.
//
// Two choices that a display does not offer are not taken from an earlier display: a display without a sex
// choice is drawn for both sexes (its values are held there) and one without an area choice for the whole
// area; the module keeps the user's last sex and area for the next display that offers them.

#include <string>
#include <vector>

#include "modules/demography/engine/qm_indicators_table.h"

// ---- Display-id sets
// ---------------------------------------------------------------------------------------

// Displays shown only as a table: 16, 31, 41, 54, 67, 80, 91, 97, 103, 104.
bool QMIsTableOnlyDisplay(int IndId);
// Displays by age group, shown as a table or a population pyramid: 20, 28, 35, 37, 40.
bool QMIsAgeDisplay(int IndId);
// Displays with a sex choice.
bool QMIsDisplayBySex(int IndId);
// Displays of women only (8 to 12): described as female whatever sex is set.
bool QMIsFemaleDisplay(int IndId);

// ---- Chart types
// -------------------------------------------------------------------------------------------

constexpr int QM_ctLine = 1;
constexpr int QM_ctBar = 2;
constexpr int QM_ctBar3D = 3;
constexpr int QM_ctHBar = 4;
constexpr int QM_ctHBar3D = 5;
constexpr int QM_ctYearTable = 101;       // table by years
constexpr int QM_ctPyramidPercent = 102;  // population pyramid in percent
constexpr int QM_ctPyramidNumbers = 103;  // population pyramid in numbers
constexpr int QM_ctTable = 104;           // table of an age display or of a table-only display

// ---- The dialog
// --------------------------------------------------------------------------------------------

// A radio group or drop-down list: its items and the selected one (-1: none).
struct QM_TChoiceList {
  std::string Caption;
  std::vector<std::string> Items;
  int ItemIndex = -1;
  bool Enabled = true;
  bool Visible = true;
  int Count() const { return static_cast<int>(Items.size()); }
};

struct QM_TCheckBox {
  std::string Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
};

class QM_TDisplayConfig {
public:
  // Sets the dialog up for display IndId from the module's current options.
  explicit QM_TDisplayConfig(int IndId);

  int IndId;
  // Year step in year indices: 1, 2, 5 or 10 (set by ReadOptions).
  int IntervalValue = 1;
  QM_TChartOptions ChartOptions;

  std::string Caption, OkText, CancelText;
  QM_TChoiceList ChartTypes;  // ChartOptions.ChartType follows its selection (SelectChartType)
  QM_TChoiceList Intervals;
  QM_TChoiceList Regions;
  QM_TChoiceList Sexes;
  QM_TChoiceList FirstYears;  // Caption: the label of the list
  QM_TChoiceList FinalYears;
  QM_TCheckBox ScaleValues, ChartTable, DisAg;
  // The age range of display 30 (shown only for it).
  bool AgesVisible = false;
  std::string LowAgeLabel, HighAgeLabel, OldAgeLabel;
  std::string LowAgeText = "0", HighAgeText = "80";
  // The projections of the two pyramid halves (shown for a pyramid with three or more projections open).
  QM_TChoiceList LeftPyramid, RightPyramid;

  // Display 104 offers the years 2000 to 2010 of projection 1; false when it has none of them, and then
  // nothing can be displayed.
  bool HasYears() const { return !FirstYears.Items.empty(); }
  // The message shown for a display that has no year to show.
  static std::string NoYearsText();
  // Shows it: information, not an error, since nothing failed (caption text 1494).
  static void ShowNoYears();

  // The chart type chosen: ChartOptions.ChartType (and Dim for the charts) follow, and the controls that
  // depend on it are enabled, shown or hidden.
  void SelectChartType(int item);
  // The first year chosen: the final-year list is filled again from it, keeping its year where it can.
  void SelectFirstYear(int item);

  // Reads the entries into ChartOptions and IntervalValue; false, after its message, when the ages of
  // display 30 are not whole numbers in 0..80 with the high age not below the low age, or when its table
  // of single ages for several projections would need more rows than a table holds.
  bool ReadOptions();
  // OK: ReadOptions, and valid options become the module's current ones. False keeps the dialog open.
  bool Accept();

  // Projection p has been closed: the pyramid halves list the projections still open and keep theirs in
  // its new slot; a half that showed p takes the first (left) or second (right) open, both halves the
  // projections left when two or fewer are.
  void ForgetProjection(int p);
  // Shown again (a page's Configure): the years and the pyramid halves' projections are those of now, the
  // years chosen kept while offered (the last year chosen the last again) and each half its projection.
  void OfferNow();

  // Year indices of the chosen first and final years (after ReadOptions).
  int FirstIdx() const;
  int FinalIdx() const;

private:
  void FillChartTypes();
  void FillFirstYears();
  void FillFinalYears();
  void ListPyramidProjections();
  int SelectedYear(const QM_TChoiceList& list) const;
  std::vector<int> chartTypeOfItem_;
  int lastYear_ = 0;  // last year of projection 1
};
