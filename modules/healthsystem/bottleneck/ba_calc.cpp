/*
 * Turns the stored inputs of a bottleneck analysis into total coverage frontiers. BACalcDriver
 * takes the projections one after another: level shares and child-survival baselines are
 * refreshed, channels with a tracer go through the frontier model, and each intervention's channel
 * coverages are combined by level into one fraction. Those fractions wait in a work array shared
 * by all projections, so one projection's values must be stored before the next is calculated.
 */
#include "modules/healthsystem/bottleneck/ba_calc.h"

#include <algorithm>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/array.h"
#include "platform/core/errors.h"

namespace {

plat::Array<double>& Work() {
  static plat::Array<double> work{1, BA_NumInterventions, 0.0};
  return work;
}

// Removes the module from the running calculations on every way out.
class TCalcBitScope {
public:
  TCalcBitScope() {
    SetGBModuleCalcBit(GB_ModBottleneck, true);
    GetGBFPUMask();
  }
  ~TCalcBitScope() { SetGBModuleCalcBit(GB_ModBottleneck, false); }
  TCalcBitScope(const TCalcBitScope&) = delete;
  TCalcBitScope& operator=(const TCalcBitScope&) = delete;
};

void ShowCalcError(int p) {
  GBMessageDlg(GBFailureOf({p}, GetStr(2185)), GetStr(1360), GB_mkOk);
}

}  // namespace

void CalcBAChannelFrontiers(bool natTargetMode, BA_TChannelModel& m) {
  auto& B = m.B;
  auto& T = m.T;
  auto& F = m.F;
  if (natTargetMode) {
    // Indicator 7 takes the target even when its baseline is higher; the others never fall below
    // their baseline.
    for (int k : BA_UsedIndicators) F[k] = k == 7 ? m.N : std::max(m.N, B[k]);
    for (int k : BA_UsedIndicators) {
      // T is the rise relative to the baseline: B = 40 and F = 60 give 100 * 20 / 40 = 50. The
      // zero-baseline case must come before the division.
      if (B[k] >= F[k])
        T[k] = 0;
      else if (k == 5 && F[5] >= std::min({F[1], F[2], F[3]}))
        T[k] = 0;
      else if (B[k] == 0)
        T[k] = 0;
      else
        T[k] = 100 * (F[k] - B[k]) / B[k];
    }
    return;
  }
  for (int k : BA_UsedIndicators) T[k] = m.R[k][1] + m.R[k][2] + m.R[k][3] + m.R[k][4];
  // Here T is the share of the gap up to 100 that is closed: B = 40 and T = 50 give 0.6 * 0.5 +
  // 0.4, so F = 70.
  for (int k = 1; k <= 3; ++k) F[k] = ((1 - B[k] / 100) * (T[k] / 100) + B[k] / 100) * 100;
  const double lowest = std::min({B[1], B[2], B[3]});
  const double x = std::max(lowest, B[5]);
  const double y = std::min({F[1], F[2], F[3]});
  // The ceiling of indicator 5 is at least B[5], so its gap is not negative. With lowest baseline
  // 40, lowest frontier 70, B[5] = 30 and T[5] = 50, z is 70 and F[5] is 30 + 40 * 0.5 = 50.
  const double z = std::max(y, x);
  const double w5 = (z / 100 - B[5] / 100) * (T[5] / 100) + B[5] / 100;
  F[5] = std::min(w5 * 100, z);
  // Indicator 6 is capped by F[5] and 7 by F[6], hence the ascending order. A baseline above the
  // previous frontier is cut down to it.
  for (int k = 6; k <= 7; ++k) {
    const double P = F[k - 1];
    const double w = (P / 100 - B[k] / 100) * (T[k] / 100) + B[k] / 100;
    F[k] = std::min(w * 100, P);
  }
}

void BARecalcChannel(int p, int c) {
  const int tracer = GetBATracerIntID(p, c, 2);
  if (tracer == 0) return;
  // Must precede the model, which reads this value back as B[7].
  SetBATracerBaseCoverage(p, c, 7, GetBABaseCoverage(p, tracer));
  BACalcStoredChannel(p, c);
}

void BACalcStoredChannel(int p, int c) {
  BA_TChannelModel m;
  for (int k : BA_UsedIndicators) {
    m.B[k] = GetBATracerBaseCoverage(p, c, k);
    for (int l = 1; l <= BA_NumLines; ++l) m.R[k][l] = GetBABottReduction(p, c, k, l);
  }
  // The stored frontier 7 doubles as the target input. National-target mode writes the same value
  // back; reduction mode ignores N and overwrites the field with its result.
  m.N = GetBAFrontier(p, c, 7);
  CalcBAChannelFrontiers(GetBANatTargetDataAvail(p), m);
  for (int k : BA_UsedIndicators) {
    SetBATotBottReduction(p, c, k, m.T[k]);
    SetBAFrontier(p, c, k, m.F[k]);
  }
}

void BATakeStartingLevelShares(int p) {
  for (int i = 1; i <= BA_NumInterventions; ++i) {
    if (!GetIVActive(p, i)) continue;
    // Shares already entered come back unchanged, so repeated calculations do not alter them.
    const auto shares = BAStartingLevelShares(p, i);
    for (int L = 1; L <= BA_NumLevels; ++L)
      if (IVUsesDelivChanLevel(p, i, L)) SetBADelivChanLevCoverage(p, i, L, shares[static_cast<size_t>(L)]);
  }
}

void BATakeChildSurvivalBaselines(int p) {
  if (!BAGetCSHoldsCoverage(p)) return;
  const int base = BAGetCSImpactBYIndex(p);
  for (int i = 1; i <= BA_NumInterventions; ++i)
    if (GetIVActive(p, i)) SetBABaseCoverage(p, i, BAGetCSCoverage(p, i, base));
  // Only after all baselines are set, because a channel's tracer can be any intervention.
  for (int c = 1; c <= BA_NumChannels; ++c) BARecalcChannel(p, c);
}

double BAChannelCoverage(int p, int i, int c) {
  double S = 0;
  for (int k = 1; k <= BA_NumIndicators; ++k) S += GetBATotBottReduction(p, c, k) / 100;
  const double F7 = GetBAFrontier(p, c, 7) / 100;
  const int L = GetDelivChanLevel(c);
  const double LC = GetBADelivChanLevCoverage(p, i, L);
  if (LC == 0) return 0;
  // The coverage of the intervention through the channel, not yet weighted by the level's share: the total
  // frontier weights each level once. Weighting here too would give an intervention that no channel raises
  // the baseline times the sum of the squared shares instead of its baseline.
  const double T = GetBABaseCoverage(p, i) / 100;
  if (S == 0) return T;
  // A positive total never lowers coverage; a negative one can. With T = 0.5 and F7 = 0.4, S > 0
  // gives 0.5, while S < 0 gives 0.4 for an active intervention.
  if (S > 0 && T > F7) return T;
  return GetIVActive(p, i) ? F7 : T;
}

void CalcBACoverageFrontiers(int p) {
  for (int i = 1; i <= BA_NumInterventions; ++i) {
    double sum = 0;
    for (int L = 1; L <= BA_NumLevels; ++L) {
      int first = 0, last = -1;
      GetDelivChanRange(L, first, last);
      double s = 0, a = 0;
      // The last channel of the level that delivers the intervention gives the level's coverage.
      for (int j = first; j <= last; ++j) {
        if (GetOQIVDelivChan(p, i, j) == 0) continue;
        s = GetBADelivChanLevCoverage(p, i, L) / 100;
        a = BAChannelCoverage(p, i, j);
      }
      // Shares of 60 and 40 percent with coverages 0.5 and 0.7 add up to 0.3 + 0.28 = 0.58.
      sum += s * a;
    }
    Work()[i] = sum;
  }
}

void StoreBACoverageFrontiers(int p) {
  for (int i = 1; i <= BA_NumInterventions; ++i) SetBATotCoverageFrontier(p, i, Work()[i] * 100);
}

void ClearBACoverageWork() {
  for (int i = 1; i <= BA_NumInterventions; ++i) Work()[i] = 0;
}

double GetBAFrontierWork(int i) {
  return Work()[i];
}

bool CalcBAProjection(int p) {
  try {
    BATakeStartingLevelShares(p);
    BATakeChildSurvivalBaselines(p);
    ClearBACoverageWork();
    CalcBACoverageFrontiers(p);
    SetStatusBarProgress(100);
    return true;
  } catch (const plat::EError&) {
    ShowCalcError(p);
    return false;
  }
}

bool BACalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  TCalcBitScope calcBit;
  bool calculate = force;
  if (!force) {
    if (BAQMAllProjectionsValid() && AllBAProjectionsValid()) return true;
    calculate = GBMayRecalculate();
  }
  if (!calculate) return true;
  GB_TStatusScope status(GetStr(2186), true);
  bool all = true;
  for (int b = 1; b <= GetNumBAData(); ++b) {
    // Read before the flag is cleared, since the success note below needs the earlier state.
    const bool wasValid = GetBAProjectionValid(b);
    // A projection is valid only once its frontiers are stored from demography results that are current.
    SetBAProjectionValid(b, false);
    // The demography runs only if the frontiers succeeded, and while the work array still holds
    // them: nothing it calls may overwrite that array before the store below.
    bool ok = CalcBAProjection(b) && BAQMCalcDriver(b);
    if (ok) {
      try {
        StoreBACoverageFrontiers(b);
        SetBAProjectionValid(b, true);
      } catch (const plat::EError&) {
        ShowCalcError(b);
        ok = false;
      }
    }
    if (ok)
      NoteGBCalculated(GB_ModBottleneck, b, wasValid);
    else
      NoteGBCalcFailed(GB_ModBottleneck, b);
    // A failed projection does not stop the remaining ones.
    all = all && ok;
  }
  SetStatusBarProgress(0);
  return all;
}
