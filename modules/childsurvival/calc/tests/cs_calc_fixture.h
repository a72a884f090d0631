#pragma once
// Test support of the lives-saved calculation: child survival's test folder (shipped tables, intervention
// list of projection 1, numbered dictionary, clock in 2010) with a projection 2000-2030 (coverage base
// year 2003, index 4; impact base year 2010, index 11) whose demography holds fixed values instead of a
// calculation: a TFR of 4.5 spread over the mothers' ages, 100,000 women in each age group 15-49 and
// 40,000 births a year.

#include <cmath>
#include <memory>

#include "modules/childsurvival/calc/cs_calc.h"
#include "modules/childsurvival/engine/tests/cs_fixture.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"

namespace cscalctest {

using cstest::T;

constexpr double kASFR[11] = {0, 0, 0, 0, 10, 25, 25, 18, 12, 7, 3};  // groups 4..10, percent
constexpr double kBirths = 40000;

class CSCalcTest : public cstest::CSTest {
protected:
  void SetUp() override {
    CSTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2000, 2030, "");
    for (int y = 1; y <= 31; ++y) {
      SetQMTFR(1, y, 4.5);
      for (int g = 4; g <= 10; ++g) {
        SetQMASFR(1, y, g, kASFR[g]);
        SetQMPop(1, y, 0, 2, g, 1e5);
      }
      SetQMBirths(1, y, 0, 0, kBirths);
    }
    ASSERT_TRUE(CreateCSData(1, 2000, 2030, "a.CS"));
  }
  void TearDown() override {
    work_.reset();
    FreeAllQMData();
    CSTest::TearDown();
  }

  TCSData& D() { return CSData(1); }
  // A work object for projection 1 made now (after the inputs were set), every array at its start.
  TCSWork& Work() {
    work_ = std::make_unique<TCSWork>(1);
    work_->ClearAll();
    return *work_;
  }
  // The same coverage of intervention i in every age group and year.
  void SetCoverage(int i, double v) {
    for (int a = 0; a <= 5; ++a)
      for (int y = 1; y <= 101; ++y) D().Coverage(i, a, y) = v;
  }
  // Coverage of intervention i: `before` up to the base year, `after` from the next year on.
  void StepCoverage(int i, double before, double after, int firstAge = 0, int lastAge = 5) {
    for (int a = firstAge; a <= lastAge; ++a)
      for (int y = 1; y <= 101; ++y) D().Coverage(i, a, y) = y <= D().CovBYIndex ? before : after;
  }
  // No intervention acts on anything: every efficacy (set 2) 0, every coverage constant.
  void NoEffects() {
    for (int i = 1; i <= CS_NumInterventions; ++i) {
      SetCoverage(i, 0);
      for (int c = 1; c <= CS_NumCauses; ++c)
        for (int a = 0; a <= 5; ++a) D().Efficacy(2, 1, i, c, a) = 0;
      for (int m = 1; m <= CS_NumMatCauses; ++m) D().MatEfficacy(2, 1, i, m) = 0;
    }
  }

  std::unique_ptr<TCSWork> work_;
};

}  // namespace cscalctest
