// The demographic summary.

#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "modules/demography/tables/tests/tables_fixture.h"

namespace tabletest {
namespace {

class SummaryTableTest : public TablesTest {
protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Projection 1: 10,000 urban and 24,000 rural people in 1990 (of 34,000), nobody at all in 1995, 17,000
    // of each in 2000. Life expectancy 60 for men and 65 for women.
    SetPopulation(1, 1, 1, 5000, 5000, 1, 1);
    SetPopulation(1, 1, 2, 12000, 12000, 1, 1);
    for (int a = 0; a <= 2; ++a) SetPopulation(1, 6, a, 0, 0);
    SetPopulation(1, 11, 1, 8500, 8500, 1, 1);
    SetPopulation(1, 11, 2, 8500, 8500, 1, 1);
    // Projection 2 has no urban population in its first year, only later.
    SetPopulation(2, 6, 1, 100, 100);
    for (int p = 1; p <= 2; ++p)
      for (int y = 1; y <= 11; ++y) {
        SetQMAdjLE(p, y, 1, 60);
        SetQMAdjLE(p, y, 2, 65);
        SetQMTFR(p, y, 3);
      }
  }
};

TEST_F(SummaryTableTest, SharesAndMeansShowZeroForAYearWithoutPopulation) {
  MakeQMSummaryTable(0, 1, 11, 5, grid_, false);
  struct Case {
    const char* label;
    double v1990, v1995, v2000;
  };
  for (const Case& c : std::vector<Case>{{"    #274", 62.5, 0, 62.5},
                                         {"    #296", 10000, 0, 17000},
                                         {"    #297", 24000, 0, 17000},
                                         {"    #185", 1000000 / 34000.0, 0, 50},
                                         {"    #298", 2400000 / 34000.0, 0, 50}}) {
    const int r = RowOf(c.label);
    ASSERT_NE(r, 0) << c.label;
    EXPECT_TRUE(Stored(Value(r, 1), c.v1990)) << c.label;
    EXPECT_EQ(Value(r, 2), c.v1995) << c.label;
    EXPECT_TRUE(Stored(Value(r, 3), c.v2000)) << c.label;
    // Projection 2: no urban or rural population in its first year.
    const int second = RowOf(c.label, RowOf("Second"));
    if (c.label != std::string("    #274")) {
      for (int col = 1; col <= 3; ++col) EXPECT_EQ(Value(second, col), 0) << c.label;
    }
  }
  EXPECT_EQ(Shown(RowOf("    #185"), 1), "29.41");
  EXPECT_EQ(Shown(RowOf("    #296"), 1), "10,000");
}

TEST_F(SummaryTableTest, BlocksOfCountsTakeTheirUnitsAndTheUrbanRowsShareThePopulations) {
  // Net emigration of 1,500,000 men and 1,000,000 women in 1990: the unit comes from the absolute value.
  SetQMMigrRate(1, 1, 1, 0, -1.5e6);
  SetQMMigrRate(1, 1, 2, 0, -1e6);
  MakeQMSummaryTable(0, 1, 11, 5, grid_, true);
  const int migration = RowOf("#277");
  EXPECT_EQ(Label(migration), "#277 (#1500) ");
  EXPECT_EQ(Label(migration + 1), "    #278");
  EXPECT_EQ(Shown(migration + 1, 1), "-1.50");
  EXPECT_EQ(Shown(migration + 3, 1), "-2.50");
  EXPECT_EQ(Label(RowOf("#356")), "#356 (#1499) ");
  EXPECT_EQ(Shown(RowOf("    #355"), 1), "34.00");
  EXPECT_EQ(Shown(RowOf("    #296"), 1), "10.00");
  EXPECT_EQ(Shown(RowOf("    #185"), 1), "29.41");  // percentages are not divided
  // Projection 2's population doubles by its scaler.
  EXPECT_EQ(Shown(RowOf("    #355", RowOf("Second")), 1), "68.00");
}

TEST_F(SummaryTableTest, UrbanOrRuralAreasKeepTheGrowthRatesAndThePopulationOfTheArea) {
  MakeQMSummaryTable(1, 1, 11, 5, grid_, false);
  const std::vector<std::string> labels{"First", "#300", "    #285", "    #286", "#356", "    #355"};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(Label(static_cast<int>(i) + 1), labels[i]);
  EXPECT_EQ(Rows(), 2 * 17);
  EXPECT_EQ(Value(6, 1), 10000);
  EXPECT_EQ(Label(18), "Second");
}

TEST_F(SummaryTableTest, TheIndicatorTFRShowsWithAIDSImpactButWithoutFamilyPlanning) {
  GB_TModRec active;
  active.Status = 1;
  SetGBModRec(1, GB_ModAIDSImpact, active);
  MakeQMSummaryTable(0, 1, 1, 1, grid_, false);
  const int tfr = RowOf("    #148");
  EXPECT_EQ(Label(tfr + 1), "    #147");
  EXPECT_EQ(Value(tfr + 1, 1), 3);
  EXPECT_EQ(Label(RowOf("    #148", RowOf("Second")) + 1), "    #268");

  SetGBModRec(1, GB_ModFamilyPlanning, active);
  grid_.GBInitTable();
  MakeQMSummaryTable(0, 1, 1, 1, grid_, false);
  EXPECT_EQ(RowOf("    #147"), 0);
}

}  // namespace
}  // namespace tabletest
