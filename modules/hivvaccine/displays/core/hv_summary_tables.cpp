#include "modules/hivvaccine/displays/core/hv_summary_tables.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/data/hv_labels.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_links.h"

namespace {

const std::string kCountMask = "###,###,##0";
const std::string kScaledMask = "###,###,##0.000";
const std::string kRateMask = "###,###,##0.000";

// The indent of the cost table's rows, in pixels.
constexpr int kCostIndent = 15;

// The rows of a table under its year columns, written from row 1 down.
class YearTable {
public:
  YearTable(GB_TADVGrid& sheet, int finalIdx, int interval)
      : sheet_(sheet), update_(*sheet.Sheet), interval_(interval), columns_((finalIdx - 1) / interval + 1) {
    sheet_.SetMaxCol(columns_);
    const int first = HVData(1).FirstYear;
    for (int c = 1; c <= columns_; ++c) sheet_.SetColText(c, std::to_string(first + interval_ * (c - 1)));
  }
  YearTable(const YearTable&) = delete;
  YearTable& operator=(const YearTable&) = delete;

  int Columns() const { return columns_; }
  int YearIndex(int c) const { return 1 + interval_ * (c - 1); }
  int Row() const { return r_; }

  // A heading row: its text in the label column, its data cells merged into one.
  void Heading(const std::string& label, int indent = 0) {
    NewRow();
    sheet_.SetRowText(r_, label, indent, 0);
    sheet_.GBMergeCells(r_, 1, 1, columns_);
  }
  // A row of value(y) for the year index y of each column.
  void Row(const std::string& label, const std::string& mask, const std::function<double(int)>& value,
           int indent = 0) {
    NewRow();
    sheet_.SetRowText(r_, label, indent, 0);
    sheet_.SetTableFormat_bk(r_, 1, r_, columns_, mask);
    for (int c = 1; c <= columns_; ++c) sheet_.GBSetNumberRC(r_, c, value(YearIndex(c)));
  }
  // The largest value(y) over the columns shown.
  double Largest(const std::function<double(int)>& value) const {
    double largest = 0;
    for (int c = 1; c <= columns_; ++c)
      largest = c == 1 ? value(YearIndex(c)) : std::max(largest, value(YearIndex(c)));
    return largest;
  }
  void Finish() { sheet_.SetMaxRow(r_); }

private:
  void NewRow() {
    ++r_;
    if (sheet_.GetMaxRow() < r_) sheet_.SetMaxRow(std::max(r_, 2 * sheet_.GetMaxRow()));
  }

  GB_TADVGrid& sheet_;
  GB_TGridUpdate update_;
  int interval_;
  int columns_;
  int r_ = 0;
};

// A block's divisor and unit: from its largest value with scaling, else 1 and none.
struct Scale {
  float Divisor = 1;
  std::string Text;
};
Scale ScaleOf(bool scaleValues, double largest) {
  Scale s;
  if (scaleValues) GetScaleText(s.Text, s.Divisor, static_cast<float>(largest));
  return s;
}

// A block heading: its text followed by the block's unit, when it has one.
std::string Heading(int text, const Scale& s) {
  return s.Text.empty() ? GetStr(text) : GetStr(text) + " - " + s.Text;
}

std::string Indented(int text) {
  return "  " + GetStr(text);
}

std::string GroupLabel(int k) {
  std::string s;
  GetHVRiskGroupLabel(k, s);
  return s;
}

double Sum2(float a, float b) {
  return static_cast<double>(a) + b;
}

// The AIDS-impact module's treatment and care costs: row texts and routines, in the table's order.
struct AIDSImpactCost {
  int Text;
  double (*Cost)(int p, int year, int sex);
};
const AIDSImpactCost kAIDSImpactCosts[] = {
    {1596, HVZRFirstLineARTDrugCost}, {1597, HVZRSecondLineARTDrugCost},
    {1599, HVZRAdditARTDrugCostTB},   {1600, HVZRARTLabCost},
    {1601, HVZROIDrugLabCost},        {544, HVZRCotrimProphylaxisCost},
    {1585, HVZRTBProphylaxisCost},    {812, HVZRNutritionSuppCost},
    {1602, HVZRFirstLineARTCareCost}, {1603, HVZRSecondLineARTCareCost},
    {1604, HVZROITreatmentCareCost},
};

// The cost table's intervention groups: heading text and interventions.
struct InterventionGroup {
  int Text, First, Last;
};
constexpr InterventionGroup kInterventionGroups[] = {{1779, 1, 8}, {1780, 9, 14}, {2517, 15, 19}};

}  // namespace

double HVOverallPrevalence(int p, int sex, int y) {
  // The year's adults with HIV among the year's adults, as every page shows all adults' prevalence.
  return HVGroupPrevalencePercent(HVData(p), sex == 1 || sex == 2 ? sex : 0, 0, y);
}

void FillHVSummaryTable(GB_TADVGrid& Sheet, int FinalIdx, int Interval, bool ScaleValues) {
  YearTable t(Sheet, FinalIdx, Interval);
  const std::string mask = ScaleValues ? kScaledMask : kCountMask;
  for (int p = 1; p <= HVCountProjections(); ++p) {
    const THVData& d = HVData(p);
    t.Heading(GetGBPrjName(p));

    // Population.
    auto adults = [&d](int sex, int k, int y) {
      return sex == 0 ? Sum2(d.Adults(1, k, 0, 0, y), d.Adults(2, k, 0, 0, y)) : d.Adults(sex, k, 0, 0, y);
    };
    // The groups the projection models: women 1..5; men also the single group of men who have sex with men
    // (6) or its four groups (7..10), never both.
    std::vector<int> groups = {1, 2, 3, 4, 5};
    if (d.NumMSMRiskGroups == 0)
      groups.push_back(6);
    else
      groups.insert(groups.end(), {7, 8, 9, 10});
    double largest = 0;
    for (int sex = 0; sex <= 2; ++sex) {
      largest = std::max(largest, t.Largest([&](int y) { return HVYearAdults(d, sex, y); }));
      for (int k : groups) largest = std::max(largest, t.Largest([&](int y) { return adults(sex, k, y); }));
    }
    Scale s = ScaleOf(ScaleValues, largest);
    t.Heading(Heading(908, s));
    constexpr int kPopText[3] = {925, 926, 927};
    for (int sex = 0; sex <= 2; ++sex) {
      // The year's adults, the sum of the group rows under them.
      t.Row(GetStr(kPopText[sex]), mask, [&](int y) { return HVYearAdults(d, sex, y) / s.Divisor; });
      for (int k : groups)
        if (sex != 2 || k <= 5)
          t.Row(GroupLabel(k), mask, [&](int y) { return adults(sex, k, y) / s.Divisor; });
    }

    // New infections.
    auto newInfections = [&d](int sex, int firstGroup, int firstState, int y) {
      double sum = 0;
      for (int k = firstGroup; k <= 10; ++k)
        for (int v = firstState; v <= 4; ++v)
          sum += sex == 0 ? Sum2(d.NewInfections(1, k, v, y), d.NewInfections(2, k, v, y))
                          : d.NewInfections(sex, k, v, y);
      return sum;
    };
    s = ScaleOf(ScaleValues, t.Largest([&](int y) { return newInfections(0, 1, 1, y); }));
    t.Heading(Heading(891, s));
    t.Row(GetStr(833), mask, [&](int y) { return newInfections(0, 0, 0, y) / s.Divisor; });
    t.Row(Indented(827), mask, [&](int y) { return newInfections(1, 0, 0, y) / s.Divisor; });
    t.Row(Indented(834), mask, [&](int y) { return newInfections(2, 0, 0, y) / s.Divisor; });
    // Incidence is held as a share of the adults without HIV; its row, like its indicator, is in percent.
    t.Row(Indented(895), kRateMask, [&](int y) { return static_cast<double>(d.Incidence[y]) * 100; });

    // People living with HIV.
    auto hiv = [&d](int y) { return Sum2(d.TotalAdultsHIV(1, y), d.TotalAdultsHIV(2, y)); };
    s = ScaleOf(ScaleValues, t.Largest(hiv));
    t.Heading(Heading(921, s));
    t.Row(GetStr(833), mask, [&](int y) { return hiv(y) / s.Divisor; });
    t.Row(Indented(827), mask, [&](int y) { return d.TotalAdultsHIV(1, y) / s.Divisor; });
    t.Row(Indented(834), mask, [&](int y) { return d.TotalAdultsHIV(2, y) / s.Divisor; });
    t.Row(Indented(823), kRateMask, [&](int y) { return HVOverallPrevalence(p, 0, y); });

    // AIDS deaths.
    auto deaths = [&d](int sex, int y) {
      double sum = 0;
      for (int k = 1; k <= 10; ++k)
        for (int v = 1; v <= 4; ++v) sum += d.AIDSDeaths(sex, k, v, y);
      return sum;
    };
    s = ScaleOf(ScaleValues, t.Largest([&](int y) { return d.TotalAIDSDeaths[y]; }));
    t.Heading(Heading(892, s));
    t.Row(GetStr(833), mask, [&](int y) { return d.TotalAIDSDeaths[y] / s.Divisor; });
    t.Row(Indented(827), mask, [&](int y) { return deaths(1, y) / s.Divisor; });
    t.Row(Indented(834), mask, [&](int y) { return deaths(2, y) / s.Divisor; });

    // Vaccinations.
    auto newVaccinations = [&d](int y) {
      double sum = 0;
      for (int k = 1; k <= 10; ++k) sum += Sum2(d.NewVaccinations(1, k, y), d.NewVaccinations(2, k, y));
      return sum;
    };
    auto vaccinated = [&d](int y) { return Sum2(d.TotalVaccinated(1, y), d.TotalVaccinated(2, y)); };
    s = ScaleOf(ScaleValues, std::max(t.Largest(newVaccinations), t.Largest(vaccinated)));
    t.Heading(Heading(909, s));
    t.Row(Indented(893), mask, [&](int y) { return newVaccinations(y) / s.Divisor; });
    t.Row(Indented(928), mask, [&](int y) { return vaccinated(y) / s.Divisor; });

    // Impact.
    s = ScaleOf(ScaleValues, std::max(t.Largest([&](int y) { return d.CumInfectionsAverted[y]; }),
                                      t.Largest([&](int y) { return d.CumDeathsAverted[y]; })));
    t.Heading(Heading(910, s));
    t.Row(Indented(869), mask, [&](int y) { return d.InfectionsAverted[y] / s.Divisor; });
    t.Row(Indented(870), mask, [&](int y) { return d.CumInfectionsAverted[y] / s.Divisor; });
    t.Row(Indented(871), mask, [&](int y) { return d.DeathsAverted[y] / s.Divisor; });
    t.Row(Indented(872), mask, [&](int y) { return d.CumDeathsAverted[y] / s.Divisor; });

    // Costs: the cost of the vaccinations and the costs per infection and per death averted, each in its
    // own unit.
    const Scale cost = ScaleOf(ScaleValues, t.Largest([&](int y) { return d.CostOutput[y]; }));
    const Scale perAverted = ScaleOf(ScaleValues, std::max(t.Largest([&](int y) { return d.CumCostIA[y]; }),
                                                           t.Largest([&](int y) { return d.CumCostDA[y]; })));
    t.Heading(GetStr(929));
    auto costLabel = [](int text, const Scale& unit) {
      return unit.Text.empty() ? Indented(text) : Indented(text) + " - " + unit.Text;
    };
    t.Row(costLabel(930, cost), mask, [&](int y) { return d.CostOutput[y] / cost.Divisor; });
    t.Row(costLabel(874, perAverted), mask, [&](int y) { return d.CumCostIA[y] / perAverted.Divisor; });
    t.Row(costLabel(875, perAverted), mask, [&](int y) { return d.CumCostDA[y] / perAverted.Divisor; });
  }
  t.Finish();
  Sheet.SetTableDefaults();
}

void CalcHVSupportFuncCosts(int p, int y, double (&Costs)[9]) {
  const THVData& d = HVData(p);
  double base = 0;
  for (int i = 1; i <= HV_NumInterventions; ++i) base += d.intervUCOutput(i, y);
  if (HVZRModuleActive())
    for (const AIDSImpactCost& c : kAIDSImpactCosts) base += c.Cost(p, y, 0);
  Costs[0] = 0;
  for (int j = 1; j <= HV_NumSupportFunctions; ++j) Costs[j] = base * d.suppFuncUnitCosts(j, y) / 100;
}

void FillHVCostTable(GB_TADVGrid& Sheet, int FinalIdx, int Interval, bool ScaleValues, std::string& Title) {
  YearTable t(Sheet, FinalIdx, Interval);
  const bool aidsImpact = HVZRModuleActive();
  const int projections = HVCountProjections();
  // Support-function costs of every projection and column, computed once.
  std::vector<std::vector<std::array<double, 9>>> support(static_cast<size_t>(projections + 1));
  for (int p = 1; p <= projections; ++p) {
    support[static_cast<size_t>(p)].resize(static_cast<size_t>(t.Columns() + 1));
    for (int c = 1; c <= t.Columns(); ++c) {
      double costs[9];
      CalcHVSupportFuncCosts(p, t.YearIndex(c), costs);
      std::copy(std::begin(costs), std::end(costs),
                support[static_cast<size_t>(p)][static_cast<size_t>(c)].begin());
    }
  }
  auto supportCost = [&](int p, int j, int y) {
    // y is the year index of a column: find that column.
    const int c = (y - 1) / Interval + 1;
    return support[static_cast<size_t>(p)][static_cast<size_t>(c)][static_cast<size_t>(j)];
  };

  Scale s;
  if (ScaleValues) {
    double largest = 0;
    for (int p = 1; p <= projections; ++p) {
      const THVData& d = HVData(p);
      for (int i = 1; i <= HV_NumInterventions; ++i)
        largest = std::max(largest, t.Largest([&](int y) { return d.intervUCOutput(i, y); }));
      if (aidsImpact)
        for (const AIDSImpactCost& c : kAIDSImpactCosts)
          largest = std::max(largest, t.Largest([&](int y) { return c.Cost(p, y, 0); }));
      for (int j = 1; j <= HV_NumSupportFunctions; ++j)
        largest = std::max(largest, t.Largest([&](int y) { return supportCost(p, j, y); }));
    }
    s = ScaleOf(true, largest);
    if (!s.Text.empty()) Title += " (" + s.Text + ")";
  }

  for (int p = 1; p <= projections; ++p) {
    const THVData& d = HVData(p);
    t.Heading(GetGBPrjName(p));
    const int firstRow = t.Row() + 1;
    for (const InterventionGroup& g : kInterventionGroups) {
      t.Heading(GetStr(g.Text));
      for (int i = g.First; i <= g.Last; ++i)
        t.Row(
            GetHVInterventionLabel(i), kCountMask, [&](int y) { return d.intervUCOutput(i, y) / s.Divisor; },
            kCostIndent);
    }
    if (aidsImpact) {
      t.Heading(GetStr(979));
      for (const AIDSImpactCost& c : kAIDSImpactCosts)
        t.Row(
            GetStr(c.Text), kCountMask, [&](int y) { return c.Cost(p, y, 0) / s.Divisor; }, kCostIndent);
    }
    t.Heading(GetStr(2518));
    for (int j = 1; j <= HV_NumSupportFunctions; ++j) {
      std::string name;
      GetHVSupportFuncName(j, name);
      t.Row(
          name, kCountMask, [&](int y) { return supportCost(p, j, y) / s.Divisor; }, kCostIndent);
    }
    // The projection's own total: the sum of its cost rows (heading rows hold no values).
    const int lastRow = t.Row();
    t.Row(GetStr(309), kCountMask, [&](int y) {
      const int c = (y - 1) / Interval + 1;
      double sum = 0;
      for (int r = firstRow; r <= lastRow; ++r)
        if (!Sheet.Sheet->IsMerged(r, c)) sum += Sheet.GBReturnNumberRC(r, c);
      return sum;
    });
  }
  t.Finish();
  // Nine digits before the point; two after it in a unit, none in currency units.
  Sheet.SetMinMaxLRDecValues(0, 9999999999.0, 9, ScaleValues ? 2 : 0, 0, 0);
  Sheet.SetTableDefaults();
}
