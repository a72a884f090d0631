// The program-costing data object: defaults, slots, deleting types and the display table.

#include <gtest/gtest.h>

#include "framework/settings.h"
#include "modules/healthsystem/programcosting/pc_display.h"
#include "modules/healthsystem/programcosting/tests/pc_fixture.h"

namespace {

using oqtest::T;
using pctest::PCTest;

TEST_F(PCTest, NewDataAndSlots) {
  for (int p = 1; p <= 5; ++p) NewPC(p);
  const TPCData& d = PCData(1);
  EXPECT_EQ(d.programArea, 1);
  EXPECT_FALSE(d.dataChanged);
  EXPECT_FALSE(d.projectionValid);
  EXPECT_EQ(d.finalYrIndex, 21);
  EXPECT_EQ(d.numTrainingTypes[8], 0);
  EXPECT_EQ(GetPCDetailCostingArray(1, 8, 50, 101), 0.0);

  SetPCFileName(4, "four");
  SendPC(mcCloseData, 3);
  EXPECT_EQ(PCCountProjections(), 4);
  EXPECT_EQ(PCData(3).fileName, "four");
  EXPECT_FALSE(PCDataExists(5));
  EXPECT_THROW(GetPCProgCostAreaName(11), plat::ERangeError);
  EXPECT_THROW(GetPCTrainingRec(1, 9, 1, 1), plat::ERangeError);
  EXPECT_THROW(SetPCNumTrainingTypes(1, 1, 51), plat::ERangeError);
  std::string name;
  SetPCProgramArea(1, 4);
  GetPCProgramAreaName(1, name);
  EXPECT_EQ(name, oqtest::T(3346));
}

TEST_F(PCTest, AllProjectionsValidWithoutDataIsTrue) {
  EXPECT_TRUE(PCAllProjectionsValid());
  NewPC(1);
  EXPECT_FALSE(PCAllProjectionsValid());
}

// Deleting a type moves the later ones (name, 101 staff numbers, parameters) up and clears the last.
TEST_F(PCTest, DeletingTypes) {
  NewPC(1);
  for (int i = 1; i <= 3; ++i) AddTrainingType(1, 2, "T" + std::to_string(i));
  SetPCTrainingRec(1, 2, 3, 80, 7.5f);
  SetPCNumStaffToBeTrainedPerYr(1, 2, 3, 101, 9.0f);
  DeletePCTrainingType(1, 2, 2);
  EXPECT_EQ(GetPCNumTrainingTypes(1, 2), 2);
  EXPECT_EQ(GetPCTrainingTypeRec(1, 2, 2), "T3");
  EXPECT_EQ(GetPCTrainingRec(1, 2, 2, 80), 7.5f);
  EXPECT_EQ(GetPCNumStaffToBeTrainedPerYr(1, 2, 2, 101), 9.0f);
  EXPECT_EQ(GetPCTrainingTypeRec(1, 2, 3), "");
  EXPECT_EQ(GetPCTrainingRec(1, 2, 3, 80), 0.0f);
  EXPECT_EQ(GetPCNumStaffToBeTrainedPerYr(1, 2, 3, 101), 0.0f);

  for (int i = 1; i <= 50; ++i) AddCurricType(1, 1, "C" + std::to_string(i));
  SetPCCurricRec(1, 1, 50, 50, 3.0f);
  DeletePCCurricType(1, 1, 50);
  EXPECT_EQ(GetPCNumCurricTypes(1, 1), 49);
  EXPECT_EQ(GetPCCurricTypeRec(1, 1, 50), "");
  EXPECT_EQ(GetPCCurricRec(1, 1, 50, 50), 0.0f);
  EXPECT_THROW(DeletePCCurricType(1, 1, 50), plat::ERangeError);
}

TEST_F(PCTest, DisplayTableSumsCategories) {
  NewPC(1);
  // Year index 5 shows slot 4.
  SetPCDetailCostingArray(1, 3, 1, 4, 10);
  SetPCDetailCostingArray(1, 3, 4, 4, 5);
  SetPCDetailCostingArray(1, 3, 5, 4, 1000);  // under header row 6: never shown
  for (int j = 43; j <= 49; ++j) SetPCDetailCostingArray(1, 3, j, 4, j);
  PC_TDisplayValues v = MakePCDisplayValues();
  v(55, 1, 5) = 42;
  GetPCDetailCostingTable(1, 1, 1, 3, v);
  EXPECT_EQ(v(2, 1, 5), 10);
  EXPECT_EQ(v(5, 1, 5), 5);
  EXPECT_EQ(v(1, 1, 5), 15);
  EXPECT_EQ(v(6, 1, 5), 0);
  EXPECT_EQ(v(43, 1, 5), 43 + 44 + 45 + 46 + 47 + 48 + 49);
  EXPECT_EQ(v(55, 1, 5), 42);  // rows beyond 50 untouched

  GetPCDetailCostingTable(2, 1, 1, 3, v);
  for (int r = 1; r <= PC_NumDetailRows; ++r) EXPECT_EQ(v(r, 1, 5), 0) << r;
}

// The display of a programme area without cost lines says so and where they are entered, per projection by
// its title (as the table heads its block), until one line of the area shown has a cost.
TEST_F(PCTest, AnAreaWithoutCostLinesSaysSo) {
  NewPC(1);
  NewPC(2);
  SetOQProgramArea(1, 3);
  ASSERT_NE(GetGBPrjName(2), GetGBPrjBaseName(2));
  const std::string gap = T(5205) + " " + GetOQProgramAreaName(3) + " (" + T(1399) + " > " + T(3008) + ").";
  EXPECT_EQ(PCInputsNote(1, 1),
            T(5201) + " " + GetGBPrjName(1) + ": " + gap + " " + GetGBPrjName(2) + ": " + gap);
  SetPCDetailCostingArray(1, 3, 4, 4, 5);
  EXPECT_EQ(PCInputsNote(1, 1), T(5201) + " " + GetGBPrjName(2) + ": " + gap);
  // A cost in any line of the area, in any year the display shows, is entered; one of another area or of a
  // year after the costing is not.
  const int f = GetOQFirstYrOXAIndex(1), l = GetOQFinalYrCostingIndex(1);
  struct TCost {
    int Area, Row, Slot;
    bool Shown;
  };
  for (const TCost& c : {TCost{3, 1, f, true}, TCost{3, 48, l - 1, true}, TCost{3, 20, f + 3, true},
                         TCost{4, 20, f + 3, false}, TCost{3, 20, l, false}}) {
    SCOPED_TRACE("area " + std::to_string(c.Area) + ", line " + std::to_string(c.Row) + ", year slot " +
                 std::to_string(c.Slot));
    SetPCDetailCostingArray(2, c.Area, c.Row, c.Slot, 7);
    EXPECT_EQ(PCInputsNote(1, 1), c.Shown ? "" : T(5201) + " " + GetGBPrjName(2) + ": " + gap);
    SetPCDetailCostingArray(2, c.Area, c.Row, c.Slot, 0);
  }
}

}  // namespace
