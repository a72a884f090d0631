// A display drawn into its models: the chart of an indicator (subsets, points by step, units), the table
// by years with its difference column, the single-age table, the tables by display id, the pyramid with
// its year buttons, the notes under a printed table and where Print, Copy and Copy all go.

#include <algorithm>
#include <cctype>
#include <numeric>

#include "grid/grid_services.h"
#include "modules/demography/displays/core/qm_display.h"
#include "modules/demography/displays/core/qm_display_config.h"
#include "modules/demography/displays/core/tests/display_fixture.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_links.h"

namespace displaytest {
namespace {

class FakePyramidForm : public GB_IPyramidForm {
public:
  std::string TitleText() const override { return title; }
  void SetTitleText(const std::string& text) override { title = text; }
  void SetTitleVisible(bool) override {}
  void PrintForm() override { calls.push_back("print"); }
  void CopyForm() override { calls.push_back("copy"); }
  std::string title;
  std::vector<std::string> calls;
};

class RecordingView : public GB_IChartView {
public:
  void Redraw() override { ++redraws; }
  void PlacementChanged() override {}
  void PrintDialog() override { calls.push_back("print"); }
  void CopyPicture(int width, int height) override { calls.push_back("copy " + std::to_string(width)); }
  int ShowValueDialog(const TChartValueDlg&) override { return 1; }
  int redraws = 0;
  std::vector<std::string> calls;
};

class DrawTest : public DisplayTest {
protected:
  void SetUp() override {
    DisplayTest::SetUp();
    chartControl.View = &chartView;
    left.View = &leftView;
    right.View = &rightView;
    table.CreateTable(grid, 1, nullptr);
  }

  // Draws display id with the options of a configuration whose entries `choose` sets.
  QM_TDisplay& Draw(int id, const std::function<void(QM_TDisplayConfig&)>& choose = {}) {
    QM_TDisplayConfig c(id);
    if (choose) choose(c);
    EXPECT_TRUE(c.Accept());
    display = std::make_unique<QM_TDisplay>(id, chart, pyramid, table);
    display->Draw(c.ChartOptions, c.IntervalValue);
    return *display;
  }
  static void SetYears(QM_TDisplayConfig& c, int first, int final) {
    c.SelectFirstYear(first - 1990);
    c.FinalYears.ItemIndex = final - first;
  }

  std::string Cell(int r, int c) const { return grid.Cell(r, c); }
  std::string Shown(int r, int c) const { return grid.DisplayText(r, c); }
  double Value(int r, int c) const { return table.GBReturnNumberRC(r, c); }

  RecordingView chartView, leftView, rightView;
  GB_TChartControl chartControl, left, right;
  TStdchart chart{chartControl};
  FakePyramidForm pyramidForm;
  TStdPyrChart pyramid{left, right, pyramidForm};
  GridData grid;
  GB_TADVGrid table;
  std::unique_ptr<QM_TDisplay> display;
};

TEST_F(DrawTest, AChartHasASubsetPerProjectionAPointPerStepAndItsUnitOnTheValueAxis) {
  QM_TDisplay& d = Draw(1, [](QM_TDisplayConfig& c) {
    c.Sexes.ItemIndex = 2;
    c.Intervals.ItemIndex = 1;  // every 5 years
  });
  EXPECT_EQ(d.View(), QM_TDisplayView::Chart);
  const ChartData& data = chartControl.Data;
  ASSERT_EQ(data.Subsets(), 2);
  ASSERT_EQ(data.Points(), 3);
  EXPECT_EQ(data.SubsetLabel(0), "ONE");
  EXPECT_EQ(data.SubsetLabel(1), "TWO");
  EXPECT_EQ(data.PointLabel(0), "1990");
  EXPECT_EQ(data.PointLabel(2), "2000");
  // Women of year index 6: 17 x 1160, in thousands; projection 2 carries its scaler 2.
  EXPECT_FLOAT_EQ(data.Value(0, 1), 17 * 1160 / 1000.0f);
  EXPECT_FLOAT_EQ(data.Value(1, 2), 2 * 17 * 1210 / 1000.0f);
  EXPECT_EQ(data.YAxisLabel, T(1499));
  EXPECT_EQ(data.MainTitle, T(355));
  EXPECT_EQ(data.PlottingMethod, GB_TPlottingMethod::Line);
  EXPECT_GT(chartView.redraws, 0);
  EXPECT_EQ(d.Caption(), T(355));
  EXPECT_EQ(d.Description(), T(1526) + " - " + T(317));

  // A range that the step does not divide ends at the last whole step; a bar in 3-D.
  Draw(1, [](QM_TDisplayConfig& c) {
    c.SelectChartType(2);
    SetYears(c, 1990, 1998);
  });
  EXPECT_EQ(data.Points(), 2);
  EXPECT_EQ(data.PointLabel(1), "1995");
  EXPECT_EQ(data.PlottingMethod, GB_TPlottingMethod::Bar);
  EXPECT_EQ(data.DataShadows, GB_TDataShadows::ThreeD);
}

// A projection of more than 101 years steps five years a year index: charts and tables show the years of
// its time points.
TEST_F(DrawTest, AFiveYearProjectionShowsTheYearsOfItsTimePoints) {
  Open(1, 1950, 2100);
  Draw(1, [](QM_TDisplayConfig& c) { c.Intervals.ItemIndex = 1; });  // every 10 years
  ASSERT_EQ(chartControl.Data.Points(), 16);
  EXPECT_EQ(chartControl.Data.PointLabel(1), "1960");
  EXPECT_EQ(chartControl.Data.PointLabel(15), "2100");
  EXPECT_FLOAT_EQ(chartControl.Data.Value(0, 1), 17 * 2160 / 1000.0f);  // year index 3
  // Its table, with the same step of 10 years.
  Draw(28, [](QM_TDisplayConfig& c) { c.SelectChartType(0); });
  EXPECT_EQ(Cell(2, 0), "1950");
  EXPECT_EQ(Cell(2 + 19, 0), "1960");
}

TEST_F(DrawTest, ATableByYearsShowsTheDisplaysDecimalsOrItsUnitAndWithTwoProjectionsTheirDifference) {
  QM_TDisplay& d = Draw(1, [](QM_TDisplayConfig& c) { c.SelectChartType(5); });
  EXPECT_EQ(d.View(), QM_TDisplayView::Table);
  EXPECT_EQ(grid.ColCount(), 4);  // labels, two projections, difference
  EXPECT_EQ(grid.RowCount(), 12);
  EXPECT_EQ(Cell(0, 1), "ONE");
  EXPECT_EQ(Cell(0, 3), T(1497));
  EXPECT_EQ(Cell(1, 0), "1990");
  EXPECT_EQ(Cell(11, 0), "2000");
  EXPECT_DOUBLE_EQ(Value(1, 1), 17 * (1010 + 1110));
  EXPECT_DOUBLE_EQ(Value(1, 2), 2 * 17 * (1010 + 1110));
  EXPECT_DOUBLE_EQ(Value(1, 3), -100);  // (P1 - P2) / P1 in percent, with two decimals
  EXPECT_EQ(Shown(1, 3), "-100.00");
  EXPECT_EQ(Shown(1, 1), "36,040");
  EXPECT_EQ(d.Caption(), T(355) + " - (" + T(1526) + ") (" + T(312 + 3) + ")");

  // Scaled: in thousands with two decimals, the unit in the title.
  Draw(1, [](QM_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.ScaleValues.Checked = true;
  });
  EXPECT_EQ(Shown(1, 1), "36.04");
  EXPECT_EQ(display->Caption(), T(355) + " (" + T(1499) + ") - (" + T(1526) + ") (" + T(315) + ")");

  // One projection: no difference column; a rate with its decimals.
  Open(1, 1990, 2000);
  Draw(8, [](QM_TDisplayConfig& c) { c.SelectChartType(5); });
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(Shown(2, 1), "3.20");
}

// Displays 8 to 12 hold their values in the both-sexes slot: a sex kept from an earlier display must not
// make them read the slots they leave empty.
TEST_F(DrawTest, AWomensDisplayAfterAMaleDisplayShowsItsValuesAndSaysFemale) {
  Draw(1, [](QM_TDisplayConfig& c) { c.Sexes.ItemIndex = 1; });
  ASSERT_EQ(Options().Sex, 1);
  QM_TDisplay& d = Draw(8);
  for (int i = 0; i < chartControl.Data.Points(); ++i) {
    EXPECT_NEAR(chartControl.Data.Value(0, i), 3 + (i + 1) / 10.0, 1e-5) << i;
    EXPECT_NE(chartControl.Data.Value(1, i), -9999.0f);
  }
  EXPECT_EQ(d.Description(), T(1526) + " - " + T(317));
  Draw(8, [](QM_TDisplayConfig& c) { c.SelectChartType(5); });
  EXPECT_EQ(display->Caption(), T(362) + " - (" + T(1526) + ") (" + T(317) + ")");
  EXPECT_DOUBLE_EQ(Value(3, 1), 3.3);
}

// The choices of a demography display are the next one's (the module keeps one record of them): a chart
// names the area and sex it shows under its title where the display offers a choice of them.
TEST_F(DrawTest, AChartNamesTheSexItCarriesFromTheDisplayBefore) {
  QM_TDisplayConfig hiv(55);  // HIV population 15+, as the AIDS-impact menu opens it
  hiv.Sexes.ItemIndex = 2;
  ASSERT_TRUE(hiv.Accept());
  EXPECT_EQ(QM_TDisplayConfig(1).Sexes.ItemIndex, 2);
  Draw(1);
  EXPECT_EQ(chartControl.Data.MainTitle, T(355));
  EXPECT_EQ(chartControl.Data.SubTitle, T(1526) + " - " + T(317));
  Draw(1, [](QM_TDisplayConfig& c) { c.Sexes.ItemIndex = 0; });
  EXPECT_EQ(chartControl.Data.SubTitle, T(1526) + " - " + T(315));
  // The total fertility offers no choice of sex or area: nothing under its title.
  Draw(8);
  EXPECT_EQ(chartControl.Data.SubTitle, "");
}

TEST_F(DrawTest, TheMedianAgeNamesItsUnit) {
  EXPECT_EQ(Draw(29).Caption(), T(392) + " (" + T(383) + ")");
}

// With child survival on, the infant and under-five mortality are its rates from its coverage base year
// on: their displays say so, where coverage is entered and each projection's coverage base year, and that
// they change only with the coverage; once a projection holds HIV, that they carry its child AIDS deaths.
TEST_F(DrawTest, WithChildSurvivalOnInfantAndUnderFiveMortalitySayWhatMovesThem) {
  EXPECT_EQ(Draw(14).Note(), "");
  GB_TModRec rec;
  GetGBModRec(1, GB_ModChildSurvival, rec);
  rec.Status = 1;
  SetGBModRec(1, GB_ModChildSurvival, rec);
  const QM_TModuleLinks before = GetQMModuleLinks();
  QM_TModuleLinks links = before;
  links.GetCSCovBYIndex = [](int p) -> uint8_t { return p == 1 ? 7 : 1; };
  SetQMModuleLinks(links);
  const std::string note = T(5271) + " " + T(1399) + " > " + T(2303) + " > " + T(1677) + ". " + T(1798) +
                           ": First 1996, Second 1990. ";
  EXPECT_EQ(Draw(14).Note(), note + T(5406));
  EXPECT_EQ(Draw(15).Note(), note + T(5406));
  EXPECT_EQ(Draw(13).Note(), "");  // life expectancy is the demography's own
  // The life table's ages 0 to 4 die at child survival's rates, and a projection with HIV has deaths its
  // rates do not count.
  EXPECT_EQ(Draw(16).Note(), T(5324) + " " + T(5502));
  QMData(2).HIV(5, 3, 2) = 10;
  EXPECT_EQ(Draw(14).Note(), note + T(5407));
  EXPECT_EQ(Draw(16).Note(), T(5324) + " " + T(5501) + " " + T(5502));
  SetQMModuleLinks(before);
}

// Infant and under-five mortality are rates per birth: a year without births has none, and their table
// shows no value there, not 0.0, while the years with births show the rate; the demographic summary too.
TEST_F(DrawTest, ARatePerBirthShowsNoValueInAYearWithoutBirths) {
  Open(1, 1990, 2000);
  for (int y = 1; y <= 11; ++y)
    for (int s = 0; s <= 2; ++s) {
      SetQMIMR(1, y, s, 40);
      SetQMCMR(1, y, s, 60);
      if (y <= 5) SetQMBirths(1, y, 0, s, s == 0 ? 1000 : 500);
    }
  for (int id : {14, 15}) {
    SCOPED_TRACE(id);
    Draw(id, [](QM_TDisplayConfig& c) { c.SelectChartType(5); });
    ASSERT_EQ(grid.RowCount(), 12);
    for (int r = 1; r <= 11; ++r) {
      SCOPED_TRACE(r);
      if (r <= 5) {
        EXPECT_DOUBLE_EQ(Value(r, 1), id == 14 ? 40 : 60);
      } else {
        EXPECT_EQ(Cell(r, 1), "");
        EXPECT_EQ(Shown(r, 1), "");
      }
    }
  }
  Draw(31);
  for (int text : {275, 276}) {
    int row = 0;
    for (int r = 1; r < grid.RowCount() && row == 0; ++r)
      if (Cell(r, 0).find(T(text)) != std::string::npos) row = r;
    ASSERT_NE(row, 0) << text;
    // Columns are the years 1990..2000.
    EXPECT_DOUBLE_EQ(Value(row, 1), text == 275 ? 40 : 60);
    EXPECT_EQ(Cell(row, 5), Cell(row, 1));
    for (int c = 6; c <= 11; ++c) EXPECT_EQ(Cell(row, c), "") << text << " " << c;
  }
}

TEST_F(DrawTest, TheSingleAgeTableStopsAt80PlusAndHasABlockPerYearWithSeveralProjections) {
  Open(1, 1990, 2000);
  QM_TChartOptions o = Options();
  o.ChartType = QM_ctYearTable;
  o.FirstYear = 1990;
  o.FinalYear = 1992;
  o.LowAge = 78;
  o.HiAge = 85;  // more than 80 counts as 80
  o.DisAg = true;
  o.Sex = 1;
  QM_TDisplay d(30, chart, pyramid, table);
  d.Draw(o, 1);
  EXPECT_EQ(d.View(), QM_TDisplayView::Table);
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 1), "78");
  EXPECT_EQ(Cell(0, 2), "79");
  EXPECT_EQ(Cell(0, 3), "80+");
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(Cell(3, 0), "1992");
  EXPECT_DOUBLE_EQ(Value(3, 3), 103);
  EXPECT_EQ(d.Caption(), T(391) + " 78-80+ - (" + T(1526) + ") (" + T(316) + ")");

  Open(2, 1990, 2000);
  o.Sex = 0;
  o.ScaleValues = true;
  d.Draw(o, 2);
  // Years 1990 and 1992, each a title row and three ages; one column per projection.
  ASSERT_EQ(grid.ColCount(), 3);
  ASSERT_EQ(grid.RowCount(), 9);
  EXPECT_EQ(Cell(1, 0), "1990");
  EXPECT_TRUE(grid.IsMerged(1, 1));
  EXPECT_EQ(Cell(8, 0), "80+");
  EXPECT_EQ(Cell(0, 2), "TWO");
  // Both sexes of year index 3 and projection 2, scaled: 2 x 216; the largest value 432 needs no unit.
  EXPECT_DOUBLE_EQ(Value(8, 2), 432);
  EXPECT_EQ(Shown(8, 2), "432");
}

TEST_F(DrawTest, TablesOfTheirOwnAreChosenByDisplayId) {
  QM_TDisplay& d = Draw(28, [](QM_TDisplayConfig& c) { c.SelectChartType(0); });  // an age display's table
  EXPECT_EQ(d.View(), QM_TDisplayView::Table);
  EXPECT_EQ(d.Caption(), T(329) + " - " + T(1526));
  EXPECT_EQ(grid.ColCount(), 10);  // three sexes per projection and their difference
  EXPECT_EQ(grid.RowCount(), 2 + 19 * 11);

  Draw(33, [](QM_TDisplayConfig& c) { c.SelectChartType(0); });
  EXPECT_EQ(display->View(), QM_TDisplayView::Chart);
  EXPECT_EQ(chartControl.Data.Subsets(), 6);  // two projections, three broad groups
  EXPECT_EQ(chartControl.Data.MainTitle, T(354) + " - " + T(413));
  // In a unit, named on the value axis: 17 x 2120 of ages 0-14 in 1990 are 6,360 people.
  EXPECT_EQ(chartControl.Data.YAxisLabel, T(1499));
  EXPECT_FLOAT_EQ(chartControl.Data.Value(0, 0), 6.360f);
  EXPECT_EQ(display->Caption(), T(354) + " - " + T(413));
  // Shares are fractions of the total (0.38, not 38): the title, the value axis and the table's corner say
  // so.
  Draw(32, [](QM_TDisplayConfig& c) { c.SelectChartType(0); });
  EXPECT_EQ(chartControl.Data.MainTitle, T(354) + " - " + T(5168));
  EXPECT_EQ(display->Caption(), T(354) + " - " + T(5168));
  EXPECT_EQ(chartControl.Data.YAxisLabel, T(5169));
  EXPECT_LT(chartControl.Data.Value(0, 0), 1);
  Draw(32, [](QM_TDisplayConfig& c) { c.SelectChartType(5); });
  EXPECT_EQ(display->View(), QM_TDisplayView::Table);
  EXPECT_EQ(Cell(0, 1), T(419));
  EXPECT_EQ(Cell(0, 0), T(5169));
  // The life table names the function its columns hold, and its note says what the figures count.
  Draw(16);
  EXPECT_EQ(Cell(0, 0), T(5311));
  EXPECT_EQ(display->Note(), T(5324));
}

TEST_F(DrawTest, ATableDrawnAgainKeepsNoMergeOfTheTableBefore) {
  // Configure + OK on a page draws into the same table. First tables with merged rows: the single ages
  // of two projections (a merged year row above each block), the broad age groups every five years (a
  // merged title row above each projection). Then a table with other rows: by years, every year.
  const struct {
    int id;
    std::function<void(QM_TChartOptions&, int&)> first;
  } cases[] = {
      {30,
       [](QM_TChartOptions& o, int&) {
         o.DisAg = true;
         o.LowAge = 0;
         o.HiAge = 2;
       }},
      {33, [](QM_TChartOptions&, int& step) { step = 5; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    QM_TChartOptions o = Options();
    o.ChartType = QM_ctYearTable;
    o.FirstYear = 1990;
    o.FinalYear = 2000;
    int step = 1;
    c.first(o, step);
    QM_TDisplay d(c.id, chart, pyramid, table);
    d.Draw(o, step);
    ASSERT_FALSE(grid.Spans().empty());

    o.DisAg = false;
    d.Draw(o, 1);
    // Only the merges of this table remain, and every row of a year shows its values.
    std::vector<GB_TCellSpan> expected;
    if (c.id == 33) expected = {{1, 0, 1, 4}, {13, 0, 1, 4}};
    EXPECT_EQ(grid.Spans(), expected);
    EXPECT_EQ(table.MergedCells.size(), expected.size());
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (std::all_of(Cell(r, 0).begin(), Cell(r, 0).end(), ::isdigit)) {
        EXPECT_FALSE(grid.IsMerged(r, 1)) << r;
        EXPECT_FALSE(Cell(r, 2).empty()) << r;
      }
    }
  }
}

TEST_F(DrawTest, AnAgeTableDrawnAgainKeepsItsColumnTitlesInTheHeaderColour) {
  QM_TChartOptions o = Options();
  o.ChartType = QM_ctTable;
  o.FirstYear = 1990;
  o.FinalYear = 2000;
  QM_TDisplay d(28, chart, pyramid, table);
  d.Draw(o, 5);
  d.Draw(o, 1);
  EXPECT_EQ(grid.RowCount(), 2 + 19 * 11);
  EXPECT_EQ(grid.Spans().size(), 3u + 11u);  // three column titles over the sexes, a row per year
  for (int col = 0; col <= 9; ++col) EXPECT_EQ(grid.CellColor(0, col), GB_clNone) << col;
}

TEST_F(DrawTest, APercentPyramidAddsUpTo100AndItsYearButtonsStepWithinTheRange) {
  QM_TDisplay& d = Draw(28, [](QM_TDisplayConfig& c) {
    c.SelectChartType(1);
    c.Intervals.ItemIndex = 1;  // 5 years
    SetYears(c, 1990, 2001 - 1);
  });
  ASSERT_EQ(d.View(), QM_TDisplayView::Pyramid);
  EXPECT_EQ(d.PyramidYearIndex(), 1);
  EXPECT_EQ(pyramidForm.title, T(389) + " (" + T(1552) + ")");
  EXPECT_EQ(left.Data.SubTitle, "ONE");
  EXPECT_EQ(right.Data.SubTitle, "TWO");
  EXPECT_EQ(d.ShownProjections(), (std::vector<int>{1, 2}));
  EXPECT_EQ(left.Data.MainTitle, "1990");
  for (int y = 1; y <= 11; ++y)
    for (int side = 1; side <= 2; ++side) {
      float sum = 0;
      for (int s = 1; s <= 2; ++s)
        for (int a = 1; a <= 17; ++a) sum += pyramid.Data(side, y, s, a);
      EXPECT_NEAR(sum, 100, 1e-3) << side << " " << y;
    }
  // 80+ at the top: women of 1990 in percent of everyone.
  EXPECT_NEAR(left.Data.Value(1, 0), 100.0 * 1110 / (17 * 2120), 1e-4);

  EXPECT_TRUE(d.NextYear());
  EXPECT_TRUE(d.NextYear());
  EXPECT_EQ(d.PyramidYearIndex(), 11);
  EXPECT_EQ(right.Data.MainTitle, "2000");
  EXPECT_EQ(left.Data.MainTitle, "2000");  // two projections: both halves move
  EXPECT_FALSE(d.NextYear());
  EXPECT_TRUE(d.FirstYear());
  EXPECT_FALSE(d.PreviousYear());
  EXPECT_EQ(d.PyramidYearIndex(), 1);
  EXPECT_TRUE(d.LastYear());
  EXPECT_EQ(d.PyramidYearIndex(), 11);
  EXPECT_TRUE(d.PreviousYear());
  EXPECT_EQ(d.PyramidYearIndex(), 6);
}

TEST_F(DrawTest, WithOneProjectionTheLeftHalfKeepsItsYearAndTheLastButtonReachesTheFinalYear) {
  Open(1, 1990, 2001);
  QM_TDisplay& d = Draw(28, [](QM_TDisplayConfig& c) {
    c.SelectChartType(2);
    c.Intervals.ItemIndex = 1;
  });
  EXPECT_EQ(pyramidForm.title, T(389) + " (" + T(1499) + ")");
  EXPECT_EQ(left.Data.SubTitle, "ONE");
  EXPECT_EQ(right.Data.SubTitle, "ONE");
  EXPECT_EQ(d.ShownProjections(), std::vector<int>{1});
  // Numbers in thousands: men of 80+ in 1990.
  EXPECT_FLOAT_EQ(left.Data.Value(0, 0), 1.010f);
  EXPECT_TRUE(d.NextYear());
  EXPECT_TRUE(d.NextYear());
  EXPECT_FALSE(d.NextYear());  // 2000 + 5 is beyond 2001
  EXPECT_EQ(left.Data.MainTitle, "1990");
  EXPECT_EQ(right.Data.MainTitle, "2000");
  EXPECT_TRUE(d.LastYear());
  EXPECT_EQ(right.Data.MainTitle, "2001");
  EXPECT_FALSE(d.LastYear());
}

// Of three projections a pyramid shows the two chosen, and names them; a chart shows every open projection.
TEST_F(DrawTest, APyramidNamesTheProjectionsOfItsHalves) {
  Open(3, 1990, 2001);
  QM_TDisplay& d = Draw(28, [](QM_TDisplayConfig& c) {
    c.SelectChartType(2);
    c.LeftPyramid.ItemIndex = 2;
    c.RightPyramid.ItemIndex = 2;
  });
  ASSERT_EQ(d.View(), QM_TDisplayView::Pyramid);
  EXPECT_EQ(left.Data.SubTitle, "P3");
  EXPECT_EQ(d.ShownProjections(), std::vector<int>{3});
  Draw(28, [](QM_TDisplayConfig& c) {
    c.SelectChartType(2);
    c.LeftPyramid.ItemIndex = 0;
    c.RightPyramid.ItemIndex = 2;
  });
  EXPECT_EQ(display->ShownProjections(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(Draw(1).ShownProjections().empty());
}

TEST_F(DrawTest, PrintCopyAndCopyAllGoToTheViewShownAndATableIsPrintedWithTheProjectionNotes) {
  SetQMEdDmSource(1, {"Source A", "Source B"});
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previousPrinter = SetGBGridPrinter(&printer);
  GB_TScopedClipboard clipboard;

  QM_TDisplay& d = Draw(31);
  EXPECT_EQ(d.PrintNotes(),
            (std::vector<std::string>{T(343) + " = First", T(344) + " = ONE", " ", "Source A", "Source B",
                                      " ", T(343) + " = Second", T(344) + " = TWO", " ", " "}));
  d.Print();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].Header, d.Caption());
  EXPECT_EQ(printer.printed[0].Footer, "&D, &T, Page &P");
  d.CopyAll();
  EXPECT_NE(clipboard.clipboard.text.find("First"), std::string::npos);

  Draw(1);
  display->Print();
  display->Copy();
  display->CopyAll();
  EXPECT_EQ(chartView.calls, (std::vector<std::string>{"print", "copy 1000", "copy 1000"}));
  EXPECT_EQ(Draw(13).PrintNotes().size(), 6u);

  Draw(28, [](QM_TDisplayConfig& c) { c.SelectChartType(1); });
  display->Print();
  display->Copy();
  EXPECT_EQ(pyramidForm.calls, (std::vector<std::string>{"print", "copy"}));
  SetGBGridPrinter(previousPrinter);
}

// The HIV displays of the AIDS-impact menu (the adult summary 15-49 and the adult prevalence among them)
// say under their values why they are what they are, as the AIDS-impact module's own displays do: no HIV
// in any projection shown (as the country tables make a projection), or an epidemic that starts in the
// first year, which the projection begins without anybody living with HIV. The other displays say nothing.
TEST_F(DrawTest, TheHIVDisplaysSayWhenNoProjectionHoldsHIVOrItsEpidemicStartsInTheFirstYear) {
  const int adultSummary = 54, adultPrevalence = 43, newInfections = 36, population = 1;
  for (int id : {adultSummary, adultPrevalence, newInfections}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Draw(id).Note(), T(4977));
  }
  EXPECT_EQ(Draw(population).Note(), "");

  // HIV in the second projection, from prevalence entered from the third year on: nothing to say.
  QMData(2).HIV(0, 4, 0) = 50;
  SetQMPrevIncID(1, 0);
  SetQMPrevIncID(2, 0);
  SetQMAdultPrevalence(2, 3, 4.5);
  EXPECT_EQ(Draw(adultPrevalence).Note(), "");
  // Prevalence entered for the first year of both: only a projection that holds HIV is named. Its sex
  // ratio of new infections (the default's, a new epidemic's from the first year: 0.3669 + ... rising to
  // 1.1358 nine years on) is said too, with where it is set.
  SetQMAdultPrevalence(1, 1, 4.5);
  SetQMAdultPrevalence(2, 1, 4.5);
  const std::string ratio = T(5151) + " 1990: 0.37, 1999: 1.14. " + T(5152);
  EXPECT_EQ(Draw(adultSummary).Note(), "Second: " + T(5089) + " " + ratio);
  QMData(1).HIV(0, 2, 0) = 50;
  EXPECT_EQ(Draw(adultPrevalence).Note(),
            "First, Second: " + T(5089) + " " + T(5151) +
                " First 1990: 0.37, 1999: 1.14; Second 1990: 0.37, 1999: 1.14. " + T(5152));
  // The page prints what it shows under the table itself: the printout's description lines name the
  // projections without the note again.
  for (const std::string& line : display->PrintNotes()) EXPECT_EQ(line.find(T(5089)), std::string::npos);
  EXPECT_EQ(Draw(population).Note(), "");
  // A ratio that does not rise (own values) is no new epidemic's: nothing said of it.
  for (int t = 1; t <= 11; ++t) SetQMHIVSexRatio(1, t, t < 6 ? 1.2 : 1.1);
  EXPECT_EQ(Draw(adultPrevalence).Note(),
            "First, Second: " + T(5089) + " " + T(5151) + " Second 1990: 0.37, 1999: 1.14. " + T(5152));
  // In the incidence modes the incidence of the first year starts the epidemic; prevalence does not. There
  // the ratio is one of incidence, and the note says so.
  SetQMPrevIncID(1, 1);
  SetQMPrevIncID(2, 2);
  EXPECT_EQ(Draw(adultPrevalence).Note(), "");
  SetQMIncidenceInput(2, 1, 0.5);
  const std::string incidenceRatio = T(5262) + " 1990: 0.37, 1999: 1.14. " + T(5152);
  EXPECT_EQ(Draw(adultPrevalence).Note(), "Second: " + T(5089) + " " + incidenceRatio);
  // One projection of each: each ratio with what it divides, where it is set said once.
  for (int t = 1; t <= 11; ++t) SetQMHIVSexRatio(1, t, GetQMHIVSexRatio(2, t));
  SetQMPrevIncID(1, 0);
  EXPECT_EQ(Draw(adultPrevalence).Note(), "First, Second: " + T(5089) + " " + T(5151) +
                                              " First 1990: 0.37, 1999: 1.14. " + T(5262) +
                                              " Second 1990: 0.37, 1999: 1.14. " + T(5152));
}

// A pyramid of HIV results speaks of the epidemic of the projections of its halves alone; a table of every
// projection speaks of each.
TEST_F(DrawTest, AnHIVPyramidSpeaksOfTheProjectionsOfItsHalves) {
  Open(3, 1990, 2001);
  for (int p = 1; p <= 3; ++p) SetQMPrevIncID(p, 0);
  // The second holds HIV, its epidemic entered from the first year.
  QMData(2).HIV(0, 4, 0) = 50;
  SetQMAdultPrevalence(2, 1, 4.5);
  const int hivByAge = 35;
  ASSERT_TRUE(QMIsAgeDisplay(hivByAge));
  const auto pyramidOf = [&](int l, int r) {
    return Draw(hivByAge,
                [l, r](QM_TDisplayConfig& c) {
                  c.SelectChartType(1);
                  c.LeftPyramid.ItemIndex = l - 1;
                  c.RightPyramid.ItemIndex = r - 1;
                })
        .Note();
  };
  EXPECT_EQ(pyramidOf(1, 3), T(4977));
  EXPECT_EQ(pyramidOf(3, 3), T(4977));
  EXPECT_EQ(pyramidOf(2, 3).rfind("Second: " + T(5089), 0), 0u) << pyramidOf(2, 3);
  const std::string table = Draw(hivByAge, [](QM_TDisplayConfig& c) { c.SelectChartType(0); }).Note();
  EXPECT_EQ(table.rfind("Second: " + T(5089), 0), 0u) << table;
}

}  // namespace
}  // namespace displaytest
