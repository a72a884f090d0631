// The pick lists of fertility adjustments and breastfeeding durations.

#include "modules/demography/sheets/qm_pick_lists.h"

#include "grid/adv_grid_variants.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "platform/core/errors.h"

using namespace sheettest;

namespace {

class PickListsTest : public SheetsTest {};

TEST_F(PickListsTest, ListsTheEntriesAndAnswersTheActiveRowsValue) {
  // The second name is quoted and the last line has no line end, so the fill has to drop the
  // quotes and still count three entries.
  folders_.Root().WriteFile("program/qm/FertilityAdjustments.csv",
                            "Name,Adjustment\r\nFirst entry,1.25\r\n\"Second entry\",2.5\r\nThird,0.8");
  GridData grid;
  GB_TADVGridSL sheet;
  sheet.CreateTable(grid, 1, &form);
  FillQMPickList(sheet, QM_TPickList::FertilityAdjustment);
  ASSERT_EQ(sheet.GetMaxRow(), 3);
  EXPECT_EQ(sheet.GetMaxCol(), 1);
  EXPECT_EQ(grid.Cell(0, 0), T(511));
  EXPECT_EQ(grid.Cell(0, 1), T(1904));
  EXPECT_EQ(grid.Cell(2, 0), "Second entry");
  // The file writes 0.8 and the cell shows "0.80": the value column has two decimals however the
  // table spells the number.
  EXPECT_EQ(grid.DisplayText(3, 1), "0.80");
  EXPECT_EQ(sheet.RDec(1, 1), 2);
  // Nothing touched: the first entry.
  EXPECT_EQ(QMPickListValue(sheet), 1.25);
  // Moving the focus is enough to change the answer: row 2 holds 2.5, while the untouched sheet
  // answered with row 1.
  grid.UserFocusCell(2, 0);
  EXPECT_EQ(QMPickListValue(sheet), 2.5);
  EXPECT_GT(grid.Width, 0);
}

TEST_F(PickListsTest, BreastfeedingDurationsShowOneDecimalAndAMissingTableRaises) {
  folders_.Root().WriteFile("program/qm/BreastFeedingDur.csv", "Name,Months\r\nShort,6\r\nLong,21.5\r\n");
  GridData grid;
  GB_TADVGridSL sheet;
  sheet.CreateTable(grid, 1, &form);
  FillQMPickList(sheet, QM_TPickList::BreastfeedingDuration);
  EXPECT_EQ(grid.Cell(0, 1), T(1851));
  EXPECT_EQ(grid.DisplayText(2, 1), "21.5");
  EXPECT_EQ(sheet.GetMaxRow(), 2);
  // This test writes only the durations table, so the fertility list, filled into a fresh sheet,
  // finds no file.
  GridData other;
  GB_TADVGridSL missing;
  missing.CreateTable(other, 1, &form);
  EXPECT_THROW(FillQMPickList(missing, QM_TPickList::FertilityAdjustment), plat::EInOutError);
}

}  // namespace
