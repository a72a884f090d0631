#include "modules/familyplanning/displays/core/vk_display.h"

#include <algorithm>
#include <array>

#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_not_projected.h"
#include "modules/familyplanning/data/vk_pac_gaps.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/displays/core/vk_summary_tables.h"
#include "platform/core/number_text.h"

namespace {

std::string IndicatorName(int id) {
  std::string name;
  GetVKIndicatorName(id, name);
  return name;
}

// The name of member i of a dimension: a row label, or with `column` a column title (methods then by their
// short names). Sources are named as the projections shown name them (VKSourceName).
std::string MemberName(int dimension, int i, bool column) {
  std::string name;
  switch (dimension) {
    case VK_dimMethod:
      if (column)
        GetVKMethodShortName(i, name);
      else
        GetVKMethodDefaultName(i, name);
      break;
    case VK_dimSource:
      name = VKSourceName(i);
      break;
    case VK_dimAge:
      name = VKAgeGroupNames[i];
      break;
    case VK_dimNeed:
      GetVKNeedName(i, name);
      break;
    default:
      GetVKPregnancyName(i, name);
      break;
  }
  return name;
}

// The members a dimension's names are known for.
constexpr int kLastMember[VK_NumDimensions + 1] = {0, 14, 10, 7, 2, 3};
// The labels of the dimensions' lists.
constexpr int kDimensionLabel[VK_NumDimensions + 1] = {0, 737, 738, 734, 735, 2039};

// The names of the members of a selection, in increasing index.
std::vector<std::string> MemberNames(int dimension, const VK_byteSet& set) {
  std::vector<std::string> names;
  const int first = dimension == VK_dimMethod || dimension == VK_dimSource ? 1 : 0;
  for (int i = first; i <= kLastMember[dimension]; ++i)
    if (set.Contains(i)) names.push_back(MemberName(dimension, i, false));
  return names;
}

// Characters of a UTF-8 text.
size_t TextLength(const std::string& s) {
  size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

// One step of a dimension in the walk of a table shown apart: its index and the set handed on for it.
struct WalkStep {
  int Index;
  VK_byteSet Set;
};

// The steps of a dimension up to its bound (0 when it is not shown apart): an index that is selected stands
// for itself; where the dimension is not shown apart, index 0 stands for its whole selection.
std::vector<WalkStep> DimensionSteps(const VK_byteSet& selection, int bound) {
  std::vector<WalkStep> steps;
  for (int i = 0; i <= bound; ++i) {
    if (selection.Contains(i))
      steps.push_back({i, VK_byteSet{i}});
    else if (bound == 0)
      steps.push_back({i, selection});
  }
  return steps;
}

int UpperBound(const VK_TDisplayChoices& c, int dimension) {
  if (!c.FDisAgSet.Contains(dimension)) return 0;
  switch (dimension) {
    case VK_dimMethod:
      return 14;
    case VK_dimSource: {
      // The last source that a projection shown has.
      int last = 0;
      const VK_byteSet offered = VKOfferedMembers(c.IndId, VK_dimSource);
      for (int s = 1; s <= VK_MaxSource; ++s)
        if (offered.Contains(s)) last = s;
      return last;
    }
    case VK_dimAge:
      return 7;
    case VK_dimNeed:
      return 2;
    default:
      return 3;
  }
}

// Two notes one after the other; either may be empty.
std::string JoinNotes(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  return second.empty() ? first : first + " " + second;
}

// The largest value the projections `shown` have in years 1..count, as GetDataMinMax takes it for a scale;
// 0 when none is shown.
float LargestShown(const VK_TValueMatrix& values, const std::vector<int>& shown, int count) {
  float largest = 0;
  for (size_t k = 0; k < shown.size(); ++k) {
    float max = 0, min = 0;
    GetDataMinMax(values, shown[k], shown[k], 1, count, max, min);
    largest = k == 0 ? max : std::max(largest, max);
  }
  return largest;
}

// One combination of the walk: the index of each dimension and the values of every projection for it.
struct Combination {
  std::array<int, VK_NumDimensions> Index{};
  VK_TValueMatrix Values;
};

}  // namespace

void VKClearTable(GB_TADVGrid& Table) {
  Table.GBInitTable();
}

VK_TDisplay::VK_TDisplay(int IndId, TStdchart& Chart, GB_TADVGrid& Table)
    : indId_(IndId), chart_(Chart), table_(Table), caption_(GetStr(640)) {}

void VK_TDisplay::Draw(const VK_TDisplayChoices& Choices) {
  choices_ = Choices;
  choices_.IndId = static_cast<uint8_t>(indId_);
  projections_ = VKCountProjections();
  view_ = choices_.FChartType == VK_ctTable ? VK_TDisplayView::Table : VK_TDisplayView::Chart;
  // The results of a projection whose family planning is not projected are no projection: its values are
  // not shown (the note says why), those of the others are. The input summary shows every projection's
  // inputs. Nor are the values of a projection that cannot count what the page chooses: a part of the age
  // groups or needs, which it does not divide.
  VK_byteSet flags;
  GetVKIndicatorFlags(indId_, flags);
  const bool summary = flags.Contains(VK_AttrSummaryTable) || indId_ == 235;
  shown_.clear();
  std::vector<int> undivided;
  for (int p : VKPageProjections(indId_)) (summary || CountsChoices(p) ? shown_ : undivided).push_back(p);
  // The projection may end earlier than when the final year was chosen: a display drawn again keeps to the
  // years it has now.
  if (projections_ > 0) {
    const int first = GetVKFirstYear(1);
    choices_.FFinalYear =
        GBFitDisplayYears(first, choices_.FFinalYear, first, first + GetVKFinalIndex(1) - 1).Final;
  }
  VKClearTable(table_);
  if (flags.Contains(VK_AttrSummaryTable))
    ShowSummaryTable();
  else if (!choices_.FDisAgSet.Empty() && view_ == VK_TDisplayView::Table)
    BuildDisAgTable();
  else
    ShowIndicatorValues();
  table_.Title = caption_;
  const int years = choices_.YearCount();
  if (indId_ == 217)
    note_ = VKTotalFecundityNote();
  else if (indId_ == 220)
    // The output summary shows the costs and revenue before the outcomes: its note names their inputs in
    // that order.
    note_ = JoinNotes(VKCostInputsNote(indId_, years), VKOutcomeInputsNote(indId_, years));
  else if (indId_ >= 221 && indId_ <= 239)
    note_ = VKOutcomeInputsNote(indId_, years);
  else
    note_ = VKCostInputsNote(indId_, years);
  // The selections a chart counts stand under its title (set before the chart is drawn); a table names them
  // in its note.
  const std::string selection = view_ == VK_TDisplayView::Table ? SelectionText() : std::string();
  if (!selection.empty()) note_ = note_.empty() ? selection + "." : selection + ".  " + note_;
  // First of all, which projections have no values here, and why.
  if (!undivided.empty()) {
    std::string names;
    for (int p : undivided) names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
    const std::string text = GetStr(5442) + " " + names + ".";
    note_ = note_.empty() ? text : text + "  " + note_;
  }
  const std::vector<int> notProjected = VKProjectionsNotProjected();
  if (!notProjected.empty())
    note_ =
        note_.empty() ? VKNotProjectedText(notProjected) : VKNotProjectedText(notProjected) + "  " + note_;
}

bool VK_TDisplay::CountsChoices(int p) const {
  const bool apart = view_ == VK_TDisplayView::Table && !choices_.FDisAgSet.Empty();
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    if (!VKProjectionCountsWhole(p, indId_, d)) continue;
    // Shown apart, each member is a part.
    if (apart && choices_.FDisAgSet.Contains(d)) return false;
    VK_byteSet own;
    if (!VKProjectionSelection(p, indId_, d, choices_.SelectionSet(d), own)) return false;
  }
  return true;
}

void VK_TDisplay::Values(const std::array<VK_byteSet, VK_NumDimensions>& sets, int count,
                         VK_TValueMatrix& values) const {
  for (int p : shown_) {
    // Each projection counts the choices as its own page does.
    std::array<VK_byteSet, VK_NumDimensions> own;
    for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d)
      VKProjectionSelection(p, indId_, d, sets[static_cast<size_t>(d - 1)], own[static_cast<size_t>(d - 1)]);
    const auto slot = static_cast<uint8_t>(p);
    GetVKIndicatorValues(static_cast<uint8_t>(indId_), slot, slot, own[0], own[1], own[2], own[3], own[4],
                         values, 1, count);
  }
}

std::string VK_TDisplay::SelectionText() const {
  VK_byteSet flags;
  GetVKIndicatorFlags(indId_, flags);
  std::string text;
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    const VK_byteSet& set = choices_.SelectionSet(d);
    if (set.Empty() || set == VK_byteSet{0}) continue;
    // A table shows the members of a dimension shown apart in its rows or columns.
    if (view_ == VK_TDisplayView::Table && choices_.FDisAgSet.Contains(d)) continue;
    // One method at a time in a chart, or a part of what the configuration offers.
    const bool one =
        d == VK_dimMethod && flags.Contains(VK_AttrMethodsApart) && view_ == VK_TDisplayView::Chart;
    if (!one && set == VKOfferedMembers(indId_, d)) continue;
    std::string names;
    for (const std::string& name : MemberNames(d, set)) names += (names.empty() ? "" : ", ") + name;
    text += (text.empty() ? "" : "; ") + GetStr(kDimensionLabel[d]) + ": " + names;
  }
  return text;
}

std::string VKTotalFecundityNote() {
  const auto text = [](double v) { return plat::FormatFixed(v, 0, 2); };
  std::string lines;
  for (int p = 1; p <= VKCountProjections(); ++p) {
    if (!VKProjected(p) || GetVKAgeGroupOption(p) != 1 || GetVKTF(p, 0) == 0) continue;
    // The base year's fertility and share in union: the survey year's when the projection is calibrated
    // to it.
    const bool survey = GetVKWZSurveyyear(p) != 0 && GetVKWZCalibration(p);
    const int c = survey ? GetVKWZSurveyyear(p) - GetVKFirstYear(p) + 1 : 1;
    if (c < 1 || c > GetVKFinalIndex(p)) continue;
    const double tfr = survey ? GetVKWZSurveyYearTFR(p) : GetVKTFR(p, 0, 1);
    lines +=
        " " +
        GBLabelValue(GetGBPrjName(p),
                     text(tfr) + " / (" + text(GetVKPercentInUnion(p, 0, c) / 100) + " x " +
                         text(GetVKPPIindex(p, 0, 1)) + " x " + text(GetVKAbortionIndex(p, 0, 1)) + " x " +
                         text(GetVKSterilityIndex(p, 0, 1)) + " x " + text(GetVKPrevalenceIndex(p, 0, 1)) +
                         " x " + text(GetVKECIndex(p, 1)) + ") = " + text(GetVKTF(p, 0))) +
        ".";
  }
  return lines.empty() ? std::string() : GetStr(5099) + lines;
}

std::string VKCostInputsNote(int IndId, int YearCount) {
  // The output summary shows the costs and the revenue.
  if (IndId == 220) return JoinNotes(VKCostInputsNote(209, YearCount), VKCostInputsNote(211, YearCount));
  // Gross and net cost and cost per user come from the cost per user or acceptor, revenue from the fees.
  int text = 0;
  bool fees = false;
  if (IndId == 209 || IndId == 210 || IndId == 212)
    text = 5095;
  else if (IndId == 211)
    text = 5096, fees = true;
  if (text == 0) return {};
  std::string names;
  for (int p = 1; p <= VKCountProjections(); ++p) {
    // A projection whose family planning is not projected has no values to explain.
    if (!VKProjected(p)) continue;
    bool entered = false;
    const int years = std::min(YearCount, GetVKFinalIndex(p));
    for (int m = 1; m <= VK_MaxMethod && !entered; ++m) {
      if (!GetVKMethods(p, m)) continue;
      for (int s = 1; s <= GetVKnum_of_sources(p) && !entered; ++s)
        for (int y = 1; y <= years && !entered; ++y)
          entered = (fees ? GetVKFees(p, m, s, y) : GetVKCostPerUA(p, m, s, y)) != 0;
    }
    if (!entered) names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
  }
  return names.empty() ? std::string() : GetStr(text) + " " + names + ".";
}

void VK_TDisplay::ShowSummaryTable() {
  const int count = choices_.YearCount();
  const int interval = choices_.FInterval;
  switch (indId_) {
    case 219:
      caption_ = GetStr(772);
      FillVKInputSummary(count, interval, table_);
      break;
    case 220:
      caption_ = GetStr(773);
      FillVKOutputSummary(count, interval, table_, choices_.FScaleValues);
      break;
    case 235:
      caption_ = GetStr(754);
      FillVKPACSummary(count, interval, table_, choices_.FScaleValues);
      break;
    default:
      break;
  }
}

void VK_TDisplay::ShowIndicatorValues() {
  if (indId_ == 235) {
    ShowSummaryTable();
    return;
  }
  const VK_TDisplayChoices& c = choices_;
  const int count = c.YearCount();
  VK_TValueMatrix values;
  Values({c.FSelMethodSet, c.FSelSourceSet, c.FSelAgeSet, c.FSelNeedSet, c.FSelPregSet}, count, values);
  std::string name = IndicatorName(indId_);
  std::string scaleText;
  float divisor = 1;
  if (view_ == VK_TDisplayView::Chart || c.FScaleValues)
    GetScaleText(scaleText, divisor, LargestShown(values, shown_, count));
  if (view_ == VK_TDisplayView::Table) {
    if (!scaleText.empty()) name += " " + scaleText;
    FillTable(values, divisor);
  } else {
    DrawChart(values, name, scaleText, divisor);
  }
  caption_ = name;
}

void VK_TDisplay::DrawChart(const VK_TValueMatrix& values, const std::string& name,
                            const std::string& scaleText, float divisor) {
  const VK_TDisplayChoices& c = choices_;
  chart_.SetChartType(c.FChartType);
  chart_.SetChartTable(c.FChartTable);
  chart_.SetFontName(GetGBFont(), GetGBLanguage());
  chart_.SetDim(c.FDim);
  chart_.SetMainTitle(name);
  // Before the chart is drawn: what it shows is what it was drawn with.
  chart_.SetSubTitle(SelectionText());
  const int subsets = static_cast<int>(shown_.size());
  chart_.SetNumSubSets(subsets);
  for (int j = 0; j < subsets; ++j)
    chart_.SetSubSetLabel(j, GetGBPrjBaseName(shown_[static_cast<size_t>(j)]));
  const int points = c.Points();
  chart_.SetNumPoints(points);
  for (int k = 1; k <= points; ++k) {
    chart_.SetPointLabel(k - 1, std::to_string(c.YearOfPoint(k)));
    for (int j = 0; j < subsets; ++j)
      chart_.SetSubSetData(j, k - 1, values(shown_[static_cast<size_t>(j)], c.YearIndexOfPoint(k)) / divisor);
  }
  chart_.SetYAxisLabel(scaleText);
  chart_.HChart.Redraw();
}

void VK_TDisplay::SetNumberFormat(float divisor) {
  const int decimals = divisor != 1 ? 2 : GetVKIndicatorDecimals(indId_);
  table_.SetMinMaxLRDecValues(0, 999999999999.0, 12, decimals, 0, 0);
}

void VK_TDisplay::FillTable(const VK_TValueMatrix& values, float divisor) {
  const VK_TDisplayChoices& c = choices_;
  GB_TGridUpdate update(*table_.Sheet);
  const int points = c.Points();
  const int columns = static_cast<int>(shown_.size());
  table_.SetMaxCol(columns);
  for (int j = 1; j <= columns; ++j)
    table_.SetColText(j, GetGBPrjBaseName(shown_[static_cast<size_t>(j - 1)]));
  table_.SetMaxRow(points);
  // What the model does not calculate has no value to show: its cells stay empty, as the exports leave
  // them, so that a copy or a printout of the table does not give its 0 as an estimate either.
  const bool calculated = VKIndicatorCalculated(indId_);
  for (int k = 1; k <= points; ++k) {
    table_.SetRowText(k, std::to_string(c.YearOfPoint(k)));
    for (int j = 1; j <= columns && calculated; ++j)
      table_.GBSetNumberRC(k, j, values(shown_[static_cast<size_t>(j - 1)], c.YearIndexOfPoint(k)) / divisor);
  }
  if (columns == 2) table_.AddDiffCol();
  SetNumberFormat(divisor);
  // The difference is a percentage, shown with two decimals whatever the values carry.
  if (columns == 2) table_.SetRDec(1, 3, points, 3, 2);
  table_.SetTableDefaults();
}

void VK_TDisplay::BuildDisAgTable() {
  const VK_TDisplayChoices& c = choices_;
  const int count = c.YearCount();

  // The walk method -> source -> age group -> need -> pregnancy kind over the members chosen.
  std::array<std::vector<WalkStep>, VK_NumDimensions> steps;
  size_t combinations = 1;
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    steps[static_cast<size_t>(d - 1)] = DimensionSteps(c.SelectionSet(d), UpperBound(c, d));
    combinations *= steps[static_cast<size_t>(d - 1)].size();
  }
  std::vector<Combination> walk(combinations);
  float largest = 0;
  for (size_t w = 0; w < combinations; ++w) {
    // Combination w, the last dimension varying fastest.
    std::array<const WalkStep*, VK_NumDimensions> at{};
    size_t rest = w;
    for (int d = VK_NumDimensions - 1; d >= 0; --d) {
      const auto& s = steps[static_cast<size_t>(d)];
      at[static_cast<size_t>(d)] = &s[rest % s.size()];
      rest /= s.size();
    }
    Combination& comb = walk[w];
    for (size_t d = 0; d < at.size(); ++d) comb.Index[d] = at[d]->Index;
    Values({at[0]->Set, at[1]->Set, at[2]->Set, at[3]->Set, at[4]->Set}, count, comb.Values);
    const float max = LargestShown(comb.Values, shown_, count);
    largest = w == 0 ? max : std::max(largest, max);
  }

  std::string name = IndicatorName(indId_);
  std::string scaleText;
  float divisor = 1;
  if (c.FScaleValues) {
    GetScaleText(scaleText, divisor, largest);
    if (!scaleText.empty()) name += " " + scaleText;
  }

  // FillDisAgTable. The columns: the members of the innermost dimension shown apart, and their total.
  GB_TGridUpdate update(*table_.Sheet);
  int colDim = VK_dimPregnancy;
  while (colDim > VK_dimMethod && !c.FDisAgSet.Contains(colDim)) --colDim;
  const std::vector<WalkStep>& columns = steps[static_cast<size_t>(colDim - 1)];
  const int cols = static_cast<int>(columns.size());
  VK_byteSet flags;
  GetVKIndicatorFlags(indId_, flags);
  // Prevalences of age groups do not add up.
  const bool total =
      !flags.Contains(VK_AttrNoTotalColumn) && !(indId_ == 202 && c.FDisAgSet.Contains(VK_dimAge));
  const int lastCol = cols + (total ? 1 : 0);
  table_.SetMaxCol(lastCol);
  for (int k = 0; k < cols; ++k)
    table_.SetColText(k + 1, MemberName(colDim, columns[static_cast<size_t>(k)].Index, true));
  if (total) table_.SetColText(lastCol, GetStr(1526));

  const int points = c.Points();
  const size_t blocks = cols == 0 ? 0 : walk.size() / static_cast<size_t>(cols);
  int r = 0;
  // Label rows inside a projection's block are indented by how deep they stand, so that a source reads as
  // one of its method's.
  const auto labelRow = [&](const std::string& label, int depth) {
    table_.SetRowText(++r, label, depth == 0 ? 0 : GB_TIndentRow().XOffset + 12 * depth, 0);
    table_.GBMergeCells(r, 1, 1, lastCol);
  };
  for (int j : shown_) {
    labelRow(GetGBPrjBaseName(j), 0);
    std::array<int, VK_NumDimensions> shown;
    shown.fill(-1);
    for (size_t b = 0; b < blocks; ++b) {
      const Combination& first = walk[b * static_cast<size_t>(cols)];
      // A label row for each dimension shown apart in rows whose member changes; the dimensions inside
      // it are labelled again below it.
      bool changed = false;
      int depth = 0;
      for (int d = VK_dimMethod; d < colDim; ++d) {
        if (!c.FDisAgSet.Contains(d)) continue;
        ++depth;
        const int i = first.Index[static_cast<size_t>(d - 1)];
        if (!changed && shown[static_cast<size_t>(d - 1)] == i) continue;
        changed = true;
        shown[static_cast<size_t>(d - 1)] = i;
        labelRow(MemberName(d, i, false), depth);
      }
      const int firstRow = r + 1;
      for (int k = 1; k <= points; ++k) {
        table_.SetRowText(++r, std::to_string(c.YearOfPoint(k)));
        for (int col = 0; col < cols; ++col) {
          const Combination& comb = walk[b * static_cast<size_t>(cols) + static_cast<size_t>(col)];
          table_.GBSetNumberRC(r, col + 1, comb.Values(j, c.YearIndexOfPoint(k)) / divisor);
        }
      }
      if (total) {
        // CalcTotalColumn: the sum of the row; the total fertility is 5 / 1000 of the sum of the age rates.
        for (int row = firstRow; row <= r; ++row) {
          double sum = 0;
          for (int col = 1; col <= cols; ++col) sum += table_.GBReturnNumberRC(row, col);
          if (indId_ == 203) sum = sum * 5 / 1000;
          if (indId_ != 201) table_.GBSetNumberRC(row, lastCol, sum);
        }
      }
    }
  }
  table_.SetMaxRow(r);
  SetNumberFormat(divisor);
  table_.SetTableDefaults();
  caption_ = name;
}

std::vector<std::string> VK_TDisplay::GetDescriptionLines() const {
  std::vector<std::string> lines;
  constexpr size_t kWidth = 80;
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    const VK_byteSet& set = choices_.SelectionSet(d);
    if (set.Empty() || set == VK_byteSet{0}) continue;
    lines.push_back(GetStr(kDimensionLabel[d]) + ":");
    std::string line;
    bool first = true;
    for (const std::string& name : MemberNames(d, set)) {
      if (first) {
        line = name;
        first = false;
      } else if (TextLength(line) + TextLength(name) > kWidth) {
        lines.push_back(line);
        line = name;
      } else {
        line += ", " + name;
      }
    }
    lines.push_back(line);
    lines.push_back(" ");
  }
  for (int p = 1; p <= projections_; ++p) {
    for (std::string& line : GBProjectionPrintLines(p)) lines.push_back(std::move(line));
    std::string goal;
    GetVKGoalName(GetVKGoal(p), goal);
    lines.push_back(GetStr(649) + " = " + goal);
    lines.push_back(" ");
    if (indId_ == 219) {
      for (const TVKStringList* notes : {&VKData(p).EdVKSource, &VKData(p).EdGLSource}) {
        lines.insert(lines.end(), notes->begin(), notes->end());
        lines.push_back(" ");
      }
    }
  }
  return lines;
}

void VK_TDisplay::Print() {
  if (view_ == VK_TDisplayView::Table) {
    const std::vector<std::string> lines = GetDescriptionLines();
    table_.PrintSheet(CutChars(caption_, 255), "&D, &T, Page &P", &lines);
  } else {
    chart_.Print();
  }
}

void VK_TDisplay::Copy() {
  if (view_ == VK_TDisplayView::Table)
    table_.CopyToClipboard();
  else
    chart_.CopyClipBoard();
}

void VK_TDisplay::CopyAll() {
  if (view_ == VK_TDisplayView::Table)
    table_.GBCopyAll();
  else
    chart_.CopyClipBoard();
}

namespace {

// Emergency contraception needs the acts of intercourse, the share of unprotected acts eligible (of the
// first year), and the share of eligible acts protected in some year.
bool HasECInputs(const TVKData& d, int years) {
  if (d.ECInputsSingle[1] == 0 || d.ECInputsYears(1, 1) == 0) return false;
  for (int y = 1; y <= years; ++y)
    if (d.ECInputsYears(2, y) != 0) return true;
  return false;
}

}  // namespace

std::string VKOutcomeInputsNote(int IndId, int YearCount) {
  if (!VKIndicatorCalculated(IndId)) return GetStr(5203);
  if (IndId == 237 || IndId == 238) return GetStr(5268);
  std::string names;
  std::vector<GB_TProjectionGaps> gaps, abortionDeaths;
  for (int p = 1; p <= VKCountProjections(); ++p) {
    if (!VKProjected(p)) continue;
    const TVKData& d = VKData(p);
    const int years = std::min(YearCount, GetVKFinalIndex(p));
    if (IndId == 239) {
      if (!HasECInputs(d, years)) names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
    } else if (IndId == 236) {
      // The share of births at risk falls from its base, which the country tables do not give.
      if (d.ChilSurvInputs[1] == 0)
        gaps.push_back({GetGBPrjName(p), {{GetStr(722), GBEditPath({1404, 587, 2315})}}});
    } else if (d.AbortionOption != 1) {
      gaps.push_back({GetGBPrjName(p), VKPACInputGaps(IndId, d, years)});
      abortionDeaths.push_back({GetGBPrjName(p), VKAbortionDeathGaps(d)});
    }
  }
  if (IndId == 239) return names.empty() ? std::string() : GetStr(5202) + " " + names + ".";
  std::string note = GBInputGapNote(gaps);
  const auto add = [&note](const std::string& more) {
    if (!more.empty()) note += (note.empty() ? "" : " ") + more;
  };
  // The maternal mortality ratio divides by family planning's own births.
  if (IndId == 233 || IndId == 235) add(GetStr(5269));
  // The total maternal deaths (also in the summaries) count deaths from illegal abortions only with the
  // inputs they are worked out from.
  if (IndId == 220 || IndId == 221 || IndId == 233 || IndId == 235) add(GBInputGapNote(abortionDeaths, 5270));
  return note;
}
