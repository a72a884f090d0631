/*
 * Forwards the vaccine module's demography calls through one shared table of function pointers.
 * Each wrapper looks the table up when called, so an installed replacement takes effect from the
 * next call. The two input setters do more than forward: they report a change to the demography
 * only when the value differs. The module-active check bypasses the table and asks the framework
 * directly.
 */
#include "modules/hivvaccine/engine/hv_links.h"

#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"

namespace {

HV_TDemographyLinks& Links() {
  // Built on the first call, so the table is filled before any wrapper can read it.
  static HV_TDemographyLinks links = HVRealDemography();
  return links;
}

}  // namespace

HV_TDemographyLinks HVRealDemography() {
  HV_TDemographyLinks l;
  l.Pop = GetQMPop;
  l.Deaths = GetQMDeaths;
  l.AIDSDeaths = GetQMAIDSDeaths;
  l.Scaler = GetQMScaler;
  l.SumPopAges = QMSumPopAges;
  l.SingleYearProjection = GetQMSingleYearProjection;
  l.AllProjectionsValid = QMAllProjectionsValid;
  l.CalcDriver = QMCalcDriver;
  // The demography's inputs the model hands over: a value that changes leaves the demography to be
  // calculated again.
  l.SetIncidenceInput = [](int p, int y, double percent) {
    // The comparison is exact: handing over an unchanged 0.35 returns here and leaves the
    // demography's results valid.
    if (GetQMIncidenceInput(p, y) == percent) return;
    SetQMIncidenceInput(p, y, percent);
    QMInputsChangedByModule(p);
  };
  l.SetEPPPrevAdj = [](int p, bool flag) {
    if (GetQMEPPPrevAdj(p) == flag) return;
    SetQMEPPPrevAdj(p, flag);
    QMInputsChangedByModule(p);
  };
  return l;
}

void SetHVDemographyLinks(const HV_TDemographyLinks& links) {
  // Replaces every entry at once; one left null must not be reached by a wrapper, since none
  // checks.
  Links() = links;
}

const HV_TDemographyLinks& GetHVDemographyLinks() {
  return Links();
}

bool HVZRModuleActive() {
  GB_TModRec rec;
  GetGBModRec(1, GB_ModAIDSImpact, rec);
  return rec.Status == 1;
}

bool HVQMAllProjectionsValid() {
  return Links().AllProjectionsValid();
}

bool HVQMCalcDriver(uint8_t p) {
  return Links().CalcDriver(true, p);
}

bool HVQMSingleYearCheck(int p) {
  if (Links().SingleYearProjection(p)) return true;
  GBMessageDlg(GetStr(580), GetStr(1360), GB_mkOk);
  return false;
}

float HVQMScaledPopAges(int p, int year, int area, int sex, int first, int last) {
  // Multiplied in double and narrowed once; above 16,777,216 a float no longer holds every whole
  // number.
  return static_cast<float>(Links().Scaler(p) * Links().SumPopAges(p, year, area, sex, first, last));
}

void HVSetQMIncidenceInput(int p, int year, double percent) {
  Links().SetIncidenceInput(p, year, percent);
}

void HVSetQMEPPPrevAdj(int p, bool flag) {
  Links().SetEPPPrevAdj(p, flag);
}

double HVQMPop(int p, int year, int area, int sex, int group) {
  return Links().Pop(p, year, area, sex, group);
}

double HVQMDeaths(int p, int year, int group, int sex) {
  // Group comes before sex here, the reverse of Pop; both are ints, so a swap still compiles.
  return Links().Deaths(p, year, group, sex);
}

double HVQMAIDSDeaths(int p, int year, int group, int sex) {
  return Links().AIDSDeaths(p, year, group, sex);
}
