// What every table by years shares: the year columns, the blocks per projection, the unit of a block of
// counts; and the choice of the routine by display id.

#include <string>
#include <vector>

#include "modules/demography/tables/tests/tables_fixture.h"
#include "platform/core/errors.h"

namespace tabletest {
namespace {

TEST_F(TablesTest, YearColumnsFollowTheStepAndEndAtTheLastFullStep) {
  // People living with HIV of projection 2 grow by 10 a year (20 after its scaler of 2).
  for (int y = 1; y <= 11; ++y) BySex([&](int s, double v) { SetQMHIV(2, y, s, 0, v); }, 6 * y, 4 * y);
  struct Case {
    int first, final, step;
    std::vector<std::string> years;
  };
  for (const Case& c : std::vector<Case>{{1, 11, 5, {"1990", "1995", "2000"}},
                                         {1, 9, 5, {"1990", "1995"}},
                                         {4, 4, 1, {"1993"}},
                                         {2, 11, 2, {"1991", "1993", "1995", "1997", "1999"}}}) {
    grid_.GBInitTable();
    MakeQMHIVSummaryTable(0, c.first, c.final, c.step, grid_, false);
    ASSERT_EQ(Cols(), static_cast<int>(c.years.size())) << c.first << ".." << c.final;
    const int hivBoth = RowOf("    #309", 15);  // projection 2's block starts at row 15
    for (int col = 1; col <= Cols(); ++col) {
      EXPECT_EQ(data_.Cell(0, col), c.years[static_cast<size_t>(col - 1)]);
      const int y = c.first + (col - 1) * c.step;
      EXPECT_EQ(Value(hivBoth, col), 20 * y) << "column " << col;
    }
  }
}

TEST_F(TablesTest, AStepBelowOneOrYearsRunningBackwardsAreRefused) {
  EXPECT_THROW(MakeQMSummaryTable(0, 1, 11, 0, grid_, false), plat::ERangeError);
  EXPECT_THROW(MakeQMSummaryTable(0, 5, 4, 1, grid_, false), plat::ERangeError);
}

TEST_F(TablesTest, EachProjectionHasItsBlockOfRowsUnderItsTitle) {
  struct Case {
    int id, rows;
  };
  // Displays 54 and 80: the title row, 11 blocks of a heading and three rows, two single rows; display 41:
  // the title row, three blocks of four rows, one single row.
  for (const Case& c :
       std::vector<Case>{{54, 47}, {80, 47}, {41, 14}, {67, 49}, {91, 42}, {97, 21}, {103, 21}}) {
    grid_.GBInitTable();
    ASSERT_TRUE(MakeQMFixedTable(c.id, 0, 0, 1, 11, 5, grid_, false));
    EXPECT_EQ(Rows(), 2 * c.rows) << "display " << c.id;
    EXPECT_EQ(Label(1), "First") << c.id;
    EXPECT_EQ(Label(1 + c.rows), "Second") << c.id;
    const GB_TCellSpan* title = data_.SpanAt(1 + c.rows, 0);
    ASSERT_NE(title, nullptr) << c.id;
    EXPECT_EQ(title->ColSpan, Cols() + 1) << c.id;
    EXPECT_FALSE(data_.Options().Editing) << c.id;  // a finished, read-only output table
  }
}

TEST_F(TablesTest, ABlockOfCountsChoosesItsUnitFromItsLargestValue) {
  // People living with HIV aged 15-19 in 1995 only: 1,500,000 men and 1,000,000 women (2,500,000).
  BySex([](int s, double v) { SetQMHIV(1, 6, s, 4, v); }, 1.5e6, 1e6);
  BySex([](int s, double v) { SetQMHIV(2, 6, s, 4, v); }, 1.5e6, 1e6);
  MakeQMHIV1549Table(0, 1, 11, 5, grid_, true);
  // Millions: divided by 10^6 and shown with two decimals; projection 2 by its own scaler of 2.
  EXPECT_EQ(Label(2), "#330 (#1500) ");
  EXPECT_EQ(Shown(3, 2), "2.50");
  EXPECT_EQ(Shown(4, 2), "1.50");
  EXPECT_EQ(Shown(5, 2), "1.00");
  EXPECT_EQ(Shown(3, 1), "0.00");
  EXPECT_EQ(Label(49), "#330 (#1500) ");
  EXPECT_EQ(Shown(50, 2), "5.00");
  // A block with nothing in it keeps units and its indicator's decimals.
  EXPECT_EQ(Label(7), "#334");
  EXPECT_EQ(Shown(8, 2), "0");

  grid_.GBInitTable();
  MakeQMHIV1549Table(0, 1, 11, 5, grid_, false);
  EXPECT_EQ(Label(2), "#330");
  EXPECT_EQ(Shown(3, 2), "2,500,000");
  EXPECT_EQ(Label(3), "    #309");
  EXPECT_EQ(Label(6), "#301");  // the prevalence row has no indent
}

TEST_F(TablesTest, TheDisplayIdChoosesTheRoutine) {
  const int rows = Rows();
  EXPECT_FALSE(MakeQMFixedTable(30, 0, 0, 1, 11, 1, grid_, false));
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(QMFixedTableTitleText(31), 266);
  EXPECT_EQ(QMFixedTableTitleText(104), 404);
  EXPECT_EQ(QMFixedTableTitleText(1), 0);
  // From the display options: calendar years of projection 1 become year indices.
  QM_TChartOptions o;
  o.ChartType = 104;
  o.FirstYear = 1995;
  o.FinalYear = 2000;
  ASSERT_TRUE(MakeQMFixedTable(41, o, 5, grid_));
  EXPECT_EQ(Cols(), 2);
  EXPECT_EQ(data_.Cell(0, 1), "1995");
  EXPECT_EQ(data_.Cell(0, 2), "2000");
}

}  // namespace
}  // namespace tabletest
