// The 23 steps of one projection's lives-saved calculation, in their order.

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/calc/cs_calc.h"
#include "platform/core/fpu.h"

namespace {

// A step that raised a floating-point fault ends the calculation.
void Checkpoint() {
  plat::CheckFpFaults(GetStr(138));
}

}  // namespace

void CSRunCalcSteps(TCSWork& W) {
  SetStatusBarProgress(0);
  W.Reset();
  const TCSData& d = W.D;
  void (*const first[])(TCSWork&) = {
      CSCheckDecreasingCoverage, CSCalcVaccEffAtCov, CSCalcCovDiff45, CSCalcEffEfficacy, CSCalcExposureRisk,
      CSCalcBreastfeeding,       CSCalcIUGR,         CSCalcWasting,   CSCalcStunting,    CSCalcBFRiskTable,
      CSCalcIUGRRiskTable};
  for (auto step : first) {
    step(W);
    Checkpoint();
  }
  SetStatusBarProgress(25);
  CSCalcStuntingMortRed(W);
  Checkpoint();
  CSCalcStuntingShares(W);
  Checkpoint();
  SetStatusBarProgress(40);
  CSCalcAvertedFractions(W);
  Checkpoint();
  CSAttributeAverted(W);
  Checkpoint();
  // The result of the fit is not needed: the rates follow from the curve as fitted.
  CSFitBaselineCurve(W, d.BaselineMort[1], d.BaselineMort[2], d.BaselineMort[3]);
  Checkpoint();
  SetStatusBarProgress(55);
  CSCalcMatAverted(W);
  Checkpoint();
  CSAttributeMatAverted(W);
  Checkpoint();
  SetStatusBarProgress(75);
  for (auto step : {CSCalcAgeMortRed, CSFitYearCurves, CSCalcDeathShares, CSCalcMortalityRates}) {
    step(W);
    Checkpoint();
  }
  CSRankInterventions(W.P);
  Checkpoint();
}
