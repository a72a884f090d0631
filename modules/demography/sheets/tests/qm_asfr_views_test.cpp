// The fertility age-pattern table and chart: what they show of the editor's unsaved entries.

#include "modules/demography/sheets/qm_asfr_views.h"

#include "grid/chart_std.h"
#include "modules/demography/sheets/qm_input_sheets.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "testsupport/test_env.h"

using namespace sheettest;

namespace {

// Binds three input sheets and the output table to their own grids. The tests change cells of the
// sheets or fields of src, then compare what the views produce.
class ASFRViewsTest : public SheetsTest {
protected:
  void SetUp() override {
    SheetsTest::SetUp();
    tfr.Create(g1, 1, "tfr", &form);
    ct.Create(g2, 1, "ct", &form, &tfr);
    asfr.Create(g3, 1, "asfr", &form);
    // TFR falls from 3.0 in column 1 (2000) to 2.0 in column 11 (2010); the captions and the TFR
    // row are checked against this line.
    for (int t = 1; t <= 11; ++t) tfr.GBSetNumberRC(1, t, 3 - 0.1 * (t - 1));
    FillCol(ct, 1, {50, 120, 130, 100, 60, 30, 10});
    src.Proj = 1;
    src.TFRSheet = &tfr;
    src.CTASFRSheet = &ct;
    table.CreateTable(tableGrid, 1, &form);
  }
  // Declared before the sheets, so the grids are destroyed after the sheets created on them.
  GridData g1, g2, g3, tableGrid;
  Qm_TTFRSheet tfr;
  Qm_TCTASFRSheet ct;
  Qm_TASFRSheet asfr;
  GB_TADVGrid table;
  QM_TASFRViewSources src;
  std::string caption;
};

TEST_F(ASFRViewsTest, SelectedModelPatternForEveryYearWithTheTFRRow) {
  src.ModelTable = 3;
  FillQMASFRSelectedTable(table, src, caption);
  EXPECT_EQ(caption, T(170) + " - " + T(203));
  ASSERT_EQ(table.GetMaxCol(), 11);
  ASSERT_EQ(table.GetMaxRow(), 9);
  EXPECT_EQ(tableGrid.Cell(0, 0), T(192));
  EXPECT_EQ(tableGrid.Cell(0, 11), "2010");
  EXPECT_EQ(tableGrid.Cell(8, 0), T(309));
  EXPECT_EQ(tableGrid.Cell(9, 0), T(148));
  EXPECT_TRUE(testsupport::Near(table.GBReturnNumberRC(1, 4), ModelPercent(3, 1), 1e-5));
  EXPECT_TRUE(testsupport::Near(table.GBReturnNumberRC(8, 4), 100, 1e-6));
  // Row 9 is the TFR row: column 5 holds 3 - 0.1 x 4 = 2.6, shown with two decimals.
  EXPECT_DOUBLE_EQ(table.GBReturnNumberRC(9, 5), 2.6);
  EXPECT_EQ(tableGrid.DisplayText(9, 5), "2.60");
  EXPECT_FALSE(tableGrid.Options().Editing);
}

TEST_F(ASFRViewsTest, CustomPatternThatCannotBeFittedShowsZerosAndNoComparisonColumn) {
  src.ModelTable = QM_ASFRCustom;
  FillQMASFRSelectedTable(table, src, caption);
  EXPECT_GT(table.GBReturnNumberRC(2, 1), 0);
  EXPECT_TRUE(testsupport::Near(table.GBReturnNumberRC(8, 1), 100, 1e-5));

  src.ModelTable = QM_ASFRCompare;
  FillQMASFRCompareTable(table, src, caption);
  // Four model columns plus the custom pattern in the fifth.
  EXPECT_EQ(table.GetMaxCol(), 5);
  EXPECT_EQ(tableGrid.Cell(0, 5), T(211));
  EXPECT_EQ(caption, T(170) + " - 2000 " + T(189) + " =  3.00");

  // An all-zero column leaves no pattern to scale to 100: the custom table keeps its years but
  // totals 0, and the comparison drops its fifth column.
  FillCol(ct, 1, {0, 0, 0, 0, 0, 0, 0});
  src.ModelTable = QM_ASFRCustom;
  FillQMASFRSelectedTable(table, src, caption);
  for (int t = 1; t <= 11; ++t) EXPECT_EQ(table.GBReturnNumberRC(8, t), 0);
  src.ModelTable = QM_ASFRCompare;
  FillQMASFRCompareTable(table, src, caption);
  EXPECT_EQ(table.GetMaxCol(), 4);
  EXPECT_EQ(tableGrid.Cell(0, 1), T(207));
  EXPECT_EQ(tableGrid.Cell(0, 4), T(210));
}

TEST_F(ASFRViewsTest, ComparisonWithTheOwnScheduleSteppingThroughTheYears) {
  src.ModelTable = QM_ASFRCompareOwn;
  src.ASFRSheet = &asfr;
  // Typed into the final year only, so finding 33 in the comparison shows that it reads the
  // sheet's cell for the year stepped to.
  asfr.GBSetNumberRC(1, 11, 33);
  EXPECT_FALSE(src.Step(-1));
  EXPECT_EQ(src.CurCompareIndex, 1);
  // Ten steps lead from index 1 to 11. A step past either end returns false and leaves the index
  // where it was.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(src.Step(1));
  EXPECT_FALSE(src.Step(1));
  EXPECT_EQ(src.CurCompareIndex, 11);
  FillQMASFRCompareTable(table, src, caption);
  ASSERT_EQ(table.GetMaxCol(), 6);
  EXPECT_EQ(tableGrid.Cell(0, 5), T(205));
  EXPECT_EQ(tableGrid.Cell(0, 6), T(211));
  EXPECT_EQ(table.GBReturnNumberRC(1, 5), 33);
  // The final year's TFR is 3 - 0.1 x 10 = 2.00.
  EXPECT_EQ(caption, T(170) + " - 2010 " + T(189) + " =  2.00");
}

TEST_F(ASFRViewsTest, ChartsDrawTheFirstAndFinalYearOrTheComparison) {
  GB_TChartControl control;
  TStdchart chart(control);
  src.ModelTable = 1;
  DrawQMASFRChart(chart, src);
  // A reference, so the checks after the second draw see the new contents without fetching them
  // again.
  const ChartData& d = control.Data;
  EXPECT_EQ(d.MainTitle, T(170) + " - " + T(201));
  EXPECT_EQ(d.YAxisLabel, "%");
  // One subset each for the first and the final year, with one point for each of the seven age
  // groups.
  ASSERT_EQ(d.Subsets(), 2);
  ASSERT_EQ(d.Points(), 7);
  EXPECT_EQ(d.PointLabel(0), " 15-19 ");
  EXPECT_EQ(d.SubsetLabel(1), "2010 " + T(189) + " =  2.00");
  EXPECT_TRUE(testsupport::Near(d.Value(0, 0), ModelPercent(1, 1), 1e-5));
  EXPECT_FALSE(control.AutoPopup);

  src.ModelTable = QM_ASFRCompareOwn;
  src.ASFRSheet = &asfr;
  DrawQMASFRChart(chart, src);
  // Six, not eight: the second draw replaces the two subsets of the first. They are four models,
  // the custom pattern and the own schedule, the last two in the opposite order to the table's
  // columns.
  ASSERT_EQ(d.Subsets(), 6);
  EXPECT_EQ(d.MainTitle, "2000 " + T(189) + " =  3.00");
  EXPECT_EQ(d.SubsetLabel(4), T(211));  // the custom pattern before the own schedule
  EXPECT_EQ(d.SubsetLabel(5), T(205));
  EXPECT_EQ(d.Value(5, 1), 25);
}

}  // namespace
