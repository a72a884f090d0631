#include "modules/healthsystem/interventioncosting/ic_calc.h"

#include <array>
#include <exception>
#include <memory>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"

namespace {

constexpr int N = IC_NumInterventions;
constexpr int L = IC_NumLevels;
constexpr int Y = IC_MaxYears;
constexpr int G = IC_NumIngredients;
constexpr int S = IC_MaxStaffTypes;

// The target population of an intervention slot.
enum TTarget {
  tgNone,
  tgPregnancies,
  tgMWRA,
  tgMWRANoNeed,
  tgBirths,
  tgBirthsNoNeed,
  tgAges0To1,
  tgHouseholds,
  tgHalf0To1Plus2To5,
  tgAges0To5
};

std::array<TTarget, N + 1> MakeTargets() {
  std::array<TTarget, N + 1> t{};
  t.fill(tgNone);
  // Antenatal care (11) serves pregnancies and skilled birth attendance (24) births, as the interventions
  // beside them do.
  for (int n : {2, 11, 12, 14, 15, 16, 17, 20, 21}) t[static_cast<size_t>(n)] = tgPregnancies;
  for (int n : {4, 5, 6}) t[static_cast<size_t>(n)] = tgMWRA;
  // Family planning (1) serves the married women of reproductive age of the family-planning module, at
  // its coverage: the women it covers are its users. Its population in need is not entered (the editor
  // locks the row), so none applies.
  t[1] = tgMWRANoNeed;
  for (int n : {24, 26, 27, 28, 29, 30, 32, 34, 36, 37, 39, 40, 42, 43, 62, 63, 64, 65})
    t[static_cast<size_t>(n)] = tgBirths;
  t[35] = tgBirthsNoNeed;
  for (int n : {53, 54, 55, 56, 57, 58, 59, 73}) t[static_cast<size_t>(n)] = tgAges0To1;
  for (int n : {45, 46, 47, 48}) t[static_cast<size_t>(n)] = tgHouseholds;
  for (int n : {51, 52}) t[static_cast<size_t>(n)] = tgHalf0To1Plus2To5;
  for (int n : {49, 50, 67, 68, 69, 70, 71, 72}) t[static_cast<size_t>(n)] = tgAges0To5;
  return t;
}

const std::array<TTarget, N + 1>& Targets() {
  static const auto targets = MakeTargets();
  return targets;
}

constexpr int kSumSlot = IC_SumSlot;

bool Active(int p, int n) {
  return GetIVActive(p, n);
}

template <typename F>
void ForActive(int p, F f) {
  for (int n = 1; n <= N; ++n)
    if (Active(p, n)) f(n);
}

// The active interventions that are costed from their own entries: all but the sum of the methods.
template <typename F>
void ForActiveOwn(int p, F f) {
  ForActive(p, [&](int n) {
    if (n != kSumSlot) f(n);
  });
}

// When intervention 3 is active, its values are those of its methods added (an inactive method holds 0).
void SumOfParts(int p, const TICWork& W, plat::Array2<double>& a) {
  if (!Active(p, kSumSlot)) return;
  for (int y = W.y0; y <= W.y1; ++y) {
    double sum = 0.0;
    for (int m : IC_SumParts) sum += a(m, y);
    a(kSumSlot, y) = sum;
  }
}
void SumOfParts(int p, const TICWork& W, plat::Array3<double>& a) {
  if (!Active(p, kSumSlot)) return;
  for (int y = W.y0; y <= W.y1; ++y)
    for (int l = 1; l <= L; ++l) {
      double sum = 0.0;
      for (int m : IC_SumParts) sum += a(m, l, y);
      a(kSumSlot, l, y) = sum;
    }
}

// For the active interventions, per level: Dest = Source(n, y) * share, with intervention 3 the sum of
// its methods.
void SplitByLevel(int p, TICWork& W, const plat::Array2<double>& source, plat::Array3<double>& dest) {
  ForActiveOwn(p, [&](int n) {
    for (int y = W.y0; y <= W.y1; ++y)
      for (int l = 1; l <= L; ++l) dest(n, l, y) = source(n, y) * W.delivChanShare(n, l, y);
  });
  SumOfParts(p, W, dest);
}

void CostByLevel(int p, TICWork& W, const plat::Array3<double>& cases, plat::Array3<double>& cost,
                 plat::Array2<double>& total) {
  const TICData& d = ICData(p);
  ForActiveOwn(p, [&](int n) {
    for (int l = 1; l <= L; ++l) {
      if (!IVUsesDelivChanLevel(p, n, l)) continue;
      const double perCase = d.intervRecords[n].costPerCase(2, l);
      for (int y = W.y0; y <= W.y1; ++y) {
        cost(n, l, y) = perCase * cases(n, l, y);
        total(n, y) += cost(n, l, y);
      }
    }
  });
  SumOfParts(p, W, cost);
  SumOfParts(p, W, total);
}

}  // namespace

TICWork::TICWork()
    : households(1, Y, 0.0),
      casesCovered(1, N, 1, Y, 0.0),
      addCasesCovered(1, N, 1, Y, 0.0),
      totDrugSupplyCost(1, N, 1, Y, 0.0),
      totAddDrugSupplyCost(1, N, 1, Y, 0.0),
      hospBedDays(1, N, 1, Y, 0.0),
      delivChanShare(1, N, 1, L, 1, Y, 0.0),
      casesByLevel(1, N, 1, L, 1, Y, 0.0),
      addCasesByLevel(1, N, 1, L, 1, Y, 0.0),
      costByLevel(1, N, 1, L, 1, Y, 0.0),
      addCostByLevel(1, N, 1, L, 1, Y, 0.0),
      visitsByLevel(1, N, 1, L, 1, Y, 0.0),
      staffMinutesPerCase(1, S, 1, N, 0.0),
      staffTime(1, S, 1, Y, 0.0),
      drugsPerCase(1, G, 1, N, 1, L, 0.0),
      drugsRequired(1, G, 1, L, 1, Y, 0.0) {}

void TICWork::Clear() {
  households.Fill(0.0);
  for (auto* a : {&casesCovered, &addCasesCovered, &totDrugSupplyCost, &totAddDrugSupplyCost, &hospBedDays,
                  &staffMinutesPerCase, &staffTime})
    a->Fill(0.0);
  for (auto* a : {&delivChanShare, &casesByLevel, &addCasesByLevel, &costByLevel, &addCostByLevel,
                  &visitsByLevel, &drugsPerCase, &drugsRequired})
    a->Fill(0.0);
}

// ---- Steps

void ICCalcDelivChanShares(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActive(p, [&](int n) {
    for (int l = 1; l <= L; ++l) {
      const double a = d.intervRecords[n].percDelivAtChanLevel(1, l) / 100.0;
      const double b = d.intervRecords[n].percDelivAtChanLevel(2, l) / 100.0;
      W.delivChanShare(n, l, W.y0) = a;
      // When the first and final costing years coincide, that single year takes the target share.
      W.delivChanShare(n, l, W.y1) = b;
      if (W.y1 == W.y0) continue;
      const double step = (b - a) / (W.y1 - W.y0);
      for (int y = W.y0 + 1; y <= W.y1 - 1; ++y)
        W.delivChanShare(n, l, y) = W.delivChanShare(n, l, y - 1) + step;
    }
  });
}

void ICCalcHouseholds(int p, TICWork& W) {
  if (W.y1 - W.y0 >= 2) {
    const double step = (GetOQAvgHouseholdSize(p, W.y0) - GetOQAvgHouseholdSize(p, W.y1)) / (W.y1 - W.y0);
    for (int y = W.y0 + 1; y <= W.y1 - 1; ++y)
      SetOQAvgHouseholdSize(p, y, GetOQAvgHouseholdSize(p, y - 1) - step);
  }
  // A household size not entered (0) gives no households rather than an infinite number of them.
  for (int y = W.y0; y <= W.y1; ++y) {
    const double size = GetOQAvgHouseholdSize(p, y);
    W.households[y] = size > 0 ? IC_GetQMTotalPop(p, y) / size : 0.0;
  }
}

void ICAdjustPopInNeedForPrevention(int p, TICWork& W) {
  TICData& d = ICData(p);
  // The cause of child deaths whose prevention lowers each intervention's population in need.
  static constexpr std::array<int, 6> kCause = {8, 8, 8, 9, 11, 12};  // slots 67..72
  for (int n = 67; n <= 72; ++n) {
    if (!Active(p, n)) continue;
    const int c = kCause[static_cast<size_t>(n - 67)];
    auto& need = d.intervRecords[n].popInNeed;
    // The chain starts at the first-year value the planner entered, which stays as it is.
    for (int y = W.y0 + 1; y <= W.y1; ++y) {
      const double f =
          1.0 - (IC_GetCSPercDeathsAvtdSeqP(p, c, y) - IC_GetCSPercDeathsAvtdSeqP(p, c, y - 1)) / 100.0;
      const double v = need(2, y - 1) * f;
      need(1, y) = v;
      need(2, y) = v;
    }
  }
}

void ICCalcCasesCovered(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActive(p, [&](int n) {
    const TTarget t = Targets()[static_cast<size_t>(n)];
    if (t == tgNone) return;
    for (int y = W.y0; y <= W.y1; ++y) {
      double target = 0.0;
      switch (t) {
        case tgPregnancies:
          target = IC_GetVKPregnancies(p, y);
          break;
        case tgMWRA:
        case tgMWRANoNeed:
          target = IC_GetVKMWRA(p, y);
          break;
        case tgBirths:
        case tgBirthsNoNeed:
          target = IC_GetQMBirths(p, y);
          break;
        case tgAges0To1:
          target = IC_GetQMPopAges(p, y, 0, 1);
          break;
        case tgHouseholds:
          target = W.households[y];
          break;
        case tgHalf0To1Plus2To5:
          target = 0.5 * static_cast<double>(IC_GetQMPopAges(p, y, 0, 1)) + IC_GetQMPopAges(p, y, 2, 5);
          break;
        case tgAges0To5:
          target = IC_GetQMPopAges(p, y, 0, 5);
          break;
        case tgNone:
          break;
      }
      const double coverage = IC_GetCSCoverage(p, n, y) / 100.0;
      W.casesCovered(n, y) = t == tgBirthsNoNeed || t == tgMWRANoNeed
                                 ? target * coverage
                                 : d.intervRecords[n].popInNeed(2, y) / 100.0 * target * coverage;
    }
  });
  SumOfParts(p, W, W.casesCovered);
}

void ICCalcCasesByLevel(int p, TICWork& W) {
  SplitByLevel(p, W, W.casesCovered, W.casesByLevel);
}

void ICCalcAddCases(int p, TICWork& W) {
  ForActive(p, [&](int n) {
    for (int y = W.y0; y <= W.y1; ++y)
      W.addCasesCovered(n, y) = W.casesCovered(n, y) - W.casesCovered(n, W.y0);
  });
}

void ICCalcAddCasesByLevel(int p, TICWork& W) {
  SplitByLevel(p, W, W.addCasesCovered, W.addCasesByLevel);
}

void ICCalcDrugSupplyCosts(int p, TICWork& W) {
  CostByLevel(p, W, W.casesByLevel, W.costByLevel, W.totDrugSupplyCost);
}

void ICCalcAddDrugSupplyCosts(int p, TICWork& W) {
  CostByLevel(p, W, W.addCasesByLevel, W.addCostByLevel, W.totAddDrugSupplyCost);
}

void ICCalcStaffMinutesPerCase(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActiveOwn(p, [&](int n) {
    const auto& list = d.intervRecords[n].staffList;
    if (!list) return;
    for (const IC_TStaffObj& s : *list)
      W.staffMinutesPerCase(s.staffID, n) = s.percTreatedBy[2] / 100.0 * s.minutes[2] * s.numOfDays[2];
  });
}

void ICCalcStaffTime(int p, TICWork& W) {
  // Every staff type the health-system core holds counts, the planner's own types beyond the twelve
  // defaults included; a type the core does not hold is not in use.
  for (int s = 1; s <= S; ++s) {
    if (FindOQMedStaffIndex(p, static_cast<uint8_t>(s)) == 0) continue;
    ForActive(p, [&](int n) {
      const double perCase = W.staffMinutesPerCase(s, n);
      if (perCase == 0.0) return;
      for (int y = W.y0; y <= W.y1; ++y) W.staffTime(s, y) += perCase * W.casesCovered(n, y);
    });
  }
}

void ICCalcDrugsPerCase(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActiveOwn(p, [&](int n) {
    const auto& list = d.intervRecords[n].ingredientList;
    if (!list) return;
    for (int l = 1; l <= L; ++l) {
      if (!IVUsesDelivChanLevel(p, n, l)) continue;
      for (const IC_TIngredientsObj& g : *list)
        W.drugsPerCase(g.ingrID, n, l) =
            g.coverage(2, l) / 100.0 * g.number(2, l) * g.timesPerDay(2, l) * g.daysPerCase(2, l);
    }
  });
}

void ICCalcDrugsRequired(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActiveOwn(p, [&](int n) {
    const auto& list = d.intervRecords[n].ingredientList;
    if (!list || list->empty()) return;  // only the list's ingredients can have units per case
    std::array<bool, G + 1> done{};
    for (const IC_TIngredientsObj& obj : *list) {
      const int g = plat::CheckRange(obj.ingrID, 1, G);
      if (done[static_cast<size_t>(g)]) continue;
      done[static_cast<size_t>(g)] = true;
      for (int l = 1; l <= L; ++l) {
        if (!IVUsesDelivChanLevel(p, n, l)) continue;
        const double perCase = W.drugsPerCase(g, n, l);
        // The cases of the level, so that an intervention given at several levels counts each case once.
        for (int y = W.y0; y <= W.y1; ++y) W.drugsRequired(g, l, y) += perCase * W.casesByLevel(n, l, y);
      }
    }
  });
}

void ICCalcHospitalBedDays(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActiveOwn(p, [&](int n) {
    for (int y = W.y0; y <= W.y1; ++y)
      W.hospBedDays(n, y) = d.intervRecords[n].hospDaysPerCase[2] * W.casesCovered(n, y);
  });
  SumOfParts(p, W, W.hospBedDays);
}

void ICCalcOutpatientVisits(int p, TICWork& W) {
  const TICData& d = ICData(p);
  ForActiveOwn(p, [&](int n) {
    for (int l = 1; l <= L; ++l) {
      if (!IVUsesDelivChanLevel(p, n, l)) continue;
      for (int y = W.y0; y <= W.y1; ++y)
        W.visitsByLevel(n, l, y) = d.intervRecords[n].visitsPerCase[2] * W.casesByLevel(n, l, y);
    }
  });
  SumOfParts(p, W, W.visitsByLevel);
}

// ---- Projection, results, driver

bool ICCalcProjection(int p, TICWork& W) {
  try {
    SetStatusBarProgress(0);
    W.Clear();
    W.y0 = GetOQFirstYrOXAIndex(p);
    W.y1 = GetOQFinalYrCostingIndex(p);
    if (W.y0 < 1 || W.y1 < W.y0 || W.y1 > IC_MaxYears)
      throw plat::ERangeError("The final costing year lies before the first year of analysis");
    // The cost per case of an intervention with ingredients follows from them: made here, no result
    // depends on whether the cost-per-case editor has been opened.
    ICCalcCostPerCase(p);
    ICCalcDelivChanShares(p, W);
    ICCalcHouseholds(p, W);
    ICAdjustPopInNeedForPrevention(p, W);
    ICCalcCasesCovered(p, W);
    SetStatusBarProgress(25);
    ICCalcCasesByLevel(p, W);
    ICCalcAddCases(p, W);
    ICCalcAddCasesByLevel(p, W);
    ICCalcDrugSupplyCosts(p, W);
    SetStatusBarProgress(50);
    ICCalcAddDrugSupplyCosts(p, W);
    ICCalcStaffMinutesPerCase(p, W);
    ICCalcStaffTime(p, W);
    ICCalcDrugsPerCase(p, W);
    SetStatusBarProgress(75);
    ICCalcDrugsRequired(p, W);
    ICCalcHospitalBedDays(p, W);
    ICCalcOutpatientVisits(p, W);
    SetICProjectionValid(p, true);
    SetStatusBarProgress(100);
    return true;
  } catch (const std::exception&) {
    GBMessageDlg(GBFailureOf({p}, GetStr(2552)), GetStr(1360), GB_mkOk);
    return false;
  }
}

void StoreICResults(int p, const TICWork& W) {
  TICData& d = ICData(p);
  for (int n = 1; n <= N; ++n) {
    if (!Active(p, n)) continue;
    for (int y = W.y0; y <= W.y1; ++y) {
      for (int l = 1; l <= L; ++l) {
        d.numCasesCovered(n, l, y) = W.casesByLevel(n, l, y);
        d.addNumCasesCovered(n, l, y) = W.addCasesByLevel(n, l, y);
        d.drugSupplyCosts(n, l, y) = W.costByLevel(n, l, y);
        d.addDrugSupplyCosts(n, l, y) = W.addCostByLevel(n, l, y);
        d.totOutpatientVisits(n, l, y) = W.visitsByLevel(n, l, y);
      }
      d.totHospitalBedDays(n, y) = W.hospBedDays(n, y);
    }
  }
  for (int l = 1; l <= L; ++l)
    for (int g = 1; g <= G; ++g)
      for (int y = W.y0; y <= W.y1; ++y) d.totDrugsReq(g, l, y) = W.drugsRequired(g, l, y);
  for (int s = 1; s <= S; ++s)
    for (int y = W.y0; y <= W.y1; ++y) d.totStaffTimeReq(s, y) = W.staffTime(s, y);
}

void ICCalcCostPerCase(int p, plat::Array<IC_TIntervRec>& recs, const std::function<double(int)>& unitCost) {
  ForActiveOwn(p, [&](int n) {
    IC_TIntervRec& rec = recs[n];
    if (!rec.ingredientList || rec.ingredientList->empty()) return;
    for (int l = 1; l <= L; ++l) {
      if (!IVUsesDelivChanLevel(p, n, l)) continue;
      double sum = 0.0;
      for (const IC_TIngredientsObj& g : *rec.ingredientList)
        sum += g.coverage(2, l) / 100.0 * g.number(2, l) * g.timesPerDay(2, l) * g.daysPerCase(2, l) *
               unitCost(g.ingrID);
      rec.costPerCase(2, l) = sum;
    }
  });
}

void ICCalcCostPerCase(int p) {
  TICData& d = ICData(p);
  // An ingredient without an entry in the price table costs nothing.
  ICCalcCostPerCase(p, d.intervRecords, [p](int i) {
    return i >= 1 && i <= IC_NumIngredients ? GetICIngredientUnitCost(p, 2, i) : 0.0;
  });
}

bool ICCalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  struct TRunning {
    TRunning() { SetGBModuleCalcBit(GB_ModInterventionCosting, true); }
    ~TRunning() { SetGBModuleCalcBit(GB_ModInterventionCosting, false); }
  } running;
  GetGBFPUMask();
  if (!force) {
    if (IC_QMAllProjectionsValid() && ICAllProjectionsValid()) return true;
    if (!GBMayRecalculate()) return true;
  }
  GB_TStatusScope status(GetStr(2553), true);
  // One failed projection makes the whole answer false; the others are still calculated.
  bool result = true;
  auto work = std::make_unique<TICWork>();
  const int count = ICCountProjections();
  for (int p = 1; p <= count; ++p) {
    const bool wasValid = GetICProjectionValid(p);
    // The population, births and family-planning values read are those of the current inputs: a
    // demography changed since its last calculation is calculated first.
    bool ok = IC_QMCalcDriver(p) && ICCalcProjection(p, *work);
    if (ok) {
      try {
        StoreICResults(p, *work);
      } catch (const std::exception&) {
        GBMessageDlg(GBFailureOf({p}, GetStr(2552)), GetStr(1360), GB_mkOk);
        SetICProjectionValid(p, false);
        ok = false;
      }
    }
    if (ok)
      NoteGBCalculated(GB_ModInterventionCosting, p, wasValid);
    else
      NoteGBCalcFailed(GB_ModInterventionCosting, p);
    result = result && ok;
  }
  SetStatusBarProgress(0);
  return result;
}
