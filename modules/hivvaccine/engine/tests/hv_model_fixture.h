#pragma once
// Test support of the HIV-vaccine model: the data module's test set-up with the stand-in demography installed
// (and the real one put back afterwards), a typical projection, and a comparison of two arrays.

#include <algorithm>

#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "modules/hivvaccine/engine/hv_links.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"

namespace hvtest {

class HVModelTest : public HVTest {
protected:
  void SetUp() override {
    HVTest::SetUp();
    ResetStub();
    InstallStub();
  }
  void TearDown() override {
    SetHVDemographyLinks(HVRealDemography());
    HVTest::TearDown();
  }
  // A typical projection of `years` years in slot p.
  void Typical(int p, int years = 30) {
    Stub().Fill(p);
    ASSERT_TRUE(CreateHVData(p, 2000, 2000 + years - 1, ""));
    FillTypicalInputs(p);
  }
  // Every value of the two arrays is the same.
  template <typename Array>
  static bool Same(const Array& a, const Array& b) {
    return a.Size() == b.Size() && std::equal(a.Data(), a.Data() + a.Size(), b.Data());
  }
};

}  // namespace hvtest
