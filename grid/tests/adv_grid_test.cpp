// The sheet base: construction order, limits and the range message, Valid, and the editing operations
// with the worked numbers of the design.

#include <gtest/gtest.h>

#include "grid/tests/sheet_fixture.h"
#include "platform/core/errors.h"

namespace gridtest {
namespace {

// Checks the sheet base by running its operations on a grid and reading back numbers, locks,
// selection and messages. Most tests create a sheet, write numbers straight into cells, lock some
// of them and then call one operation. An expected message has to be registered before the step
// that raises it, and the presenter is asked at the end whether it came. The grid, form and
// presenter belong to the fixture and outlive the sheet made inside a test.
class AdvGridTest : public SheetTest {};

TEST_F(AdvGridTest, CreateRunsTheSetUpStepsInOrderThroughTheOverrides) {
  std::vector<std::string> steps;
  struct StepSheet : TestSheet {
    std::vector<std::string>* steps;
    // InitVars and Setup pass on to the base after logging, since Create needs their work. The
    // three later steps only log, so no data is loaded and nothing is recalculated here.
    void InitVars(GridData& S, int p, const std::string& T, GB_ISheetForm* F) override {
      steps->push_back("InitVars");
      TestSheet::InitVars(S, p, T, F);
    }
    void Setup() override {
      steps->push_back("Setup");
      TestSheet::Setup();
    }
    void SetSSData() override { steps->push_back("SetSSData"); }
    void ReCalcGrid() override { steps->push_back("ReCalcGrid"); }
    void AdjustColWidthsByDataFormat() override { steps->push_back("Widths"); }
  } sheet;
  // Must be set before Create, because the overrides write through this pointer while Create runs.
  sheet.steps = &steps;
  sheet.Create(grid, 2, "Title", &form);
  EXPECT_EQ(steps, (std::vector<std::string>{"InitVars", "Setup", "SetSSData", "ReCalcGrid", "Widths"}));
  EXPECT_EQ(sheet.Proj, 2);
  EXPECT_EQ(sheet.Sheet, &grid);
  EXPECT_EQ(grid.FloatFormat, "%.5f");
  EXPECT_TRUE(grid.Options().Editing);
  EXPECT_GT(grid.Width, 0);  // sized to its cells
  steps.clear();
  GridData other;  // the grid outlives the sheet bound to it
  StepSheet table;
  table.steps = &steps;
  table.CreateTable(other, 1, &form);
  // CreateTable stops after Setup: data, recalculation and widths are left to the caller.
  EXPECT_EQ(steps, (std::vector<std::string>{"InitVars", "Setup"}));
}

// The inner block ends the sheet's life while the grid lives on. The sheet owns the menu and the
// grid only points to it, so a handler or menu left behind would lead into a destroyed object.
TEST_F(AdvGridTest, FreeingTheSheetUnbindsTheGrid) {
  {
    TestSheet sheet;
    sheet.Create(grid, 1, "", &form);
    EXPECT_TRUE(grid.Events.OnCanEditCell);
    EXPECT_EQ(grid.PopupMenu(), sheet.PopupMenu.get());
  }
  EXPECT_FALSE(grid.Events.OnCanEditCell);
  EXPECT_FALSE(grid.Events.OnEnter);
  EXPECT_EQ(grid.PopupMenu(), nullptr);
}

TEST_F(AdvGridTest, RowZeroAndColumnZeroOfTheLimitsMeanTheWholeRange) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  // The arguments are minimum, maximum, digits before the point, digits after it, row and column.
  // With both at 0 the limits reach every row up to GB_MaxGridRow and the columns 1 to 255.
  sheet.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
  EXPECT_EQ(sheet.MaxAllowedVal(1, 1), 100);
  EXPECT_EQ(sheet.MaxAllowedVal(2000, 255), 100);
  EXPECT_EQ(sheet.MaxAllowedVal(GB_MaxGridRow, 255), 100);
  EXPECT_EQ(sheet.MaxAllowedVal(7, 0), 0);  // column 0 stays without limits
  // Row 2 with column 0 means all of row 2, so row 3 keeps its minimum of 0.
  sheet.SetMinMaxLRDecValues(-5, 5, 1, 1, 2, 0);
  EXPECT_EQ(sheet.MinAllowedVal(2, 9), -5);
  EXPECT_EQ(sheet.MinAllowedVal(3, 9), 0);
  sheet.SetMinMaxLRDecValues(1, 2, 1, 0, 0, 3);
  EXPECT_EQ(sheet.MaxAllowedVal(2, 3), 2);  // the later column write covers row 2 too
  EXPECT_EQ(sheet.MaxAllowedVal(2, 2), 5);
  // A row above GB_MaxGridRow, a column above 255 or a digit count above 255 throws instead of
  // being clipped.
  EXPECT_THROW(sheet.SetMinMaxLRDecValues(0, 1, 0, 0, GB_MaxGridRow + 1, 0), plat::ERangeError);
  EXPECT_THROW(sheet.SetMinMaxLRDecValues(0, 1, 0, 0, 1, 256), plat::ERangeError);
  EXPECT_THROW(sheet.SetMinMaxLRDecValues(0, 1, 256, 0, 1, 1), plat::ERangeError);
  EXPECT_THROW(sheet.LockedCells(GB_MaxGridRow + 1, 0), plat::ERangeError);
  EXPECT_THROW(sheet.SetRowText(GB_MaxGridRow + 1, "x", 4, 1), plat::ERangeError);
}

TEST_F(AdvGridTest, RangeMessageJoinsItsPiecesAndLeavesOutAnEmptyTitle) {
  TestSheet sheet;
  sheet.Create(grid, 1, "  HIV prevalence  ", &form);
  sheet.SetMinMaxLRDecValues(-100, 0, 3, 1, 0, 0);
  sheet.SetRowText(2, "  Males ");
  // Both limits are written with the cell's one decimal, and the title and row label are trimmed
  // before they are joined with single blanks.
  EXPECT_EQ(sheet.RangeMessage(2, 1), "#144 -100.0 #2163 0.0 #145 HIV prevalence Males");
  EXPECT_EQ(sheet.Title, "HIV prevalence");
  sheet.Title = "";
  EXPECT_EQ(sheet.RangeMessage(2, 1), "#144 -100.0 #2163 0.0 #145 Males");
  sheet.SetRowText(2, std::string(300, 'x'));
  // A label of 300 characters shows the upper bound: the whole message is cut at 255.
  EXPECT_EQ(sheet.RangeMessage(2, 1).size(), 255u);
}

TEST_F(AdvGridTest, ACellLimitedToMinus100To0RefusesAnEdited5ButValidSkipsIt) {
  TestSheet sheet;
  sheet.Create(grid, 1, "T", &form);
  sheet.SetMinMaxLRDecValues(-100, 0, 3, 1, 0, 0);
  sheet.GBSetNumberRC(1, 1, -7);
  ExpectRangeMessage(sheet, 1, 1);
  EXPECT_FALSE(grid.CommitEdit(1, 1, "5"));
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), -7);
  EXPECT_TRUE(grid.CommitEdit(1, 1, "-50"));
  // Writing a number from code passes no range check, so the 5 that was refused as an edit is
  // stored here.
  sheet.GBSetNumberRC(2, 2, 5);
  // A maximum of 0 reads as "no limits" to Valid, so a range that ends at 0 is enforced only while
  // a cell is edited.
  EXPECT_TRUE(sheet.Valid());  // maximum 0: Valid does not check the cell
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(AdvGridTest, CellsWithoutLimitsAcceptAnything) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  EXPECT_TRUE(grid.CommitEdit(1, 1, "123456789"));
  EXPECT_TRUE(sheet.Valid());
}

TEST_F(AdvGridTest, ValidStopsAtTheFirstBadCellSkipsLockedAndNeverChecksTheTotalRow) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) {
    s.SetMinMaxLRDecValues(0, 10, 2, 0, 0, 0);
    s.ConstructTotalRow();
  };
  sheet.Create(grid, 1, "T", &form);
  EXPECT_EQ(sheet.TotalRow, 4);
  EXPECT_EQ(grid.Cell(4, 0), "#309");
  // Row 3 stays empty and adds nothing, which makes the total 9 + 9 = 18.
  FillRow(sheet, 1, {9, 9, 9});
  FillRow(sheet, 2, {9, 9, 9});
  sheet.ReCalcGrid();
  EXPECT_EQ(sheet.GBReturnNumberRC(4, 1), 18);  // the total is above 10 but never checked
  EXPECT_TRUE(sheet.Valid());
  sheet.GBSetNumberRC(3, 2, 11);
  sheet.GBSetNumberRC(3, 3, 12);
  // The 11 in column 2 is out of range too, but its lock takes it out of the check, so the first
  // cell reported is the 12 in column 3. Valid also makes that cell the active one.
  sheet.LockCellsWithColor(3, 2, 3, 2, false);
  ExpectRangeMessage(sheet, 3, 3);
  EXPECT_FALSE(sheet.Valid());
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 3);
  // The flag has to be cleared on the failing path as well. The lines below show that while it is
  // set even a 5, well within 0 to 10, is refused.
  EXPECT_FALSE(sheet.ValidFlag);
  // While Valid runs the cell-validate handler refuses quietly.
  sheet.ValidFlag = true;
  EXPECT_FALSE(grid.CommitEdit(1, 1, "5"));
  sheet.ValidFlag = false;
}

TEST_F(AdvGridTest, InterpolateAcrossColumnsAndDownAColumn) {
  TestSheet sheet;
  sheet.Cols = 5;
  sheet.Create(grid, 1, "", &form);
  FillRow(sheet, 1, {10, 0, 0, 0, 50});
  sheet.GBSetSelection(1, 1, 1, 5);
  // The step is (50 - 10) / 4 = 10, giving 20, 30 and 40 between the two ends.
  sheet.Interpolate();
  for (int c = 2; c <= 4; ++c) EXPECT_DOUBLE_EQ(sheet.GBReturnNumberRC(1, c), 10.0 * c);
  // A selection is set as row, column, row, column, but the rectangle read back starts with the
  // column. It has shrunk to the last cell of the range.
  EXPECT_EQ(grid.Selection(), (GB_TGridRect{5, 1, 5, 1}));

  FillCol(sheet, 2, {1, 0, 3});
  sheet.LockCellsWithColor(3, 2, 3, 2, true);
  const int recalcs = sheet.ReCalcs;
  sheet.GBSetSelection(1, 2, 3, 2);
  sheet.Interpolate();  // last cell locked: nothing changes, but the change is still signalled
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 2), 0);
  EXPECT_EQ(sheet.ReCalcs, recalcs + 1);
  EXPECT_EQ(grid.Selection(), (GB_TGridRect{2, 3, 2, 3}));
}

TEST_F(AdvGridTest, DuplicateCopiesTheFirstNumberAndSkipsLockedCells) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  FillRow(sheet, 1, {4, 0, 0});
  FillRow(sheet, 2, {6, 0, 0});
  sheet.LockCellsWithColor(2, 3, 2, 3, false);
  sheet.GBSetSelection(1, 1, 2, 3);
  // Each row copies its own first number to the right, so row 1 fills with 4 and row 2 with 6,
  // except for the locked cell.
  sheet.Duplicate();
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 3), 4);
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 2), 6);
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 3), 0);
  // One column whose first cell is empty: no value changes, the last cell is still selected.
  grid.SetCell(1, 1, "");
  const int recalcs = sheet.ReCalcs;
  sheet.GBSetSelection(1, 1, 3, 1);
  sheet.Duplicate();
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 1), 6);
  EXPECT_EQ(grid.Selection(), (GB_TGridRect{1, 3, 1, 3}));
  EXPECT_EQ(sheet.ReCalcs, recalcs + 1);
}

TEST_F(AdvGridTest, NormalizeScalesEachColumnTo100OrTo1) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) { s.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0); };
  sheet.Create(grid, 1, "", &form);
  FillCol(sheet, 1, {20, 30, 50});
  FillCol(sheet, 2, {0.2, 0.3, 0});
  FillCol(sheet, 3, {0, 0, 0});
  sheet.Normalize();
  // Each inner list is one column. The first already adds up to 100. The second adds up to 0.5 and
  // is scaled to 1, so 0.2 becomes 0.4. The third adds up to 0, leaving nothing to divide by, and
  // stays as it is.
  const double expected[3][3] = {{20, 30, 50}, {0.4, 0.6, 0}, {0, 0, 0}};
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(sheet.GBReturnNumberRC(r, c), expected[c - 1][r - 1], 1e-9);
}

TEST_F(AdvGridTest, NormalizeRefusesSilentlyAndKeepsLockedCells) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) { s.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0); };
  sheet.Create(grid, 1, "", &form);
  FillCol(sheet, 1, {10, 20, 40});
  FillCol(sheet, 2, {1, 2, 3});
  FillCol(sheet, 3, {60, 80, 0});
  sheet.LockCellsWithColor(1, 1, 3, 1, false);  // a column another module supplies
  sheet.LockCellsWithColor(1, 2, 1, 2, false);
  sheet.LockCellsWithColor(1, 3, 2, 3, false);  // locked cells alone above the target
  // Column 1 is wholly locked and stays at 10, 20, 40. In column 3 the locked 60 and 80 already
  // make 140, more than 100, so its free cell cannot make up the sum and the column is left alone.
  sheet.Normalize();
  EXPECT_EQ(sheet.GBReturnNumberRC(3, 1), 40);
  // Locked 1 stays; 2 and 3 make up the other 99.
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 2), 1);
  // The free cells share the rest in their old proportion: 99 * 2 / 5 = 39.6 and 99 * 3 / 5 =
  // 59.4.
  EXPECT_NEAR(sheet.GBReturnNumberRC(2, 2), 99.0 * 2 / 5, 1e-5);
  EXPECT_NEAR(sheet.GBReturnNumberRC(3, 2), 99.0 * 3 / 5, 1e-5);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 3), 60);

  grid.SetCell(2, 3, "150");  // outside 0..100: nothing at all happens
  FillCol(sheet, 2, {1, 2, 3});
  // One value out of range in column 3 stops the whole operation, so column 2, which could be
  // scaled, also keeps 1, 2, 3.
  sheet.Normalize();
  EXPECT_EQ(sheet.GBReturnNumberRC(3, 2), 3);
}

TEST_F(AdvGridTest, MultiplyChangesUnlockedCellsOfTheSelection) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  FillRow(sheet, 1, {2, 3, 4});
  sheet.LockCellsWithColor(1, 2, 1, 2, false);
  sheet.GBSetSelection(1, 1, 1, 3);
  sheet.Multiply(1.5f);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), 3);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 2), 3);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 3), 6);
  // The selection shrinks to its first cell here, while Interpolate and Duplicate end on the last.
  EXPECT_EQ(grid.Selection(), (GB_TGridRect{1, 1, 1, 1}));
}

TEST_F(AdvGridTest, TotalRowLeavesOutMergedCells) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) { s.ConstructTotalRow(); };
  sheet.Create(grid, 1, "", &form);
  FillCol(sheet, 1, {1, 2, 4});
  sheet.GBMergeCells(2, 1, 1, 2);
  sheet.ReCalcGrid();
  // Row 2 belongs to a merge, so the total is 1 + 4 = 5 and not 7.
  EXPECT_EQ(sheet.GBReturnNumberRC(4, 1), 5);
  EXPECT_TRUE(sheet.LockedCells(4, 3));
  grid.SetCell(3, 2, "text");
  // Text in an unmerged cell is not counted as 0: the conversion error reaches the caller.
  EXPECT_THROW(sheet.ReCalcGrid(), plat::EConvertError);
}

TEST_F(AdvGridTest, AddDiffColComparesTwoColumnsInPercent) {
  TestSheet sheet;
  sheet.Rows = 6;
  sheet.Cols = 2;
  sheet.Create(grid, 1, "", &form);
  // Against 0 (either way) there is no percentage: a dash, not a 0 that would read as "no difference".
  const double dash = -1e9;
  // Each case is first number, second number, expected percentage, worked out as (first - second)
  // / first * 100: 50 and 75 give -50. The tiny gap between 100 and 99.995 is shown as 0, and so
  // are two zeros.
  const double cases[][3] = {{100, 99.995, 0}, {100, 90, 10},   {0, 5, dash},
                             {50, 75, -50},    {5636, 0, dash}, {0, 0, 0}};
  for (int r = 1; r <= 6; ++r) FillRow(sheet, r, {cases[r - 1][0], cases[r - 1][1]});
  sheet.AddDiffCol();
  EXPECT_EQ(sheet.GetMaxCol(), 3);
  EXPECT_EQ(grid.Cell(0, 3), "#1497");
  for (int r = 1; r <= 6; ++r) {
    if (cases[r - 1][2] == dash) {
      EXPECT_EQ(grid.Cell(r, 3), GB_TADVGrid::kNoDifference) << r;
      EXPECT_EQ(grid.CellAlignment(r, 3).H, GB_THAlign::Right) << r;  // where the numbers stand
    } else
      EXPECT_NEAR(sheet.GBReturnNumberRC(r, 3), cases[r - 1][2], 1e-9) << r;
  }

  GridData three;
  TestSheet other;
  other.Create(three, 1, "", &form);
  other.AddDiffCol();
  EXPECT_EQ(other.GetMaxCol(), 3);
  EXPECT_EQ(three.Cell(0, 3), "2002");  // three data columns: unchanged
}

TEST_F(AdvGridTest, EnteringTheGridTellsTheForm) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  grid.UserEnter();
  ASSERT_EQ(form.Activated.size(), 1u);
  EXPECT_EQ(form.Activated[0], &sheet);
  // The selection rectangle is shown only between entering and leaving the grid.
  EXPECT_TRUE(grid.Options().SelectionRectangle);
  grid.UserExit();
  EXPECT_FALSE(grid.Options().SelectionRectangle);
}

TEST_F(AdvGridTest, LockedAndHeaderCellsCannotBeEditedAndShowNumbersWithTheirDecimals) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) { s.SetMinMaxLRDecValues(0, 1e7, 7, 1, 0, 0); };
  sheet.Create(grid, 1, "", &form);
  sheet.LockCellsWithColor(2, 2, 2, 2, true);
  EXPECT_FALSE(grid.CanEdit(2, 2));
  EXPECT_FALSE(grid.CanEdit(0, 1));
  EXPECT_TRUE(grid.CanEdit(1, 1));
  EXPECT_EQ(grid.CellColor(2, 2), grid.FixedGradientTo);  // colour style 1
  sheet.GBSetNumberRC(1, 1, 1234567.25);
  // The value lies exactly halfway between two tenths and is rounded up, from .25 to .3. The
  // editor opens with the same rounded text.
  EXPECT_EQ(grid.DisplayText(1, 1), "1,234,567.3");
  EXPECT_EQ(grid.EditText(1, 1), "1,234,567.3");
  EXPECT_EQ(grid.EditorType(1, 1), GB_TEditorType::edFloat);
  EXPECT_EQ(grid.EditorType(1, 0), GB_TEditorType::edNormal);
  EXPECT_EQ(grid.CellAlignment(1, 1).H, GB_THAlign::Right);
  EXPECT_EQ(grid.CellLook(1, 1, 0).FontName, GetGBFont());
  sheet.UnLockCells(2, 2, 2, 2);
  EXPECT_TRUE(grid.CanEdit(2, 2));
  EXPECT_EQ(grid.CellColor(2, 2), GB_clWhite);
}

}  // namespace
}  // namespace gridtest
