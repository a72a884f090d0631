#include "modules/healthsystem/humanresources/hr_calc.h"

#include <cstdint>
#include <exception>
#include <limits>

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
#include "platform/core/numeric.h"

using LD = long double;

namespace {

struct RunningMark {
  RunningMark() { SetGBModuleCalcBit(GB_ModHumanResources, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModHumanResources, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

using A2 = plat::Array2<int32_t>;  // [staff type][year index]
using A3 = plat::Array3<int32_t>;  // [region or measure][staff type][year index]

A2 StaffYears() {
  return A2(1, HR_MaxStaffTypes, 1, HR_MaxYears, 0);
}
A3 RegionStaffYears() {
  return A3(1, HR_MaxRegions, 1, HR_MaxStaffTypes, 1, HR_MaxYears, 0);
}
A3 MeasureStaffYears() {
  return A3(1, HR_NumMeasures, 1, HR_MaxStaffTypes, 1, HR_MaxYears, 0);
}

// The module's work arrays, shared by the projections and zeroed before each one.
struct TWork {
  A2 popAdd = StaffYears(), popAdj = StaffYears();
  A2 facTarget = StaffYears(), facScale = StaffYears(), facAdd = StaffYears(), facAdj = StaffYears();
  A2 salaries = StaffYears(), levCurr = StaffYears(), levAft = StaffYears(), redAdd = StaffYears();
  A2 priv = StaffYears(), trainStaff = StaffYears();
  A3 popAddR = RegionStaffYears(), popAdjR = RegionStaffYears();
  A3 facTargetR = RegionStaffYears(), facScaleR = RegionStaffYears(), facAddR = RegionStaffYears(),
     facAdjR = RegionStaffYears();
  A3 avgSal = MeasureStaffYears(), totSal = MeasureStaffYears(), addAft = MeasureStaffYears();
  plat::Array2<int32_t> trainTypes{1, HR_NumTrainTypes, 1, HR_MaxYears, 0};
  plat::Array3<double> compPerStaff{1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};
  plat::Array4<double> totalComp{1, HR_NumDivisions, 1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};
  plat::Array4<double> additComp{1, HR_NumDivisions, 1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};

  void Zero() {
    for (A2* a : {&popAdd, &popAdj, &facTarget, &facScale, &facAdd, &facAdj, &salaries, &levCurr, &levAft,
                  &redAdd, &priv, &trainStaff, &trainTypes})
      a->Fill(0);
    for (A3* a : {&popAddR, &popAdjR, &facTargetR, &facScaleR, &facAddR, &facAdjR, &avgSal, &totSal, &addAft})
      a->Fill(0);
    compPerStaff.Fill(0.0);
    totalComp.Fill(0.0);
    additComp.Fill(0.0);
  }
};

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
  LD a(int n) const { return static_cast<LD>(d.medStaff[n].currAttrPerYear) / 100; }
  const HR_TMedStaffRec& s(int n) const { return d.medStaff[n]; }
  // Current staff: the country's, or the sum over every region.
  LD C0(int n) const {
    if (byCountry) return s(n).numStaffTypesPerCountry;
    LD sum = 0;
    for (int r = 1; r <= R; ++r) sum += s(n).numStaffTypesPerRegion[r];
    return sum;
  }
  int64_t C0Int(int n) const {
    if (byCountry) return s(n).numStaffTypesPerCountry;
    int64_t sum = 0;
    for (int r = 1; r <= R; ++r) sum += s(n).numStaffTypesPerRegion[r];
    return sum;
  }
  // Staff on the chosen path in year t.
  LD S(int n, int t) const {
    if (popNorms) {
      if (byCountry) return s(n).popNormsScaleUpCountry[t];
      LD sum = 0;
      for (int r = 1; r <= R; ++r) sum += s(n).popNormsScaleUpRegions.Get(r, 1, t);
      return sum;
    }
    if (byCountry) return W().facScale(n, t);
    LD sum = 0;
    for (int r = 1; r <= R; ++r) sum += W().facScaleR(r, n, t);
    return sum;
  }
};

int32_t Diff(int32_t a, int32_t b) {
  return HRNearest(static_cast<LD>(a) - b);
}

// The facility count of type f that the target of year t (region r, 0 = the country) multiplies.
LD Facilities(const TCtx& c, bool fromIS, int f, int r, int t) {
  if (r == 0) return fromIS ? GetISTotNumFacilCountry(c.p, f, t) : GetISNumFacilCountry(c.p, f);
  return GetISNumFacilRegion(c.p, f, r);
}

void FacilityTargets(const TCtx& c) {
  TWork& w = W();
  const bool withIS = IsModuleActive(c.p, GB_ModInfrastructure) && ISDataExists(c.p);
  const bool fromIS = withIS && c.byCountry;
  // Infrastructure's totals are worked out first when they are stale.
  if (fromIS && !GetISProjectionValid(c.p) && !CalcISProjection(c.p))
    throw plat::ECalcError("Infrastructure could not be calculated");
  const int F = withIS ? std::min(c.F, static_cast<int>(IS_MaxFacilityTypes)) : 0;
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    w.facTarget(n, c.t0) = s.numStaffTypesPerCountry;
    for (int r = 1; r <= c.R; ++r) w.facTargetR(r, n, c.t0) = s.numStaffTypesPerRegion[r];
    for (int t = c.t0 + 1; t <= c.tF; ++t) {
      if (!withIS) {
        w.facTarget(n, t) = s.numStaffTypesPerCountry;
        for (int r = 1; r <= c.R; ++r) w.facTargetR(r, n, t) = s.numStaffTypesPerRegion[r];
        continue;
      }
      LD sum = 0;
      for (int f = 1; f <= F; ++f)
        sum += static_cast<LD>(s.numStaffTypesPerFacility[f]) * Facilities(c, fromIS, f, 0, t);
      w.facTarget(n, t) = HRNearest(sum);
      for (int r = 1; r <= c.R; ++r) {
        LD rs = 0;
        for (int f = 1; f <= F; ++f)
          rs += static_cast<LD>(s.numStaffTypesPerFacility[f]) * Facilities(c, false, f, r, t);
        w.facTargetR(r, n, t) = HRNearest(rs);
      }
    }
  }
}

// Steps 7 and 8: the straight path from today's staff to the final year's target, each year's whole
// number the base of the next; written into the object at once, t0 included.
void FacilityScaleUp(const TCtx& c) {
  TWork& w = W();
  const LD years = c.tF - c.t0 + 1;
  for (int n = 1; n <= c.N; ++n) {
    const int32_t base = c.s(n).numStaffTypesPerCountry;
    w.facScale(n, c.t0) = base;
    c.d.facStndsScaleUpCountry(n, c.t0) = base;
    for (int t = c.t0 + 1; t <= c.tF; ++t) {
      const int32_t v =
          t == c.tF
              ? w.facTarget(n, c.tF)
              : HRNearest((static_cast<LD>(w.facTarget(n, c.tF)) - base) / years + w.facScale(n, t - 1));
      w.facScale(n, t) = v;
      c.d.facStndsScaleUpCountry(n, t) = v;
    }
    for (int r = 1; r <= c.R; ++r) {
      const int32_t rb = c.s(n).numStaffTypesPerRegion[r];
      w.facScaleR(r, n, c.t0) = rb;
      c.d.facStndsScaleUpRegions.Set(r, n, c.t0, rb);
      for (int t = c.t0 + 1; t <= c.tF; ++t) {
        const int32_t v = t == c.tF ? w.facTargetR(r, n, c.tF)
                                    : HRNearest((static_cast<LD>(w.facTargetR(r, n, c.tF)) - rb) / years +
                                                w.facScaleR(r, n, t - 1));
        w.facScaleR(r, n, t) = v;
        c.d.facStndsScaleUpRegions.Set(r, n, t, v);
      }
    }
  }
}

void Steps(const TCtx& c) {
  TWork& w = W();
  const int t0 = c.t0, tF = c.tF;
  plat::CheckRange(t0, 1, HR_MaxYears);
  plat::CheckRange(tF, 1, HR_MaxYears);
  // Steps 1-4: population norms.
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    for (int t = t0 + 1; t <= tF; ++t)
      w.popAdd(n, t) = Diff(s.popNormsScaleUpCountry[t], s.popNormsScaleUpCountry[t - 1]);
    for (int r = 1; r <= c.R; ++r)
      for (int t = t0 + 1; t <= tF; ++t)
        w.popAddR(r, n, t) =
            Diff(s.popNormsScaleUpRegions.Get(r, 1, t), s.popNormsScaleUpRegions.Get(r, 1, t - 1));
    w.popAdj(n, t0) = HRNearest(s.numStaffTypesPerCountry * c.a(n));
    for (int t = t0 + 1; t <= tF; ++t)
      w.popAdj(n, t) = HRNearest(s.popNormsScaleUpCountry[t - 1] * c.a(n) + w.popAdd(n, t));
    for (int r = 1; r <= c.R; ++r) {
      w.popAdjR(r, n, t0) = HRNearest(s.numStaffTypesPerRegion[r] * c.a(n));
      for (int t = t0 + 1; t <= tF; ++t)
        w.popAdjR(r, n, t) =
            HRNearest(s.popNormsScaleUpRegions.Get(r, 1, t - 1) * c.a(n) + w.popAddR(r, n, t));
    }
  }
  // Steps 5-12: facility standards.
  FacilityTargets(c);
  FacilityScaleUp(c);
  SetStatusBarProgress(25);
  for (int n = 1; n <= c.N; ++n) {
    for (int t = t0 + 1; t <= tF; ++t) w.facAdd(n, t) = Diff(w.facScale(n, t), w.facScale(n, t - 1));
    for (int r = 1; r <= c.R; ++r)
      for (int t = t0 + 1; t <= tF; ++t)
        w.facAddR(r, n, t) = Diff(w.facScaleR(r, n, t), w.facScaleR(r, n, t - 1));
    w.facAdj(n, t0) = HRNearest(w.facScale(n, t0) * c.a(n) + w.facAdd(n, t0));
    for (int t = t0 + 1; t <= tF; ++t)
      w.facAdj(n, t) = HRNearest(w.facScale(n, t - 1) * c.a(n) + w.facAdd(n, t));
    for (int r = 1; r <= c.R; ++r) {
      w.facAdjR(r, n, t0) = HRNearest(w.facScaleR(r, n, t0) * c.a(n) + w.facAddR(r, n, t0));
      for (int t = t0 + 1; t <= tF; ++t)
        w.facAdjR(r, n, t) = HRNearest(w.facScaleR(r, n, t - 1) * c.a(n) + w.facAddR(r, n, t));
    }
  }
  SetStatusBarProgress(50);
  // Steps 13-15: salaries.
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    const LD incr = static_cast<LD>(s.annRealSalaryIncr) / 100 + 1;
    w.salaries(n, t0) = HRNearest(static_cast<LD>(s.annSalary) + s.annBenefits);
    for (int t = t0 + 1; t <= tF; ++t) w.salaries(n, t) = HRNearest(incr * w.salaries(n, t - 1));
    for (int m = 1; m <= HR_NumMeasures; ++m) {
      w.avgSal(m, n, t0) = w.salaries(n, t0);
      for (int t = t0 + 1; t <= tF; ++t) {
        const LD cps = w.salaries(n, t);
        const LD recv = static_cast<LD>(s.percStaffReceivIncrease[m]) / 100;
        if (c.d.usingAbsAmnts[m]) {
          const LD base = m == 3 ? w.avgSal(2, n, t) : cps;
          w.avgSal(m, n, t) = HRNearest(base + s.annAddAmntSalary[m] * recv);
        } else {
          w.avgSal(m, n, t) = HRNearest(cps * static_cast<LD>(s.percSalaryIncrease[m]) / 100 * recv + cps);
        }
      }
    }
    for (int m = 1; m <= HR_NumMeasures; ++m)
      for (int t = t0 + 1; t <= tF; ++t) w.totSal(m, n, t) = HRNearest(w.avgSal(m, n, t) * c.S(n, t) / 1000);
  }
  // Steps 16-19: attrition.
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    w.levCurr(n, t0) = HRNearest(c.C0(n));
    w.levAft(n, t0) = HRNearest(c.C0(n));
    const LD target3 = static_cast<LD>(s.targAttritionRate[3]) / 100;
    for (int t = t0 + 1; t <= tF; ++t) {
      const LD L = w.levCurr(n, t - 1);
      w.levCurr(n, t) = HRNearest(L - L * c.a(n));
      const LD La = w.levAft(n, t - 1);
      w.levAft(n, t) = HRNearest(La - La * target3);
      w.redAdd(n, t) = Diff(w.levCurr(n, t), w.levAft(n, t));
    }
    for (int t = t0 + 1; t <= tF; ++t) {
      LD A = 0, P = 0;
      if (c.byCountry) {
        A = c.popNorms ? w.popAdd(n, t) : w.facAdd(n, t);
        P = c.popNorms ? s.popNormsScaleUpCountry[t - 1] : w.facScale(n, t - 1);
      } else {
        for (int r = 1; r <= c.R; ++r) {
          A += c.popNorms ? w.popAddR(r, n, t) : w.facAddR(r, n, t);
          P += c.popNorms ? s.popNormsScaleUpRegions.Get(r, 1, t - 1) : w.facScaleR(r, n, t - 1);
        }
      }
      for (int m = 1; m <= HR_NumMeasures; ++m)
        w.addAft(m, n, t) = HRNearest(static_cast<LD>(s.targAttritionRate[m]) / 100 * P + A);
    }
  }
  SetStatusBarProgress(75);
  // Step 20: in-service training.
  if (c.d.costInServTrainByPercSal) {
    for (int n = 1; n <= c.N; ++n)
      for (int t = t0; t <= tF; ++t)
        w.trainStaff(n, t) =
            HRNearest(static_cast<LD>(c.s(n).annSalary) * c.s(n).trainCostAsPercSalary / 100 * c.S(n, t));
  } else {
    for (int k = 1; k <= HR_NumTrainTypes; ++k)
      for (int t = t0 + 1; t <= tF; ++t) {
        const int64_t v = int64_t{c.d.numStaffToBeTrained(k, t)} * c.d.costPerStaffTrained[k];
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
          throw plat::ERangeError("Integer overflow in the in-service training cost");
        w.trainTypes(k, t) = static_cast<int32_t>(v);
      }
  }
  // Step 21: private sector.
  for (int n = 1; n <= c.N; ++n) {
    const int64_t c0 = c.C0Int(n);
    if (c0 < std::numeric_limits<int32_t>::min() || c0 > std::numeric_limits<int32_t>::max())
      throw plat::ERangeError("Integer overflow in the current staff");
    w.priv(n, t0) = static_cast<int32_t>(c0);
  }
  for (int t = t0 + 1; t <= tF; ++t) {
    const LD before = GetHRTotalPop(c.p, t - 1);
    if (before == 0) throw plat::ECalcError("No population in the year before");
    const LD q = static_cast<LD>(GetHRTotalPop(c.p, t)) / before - 1;
    const LD g = static_cast<LD>(c.d.economicGrowth[t]) / 100;
    const LD e = static_cast<LD>(c.d.incomeElasticity[t]) / 100;
    for (int n = 1; n <= c.N; ++n) {
      const LD V = w.priv(n, t - 1);
      w.priv(n, t) = HRNearest(((g - q) * e + q) * V + V);
    }
  }
  // Steps 22-25: compensation of the medical staff types (division 1).
  for (int n = 1; n <= c.N; ++n) {
    const HR_TMedStaffRec& s = c.s(n);
    w.compPerStaff(n, 1, t0) = s.annSalary;
    w.compPerStaff(n, 2, t0) =
        HRNearest(static_cast<LD>(s.annBenefits) +
                  static_cast<LD>(s.deployCashAndNonCashBon) * s.percStaffReceivDeployBon / 100 +
                  static_cast<LD>(s.payForPerformCashBonus) * s.percStaffReceivPayForPerfBon / 100);
    const LD incr = static_cast<LD>(s.annRealSalaryIncr) / 100 + 1;
    const LD adj = static_cast<LD>(s.annBenefitsAdjustment) / 100 + 1;
    for (int t = t0 + 1; t <= tF; ++t) {
      w.compPerStaff(n, 1, t) = HRNearest(incr * w.compPerStaff(n, 1, t - 1));
      w.compPerStaff(n, 2, t) = HRNearest(adj * w.compPerStaff(n, 2, t - 1));
    }
    for (int cp = 1; cp <= 2; ++cp) {
      w.totalComp(1, n, cp, t0) = static_cast<double>(c.C0(n) * w.compPerStaff(n, cp, t0));
      for (int t = t0 + 1; t <= tF; ++t) {
        w.totalComp(1, n, cp, t) = static_cast<double>(c.S(n, t) * w.compPerStaff(n, cp, t));
        LD A = 0;
        if (c.byCountry)
          A = c.popNorms ? w.popAdj(n, t) : w.facAdj(n, t);
        else
          for (int r = 1; r <= c.R; ++r) A += c.popNorms ? w.popAdjR(r, n, t) : w.facAdjR(r, n, t);
        w.additComp(1, n, cp, t) = static_cast<double>(A * w.compPerStaff(n, cp, t));
      }
    }
  }
  plat::CheckFpFaults("Floating-point fault in the human-resources calculation");
  SetStatusBarProgress(100);
}

}  // namespace

int32_t HRNearest(long double x) {
  const int64_t v = plat::Round(x);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw plat::ERangeError("Integer overflow: " + std::to_string(v));
  return static_cast<int32_t>(v);
}

bool HRFacTargetFromInfrastructure(int p) {
  return IsModuleActive(p, GB_ModInfrastructure) && ISDataExists(p);
}

bool CalcHRProjection(int p) {
  try {
    SetStatusBarProgress(0);
    plat::ClearFpFaults();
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
    plat::CheckRange(c.N, 0, HR_MaxStaffTypes);
    plat::CheckRange(c.R, 0, HR_MaxRegions);
    Steps(c);
    return true;
  } catch (const std::exception&) {
    GBMessageDlg(GetStr(2346), GetStr(1360), GB_mkOk);
    return false;
  }
}

void StoreHRResults(int p) {
  THRData& d = HRData(p);
  TWork& w = W();
  const int N = GetOQNumMedStaffTypes(p), R = GetOQNumRegions(p);
  const int t0 = GetOQFirstYrOXAIndex(p), tF = GetOQFinalYrHealthSysIndex(p);
  for (int n = 1; n <= N; ++n)
    for (int t = t0 + 1; t <= tF; ++t) {
      d.currProjSalaries(n, t) = w.salaries(n, t);
      d.popNormsAddHRNeededCountry(n, t) = w.popAdd(n, t);
      d.popNormsAddHRNeededAdjAttrCountry(n, t) = w.popAdj(n, t);
      d.facStndsScaleUpCountry(n, t) = w.facScale(n, t);
      d.facStndsAddHRNeededCountry(n, t) = w.facAdd(n, t);
      d.facStndsAddHRNeededAdjAttrCountry(n, t) = w.facAdj(n, t);
      d.staffLevCurrAttrRates(n, t) = w.levCurr(n, t);
      d.staffLevAftMeasures(n, t) = w.levAft(n, t);
      d.redInAddStaffNeeded(n, t) = w.redAdd(n, t);
      d.totInservTrainCostsStaffVsYrs(n, t) = w.trainStaff(n, t);
      d.privSectHRHProject(n, t) = w.priv(n, t);
      for (int r = 1; r <= R; ++r) {
        d.popNormsAddHRNeededRegions.Set(r, n, t, w.popAddR(r, n, t));
        d.popNormsAddHRNeededAdjAttrRegions.Set(r, n, t, w.popAdjR(r, n, t));
        d.facStndsScaleUpRegions.Set(r, n, t, w.facScaleR(r, n, t));
        d.facStndsAddHRNeededRegions.Set(r, n, t, w.facAddR(r, n, t));
        d.facStndsAddHRNeededAdjAttrRegions.Set(r, n, t, w.facAdjR(r, n, t));
      }
      for (int m = 1; m <= HR_NumMeasures; ++m) {
        d.avgSalaryAfterAdjust(m, n, t) = w.avgSal(m, n, t);
        d.totSalaryAfterAdjust(m, n, t) = w.totSal(m, n, t);
        d.addStaffNeededAftMeasure(m, n, t) = w.addAft(m, n, t);
      }
    }
  for (int k = 1; k <= HR_NumTrainTypes; ++k)
    for (int t = 1; t <= HR_MaxYears; ++t) d.totInservTrainCostsTrainTypesVsYrs(k, t) = w.trainTypes(k, t);
  d.totalCompensation = w.totalComp;
  d.additCompensation = w.additComp;
}

bool HRCalcDriver(bool Force) {
  RunningMark running;
  RestoreGBFPUMask();
  if (!Force && HRDemogValid() && AllHRProjectionsValid()) return true;
  // A batch has nobody to answer: it calculates without asking.
  if (!Force && GetGBReproject() && !GetGBHalvSchedActive() &&
      GBMessageDlg(GetStr(1489), GetStr(1508), GB_mkYesNo) != GB_mrYes)
    return true;
  GB_TStatusScope busy(GetStr(2347), true);
  bool all = true;
  const int k = GetNumHRData();
  for (int p = 1; p <= k; ++p) {
    // A projection is valid only once its steps, its demography and the store all succeeded.
    bool ok = CalcHRProjection(p) && HRDemogCalc(p);
    if (ok) {
      try {
        StoreHRResults(p);
      } catch (const std::exception&) {
        GBMessageDlg(GetStr(2346), GetStr(1360), GB_mkOk);
        ok = false;
      }
    }
    HRData(p).projectionValid = ok;
    if (!ok) all = false;  // the others are still calculated
  }
  SetStatusBarProgress(0);
  return all;
}
