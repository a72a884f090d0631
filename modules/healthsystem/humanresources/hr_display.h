#pragma once
// What the human-resources displays decide without a widget: the Display submenu (five sections), the
// checks of a click on an indicator before the calculation runs, the configuration form's state
// (THRCnForm without its widgets) and the display drawn into an output table or, for indicator 12, a line
// chart: the generic table (a column per shown year, rows per staff type and projection), table A
// (attrition rates), table B (additional staff needed) and table C (in-service training costs).

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_data.h"
#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/demography/displays/core/qm_display_menu.h"
#include "modules/healthsystem/humanresources/hr_data.h"

constexpr uint8_t HR_ctLine = 1;
constexpr uint8_t HR_ctTable = 8;

std::vector<QM_TDisplayMenuGroup> HRDisplayMenuGroups();

// The first reason the open projections cannot be shown together (texts 3130, 3131); empty when they can.
std::string HRDisplayProblem();
// A click on indicator IndId: the core's configuration of every projection (OQConfigEnteredForDisplays),
// then the problem shown (caption 1360) and nothing else, or the calculation (not forced), then `open` when
// it answered true. False when the click stopped before `open`.
bool HRMenuClick(int IndId, const std::function<void(int IndId)>& open);

// The generic tables' base-year column (the first year of the analysis), where the calculation stores the
// values of the years after it only: false for a quantity of a year's change (staff added, salaries paid,
// staff saved), whose column stays empty; HRBaseYearValue what the others show there: what the planner
// entered (the salary with its benefits, the staff of today) or the stored value.
bool HRHasBaseYearValue(int id);
double HRBaseYearValue(int id, int p, int n, int region, const HR_TChartOptRec& o);

class THRCnModel {
public:
  explicit THRCnModel(int IndId);

  int indID = 0;
  int intervalValue = 1;
  HR_TChartOptRec chartOptRec;
  bool callingFromAdjust = false;
  bool chartTypeRadioGroupClicked = false;

  std::string Caption;
  QM_TChoiceList FirstYears, FinalYears, Intervals, ChartTypes, Projections, StaffTypes, Regions, Measures,
      StaffDivisions, Compensations;
  QM_TCheckBox ChartTable;

  void AdjustChartOptionsAndSetControls();
  void FirstYearChanged(int index);
  void FinalYearChanged(int index);
  void IntervalClicked(int index);
  void ChartTypeClicked(int index);
  void ChartTableClicked(bool on);
  void ProjectionChanged(int index);
  void StaffTypeChanged(int index);
  void RegionChanged(int index);
  void MeasureChanged(int index);
  void StaffDivisionChanged(int index);
  void CompensationChanged(int index);
  // OK: the options become the module's.
  void Accept();

  void SetStaffTypeComboBox();
  void SetRegionComboBox();
  // The lists of names made again from the projections, the core and the language loaded, the choices
  // kept: a page kept open since a language switch or a change of the core's lists names them as they are.
  void SetNameLists();

private:
  void SetCaption();
  void SetFirstYearComboBox();
  void SetFinalYearComboBox();
};

// One indicator drawn into an output table (and, for indicator 12 as a line chart, into a chart).
class THRDisplay {
public:
  THRDisplay(int IndId, GB_TADVGrid& Table, ChartData& Chart);
  void DisplayIndicator(const THRCnModel& Config);
  bool ShowsTable() const { return table_view_; }
  const std::string& Caption() const { return caption_; }
  // The inputs not entered that make the values 0 (HRInputsNote), the measures and desired ratios not
  // entered that the values follow (HRMeasuresNote, HRRatiosNote), and why the facility-standards values
  // of a projection hold today's staff (empty when none).
  const std::string& Note() const { return note_; }
  // The lists the display form shows beside the table: projection and region (ids 1, 2 by region),
  // projection and staff type (id 12).
  bool ShowProjections() const { return showProj_; }
  bool ShowRegions() const { return showRegion_; }
  bool ShowStaff() const { return showStaff_; }
  std::vector<std::string> GetPrintDescription() const;

private:
  void Generic(const THRCnModel& c, int a, int b);
  void TableA(const THRCnModel& c);
  void TableB(const THRCnModel& c, int a, int b);
  void TableC(const THRCnModel& c, int a, int b);
  void Columns(const THRCnModel& c, int a, int b, std::vector<int>& years);
  int indID_;
  GB_TADVGrid& table_;
  ChartData& chart_;
  std::string caption_, note_;
  bool table_view_ = true, showProj_ = false, showRegion_ = false, showStaff_ = false;
};

// The inputs not entered (0 for every staff type) that make every value of indicator IndId of a projection
// 0, and where they are entered (GBInputGapNote); empty when no projection lacks one. Of `Projections`
// (those a page of one projection shows), or of every projection when none is given; so for the two notes
// below. Total compensation (id 3) names as well the scale-up path that the years after the base year need,
// when the base-year staff are entered and paid (its note says that some or all of the costs are 0: text
// 5393).
std::string HRInputsNote(int IndId, const std::vector<int>& Projections = {});
// The attrition-reducing measures whose target attrition rate is 0 for every staff type of a projection,
// for the displays that count the staff leaving after them (ids 10 and 11: measure 3, whose rate the
// others lead to; id 12: each measure), and where they are entered (text 5396); empty when none is.
std::string HRMeasuresNote(int IndId, const std::vector<int>& Projections = {});
// The staff types (by region: in each selected region) whose desired staff-population ratio is 0 and whose
// scale-up path ends with no staff in the final year, for the displays of the staff on that path and what
// follows from it, and where the ratios are entered (text 5397); empty when none is. The compensation pages
// (ids 3, 4) of the facility administrative or the management staff show no staff type on that path.
std::string HRRatiosNote(int IndId, int StaffDivision = 0, const std::vector<int>& Projections = {});

// The value of indicator id (1..7, 9..11, 14) for staff type (or division entry) n of projection p in
// year index t; region 0 = the country's fields.
double HRIndicatorValue(int id, int p, int n, int t, int region, const HR_TChartOptRec& o);
