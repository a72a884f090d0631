#pragma once
// Shared set-up of the HIV part's tests: a projection in slot 1 (temporary program folder, empty pattern
// files, AIDS defaults), survival ratios of 0.99 in year 1 so that the survival split of the first age group
// works, and an empty working population that the tests fill by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine_fixture.h"
#include "modules/demography/engine/hiv_child_cd4.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/single_year_projection.h"
#include "platform/core/fpu.h"
#include "platform/core/number_text.h"

namespace hivtest {

class HivTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    Years(2000, 2040);
    work_ = std::make_unique<TQMSingleYearWork>();
    plat::ClearFpFaults();
  }
  void TearDown() override {
    work_.reset();
    plat::ClearFpFaults();
    EngineTest::TearDown();
  }

  void Years(int first, int final) {
    SetQMYears(1, first, final, "");
    TQMData& d = QMData(1);
    for (int t = 1; t <= 101; ++t)
      for (int s = 1; s <= 2; ++s)
        for (int j = 0; j <= 83; ++j) d.SurvRate(j, t, s) = 0.99;
  }

  // A fresh working population holding year index t and the year before it.
  void Begin(int t) {
    Pop() = TQMStatePop();
    if (t > 1) Pop().BeginYear(t - 1);
    Pop().BeginYear(t);
  }

  TQMData& D() { return QMData(1); }
  TQMSingleYearWork& W() { return *work_; }
  TQMStatePop& Pop() { return work_->StatePop; }
  float& Cell(int a, int t, int s, int k, int d) { return work_->StatePop(a, t, s, k, d); }
  // Slot 0 of every state and the population, sexes 2, 1 and 0, as the projection makes them.
  void Totals(int t) {
    for (int s : {2, 1, 0}) SumQMStateTotals(*work_, t, s);
  }
  double Slots(int a, int t, int s, int k) const { return SumQMSlots(work_->StatePop, a, t, s, k, 1, t); }

  std::unique_ptr<TQMSingleYearWork> work_;
};

// Text of a CD4 table file: two heading lines and the 15 rows given as row(age) -> 8 values.
template <typename Row>
std::string CD4FileText(Row row) {
  std::string text = "heading one\r\nAge c1 c2 c3 c4 c5 c6 c7 c8\r\n";
  for (int age = 0; age <= 14; ++age) {
    text += std::to_string(age);
    for (int c = 1; c <= 8; ++c) text += " " + plat::FormatShortest(row(age, c));
    text += "\r\n";
  }
  return text;
}

}  // namespace hivtest
