// The configuration of a display: what the dialog offers and selects from the module's options, the
// years, steps and ages it reads, its checks, and what it stores.

#include "modules/demography/displays/core/qm_display_config.h"

#include "framework/display_years.h"
#include "modules/demography/displays/core/qm_display.h"
#include "modules/demography/displays/core/tests/display_fixture.h"

namespace displaytest {
namespace {

using ConfigTest = DisplayTest;

std::vector<std::string> Years(int first, int last, int step = 1) {
  std::vector<std::string> years;
  for (int y = first; y <= last; y += step) years.push_back(std::to_string(y));
  return years;
}

TEST_F(ConfigTest, TheModulesStartingOptionsSelectALineOfEveryYearFromTheFirstToTheFinal) {
  QM_TDisplayConfig c(1);
  EXPECT_EQ(c.Caption, T(321) + " - " + T(355));
  EXPECT_EQ(c.ChartTypes.Items,
            (std::vector<std::string>{T(1518), T(1519), T(1520), T(1521), T(1522), T(1524)}));
  EXPECT_EQ(c.ChartTypes.ItemIndex, 0);
  EXPECT_TRUE(c.ChartTypes.Enabled);
  EXPECT_EQ(c.Intervals.ItemIndex, 0);
  EXPECT_EQ(c.FirstYears.Items, Years(1990, 2000));
  EXPECT_EQ(c.FirstYears.ItemIndex, 0);
  EXPECT_EQ(c.FinalYears.ItemIndex, 10);
  EXPECT_TRUE(c.Sexes.Enabled);
  EXPECT_FALSE(c.Regions.Enabled);  // no urban/rural split
  EXPECT_FALSE(c.AgesVisible);
  EXPECT_FALSE(c.LeftPyramid.Visible);
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.ChartOptions.ChartType, QM_ctLine);
  EXPECT_EQ(c.ChartOptions.Dim, 2);
  EXPECT_EQ(c.ChartOptions.FirstYear, 1990);
  EXPECT_EQ(c.ChartOptions.FinalYear, 2000);
  EXPECT_EQ(c.IntervalValue, 1);
  EXPECT_EQ(c.FirstIdx(), 1);
  EXPECT_EQ(c.FinalIdx(), 11);
  // The last year chosen is remembered as the last, whichever it is when the next dialog opens.
  QM_TChartOptions remembered = c.ChartOptions;
  remembered.FinalYear = GB_LastYear;
  EXPECT_EQ(Options(), remembered);
}

// The broad age groups' two items are named by their unit in the menu: their dialog names the display as
// its page does.
TEST_F(ConfigTest, TheBroadAgeGroupsDialogNamesItsDisplay) {
  EXPECT_EQ(QM_TDisplayConfig(32).Caption, T(321) + " - " + T(354) + " - " + T(5168));
  EXPECT_EQ(QM_TDisplayConfig(33).Caption, T(321) + " - " + T(354) + " - " + T(413));
}

// "Show data table" is there again in the next display's configuration, as the planner left it.
TEST_F(ConfigTest, ShowDataTableIsRememberedForTheNextDisplay) {
  {
    QM_TDisplayConfig c(1);
    EXPECT_FALSE(c.ChartTable.Checked);
    c.ChartTable.Checked = true;
    ASSERT_TRUE(c.Accept());
  }
  QM_TDisplayConfig next(2);
  EXPECT_TRUE(next.ChartTable.Checked);
  next.ChartTable.Checked = false;
  ASSERT_TRUE(next.Accept());
  EXPECT_FALSE(QM_TDisplayConfig(1).ChartTable.Checked);
}

TEST_F(ConfigTest, IntervalItemsGiveTheStepInYearIndices) {
  struct Case {
    int first, final;
    size_t items;
    std::vector<int> steps;
  };
  // A span of more than 101 years is a five-year projection: index 1 = 5 years, item 1 = 10 years.
  for (const Case& k : {Case{1990, 2000, 3, {1, 5, 10}}, Case{1950, 2100, 2, {1, 2}}}) {
    Open(1, k.first, k.final);
    for (size_t item = 0; item < k.steps.size(); ++item) {
      QM_TDisplayConfig c(1);
      ASSERT_EQ(c.Intervals.Items.size(), k.items);
      c.Intervals.ItemIndex = static_cast<int>(item);
      ASSERT_TRUE(c.Accept());
      EXPECT_EQ(c.IntervalValue, k.steps[item]) << k.first << " item " << item;
      EXPECT_EQ(c.ChartOptions.Interval, static_cast<int>(item));
    }
  }
  // The five-year projection lists the years of its time points, and a year is its time point's index.
  QM_TDisplayConfig c(1);
  EXPECT_EQ(c.FirstYears.Items, Years(1950, 2100, 5));
  c.SelectFirstYear(2);
  c.FinalYears.ItemIndex = 1;
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.ChartOptions.FirstYear, 1960);
  EXPECT_EQ(c.ChartOptions.FinalYear, 1965);
  EXPECT_EQ(c.FirstIdx(), 3);
  EXPECT_EQ(c.FinalIdx(), 4);
}

TEST_F(ConfigTest, TheFinalYearFollowsTheFirstAndKeepsItsChoice) {
  QM_TChartOptions o = Options();
  o.FirstYear = 1993;
  o.FinalYear = 1997;
  SetQMChartOptions(o);
  QM_TDisplayConfig c(1);
  EXPECT_EQ(c.FirstYears.ItemIndex, 3);
  EXPECT_EQ(c.FinalYears.Items, Years(1993, 2000));
  EXPECT_EQ(c.FinalYears.ItemIndex, 4);  // 1997
  c.SelectFirstYear(6);                  // 1996: 1997 stays chosen
  EXPECT_EQ(c.FinalYears.Items, Years(1996, 2000));
  EXPECT_EQ(c.FinalYears.ItemIndex, 1);
  c.SelectFirstYear(9);  // 1999: 1997 is gone, the last year is taken
  EXPECT_EQ(c.FinalYears.Items, Years(1999, 2000));
  EXPECT_EQ(c.FinalYears.ItemIndex, 1);
}

TEST_F(ConfigTest, AnotherProjectionStartsFromItsOwnYearsNotFromTheRangeChosenBefore) {
  {
    QM_TDisplayConfig c(1);
    c.SelectFirstYear(3);  // 1993
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(Options().FirstYear, 1993);
  }
  // Closed, and a projection of 1950 to 2050 opened: 1993 is one of its years, but not its first.
  Open(1, 1950, 2050);
  {
    QM_TDisplayConfig c(1);
    EXPECT_EQ(c.FirstYears.Items.front(), "1950");
    EXPECT_EQ(c.FirstYears.ItemIndex, 0);
    EXPECT_EQ(c.FinalYears.Items.at(static_cast<size_t>(c.FinalYears.ItemIndex)), "2050");
    c.SelectFirstYear(70);  // 2020
    ASSERT_TRUE(c.Accept());
  }
  // The same projection keeps what was chosen for it.
  QM_TDisplayConfig again(1);
  EXPECT_EQ(again.FirstYears.Items.at(static_cast<size_t>(again.FirstYears.ItemIndex)), "2020");
}

TEST_F(ConfigTest, ChartTypesByKindOfDisplayAndWhatFollowsTheChosenType) {
  QM_TChartOptions o = Options();
  o.ChartType = QM_ctPyramidNumbers;
  SetQMChartOptions(o);
  // Age displays: a table or one of the two pyramids.
  QM_TDisplayConfig age(28);
  EXPECT_EQ(age.ChartTypes.Items, (std::vector<std::string>{T(308), T(306), T(307)}));
  EXPECT_EQ(age.ChartTypes.ItemIndex, 2);
  EXPECT_EQ(age.ChartOptions.ChartType, QM_ctPyramidNumbers);
  EXPECT_FALSE(age.ScaleValues.Enabled);
  EXPECT_FALSE(age.ChartTable.Visible);
  age.SelectChartType(0);
  EXPECT_EQ(age.ChartOptions.ChartType, QM_ctTable);
  EXPECT_TRUE(age.ScaleValues.Enabled);
  EXPECT_FALSE(age.ChartTable.Visible);
  // The population pyramid opens as a pyramid after any display that was not one (a table, a line); the
  // other age displays start from their table then.
  for (int before : {QM_ctTable, QM_ctLine}) {
    o.ChartType = before;
    SetQMChartOptions(o);
    EXPECT_EQ(QM_TDisplayConfig(20).ChartOptions.ChartType, QM_ctTable) << before;
    QM_TDisplayConfig pyramid(28);
    EXPECT_EQ(pyramid.ChartOptions.ChartType, QM_ctPyramidPercent) << before;
    ASSERT_TRUE(pyramid.Accept());
    QM_TChartOptions stored;
    GetQMChartOptions(stored);
    EXPECT_EQ(QMDisplayViewOf(stored.ChartType), QM_TDisplayView::Pyramid);
  }

  // Table-only displays: the table, chosen in a disabled group. Another display's pyramid is not a
  // choice of a chart display: it starts from a line.
  QM_TDisplayConfig table(31);
  EXPECT_EQ(table.ChartTypes.Items, (std::vector<std::string>{T(308)}));
  EXPECT_FALSE(table.ChartTypes.Enabled);
  EXPECT_EQ(table.ChartOptions.ChartType, QM_ctTable);
  QM_TDisplayConfig chart(13);
  EXPECT_EQ(chart.ChartOptions.ChartType, QM_ctLine);

  struct Case {
    int item, type, dim;
    bool scale, tableEnabled, tableVisible;
  };
  for (const Case& k :
       {Case{1, QM_ctBar, 2, false, true, true}, Case{2, QM_ctBar3D, 3, false, true, true},
        Case{3, QM_ctHBar, 2, false, false, true}, Case{4, QM_ctHBar3D, 3, false, false, true},
        Case{5, QM_ctYearTable, 3, true, false, true}}) {
    chart.SelectChartType(k.item);
    EXPECT_EQ(chart.ChartOptions.ChartType, k.type);
    EXPECT_EQ(chart.ChartOptions.Dim, k.dim) << k.item;  // a table keeps the dimension of the chart before
    EXPECT_EQ(chart.ScaleValues.Enabled, k.scale) << k.item;
    EXPECT_EQ(chart.ChartTable.Enabled, k.tableEnabled) << k.item;
    EXPECT_EQ(chart.ChartTable.Visible, k.tableVisible) << k.item;
  }
}

TEST_F(ConfigTest, PyramidHalvesAreChosenOnlyAmongThreeOrMoreProjections) {
  QM_TChartOptions o = Options();
  o.ChartType = QM_ctPyramidPercent;
  SetQMChartOptions(o);
  struct Case {
    int n;
    bool lists;
    int left, right;
  };
  for (const Case& k : {Case{1, false, 1, 1}, Case{2, false, 1, 2}, Case{3, true, 3, 2}}) {
    Open(k.n, 1990, 2000);
    QM_TDisplayConfig c(28);
    EXPECT_EQ(c.LeftPyramid.Visible, k.lists) << k.n;
    EXPECT_EQ(c.LeftPyramid.Count(), k.n);
    c.LeftPyramid.ItemIndex = k.n - 1;
    c.RightPyramid.ItemIndex = k.n >= 2 ? 1 : 0;
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(c.ChartOptions.LPymProj, k.left) << k.n;
    EXPECT_EQ(c.ChartOptions.RPymProj, k.right) << k.n;
  }
  EXPECT_EQ(QM_TDisplayConfig(28).LeftPyramid.Items, (std::vector<std::string>{"ONE", "TWO", "P3"}));
}

// A projection closed: halves whose projections are open keep them in their new slots (the page goes on
// showing what it showed); a half whose projection closed takes the first or second open, and with two or
// fewer left both halves are those the display draws of them.
TEST_F(ConfigTest, PyramidHalvesKeepTheirProjectionsWhenAnotherCloses) {
  QM_TChartOptions o = Options();
  o.ChartType = QM_ctPyramidPercent;
  SetQMChartOptions(o);
  struct Case {
    int open, left, right, closed;
    int leftAfter, rightAfter;
  };
  const Case cases[] = {
      {4, 3, 4, 1, 2, 3},  // both follow down one slot
      {4, 4, 4, 2, 3, 3},  // one projection in both halves follows
      {4, 1, 3, 3, 1, 2},  // the right half's closed: the second open
      {3, 1, 1, 2, 1, 1},  // two left, neither half lost: they stay
      {3, 3, 3, 2, 2, 2},  // two left, the last in both halves: it stays, one slot down
      {3, 1, 3, 1, 1, 2},  // two left, a half lost: both are the two left
      {2, 1, 2, 2, 1, 1},  // one left
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.open) + " open, halves " + std::to_string(k.left) + " and " +
                 std::to_string(k.right) + ", " + std::to_string(k.closed) + " closed");
    Open(k.open, 1990, 2000);
    QM_TDisplayConfig c(28);
    c.ChartOptions.LPymProj = k.left;
    c.ChartOptions.RPymProj = k.right;
    SetGBFinalProj(k.open - 1);  // as closing a projection leaves it before it tells
    c.ForgetProjection(k.closed);
    EXPECT_EQ(c.ChartOptions.LPymProj, k.leftAfter);
    EXPECT_EQ(c.ChartOptions.RPymProj, k.rightAfter);
    EXPECT_EQ(c.LeftPyramid.Count(), k.open - 1);
    EXPECT_EQ(c.LeftPyramid.ItemIndex, k.leftAfter - 1);
  }
}

TEST_F(ConfigTest, TheRegionalOutputOffersOnlyTheYears2000To2010) {
  Open(1, 1995, 2030);
  QM_TDisplayConfig c(104);
  EXPECT_EQ(c.FirstYears.Caption, T(811));
  EXPECT_EQ(c.FirstYears.Items, Years(2000, 2010));
  EXPECT_FALSE(c.FinalYears.Visible);
  EXPECT_TRUE(c.HasYears());
  c.FirstYears.ItemIndex = 4;
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.ChartOptions.FirstYear, 2004);
  EXPECT_EQ(c.ChartOptions.ChartType, QM_ctTable);

  // Without any of those years nothing can be shown: said, and nothing is read or stored.
  Open(1, 2015, 2050);
  const QM_TChartOptions before = Options();
  QM_TDisplayConfig none(104);
  EXPECT_FALSE(none.HasYears());
  EXPECT_TRUE(none.FirstYears.Items.empty());
  EXPECT_EQ(QM_TDisplayConfig::NoYearsText(), T(3984));
  presenter_->Expect(T(3984), GB_ButtonFirst, false, T(1494));
  EXPECT_FALSE(none.Accept());
  EXPECT_EQ(Options(), before);
}

TEST_F(ConfigTest, TheSingleAgeDisplayReadsAndChecksItsAges) {
  QM_TDisplayConfig c(30);
  EXPECT_TRUE(c.AgesVisible);
  EXPECT_TRUE(c.DisAg.Visible);
  EXPECT_FALSE(c.DisAg.Enabled);  // a line
  EXPECT_EQ(c.LowAgeText, "0");
  EXPECT_EQ(c.HighAgeText, "80");
  c.DisAg.Checked = true;
  ASSERT_TRUE(c.Accept());
  EXPECT_FALSE(c.ChartOptions.DisAg);  // only a table by years is shown in single ages
  EXPECT_EQ(c.ChartOptions.LowAge, 0);
  EXPECT_EQ(c.ChartOptions.HiAge, 80);
  c.SelectChartType(5);
  EXPECT_TRUE(c.DisAg.Enabled);
  c.LowAgeText = " 78";
  c.HighAgeText = "79 ";
  ASSERT_TRUE(c.Accept());
  EXPECT_TRUE(c.ChartOptions.DisAg);
  EXPECT_EQ(c.ChartOptions.LowAge, 78);
  EXPECT_EQ(c.ChartOptions.HiAge, 79);
  const QM_TChartOptions stored = Options();

  struct Case {
    const char* low;
    const char* high;
    std::string message;
  };
  for (const Case& k : {Case{"-1", "80", T(487)}, Case{"81", "80", T(488)}, Case{"0", "-1", T(489)},
                        Case{"0", "81", T(490)}, Case{"40", "39", T(491)}, Case{"5a", "80", "'5a' " + T(492)},
                        Case{"0", "", "'' " + T(492)}, Case{"1.5", "80", "'1.5' " + T(492)}}) {
    c.LowAgeText = k.low;
    c.HighAgeText = k.high;
    presenter_->Expect(k.message, GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(c.Accept()) << k.low << " " << k.high;
    EXPECT_EQ(Options(), stored);
  }

  // Single ages of several projections are a title row and a row per age for every year: 41 years of 81
  // ages do not fit in a table, 41 years of 41 ages do, as do 81 ages every 5 years.
  Open(2, 1990, 2030);
  QM_TDisplayConfig many(30);
  many.SelectChartType(5);
  many.DisAg.Checked = true;
  many.FinalYears.ItemIndex = many.FinalYears.Count() - 1;
  presenter_->Expect(T(3985), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(many.Accept());
  many.HighAgeText = "40";
  EXPECT_TRUE(many.Accept());
  many.HighAgeText = "80";
  many.Intervals.ItemIndex = 1;
  EXPECT_TRUE(many.Accept());
  // One projection: one row per year.
  Open(1, 1990, 2030);
  QM_TDisplayConfig one(30);
  one.SelectChartType(5);
  one.DisAg.Checked = true;
  EXPECT_TRUE(one.Accept());
}

// A display without a sex or area choice is drawn for both sexes and the whole area, where its values are
// held, whatever an earlier display chose; the module keeps that choice for the next display offering it.
TEST_F(ConfigTest, ADisabledSexOrAreaChoiceGivesBothSexesAndTheWholeArea) {
  for (int p = 1; p <= 2; ++p) SetQMUseUrban(p, true);
  QM_TDisplayConfig first(1);
  ASSERT_TRUE(first.Regions.Enabled);
  first.Sexes.ItemIndex = 2;
  first.Regions.ItemIndex = 1;
  ASSERT_TRUE(first.Accept());
  EXPECT_EQ(Options().Sex, 2);
  EXPECT_EQ(Options().Region, 1);

  QM_TDisplayConfig tfr(8);  // by both sexes only
  EXPECT_FALSE(tfr.Sexes.Enabled);
  EXPECT_EQ(tfr.Sexes.ItemIndex, 0);
  ASSERT_TRUE(tfr.Accept());
  EXPECT_EQ(tfr.ChartOptions.Sex, 0);
  EXPECT_EQ(tfr.ChartOptions.Region, 1);
  EXPECT_EQ(Options().Sex, 2);

  QM_TDisplayConfig hiv(34);  // category 8: the whole area only
  EXPECT_FALSE(hiv.Regions.Enabled);
  ASSERT_TRUE(hiv.Accept());
  EXPECT_EQ(hiv.ChartOptions.Region, 0);
  EXPECT_EQ(hiv.ChartOptions.Sex, 2);
  EXPECT_EQ(Options().Region, 1);

  QM_TDisplayConfig again(1);
  EXPECT_EQ(again.Sexes.ItemIndex, 2);
  EXPECT_EQ(again.Regions.ItemIndex, 1);
}

TEST_F(ConfigTest, DisplaySets) {
  for (int id : {16, 31, 41, 54, 67, 80, 91, 97, 103, 104}) EXPECT_TRUE(QMIsTableOnlyDisplay(id)) << id;
  for (int id : {1, 15, 20, 30, 32, 102}) EXPECT_FALSE(QMIsTableOnlyDisplay(id)) << id;
  for (int id : {20, 28, 35, 37, 40}) EXPECT_TRUE(QMIsAgeDisplay(id)) << id;
  for (int id : {1,  7,  13, 19, 29, 30, 34, 36, 38, 39, 42, 53, 55,
                 66, 68, 79, 81, 84, 86, 87, 89, 90, 92, 96, 98, 102})
    EXPECT_TRUE(QMIsDisplayBySex(id)) << id;
  for (int id : {8, 12, 20, 21, 28, 31, 32, 35, 37, 40, 41, 54, 67, 80, 85, 88, 91, 97, 103, 104})
    EXPECT_FALSE(QMIsDisplayBySex(id)) << id;
  for (int id = 1; id <= 104; ++id) EXPECT_EQ(QMIsFemaleDisplay(id), id >= 8 && id <= 12) << id;
}

}  // namespace
}  // namespace displaytest
