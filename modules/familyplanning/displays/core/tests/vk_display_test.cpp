// A family-planning display drawn into its models: the chart (subsets, points by interval, unit), the table
// with the difference of two projections, the tables shown apart by method, source and age group with
// their label rows and total column, the lines printed under a table, and where Print, Copy and Copy all go.

#include <algorithm>
#include <functional>

#include "framework/input_gap_note.h"
#include "framework/text_routines.h"
#include "grid/chart_std.h"
#include "grid/grid_services.h"
#include "modules/familyplanning/displays/core/tests/vk_display_fixture.h"
#include "modules/familyplanning/displays/core/vk_display.h"

namespace vkdisplaytest {
namespace {

class RecordingView : public GB_IChartView {
public:
  // What the view draws is the model as it stands when it is told to draw.
  void Redraw() override {
    ++redraws;
    if (control) drawnSubTitle = control->Data.SubTitle;
  }
  void PlacementChanged() override {}
  void PrintDialog() override { calls.push_back("print"); }
  void CopyPicture(int, int) override { calls.push_back("copy"); }
  int ShowValueDialog(const TChartValueDlg&) override { return 1; }
  int redraws = 0;
  std::vector<std::string> calls;
  const GB_TChartControl* control = nullptr;
  std::string drawnSubTitle;
};

class DrawTest : public VKDisplayTest {
protected:
  void SetUp() override {
    VKDisplayTest::SetUp();
    chartControl.View = &chartView;
    chartView.control = &chartControl;
    table.CreateTable(grid, 1, nullptr);
  }

  // Draws indicator id with the fields of a configuration whose entries `choose` sets.
  VK_TDisplay& Draw(int id, const std::function<void(VK_TDisplayConfig&)>& choose = {}) {
    VK_TDisplayConfig c(id);
    if (choose) choose(c);
    EXPECT_TRUE(c.Accept());
    choices = c;
    display = std::make_unique<VK_TDisplay>(id, chart, table);
    display->Draw(c);
    return *display;
  }
  // The values of indicator id for the selections given, projections 1..n, years 1..count.
  static VK_TValueMatrix Values(int id, int n, const VK_byteSet& methods, const VK_byteSet& sources,
                                const VK_byteSet& ages, int count) {
    VK_TValueMatrix v;
    GetVKIndicatorValues(static_cast<uint8_t>(id), 1, static_cast<uint8_t>(n), methods, sources, ages, {0},
                         {0}, v, 1, count);
    return v;
  }

  std::string Cell(int r, int c) const { return grid.Cell(r, c); }
  std::string Shown(int r, int c) const { return grid.DisplayText(r, c); }
  double Value(int r, int c) const { return table.GBReturnNumberRC(r, c); }

  RecordingView chartView;
  GB_TChartControl chartControl;
  TStdchart chart{chartControl};
  GridData grid;
  GB_TADVGrid table;
  VK_TDisplayChoices choices;
  std::unique_ptr<VK_TDisplay> display;
  GB_TScopedClipboard clipboard_;
};

TEST_F(DrawTest, AChartHasASubsetPerProjectionAndAPointPerInterval) {
  Open(2, 2000, 2027);
  VK_TDisplay& d = Draw(207, [](VK_TDisplayConfig& c) { c.Intervals.ItemIndex = 1; });
  EXPECT_EQ(d.View(), VK_TDisplayView::Chart);
  EXPECT_EQ(d.Caption(), T(760));
  const ChartData& data = chartControl.Data;
  ASSERT_EQ(data.Subsets(), 2);
  EXPECT_EQ(data.SubsetLabel(1), "TWO");
  // 28 years every 5 years: 2000 to 2025.
  ASSERT_EQ(data.Points(), 6);
  EXPECT_EQ(data.PointLabel(0), "2000");
  EXPECT_EQ(data.PointLabel(5), "2025");
  const VK_TValueMatrix v = Values(207, 2, {2, 4}, {1, 2}, {0}, 28);
  for (int k = 1; k <= 6; ++k)
    for (int p = 1; p <= 2; ++p) EXPECT_FLOAT_EQ(data.Value(p - 1, k - 1), v(p, 5 * (k - 1) + 1)) << k;
  EXPECT_NEAR(data.Value(0, 0), (2 * 1200 + 2 * 1400 + 60 + 4) / 10.0, 1e-3);
  EXPECT_EQ(data.YAxisLabel, "");  // hundreds: no unit
  EXPECT_EQ(data.MainTitle, T(760));
  EXPECT_GT(chartView.redraws, 0);

  // A chart is always shown in a unit: the gross cost in millions, a bar in 3-D.
  for (int p = 1; p <= 2; ++p)
    for (int y = 1; y <= 28; ++y) VKData(p).GrossCost(2, 1, y) = 2.5e6f * p;
  Draw(209, [](VK_TDisplayConfig& c) { c.SelectChartType(2); });
  EXPECT_EQ(data.YAxisLabel, T(1500));
  EXPECT_FLOAT_EQ(data.Value(1, 0), 5);
  EXPECT_EQ(data.PlottingMethod, GB_TPlottingMethod::Bar);
  EXPECT_EQ(data.DataShadows, GB_TDataShadows::ThreeD);
  EXPECT_EQ(display->Caption(), T(762));
}

TEST_F(DrawTest, ATableHasADifferenceColumnWithTwoProjectionsOnly) {
  const struct { int projections, columns; } cases[] = {{1, 2}, {2, 4}, {3, 4}};
  for (const auto& c : cases) {
    Open(c.projections, 2000, 2010);
    VK_TDisplay& d = Draw(207, [](VK_TDisplayConfig& config) { config.SelectChartType(5); });
    EXPECT_EQ(d.View(), VK_TDisplayView::Table);
    EXPECT_EQ(grid.ColCount(), c.columns) << c.projections;
    EXPECT_EQ(grid.RowCount(), 12) << c.projections;
    EXPECT_EQ(Cell(1, 0), "2000");
    EXPECT_EQ(Cell(0, 1), "ONE");
    EXPECT_EQ(Cell(0, 3), c.projections == 2 ? T(1497) : c.projections == 3 ? "P3" : "");
  }
  Open(2, 2000, 2010);
  Draw(207, [](VK_TDisplayConfig& config) { config.SelectChartType(5); });
  // (P1 - P2) / P1 in percent with two decimals; the acceptors with the indicator's none.
  const double one = Value(1, 1), two = Value(1, 2);
  EXPECT_NEAR(Value(1, 3), (one - two) / one * 100, 1e-4);
  EXPECT_EQ(Shown(1, 3), "-75.99");
  EXPECT_EQ(Shown(1, 1), "526");
  EXPECT_EQ(display->Caption(), T(760));

  // Scaled, a table shows two decimals and ends its caption with the unit.
  for (int y = 1; y <= 11; ++y) VKData(1).GrossCost(2, 1, y) = 2.5e6f;
  Draw(209, [](VK_TDisplayConfig& config) {
    config.SelectChartType(5);
    config.ScaleValues.Checked = true;
  });
  EXPECT_EQ(display->Caption(), T(762) + " " + T(1500));
  EXPECT_EQ(Shown(11, 1), "2.50");
}

TEST_F(DrawTest, ATableByMethodSourceAndAgeHasALabelRowBeforeEachBlockAndATotalColumn) {
  Open(2, 2000, 2004, {2, 1, 1});
  VK_TDisplay& d = Draw(207, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    for (int dim = VK_dimMethod; dim <= VK_dimAge; ++dim) c.List(dim).DisAg.Checked = true;
    c.SelectItem(VK_dimSource, 1, false);                             // Public only
    for (int a : {0, 2, 4, 5, 6}) c.SelectItem(VK_dimAge, a, false);  // 20-24 and 30-34
  });
  EXPECT_EQ(choices.FDisAgSet, (VK_byteSet{1, 2, 3}));
  EXPECT_EQ(d.View(), VK_TDisplayView::Table);
  // Columns: the ages chosen and their total.
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 1), "20-24");
  EXPECT_EQ(Cell(0, 2), "30-34");
  EXPECT_EQ(Cell(0, 3), T(1526));
  // Per projection its file, then per method its name and its source's, each above a block of 5 years.
  const std::vector<std::string> labels = {"ONE",  T(607), "Public", "2000",   "2001", "2002",
                                           "2003", "2004", T(610),   "Public", "2000"};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(Cell(static_cast<int>(i) + 1, 0), labels[i]) << i;
  ASSERT_EQ(grid.RowCount(), 1 + 2 * (1 + 2 * 7));
  EXPECT_EQ(Cell(16, 0), "TWO");
  for (int r : {1, 2, 3, 9, 10, 16}) EXPECT_NE(grid.SpanAt(r, 1), nullptr) << r;
  EXPECT_EQ(grid.SpanAt(4, 1), nullptr);
  // A source reads as one of its method's.
  EXPECT_GT(grid.CellAlignment(3, 0).XOffset, grid.CellAlignment(2, 0).XOffset);
  EXPECT_GT(grid.CellAlignment(2, 0).XOffset, grid.CellAlignment(1, 0).XOffset);
  // Acceptors of the IUD from the public source aged 30-34 in 2002, in projection 2.
  const int row = 16 + 9 + 3;
  EXPECT_EQ(Cell(row, 0), "2002");
  EXPECT_FLOAT_EQ(Value(row, 2), (2000 + 400 + 10 + 3 + 4) / 10.0f);
  EXPECT_NEAR(Value(row, 3), Value(row, 1) + Value(row, 2), 1e-4);

  // Prevalences of age groups do not add up: the same table of prevalence has no total column.
  SetVKChartOptions({});
  Draw(202, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.List(VK_dimMethod).DisAg.Checked = true;
    c.List(VK_dimAge).DisAg.Checked = true;
  });
  EXPECT_EQ(grid.ColCount(), 1 + 7);
  EXPECT_EQ(Cell(0, 7), "45-49");
  EXPECT_EQ(Cell(2, 0), T(608));
}

TEST_F(DrawTest, TheTotalFertilityByAgeGroupTotalsFiveThousandthsOfItsRates) {
  Open(1, 2000, 2004, {2, 1, 1});
  for (int y = 1; y <= 5; ++y)
    for (int a = 1; a <= 7; ++a) VKData(1).TFR(a, y) = 100.0f + a;
  Draw(203, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.List(VK_dimAge).DisAg.Checked = true;
  });
  ASSERT_EQ(grid.ColCount(), 9);
  EXPECT_EQ(Cell(0, 8), T(1526));
  EXPECT_EQ(Cell(1, 0), "ONE");
  EXPECT_DOUBLE_EQ(Value(2, 1), 101);
  EXPECT_NEAR(Value(6, 8), 5 * (7 * 100 + 28) / 1000.0, 1e-9);
  EXPECT_EQ(Shown(6, 8), "3.64");
}

// The lives saved by post-abortion care are not calculated: a table of two projections leaves their values
// and their difference empty, so that Copy all and the printout give no 0 as an estimate.
TEST_F(DrawTest, WhatIsNotCalculatedIsLeftEmptyWithItsDifference) {
  Open(2, 2000, 2010);
  Draw(226, [](VK_TDisplayConfig& config) { config.SelectChartType(5); });
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 3), T(1497));
  for (int r = 1; r <= 11; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Shown(r, c), "") << r << ", " << c;
  EXPECT_EQ(display->Note(), T(5203));
  // A calculated indicator fills both and their difference.
  Draw(207, [](VK_TDisplayConfig& config) { config.SelectChartType(5); });
  for (int c = 1; c <= 3; ++c) EXPECT_NE(Shown(1, c), "") << c;
}

TEST_F(DrawTest, TheLinesUnderATableNameTheSelectionsWrappedAt80AndEveryProjection) {
  TVKData& d = VKData(1);
  d.num_of_sources = 3;
  const std::string a(30, 'a'), b(30, 'b'), c(30, 'c');
  d.Sources[1] = a;
  d.Sources[2] = b;
  d.Sources[3] = c;
  Draw(207, [](VK_TDisplayConfig& config) { config.SelectChartType(5); });
  EXPECT_EQ(
      display->GetDescriptionLines(),
      (std::vector<std::string>{T(737) + ":", T(607) + ", " + T(610), " ", T(738) + ":", a + ", " + b, c, " ",
                                T(343) + " = First", T(344) + " = ONE", T(649) + " = " + T(595), " "}));
  // The input summary adds the source notes of the editors.
  d.EdVKSource = {"Survey 2020"};
  Draw(219);
  const std::vector<std::string> lines = display->GetDescriptionLines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{" ", "Survey 2020", " ", " "}));
}

// The choices of one family-planning display are the next one's (the module keeps one record of them): a
// display names the methods and sources it counts where they are not all it offers, and the one method of
// a chart of methods always apart, under a chart's title or in a table's note. The chart is drawn with the
// line it shows, not with that of the drawing before (in the language before).
TEST_F(DrawTest, ADisplayNamesTheSelectionsItCarriesFromTheDisplayBefore) {
  const std::string& subTitle = chartView.drawnSubTitle;
  // Acceptors offer the long-term methods only, here female sterilisation and the IUD: all of them.
  Draw(207);
  EXPECT_EQ(subTitle, "");
  // Couple-years of protection start from those two of its four methods, and count only them.
  Draw(208);
  EXPECT_EQ(choices.FSelMethodSet, (VK_byteSet{2, 4}));
  EXPECT_EQ(subTitle, T(737) + ": " + T(607) + ", " + T(610));
  EXPECT_FLOAT_EQ(chartControl.Data.Value(0, 0) * 1000, Values(208, 1, {2, 4}, {1, 2}, {0}, 1)(1, 1));
  // Every method chosen: nothing to name.
  Draw(208, [](VK_TDisplayConfig& c) {
    for (int i = 0; i < c.List(VK_dimMethod).Count(); ++i) c.SelectItem(VK_dimMethod, i, true);
  });
  EXPECT_EQ(subTitle, "");
  // Commodities show one method at a time: the one the remembered methods end with, named.
  Draw(213);
  EXPECT_EQ(choices.FSelMethodSet, VK_byteSet{7});
  EXPECT_EQ(subTitle, T(737) + ": " + T(613));
  // A part of the sources, in a table: its note names it; methods shown apart in it are not.
  VK_TDisplay& d = Draw(208, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.SelectItem(VK_dimSource, 1, false);
    c.SelectItem(VK_dimMethod, 0, false);
    c.List(VK_dimMethod).DisAg.Checked = true;
  });
  EXPECT_EQ(d.Note(), T(738) + ": Public.");
  // The growth rate of users, as a chart: its one method, and the sources it carries.
  Draw(218, [](VK_TDisplayConfig& c) { c.SelectChartType(0); });
  EXPECT_EQ(subTitle, T(737) + ": " + T(613) + "; " + T(738) + ": Public");
}

// Maternal deaths and abortions are counts of people: whole numbers in their tables and in the output
// summary; the ratios keep their decimals.
TEST_F(DrawTest, CountsOfMaternalDeathsAndAbortionsAreWhole) {
  TVKData& d = VKData(1);
  for (int y = 1; y <= d.FinalIndex; ++y) {
    d.PACOutputs(8, y) = 7279.04f;    // maternal deaths
    d.PACOutputs(17, y) = 44111.95f;  // induced abortions
    d.PACOutputs(23, y) = 487.61f;    // maternal mortality ratio
  }
  const struct {
    int id;
    std::string shown;
  } cases[] = {{221, "7,279"}, {227, "44,112"}, {233, "487.61"}};
  for (const auto& c : cases) {
    Draw(c.id, [](VK_TDisplayConfig& config) { config.SelectChartType(5); });
    EXPECT_EQ(Shown(1, 1), c.shown) << c.id;
  }
  Draw(220);
  bool found = false;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (Cell(r, 0) == T(739)) {
      EXPECT_EQ(Shown(r, 1), "7,279");
      found = true;
    }
  EXPECT_TRUE(found);
}

// A projection in which no method is chosen is left out of family planning's run: what its results hold is
// no projection (here the users and acceptors it was given). A display shows no value of it: a chart has no
// subset for it, a table no column (the difference is that of the two projections shown) and no rows, the
// output summary no block; the input summary shows its inputs. The note says first that its family planning
// is not projected, why, and where methods are chosen (beside others: only with the others closed); the
// other notes do not name it.
TEST_F(DrawTest, AProjectionWhoseFamilyPlanningIsNotProjectedShowsNoValuesAndTheNoteSaysWhy) {
  Open(3, 2000, 2010);
  SetVKChartOptions({});
  for (int m = 1; m <= VK_MaxMethod; ++m) VKData(2).Methods[m] = 0;
  const std::string notProjected = T(5309) + " Second. " + T(5441) + " " + GBEditPath({1404, 585}) + ".";
  const VK_TValueMatrix v = Values(207, 3, {2, 4}, {1, 2}, {0}, 11);

  VK_TDisplay& d = Draw(207, [](VK_TDisplayConfig& c) { c.SelectChartType(0); });
  const ChartData& data = chartControl.Data;
  ASSERT_EQ(data.Subsets(), 2);
  EXPECT_EQ(data.SubsetLabel(0), "ONE");
  EXPECT_EQ(data.SubsetLabel(1), "P3");
  std::string unit;
  float divisor = 1;
  GetScaleText(unit, divisor, std::max(v(1, 11), v(3, 11)));
  EXPECT_EQ(data.YAxisLabel, unit);
  for (int y = 1; y <= 11; ++y) {
    EXPECT_FLOAT_EQ(data.Value(0, y - 1), v(1, y) / divisor) << y;
    EXPECT_FLOAT_EQ(data.Value(1, y - 1), v(3, y) / divisor) << y;
  }
  EXPECT_EQ(d.Note(), notProjected);

  Draw(207, [](VK_TDisplayConfig& c) { c.SelectChartType(5); });
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 1), "ONE");
  EXPECT_EQ(Cell(0, 2), "P3");
  EXPECT_EQ(Cell(0, 3), T(1497));
  EXPECT_FLOAT_EQ(Value(11, 2), v(3, 11));
  EXPECT_NEAR(Value(11, 3), (v(1, 11) - v(3, 11)) / v(1, 11) * 100, 1e-4);
  EXPECT_EQ(display->Note(), notProjected);

  // By method: a block of rows for each projection shown.
  Draw(207, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.List(VK_dimMethod).DisAg.Checked = true;
  });
  std::vector<std::string> projections;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (Cell(r, 0) == "ONE" || Cell(r, 0) == "TWO" || Cell(r, 0) == "P3") projections.push_back(Cell(r, 0));
  EXPECT_EQ(projections, (std::vector<std::string>{"ONE", "P3"}));
  EXPECT_EQ(display->Note(), notProjected);

  // The costs of neither projection shown are entered: the note names those two after the one not shown.
  SetVKChartOptions({});
  Draw(209, [](VK_TDisplayConfig& c) { c.SelectChartType(5); });
  EXPECT_EQ(display->Note(), notProjected + "  " + T(5095) + " First, P3.");

  // The summaries: the outputs of the projections shown, the inputs of all three.
  const auto headings = [&] {
    std::vector<std::string> found;
    for (int r = 1; r < grid.RowCount(); ++r)
      if (Cell(r, 0) == "First" || Cell(r, 0) == "Second" || Cell(r, 0) == "P3") found.push_back(Cell(r, 0));
    return found;
  };
  Draw(220);
  EXPECT_EQ(headings(), (std::vector<std::string>{"First", "P3"}));
  EXPECT_EQ(display->Note().rfind(notProjected, 0), 0u) << display->Note();
  Draw(235);
  EXPECT_EQ(headings(), (std::vector<std::string>{"First", "P3"}));
  Draw(219);
  EXPECT_EQ(headings(), (std::vector<std::string>{"First", "Second", "P3"}));
  EXPECT_EQ(display->Note(), notProjected);

  // Alone, a projection without a method has nothing to show, and its methods are chosen in its
  // configuration.
  Open(1, 2000, 2010);
  for (int m = 1; m <= VK_MaxMethod; ++m) VKData(1).Methods[m] = 0;
  Draw(203, [](VK_TDisplayConfig& c) { c.SelectChartType(0); });  // total fertility: no list of methods
  EXPECT_EQ(data.Subsets(), 0);
  EXPECT_EQ(display->Note(), T(5309) + " First. " + T(5310) + " " + GBEditPath({1404, 585}) + ".");
}

// Projections with configurations of their own (the first one without any method, made beside the others
// as it is alone): the second works with all ages and all women and also offers the implant; the third works
// by age group, distinguishes needs and has a third source. A page offers what either of the two projected
// offers, and shows each one's values as its own page counts them, from its own data: the second's acceptors
// of its three long-term methods of all ages, the third's of its two by age group; the users of the second
// (all women) also where the page offers needs. A part of the age groups, which the second does not divide,
// leaves its values out, and the note says so after naming the projection not projected.
TEST_F(DrawTest, EachProjectionShownCountsThePageAsItsOwnPageDoes) {
  Open(3, 2000, 2004);
  SetVKChartOptions({});
  TVKData& first = VKData(1);
  for (int m = 1; m <= VK_MaxMethod; ++m) first.Methods[m] = 0;
  first.num_of_sources = 0;
  TVKData& second = VKData(2);
  second.Goal = 3;
  second.NeedOption = 0;
  second.Methods[6] = 1;
  TVKData& third = VKData(3);
  third.AgeGroupOption = 2;
  third.num_of_sources = 3;
  third.Sources[3] = "NGO";
  for (int y = 1; y <= 5; ++y)
    for (int a = 0; a <= 7; ++a)
      for (int s = 1; s <= 3; ++s) {
        second.Acceptors(a, 6, s, y) = 50.0f + s + a;
        for (int m : {2, 4}) third.Acceptors(a, m, 3, y) = 70.0f + m + a;
      }
  // The users the second projection's inputs give: 50% of 1000 women in union, all of them by its methods
  // and sources.
  for (int y = 1; y <= 5; ++y) {
    second.MWRA(0, y) = 1000;
    second.prevalence(0, 0, y) = 50;
    for (int m : {1, 2, 4, 6, 7}) {
      second.MethodMix(0, m, 0, y) = 20;
      second.SourceMix(m, 1, y) = 60;
      second.SourceMix(m, 2, y) = 40;
    }
  }
  const auto acceptors = [](const TVKData& d, const std::vector<int>& ages, int y) {
    double sum = 0;
    for (int m = 1; m <= VK_MaxMethod; ++m)
      if (d.Methods[m] && (m == 2 || m == 4 || m == 5 || m == 6))
        for (int s = 1; s <= d.num_of_sources; ++s)
          for (int a : ages) sum += d.Acceptors(a, m, s, y);
    return sum;
  };
  const std::vector<int> allAges{0}, groups{1, 2, 3, 4, 5, 6, 7};
  const std::string notProjected = T(5309) + " First. " + T(5441) + " " + GBEditPath({1404, 585}) + ".";

  VK_TDisplay& d = Draw(207, [](VK_TDisplayConfig& c) {
    EXPECT_EQ(c.List(VK_dimMethod).Members, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(c.List(VK_dimSource).Items, (std::vector<std::string>{"Public", "Private", "NGO"}));
    EXPECT_EQ(c.List(VK_dimAge).Count(), 7);
    c.SelectChartType(5);
  });
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(Cell(0, 1), "TWO");
  EXPECT_EQ(Cell(0, 2), "P3");
  for (int y = 1; y <= 5; ++y) {
    EXPECT_NEAR(Value(y, 1), acceptors(second, allAges, y), 1e-6 * Value(y, 1)) << y;
    EXPECT_NEAR(Value(y, 2), acceptors(third, groups, y), 1e-6 * Value(y, 2)) << y;
  }
  EXPECT_EQ(d.Note(), notProjected);

  // By method, with the total: the implant is the second's alone.
  Draw(207, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.List(VK_dimMethod).DisAg.Checked = true;
  });
  ASSERT_EQ(grid.ColCount(), 5);
  std::string implant;
  GetVKMethodShortName(6, implant);
  EXPECT_EQ(Cell(0, 3), implant);
  EXPECT_EQ(Cell(1, 0), "TWO");
  EXPECT_EQ(Cell(7, 0), "P3");
  for (int y = 1; y <= 5; ++y) {
    EXPECT_NEAR(Value(1 + y, 4), acceptors(second, allAges, y), 1e-6 * Value(1 + y, 4)) << y;
    EXPECT_NEAR(Value(7 + y, 4), acceptors(third, groups, y), 1e-6 * Value(7 + y, 4)) << y;
    EXPECT_EQ(Value(7 + y, 3), 0) << y;
  }

  // Users by the inputs, of every method, where the third projection's needs are offered: the second's are
  // of all women.
  SetVKChartOptions({});
  Draw(206, [](VK_TDisplayConfig& c) {
    EXPECT_TRUE(c.List(VK_dimNeed).Visible);
    c.SelectChartType(5);
  });
  for (int y = 1; y <= 5; ++y) EXPECT_NEAR(Value(y, 1), 1000 * 0.5, 1e-3) << y;
  // The output summary counts them so too.
  Draw(220);
  int row = 0;
  for (int r = 1; r < grid.RowCount() && row == 0; ++r)
    if (Cell(r, 0) == "Second")
      for (int i = r + 1; i < grid.RowCount() && Cell(i, 0) != "P3"; ++i)
        if (Cell(i, 0) == T(759)) row = i;
  ASSERT_NE(row, 0);
  EXPECT_NEAR(Value(row, 1), 500, 1e-3);
  // The input summary shows the second's mix of all women of all ages, as it was entered, the third's by age
  // group (and need).
  Draw(219);
  std::vector<std::string> mixRows;
  for (int r = 1, in = 0; r < grid.RowCount(); ++r) {
    if (Cell(r, 0) == "Second" || Cell(r, 0) == "P3") in = Cell(r, 0) == "Second" ? 1 : 2;
    if (in != 0 && Cell(r, 0) == T(664)) {
      mixRows.push_back(Cell(r + 1, 0) + (in == 1 ? " " + Shown(r + 1, 1) : ""));
      in = 0;
    }
  }
  EXPECT_EQ(mixRows, (std::vector<std::string>{"    " + T(608) + " 20.0", "  15-19"}));

  // Two age groups of the acceptors: the second's all ages are not divided, and are not shown.
  SetVKChartOptions({});
  Draw(207, [](VK_TDisplayConfig& c) {
    c.SelectChartType(0);
    for (int a = 2; a <= 6; ++a) c.SelectItem(VK_dimAge, a, false);
  });
  ASSERT_EQ(chartControl.Data.Subsets(), 1);
  EXPECT_EQ(chartControl.Data.SubsetLabel(0), "P3");
  EXPECT_EQ(display->Note(), notProjected + "  " + T(5442) + " Second.");
  // Nor where the age groups are shown apart.
  SetVKChartOptions({});
  Draw(207, [](VK_TDisplayConfig& c) {
    c.SelectChartType(5);
    c.List(VK_dimAge).DisAg.Checked = true;
  });
  EXPECT_EQ(Cell(1, 0), "P3");
  EXPECT_EQ(display->Note(), notProjected + "  " + T(5442) + " Second.");
}

TEST_F(DrawTest, PrintCopyAndCopyAllGoToTheViewShown) {
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previousPrinter = SetGBGridPrinter(&printer);
  Draw(207, [](VK_TDisplayConfig& c) { c.SelectChartType(5); });
  display->Print();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].Header, T(760));
  EXPECT_EQ(printer.printed[0].Footer, "&D, &T, Page &P");
  // The description lines follow the table.
  const auto& printed = printer.printed[0].Cells;
  EXPECT_EQ(printed[printed.size() - 2][1], T(649) + " = " + T(595));
  display->CopyAll();
  EXPECT_NE(clipboard_.clipboard.text.find("2027"), std::string::npos);
  EXPECT_TRUE(chartView.calls.empty());

  // A chart prints and copies its picture, Copy all too.
  Draw(207, [](VK_TDisplayConfig& c) { c.SelectChartType(0); });
  display->Print();
  display->Copy();
  display->CopyAll();
  EXPECT_EQ(chartView.calls, (std::vector<std::string>{"print", "copy", "copy"}));
  EXPECT_EQ(printer.printed.size(), 1u);
  SetGBGridPrinter(previousPrinter);
}

}  // namespace
}  // namespace vkdisplaytest
