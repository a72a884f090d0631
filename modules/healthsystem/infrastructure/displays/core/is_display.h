#pragma once
// What the infrastructure displays decide without a widget: the Display submenu (two sections of
// indicators), what a click on an indicator does before a display opens, the display options of the
// configuration form (years, interval, projection; the table is the only view) and the output table: a
// title row per projection, a row per facility type of that projection and a column per displayed year.

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/demography/displays/core/qm_display_menu.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/is_data.h"

std::vector<QM_TDisplayMenuGroup> ISDisplayMenuGroups();

// Runs a click on indicator IndId up to the configuration form: every projection must have its
// health-system core configuration (OQConfigEnteredForDisplays) and an analysis for the
// whole country (else text 4380), and the results must be current. `open` then shows the configuration
// and the display. False when the click stopped before.
bool ISMenuClick(int IndId, const std::function<void(int IndId)>& open);

// The chart-type text maps to a chart type and dimension; anything but the chart texts is the table (8).
uint8_t ISChartTypeFromText(const std::string& t, uint8_t& dim);

// The configuration form's state (TISCnForm without its widgets).
class TISCnModel {
public:
  explicit TISCnModel(int IndId);

  int indID = 0;
  int intervalValue = 1;  // 1, 5 or 10 years
  IS_TChartOptRec chartOptRec;
  bool callingFromAdjust = false;
  bool chartTypeRadioGroupClicked = false;

  std::string Caption;
  QM_TChoiceList FirstYears, FinalYears, Intervals, ChartTypes, Projections;
  QM_TCheckBox ChartTable;

  // Years, interval and chart type from the options; the module's options follow.
  void AdjustChartOptionsAndSetControls();
  void FirstYearChanged(int index);
  void FinalYearChanged(int index);
  void IntervalClicked(int index);
  void ProjectionChanged(int index);
  void ChartTypeClicked(int index);
  void ChartTableClicked(bool on);
  // OK: the options become the module's.
  void Accept();

private:
  void SetFirstYearComboBox();
  void SetFinalYearComboBox();
  // The options become the module's. The final year is remembered as OK takes it (as "the last" when it is
  // the last offered), and as it was while the dialog is only being set up.
  void StoreOptions(bool accepted) const;
};

// The display of one indicator drawn into an output table.
// The inputs not entered (0 for every facility type) that make every value of indicator IndId of a
// projection 0, and where they are entered (GBInputGapNote); empty when no projection lacks one.
std::string ISInputsNote(int IndId);

class TISDisplay {
public:
  TISDisplay(int IndId, GB_TADVGrid& Table);
  // Draws the table from the configuration's options.
  void DisplayIndicator(const TISCnModel& Config);
  // The table's columns and rows from the values of each facility type, projection and year index.
  void FillTable(const IS_TValueArray& values, int y1, int y2, const TISCnModel& Config);
  const std::string& Caption() const { return caption_; }
  // Said under the table: the inputs not entered that make its values 0 (ISInputsNote).
  const std::string& Note() const { return note_; }
  std::vector<std::string> GetPrintDescription() const;
  void Print();
  void Copy();
  void CopyAll();

private:
  int indID_;
  GB_TADVGrid& table_;
  std::string caption_, note_;
};
