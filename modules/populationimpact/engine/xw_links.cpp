/*
 * Forwards population-impact requests to the demography's routines and keeps no state; no index is
 * checked here, so range errors come from the routines called.
 */
#include "modules/populationimpact/engine/xw_links.h"

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"

float XWScaledPop(int p, int y, int area, int sex, int group) {
  return static_cast<float>(GetQMScaler(p) * GetQMPop(p, y, area, sex, group));
}

// The scaler multiplies the finished sum, so this cast rounds once for the whole age range, not
// once per age.
float XWScaledPopAges(int p, int y, int area, int sex, int firstAge, int lastAge) {
  return static_cast<float>(GetQMScaler(p) * QMSumPopAges(p, y, area, sex, firstAge, lastAge));
}

bool XWSingleYearCheck(int p) {
  return QMSingleYearOrRefuse(p, 1093);
}

bool XWDemogCalc() {
  return QMCalcDriver(false, 0);
}

std::string GetXWCurrencyName(int p) {
  return GetQMCurrencyName(p);
}

bool XWUsesUrban(int p) {
  return GetQMUseUrban(p);
}
