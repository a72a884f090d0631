// The uncertainty results display without widgets: the configuration dialog's rules (chart kinds, the two
// tables of all indicators, the confidence interval, Sort, what OK remembers) and what the display draws
// into its chart and table (bound titles, years at an interval, scaling, decimals, the table of one year
// and the table of every year). Slot 1 is filled by hand: sorted position p of indicator id, year index y
// holds 1000 p + 10 id + y, so every cell shows where it came from.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "grid/chart_std.h"
#include "testsupport/folders.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_curvefit_model.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_display.h"
#include "tools/uncertainty/ua_display_config.h"

namespace {

std::string T(int n) {
  return "#" + std::to_string(n);
}

constexpr int kFirst = 2000, kFinal = 2020;

float Filled(int p, int id, int y) {
  return static_cast<float>(1000 * p + 10 * id + y);
}

class UADisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir(), 5000));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    InitUAIndicatorTable();
    ASSERT_TRUE(CreateUAData(1, kFirst, kFinal, "x.UA"));
    TUAData& d = UAData(1);
    d.NumIterations = 100;  // CI 95: positions 2, 50, 98
    d.ProjectionValid = d.SortingValid = true;
    for (int p = 0; p <= 100; ++p)
      for (int id = 1; id <= 21; ++id)
        for (int y = 1; y <= d.FinalIndex; ++y) d.SortedCalcResult(p, id, y) = Filled(p, id, y);
    table.CreateTable(grid, 1, nullptr);
  }
  void TearDown() override {
    scoped_.reset();
    presenter_.reset();
    FreeAllUAData();
    vars_.reset();
    FreeStrFile();
  }

  // Draws what a configuration accepted after `choose` asks for.
  UA_TDisplay& Draw(const std::function<void(UA_TDisplayConfig&)>& choose, int yearIdx = 1) {
    UA_TDisplayConfig c;
    choose(c);
    EXPECT_TRUE(c.Accept());
    display = std::make_unique<UA_TDisplay>(chart, table);
    display->Draw(c, yearIdx);
    return *display;
  }
  const ChartData& Chart() const { return chartControl.Data; }
  std::string Cell(int r, int c) const { return grid.Cell(r, c); }
  std::string Shown(int r, int c) const { return grid.DisplayText(r, c); }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  GridData grid;
  GB_TADVGrid table;
  std::unique_ptr<UA_TDisplay> display;
};

TEST_F(UADisplayTest, BoundTitlesFollowTheConfidenceInterval) {
  struct Case {
    float ci;
    const char *lower, *upper;
  };
  const Case cases[] = {{95, " 2.50%", " 97.50%"}, {90, " 5.00%", " 95.00%"}, {0, " 50.00%", " 50.00%"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UABoundTitle(1, c.ci), T(1335) + c.lower) << c.ci;
    EXPECT_EQ(UABoundTitle(2, c.ci), T(1337) + " 50%") << c.ci;
    EXPECT_EQ(UABoundTitle(3, c.ci), T(1336) + c.upper) << c.ci;
  }
  // In French a blank goes before the percent sign, as in the range of the curve fit's data quality; the
  // preview of the incidence curves names its bounds alike.
  ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + "FRENCH.DCT"));
  EXPECT_EQ(UABoundTitle(1, 95), GetStr(1335) + " 2.50 %");
  EXPECT_EQ(UABoundTitle(2, 95), GetStr(1337) + " 50 %");
  EXPECT_EQ(UABoundTitle(3, 95), GetStr(1336) + " 97.50 %");
  ChartData preview;
  FillUACurveChart(preview, NewUAHIVPrevalence(), 95, kFirst, kFinal);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(preview.SubsetLabel(s), UABoundTitle(s + 1, 95)) << s;
}

TEST_F(UADisplayTest, ChartKindsAndTheTablesOfAllIndicatorsLockWhatTheyDoNotUse) {
  UA_TDisplayConfig c;
  EXPECT_EQ(c.Caption(), T(1534) + " - " + T(1338));
  ASSERT_EQ(c.Indicators.Count(), 23);
  EXPECT_EQ(c.Indicators.Items[21], T(1525));
  ASSERT_EQ(c.FinalYears.Count(), kFinal - kFirst + 1);
  EXPECT_EQ(c.FinalYears.ItemIndex, c.FinalYears.Count() - 1);
  // item: scale enabled, data table enabled
  const int items[][3] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 0}, {4, 0, 0}, {5, 1, 0}};
  for (const auto& k : items) {
    c.SelectChartType(k[0]);
    EXPECT_EQ(c.ScaleValues.Enabled, k[1] == 1) << k[0];
    EXPECT_EQ(c.ChartTable.Enabled, k[2] == 1) << k[0];
  }
  for (int id : {22, 23}) {
    c.Intervals.ItemIndex = 2;
    c.FinalYears.ItemIndex = 3;
    c.SelectIndicator(id - 1);
    EXPECT_EQ(c.ChartTypes.ItemIndex, 5) << id;
    EXPECT_EQ(c.Intervals.ItemIndex, 0) << id;
    EXPECT_EQ(c.FinalYears.ItemIndex, c.FinalYears.Count() - 1) << id;
    EXPECT_FALSE(c.ChartTypes.Enabled || c.Intervals.Enabled || c.FinalYears.Enabled ||
                 c.ScaleValues.Enabled || c.ChartTable.Enabled)
        << id;
  }
  c.SelectIndicator(4);
  EXPECT_EQ(c.Caption(), T(1534) + " - " + T(1340));
  EXPECT_TRUE(c.ChartTypes.Enabled && c.Intervals.Enabled && c.FinalYears.Enabled && c.ChartTable.Enabled);
  EXPECT_EQ(c.ChartTypes.ItemIndex, 0);
}

TEST_F(UADisplayTest, OkReadsTheChoicesAndRemembersThem) {
  // item -> chart type, dimension (the table keeps the dimension it had)
  const int kinds[][3] = {{0, 1, 2}, {1, 2, 2}, {2, 2, 3}, {3, 4, 2}, {4, 4, 3}, {5, 101, 3}};
  UA_TDisplayConfig c;
  for (const auto& k : kinds) {
    c.SelectChartType(k[0]);
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(c.FChartType, k[1]) << k[0];
    EXPECT_EQ(c.FDim, k[2]) << k[0];
  }
  c.SelectIndicator(6);
  c.SelectChartType(5);
  c.ScaleValues.Checked = true;
  c.Intervals.ItemIndex = 1;
  c.FinalYears.ItemIndex = 13;
  c.ConfText = "90";
  ASSERT_TRUE(c.Accept());
  EXPECT_EQ(c.FIndId, 7);
  EXPECT_EQ(c.FInterval, 5);
  EXPECT_EQ(c.FFinalYear, kFirst + 13);
  EXPECT_TRUE(c.FScaleValues);
  EXPECT_EQ(GetUAConfidenceInterval(1), 90.0f);
  // The next dialog starts from these.
  UA_TDisplayConfig next;
  EXPECT_EQ(next.ChartTypes.ItemIndex, 5);
  EXPECT_EQ(next.Intervals.ItemIndex, 1);
  EXPECT_TRUE(next.ScaleValues.Checked);
  EXPECT_EQ(next.ConfText, "90.00");
}

TEST_F(UADisplayTest, AnIntervalOutsideZeroToHundredKeepsTheDialogOpen) {
  for (const char* text : {"abc", "100.5", "-1", ""}) {
    presenter_->Expect(T(1355), 0, false, T(1360));
    UA_TDisplayConfig c;
    c.ConfText = text;
    EXPECT_FALSE(c.Accept()) << text;
    EXPECT_EQ(GetUAConfidenceInterval(1), 95.0f) << text;
  }
  for (const char* text : {"0", "100"}) {
    UA_TDisplayConfig c;
    c.ConfText = text;
    EXPECT_TRUE(c.Accept()) << text;
  }
}

TEST_F(UADisplayTest, SortRebuildsTheRunsAndOnlyThenTheIntervalCanChange) {
  // As after reading a file: the iterations are there, the sorted runs are not.
  TUAData& d = UAData(1);
  d.SortingValid = false;
  for (int k = 0; k <= 100; ++k)
    for (int id = 1; id <= 21; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) {
        d.CalcResult(k, id, y) = static_cast<float>(k == 0 ? 50 : 101 - k);  // base at the median already
        d.SortedCalcResult(k, id, y) = 0;
      }
  UA_TDisplayConfig c;
  EXPECT_FALSE(c.ConfEnabled);
  c.Sort();
  EXPECT_TRUE(c.ConfEnabled);
  EXPECT_TRUE(d.SortingValid);
  for (int p : {1, 2, 50, 98, 100}) EXPECT_FLOAT_EQ(d.SortedCalcResult(p, 3, 5), static_cast<float>(p)) << p;
  // Without complete iterations there is nothing to sort.
  d.ProjectionValid = d.SortingValid = false;
  UA_TDisplayConfig stale;
  stale.Sort();
  EXPECT_FALSE(stale.ConfEnabled);
  EXPECT_FALSE(d.SortingValid);
}

TEST_F(UADisplayTest, AChartShowsTheThreeBoundsAtTheYearsOfTheInterval) {
  // Interval 5, final year 13 years after the first: the first year, + 5, + 10.
  Draw([](UA_TDisplayConfig& c) {
    c.Intervals.ItemIndex = 1;
    c.FinalYears.ItemIndex = 13;
  });
  EXPECT_EQ(display->View(), UA_TDisplayView::Chart);
  EXPECT_EQ(display->Caption(), T(1338));
  ASSERT_EQ(Chart().Subsets(), 3);
  ASSERT_EQ(Chart().Points(), 3);
  EXPECT_EQ(Chart().SubsetLabel(0), T(1335) + " 2.50%");
  EXPECT_EQ(Chart().SubsetLabel(2), T(1336) + " 97.50%");
  const int positions[] = {2, 50, 98};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Chart().PointLabel(i), std::to_string(kFirst + 5 * i));
    // Values of tens of thousands are shown in thousands.
    for (int s = 0; s < 3; ++s)
      EXPECT_FLOAT_EQ(Chart().Value(s, i), Filled(positions[s], 1, 5 * i + 1) / 1000) << s << " " << i;
  }
  EXPECT_EQ(Chart().YAxisLabel, T(1499));
  // A prevalence (id 5) is a percentage: drawn as it is, its axis says so.
  Draw([](UA_TDisplayConfig& c) { c.SelectIndicator(4); });
  EXPECT_EQ(display->Caption(), T(1340));
  EXPECT_EQ(Chart().YAxisLabel, "%");
  EXPECT_FLOAT_EQ(Chart().Value(1, 0), Filled(50, 5, 1));
}

TEST_F(UADisplayTest, ATableShowsTheBoundsWithTheIndicatorsDecimalsOrScaled) {
  // Id 5 (prevalence 15-49) has two decimals: unscaled values keep them.
  Draw([](UA_TDisplayConfig& c) {
    c.SelectIndicator(4);
    c.SelectChartType(5);
    c.ScaleValues.Checked = false;
  });
  EXPECT_EQ(display->View(), UA_TDisplayView::Table);
  EXPECT_EQ(display->Caption(), T(1340));
  ASSERT_EQ(grid.ColCount(), 4);
  ASSERT_EQ(grid.RowCount(), kFinal - kFirst + 2);
  EXPECT_EQ(Cell(0, 1), T(1335) + " 2.50%");
  EXPECT_EQ(Cell(0, 2), T(1337) + " 50%");
  EXPECT_EQ(Shown(1, 0), "2000");
  EXPECT_EQ(Shown(1, 2), "50,051.00");
  // Scaled: in thousands, two decimals, the unit in the caption.
  Draw([](UA_TDisplayConfig& c) {
    c.SelectIndicator(4);
    c.SelectChartType(5);
    c.ScaleValues.Checked = true;
  });
  EXPECT_EQ(display->Caption(), T(1340) + " " + T(1499));
  EXPECT_EQ(Shown(1, 2), "50.05");
  // A whole-number indicator unscaled.
  Draw([](UA_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.ScaleValues.Checked = false;
  });
  EXPECT_EQ(Shown(1, 3), "98,011");
}

TEST_F(UADisplayTest, TheTableOfOneYearListsEveryIndicatorAtTheYearChosen) {
  UA_TDisplay& d = Draw([](UA_TDisplayConfig& c) { c.SelectIndicator(21); }, 6);
  EXPECT_TRUE(d.YearBoxVisible());
  EXPECT_EQ(d.View(), UA_TDisplayView::Table);
  EXPECT_EQ(d.Caption(), T(1525));
  ASSERT_EQ(grid.RowCount(), 22);
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Shown(0, 0), "2005");
  EXPECT_EQ(Cell(1, 0), T(1338));  // id 1
  EXPECT_EQ(Cell(5, 0), T(1340));  // id 5, two decimals
  EXPECT_EQ(Shown(5, 1), "2,056.00");
  EXPECT_EQ(Shown(21, 3), "98,216");
  d.ShowYear(1);
  EXPECT_EQ(Shown(0, 0), "2000");
  EXPECT_EQ(Shown(21, 3), "98,211");
}

TEST_F(UADisplayTest, TheTableOfAllYearsHasFourColumnsPerIndicator) {
  UA_TDisplay& d = Draw([](UA_TDisplayConfig& c) { c.SelectIndicator(22); });
  EXPECT_FALSE(d.YearBoxVisible());
  EXPECT_EQ(d.Caption(), T(1615));
  ASSERT_EQ(grid.ColCount(), 85);
  ASSERT_EQ(grid.RowCount(), kFinal - kFirst + 2);
  EXPECT_EQ(Cell(0, 1), T(1338));
  EXPECT_EQ(Cell(0, 2), "   " + T(1335) + " 2.50%");
  EXPECT_EQ(Cell(0, 17), T(1340));  // id 5
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_EQ(Shown(3, 19), "50,053.00");
  EXPECT_EQ(Shown(21, 84), "98,231");
  EXPECT_EQ(Shown(21, 0), "2020");
}

// The AIDS orphans (17) are not estimated in the projection's first five years: a chart or a table of them
// starts in the sixth, and the tables of all indicators leave those years' cells empty.
TEST_F(UADisplayTest, TheOrphansOfTheFirstFiveYearsAreNotShown) {
  Draw([](UA_TDisplayConfig& c) { c.SelectIndicator(16); });
  ASSERT_EQ(Chart().Points(), kFinal - kFirst - 4);
  EXPECT_EQ(Chart().PointLabel(0), "2005");
  EXPECT_FLOAT_EQ(Chart().Value(1, 0), Filled(50, 17, 6) / 1000);
  Draw([](UA_TDisplayConfig& c) {
    c.SelectIndicator(16);
    c.SelectChartType(5);
    c.ScaleValues.Checked = false;
  });
  ASSERT_EQ(grid.RowCount(), kFinal - kFirst - 3);
  EXPECT_EQ(Shown(1, 0), "2005");
  EXPECT_EQ(Shown(1, 2), "50,176");
  UA_TDisplay& year = Draw([](UA_TDisplayConfig& c) { c.SelectIndicator(21); }, 5);
  EXPECT_EQ(Cell(17, 0), T(1344));
  EXPECT_EQ(Cell(17, 2), "");
  year.ShowYear(6);
  EXPECT_EQ(Shown(17, 2), "50,176");
  Draw([](UA_TDisplayConfig& c) { c.SelectIndicator(22); });
  EXPECT_EQ(Cell(0, 65), T(1344));
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(Cell(5, 65 + s), "") << s;
    EXPECT_NE(Cell(6, 65 + s), "") << s;
  }
}

TEST_F(UADisplayTest, TheYearBoxStartsAtTheCurrentYearWhenListed) {
  EXPECT_EQ(UA_TDisplay::YearBoxItems().size(), 21u);
  EXPECT_EQ(UA_TDisplay::YearBoxStart(2012), 12);
  EXPECT_EQ(UA_TDisplay::YearBoxStart(2027), 0);
}

}  // namespace
