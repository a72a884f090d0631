// The sheet's pop-up menu, the paste check, copy and copy all, printing, decimals and source notes.

#include <gtest/gtest.h>

#include "grid/tests/sheet_fixture.h"

namespace gridtest {
namespace {

class ClipboardTest : public SheetTest {
protected:
  ClipboardTest() {
    sheet.OnSetup = [](TestSheet& s) {
      s.SetMinMaxLRDecValues(0, 100, 3, 2, 0, 0);
      s.SetMinMaxLRDecValues(0, 0, 0, 0, 3, 3);  // one cell without limits
    };
    sheet.Create(grid, 1, "Sheet", &form);
  }
  void Paste(int r, int c, const std::string& text) {
    sheet.GBSetActiveCell(r, c);
    clipboard.clipboard.text = text;
    grid.PasteCommand();
  }
  TestSheet sheet;
};

TEST_F(ClipboardTest, PastedNumbersAreCleanedAndCheckedCellByCell) {
  const struct {
    std::string pasted;
    bool accepted;
    std::string stored;
  } cases[] = {
      {"1,234.5", false, ""},  // cleaned to 1234.5, then above 100: the range message
      {"12.5%", true, "12.5"}, {" 7 ", true, "7"},
      {"150", false, ""},      {"word", false, ""},  // refused without a message
      {"", false, ""},
  };
  for (const auto& c : cases) {
    grid.SetCell(1, 1, "1");
    if (!c.accepted && !c.pasted.empty() && c.pasted != "word") ExpectRangeMessage(sheet, 1, 1);
    Paste(1, 1, c.pasted);
    EXPECT_EQ(grid.Cell(1, 1), c.accepted ? c.stored : "1") << c.pasted;
  }
  grid.SetCell(3, 3, "");
  Paste(3, 3, "1,234.5");  // no limits: accepted
  EXPECT_EQ(grid.Cell(3, 3), "1234.5");
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(ClipboardTest, APasteIntoLockedOrHeaderCellsOrOutOfRangeIsRefusedAndTheRestStillPasted) {
  FillRow(sheet, 1, {1, 1, 1});
  FillRow(sheet, 2, {1, 1, 1});
  sheet.LockCellsWithColor(1, 2, 1, 2, true);
  ExpectRangeMessage(sheet, 2, 2);
  Paste(1, 1, "5\t5\t5\n6\t500\t6\n");
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), 5);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 2), 1);  // locked
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 3), 5);
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 2), 1);  // out of range: never stored
  EXPECT_EQ(sheet.GBReturnNumberRC(2, 3), 6);
  EXPECT_GE(sheet.EndEdits, 1);  // a paste is a change of cells
  // The header row and the label column refuse whatever comes.
  for (auto [r, c] : {std::pair{0, 1}, std::pair{1, 0}}) {
    std::string v = "9";
    bool allow = true;
    sheet.SheetClipboardBeforePasteCell(c, r, v, allow);
    EXPECT_FALSE(allow);
  }
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(ClipboardTest, CopyPutsShownNumbersAndCopyAllAddsTheCaption) {
  FillRow(sheet, 1, {1234.5, 2, 3});
  sheet.GBMergeCells(0, 1, 1, 2);
  sheet.GBSetSelection(1, 1, 1, 2);
  grid.CopyCommand();
  EXPECT_EQ(clipboard.clipboard.text, "1,234.50\t2.00\n");
  EXPECT_EQ(grid.Spans().size(), 1u);
  sheet.GBCopyAll();
  EXPECT_EQ(clipboard.clipboard.text,
            "Form caption\t\t\t\n"
            "\t2000\t2001\t2002\n"
            "Row 1\t1,234.50\t2.00\t3.00\n"
            "Row 2\t\t\t\n"
            "Row 3\t\t\t\n");
  // The sheet stays merged and locked as before.
  EXPECT_EQ(grid.Spans().size(), 1u);
  EXPECT_TRUE(sheet.LockedCells(0, 2));
  EXPECT_FALSE(sheet.LockedCells(1, 1));
}

TEST_F(ClipboardTest, CopyAndPasteBackGivesTheSameNumbers) {
  FillRow(sheet, 1, {12.25, 99.5, 0});
  sheet.GBSetSelection(1, 1, 1, 3);
  sheet.CopyToClipboard();
  sheet.GBSetActiveCell(2, 1);
  sheet.PasteFromClipboard();
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(sheet.GBReturnNumberRC(2, c), sheet.GBReturnNumberRC(1, c));
}

TEST_F(ClipboardTest, PrintShowsATitleBlockAndEachNumberWithItsOwnDecimals) {
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  SetGBFinalProj(1);
  SetGBPrjFile(1, {"/data/Sample.test.PJN", "Projection title"});
  FillCol(sheet, 1, {1.5, 2.25, 3});
  sheet.SetMinMaxLRDecValues(0, 100, 3, 0, 2, 0);  // row 2 without decimals
  const std::vector<std::string> notes{"Source: survey"};
  sheet.PrintSheet("Form caption", "&D, &T, Page &P", &notes);
  SetGBGridPrinter(previous);
  ASSERT_EQ(printer.printed.size(), 1u);
  const auto& p = printer.printed[0];
  EXPECT_EQ(p.Footer, "&D, &T, Page &P");
  EXPECT_EQ(p.Cells[0][0], "#1438: Sample");
  EXPECT_EQ(p.Cells[1][0], "#1455: Projection title");
  EXPECT_EQ(p.Cells[2][0], "#1533: Form caption");
  EXPECT_EQ(p.Cells[3][0], "");
  EXPECT_EQ(p.Display[4][1], "2000");
  EXPECT_EQ(p.Display[5][1], "1.50");
  EXPECT_EQ(p.Display[6][1], "2");
  EXPECT_EQ(p.Display[7][1], "3.00");
  ASSERT_EQ(p.Cells.size(), 10u);
  EXPECT_EQ(p.Cells[9][1], "Source: survey");
  EXPECT_EQ(grid.RowCount(), 4);  // the sheet itself is untouched
}

// The title block names the projections the page shows: the sheet's own when the page does not say, else
// each of those it shows, in its order; a slot no longer open is left out.
TEST_F(ClipboardTest, ThePrintoutsTitleBlockNamesEveryProjectionThePageShows) {
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  SetGBFinalProj(2);
  SetGBPrjFile(1, {"/data/Kenya.PJN", "Kenya 2020-2050"});
  SetGBPrjFile(2, {"/data/Uganda.PJN", "Uganda, medium variant"});
  const struct {
    std::vector<int> shown;
    std::string files, titles;
  } cases[] = {
      {{}, "Kenya", "Kenya 2020-2050"},
      {{1}, "Kenya", "Kenya 2020-2050"},
      {{2}, "Uganda", "Uganda, medium variant"},
      {{1, 2}, "Kenya; Uganda", "Kenya 2020-2050; Uganda, medium variant"},
      {{2, 3}, "Uganda", "Uganda, medium variant"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files + " of " + std::to_string(c.shown.size()));
    form.Projections = c.shown;
    printer.printed.clear();
    sheet.PrintSheet("Form caption", "&D, &T, Page &P");
    ASSERT_EQ(printer.printed.size(), 1u);
    const auto& p = printer.printed[0];
    EXPECT_EQ(p.Cells[0][0], "#1438: " + c.files);
    EXPECT_EQ(p.Cells[1][0], "#1455: " + c.titles);
    EXPECT_EQ(p.Cells[2][0], "#1533: Form caption");
    EXPECT_EQ(p.Cells[3][0], "");
    EXPECT_EQ(p.Display[4][1], "2000");  // the table follows the block
  }
  SetGBGridPrinter(previous);
}

// Numbers out of date say so on paper, first under the table; a page whose projection closed is not printed:
// the planner is told why and nothing reaches the printer.
TEST_F(ClipboardTest, APrintoutSaysItsNumbersAreOutOfDateOrIsRefusedWithItsReason) {
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  SetGBFinalProj(1);
  SetGBPrjFile(1, {"/data/Kenya.PJN", "Kenya"});
  const std::vector<std::string> notes{"Source: survey"};
  form.OutOfDate = "These numbers are out of date.";
  sheet.PrintSheet("Form caption", "&D, &T, Page &P", &notes);
  ASSERT_EQ(printer.printed.size(), 1u);
  const auto& p = printer.printed[0];
  // Under the table: a blank row, what the form says, a blank line, the description.
  ASSERT_EQ(p.NoteRows, 4);
  const size_t under = p.Cells.size() - 3;
  EXPECT_EQ(p.Cells[under][1], "These numbers are out of date.");
  EXPECT_EQ(p.Cells[under + 2][1], "Source: survey");

  form.NotPrinted = "Not printed: its projection has been closed.";
  presenter.Expect("Not printed: its projection has been closed.", GB_ButtonFirst);
  sheet.PrintSheet("Form caption", "&D, &T, Page &P", &notes);
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  SetGBGridPrinter(previous);
}

TEST_F(ClipboardTest, DecimalsGoDownToZeroAndUp) {
  sheet.GBSetSelection(1, 1, 1, 2);
  for (int i = 0; i < 3; ++i) sheet.DecimalsLess();
  EXPECT_EQ(sheet.RDec(1, 1), 0);
  EXPECT_EQ(sheet.RDec(1, 3), 2);
  sheet.DecimalsMore();
  EXPECT_EQ(sheet.RDec(1, 2), 1);
}

TEST_F(ClipboardTest, TheMenuHasFourteenItemsThenTheFormsAndLockingDisablesTheEditingOnes) {
  ASSERT_NE(grid.PopupMenu(), nullptr);
  const auto& items = *grid.PopupMenu();
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[GB_piCopyAll].Caption, "#1401");
  EXPECT_TRUE(items[3].IsSeparator());
  EXPECT_FALSE(items[GB_piSource].Enabled);  // until the editor unlocks it
  sheet.LockEditor(false);
  EXPECT_TRUE((*grid.PopupMenu())[GB_piSource].Enabled);
  sheet.LockEditor(true);
  for (int i : {0, 2, 9, 10, 11, 13}) EXPECT_FALSE((*grid.PopupMenu())[i].Enabled) << i;
  for (int i : {1, 4, 5, 7}) EXPECT_TRUE((*grid.PopupMenu())[i].Enabled) << i;

  int clicked = 0;
  GB_TPopupItem close;
  close.Caption = "Close";
  close.ImageIndex = 1;
  close.OnClick = [&] { ++clicked; };
  close.Id = 77;
  form.PopupItems.push_back(close);
  sheet.SetupPopupMenu();
  ASSERT_EQ(grid.PopupMenu()->size(), 16u);
  EXPECT_TRUE((*grid.PopupMenu())[14].IsSeparator());
  (*grid.PopupMenu())[15].OnClick();
  EXPECT_EQ(clicked, 1);
  // A rebuilt menu starts with every item enabled.
  EXPECT_TRUE((*grid.PopupMenu())[GB_piPaste].Enabled);
}

TEST_F(ClipboardTest, SourceNotesGoThroughTheNotesDialog) {
  struct Editor : GB_ISourceNotesEditor {
    std::string caption;
    std::vector<std::string> EditSourceNotes(const std::string& Caption,
                                             const std::vector<std::string>& Lines) override {
      caption = Caption;
      auto out = Lines;
      out.push_back("added");
      return out;
    }
  } editor;
  sheet.SourceList = {"first"};
  sheet.EditSource();  // no dialog installed: the notes stay
  EXPECT_EQ(sheet.SourceList.size(), 1u);
  GB_ISourceNotesEditor* previous = SetGBSourceNotesEditor(&editor);
  sheet.EditSource();
  SetGBSourceNotesEditor(previous);
  EXPECT_EQ(editor.caption, "#1764");
  EXPECT_EQ(sheet.SourceList, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
}  // namespace gridtest
