#pragma once
// Test support of program costing: the health-system core's fixture (program folder, numbered
// dictionary, shared years 2010..2030, recording presenter) with the program-costing module initialised,
// and projections that hold a core and program-costing data. The core's new data analyse 2010..2030: the
// costing years are indexes 2..21 (2011..2030).

#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "modules/healthsystem/programcosting/pc_module.h"

namespace pctest {

class PCTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    SendPC(mcInit, 0);
  }
  void TearDown() override {
    SendPC(mcFinalize, 0);
    OQTest::TearDown();
  }
  int SendPC(int code, int p, void* data = nullptr) {
    GB_TModuleMsg m;
    m.ModID = GB_ModProgramCosting;
    m.Code = static_cast<uint8_t>(code);
    m.Proj = static_cast<uint8_t>(p);
    m.Data = data;
    PCModuleHandler(m);
    return m.Result;
  }
  // Slot p with a core and new program-costing data, titled "Projection p".
  void NewPC(int p) {
    NewProjection(p);
    std::string name = Doc("p" + std::to_string(p) + ".PC");
    ASSERT_EQ(SendPC(mcNewData, p, &name), 0);
    if (GetGBFinalProj() < p) SetGBFinalProj(p);
    SetGBPrjFile(p, {Doc("prj" + std::to_string(p) + ".PJN"), "Projection " + std::to_string(p)});
  }
  // Training type i of area a named `name`.
  static void AddTrainingType(int p, int a, const std::string& name) {
    const int n = GetPCNumTrainingTypes(p, a) + 1;
    SetPCNumTrainingTypes(p, a, n);
    SetPCTrainingTypeRec(p, a, n, name);
  }
  static void AddCurricType(int p, int a, const std::string& name) {
    const int n = GetPCNumCurricTypes(p, a) + 1;
    SetPCNumCurricTypes(p, a, n);
    SetPCCurricTypeRec(p, a, n, name);
  }
};

}  // namespace pctest
