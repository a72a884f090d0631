#pragma once
// Population-impact tests over hand-filled demography projections: the demography's slots are ready (its
// pattern files present and empty) and freed after each test.

#include "modules/demography/engine/qm_slots.h"
#include "modules/populationimpact/data/tests/xw_dct_fixture.h"

namespace xwtest {

class XWWithDemographyTest : public XWTest {
protected:
  void SetUp() override {
    XWTest::SetUp();
    for (const char* f : {"AgeRatioPatterns.ARP", "AgeRatioPatternsIncidence.csv", "ProgressionPatterns.csv"})
      folders_->Root().WriteFile(std::string("program/qm/") + f, "");
    InitQMSlots();
  }
  void TearDown() override {
    FreeAllQMData();
    XWTest::TearDown();
  }
};

}  // namespace xwtest
