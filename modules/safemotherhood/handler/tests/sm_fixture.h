#pragma once
// Test support of the safe-motherhood module: the demography module's test folder (real module table
// installed and initialised, scripted presenter, recording status bar) with the shipped sm/ country tables
// and texts up to 4300, and new projections with safe motherhood made the way the projection manager makes
// them. A "usable" projection has the edited MNPI items of its country copied from the shipped table.

#include <string>

#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/safemotherhood/data/sm_data.h"

namespace smtest {

using qmmoduletest::T;

class SMTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    testsupport::CopyShippedFolder(ProgramDir(), "sm");
  }

  // A new projection first..final with the demography and safe motherhood; answers its slot.
  int NewSM(const std::string& name = "A", int first = 2000, int final = 2030) {
    return NewProjection(name, first, final, {GB_ModSafeMotherhood});
  }
  // Copies the shipped MNPI items of the projection's country into its edited items.
  static void MakeUsable(int p) {
    TSMData& d = SMData(p);
    for (int i = 1; i <= SM_NumMNPI; ++i) d.MNPIMMRSEEditData[i] = d.MNPI99Data(d.MNPICountryID + 1, i);
  }
  GB_TModuleMsg Send(int code, int p, void* data = nullptr) {
    return qmmoduletest::SendToModule(GB_ModSafeMotherhood, code, p, data);
  }
};

}  // namespace smtest
