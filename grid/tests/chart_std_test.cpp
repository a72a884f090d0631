// The standard chart wrapper on a recording view: defaults, chart types and the Table item, subsets, the
// pop-up menu with the form's items, hot-spot texts, print and copy.

#include "grid/chart_std.h"

#include <gtest/gtest.h>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/text_routines.h"
#include "grid/sheet_form.h"
#include "grid/tests/chart_test_support.h"
#include "testsupport/test_env.h"

namespace {

// These tests put the standard chart wrapper on a control with a recording view and check what
// each call leaves in the control's Data, its pop-up menu and the view's counters. The wrapper
// writes settings and handlers into the control it is given, so clicks and hot spots are raised on
// the control and come back through the wrapper. The fixture owns the control and view, which
// outlive the wrapper each test builds. The ChartAxis tests cover the free functions that choose
// axis steps, labels and limits, some of them on bare numbers and some on a chart's data.
class StdChartTest : public ::testing::Test {
protected:
  StdChartTest() { LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str())); }
  ~StdChartTest() override { FreeStrFile(); }
  testsupport::TempDir dir;
  GB_TChartControl control;
  RecordingChartView view{control};
};

TEST_F(StdChartTest, CreateGivesTheStandardLook) {
  TStdchart chart(control);
  const ChartData& d = control.Data;
  EXPECT_EQ(d.PlottingMethod, GB_TPlottingMethod::Line);
  EXPECT_EQ(d.DataShadows, GB_TDataShadows::Flat);
  EXPECT_EQ(d.Points(), 4);
  EXPECT_EQ(d.Subsets(), 1);
  EXPECT_EQ(d.DataPrecision, 2);
  // Only the bottom of the axis is fixed, at 0; the top follows the data.
  EXPECT_EQ(d.ManualScaleControlY, GB_TScaleControl::ManualMin);
  EXPECT_EQ(d.ManualMinY, 0);
  EXPECT_EQ(d.LegendLocation, GB_TLegendLocation::Top);
  EXPECT_EQ(d.GridLineControl, GB_TGridLines::YAxis);
  EXPECT_EQ(d.GridStyle, GB_TGridStyle::Dot);
  EXPECT_EQ(d.MainTitleFont, "Times New Roman");
  EXPECT_EQ(d.GraphForeColor, GB_clGreen);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(d.LineWidth(i), 10) << i;
  const GB_TColor expected[10] = {GB_RGB(173, 66, 66),   GB_RGB(66, 115, 165),  GB_RGB(140, 165, 74),
                                  GB_RGB(115, 90, 140),  GB_RGB(66, 156, 173),  GB_RGB(222, 132, 57),
                                  GB_RGB(148, 173, 206), GB_RGB(214, 148, 148), GB_RGB(189, 206, 148),
                                  GB_RGB(173, 156, 189)};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.SubsetColor(i), expected[i]) << i;
  EXPECT_TRUE(control.AllowDataHotSpots);
  EXPECT_TRUE(control.AutoPopup);

  // Other tests click these items by index, so their order matters: 0 to 4 choose a chart type and
  // dimension, 6 is the separator and 7 prints.
  ASSERT_EQ(control.PopupMenu.size(), 8u);
  const char* captions[] = {"#1518", "#1519", "#1520", "#1521", "#1522", "#1523", "-", "#1397"};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(control.PopupMenu[i].Caption, captions[i]) << i;
  EXPECT_EQ(control.PopupMenu[7].ImageIndex, 16);
  EXPECT_TRUE(chart.TableMenuItem().AutoCheck);
}

TEST_F(StdChartTest, ChartTypesSetThePlottingMethodAndTheTableItem) {
  TStdchart chart(control);
  struct Case {
    int type;
    GB_TPlottingMethod method;
    bool tableEnabled;
  };
  // Types 2 and 3 share a plotting method, as do 4 and 5. The order moves between types with and
  // without the table, so the item is seen going off and coming back on.
  const Case cases[] = {{4, GB_TPlottingMethod::HorizontalBar, false},
                        {1, GB_TPlottingMethod::Line, true},
                        {2, GB_TPlottingMethod::Bar, true},
                        {5, GB_TPlottingMethod::HorizontalBar, false},
                        {3, GB_TPlottingMethod::Bar, true},
                        {6, GB_TPlottingMethod::BarStacked, false}};
  for (const Case& c : cases) {
    // Taken anew for each type, so every change has to redraw by itself and can't pass on an
    // earlier redraw.
    const int redraws = view.redraws;
    chart.SetChartType(c.type);
    EXPECT_EQ(control.Data.PlottingMethod, c.method) << c.type;
    EXPECT_EQ(chart.TableMenuItem().Enabled, c.tableEnabled) << c.type;
    EXPECT_GT(view.redraws, redraws) << c.type;
  }
  // Type 6 ran last, and stacked bars need stacking left on.
  EXPECT_FALSE(control.Data.NoStackedData);

  // Other values change nothing.
  chart.SetChartType(1);
  chart.SetChartType(7);
  chart.SetChartType(0);
  EXPECT_EQ(control.Data.PlottingMethod, GB_TPlottingMethod::Line);

  // Without the pop-up the Table item is left alone.
  chart.EnablePopupMenu(false);
  EXPECT_FALSE(control.AutoPopup);
  chart.SetChartType(4);
  EXPECT_TRUE(chart.TableMenuItem().Enabled);
  chart.EnablePopupMenu(true);
  // The same rule the other way round: the item is disabled while the pop-up is on, and type 1,
  // which would enable it, must leave it disabled once the pop-up is off.
  chart.SetChartType(4);
  chart.EnablePopupMenu(false);
  chart.SetChartType(1);
  EXPECT_FALSE(chart.TableMenuItem().Enabled);
}

TEST_F(StdChartTest, NumberOfSubsetsChoosesWhichSubsetsAreDrawn) {
  TStdchart chart(control);
  chart.SetNumSubSets(1);
  // With one subset, entry 0 names that subset; with more, -1 there means all of them. Subset 3
  // lies past the three that exist and is not drawn.
  EXPECT_EQ(control.Data.SubsetsToGraph.at(0), 0);
  EXPECT_TRUE(control.Data.GraphsSubset(0));
  chart.SetNumSubSets(3);
  EXPECT_EQ(control.Data.Subsets(), 3);
  EXPECT_EQ(control.Data.SubsetsToGraph.at(0), -1);
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(control.Data.GraphsSubset(s));
  EXPECT_FALSE(control.Data.GraphsSubset(3));
}

TEST_F(StdChartTest, ValuesKeepTheirPlaceWhenTheShapeChanges) {
  TStdchart chart(control);
  chart.SetNumSubSets(2);
  chart.SetNumPoints(3);
  chart.SetSubSetData(1, 2, 7.5f);
  chart.SetSubSetData(2, 0, 9);  // outside: not stored
  // Growing either dimension must keep a value at its subset and point; storage laid out by the
  // old number of points would move it.
  chart.SetNumPoints(5);
  chart.SetNumSubSets(3);
  EXPECT_EQ(control.Data.Value(1, 2), 7.5f);
  // Subset 2 exists by now, and its 0 shows that the refused write was not kept for later.
  EXPECT_EQ(control.Data.Value(2, 0), 0);
  chart.SetNumPoints(2);
  EXPECT_EQ(control.Data.Value(1, 2), 0);
}

TEST_F(StdChartTest, DimensionsFontsAndMixedMethods) {
  TStdchart chart(control);
  chart.SetDim(3);
  EXPECT_EQ(control.Data.DataShadows, GB_TDataShadows::ThreeD);
  // A dimension other than 2 or 3 is ignored, so the chart stays as the call before left it.
  chart.SetDim(4);
  EXPECT_EQ(control.Data.DataShadows, GB_TDataShadows::ThreeD);
  chart.SetDim(2);
  EXPECT_EQ(control.Data.DataShadows, GB_TDataShadows::Flat);

  // Languages 3 and 5 have a character set of their own and the others get 0. Language 7 comes
  // after 5 to show that the set goes back to 0.
  for (auto [language, charset] : {std::pair{3, 178}, {5, 204}, {7, 0}, {1, 0}}) {
    chart.SetFontName("Arial", language);
    EXPECT_EQ(control.Data.CharSet, charset) << language;
  }
  EXPECT_EQ(control.Data.LabelFont, "Arial");
  EXPECT_EQ(control.Data.TableFont, "Arial");

  EXPECT_FALSE(control.Data.IsMixed());
  chart.SetNumSubSets(5);
  const std::pair<int, int> mixed[] = {{1, GB_smLine},          {2, GB_smBar},           {3, GB_smBar},
                                       {4, GB_smHorizontalBar}, {5, GB_smHorizontalBar}, {7, GB_smPoint}};
  // A subset's method has no dimension, so types 2 and 3 give the same bar, and 4 and 5 the same
  // horizontal bar.
  for (auto [type, method] : mixed) {
    chart.SetMixedChartType(1, type);
    EXPECT_EQ(control.Data.SubsetMethod(1), method) << type;
  }
  // Type 6 is not accepted for a single subset: the point method set by type 7 in the last pass
  // stays. One subset with a method of its own is enough to make the chart mixed, while subset 0
  // still has none.
  chart.SetMixedChartType(1, 6);
  EXPECT_EQ(control.Data.SubsetMethod(1), GB_smPoint);
  EXPECT_EQ(control.Data.SubsetMethod(0), GB_smNone);
  EXPECT_TRUE(control.Data.IsMixed());
}

TEST_F(StdChartTest, TableItemClickedTwiceShowsAndHidesTheTable) {
  TStdchart chart(control);
  GB_ClickPopupItem(control.PopupMenu, TStdchart::TableMenuIndex);
  EXPECT_TRUE(control.Data.GraphPlusTable);
  EXPECT_TRUE(chart.TableMenuItem().Checked);
  GB_ClickPopupItem(control.PopupMenu, TStdchart::TableMenuIndex);
  EXPECT_FALSE(control.Data.GraphPlusTable);
  EXPECT_FALSE(chart.TableMenuItem().Checked);

  // Showing the table from code has to set the check mark too, or the next click would start from
  // the wrong state.
  chart.SetChartTable(true);
  EXPECT_TRUE(chart.TableMenuItem().Checked);
  // A disabled item does nothing.
  chart.SetChartType(4);
  // Type 4 has disabled the item, so the click must not take away the table that SetChartTable put
  // there.
  GB_ClickPopupItem(control.PopupMenu, TStdchart::TableMenuIndex);
  EXPECT_TRUE(control.Data.GraphPlusTable);
}

TEST_F(StdChartTest, MenuCommandsSetTypeAndDimension) {
  TStdchart chart(control);
  struct Case {
    size_t item;
    GB_TPlottingMethod method;
    GB_TDataShadows shadows;
  };
  // Each item sets both the method and the dimension, whatever the item before it left. Starting
  // with item 2 changes both from the wrapper's flat line.
  const Case cases[] = {{2, GB_TPlottingMethod::Bar, GB_TDataShadows::ThreeD},
                        {0, GB_TPlottingMethod::Line, GB_TDataShadows::Flat},
                        {4, GB_TPlottingMethod::HorizontalBar, GB_TDataShadows::ThreeD},
                        {1, GB_TPlottingMethod::Bar, GB_TDataShadows::Flat},
                        {3, GB_TPlottingMethod::HorizontalBar, GB_TDataShadows::Flat}};
  for (const Case& c : cases) {
    GB_ClickPopupItem(control.PopupMenu, c.item);
    EXPECT_EQ(control.Data.PlottingMethod, c.method) << c.item;
    EXPECT_EQ(control.Data.DataShadows, c.shadows) << c.item;
  }
  // Called directly, not through the menu. It follows a flat horizontal bar, so both settings have
  // to change.
  chart.StackedBar3D();
  EXPECT_EQ(control.Data.PlottingMethod, GB_TPlottingMethod::BarStacked);
  EXPECT_EQ(control.Data.DataShadows, GB_TDataShadows::ThreeD);
  GB_ClickPopupItem(control.PopupMenu, 7);
  EXPECT_EQ(view.prints, 1);
  chart.CopyClipBoard();
  ASSERT_EQ(view.copies.size(), 1u);
  EXPECT_EQ(view.copies[0], std::make_pair(1000, 559));
}

TEST_F(StdChartTest, FormItemsFollowASeparatorAndKeepTheirHandlers) {
  TStdchart chart(control);
  int closed = 0;
  GB_TPopupMenu form(2);
  form[0].Caption = "#3515";
  form[0].ImageIndex = 23;
  form[1].Caption = "#1431";
  form[1].ImageIndex = 1;
  form[1].OnClick = [&closed] { ++closed; };
  chart.SetChartTable(true);
  chart.SetFormMenuItems(&form);
  // The 8 standard items, 1 separator and 2 form items make 11, so the form's items stand at 9 and
  // 10.
  ASSERT_EQ(control.PopupMenu.size(), 11u);
  EXPECT_TRUE(control.PopupMenu[8].IsSeparator());
  EXPECT_EQ(control.PopupMenu[9].Caption, "#3515");
  EXPECT_EQ(control.PopupMenu[9].ImageIndex, 23);
  // Item 10 is the form's second one; its handler has to come along into the chart's menu.
  GB_ClickPopupItem(control.PopupMenu, 10);
  EXPECT_EQ(closed, 1);
  // The Table item keeps its check mark across the rebuild.
  EXPECT_TRUE(chart.TableMenuItem().Checked);
  // A null menu takes away the form's items together with their separator.
  chart.SetFormMenuItems(nullptr);
  EXPECT_EQ(control.PopupMenu.size(), 8u);
}

// A chart prints its form's notes under it, after what the form says of numbers out of date; a form that is
// not printed says why and its view never opens the print dialog.
TEST_F(StdChartTest, APrintedChartSaysItsNumbersAreOutOfDateOrIsRefusedWithItsReason) {
  GB_TSimpleSheetForm form;
  control.Form = &form;
  TStdchart chart(control);
  // Out-of-date numbers only add a note under the chart; the print itself still goes ahead.
  form.OutOfDate = "Out of date.";
  EXPECT_EQ(control.PrintNotes(), std::vector<std::string>{"Out of date."});
  chart.Print();
  EXPECT_EQ(view.prints, 1);

  GB_TScriptedPresenter presenter;
  GB_TScopedPresenter scoped(presenter);
  form.NotPrinted = "Not printed.";
  // The presenter answers the expected message with its first button. The print count must stay at
  // the 1 from before, and Satisfied confirms that the reason was shown. The out-of-date text is
  // still set, so the refusal wins over the note.
  presenter.Expect("Not printed.", GB_ButtonFirst);
  chart.Print();
  EXPECT_EQ(view.prints, 1);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  // The control belongs to the fixture and outlives the local form, so the pointer is cleared
  // before the form goes.
  control.Form = nullptr;
}

TEST(ChartValueText, WholeValuesWithoutDecimalsOthersWithTwo) {
  // A whole value gets neither decimals nor thousands separators. 1234567 is below 2^24, so a
  // float holds it exactly and no rounding blurs the text.
  const std::pair<float, const char*> cases[] = {{2500, "2500"},  {12.5f, "12.50"},     {0, "0"},
                                                 {0.25f, "0.25"}, {1234567, "1234567"}, {-3.5f, "-3.50"},
                                                 {7, "7"}};
  for (auto [v, text] : cases) EXPECT_EQ(GB_ChartValueText(v), text) << v;
}

TEST_F(StdChartTest, HotSpotShowsTheValueDialogWithTheClickedPoint) {
  TStdchart chart(control);
  chart.SetNumSubSets(2);
  chart.SetNumPoints(3);
  chart.SetSubSetLabel(1, "PROJ2");
  chart.SetPointLabel(2, "2030");
  chart.SetMainTitle("Total population");
  chart.SetYAxisLabel("Thousands");
  chart.SetSubSetData(1, 2, 2500);
  chart.SetSubSetData(0, 0, 12.5f);

  // Subset and point count from 0 here as in SetSubSetData, so this is the 2500. The dialog takes
  // its texts from the chart: subset label, main title, point label, and the y axis label as the
  // unit.
  control.DataHotSpot(false, 1, 2);
  ASSERT_EQ(view.dialogs.size(), 1u);
  const TChartValueDlg& d = view.dialogs[0];
  EXPECT_EQ(d.ProjectionLab, "#1437");
  EXPECT_EQ(d.IndicatorLab, "#1533");
  EXPECT_EQ(d.YearLab, "#1549");
  EXPECT_EQ(d.ValueLab, "#1550");
  EXPECT_EQ(d.Projection, "PROJ2");
  EXPECT_EQ(d.Indicator, "Total population");
  EXPECT_EQ(d.Year, "2030");
  EXPECT_EQ(d.Value, "2500 Thousands");
  EXPECT_EQ(d.OKText, "#1426");
  EXPECT_EQ(d.CancelText, "#1427");

  // Without an axis label the value must end without a trailing blank. Point 1 of subset 0 was
  // never set, yet it still opens a dialog, with 0.
  chart.SetYAxisLabel("");
  control.DataHotSpot(false, 0, 0);
  control.DataHotSpot(false, 0, 1);
  ASSERT_EQ(view.dialogs.size(), 3u);
  EXPECT_EQ(view.dialogs[1].Value, "12.50");
  EXPECT_EQ(view.dialogs[2].Value, "0");

  // Outside the data, or with hot spots off, nothing is shown.
  control.DataHotSpot(false, 2, 0);
  control.AllowDataHotSpots = false;
  control.DataHotSpot(false, 0, 0);
  EXPECT_EQ(view.dialogs.size(), 3u);
}

TEST_F(StdChartTest, FreedWrapperLeavesNoHandlersOnItsControl) {
  {
    // The inner scope frees the wrapper while the control lives on. A handler left behind would
    // call into a destroyed object, so the destructor has to empty both the hot-spot handler and
    // the menu.
    TStdchart chart(control);
    EXPECT_TRUE(control.OnDataHotSpot);
  }
  EXPECT_FALSE(control.OnDataHotSpot);
  EXPECT_TRUE(control.PopupMenu.empty());
  control.DataHotSpot(false, 0, 0);
  EXPECT_TRUE(view.dialogs.empty());
}

TEST(ChartAxis, NiceStepsCoverTheData) {
  struct Case {
    double min, max;
    bool fixedMin, fixedMax;
    double niceMin, niceMax, step;
    int decimals;
  };
  // Each expected step is the range over 6, taken up to 1, 2 or 5 times a power of ten: 97 / 6 =
  // 16.2 gives 20, and 10 / 6 = 1.7 gives 2. Free ends move out to whole steps, so -3 to 7 becomes
  // -4 to 8, while a fixed end such as 2500.5 stays. The decimals are as many as the step needs.
  const Case cases[] = {{0, 97, true, false, 0, 100, 20, 0},        {0, 1, true, false, 0, 1, 0.2, 1},
                        {0, 2500.5, true, true, 0, 2500.5, 500, 0}, {-3, 7, false, false, -4, 8, 2, 0},
                        {0, 0.04, false, false, 0, 0.04, 0.01, 2},  {0, 100, true, false, 0, 100, 20, 0}};
  for (const Case& c : cases) {
    const GB_TAxisScale s = GB_NiceAxisScale(c.min, c.max, 6, c.fixedMin, c.fixedMax);
    EXPECT_NEAR(s.Min, c.niceMin, 1e-9) << c.max;
    EXPECT_NEAR(s.Max, c.niceMax, 1e-9) << c.max;
    EXPECT_NEAR(s.Step, c.step, 1e-12) << c.max;
    EXPECT_EQ(s.Decimals, c.decimals) << c.max;
  }
}

TEST(ChartAxis, CategoryLabelsStandAtRoundSteps) {
  const auto years = [](int first, int last, int by) {
    std::vector<std::string> labels;
    for (int y = first; y <= last; y += by) labels.push_back(std::to_string(y));
    return labels;
  };
  // The last index is a bound and need not be hit: from 2 to 20 by 4 ends at 18.
  const auto every = [](int first, int last, int by) {
    std::vector<int> points;
    for (int i = first; i <= last; i += by) points.push_back(i);
    return points;
  };
  struct Case {
    std::vector<std::string> labels;
    int minStep;
    std::vector<int> points;
  };
  // For 2023 to 2070 at least 4 points apart the step is 5 years, and the first multiple, 2025, is
  // point 2. Years five apart that need 3 points would span 15 years, so they go to 20, or 4
  // points. In the "Base year" case 2025 is point 4, closer than 5 to the label at 0, so it is
  // left out and the years go on from 2030 at point 9.
  const Case cases[] = {
      // 151 years that need 7 points between labels: every ten years from 1950, not 1950, 1957, 1964.
      {years(1950, 2100, 1), 7, every(0, 150, 10)},
      // A first year off the round ones: the labels start at the first round year.
      {years(2023, 2070, 1), 4, every(2, 47, 5)},
      {years(2023, 2030, 1), 1, every(0, 7, 1)},
      // Years five apart (a five-year projection, or every fifth year shown): 1960, 1980, ...
      {years(1950, 2050, 5), 3, every(2, 20, 4)},
      // Labels that are not evenly rising numbers: every k-th point for a round k.
      {{" 0-4", " 5-9", "10-14", "15-19", "20-24", "25-29", "30-34"}, 3, {0, 5}},
      {years(1, 40, 3), 2, every(0, 13, 2)},
      // A first label in words before the years keeps its place; the years still reach the last one.
      {[&] {
         auto l = years(2021, 2040, 1);
         l.front() = "Base year";
         return l;
       }(),
       5,
       {0, 9, 14, 19}},
      {{}, 5, {}}};
  for (const Case& c : cases) EXPECT_EQ(GB_CategoryLabelPoints(c.labels, c.minStep), c.points) << c.minStep;
}

// Slanted point labels: a long one in as few lines as the limit allows, of even length where that keeps
// the count; short labels, single words and characters beyond ASCII counted as characters.
TEST(ChartAxis, LongSlantedLabelsAreBrokenIntoShortLines) {
  using L = std::vector<std::string>;
  // "Information, education" is exactly 22 characters and still fits. Filling the first line of
  // the French label would split it 20 to 9; the expected 14 to 15 takes as many lines and is more
  // even. A single word over the limit stays whole.
  struct Case {
    std::string label;
    L lines;
  } cases[] = {
      {"Budget", {"Budget"}},
      {"Information, education and communication", {"Information, education", "and communication"}},
      {"Care of mothers and newborns", {"Care of mothers and", "newborns"}},
      {"one two three four five six seven eight", {"one two three four", "five six seven eight"}},
      {"Antidisestablishmentarianisms", {"Antidisestablishmentarianisms"}},
      {"Supercalifragilistic expialidocious", {"Supercalifragilistic", "expialidocious"}},
      {"Éducation à la santé des mères", {"Éducation à la", "santé des mères"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GB_SlantedLabelLines(c.label, 22), c.lines) << c.label;
}

// Value axes label their steps as grid cells show numbers: with the user's separators.
TEST(ChartAxis, ValueLabelsCarryTheUsersSeparators) {
  struct Case {
    const char *decimal, *thousands;
    GB_TAxisScale scale;
    std::vector<std::string> texts;
  } const cases[] = {
      {".", ",", {0, 1e8, 2.5e7, 0}, {"0", "25,000,000", "50,000,000", "75,000,000", "100,000,000"}},
      {",", ".", {0, 2e6, 1e6, 0}, {"0", "1.000.000", "2.000.000"}},
      {".", ",", {-0.5, 0.5, 0.25, 2}, {"-0.50", "-0.25", "0.00", "0.25", "0.50"}},
  };
  for (const Case& c : cases) {
    // The separators are shared by the whole program, so they are set before the labels are made
    // and put back after the loop. EXPECT doesn't leave the test on a failure, so a wrong label
    // can't skip that step.
    SetGBNumberSeparators(c.decimal, c.thousands);
    std::vector<std::string> texts;
    for (const auto& [value, text] : GB_AxisValueLabels(c.scale)) texts.push_back(text);
    EXPECT_EQ(texts, c.texts) << c.scale.Max;
  }
  SetGBNumberSeparators(".", ",");
}

TEST(ChartAxis, StackedBarsScaleToTheirSums) {
  GB_TChartControl control;
  TStdchart chart(control);
  chart.SetNumSubSets(2);
  chart.SetNumPoints(2);
  chart.SetSubSetData(0, 0, 30);
  chart.SetSubSetData(1, 0, 45);
  chart.SetSubSetData(0, 1, 10);
  // Side by side, the tallest bar is 45 and the axis ends at 50. Stacked, the first point adds up
  // to 30 + 45 = 75, which goes up to 80 in steps of 20.
  EXPECT_NEAR(GB_ChartValueScale(control.Data).Max, 50, 1e-9);
  chart.SetChartType(6);
  EXPECT_NEAR(GB_ChartValueScale(control.Data).Max, 80, 1e-9);
}

// The standard charts' manual minimum of 0, and any other manual limit, never hide a value drawn: the
// axis goes on to the value at a whole step and keeps the limit in view; inside the limits it keeps them.
TEST(ChartAxis, AManualLimitNeverHidesAValueDrawn) {
  struct Case {
    const char* what;
    std::vector<float> values;  // one subset
    GB_TScaleControl control;
    double manualMin, manualMax;
    bool stacked;
    double min, max;  // the axis expected
  };
  using C = GB_TScaleControl;
  // For the migrants the range 10005 / 6 gives steps of 2000, so the axis goes down to -12000
  // while the manual 0 stays as its top. With -30 and a manual 100 the range of 130 gives steps of
  // 50, hence -50. A manual limit is kept as it is even off the steps, like the 5 over steps of 2.
  const Case cases[] = {
      {"net migrants, all below 0", {-5704, -7900, -10005}, C::ManualMin, 0, 0, false, -12000, 0},
      {"a growth rate crossing 0", {1.2f, 0.4f, -0.3f}, C::ManualMin, 0, 0, false, -0.5, 1.5},
      {"all above the manual minimum", {3, 7}, C::ManualMin, 0, 0, false, 0, 8},
      {"a coverage above the manual 0-100", {40, 120}, C::ManualMinAndMax, 0, 100, false, 0, 120},
      {"inside the manual 0-100", {40, 90}, C::ManualMinAndMax, 0, 100, false, 0, 100},
      {"a negative balance in 0-100", {-30, 50}, C::ManualMinAndMax, 0, 100, false, -50, 100},
      {"below a manual maximum", {-2, -1}, C::ManualMax, 0, 5, false, -2, 5},
      {"stacked below 0", {-5, -3}, C::ManualMin, 0, 0, true, -8, 0},
  };
  for (const Case& c : cases) {
    GB_TChartControl control;
    TStdchart chart(control);
    const int points = static_cast<int>(c.values.size());
    // A stacked case turns the values into subsets over a single point, so that -5 and -3 add up
    // to -8; otherwise they are the points of one subset.
    chart.SetNumSubSets(c.stacked ? points : 1);
    chart.SetNumPoints(c.stacked ? 1 : points);
    for (int i = 0; i < points; ++i)
      chart.SetSubSetData(c.stacked ? i : 0, c.stacked ? 0 : i, c.values[static_cast<size_t>(i)]);
    if (c.stacked) chart.SetChartType(6);
    ChartData& d = control.Data;
    // The limits are set after the wrapper is built, because its constructor writes a manual
    // minimum of 0 into the same fields.
    d.ManualScaleControlY = c.control;
    d.ManualMinY = c.manualMin;
    d.ManualMaxY = c.manualMax;
    const GB_TAxisScale s = GB_ChartValueScale(d);
    EXPECT_NEAR(s.Min, c.min, 1e-6) << c.what;
    EXPECT_NEAR(s.Max, c.max, 1e-6) << c.what;
  }
}

}  // namespace
