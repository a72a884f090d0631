// The program-areas hub: the area test before an editor opens, and the area stored on closing.

#include "modules/healthsystem/sheets/oq_pa_model.h"

#include <gtest/gtest.h>

#include "framework/router.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"

namespace {

using oqtest::T;

class OQPATest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    NewProjection(1);
    OQ_TPAHooks hooks;
    // Bottleneck is the one module reported as present, so the costing button must end in a
    // message even for a valid area.
    hooks.ModuleLanded = [](int m) { return m == GB_ModBottleneck; };
    // Adding 100 records the projection as well: projection 1 is logged as 101.
    hooks.IntervCoverage = [this](int p) { opened_.push_back(100 + p); };
    SetOQPAHooks(hooks);
    SetModuleHandler(GB_ModBottleneck, [this](GB_TModuleMsg& m) {
      if (m.Code == mcEdit) {
        opened_.push_back(GB_ModBottleneck);
        // Reads the stored area while the editor is opening, which a check after Press could not
        // tell.
        areaSeen_ = GetOQProgramArea(m.Proj);
      }
    });
  }
  void TearDown() override {
    // The hooks and the handler capture this fixture, so both are removed before it is destroyed.
    SetOQPAHooks({});
    ClearModuleHandlers();
    OQTest::TearDown();
  }
  std::vector<int> opened_;
  int areaSeen_ = 0;
};

// Costing is not present either, yet it gives text 3010 like the others, so the area test comes
// before the test for the module.
TEST_F(OQPATest, AnAreaWithoutInterventionsOpensNothing) {
  TOQPAModel m(1);
  EXPECT_EQ(m.AreaIndex, 0);
  m.AreaIndex = 1;  // area 2: every intervention is in area 1
  for (auto b : {TOQPAModel::bIntervCosting, TOQPAModel::bBottleneck, TOQPAModel::bIntervCoverage}) {
    presenter_->Expect(T(3010), 100, false, T(1360));
    EXPECT_FALSE(m.Press(b));
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(GetOQProgramArea(1), 1);
}

TEST_F(OQPATest, EditorsOpenForAnAreaWithInterventions) {
  // One intervention in area 3 is enough to pass the area test. AreaIndex counts from 0, so index
  // 2 is area 3.
  SetOQIntervProgArea(1, 4, 3);
  TOQPAModel m(1);
  m.AreaIndex = 2;
  // Bottleneck analysis opens with the old area; it becomes 3 on closing.
  EXPECT_TRUE(m.Press(TOQPAModel::bBottleneck));
  EXPECT_EQ(areaSeen_, 1);
  EXPECT_TRUE(m.Press(TOQPAModel::bIntervCoverage));
  // After both presses the stored area is already 3, although Close has not been called.
  EXPECT_EQ(GetOQProgramArea(1), 3);
  // Modules and forms not there yet say so.
  presenter_->Expect(T(3901), 100, false, T(1494));
  EXPECT_FALSE(m.Press(TOQPAModel::bIntervCosting));
  presenter_->Expect(T(3901), 100, false, T(1494));
  EXPECT_FALSE(m.Press(TOQPAModel::bPopInNeed));
  // The two refused presses leave no entry, and the order is that of the presses.
  EXPECT_EQ(opened_, (std::vector<int>{GB_ModBottleneck, 101}));
}

TEST_F(OQPATest, ClosingStoresTheAreaAndMarksTheCoreChanged) {
  TOQPAModel m(1);
  m.AreaIndex = 2;
  m.Close();
  EXPECT_EQ(GetOQProgramArea(1), 3);
  EXPECT_TRUE(GetOQDataChanged(1));
  // Without this reset, the mark from the first Close would hide whether the second one sets it.
  // The second model starts from the stored area 3, so closing it changes nothing.
  SetOQDataChanged(1, false);
  TOQPAModel same(1);
  same.Close();
  EXPECT_FALSE(GetOQDataChanged(1));
}

}  // namespace
