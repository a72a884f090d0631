// The number/percent pair rule of GB_TADVGridPN and the read-only selection list GB_TADVGridSL.

#include "grid/adv_grid_variants.h"

#include <gtest/gtest.h>

#include "grid/tests/sheet_fixture.h"

namespace gridtest {
namespace {

// Runs the pair rule on a six-row sheet where rows 4 and 5 form a pair and each data cell starts
// at 7. Typing, duplicating and pasting all go through the same rule: a number other than 0 in one
// row zeroes the same column of the other. The last test leaves this fixture and binds a selection
// list to the grid instead.
class PairTest : public SheetTest {
protected:
  PairTest() {
    sheet.Rows = 6;
    // Assigned before Create, which runs Setup and so registers the limits and the pair.
    sheet.OnSetup = [](TestSheetT<GB_TADVGridPN>& s) {
      s.SetMinMaxLRDecValues(0, 100, 3, 1, 0, 0);
      s.AddPNPair(4, 5);
    };
    sheet.Create(grid, 1, "", &form);
    // Writing from code does not set off the pair rule, so rows 4 and 5 can both hold 7 at the
    // start.
    for (int r = 1; r <= 6; ++r) FillRow(sheet, r, {7, 7, 7});
  }
  double V(int r, int c) { return sheet.GBReturnNumberRC(r, c); }
  TestSheetT<GB_TADVGridPN> sheet;
};

TEST_F(PairTest, TypingANumberIntoOneRowOfAPairZeroesThePartner) {
  sheet.GBSetActiveCell(4, 2);
  ASSERT_TRUE(grid.CommitEdit(4, 2, "30"));
  EXPECT_EQ(V(5, 2), 0);
  EXPECT_EQ(V(5, 1), 7);
  sheet.GBSetActiveCell(4, 3);
  ASSERT_TRUE(grid.CommitEdit(4, 3, "0"));
  EXPECT_EQ(V(5, 3), 7);  // 0 leaves the partner
  sheet.GBSetActiveCell(2, 1);
  ASSERT_TRUE(grid.CommitEdit(2, 1, "9"));
  EXPECT_EQ(V(3, 1), 7);  // a row of no pair is never touched
  int match = -1;
  EXPECT_TRUE(sheet.PNPairRow(5, match));
  EXPECT_EQ(match, 4);
  // For a row of no pair the output argument is left untouched, so callers must look at the result
  // first.
  match = -1;
  EXPECT_FALSE(sheet.PNPairRow(3, match));
  EXPECT_EQ(match, -1);
}

TEST_F(PairTest, DuplicateAcrossTheUpperRowZeroesTheLowerOne) {
  // The 0 shows that the upper row was really copied, since it has to turn into 7.
  grid.SetCell(4, 2, "0");
  sheet.GBSetSelection(4, 1, 5, 3);
  sheet.Duplicate();  // both rows get numbers: the upper keeps them, the lower ends as 0
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(V(4, c), 7) << c;
    EXPECT_EQ(V(5, c), 0) << c;
  }
}

TEST_F(PairTest, PastingIntoTheLowerRowZeroesTheUpperAndTheLastPastedWins) {
  sheet.GBSetActiveCell(5, 1);
  clipboard.clipboard.text = "12\t0\n";
  grid.PasteCommand();
  EXPECT_EQ(V(5, 1), 12);
  EXPECT_EQ(V(4, 1), 0);
  EXPECT_EQ(V(4, 2), 7);  // pasting 0 leaves the partner
  sheet.GBSetActiveCell(4, 3);
  // Pasted downwards from row 4: the 3 zeroes row 5, then the 4 lands in row 5 and zeroes row 4.
  // With Duplicate the upper row wins instead.
  clipboard.clipboard.text = "3\n4\n";
  grid.PasteCommand();
  EXPECT_EQ(V(4, 3), 0);
  EXPECT_EQ(V(5, 3), 4);
}

TEST_F(SheetTest, ASelectionListShowsNoEditorMenuOrFrameAndTellsTheFormNothing) {
  GB_TADVGridSL list;
  list.CreateTable(grid, 1, &form);
  grid.SetRowCount(4);
  grid.SetColCount(2);
  grid.SetCell(2, 1, "Second");
  EXPECT_EQ(grid.FixedCols(), 0);
  EXPECT_EQ(grid.PopupMenu(), nullptr);
  EXPECT_FALSE(grid.CanEdit(2, 1));
  EXPECT_TRUE(grid.Options().RowSelect);
  EXPECT_FALSE(grid.Options().ShowFocusRect);
  EXPECT_EQ(grid.Options().GridLineWidth, 0);
  EXPECT_EQ(grid.CellLook(2, 1, 0).FontName, "System");
  EXPECT_EQ(grid.CellAlignment(2, 1).H, GB_THAlign::Left);
  grid.UserEnter();
  EXPECT_TRUE(form.Activated.empty());
  // With no fixed columns, column 0 can take the focus like any other.
  EXPECT_TRUE(grid.UserFocusCell(2, 0));
  EXPECT_EQ(grid.Row(), 2);
}

}  // namespace
}  // namespace gridtest
