/*
 * Turns the choices of an accepted configuration into a drawn chart or table. BuildDisplay
 * converts calendar years to one-based year positions, has the sector calculated into a matrix of
 * projection by position, picks a divisor and passes all of it to BuildChart or BuildTable. Both
 * pick their points with XWDisplayPoints, so a chart and a table of the same choices show the same
 * years. The view set by the last successful build decides where Print, Copy and CopyAll go.
 */
#include "modules/populationimpact/displays/core/xw_display.h"

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"

namespace {

// A table's numbers: up to 12 digits before the point.
constexpr double kTableMax = 999999999999.0;
constexpr int kTableDigits = 12;

// The calendar year of a year position.
std::string YearText(int position) {
  // Position 1 is the first year of projection 1, so with a first year of 2000 position 6 reads
  // 2005. Projection 1's years label the points of every projection.
  return std::to_string(GetXWFirstYear(1) + position - 1);
}

}  // namespace

XW_TDisplayChoice XWDisplayChoice(const XW_TDisplayConfig& Config) {
  const XW_TChartOptions& o = Config.ChartOptions;
  XW_TDisplayChoice c;
  c.ChartType = o.ChartType;
  c.Dim = o.Dim;
  c.FirstYear = o.firstYear;
  c.FinalYear = o.finalYear;
  // The step in years (1, 5 or 10), not the list position that the chart options store as
  // Interval.
  c.Step = Config.IntervalValue;
  c.ScaleValues = o.ScaleValues;
  c.ChartTable = o.ChartTable;
  return c;
}

// The division drops a remainder, so the last point never passes Last: positions 1 to 13 by 5 give
// 12 / 5 + 1 = 3 points, at 1, 6 and 11. The guard also keeps a step of 0 out of the division.
int XWDisplayPoints(int First, int Last, int Step) {
  if (Step < 1 || Last < First) return 0;
  return (Last - First) / Step + 1;
}

XW_TDisplay::XW_TDisplay(int Sec, int Ind, TStdchart& Chart, GB_TADVGrid& Table)
    : secId_(Sec), indId_(Ind), chart_(Chart), table_(Table) {}

bool XW_TDisplay::BuildDisplay(int Ind, const XW_TDisplayChoice& Chosen) {
  indId_ = Ind;
  // The projection's years may have changed since the years were chosen: a display drawn again keeps to the
  // years it has now.
  XW_TDisplayChoice Choice = Chosen;
  if (XWDataExists(1)) {
    const GB_TYearSpan years =
        GBFitDisplayYears(Choice.FirstYear, Choice.FinalYear, GetXWFirstYear(1), GetXWFinalYear(1));
    Choice.FirstYear = years.First;
    Choice.FinalYear = years.Final;
  }
  // With data from 2000, the years 2005 to 2012 become positions 6 to 13.
  const int first = Choice.FirstYear - GetXWFirstYear(1) + 1;
  const int last = Choice.FinalYear - GetXWFirstYear(1) + 1;
  XW_TResultMatrix matrix;
  const int count = XWCountProjections();
  // Leaving here keeps the view, caption and note of the build before; only the indicator number
  // has changed.
  if (!XWCalcDriver(secId_, indId_, count, matrix, first, last)) return false;

  std::string title = GetXWIndName(secId_, indId_);
  const bool table = Choice.ChartType == XW_ctTable;
  std::string scaleText;
  float divisor = 1;
  // A table without scaling skips this and keeps divisor 1 and an empty unit, which BuildTable
  // takes as the sign to show the indicator's own decimals.
  if (!table || Choice.ScaleValues) {
    float max = 0, min = 0;
    GetDataMinMax(matrix, 1, count, 1, last, max, min);
    GetScaleText(scaleText, divisor, max);
  }
  view_ = table ? XW_TDisplayView::Table : XW_TDisplayView::Chart;
  if (table) {
    if (!scaleText.empty()) title += " " + scaleText;
    BuildTable(matrix, title, Choice.Step, first, last, divisor);
  } else {
    BuildChart(matrix, Choice.ChartType, divisor, Choice.Dim, title, scaleText, Choice.Step, first, last,
               Choice.ChartTable);
  }
  caption_ = title;
  note_ = XWMissingInputsNote(secId_, indId_, count, first, last);
  return true;
}

// Collects two separate texts over the projections, the urban gaps and the missing inputs, and
// joins them at the end with the gaps first, whatever the order of the projections.
std::string XWMissingInputsNote(int Sec, int Ind, int Count, int First, int Last) {
  std::string urban, list;
  for (int p = 1; p <= Count; ++p) {
    // Each projection's part led by its title when there are several.
    const auto who = [&](const std::string& text) {
      return Count > 1 ? GBLabelValue(GetGBPrjName(p), text) : text;
    };
    // Without an urban population no input of the sector matters: the note names the missing population.
    const XW_TUrbanGap gap = XWUrbanGap(Sec, p, First, Last);
    if (gap != XW_TUrbanGap::None) {
      urban += (urban.empty() ? "" : " ") + who(GetStr(gap == XW_TUrbanGap::NoUrbanSplit ? 5183 : 5184));
      continue;
    }
    const std::vector<int> missing = XWMissingInputs(Sec, Ind, p, First, Last);
    if (missing.empty()) continue;
    std::string names;
    for (int v : missing) names += (names.empty() ? "" : GBListSeparator()) + GetXWDataDctRec(Sec, v).Name;
    // The leading space parts this entry from text 5094 or from the entry before it.
    list += " " + who(names) + ".";
  }
  const std::string inputs = list.empty() ? std::string() : GetStr(5094) + list;
  return urban.empty() ? inputs : inputs.empty() ? urban : urban + " " + inputs;
}

// The matrix counts projections and positions from 1, the chart its subsets and points from 0,
// hence the j - 1 and q - 1. The redraw comes last, once every value and label is set.
void XW_TDisplay::BuildChart(const XW_TResultMatrix& Matrix, int ChartType, float Divisor, int Dim,
                             const std::string& Title, const std::string& ScaleText, int Step, int First,
                             int Last, bool ChartTable) {
  const int count = XWCountProjections();
  const int n = XWDisplayPoints(First, Last, Step);
  chart_.SetChartType(ChartType);
  chart_.SetChartTable(ChartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  chart_.SetDim(Dim);
  chart_.SetMainTitle(Title);
  chart_.SetNumSubSets(count);
  chart_.SetNumPoints(n);
  for (int q = 1; q <= n; ++q) chart_.SetPointLabel(q - 1, YearText(First + Step * (q - 1)));
  chart_.SetYAxisLabel(ScaleText);
  for (int j = 1; j <= count; ++j) {
    for (int q = 1; q <= n; ++q)
      chart_.SetSubSetData(j - 1, q - 1, Matrix(j, First + Step * (q - 1)) / Divisor);
    chart_.SetSubSetLabel(j - 1, GetGBPrjBaseName(j));
  }
  chart_.HChart.Redraw();
}

// Row 0 and column 0 hold the headings, so projection j is column j and point q is row q.
void XW_TDisplay::BuildTable(const XW_TResultMatrix& Matrix, const std::string& Title, int Step, int First,
                             int Last, float Divisor) {
  const int count = XWCountProjections();
  const int n = XWDisplayPoints(First, Last, Step);
  GB_TGridUpdate update(*table_.Sheet);
  table_.GBInitTable();
  table_.Title = Title;
  for (int j = 1; j <= count; ++j) table_.SetColText(j, GetGBPrjBaseName(j));
  table_.SetMaxCol(count);
  for (int q = 1; q <= n; ++q) table_.SetRowText(q, YearText(First + Step * (q - 1)));
  table_.SetMaxRow(n);
  for (int q = 1; q <= n; ++q)
    for (int j = 1; j <= count; ++j) table_.GBSetNumberRC(q, j, Matrix(j, First + Step * (q - 1)) / Divisor);
  // The difference goes into column 3, after the two projections' columns are counted and filled.
  if (count == 2) table_.AddDiffCol();
  // A scaled value such as 4,625,300 / 1,000,000 would lose its detail with an indicator that
  // shows no decimals; two give 4.63.
  const int decimals = Divisor != 1 ? 2 : GetXWIndRDec(secId_, indId_);
  table_.SetMinMaxLRDecValues(0, kTableMax, kTableDigits, decimals, 0, 0);
  table_.SetTableDefaults();
}

std::vector<std::string> XW_TDisplay::FillPrintDescription() const {
  std::vector<std::string> lines = GBPrintDescription(XWCountProjections());
  for (std::string& line : lines) line = CutChars(line, 255);
  return lines;
}

void XW_TDisplay::Print() {
  if (view_ == XW_TDisplayView::Table) {
    const std::vector<std::string> lines = FillPrintDescription();
    table_.PrintSheet(CutChars(caption_, 255), "&D, &T, Page &P", &lines);
  } else {
    chart_.Print();
  }
}

void XW_TDisplay::Copy() {
  if (view_ == XW_TDisplayView::Table)
    table_.CopyToClipboard();
  else
    chart_.CopyClipBoard();
}

// Differs from Copy for a table only; a chart is copied as the same picture by both.
void XW_TDisplay::CopyAll() {
  if (view_ == XW_TDisplayView::Table)
    table_.GBCopyAll();
  else
    chart_.CopyClipBoard();
}
