#pragma once
// Saved projections with the demography and AIDS-impact modules in the documents folder, for the scenario
// generator's tests, on the demography module's test environment (every dialog must be expected).

#include <string>

#include "framework/projection_file.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "tools/scenario/sg_data.h"

namespace sgtest {

using qmmoduletest::T;

class SGTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    InitSGData();
  }
  void TearDown() override {
    FreeSGData();
    QMModuleTest::TearDown();
  }
  // Saves projection `name` (demography and AIDS impact) over first..final, after `fill` has set its
  // inputs in slot 1, and closes it. Answers the projection file.
  template <class Fill>
  std::string SavedProjection(const std::string& name, int first, int final, Fill fill) {
    const int p = NewProjection(name, first, final, {GB_ModAIDSImpact});
    FillInputs(p);
    fill(p);
    EXPECT_TRUE(SaveProjection(p));
    CloseAllProjections();
    return Doc(name + ".PJN");
  }
  std::string SavedProjection(const std::string& name, int first, int final) {
    return SavedProjection(name, first, final, [](int) {});
  }
  // Opens projection file F as projection 1 (nothing else open).
  void Open(const std::string& F) {
    ASSERT_EQ(GetGBFinalProj(), 0);
    ASSERT_TRUE(ReadProjectionFile(F));
    ASSERT_EQ(GetGBFinalProj(), 1);
  }
  // Chooses the projections for input-sheet mode.
  static void Choose(std::initializer_list<std::string> files) {
    TSGData& d = SGData();
    d.PrjList.assign(files.begin(), files.end());
    d.NumPrj = static_cast<uint8_t>(d.PrjList.size());
  }
};

}  // namespace sgtest
