#include "modules/aidsimpact/pmtct/displays/core/mt_display.h"

#include <algorithm>

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/demography/displays/core/qm_epidemic_note.h"
#include "platform/core/errors.h"

namespace {

std::string IndicatorName(int id) {
  std::string name;
  GetMTIndicatorName(id, name);
  return name;
}

// The largest value a table or chart holds sets its unit.
constexpr double kTableMax = 999999999999.0;
constexpr int kTableDigits = 12;

// The slices of the cost breakdown: calculated variables 20..26 and their labels.
constexpr int kPieSlices = 7;
constexpr int kFirstSliceVariable = 20;
constexpr int kSliceLabels[kPieSlices] = {1053, 1054, 1055, 1056, 979, 1057, 1058};

// Two notes one after the other.
std::string Joined(const std::string& a, const std::string& b) {
  return a.empty() ? b : b.empty() ? a : a + "  " + b;
}

// Whether projection p's programme area has no births in any of the shared year indexes first..last: its
// percent of births in the programme area is 0 in all of them, so every PMTCT result of those years is 0.
bool NoProgrammeArea(int p, int first, int last) {
  for (int y = first; y <= last; ++y)
    if (GetMTSTDInputVar(p, y, MT_ProgrammeAreaInput) != 0) return false;
  return true;
}

// The projections among `projections` whose programme area has no births in year indexes first..last:
// their titles (as the page's list of projections names them), ": " and text 5090; empty when there are
// none.
std::string ProgrammeAreaNote(const std::vector<int>& projections, int first, int last) {
  std::string names;
  for (int p : projections)
    if (NoProgrammeArea(p, first, last)) names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
  return names.empty() ? std::string() : GBLabelValue(names, GetStr(5090));
}

// The inputs that take the women of the programme area to the women treated (W1..W17): while one of them
// is 0, nobody is treated and no infant infection or death is averted. The policy inputs of testing and
// treatment, in the order of their editor's pages, and the antenatal care of the context inputs.
constexpr int kCascadePolicyInputs[] = {1, 2, 3, 7, 8, 9, 10};
constexpr int kAntenatalCareInput = 28;
// The other context inputs: deliveries by caesarean section, breastfeeding up to and beyond six months,
// the mortality of infants not breastfed and the maternal deaths of caesarean sections. A new projection
// holds 0 in each, and no country table fills them.
constexpr int kOtherContextInputs[] = {29, 30, 31, 32, 33};

// The labels of those of `inputs` that are 0 in every one of year indexes first..last of projection p,
// separated by commas; empty when none is.
template <size_t N>
std::string ZeroInputs(int p, const int (&inputs)[N], int first, int last) {
  std::string labels;
  for (int v : inputs) {
    bool zero = true;
    for (int y = first; y <= last && zero; ++y) zero = GetMTSTDInputVar(p, y, v) == 0;
    if (!zero) continue;
    std::string label;
    GetMTInputName(p, v, label);
    labels += (labels.empty() ? "" : ", ") + label;
  }
  return labels;
}

// Each projection of `projections` whose programme area has births but whose programme treats nobody in
// year indexes first..last because an input of the way to treatment is 0 in all of them: its title,
// ": ", text 5146 and those inputs with the editor that holds them (texts 5148, 5149).
std::string TreatmentNote(const std::vector<int>& projections, int first, int last) {
  static constexpr int antenatal[] = {kAntenatalCareInput};
  std::string note;
  for (int p : projections) {
    if (NoProgrammeArea(p, first, last)) continue;  // text 5090 says more
    const std::string policy = ZeroInputs(p, kCascadePolicyInputs, first, last);
    const std::string context = ZeroInputs(p, antenatal, first, last);
    if (policy.empty() && context.empty()) continue;
    std::string inputs = policy.empty() ? "" : policy + " " + GetStr(5148);
    if (!context.empty()) inputs += (inputs.empty() ? "" : "; ") + context + " " + GetStr(5149);
    note = Joined(note, GBLabelValue(GetGBPrjName(p), GetStr(5146) + " " + inputs + "."));
  }
  return note;
}

// Each projection of `projections` whose programme area has births and some of whose context inputs are
// still 0 in every one of year indexes first..last, as in a new projection: its title, ": ", text
// 5147, those inputs and text 5149. With `antenatal` the antenatal care is among them (where no
// TreatmentNote names it).
std::string ContextNote(const std::vector<int>& projections, int first, int last, bool antenatal) {
  static constexpr int withAntenatal[] = {kAntenatalCareInput, 29, 30, 31, 32, 33};
  std::string note;
  for (int p : projections) {
    if (NoProgrammeArea(p, first, last)) continue;
    const std::string inputs = antenatal ? ZeroInputs(p, withAntenatal, first, last)
                                         : ZeroInputs(p, kOtherContextInputs, first, last);
    if (inputs.empty()) continue;
    note =
        Joined(note, GBLabelValue(GetGBPrjName(p), GetStr(5147) + " " + inputs + " " + GetStr(5149) + "."));
  }
  return note;
}

}  // namespace

// ---- MT_TDisplay
// ---------------------------------------------------------------------------------------------

MT_TDisplay::MT_TDisplay(int IndId, TStdchart& Chart, GB_TADVGrid& Table)
    : indId_(IndId), chart_(Chart), table_(Table), caption_(GetStr(1473)) {}

void MT_TDisplay::Draw(const MT_TDisplayChoice& Choice) {
  choice_ = Choice;
  // A final year before the first, which the dialog refuses, is refused here too, before any value is read.
  if (choice_.FinalYear < choice_.FirstYear) throw plat::EError(GetStr(4631));
  // The years of the PMTCT data may have changed since the years were chosen: a display drawn again keeps
  // to the years the data now cover, as its dialog opened now would offer them.
  if (MTDataExists(1)) {
    const int first = GetMTFirstYear(1);
    const GB_TYearSpan years =
        GBFitDisplayYears(choice_.FirstYear, choice_.FinalYear, first, first + GetMTFinalIndex(1) - 1);
    choice_.FirstYear = years.First;
    choice_.FinalYear = years.Final;
  }
  view_ = choice_.ChartType == MT_ctTable ? MT_TDisplayView::Table : MT_TDisplayView::Chart;
  // Nor is a span outside the years a chart can hold read.
  const int f = choice_.FirstYear - GetGBFirstYear() + 1;
  const int n = choice_.FinalYear - choice_.FirstYear + 1;
  if (n < 1 || f < 1 || f + n - 1 > GB_ChartPoints || choice_.Interval < 1) throw plat::EError(GetStr(4631));
  projections_ = MTCountProjections();
  points_ = (n - 1) / choice_.Interval + 1;
  std::vector<int> all;
  for (int p = 1; p <= projections_; ++p) all.push_back(p);
  const int last = f + n - 1;
  // What makes the values 0 comes first: the inputs the planner enters next; the epidemic last.
  note_ = Joined(Joined(ProgrammeAreaNote(all, f, last), TreatmentNote(all, f, last)),
                 Joined(ContextNote(all, f, last, false), QMEpidemicNote(1, projections_, GetGBPrjName)));

  ZR_TValues values;
  GetMTIndicatorValues(indId_, 1, projections_, values, f, n);
  std::string scaleText;
  float divisor = 1;
  if (view_ == MT_TDisplayView::Chart || choice_.ScaleValues) {
    GB_TChartData data = MakeGBChartData();
    for (int p = 1; p <= projections_; ++p)
      for (int t = 1; t <= n; ++t) data(p, t) = values(p, t);
    float max = 0, min = 0;
    GetDataMinMax(data, 1, projections_, 1, n, max, min);
    GetScaleText(scaleText, divisor, max);
  }
  std::vector<std::vector<float>> shown(static_cast<size_t>(projections_));
  for (int p = 1; p <= projections_; ++p)
    for (int r = 1; r <= points_; ++r)
      shown[static_cast<size_t>(p - 1)].push_back(values(p, (r - 1) * choice_.Interval + 1));

  const std::string name = IndicatorName(indId_);
  const std::string tableName = scaleText.empty() ? name : name + " " + scaleText;
  table_.GBInitTable();
  FillTable(shown, tableName, divisor);
  DrawChart(name, scaleText);
  caption_ = view_ == MT_TDisplayView::Table ? tableName : name;
}

void MT_TDisplay::FillTable(const std::vector<std::vector<float>>& values, const std::string& name,
                            float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  table_.Title = name;
  table_.SetMaxCol(projections_);
  for (int p = 1; p <= projections_; ++p) table_.SetColText(p, GetGBPrjName(p));
  table_.SetMaxRow(points_);
  for (int r = 1; r <= points_; ++r) {
    table_.SetRowText(r, std::to_string(choice_.FirstYear + (r - 1) * choice_.Interval));
    for (int p = 1; p <= projections_; ++p)
      table_.GBSetNumberRC(r, p, values[static_cast<size_t>(p - 1)][static_cast<size_t>(r - 1)] / divisor);
  }
  if (projections_ == 2) table_.AddDiffCol();
  const int decimals = divisor != 1 ? 2 : GetMTIndicatorDecimals(indId_);
  table_.SetMinMaxLRDecValues(0, kTableMax, kTableDigits, decimals, 0, 0);
  table_.SetTableDefaults();
}

void MT_TDisplay::DrawChart(const std::string& name, const std::string& scaleText) {
  chart_.SetChartType(choice_.ChartType == MT_ctTable ? MT_ctLine : choice_.ChartType);
  chart_.SetDim(choice_.Dim);
  chart_.SetChartTable(choice_.ChartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  chart_.SetMainTitle(name);
  chart_.SetNumSubSets(projections_);
  for (int p = 1; p <= projections_; ++p) chart_.SetSubSetLabel(p - 1, GetGBPrjName(p));
  chart_.SetNumPoints(points_);
  for (int r = 1; r <= points_; ++r) {
    chart_.SetPointLabel(r - 1, std::to_string(choice_.FirstYear + (r - 1) * choice_.Interval));
    for (int p = 1; p <= projections_; ++p)
      chart_.SetSubSetData(p - 1, r - 1, static_cast<float>(table_.GBReturnNumberRC(r, p)));
  }
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

std::vector<std::string> MT_TDisplay::PrintNotes() const {
  return GBPrintDescription(MTCountProjections());
}

void MT_TDisplay::Print() {
  if (view_ == MT_TDisplayView::Table) {
    const std::vector<std::string> notes = PrintNotes();
    table_.PrintSheet(caption_.substr(0, 255), "&D, &T, Page &P", &notes);
  } else {
    chart_.Print();
  }
}

void MT_TDisplay::Copy() {
  if (view_ == MT_TDisplayView::Table)
    table_.CopyToClipboard();
  else
    chart_.CopyClipBoard();
}

void MT_TDisplay::CopyAll() {
  if (view_ == MT_TDisplayView::Table)
    table_.GBCopyAll();
  else
    chart_.CopyClipBoard();
}

// ---- MT_TPieDisplay
// ------------------------------------------------------------------------------------------

std::string MT_TPieDisplay::Note() const {
  const std::string epidemic = QMEpidemicNote(curProj_, curProj_, GetGBPrjName);
  if (!MTDataExists(curProj_) || curYear_ < 1) return epidemic;
  const int y = GetMTFirstYear(curProj_) - GetGBFirstYear() + curYear_;
  std::string costs = ProgrammeAreaNote({curProj_}, y, y);
  if (costs.empty()) {
    bool any = false;
    for (int c = 1; c <= numGroups_; ++c) any = any || Value(curProj_, c, curYear_) != 0;
    if (!any && numGroups_ > 0) costs = GetStr(5091);
  }
  // The costs of antenatal services, caesarean sections and replacement feeding follow the context inputs.
  // What makes the costs 0 comes first, the epidemic last.
  return Joined(Joined(costs, ContextNote({curProj_}, y, y, true)), epidemic);
}

MT_TPieDisplay::MT_TPieDisplay(int IndId, TStdPieChart& Pie) : indId_(IndId), pie_(Pie) {
  curProj_ = 1;
  curYear_ = FinalIndexOf(1);
  if (indId_ == 27) {
    numGroups_ = kPieSlices;
    FillDistribution();
  }
  title_ = IndicatorName(indId_);
  SetupPie();
  ShowYear();
}

int MT_TPieDisplay::FinalIndexOf(int p) const {
  return MTDataExists(p) ? GetMTFinalIndex(p) : 0;
}

void MT_TPieDisplay::FillDistribution() {
  // Year position t of a projection is year index offset + t of the shared years, where its PMTCT data
  // begin offset years after the shared first year.
  const int n = MTCountProjections();
  values_.assign(static_cast<size_t>(n), {});
  for (int p = 1; p <= n; ++p) {
    const int offset = GetMTFirstYear(p) - GetGBFirstYear();
    auto& years = values_[static_cast<size_t>(p - 1)];
    for (int t = 1; t <= FinalIndexOf(p); ++t) {
      std::vector<float> slices(kPieSlices);
      for (int c = 1; c <= kPieSlices; ++c)
        slices[static_cast<size_t>(c - 1)] = GetMTCalcVar(p, offset + t, kFirstSliceVariable + c - 1);
      years.push_back(std::move(slices));
    }
  }
}

float MT_TPieDisplay::Value(int p, int c, int t) const {
  if (p < 1 || p > static_cast<int>(values_.size())) return 0;
  const auto& years = values_[static_cast<size_t>(p - 1)];
  if (t < 1 || t > static_cast<int>(years.size()) || c < 1 || c > numGroups_) return 0;
  return years[static_cast<size_t>(t - 1)][static_cast<size_t>(c - 1)];
}

void MT_TPieDisplay::SetupPie() {
  pie_.SetMainTitleFont(GetGBFont());
  pie_.SetCountry(GetGBLanguage());
  pie_.SetDim(3);
  pie_.SetNumSubSets(1);
  pie_.SetNumPoints(numGroups_);
  for (int c = 1; c <= numGroups_; ++c) pie_.SetPointLabel(c - 1, GetStr(kSliceLabels[c - 1]));
  // The cost groups are named in a column beside the pie: in a row above it the longer languages' names
  // are shortened.
  pie_.HChart.Data.LegendLocation = GB_TLegendLocation::Right;
}

void MT_TPieDisplay::ShowYear() {
  const int year = MTDataExists(curProj_) ? GetMTFirstYear(curProj_) + curYear_ - 1 : 0;
  pie_.SetMainTitle(title_ + " " + std::to_string(year));
  for (int c = 1; c <= numGroups_; ++c) pie_.SetSubSetData(0, c - 1, Value(curProj_, c, curYear_));
  pie_.HChart.Redraw();
}

std::vector<std::string> MT_TPieDisplay::ProjectionTitles() const {
  std::vector<std::string> titles;
  for (int p = 1; p <= MTCountProjections(); ++p) titles.push_back(GetGBPrjName(p));
  return titles;
}

bool MT_TPieDisplay::Next() {
  if (curYear_ >= FinalIndexOf(curProj_)) return false;
  ++curYear_;
  ShowYear();
  return true;
}

bool MT_TPieDisplay::Prev() {
  if (curYear_ < 2) return false;
  --curYear_;
  ShowYear();
  return true;
}

void MT_TPieDisplay::SelectProjection(int item) {
  const int p = item + 1;
  if (p < 1 || p > MTCountProjections()) return;
  curProj_ = p;
  // A projection with fewer PMTCT years shows its last one.
  if (curYear_ > FinalIndexOf(p)) curYear_ = FinalIndexOf(p);
  ShowYear();
}

void MT_TPieDisplay::Print() {
  pie_.Print();
}

void MT_TPieDisplay::Copy() {
  pie_.CopyClipBoard();
}
