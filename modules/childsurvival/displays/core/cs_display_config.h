#pragma once
// The configuration of one child-survival display: what the configuration dialog offers for an indicator
// (chart kinds, years, interval, age group, pie grouping, projection, table options), decided here without
// widgets. It starts from the program's stored display configuration (GetCSChartOptions), so the last
// choices carry over from one display to the next, keeps the stored configuration in step whenever it
// brings its lists in line with the options (AdjustChartOptionsAndSetControls), and stores its options
// again on OK (Accept).
//
// The Qt dialog shows each list and check box as it stands here and hands the user's choices to the Select
// and Check operations, each of which brings the rest of the dialog in line; it then shows the lists again
// with the widgets' signals blocked.
//
// The quick-entry editor keeps one of these with its own display window: it changes the indicator with
// SetIndicator and refills the projection list with SetupProjCB after it opened its comparison projection.
//
// Two choices beyond the dialog's first form: indicator 1 offers its table by age group or by single year
// of age (CohortOrYear) in the age-group list, and indicator 23 offers the projection whose ranking it
// draws.

#include <string>
#include <vector>

#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/demography/displays/core/qm_display_config.h"

// Chart kinds (CS_TChartOptions::ChartType); 0 = not chosen yet. Bars keep their flat or 3-D look in Dim.
constexpr int CS_ctLine = 1;
constexpr int CS_ctBar = 2;
constexpr int CS_ctHBar = 4;
constexpr int CS_ctTable = 8;
constexpr int CS_ctPie = 9;
constexpr int CS_ct3D = 10;

// The ranking of interventions by their reduction of mortality: a bar chart or a table of one projection.
constexpr int CS_RedMortIntervIndicator = 23;

class CS_TDisplayConfig {
public:
  // The dialog for indicator Id from the stored configuration; the data table under a chart starts off.
  explicit CS_TDisplayConfig(int Id);

  int IndId;
  // The year step of the interval chosen: 1, 5 or 10 years.
  int IntervalValue = 1;
  CS_TChartOptions ChartOptions;
  // The age group before the dialog set it for indicator 18 (0 when it moved all ages to the first group,
  // which the display puts back afterwards), or the user's last age choice.
  int OldAgeCohort = 0;

  std::string Caption, OkText, CancelText;
  QM_TChoiceList ChartTypes;  // radio group
  QM_TChoiceList Intervals;   // radio group
  QM_TChoiceList FirstYears;  // Caption: the list's label (the year of the pie for a pie)
  QM_TChoiceList FinalYears;
  QM_TChoiceList Groupings;    // the pie's grouping of small slices, 0 to 5 %
  QM_TChoiceList Projections;  // the projection of the single-projection views
  QM_TChoiceList AgeCohorts;   // age group (or, for indicator 1, the kind of table)
  QM_TCheckBox ScaleValues;    // never shown; keeps the stored value
  QM_TCheckBox ChartTable, ShowAllInter;

  // The quick-entry editor's indicator list: another indicator, the caption and the lists with it.
  void SetIndicator(int Id);
  // Brings the texts (in the language loaded now) and every list in line with ChartOptions and the
  // indicator, and stores ChartOptions as the program's display configuration.
  void AdjustChartOptionsAndSetControls();
  // The titles of the projections with child-survival data, CurrentProj selected.
  void SetupProjCB();

  // The user's choices.
  void SelectChartType(int item);
  void SelectFirstYear(int item);
  void SelectFinalYear(int item);
  void SelectAgeCohort(int item);
  void SelectInterval(int item);
  void SelectGrouping(int item);
  void SelectProjection(int item);
  void CheckScaleValues(bool checked);
  void CheckChartTable(bool checked);
  void CheckShowAllInter(bool checked);
  // OK: the options become the program's display configuration.
  void Accept();

  // The chart kind of the selected item (table when none is selected).
  int ChartTypeCode() const;
  bool HasAttribute(int a) const { return attributes_.Contains(a); }
  // The dialog's caption for indicator Id.
  static std::string CaptionOf(int Id);

private:
  struct Kind {
    int Text;
    int Code;
    int Dim;  // 0: the look stays
  };
  void SetTexts();
  void Adjust(bool fromChartTypeClick);
  void ShowAllOptionControls();
  void SetupAgeCohortCB();
  void SetChartTypeItems();
  void TakeChartType(int item);
  void SetupFirstYearComboBox();
  void SetupFinalYearComboBox();
  // The choices become the module's last ones, the final year as remembered.
  void StoreOptions() const;
  void SetControlVisibility();
  void SetupInterval();
  static int SelectedYear(const QM_TChoiceList& list);

  CS_ByteSet attributes_;
  std::vector<Kind> kinds_;
  // Set while OldAgeCohort holds the all-ages choice the dialog replaced for indicator 18.
  bool keepOldAge_ = false;
  // The final year chosen, as remembered (GBRememberFinalYear): kept while a shorter projection does not
  // offer it.
  int finalYearKept_ = 0;
};
