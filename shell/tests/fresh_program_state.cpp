// Every test of the shell starts from the state of a program that has just started, also when the tests run
// one after another in one process (as they do when the test program runs whole): the displays' last
// accepted choices live as long as the program, and a module's start keeps some of them as they were (its
// first year, a chart's dimension), so here, before each test, they are those of a new program.

#include <gtest/gtest.h>

#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "modules/populationimpact/data/xw_chart_options.h"

namespace {

class FreshProgramState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    SetQMChartOptions({});
    SetCSChartOptions({});
    SetFSChartOptions({});
    SetXWChartOptions({});
  }
};

[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
  return true;
}();

}  // namespace
