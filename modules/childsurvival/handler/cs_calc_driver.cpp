#include "modules/childsurvival/handler/cs_calc_driver.h"

#include <exception>
#include <memory>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/childsurvival/calc/cs_exchange.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "platform/core/finite.h"
#include "platform/core/fpu.h"

namespace {

// Child survival stands in the set of running calculations for as long as the entry runs.
class RunningMark {
public:
  RunningMark() { SetGBModuleCalcBit(GB_ModChildSurvival, true); }
  ~RunningMark() { SetGBModuleCalcBit(GB_ModChildSurvival, false); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

// The user sees message 138; the log keeps the cause.
void ReportFailure(int P, const std::exception_ptr& e) {
  ReportGBCalcFailure(GB_ModChildSurvival, P, e, GetStr(138), GetStr(1360));
}

// A demography run that failed has reported it; its floating-point faults are not ours.
bool RunDemography(int P) {
  const bool ok = CSRunQMCalc(P);
  plat::ClearFpFaults();
  return ok;
}

// The cause shares the calculation starts from: with AIDS impact active the AIDS share comes from the
// demography, calculated first when it is out of date or the share was asked for again.
void PrepareCauseShares(int q) {
  if (CSAidsModuleActive() && (!CSQMAllProjectionsValid() || GetCSAdjustDeathsbyCause(q))) {
    CSInterpolateQMLifeTables(q);
    if (RunDemography(q)) CSSetAidsCauseShare(q);
  } else {
    CSRecalcCauseShares(q);
  }
}

// The demography adjusted to the results and calculated on them, then the results that need its deaths.
bool CompleteAgainstDemography(TCSWork& W) {
  const int q = W.P;
  try {
    CSAdjustQMLifeExpectancy(W);
    CSAdjustQMChildSurvival(W);
    plat::CheckFpFaults(GetStr(138));
    const bool ok = CSAidsModuleActive() ? CSCalcAidsDeathsAverted(W) : RunDemography(q);
    if (!ok) return false;
    CSCalcDeathsTotals(W);
    CSCalcMatResults(W);
    CSCalcResultsByCause(W);
    CSStoreSequentialResults(W);
    // The ranking shares the deaths prevented by intervention, which only now are those of this run.
    CSRankInterventions(q);
    plat::CheckFpFaults(GetStr(138));
    return true;
  } catch (...) {
    ReportFailure(q, std::current_exception());
    return false;
  }
}

// A failed calculation may have left infinities or values that are not numbers in projection q's data: they
// are set to 0, so a save after the failure still works. The results stay marked as not calculated. Every
// real of the data object is looked at, inputs too: a value that is not finite is wrong wherever it stands.
void ClearNonFiniteValues(int q) {
  if (q < 1 || q > GB_MaxProjections || !CSDataExists(q)) return;
  TCSData& d = CSData(q);
  plat::ClearNonFinite(
      d.HealthStatus, d.Stunting, d.Wasting, d.DiarIncidence, d.Efficacy, d.RelEfficacy, d.BaselineMort,
      d.BreastfeedPrev, d.PerCapitaInc, d.PercDeathsByCause, d.Coverage, d.MaxTargetCoverage,
      d.CoverageScaleUpPercent, d.CalcdTargetCoverage, d.DelivModeDist, d.RelRisksStunting, d.RelRisksWasting,
      d.CompFeedStunting, d.ImpactsOnStunting, d.ImpactsOnWasting, d.ImpactBFImprovement, d.DiarrIncReduction,
      d.RelRisksDiarrhea, d.ImpactBFOnMort, d.RelRisksIUGR_LBW, d.ImpactsIUGR_LBW, d.VaccineEff,
      d.MatEfficacy, d.PercMatDeathsByCause, d.MatMortRatio, d.PercPregEndAbort, d.AbortIncRatio, d.PopInNeed,
      d.UnitCost, d.ResultsArray, d.PercDeathsAvtdSeqP, d.PercDeathsAvtdSeq, d.Deaths, d.DeathsPrevented,
      d.StuntingAfterInterventions, d.MedianHeightLength, d.DeathsByYear, d.DeathsByCauseResults,
      d.DeathsPreventedResults, d.DeathsPrevByInter, d.BFPrevalenceResult, d.DiarrheaIncResult, d.IUGRResult,
      d.calculatedMortRates, d.MatMortRatioResult, d.MatDeaths, d.MatDeathsPrev, d.NumAbortions,
      d.MatDeathsByCauseResults, d.MatDeathsPrevByCause, d.MatDeathsPrevByInter, d.redMortByIntervResults,
      d.survivalRate, d.MR);
}

bool RunProjection(int q) {
  const bool wasValid = GetCSProjectionValid(q);
  // Results being replaced are not valid until the whole calculation has succeeded.
  SetCSProjectionValid(q, false);
  plat::ClearFpFaults();
  const auto W = std::make_unique<TCSWork>(q);
  try {
    PrepareCauseShares(q);
    plat::CheckFpFaults(GetStr(138));
  } catch (...) {
    ReportFailure(q, std::current_exception());
    return false;
  }
  if (!CSCalcProjection(*W) || !CompleteAgainstDemography(*W)) return false;
  SetCSProjectionValid(q, true);
  // The demography was calculated again on the results, in runs of its own that may have been detached
  // (and then said nothing): what shows it has new numbers too.
  NoteGBCalculated(GB_ModDemography, q, wasValid);
  NoteGBCalculated(GB_ModChildSurvival, q, wasValid);
  return true;
}

bool CalculateProjection(int q) {
  if (RunProjection(q)) return true;
  ClearNonFiniteValues(q);
  return false;
}

}  // namespace

bool CSCalcProjection(TCSWork& W) {
  try {
    CSRunCalcSteps(W);
    SetStatusBarProgress(100);
    return true;
  } catch (...) {
    ReportFailure(W.P, std::current_exception());
    return false;
  }
}

bool CSCalcLivesSaved(bool Force, uint8_t P) {
  GB_TCalcRun calculation(Force);
  RunningMark running;
  RestoreGBFPUMask();
  if (!Force) {
    if (CSQMAllProjectionsValid() && CSAllProjectionsValid()) return true;
    if (!GBMayRecalculate()) return true;
  }
  const int first = P != 0 ? P : 1;
  const int last = P != 0 ? (CSDataExists(P) ? P : 0) : CSCountProjections();
  if (first > last) return true;
  GB_TStatusScope busy(GetStr(2305), true);
  bool result = true;
  for (int q = first; q <= last; ++q)
    if (!CalculateProjection(q)) result = false;  // the others are still calculated
  return result;
}
