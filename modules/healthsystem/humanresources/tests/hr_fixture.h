#pragma once
// Test support of human resources: the health-system core's fixture (temporary program folder with the
// shipped tables and tag indexes, numbered dictionary, shared years 2010..2030, recording presenter) with
// the module initialised, projections holding a core (12 default staff types, 5 facility types, analysis
// 2010..2030, configuration entered) and new human-resources data, and a demography stand-in whose total
// population the test sets.

#include <functional>
#include <string>

#include "framework/settings.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/humanresources/hr_module.h"
#include "modules/healthsystem/infrastructure/is_module.h"

namespace hrtest {

using oqtest::T;

// The stand-in demography: population by projection and year index, and the answers of its driver.
struct TFakeDemog {
  std::function<double(int p, int t)> pop = [](int, int) { return 1000000.0; };
  bool valid = true;
  bool calcOk = true;
};
inline TFakeDemog& FakeDemog() {
  static TFakeDemog f;
  return f;
}

// Module m active in projection p.
inline void Activate(int p, int m) {
  GB_TModRec rec;
  rec.Status = 1;
  SetGBModRec(p, m, rec);
}

class HRTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    FakeDemog() = TFakeDemog{};
    HR_TDemogLinks l;
    l.AllValid = [] { return FakeDemog().valid; };
    l.Calc = [](int) { return FakeDemog().calcOk; };
    l.TotalPop = [](int p, int t) { return FakeDemog().pop(p, t); };
    SetHRDemogLinks(l);
    SendHR(mcInit, 0);
  }
  void TearDown() override {
    if (withIS_) SendIS(mcFinalize, 0);
    SendHR(mcFinalize, 0);
    ResetHRDemogLinks();
    OQTest::TearDown();
  }
  int SendIS(int code, int p, void* data = nullptr) {
    return oqtest::SendToModule(ISModuleHandler, GB_ModInfrastructure, code, p, data);
  }
  // Infrastructure with new data for projection p, active in it (the facility-standards target follows
  // its facilities).
  void WithInfrastructure(int p) {
    if (!withIS_) SendIS(mcInit, 0);
    withIS_ = true;
    std::string name = Doc("p" + std::to_string(p) + ".IS");
    ASSERT_EQ(SendIS(mcNewData, p, &name), 0);
    Activate(p, GB_ModInfrastructure);
  }
  int SendHR(int code, int p, void* data = nullptr) {
    return oqtest::SendToModule(HRModuleHandler, GB_ModHumanResources, code, p, data);
  }
  // Projection p with a core (configuration entered) and new human-resources data, titled "Projection p".
  void NewHRProjection(int p) {
    NewProjection(p);
    SetOQEnteredOXAConfig(p, true);
    std::string name = Doc("p" + std::to_string(p) + ".HR");
    ASSERT_EQ(SendHR(mcNewData, p, &name), 0);
    SetGBFinalProj(std::max(p, static_cast<int>(GetNumHRData())));
    SetGBPrjFile(p, {Doc("P" + std::to_string(p) + ".PJN"), "Projection " + std::to_string(p)});
  }
  // Regions 1..count of projection p, those in `selected` selected; the analysis becomes by region.
  static void Regions(int p, int count, std::initializer_list<int> selected, int pop = 100000) {
    SetOQNumRegions(p, static_cast<uint8_t>(count));
    for (int r = 1; r <= count; ++r) {
      SetOQRegionID(p, r, static_cast<uint8_t>(r));
      SetOQRegionName(p, r, "Region " + std::to_string(r));
      SetOQRegionSelected(p, r, false);
      for (int t = 1; t <= 21; ++t) SetOQRegionalPopulation(p, r, t, pop);
    }
    for (int r : selected) SetOQRegionSelected(p, r, true);
    SetOQAnalysisByCountry(p, false);
  }

private:
  bool withIS_ = false;
};

}  // namespace hrtest
