/*
 * Draws one indicator for projections 1 to the count into either the grid or the chart. Draw
 * settles the final year, the view, the notes and the points first, then returns early with a
 * summary table or reads the values and hands them to DrawChart or FillTable. Both of those rely
 * on firstIdx_, points_ and projections_ being set by then. Print, Copy and CopyAll follow view_,
 * so they act on what the last Draw chose.
 */
#include "modules/aidsimpact/displays/core/zr_display.h"

#include <algorithm>

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/displays/core/zr_cost_note.h"
#include "modules/aidsimpact/displays/core/zr_summary_tables.h"
#include "modules/demography/displays/core/qm_epidemic_note.h"

namespace {

std::string IndicatorName(int id) {
  std::string name;
  GetZRIndicatorName(id, name);
  return name;
}

}  // namespace

ZR_TDisplay::ZR_TDisplay(int IndId, TStdchart& Chart, GB_TADVGrid& Table)
    : indId_(IndId), chart_(Chart), table_(Table), caption_(GetStr(20)) {}

// Year index 1 is the first calendar year, hence the minus 1: with first year 2000, firstIdx_ 1
// and interval 5, point 3 has index 11 and reads 2010.
std::string ZR_TDisplay::YearText(int k) const {
  return std::to_string(GetZRFirstYear(1) + YearIndexOfPoint(k) - 1);
}

void ZR_TDisplay::Draw(const ZR_TDisplayChoice& Choice) {
  choice_ = Choice;
  // The projection may end earlier than when the final year was chosen: a display drawn again keeps to the
  // years it has now.
  if (ZRCountProjections() > 0) {
    const int first = GetZRFirstYear(1);
    choice_.FinalYear =
        GBFitDisplayYears(first, choice_.FinalYear, first, first + GetZRFinalIndex(1) - 1).Final;
  }
  const bool summary = ZRIsSummaryOnly(indId_);
  view_ = summary || choice_.ChartType == ZR_ctTable || choice_.ChartType == ZR_ctSummary
              ? ZR_TDisplayView::Table
              : ZR_TDisplayView::Chart;
  description_ = GetZRSexCaption(choice_.Sex);
  table_.GBInitTable();
  // Both the number of years shown and the last year index, as both ends count: 2000 to 2010 gives
  // 11.
  const int n = choice_.FinalYear - GetZRFirstYear(1) + 1;
  // The inputs that make a cost 0 come first: they are what the planner enters next.
  const std::string epidemic = QMEpidemicNote(1, ZRCountProjections());
  note_ = ZROrphanYearsNote(indId_, n) + ZRCostInputsNote(indId_, ZRCountProjections(), n);
  if (!epidemic.empty()) note_ += (note_.empty() ? "" : " ") + epidemic;
  // An orphan display starts with the first year the model estimates.
  firstIdx_ = ZRFirstShownYearIdx(indId_, choice_.Interval);
  // Division drops a partial last interval: from index 1 with interval 5, n = 11 gives 3 points
  // (1, 6, 11) but n = 10 gives 2 (1, 6). The test is needed because a negative difference
  // truncates towards zero: (10 - 12) / 5 + 1 would still be 1 point.
  points_ = firstIdx_ <= n ? (n - firstIdx_) / choice_.Interval + 1 : 0;

  if (summary) {
    int captionText = 0;
    FillZRSummaryTable(indId_, n, choice_.Interval, table_, choice_.ScaleValues, captionText);
    caption_ = GetStr(captionText);
    return;
  }

  projections_ = ZRCountProjections();
  GetZRIndicatorValues(indId_, 1, projections_, choice_.Sex, values_, 1, n);
  std::string scaleText;
  float divisor = 1;
  // The maximum is taken over all years 1 to n, so a peak in a year the interval skips can still
  // set the unit. Without scaling the divisor stays 1 and scaleText empty, so the title gets no
  // unit.
  if (view_ == ZR_TDisplayView::Chart || choice_.ScaleValues) {
    float max = 0, min = 0;
    GetDataMinMax(values_, 1, projections_, 1, n, max, min);
    GetScaleText(scaleText, divisor, max);
  }
  std::string name = IndicatorName(indId_);
  if (view_ == ZR_TDisplayView::Table) {
    // The unit in brackets, as the summary tables name it.
    if (!scaleText.empty()) name += " (" + scaleText + ")";
    table_.Title = name;
    FillTable(divisor);
  } else {
    DrawChart(name, scaleText, divisor);
  }
  caption_ = name;
}

// Projections and points count from 1 here but from 0 in the chart, hence the j - 1 and k - 1.
void ZR_TDisplay::DrawChart(const std::string& title, const std::string& scaleText, float divisor) {
  chart_.SetChartType(choice_.ChartType);
  chart_.SetChartTable(choice_.ChartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  chart_.SetDim(choice_.Dim);
  chart_.SetMainTitle(title);
  chart_.SetNumSubSets(projections_);
  for (int j = 1; j <= projections_; ++j) chart_.SetSubSetLabel(j - 1, GetGBPrjBaseName(j));
  chart_.SetNumPoints(points_);
  for (int k = 1; k <= points_; ++k) {
    chart_.SetPointLabel(k - 1, YearText(k));
    for (int j = 1; j <= projections_; ++j)
      chart_.SetSubSetData(j - 1, k - 1, values_(j, YearIndexOfPoint(k)) / divisor);
  }
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

void ZR_TDisplay::FillTable(float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  table_.SetMaxCol(projections_);
  for (int j = 1; j <= projections_; ++j) table_.SetColText(j, GetGBPrjBaseName(j));
  table_.SetMaxRow(points_);
  for (int k = 1; k <= points_; ++k) {
    table_.SetRowText(k, YearText(k));
    for (int j = 1; j <= projections_; ++j)
      table_.GBSetNumberRC(k, j, values_(j, YearIndexOfPoint(k)) / divisor);
  }
  if (projections_ == 2) table_.AddDiffCol();
  // Scaled values carry fractions whatever the indicator's own decimals, so they get two: 12340
  // divided by 1000 reads 12.34. This general format comes before the setting for the difference
  // column, which has to override it.
  if (divisor != 1)
    table_.SetMinMaxLRDecValues(0, 999999999, 9, 2, 0, 0);
  else
    table_.SetMinMaxLRDecValues(0, 9999999999.0, 12, GetZRIndicatorDecimals(indId_), 0, 0);
  // The difference is a percentage, shown with two decimals whatever the values carry.
  if (projections_ == 2) table_.SetRDec(1, 3, points_, 3, 2);
  table_.SetTableDefaults();
  table_.Sheet->RequestFocus();
}

// The callback supplies the extra lines of one projection; for indicators other than 113, 126 and
// 127 it returns an empty list.
std::vector<std::string> ZR_TDisplay::PrintNotes() const {
  const bool sources = indId_ == 113 || indId_ == 126 || indId_ == 127;
  std::vector<std::string> notes = GBPrintDescription(ZRCountProjections(), [sources](int p) {
    TZRStringList lines;
    if (sources) {
      GetZREdIMSource(p, lines);
      lines.push_back(" ");
    }
    return lines;
  });
  for (std::string& line : notes) line = CutChars(line, 255);
  return notes;
}

void ZR_TDisplay::Print() {
  if (view_ == ZR_TDisplayView::Table) {
    const std::vector<std::string> notes = PrintNotes();
    table_.PrintSheet(CutChars(caption_, 255), "&D, &T, Page &P", &notes);
  } else {
    chart_.Print();
  }
}

void ZR_TDisplay::Copy() {
  if (view_ == ZR_TDisplayView::Table)
    table_.CopyToClipboard();
  else
    chart_.CopyClipBoard();
}

// Differs from Copy only for a table; a chart is copied the same way by both.
void ZR_TDisplay::CopyAll() {
  if (view_ == ZR_TDisplayView::Table)
    table_.GBCopyAll();
  else
    chart_.CopyClipBoard();
}
