#include "modules/childsurvival/displays/core/cs_display.h"

#include <algorithm>
#include <functional>

#include "framework/calc_news.h"
#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/number_ranges.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/displays/core/cs_display_tables.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

constexpr int kWindowText = 2303;
constexpr int kNoYearDataText = 1632;
// No projection of the display has child-survival data any more (closed since it was drawn).
constexpr int kProjectionGoneText = 4020;
// The calendar year whose point carries the reference under-five mortality rate.
constexpr int kReferenceYear = 2015;
// A pie slice of less than this is no slice.
constexpr double kSliceMin = 0.0001;
constexpr size_t kRankLabelChars = 30;
// Up to this many slices are named in a row above the pie.
constexpr size_t kLegendRowSlices = 4;
// Where abortions and maternal deaths come from, and how deaths prevented are counted.
constexpr int kAbortionRatioText = 5276;
constexpr int kAbortionFromFPText = 5277;
constexpr int kMaternalDeathsText = 5278;
constexpr int kPreventedNotDifferenceText = 5279;
constexpr int kPreventedFromText = 5282;

std::string IndicatorName(int id) {
  std::string name;
  GetCSIndicatorName(id, name);
  return name;
}

// The rows of a pie and their labels.
struct PieRow {
  int Row;
  std::string Label;
};

std::vector<PieRow> PieRows(int id, int p) {
  std::vector<PieRow> rows;
  switch (id) {
    case 3:
    case 4:
      for (int c = 1; c <= CS_NumCauses; ++c) rows.push_back({c, GetCSCauseLabel(c)});
      break;
    case 8:
    case 9:
      for (int m = 1; m <= CS_NumMatCauses; ++m) rows.push_back({m, GetCSMatCauseName(m)});
      break;
    case 5:
    case 10: {
      const int list = id == 5 ? IV_ListRankCoverage : IV_ListMaternal;
      for (int slot = 1; slot <= CS_NumInterventions; ++slot) {
        TIVRecord rec;
        GetIVRec(p, slot, rec);
        if (rec.ListSet.Contains(list)) rows.push_back({slot, GetStr(rec.StringID)});
      }
      break;
    }
    case 21:
      rows = {{2, GetStr(2070)}, {3, GetStr(2069)}};
      break;
    default:
      break;
  }
  return rows;
}

// note and text joined by a blank; an empty text adds nothing.
void AddSentence(std::string& note, const std::string& text) {
  if (!text.empty()) note += (note.empty() ? "" : " ") + text;
}

// " (first-last)": the calendar years a view shows, kept in order in a right-to-left text.
std::string YearsShown(int firstYear, int lastYear) {
  return NumberRangesInOrder(" (" + std::to_string(firstYear) + "-" + std::to_string(lastYear) + ")");
}

// text, prefixed by the projections it is about when only some of the display's projections are meant.
std::string ForSome(const std::vector<std::string>& names, int count, const std::string& text) {
  if (names.empty()) return {};
  if (static_cast<int>(names.size()) == count) return text;
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return GBLabelValue(list, text);
}

// Where the abortions of the projections shown come from: child survival's own abortion ratio times the
// births, or family planning's abortions where child survival's inputs choose those. Family planning's pages
// count abortions their own way, so the two differ.
std::string AbortionSourceNote(const std::vector<int>& projections) {
  std::vector<std::string> ratio, fp;
  for (int p : projections) (GetCSAbortCalcBirrane(p) ? fp : ratio).push_back(GetGBPrjName(p));
  const int count = static_cast<int>(projections.size());
  const std::string where = GBEditPath({2303, 1694, 1834});
  std::string note = ForSome(ratio, count, GetStr(kAbortionRatioText) + " " + where + ".");
  AddSentence(note, ForSome(fp, count,
                            GetStr(kAbortionFromFPText) + " (" + GBLabelValue(GetStr(2050), where) + ")."));
  return note;
}

}  // namespace

void GetValueFormat(double Value, int& Width, int& Decimals) {
  GB_ChartValueFormat(Value, Width, Decimals);
}

void TRedMortIntervChart::DataHotSpot(GB_TChartControl& Sender, bool /*DblClick*/, int SubsetIndex,
                                      int PointIndex) {
  // The point is an intervention; the subsets are kinds of results, so the dialog names the projection
  // whose ranking is drawn, also in its caption.
  TChartValueDlg dialog = ValueDialog(Sender.Data, SubsetIndex, PointIndex);
  dialog.YearLab = GetStr(112);
  dialog.Projection = GetGBPrjName(Proj);
  dialog.FormActivate();
  dialog.Caption = GetGBPrjBaseName(Proj);
  if (Sender.View) Sender.View->ShowValueDialog(dialog);
}

CS_TDisplay::CS_TDisplay(bool Easy, CS_TDisplayConfig& Config, GB_TChartControl& Graph, GB_TChartControl& Pie,
                         GB_TChartControl& Graph3D, GB_TADVGrid& Table)
    : easy_(Easy),
      config_(Config),
      graph_(Graph),
      table_(Table),
      pie_(std::make_unique<TStdPieChart>(Pie)),
      graph3D_(std::make_unique<TStd3DGraph>(Graph3D)),
      calcPiValue_(NewCSCalcPiResult()),
      indId_(Config.IndId),
      drawn_(Config.ChartOptions),
      caption_(GetStr(kWindowText)) {
  MakeChartWrapper(indId_);
  SetProjCB();
}

CS_TDisplay::~CS_TDisplay() = default;

void CS_TDisplay::MakeChartWrapper(int id) {
  const bool ranking = id == CS_RedMortIntervIndicator;
  if (chart_ && ranking == (ranking_ != nullptr)) return;
  chart_.reset();
  ranking_ = nullptr;
  if (ranking) {
    auto r = std::make_unique<TRedMortIntervChart>(graph_);
    ranking_ = r.get();
    chart_ = std::move(r);
  } else {
    chart_ = std::make_unique<TStdchart>(graph_);
  }
}

bool CS_TDisplay::SingleProjection() const {
  // The ranking draws its one projection also as a chart, which offers no list to choose another.
  return controls_.PiePanel || (indId_ == CS_RedMortIntervIndicator && projections_ > 0);
}

std::vector<int> CS_TDisplay::ShownProjections() const {
  if (SingleProjection()) return {drawn_.CurrentProj};
  return {};
}

bool CS_TDisplay::ForgetProjection(int p) {
  const bool single = SingleProjection();
  const int q = GBSlotAfterClose(drawn_.CurrentProj, p);
  drawn_.CurrentProj = config_.ChartOptions.CurrentProj = q != 0 ? q : 1;
  SetProjCB();
  return single ? q != 0 : CSCountProjections() > 0;
}

bool CS_TDisplay::Present(int p) const {
  return p >= 1 && p <= CSCountProjections();
}

void CS_TDisplay::SetProjCB() {
  Projections.Caption = GetStr(338);
  Projections.Items.clear();
  const int n = CSCountProjections();
  for (int p = 1; p <= n; ++p) Projections.Items.push_back(GetGBPrjName(p));
  const int item = drawn_.CurrentProj - 1;
  Projections.ItemIndex = item >= 0 && item < n ? item : -1;
}

void CS_TDisplay::ShowNoData(const std::string& text) {
  const CS_TViewControls shown = controls_;
  controls_ = CS_TViewControls{};
  controls_.NoData = true;
  controls_.ExpertPanel = !easy_;
  // The projection list stays where it was shown, so another projection can be chosen.
  controls_.PiePanel = shown.PiePanel;
  controls_.BottomPanel = controls_.ExpertPanel || controls_.PiePanel;
  noDataText_ = text;
}

std::string CS_TDisplay::BuildTitle() const {
  const std::string name = IndicatorName(indId_);
  if (!Has(1)) return name;
  const int age = drawn_.ageCohort;
  if (indId_ >= 3 && indId_ <= 5 && age == 2) return name + " (" + GetStr(2721) + ")";
  // With all ages chosen the table of 16, 17 and 19 lists each age group and has no all-ages row: the title
  // names no age group then.
  const std::string ageName = Has(3) && age == 0 ? "" : " (" + GetCSAgeGroupName(age) + ")";
  if (indId_ == 17) return name + " - " + GetStr(1735) + ageName;
  if (indId_ == 19) return name + " - " + GetStr(1731) + ageName;
  return name + ageName;
}

void CS_TDisplay::ShowViewControls() {
  controls_ = CS_TViewControls{};
  noDataText_.clear();
  noteText_.clear();
  if (!easy_) controls_.ExpertPanel = controls_.BottomPanel = true;
  switch (drawn_.ChartType) {
    case CS_ctTable:
      view_ = CS_TDisplayView::Table;
      controls_.Table = true;
      if (indId_ == CS_RedMortIntervIndicator) {
        controls_.PiePanel = controls_.BottomPanel = true;
        controls_.RedMortIntervLab = true;
      }
      break;
    case CS_ctPie:
      view_ = CS_TDisplayView::Pie;
      controls_.PiePanel = controls_.BottomPanel = controls_.PrevNext = true;
      break;
    case CS_ct3D:
      view_ = CS_TDisplayView::Graph3D;
      controls_.Graph3D = controls_.PiePanel = controls_.BottomPanel = true;
      break;
    default:
      view_ = CS_TDisplayView::Chart;
      controls_.Chart = true;
      break;
  }
  // The notes speak of the projections the view shows: the one chosen of a pie, a 3-D graph or the ranking,
  // else every projection.
  std::vector<int> shown = ShownProjections();
  if (shown.empty())
    for (int p = 1; p <= projections_; ++p) shown.push_back(p);
  std::erase_if(shown, [this](int p) { return !Present(p); });
  if (indId_ == 5 && std::any_of(shown.begin(), shown.end(), [](int p) { return GetCSDecCoverage(p); }))
    noteText_ = GetStr(2720);
  const int last = std::clamp(drawn_.FinalYear - GetCSFirstYear(1) + 1, 1, GetCSFinalIndex(1));
  const auto add = [this](const std::string& text) { AddSentence(noteText_, text); };
  // In the quick entry the comparison keeps its coverage by design and coverage is entered in the editor's
  // own table: the note on unchanged coverage would point elsewhere there.
  if (!easy_)
    add(CSUnchangedCoverageNote(indId_, shown,
                                indId_ == CS_RedMortIntervIndicator ? GetCSFinalIndex(1) : last));
  add(CSSourceNote(indId_, shown));
  controls_.NotePanel = !noteText_.empty();
  // In the quick-entry editor too the page says what its numbers count.
  controls_.BottomPanel = controls_.BottomPanel || controls_.NotePanel;
}

void CS_TDisplay::DisplayIndicator() {
  indId_ = config_.IndId;
  attributes_.Clear();
  GetCSIndicatorFlags(indId_, attributes_);
  MakeChartWrapper(indId_);
  drawn_ = config_.ChartOptions;
  step_ = std::max(1, config_.IntervalValue);
  projections_ = CSCountProjections();
  SetProjCB();
  if (projections_ == 0) {
    ShowNoData(GetStr(kProjectionGoneText));
    return;
  }
  const int first = GetCSFirstYear(1);
  const int last = GetCSFinalIndex(1);
  // The years offered start at the base year of the coverage (of the impact for displays of deaths
  // prevented) and end with the projection; either may have moved since the years were chosen: a display
  // drawn again keeps to the years its dialog offers now.
  const int lowest = std::clamp(
      Has(4) ? static_cast<int>(GetCSImpactBYIndex(1)) : static_cast<int>(GetCSCovBYIndex(1)), 1, last);
  const GB_TYearSpan years =
      GBFitDisplayYears(drawn_.FirstYear, drawn_.FinalYear, first + lowest - 1, first + last - 1);
  drawn_.FirstYear = years.First;
  drawn_.FinalYear = years.Final;
  const int y1 = years.First - first + 1;
  const int y2 = years.Final - first + 1;
  ShowViewControls();
  graph_.Data.DataPrecision = Has(7) ? 0 : 2;
  title_ = BuildTitle();
  redMortIntervText_.clear();

  const int kind = drawn_.ChartType;
  // Each view names the years it shows (the pie its one year, the ranking its own span).
  if (kind != CS_ctPie && indId_ != CS_RedMortIntervIndicator)
    title_ += YearsShown(first + y1 - 1, first + y2 - 1);
  if (indId_ == CS_RedMortIntervIndicator) {
    if (kind == CS_ctTable) {
      RefreshRedMortIntervTable();
      caption_ = NumberRangesInOrder(GetStr(2099) + " (" + std::to_string(GetCSImpactBYIndex(1) + first - 1) +
                                     "-" + std::to_string(GetCSFinalYear(1)) + ")");
    } else {
      DrawRedMortIntervChart();
    }
  } else if (kind == CS_ctTable && ((Has(3) && drawn_.ageCohort == 0) || (Has(2) && !Has(3)))) {
    table_.GBInitTable();
    table_.Title = title_;
    BuildCSSummaryTable(y1, y2, step_, indId_, table_, title_, drawn_.ScaleValues, drawn_.ageCohort,
                        drawn_.CohortOrYear, drawn_.ShowAllInter);
    caption_ = title_;
  } else if (kind == CS_ctPie) {
    SetupPieChart();
    caption_ = title_;
  } else if (kind == CS_ct3D) {
    Draw3DGraph();
    caption_ = title_;
  } else {
    DrawValues(y1, y2);
    caption_ = title_;
  }

  // Breastfeeding has no all-ages value; the dialog showed its first age group for this display only: the
  // module remembers all ages for the next display, while this page keeps the group it was drawn for (it is
  // drawn again with it after new results or a projection closed).
  if (indId_ == 18 && config_.OldAgeCohort == 0) {
    CS_TChartOptions stored;
    GetCSChartOptions(stored);
    stored.ageCohort = 0;
    SetCSChartOptions(stored);
  }
}

void CS_TDisplay::DrawValues(int y1, int y2) {
  GB_TChartData values = MakeGBChartData();
  GetCSIndicatorValues(indId_, 1, projections_, drawn_.ageCohort, values, y1, y2);
  if (drawn_.ChartType == CS_ctTable) {
    table_.GBInitTable();
    table_.Title = title_;
    FillYearTable(values, y2, y1, 1);
    return;
  }
  float max = 0, min = 0;
  GetDataMinMax(values, 1, projections_, y1, y2, max, min);
  std::string scaleText;
  float divisor = 1;
  GetScaleText(scaleText, divisor, max);
  if (indId_ == 14)
    DrawU5MRChart(values, y2, y1, scaleText, divisor);
  else
    DrawLineBarChart(values, y2, y1, scaleText, divisor);
}

void CS_TDisplay::SetupYearChart(int y2, int y1, int subsets, const std::string& scaleText) {
  TStdchart& c = *chart_;
  ChartData& d = graph_.Data;
  // No plotting kind of an earlier drawing stays with a subset.
  d.SubsetMethods.clear();
  c.SetChartType(drawn_.ChartType);
  c.SetChartTable(drawn_.ChartTable);
  c.SetFontName(GetGBFont(), GetGBLanguage());
  c.SetDim(drawn_.Dim);
  c.SetMainTitle(title_);
  c.SetNumSubSets(subsets);
  const int points = Points(y1, y2);
  c.SetNumPoints(points);
  const int first = GetCSFirstYear(1);
  for (int k = 0; k < points; ++k) c.SetPointLabel(k, std::to_string(first + y1 + k * step_ - 1));
  c.SetYAxisLabel(scaleText);
}

void CS_TDisplay::DrawLineBarChart(const GB_TChartData& values, int y2, int y1, const std::string& scaleText,
                                   float divisor) {
  chart_->EnablePopupMenu(true);
  SetupYearChart(y2, y1, projections_, scaleText);
  for (int p = 1; p <= projections_; ++p) {
    chart_->SetSubSetLabel(p - 1, GetGBPrjBaseName(p));
    for (int k = 0; k < Points(y1, y2); ++k)
      chart_->SetSubSetData(p - 1, k, values(p, y1 + k * step_) / divisor);
  }
  graph_.Redraw();
}

void CS_TDisplay::DrawU5MRChart(const GB_TChartData& values, int y2, int y1, const std::string& scaleText,
                                float divisor) {
  // The chart's own menu would turn the reference marker into a line or bars.
  chart_->EnablePopupMenu(false);
  const int first = GetCSFirstYear(1);
  const int points = Points(y1, y2);
  int referencePoint = -1;
  for (int k = 0; k < points; ++k)
    if (first + y1 + k * step_ - 1 == kReferenceYear) referencePoint = k;
  const int subsets = projections_ + (referencePoint >= 0 ? 1 : 0);
  SetupYearChart(y2, y1, subsets, scaleText);
  for (int p = 1; p <= projections_; ++p) {
    chart_->SetMixedChartType(p - 1, drawn_.ChartType);
    chart_->SetSubSetLabel(p - 1, GetGBPrjBaseName(p));
    for (int k = 0; k < points; ++k) chart_->SetSubSetData(p - 1, k, values(p, y1 + k * step_) / divisor);
  }
  if (referencePoint >= 0) {
    const int s = projections_;
    for (int k = 0; k < points; ++k) chart_->SetSubSetData(s, k, 0);
    chart_->SetSubSetData(s, referencePoint, static_cast<float>(GetCSBaselineMort(1, 4) / divisor));
    chart_->SetMixedChartType(s, 7);
    chart_->SetSubSetLabel(s, GetStr(1631));
  }
  graph_.Redraw();
}

void CS_TDisplay::DrawRedMortIntervChart() {
  const int p = drawn_.CurrentProj;
  if (!Present(p)) {
    ShowNoData(GetStr(kProjectionGoneText));
    return;
  }
  TRedMortIntervChart& c = *ranking_;
  ChartData& d = graph_.Data;
  c.Proj = p;
  d.SubsetMethods.clear();
  d.FontSize = GB_TFontSize::Small;
  c.EnablePopupMenu(false);
  c.SetChartType(drawn_.ChartType);
  c.SetChartTable(false);
  c.SetFontName("Arial Narrow", GetGBLanguage());
  c.SetDim(drawn_.Dim);
  caption_ =
      NumberRangesInOrder(title_ + " (" + std::to_string(GetCSImpactBYIndex(p) + GetCSFirstYear(p) - 1) +
                          "-" + std::to_string(GetCSFinalYear(p)) + ")");
  c.SetMainTitle(caption_);
  c.SetYAxisLabel("%");
  c.SetNumSubSets(2);
  const std::vector<int> ranked = CSRankedInterventions(p);
  if (ranked.empty()) {
    c.SetNumPoints(1);
    c.SetPointLabel(0, "");
    c.SetSubSetData(0, 0, 0);
    c.SetSubSetData(1, 0, 0);
  } else {
    c.SetNumPoints(static_cast<int>(ranked.size()));
    for (size_t i = 0; i < ranked.size(); ++i) {
      const int k = static_cast<int>(i);
      c.SetPointLabel(k, CutChars(CSInterventionName(p, ranked[i]), kRankLabelChars));
      c.SetSubSetData(0, k, static_cast<float>(GetCSredMortByIntervResults(p, 1, ranked[i])));
      c.SetSubSetData(1, k, static_cast<float>(GetCSredMortByIntervResults(p, 2, ranked[i])));
    }
  }
  c.SetSubSetLabel(0, GetStr(2095));
  c.SetSubSetLabel(1, GetStr(2096));
  graph_.Redraw();
}

void CS_TDisplay::RefreshRedMortIntervTable() {
  const int p = drawn_.CurrentProj;
  if (!Present(p)) {
    ShowNoData(GetStr(kProjectionGoneText));
    return;
  }
  table_.Title = title_;
  BuildCSRedMortIntervTable(p, table_);
  redMortIntervText_ = GetStr(2100);
}

void CS_TDisplay::FillYearTable(const GB_TChartData& values, int y2, int y1, float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  table_.GBSplitAllCells();
  table_.SetMaxCol(projections_);
  // Projections are named by their files, as on the other modules' pages.
  for (int p = 1; p <= projections_; ++p) table_.SetColText(p, GetGBPrjBaseName(p));
  const int rows = Points(y1, y2);
  table_.SetMaxRow(rows);
  const int first = GetCSFirstYear(1);
  for (int r = 1; r <= rows; ++r) {
    const int y = y1 + (r - 1) * step_;
    table_.SetRowText(r, std::to_string(first + y - 1));
    for (int p = 1; p <= projections_; ++p) table_.GBSetNumberRC(r, p, values(p, y) / divisor);
  }
  if (projections_ == 2) table_.AddDiffCol();
  if (divisor != 1)
    table_.SetMinMaxLRDecValues(0, 999999999.0, 9, 2, 0, 0);
  else
    table_.SetMinMaxLRDecValues(0, 9999999999.0, 12, GetCSIndicatorDecimals(indId_), 0, 0);
  // The difference is a percentage, shown with two decimals whatever the values carry.
  if (projections_ == 2) table_.SetRDec(1, 3, rows, 3, 2);
  table_.SetTableDefaults();
}

void CS_TDisplay::SetupPieChart() {
  pie_->SetFontName(GetGBFont());
  curPiYear_ = drawn_.FirstYear - GetCSFirstYear(1) + 1;
  pie_->SetGroupingPercent(drawn_.GroupingPerc);
  DrawPieChart();
}

void CS_TDisplay::DrawPieChart() {
  pie_->SetNumSubSets(1);
  const int p = drawn_.CurrentProj;
  if (!Present(p)) {
    ShowNoData(GetStr(kProjectionGoneText));
    return;
  }
  if ((indId_ == 4 || indId_ == 5 || indId_ == 9 || indId_ == 10) && curPiYear_ == 1) curPiYear_ = 2;
  curPiYear_ = std::clamp(curPiYear_, 1, CS_MaxYearIdx);
  // The projection's values now: the slot may hold another projection than when the window was drawn.
  GetCSPieValues(indId_, p, p, *calcPiValue_, drawn_.ageCohort, curPiYear_, curPiYear_);
  const std::vector<PieRow> rows = PieRows(indId_, p);
  pie_->SetNumPoints(static_cast<int>(rows.size()));
  // Many slices (causes, interventions) are named in a column beside the pie, where their names fit.
  pie_->HChart.Data.LegendLocation =
      rows.size() > kLegendRowSlices ? GB_TLegendLocation::Right : GB_TLegendLocation::Top;
  bool any = false;
  for (size_t k = 0; k < rows.size(); ++k) {
    const double v = (*calcPiValue_)(p, rows[k].Row, curPiYear_);
    const bool slice = v > kSliceMin;
    any = any || slice;
    pie_->SetPointLabel(static_cast<int>(k), rows[k].Label);
    pie_->SetSubSetData(0, static_cast<int>(k), slice ? v : 0);
  }
  const std::string year = std::to_string(GetCSFirstYear(p) + curPiYear_ - 1);
  controls_.Pie = any;
  controls_.NoData = !any;
  if (any) {
    noDataText_.clear();
    pie_->SetMainTitle(title_ + " " + year);
    pie_->Show();
    pie_->HChart.Redraw();
  } else {
    pie_->Hide();
    noDataText_ = GetStr(kNoYearDataText) + " " + year + ".";
  }
}

void CS_TDisplay::Draw3DGraph() {
  TStd3DGraph& g = *graph3D_;
  g.Setup();
  const int p = drawn_.CurrentProj;
  if (!Present(p)) {
    ShowNoData(GetStr(kProjectionGoneText));
    return;
  }
  g.SetFont(GetGBFont());
  std::string title = GetStr(kWindowText) + ": ";
  // The years of this window's own configuration.
  const int first = GetCSFirstYear(1);
  const int f = std::clamp(drawn_.FirstYear - first + 1, 1, GetCSFinalIndex(1));
  const int last = std::clamp(drawn_.FinalYear - first + 1, f, GetCSFinalIndex(1));
  const int count = (last - f) / step_ + 1;
  const auto yearOf = [&](int k) { return f + k * step_; };
  g.SetNumXItems(count);
  for (int k = 0; k < count; ++k) g.LabelXAxData(k, std::to_string(first + yearOf(k) - 1));
  g.SetXAxLabel(GetStr(383));

  struct Rows {
    std::vector<std::pair<int, std::string>> Z;
    int ZLabel = 0, Suffix = 0, YLabel = 0;
  } r;
  const auto ageGroups = [] {
    std::vector<std::pair<int, std::string>> z;
    for (int g = 1; g <= 5; ++g) z.push_back({g, GetCSAgeGroupName(g)});
    return z;
  };
  const auto causes = [] {
    std::vector<std::pair<int, std::string>> z;
    for (int c = 1; c <= CS_NumCauses; ++c) z.push_back({c, GetCSCauseLabel(c)});
    return z;
  };
  const auto matCauses = [] {
    std::vector<std::pair<int, std::string>> z;
    for (int m = 1; m <= CS_NumMatCauses; ++m) z.push_back({m, GetCSMatCauseName(m)});
    return z;
  };
  const int base = GetCSImpactBYIndex(p);
  std::function<double(int z, int y)> value;
  switch (indId_) {
    case 1:
      r = {ageGroups(), 1669, 132, 132};
      value = [p](int z, int y) { return GetCSDeaths(p, z, y); };
      break;
    case 2:
      r = {ageGroups(), 1669, 133, 132};
      value = [p, base](int z, int y) {
        return GetCSDeathsPrevented(p, z, y) - GetCSDeathsPrevented(p, z, base);
      };
      break;
    case 3:
      r = {causes(), 128, 134, 134};
      value = [p](int z, int y) { return GetCSDeathsByCauseResults(p, z, 0, y); };
      break;
    case 4:
      r = {causes(), 108, 135, 3524};
      value = [p, base](int z, int y) {
        return GetCSDeathsPreventedResults(p, z, 0, y) - GetCSDeathsPreventedResults(p, z, 0, base);
      };
      break;
    case 8:
      // The maternal deaths themselves, as the title, the table and the pie show them.
      r = {matCauses(), 128, 2049, 2066};
      value = [p](int z, int y) { return GetCSMatDeathsByCauseResults(p, z, y); };
      break;
    case 9:
      r = {matCauses(), 108, 2072, 2074};
      value = [p, base](int z, int y) {
        return GetCSMatDeathsPrevByCause(p, z, y) - GetCSMatDeathsPrevByCause(p, z, base);
      };
      break;
    case 21:
      r = {{{2, GetStr(2070)}, {3, GetStr(2069)}}, 0, 2067, 2067};
      value = [p](int z, int y) { return GetCSNumAbortions(p, z, y); };
      break;
    default:
      break;
  }
  if (value) {
    g.SetNumZItems(static_cast<int>(r.Z.size()));
    for (size_t z = 0; z < r.Z.size(); ++z) {
      const int zi = static_cast<int>(z);
      g.LabelZAxData(zi, r.Z[z].second);
      for (int k = 0; k < count; ++k) g.SetData(zi, k, value(r.Z[z].first, yearOf(k)));
    }
    if (r.ZLabel != 0) g.SetZAxLabel(GetStr(r.ZLabel));
    g.SetYAxLabel(GetStr(r.YLabel));
    title += GetStr(r.Suffix);
  }
  g.SetMainTitle(title + YearsShown(first + f - 1, first + yearOf(count - 1) - 1));
  g.SetSubTitle("");
  g.threeDGraph.Redraw();
}

void CS_TDisplay::ProjCBChange(int item) {
  drawn_.CurrentProj = item + 1;
  config_.ChartOptions.CurrentProj = item + 1;
  projections_ = CSCountProjections();
  if (projections_ == 0 || !Present(drawn_.CurrentProj)) {
    ShowNoData(GetStr(kProjectionGoneText));
  } else {
    ShowViewControls();
    if (view_ == CS_TDisplayView::Pie)
      DrawPieChart();
    else if (view_ == CS_TDisplayView::Graph3D)
      Draw3DGraph();
    else if (indId_ == CS_RedMortIntervIndicator && view_ == CS_TDisplayView::Table)
      RefreshRedMortIntervTable();
  }
  SetProjCB();
}

bool CS_TDisplay::NextBtnClick() {
  if (CSCountProjections() == 0) {
    ShowNoData(GetStr(kProjectionGoneText));
    return false;
  }
  if (curPiYear_ + step_ > GetCSFinalIndex(1)) return false;
  curPiYear_ += step_;
  DrawPieChart();
  return true;
}

bool CS_TDisplay::PrevBtnClick() {
  if (CSCountProjections() == 0) {
    ShowNoData(GetStr(kProjectionGoneText));
    return false;
  }
  const int lowest = Has(4) ? GetCSImpactBYIndex(1) : GetCSCovBYIndex(1);
  if (curPiYear_ - step_ < lowest) return false;
  curPiYear_ -= step_;
  DrawPieChart();
  return true;
}

std::vector<std::string> CS_TDisplay::GetPrintDescription() const {
  return GBPrintDescription(CSCountProjections());
}

bool CS_TDisplay::Print() {
  if (controls_.Table) {
    const std::vector<std::string> lines = GetPrintDescription();
    table_.PrintSheet(caption_, "&D, &T, Page &P", &lines);
    return true;
  }
  if (controls_.Chart) {
    chart_->Print();
    return true;
  }
  return false;
}

void CS_TDisplay::Copy() {
  if (controls_.Table)
    table_.CopyToClipboard();
  else if (controls_.Chart)
    chart_->CopyClipBoard();
}

void CS_TDisplay::CopyAll() {
  if (controls_.Table)
    table_.GBCopyAll();
  else if (controls_.Chart)
    chart_->CopyClipBoard();
}

bool CSCoverageChanges(int p, int Last) {
  const int base = GetCSImpactBYIndex(p);
  Last = std::min(Last, GetCSFinalIndex(p));
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int a = 0; a <= 5; ++a)
      for (int y = base + 1; y <= Last; ++y)
        if (GetCSCoverage(p, i, a, y) != GetCSCoverage(p, i, a, base)) return true;
  return false;
}

std::string CSUnchangedCoverageNote(int IndId, const std::vector<int>& Projections, int Last) {
  switch (IndId) {
    case 2:  // child deaths prevented, by cause, by intervention
    case 4:
    case 5:
    case 7:  // maternal deaths prevented, by cause, by intervention
    case 9:
    case 10:
    case CS_RedMortIntervIndicator:
      break;
    default:
      return {};
  }
  std::string names;
  for (int p : Projections)
    if (!CSCoverageChanges(p, Last)) names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
  if (names.empty()) return {};
  return GBLabelValue(GetStr(5204) + " (" + GBEditPath({2303, 1677}) + ")", names) + ".";
}

std::string CSSourceNote(int IndId, const std::vector<int>& Projections) {
  std::string note;
  const auto add = [&note](const std::string& text) { AddSentence(note, text); };
  switch (IndId) {
    case 2:
    case 4:
    case 5:
    case 7:
    case 9:
    case 10:
      add(GetStr(kPreventedFromText) + " " + std::to_string(GetCSFirstYear(1) + GetCSImpactBYIndex(1) - 1) +
          ".");
      if (IndId <= 5) add(GetStr(kPreventedNotDifferenceText));
      break;
    default:
      break;
  }
  if (IndId >= 6 && IndId <= 11)
    add(GetStr(kMaternalDeathsText) + " " + GBEditPath({2303, 1694, 2048}) + ".");
  if (IndId == 21) add(AbortionSourceNote(Projections));
  return note;
}
