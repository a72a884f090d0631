#pragma once
// Test support for the family-planning engine: the demography module's test set-up (temporary program
// folder with a model life table, numbered dictionary, scripted presenter that fails on any dialog not
// expected, recording status bar, the real module table) plus projections that have family planning.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "modules/demography/module/tests/qm_module_fixture.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/tests/vk_country.h"

namespace vktest {

using qmmoduletest::T;

// Every value of two arrays of the same shape is the same (bit for bit, as a recalculation must give).
template <typename A>
::testing::AssertionResult SameValues(const A& a, const A& b) {
  if (a.Size() != b.Size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < a.Size(); ++i)
    if (!(a.Data()[i] == b.Data()[i]))
      return ::testing::AssertionFailure() << "value " << i << ": " << a.Data()[i] << " and " << b.Data()[i];
  return ::testing::AssertionSuccess();
}

class VKEngineTest : public qmmoduletest::QMModuleTest {
protected:
  // A new projection with the demography and family planning over first..final, its demography inputs
  // filled (constant, fertility 3 with an entered age pattern). Answers its slot.
  int NewFPProjection(const std::string& name, int first = 2000, int final = 2020) {
    const int p = NewProjection(name, first, final, {GB_ModFamilyPlanning});
    FillInputs(p);
    return p;
  }
  // The same with the model family-planning inputs.
  int NewCountry(const std::string& name, const TVKCountryOptions& o = {}, int first = 2000,
                 int final = 2020) {
    const int p = NewFPProjection(name, first, final);
    FillVKCountry(p, o);
    return p;
  }
};

}  // namespace vktest
