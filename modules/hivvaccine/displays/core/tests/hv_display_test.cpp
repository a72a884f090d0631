// An HIV-vaccine display drawn into its models: the chart over the years (one series per projection, each
// point labelled with the year it shows), the averted outputs of the vaccine projection, the calculated
// against the observed prevalence, the curves per risk group, the table with the difference of two
// projections, the table with a column per risk group and its total, and where Print, Copy and Copy all go.

#include <functional>

#include "grid/chart_std.h"
#include "grid/grid_services.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/displays/core/hv_display.h"
#include "modules/hivvaccine/displays/core/hv_summary_tables.h"
#include "modules/hivvaccine/displays/core/tests/hv_display_fixture.h"
#include "modules/hivvaccine/engine/hv_calc.h"

namespace hvdisplaytest {
namespace {

class RecordingView : public GB_IChartView {
public:
  void Redraw() override { ++redraws; }
  void PlacementChanged() override {}
  void PrintDialog() override { calls.push_back("print"); }
  void CopyPicture(int, int) override { calls.push_back("copy"); }
  int ShowValueDialog(const TChartValueDlg&) override { return 1; }
  int redraws = 0;
  std::vector<std::string> calls;
};

class DrawTest : public HVDisplayTest {
protected:
  void SetUp() override {
    HVDisplayTest::SetUp();
    chartControl.View = &chartView;
    table.CreateTable(grid, 1, nullptr);
  }

  // Draws the display of `target` with the fields of a configuration whose entries `choose` sets, starting
  // from no stored choices.
  HV_TDisplay& Draw(HV_TDisplayTarget target, const std::function<void(HV_TDisplayConfig&)>& choose = {}) {
    SetHVDisplayOptions({});
    HV_TDisplayConfig c(target.IndId);
    if (choose) choose(c);
    EXPECT_TRUE(c.Accept());
    display = std::make_unique<HV_TDisplay>(target, chart, table);
    display->Draw(c);
    return *display;
  }
  HV_TDisplay& Draw(int id, const std::function<void(HV_TDisplayConfig&)>& choose = {}) {
    return Draw(HV_TDisplayTarget{id}, choose);
  }
  static void AsTable(HV_TDisplayConfig& c) { c.SelectChartType(5); }

  const ChartData& Chart() const { return chartControl.Data; }
  std::string Cell(int r, int c) const { return grid.Cell(r, c); }
  double Value(int r, int c) const { return table.GBReturnNumberRC(r, c); }

  RecordingView chartView;
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  GridData grid;
  GB_TADVGrid table;
  std::unique_ptr<HV_TDisplay> display;
};

TEST_F(DrawTest, AChartShowsEveryProjectionFromTheYearAfterTheFirstEachPointAtTheYearItShows) {
  Open(2, 2000, 2030);
  // Every year: 2001 .. 2030.
  Draw(1);
  EXPECT_EQ(display->View(), HV_TDisplayView::Chart);
  EXPECT_EQ(display->Caption(), T(891));
  ASSERT_EQ(Chart().Subsets(), 2);
  EXPECT_EQ(Chart().SubsetLabel(1), "TWO");
  ASSERT_EQ(Chart().Points(), 30);
  EXPECT_EQ(Chart().PointLabel(0), "2001");
  EXPECT_FLOAT_EQ(Chart().Value(1, 0), 200 + 2);
  // Every five years: 2005, 2010, .., 2030, each with its own year's value.
  Draw(1, [](HV_TDisplayConfig& c) { c.Intervals.ItemIndex = 1; });
  ASSERT_EQ(Chart().Points(), 6);
  for (int k = 0; k < 6; ++k) {
    const int year = 2005 + 5 * k;
    EXPECT_EQ(Chart().PointLabel(k), std::to_string(year));
    EXPECT_FLOAT_EQ(Chart().Value(0, k), 100 + (year - 2000 + 1)) << year;
  }
  EXPECT_EQ(Chart().YAxisLabel, "");
}

TEST_F(DrawTest, AnAvertedOutputShowsTheVaccineProjectionFrom2010OrItsFirstYear) {
  // The second projection is the base: the first has 100 new infections a year fewer.
  Open(2, 2000, 2030);
  HVCompareRun(2, 1);
  const HV_TDisplayTarget target{16, 1, 2, 1};
  Draw(target);
  ASSERT_EQ(Chart().Subsets(), 1);
  EXPECT_EQ(Chart().SubsetLabel(0), "ONE");
  ASSERT_EQ(Chart().Points(), 21);
  EXPECT_EQ(Chart().PointLabel(0), "2010");
  EXPECT_EQ(Chart().PointLabel(20), "2030");
  EXPECT_EQ(Chart().YAxisLabel, T(1499));
  EXPECT_FLOAT_EQ(Chart().Value(0, 0), 1.1f);  // 1,100 averted by 2010, in thousands
  // As a table: one column, headed by the vaccine projection.
  Draw(target, AsTable);
  ASSERT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(Cell(0, 1), "ONE");
  EXPECT_EQ(Cell(1, 0), "2000");
  EXPECT_DOUBLE_EQ(Value(11, 1), 1100);

  // A projection that starts after 2010 is shown from its first year.
  Open(2, 2015, 2040);
  HVCompareRun(2, 1);
  Draw(target);
  ASSERT_EQ(Chart().Points(), 26);
  EXPECT_EQ(Chart().PointLabel(0), "2015");
  EXPECT_EQ(Chart().PointLabel(25), "2040");
  EXPECT_FLOAT_EQ(Chart().Value(0, 0), 0.1f);
}

TEST_F(DrawTest, ATableOfTwoProjectionsHasTheirDifferenceAndOfThreeNot) {
  Open(2, 2000, 2030);
  Draw(3, AsTable);
  EXPECT_EQ(display->View(), HV_TDisplayView::Table);
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 3), T(1497));
  EXPECT_EQ(Cell(31, 0), "2030");
  EXPECT_DOUBLE_EQ(Value(31, 2), 20 + 31);
  Open(3, 2000, 2030);
  Draw(3, AsTable);
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 3), "P3");
}

TEST_F(DrawTest, ScaledValuesTakeTheUnitOfTheLargest) {
  HVData(1).TotalVaccinated(1, 31) = 2.5e6f;
  Draw(5, [](HV_TDisplayConfig& c) {
    AsTable(c);
    c.ScaleValues.Checked = true;
  });
  EXPECT_EQ(display->Caption(), T(894) + " " + T(1500));
  EXPECT_NEAR(Value(31, 1), (2.5e6 + 231) / 1e6, 1e-2);
  EXPECT_EQ(table.RDec(31, 1), 2);
}

TEST_F(DrawTest, PrevalenceByGroupShownApartHasAColumnPerGroupAndTheOverallPrevalenceAsTotal) {
  Open(3, 2000, 2030);
  Draw(8, [](HV_TDisplayConfig& c) {
    AsTable(c);
    for (int i = 0; i < c.List.Count(); ++i) c.SelectItem(i, i == 1 || i == 3);
  });
  EXPECT_EQ(display->View(), HV_TDisplayView::Table);
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 1), T(829));
  EXPECT_EQ(Cell(0, 2), T(831));
  EXPECT_EQ(Cell(0, 3), T(1526));
  int titles = 0;
  for (int r = 1; r < grid.RowCount(); ++r) titles += grid.IsMerged(r, 1) ? 1 : 0;
  EXPECT_EQ(titles, 3);
  ASSERT_EQ(grid.RowCount(), 1 + 3 * 32);
  for (int p = 1; p <= 3; ++p) {
    const int title = 1 + 32 * (p - 1);
    EXPECT_EQ(Cell(title, 0), BaseName(p));
    for (int y : {1, 17, 31}) {
      const int r = title + y;
      // Both sexes weighted by their adults in the group: (k + 0.1) % of 1000 k + 1 men and (k + 0.2) % of
      // 1000 k + 2 women for group k.
      EXPECT_NEAR(Value(r, 1), (2.1 * 2001 + 2.2 * 2002) / 4003, 1e-5);
      EXPECT_NEAR(Value(r, 2), (4.1 * 4001 + 4.2 * 4002) / 8003, 1e-5);
      // The total: the year's adults living with HIV among the year's adults, as all adults' prevalence
      // is shown by the comparison with the observed prevalence and the summary table.
      const double hiv = 2000.0 * p + 30 + 2 * y, adults = 200000.0 * p + 3000 + 2 * y;
      EXPECT_NEAR(Value(r, 3), hiv / adults * 100, 1e-3) << p << " " << y;
    }
  }
  EXPECT_EQ(display->Note(), "");
}

TEST_F(DrawTest, NewVaccinationsByGroupAsATableHaveAColumnPerGroup) {
  Draw(29, [](HV_TDisplayConfig& c) { AsTable(c); });
  ASSERT_EQ(grid.ColCount(), 8);  // six groups and their total
  EXPECT_EQ(Cell(0, 7), T(1526));
  EXPECT_EQ(Cell(1, 0), "ONE");
  // Both sexes of group k: (5 k + 1 + 1) + (5 k + 2 + 1).
  EXPECT_DOUBLE_EQ(Value(2, 1), 5 + 2 + 5 + 3);
  EXPECT_DOUBLE_EQ(Value(2, 6), 30 + 2 + 30 + 3);
  double total = 0;
  for (int c = 1; c <= 6; ++c) total += Value(2, c);
  EXPECT_DOUBLE_EQ(Value(2, 7), total);
}

TEST_F(DrawTest, ThePrevalenceComparisonDrawsTheCalculatedLineAndTheObservedPoints) {
  Draw(HV_TDisplayTarget{13}, [](HV_TDisplayConfig& c) {
    c.SelectSex(1);
    c.SelectItem(2, true);
  });
  EXPECT_EQ(display->Caption(), T(901) + " - " + T(830));
  ASSERT_EQ(Chart().Subsets(), 2);
  EXPECT_EQ(Chart().SubsetLabel(0), "ONE");
  EXPECT_EQ(Chart().SubsetLabel(1), T(905));
  EXPECT_EQ(Chart().SubsetMethod(0), GB_smLine);
  EXPECT_EQ(Chart().SubsetMethod(1), GB_smPoint);
  // From the model's first calculated year, as the other charts: the first year is the model's starting
  // state, with nobody infected yet.
  ASSERT_EQ(Chart().Points(), 30);
  EXPECT_EQ(Chart().PointLabel(0), "2001");
  EXPECT_NEAR(Chart().Value(0, 4), 3.1, 1e-4);
  EXPECT_FLOAT_EQ(Chart().Value(1, 4), 0.4f);  // men's group 3 is prevalence row 4
  // Both in percent.
  EXPECT_EQ(Chart().YAxisLabel, T(1552));
  EXPECT_EQ(display->Note(), "");
  // All adults in a year without any: 0, not a division by zero.
  HVData(1).Adults(1, 0, 0, 0, 2) = 0;
  HVData(1).Adults(2, 0, 0, 0, 2) = 0;
  Draw(13);
  EXPECT_EQ(display->Caption(), T(901) + " - " + T(850));
  EXPECT_EQ(Chart().Value(0, 0), 0);
  EXPECT_FLOAT_EQ(Chart().Value(1, 0), 2.0f);  // row 20
  EXPECT_EQ(display->Note(), "");              // the prevalence of each year's own adults

  // Nothing observed in the years shown (the first year's value is not shown): no observed series, nor its
  // legend, and the page says where the observed prevalence is entered.
  for (int y = 2; y <= 31; ++y) HVData(1).Prevalence(20, y) = 0;
  Draw(13);
  ASSERT_EQ(Chart().Subsets(), 1);
  EXPECT_EQ(Chart().SubsetLabel(0), "ONE");
  EXPECT_EQ(Chart().Points(), 30);
  EXPECT_EQ(display->Note(),
            T(5263) + " (" + T(1399) + " > " + T(1568) + " > " + T(824) + " > " + T(920) + ").");
}

TEST_F(DrawTest, TheCurvesPerGroupHaveASeriesPerGroupInTheirUnit) {
  Draw(HV_TDisplayTarget{23}, [](HV_TDisplayConfig& c) { c.SelectSex(2); });
  ASSERT_EQ(Chart().Subsets(), 5);
  EXPECT_EQ(Chart().SubsetLabel(0), T(828));
  ASSERT_EQ(Chart().Points(), 30);
  EXPECT_EQ(Chart().PointLabel(0), "2001");
}

// A model without partners, sex acts or injecting force of infection finds no infections, and the
// demography keeps its own epidemic: each display names the projections it shows whose model has no
// behaviour inputs yet, and says why (the page prints it); and that the adults living with HIV such a
// model still shows are its initial pulse, where it gives one.
TEST_F(DrawTest, ADisplayOfAModelWithoutBehaviourInputsSaysSo) {
  Open(3, 2000, 2030);
  for (int p : {2, 3}) HVData(p).NumPart.Fill(0);
  HVData(3).ForceInf(1, 31) = 0.2f;  // force of infection among injecting drug users, the last year
  HVCompareRun(2, 1);
  const std::string twoWithout = T(4978) + " Second. " + T(4979) + " " + T(5092);
  const struct {
    HV_TDisplayTarget target;
    std::string note;
  } cases[] = {
      {HV_TDisplayTarget{1}, twoWithout},            // every projection
      {HV_TDisplayTarget{28}, twoWithout},           // the summary table
      {HV_TDisplayTarget{13, 1}, ""},                // the prevalence comparison of projection 1 alone
      {HV_TDisplayTarget{23, 2}, twoWithout},        // the curves per group of projection 2
      {HV_TDisplayTarget{16, 1, 2, 1}, twoWithout},  // the averted infections against projection 2
      {HV_TDisplayTarget{16, 1, 3, 1}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.IndId);
    EXPECT_EQ(Draw(c.target).Note(), c.note);
  }
  HVData(3).ForceInf.Fill(0);
  HVData(1).NumPart.Fill(0);
  Draw(1, AsTable);
  EXPECT_EQ(display->Note(), T(4978) + " First, Second, P3. " + T(4979) + " " + T(5092));
  // The page prints its note with the table once: the lines under the table do not repeat it.
  for (const std::string& line : display->GetPrintDescription()) EXPECT_NE(line, display->Note());
  HVData(2).SexActs(12, 1) = 30;  // acts per partner entered: the behaviour is being entered
  EXPECT_EQ(Draw(1).Note(), T(4978) + " First, P3. " + T(4979) + " " + T(5092));
  // Without a pulse (none, or one due after the last year) nobody lives with HIV in such a model.
  HVData(1).InitialPulse = 0;
  HVData(3).EpidemicStYr = 32;
  EXPECT_EQ(Draw(1).Note(), T(4978) + " First, P3. " + T(4979));
  HVData(3).EpidemicStYr = 31;
  EXPECT_EQ(Draw(1).Note(), T(4978) + " First, P3. " + T(4979) + " " + T(5092));
}

TEST_F(DrawTest, PrintCopyAndCopyAllGoToTheViewShown) {
  Draw(1);
  display->Print();
  display->Copy();
  display->CopyAll();
  EXPECT_EQ(chartView.calls, (std::vector<std::string>{"print", "copy", "copy"}));
  Open(2, 2000, 2030);
  Draw(1, AsTable);
  EXPECT_EQ(display->GetPrintDescription(),
            (std::vector<std::string>{T(343) + " = First", T(344) + " = ONE", " ", T(343) + " = Second",
                                      T(344) + " = TWO", " "}));
}

}  // namespace
}  // namespace hvdisplaytest
