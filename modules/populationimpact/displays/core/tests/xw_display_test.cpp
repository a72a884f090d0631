// A population-impact display built into its models: the points by step, the chart's scaling, the table's
// scaling and decimals, the difference of two projections, the lines printed under a table, where Print,
// Copy and Copy all go, a failed sector calculation, the note of an indicator that is 0, and the Display
// submenu built from the dictionary.

#include <memory>

#include "framework/calc_log.h"
#include "grid/chart_std.h"
#include "grid/grid_services.h"
#include "modules/populationimpact/displays/core/tests/xw_display_fixture.h"
#include "modules/populationimpact/displays/core/xw_display.h"
#include "modules/populationimpact/displays/core/xw_display_menu.h"

namespace xwtest {
namespace {

class RecordingView : public GB_IChartView {
public:
  void Redraw() override {}
  void PlacementChanged() override {}
  void PrintDialog() override { calls.push_back("print"); }
  void CopyPicture(int, int) override { calls.push_back("copy"); }
  int ShowValueDialog(const TChartValueDlg&) override { return 1; }
  std::vector<std::string> calls;
};

class XWBuildTest : public XWDisplayTest {
protected:
  void SetUp() override {
    XWDisplayTest::SetUp();
    chartControl.View = &chartView;
    table.CreateTable(grid, 1, nullptr);
  }
  // Builds indicator ind of sector sec as the configuration's item, step item and years give it.
  bool Build(int item, int firstYear, int finalYear, int stepItem = 0, bool scale = false, int sec = 3,
             int ind = 6) {
    XW_TDisplayConfig c(sec, ind);
    c.SelectChartType(item);
    c.Intervals.ItemIndex = stepItem;
    c.FirstYears.ItemIndex = firstYear - GetXWFirstYear(1);
    c.SelectFirstYear(c.FirstYears.ItemIndex);
    c.FinalYears.ItemIndex = finalYear - firstYear;
    c.ScaleValues.Checked = scale;
    c.Accept();
    display = std::make_unique<XW_TDisplay>(sec, ind, chart, table);
    return display->BuildDisplay(ind, XWDisplayChoice(c));
  }
  const ChartData& Chart() const { return chart.HChart.Data; }

  RecordingView chartView;
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  GridData grid;
  GB_TADVGrid table;
  std::unique_ptr<XW_TDisplay> display;
  GB_TScopedClipboard clipboard_;
};

TEST_F(XWBuildTest, PointsFollowTheStepFromTheFirstYear) {
  Open(2, 2000, 2050);
  ASSERT_TRUE(Build(0, 2000, 2012, 1));
  EXPECT_EQ(display->View(), XW_TDisplayView::Chart);
  ASSERT_EQ(Chart().Points(), 3);
  ASSERT_EQ(Chart().Subsets(), 2);
  EXPECT_EQ(Chart().PointLabel(0), "2000");
  EXPECT_EQ(Chart().PointLabel(1), "2005");
  EXPECT_EQ(Chart().PointLabel(2), "2010");
  EXPECT_EQ(Chart().SubsetLabel(1), "P2");
  // A chart is always scaled: about 2.3 to 4.7 million shown in millions, the unit on the value axis; the
  // caption is the indicator's name.
  EXPECT_EQ(Chart().YAxisLabel, T(1500));
  EXPECT_EQ(Chart().MainTitle, "Health i6");
  EXPECT_EQ(display->Caption(), "Health i6");
  EXPECT_FLOAT_EQ(static_cast<float>(Chart().Value(1, 2)), static_cast<float>(2300.0 * 2011) / 1e6f);

  // The same years as a table: three rows.
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2012, 1));
  EXPECT_EQ(display->View(), XW_TDisplayView::Table);
  ASSERT_EQ(table.GetMaxRow(), 3);
  EXPECT_EQ(grid.Cell(3, 0), "2010");
  EXPECT_FLOAT_EQ(static_cast<float>(table.GBReturnNumberRC(3, 1)), 2300.0f * 1011);
}

TEST_F(XWBuildTest, ATableIsScaledOnlyOnRequestAndComparesTwoProjections) {
  const struct {
    const char* what;
    float spending;
    bool scale;
    std::string title;
    double divisor;
    int decimals;
  } cases[] = {
      {"scaling off: the indicator's decimals", 2300, false, "Health i6", 1, 1},
      {"about 2.3 million in millions", 2300, true, "Health i6 " + T(1500), 1e6, 2},
      {"a largest value below 1000: no unit", 0.4f, true, "Health i6", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(2, 2000, 2010, c.spending);
    ASSERT_TRUE(Build(XW_TableItem, 2000, 2010, 0, c.scale));
    EXPECT_EQ(display->Caption(), c.title);
    EXPECT_EQ(table.Title, c.title);
    EXPECT_EQ(table.RDec(1, 1), c.decimals);
    EXPECT_EQ(grid.Cell(0, 1), "P1");
    EXPECT_NEAR(table.GBReturnNumberRC(11, 2), c.spending * 2011.0 / c.divisor, 1e-3);
    // Two projections: the difference of the second to the first, in percent of the first.
    ASSERT_EQ(table.GetMaxCol(), 3);
    EXPECT_EQ(grid.Cell(0, 3), T(1497));
  }
  for (int n : {1, 3}) {
    Open(n, 2000, 2010);
    ASSERT_TRUE(Build(XW_TableItem, 2000, 2010));
    EXPECT_EQ(table.GetMaxCol(), n) << n;
  }
}

TEST_F(XWBuildTest, PrintCopyAndCopyAllGoToTheViewShown) {
  Open(2, 2000, 2010);
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2010));
  EXPECT_EQ(display->FillPrintDescription(),
            (std::vector<std::string>{T(343) + " = Projection 1", T(344) + " = P1", " ",
                                      T(343) + " = Projection 2", T(344) + " = P2", " "}));
  display->Print();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].Header, "Health i6");
  EXPECT_EQ(printer.printed[0].Footer, "&D, &T, Page &P");
  display->CopyAll();
  EXPECT_NE(clipboard_.clipboard.text.find("2010"), std::string::npos);
  EXPECT_TRUE(chartView.calls.empty());

  ASSERT_TRUE(Build(1, 2000, 2010));
  display->Print();
  display->Copy();
  display->CopyAll();
  EXPECT_EQ(chartView.calls, (std::vector<std::string>{"print", "copy", "copy"}));
  EXPECT_EQ(printer.printed.size(), 1u);
  SetGBGridPrinter(previous);
}

TEST_F(XWBuildTest, AFailedSectorCalculationDrawsNothing) {
  Open(1, 2000, 2010);
  // Primary school from age 76 for 6 years: ages beyond 80.
  SetXWVarData(1, 2, 1, 1, 76);
  SetXWVarData(1, 2, 2, 1, 6);
  presenter_->Expect(GBCalcFailureText(GB_ModPopImpact, T(1095)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(Build(XW_TableItem, 2000, 2010, 0, false, 2, 1));
  EXPECT_EQ(display->Caption(), "");
  EXPECT_EQ(grid.Cell(1, 0), "");
}

// A health service whose people per unit are not entered draws 0 and names the input; an urbanisation
// indicator of a projection without an urban population names what the demography lacks instead of the
// sector's inputs: no urban and rural areas (text 5183) or, with them, no one urban (5184).
TEST_F(XWBuildTest, ANoteSaysWhyTheIndicatorIsZero) {
  Open(2, 2000, 2010);
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2010, 0, false, 3, 1));
  EXPECT_EQ(table.GBReturnNumberRC(1, 1), 0);
  EXPECT_EQ(display->Note(), T(5094) + " Projection 1: Health v1. Projection 2: Health v1.");

  // The fixture's demography has no urban population; projection 2 projects urban and rural areas.
  SetQMUseUrban(2, true);
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2010, 0, false, 4, 2));
  EXPECT_EQ(display->Note(), "Projection 1: " + T(5183) + " Projection 2: " + T(5184));
  // Urban people in one year shown: projection 2's informal settlements are the input it lacks.
  SetQMPop(2, 11, 1, 0, 0, 500);
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2010, 0, false, 4, 2));
  EXPECT_EQ(display->Note(), "Projection 1: " + T(5183) + " " + T(5094) + " Projection 2: Urbanisation v1.");
  // A range without that year: none urban again.
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2009, 0, false, 4, 1));
  EXPECT_EQ(display->Note(), "Projection 1: " + T(5183) + " Projection 2: " + T(5184));
  SetXWVarData(2, 4, 1, 11, 30);
  ASSERT_TRUE(Build(XW_TableItem, 2000, 2010, 0, false, 4, 2));
  EXPECT_EQ(display->Note(), "Projection 1: " + T(5183));
  EXPECT_EQ(table.GBReturnNumberRC(11, 2), 150);
}

TEST_F(XWBuildTest, TheMenuHasASectorPerSectorWithIndicatorsAndCarriesTheirNumbers) {
  TDctSpec spec;
  spec.sectors = {Sector("Economy", 1, 2), Sector("Education", 1, 0), Sector("Health", 1, 2)};
  spec.sectors[2].inds[1].name = spec.sectors[2].inds[0].name;  // two indicators of one name
  ASSERT_TRUE(LoadXWDct(WriteDct("XW/XWDATA.DCT", spec)));
  const std::vector<QM_TDisplayMenuGroup> groups = XWDisplayMenuGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].Caption, "Health");
  ASSERT_EQ(groups[1].Items.size(), 2u);
  EXPECT_EQ(groups[1].Items[0].Caption, groups[1].Items[1].Caption);
  int sec = 0, ind = 0;
  XWDisplayItemOf(groups[1].Items[1].IndId, sec, ind);
  EXPECT_EQ(sec, 3);
  EXPECT_EQ(ind, 2);
  for (int id : {0, 5, 821, 321}) {
    XWDisplayItemOf(id, sec, ind);
    EXPECT_EQ(sec, 0) << id;
  }
  FreeXWDct();
  EXPECT_TRUE(XWDisplayMenuGroups().empty());
}

}  // namespace
}  // namespace xwtest
