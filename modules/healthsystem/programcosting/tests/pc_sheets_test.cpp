// The program-costing sheets: what they show and store, and the costs they work out.

#include <gtest/gtest.h>

#include "grid/grid_data.h"
#include "modules/healthsystem/programcosting/pc_sheets.h"
#include "modules/healthsystem/programcosting/tests/pc_fixture.h"

namespace {

using pctest::PCTest;

constexpr int kArea = 2;

// Each test starts with projection 1 holding new data. A sheet loads from it in Create and takes
// edits in its grid; the tests call GetSSData before they look for those edits in the projection.
class PCSheetsTest : public PCTest {
protected:
  void SetUp() override {
    PCTest::SetUp();
    NewPC(1);
  }
  // Backs the sheet under test; where a test opens further sheets, each gets its own GridData so
  // that they don't share cells.
  GridData grid_;
};

// Costing years t = 2..21: column t - 1. Grid row r shows detail row r - 1 at slot t - 1.
TEST_F(PCSheetsTest, DetailSheetShowsStoresAndSums) {
  SetPCDetailCostingArray(1, kArea, 1, 4, 10);
  SetPCDetailCostingArray(1, kArea, 4, 4, 5);
  SetPCDetailCostingArray(1, kArea, 5, 4, 777);  // under header row 6
  SetPCDetailCostingArray(1, kArea, 50, 4, 888);
  PC_TDetailSheet s;
  s.Create(grid_, 1, kArea, "", nullptr);
  EXPECT_EQ(s.GetMaxCol(), 20);
  EXPECT_EQ(s.GetMaxRow(), 50);
  EXPECT_EQ(s.GBReturnNumberRC(2, 4), 10);
  EXPECT_EQ(s.GBReturnNumberRC(5, 4), 5);
  // Header row 1 sums its input lines: 10 from detail row 1 plus 5 from detail row 4. The 777
  // stored behind header row 6 is neither shown nor summed, so row 6, with no input below it,
  // gives 0.
  EXPECT_EQ(s.GBReturnNumberRC(1, 4), 15);
  EXPECT_EQ(s.GBReturnNumberRC(6, 4), 0);
  EXPECT_TRUE(s.LockedCells(6, 4));

  // Header row 43 takes up the 7 once ReCalcGrid has run.
  s.GBSetNumberRC(45, 4, 7);  // detail row 44
  s.ReCalcGrid();
  EXPECT_EQ(s.GBReturnNumberRC(43, 4), 7);
  s.GetSSData();
  EXPECT_EQ(GetPCDetailCostingArray(1, kArea, 44, 4), 7);
  // Storing must leave alone the slots with no input cell: detail row 5 lies behind a header, and
  // detail row 50 would need grid row 51, one past the last.
  EXPECT_EQ(GetPCDetailCostingArray(1, kArea, 5, 4), 777);
  EXPECT_EQ(GetPCDetailCostingArray(1, kArea, 50, 4), 888);

  // The limits include their upper end: 9999999999 passes, while 1e10, just one more, fails, as
  // does a negative cost.
  s.GBSetNumberRC(3, 2, -1);
  EXPECT_FALSE(s.Valid());
  s.GBSetNumberRC(3, 2, 1e10);
  EXPECT_FALSE(s.Valid());
  s.GBSetNumberRC(3, 2, 9999999999.0);
  EXPECT_TRUE(s.Valid());
}

TEST_F(PCSheetsTest, TrainingSheetAndItsCost) {
  AddTrainingType(1, kArea, "Nurses");
  PC_TTrainingSheet s;
  s.Create(grid_, 1, kArea, "", nullptr);
  EXPECT_EQ(s.GetMaxRow(), 2);
  // Eight leading columns and one for each of the 20 costing years.
  EXPECT_EQ(s.GetMaxCol(), 28);
  s.GBSetNumberRC(2, 2, 100);  // cost per trainee
  s.GBSetNumberRC(2, 5, 9);
  s.GBSetNumberRC(2, 6, 4);
  s.GBSetNumberRC(2, 9 + 2, 20);  // year index 4
  s.GBSetNumberRC(2, 9 + 3, 5);
  s.ReCalcGrid();
  // Column 7 is 9 - 4 from the two columns before it; column 8 is the total of the year columns,
  // 20 + 5.
  EXPECT_EQ(s.GBReturnNumberRC(2, 7), 5);
  EXPECT_EQ(s.GBReturnNumberRC(2, 8), 25);
  EXPECT_TRUE(s.LockedCells(2, 8));
  s.GetSSData();
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 1, 1), 100);
  EXPECT_EQ(GetPCNumStaffToBeTrainedPerYr(1, kArea, 1, 4), 20);
  // 20 trainees in year index 4 at 100 each.
  EXPECT_EQ(s.CalcTrainingDetail(4), 2000);
  s.GBSetNumberRC(2, 2, -5);
  EXPECT_TRUE(s.Valid());  // the training sheets set no limits
}

TEST_F(PCSheetsTest, TrainingOfTrainers) {
  AddTrainingType(1, kArea, "Nurses");
  AddTrainingType(1, kArea, "New data: no divisors");
  SetPCNumStaffToBeTrainedPerYr(1, kArea, 1, 4, 40);
  SetPCNumStaffToBeTrainedPerYr(1, kArea, 2, 4, 40);
  SetPCTrainingRec(1, kArea, 1, 32, 20);
  SetPCTrainingRec(1, kArea, 1, 33, 2);
  SetPCTrainingRec(1, kArea, 2, 33, 2);
  PC_TToTSheet s;
  s.Create(grid_, 1, kArea, "", nullptr);
  // This sheet has no header row, so row 1 is type 1; columns 2 to 6 store into parameters 5 to 9.
  const float params[] = {300, 4, 1, 50, 10};  // T(i, 5..9)
  for (int k = 0; k < 5; ++k) s.GBSetNumberRC(1, 2 + k, params[k]);
  s.GetSSData();
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 1, 9), 10);
  // x = 2, y = 4, z = 4.4, w = 6.4: 300 x 6.4; type 2 divides by 0 and adds nothing.
  EXPECT_NEAR(s.CalcTrainingDetail(4), 1920, 1e-3);
  // Nobody is trained in year index 5, so there is no cost.
  EXPECT_EQ(s.CalcTrainingDetail(5), 0);
  // With parameter 32 filled and a cost entered, another divisor of type 2 is still 0. Checking
  // parameter 32 alone would not be enough to keep this type out of the sum.
  SetPCTrainingRec(1, kArea, 2, 32, 20);  // trainees per trainer still 0
  SetPCTrainingRec(1, kArea, 2, 5, 100);
  EXPECT_NEAR(s.CalcTrainingDetail(4), 1920, 1e-3);
}

TEST_F(PCSheetsTest, NoTypesNoRowsNoCost) {
  PC_TTrainingSheet tr;
  tr.Create(grid_, 1, kArea, "", nullptr);
  // The header row remains when there are no types; the check sheet below has none and so drops to
  // 0 rows.
  EXPECT_EQ(tr.GetMaxRow(), 1);
  EXPECT_EQ(tr.CalcTrainingDetail(4), 0);
  GridData g2;
  PC_TNeedDevChkSheet chk;
  chk.Create(g2, 1, kArea, "", nullptr);
  EXPECT_EQ(chk.GetMaxRow(), 0);
  GridData g3;
  PC_TActivitySheet dev(PC_TActivity::Development, false);
  dev.Create(g3, 1, kArea, "", nullptr);
  EXPECT_EQ(dev.GetMaxRow(), 1);
  // Storing must also cope with a sheet that has no data rows.
  dev.GetSSData();
}

TEST_F(PCSheetsTest, CheckSheetsStoreFlagAndYear) {
  AddCurricType(1, kArea, "A");
  AddCurricType(1, kArea, "B");
  // Curriculum 2 has a year but no flag; storing the sheet must keep the year and leave the flag
  // at 0.
  SetPCCurricRec(1, kArea, 2, 3, 2015);
  PC_TNeedDevChkCurricSheet s;
  s.Create(grid_, 1, kArea, "", nullptr);
  s.Sheet->SetChecked(1, 1, true);
  s.GBSetTextRC(1, 2, "2012");
  s.GetSSData();
  EXPECT_EQ(GetPCCurricRec(1, kArea, 1, 2), 1);
  EXPECT_EQ(GetPCCurricRec(1, kArea, 1, 3), 2012);
  EXPECT_EQ(GetPCCurricRec(1, kArea, 2, 2), 0);
  EXPECT_EQ(GetPCCurricRec(1, kArea, 2, 3), 2015);
  GB_TEditorType ed = GB_TEditorType::edNormal;
  // The arguments are column, then row, the reverse of the RC calls: this asks for the year cell
  // of curriculum 1. Its list offers the 20 costing years, so it begins at 2011 and not at 2010.
  s.SheetGetEditorType(2, 1, ed);
  EXPECT_EQ(ed, GB_TEditorType::edComboList);
  ASSERT_EQ(s.Sheet->ComboItems.size(), 20u);
  EXPECT_EQ(s.Sheet->ComboItems.front(), "2011");
  s.GBSetNumberRC(1, 2, -1);
  EXPECT_FALSE(s.Valid());  // the curriculum check sets limits
}

// Types 1, 2, 3 with 1 and 3 marked: the rows belong to 1 and 3; type 2 is left alone.
TEST_F(PCSheetsTest, ActivitySheetsWorkOnTheMarkedTypes) {
  for (const char* n : {"A", "B", "C"}) AddTrainingType(1, kArea, n);
  SetPCTrainingRec(1, kArea, 1, 11, 1);
  SetPCTrainingRec(1, kArea, 3, 11, 1);
  SetPCTrainingRec(1, kArea, 2, 13, 55);
  PC_TActivitySheet dev(PC_TActivity::Development, false);
  dev.Create(grid_, 1, kArea, "", nullptr);
  EXPECT_EQ(dev.GetMaxRow(), 3);
  EXPECT_EQ(dev.TypeOfRow(2), 1);
  EXPECT_EQ(dev.TypeOfRow(3), 3);
  // Column 3 is worked out as 5 x 200 = 1000, replacing the 0 entered here, and column 7 as 2 x
  // 100 + 50 = 250.
  const double in[] = {5, 200, 0, 2, 100, 50};
  for (int c = 1; c <= 6; ++c) dev.GBSetNumberRC(3, c, in[c - 1]);
  dev.ReCalcGrid();
  EXPECT_EQ(dev.GBReturnNumberRC(3, 3), 1000);
  EXPECT_EQ(dev.GBReturnNumberRC(3, 7), 250);
  EXPECT_TRUE(dev.LockedCells(3, 3));
  EXPECT_TRUE(dev.LockedCells(3, 7));
  dev.GetSSData();
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 3, 34), 1000);
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 3, 35), 250);
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 3, 13), 5);
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 3, 17), 50);
  // Row 3 belongs to type 3, so a store that took the row's position among the data rows as the
  // type would overwrite this 55.
  EXPECT_EQ(GetPCTrainingRec(1, kArea, 2, 13), 55);

  // Pre-test: one header row; 3 x 40 into the row's own type.
  struct Case {
    bool curricula;
    int flag, param;
  } cases[] = {{false, 11, 39}, {true, 2, 28}};
  for (const Case& c : cases) {
    for (const char* n : {"X", "Y"}) AddCurricType(1, kArea, n);
    if (c.curricula) SetPCCurricRec(1, kArea, 2, c.flag, 1);
    GridData g;
    PC_TActivitySheet pre(PC_TActivity::PreTest, c.curricula);
    pre.Create(g, 1, kArea, "", nullptr);
    // Data starts at row 1 here. Training types 1 and 3 are marked, so type 3 is on row 2;
    // curriculum 2 is the only one marked, so it is on row 1.
    const int row = pre.FirstDataRow() + (c.curricula ? 0 : 1);
    EXPECT_EQ(pre.FirstDataRow(), 1);
    pre.GBSetNumberRC(row, 1, 3);
    pre.GBSetNumberRC(row, 2, 40);
    pre.ReCalcGrid();
    pre.GetSSData();
    const int type = c.curricula ? 2 : 3;
    EXPECT_EQ(
        c.curricula ? GetPCCurricRec(1, kArea, type, c.param) : GetPCTrainingRec(1, kArea, type, c.param),
        120);
  }
}

// A type's development costs fall in its development year only.
TEST_F(PCSheetsTest, DevelopmentCostFallsInItsYear) {
  AddTrainingType(1, kArea, "A");
  AddTrainingType(1, kArea, "Not marked");
  SetPCTrainingRec(1, kArea, 1, 11, 1);
  SetPCTrainingRec(1, kArea, 1, 12, 2013);
  SetPCTrainingRec(1, kArea, 2, 12, 2013);
  // Seven parameters of 10 and the 5 in parameter 31 make the 75 expected in 2013. Type 2 has the
  // same year and a cost of 1000 but no mark, so it must add nothing.
  for (int k = 34; k <= 40; ++k) SetPCTrainingRec(1, kArea, 1, k, 10);
  SetPCTrainingRec(1, kArea, 1, 31, 5);
  SetPCTrainingRec(1, kArea, 2, 31, 1000);
  // Year index 1 is 2010, which puts 2013 at index 4.
  const int t2013 = 2013 - 2010 + 1;
  for (int t = 2; t <= 21; ++t) EXPECT_EQ(PCDevTrainingCost(1, kArea, t), t == t2013 ? 75 : 0) << t;

  AddCurricType(1, kArea, "C");
  SetPCCurricRec(1, kArea, 1, 2, 1);
  SetPCCurricRec(1, kArea, 1, 3, 2020);
  // Eight parameters of 1 give 8 in 2020, index 11, and nothing the year after.
  for (int k = 22; k <= 29; ++k) SetPCCurricRec(1, kArea, 1, k, 1);
  EXPECT_EQ(PCPreServCurricCost(1, kArea, 11), 8);
  EXPECT_EQ(PCPreServCurricCost(1, kArea, 12), 0);
}

}  // namespace
