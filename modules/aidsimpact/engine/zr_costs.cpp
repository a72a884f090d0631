#include "modules/aidsimpact/engine/zr_costs.h"

#include <algorithm>
#include <memory>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/engine/zr_orphans.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"

namespace {

constexpr int kLastAdultGroup = 17;

double OnFL(int p, int y, int s) {
  return ZRAdultsOnFirstLineART(p, y, s);
}
double OnSL(int p, int y, int s) {
  return ZRAdultsOnSecondLineART(p, y, s);
}
double OnART(int p, int y, int s) {
  return OnFL(p, y, s) + OnSL(p, y, s);
}
double Need(int p, int y, int s) {
  return ZRAdultsNeedingART(p, y, s);
}

// Adults treated for opportunistic infections in the year: those newly needing treatment, less half the
// share of those in need who are on treatment, plus the adults who die of AIDS. The need and treatment
// terms are of both sexes; the deaths of sex s.
double OITreated(int p, int y, int s) {
  return ZRAdultsNewlyNeedingART(p, y, 0) * (1 - 0.5 * OnART(p, y, 0) / Need(p, y, 0)) +
         ZRAdultAIDSDeaths(p, y, s);
}

// Adults who start treatment in year y, of those counted by `onTreatment`: this year's count less last
// year's, and in the first year everyone counted. A year with fewer on treatment than the year before
// starts nobody: those who left are not patients whose start is paid for, and a cost below 0 would take
// them off the totals that add this cost to the others.
double NewPatients(double (*onTreatment)(int p, int y, int s), int p, int y, int s) {
  const double fresh = y > 1 ? onTreatment(p, y, s) - onTreatment(p, y - 1, s) : onTreatment(p, y, s);
  return std::max(0.0, fresh);
}

// Cost of a day of care per patient: in-patient days and out-patient days at their daily costs.
double DailyCare(double costIn, double daysIn, double costOut, double daysOut) {
  return costIn * daysIn + costOut * daysOut;
}

}  // namespace

double ZRAdultsOnFirstLineART(int p, int y, int s) {
  return GetQMAdultARTBySex(p, y, s, kLastAdultGroup);
}

double ZRAdultsOnSecondLineART(int p, int y, int s) {
  return GetQMAdult2ndLineARTBySex(p, y, s, kLastAdultGroup);
}

double ZRAdultsNewlyNeedingART(int p, int y, int s) {
  double sum = 0;
  for (int g = 4; g <= kLastAdultGroup; ++g) sum += GetQMNewlyNeedFL(p, y, s, g) * GetQMScaler(p);
  return sum;
}

double ZRAdultsNeedingART(int p, int y, int s) {
  double sum = 0;
  for (int g = 4; g <= kLastAdultGroup; ++g)
    sum += (GetQMNeedFL(p, y, s, g) + GetQMOnSL(p, y, s, g)) * GetQMScaler(p);
  return sum;
}

double ZRAdultAIDSDeaths(int p, int y, int s) {
  double sum = 0;
  for (int g = 4; g <= kLastAdultGroup; ++g) sum += ZRAIDSDeaths(p, y, g, s);
  return sum;
}

double CalcZRFirstLineARTDrugCost(int p, int y, int s) {
  return OnFL(p, y, s) * GetZRFirstLineARTDrugs(p, y);
}

double CalcZRSecondLineARTDrugCost(int p, int y, int s) {
  return OnSL(p, y, s) * GetZRSecondLineARTDrugs(p, y);
}

double CalcZRAdditARTDrugCostTB(int p, int y, int s) {
  if (Need(p, y, 0) == 0) return 0;
  const double need = Need(p, y, s);
  // Nobody of sex s needs treatment while the other sex does: no cost for s rather than a division by 0.
  if (need == 0) return 0;
  // The share of the new patients who have TB: the year's TB cases among those in need, at most all of
  // them (TB cases of people not in need of ART would otherwise count more TB patients than patients).
  const double tbShare = std::min(1.0, GetZRTBcases(p, y) / need);
  return tbShare * (double(GetZRAdditARTDrugCostsTBmale(p, y)) + GetZRAdditARTDrugCostsTBfemale(p, y)) / 2 *
         NewPatients(OnFL, p, y, s);
}

double CalcZRARTLabCost(int p, int y, int) {
  return OnART(p, y, 0) * GetZRLabCostsARTTr(p, y);
}

double CalcZROIDrugLabCost(int p, int y, int s) {
  if (Need(p, y, s) == 0) return 0;
  return OITreated(p, y, s) * GetZRDrugLabCostsTrInf(p, y);
}

double CalcZRCotrimProphylaxisCost(int p, int y, int s) {
  const double cost = (Need(p, y, s) - OnART(p, y, s)) * GetZRCotrimProphylaxis(p, y);
  return cost < 0 ? 0 : cost;
}

double CalcZRTBProphylaxisCost(int p, int y, int s) {
  const double cost = (Need(p, y, s) - OnART(p, y, s)) * GetZRTBProphylaxis(p, y);
  return cost < 0 ? 0 : cost;
}

double CalcZRNutritionSuppCost(int p, int y, int s) {
  return NewPatients(OnART, p, y, s) * GetZRNutritionSuppSixMo(p, y);
}

double CalcZRFirstLineARTCareCost(int p, int y, int s) {
  return OnFL(p, y, s) * DailyCare(GetZRCostPerInpatientDay(p, y), GetZRARTinpatientDays(p, y),
                                   GetZRCostPerOutpatientDay(p, y), GetZRARToutpatientDays(p, y));
}

double CalcZRSecondLineARTCareCost(int p, int y, int) {
  return OnSL(p, y, 0) * DailyCare(GetZRCostPerInpatientDay(p, y), GetZRARTinpatientDays(p, y),
                                   GetZRCostPerOutpatientDay(p, y), GetZRARToutpatientDays(p, y));
}

double CalcZROITreatmentCareCost(int p, int y, int) {
  if (!(Need(p, y, 0) > 0)) return 0;
  return OITreated(p, y, 0) * DailyCare(GetZRCostPerInpatientDay(p, y), GetZROItreatmentInpatientDays(p, y),
                                        GetZRCostPerOutpatientDay(p, y),
                                        GetZROItreatmentOutpatientDays(p, y));
}

bool ZRTreatmentCostsEntered(int p, int n) {
  using TGetter = float (*)(int p, int year);
  constexpr TGetter kUnitCosts[] = {
      GetZRFirstLineARTDrugs,         GetZRSecondLineARTDrugs,  GetZRAdditARTDrugCostsTBmale,
      GetZRAdditARTDrugCostsTBfemale, GetZRLabCostsARTTr,       GetZRDrugLabCostsTrInf,
      GetZRCotrimProphylaxis,         GetZRTBProphylaxis,       GetZRNutritionSuppSixMo,
      GetZRCostPerInpatientDay,       GetZRCostPerOutpatientDay};
  for (TGetter cost : kUnitCosts)
    for (int y = 1; y <= n; ++y)
      if (cost(p, y) != 0) return true;
  return false;
}

namespace {

using TCostRoutine = double (*)(int p, int y, int s);

// Ids 143..153.
constexpr TCostRoutine kCostRoutines[] = {CalcZRFirstLineARTDrugCost, CalcZRSecondLineARTDrugCost,
                                          CalcZRAdditARTDrugCostTB,   CalcZRARTLabCost,
                                          CalcZROIDrugLabCost,        CalcZRCotrimProphylaxisCost,
                                          CalcZRTBProphylaxisCost,    CalcZRNutritionSuppCost,
                                          CalcZRFirstLineARTCareCost, CalcZRSecondLineARTCareCost,
                                          CalcZROITreatmentCareCost};

using TYearGetter = float (*)(int p, int year);

// Ids 101..110.
constexpr TYearGetter kYearResults[] = {GetZRAIDScareExpenditure,   GetZRPercentMOHbudgetForAIDS,
                                        GetZRHospitalBedDaysNeeded, GetZRPercentHospitalBedsNeeded,
                                        GetZRChildMeaslesCases,     GetZRChildMeaslesDeaths,
                                        GetZRChildMalariaCases,     GetZRChildMalariaDeaths,
                                        GetZRChildAIDSdeaths,       GetZRTBcases};

// Ids 114..125 (orphans) and 128..139 (new orphans): a total [parent, cause] or, with parent 0, the
// combined total of kind `cause`.
struct OrphanTotal {
  int parent, cause;
};
constexpr OrphanTotal kOrphanTotals[12] = {{1, 2}, {2, 2}, {3, 2}, {0, 6}, {1, 3}, {2, 3},
                                           {3, 3}, {0, 5}, {1, 1}, {2, 1}, {3, 1}, {0, 4}};

template <typename Fn>
void FillBlock(ZR_TValues& values, int firstProj, int lastProj, int firstYear, int lastYear, Fn value) {
  for (int p = firstProj; p <= lastProj; ++p)
    for (int y = firstYear; y <= lastYear; ++y) values(p, y) = static_cast<float>(value(p, y));
}

}  // namespace

int ZRFirstEstimatedYearIdx(int id) {
  if (id == 139) return ZR_FirstNewOrphanYearIdx;
  return id >= 114 && id <= 127 ? ZR_FirstOrphanYearIdx : 1;
}

void GetZRIndicatorValues(int id, int firstProj, int lastProj, int sex, ZR_TValues& values, int firstYear,
                          int lastYear) {
  plat::CheckRange(firstYear, 0, 255);
  plat::CheckRange(lastYear, 0, 255);
  FillBlock(values, firstProj, lastProj, firstYear, lastYear, [](int, int) { return 0.0; });
  auto fill = [&](auto value) { FillBlock(values, firstProj, lastProj, firstYear, lastYear, value); };

  if (id >= 101 && id <= 110) {
    const TYearGetter get = kYearResults[id - 101];
    fill([get](int p, int y) { return get(p, y); });
  } else if (id == 111) {
    fill([sex](int p, int y) { return GetZRYoungAdultDeaths(p, sex, y); });
  } else if ((id >= 114 && id <= 125) || (id >= 128 && id <= 139)) {
    const bool fresh = id >= 128;
    const OrphanTotal t = kOrphanTotals[id - (fresh ? 128 : 114)];
    fill([fresh, t](int p, int y) {
      if (t.parent == 0) return fresh ? GetZRAllAIDSNewOrph(p, y, t.cause) : GetZRAllAIDSOrph(p, y, t.cause);
      return fresh ? GetZRTotalNewOrphans(p, t.parent, t.cause, y)
                   : GetZRTotalOrphans(p, t.parent, t.cause, y);
    });
  } else if (id >= 143 && id <= 153) {
    const TCostRoutine cost = kCostRoutines[id - 143];
    fill([cost](int p, int y) { return cost(p, y, 0); });
  } else if (id == 154) {
    const auto part = std::make_unique<ZR_TValues>();
    for (int k = 143; k <= 153; ++k) {
      ZR_TAttributeSet flags;
      GetZRIndicatorFlags(k, flags);
      if (flags.test(ZR_OwnTableAttribute)) continue;
      GetZRIndicatorValues(k, firstProj, lastProj, sex, *part, firstYear, lastYear);
      for (int p = firstProj; p <= lastProj; ++p)
        for (int y = firstYear; y <= lastYear; ++y) values(p, y) += (*part)(p, y);
    }
  }
}
