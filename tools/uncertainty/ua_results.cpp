/*
 * Moves numbers between the projection and the analysis slot. On opening, inputs of the projection
 * become the means that iterations draw around. After a calculation, indicator series and
 * prevalences computed here go into CalcResult under the iteration's number, 0 being the base
 * projection. The sorted values are cleared before a run's iterations start.
 */
#include "tools/uncertainty/ua_results.h"

#include <string>

#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "platform/core/clock.h"
#include "tools/uncertainty/ua_data.h"

void SetUADefaultsFromProjection(int s, int p) {
  TUAData& d = UAData(s);
  // Only element 1, the mean of a draw, is set; element 2, its spread, stays as the slot has it.
  d.HIVTFRUA(4, 1) = static_cast<float>(GetQMHIVTFR(p, 4));
  d.HIVTFRUA(5, 1) = static_cast<float>(GetQMHIVTFR(p, 5));
  d.CotrimPerNumUA[1] = static_cast<float>(GetQMEffectTreatChild(p, 2, 1));
  const int first = GetQMFirstYear(p);
  const int current = plat::CurrentYear();
  const int fy = first < current ? current - first : 1;
  // A projection from 1970 opened in 2020 reads year index 50; one starting this year or later
  // reads 1, and indexes stop at 101.
  d.UaAdultFYUA[1] = static_cast<float>(GetQMPropSurvFYART(p, fy < 1 ? 1 : (fy > 101 ? 101 : fy)));
  d.UaAdultSYUA[1] = static_cast<float>(GetQMSurvARTadultSY(p));
  d.UaChildrenLTOneUA[1] = static_cast<float>(GetQMSurvARTchildLT1Y(p));
  d.UaChildrenGTOneFYUA[1] = static_cast<float>(GetQMSurvARTchildFY(p));
  d.UaChildrenGTOneSYUA[1] = static_cast<float>(GetQMSurvARTchildSY(p));
}

namespace {

// The AIDS orphans: the analysis' indicator and the AIDS-impact indicator it stores.
constexpr int kOrphansId = 17;
constexpr int kZROrphansId = 117;

// HIV prevalence in percent over age groups g1..g2 of the sexes given, total area; sums kept as Single.
float ComputedPrevalence(int p, int y, int g1, int g2, int sex1, int sex2) {
  float hiv = 0, pop = 0;
  for (int s = sex1; s <= sex2; ++s)
    for (int g = g1; g <= g2; ++g) {
      hiv += static_cast<float>(GetQMHIV(p, y, s, g));
      pop += static_cast<float>(GetQMPop(p, y, 0, s, g));
    }
  // An empty population gives 0 instead of a division by zero; 30 infected among 1200 people give
  // 2.5.
  return pop == 0 ? 0.0f : static_cast<float>(100.0 * hiv / pop);
}

}  // namespace

int UAFirstEstimatedYearIdx(int id) {
  return id == kOrphansId ? ZRFirstEstimatedYearIdx(kZROrphansId) : 1;
}

void StoreUAProjectionResults(int p, int n) {
  TUAData& d = UAData(p);
  const int F = GetQMFinalIndex(1);
  struct Source {
    int id, qmId, sex;
  };
  // Ids 2 and 3 share indicator 55 and differ in sex; 6, 7, 8 and 17 are absent because the last
  // loop fills them.
  static const Source demography[] = {{1, 34, 0},  {2, 55, 0},   {5, 43, 0},  {3, 55, 2},  {4, 81, 0},
                                      {20, 45, 0}, {11, 38, 0},  {12, 59, 0}, {9, 57, 0},  {10, 82, 0},
                                      {13, 83, 0}, {21, 100, 0}, {14, 60, 0}, {15, 87, 0}, {16, 85, 0},
                                      {18, 42, 0}, {19, 36, 0}};
  QM_TIndicatorValues values;
  std::string title;
  for (const Source& src : demography) {
    GetQMIndicatorData(src.qmId, p, 0, 0, 80, title, values, 1, F);
    for (int y = 1; y <= F; ++y) d.CalcResult(n, src.id, y) = static_cast<float>(values(p, y, src.sex));
  }
  ZR_TValues zr;
  GetZRIndicatorValues(kZROrphansId, p, p, 0, zr, 1, F);
  for (int y = 1; y <= F; ++y) {
    d.CalcResult(n, kOrphansId, y) = zr(p, y);
    d.CalcResult(n, 8, y) = ComputedPrevalence(p, y, 1, 3, 1, 2);
    d.CalcResult(n, 6, y) = ComputedPrevalence(p, y, 4, 5, 1, 1);
    d.CalcResult(n, 7, y) = ComputedPrevalence(p, y, 4, 5, 2, 2);
  }
}

void ZeroSortedProjResults() {
  TUAData& d = UAData(1);
  // NumIterations must already hold the new run's count; positions above it are left untouched.
  for (int k = 1; k <= d.NumIterations; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) d.SortedCalcResult(k, id, y) = 0;
}
