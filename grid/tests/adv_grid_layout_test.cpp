// The sheet's layout: number masks, column widths from the digit probe, word-wrapped labels, the control's
// size, fixed rows and columns, merged cells, output-table defaults and the editor lock. Widths are those
// of the fixed-pitch stand-in measurer: 7 pixels a character, 16 a line.

#include <gtest/gtest.h>

#include <algorithm>

#include "grid/tests/sheet_fixture.h"

namespace gridtest {
namespace {

// Builds small sheets on a grid and reads back the widths, heights, spans, locks and colours they
// leave there. A hook set as OnSetup runs inside Create or CreateTable, so it has to be assigned
// before that call. The grid and the form come from the shared fixture, while each test makes its
// own sheet. Expected sizes are worked out from character counts, so they hold only with the
// measurer's constant pitch.
constexpr int kChar = GB_TFixedPitchMeasurer::CharWidth;
// A column sized to a text of n characters: the text, both offsets of 2 and the padding of 4.
constexpr int Fit(int n) {
  return n * kChar + 8;
}

class LayoutTest : public SheetTest {};

// Positions count from 1, and 0 means there is no such character. In "a b " the second blank is
// the last character, so it is not found and the answer is 0.
TEST(WordGroups, PosOfNthCharNeverCountsTheLastCharacter) {
  const struct {
    std::string s;
    int n, pos;
  } cases[] = {{"a b c", 1, 2}, {"a b c", 2, 4}, {"a b c", 3, 0}, {"a b ", 2, 0}, {"a b", 0, 0}, {"", 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(PosOfNthChar(' ', c.s, c.n), c.pos) << c.s << " " << c.n;
}

// With n = 2 the first text falls into "alpha beta" (10 characters), "gamma delta" (11), "epsilon
// zeta" (12) and "eta", so the third group wins. With n = 0 nothing is cut and the whole text
// comes back.
TEST(WordGroups, LongestWordGroupCutsAfterEveryNthBlank) {
  const struct {
    std::string s;
    int n;
    std::string longest;
  } cases[] = {
      {"alpha beta gamma delta epsilon zeta eta", 2, "epsilon zeta"},
      {"aa bb cc dd ee ff gg", 2, "aa bb"},   // the first on a tie
      {"one two three", 5, "one two three"},  // no such blank: the whole text
      {"single", 1, "single"},
      {"ab c", 0, "ab c"},
  };
  for (const auto& c : cases) {
    std::string longest;
    LongestWordGroup(c.s, c.n, longest);
    EXPECT_EQ(longest, c.longest) << c.s;
  }
}

TEST_F(LayoutTest, NumberMaskGivesDigitsAndLimitsToWholeRows) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  // The mask has nine digit places before the point and two after, which gives LDec 9, RDec 2 and
  // an upper limit of 10 to the 9th. Only the row range counts, so column 200 gets the same
  // digits, while row 3 keeps none until it has a mask of its own.
  sheet.SetTableFormat_bk(1, 1, 2, 3, "###,###,##0.00");
  EXPECT_EQ(sheet.LDec(1, 200), 9);  // the columns are not restricted
  EXPECT_EQ(sheet.RDec(2, 1), 2);
  EXPECT_EQ(sheet.MaxAllowedVal(2, 1), 1e9);
  EXPECT_EQ(sheet.MinAllowedVal(2, 1), 0);
  EXPECT_EQ(sheet.LDec(3, 1), 0);
  sheet.SetTableFormat_bk(3, 1, 3, 1, "###,##0");
  EXPECT_EQ(sheet.LDec(3, 1), 6);
  EXPECT_EQ(sheet.RDec(3, 1), 0);
}

TEST_F(LayoutTest, DataColumnsAreAsWideAsTheWidestNumberTheDigitsAllow) {
  const struct {
    int rows;
    bool total;
    int probeChars;  // "100.0" with one decimal; "10,000.0" with a total row below more than 10 rows
  } cases[] = {{3, false, 5}, {12, true, 8}, {9, true, 7}};
  for (const auto& c : cases) {
    // Declared before the sheet so that it is destroyed after it, because a sheet takes its
    // handlers off the grid when it goes.
    GridData g;
    TestSheet sheet;
    // The total row is one of the counted rows, so the case of 12 asks for 11 data rows and lets
    // ConstructTotalRow add the last. The expected widths are 5 * 7 + 8 = 43, 64 and 57 pixels.
    sheet.Rows = c.total ? c.rows - 1 : c.rows;
    sheet.OnSetup = [&](TestSheet& s) {
      s.SetMinMaxLRDecValues(0, 1000, 3, 1, 0, 0);
      if (c.total) s.ConstructTotalRow();
    };
    sheet.Create(g, 1, "", &form);
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(g.ColWidth(col), Fit(c.probeChars)) << c.rows;
  }
}

TEST_F(LayoutTest, AFixedColumnWidthStaysEvenWhenNumbersDoNotFit) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) {
    s.SetMinMaxLRDecValues(0, 1e9, 9, 2, 0, 0);
    s.SetGBColWidth(2, 20);
  };
  // Shown as 123,456,789.00 the number has 14 characters and would need 14 * 7 + 8 = 106 pixels,
  // yet the width set in Setup wins. Column 1 has no such width and is still sized from its
  // digits.
  sheet.OnSetSSData = [](TestSheet& s) { s.GBSetNumberRC(1, 2, 123456789); };
  sheet.Create(grid, 1, "", &form);
  EXPECT_EQ(grid.ColWidth(2), 20);
  EXPECT_GT(grid.ColWidth(1), 20);
}

TEST_F(LayoutTest, AWrappedLabelIsCutIntoWordGroupsAndItsRowIsAsHighAsTheyNeed) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) {
    s.SetRowText(2, "alpha beta gamma delta epsilon zeta eta");
    s.SetWordWrappedRows(2, 2);
  };
  sheet.OnSetSSData = [](TestSheet& s) { s.GBSetNumberRC(2, 1, 5); };
  sheet.Create(grid, 1, "", &form);
  // The label column is measured by its longest group, not by the whole text: 12 * 7 + 4 = 88
  // pixels.
  EXPECT_EQ(grid.ColWidth(0), 12 * kChar + 4);  // "epsilon zeta", no extra margin
  // Two words a line make four lines, so the row is 4 * 16 + 6 = 70 pixels high. The cell itself
  // keeps the uncut text, and only the label wraps, not the number beside it.
  EXPECT_EQ(grid.RowHeight(2), 4 * 16 + 6);
  EXPECT_EQ(grid.RowHeight(1), grid.DefaultRowHeight());
  EXPECT_EQ(grid.Cell(2, 0), "alpha beta gamma delta epsilon zeta eta");
  EXPECT_TRUE(grid.CellWraps(2, 0));
  EXPECT_FALSE(grid.CellWraps(2, 1));
}

TEST_F(LayoutTest, TheControlShrinksToItsCellsButNeverGrows) {
  TestSheet sheet;
  sheet.CreateTable(grid, 1, &form);
  int w = 0, h = 0;
  for (int c = 0; c < grid.ColCount(); ++c) w += grid.ColWidth(c);
  for (int r = 0; r < grid.RowCount(); ++r) h += grid.RowHeight(r);
  grid.Width = 2000;
  grid.Height = 1000;
  // The size becomes the sum of the cells plus 4 pixels, but only where the control is larger than
  // that. At 50 by 40 the control is already smaller and keeps its size.
  sheet.GB_AdjustSheetSize();
  EXPECT_EQ(grid.Width, w + 4);
  EXPECT_EQ(grid.Height, h + 4);
  grid.Width = 50;
  grid.Height = 40;
  sheet.GB_AdjustSheetSize();
  EXPECT_EQ(grid.Width, 50);
  EXPECT_EQ(grid.Height, 40);
}

TEST_F(LayoutTest, FixedRowsAndColumnsLockWhatTheyCover) {
  TestSheet sheet;
  sheet.Rows = 5;
  sheet.Create(grid, 1, "", &form);
  sheet.SetFixedRows(1);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_FALSE(sheet.LockedCells(1, 1));
  // A count of n covers rows 0 to n - 1, so 3 locks rows 1 and 2 besides the header and leaves row
  // 3 free. Columns follow the same rule below.
  sheet.SetFixedRows(3);
  EXPECT_EQ(grid.FixedRows(), 3);
  EXPECT_TRUE(sheet.LockedCells(2, 3));
  EXPECT_FALSE(sheet.LockedCells(3, 1));
  sheet.SetFixedCols(2);
  EXPECT_EQ(grid.FixedCols(), 2);
  EXPECT_TRUE(sheet.LockedCells(5, 1));
  EXPECT_FALSE(sheet.LockedCells(5, 2));
}

TEST_F(LayoutTest, MergesLockTheirBlockAndSplittingUnlocksIt) {
  TestSheet sheet;
  sheet.Create(grid, 1, "", &form);
  // The arguments are row, column, number of rows and number of columns. The label cell in column
  // 0 is not locked although it belongs to the merge.
  sheet.GBMergeCells(0, 0, 1, 4);
  ASSERT_EQ(grid.Spans().size(), 1u);
  EXPECT_EQ(grid.Spans()[0], (GB_TCellSpan{0, 0, 1, 4}));
  for (int c = 1; c <= 4; ++c) EXPECT_TRUE(sheet.LockedCells(0, c)) << c;
  EXPECT_FALSE(sheet.LockedCells(0, 0));
  sheet.GBMergeCells(2, 1, 2, 2);
  EXPECT_TRUE(sheet.LockedCells(3, 2));
  EXPECT_EQ(sheet.MergedCells.size(), 2u);
  grid.SetFontStyle(2, 1, 2, 2, GB_fsBold);
  // Splitting also resets the look of the block: the bold set just above is gone and the cells
  // turn white.
  sheet.GBSplitAllCells();
  EXPECT_TRUE(grid.Spans().empty());
  EXPECT_TRUE(sheet.MergedCells.empty());
  EXPECT_FALSE(sheet.LockedCells(0, 1));
  EXPECT_FALSE(sheet.LockedCells(2, 1));
  EXPECT_EQ(grid.FontStyle(2, 1), 0);
  EXPECT_EQ(grid.CellColor(2, 1), GB_clWhite);
  // A record holds column, row and number of columns, so {1, 2, 2} becomes a span at row 2, column
  // 1, one row high and two columns wide.
  sheet.MergedCells = {{1, 2, 2}};
  sheet.ReMergeCells();
  EXPECT_EQ(grid.Spans()[0], (GB_TCellSpan{2, 1, 1, 2}));
}

TEST_F(LayoutTest, InitTableStartsANewTableWithOnlyWhatSetupMakes) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) { s.GBMergeCells(0, 1, 1, 2); };
  sheet.CreateTable(grid, 1, &form);
  // A table drawn with merged rows and a coloured total, as display routines draw them.
  sheet.GBMergeCells(1, 0, 1, 4);
  sheet.GBMergeCells(40, 0, 1, 4);  // beyond the rows: the grid forgets it, the sheet's list does not
  sheet.SetCellBackColor(3, 1, 3, 3, GB_RGB(200, 200, 200));
  sheet.GBSetNumberRC(2, 2, 5);
  sheet.SetTableDefaults();

  // Runs Setup again on a cleared table. The grid's spans and the sheet's own list must both end
  // with the heading merge alone, or ReMergeCells could bring back a merge of the earlier table.
  sheet.GBInitTable();
  EXPECT_EQ(grid.Spans(), (std::vector<GB_TCellSpan>{{0, 1, 1, 2}}));
  EXPECT_EQ(sheet.MergedCells, (std::vector<TMergeCellRec>{{1, 0, 2}}));
  for (int r : {0, 1, 3})
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(grid.CellColor(r, c), GB_clNone) << r << " " << c;
  EXPECT_EQ(grid.Cell(2, 2), "");
  EXPECT_EQ(grid.Cell(2, 0), "Row 2");
}

TEST_F(LayoutTest, OutputTableDefaultsMakeAReadOnlyTable) {
  TestSheet sheet;
  sheet.CreateTable(grid, 1, &form);
  sheet.SetTableFormat_bk(1, 1, 2000, 3, "###,###,###,##0");
  sheet.GBSetNumberRC(1, 1, 2500000);
  sheet.SetTableDefaults();
  EXPECT_FALSE(grid.Options().Editing);
  EXPECT_TRUE(sheet.LockedCells(3, 3));
  EXPECT_FALSE((*grid.PopupMenu())[GB_piPaste].Enabled);
  EXPECT_TRUE((*grid.PopupMenu())[GB_piCopy].Enabled);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.DisplayText(1, 1), "2,500,000");
  EXPECT_GE(grid.ColWidth(1), Fit(9));
}

TEST_F(LayoutTest, AnOutputTableOf20000RowsIsNeitherRefusedNorCut) {
  constexpr int kRows = 20000;
  TestSheet sheet;
  sheet.CreateTable(grid, 1, &form);
  {
    GB_TGridUpdate update(grid);
    sheet.SetMaxCol(3);
    // A merged, indented heading every 100 rows; the rows between show numbers with two decimals.
    for (int r = 1; r <= kRows; ++r) {
      // Headings fall on rows 1, 101 and so on up to 19901, which makes 200 merges. The one at
      // 19901 therefore has index 199 in the grid's spans.
      if (r % 100 == 1) {
        // The last two arguments are the indent in pixels and the row's id; both are read back
        // below through XOffset and RowId.
        sheet.SetRowText(r, "Heading " + std::to_string(r), 8, r);
        sheet.GBMergeCells(r, 1, 1, 3);
        continue;
      }
      sheet.SetRowText(r, "Row " + std::to_string(r));
      sheet.SetTableFormat_bk(r, 1, r, 3, "###,##0.00");
      for (int c = 1; c <= 3; ++c) sheet.GBSetNumberRC(r, c, r + c / 4.0);
    }
    // The row count is set after the rows are filled, so labels, numbers and merges have to
    // survive this call.
    sheet.SetMaxRow(kRows);
    sheet.SetTableDefaults();
  }
  EXPECT_EQ(sheet.GetMaxRow(), kRows);
  EXPECT_EQ(grid.DisplayText(kRows, 3), "20,000.75");
  EXPECT_EQ(sheet.RDec(kRows, 1), 2);
  EXPECT_TRUE(sheet.LockedCells(kRows, 3));
  EXPECT_FALSE(grid.CanEdit(kRows, 3));
  EXPECT_EQ(grid.SpanAt(19901, 3), &grid.Spans()[199]);
  EXPECT_EQ(grid.SpanAt(19902, 3), nullptr);
  EXPECT_EQ(sheet.RowId[19901], 19901);
  EXPECT_EQ(grid.CellAlignment(19901, 0).XOffset, 8);
  EXPECT_EQ(grid.CellAlignment(19902, 0).XOffset, 2);
  // Copy all holds every row: the caption, the titles, then the rows to the last.
  sheet.GBCopyAll();
  const std::string& text = clipboard.clipboard.text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRows + 2);
  EXPECT_TRUE(text.ends_with("Row 20000\t20,000.25\t20,000.50\t20,000.75\n"));
}

TEST_F(LayoutTest, UnlockingAnEditorFreesEveryDataCell) {
  TestSheet sheet;
  sheet.OnSetup = [](TestSheet& s) {
    s.LockCellsWithColor(1, 1, 1, 3, true);
    s.ConstructTotalRow();
  };
  sheet.Create(grid, 1, "", &form);
  sheet.LockEditor(true);
  EXPECT_FALSE(grid.CanEdit(2, 2));
  // Unlocking does not go back to the locks made in Setup. It frees row 1, which Setup locked, and
  // row 4, the total row, as well, and paints the cells white.
  sheet.LockEditor(false);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(grid.CanEdit(r, c)) << r << "," << c;
  EXPECT_EQ(grid.CellColor(1, 1), GB_clWhite);
}

}  // namespace
}  // namespace gridtest
