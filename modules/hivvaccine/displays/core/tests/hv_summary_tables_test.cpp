// The summary table (indicator 28) and the cost table (22): their year columns at an interval, the blocks
// of rows of each projection with their units, and the costs of the support functions and the totals.

#include "modules/hivvaccine/displays/core/hv_summary_tables.h"

#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/tests/hv_display_fixture.h"

namespace hvdisplaytest {
namespace {

class SummaryTest : public HVDisplayTest {
protected:
  void SetUp() override {
    HVDisplayTest::SetUp();
    table.CreateTable(grid, 1, nullptr);
  }
  void TearDown() override {
    SetHVAIDSImpactCosts({});
    HVDisplayTest::TearDown();
  }
  // The row whose label is `label`, from row `from` on; 0 when none.
  int RowOf(const std::string& label, int from = 1) const {
    for (int r = from; r < grid.RowCount(); ++r)
      if (grid.Cell(r, 0) == label) return r;
    return 0;
  }
  double Value(int r, int c) const { return table.GBReturnNumberRC(r, c); }

  GridData grid;
  GB_TADVGrid table;
};

TEST_F(SummaryTest, TheSummaryShowsEachColumnsOwnYearAtAnInterval) {
  FillHVSummaryTable(table, 31, 5, false);
  ASSERT_EQ(grid.ColCount(), 8);
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(grid.Cell(0, c), std::to_string(1995 + 5 * c));
  EXPECT_EQ(grid.Cell(1, 0), "First");
  EXPECT_TRUE(grid.IsMerged(1, 1));
  EXPECT_EQ(grid.Cell(2, 0), T(908));  // no unit without scaling
  const int adults = RowOf(T(925));
  ASSERT_EQ(adults, 3);
  for (int c = 1; c <= 7; ++c) EXPECT_DOUBLE_EQ(Value(adults, c), 203000 + 2 * (1 + 5 * (c - 1)));
  // Men by the groups the projection models (one group of men who have sex with men), women by five: then
  // the new infections.
  const int men = RowOf(T(926));
  const int women = RowOf(T(927));
  EXPECT_EQ(women - men, 7);
  EXPECT_EQ(grid.Cell(women - 1, 0), "  " + T(1610));
  EXPECT_EQ(grid.Cell(women + 5, 0), "  " + T(832));
  EXPECT_EQ(grid.Cell(women + 6, 0), T(891));
  EXPECT_DOUBLE_EQ(Value(women + 5, 1), 5002);
}

// The adults of a year are the year's own (the totals of its groups), not the model's count at the start of
// the year, which repeats the first year; the rows of the men who have sex with men are those of the
// projection's layout.
TEST_F(SummaryTest, TheAdultsOfAYearAreTheTotalsOfItsGroupsInTheProjectionsLayout) {
  THVData& d = HVData(1);
  d.Populations(1, 2) = d.Populations(1, 1);
  d.Adults(1, 0, 0, 0, 2) = 1.5e6f;
  d.NumMSMRiskGroups = 1;
  FillHVSummaryTable(table, 31, 1, false);
  const int men = RowOf(T(926));
  EXPECT_DOUBLE_EQ(Value(men, 2), 1.5e6);
  EXPECT_DOUBLE_EQ(Value(men, 1), d.Populations(1, 1));
  const int women = RowOf(T(927));
  EXPECT_EQ(women - men, 10);
  EXPECT_EQ(grid.Cell(men + 5, 0), "  " + T(832));
  EXPECT_EQ(grid.Cell(men + 6, 0), "  " + T(2800));
  EXPECT_EQ(grid.Cell(men + 9, 0), "  " + T(2801));
  EXPECT_EQ(RowOf("  " + T(1610)), 0);
}

TEST_F(SummaryTest, ScaledBlocksNameTheirOwnUnitWhileRatesKeepTheirValues) {
  Open(2, 2000, 2030);
  FillHVSummaryTable(table, 31, 1, true);
  // The population in thousands; the new infections (4,680 at most) too; the deaths (41) in persons.
  EXPECT_EQ(RowOf(T(908) + " - " + T(1499)), 2);
  EXPECT_NE(RowOf(T(891) + " - " + T(1499)), 0);
  EXPECT_NE(RowOf(T(892)), 0);
  EXPECT_NEAR(Value(3, 1), 203.002, 1e-6);
  EXPECT_EQ(table.RDec(3, 1), 3);
  EXPECT_DOUBLE_EQ(Value(RowOf("  " + T(895)), 1), 1.2);
  const int prevalence = RowOf("  " + T(823));
  EXPECT_NEAR(Value(prevalence, 1), (1011.0 + 1021) / 203002 * 100, 1e-3);
  // The second projection's block has its own rows and units.
  const int second = RowOf("Second");
  ASSERT_GT(second, prevalence);
  EXPECT_NEAR(Value(RowOf("  " + T(823), second), 31), (2041.0 + 2051) / 403062 * 100, 1e-3);
}

TEST_F(SummaryTest, APrevalenceOfNoAdultsIsZero) {
  HVData(1).Adults(1, 0, 0, 0, 1) = 0;
  HVData(1).Adults(2, 0, 0, 0, 1) = 0;
  FillHVSummaryTable(table, 31, 1, false);
  EXPECT_EQ(Value(RowOf("  " + T(823)), 1), 0);
  EXPECT_EQ(HVOverallPrevalence(1, 0, 1), 0);
}

TEST_F(SummaryTest, CostsWithoutAIDSImpactRestOnTheInterventionsAndEachProjectionHasItsTotal) {
  Open(2, 2000, 2030);
  std::string title = "Costs";
  FillHVCostTable(table, 31, 10, false, title);
  EXPECT_EQ(title, "Costs");
  ASSERT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(RowOf(T(979)), 0);
  // Title, three intervention groups with their 19 rows, the support functions and the total.
  ASSERT_EQ(grid.RowCount(), 1 + 2 * 33);
  EXPECT_EQ(grid.Cell(2, 0), T(1779));
  const int support = RowOf(T(2518));
  ASSERT_EQ(support, 24);
  // Support function j: j % of the interventions' 19,000 + 19 y.
  EXPECT_NEAR(Value(support + 3, 1), 3 * 19019 / 100.0, 0.5);
  EXPECT_NEAR(Value(support + 8, 4), 8 * (19000 + 19 * 31) / 100.0, 0.5);
  const int total = RowOf(T(309));
  ASSERT_EQ(total, 33);
  for (int c = 1; c <= 4; ++c) {
    double sum = 0;
    for (int r = 2; r < total; ++r) sum += Value(r, c);
    EXPECT_NEAR(Value(total, c), sum, 1e-6);
  }
  // The second projection's total is its own block's.
  const int secondTotal = RowOf(T(309), total + 1);
  ASSERT_EQ(secondTotal, 66);
  EXPECT_NEAR(Value(secondTotal, 1), Value(total, 1), 1e-6);
}

TEST_F(SummaryTest, ScaledCostsTakeTheUnitOfTheLargestSupportFunctionTooWithAIDSImpactRows) {
  SetGBModRec(1, GB_ModAIDSImpact, GB_TModRec{1, "/projections/ONE.ZR"});
  HV_TAIDSImpactCosts costs;
  costs.FirstLineARTDrugCost = [](int, int, int) { return 1000.0; };
  costs.OITreatmentCareCost = [](int, int, int) { return 500.0; };
  SetHVAIDSImpactCosts(costs);
  for (int y = 1; y <= 31; ++y) HVData(1).suppFuncUnitCosts(8, y) = 20000;
  std::string title = "Costs";
  FillHVCostTable(table, 31, 1, true, title);
  EXPECT_EQ(title, "Costs (" + T(1500) + ")");
  const int aids = RowOf(T(979));
  ASSERT_NE(aids, 0);
  EXPECT_EQ(grid.Cell(aids + 1, 0), T(1596));
  EXPECT_EQ(grid.Cell(aids + 11, 0), T(1604));
  EXPECT_NEAR(Value(aids + 1, 1), 1000 / 1e6, 1e-6);
  // The support functions rest on the interventions and the treatment and care costs.
  const double base = 19019 + 1500;
  EXPECT_NEAR(Value(RowOf(T(2518)) + 8, 1), base * 200 / 1e6, 1e-2);
  EXPECT_EQ(table.RDec(RowOf(T(2518)) + 8, 1), 2);
}

}  // namespace
}  // namespace hvdisplaytest
