#pragma once
// Test support for the AIDS-impact module: the demography module's test folder (numbered dictionary,
// settings object, scripted presenter that fails the test on any dialog it was not told to expect,
// recording status bar, the real module table installed and initialised) with the shipped demography files
// in qm/, so the HIV part runs on real patterns. Projections are opened the way the projection manager
// does, through the router.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/handler/zr_module.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"

namespace zrmoduletest {

using qmmoduletest::T;

class ZRModuleTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
  }
  void TearDown() override {
    SetZRModuleUIHooks({});
    QMModuleTest::TearDown();
  }

  // A country of about 10 million people: mortality and fertility falling over 70 years, a model
  // fertility pattern and life table. With an epidemic, the incidence of adults rises to about 1.5 % in
  // year 16 and falls, and treatment of those in need scales up from year 21. Inputs are rounded to two
  // decimals, as a planner would enter them.
  static double Rounded(double v) { return std::round(v * 100) / 100; }
  static void FillInputs(int p, bool epidemic) {
    SetQMLifeTableNum(p, 5);
    SetQMASFRNum(p, 4);
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
      const double f = std::min(1.0, (t - 1) / 70.0);
      SetQMLE(p, t, 1, Rounded(50 + 22 * f));
      SetQMLE(p, t, 2, Rounded(53 + 24 * f));
      SetQMTFR(p, t, Rounded(6 - 3.8 * f));
    }
    for (int s = 1; s <= 2; ++s) {
      double total = 0;
      for (int g = 1; g <= 17; ++g) {
        const double v = 1.0e6 * std::pow(0.85, g - 1) * (s == 1 ? 1.0 : 1.02);
        SetQMPop(p, 1, 0, s, g, v);
        total += v;
      }
      SetQMPop(p, 1, 0, s, 0, total);
    }
    for (int g = 0; g <= 17; ++g) SetQMPop(p, 1, 0, 0, g, GetQMPop(p, 1, 0, 1, g) + GetQMPop(p, 1, 0, 2, g));
    SetQMPrevIncID(p, 1);
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) {
      const double x = t;
      SetQMIncidenceInput(p, t, epidemic ? Rounded(1.5 * x / 16 * std::exp(1 - x / 16)) : 0);
      SetQMHAART(p, t, std::min(80.0, std::max(0.0, 4 * (x - 21))));
      SetQMHAARTPerNum(p, t, 1);
    }
    SetQMDataChanged(p, true);
  }
};

}  // namespace zrmoduletest
