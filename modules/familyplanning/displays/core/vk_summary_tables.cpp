/*
 * Fills a grid with one of three family-planning summaries: the inputs, the results by indicator,
 * or the post-abortion-care results. Each filler creates a SummaryTable, which writes the year
 * columns at once and then appends rows from the top down, and ends with Finish, which sizes the
 * grid to the rows written. Row takes a function of the year index, so the fillers never deal with
 * columns. The result summaries work out a scaling unit before they write the rows it applies to,
 * because the heading or label names it.
 */
#include "modules/familyplanning/displays/core/vk_summary_tables.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_not_projected.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_indicator_values.h"

namespace {

// Masks of the summaries' rows: counts in a unit (thousands, millions ...) and whole counts.
const std::string kScaledMask = "###,###,##0.00";
// Has no decimals itself; the output summary adds the number its indicator asks for.
const std::string kCountMask = "###,###,###,##0";

// The rows of one summary, written from row 1 down, under the year columns.
class SummaryTable {
public:
  // Count is in years: 31 years at interval 5 give 30 / 5 + 1 = 7 columns, while 30 years give 6,
  // the last at year index 26. The interval must not be 0.
  SummaryTable(GB_TADVGrid& sheet, int count, int interval)
      : sheet_(sheet), update_(*sheet.Sheet), interval_(interval), points_((count - 1) / interval + 1) {
    sheet_.SetMaxCol(points_);
    const int first = GetVKFirstYear(1);
    for (int k = 1; k <= points_; ++k) sheet_.SetColText(k, std::to_string(first + interval_ * (k - 1)));
  }
  // A copy would hold a second update_ on the same sheet and a row counter of its own, so the two
  // would overwrite each other's rows.
  SummaryTable(const SummaryTable&) = delete;
  SummaryTable& operator=(const SummaryTable&) = delete;

  int Points() const { return points_; }
  // Turns a column into the 1-based year index of the data arrays: at interval 5, column 3 is
  // index 11.
  int YearIndex(int k) const { return interval_ * (k - 1) + 1; }

  // A heading row: its text in the label column, its data cells merged into one.
  void Heading(const std::string& label) {
    // The counter is raised before use, so r_ is the last row written, and the merge on the next
    // line applies to the same row.
    sheet_.SetRowText(++r_, label);
    sheet_.GBMergeCells(r_, 1, 1, points_);
  }
  // A row with a label only.
  void Label(const std::string& label) { sheet_.SetRowText(++r_, label); }
  // A row of value(y) for the year index y of each column.
  template <typename F>
  void Row(const std::string& label, const std::string& mask, F value) {
    NewRow(label, mask);
    // Calls value at once for each column and does not keep it, so callers may capture loop
    // variables by reference.
    for (int k = 1; k <= points_; ++k) sheet_.GBSetNumberRC(r_, k, value(YearIndex(k)));
  }
  // A row with one value, in the first column (a value of the first year, or of no year).
  void FirstColumnRow(const std::string& label, const std::string& mask, double value) {
    NewRow(label, mask);
    sheet_.GBSetNumberRC(r_, 1, value);
  }
  void Finish() {
    // Must follow the last row, as r_ then holds the number of rows.
    sheet_.SetMaxRow(r_);
    sheet_.SetTableDefaults();
  }

private:
  void NewRow(const std::string& label, const std::string& mask) {
    // Starts the row for both kinds of value rows and sets the mask across all year columns; the
    // callers then write to r_.
    sheet_.SetRowText(++r_, label);
    sheet_.SetTableFormat_bk(r_, 1, r_, points_, mask);
  }

  GB_TADVGrid& sheet_;
  GB_TGridUpdate update_;
  int interval_;
  int points_;
  // 0 until the first row is written; rows are only appended.
  int r_ = 0;
};

std::string Indented(int text) {
  return "    " + GetStr(text);
}

std::string MethodName(int m) {
  std::string name;
  GetVKMethodDefaultName(m, name);
  return name;
}

std::string IndicatorName(int id) {
  std::string name;
  GetVKIndicatorName(id, name);
  return name;
}

std::vector<int> ActiveMethods(int p) {
  std::vector<int> methods;
  for (int m = 1; m <= 14; ++m)
    if (GetVKMethods(p, m)) methods.push_back(m);
  return methods;
}

// The age groups and needs the input summary shows of projection p, as p works: each projection has its own
// configuration.
std::vector<int> AgeRange(int p) {
  // The single entry 0 stands for all ages together, so the caller's loop still runs once, and
  // ageLabel writes no heading for it.
  return GetVKAgeGroupOption(p) == 2 ? std::vector<int>{1, 2, 3, 4, 5, 6, 7} : std::vector<int>{0};
}
std::vector<int> NeedRange(int p) {
  // As with ages, 0 is the undivided whole and needLabel stays silent for it.
  return VKNeedOptionActive(p) ? std::vector<int>{1, 2} : std::vector<int>{0};
}

// The row of a method's attribute in the input summary: its text, mask and array; none for the methods
// without one.
struct MethodAttribute {
  // 0 marks a method without an attribute, and the input summary then writes no row.
  int Text = 0;
  const char* Mask = "";
  // A pointer to a member rather than to data, so one description serves each projection: it is
  // applied as (d.*a.Values)(m, y).
  const VK_TMethodYearArray TVKData::*Values = nullptr;
  bool OnlyForAllAges = false;  // the average age of sterilisation is an input of the all-ages option only
};

MethodAttribute AttributeOf(int m) {
  // Methods 8, 9 and 12 to 14 reach the default and come back with Text 0.
  switch (m) {
    case 1:
      return {650, "###0", &TVKData::UnitsPerCYP};
    case 2:
      return {651, "#0.0", &TVKData::AverageAge, true};
    case 3:
      return {658, "#0.0", &TVKData::UnitsPerCYP};
    case 4:
      return {653, "#0.0", &TVKData::DurationOfUse};
    case 5:
      return {652, "#0.0", &TVKData::AverageAge, true};
    case 6:
      return {654, "#0.0", &TVKData::DurationOfUse};
    case 7:
      return {657, "#0.0", &TVKData::UnitsPerCYP};
    case 10:
      return {655, "#0.0", &TVKData::DurationOfUse};
    case 11:
      return {656, "###0", &TVKData::UnitsPerCYP};
    default:
      return {};
  }
}

// Writes the inputs that belong to the projection's goal. Values needed only for the first year go
// into column 1, and the series that the goal is steered by gets a value in each column. Another
// goal number writes nothing.
void AddGoalBlock(SummaryTable& t, int p, const std::vector<int>& ages, const std::vector<int>& needs,
                  const std::function<void(int)>& ageLabel, const std::function<void(int)>& needLabel) {
  const TVKData& d = VKData(p);
  std::string goal;
  GetVKGoalName(d.Goal, goal);
  const std::string tfr = Indented(600);
  const std::string prevalence = Indented(695) + " (%)";
  switch (d.Goal) {
    case 1:
      t.Heading(goal);
      t.FirstColumnRow(tfr, "##0.00", d.TFR(0, 1));
      // One block per need; with needs of {0} it is written once, unlabelled, for the undivided
      // whole.
      for (int n : needs) {
        needLabel(n);
        t.FirstColumnRow(prevalence, "##0.0", d.prevalence(0, n, 1));
        t.FirstColumnRow(Indented(693) + " (%)", "##0.0", d.UnmetNeed(0, n, 1));
        t.Row(Indented(692), "##0", [&](int y) { return d.UnmetNeedReduction(n, y); });
      }
      break;
    case 2:
      t.Heading(goal);
      for (int a : ages) {
        ageLabel(a);
        t.FirstColumnRow(tfr, "##0.00", d.TFR(a, 1));
        t.FirstColumnRow(prevalence, "##0.0", d.prevalence(a, 0, 1));
        // WantedTFR has no year index, so its one value stands in the first column.
        t.FirstColumnRow(Indented(702), "##0.00", d.WantedTFR[a]);
      }
      t.Row(Indented(701) + " (%)", "##0", [&](int y) { return d.TFRdifference[y]; });
      break;
    case 3:
      t.Label(goal);
      t.FirstColumnRow(tfr, "##0.00", d.TFR(0, 1));
      for (int n : needs) {
        needLabel(n);
        t.Row(prevalence, "##0.0", [&](int y) { return d.prevalence(0, n, y); });
      }
      break;
    case 4:
      t.Heading(goal);
      t.FirstColumnRow(prevalence, "##0.0", d.prevalence(0, 0, 1));
      t.Row(tfr, "##0.0", [&](int y) { return d.TFR(0, y); });
      break;
    default:
      break;
  }
}

// The unit of values whose largest is `largest`: scale text and divisor, or none.
void ScaleOf(bool scaleValues, float largest, std::string& text, float& divisor) {
  // Reset first, so that without scaling the callers can still divide by 1 and recognise the empty
  // text.
  text.clear();
  divisor = 1;
  if (scaleValues) GetScaleText(text, divisor, largest);
}

}  // namespace

void GetVKDefaultSelection(int p, int IndId, VK_byteSet& MethodSet, VK_byteSet& SourceSet, VK_byteSet& AgeSet,
                           VK_byteSet& NeedSet, VK_byteSet& PregSet) {
  VK_byteSet flags;
  GetVKIndicatorFlags(IndId, flags);
  // {0} is the answer for a dimension the indicator lacks. Methods and sources are cleared before
  // they are filled, so a projection with none of them gives an empty set instead of {0}.
  MethodSet = SourceSet = AgeSet = NeedSet = PregSet = VK_byteSet{0};
  if (flags.Contains(VK_AttrByMethod)) {
    MethodSet.Clear();
    for (int m : ActiveMethods(p)) MethodSet.Include(m);
  }
  if (flags.Contains(VK_AttrBySource)) {
    SourceSet.Clear();
    for (int s = 1; s <= GetVKnum_of_sources(p); ++s) SourceSet.Include(s);
  }
  // As p works, whatever projection is open beside it.
  if (flags.Contains(VK_AttrByAge) && GetVKAgeGroupOption(p) == 2) AgeSet = VK_byteSet{1, 2, 3, 4, 5, 6, 7};
  if (flags.Contains(VK_AttrByNeed) && VKNeedOptionActive(p)) NeedSet = VK_byteSet{1, 2};
  if (flags.Contains(VK_AttrByPregnancy)) PregSet = VK_byteSet{1, 2, 3};
}

void FillVKInputSummary(int Count, int Interval, GB_TADVGrid& Sheet) {
  SummaryTable t(Sheet, Count, Interval);
  // Age and need label rows stand only for a group of their own, not for all women.
  const auto ageLabel = [&](int a) {
    if (a != 0) t.Heading("  " + VKAgeGroupNames[a]);
  };
  const auto needLabel = [&](int n) {
    if (n == 0) return;
    std::string need;
    GetVKNeedName(n, need);
    t.Heading("  " + need);
  };
  const int n = VKCountProjections();
  // Takes in each open projection, projected or not, since inputs exist without results.
  for (int p = 1; p <= n; ++p) {
    const TVKData& d = VKData(p);
    const std::vector<int> methods = ActiveMethods(p);
    const std::vector<int> ages = AgeRange(p);
    const std::vector<int> needs = NeedRange(p);
    t.Heading(GetGBPrjName(p));

    t.Heading(GetStr(641));
    for (int m : methods) {
      const MethodAttribute a = AttributeOf(m);
      // The second test drops the average-age rows of methods 2 and 5 unless the projection works
      // with age option 1.
      if (a.Text == 0 || (a.OnlyForAllAges && d.AgeGroupOption != 1)) continue;
      t.Row(Indented(a.Text), a.Mask, [&](int y) { return (d.*a.Values)(m, y); });
    }

    t.Heading(GetStr(642));
    for (int a : ages) {
      ageLabel(a);
      // Effectiveness is stored as a fraction and shown in percent: 0.95 appears as 95.
      for (int m : methods)
        t.Row("    " + MethodName(m), "##0", [&](int y) { return double(d.effectiveness(a, m, y)) * 100; });
    }

    t.Heading(GetStr(664));
    // Rows multiply here: 7 age groups, 2 needs and 5 methods make 70 rows besides the labels.
    for (int a : ages) {
      ageLabel(a);
      for (int k : needs) {
        needLabel(k);
        for (int m : methods)
          t.Row("    " + MethodName(m), "##0.0", [&](int y) { return d.MethodMix(a, m, k, y); });
      }
    }

    // The three arrays share the index order method, source, year, so one loop can print them as
    // three blocks.
    const struct {
      int Text;
      const char* Mask;
      const VK_TMethodSourceYearArray TVKData::*Values;
    } bySource[] = {{670, "##0.0", &TVKData::SourceMix},
                    {671, "##0.00", &TVKData::CostPerUA},
                    {646, "##0.00", &TVKData::Fees}};
    for (const auto& block : bySource) {
      t.Heading(GetStr(block.Text));
      for (int m : methods) {
        t.Heading("  " + MethodName(m));
        for (int s = 1; s <= d.num_of_sources; ++s)
          t.Row("    " + d.Sources[s], block.Mask, [&](int y) { return (d.*block.Values)(m, s, y); });
      }
    }

    t.Heading(GetStr(647));
    for (int a : ages) {
      ageLabel(a);
      t.Row(Indented(683), "##0.0", [&](int y) { return d.PercentInUnion(a, y); });
      t.Row(Indented(685), "##0.0", [&](int y) { return d.PPI(a, y); });
      // The option decides which abortion input applies, and only that one gets a row.
      if (d.AbortionOption == 2)
        t.Row(Indented(688), "##0.0", [&](int y) { return d.AbortionPercent(a, y); });
      else
        t.Row(Indented(686), "##0.0", [&](int y) { return d.TAR(a, y); });
      t.Row(Indented(689), "##0.0", [&](int y) { return d.Sterility(a, y); });
    }

    AddGoalBlock(t, p, ages, needs, ageLabel, needLabel);
  }
  t.Finish();
}

// Writes two passes over indicators 201 to 223 for each projected projection: first one row per
// indicator, then a block of method rows for those whose methods are always apart. Summary-table
// indicators are left out of the first pass.
void FillVKOutputSummary(int Count, int Interval, GB_TADVGrid& Sheet, bool ScaleValues) {
  SummaryTable t(Sheet, Count, Interval);
  const int n = VKCountProjections();
  VK_byteSet methods, sources, ages, needs, kinds;
  VK_TValueMatrix values;
  const auto mask = [](const std::string& scaleText, int id) {
    std::string m = kScaledMask;
    // A scaled row keeps the two-decimal mask; an unscaled one gets the decimals of its own
    // indicator.
    if (scaleText.empty()) AddDecimalsToMask(kCountMask, GetVKIndicatorDecimals(id), m);
    return m;
  };
  const auto label = [](const std::string& name, const std::string& scaleText) {
    return scaleText.empty() ? name : name + " (" + scaleText + ")";
  };
  for (int p = 1; p <= n; ++p) {
    // A projection whose family planning is not projected has no results to sum up (the page says so).
    if (!VKProjected(p)) continue;
    const auto slot = static_cast<uint8_t>(p);
    t.Heading(GetGBPrjName(p));
    for (int id = 201; id <= 223; ++id) {
      VK_byteSet flags;
      GetVKIndicatorFlags(id, flags);
      if (flags.Contains(VK_AttrSummaryTable) || flags.Contains(VK_AttrMethodsApart)) continue;
      GetVKDefaultSelection(p, id, methods, sources, ages, needs, kinds);
      // The slot is passed as both first and last projection, so values are read back from row p
      // only. All years up to Count are calculated, though the table may show just some of them.
      GetVKIndicatorValues(static_cast<uint8_t>(id), slot, slot, methods, sources, ages, needs, kinds, values,
                           1, Count);
      std::string scaleText;
      float divisor = 1;
      if (ScaleValues) {
        float max = 0, min = 0;
        // The largest value is sought over all years, so at interval 5 a peak in year 8 can set
        // the unit although only years 1, 6 and 11 are shown.
        GetDataMinMax(values, p, p, 1, Count, max, min);
        ScaleOf(true, max, scaleText, divisor);
      }
      t.Row(label(IndicatorName(id), scaleText), mask(scaleText, id),
            [&](int y) { return values(p, y) / divisor; });
    }
    // Indicators whose methods are always apart: a heading and a row per method.
    for (int id = 201; id <= 223; ++id) {
      VK_byteSet flags;
      GetVKIndicatorFlags(id, flags);
      if (!flags.Contains(VK_AttrMethodsApart)) continue;
      GetVKDefaultSelection(p, id, methods, sources, ages, needs, kinds);
      const std::vector<int> active = ActiveMethods(p);
      // The results of all methods are kept until the largest is known, because the heading above
      // the rows names one unit for the whole block.
      std::vector<VK_TValueMatrix> byMethod(active.size());
      float largest = 0;
      for (size_t i = 0; i < active.size(); ++i) {
        // Passes one method at a time in place of the full method set; the other dimensions keep
        // the default selection.
        GetVKIndicatorValues(static_cast<uint8_t>(id), slot, slot, VK_byteSet{active[i]}, sources, ages,
                             needs, kinds, byMethod[i], 1, Count);
        float max = 0, min = 0;
        GetDataMinMax(byMethod[i], p, p, 1, Count, max, min);
        // The first method's maximum replaces the initial 0, so 0 takes part only if a method
        // reaches it.
        largest = i == 0 ? max : std::max(largest, max);
      }
      std::string scaleText;
      float divisor = 1;
      ScaleOf(ScaleValues, largest, scaleText, divisor);
      t.Heading(label(IndicatorName(id), scaleText));
      for (size_t i = 0; i < active.size(); ++i)
        t.Row("    " + MethodName(active[i]), mask(scaleText, id),
              [&](int y) { return byMethod[i](p, y) / divisor; });
    }
  }
  t.Finish();
}

// Gives each projected projection one heading and thirteen rows that share a unit, so the rows can
// be compared directly.
void FillVKPACSummary(int Count, int Interval, GB_TADVGrid& Sheet, bool ScaleValues) {
  SummaryTable t(Sheet, Count, Interval);
  // The rows: text and item of the post-abortion-care results.
  constexpr struct {
    int Text;
    int Item;
  } kRows[] = {{739, 8},  {740, 9},  {741, 10}, {742, 11}, {743, 12}, {2067, 17}, {745, 18},
               {746, 19}, {747, 20}, {748, 21}, {749, 22}, {751, 23}, {752, 26}};
  const int n = VKCountProjections();
  for (int p = 1; p <= n; ++p) {
    if (!VKProjected(p)) continue;
    const TVKData& d = VKData(p);
    float largest = 0;
    // The unit is set by items 8 to 27, including some without a row, such as 13 to 16, and only
    // by the years shown in the columns.
    for (int item = 8; item <= 27; ++item)
      for (int k = 1; k <= t.Points(); ++k) largest = std::max(largest, d.PACOutputs(item, t.YearIndex(k)));
    std::string scaleText;
    float divisor = 1;
    ScaleOf(ScaleValues, largest, scaleText, divisor);
    t.Heading(ScaleValues ? GetGBPrjName(p) + " -" + " " + scaleText : GetGBPrjName(p));
    // Goes by the divisor, not by ScaleValues: figures too small for a unit keep a divisor of 1
    // and show as whole counts.
    const std::string mask = divisor != 1 ? kScaledMask : kCountMask;
    for (const auto& row : kRows)
      t.Row(Indented(row.Text), mask,
            [&](int y) { return static_cast<float>(d.PACOutputs(row.Item, y) / divisor); });
  }
  t.Finish();
}
