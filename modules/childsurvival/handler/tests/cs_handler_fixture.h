#pragma once
// Test support of the child-survival handler, calculation entry and export: the demography module's test
// folder (law life table, real module table installed and initialised, scripted presenter, recording
// status bar) with the shipped intervention-list and child-survival tables, the clock
// in 2010, and projections made the way the projection manager makes them, with a country of the
// child-survival table and the demography's constant test inputs.

#include <memory>
#include <string>

#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/childsurvival/handler/cs_module.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/clock.h"

namespace cshandlertest {

using qmmoduletest::T;

class CSHandlerTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir()));
    for (const char* folder : {"IV", "CS"}) testsupport::CopyShippedFolder(ProgramDir(), folder);
    clock_ = std::make_unique<plat::ScopedFixedClock>(plat::DateTime{2010, 6, 1});
  }
  void TearDown() override {
    SetCSModuleUIHooks({});
    QMModuleTest::TearDown();
    clock_.reset();
  }

  // A new projection 2000-2030 (coverage base year 2003) with the demography, child survival of that
  // country (0: none) and, when asked, AIDS impact; the demography's inputs filled. Answers its slot.
  int NewCSProjection(const std::string& name, int country = 2001, bool aids = false) {
    SetGBTarnquilData(GB_TTarnquilData{country, 2, 2, false});
    const int p = aids ? NewProjection(name, 2000, 2030, {GB_ModAIDSImpact, GB_ModChildSurvival})
                       : NewProjection(name, 2000, 2030, {GB_ModChildSurvival});
    FillInputs(p);
    return p;
  }
  GB_TModuleMsg Send(int code, int p, void* data = nullptr) {
    return qmmoduletest::SendToModule(GB_ModChildSurvival, code, p, data);
  }

  std::unique_ptr<plat::ScopedFixedClock> clock_;
};

}  // namespace cshandlertest
