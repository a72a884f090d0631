// The configuration of a population-impact display: what a new dialog shows from the module's chart
// options, how the chart type, the years and the boxes depend on one another, and what OK stores.

#include "modules/populationimpact/displays/core/xw_display_config.h"
#include "modules/populationimpact/displays/core/tests/xw_display_fixture.h"

namespace xwtest {
namespace {

class XWDisplayConfigTest : public XWDisplayTest {
protected:
  void SetUp() override {
    XWDisplayTest::SetUp();
    Open(1, 2000, 2050);
  }
  static int Item(const QM_TChoiceList& list, int year) {
    for (int i = 0; i < list.Count(); ++i)
      if (list.Items[static_cast<size_t>(i)] == std::to_string(year)) return i;
    return -1;
  }
  static XW_TChartOptions Stored() {
    XW_TChartOptions o;
    GetXWChartOptions(o);
    return o;
  }
};

TEST_F(XWDisplayConfigTest, TheFirstConfigurationAfterStartUp) {
  XW_TDisplayConfig c(3, 6);
  EXPECT_EQ(c.Caption, T(1534) + " - Health i6");
  EXPECT_EQ(c.ChartTypes.Items,
            (std::vector<std::string>{T(1518), T(1519), T(1520), T(1521), T(1522), T(1524)}));
  EXPECT_EQ(c.ChartTypes.ItemIndex, 0);
  EXPECT_EQ(c.Intervals.ItemIndex, 0);
  EXPECT_FALSE(c.ScaleValues.Checked);
  EXPECT_FALSE(c.ChartTable.Checked);
  EXPECT_EQ(c.FirstYear(), 2000);
  EXPECT_EQ(c.FinalYear(), 2050);
  EXPECT_EQ(c.FirstYears.Count(), 51);
  EXPECT_TRUE(c.ChartTable.Enabled);
  EXPECT_FALSE(c.ScaleValues.Enabled);
}

TEST_F(XWDisplayConfigTest, OKStoresTheChartTypeByPositionAndTheNextDialogStartsFromIt) {
  {
    XW_TDisplayConfig c(3, 6);
    c.SelectChartType(2);
    c.ChartTable.Checked = true;
    c.Accept();
  }
  EXPECT_EQ(Stored().ChartType, 2);
  EXPECT_EQ(Stored().Dim, 3);
  EXPECT_TRUE(Stored().ChartTable);
  {
    XW_TDisplayConfig c(3, 6);
    EXPECT_EQ(c.ChartTypes.ItemIndex, 2);
    EXPECT_TRUE(c.ChartTable.Checked);  // as the planner left it last
    // The table keeps the dimension of the last chart.
    c.SelectChartType(XW_TableItem);
    c.Accept();
  }
  EXPECT_EQ(Stored().ChartType, 101);
  EXPECT_EQ(Stored().Dim, 3);
  EXPECT_EQ(XW_TDisplayConfig(3, 6).ChartTypes.ItemIndex, XW_TableItem);

  // Every stored chart type opens on its item; an unknown one on the line.
  const struct {
    int type, dim, item;
  } cases[] = {{1, 3, 0}, {2, 2, 1}, {3, 2, 2}, {4, 2, 3}, {4, 3, 4}, {5, 2, 4}, {101, 2, 5}, {7, 2, 0}};
  for (const auto& k : cases) {
    XW_TChartOptions o = Stored();
    o.ChartType = static_cast<int8_t>(k.type);
    o.Dim = static_cast<int8_t>(k.dim);
    SetXWChartOptions(o);
    EXPECT_EQ(XW_TDisplayConfig(3, 6).ChartTypes.ItemIndex, k.item) << k.type << " " << k.dim;
  }
}

TEST_F(XWDisplayConfigTest, TheFinalYearsFollowTheFirstAndKeepTheYearChosen) {
  XW_TDisplayConfig c(3, 6);
  c.FinalYears.ItemIndex = Item(c.FinalYears, 2030);
  c.SelectFirstYear(Item(c.FirstYears, 2035));
  ASSERT_EQ(c.FinalYears.Count(), 16);
  EXPECT_EQ(c.FinalYears.Items.front(), "2035");
  EXPECT_EQ(c.FinalYear(), 2050);
  c.SelectFirstYear(Item(c.FirstYears, 2010));
  EXPECT_EQ(c.FinalYears.Items.front(), "2010");
  EXPECT_EQ(c.FinalYear(), 2050);
  c.FinalYears.ItemIndex = Item(c.FinalYears, 2040);
  c.Accept();
  EXPECT_EQ(Stored().firstYear, 2010);
  EXPECT_EQ(Stored().finalYear, 2040);

  // The next dialog opens on both years; a first year no longer listed gives the first year.
  XW_TDisplayConfig next(3, 6);
  EXPECT_EQ(next.FirstYear(), 2010);
  EXPECT_EQ(next.FinalYear(), 2040);
  Open(1, 2020, 2050);
  XW_TDisplayConfig later(3, 6);
  EXPECT_EQ(later.FirstYear(), 2020);
  EXPECT_EQ(later.FinalYear(), 2040);
}

TEST_F(XWDisplayConfigTest, TheScaleBoxCountsForATableOnlyAndTheStepIsInYears) {
  XW_TDisplayConfig c(3, 6);
  c.SelectChartType(XW_TableItem);
  EXPECT_TRUE(c.ScaleValues.Enabled);
  EXPECT_FALSE(c.ChartTable.Enabled);
  c.ScaleValues.Checked = true;
  c.SelectChartType(0);
  EXPECT_FALSE(c.ScaleValues.Enabled);
  c.Intervals.ItemIndex = 1;
  c.Accept();
  EXPECT_FALSE(Stored().ScaleValues);
  EXPECT_EQ(c.IntervalValue, 5);
  EXPECT_EQ(Stored().Interval, 1);

  XW_TDisplayConfig table(3, 6);
  EXPECT_EQ(table.Intervals.ItemIndex, 1);
  table.SelectChartType(XW_TableItem);
  table.ScaleValues.Checked = true;
  table.Intervals.ItemIndex = 2;
  table.Accept();
  EXPECT_TRUE(Stored().ScaleValues);
  EXPECT_EQ(table.IntervalValue, 10);
  // The horizontal bars have no data table.
  for (int item : {3, 4}) {
    table.SelectChartType(item);
    EXPECT_FALSE(table.ChartTable.Enabled);
    EXPECT_FALSE(table.ScaleValues.Enabled);
  }
}

}  // namespace
}  // namespace xwtest
