#pragma once
// One demography display drawn for every open projection into the models its page shows: a chart (line or
// bar forms), a table (by years, by single age, or a display's own table) or a population pyramid of two
// projections with a year at a time. The page (a Qt form) makes the chart, pyramid and table, hands them
// here, shows the view View() names with Caption() and Description(), and forwards its year buttons and
// its Print, Copy and Copy all.
//
// Values come from the indicator routine (GetQMIndicatorData), the age displays' counts (QMAgeGroupCount)
// and the display tables (MakeQMFixedTable), read from the projections when Draw runs; nothing is
// calculated here. Years are those of projection 1 (QMDisplayYear, QMDisplayYearIndex).
//
// Units: a chart divides its values by the power of 1000 that GetScaleText chooses from the largest value
// shown and names the unit on its value axis; a table by years does so only when the scale option is set,
// else it shows the display's decimals. Missing values (-9999) show as they are.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_pyramid.h"
#include "grid/chart_std.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/indicators/qm_indicator_values.h"

enum class QM_TDisplayView { Chart, Table, Pyramid };

// With child survival on, infant and under-five mortality are child survival's rates from its coverage
// base year on and move only with the coverage of its interventions, whatever life expectancy does. For
// the displays that show them (14, 15 and the demographic summary 31): text 5271, where coverage is
// entered (Edit > Child Survival > Coverage) and each projection's coverage base year (text 1798; the file
// base names before the years with several projections), then what else moves them: with HIV in a
// projection shown (QMProjectionHasHIV) the rates carry the year's child AIDS deaths per 1,000 births too
// (text 5407), else they change only with the coverage (text 5406). Empty without child survival and for
// the other displays.
std::string QMChildSurvivalMortalityNote(int IndId, int Count);

// What the children's need counts, under the displays that show it when a projection first..last holds
// HIV: for the need for ART (87 of 0-14, 96 under 1, 102 of 1-4, and the tables 91, 97 and 103) that it
// counts every child who needed treatment during the year, those who died of AIDS in it included (text
// 5312); for the need for cotrimoxazole (86, 95, 101 and the same tables) that that of 0-14 counts the
// HIV-exposed infants up to 18 months old, infected or not (text 5313). Empty otherwise.
std::string QMChildNeedNote(int IndId, int First, int Last);

// The view a chart type is shown in: pyramids 102 and 103, tables 101 and 104, a chart otherwise.
QM_TDisplayView QMDisplayViewOf(int ChartType);

class QM_TDisplay {
public:
  // The table must be made already (CreateTable); the display clears it at every drawing.
  QM_TDisplay(int IndId, TStdchart& Chart, TStdPyrChart& Pyramid, GB_TADVGrid& Table);
  QM_TDisplay(const QM_TDisplay&) = delete;
  QM_TDisplay& operator=(const QM_TDisplay&) = delete;

  // Draws the display anew: display 30 in single ages as its age table, every other as its chart type
  // asks. Step is the year step in year indices (the configuration's IntervalValue).
  void Draw(const QM_TChartOptions& Options, int Step);

  int IndId() const { return indId_; }
  QM_TDisplayView View() const { return view_; }
  // The page's caption (the display's title once drawn) and the line under the display (area - sex).
  const std::string& Caption() const { return caption_; }
  const std::string& Description() const { return description_; }
  // Said under a display of HIV results (the HIV/AIDS categories) about the epidemic of the projections
  // (QMEpidemicNote) and, for a count of people treated, the treatment inputs not entered that make it 0
  // (QMTreatmentNote), for the children's need what it counts (QMChildNeedNote); under infant and
  // under-five mortality whose rates child survival gives (QMChildSurvivalMortalityNote); under the life
  // table what its figures count; empty for the other displays, and until drawn.
  const std::string& Note() const { return note_; }

  // The pyramid's year buttons: each answers whether the year shown changed.
  bool NextYear();
  bool PreviousYear();
  bool FirstYear();
  bool LastYear();
  // Year index the pyramid shows.
  int PyramidYearIndex() const { return pyramid_.YearIndex; }
  // The projections drawn: the pyramid's halves (one projection when both show it); empty for the other
  // views, which show every open projection.
  std::vector<int> ShownProjections() const;

  // The notes printed under a table: per open projection its title and file, then for the demographic
  // summary the sources of the demography inputs and for the HIV/AIDS summary those of the HIV inputs.
  std::vector<std::string> PrintNotes() const;
  // Print, Copy and Copy all of the page: of the table when it is shown, else of the chart or pyramid.
  void Print();
  void Copy();
  void CopyAll();

private:
  void ShowIndicator();
  void ShowAgeDetail();
  void ShowFixedTable();
  void DrawChart(const QM_TIndicatorValues& values, const std::string& title, const std::string& scaleText,
                 float divisor);
  void DrawDemoDivChart();
  void FillYearTable(const QM_TIndicatorValues& values, float divisor);
  void FillAgeDetailTable(const std::vector<QM_TIndicatorValues>& values, int low, int high, float divisor);
  void DrawPyramid();
  void ShowPyramidYear(bool bothHalves);
  void SetupChart();
  void SetNumberFormat(int lastRow, int lastCol, float divisor);
  std::string TableTitle(const std::string& title, const std::string& scaleText) const;
  std::string AreaSexText() const;
  int YearIndexOfPoint(int i) const { return firstIdx_ + step_ * (i - 1); }

  int indId_;
  TStdchart& chart_;
  TStdPyrChart& pyramid_;
  GB_TADVGrid& table_;
  QM_TChartOptions options_;
  int step_ = 1;
  int firstIdx_ = 1;
  int finalIdx_ = 1;
  int points_ = 1;
  int projections_ = 0;
  QM_TDisplayView view_ = QM_TDisplayView::Chart;
  std::string caption_;
  std::string description_;
  std::string note_;
};
