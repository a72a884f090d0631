#pragma once
// Hand-filled population-impact projections for the display logic: slots 1..n over the years given, each
// with a demography whose total population in year position y is 1000 p + y (scale factor 1) and sector
// inputs set by the test; projection p is titled "Projection p" in file "Pp.PJN". The loaded dictionary has
// the calculations' layout; health's sixth indicator (spending: input 6 times the population) shows one
// decimal. Texts come from the numbered dictionary (text n reads "#n").

#include <string>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/populationimpact/engine/tests/xw_qm_fixture.h"
#include "modules/populationimpact/data/xw_chart_options.h"

namespace xwtest {

class XWDisplayTest : public XWWithDemographyTest {
protected:
  void SetUp() override {
    XWWithDemographyTest::SetUp();
    TDctSpec spec = CalculationSpec(false);
    spec.sectors[2].inds[5].rdec = 1;
    ASSERT_TRUE(LoadXWDct(WriteDct("XW/XWDATA.DCT", spec)));
    // Every display starts from the choices of a program just started.
    SetXWChartOptions({});
    ResetXWChartOptions();
  }

  // Opens n projections of first..final; health spending per person `spending` in every year.
  void Open(int n, int first, int final, float spending = 2300) {
    FreeAllXWData();
    FreeAllQMData();
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    SetGBFinalProj(n);
    for (int p = 1; p <= n; ++p) {
      ASSERT_TRUE(CreateQMData(p));
      SetQMYears(p, first, final, "");
      SetQMSingleYearProjection(p, true);
      SetQMScaler(p, 1);
      ASSERT_TRUE(CreateXWData(p, first, final, ""));
      for (int y = 1; y <= final - first + 1; ++y) {
        SetQMPop(p, y, 0, 0, 0, 1000.0 * p + y);
        SetXWVarData(p, 3, 6, y, spending);
      }
      SetGBPrjFile(p, {"/projections/P" + std::to_string(p) + ".PJN", "Projection " + std::to_string(p)});
    }
  }
};

}  // namespace xwtest
