#pragma once
// Test support of the allocation module: the safe-motherhood test folder and new projections with family
// planning, safe motherhood and allocation, made the way the projection manager makes them.

#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/handler/tests/sm_fixture.h"

namespace jytest {

using qmmoduletest::T;

class JYTest : public smtest::SMTest {
protected:
  int NewJY(const std::string& name = "A", int first = 2000, int final = 2010) {
    return NewProjection(name, first, final, {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation});
  }
  GB_TModuleMsg SendJY(int code, int p, void* data = nullptr) {
    return qmmoduletest::SendToModule(GB_ModAllocation, code, p, data);
  }
};

}  // namespace jytest
