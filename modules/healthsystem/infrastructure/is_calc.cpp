/*
 * Calculates the infrastructure results of each projection: facilities standing, built and
 * rehabilitated per year, and what they cost. ISCalcDriver runs CalcISProjection for every
 * projection, which first finds the facilities built per year under the chosen target method, then
 * adds them up to yearly totals and derives the costs from those. The steps pass their figures on
 * through one shared set of work arrays and store them in the module's data as they go, so their
 * order matters. FillISIndicatorValues later reads the stored results back for output.
 */
#include "modules/healthsystem/infrastructure/is_calc.h"

#include <algorithm>
#include <exception>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "platform/core/errors.h"
#include "platform/core/numeric.h"

namespace {

// Holds the module's calculating bit for as long as it lives, so every way out of the driver
// clears it, exceptions included. It can't be copied, because the end of a copy would clear the
// bit too early.
struct RunningMark {
  RunningMark() { SetGBModuleCalcBit(GB_ModInfrastructure, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModInfrastructure, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

// The module's work arrays [year index][facility type], zeroed for each projection.
struct TWork {
  IS_TResultArray total{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray construct{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray constructCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray equipCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray rehab{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray rehabCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray opCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray built{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};  // facilities built in the year
};

// One set for the whole module, made at first use. It holds a single projection at a time, so
// projections must be calculated one after another.
TWork& Work() {
  static TWork work;
  return work;
}

void ClearISCalcArrays() {
  TWork& w = Work();
  for (auto* a :
       {&w.total, &w.construct, &w.constructCost, &w.equipCost, &w.rehab, &w.rehabCost, &w.opCost, &w.built})
    a->Fill(0.0);
}

void ISBuiltPerYear(int p, int F, int L, int N) {
  for (int n = 1; n <= N; ++n) {
    const std::vector<double> built = ISFacilitiesBuilt(p, n);
    // The list starts at the year after F: with F = 1, year 3 is element 1.
    for (int t = F + 1; t <= L; ++t) Work().built(t, n) = built[static_cast<size_t>(t - F - 1)];
  }
}

// A running sum, so the years must be taken in ascending order. With 40 facilities in the first
// year and 2 and 3 built in the next two, the totals are 40, 42 and 45.
void CalcISTotNumFacil(int p, int t, int F, int N) {
  for (int n = 1; n <= N; ++n) {
    const double v = t == F ? GetISNumFacilCountry(p, n) : Work().total(t - 1, n) + Work().built(t, n);
    Work().total(t, n) = v;
    SetISTotNumFacilCountry(p, n, t, v);
  }
}

// Takes the rise of the totals over the year before, so it needs CalcISTotNumFacil to have run for
// all years. The first year has no construction.
void CalcISNewFacilConstruct(int p, int t, int F, int N) {
  for (int n = 1; n <= N; ++n) {
    const double before = t == F + 1 ? GetISNumFacilCountry(p, n) : Work().total(t - 1, n);
    const double v = Work().total(t, n) - before;
    Work().construct(t, n) = v;
    SetISNewFacilConstruct(p, n, t, v);
  }
}

void CalcISNumFacilRehab(int p, int t, int N) {
  for (int n = 1; n <= N; ++n) {
    double v = 0;
    for (int c = 1; c <= IS_NumRehabCategories; ++c) v += GetISRehabSchedule(p, n, c, t);
    Work().rehab(t, n) = v;
    SetISNumFacilRehab(p, n, t, v);
  }
}

void CalcISNewFacilConstructCost(int p, int t, int N) {
  for (int n = 1; n <= N; ++n) {
    // Cost 1 is construction and cost 2, used in the next method, is equipment; both are per
    // facility built, so CalcISNewFacilConstruct must come first.
    const double v = GetISConstructEquipCost(p, n, 1) * Work().construct(t, n);
    Work().constructCost(t, n) = v;
    SetISNewFacilConstructCost(p, n, t, v);
  }
}

void CalcISNewFacilEquipCost(int p, int t, int N) {
  for (int n = 1; n <= N; ++n) {
    const double v = GetISConstructEquipCost(p, n, 2) * Work().construct(t, n);
    Work().equipCost(t, n) = v;
    SetISNewFacilEquipCost(p, n, t, v);
  }
}

void CalcISCurrentFacilRehabCost(int p, int t, int N) {
  for (int n = 1; n <= N; ++n) {
    double v = 0;
    for (int c = 1; c <= IS_NumRehabCategories; ++c) {
      // Each product is a 32-bit integer: one that does not fit fails the calculation.
      const int64_t product = int64_t{GetISRehabCost(p, n, c)} * GetISRehabSchedule(p, n, c, t);
      // The product is formed in 64 bits so that the overflow can be seen: 3000000 times 1000
      // exceeds 2147483647 and throws, which CalcISProjection turns into a message and a failed
      // projection. The sum over the categories is a double and has no such limit.
      if (product < INT32_MIN || product > INT32_MAX)
        throw plat::ERangeError("Integer overflow in the rehabilitation cost");
      v += static_cast<double>(product);
    }
    Work().rehabCost(t, n) = v;
    SetISCurrentFacilRehabCost(p, n, t, v);
  }
}

// The operating cost of all facilities of the year: those the projection holds (the year's total), not the
// number the desired population ratio would call for, which pays for facilities never built (or leaves
// unpaid those that are) whenever construction does not follow the ratio year by year.
void CalcISTotFacilOpCost(int p, int t, int N) {
  for (int n = 1; n <= N; ++n) {
    const int perc = GetISOpCostPerc(p, n);
    // The yearly cost of one facility as a percentage of its construction cost: 8 percent of
    // 250000 is 20000, so 42 facilities cost 840000.
    const double unit = perc == 0 ? 0.0 : GetISConstructEquipCost(p, n, 1) * perc / 100.0;
    const double v = Work().total(t, n) * unit;
    Work().opCost(t, n) = v;
    SetISTotFacilOpCost(p, n, t, v);
  }
}

}  // namespace

// Spreads a gap over the columns in whole numbers that add up to the rounded gap. A gap of 10 over
// 3 columns has running totals 3, 7 and 10, so the columns get 3, 4 and 3. Without columns the
// result is empty.
std::vector<double> ISSpread(double gap, int cols) {
  std::vector<double> v;
  if (cols <= 0) return v;
  // Each column is the step between two whole numbers on the straight line, so no rounding is lost.
  const long double whole = plat::Round(static_cast<long double>(gap));
  long double before = 0;
  for (int k = 1; k <= cols; ++k) {
    const long double upTo = k == cols ? whole : plat::Round(whole * k / cols);
    v.push_back(static_cast<double>(upTo - before));
    before = upTo;
  }
  return v;
}

// Facilities still lacking in the final year: a population of 1000000 at 20000 per facility calls
// for 50, so 40 existing ones leave a gap of 10. The gap is negative when more exist than are
// called for.
double ISPopTargetGap(int p, int f, int32_t ratio) {
  const double target =
      ratio == 0 ? 0.0
                 : static_cast<double>(plat::Round(
                       static_cast<long double>(IS_GetQMTotalPop(p, GetOQFinalYrHealthSysIndex(p))) / ratio));
  return target - GetISNumFacilCountry(p, f);
}

std::vector<double> ISPopScaleUpDefault(int p, int f, int32_t ratio) {
  const int cols = std::max(0, GetOQFinalYrHealthSysIndex(p) - GetOQFirstYrOXAIndex(p));
  // A ratio of 0 means no target. That, like a gap already closed, gives zeros, since facilities
  // are never taken away.
  const double gap = ratio == 0 ? 0.0 : ISPopTargetGap(p, f, ratio);
  if (gap <= 0) return std::vector<double>(static_cast<size_t>(cols), 0.0);
  return ISSpread(gap, cols);
}

// Answers one value per year from the year after the first to the final one, empty if there is no
// such year. The target method picks the source: 2 the district schedule, 3 the existing plans,
// and otherwise the numbers entered per year.
std::vector<double> ISFacilitiesBuilt(int p, int n) {
  const int F = GetOQFirstYrOXAIndex(p), L = GetOQFinalYrHealthSysIndex(p);
  std::vector<double> built(static_cast<size_t>(std::max(0, L - F)), 0.0);
  const auto at = [&](int t) -> double& { return built[static_cast<size_t>(t - F - 1)]; };
  const int method = GetISFacilityMethod(p);
  if (method == 2) {
    for (int t = F + 1; t <= L; ++t) at(t) = GetISFacilScaleUpDistr(p, n, t);
    return built;
  }
  if (method == 3) {
    if (GetISExistPlanType(p) == 2) {
      for (int t = F + 1; t <= L; ++t) at(t) = GetISFacilScaleUpExPlans(p, n, t);
    } else {
      // These plans give the number standing, so only the rise above what already stands is built.
      // From 40, plans of 42, 41 and 45 build 2, 0 and 3; the dip to 41 closes nothing.
      double standing = GetISNumFacilCountry(p, n);
      for (int t = F + 1; t <= L; ++t) {
        at(t) = std::max(0.0, GetISNumFacilExPlans(p, n, t) - standing);
        standing += at(t);
      }
    }
    return built;
  }
  bool entered = false;
  for (int t = F + 1; t <= L; ++t) {
    at(t) = GetISFacilBuiltPerYrCountry(p, n, t);
    entered = entered || at(t) != 0;
  }
  // One nonzero year makes the whole row count as entered, its zeros included. Only a row of zeros
  // under method 1 falls back to the even spread from the population ratio.
  if (entered || method != 1) return built;
  return ISPopScaleUpDefault(p, n, GetISDesFacPopRatCountry(p, n));
}

// The axes are facility type, projection and year, in that order.
IS_TValueArray MakeISValueArray() {
  return IS_TValueArray(1, IS_MaxFacilityTypes, 1, GB_MaxProjections, 1, IS_MaxYears, 0.0f);
}

bool CalcISProjection(int p) {
  try {
    SetStatusBarProgress(0);
    ClearISCalcArrays();
    // By region nothing is computed: the stored results are not those of this analysis.
    if (!GetOQAnalysisByCountry(p)) return false;
    const int F = GetOQFirstYrOXAIndex(p);
    const int L = GetOQFinalYrHealthSysIndex(p);
    const int N = GetOQNumFacilityTypes(p);
    ISBuiltPerYear(p, F, L, N);
    // Totals and operating costs start at the first year, which has its baseline facilities to
    // run; construction and rehabilitation start a year later.
    for (int t = F; t <= L; ++t) CalcISTotNumFacil(p, t, F, N);
    for (int t = F + 1; t <= L; ++t) CalcISNewFacilConstruct(p, t, F, N);
    for (int t = F + 1; t <= L; ++t) CalcISNumFacilRehab(p, t, N);
    for (int t = F + 1; t <= L; ++t) CalcISNewFacilConstructCost(p, t, N);
    for (int t = F + 1; t <= L; ++t) CalcISNewFacilEquipCost(p, t, N);
    for (int t = F + 1; t <= L; ++t) CalcISCurrentFacilRehabCost(p, t, N);
    for (int t = F; t <= L; ++t) CalcISTotFacilOpCost(p, t, N);
    // Reached only when every step has finished, so a projection whose calculation threw is not
    // marked valid here.
    SetISProjectionValid(p, true);
    SetStatusBarProgress(100);
    return true;
  } catch (const std::exception&) {
    GBMessageDlg(GBFailureOf({p}, GetStr(2552)), GetStr(1360), GB_mkOk);
    return false;
  }
}

bool ISCalcDriver(bool Force, uint8_t /*p*/) {
  GB_TCalcRun calculation(Force);
  RunningMark running;
  RestoreGBFPUMask();
  bool run = true;
  if (!Force) {
    if (IS_QMAllProjectionsValid() && ISAllProjectionsValid())
      run = false;
    else
      run = GBMayRecalculate();
  }
  // Nothing to do or no consent to recalculate counts as success, not as a failure.
  if (!run) return true;
  bool ok = true;
  GB_TStatusScope busy(GetStr(2757), true);
  const int n = ISCountProjections();
  for (int q = 1; q <= n; ++q) {
    // Read before the calculation, which sets this flag itself.
    const bool wasValid = ISData(q).projectionValid;
    if (CalcISProjection(q)) {
      NoteGBCalculated(GB_ModInfrastructure, q, wasValid);
    } else {
      NoteGBCalcFailed(GB_ModInfrastructure, q);
      ok = false;  // the others are still calculated
    }
  }
  SetStatusBarProgress(0);
  return ok;
}

// Fills the array for one indicator, projections p1 to p2 and year indexes y1 to y2. Everything
// else stays 0, and so does the whole array for a region other than -1 or an unknown ID, as
// results are held for the country only.
void FillISIndicatorValues(int ID, int p1, int p2, int y1, int y2, int region, IS_TValueArray& values) {
  values.Fill(0.0f);
  if (region != -1) return;
  double (*get)(int, int, int) = nullptr;
  switch (ID) {
    case 1:
      get = GetISTotNumFacilCountry;
      break;
    case 2:
      get = GetISNewFacilConstruct;
      break;
    case 3:
      get = GetISNumFacilRehab;
      break;
    case 4:
      get = GetISNewFacilConstructCost;
      break;
    case 5:
      get = GetISNewFacilEquipCost;
      break;
    case 6:
      get = GetISCurrentFacilRehabCost;
      break;
    case 7:
      get = GetISTotFacilOpCost;
      break;
    default:
      return;
  }
  // The getters take the projection first, the array the facility type first. All types up to the
  // maximum are copied, not just those in use.
  for (int q = p1; q <= p2; ++q)
    for (int n = 1; n <= IS_MaxFacilityTypes; ++n)
      for (int t = y1; t <= y2; ++t) values(n, q, t) = static_cast<float>(get(q, n, t));
}
