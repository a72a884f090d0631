#pragma once
// One AIDS-impact display drawn for every projection with AIDS-impact data into the models its page shows:
// a chart (line or bar forms) or a table by years of one indicator, or the summary table of a summary-only
// indicator (zr_summary_tables.h). The page (TZrDispFm) makes the chart and the table, hands them here,
// shows the view View() names with Caption() and, for an indicator shown by sex, Description(), and forwards
// its Print, Copy and Copy all.
//
// Values come from GetZRIndicatorValues when Draw runs; nothing is calculated here. A chart divides its
// values by the power of 1000 that GetScaleText chooses from the largest value shown and names the unit on
// its value axis; a table by years does so only when its unit box was ticked, and else shows the
// indicator's decimals. With two projections a table adds the difference in percent.

#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/aidsimpact/displays/core/zr_display_config.h"
#include "modules/aidsimpact/engine/zr_costs.h"

enum class ZR_TDisplayView { Chart, Table };

class ZR_TDisplay {
public:
  // The table must be made already (CreateTable); the display clears it at every drawing.
  ZR_TDisplay(int IndId, TStdchart& Chart, GB_TADVGrid& Table);
  ZR_TDisplay(const ZR_TDisplay&) = delete;
  ZR_TDisplay& operator=(const ZR_TDisplay&) = delete;

  // Draws the display anew with the choices of a configuration.
  void Draw(const ZR_TDisplayChoice& Choice);

  int IndId() const { return indId_; }
  ZR_TDisplayView View() const { return view_; }
  // The page's caption (text 20 until drawn, then the indicator's name or the summary's title).
  const std::string& Caption() const { return caption_; }
  // The sex shown, under an indicator shown by sex.
  const std::string& Description() const { return description_; }
  bool DescriptionVisible() const { return ZRIsBySex(indId_); }
  // Said under the display: for an orphan display, from which year the orphan model estimates it (the
  // years before are not shown, ZROrphanYearsNote); for a cost of care, the inputs not entered that make it
  // 0 (ZRCostInputsNote); then about the epidemic of the projections (QMEpidemicNote): that none holds HIV,
  // or which start their epidemic in their first year; else empty.
  const std::string& Note() const { return note_; }

  // The notes printed under a table: per projection its title and file and, for the TB and orphan
  // summaries, the source notes of its impacts and orphans inputs.
  std::vector<std::string> PrintNotes() const;
  // Print, Copy and Copy all of the page: of the table when it is shown, else of the chart.
  void Print();
  void Copy();
  void CopyAll();

private:
  void DrawChart(const std::string& title, const std::string& scaleText, float divisor);
  void FillTable(float divisor);
  int YearIndexOfPoint(int k) const { return firstIdx_ + (k - 1) * choice_.Interval; }
  std::string YearText(int k) const;

  int indId_;
  TStdchart& chart_;
  GB_TADVGrid& table_;
  ZR_TDisplayChoice choice_;
  int projections_ = 0;
  int firstIdx_ = 1;  // the year index of the first point
  int points_ = 0;
  ZR_TValues values_;
  ZR_TDisplayView view_ = ZR_TDisplayView::Chart;
  std::string caption_;
  std::string description_;
  std::string note_;
};
