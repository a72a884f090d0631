// The grid model without a sheet: numbers as stored and shown, texts beyond the counts, merged cells,
// editing, the grid's own paste and cut, selection and the observers a view listens to.

#include "grid/grid_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/text_routines.h"
#include "grid/grid_number.h"
#include "grid/grid_services.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

// The separators are shared state, so a test that changes them must put them back even when an
// assertion leaves the block early. The destructor sets point and comma, not the pair found on
// entry; scopes are therefore not meant to be nested.
struct SeparatorsScope {
  SeparatorsScope(const std::string& d, const std::string& t) { SetGBNumberSeparators(d, t); }
  ~SeparatorsScope() { SetGBNumberSeparators(".", ","); }
};

TEST(GridNumbers, StoredInTheProgramsNotationShownInTheUsers) {
  EXPECT_EQ(GBFormatFloat(1234.5, "%.5f"), "1234.50000");
  // The value rounds to zero at five decimals, and the minus sign goes with it.
  EXPECT_EQ(GBFormatFloat(-0.000001, "%.5f"), "0.00000");
  EXPECT_EQ(GBFormatFloat(1234567.891, "%.2n"), "1,234,567.89");
  // Rounding carries through all the nines into a fourth digit, so grouping has to look at the
  // rounded number and not at the original one.
  EXPECT_EQ(GBFormatFloat(-999.995, "%.2n"), "-1,000.00");
  EXPECT_EQ(GBFormatFloat(0.125, "%.2n"), "0.13");  // half away from zero, as the original grid
  EXPECT_EQ(GBFormatFloat(12, "%.0n"), "12");
  {
    SeparatorsScope german(",", ".");
    EXPECT_EQ(GBFormatFloat(1234567.891, "%.2n"), "1.234.567,89");
    // The "f" form ignores the user's separators because it is the stored form; the "n" form above
    // follows them.
    EXPECT_EQ(GBFormatFloat(1234.5, "%.5f"), "1234.50000");
    // Cleaning drops the grouping points and the percent sign and turns the decimal comma into a
    // point, which gives text that can be stored.
    EXPECT_EQ(GBCleanNumberText("1.234,5%", true), "1234.5");
  }
  // Empty text and a lone dash read as 0 here, while GBCellNumber below reports no value for a
  // dash. Callers that must tell a blank from a zero need the second function.
  EXPECT_EQ(GBReadCellNumber(""), 0);
  EXPECT_EQ(GBReadCellNumber(" - "), 0);
  EXPECT_EQ(GBReadCellNumber(" 12.5 "), 12.5);
  EXPECT_THROW(GBReadCellNumber("12a"), plat::EConvertError);
  EXPECT_FALSE(GBCellNumber("-").has_value());
  EXPECT_FALSE(GBCellNumber("nan").has_value());
}

TEST(GridNumbers, FastRoadsGiveExactlyWhatTheGeneralConversionsGive) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    // The exponent runs from -4 to 11. The remainder is cast to int before 4 is taken off, since
    // an unsigned subtraction would wrap for remainders below 4.
    const double v = unit(rng) * std::pow(10.0, static_cast<int>(rng() % 16) - 4);
    const int decimals = static_cast<int>(rng() % 9);
    const std::string f = "%." + std::to_string(decimals) + "f";
    ASSERT_EQ(GBFormatFloat(v, f), plat::FormatFixed(v, 0, decimals)) << v << " " << decimals;
    const std::string text = plat::FormatFixed(v, 0, decimals);
    ASSERT_EQ(GBCellNumber(text), plat::TryParseDouble(text)) << text;
  }
  // Ties round away from zero.
  EXPECT_EQ(GBFormatFloat(0.015625, "%.5f"), "0.01563");
  // Like 1/64 above, 2.5 is exact in binary and so a true tie; rounding to even would give -2.
  EXPECT_EQ(GBFormatFloat(-2.5, "%.0f"), "-3");
  // The integer part is larger than 2^53, where a double no longer holds each whole number, so
  // digits cannot simply be gathered in a double.
  EXPECT_EQ(GBCellNumber("12345678901234567.5"), plat::TryParseDouble("12345678901234567.5"));
}

TEST(GridData, TextsWrittenBeyondTheCountsAppearWhenTheCountGrowsAndGoWhenItShrinks) {
  GridData g;
  g.SetRowCount(3);
  // With three rows the last index is 2, yet row 7 is accepted and can be read back at once.
  g.SetCell(7, 2, "later");
  EXPECT_EQ(g.Cell(7, 2), "later");
  g.SetRowCount(8);
  EXPECT_EQ(g.Cell(7, 2), "later");
  g.MergeCells(6, 0, 1, 3);
  // Five rows leave indexes 0 to 4, so both the text in row 7 and the merged block in row 6 are
  // discarded.
  g.SetRowCount(5);
  EXPECT_EQ(g.Cell(7, 2), "");
  EXPECT_TRUE(g.Spans().empty());
  EXPECT_THROW(g.SetCell(-1, 0, "x"), plat::ERangeError);
}

TEST(GridData, DisplayTextFormatsOnlyNumbersOfFloatCells) {
  GridData g;
  // This event passes the column first, while Cell and SetCell take the row first.
  g.Events.OnGetFloatFormat = [](int c, int r, bool& isFloat, std::string& f) {
    isFloat = r > 0 && c > 0;
    f = "%.1n";
  };
  g.SetFloat(1, 1, 1234.56);
  g.SetCell(1, 2, "text");
  g.SetCell(0, 1, "1990");
  // SetFloat stores five decimals whatever the display format is; the rounding to 1,234.6 happens
  // in DisplayText alone.
  EXPECT_EQ(g.Cell(1, 1), "1234.56000");
  EXPECT_EQ(g.DisplayText(1, 1), "1,234.6");
  EXPECT_EQ(g.DisplayText(1, 2), "text");
  // Row 0 is not declared as float, so a year in a heading does not turn into "1,990.0".
  EXPECT_EQ(g.DisplayText(0, 1), "1990");
}

TEST(GridData, CommitEditReadsTheUsersFormatAndLetsTheValidatorRefuse) {
  SeparatorsScope german(",", ".");
  GridData g;
  g.ChangeOptions([](GB_TGridOptions& o) { o.Editing = true; });
  g.Events.OnGetEditorType = [](int, int, GB_TEditorType& t) { t = GB_TEditorType::edFloat; };
  int changed = 0;
  g.Events.OnCellsChanged = [&](const GB_TGridRect&) { ++changed; };
  std::string seen;
  // The validator runs after the text has been converted and written, so it can read the cell as
  // well as v.
  g.Events.OnCellValidate = [&](int c, int r, std::string& v, bool& valid) {
    seen = g.Cell(r, c);  // the cell already holds the new text
    valid = v != "13";
  };
  g.SetCell(1, 1, "5");
  EXPECT_TRUE(g.CommitEdit(1, 1, "1.234,5"));
  EXPECT_EQ(seen, "1234.5");
  EXPECT_EQ(g.Cell(1, 1), "1234.5");
  EXPECT_FALSE(g.CommitEdit(1, 1, "13"));
  // The refused "13" had already been written when the validator ran, so the refusal has to put
  // the earlier text back.
  EXPECT_EQ(g.Cell(1, 1), "1234.5");
  EXPECT_FALSE(g.CommitEdit(1, 1, "12x"));  // not a number: refused before the validator
  // One SetCell, one accepted edit and two refused ones have run by now, and together they raise
  // the event once.
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(g.CommitEdit(0, 1, "1"));  // fixed cells are not edited
}

TEST(GridData, PasteStartsAtTheSelectionAndNeverAddsRowsOrColumns) {
  GridData g;
  g.SetRowCount(3);
  g.SetColCount(3);
  g.SetSelection({1, 1, 1, 1});
  GB_TGridRect changed{-1, -1, -1, -1};
  g.Events.OnCellsChanged = [&](const GB_TGridRect& R) { changed = R; };
  g.Events.OnClipboardBeforePasteCell = [](int c, int r, std::string& v, bool& allow) { allow = v != "no"; };
  // Nine values are offered from cell (1, 1), but only rows 1 to 2 and columns 1 to 2 remain. Of
  // a, no, d and e, the event refuses "no"; the other five values fall outside the grid.
  const GB_TGridRect block = g.PasteText("a\tno\tc\r\nd\te\tf\r\ng\th\ti\r\n");
  EXPECT_EQ(g.Cell(1, 1), "a");
  EXPECT_EQ(g.Cell(1, 2), "");
  EXPECT_EQ(g.Cell(2, 2), "e");
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.Cell(3, 1), "");  // beyond the last row: dropped
  // The returned rectangle is the pasted block clipped to the grid. It still includes cell (1, 2),
  // whose value was refused.
  EXPECT_EQ(block, (GB_TGridRect{1, 1, 2, 2}));
  EXPECT_EQ(changed, block);
}

TEST(GridData, CutEmptiesOnlyCellsTheUserCouldEdit) {
  GB_TScopedClipboard clip;
  GridData g;
  g.ChangeOptions([](GB_TGridOptions& o) { o.Editing = true; });
  // Here the row comes first, unlike in the format and validate events.
  g.Events.OnCanEditCell = [](int r, int c, bool& can) { can = c != 2; };
  g.SetCell(1, 1, "1");
  g.SetCell(1, 2, "2");
  // A rectangle is given as left, top, right, bottom, so this is row 1, columns 1 to 2.
  g.SetSelection({1, 1, 2, 1});
  g.CutSelectionToClipboard();
  // The copy takes both cells; the edit check limits just the emptying that follows.
  EXPECT_EQ(clip.clipboard.text, "1\t2\n");
  EXPECT_EQ(g.Cell(1, 1), "");
  EXPECT_EQ(g.Cell(1, 2), "2");
}

TEST(GridData, FocusIsTheBottomRightOfTheSelectionAndHeaderClicksSelect) {
  GridData g;
  g.SetRowCount(4);
  g.SetColCount(4);
  // The corners are given in reverse and must come back ordered, which also decides that the focus
  // lands on (3, 3).
  g.SetSelection({3, 3, 1, 1});
  EXPECT_EQ(g.Selection(), (GB_TGridRect{1, 1, 3, 3}));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 3);
  g.ChangeOptions([](GB_TGridOptions& o) { o.HeaderClickSelects = true; });
  // A click on a column heading selects rows 1 to 3 of that column and leaves the fixed row out.
  // The row heading and the corner cell below work the same way.
  g.UserClickFixedCell(0, 2);
  EXPECT_EQ(g.Selection(), (GB_TGridRect{2, 1, 2, 3}));
  g.UserClickFixedCell(2, 0);
  EXPECT_EQ(g.Selection(), (GB_TGridRect{1, 2, 3, 2}));
  g.UserClickFixedCell(0, 0);
  EXPECT_EQ(g.Selection(), (GB_TGridRect{1, 1, 3, 3}));
  bool allow = true;
  // The event can veto a move of the focus; after the refusal the row must still be 3.
  g.Events.OnCellChanging = [&](int, int, int, int, bool& a) { a = allow; };
  allow = false;
  EXPECT_FALSE(g.UserFocusCell(1, 1));
  EXPECT_EQ(g.Row(), 3);
}

TEST(GridData, ObserversHearOneChangeForAnUpdate) {
  struct Recorder : GB_IGridObserver {
    int cells = 0, layouts = 0, selections = 0;
    GB_TGridRect last;
    void GridCellsChanged(const GB_TGridRect& R) override {
      ++cells;
      last = R;
    }
    void GridLayoutChanged() override { ++layouts; }
    void GridSelectionChanged() override { ++selections; }
    void GridFocusRequested() override {}
  } rec;
  GridData g;
  g.AddObserver(&rec);
  {
    // Changes are gathered while this object lives and reported when the block ends, so the braces
    // are part of the test.
    GB_TGridUpdate update(g);
    g.SetCell(1, 1, "a");
    g.SetCell(3, 2, "b");
  }
  EXPECT_EQ(rec.cells, 1);
  // The reported rectangle encloses both cells: (1, 1) and row 3, column 2 give columns 1 to 2 and
  // rows 1 to 3.
  EXPECT_EQ(rec.last, (GB_TGridRect{1, 1, 2, 3}));
  g.SetColWidth(1, 40);
  EXPECT_EQ(rec.layouts, 1);
  g.RemoveObserver(&rec);
  g.SetCell(1, 1, "c");
  EXPECT_EQ(rec.cells, 1);
}

TEST(GridData, AutoSizeMeasuresShownTextsButNotTextsSpreadOverMergedBlocks) {
  GridData g;
  g.Events.OnGetFloatFormat = [](int c, int r, bool& isFloat, std::string& f) {
    isFloat = r > 0;
    f = "%.2n";
  };
  g.SetFloat(1, 1, 1234567);   // "1,234,567.00": 12 characters
  g.SetFloat(2, 1, -98765.4);  // "-98,765.40": 10
  g.SetCell(3, 0, "A title much longer than any label");
  // The title's block covers row 3, columns 0 to 2. Without it the title would set the width of
  // column 0.
  g.MergeCells(3, 0, 1, 3);
  g.SetCell(1, 0, "Label");
  g.AutoSizeCol(1);
  // The second argument replaces the default extra space of 4. Column 0 gets five characters plus
  // the fixed 4, column 1 twelve characters plus 4 and 4.
  g.AutoSizeCol(0, 0);
  const int w = GB_TFixedPitchMeasurer::CharWidth;
  EXPECT_EQ(g.ColWidth(1), 12 * w + 4 + 4);
  EXPECT_EQ(g.ColWidth(0), 5 * w + 4);
}

}  // namespace
