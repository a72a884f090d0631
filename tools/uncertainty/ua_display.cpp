/*
 * Draws the uncertainty results of slot 1 as a chart, an indicator table or a summary table, and
 * decides what the window's buttons and inputs may do. Draw stores the choices, clears the table
 * and passes control to the indicator or the summary path; both fetch their bounds through
 * GetUAIndicatorValues. The choices, view and caption are kept between calls, so ShowYear can
 * redraw the year table alone. The functions at the end check a new iteration count or curve file
 * and mark earlier results as no longer valid.
 */
#include "tools/uncertainty/ua_display.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/array.h"
#include "platform/core/number_text.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_inputs.h"
#include "tools/uncertainty/ua_results.h"
#include "tools/uncertainty/ua_session.h"

namespace {

// Table masks: scaled values with two decimals, else whole numbers with the indicator's decimals.
const std::string kScaledMask = "###,###,##0.00";
const std::string kWholeMask = "###,###,###,##0";

std::string DecimalsMask(int id) {
  std::string mask;
  AddDecimalsToMask(kWholeMask, GetUAIndicatorDecimals(id), mask);
  return mask;
}

std::string IndicatorName(int id) {
  std::string name;
  GetUAIndicatorName(id, name);
  return name;
}

// The year indexes first, first + interval, ... up to n.
int Steps(int first, int n, int interval) {
  // Counts both ends: first 1, n 10 and interval 3 give 9 / 3 + 1 = 4 steps, the indexes 1, 4, 7
  // and 10.
  return first <= n ? (n - first) / interval + 1 : 0;
}

// Of the year indexes 1, 1 + interval, ..., the first whose value of indicator id is estimated.
int FirstShownYearIdx(int id, int interval) {
  // Rounds up to the next index on the interval's grid. If values are estimated from index 4 and
  // the interval is 5, (3 + 4) / 5 * 5 is 5 in whole numbers, so the result is 6; index 1 would be
  // too early. An indicator estimated from index 1 stays at 1.
  return 1 + (UAFirstEstimatedYearIdx(id) - 1 + interval - 1) / interval * interval;
}

}  // namespace

UA_TDisplay::UA_TDisplay(TStdchart& Chart, GB_TADVGrid& Table) : chart_(Chart), table_(Table) {}

void UA_TDisplay::ClearTable() {
  table_.GBInitTable();
}

void UA_TDisplay::Draw(const UA_TDisplayChoices& Choices, int YearIdx) {
  choices_ = Choices;
  // The interval is used as a divisor further on, so 0 has to become 1 here.
  if (choices_.FInterval == 0) choices_.FInterval = 1;
  ClearTable();
  if (UA_TDisplayConfig::IsSummaryTable(choices_.FIndId))
    ShowUASummaryTable(choices_.FIndId, YearIdx, choices_.FFinalYear);
  else
    ShowUAIndicator(choices_.FIndId, choices_.FChartType, choices_.FChartTable, choices_.FScaleValues,
                    choices_.FInterval, choices_.FFinalYear, choices_.FDim);
  // The title can only be set after the drawing, since the caption is built on the way.
  table_.Title = caption_;
}

// Only the year table depends on the chosen year, so for any other indicator the call leaves the
// display as it is.
void UA_TDisplay::ShowYear(int YearIdx) {
  if (choices_.FIndId != UA_YearTableId) return;
  ClearTable();
  ShowUASummaryTable(UA_YearTableId, YearIdx, choices_.FFinalYear);
}

void UA_TDisplay::ShowUAIndicator(int id, int chartType, bool chartTable, bool scale, int interval,
                                  int finalYear, int dim) {
  const TUAData& d = UAData(1);
  choices_.FIndId = static_cast<uint8_t>(id);
  view_ = chartType == UA_ctTable ? UA_TDisplayView::Table : UA_TDisplayView::Chart;
  // Converts the calendar year to a 1-based index, which is also the number of years up to it:
  // with a first year of 1970, 2030 gives 61.
  const int n = plat::CheckRange(finalYear - d.FirstYear + 1, 1, d.FinalIndex);
  if (interval < 1) interval = 1;
  auto values = NewUAIndicatorMatrix();
  GetUAIndicatorValues(id, 1, 3, values, 1, n);
  std::string scaleText;
  float divisor = 1;
  // The divisor stays 1 for a percentage chart. Other charts are scaled whatever the scale choice
  // says, while a table is scaled only on request.
  if (view_ == UA_TDisplayView::Chart && UAIndicatorIsPercent(id)) {
    // A percentage is drawn as it is, its axis saying so.
    scaleText = "%";
  } else if (view_ == UA_TDisplayView::Chart || scale) {
    // The largest value is taken over all three bounds, so that one divisor serves them all and
    // the curves stay comparable.
    float largest = 0;
    for (int r = 1; r <= 3; ++r)
      for (int y = 1; y <= n; ++y) largest = std::max(largest, values(r, y));
    GetScaleText(scaleText, divisor, largest);
  }
  const std::string name = IndicatorName(id);
  // The years whose values are not estimated (the orphans' first years) are not shown, as on the
  // projection's own pages.
  const int first = FirstShownYearIdx(id, interval);
  if (view_ == UA_TDisplayView::Table) {
    caption_ = scaleText.empty() ? name : name + " " + scaleText;
    ShowUATable(values, id, first, n, interval, divisor);
  } else {
    caption_ = name;
    ShowUAChart(values, first, n, interval, scaleText, divisor, chartType, chartTable, dim);
  }
}

void UA_TDisplay::ShowUAChart(const plat::ArrayN<float, 2>& values, int first, int n, int interval,
                              const std::string& scaleText, float divisor, int chartType, bool chartTable,
                              int dim) {
  const TUAData& d = UAData(1);
  chart_.SetChartType(chartType);
  chart_.SetChartTable(chartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  chart_.SetDim(dim);
  chart_.SetMainTitle(caption_);
  chart_.SetNumSubSets(3);
  const int points = Steps(first, n, interval);
  chart_.SetNumPoints(points);
  // The chart counts subsets and points from 0, the value matrix from 1, hence the s - 1 and i - 1
  // below.
  for (int s = 1; s <= 3; ++s) chart_.SetSubSetLabel(s - 1, UABoundTitle(s, d.ConfidenceInterval));
  for (int i = 1; i <= points; ++i) {
    const int y = first + interval * (i - 1);
    chart_.SetPointLabel(i - 1, std::to_string(d.FirstYear + y - 1));
    for (int s = 1; s <= 3; ++s) chart_.SetSubSetData(s - 1, i - 1, values(s, y) / divisor);
  }
  // Scaled values get two decimals, since the indicator's own setting, often 0, would hide the
  // fraction left by the division. FIndId was set by ShowUAIndicator before this call.
  chart_.HChart.Data.DataPrecision = divisor != 1 ? 2 : GetUAIndicatorDecimals(choices_.FIndId);
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

void UA_TDisplay::ShowUATable(const plat::ArrayN<float, 2>& values, int id, int first, int n, int interval,
                              float divisor) {
  const TUAData& d = UAData(1);
  GB_TGridUpdate update(*table_.Sheet);
  const int rows = Steps(first, n, interval);
  table_.SetMaxCol(3);
  table_.SetMaxRow(rows);
  for (int s = 1; s <= 3; ++s) table_.SetColText(s, UABoundTitle(s, d.ConfidenceInterval));
  // The mask follows the same rule as the division below: once a divisor applies, two decimals
  // replace the indicator's own number.
  table_.SetTableFormat_bk(1, 1, rows, 3, divisor != 1 ? kScaledMask : DecimalsMask(id));
  for (int i = 1; i <= rows; ++i) {
    const int y = first + interval * (i - 1);
    table_.SetRowText(i, std::to_string(d.FirstYear + y - 1));
    for (int s = 1; s <= 3; ++s) table_.GBSetNumberRC(i, s, values(s, y) / divisor);
  }
  table_.SetTableDefaults();
}

// Sets the table title itself because ShowYear comes here without passing through Draw.
void UA_TDisplay::ShowUASummaryTable(int id, int yearIdx, int finalYear) {
  choices_.FIndId = static_cast<uint8_t>(id);
  view_ = UA_TDisplayView::Table;
  caption_ = IndicatorName(id);
  if (id == UA_YearTableId)
    ShowUAYearTable(yearIdx);
  else
    ShowUAAllYearsTable(finalYear);
  table_.Title = caption_;
}

void UA_TDisplay::ShowUAYearTable(int yearIdx) {
  const TUAData& d = UAData(1);
  // From here on yearIdx is the checked index; it selects the year in the corner cell and the
  // single matrix column that is filled for each indicator.
  yearIdx = plat::CheckRange(yearIdx, 1, d.FinalIndex);
  GB_TGridUpdate update(*table_.Sheet);
  table_.SetMaxCol(3);
  table_.SetMaxRow(UAResultIndicators);
  table_.SetTopLeftText(std::to_string(d.FirstYear + yearIdx - 1));
  for (int s = 1; s <= 3; ++s) table_.SetColText(s, UABoundTitle(s, d.ConfidenceInterval));
  auto values = NewUAIndicatorMatrix();
  for (int id = 1; id <= UAResultIndicators; ++id) {
    table_.SetRowText(id, IndicatorName(id));
    // Each row is another indicator, so the number format is set row by row and not for the whole
    // table.
    table_.SetTableFormat_bk(id, 1, id, 3, DecimalsMask(id));
    GetUAIndicatorValues(id, 1, 3, values, yearIdx, yearIdx);
    // A value not estimated in that year stays empty.
    if (yearIdx < UAFirstEstimatedYearIdx(id)) continue;
    for (int s = 1; s <= 3; ++s) table_.GBSetNumberRC(id, s, values(s, yearIdx));
  }
  table_.SetTableDefaults();
}

void UA_TDisplay::ShowUAAllYearsTable(int finalYear) {
  const TUAData& d = UAData(1);
  const int n = plat::CheckRange(finalYear - d.FirstYear + 1, 1, d.FinalIndex);
  GB_TGridUpdate update(*table_.Sheet);
  // Each indicator takes four columns, its name and three bounds, so 21 indicators need 84. Id 2
  // has its name in column 5 and its bounds in columns 6 to 8.
  table_.SetMaxCol(4 * UAResultIndicators);
  table_.SetMaxRow(n);
  for (int y = 1; y <= n; ++y) table_.SetRowText(y, std::to_string(d.FirstYear + y - 1));
  auto values = NewUAIndicatorMatrix();
  for (int id = 1; id <= UAResultIndicators; ++id) {
    // A column with the indicator's name heads its three bounds.
    const int c = 4 * (id - 1) + 1;
    table_.SetColText(c, IndicatorName(id));
    GetUAIndicatorValues(id, 1, 3, values, 1, n);
    for (int s = 1; s <= 3; ++s) {
      table_.SetColText(c + s, "   " + UABoundTitle(s, d.ConfidenceInterval));
      // The whole-number mask with the indicator's decimals, for the column alone.
      table_.SetMinMaxLRDecValues(0, 1e13, 13, GetUAIndicatorDecimals(id), 0, c + s);
      // Rows stand for year indexes directly, without an interval. Starting at the first estimated
      // year leaves the earlier cells of the column empty.
      for (int y = UAFirstEstimatedYearIdx(id); y <= n; ++y) table_.GBSetNumberRC(y, c + s, values(s, y));
    }
  }
  table_.SetTableDefaults();
}

std::vector<std::string> UA_TDisplay::YearBoxItems() {
  const TUAData& d = UAData(1);
  std::vector<std::string> items;
  for (int y = 1; y <= d.FinalIndex; ++y) items.push_back(std::to_string(d.FirstYear + y - 1));
  return items;
}

// Returns a 0-based position in the list of YearBoxItems: with a first year of 1970, 2008 gives
// 38. A year outside the projection selects the first item.
int UA_TDisplay::YearBoxStart(int currentYear) {
  const TUAData& d = UAData(1);
  return currentYear >= d.FirstYear && currentYear <= d.FirstYear + d.FinalIndex - 1
             ? currentYear - d.FirstYear
             : 0;
}

std::vector<std::string> UA_TDisplay::GetPrintDescription() const {
  return GBPrintDescription(1);
}

TUAButtonStates UAButtonStates(bool inProcess) {
  const TUAData& d = UAData(1);
  TUAButtonStates s;
  // The literal text counts as no file, just as an empty name does; the label then shows a
  // language text instead.
  const bool hasFile = !d.HQNFileName.empty() && d.HQNFileName != "No File Selected";
  s.Process = hasFile;
  s.HQNLab = hasFile ? d.HQNFileName : GetStr(1307);
  if (d.ProjectionValid) {
    s.Display = s.Export = s.ShowProgress = true;
    s.TotalRuntime = TUASession::ShownRunTime(d.calcRunTime);
  }
  // This has to come last, because a running process overrides what the file and the results have
  // switched on. The file label is kept.
  if (inProcess) {
    s.Display = s.Export = s.OK = s.Process = s.CurveFile = s.Grid = false;
    s.TotalRuntime.clear();
  }
  return s;
}

// Results are marked invalid for any edit, even one that is not a number from 1 to 1000. In that
// case the stored iteration count keeps its last valid value and the caller gets false.
bool UAIterationTextChanged(const std::string& text) {
  const auto n = plat::TryParseInt(text);
  const bool valid = n && *n >= 1 && *n <= UAMaxIterations;
  if (valid) SetUANumIterations(1, static_cast<int>(*n));
  SetUAProjectionValid(1, false);
  SetUASortingValid(1, false);
  return valid;
}

// Reads the file's years first and touches slot 1 only once every check has passed, so a refused
// file leaves the previous choice and its results in place.
bool UASelectCurveFile(const std::string& file) {
  TUACurves curves;
  try {
    GetHQNYears(file, curves);
  } catch (const std::exception&) {
    GBMessageDlg(GetStr(1352) + " " + file, GetStr(1508), GB_mkOk);
    return false;
  }
  TUAData& d = UAData(1);
  // The curves must cover the whole projection. Curves for 1970..2030 are refused for a projection
  // that starts in 1965 or ends in 2035.
  if (curves.HQNFirstYear > d.FirstYear || curves.HQNFinalYear < d.FinalYear) {
    GBMessageDlg(GetStr(1353) + " " + file, GetStr(1360), GB_mkOk);
    return false;
  }
  // After the check above, a difference can only mean that the curves reach beyond the projection.
  // That is accepted, with a message.
  if (curves.HQNFirstYear != d.FirstYear || curves.HQNFinalYear != d.FinalYear)
    GBMessageDlg(GetStr(1357), GetStr(1576), GB_mkOk);
  d.HQNFileName = file;
  // Results computed from the earlier curves do not belong to the new file, so both flags are
  // dropped together.
  d.ProjectionValid = false;
  d.SortingValid = false;
  return true;
}
