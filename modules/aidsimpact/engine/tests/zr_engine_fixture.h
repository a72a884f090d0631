#pragma once
// Test support for the AIDS-impact calculation: the demography engine's temporary program folder (empty
// pattern files, the law life table, numbered dictionary, settings object), AIDS-impact slots and the
// indicator table, a scripted presenter that fails the test on any dialog it was not told to expect and
// a recording status bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/engine/tests/engine_fixture.h"
#include "platform/core/fpu.h"

namespace zrtest {

// Text n of the numbered dictionary.
inline std::string T(int n) {
  return "#" + std::to_string(n);
}

class ZREngineTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteLawLifeTable();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    SetGBStatusBar(&status_);
    InitZRDataSlots();
    InitZRIndicatorTable();
    plat::ClearFpFaults();
  }
  void TearDown() override {
    FreeAllZRData();
    scoped_.reset();
    presenter_.reset();  // reports expectations left over
    SetGBStatusBar(nullptr);
    plat::ClearFpFaults();
    EngineTest::TearDown();
  }

  // A demography projection in slot p over first..final, calculated (no HIV part), with AIDS-impact data.
  void MakeCalculated(int p, int first, int final, double lifeExpectancy = 0) {
    TQMData& d = MakeProjection(p, first, final);
    if (lifeExpectancy > 0)
      for (int t = 1; t <= 101; ++t) d.LE(t, 1) = d.LE(t, 2) = lifeExpectancy;
    ASSERT_TRUE(QMProjectSingleYear(p));
    SetQMProjectionValid(p, true);
    CreateZRData(p, first, final, "");
  }

  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  GB_TRecordingStatusSink status_;
};

}  // namespace zrtest
