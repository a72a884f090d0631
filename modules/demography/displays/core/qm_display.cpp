/*
 * Draws one demography indicator as a chart, a table or a population pyramid on widgets handed to
 * it, and then steps through, prints or copies what is shown. Draw has to come first: it stores
 * the options, fits the years to the projection, turns them into year indices, picks the view and
 * builds the explanatory note. It then passes to a show method that fetches the values, chooses a
 * unit and fills the widget. The year steps, Print and Copy rely on the state Draw left behind,
 * such as view_, firstIdx_, finalIdx_ and step_. The pyramid is given all its years at once, so
 * moving to another year fetches no new figures.
 */
#include "modules/demography/displays/core/qm_display.h"

#include <algorithm>
#include <array>

#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/number_ranges.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/demography/displays/core/qm_display_menu.h"
#include "modules/demography/displays/core/qm_epidemic_note.h"
#include "modules/demography/displays/core/qm_treatment_note.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

// The two colours of the pyramid's bars: ages 15-19 to 55-59 (points 5..13 from the top) and the others.
constexpr GB_TColor kPyramidInner = 4892044;  // red 140, green 165, blue 74
// Red sits in the lowest byte and blue in the highest: 173 + 66 * 256 + 66 * 65536 = 4342445.
constexpr GB_TColor kPyramidOuter = 4342445;  // red 173, green 66, blue 66

// The label getters write into a string they are given; this wrapper and the next two return it,
// so that titles can be built in one expression.
std::string AreaLabel(int a) {
  std::string s;
  GetQMAreaLabel(a, s);
  return s;
}

std::string SexLabel(int s) {
  std::string label;
  GetQMSexLabel(s, label);
  return label;
}

std::string IndicatorName(int id) {
  std::string name;
  GetQMIndicatorName(id, name);
  return name;
}

// Age 80 stands for everyone from 80 up, so 79 gives "79" and 80 gives "80+".
std::string AgeLabel(int age) {
  return age >= 80 ? "80+" : std::to_string(age);
}

}  // namespace

// A chart type not listed here counts as a chart, so a new table or pyramid type must be added to
// the cases or it will be drawn on the chart widget.
QM_TDisplayView QMDisplayViewOf(int ChartType) {
  switch (ChartType) {
    case QM_ctPyramidPercent:
    case QM_ctPyramidNumbers:
      return QM_TDisplayView::Pyramid;
    case QM_ctYearTable:
    case QM_ctTable:
      return QM_TDisplayView::Table;
    default:
      return QM_TDisplayView::Chart;
  }
}

// Returns an empty string unless the indicator is 14, 15 or 31, the child survival module is
// active and there is at least one projection. Otherwise the note lists the year of each
// projection's coverage base index.
std::string QMChildSurvivalMortalityNote(int IndId, int Count) {
  if ((IndId != 14 && IndId != 15 && IndId != 31) || !QMCSModuleActive() || Count < 1) return {};
  std::string years;
  for (int p = 1; p <= Count; ++p) {
    // Index 1 is the first year, hence the - 1: first year 2000 and index 4 give 2003. An index
    // below 1 is raised to 1 and gives the first year itself.
    const int year = GetQMFirstYear(p) + std::max<int>(QMGetCSCovBYIndex(p), 1) - 1;
    // Projection names appear only when there are several to tell apart: "2003" for one, "A 2003,
    // B 2010" for two.
    years += (years.empty() ? "" : ", ") + (Count > 1 ? GetGBPrjName(p) + " " : std::string()) +
             std::to_string(year);
  }
  // With HIV the rates shown are child survival's plus the year's child AIDS deaths per 1,000 births, which
  // move with the epidemic whatever the coverage does.
  bool hiv = false;
  // One projection with HIV is enough to choose the text for the whole note, so the loop stops at
  // the first.
  for (int p = 1; p <= Count && !hiv; ++p) hiv = QMProjectionHasHIV(p);
  return GetStr(5271) + " " + GBEditPath({2303, 1677}) + ". " + GBLabelValue(GetStr(1798), years) + ". " +
         GetStr(hiv ? 5407 : 5406);
}

// Ids 91, 97 and 103 get both sentences, the other listed ids just one, and the rest none. The
// note is also empty when no projection from First to Last has HIV.
std::string QMChildNeedNote(int IndId, int First, int Last) {
  const bool table = IndId == 91 || IndId == 97 || IndId == 103;
  const bool art = table || IndId == 87 || IndId == 96 || IndId == 102;
  const bool cotrimoxazole = table || IndId == 86 || IndId == 95 || IndId == 101;
  if (!art && !cotrimoxazole) return {};
  bool hiv = false;
  for (int p = First; p <= Last && !hiv; ++p) hiv = QMProjectionHasHIV(p);
  if (!hiv) return {};
  std::string note = art ? GetStr(5312) : std::string();
  if (cotrimoxazole) note += (note.empty() ? "" : " ") + GetStr(5313);
  return note;
}

// Until the first draw replaces it, the caption is a general text from the language file.
QM_TDisplay::QM_TDisplay(int IndId, TStdchart& Chart, TStdPyrChart& Pyramid, GB_TADVGrid& Table)
    : indId_(IndId), chart_(Chart), pyramid_(Pyramid), table_(Table), caption_(GetStr(156)) {}

// Works on its own copy of the options, so the years adjusted below do not reach the caller's. The
// note is put together in a fixed order: treatment, children's need, epidemic, child survival,
// life table.
void QM_TDisplay::Draw(const QM_TChartOptions& Options, int Step) {
  options_ = Options;
  step_ = Step;
  // The projection's years may have changed since the years were chosen: a display drawn again keeps to
  // the years it has now.
  const GB_TYearSpan years = GBFitDisplayYears(options_.FirstYear, options_.FinalYear, GetQMFirstYear(1),
                                               QMDisplayYear(GetQMFinalIndex(1)));
  options_.FirstYear = years.First;
  options_.FinalYear = years.Final;
  firstIdx_ = QMDisplayYearIndex(years.First);
  finalIdx_ = QMDisplayYearIndex(years.Final);
  projections_ = QMCountProjections();
  // Must be set before ShownProjections is called below, which returns an empty list for views
  // other than the pyramid.
  view_ = QMDisplayViewOf(options_.ChartType);
  note_.clear();
  if (QMIsHIVDisplayCategory(GetQMIndicatorCategory(indId_))) {
    // What makes a count of people treated 0 comes first: it is what the planner enters next. A pyramid
    // speaks of the projections of its halves, the other views of every projection.
    const std::vector<int> halves = ShownProjections();
    // An empty list means a chart or table, which covers projections 1 to projections_.
    const std::string epidemic = halves.empty() ? QMEpidemicNote(1, projections_) : QMEpidemicNote(halves);
    note_ = QMTreatmentNote(indId_, 1, projections_);
    const std::string need = QMChildNeedNote(indId_, 1, projections_);
    if (!need.empty()) note_ += (note_.empty() ? "" : " ") + need;
    if (!epidemic.empty()) note_ += (note_.empty() ? "" : " ") + epidemic;
  }
  const std::string childSurvival = QMChildSurvivalMortalityNote(indId_, projections_);
  if (!childSurvival.empty()) note_ += (note_.empty() ? "" : " ") + childSurvival;
  // The life table shows one function of it: what its figures count. Its rates are those of the life table
  // the projection is given, so the deaths the epidemic adds are not among them (Deaths by age counts them),
  // and with child survival ages 0 to 4 die at child survival's rates.
  if (indId_ == 16) {
    // The first sentence is added in any case, so the two that may follow need no test for an
    // empty note before their space.
    note_ += (note_.empty() ? "" : " ") + GetStr(5324);
    bool hiv = false;
    for (int p = 1; p <= projections_ && !hiv; ++p) hiv = QMProjectionHasHIV(p);
    if (hiv) note_ += " " + GetStr(5501);
    if (QMCSModuleActive()) note_ += " " + GetStr(5502);
  }
  // Done for charts as well, because indicators 32 and 33 fill the table even when a chart is
  // shown.
  table_.GBInitTable();
  if (indId_ == 30 && options_.DisAg)
    ShowAgeDetail();
  else
    ShowIndicator();
}

std::string QM_TDisplay::AreaSexText() const {
  // Displays of women are described as such whatever sex the options hold.
  return AreaLabel(options_.Region) + " - " + SexLabel(QMIsFemaleDisplay(indId_) ? 2 : options_.Sex);
}

// Gives "title (unit) - (area) (sex)"; without a scale text the unit and its brackets are left
// out. As in AreaSexText, displays of women name sex 2 whatever was chosen.
std::string QM_TDisplay::TableTitle(const std::string& title, const std::string& scaleText) const {
  const std::string sex = SexLabel(QMIsFemaleDisplay(indId_) ? 2 : options_.Sex);
  const std::string where = " - (" + AreaLabel(options_.Region) + ") (" + sex + ")";
  return scaleText.empty() ? title + where : title + " (" + scaleText + ")" + where;
}

// The order of the tests matters: pyramid, then fixed table, then the two indicators with a table
// builder of their own, then the general path by years. The description is set first because
// SetupChart may use it as the subtitle.
void QM_TDisplay::ShowIndicator() {
  description_ = AreaSexText();
  if (view_ == QM_TDisplayView::Pyramid) {
    DrawPyramid();
    return;
  }
  // Tests the chart type, not the view: QM_ctYearTable is a table too, but goes on to the code
  // below.
  if (options_.ChartType == QM_ctTable) {
    ShowFixedTable();
    return;
  }
  if (indId_ == 32 || indId_ == 33) {
    // The table holds what the chart shows; a table by years shows the table itself. A chart shows the
    // numbers in a unit, as every chart does, named on its value axis.
    const bool chart = view_ == QM_TDisplayView::Chart;
    MakeQMDemoDivTable(options_.Region, firstIdx_, finalIdx_, step_, indId_, table_,
                       chart || options_.ScaleValues);
    // The table has to be filled by now, since the chart takes its axis label from it.
    if (view_ == QM_TDisplayView::Chart) DrawDemoDivChart();
    caption_ = QMDemoDivTitle(indId_);
    return;
  }

  points_ = QMYearPoints(firstIdx_, finalIdx_, step_);
  QM_TIndicatorValues values;
  std::string title = IndicatorName(indId_);
  GetQMIndicatorData(indId_, projections_, options_.Region, options_.LowAge, options_.HiAge, title, values,
                     firstIdx_, finalIdx_);
  std::string scaleText;
  float divisor = 1;
  // Charts are always scaled, tables only on request; otherwise the divisor stays 1 and the scale
  // text empty.
  if (view_ == QM_TDisplayView::Chart || options_.ScaleValues) {
    GB_TChartData data = MakeGBChartData();
    // Covers the years between the steps as well. With a step of 5, a peak in a skipped year still
    // counts towards the unit, which therefore does not change with the step.
    for (int p = 1; p <= projections_; ++p)
      for (int y = firstIdx_; y <= finalIdx_; ++y)
        data(p, y) = static_cast<float>(values(p, y, options_.Sex));
    float max = 0, min = 0;
    GetDataMinMax(data, 1, projections_, firstIdx_, finalIdx_, max, min);
    GetScaleText(scaleText, divisor, max);
  }
  // A table carries its unit, area and sex in the title, while a chart keeps the plain title and
  // names the unit on its value axis.
  if (view_ == QM_TDisplayView::Table) {
    title = TableTitle(title, scaleText);
    table_.Title = title;
    FillYearTable(values, divisor);
  } else {
    DrawChart(values, title, scaleText, divisor);
  }
  caption_ = title;
}

void QM_TDisplay::SetupChart() {
  chart_.SetChartType(options_.ChartType);
  chart_.SetDim(options_.Dim);
  chart_.SetChartTable(options_.ChartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  // The area and sex a display offers a choice of carry to the next demography display: its chart names
  // them under the title.
  const bool area = GetQMUseUrban(1) && GetQMIndicatorCategory(indId_) != 8;
  // An empty text is set rather than the call skipped, so that no subtitle from an earlier drawing
  // on the same chart remains.
  chart_.SetSubTitle(QMIsDisplayBySex(indId_) || area ? description_ : std::string());
}

// Projections and points count from 1 here but from 0 in the chart, hence the - 1 in each call.
void QM_TDisplay::DrawChart(const QM_TIndicatorValues& values, const std::string& title,
                            const std::string& scaleText, float divisor) {
  SetupChart();
  chart_.SetMainTitle(title);
  chart_.SetNumSubSets(projections_);
  for (int p = 1; p <= projections_; ++p) chart_.SetSubSetLabel(p - 1, GetGBPrjBaseName(p));
  chart_.SetNumPoints(points_);
  for (int i = 1; i <= points_; ++i) {
    chart_.SetPointLabel(i - 1, std::to_string(QMDisplayYear(YearIndexOfPoint(i))));
    for (int p = 1; p <= projections_; ++p)
      chart_.SetSubSetData(p - 1, i - 1,
                           static_cast<float>(values(p, YearIndexOfPoint(i), options_.Sex) / divisor));
  }
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

// Relies on MakeQMDemoDivTable having just run: cell (0, 0) of the sheet holds the text used for
// the value axis.
void QM_TDisplay::DrawDemoDivChart() {
  SetupChart();
  FillQMDemoDivChart(chart_, indId_, firstIdx_, finalIdx_, step_);
  chart_.SetYAxisLabel(TrimShortStr(table_.Sheet->Cell(0, 0)));
  chart_.HChart.Redraw();
}

// Scaled figures share one mask, as the indicator's own decimals suit unscaled values. The last
// row is capped at the sheet's limit because a table by single ages can grow very long.
void QM_TDisplay::SetNumberFormat(int lastRow, int lastCol, float divisor) {
  const std::string mask = divisor != 1 ? QM_ScaledMask : QMDecMask(indId_);
  table_.SetTableFormat_bk(1, 1, std::min(lastRow, GB_MaxSheetRow), lastCol, mask);
}

void QM_TDisplay::FillYearTable(const QM_TIndicatorValues& values, float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  table_.SetMaxCol(projections_);
  for (int p = 1; p <= projections_; ++p) table_.SetColText(p, GetGBPrjBaseName(p));
  table_.SetMaxRow(points_);
  for (int i = 1; i <= points_; ++i) {
    const int y = YearIndexOfPoint(i);
    table_.SetRowText(i, std::to_string(QMDisplayYear(y)));
    // A year without a value is entered as QM_NoValue, which keeps it distinct from a true 0.
    for (int p = 1; p <= projections_; ++p)
      QMSetTableValueRC(table_, i, p,
                        QMIndicatorHasValue(indId_, p, y, options_.Sex) ? values(p, y, options_.Sex) / divisor
                                                                        : QM_NoValue);
  }
  // Added once both projections' columns are filled; it becomes column 3.
  if (projections_ == 2) table_.AddDiffCol();
  // Follows AddDiffCol so that GetMaxCol takes in the new column, and precedes SetRDec, whose two
  // decimals would otherwise be overwritten by this mask.
  SetNumberFormat(points_, table_.GetMaxCol(), divisor);
  // The difference is a percentage, shown with two decimals whatever the counts carry.
  if (projections_ == 2) table_.SetRDec(1, 3, points_, 3, 2);
  table_.SetTableDefaults();
}

// Fetches indicator 30 once per single age, with the same age as lower and upper bound, and keeps
// one set of values per age: ages 0 to 80 make 81 sets, age a being at a - low.
void QM_TDisplay::ShowAgeDetail() {
  description_ = AreaSexText();
  points_ = QMYearPoints(firstIdx_, finalIdx_, step_);
  const int low = options_.LowAge;
  const int high = std::min(options_.HiAge, 80);
  // If the lower age exceeds the upper, the size is 0 instead of a negative number turned into a
  // huge unsigned one.
  std::vector<QM_TIndicatorValues> values(static_cast<size_t>(std::max(high - low + 1, 0)));
  std::string title;
  for (int a = low; a <= high; ++a)
    GetQMIndicatorData(30, projections_, options_.Region, a, a, title, values[static_cast<size_t>(a - low)],
                       firstIdx_, finalIdx_);
  std::string scaleText;
  float divisor = 1;
  // One divisor serves all ages, projections and years, so the cells stay comparable with each
  // other.
  if (options_.ScaleValues) {
    float max = 0;
    for (const QM_TIndicatorValues& v : values)
      for (int p = 1; p <= projections_; ++p)
        for (int y = firstIdx_; y <= finalIdx_; ++y)
          max = std::max(max, static_cast<float>(v(p, y, options_.Sex)));
    GetScaleText(scaleText, divisor, max);
  }
  // The range is written with the open last group, so ages 0 to 80 read "0-80+".
  title = TableTitle(NumberRangesInOrder(GetStr(391) + " " + std::to_string(low) + "-" + AgeLabel(high)),
                     scaleText);
  table_.Title = title;
  FillAgeDetailTable(values, low, high, divisor);
  caption_ = title;
}

// One projection gives a row per year and a column per age. With several, the columns are the
// projections and each year becomes a heading row followed by a row per age: 3 years, ages 0 to 4
// and 2 projections take 3 * (1 + 5) = 18 rows.
void QM_TDisplay::FillAgeDetailTable(const std::vector<QM_TIndicatorValues>& values, int low, int high,
                                     float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  const int ages = high - low + 1;
  const auto value = [&](int a, int p, int y) {
    return values[static_cast<size_t>(a - low)](p, y, options_.Sex) / divisor;
  };
  int rows = 0;
  if (projections_ == 1) {
    table_.SetMaxCol(ages);
    for (int a = low; a <= high; ++a) table_.SetColText(a - low + 1, AgeLabel(a));
    for (int i = 1; i <= points_; ++i) {
      const int y = YearIndexOfPoint(i);
      table_.SetRowText(i, std::to_string(QMDisplayYear(y)));
      for (int a = low; a <= high; ++a) table_.GBSetNumberRC(i, a - low + 1, value(a, 1, y));
    }
    rows = points_;
  } else {
    table_.SetMaxCol(projections_);
    for (int p = 1; p <= projections_; ++p) table_.SetColText(p, GetGBPrjBaseName(p));
    for (int i = 1; i <= points_; ++i) {
      const int y = YearIndexOfPoint(i);
      table_.SetRowText(++rows, std::to_string(QMDisplayYear(y)));
      // The year heading spans the label column and all projection columns, projections_ + 1 in
      // total.
      table_.GBMergeCells(rows, 0, 1, projections_ + 1);
      for (int a = low; a <= high; ++a) {
        table_.SetRowText(++rows, AgeLabel(a));
        for (int p = 1; p <= projections_; ++p) table_.GBSetNumberRC(rows, p, value(a, p, y));
      }
    }
  }
  // Set only now because the layout for several projections counts its rows while filling them.
  table_.SetMaxRow(rows);
  SetNumberFormat(rows, table_.GetMaxCol(), divisor);
  table_.SetTableDefaults();
}

// The area goes into the caption but not into the table's own title.
void QM_TDisplay::ShowFixedTable() {
  const std::string title = GetStr(QMFixedTableTitleText(indId_));
  caption_ = title + " - " + AreaLabel(options_.Region);
  table_.Title = title;
  MakeQMFixedTable(indId_, options_.Region, options_.Sex, firstIdx_, finalIdx_, step_, table_,
                   options_.ScaleValues);
}

// Loads both halves with every year from firstIdx_ to finalIdx_, then shows the first. Earlier
// data is cleared beforehand, since the years are added one by one.
void QM_TDisplay::DrawPyramid() {
  pyramid_.ClearData();
  const std::string name = IndicatorName(indId_);
  pyramid_.SetMainTitle(name);
  pyramid_.SetFontName(GetGBFont(), GetGBLanguage());
  const bool percent = options_.ChartType == QM_ctPyramidPercent;
  // The leading 0 is a filler, so that sides 1 (left) and 2 (right) index the array directly.
  const int sides[3] = {0, options_.LPymProj, options_.RPymProj};
  pyramid_.PyramidType = percent ? 1 : 2;
  pyramid_.BaseYear = GetQMFirstYear(sides[1]);
  pyramid_.FiveYear = !GetQMSingleYearProjection(1);
  // The year index is held in one byte, which suffices for indices up to 255; 2000 to 2100 in
  // single years ends at 101.
  pyramid_.YearIndex = static_cast<uint8_t>(firstIdx_);
  pyramid_.SetSubSubtitle(1, GetGBPrjBaseName(sides[1]));
  pyramid_.SetSubSubtitle(2, GetGBPrjBaseName(sides[2]));
  pyramid_.SetColors(kPyramidInner, kPyramidOuter, 5, 13);
  for (int y = firstIdx_; y <= finalIdx_; ++y)
    for (int side = 1; side <= 2; ++side) {
      // Both halves may name the same projection; its figures are then loaded once for each side.
      const int p = sides[side];
      std::array<std::array<double, GB_PyrAgeGroups>, 2> v{};
      for (int a = 1; a <= GB_PyrAgeGroups; ++a)
        for (int s = 1; s <= 2; ++s)
          v[static_cast<size_t>(s - 1)][static_cast<size_t>(a - 1)] = QMAgeGroupCount(indId_, p, y, 0, a, s);
      pyramid_.AddAgeGroupYear(side, y, v, QMAgeGroupCount(indId_, p, y, 0, 0, 0), percent, GetQMScaler(p));
    }
  // Both halves are still empty here, so both are set even with a single projection.
  ShowPyramidYear(true);
  caption_ = name;
}

// Shows the year in YearIndex, which the caller sets first. With bothHalves false only the right
// half changes, so a single projection can be compared with its own first year: after one step of
// 5 from 2000, the left half still shows 2000 and the right 2005.
void QM_TDisplay::ShowPyramidYear(bool bothHalves) {
  const int y = pyramid_.YearIndex;
  for (int side = bothHalves ? 1 : 2; side <= 2; ++side) {
    pyramid_.SetSubSetData(side, y);
    // The half's title is its calendar year, also where a year index stands for five years.
    pyramid_.SetSubtitle(side, std::to_string(QMDisplayYear(y)));
  }
  pyramid_.Refresh();
}

// A projection shown on both sides is listed once, so that the epidemic note does not speak of it
// twice.
std::vector<int> QM_TDisplay::ShownProjections() const {
  if (view_ != QM_TDisplayView::Pyramid) return {};
  if (options_.LPymProj == options_.RPymProj) return {options_.LPymProj};
  return {options_.LPymProj, options_.RPymProj};
}

// Returns true only if the year moved. A step past the end is refused, not shortened: with indices
// 1 to 21 and a step of 6 it stops at 19, and LastYear is what reaches 21.
bool QM_TDisplay::NextYear() {
  if (view_ != QM_TDisplayView::Pyramid || pyramid_.YearIndex + step_ > finalIdx_) return false;
  pyramid_.YearIndex = static_cast<uint8_t>(pyramid_.YearIndex + step_);
  ShowPyramidYear(projections_ > 1);
  return true;
}

// Counts back from the current year, not along the original steps: from 21 with a step of 6 it
// goes to 15, though stepping forward from 1 showed 13 and 19. The limit is checked before the
// result is narrowed to a byte.
bool QM_TDisplay::PreviousYear() {
  if (view_ != QM_TDisplayView::Pyramid || pyramid_.YearIndex - step_ < firstIdx_) return false;
  pyramid_.YearIndex = static_cast<uint8_t>(pyramid_.YearIndex - step_);
  ShowPyramidYear(projections_ > 1);
  return true;
}

// Returns false when the first year is already shown, so a caller can tell that nothing changed;
// LastYear does the same at the other end.
bool QM_TDisplay::FirstYear() {
  if (view_ != QM_TDisplayView::Pyramid || pyramid_.YearIndex == firstIdx_) return false;
  pyramid_.YearIndex = static_cast<uint8_t>(firstIdx_);
  ShowPyramidYear(projections_ > 1);
  return true;
}

bool QM_TDisplay::LastYear() {
  if (view_ != QM_TDisplayView::Pyramid || pyramid_.YearIndex == finalIdx_) return false;
  pyramid_.YearIndex = static_cast<uint8_t>(finalIdx_);
  ShowPyramidYear(projections_ > 1);
  return true;
}

// The callback supplies source lines for one projection. Only indicators 31 and 41 have them, and
// only where the projection holds demography data; otherwise the list is empty.
std::vector<std::string> QM_TDisplay::PrintNotes() const {
  return GBPrintDescription(GetGBFinalProj(), [this](int p) {
    TQMStringList sources;
    if ((indId_ == 31 || indId_ == 41) && QMDataExists(p)) {
      if (indId_ == 31)
        GetQMEdDmSource(p, sources);
      else
        GetQMEdAdSource(p, sources);
      // A line with a single space sets the sources off from what follows.
      sources.push_back(" ");
    }
    return sources;
  });
}

// The notes go only with a table. They are passed by address, so the local vector must outlive the
// PrintSheet call.
void QM_TDisplay::Print() {
  switch (view_) {
    case QM_TDisplayView::Table: {
      const std::vector<std::string> notes = PrintNotes();
      table_.PrintSheet(caption_, "&D, &T, Page &P", &notes);
      break;
    }
    case QM_TDisplayView::Chart:
      chart_.Print();
      break;
    case QM_TDisplayView::Pyramid:
      pyramid_.Print();
      break;
  }
}

void QM_TDisplay::Copy() {
  switch (view_) {
    case QM_TDisplayView::Table:
      table_.CopyToClipboard();
      break;
    case QM_TDisplayView::Chart:
      chart_.CopyClipBoard();
      break;
    case QM_TDisplayView::Pyramid:
      pyramid_.CopyClipBoard();
      break;
  }
}

// Only the table has a wider copy; a chart or pyramid is copied as Copy does it.
void QM_TDisplay::CopyAll() {
  if (view_ == QM_TDisplayView::Table)
    table_.GBCopyAll();
  else
    Copy();
}
