#pragma once
// Test support of infrastructure: the health-system core's fixture (temporary program folder with the
// shipped tables and tag indexes, numbered dictionary, shared years 2010..2030, recording presenter) with
// the infrastructure module initialised, and projections with a core and infrastructure data.

#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/infrastructure/is_module.h"

namespace istest {

using oqtest::T;

class ISTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    // The demography's tables, for its data objects.
    testsupport::CopyShippedFolder(folders_->ProgramDir(), "qm");
    SendIS(mcInit, 0);
  }
  void TearDown() override {
    SendIS(mcFinalize, 0);
    for (int p = 1; p <= GB_MaxProjections; ++p) FreeQMData(p);
    OQTest::TearDown();
  }
  int SendIS(int code, int p, void* data = nullptr) {
    return oqtest::SendToModule(ISModuleHandler, GB_ModInfrastructure, code, p, data);
  }
  // Projection p with a core (configuration entered) and new infrastructure data, titled "Projection p".
  void NewISProjection(int p) {
    NewProjection(p);
    SetOQEnteredOXAConfig(p, true);
    std::string name = Doc("p" + std::to_string(p) + ".IS");
    ASSERT_EQ(SendIS(mcNewData, p, &name), 0);
    SetGBFinalProj(std::max(p, static_cast<int>(ISCountProjections())));
    SetGBPrjFile(p, {Doc("P" + std::to_string(p) + ".PJN"), "Projection " + std::to_string(p)});
  }
  // A demography object for projection p whose total population is `pop` in every year.
  void Population(int p, double pop) {
    ASSERT_TRUE(CreateQMData(p));
    SetQMYears(p, 2010, 2030, "");
    for (int t = 1; t <= 21; ++t) SetQMPop(p, t, 0, 0, 0, pop);
  }
};

}  // namespace istest
