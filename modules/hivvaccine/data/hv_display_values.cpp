/*
 * Turns a projection's result arrays into the numbers that tables and charts show.
 * GetHVIndicatorValues clears the caller's matrix block and has IndicatorCell fill it cell by
 * cell, while CalcHVAllRiskOutput asks RiskGroupValue for one number per selected group and stores
 * the series in the projection's own object. Both paths take group prevalence from
 * HVGroupPrevalencePercent, so they agree. The cost functions forward to one function table shared
 * by the program, which SetHVAIDSImpactCosts fills; before that, costs are 0 and the two yes/no
 * questions answer true.
 */
#include "modules/hivvaccine/data/hv_display_values.h"

#include <algorithm>

#include "modules/hivvaccine/data/hv_slots.h"

namespace {

// X[sex] for sex 1 or 2, X[1] + X[2] for sex 0 (any other sex is out of the arrays' range).
template <typename Value>
double BySex(int sex, Value x) {
  // The cast makes the addition run in double, so the sum is not rounded to float before later
  // arithmetic.
  if (sex == 0) return static_cast<double>(x(1)) + x(2);
  return x(sex);
}

bool Selected(const GB_TByteSet& selection, int k) {
  return selection.Contains(k);
}

}  // namespace

double HVGroupPrevalencePercent(const THVData& d, int sex, int k, int y) {
  // The year's adults living with HIV among the year's adults, as the counts of both show them.
  if (k == 0) {
    const double adults = HVYearAdults(d, sex, y);
    return adults > 0 ? BySex(sex, [&](int s) { return d.TotalAdultsHIV(s, y); }) / adults * 100 : 0.0;
  }
  // Counts are summed over the sexes before dividing, which weights each sex by its size: 10 of
  // 100 men and 30 of 200 women give 40 / 300 = 13.3 percent, not the mean of 10 and 15.
  double hiv = 0, adults = 0;
  for (int s = sex == 0 ? 1 : sex; s <= (sex == 0 ? 2 : sex); ++s) {
    adults += d.Adults(s, k, 0, 0, y);
    // HIV state 1 is the negative one, so the stages living with HIV start at 2.
    for (int h = 2; h <= 4; ++h) hiv += d.AdultsHIV(s, k, h, y);
  }
  return adults > 0 ? hiv / adults * 100 : 0.0;
}

namespace {

// One cell of GetHVIndicatorValues; sums are accumulated in the cell itself.
void IndicatorCell(int id, const THVData& d, int sex, const GB_TByteSet& sel, int y, float& cell) {
  // Relies on the caller having zeroed the cell, and rounds to float after each term rather than
  // once at the end.
  auto add = [&cell](double v) { cell = static_cast<float>(cell + v); };
  switch (id) {
    case 1:
      cell = d.TotalNewInfection[y];
      break;
    case 2:
      cell = static_cast<float>(static_cast<double>(d.TotalAdultsHIV(1, y)) + d.TotalAdultsHIV(2, y));
      break;
    case 3:
      cell = d.TotalAIDSDeaths[y];
      break;
    case 4:
      // Counts all ten groups whatever the selection; indicator 30 is the same sum restricted to
      // the selected groups.
      for (int k = 1; k <= 10; ++k) add(BySex(sex, [&](int s) { return d.NewVaccinations(s, k, y); }));
      break;
    case 5:
      cell = static_cast<float>(static_cast<double>(d.TotalVaccinated(1, y)) + d.TotalVaccinated(2, y));
      break;
    case 6:
      // Incidence is held as a fraction: 0.012 is shown as 1.2.
      cell = static_cast<float>(static_cast<double>(d.Incidence[y]) * 100);
      break;
    case 7: {
      // Prevalence among all modelled adults; a year without adults shows 0.
      const double hiv = BySex(sex, [&](int s) { return d.TotalAdultsHIV(s, y); });
      const double pop = HVYearAdults(d, sex, y);
      cell = pop == 0 ? 0.0f : static_cast<float>(hiv / pop * 100);
      break;
    }
    case 8:
      // Each selected group overwrites the cell: the highest one's value remains.
      for (int k = 1; k <= 10; ++k)
        if (Selected(sel, k)) cell = static_cast<float>(HVGroupPrevalencePercent(d, sex, k, y));
      break;
    case 9:
      for (int v = 1; v <= 4; ++v)
        for (int k = 1; k <= 10; ++k)
          if (Selected(sel, k)) add(BySex(sex, [&](int s) { return d.NewInfections(s, k, v, y); }));
      break;
    case 10:
      for (int v = 1; v <= 4; ++v)
        for (int k = 2; k <= 10; ++k)  // group 1 never dies of AIDS
          if (Selected(sel, k)) add(BySex(sex, [&](int s) { return d.AIDSDeaths(s, k, v, y); }));
      break;
    case 11:
      for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v)
          for (int k = 1; k <= 10; ++k)
            if (Selected(sel, k)) add(BySex(sex, [&](int s) { return d.Adults(s, k, h, v, y); }));
      break;
    case 12:
      for (int h = 1; h <= 4; ++h)
        for (int k = 1; k <= 10; ++k)
          if (Selected(sel, k)) add(BySex(sex, [&](int s) { return d.AdultsHIV(s, k, h, y); }));
      break;
    case 15:
      cell = d.InfectionsAverted[y];
      break;
    case 16:
      cell = d.CumInfectionsAverted[y];
      break;
    case 17:
      cell = d.DeathsAverted[y];
      break;
    case 18:
      cell = d.CumDeathsAverted[y];
      break;
    case 19:
      cell = d.CostOutput[y];
      break;
    case 20:
      cell = d.CumCostIA[y];
      break;
    case 21:
      cell = d.CumCostDA[y];
      break;
    case 30:
      for (int k = 1; k <= 10; ++k)
        if (Selected(sel, k)) add(BySex(sex, [&](int s) { return d.NewVaccinations(s, k, y); }));
      break;
    // Sex and selection play no part here. ARTReceive is a percentage: 200 symptomatic adults at
    // 40 add 200 * 40 / 100 = 80.
    case 31:
      // Adults receiving treatment: the symptomatic of both sexes times the share treated.
      for (int v = 1; v <= 4; ++v)
        for (int k = 1; k <= 10; ++k)
          add((static_cast<double>(d.Adults(1, k, 4, v, y)) + d.Adults(2, k, 4, v, y)) * d.ARTReceive[y] /
              100);
      break;
    default:
      break;  // drawn from other sources
  }
}

// The value of one risk-group series, or false for ids without series.
bool RiskGroupValue(int id, const THVData& d, int sex, int k, int y, double& value) {
  value = 0;
  switch (id) {
    case 23:
      for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v) value += BySex(sex, [&](int s) { return d.Adults(s, k, h, v, y); });
      return true;
    case 24:
      for (int v = 1; v <= 4; ++v) value += BySex(sex, [&](int s) { return d.NewInfections(s, k, v, y); });
      return true;
    case 25:
      value = HVGroupPrevalencePercent(d, sex, k, y);
      return true;
    case 26:
      for (int h = 1; h <= 4; ++h) value += BySex(sex, [&](int s) { return d.AdultsHIV(s, k, h, y); });
      return true;
    case 27:
      // Group 1 still answers true with value 0, so it keeps its place in the series numbering
      // when selected.
      if (k != 1)
        for (int v = 1; v <= 4; ++v) value += BySex(sex, [&](int s) { return d.AIDSDeaths(s, k, v, y); });
      return true;
    case 29:
      value = BySex(sex, [&](int s) { return d.NewVaccinations(s, k, y); });
      return true;
    default:
      return false;
  }
}

// The table is built on first use, so it exists even if another file installs routines during
// static initialisation.
HV_TAIDSImpactCosts& Costs() {
  static HV_TAIDSImpactCosts costs;
  return costs;
}

double Cost(HV_TCostRoutine routine, int p, int year, int sex) {
  return routine ? routine(p, year, sex) : 0;
}

}  // namespace

double HVYearAdults(const THVData& d, int sex, int y) {
  return BySex(sex, [&](int s) { return d.Adults(s, 0, 0, 0, y); });
}

void GetHVIndicatorValues(int id, int firstProj, int lastProj, int sex, const GB_TByteSet& selection,
                          HV_TValueMatrix& values, int firstYear, int lastYear) {
  // Clearing must come first: sums accumulate in the cells, and an indicator without a case leaves
  // them alone. The whole block is cleared before the first projection is looked up, so an empty
  // slot raises its error with the block already at 0.
  for (int p = firstProj; p <= lastProj; ++p)
    for (int y = firstYear; y <= lastYear; ++y) values(p, y) = 0;
  for (int p = firstProj; p <= lastProj; ++p) {
    const THVData& d = HVData(p);
    for (int y = firstYear; y <= lastYear; ++y) IndicatorCell(id, d, sex, selection, y, values(p, y));
  }
}

void CalcHVAllRiskOutput(int id, int p, int sex, const GB_TByteSet& selection, int firstYear, int lastYear) {
  THVData& d = HVData(p);
  d.MaxAllRisk = 0;
  for (int y = firstYear; y <= lastYear; ++y) {
    // Numbering restarts each year and counts selected groups only: a selection of 2, 5 and 7
    // fills series 0, 1 and 2. The selection is the same for all the years, so a series stays with
    // one group. Higher series keep what an earlier call stored.
    int series = 0;
    for (int k = 1; k <= 10; ++k) {
      double value = 0;
      if (!selection.Contains(k) || !RiskGroupValue(id, d, sex, k, y, value)) continue;
      d.AllRiskOutput(series, y) = static_cast<float>(value);
      // The stored float is compared, not the double, so a maximum above 0 equals a stored value
      // exactly.
      d.MaxAllRisk = std::max(d.MaxAllRisk, d.AllRiskOutput(series, y));
      ++series;
    }
  }
}

// Replaces the whole table, so a routine left null in the argument goes back to its uninstalled
// answer.
void SetHVAIDSImpactCosts(const HV_TAIDSImpactCosts& costs) {
  Costs() = costs;
}

double HVZRFirstLineARTDrugCost(int p, int year, int sex) {
  return Cost(Costs().FirstLineARTDrugCost, p, year, sex);
}
double HVZRSecondLineARTDrugCost(int p, int year, int sex) {
  return Cost(Costs().SecondLineARTDrugCost, p, year, sex);
}
double HVZRAdditARTDrugCostTB(int p, int year, int sex) {
  return Cost(Costs().AdditARTDrugCostTB, p, year, sex);
}
double HVZRARTLabCost(int p, int year, int sex) {
  return Cost(Costs().ARTLabCost, p, year, sex);
}
double HVZROIDrugLabCost(int p, int year, int sex) {
  return Cost(Costs().OIDrugLabCost, p, year, sex);
}
double HVZRCotrimProphylaxisCost(int p, int year, int sex) {
  return Cost(Costs().CotrimProphylaxisCost, p, year, sex);
}
double HVZRTBProphylaxisCost(int p, int year, int sex) {
  return Cost(Costs().TBProphylaxisCost, p, year, sex);
}
double HVZRNutritionSuppCost(int p, int year, int sex) {
  return Cost(Costs().NutritionSuppCost, p, year, sex);
}
double HVZRFirstLineARTCareCost(int p, int year, int sex) {
  return Cost(Costs().FirstLineARTCareCost, p, year, sex);
}
double HVZRSecondLineARTCareCost(int p, int year, int sex) {
  return Cost(Costs().SecondLineARTCareCost, p, year, sex);
}
double HVZROITreatmentCareCost(int p, int year, int sex) {
  return Cost(Costs().OITreatmentCareCost, p, year, sex);
}
// The null test must stand first: it answers true without calling a routine that is not installed.
bool HVZRTreatmentCostsEntered(int p, int n) {
  return !Costs().TreatmentCostsEntered || Costs().TreatmentCostsEntered(p, n);
}
bool HVZRCalculate() {
  return !Costs().Calculate || Costs().Calculate();
}
