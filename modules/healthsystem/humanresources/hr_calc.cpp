/*
 * Calculates staffing needs, salaries, attrition, training costs, private-sector staff and
 * compensation, year by year, for each projection. HRCalcDriver takes the projections in turn:
 * CalcHRProjection gathers the inputs in a TCtx and runs Steps, HRDemogCalc follows, and
 * StoreHRResults copies the results into the projection's THRData. Steps writes to work arrays
 * that all projections share, so a projection must be stored before the next one is calculated.
 * The facility scale-up paths are the exception, going into the data during the steps. Nearly
 * every whole number passes through HRNearest, which throws on overflow; a failure is reported and
 * the remaining projections still run.
 */
#include "modules/healthsystem/humanresources/hr_calc.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"

using LD = long double;

namespace {

// Holds the module's calculating bit for as long as the object lives, so each way out of
// HRCalcDriver, early returns included, clears it. Copying is barred because a second destructor
// would clear the bit too soon.
struct RunningMark {
  RunningMark() { SetGBModuleCalcBit(GB_ModHumanResources, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModHumanResources, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

// Work arrays indexed without checks: the bounds (N <= 30, R <= 100, 1 <= t0, tF <= 101) are checked once
// per projection before the steps run. S(i, j) is the year series of (i, j), indexed by the year index.
template <typename T>
class TSeries3 {
public:
  TSeries3(int a, int b) : b_(b), v_(static_cast<size_t>(a) * b * HR_MaxYears) {}
  // The final - 1 lets callers index by year from 1: S(1, 1)[1] is the first element stored. The
  // series lie end to end, so an index past HR_MaxYears would land in the next pair's first year
  // without any error.
  T* S(int i, int j) { return v_.data() + (static_cast<size_t>(i - 1) * b_ + (j - 1)) * HR_MaxYears - 1; }
  const T* S(int i, int j) const {
    return v_.data() + (static_cast<size_t>(i - 1) * b_ + (j - 1)) * HR_MaxYears - 1;
  }
  void Zero() { std::fill(v_.begin(), v_.end(), T{}); }

private:
  int b_;
  std::vector<T> v_;
};
using W2 = TSeries3<int32_t>;  // [1][staff type] by year
using W3 = TSeries3<int32_t>;  // [region or measure][staff type] by year

// The module's work arrays, shared by the projections and zeroed before each one.
struct TWork {
  // Country series, one row per staff type, except trainTypes, whose rows are training types.
  W2 popAdd{1, HR_MaxStaffTypes}, popAdj{1, HR_MaxStaffTypes}, facTarget{1, HR_MaxStaffTypes},
      facScale{1, HR_MaxStaffTypes}, facAdd{1, HR_MaxStaffTypes}, facAdj{1, HR_MaxStaffTypes},
      salaries{1, HR_MaxStaffTypes}, levCurr{1, HR_MaxStaffTypes}, levAft{1, HR_MaxStaffTypes},
      redAdd{1, HR_MaxStaffTypes}, priv{1, HR_MaxStaffTypes}, trainStaff{1, HR_MaxStaffTypes},
      trainTypes{1, HR_NumTrainTypes};
  W3 popAddR{HR_MaxRegions, HR_MaxStaffTypes}, popAdjR{HR_MaxRegions, HR_MaxStaffTypes},
      facTargetR{HR_MaxRegions, HR_MaxStaffTypes}, facScaleR{HR_MaxRegions, HR_MaxStaffTypes},
      facAddR{HR_MaxRegions, HR_MaxStaffTypes}, facAdjR{HR_MaxRegions, HR_MaxStaffTypes};
  // Here the first index is the measure, where the arrays above have the region.
  W3 avgSal{HR_NumMeasures, HR_MaxStaffTypes}, totSal{HR_NumMeasures, HR_MaxStaffTypes},
      addAft{HR_NumMeasures, HR_MaxStaffTypes};
  // The second index is the component: 1 for salary, 2 for benefits with bonuses. The third index
  // of the two compensation arrays below means the same.
  TSeries3<double> compPerStaff{HR_MaxStaffTypes, 2};
  plat::Array4<double> totalComp{1, HR_NumDivisions, 1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};
  plat::Array4<double> additComp{1, HR_NumDivisions, 1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};
  // Sums over the regions (or the country's values) that several steps read: staff on the path S(n, t),
  // and the additional staff of the chosen method with and without attrition.
  W2 path{1, HR_MaxStaffTypes}, addChosen{1, HR_MaxStaffTypes}, adjChosen{1, HR_MaxStaffTypes};

  // Steps fills only the years and branches that apply to a projection, so whatever it leaves
  // alone must already be 0 or the previous projection's values would be stored for this one. An
  // array added to TWork has to be added here too.
  void Zero() {
    for (W2* a : {&popAdd,  &popAdj,     &facTarget, &facScale, &facAdd,     &facAdj,     &salaries,
                  &levCurr, &levAft,     &redAdd,    &priv,     &trainStaff, &trainTypes, &popAddR,
                  &popAdjR, &facTargetR, &facScaleR, &facAddR,  &facAdjR,    &avgSal,     &totSal,
                  &addAft,  &path,       &addChosen, &adjChosen})
      a->Zero();
    compPerStaff.Zero();
    totalComp.Fill(0.0);
    additComp.Fill(0.0);
  }
};

// The single instance is made on first use and kept, which saves allocating the arrays again for
// each projection.
TWork& W() {
  static TWork work;
  return work;
}

// What one projection's steps read, gathered once.
struct TCtx {
  int p;
  THRData& d;
  int N, R, F, t0, tF;
  bool byCountry;
  bool popNorms;
  // The yearly attrition as a fraction: 5 percent gives 0.05.
  LD a(int n) const { return static_cast<LD>(d.medStaff[n].currAttrPerYear) / 100; }
  const HR_TMedStaffRec& s(int n) const { return d.medStaff[n]; }
  // Current staff: the country's, or the sum over every region.
  int64_t C0Int(int n) const {
    // Summed in 64 bits because up to HR_MaxRegions 32-bit counts may not fit in 32. Callers
    // narrow it themselves, with a range check.
    if (byCountry) return s(n).numStaffTypesPerCountry;
    int64_t sum = 0;
    for (int r = 1; r <= R; ++r) sum += s(n).numStaffTypesPerRegion[r];
    return sum;
  }
  LD C0(int n) const { return static_cast<LD>(C0Int(n)); }
};

// A regional scale-up path of the population norms: zeros while none is stored.
const int32_t* PopPathR(const TCtx& c, int n, int r) {
  static const int32_t kZeros[HR_MaxYears + 1] = {};
  const int32_t* s = c.s(n).popNormsScaleUpRegions.Series(r, 1);
  return s ? s : kZeros;
}

// Subtracts in extended precision, where two 32-bit values cannot overflow; a difference that does
// not fit, such as 2000000000 - (-2000000000), makes HRNearest throw.
int32_t Diff(int32_t a, int32_t b) {
  return HRNearest(static_cast<LD>(a) - b);
}

// Works out the staff that the facilities call for: staff per facility times number of facilities,
// summed over the facility types. With 3 staff in each of 10 clinics and 5 in each of 4 hospitals
// the target is 50. The base year keeps the current staff.
void FacilityTargets(const TCtx& c) {
  TWork& w = W();
  const bool withIS = IsModuleActive(c.p, GB_ModInfrastructure) && ISDataExists(c.p);
  const bool fromIS = withIS && c.byCountry;
  // Infrastructure's totals are worked out first when they are stale; its own pages then show them too.
  if (fromIS && !GetISProjectionValid(c.p)) {
    // Must come before the yearly totals are read below. The exception ends this projection's
    // calculation and is reported by CalcHRProjection.
    if (!CalcISProjection(c.p)) throw plat::ECalcError("Infrastructure could not be calculated");
    NoteGBCalculated(GB_ModInfrastructure, c.p, false);
  }
  // Limited to the facility types infrastructure can hold. It is 0 without infrastructure, and the
  // loops over f then do nothing.
  const int F = withIS ? std::min(c.F, static_cast<int>(IS_MaxFacilityTypes)) : 0;
  // Facilities of type f: in year t (country, infrastructure's totals), or its baseline (0: the country).
  std::vector<LD> baseline(static_cast<size_t>(F + 1) * (c.R + 1), 0);
  for (int f = 1; f <= F; ++f) {
    // Row 0 of the table is the country and row r is region r, each row F + 1 long so that f can
    // be used from 1.
    baseline[static_cast<size_t>(f)] = GetISNumFacilCountry(c.p, f);
    for (int r = 1; r <= c.R; ++r)
      baseline[static_cast<size_t>(r) * (F + 1) + f] = GetISNumFacilRegion(c.p, f, r);
  }
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    int32_t* target = w.facTarget.S(1, n);
    target[c.t0] = s.numStaffTypesPerCountry;
    for (int t = c.t0 + 1; t <= c.tF; ++t) {
      if (!withIS) {
        // Without infrastructure there are no facilities to count, so the target stays at the
        // current staff and the path is flat.
        target[t] = s.numStaffTypesPerCountry;
        continue;
      }
      LD sum = 0;
      // Only an analysis by country follows infrastructure's yearly totals; a regional one uses
      // the baseline number of facilities for every year.
      for (int f = 1; f <= F; ++f)
        sum +=
            static_cast<LD>(s.numStaffTypesPerFacility[f]) *
            (fromIS ? static_cast<LD>(GetISTotNumFacilCountry(c.p, f, t)) : baseline[static_cast<size_t>(f)]);
      target[t] = HRNearest(sum);
    }
    for (int r = 1; r <= c.R; ++r) {
      int32_t* tr = w.facTargetR.S(r, n);
      tr[c.t0] = s.numStaffTypesPerRegion[r];
      // Regions have baseline numbers only, so one target is worked out and used for every year
      // after the base year.
      int32_t later = s.numStaffTypesPerRegion[r];
      if (withIS) {
        LD rs = 0;
        for (int f = 1; f <= F; ++f)
          rs +=
              static_cast<LD>(s.numStaffTypesPerFacility[f]) * baseline[static_cast<size_t>(r) * (F + 1) + f];
        later = HRNearest(rs);
      }
      for (int t = c.t0 + 1; t <= c.tF; ++t) tr[t] = later;
    }
  }
}

// Steps 7 and 8: the straight path from today's staff to the final year's target, written into the object at
// once, t0 included.
void ScaleUp(int32_t base, const int32_t* target, int32_t* path, int t0, int tF) {
  // From 100 to 110 over four years the line gives 102.5, 105, 107.5 and 110, stored as 102, 105,
  // 108 and 110. When t0 equals tF only the base is written.
  path[t0] = base;
  for (int t = t0 + 1; t <= tF; ++t) path[t] = HRNearest(HRStraightPath(base, target[tF], t0, tF, t));
}

void FacilityScaleUp(const TCtx& c) {
  TWork& w = W();
  for (int n = 1; n <= c.N; ++n) {
    int32_t* path = w.facScale.S(1, n);
    ScaleUp(c.s(n).numStaffTypesPerCountry, w.facTarget.S(1, n), path, c.t0, c.tF);
    // StoreHRResults copies only the years after t0, so the base year of the stored path comes
    // from here alone.
    for (int t = c.t0; t <= c.tF; ++t) c.d.facStndsScaleUpCountry(n, t) = path[t];
    for (int r = 1; r <= c.R; ++r) {
      int32_t* pr = w.facScaleR.S(r, n);
      ScaleUp(c.s(n).numStaffTypesPerRegion[r], w.facTargetR.S(r, n), pr, c.t0, c.tF);
      // Storage already made must be written even when the path is all zeros, or an earlier path
      // would stay in it.
      bool any = c.d.facStndsScaleUpRegions.Allocated();
      for (int t = c.t0; t <= c.tF && !any; ++t) any = pr[t] != 0;
      if (!any) continue;
      int32_t* out = c.d.facStndsScaleUpRegions.WriteSeries(r, n);
      for (int t = c.t0; t <= c.tF; ++t) out[t] = pr[t];
    }
  }
}

// Differences year on year (additional staff) and the same adjusted for attrition, for one series.
void AddAndAdjust(const int32_t* path, int32_t base, LD a, int32_t* add, int32_t* adj, int t0, int tF,
                  bool addAtT0) {
  // With a path of 400 then 430 and attrition of 0.05, add is 30 and adj is 400 * 0.05 + 30 = 50:
  // the growth plus the replacement of those who left last year's staff. In the base year adj is
  // 400 * 0.05 = 20.
  for (int t = t0 + 1; t <= tF; ++t) add[t] = Diff(path[t], path[t - 1]);
  adj[t0] = HRNearest(base * a + (addAtT0 ? add[t0] : 0));
  for (int t = t0 + 1; t <= tF; ++t) adj[t] = HRNearest(path[t - 1] * a + add[t]);
}

void Steps(const TCtx& c) {
  TWork& w = W();
  const int t0 = c.t0, tF = c.tF;
  // S() does not check its index, so both years are checked before anything is written.
  plat::CheckRange(t0, 1, HR_MaxYears);
  plat::CheckRange(tF, 1, HR_MaxYears);
  // Steps 1-4: population norms.
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    // The pointer is moved back by one so that index t means year t, as in the work arrays. The
    // base is the current staff, which need not equal the path's value at t0.
    AddAndAdjust(&s.popNormsScaleUpCountry[1] - 1, s.numStaffTypesPerCountry, c.a(n), w.popAdd.S(1, n),
                 w.popAdj.S(1, n), t0, tF, false);
    for (int r = 1; r <= c.R; ++r)
      AddAndAdjust(PopPathR(c, n, r), s.numStaffTypesPerRegion[r], c.a(n), w.popAddR.S(r, n),
                   w.popAdjR.S(r, n), t0, tF, false);
  }
  // Steps 5-12: facility standards.
  FacilityTargets(c);
  // Needs the targets just worked out, and the differences below need its paths.
  FacilityScaleUp(c);
  SetStatusBarProgress(25);
  for (int n = 1; n <= c.N; ++n) {
    AddAndAdjust(w.facScale.S(1, n), w.facScale.S(1, n)[t0], c.a(n), w.facAdd.S(1, n), w.facAdj.S(1, n), t0,
                 tF, true);
    for (int r = 1; r <= c.R; ++r)
      AddAndAdjust(w.facScaleR.S(r, n), w.facScaleR.S(r, n)[t0], c.a(n), w.facAddR.S(r, n), w.facAdjR.S(r, n),
                   t0, tF, true);
  }
  SetStatusBarProgress(50);
  // The chosen method's series, summed over the regions by region: S(n, t) and the additional staff.
  for (int n = 1; n <= c.N; ++n) {
    // The later steps read S, A and J and need not know which method or level of analysis was
    // chosen. S is the staff on the path, A the additional staff and J the additional staff with
    // attrition.
    int32_t* S = w.path.S(1, n);
    int32_t* A = w.addChosen.S(1, n);
    int32_t* J = w.adjChosen.S(1, n);
    if (c.byCountry) {
      const int32_t* pathC = c.popNorms ? &c.s(n).popNormsScaleUpCountry[1] - 1 : w.facScale.S(1, n);
      for (int t = 1; t <= tF; ++t) S[t] = pathC[t];
      for (int t = 1; t <= tF; ++t) {
        A[t] = c.popNorms ? w.popAdd.S(1, n)[t] : w.facAdd.S(1, n)[t];
        J[t] = c.popNorms ? w.popAdj.S(1, n)[t] : w.facAdj.S(1, n)[t];
      }
    } else {
      // The sums are 64-bit so that adding regions cannot overflow; HRNearest then checks that
      // each total fits. The regional values are already whole numbers, so J can differ slightly
      // from attrition taken on the national total.
      std::vector<int64_t> sp(HR_MaxYears + 1, 0), sa(HR_MaxYears + 1, 0), sj(HR_MaxYears + 1, 0);
      for (int r = 1; r <= c.R; ++r) {
        const int32_t* pr = c.popNorms ? PopPathR(c, n, r) : w.facScaleR.S(r, n);
        const int32_t* ar = c.popNorms ? w.popAddR.S(r, n) : w.facAddR.S(r, n);
        const int32_t* jr = c.popNorms ? w.popAdjR.S(r, n) : w.facAdjR.S(r, n);
        for (int t = 1; t <= tF; ++t) {
          sp[static_cast<size_t>(t)] += pr[t];
          sa[static_cast<size_t>(t)] += ar[t];
          sj[static_cast<size_t>(t)] += jr[t];
        }
      }
      for (int t = 1; t <= tF; ++t) {
        S[t] = HRNearest(sp[static_cast<size_t>(t)]);
        A[t] = HRNearest(sa[static_cast<size_t>(t)]);
        J[t] = HRNearest(sj[static_cast<size_t>(t)]);
      }
    }
  }
  // Steps 13-15: salaries.
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    const LD incr = static_cast<LD>(s.annRealSalaryIncr) / 100 + 1;
    int32_t* sal = w.salaries.S(1, n);
    // This series is salary and benefits together, while compensation below keeps the two apart.
    // Growth compounds on the rounded value: 3250 + 420 = 3670 at 2 percent gives 3743, then 3818.
    sal[t0] = HRNearest(static_cast<LD>(s.annSalary) + s.annBenefits);
    for (int t = t0 + 1; t <= tF; ++t) sal[t] = HRNearest(incr * sal[t - 1]);
    // The measures must run in ascending order, because measure 3 may read the row that measure 2
    // has just filled.
    for (int m = 1; m <= HR_NumMeasures; ++m) {
      int32_t* avg = w.avgSal.S(m, n);
      const int32_t* avg2 = w.avgSal.S(2, n);
      avg[t0] = sal[t0];
      const LD recv = static_cast<LD>(s.percStaffReceivIncrease[m]) / 100;
      const LD perc = static_cast<LD>(s.percSalaryIncrease[m]) / 100;
      for (int t = t0 + 1; t <= tF; ++t) {
        const LD cps = sal[t];
        if (c.d.usingAbsAmnts[m]) {
          // As an absolute amount, measure 3 adds to the average that measure 2 reached, while
          // measures 1 and 2 add to the projected salary. An amount of 200 received by 50 percent
          // of the staff turns 3743 into 3843.
          const LD base = m == 3 ? avg2[t] : cps;
          avg[t] = HRNearest(base + s.annAddAmntSalary[m] * recv);
        } else {
          // A percentage always applies to the projected salary, for measure 3 too: a rise of 10
          // percent for half the staff turns 3743 into 3930.
          avg[t] = HRNearest(cps * perc * recv + cps);
        }
      }
      int32_t* tot = w.totSal.S(m, n);
      const int32_t* S = w.path.S(1, n);
      // In thousands, which also helps the product fit in 32 bits: 3843 * 430 / 1000 is stored as
      // 1652.
      for (int t = t0 + 1; t <= tF; ++t) tot[t] = HRNearest(static_cast<LD>(avg[t]) * S[t] / 1000);
    }
  }
  // Steps 16-19: attrition.
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    int32_t* cur = w.levCurr.S(1, n);
    int32_t* aft = w.levAft.S(1, n);
    int32_t* red = w.redAdd.S(1, n);
    // Both series start from the current staff and only shrink, with no hiring: one at the current
    // attrition, the other at the third measure's target rate.
    cur[t0] = HRNearest(c.C0(n));
    aft[t0] = HRNearest(c.C0(n));
    const LD target3 = static_cast<LD>(s.targAttritionRate[3]) / 100;
    for (int t = t0 + 1; t <= tF; ++t) {
      const LD L = cur[t - 1];
      cur[t] = HRNearest(L - L * c.a(n));
      const LD La = aft[t - 1];
      aft[t] = HRNearest(La - La * target3);
      // From 400 staff, 6 percent leaves 376 and 4 percent leaves 384, so the result is -8. It is
      // negative whenever the measures keep more staff than the current rate would.
      red[t] = Diff(cur[t], aft[t]);
    }
    const int32_t* S = w.path.S(1, n);
    const int32_t* A = w.addChosen.S(1, n);
    for (int m = 1; m <= HR_NumMeasures; ++m) {
      int32_t* out = w.addAft.S(m, n);
      const LD rate = static_cast<LD>(s.targAttritionRate[m]) / 100;
      // The same sum as the attrition-adjusted need, but with the measure's target rate: 0.04 *
      // 400 + 30 = 46.
      for (int t = t0 + 1; t <= tF; ++t) out[t] = HRNearest(rate * S[t - 1] + A[t]);
    }
  }
  SetStatusBarProgress(75);
  // Step 20: in-service training.
  if (c.d.costInServTrainByPercSal) {
    for (int n = 1; n <= c.N; ++n) {
      // Uses the salary as entered, without real growth, and is not rounded before it is
      // multiplied: 5 percent of 3250 is 162.5, which for 430 staff gives 69875.
      const LD perStaff = static_cast<LD>(c.s(n).annSalary) * c.s(n).trainCostAsPercSalary / 100;
      const int32_t* S = w.path.S(1, n);
      int32_t* out = w.trainStaff.S(1, n);
      for (int t = t0; t <= tF; ++t) out[t] = HRNearest(perStaff * S[t]);
    }
  } else {
    for (int k = 1; k <= HR_NumTrainTypes; ++k) {
      int32_t* out = w.trainTypes.S(1, k);
      for (int t = t0 + 1; t <= tF; ++t) {
        // Both factors are whole numbers, so the product is taken exactly in 64 bits and needs
        // only a range check, no rounding.
        const int64_t v = int64_t{c.d.numStaffToBeTrained(k, t)} * c.d.costPerStaffTrained[k];
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
          throw plat::ERangeError("Integer overflow in the in-service training cost");
        out[t] = static_cast<int32_t>(v);
      }
    }
  }
  // Step 21: private sector.
  for (int n = 1; n <= c.N; ++n) {
    const int64_t c0 = c.C0Int(n);
    if (c0 < std::numeric_limits<int32_t>::min() || c0 > std::numeric_limits<int32_t>::max())
      throw plat::ERangeError("Integer overflow in the current staff");
    // The private-sector projection starts from the current staff, and each later year builds on
    // the one before.
    w.priv.S(1, n)[t0] = static_cast<int32_t>(c0);
  }
  for (int t = t0 + 1; t <= tF; ++t) {
    // Checked because the growth rate divides by it.
    const LD before = GetHRTotalPop(c.p, t - 1);
    if (before == 0) throw plat::ECalcError("No population in the year before");
    const LD q = static_cast<LD>(GetHRTotalPop(c.p, t)) / before - 1;
    const LD g = static_cast<LD>(c.d.economicGrowth[t]) / 100;
    const LD e = static_cast<LD>(c.d.incomeElasticity[t]) / 100;
    for (int n = 1; n <= c.N; ++n) {
      int32_t* v = w.priv.S(1, n);
      const LD V = v[t - 1];
      // Staff grow with the population, plus the share e of the economic growth beyond it. With
      // the population up 2 percent, the economy up 5 and an elasticity of 80 percent, the rate is
      // 0.03 * 0.8 + 0.02 = 0.044 and 1000 staff become 1044.
      v[t] = HRNearest(((g - q) * e + q) * V + V);
    }
  }
  // Steps 22-25: compensation of the medical staff types (division 1).
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    double* sal = w.compPerStaff.S(n, 1);
    double* ben = w.compPerStaff.S(n, 2);
    sal[t0] = s.annSalary;
    // Each bonus counts only for the share of staff who receive it: benefits of 420 with a bonus
    // of 100 paid to 50 percent make 470. The whole sum then moves at the benefits' own yearly
    // rate.
    ben[t0] = HRNearest(static_cast<LD>(s.annBenefits) +
                        static_cast<LD>(s.deployCashAndNonCashBon) * s.percStaffReceivDeployBon / 100 +
                        static_cast<LD>(s.payForPerformCashBonus) * s.percStaffReceivPayForPerfBon / 100);
    const LD incr = static_cast<LD>(s.annRealSalaryIncr) / 100 + 1;
    const LD adj = static_cast<LD>(s.annBenefitsAdjustment) / 100 + 1;
    for (int t = t0 + 1; t <= tF; ++t) {
      sal[t] = HRNearest(incr * sal[t - 1]);
      ben[t] = HRNearest(adj * ben[t - 1]);
    }
    const int32_t* S = w.path.S(1, n);
    const int32_t* J = w.adjChosen.S(1, n);
    for (int cp = 1; cp <= 2; ++cp) {
      const double* per = w.compPerStaff.S(n, cp);
      // The base year pays the staff actually in post and later years pay the staff on the path,
      // so a path left at 0 still gives a base-year figure. Additional compensation has no
      // base-year value and stays 0 there.
      w.totalComp(1, n, cp, t0) = static_cast<double>(c.C0(n) * per[t0]);
      for (int t = t0 + 1; t <= tF; ++t) {
        w.totalComp(1, n, cp, t) = static_cast<double>(static_cast<LD>(S[t]) * per[t]);
        w.additComp(1, n, cp, t) = static_cast<double>(static_cast<LD>(J[t]) * per[t]);
      }
    }
  }
  // The fault flags were cleared in CalcHRProjection before the steps, so one look at the end
  // covers all the arithmetic in between.
  plat::CheckFpFaults("Floating-point fault in the human-resources calculation");
  SetStatusBarProgress(100);
}

// Copies a regional work array into the object's; storage is made only for values other than 0.
void StoreRegions(const W3& work, HR_TRegStaffPerYearArray& out, int R, int N, int t0, int tF) {
  for (int r = 1; r <= R; ++r)
    for (int n = 1; n <= N; ++n) {
      const int32_t* src = work.S(r, n);
      // Once storage exists, zeros are copied as well, so that results of an earlier run are
      // overwritten.
      bool any = out.Allocated();
      for (int t = t0 + 1; t <= tF && !any; ++t) any = src[t] != 0;
      if (!any) continue;
      int32_t* dst = out.WriteSeries(r, n);
      for (int t = t0 + 1; t <= tF; ++t) dst[t] = src[t];
    }
}

}  // namespace

int32_t HRNearest(long double x) {
  // Half to even without the library's rounding call, which is slow on extended precision: the fraction
  // x - trunc(x) is exact, so comparing it with one half decides as the rounding mode to-nearest would.
  if (!(x > -2147483649.0L && x < 2147483648.0L))
    throw plat::ERangeError("Integer overflow in the calculation");
  int64_t i = static_cast<int64_t>(x);
  const long double frac = x - static_cast<long double>(i);
  // 2.5 stays 2 and 3.5 becomes 4; on the negative side -2.5 stays -2 and -3.5 becomes -4.
  if (frac > 0.5L || (frac == 0.5L && (i & 1) != 0))
    ++i;
  else if (frac < -0.5L || (frac == -0.5L && (i & 1) != 0))
    --i;
  // The first check lets through values such as 2147483647.6, which only leave the 32-bit range
  // once rounded.
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    throw plat::ERangeError("Integer overflow: " + std::to_string(i));
  return static_cast<int32_t>(i);
}

long double HRStraightPath(long double base, long double target, int t0, int tF, int t) {
  // Also covers t0 equal to tF, where the division below would be by 0.
  if (t >= tF) return target;
  // From the line itself, not year on year, so that whole numbers taken of it do not add up their
  // rounding: every year moves by the same share of the gap and the final year lands on the target.
  return base + (target - base) * (t - t0) / (tF - t0);
}

bool HRFacTargetFromInfrastructure(int p) {
  // The same condition as withIS in FacilityTargets; the two have to stay in step.
  return IsModuleActive(p, GB_ModInfrastructure) && ISDataExists(p);
}

// Leaves its results in the work arrays, for StoreHRResults to copy before another projection is
// calculated. A standard exception from any step ends here as a message and false.
bool CalcHRProjection(int p) {
  try {
    SetStatusBarProgress(0);
    plat::ClearFpFaults();
    // Before Steps, which relies on every value it does not write being 0.
    W().Zero();
    THRData& d = HRData(p);
    const TCtx c{p,
                 d,
                 GetOQNumMedStaffTypes(p),
                 GetOQNumRegions(p),
                 GetOQNumFacilityTypes(p),
                 GetOQFirstYrOXAIndex(p),
                 GetOQFinalYrHealthSysIndex(p),
                 GetOQAnalysisByCountry(p),
                 d.staffMethod == 1};
    // These two counts index the work arrays unchecked, so they must be in range before Steps
    // runs. The number of facility types is limited in FacilityTargets instead.
    plat::CheckRange(c.N, 0, HR_MaxStaffTypes);
    plat::CheckRange(c.R, 0, HR_MaxRegions);
    Steps(c);
    return true;
  } catch (const std::exception&) {
    GBMessageDlg(GBFailureOf({p}, GetStr(2346)), GetStr(1360), GB_mkOk);
    return false;
  }
}

void StoreHRResults(int p) {
  THRData& d = HRData(p);
  TWork& w = W();
  const int N = plat::CheckRange(GetOQNumMedStaffTypes(p), 0, HR_MaxStaffTypes);
  const int R = plat::CheckRange(GetOQNumRegions(p), 0, HR_MaxRegions);
  const int t0 = plat::CheckRange(GetOQFirstYrOXAIndex(p), 1, HR_MaxYears);
  const int tF = plat::CheckRange(GetOQFinalYrHealthSysIndex(p), 1, HR_MaxYears);
  // Country series that are all copied in the same way, for the years after the base year. Their
  // base-year values mostly serve as starting points for the steps and are not copied.
  const std::pair<const W2*, HR_TStaffPerYearArray*> staff[] = {
      {&w.salaries, &d.currProjSalaries},
      {&w.popAdd, &d.popNormsAddHRNeededCountry},
      {&w.popAdj, &d.popNormsAddHRNeededAdjAttrCountry},
      {&w.facScale, &d.facStndsScaleUpCountry},
      {&w.facAdd, &d.facStndsAddHRNeededCountry},
      {&w.facAdj, &d.facStndsAddHRNeededAdjAttrCountry},
      {&w.levCurr, &d.staffLevCurrAttrRates},
      {&w.levAft, &d.staffLevAftMeasures},
      {&w.redAdd, &d.redInAddStaffNeeded},
      {&w.priv, &d.privSectHRHProject}};
  for (int n = 1; n <= N; ++n)
    for (int t = t0 + 1; t <= tF; ++t) {
      for (const auto& [src, dst] : staff) (*dst)(n, t) = src->S(1, n)[t];
      d.totInservTrainCostsStaffVsYrs(n, t) = w.trainStaff.S(1, n)[t];
      for (int m = 1; m <= HR_NumMeasures; ++m) {
        d.avgSalaryAfterAdjust(m, n, t) = w.avgSal.S(m, n)[t];
        d.totSalaryAfterAdjust(m, n, t) = w.totSal.S(m, n)[t];
        d.addStaffNeededAftMeasure(m, n, t) = w.addAft.S(m, n)[t];
      }
    }
  StoreRegions(w.popAddR, d.popNormsAddHRNeededRegions, R, N, t0, tF);
  StoreRegions(w.popAdjR, d.popNormsAddHRNeededAdjAttrRegions, R, N, t0, tF);
  StoreRegions(w.facScaleR, d.facStndsScaleUpRegions, R, N, t0, tF);
  StoreRegions(w.facAddR, d.facStndsAddHRNeededRegions, R, N, t0, tF);
  StoreRegions(w.facAdjR, d.facStndsAddHRNeededAdjAttrRegions, R, N, t0, tF);
  // Copies every year, not just those calculated, so years outside the projection are set to 0.
  for (int k = 1; k <= HR_NumTrainTypes; ++k)
    for (int t = 1; t <= HR_MaxYears; ++t)
      d.totInservTrainCostsTrainTypesVsYrs(k, t) = w.trainTypes.S(1, k)[t];
  // The arrays are replaced whole, which brings in the base year as well. Only division 1 was
  // filled, so the other divisions become 0.
  d.totalCompensation = w.totalComp;
  d.additCompensation = w.additComp;
}

// Returns false only if some projection failed. True can also mean that nothing was calculated,
// because the results were still valid or recalculation was not allowed.
bool HRCalcDriver(bool Force) {
  GB_TCalcRun calculation(Force);
  RunningMark running;
  RestoreGBFPUMask();
  if (!Force && HRDemogValid() && AllHRProjectionsValid()) return true;
  if (!Force && !GBMayRecalculate()) return true;
  GB_TStatusScope busy(GetStr(2347), true);
  bool all = true;
  const int k = GetNumHRData();
  for (int p = 1; p <= k; ++p) {
    // Read before the flag is overwritten below, since NoteGBCalculated is told whether the
    // projection was valid earlier.
    const bool wasValid = HRData(p).projectionValid;
    // A projection is valid only once its steps, its demography and the store all succeeded.
    bool ok = CalcHRProjection(p) && HRDemogCalc(p);
    if (ok) {
      // StoreHRResults checks its ranges and may throw outside CalcHRProjection's own handler;
      // caught here, the failure affects this projection alone.
      try {
        StoreHRResults(p);
      } catch (const std::exception&) {
        GBMessageDlg(GBFailureOf({p}, GetStr(2346)), GetStr(1360), GB_mkOk);
        ok = false;
      }
    }
    HRData(p).projectionValid = ok;
    if (ok)
      NoteGBCalculated(GB_ModHumanResources, p, wasValid);
    else
      NoteGBCalcFailed(GB_ModHumanResources, p);
    if (!ok) all = false;  // the others are still calculated
  }
  SetStatusBarProgress(0);
  return all;
}
