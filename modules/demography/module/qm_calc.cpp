#include "modules/demography/module/qm_calc.h"

#include <exception>
#include <string>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/detached_calc.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/five_year_projection.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/module/qm_regional_output.h"
#include "platform/core/finite.h"
#include "platform/core/fpu.h"

namespace {

// The last run was handed to another module, which could not calculate, and the demography was calculated
// without it.
bool QMCalculatedAlone = false;
// Calculations of a projection begun (QMCalcProjection), to tell whether a run handed to another module got
// as far as the demography.
unsigned QMProjectionAttempts = 0;

// The calendar year the projection stood at when its calculation failed; 0 outside the years.
int FailureYear(int p) {
  try {
    const int t = QMCalcYearIndex;
    if (t != 0) return GetQMFirstYear(p) + (GetQMSingleYearProjection(p) ? t - 1 : 5 * (t - 1));
  } catch (...) {
  }
  return 0;
}

// These modules calculate the demography themselves as part of their run: they put their id into the
// running set and call the driver forced, which then calculates itself instead of handing over again.
// Answers the driver of the module the run goes to now, or nullptr.
bool (*HandOver())(uint8_t) {
  const GB_TModSet running = GetGBModuleCalcSet();
  if (QMVKModuleActive() && !running.Contains(GB_ModFamilyPlanning)) return QMVKCalcDriver;
  if (QMHVModuleActive() && !running.Contains(GB_ModHIVVaccine)) return QMHVCalcDriver;
  if (QMCSModuleActive() && !running.Contains(GB_ModChildSurvival)) return QMCSCalcDriver;
  return nullptr;
}

bool AIDSImpactActiveIn(int p) {
  GB_TModRec rec;
  GetGBModRec(p, GB_ModAIDSImpact, rec);
  return rec.Status == 1;
}

// The projection itself: single-year or five-year, then the regional output, which is part of the
// calculation: it runs only on results that were calculated, and a fault in it fails the projection like
// any other. Errors pass on; false when the projection could not be calculated.
bool Project(int p) {
  // The results are replaced: those of the data file no longer stand, whatever becomes of the calculation.
  SetQMResultsAsRead(p, false);
  bool ok = true;
  if (GetQMSingleYearProjection(p))
    ok = QMProjectSingleYear(p);
  else
    QMProjectFiveYear(p);
  if (ok && AIDSImpactActiveIn(p)) {
    QMFillRegionalOutput(p);
    plat::CheckFpFaults(GetStr(500));
  }
  return ok;
}

// A calculation that stopped half-way (a fertility of 1e30 overflows) may have left infinities or values
// that are not numbers in the projection. They are set to 0, so that the projection holds nothing its data
// file could not hold and a save after the failure still works; the results are marked as not calculated
// and are calculated again before they are shown. Every real value of the data object is looked at, inputs
// too: a value that is not finite is wrong wherever it stands.
void ClearNonFiniteValues(TQMData& d) {
  for (double* v : {&d.TransmissionRate,
                    &d.BaseTransRateNoProg,
                    &d.SurvARTadultSY,
                    &d.SurvARTchildLT1Y,
                    &d.SurvARTchildFY,
                    &d.SurvARTchildSY,
                    &d.AIDStoDeath,
                    &d.PercentInfantDeathsFromAIDS,
                    &d.PercReductionFertFromHIV,
                    &d.MedDurBF,
                    &d.PropInfDyingAidsFY,
                    &d.HAARTSurv,
                    &d.HAARTEff,
                    &d.UrbanGrowthRate,
                    &d.RuralGrowthRate,
                    &d.Scaler,
                    &d.FutureART.PerRedNew,
                    &d.FutureART.PerRedTot,
                    &d.FutureART.TargetNew,
                    &d.FutureART.TargetTot})
    plat::ClearNonFinite(*v);
  plat::ClearNonFinite(
      d.HIV, d.NeedFL, d.OnFL, d.OnSL, d.UnmetNeedFL, d.NewlyNeedFL, d.HIVtoAIDS, d.ProgAIDSDeathNoART,
      d.ProgFirstTo2nd, d.Prog2ndTherAIDSDeath, d.ChildrenInfection, d.ChildrenHIVtoAIDS,
      d.Child_ProgFirstTo2nd, d.Child_Prog2ndTherAIDSDeath, d.DistOfHIV, d.PerinatalTransmission,
      d.HIVSexRatio, d.HIVTFR, d.HAART, d.HAART2ndline, d.CotrimPerNum, d.ChildARTPerNum, d.PropSurvFYART,
      d.PCR, d.PregTermAbortion, d.AdultProgPatternsDef, d.ChildProgPatternsDef, d.EffectTreatChild,
      d.PMTCTInput, d.IDUMortality, d.EPPPrevData, d.EPPBaseYrPop, d.DHSDataInput, d.DHSDataInput2,
      d.DHSDataInput3, d.IncidenceInput, d.DisHIVPreg, d.DistHIVMother, d.ProbMToCTransHIVData,
      d.ProbBFTransmission, d.ChildNeedPMTCT, d.ChildOnPMTCT, d.PopofPtPrevalence_WB, d.PropIDU_WB,
      d.AdHIVPrevalence_WB, d.ProjHIVPrevCurve_WB, d.AgeRatioPatternDefaults, d.AgeRatioIncPatternDefaults,
      d.SexRatioIncPatternDefaults, d.ChildTreatInputs, d.PrevIncid15Plus, d.AIDS, d.AIDSBirths, d.AIDSDeaths,
      d.NewInfections, d.NewInfantInfections, d.HIVPop1517, d.HIVPopUnder1, d.ChildARTNeed1To4,
      d.ChildARTNeedUnder1, d.ChildCTXNeed1To4, d.AgeHIVChildOnTreatment, d.CD4ThreshHold, d.ARTCalc,
      d.ChildARTCalc, d.ARTCalc_15Plus, d.ChildHIV, d.InfantFeeding, d.BasePop, d.LE, d.AdjLE, d.UrbanPercent,
      d.TFR, d.ASFR, d.CTASFR, d.MigrRate, d.MigrAgeDist, d.SexBirthRatio, d.BigPop, d.Pop, d.Births,
      d.Deaths, d.AidsDeathsByAge, d.DeathsByAge, d.IMR, d.CMR, d.AdultPrevalence, d.AdultDeaths, d.SurvRate,
      d.GivenMortality, d.RangesOutput, d.RegionalOutput, d.RangesLowConData, d.DemoDivOutput);
}

// A calculation that stopped on a population below 0 leaves none behind: such a cell holds 0, as an age
// group the projection shows (the results are marked as not calculated in any case).
void ClearNegativePopulation(TQMData& d) {
  const auto clear = [](auto& values) {
    for (size_t i = 0; i < values.Size(); ++i)
      if (values.Data()[i] < 0) values.Data()[i] = 0;
  };
  clear(d.Pop);
  clear(d.BigPop);
}

}  // namespace

bool QMCalcDriver(bool Force, uint8_t p) {
  GB_TCalcRun calculation(Force);
  if (!Force) {
    // Every open projection counts, also when p names one.
    if (QMAllProjectionsValid() && QMVKAllProjectionsValid() && QMCSAllProjectionsValid() &&
        QMHVAllProjectionsValid())
      return true;
    // The module that takes the run could not calculate, and nothing changed since: the demography
    // calculated without it stands, and the module is not asked again for every demography display.
    if (QMAllProjectionsValid() && QMCalculatedAlone) return true;
    if (!GBMayRecalculate()) return true;
  }

  bool (*handOff)(uint8_t) = HandOver();
  QMCalculatedAlone = false;
  if (handOff) {
    const unsigned attemptsBefore = QMProjectionAttempts;
    if (handOff(p)) return true;
    // The module has said why it could not calculate (or the user stopped it). The demography does not
    // depend on it to be shown: unless its run got as far as the demography, the demography is calculated
    // here with the inputs it has.
    QMCalculatedAlone = true;
    const bool valid = p != 0 ? GetQMProjectionValid(p) : QMAllProjectionsValid();
    // The run got as far as the demography: what it calculated stands. Where the demography itself failed,
    // it has said why, and calculating it again here would only fail the same way and say so a second time.
    if (QMProjectionAttempts != attemptsBefore) return valid;
    // Asked for results that are current, the demography that is valid stands. A forced run is asked for
    // because the caller changed the demography's inputs (child survival's life expectancy, the vaccine's
    // incidence, the scenarios of the AIDS deaths averted) or needs it calculated afresh: it calculates,
    // whatever the module that took it did.
    if (!Force && valid) return true;
  }
  return QMCalcProjections(p);
}

void QMForgetFailedHandOver() {
  QMCalculatedAlone = false;
}

bool QMCalcProjections(uint8_t p) {
  GB_TCalcRun calculation;
  GB_TStatusScope busy(GetStr(141), true);
  if (p != 0) return QMCalcProjection(p);
  bool result = true;
  const int n = QMCountProjections();
  for (int k = 1; k <= n; ++k)
    if (!QMCalcProjection(static_cast<uint8_t>(k))) result = false;  // the others are still calculated
  return result;
}

bool QMCalcProjection(uint8_t p) {
  ++QMProjectionAttempts;
  GB_TCalcRun calculation;
  const bool wasValid = GetQMProjectionValid(p);
  // Inputs outside their limits would calculate into results that look valid: the calculation is refused
  // before it starts, naming the input and its year, and the results stay marked as not calculated.
  {
    QM_TInputFault fault;
    bool refused = false;
    try {
      refused = FindQMCalcInputFault(p, fault);
    } catch (const std::exception&) {
      refused = false;  // the calculation meets and reports what the check could not read
    }
    if (refused) {
      SetQMProjectionValid(p, false);
      plat::FpFlagsGuard keep;
      const std::string text = GetStr(4890) + "\n" + QMInputFaultText(fault);
      // What shows these results no longer shows the projection's numbers.
      NoteGBCalcFailed(GB_ModDemography, p, text);
      // Refused once in this run already (a module that runs the demography more than once): said once.
      if (GBCalcFailureToldInRun(GB_ModDemography, p)) return false;
      WriteGBCalcLog(GetModuleName(GB_ModDemography), GetQMFileName(p), fault.Year, QMInputFaultText(fault));
      GBMessageDlg(GBFailureOf({p}, text), GetStr(475), GB_mkOk);
      return false;
    }
  }
  RestoreGBFPUMask();
  bool ok = false;
  std::exception_ptr cause;
  QMCalcYearIndex = 0;
  try {
    // Results being replaced are not valid until the whole calculation has succeeded.
    SetQMProjectionValid(p, false);
    ok = Project(p);
    if (ok) {
      SetQMProjectionValid(p, true);
      NoteGBCalculated(GB_ModDemography, p, wasValid);
    }
  } catch (...) {
    ok = false;
    cause = std::current_exception();
  }
  if (!ok) {
    ClearNonFiniteValues(QMData(p));
    ClearNegativePopulation(QMData(p));
    ReportGBCalcFailure(GB_ModDemography, p, cause, GetStr(500), GetStr(475), FailureYear(p));
  }
  return ok;
}

bool QMCalcDriverHandsOver() {
  return HandOver() != nullptr;
}

bool QMCalcDetached(uint8_t p) {
  GB_TDetachedCalcScope detached;
  try {
    QM_TInputFault fault;
    if (FindQMCalcInputFault(p, fault)) return false;
    plat::ClearFpFaults();
    QMCalcYearIndex = 0;
    const bool ok = Project(p);
    plat::ClearFpFaults();
    return ok;
  } catch (...) {
    plat::ClearFpFaults();
    return false;
  }
}
