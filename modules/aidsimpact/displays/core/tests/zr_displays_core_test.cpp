// The AIDS-impact displays without widgets, on projections opened through the router: the Display
// submenu's groups and the ids their items carry, the configuration dialog's rules, a display drawn into
// its chart and table, and the four summary tables.

#include <algorithm>
#include <memory>
#include <vector>

#include "grid/chart_std.h"
#include "grid/grid_services.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/displays/core/zr_display.h"
#include "modules/aidsimpact/displays/core/zr_display_menu.h"
#include "modules/aidsimpact/displays/core/zr_summary_tables.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"

namespace zrmoduletest {
namespace {

std::vector<int> Ids(const QM_TDisplayMenuGroup& g) {
  std::vector<int> ids;
  for (const QM_TDisplayMenuItem& i : g.Items) ids.push_back(i.IndId);
  return ids;
}

class ZRDisplaysTest : public ZRModuleTest {
protected:
  void SetUp() override {
    ZRModuleTest::SetUp();
    SetZRChartOptions(ZR_TChartOptions{});
    table_.CreateTable(grid_, 1, nullptr);
  }

  // n projections of first..final with AIDS-impact data: "P1", "P2", ...
  void Open(int n, int first = 2000, int final = 2030) {
    for (int p = 1; p <= n; ++p)
      ASSERT_EQ(NewProjection("P" + std::to_string(p), first, final, {GB_ModAIDSImpact}), p);
  }

  // The summary table of id, into the cleared table; the text that captions it.
  int Fill(int id, int n, int interval, bool scale) {
    table_.GBInitTable();
    int caption = 0;
    EXPECT_TRUE(FillZRSummaryTable(id, n, interval, table_, scale, caption));
    return caption;
  }

  // Row r of the table as its label and cells read it.
  std::string Label(int r) const { return grid_.Cell(r, 0); }
  double Cell(int r, int c) const { return table_.GBReturnNumberRC(r, c); }
  int Rows() const { return table_.GetMaxRow(); }
  int Cols() const { return table_.GetMaxCol(); }

  // A chart and a table to draw into.
  GB_TChartControl control_;
  TStdchart chart_{control_};
  GridData grid_;
  GB_TADVGrid table_;
};

// ---- The Display submenu -------------------------------------------------------------------------

TEST_F(ZRDisplaysTest, TheSubmenuHoldsElevenGroupsWithTheirSeparators) {
  std::vector<QM_TDisplayMenuGroup> groups = QMAidsImpactDisplayMenuGroups();
  for (QM_TDisplayMenuGroup& g : ZRDisplayMenuGroups()) groups.push_back(std::move(g));
  ASSERT_EQ(groups.size(), 11u);
  // The entries of the submenu itself: groups and the separators after groups 1, 3, 4 and 7.
  std::vector<std::string> entries;
  for (size_t g = 0; g < groups.size(); ++g) {
    entries.push_back(std::to_string(g + 1));
    if (groups[g].SeparatorAfter) entries.push_back("-");
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"1", "-", "2", "3", "-", "4", "-", "5", "6", "7", "-", "8",
                                               "9", "10", "11"}));
  EXPECT_EQ(groups[8].Caption, T(23));
  EXPECT_EQ(groups[9].Caption, T(75));
  EXPECT_EQ(groups[10].Caption, T(1598));
  EXPECT_EQ(Ids(groups[8]), (std::vector<int>{111, 110, 113}));
  // Group 10: fifteen indicators and separators after the 4th, 8th, 12th and 14th.
  EXPECT_EQ(Ids(groups[9]), (std::vector<int>{114, 115, 116, 117, 0, 118, 119, 120, 121, 0, 122, 123, 124,
                                              125, 0, 126, 127, 0, 139}));
  EXPECT_EQ(Ids(groups[10]),
            (std::vector<int>{143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155}));
  EXPECT_EQ(groups[9].Items[0].Caption, T(65));
}

// Items carry their ids: equal names, or no names at all, still open each its own indicator.
TEST_F(ZRDisplaysTest, ItemsKeepTheirOwnIdsWhateverTheirNames) {
  const std::vector<int> expected = Ids(ZRDisplayMenuGroups()[1]);
  std::string dictionary = "\xEF\xBB\xBF";
  for (int n = 0; n < 4000; ++n)
    dictionary += (n == 65 || n == 66 ? std::string("Same") : "L" + std::to_string(n)) + "\r\n";
  LoadStrFile(folders_->Root().WriteFile("program/SAME.DCT", dictionary));
  FillZRIndicatorTable();
  std::vector<QM_TDisplayMenuGroup> groups = ZRDisplayMenuGroups();
  EXPECT_EQ(groups[1].Items[0].Caption, groups[1].Items[1].Caption);
  EXPECT_EQ(Ids(groups[1]), expected);
  EXPECT_EQ(groups[1].Caption, "L75");

  FreeStrFile();  // every text empty
  FillZRIndicatorTable();
  groups = ZRDisplayMenuGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(Ids(groups[1]), expected);
  EXPECT_EQ(groups[1].Items[0].Caption, "");
}

// ---- The configuration ---------------------------------------------------------------------------

TEST_F(ZRDisplaysTest, ASummaryOnlyIndicatorOffersOnlyItsSummaryTable) {
  Open(1);
  for (int id : {113, 126, 127, 155}) {
    SCOPED_TRACE(id);
    ZR_TDisplayConfig c(id);
    EXPECT_EQ(c.ChartTypes.Items, std::vector<std::string>{T(1525)});
    EXPECT_FALSE(c.ChartTypes.Enabled);
    EXPECT_FALSE(c.ChartTable.Visible);
    EXPECT_TRUE(c.ScaleValues.Enabled);
    c.Accept();
    EXPECT_EQ(c.Result.ChartType, ZR_ctSummary);
  }
  // The next ordinary indicator starts from the stored first item: the line chart.
  ZR_TDisplayConfig c(110);
  EXPECT_EQ(c.Caption, T(1534) + " - " + T(62));
  EXPECT_EQ(c.ChartTypes.Count(), 6);
  EXPECT_EQ(c.ChartTypes.ItemIndex, 0);
  EXPECT_TRUE(c.ChartTypes.Enabled);
  EXPECT_FALSE(c.ScaleValues.Enabled);
  EXPECT_TRUE(c.ChartTable.Visible && c.ChartTable.Enabled);
  // No AIDS-impact indicator is shown by sex.
  EXPECT_FALSE(c.Sexes.Enabled);
  EXPECT_EQ(c.Sexes.ItemIndex, 0);
  EXPECT_EQ(c.FinalYears.Count(), 31);
  EXPECT_EQ(c.FinalYears.Items.back(), "2030");
  EXPECT_EQ(c.FinalYears.ItemIndex, 30);
}

TEST_F(ZRDisplaysTest, TheChartTypeIsReadByPositionAndTheChoicesAreKept) {
  Open(1);
  struct Case {
    int item, chartType, dim;
    bool scaleEnabled, chartTableEnabled;
  };
  const Case cases[] = {{0, ZR_ctLine, 2, false, true},  {1, ZR_ctBar, 2, false, true},
                        {2, ZR_ctBar, 3, false, true},   {3, ZR_ctHBar, 2, false, false},
                        {4, ZR_ctHBar, 3, false, false}, {5, ZR_ctTable, 2, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    ZR_TDisplayConfig c(114);
    c.ChartTypes.Items.assign(6, "");  // captions play no part
    c.SelectChartType(k.item);
    EXPECT_EQ(c.ScaleValues.Enabled, k.scaleEnabled);
    EXPECT_EQ(c.ChartTable.Enabled, k.chartTableEnabled);
    c.Intervals.ItemIndex = 2;
    c.FinalYears.ItemIndex = 9;
    c.ScaleValues.Checked = true;
    c.Accept();
    EXPECT_EQ(c.Result.ChartType, k.chartType);
    EXPECT_EQ(c.Result.Dim, k.dim);
    EXPECT_EQ(c.Result.Interval, 10);
    EXPECT_EQ(c.Result.FinalYear, 2009);
  }
  ZR_TChartOptions opts;
  GetZRChartOptions(opts);
  EXPECT_EQ(opts.ChartType, 5);
  EXPECT_EQ(opts.Interval, 2);
  EXPECT_EQ(opts.FinalYear, 2009);  // a year, not a place in the list
  EXPECT_TRUE(opts.ScaleValues);    // stored only from the table, whose box is enabled
  ZR_TDisplayConfig next(114);
  EXPECT_EQ(next.ChartTypes.ItemIndex, 5);
  EXPECT_EQ(next.FinalYears.Items[static_cast<size_t>(next.FinalYears.ItemIndex)], "2009");
}

// ---- A display of one indicator ------------------------------------------------------------------

// A projection without an epidemic (as the country tables make it) has only zeros to show: the display says
// why, under a chart and under a summary table alike; once a projection holds HIV, nothing is said.
TEST_F(ZRDisplaysTest, WithoutHIVTheDisplaySaysThereIsNoEpidemic) {
  LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir(), 5000));
  Open(2);
  for (int id : {110, 113}) {
    SCOPED_TRACE(id);
    ZR_TDisplay display(id, chart_, table_);
    ZR_TDisplayChoice c;
    c.FinalYear = 2030;
    display.Draw(c);
    EXPECT_EQ(display.Note(), T(4977));
  }
  QMData(1).HIV(0, 31, 0) = 1;
  ZR_TDisplay display(110, chart_, table_);
  ZR_TDisplayChoice c;
  c.FinalYear = 2030;
  display.Draw(c);
  EXPECT_EQ(display.Note(), "");
}

TEST_F(ZRDisplaysTest, AChartShowsEveryIntervalthYearUpToTheFinalYearInAUnit) {
  Open(2);
  for (int p = 1; p <= 2; ++p)
    for (int y = 1; y <= 31; ++y) SetZRTBcases(p, y, 1000.0f * p * y);
  ZR_TDisplay display(110, chart_, table_);
  EXPECT_EQ(display.Caption(), T(20));
  ZR_TDisplayChoice c;
  c.FinalYear = 2030;
  c.Interval = 5;
  display.Draw(c);
  EXPECT_EQ(display.View(), ZR_TDisplayView::Chart);
  const ChartData& data = chart_.HChart.Data;
  ASSERT_EQ(data.Points(), 7);
  ASSERT_EQ(data.Subsets(), 2);
  EXPECT_EQ(data.SubsetLabel(1), "P2");
  EXPECT_EQ(data.PointLabel(0), "2000");
  EXPECT_EQ(data.PointLabel(6), "2030");
  EXPECT_EQ(data.YAxisLabel, T(1499));  // thousands
  EXPECT_FLOAT_EQ(data.Value(1, 6), 62);
  EXPECT_EQ(display.Caption(), T(62));

  // Interval 10 over 25 years: years 1, 11 and 21.
  c.FinalYear = 2024;
  c.Interval = 10;
  display.Draw(c);
  ASSERT_EQ(data.Points(), 3);
  EXPECT_EQ(data.PointLabel(2), "2020");
  EXPECT_FLOAT_EQ(data.Value(0, 2), 21);
}

TEST_F(ZRDisplaysTest, ATableAddsTheDifferenceWithTwoProjectionsAndShowsItsUnitOnlyWhenScaled) {
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    CloseAllProjections();
    Open(n);
    for (int p = 1; p <= n; ++p)
      for (int y = 1; y <= 31; ++y) SetZRTBcases(p, y, 2.0e6f + 1000.0f * p);
    ZR_TDisplay display(110, chart_, table_);
    ZR_TDisplayChoice c;
    c.ChartType = ZR_ctTable;
    c.FinalYear = 2010;
    display.Draw(c);
    EXPECT_EQ(display.View(), ZR_TDisplayView::Table);
    EXPECT_EQ(Rows(), 11);
    EXPECT_EQ(Cols(), n == 2 ? 3 : n);
    EXPECT_EQ(Label(11), "2010");
    EXPECT_EQ(display.Caption(), T(62));
    EXPECT_EQ(table_.RDec(1, 1), 0);
    EXPECT_EQ(Cell(1, 1), 2001000);
    if (n == 2) {
      EXPECT_EQ(grid_.Cell(0, 3), T(1497));
      EXPECT_EQ(table_.RDec(1, 3), 2);
    }
    c.ScaleValues = true;
    display.Draw(c);
    EXPECT_EQ(display.Caption(), T(62) + " (" + T(1500) + ")");
    EXPECT_EQ(table_.RDec(1, 1), 2);
    EXPECT_DOUBLE_EQ(Cell(1, 1), 2.001);
  }
  // A unit asked for whose largest value needs none: the indicator's decimals, no unit in the caption.
  for (int p = 1; p <= 3; ++p)
    for (int y = 1; y <= 31; ++y) SetZRTBcases(p, y, 12);
  ZR_TDisplay display(110, chart_, table_);
  ZR_TDisplayChoice c;
  c.ChartType = ZR_ctTable;
  c.FinalYear = 2030;
  c.ScaleValues = true;
  display.Draw(c);
  EXPECT_EQ(display.Caption(), T(62));
  EXPECT_EQ(table_.RDec(1, 1), 0);
}

TEST_F(ZRDisplaysTest, PrintNotesHoldTheProjectionsAndForSummariesTheirSources) {
  Open(2);
  SetZREdIMSource(2, {"survey 2019"});
  ZR_TDisplay tb(113, chart_, table_);
  const std::vector<std::string> expected = {T(343) + " = P1",
                                             T(344) + " = P1",
                                             " ",
                                             " ",
                                             T(343) + " = P2",
                                             T(344) + " = P2",
                                             " ",
                                             "survey 2019",
                                             " "};
  EXPECT_EQ(tb.PrintNotes(), expected);
  ZR_TDisplay costs(155, chart_, table_);
  EXPECT_EQ(costs.PrintNotes().size(), 6u);
}

// ---- The summary tables --------------------------------------------------------------------------

TEST_F(ZRDisplaysTest, TheTBSummaryHasSixRowsPerProjection) {
  Open(3);
  SetZRTBcases(2, 31, 1234);
  EXPECT_EQ(Fill(113, 31, 1, false), 64);
  EXPECT_EQ(Rows(), 18);
  EXPECT_EQ(Cols(), 31);
  EXPECT_EQ(grid_.Cell(0, 31), "2030");
  EXPECT_EQ(Label(1), "P1");
  EXPECT_EQ(Label(2), T(62));
  EXPECT_EQ(Label(3), T(52));
  EXPECT_EQ(Label(4), T(47));
  EXPECT_EQ(Label(7), "P2");
  EXPECT_EQ(Cell(8, 31), 1234);
  EXPECT_FLOAT_EQ(static_cast<float>(Cell(4, 1)), 2.4f);
  EXPECT_EQ(Cell(5, 1), 50);
  EXPECT_EQ(Cell(6, 1), 8);
  EXPECT_EQ(table_.RDec(4, 1), 2);
  EXPECT_EQ(table_.RDec(2, 1), 0);
}

TEST_F(ZRDisplaysTest, TheOrphanTablesRowsAndTheirFirstYears) {
  Open(1);
  for (int y = 1; y <= 31; ++y) {
    for (int a = 0; a <= 17; ++a) SetZRAgeLastBDay(1, y, 1, a, 100.0f * y + a);
    SetZRTotalOrphans(1, 1, 2, y, 5000.0f + y);
    SetZRTotalOrphans(1, 3, 1, y, 7000.0f + y);
    SetZRAllAIDSOrph(1, y, 6, 9000.0f + y);
  }
  EXPECT_EQ(Fill(126, 31, 1, false), 86);
  ASSERT_EQ(Rows(), 141);
  EXPECT_EQ(Label(1), "P1");  // no unit without scaling
  EXPECT_EQ(Label(2), T(65));
  EXPECT_EQ(Label(3), "0");
  EXPECT_EQ(Label(20), "17");
  EXPECT_EQ(Label(21), T(1526));
  // The years from the sixth, the first the orphan model estimates.
  ASSERT_EQ(Cols(), 26);
  EXPECT_EQ(grid_.Cell(0, 1), "2005");
  EXPECT_EQ(Cell(3, 1), 600);
  EXPECT_EQ(Cell(21, 26), 5031);
  // Every fifth year: the sixth year is one of them.
  Fill(126, 31, 5, false);
  EXPECT_EQ(Cols(), 6);
  EXPECT_EQ(grid_.Cell(0, 1), "2005");
  EXPECT_EQ(Cell(4, 1), 601);
  // Every tenth year: from the eleventh.
  Fill(126, 31, 10, false);
  EXPECT_EQ(Cols(), 3);
  EXPECT_EQ(grid_.Cell(0, 1), "2010");
  EXPECT_EQ(Cell(4, 1), 1101);

  EXPECT_EQ(Fill(127, 31, 1, false), 73);
  ASSERT_EQ(Rows(), 15);
  EXPECT_EQ(Label(2), T(78));
  EXPECT_EQ(Label(3), "    " + T(467));
  EXPECT_EQ(Label(14), T(83));
  EXPECT_EQ(Label(15), T(68));
  EXPECT_EQ(grid_.Cell(0, 1), "2005");
  EXPECT_EQ(Cell(15, 1), 9006);
  // A unit per projection, in its heading: from the largest total of the years shown.
  Fill(127, 31, 1, true);
  EXPECT_EQ(Label(1), "P1 - " + T(1499));
  EXPECT_DOUBLE_EQ(Cell(15, 1), 9.006);
  EXPECT_EQ(table_.RDec(15, 1), 2);
  // A final year before the sixth: nothing estimated to show.
  Fill(127, 5, 1, false);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Cols(), 0);
}

// The orphan model estimates nothing before the projection's sixth year, new orphans nothing before the
// seventh: their displays begin with the first such year of those their interval shows, and say from which
// year they are estimated instead of showing 0 for the years before.
TEST_F(ZRDisplaysTest, OrphanDisplaysBeginWithTheFirstYearEstimatedAndSaySo) {
  LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir(), 5300));
  Open(1);
  QMData(1).HIV(0, 31, 0) = 1;  // an epidemic: nothing else to say
  for (int y = 1; y <= 31; ++y) {
    SetZRTotalOrphans(1, 1, 1, y, 100.0f + y);
    SetZRAllAIDSNewOrph(1, y, 4, 200.0f + y);
  }
  struct Case {
    int id, interval, finalYear, points;
    const char* first;
    float value;
    const char* note;
  };
  const Case cases[] = {
      {122, 1, 2030, 26, "2005", 106, "#5238 2005."}, {122, 5, 2030, 6, "2005", 106, "#5238 2005."},
      {122, 10, 2030, 3, "2010", 111, "#5238 2005."}, {139, 1, 2030, 25, "2006", 207, "#5239 2006."},
      {139, 5, 2030, 5, "2010", 211, "#5239 2006."},  {122, 1, 2004, 0, "", 0, "#5238 2005."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.id) + " every " + std::to_string(k.interval) + " to " +
                 std::to_string(k.finalYear));
    ZR_TDisplay display(k.id, chart_, table_);
    ZR_TDisplayChoice c;
    c.FinalYear = k.finalYear;
    c.Interval = k.interval;
    display.Draw(c);
    EXPECT_EQ(display.Note(), k.note);
    const ChartData& data = chart_.HChart.Data;
    ASSERT_EQ(data.Points(), k.points);
    if (k.points == 0) continue;
    EXPECT_EQ(data.PointLabel(0), k.first);
    EXPECT_FLOAT_EQ(data.Value(0, 0), k.value);
    EXPECT_EQ(data.PointLabel(k.points - 1), std::to_string(k.finalYear));
    c.ChartType = ZR_ctTable;
    display.Draw(c);
    ASSERT_EQ(Rows(), k.points);
    EXPECT_EQ(Label(1), k.first);
    EXPECT_FLOAT_EQ(static_cast<float>(Cell(1, 1)), k.value);
  }
  // The summary tables say it too; other displays do not.
  ZR_TDisplay summary(127, chart_, table_);
  summary.Draw(ZR_TDisplayChoice{.FinalYear = 2030});
  EXPECT_EQ(summary.Note(), "#5238 2005.");
  ZR_TDisplay tb(110, chart_, table_);
  tb.Draw(ZR_TDisplayChoice{.FinalYear = 2030});
  EXPECT_EQ(tb.Note(), "");
}

// The total of the costs of care adds the costs as calculated and shows them in a unit of its own, as
// each row above it does; it is not the sum of numbers shown in different units.
TEST_F(ZRDisplaysTest, TheCostTotalAddsTheCostsAndTakesItsOwnUnit) {
  Open(1);
  FillInputs(1, true);
  for (int y = 1; y <= 31; ++y) {
    SetZRFirstLineARTDrugs(1, y, 300);
    SetZRTBProphylaxis(1, y, 0.05f);
    SetZRCostPerOutpatientDay(1, y, 5);
    SetZRARToutpatientDays(1, y, 4);
  }
  ASSERT_TRUE(ZRCalcDriver(true, 1));
  EXPECT_EQ(Fill(155, 31, 1, true), 1605);
  ASSERT_EQ(Rows(), 13);
  ZR_TValues costs[11];
  for (int k = 0; k < 11; ++k) GetZRIndicatorValues(143 + k, 1, 1, 0, costs[k], 1, 31);
  // The rows of the first-line drugs and of TB prophylaxis stand in different units.
  std::string first, tb;
  GetZRIndicatorName(143, first);
  GetZRIndicatorName(149, tb);
  EXPECT_EQ(Label(2), first + " (" + T(1500) + ")");
  EXPECT_EQ(Label(8), tb + " (" + T(1499) + ")");
  EXPECT_EQ(Label(13), T(1526) + " (" + T(1500) + ")");
  EXPECT_EQ(table_.RDec(13, 1), 2);
  for (int y : {26, 31}) {
    double total = 0;
    for (const ZR_TValues& v : costs) total += v(1, y);
    EXPECT_NEAR(Cell(13, y), total / 1e6, 1e-5 + 1e-5 * total / 1e6) << y;
  }
  // Without units every row is in units and the total is their sum.
  Fill(155, 31, 1, false);
  EXPECT_EQ(Label(13), T(1526));
  double shown = 0;
  for (int r = 2; r <= 12; ++r) shown += Cell(r, 31);
  EXPECT_NEAR(Cell(13, 31), shown, 1e-6 * shown + 1);
}

}  // namespace
}  // namespace zrmoduletest
