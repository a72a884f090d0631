// The fiscal-space displays without widgets: configuration, points, captions, table and chart.

#include <gtest/gtest.h>

#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/fiscalspace/fs_display.h"
#include "modules/healthsystem/fiscalspace/tests/fs_fixture.h"

namespace {

using fstest::FSTest;
using fstest::T;

class FSDisplayTest : public FSTest {
protected:
  void SetUp() override {
    FSTest::SetUp();
    NewFS(1, 1, 13);  // 2010..2022
    for (int s = 1; s <= 3; ++s) {
      SetFSScenarioName(1, s, "S" + std::to_string(s));
      for (int t = 1; t <= 13; ++t) {
        for (int k = 1; k <= 10; ++k) SetFSFinancialIndicData(1, k, s, t, 100.0 * k + 10 * s + t);
        SetFSFinancSpaceHealthIndicData(1, 2, 2, s, t, -s - t);
      }
    }
  }
};

TEST_F(FSDisplayTest, PointsEveryFifthYearFromTheBaseYear) {
  FS_TChartOptRec rec;
  rec.firstYr = 2010;
  rec.finalYr = 2022;
  FS_TDisplayPoints pts = FSDisplayPoints(rec, 5);
  EXPECT_EQ(pts.index, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(pts.labels, (std::vector<std::string>{T(1283) + " (2010)", "2015", "2020"}));
  rec.firstYr = 2011;
  pts = FSDisplayPoints(rec, 1);
  EXPECT_EQ(pts.labels.front(), "2011");
  EXPECT_EQ(pts.index.size(), 12u);
}

TEST_F(FSDisplayTest, ConfigurationStartsFromTheLastConfirmedOptionsOfItsIndicator) {
  FS_TDisplayConfig c(1);
  EXPECT_EQ(c.rec.chartType, 1);
  EXPECT_EQ(c.FirstYears.front(), 2010);
  EXPECT_EQ(c.FinalYears.back(), 2022);
  EXPECT_EQ(c.rec.finalYr, 2022);
  EXPECT_TRUE(c.ShowFinancialInd);
  EXPECT_FALSE(c.ShowScenario);
  EXPECT_EQ(c.FinancialInds[0], T(1909) + " " + T(3168));
  EXPECT_EQ(c.FinancialInds[1], T(2495));
  c.SelectChartType(5);  // the table
  c.SelectFinancialInd(4);
  c.SelectInterval(1);
  EXPECT_EQ(c.intervalValue, 5);
  c.Accept();
  FS_TDisplayConfig again(1);
  EXPECT_EQ(again.rec.chartType, FS_ctTable);
  EXPECT_EQ(again.ChartTypeItem, 5);
  EXPECT_EQ(again.rec.financialInd, 5);
  EXPECT_EQ(again.intervalValue, 5);
  // Another indicator starts afresh and offers two series types and the stacked bars.
  FS_TDisplayConfig other(3);
  EXPECT_EQ(other.rec.financialInd, 1);
  EXPECT_EQ(other.FSHTypes.size(), 2u);
  EXPECT_EQ(other.ChartTypeItems, (std::vector<std::string>{T(1957), T(1958), T(1524)}));
  EXPECT_EQ(other.rec.chartType, 6);
  EXPECT_TRUE(other.ShowScenario);
  // A later first year restarts the final years there.
  other.SelectFirstYear(2020);
  EXPECT_EQ(other.FinalYears.front(), 2020);
  EXPECT_EQ(other.rec.finalYr, 2022);
}

TEST_F(FSDisplayTest, TablesCaptionsAndChart) {
  FS_TChartOptRec rec;
  rec.firstYr = 2010;
  rec.finalYr = 2014;
  rec.financialInd = 3;
  GridData g;
  GB_TADVGrid t;
  t.CreateTable(g, 1, nullptr);
  FSBuildDisplayTable(t, 1, rec, 1);
  EXPECT_EQ(t.GetMaxCol(), 5);
  EXPECT_EQ(t.GetMaxRow(), 3);
  EXPECT_EQ(g.Cell(2, 0), "S2");
  EXPECT_EQ(g.Cell(0, 1), T(1283) + " (2010)");  // the base year named, as other pages do
  EXPECT_DOUBLE_EQ(t.GBReturnNumberRC(2, 3), 300 + 20 + 3);
  EXPECT_EQ(FSDisplayCaption(1, rec), T(3143) + " - " + T(3166) + " " + T(3168));
  // Indicator 3, the increase: government, external, private, starting from zeros.
  rec.scenario = 2;
  rec.FSHType = 2;
  FSBuildDisplayTable(t, 3, rec, 1);
  EXPECT_EQ(g.Cell(1, 0), T(3172));
  EXPECT_EQ(g.Cell(3, 0), T(3174));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.GBReturnNumberRC(r, 1), 0);
  EXPECT_DOUBLE_EQ(t.GBReturnNumberRC(2, 5), 4);  // indicator 7, scenario 2: year 5 less year 1
  EXPECT_EQ(FSDisplayCaption(3, rec), T(3175) + " - " + T(3157) + " " + T(3168) + " - S2");
  rec.FSHDataType = 2;
  EXPECT_EQ(FSDisplayCaption(2, rec), T(2500) + " - " + T(3157) + " " + T(1997));
  // The chart: three scenarios over the points.
  GB_TChartControl control;
  TStdchart chart(control);
  FSDrawDisplayChart(chart, 2, rec, 1);
  EXPECT_EQ(control.Data.Subsets(), 3);
  EXPECT_EQ(control.Data.Points(), 5);
  // The axis names the base year by the year alone, short enough for an axis that shows few labels.
  EXPECT_EQ(control.Data.PointLabel(0), "2010");
  EXPECT_EQ(control.Data.PointLabel(4), "2014");
  EXPECT_EQ(FSPrintDescription().size(), 3u);
}

// Scenarios without names (a file may hold empty ones) are named by default on charts, in tables, in the
// configuration and in captions: no legend entry without a name, no title ending in a dash.
TEST_F(FSDisplayTest, ScenariosWithoutNamesAreNamedByDefault) {
  for (int s = 1; s <= 3; ++s) SetFSScenarioName(1, s, "");
  SetFSScenarioName(1, 2, "Own");
  const std::vector<std::string> names = {T(5154), "Own", T(5156)};
  FS_TChartOptRec rec;
  rec.firstYr = 2010;
  rec.finalYr = 2014;
  GB_TChartControl control;
  TStdchart chart(control);
  FSDrawDisplayChart(chart, 1, rec, 1);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(control.Data.SubsetLabel(s - 1), names[s - 1]) << s;
  GridData g;
  GB_TADVGrid t;
  t.CreateTable(g, 1, nullptr);
  FSBuildDisplayTable(t, 2, rec, 1);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(g.Cell(s, 0), names[s - 1]) << s;
  EXPECT_EQ(FS_TDisplayConfig(3).Scenarios, names);
  // Health expenditure by source, of the first scenario.
  FSDrawDisplayChart(chart, 3, rec, 1);
  EXPECT_EQ(control.Data.MainTitle, T(3155) + " - " + T(5154));
  EXPECT_EQ(FSDisplayCaption(3, rec), T(3175) + " - " + T(3155) + " " + T(3168) + " - " + T(5154));
}

// Amounts say their unit, on a chart's value axis and at the head of a table's row labels: GDP and
// revenue are in thousands of millions, the other amounts in millions; a chart adds the scale of the
// values it shows, a table shows the values as they are.
TEST_F(FSDisplayTest, AmountsSayTheirUnitOnChartsAndInTables) {
  for (int s = 1; s <= 3; ++s)
    for (int t = 1; t <= 21; ++t)
      SetFSFinancialIndicData(1, 7, s, t, 2500000.0 + t);  // aid: 2.5 million millions
  FS_TChartOptRec rec;
  rec.firstYr = 2010;
  rec.finalYr = 2014;
  const std::string amount = T(3171) + " (";
  struct Case {
    int indID, financialInd;
    std::string chart, table;
  } cases[] = {
      {1, 1, amount + T(1501) + ")", amount + T(1501) + ")"},  // GDP about 100 thousand millions
      {1, 3, amount + T(1501) + ")", amount + T(1501) + ")"},  // revenue, also in thousands of millions
      {1, 5, amount + T(1500) + ")", amount + T(1500) + ")"},  // government health spending, 500 millions
      {1, 7, amount + T(1502) + ")", amount + T(1500) + ")"},  // aid: 2.5 thousand thousand millions
      {1, 4, "%", "%"},
      {1, 2, T(4462), T(4462)},
      {3, 1, amount + T(1500) + ")", amount + T(1500) + ")"},
  };
  for (const Case& c : cases) {
    rec.financialInd = static_cast<uint8_t>(c.financialInd);
    rec.FSHDataType = 1;
    GB_TChartControl control;
    TStdchart chart(control);
    FSDrawDisplayChart(chart, c.indID, rec, 1);
    EXPECT_EQ(control.Data.YAxisLabel, c.chart) << c.indID << " " << c.financialInd;
    GridData g;
    GB_TADVGrid t;
    t.CreateTable(g, 1, nullptr);
    FSBuildDisplayTable(t, c.indID, rec, 1);
    EXPECT_EQ(g.Cell(0, 0), c.table) << c.indID << " " << c.financialInd;
  }
}

}  // namespace
