#pragma once
// One population-impact display (the window TXWDispFm without its widgets): an indicator of a sector for
// every open projection over the years chosen, calculated afresh from the sector inputs and the
// demography's population each time it is built, then drawn as a chart (a series per projection) or as a
// table (a column per projection, and the difference of the two when exactly two are open).
//
// Points: every step years from the first year chosen up to the final year (the last point may fall
// before the final year). A chart is always scaled by the power of 1000 that the largest value picks, its
// unit on the value axis; a table only when its scale option is on, its unit then ending its title, two
// decimals shown; otherwise a table shows the indicator's decimals. The window's caption is the title.
//
// The page (a Qt form) makes the chart and the table, hands them here, shows the view View() names and
// forwards its Print, Copy and Copy all.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/populationimpact/displays/core/xw_display_config.h"
#include "modules/populationimpact/engine/xw_calc.h"

enum class XW_TDisplayView { Chart, Table };

// What a build draws: the accepted configuration's choices.
struct XW_TDisplayChoice {
  int ChartType = XW_ctLine;  // 1 line, 2 vertical bars, 4 horizontal bars, 101 table
  int Dim = 2;
  int FirstYear = 0;
  int FinalYear = 0;
  int Step = 1;  // 1, 5 or 10 years
  bool ScaleValues = false;
  bool ChartTable = false;
};
// The choices of an accepted configuration.
XW_TDisplayChoice XWDisplayChoice(const XW_TDisplayConfig& Config);

class XW_TDisplay {
public:
  // The table must be made already (CreateTable); each build clears it.
  XW_TDisplay(int Sec, int Ind, TStdchart& Chart, GB_TADVGrid& Table);
  XW_TDisplay(const XW_TDisplay&) = delete;
  XW_TDisplay& operator=(const XW_TDisplay&) = delete;

  // Calculates indicator Ind of the sector for every open projection and draws the chart or the table.
  // False when the sector calculation failed (its message shown): nothing is drawn, and the window closes.
  bool BuildDisplay(int Ind, const XW_TDisplayChoice& Choice);

  // The values shown for each projection (in points, by the divisor) drawn into the chart or the table.
  void BuildChart(const XW_TResultMatrix& Matrix, int ChartType, float Divisor, int Dim,
                  const std::string& Title, const std::string& ScaleText, int Step, int First, int Last,
                  bool ChartTable);
  void BuildTable(const XW_TResultMatrix& Matrix, const std::string& Title, int Step, int First, int Last,
                  float Divisor);

  // The lines printed under a table: per open projection its title (text 343) and file (text 344), then
  // one blank.
  std::vector<std::string> FillPrintDescription() const;
  // Print, Copy and Copy all of the window: the table when it is shown, else the chart.
  void Print();
  void Copy();
  void CopyAll();

  int SecId() const { return secId_; }
  int IndId() const { return indId_; }
  XW_TDisplayView View() const { return view_; }
  // The window's caption: empty until built.
  const std::string& Caption() const { return caption_; }
  // What the window says below the view: the inputs the indicator needs that a projection has not entered
  // (XWMissingInputsNote); empty when none is missing.
  const std::string& Note() const { return note_; }

private:
  int secId_;
  int indId_;
  TStdchart& chart_;
  GB_TADVGrid& table_;
  XW_TDisplayView view_ = XW_TDisplayView::Chart;
  std::string caption_;
  std::string note_;
};

// Why the indicator is 0, for each of projections 1..Count (after its file base name when several are
// open): an urbanisation indicator of a projection without an urban population over positions First..Last
// says what is missing (text 5183: no urban and rural areas; 5184: no one urban); otherwise text 5094 and
// the names of the inputs indicator Ind of the sector needs that the projection has not entered there.
// Empty when nothing is missing.
std::string XWMissingInputsNote(int Sec, int Ind, int Count, int First, int Last);

// The number of points of positions First..Last every Step positions (0 when there are none).
int XWDisplayPoints(int First, int Last, int Step);
