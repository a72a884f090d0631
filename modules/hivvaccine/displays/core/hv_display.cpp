#include "modules/hivvaccine/displays/core/hv_display.h"

#include <algorithm>

#include "framework/calc_news.h"
#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_labels.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/core/hv_summary_tables.h"
#include "modules/hivvaccine/engine/hv_links.h"

namespace {

// The first year the averted outputs are shown from: the vaccine's assumed introduction.
constexpr int kComparisonStartYear = 2010;

// A risk group's label without the blanks that indent it in a table.
std::string GroupName(int k) {
  std::string s;
  GetHVRiskGroupLabel(k, s);
  const size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : s.substr(start);
}

// Whether `value` is not 0 for some year index from..to.
template <typename Value>
bool InSomeYear(int from, int to, Value value) {
  for (int y = std::max(from, 1); y <= to; ++y)
    if (value(y) != 0) return true;
  return false;
}

// The vaccine coverage the model vaccinates by, in some year after the first (which has no flows): the one
// coverage of all adults, or by risk group that of men's groups and of women's first three (women's groups
// 4 and 5 are never vaccinated).
bool VaccineCoverageEntered(const THVData& d, int n) {
  return InSomeYear(2, n, [&](int y) {
    if (d.HVCovType == 0) return d.VacCoverage(0, y);
    for (int k = 1; k <= 14; ++k)
      if (k != 11 && d.VacCoverage(k, y) != 0) return d.VacCoverage(k, y);
    return 0.0f;
  });
}

// The inputs display IndId of projection p needs over years 1..n that are not entered (0 in every year
// they matter), each where it is entered: the vaccinations need the vaccine coverage, their cost also the
// cost per new vaccination; the cost table the coverage and unit costs of the interventions (costed from the
// intervention base year on), the AIDS impact's costs of treatment when that module is on, and the
// support functions' percentages of those costs; the adults receiving ART the percent of those in need who
// receive it. Empty for the other displays.
std::vector<GB_TInputGap> InputGaps(int IndId, int p, int n) {
  const THVData& d = HVData(p);
  n = std::min(n, static_cast<int>(d.FinalIndex));
  std::vector<GB_TInputGap> gaps;
  const auto need = [&gaps](bool entered, const std::string& name, const std::vector<int>& where) {
    if (!entered) gaps.push_back({name, GBEditPath(where)});
  };
  const auto vaccinations = [&] { need(VaccineCoverageEntered(d, n), GetStr(825), {1568, 1759, 825}); };
  switch (IndId) {
    case 4:  // new vaccinations
    case 5:  // people vaccinated
    case 29:
    case 30:
      vaccinations();
      break;
    case 19:  // the cost of the vaccinations, and the cumulative costs per infection and death averted
    case 20:
    case 21:
      vaccinations();
      need(InSomeYear(2, n, [&](int y) { return d.Cost[y]; }), GetStr(853), {1568, 1759, 852});
      break;
    case 22: {
      const int from = d.OstrelCurYearIdx;
      const auto anyIntervention = [&](const auto& value) {
        for (int i = 1; i <= HV_NumInterventions; ++i)
          if (InSomeYear(from, n, [&](int y) { return value(i, y); })) return true;
        return false;
      };
      need(anyIntervention([&](int i, int y) { return d.IntCoverage(i, y); }), GetStr(5390),
           {1568, 1771, 1677});
      need(anyIntervention([&](int i, int y) { return d.intervUnitCosts(i, y); }), GetStr(5391),
           {1568, 2514});
      if (HVZRModuleActive()) need(HVZRTreatmentCostsEntered(p, n), GetStr(1577), {1405, 1577});
      bool support = false;
      for (int j = 1; j <= HV_NumSupportFunctions && !support; ++j)
        support = InSomeYear(1, n, [&](int y) { return d.suppFuncUnitCosts(j, y); });
      need(support, GetStr(5392), {1568, 2514, 2518});
      break;
    }
    case 31:  // adults receiving ART
      need(InSomeYear(1, n, [&](int y) { return d.ARTReceive[y]; }), GetStr(944), {1568, 946, 945});
      break;
    default:
      break;
  }
  return gaps;
}

// The highest member 1..11 of a selection; 0 when none.
int HighestMember(const GB_TByteSet& selection) {
  for (int g = 11; g >= 1; --g)
    if (selection.Contains(g)) return g;
  return 0;
}

}  // namespace

std::vector<int> HVSelectedGroups(const GB_TByteSet& selection) {
  std::vector<int> groups;
  for (int k = 1; k <= 10; ++k)
    if (selection.Contains(k)) groups.push_back(k);
  return groups;
}

void HVClearTable(GB_TADVGrid& Table) {
  Table.GBInitTable();
}

HV_TDisplay::HV_TDisplay(const HV_TDisplayTarget& Target, TStdchart& Chart, GB_TADVGrid& Table)
    : target_(Target), chart_(Chart), table_(Table), caption_(GetStr(1568)) {}

int HV_TDisplay::FinalIndex() const {
  return choices_.FFinalYear - HVData(1).FirstYear + 1;
}

void HV_TDisplay::Draw(const HV_TDisplayChoices& Choices) {
  choices_ = Choices;
  choices_.IndId = static_cast<uint8_t>(target_.IndId);
  if (choices_.FInterval == 0) choices_.FInterval = 1;
  projections_ = HVCountProjections();
  // The projection may end earlier than when the final year was chosen: a display drawn again keeps to the
  // years it has now.
  if (projections_ > 0) {
    const THVData& d = HVData(1);
    choices_.FFinalYear =
        GBFitDisplayYears(d.FirstYear, choices_.FFinalYear, d.FirstYear, d.FirstYear + d.FinalIndex - 1)
            .Final;
  }
  title_ = choices_.Title;
  const bool table = choices_.FChartType == HV_ctTable || choices_.FChartType == HV_ctSummary;
  view_ = table ? HV_TDisplayView::Table : HV_TDisplayView::Chart;
  HVClearTable(table_);
  ofSelProj_ = false;
  nothingObserved_ = false;
  // The new vaccinations by risk group have no values of their own: as a table they are shown with a column
  // per group, as a chart with a curve per group.
  if (choices_.FDisAg || (IndId() == 29 && table))
    ShowDisaggregated();
  else
    ShowIndicator();
  caption_ = title_;
  table_.Title = caption_;
  // First what the values need that is not entered: of the vaccine projection for a comparison, else of
  // each projection shown; the cost table says so of some or all of its rows.
  std::vector<GB_TProjectionGaps> gaps;
  const std::vector<int> needing =
      HVIsComparisonIndicator(IndId()) ? std::vector<int>{target_.VaccProj} : ShownProjections();
  for (int p : needing)
    if (p >= 1 && p <= projections_) gaps.push_back({GetGBPrjName(p), InputGaps(IndId(), p, FinalIndex())});
  const std::string inputs = GBInputGapNote(gaps, IndId() == 22 ? 5393 : 5201);
  std::string names;
  bool pulse = false;
  for (int p : ShownProjections())
    if (!HVHasContactInputs(HVData(p))) {
      names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
      pulse = pulse || HVGivesInitialPulse(HVData(p));
    }
  note_ = names.empty() ? std::string() : GetStr(4978) + " " + names + ". " + GetStr(4979);
  // What such a model still shows: the adults its initial pulse puts in the HIV-positive state.
  if (pulse) note_ += " " + GetStr(5092);
  if (!inputs.empty()) note_ = inputs + (note_.empty() ? "" : " " + note_);
  // What the page shows before the other notes: a comparison without observed values has none to compare
  // with.
  if (nothingObserved_) {
    const std::string own = GetStr(5263) + " (" + GBEditPath({1568, 824, 920}) + ").";
    note_ = own + (note_.empty() ? "" : " " + note_);
  }
}

std::vector<int> HV_TDisplay::ShownProjections() const {
  std::vector<int> shown;
  if (HVIsComparisonIndicator(IndId())) {
    for (int p : {target_.BaseProj, target_.VaccProj})
      if (p >= 1 && p <= projections_ && std::find(shown.begin(), shown.end(), p) == shown.end())
        shown.push_back(p);
  } else if (ofSelProj_) {
    shown.push_back(target_.SelProj);
  } else {
    for (int p = 1; p <= projections_; ++p) shown.push_back(p);
  }
  return shown;
}

std::vector<int> HV_TDisplay::ChosenProjections() const {
  if (!HVIsComparisonIndicator(IndId()) && !ofSelProj_) return {};
  return ShownProjections();
}

bool HV_TDisplay::ForgetProjection(int p) {
  const std::vector<int> chosen = ChosenProjections();
  const auto moved = [p](int q) { return q == 0 ? 0 : GBSlotAfterClose(q, p); };
  target_.BaseProj = moved(target_.BaseProj);
  target_.VaccProj = moved(target_.VaccProj);
  target_.SelProj = std::max(moved(target_.SelProj), 1);
  if (chosen.empty()) return HVCountProjections() > 0;
  return std::none_of(chosen.begin(), chosen.end(), [p](int q) { return q == p; });
}

void HV_TDisplay::ShowIndicator() {
  const HV_TDisplayChoices& c = choices_;
  const int id = IndId();
  const int n = FinalIndex();
  if (id == 28) {
    FillHVSummaryTable(table_, n, c.FInterval, c.FScaleValues);
    return;
  }
  if (id == 22) {
    FillHVCostTable(table_, n, c.FInterval, c.FScaleValues, title_);
    return;
  }
  HV_TValueMatrix values;
  GetHVIndicatorValues(id, 1, projections_, c.FSex, c.FSelSet, values, 1, n);
  std::string scaleText;
  float divisor = 1;
  if (view_ == HV_TDisplayView::Chart || c.FScaleValues) {
    float max = 0, min = 0;
    GetDataMinMax(values, 1, projections_, 1, n, max, min);
    GetScaleText(scaleText, divisor, max);
  }
  if ((id >= 8 && id <= 13) || id == 30) {
    const int g = HighestMember(c.FSelSet);
    std::string suffix;
    if (id == 13 && c.FSex == 0)
      suffix = GetStr(850);
    else if (id == 13 && g == 11)
      suffix = GetStr(833);
    else
      suffix = GroupName(g);
    title_ += " - " + suffix;
  }
  if (view_ == HV_TDisplayView::Table) {
    if (!scaleText.empty()) title_ += " " + scaleText;
    ShowTable(values, divisor);
  } else if (id == 13) {
    ShowPrevalenceFitChart();
  } else if (HVIsAllRiskIndicator(id)) {
    ShowAllRiskChart();
  } else {
    ShowChart(values, scaleText, divisor);
  }
}

void HV_TDisplay::SetNumberFormat(float divisor, double largest) {
  const int decimals = divisor != 1 ? 2 : GetHVIndicatorDecimals(IndId());
  table_.SetMinMaxLRDecValues(0, largest, 12, decimals, 0, 0);
}

void HV_TDisplay::ShowTable(const HV_TValueMatrix& values, float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  const bool comparison = HVIsComparisonIndicator(IndId());
  const int columns = comparison ? 1 : projections_;
  const int first = HVData(1).FirstYear;
  const int steps = Steps();
  table_.SetMaxCol(columns);
  table_.SetMaxRow(steps);
  for (int k = 1; k <= columns; ++k) {
    const int p = comparison ? target_.VaccProj : k;
    table_.SetColText(k, GetGBPrjBaseName(p));
    for (int r = 1; r <= steps; ++r) table_.GBSetNumberRC(r, k, values(p, YearIndexOfStep(r)) / divisor);
  }
  for (int r = 1; r <= steps; ++r) table_.SetRowText(r, std::to_string(first + choices_.FInterval * (r - 1)));
  if (columns == 2) table_.AddDiffCol();
  SetNumberFormat(divisor, divisor != 1 ? 999999999.0 : 9999999999.0);
  // The difference is a percentage, shown with two decimals whatever the values carry.
  if (columns == 2) table_.SetRDec(1, 3, steps, 3, 2);
  table_.SetTableDefaults();
}

void HV_TDisplay::ChartSettings() {
  const HV_TDisplayChoices& c = choices_;
  chart_.SetChartType(c.FChartType);
  chart_.SetChartTable(c.FChartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  chart_.SetDim(c.FDim);
  chart_.SetMainTitle(title_);
}

void HV_TDisplay::ShowChart(const HV_TValueMatrix& values, const std::string& scaleText, float divisor) {
  ChartSettings();
  if (HVIsComparisonIndicator(IndId())) {
    // The vaccine projection alone, every year from the vaccine's introduction (or the projection's first
    // year, when it starts later) to the final year chosen.
    const THVData& v = HVData(target_.VaccProj);
    const int first = std::max(kComparisonStartYear, static_cast<int>(v.FirstYear));
    const int last = std::min(static_cast<int>(v.FirstYear + v.FinalIndex - 1), choices_.FFinalYear);
    const int points = std::max(0, last - first + 1);
    chart_.SetNumSubSets(1);
    chart_.SetSubSetLabel(0, GetGBPrjBaseName(target_.VaccProj));
    chart_.SetNumPoints(points);
    for (int k = 0; k < points; ++k) {
      const int year = first + k;
      chart_.SetPointLabel(k, std::to_string(year));
      chart_.SetSubSetData(0, k, values(target_.VaccProj, year - v.FirstYear + 1) / divisor);
    }
  } else {
    chart_.SetNumSubSets(projections_);
    for (int p = 1; p <= projections_; ++p) chart_.SetSubSetLabel(p - 1, GetGBPrjBaseName(p));
    const int first = HVData(1).FirstYear;
    const int points = Steps() - 1;
    chart_.SetNumPoints(points);
    for (int k = 0; k < points; ++k) {
      const int y = YearIndexOfStep(k + 2);
      chart_.SetPointLabel(k, std::to_string(first + y - 1));
      for (int p = 1; p <= projections_; ++p) chart_.SetSubSetData(p - 1, k, values(p, y) / divisor);
    }
  }
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

void HV_TDisplay::ShowPrevalenceFitChart() {
  const HV_TDisplayChoices& c = choices_;
  ofSelProj_ = true;
  ChartSettings();
  const int p = target_.SelProj;
  const THVData& d = HVData(p);
  const int n = FinalIndex();
  const int g = HighestMember(c.FSelSet);
  const int sex = c.FSex;
  const int row = GetHVPrevalenceRow(g, sex);
  // The observed values, where the group has a row of them and something is entered in the years shown;
  // else no series (nor legend entry) for them.
  bool observed = false;
  for (int y = 2; y <= n && row != 0; ++y) observed = observed || d.Prevalence(row, y) != 0;
  nothingObserved_ = !observed;
  chart_.SetNumSubSets(observed ? 2 : 1);
  chart_.SetSubSetLabel(0, GetGBPrjBaseName(p));
  if (observed) chart_.SetSubSetLabel(1, GetStr(905));
  // From the model's first calculated year, as every other chart of the model: the first year is its
  // starting state, with nobody infected yet.
  chart_.SetNumPoints(std::max(0, n - 1));
  for (int y = 2; y <= n; ++y) {
    chart_.SetPointLabel(y - 2, std::to_string(d.FirstYear + y - 1));
    // The calculated prevalence: of all adults (of both sexes, or of one), or of one risk group.
    double calculated = 0;
    if ((g == 1 && sex == 0) || g == 11)
      calculated = HVOverallPrevalence(p, sex, y);
    else if (g >= 1 && g <= 10)
      calculated = HVGroupPrevalencePercent(d, sex, g, y);
    chart_.SetSubSetData(0, y - 2, static_cast<float>(calculated));
    if (observed) chart_.SetSubSetData(1, y - 2, d.Prevalence(row, y));
  }
  // The calculated curve as a line, the observed values as points.
  chart_.SetMixedChartType(0, 1);
  if (observed) chart_.SetMixedChartType(1, 7);
  // Both are percentages.
  chart_.SetYAxisLabel(GetStr(1552));
  chart_.HChart.Redraw();
}

void HV_TDisplay::ShowAllRiskChart() {
  const HV_TDisplayChoices& c = choices_;
  ofSelProj_ = true;
  ChartSettings();
  const int p = target_.SelProj;
  const std::vector<int> groups = HVSelectedGroups(c.FSelSet);
  chart_.SetNumSubSets(static_cast<int>(groups.size()));
  for (size_t s = 0; s < groups.size(); ++s) chart_.SetSubSetLabel(static_cast<int>(s), GroupName(groups[s]));
  CalcHVAllRiskOutput(IndId(), p, c.FSex, c.FSelSet, 1, FinalIndex());
  const THVData& d = HVData(p);
  std::string scaleText;
  float divisor = 1;
  GetScaleText(scaleText, divisor, d.MaxAllRisk);
  const int points = Steps() - 1;
  chart_.SetNumPoints(points);
  for (int k = 0; k < points; ++k) {
    const int y = YearIndexOfStep(k + 2);
    chart_.SetPointLabel(k, std::to_string(d.FirstYear + y - 1));
    for (size_t s = 0; s < groups.size(); ++s)
      chart_.SetSubSetData(static_cast<int>(s), k, d.AllRiskOutput(static_cast<int>(s), y) / divisor);
  }
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

void HV_TDisplay::ShowDisaggregated() {
  const HV_TDisplayChoices& c = choices_;
  view_ = HV_TDisplayView::Table;
  const int n = FinalIndex();
  const std::vector<int> groups = HVSelectedGroups(c.FSelSet);
  std::vector<HV_TValueMatrix> values(groups.size());
  float largest = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    const GB_TByteSet one{groups[i]};
    if (IndId() == 29) {
      // The group's series of the per-risk-group output, projection by projection.
      for (int p = 1; p <= projections_; ++p) {
        CalcHVAllRiskOutput(29, p, c.FSex, one, 1, n);
        for (int y = 1; y <= n; ++y) values[i](p, y) = HVData(p).AllRiskOutput(0, y);
      }
    } else {
      GetHVIndicatorValues(IndId(), 1, projections_, c.FSex, one, values[i], 1, n);
    }
    float max = 0, min = 0;
    GetDataMinMax(values[i], 1, projections_, 1, n, max, min);
    largest = i == 0 ? max : std::max(largest, max);
  }
  std::string scaleText;
  float divisor = 1;
  if (c.FScaleValues) {
    GetScaleText(scaleText, divisor, largest);
    if (!scaleText.empty()) title_ += " " + scaleText;
  }
  ShowDisaggregatedTable(groups, values, divisor);
}

void HV_TDisplay::ShowDisaggregatedTable(const std::vector<int>& groups,
                                         const std::vector<HV_TValueMatrix>& values, float divisor) {
  GB_TGridUpdate update(*table_.Sheet);
  GB_TByteSet flags;
  GetHVIndicatorFlags(IndId(), flags);
  std::vector<std::string> list;
  if (flags.Contains(HV_AttrSelection))
    ListHVRiskGroups(1, IndId(), 1, list);
  else
    ListHVSingleItem(list);
  const int columns = static_cast<int>(groups.size());
  const int lastCol = columns + 1;
  table_.SetMaxCol(lastCol);
  for (int i = 0; i < columns; ++i) {
    const int k = groups[static_cast<size_t>(i)];
    // The men's list names groups 1..6, or 1..5 and then 7..10 in its entries 6..9.
    const size_t entry = static_cast<size_t>(k <= 6 ? k - 1 : k - 2);
    table_.SetColText(i + 1, entry < list.size() ? list[entry] : GroupName(k));
  }
  table_.SetColText(lastCol, GetStr(1526));
  const int first = HVData(1).FirstYear;
  const int steps = Steps();
  int r = 0;
  for (int p = 1; p <= projections_; ++p) {
    table_.SetMaxRow(r + 1 + steps);
    table_.SetRowText(++r, GetGBPrjBaseName(p));
    table_.GBMergeCells(r, 1, 1, lastCol);
    const int firstRow = r + 1;
    for (int s = 1; s <= steps; ++s) {
      table_.SetRowText(++r, std::to_string(first + choices_.FInterval * (s - 1)));
      for (int i = 0; i < columns; ++i)
        table_.GBSetNumberRC(r, i + 1, values[static_cast<size_t>(i)](p, YearIndexOfStep(s)) / divisor);
    }
    FillTotalColumn(p, firstRow, r, columns);
  }
  table_.SetMaxRow(r);
  SetNumberFormat(divisor, 999999999999.0);
  table_.SetTableDefaults();
}

void HV_TDisplay::FillTotalColumn(int p, int firstRow, int lastRow, int columns) {
  for (int row = firstRow; row <= lastRow; ++row) {
    double total = 0;
    if (IndId() == 8) {
      // Prevalences do not add up: the total is the prevalence among all adults of the sex, that of the
      // comparison with the observed prevalence.
      total = HVGroupPrevalencePercent(HVData(p), choices_.FSex, 0, YearIndexOfStep(row - firstRow + 1));
    } else {
      for (int col = 1; col <= columns; ++col) total += table_.GBReturnNumberRC(row, col);
    }
    table_.GBSetNumberRC(row, columns + 1, total);
  }
}

std::vector<std::string> HV_TDisplay::GetPrintDescription() const {
  return GBPrintDescription(projections_);
}

void HV_TDisplay::Print() {
  if (view_ == HV_TDisplayView::Table) {
    const std::vector<std::string> lines = GetPrintDescription();
    table_.PrintSheet(CutChars(caption_, 255), "&D, &T, Page &P", &lines);
  } else {
    chart_.Print();
  }
}

void HV_TDisplay::Copy() {
  if (view_ == HV_TDisplayView::Table)
    table_.CopyToClipboard();
  else
    chart_.CopyClipBoard();
}

void HV_TDisplay::CopyAll() {
  if (view_ == HV_TDisplayView::Table)
    table_.GBCopyAll();
  else
    chart_.CopyClipBoard();
}
