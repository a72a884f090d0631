/*
 * Holds a chart's values and per-subset settings and works out axis scales, value texts and
 * category labels. Values sit in one flat array, subset by subset, rebuilt when a count changes;
 * labels and styles live in lists that grow as they are set. GB_ChartValueScale gathers the data
 * range, applies the manual limits and hands both to GB_NiceAxisScale, whose scale
 * GB_AxisValueLabels turns into positions and texts. GB_TChartControl passes drawing, printing and
 * dialogs to its View when it has one.
 */
#include "grid/chart_data.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/grid_data.h"
#include "grid/grid_number.h"
#include "grid/sheet_form.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"

const std::vector<GB_TColor>& GB_StdSubsetColors() {
  static const std::vector<GB_TColor> colors = {
      GB_RGB(173, 66, 66),   GB_RGB(66, 115, 165), GB_RGB(140, 165, 74),  GB_RGB(115, 90, 140),
      GB_RGB(66, 156, 173),  GB_RGB(222, 132, 57), GB_RGB(148, 173, 206), GB_RGB(214, 148, 148),
      GB_RGB(189, 206, 148), GB_RGB(173, 156, 189)};
  return colors;
}

ChartData::ChartData()
    : SubsetColors(GB_StdSubsetColors()), values_(static_cast<size_t>(subsets_ * points_)) {}

// Values of the subsets that remain are kept, and new subsets start at 0. A negative count is
// taken as 0.
void ChartData::SetSubsets(int n) {
  n = std::max(0, n);
  std::vector<float> values(static_cast<size_t>(n) * static_cast<size_t>(points_));
  for (int s = 0; s < std::min(n, subsets_); ++s)
    for (int p = 0; p < points_; ++p) values[static_cast<size_t>(s * points_ + p)] = values_[Index(s, p)];
  subsets_ = n;
  values_ = std::move(values);
}

void ChartData::SetPoints(int n) {
  n = std::max(0, n);
  std::vector<float> values(static_cast<size_t>(subsets_) * static_cast<size_t>(n));
  for (int s = 0; s < subsets_; ++s)
    for (int p = 0; p < std::min(n, points_); ++p)
      values[static_cast<size_t>(s * n + p)] = values_[Index(s, p)];
  // The count changes only after the copy, because Index must still find values in the old layout.
  // Going from 3 points to 2, subset 1 moves from offset 3 to offset 2, so a plain resize would
  // mix up the subsets.
  points_ = n;
  values_ = std::move(values);
}

// A position outside the data reads as 0, and SetValue ignores one, so callers may pass indexes
// left from a larger chart.
float ChartData::Value(int subset, int point) const {
  if (subset < 0 || subset >= subsets_ || point < 0 || point >= points_) return 0;
  return values_[Index(subset, point)];
}

void ChartData::SetValue(int subset, int point, float value) {
  if (subset < 0 || subset >= subsets_ || point < 0 || point >= points_) return;
  values_[Index(subset, point)] = value;
}

void ChartData::ClearValues() {
  std::fill(values_.begin(), values_.end(), 0.0f);
}

namespace {

template <typename T>
T Entry(const std::vector<T>& list, int i, const T& fallback) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}

// Grows the list up to i, giving the skipped entries the fill value: setting width 4 for subset 2
// in an empty list of line widths leaves 1, 1, 4. A negative index does nothing.
template <typename T>
void Put(std::vector<T>& list, int i, const T& value, const T& fill) {
  if (i < 0) return;
  if (static_cast<size_t>(i) >= list.size()) list.resize(static_cast<size_t>(i) + 1, fill);
  list[static_cast<size_t>(i)] = value;
}

}  // namespace

std::string ChartData::SubsetLabel(int subset) const {
  return Entry(subsetLabels_, subset, std::string());
}
void ChartData::SetSubsetLabel(int subset, const std::string& label) {
  Put(subsetLabels_, subset, label, std::string());
}
std::string ChartData::PointLabel(int point) const {
  return Entry(pointLabels_, point, std::string());
}
void ChartData::SetPointLabel(int point, const std::string& label) {
  Put(pointLabels_, point, label, std::string());
}

GB_TColor ChartData::SubsetColor(int subset) const {
  if (subset >= 0 && static_cast<size_t>(subset) < SubsetColors.size())
    return SubsetColors[static_cast<size_t>(subset)];
  const auto& std = GB_StdSubsetColors();
  // Past the end of the list the standard colours repeat: with 10 of them, subset 12 takes entry
  // 2.
  return std[static_cast<size_t>(std::max(0, subset)) % std.size()];
}
void ChartData::SetSubsetColor(int subset, GB_TColor color) {
  if (subset < 0) return;
  // Entries between the old end and the new one keep the colours they showed.
  while (SubsetColors.size() < static_cast<size_t>(subset))
    SubsetColors.push_back(SubsetColor(static_cast<int>(SubsetColors.size())));
  Put(SubsetColors, subset, color, color);
}

GB_TColor ChartData::BarColor(int subset, int point) const {
  const auto it = barColors_.find({subset, point});
  // A colour set for a single bar wins over the subset's colour; without one the bar follows later
  // changes of the subset's colour.
  return it != barColors_.end() ? it->second : SubsetColor(subset);
}
void ChartData::SetBarColor(int subset, int point, GB_TColor color) {
  if (subset < 0 || point < 0) return;
  barColors_[{subset, point}] = color;
}

int ChartData::LineWidth(int subset) const {
  return Entry(LineWidths, subset, 1);
}
void ChartData::SetLineWidth(int subset, int width) {
  Put(LineWidths, subset, width, 1);
}

int ChartData::SubsetMethod(int subset) const {
  return Entry(SubsetMethods, subset, static_cast<int>(GB_smNone));
}
void ChartData::SetSubsetMethod(int subset, int method) {
  Put(SubsetMethods, subset, method, static_cast<int>(GB_smNone));
}
bool ChartData::IsMixed() const {
  return std::any_of(SubsetMethods.begin(), SubsetMethods.end(), [](int m) { return m != GB_smNone; });
}

bool ChartData::GraphsSubset(int subset) const {
  if (subset < 0 || subset >= subsets_) return false;
  // An empty list or a leading -1 selects all subsets; a -1 further on has no such effect.
  if (SubsetsToGraph.empty() || SubsetsToGraph[0] == -1) return true;
  return std::find(SubsetsToGraph.begin(), SubsetsToGraph.end(), subset) != SubsetsToGraph.end();
}

int GB_ChartCharSet(int Language) {
  switch (Language) {
    case 3:
      return 178;
    case 5:
      return 204;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------------------------------------

void GB_ChartValueFormat(double v, int& width, int& decimals) {
  const bool fractional = v != std::trunc(v);
  width = 0;
  // Zero is left out because its logarithm is not finite. The width counts whole groups of three
  // digits: 12345.5 has a logarithm of about 4.09, which gives one group and width 3, and the
  // fraction raises it to 6 with 2 decimals.
  if (v != 0) width = 3 * static_cast<int>(plat::Trunc(std::log10(std::fabs(v)) / 3));
  if (fractional) width += 3;
  // Small fractions come out negative: 1e-7 gives -6 + 3 = -3, which becomes 0.
  width = std::max(0, width);
  decimals = fractional ? 2 : 0;
}

std::string GB_ChartValueText(float v) {
  int width = 0, decimals = 0;
  GB_ChartValueFormat(v, width, decimals);
  return plat::FormatFixed(v, width, decimals);
}

GB_TAxisScale GB_NiceAxisScale(double Min, double Max, int wanted, bool fixedMin, bool fixedMax) {
  GB_TAxisScale scale;
  if (!std::isfinite(Min) || !std::isfinite(Max)) return scale;
  // An empty or reversed range is widened, since the logarithm below needs a positive step: 20 to
  // 20 becomes 20 to 40, and 0 to 0 becomes 0 to 1.
  if (Max <= Min) Max = Min + (Min == 0 ? 1 : std::fabs(Min));
  wanted = std::max(1, wanted);
  // For 0 to 47 in 5 steps, raw is 9.4, power 1 and fraction 9.4, so the step becomes 10 and the
  // axis ends at 50. Rounding the step up keeps the number of steps near the one wanted.
  const double raw = (Max - Min) / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  double nice = 10;
  if (fraction <= 1)
    nice = 1;
  else if (fraction <= 2)
    nice = 2;
  else if (fraction <= 5)
    nice = 5;
  scale.Step = nice * power;
  // A small tolerance keeps a limit that is already a whole step from moving one step further out.
  const double eps = scale.Step * 1e-9;
  // A fixed limit is used as given, even when it is not a multiple of the step; a free one moves
  // outwards to a whole step.
  scale.Min = fixedMin ? Min : std::floor((Min + eps) / scale.Step) * scale.Step;
  scale.Max = fixedMax ? Max : std::ceil((Max - eps) / scale.Step) * scale.Step;
  // Step 0.5 has a logarithm of about -0.3, whose floor of -1 gives one decimal; steps of 1 and
  // more give none. The small addend guards against a logarithm that falls just under a whole
  // number.
  scale.Decimals = std::max(0, -static_cast<int>(std::floor(std::log10(scale.Step) + 1e-9)));
  return scale;
}

namespace {

// 1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, ...: the n-th round step.
int64_t RoundStep(int n) {
  static const int kMantissas[] = {10, 20, 25, 50};
  // The first three steps stand apart because the cycle of four has whole numbers only from 10 on.
  // For n = 7 the power is 10 and the mantissa 10, giving 100.
  if (n < 2) return n == 0 ? 1 : 2;
  if (n == 2) return 5;
  int64_t power = 1;
  for (int i = 0; i < (n - 3) / 4; ++i) power *= 10;
  return kMantissas[(n - 3) % 4] * power;
}

}  // namespace

namespace {

// Stops at the first label that is blank or not a whole number, so a result shorter than the list
// tells the caller that not all labels are numbers.
std::vector<int64_t> LabelNumbers(const std::vector<std::string>& labels) {
  std::vector<int64_t> values;
  for (const std::string& l : labels) {
    const size_t from = l.find_first_not_of(' ');
    const auto v =
        from == std::string::npos
            ? std::nullopt
            : plat::TryParseInt(std::string_view(l).substr(from, l.find_last_not_of(' ') + 1 - from));
    if (!v) break;
    values.push_back(*v);
  }
  return values;
}

// One differing gap sets delta to 0 and ends the check. The size test rejects lists whose reading
// stopped early, and fewer than two values never count as rising.
bool EvenlyRising(const std::vector<int64_t>& values, size_t n) {
  int64_t delta = values.size() >= 2 ? values[1] - values[0] : 0;
  for (size_t i = 2; i < values.size() && delta > 0; ++i)
    if (values[i] - values[i - 1] != delta) delta = 0;
  return delta > 0 && values.size() == n;
}

}  // namespace

std::vector<int> GB_CategoryLabelPoints(const std::vector<std::string>& labels, int minStep) {
  const int n = static_cast<int>(labels.size());
  minStep = std::max(1, minStep);
  // A first label in words ("Base year") before years: it keeps its place, and the years are labelled by
  // their own round steps from the first one far enough from it, so that the last year is not left out.
  if (n >= 3 && LabelNumbers({labels.front()}).empty()) {
    const std::vector<std::string> rest(labels.begin() + 1, labels.end());
    if (EvenlyRising(LabelNumbers(rest), rest.size())) {
      // Indexes from the inner call are one too low, as rest lacks the first label. With "Base
      // year", 2001 to 2010 and minStep 3, the inner call picks 2005 and 2010, so the points are
      // 0, 5 and 10. The inner call cannot recurse again, because its first label is a number.
      std::vector<int> points{0};
      for (int i : GB_CategoryLabelPoints(rest, minStep))
        if (i + 1 >= minStep) points.push_back(i + 1);
      return points;
    }
  }
  const std::vector<int64_t> values = LabelNumbers(labels);
  const int64_t delta = values.size() >= 2 ? values[1] - values[0] : 0;
  const bool evenNumbers = EvenlyRising(values, labels.size());

  int step = 0, first = 0;
  if (evenNumbers) {
    // A round step of the labels' own values that is a whole number of points (none for a step such as 3).
    for (int i = 0; step == 0 && RoundStep(i) <= delta * std::max(n, minStep); ++i) {
      // Here s is measured in label values and step in points. For the years 1998 to 2020 with
      // minStep 5, s = 5 gives a step of 5 points, and first advances to index 2, so 2000, 2005
      // and so on up to 2020 are labelled.
      const int64_t s = RoundStep(i);
      if (s % delta != 0 || s / delta < minStep) continue;
      step = static_cast<int>(s / delta);
      while (first < step && first < n && values[static_cast<size_t>(first)] % s != 0) ++first;
      // No label may be a multiple of s: 2001, 2006, 2011 with s = 10 never reach one. Labelling
      // then starts at the first point.
      if (first >= step || first >= n) first = 0;
    }
  }
  // Reached with step 0 for labels that are not even numbers or have no fitting round step; the
  // step then counts points and ignores the label values.
  for (int i = 0; step == 0; ++i)
    if (RoundStep(i) >= minStep) step = static_cast<int>(RoundStep(i));
  std::vector<int> points;
  for (int i = first; i < n; i += step) points.push_back(i);
  return points;
}

std::string GB_AxisValueText(double value, int decimals) {
  return GBFormatFloat(value, GBDisplayFormat(decimals));
}

std::vector<std::pair<double, std::string>> GB_AxisValueLabels(const GB_TAxisScale& scale) {
  std::vector<std::pair<double, std::string>> labels;
  // Written as negated comparisons so that a NaN in the scale also gives an empty list.
  if (!(scale.Step > 0) || !(scale.Max >= scale.Min)) return labels;
  // The tolerance saves the last label when division falls just short: 0.3 / 0.1 comes out
  // slightly below 3 in floating point.
  const int steps = static_cast<int>(std::floor((scale.Max - scale.Min) / scale.Step + 1e-9));
  for (int i = 0; i <= steps && i <= 1000; ++i) {
    // Multiplying from the minimum keeps rounding errors from adding up along the axis.
    double v = scale.Min + i * scale.Step;
    if (std::fabs(v) < scale.Step * 1e-9) v = 0;  // no "-0"
    labels.emplace_back(v, GB_AxisValueText(v, scale.Decimals));
  }
  return labels;
}

GB_TAxisScale GB_ChartValueScale(const ChartData& data, int wantedSteps) {
  double lo = 0, hi = 0;
  bool any = false;
  // Stacked bars need the range of the column totals, not of single values; a chart with mixed
  // methods is measured value by value.
  const bool stacked = data.PlottingMethod == GB_TPlottingMethod::BarStacked && !data.IsMixed();
  for (int p = 0; p < data.Points(); ++p) {
    // Positive and negative values stack away from 0 separately: 5, -2 and 3 in one point reach up
    // to 8 and down to -2.
    double pos = 0, neg = 0;
    for (int s = 0; s < data.Subsets(); ++s) {
      if (!data.GraphsSubset(s)) continue;
      const double v = data.Value(s, p);
      if (stacked) {
        (v >= 0 ? pos : neg) += v;
      } else {
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
      }
    }
    if (stacked) {
      lo = any ? std::min(lo, neg) : neg;
      hi = any ? std::max(hi, pos) : pos;
      any = true;
    }
  }
  const auto control = data.ManualScaleControlY;
  bool fixedMin = control == GB_TScaleControl::ManualMin || control == GB_TScaleControl::ManualMinAndMax;
  bool fixedMax = control == GB_TScaleControl::ManualMax || control == GB_TScaleControl::ManualMinAndMax;
  // A manual limit never hides a value drawn: where the data reach past it (a net outflow of migrants, a
  // falling rate below the standard charts' minimum of 0) the axis goes on to them, to a whole step, and
  // still shows the limit. Without a manual minimum the axis starts at 0 unless the data reach below it.
  const double dataLo = lo, dataHi = hi;
  lo = std::min(lo, 0.0);
  if (fixedMin) {
    if (any && dataLo < data.ManualMinY) {
      // With a manual minimum of 0 and data from -12 to 30, the minimum is freed and lo becomes
      // -12; at 5 wanted steps the axis then runs from -20 to 30.
      fixedMin = false;
      lo = dataLo;
    } else {
      lo = data.ManualMinY;
    }
    hi = std::max(hi, data.ManualMinY);
  }
  if (fixedMax) {
    if (any && dataHi > data.ManualMaxY) {
      fixedMax = false;
      hi = dataHi;
    } else {
      hi = data.ManualMaxY;
    }
    lo = std::min(lo, data.ManualMaxY);
  }
  // The range must not be empty here, or the scale routine would widen it by its own rule. With
  // only the maximum fixed, the lower end gives way: all values 0 under a manual maximum of 0 give
  // -1 to 0.
  if (hi <= lo) {
    if (fixedMax && !fixedMin)
      lo = hi - 1;
    else
      hi = lo + 1;
  }
  return GB_NiceAxisScale(lo, hi, wantedSteps, fixedMin, fixedMax);
}

// ---------------------------------------------------------------------------------------------------------

void TChartValueDlg::FormActivate() {
  OKText = GetStr(1426);
  CancelText = GetStr(1427);
  Caption = GBVariablesExist() ? GetGBPrjBaseName(1) : std::string();
}

// ---------------------------------------------------------------------------------------------------------

void GB_TChartControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  // The new bounds are stored first, so the view finds them when told of the change; without a
  // view they are simply kept.
  if (View) View->PlacementChanged();
}

void GB_TChartControl::SetVisible(bool visible) {
  Visible = visible;
  if (View) View->PlacementChanged();
}

void GB_TChartControl::DataHotSpot(bool dblClick, int subset, int point) {
  if (!AllowDataHotSpots || !OnDataHotSpot) return;
  // Indexes outside the current data are dropped, so the handler can read the value without
  // checking them.
  if (subset < 0 || subset >= Data.Subsets() || point < 0 || point >= Data.Points()) return;
  // The handler may free the chart's wrapper (a dialog closing the form): call a copy.
  const auto handler = OnDataHotSpot;
  handler(*this, dblClick, subset, point);
}

void GB_TChartControl::Redraw() {
  if (View) View->Redraw();
}

std::vector<std::string> GB_TChartControl::PrintNotes() const {
  if (!Form) return {};
  std::vector<std::string> notes = Form->SheetFormNotes();
  // Numbers out of date say so on paper as on the screen, first.
  if (const std::string outOfDate = Form->SheetFormOutOfDate(); !outOfDate.empty())
    notes.insert(notes.begin(), outOfDate);
  return notes;
}

void GB_TChartControl::PrintDialog() {
  // The form is asked before the view, so a refused print never opens the dialog.
  if (GBRefusedPrint(Form)) return;
  if (View) View->PrintDialog();
}

void GB_TChartControl::CopyPicture(int width, int height) {
  if (View) View->CopyPicture(width, height);
}

int GB_TChartControl::ShowValueDialog(TChartValueDlg& dialog) {
  // Texts are set before the view shows the dialog. Without a view they are still set and the
  // result is 0.
  dialog.FormActivate();
  return View ? View->ShowValueDialog(dialog) : 0;
}

std::vector<std::string> GB_SlantedLabelLines(const std::string& label, int maxChars) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < label.size()) {
    const size_t j = std::min(label.find(' ', i), label.size());
    // Skips the empty pieces between neighbouring spaces, so runs of spaces yield no empty words.
    if (j > i) words.push_back(label.substr(i, j - i));
    i = j + 1;
  }
  int length = 0;
  // Counts UTF-8 characters rather than bytes by passing over continuation bytes: a two-byte
  // accented letter adds 1.
  for (unsigned char ch : label) length += (ch & 0xC0) != 0x80;
  maxChars = std::max(1, maxChars);
  if (words.size() < 2 || length <= maxChars) return {label};
  // As few lines as the limit allows, each about as long as the others.
  const std::vector<std::string> fewest = GBWordLines(words, maxChars);
  const int k = static_cast<int>(fewest.size());
  // The limit is the average line length rounded up: 25 characters over 2 lines give 13. Where
  // words do not divide that well and more lines result, the first split is returned instead.
  const std::vector<std::string> even = GBWordLines(words, (length + k - 1) / k);
  return static_cast<int>(even.size()) <= k ? even : fewest;
}
