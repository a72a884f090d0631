/*
 * Turns the editor's current entries into fertility age schedules and shows them as a table or a
 * chart. The TFR of a year is read from the TFR sheet, then the model, custom or own schedule is
 * built as seven values indexed 1..7. FillQMASFRSelectedTable and the chart of a single source go
 * through Selected for a year, while both comparison displays take their columns from
 * CompareSeries. The public functions that fill or draw return at once, leaving table, chart and
 * caption untouched, when the sources are not ready.
 */
#include "modules/demography/sheets/qm_asfr_views.h"

#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/adv_grid.h"
#include "grid/chart_std.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/sheets/qm_input_sheets.h"
#include "modules/demography/sheets/qm_sheet_layout.h"
#include "platform/core/array.h"
#include "platform/core/number_text.h"

namespace {

using TSchedule = plat::Array<double>;  // [1..7]: groups 15-19 .. 45-49

float TFROf(const QM_TASFRViewSources& Src, int t) {
  return Src.TFRSheet->GetTFRFromEditor(t);
}

std::string TFRText(float tfr) {
  return plat::FormatFixed(tfr, 5, 2);
}

// "<year> TFR = <tfr>": how a comparison names its year.
std::string YearTFRText(const QM_TASFRViewSources& Src, int t) {
  return QMYearText(Src.Proj, t) + " " + GetStr(189) + " = " + TFRText(TFROf(Src, t));
}

TSchedule Model(int n, float tfr) {
  TSchedule v(1, 7, 0.0);
  GetQMModelASFRPattern(n, v, tfr);
  return v;
}

// The custom pattern fitted to tfr; false (all zeros) when it cannot be fitted.
bool Custom(const QM_TASFRViewSources& Src, float tfr, TSchedule& v) {
  // The array is given its seven zeros before the sheet is tested, because Selected ignores the
  // returned flag and reads v[1..7] in either case.
  v = TSchedule(1, 7, 0.0);
  if (!Src.CTASFRSheet) return false;
  // Age group 4 is 15-19 and 10 is 45-49, so g - 3 gives the schedule index: group 6 (25-29) goes
  // to v[3].
  for (int g = 4; g <= 10; ++g) v[g - 3] = Src.CTASFRSheet->GetCTASFRFromEditor(g);
  return FitQMASFRToTFR(v, tfr);
}

TSchedule Own(const QM_TASFRViewSources& Src, int t) {
  TSchedule v(1, 7, 0.0);
  // The sheet pointer is used without a test here. CompareSeries calls this after checking that
  // ASFRSheet is set, and a new caller has to do the same.
  for (int g = 4; g <= 10; ++g) v[g - 3] = Src.ASFRSheet->GetASFRFromEditor(t, g);
  return v;
}

// The schedule of the selected source in year t.
TSchedule Selected(const QM_TASFRViewSources& Src, int t) {
  const float tfr = TFROf(Src, t);
  // A code outside 1..4 falls through to the custom pattern. If that cannot be fitted, the year is
  // shown as zeros.
  if (Src.ModelTable >= 1 && Src.ModelTable <= 4) return Model(Src.ModelTable, tfr);
  TSchedule v;
  Custom(Src, tfr, v);
  return v;
}

// The series of a comparison in the order given, each with its column label.
struct TSeries {
  std::string label;
  TSchedule values;
};

std::string ColLabel(int n) {
  std::string s;
  GetQMASFRTableColLabel(n, s);
  return s;
}

// Gathers the columns or lines of one comparison year. The four models come first; ownBeforeCustom
// then settles the order of the last two, since the table puts the user's own schedule before the
// custom pattern and the chart puts it after.
std::vector<TSeries> CompareSeries(const QM_TASFRViewSources& Src, bool ownBeforeCustom) {
  const int t = Src.CurCompareIndex;
  const float tfr = TFROf(Src, t);
  std::vector<TSeries> series;
  for (int n = 1; n <= 4; ++n) series.push_back({ColLabel(n), Model(n, tfr)});
  const bool own = Src.ModelTable == QM_ASFRCompareOwn && Src.ASFRSheet;
  if (own && ownBeforeCustom) series.push_back({ColLabel(0), Own(Src, t)});
  TSchedule custom;
  // A custom pattern that cannot be fitted is left out rather than shown as zeros, so the result
  // holds four to six series and callers must size themselves from it.
  if (Custom(Src, tfr, custom)) series.push_back({ColLabel(-1), custom});
  if (own && !ownBeforeCustom) series.push_back({ColLabel(0), Own(Src, t)});
  return series;
}

// Rows of the age groups, the total row and the table's look.
void BeginTable(GB_TADVGrid& Table) {
  Table.GBInitTable();
  Table.SetTopLeftText(GetStr(192));
  Table.SetMaxRow(7);
  QMSetAgeRows(Table, 1, 4, 10);
}

void EndTable(GB_TADVGrid& Table) {
  Table.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  Table.GBSetActiveCell(1, 1);
  Table.SetTableDefaults();
}

}  // namespace

bool QM_TASFRViewSources::Step(int delta) {
  const int next = CurCompareIndex + delta;
  // Year indexes run from 1 to the final index, so -1 at index 1 would give 0 and is refused with
  // the index unchanged.
  if (next < 1 || next > GetQMFinalIndex(Proj)) return false;
  CurCompareIndex = next;
  return true;
}

void FillQMASFRSelectedTable(GB_TADVGrid& Table, const QM_TASFRViewSources& Src, std::string& Caption) {
  if (!Src.Ready()) return;
  std::string name;
  GetQMASFRTableName(Src.ModelTable, name);
  Caption = GetStr(170) + " - " + name;
  BeginTable(Table);
  QMSetYearColumns(Table, Src.Proj);
  for (int t = 1; t <= Table.GetMaxCol(); ++t) {
    const TSchedule v = Selected(Src, t);
    for (int r = 1; r <= 7; ++r) Table.GBSetNumberRC(r, t, v[r]);
  }
  // The total is constructed while the table still ends at row 7, the last age group. The table is
  // extended to row 9 for the TFR line afterwards, so keep this order.
  Table.ConstructTotalRow();
  Table.SetMaxRow(9);
  Table.SetRowText(9, GetStr(148));
  for (int t = 1; t <= Table.GetMaxCol(); ++t) Table.GBSetNumberRC(9, t, TFROf(Src, t));
  EndTable(Table);
}

void FillQMASFRCompareTable(GB_TADVGrid& Table, const QM_TASFRViewSources& Src, std::string& Caption) {
  if (!Src.Ready()) return;
  Caption = GetStr(170) + " - " + YearTFRText(Src, Src.CurCompareIndex);
  const std::vector<TSeries> series = CompareSeries(Src, true);
  BeginTable(Table);
  Table.SetMaxCol(static_cast<int>(series.size()));
  for (size_t i = 0; i < series.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    Table.SetColText(c, series[i].label);
    for (int r = 1; r <= 7; ++r) Table.GBSetNumberRC(r, c, series[i].values[r]);
  }
  Table.ConstructTotalRow();
  EndTable(Table);
}

void DrawQMASFRChart(TStdchart& Chart, const QM_TASFRViewSources& Src) {
  if (!Src.Ready()) return;
  Chart.SetChartType(1);
  Chart.EnablePopupMenu(false);
  if (GBVariablesExist()) Chart.SetFontName(GetGBFont(), GetGBLanguage());
  Chart.SetDim(2);
  Chart.SetNumPoints(7);
  // Chart points and subsets count from 0 while groups and schedules do not: group 4 is point 0,
  // and schedule value r goes to point r - 1 below.
  for (int g = 4; g <= 10; ++g) Chart.SetPointLabel(g - 4, QMAgeLabel(g));
  Chart.SetYAxisLabel("%");
  std::vector<TSeries> series;
  if (Src.Comparison()) {
    Chart.SetMainTitle(YearTFRText(Src, Src.CurCompareIndex));
    series = CompareSeries(Src, false);
  } else {
    std::string name;
    GetQMASFRTableName(Src.ModelTable, name);
    Chart.SetMainTitle(GetStr(170) + " - " + name);
    for (int t : {1, GetQMFinalIndex(Src.Proj)}) series.push_back({YearTFRText(Src, t), Selected(Src, t)});
  }
  Chart.SetNumSubSets(static_cast<int>(series.size()));
  for (size_t i = 0; i < series.size(); ++i) {
    const int s = static_cast<int>(i);
    Chart.SetSubSetLabel(s, series[i].label);
    for (int r = 1; r <= 7; ++r) Chart.SetSubSetData(s, r - 1, static_cast<float>(series[i].values[r]));
  }
  Chart.HChart.Redraw();
}
