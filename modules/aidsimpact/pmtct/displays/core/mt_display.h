#pragma once
// The PMTCT display windows without their widgets.
//
// MT_TDisplay draws one indicator of every PMTCT projection over the chosen years into the chart or the
// table its window shows (TMtDispFm): point t of projection j is calculated variable IndId of year index
// f + t - 1, f the chosen first year's position in the shared years. A chart, and a table with the scale
// option, divides by the power of 1000 the largest value picks and names it; a table with two projections
// gets a difference column.
//
// MT_TPieDisplay shows the cost breakdown (indicator 27) of one projection and one year as a pie of seven
// slices (calculated variables 20..26), with Prev and Next over the projection's PMTCT years and a choice
// of projection (TMtDispPiFm). It opens at the last PMTCT year of projection 1; another projection keeps
// the year position, or takes its own last year when it has fewer PMTCT years.
//
// Values are read from the projections when a display is drawn (the pie: once, when it is made); nothing is
// calculated here.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_pie.h"
#include "grid/chart_std.h"
#include "modules/aidsimpact/pmtct/displays/core/mt_display_config.h"

enum class MT_TDisplayView { Chart, Table };

class MT_TDisplay {
public:
  // The table must be made already (CreateTable); it is cleared at every drawing.
  MT_TDisplay(int IndId, TStdchart& Chart, GB_TADVGrid& Table);
  MT_TDisplay(const MT_TDisplay&) = delete;
  MT_TDisplay& operator=(const MT_TDisplay&) = delete;

  void Draw(const MT_TDisplayChoice& Choice);

  int IndId() const { return indId_; }
  MT_TDisplayView View() const { return view_; }
  const std::string& Caption() const { return caption_; }
  // Said under the display, what makes values 0 first: when the percent of births in the programme area is
  // 0 in every year shown of some projections, their titles, ": " and text 5090 (every result of theirs
  // is then 0). For each other projection whose programme treats nobody because inputs on the way to
  // treatment (testing, treatment, antenatal care) are 0 in every year shown, its title, ": ", text
  // 5146 and those inputs with their editor (texts 5148, 5149); and for each whose other context inputs
  // (caesarean sections, breastfeeding, ...) are still 0 in every year shown, as a new projection's are,
  // its title, ": ", text 5147, those inputs and text 5149. Last, what the projections' epidemic leaves
  // to say (QMEpidemicNote). Empty when there is nothing to say.
  const std::string& Note() const { return note_; }

  // Printed under a table: for each PMTCT projection its title and file (texts 343, 344) and a blank line.
  std::vector<std::string> PrintNotes() const;
  // Print, Copy and Copy all of the window: the table when it is shown, else the chart.
  void Print();
  void Copy();
  void CopyAll();

private:
  void FillTable(const std::vector<std::vector<float>>& values, const std::string& name, float divisor);
  void DrawChart(const std::string& name, const std::string& scaleText);

  int indId_;
  TStdchart& chart_;
  GB_TADVGrid& table_;
  MT_TDisplayChoice choice_;
  MT_TDisplayView view_ = MT_TDisplayView::Chart;
  std::string caption_;
  std::string note_;
  int projections_ = 0;
  int points_ = 0;
};

class MT_TPieDisplay {
public:
  // Reads the slices of every PMTCT projection and shows the last year of projection 1.
  MT_TPieDisplay(int IndId, TStdPieChart& Pie);
  MT_TPieDisplay(const MT_TPieDisplay&) = delete;
  MT_TPieDisplay& operator=(const MT_TPieDisplay&) = delete;

  int IndId() const { return indId_; }
  int CurProj() const { return curProj_; }
  int CurYear() const { return curYear_; }  // position 1.. in the PMTCT years of CurProj
  int NumGroups() const { return numGroups_; }
  const std::string& Title() const { return title_; }
  // The titles of the PMTCT projections, for the projection box.
  std::vector<std::string> ProjectionTitles() const;

  // Next and Prev answer whether the year shown changed (nothing beyond the first or last year).
  bool Next();
  bool Prev();
  // The projection at box position item (from 0).
  void SelectProjection(int item);
  // Slice c (1..NumGroups) of projection p at year position t, as read when the display was made.
  float Value(int p, int c, int t) const;
  // Said under the pie about the projection and year shown: its title, ": " and text 5090 when its
  // programme area has no births that year, or else text 5091 when every slice of the year is 0, and the
  // context inputs (antenatal care among them) that are 0 that year, as in MT_TDisplay::Note; last, what
  // its epidemic leaves to say (QMEpidemicNote). Empty when there is nothing to say.
  std::string Note() const;

  void Print();
  void Copy();

private:
  void FillDistribution();
  void SetupPie();
  void ShowYear();
  int FinalIndexOf(int p) const;

  int indId_;
  TStdPieChart& pie_;
  std::string title_;
  int curProj_ = 1;
  int curYear_ = 1;
  int numGroups_ = 0;
  // [projection - 1][year position - 1][slice - 1]
  std::vector<std::vector<std::vector<float>>> values_;
};
