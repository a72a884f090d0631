/*
 * Turns a projection's GDP, baseline percentages and scenario assumptions into the yearly
 * fiscal-space series. The driver goes through the projections one by one: it secures the
 * demography, fills the single shared work area from the projection's data, then copies that area
 * back into the projection and marks it valid. Because every projection uses the same work area,
 * storing must follow the calculation of the same projection before the next one starts.
 * Population and demography are reached through a replaceable set of links.
 */
#include "modules/healthsystem/fiscalspace/fs_calc.h"

#include <string>
#include <utility>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "platform/core/errors.h"

namespace {

// Built with the defaults on first use; SetFSLinks replaces the whole set, so a caller that wants
// to change one link starts from a copy of the current ones.
FS_TLinks& Links() {
  static FS_TLinks links = FSDefaultLinks();
  return links;
}

// Removes the module from the running calculations on every way out.
class TCalcBitScope {
public:
  TCalcBitScope() {
    SetGBModuleCalcBit(GB_ModFiscalSpace, true);
    RestoreGBFPUMask();
  }
  ~TCalcBitScope() { SetGBModuleCalcBit(GB_ModFiscalSpace, false); }
  TCalcBitScope(const TCalcBitScope&) = delete;
  TCalcBitScope& operator=(const TCalcBitScope&) = delete;
};

// A straight line from a at F to b at L, built forward from F; with L = F the last value wins.
void LinearPath(plat::Array3<double>& x, int k, int s, int F, int L, double a, double b) {
  x(k, s, F) = a;
  x(k, s, L) = b;
  // The path is accumulated step by step, so L is assigned directly and excluded from the loop to
  // hit its target without rounding drift. From 15 at F to 17.5 five years later the step is 0.5,
  // giving 15.5, 16, 16.5 and 17 between.
  const double step = L > F ? (x(k, s, L) - x(k, s, F)) / (L - F) : 0.0;
  for (int t = F + 1; t <= L - 1; ++t) x(k, s, t) = x(k, s, t - 1) + step;
}

// Millions of people in year index t; a year without population cannot give per-capita values.
double Millions(int p, int t) {
  const double pop = Links().TotalPop(p, t);
  // Written as a negated comparison so that a population that is not a number is refused along
  // with zero and negative ones.
  if (!(pop > 0.0))
    throw plat::ECalcError("No population in year index " + std::to_string(t) + " of projection " +
                           std::to_string(p));
  return pop / 1000000.0;
}

// The order of the steps matters, since later rows read earlier ones: 3 needs 1 and 4, 5 needs 3
// and 6, 7 needs 8, 9 needs 10, and the health series need 5, 7 and 9.
void CalcScenario(int p, int s, int F, int L) {
  TFSWork& w = FSWork();
  auto& X = w.financial;
  auto& H = w.health;
  const TFSData& d = FSData(p);
  for (int t = F; t <= L; ++t) X(1, s, t) = FSScenarioGDP(d.GDP[t], d.IMFGDPAdjustment[s], t, F, L);
  for (int t = F; t <= L; ++t) X(2, s, t) = X(1, s, t) * 1000.0 / Millions(p, t);
  LinearPath(X, 4, s, F, L, d.govTotRevenuePercGDP, d.domestRevenPropGDP[s]);
  for (int t = F; t <= L; ++t) X(3, s, t) = X(4, s, t) / 100.0 * X(1, s, t);
  LinearPath(X, 6, s, F, L, d.govHlthExpPercTotGovExp, d.govHlthExpPropGovExp[s]);
  // The factor 1000 undoes the division made for GDP, so expenditure is in the unit of the GDP
  // series. With a GDP of 50000, revenue at 20 percent and a health share of 10 percent, row 3
  // holds 10 and this row 1000.
  for (int t = F; t <= L; ++t) X(5, s, t) = X(3, s, t) * 1000.0 * (X(6, s, t) / 100.0);
  LinearPath(X, 8, s, F, L, 100.0, d.externalAidMultiplier[s]);
  for (int t = F; t <= L; ++t)
    X(7, s, t) = (d.externalAidPercGDP / 100.0) * (X(1, s, t) * 1000.0) * (X(8, s, t) / 100.0);
  LinearPath(X, 10, s, F, L, 100.0, d.privExpendMultiplier[s]);
  for (int t = F; t <= L; ++t)
    X(9, s, t) = (d.privExpendPercGDP / 100.0) * (X(1, s, t) * 1000.0) * (X(10, s, t) / 100.0);
  for (int t = F; t <= L; ++t) H(1, 1, s, t) = X(5, s, t) + X(7, s, t) + X(9, s, t);
  for (int t = F; t <= L; ++t) H(1, 2, s, t) = H(1, 1, s, t) / Millions(p, t);
  // Increases start after F; year F itself keeps the zeros left by ClearFSWork.
  for (int t = F + 1; t <= L; ++t) {
    H(2, 1, s, t) = H(1, 1, s, t) - H(1, 1, s, F);
    H(2, 2, s, t) = H(1, 2, s, t) - H(1, 2, s, F);
    H(3, 1, s, t) = X(5, s, t) - X(5, s, F);
    // The increase in the total is divided by the population of year t, unlike H(2, 2), which
    // subtracts two per-capita values that each use their own year's population.
    H(3, 2, s, t) = (X(5, s, t) - X(5, s, F)) / Millions(p, t);
  }
}

// F and L of projection p; L before F is a range error.
void Years(int p, int& F, int& L) {
  F = GetOQFirstYrOXAIndex(p);
  L = GetOQFinalYrHealthSysIndex(p);
  if (L < F)
    throw plat::ERangeError("The final health-system year lies before the first in projection " +
                            std::to_string(p));
}

}  // namespace

FS_TLinks FSDefaultLinks() {
  FS_TLinks l;
  l.TotalPop = [](int p, int t) { return GetOQQMTotalPop(p, t); };
  l.QMAllProjectionsValid = [] { return QMAllProjectionsValid(); };
  l.QMCalcDriver = [](int p) { return QMCalcDriver(false, static_cast<uint8_t>(p)); };
  l.CountryCode = [](int p) {
    GB_TTarnquilData rec;
    GetPrjTarnquilData(p, rec);
    return static_cast<int>(rec.CountryCode);
  };
  return l;
}
void SetFSLinks(FS_TLinks links) {
  Links() = std::move(links);
}
const FS_TLinks& GetFSLinks() {
  return Links();
}

TFSWork& FSWork() {
  static TFSWork work;
  return work;
}
void ClearFSWork() {
  FSWork().financial.Fill(0.0);
  FSWork().health.Fill(0.0);
}

double FSScenarioGDP(double GDP, double adjustment, int t, int F, int L) {
  // Halfway through the period an adjustment of 110 counts for half: a GDP of 2000 gives 2000 /
  // 1000 * (1 + 0.1 * 0.5) = 2.1.
  const double share = L > F ? static_cast<double>(t - F) / (L - F) : 1.0;
  return GDP / 1000.0 * (1.0 + (adjustment / 100.0 - 1.0) * share);
}

bool CalcFSProjection(int p) {
  try {
    SetStatusBarProgress(0);
    // Clearing first keeps the figures of the projection calculated before out of this one, whose
    // year range may be shorter.
    ClearFSWork();
    int F = 0, L = 0;
    Years(p, F, L);
    for (int s = 1; s <= 3; ++s) CalcScenario(p, s, F, L);
    SetStatusBarProgress(100);
    return true;
  } catch (const std::exception&) {
    GBMessageDlg(GBFailureOf({p}, GetStr(1951)), GetStr(1360), GB_mkOk);
    return false;
  }
}

void StoreFSResults(int p) {
  const TFSWork& w = FSWork();
  int F = 0, L = 0;
  Years(p, F, L);
  for (int t = F; t <= L; ++t)
    for (int s = 1; s <= 3; ++s) {
      for (int k = 1; k <= 10; ++k) SetFSFinancialIndicData(p, k, s, t, w.financial(k, s, t));
      for (int type = 1; type <= 3; ++type)
        for (int unit = 1; unit <= 2; ++unit)
          SetFSFinancSpaceHealthIndicData(p, type, unit, s, t, w.health(type, unit, s, t));
    }
}

bool FSCalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  TCalcBitScope calcBit;
  if (!force) {
    if (Links().QMAllProjectionsValid() && AllFSProjectionsValid()) return true;
    if (!GBMayRecalculate()) return true;
  }
  GB_TStatusScope status(GetStr(1950), true);
  bool all = true;
  for (int p = 1; p <= GetFSProjCount(); ++p) {
    // Read before the results are stored, because SetFSProjectionValid below overwrites the flag
    // that NoteGBCalculated is told about.
    const bool wasValid = GetFSProjectionValid(p);
    // The demography results first: the per-capita values divide by its population.
    bool r = Links().QMCalcDriver(p) && CalcFSProjection(p);
    if (r) {
      try {
        StoreFSResults(p);
        SetFSProjectionValid(p, true);
      } catch (const std::exception&) {
        GBMessageDlg(GBFailureOf({p}, GetStr(1951)), GetStr(1360), GB_mkOk);
        r = false;
      }
    }
    if (r)
      NoteGBCalculated(GB_ModFiscalSpace, p, wasValid);
    else
      NoteGBCalcFailed(GB_ModFiscalSpace, p);
    // A failed projection does not stop the loop; the remaining ones are still calculated and only
    // the final answer turns false.
    all = r && all;
  }
  SetStatusBarProgress(0);
  return all;
}
