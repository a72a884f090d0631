// The program-costing handler's answers and the calculation driver.

#include <gtest/gtest.h>

#include "framework/settings.h"
#include "modules/healthsystem/programcosting/tests/pc_fixture.h"

namespace {

using pctest::PCTest;

TEST_F(PCTest, ModuleChangedClearsValidForItsInputsOnly) {
  NewPC(1);
  struct Case {
    uint8_t id;
    bool keeps;
  } cases[] = {{2, true}, {22, true}, {0, false}, {1, false}, {3, false}, {16, false}};
  for (const Case& c : cases) {
    SetPCProjectionValid(1, true);
    uint8_t id = c.id;
    SendPC(mcModuleChanged, 1, &id);
    EXPECT_EQ(GetPCProjectionValid(1), c.keeps) << int(c.id);
  }
  uint8_t changed = 0;
  SendPC(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 0);
  SetPCDataChanged(1, true);
  SendPC(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 1);
}

TEST_F(PCTest, FinalYearChange) {
  NewPC(1);
  SetPCProjectionValid(1, true);
  SetGBFinalYear(2025);
  SendPC(mcFinalYearChanged, 1);
  EXPECT_EQ(PCData(1).finalYrIndex, 16);
  EXPECT_FALSE(GetPCProjectionValid(1));
}

// In a batch nobody answers the question: the driver calculates without asking.
TEST_F(PCTest, DriverInABatchCalculatesWithoutAsking) {
  NewPC(1);
  NewPC(2);
  SetGBReproject(true);
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(PCCalcDriver(false));
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(GetPCProjectionValid(1));
  EXPECT_TRUE(GetPCProjectionValid(2));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PCTest, DriverForcedMarksEveryProjection) {
  NewPC(1);
  SetGBReproject(false);
  EXPECT_TRUE(PCCalcDriver(false));
  EXPECT_TRUE(GetPCProjectionValid(1));
  EXPECT_TRUE(PCCalcDriver(true));
}

TEST_F(PCTest, MarkChangedNotifiesAndClearsValid) {
  NewPC(1);
  SetPCProjectionValid(1, true);
  MarkPCChanged(1);
  EXPECT_TRUE(GetPCDataChanged(1));
  EXPECT_FALSE(GetPCProjectionValid(1));
}

// The file's year rows follow the health-system core's years: without the core's data in the slot (its file
// was missing or refused) the file is not read, the user is told why, and the slot stays empty.
TEST_F(PCTest, AFileIsNotReadWithoutTheHealthSystemCore) {
  NewPC(1);
  std::string name = Doc("saved.PC");
  ASSERT_EQ(SendPC(mcWriteFile, 1, &name), 0);
  ASSERT_FALSE(OQDataExists(2));
  EXPECT_EQ(SendPC(mcReadFile, 2, &name), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{oqtest::T(5003) + " " + name});
  EXPECT_FALSE(PCDataExists(2));
  // With the core it reads.
  NewProjection(2);
  EXPECT_EQ(SendPC(mcReadFile, 2, &name), 0);
  EXPECT_TRUE(PCDataExists(2));
}

}  // namespace
