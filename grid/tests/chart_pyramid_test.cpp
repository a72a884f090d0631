// The population pyramid on recording halves: storing, scaling, the title, band colours, placement, the
// hot spot, and the percent pyramid; with the pie and 3-D wrappers' own rules.

#include "grid/chart_pyramid.h"

#include <gtest/gtest.h>

#include <numeric>

#include "framework/language.h"
#include "grid/chart_graph3d.h"
#include "grid/chart_pie.h"
#include "grid/tests/chart_test_support.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

// The pyramid tests drive one wrapper over two chart controls and a form that record what reaches
// them. Values go in through AddData or AddAgeGroupYear by half, year, subset and age group, all
// counted from 1; SetSubSetData then scales one stored year and puts it on a half, so a test reads
// the half's Data only after that call. The two controls, their views and the form are shared by
// the fixture, while each test builds its own wrapper, which is gone before they are. The pie, 3-D
// and print rectangle tests at the end need no fixture.
class PyramidTest : public ::testing::Test {
protected:
  // The dictionary's entries read as their own numbers, so an expected text such as "#313" names
  // the entry the wrapper must look up.
  PyramidTest() { LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str())); }
  ~PyramidTest() override { FreeStrFile(); }
  testsupport::TempDir dir;
  GB_TChartControl left, right;
  // The views are bound to the controls, so they must be declared after them: members are built in
  // this order and destroyed in reverse.
  RecordingChartView leftView{left}, rightView{right};
  RecordingPyramidForm form;
};

TEST_F(PyramidTest, CreateSetsUpBothHalves) {
  TStdPyrChart pyramid(left, right, form);
  EXPECT_EQ(pyramid.MainTitle, "Title");
  for (GB_TChartControl* c : {&left, &right}) {
    const ChartData& d = c->Data;
    EXPECT_EQ(d.PlottingMethod, GB_TPlottingMethod::Pyramid);
    EXPECT_EQ(d.Points(), 17);
    EXPECT_EQ(d.Subsets(), 2);
    // Points run from the oldest group at 0 down to the youngest at 16, in the order the bars
    // stand from top to bottom.
    EXPECT_EQ(d.PointLabel(0), "80+ ");
    EXPECT_EQ(d.PointLabel(16), "00-04");
    EXPECT_FALSE(d.ShowLegend);
    EXPECT_EQ(d.DataShadows, GB_TDataShadows::ThreeD);
    EXPECT_EQ(d.ManualScaleControlY, GB_TScaleControl::ManualMinAndMax);
    // Both ends of the scale are manual, so an empty pyramid still needs a top above 0; it starts
    // at 0.5.
    EXPECT_EQ(d.ManualMaxY, 0.5);
    ASSERT_EQ(d.Annotations.size(), 2u);
    EXPECT_EQ(d.Annotations[0].Text, "     #313");
    EXPECT_EQ(d.Annotations[0].Place, GB_TAnnotationPlace::InsideTopLeft);
    EXPECT_EQ(d.Annotations[1].Text, "#314     ");
    EXPECT_EQ(d.Annotations[1].Place, GB_TAnnotationPlace::InsideTopRight);
    EXPECT_TRUE(c->AllowDataHotSpots);
    EXPECT_FALSE(c->AutoPopup);
  }
}

TEST_F(PyramidTest, AddDataChecksItsBoundsAndClearDataEmptiesEveryYear) {
  TStdPyrChart pyramid(left, right, form);
  // Each call breaks one index only, in turn half 3, year 102, subset 0 and age group 18, so a
  // missing check can't hide behind another.
  EXPECT_THROW(pyramid.AddData(3, 1, 1, 1, 1), plat::ERangeError);
  EXPECT_THROW(pyramid.AddData(1, 102, 1, 1, 1), plat::ERangeError);
  EXPECT_THROW(pyramid.AddData(1, 1, 0, 1, 1), plat::ERangeError);
  EXPECT_THROW(pyramid.AddData(1, 1, 1, 18, 1), plat::ERangeError);
  // Values reach 50 * 17 = 850, which must come out as the largest value. Filling fifty years lets
  // the later sum show that clearing isn't limited to the year in use.
  for (int y = 1; y <= 50; ++y)
    for (int a = 1; a <= 17; ++a) pyramid.AddData(2, y, 2, a, static_cast<float>(y * a));
  EXPECT_EQ(pyramid.MaxDataPoint, 850);
  pyramid.YearIndex = 30;
  pyramid.ClearData();
  EXPECT_EQ(pyramid.MaxDataPoint, 0);
  EXPECT_EQ(pyramid.YearIndex, 1);
  // Nothing negative was stored, so values can't cancel out and a sum of 0 means that every cell
  // is 0.
  float sum = 0;
  for (size_t i = 0; i < pyramid.Data.Size(); ++i) sum += pyramid.Data.Data()[i];
  EXPECT_EQ(sum, 0);
}

TEST_F(PyramidTest, NumbersAreScaledAndTheScaleFollowsTheTitle) {
  TStdPyrChart pyramid(left, right, form);
  pyramid.SetMainTitle("Population");
  pyramid.BaseYear = 2000;
  pyramid.PyramidType = 2;
  // The largest value sets one divisor for both subsets: 2,500,000 gives 1e6, so the bars are 2.5
  // and, though 125,000 is below a million, 0.125. Year 3 counted from 2000 is 2002, and age group
  // 17 lands on point 16, as AddData keeps the caller's order.
  pyramid.AddData(1, 3, 1, 17, 2500000);
  pyramid.AddData(1, 3, 2, 1, 125000);
  pyramid.SetSubSetData(1, 3);
  EXPECT_EQ(pyramid.Divisor, 1e6f);
  EXPECT_EQ(pyramid.TScale, "#1500");
  EXPECT_EQ(form.title, "Population (#1500)");
  EXPECT_FLOAT_EQ(left.Data.Value(0, 16), 2.5f);
  EXPECT_FLOAT_EQ(left.Data.Value(1, 0), 0.125f);
  EXPECT_EQ(left.Data.MainTitle, "2002");
  EXPECT_DOUBLE_EQ(left.Data.ManualMaxY, 3.0);
  EXPECT_GT(leftView.redraws, 0);

  // Numbers below a thousand have no scale and no brackets after the title.
  pyramid.ClearData();
  // With 12 as the only value left, the bars are drawn undivided. The base year outlives
  // ClearData: year 1 still reads 2000.
  pyramid.AddData(2, 1, 1, 1, 12);
  pyramid.SetSubSetData(2, 1);
  EXPECT_EQ(pyramid.Divisor, 1);
  EXPECT_EQ(form.title, "Population");
  EXPECT_EQ(right.Data.MainTitle, "2000");
}

TEST_F(PyramidTest, PercentPyramidAddsUpToAHundredOverItsBars) {
  TStdPyrChart pyramid(left, right, form);
  pyramid.SetMainTitle("Population");
  pyramid.PyramidType = 1;
  std::array<std::array<double, 17>, 2> counts{};
  double total = 0;
  // The counts start with the youngest group and differ by age and subset: counts[0][0] is 18000,
  // counts[1][16] is 2000 + 37 + 256 = 2293. Reversed ages or swapped subsets would therefore
  // show.
  for (int s = 0; s < 2; ++s)
    for (int a = 0; a < 17; ++a) total += counts[s][a] = 1000.0 * (18 - a) + 37 * s + a * a;
  // The scaler of 1.7 must not touch percentages, or the bars would add up to 170.
  pyramid.AddAgeGroupYear(1, 5, counts, total, true, 1.7);
  pyramid.SetSubSetData(1, 5);
  EXPECT_EQ(form.title, "Population (#1552)");
  EXPECT_EQ(pyramid.Divisor, 1);
  double sum = 0;
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 17; ++p) sum += left.Data.Value(s, p);
  EXPECT_NEAR(sum, 100, 1e-4);
  // The youngest group stands at the bottom: point 16.
  EXPECT_NEAR(left.Data.Value(0, 16), 100 * counts[0][0] / total, 1e-4);
  // AddAgeGroupYear turns the ages round, unlike AddData: the last count, the oldest group, goes
  // to point 0.
  EXPECT_NEAR(left.Data.Value(1, 0), 100 * counts[1][16] / total, 1e-4);

  // A total of 0 gives 0; numbers take the scaler.
  pyramid.AddAgeGroupYear(2, 1, counts, 0, true);
  EXPECT_EQ(pyramid.Data(2, 1, 1, 17), 0);
  // The first count is stored under age group 17 as 18000 * 2 = 36000; the total plays no part
  // when percentages are off.
  pyramid.AddAgeGroupYear(2, 2, counts, total, false, 2);
  EXPECT_FLOAT_EQ(pyramid.Data(2, 2, 1, 17), static_cast<float>(2 * counts[0][0]));
}

TEST_F(PyramidTest, BandColoursMarkTheAgeGroupsInsideTheBounds) {
  TStdPyrChart pyramid(left, right, form);
  // Red is the lowest byte of a colour: 140 + 165 * 256 + 74 * 65536 = 4892044.
  const GB_TColor c1 = 4892044, c2 = 4342445;
  EXPECT_EQ(c1, GB_RGB(140, 165, 74));
  EXPECT_EQ(c2, GB_RGB(173, 66, 66));
  // The bounds 5 and 13 are point indexes, counted from the oldest group, and both belong to the
  // band.
  pyramid.SetColors(c1, c2, 5, 13);
  for (GB_TChartControl* c : {&left, &right})
    for (int s = 0; s < 2; ++s)
      for (int p = 0; p < 17; ++p) EXPECT_EQ(c->Data.BarColor(s, p), p >= 5 && p <= 13 ? c1 : c2) << p;
  EXPECT_EQ(left.Data.PointLabel(5), "55-59");
  EXPECT_EQ(left.Data.PointLabel(13), "15-19");
}

TEST_F(PyramidTest, ReSizePlacesTheHalvesSideBySideBelowTheTitle) {
  TStdPyrChart pyramid(left, right, form);
  // Half of 801 is 400.5, which rounds to the even 400. The title takes 35 off the top, leaving
  // 400 - 35 = 365 for the halves.
  pyramid.ReSize(0, 801, 0, 400);
  EXPECT_EQ(left.Left, 0);
  EXPECT_EQ(left.Top, 35);
  EXPECT_EQ(left.Width, 400);
  EXPECT_EQ(left.Height, 365);
  EXPECT_EQ(right.Left, 400);
  EXPECT_EQ(right.Top, 35);
  EXPECT_EQ(right.Width, 400);
  EXPECT_EQ(right.Height, 365);
  // The second argument is a width, not a right edge: 803 / 2 = 401.5, whereas (803 - 10) / 2
  // would be 396.5. The right half starts at 10 + 402 = 412.
  pyramid.ReSize(10, 803, 10, 500);
  EXPECT_EQ(left.Width, 402);  // 401.5 rounds to even
  EXPECT_EQ(right.Left, 412);
  EXPECT_EQ(right.Top, 45);
  EXPECT_GT(leftView.placements, 0);
}

TEST_F(PyramidTest, HotSpotOnTheRightHalfShowsItsYearAndSubtitle) {
  TStdPyrChart pyramid(left, right, form);
  pyramid.BaseYear = 1990;
  pyramid.PyramidType = 2;
  pyramid.SetSubSubtitle(1, "LEFTPRJ");
  pyramid.SetSubSubtitle(2, " RIGHTPRJ ");
  pyramid.AddData(1, 1, 1, 1, 10);
  pyramid.AddData(2, 11, 2, 3, 12.5f);
  pyramid.SetSubSetData(1, 1);
  pyramid.SetSubSetData(2, 11);
  // The hot spot counts from 0, AddData from 1: subset 1, point 2 is the 12.5 stored under subset
  // 2, age group 3. The dialog must trim the subtitle and take the year as 1990 + 11 - 1 = 2000.
  right.DataHotSpot(false, 1, 2);
  ASSERT_EQ(rightView.dialogs.size(), 1u);
  EXPECT_TRUE(leftView.dialogs.empty());
  const TChartValueDlg& d = rightView.dialogs[0];
  EXPECT_EQ(d.ProjectionLab, "#1437");
  EXPECT_EQ(d.IndicatorLab, "#388, #311");
  EXPECT_EQ(d.Projection, "RIGHTPRJ");
  EXPECT_EQ(d.Indicator, "70-74, #314");
  EXPECT_EQ(d.Year, "2000");
  // Numbers below a thousand carry no unit.
  EXPECT_EQ(d.Value, "12.50");

  // Type 1 shows percentages, so the same stored 10 now carries a percent sign as its unit. The
  // label "80+ " loses its trailing blank in the dialog.
  pyramid.PyramidType = 1;
  left.DataHotSpot(false, 0, 0);
  ASSERT_EQ(leftView.dialogs.size(), 1u);
  EXPECT_EQ(leftView.dialogs[0].Indicator, "80+, #313");
  EXPECT_EQ(leftView.dialogs[0].Value, "10 %");
  EXPECT_EQ(leftView.dialogs[0].Year, "1990");

  pyramid.PyramidType = 2;
  // This overwrites the 10. Only the next SetSubSetData puts the new value on the half, and the
  // dialog then shows the scaled 4.50 with its unit, not 4500.
  pyramid.AddData(1, 1, 1, 1, 4500);
  pyramid.SetSubSetData(1, 1);
  left.DataHotSpot(false, 0, 0);
  EXPECT_EQ(leftView.dialogs.back().Value, "4.50 #1499");
}

TEST_F(PyramidTest, ShowHidePrintAndCopyReachTheForm) {
  TStdPyrChart pyramid(left, right, form);
  pyramid.Hide();
  EXPECT_FALSE(left.Visible);
  EXPECT_FALSE(right.Visible);
  EXPECT_FALSE(form.titleVisible);
  EXPECT_FALSE(pyramid.Visible);
  pyramid.Show();
  EXPECT_TRUE(left.Visible && right.Visible && form.titleVisible && pyramid.Visible);
  pyramid.Print();
  pyramid.CopyClipBoard();
  // Two halves make one picture, so the form is asked once, not once per half.
  EXPECT_EQ(form.prints, 1);
  EXPECT_EQ(form.copies, 1);
  // The font option reaches the title above the halves as well as the halves.
  pyramid.SetFontName("DejaVu Serif", 1);
  EXPECT_EQ(form.titleFont, "DejaVu Serif");
  EXPECT_EQ(left.Data.MainTitleFont, "DejaVu Serif");
}

TEST(FormPicture, PrintedFromTwelvePercentAtThreeLetterHeightsInItsProportions) {
  // The left margin is 12% of 5000 = 600 and the top is 3 * 40 = 120. The same margin on the right
  // leaves 5000 - 2 * 600 = 3800, and 3800 * 500 / 1000 = 1900 keeps the proportions.
  const GB_TPrintRect r = GB_FormPicturePrintRect(5000, 40, 1000, 500);
  EXPECT_EQ(r.Left, 600);
  EXPECT_EQ(r.Top, 120);
  EXPECT_EQ(r.Width, 3800);
  EXPECT_EQ(r.Height, 1900);
}

TEST(PieChart, DefaultsGroupingAndSlices) {
  GB_TChartControl control;
  TStdPieChart pie(control);
  EXPECT_EQ(control.Data.Kind, GB_TChartKind::Pie);
  EXPECT_EQ(control.Data.DataPrecision, 0);
  EXPECT_EQ(control.Data.SubsetColor(0), GB_RGB(66, 115, 165));
  EXPECT_EQ(control.Data.SubsetColor(14), GB_RGB(173, 198, 132));
  // 7 is not taken and leaves the setting at 0, while the 5 further down is.
  pie.SetGroupingPercent(7);
  EXPECT_EQ(control.Data.GroupingPercent, 0);
  pie.SetGroupingPercent(0);
  EXPECT_EQ(control.Data.GroupingPercent, 0);
  pie.SetNumPoints(5);
  // The values add up to 100, so each is its own percentage. At a limit of 5 the points of 3 and 1
  // join in one last slice of 4, whose Point is -1 because it stands for no single point.
  const double values[] = {50, 30, 16, 3, 1};
  for (int p = 0; p < 5; ++p) pie.SetSubSetData(0, p, values[p]);
  EXPECT_EQ(GB_PieSlices(control.Data, 0).size(), 5u);
  pie.SetGroupingPercent(5);
  EXPECT_EQ(control.Data.GroupingPercent, 5);
  const auto slices = GB_PieSlices(control.Data, 0);
  ASSERT_EQ(slices.size(), 4u);
  EXPECT_EQ(slices[2].Point, 2);
  EXPECT_EQ(slices[3].Point, -1);
  EXPECT_NEAR(slices[3].Percent, 4, 1e-9);
  EXPECT_NEAR(slices[3].Value, 4, 1e-9);
  pie.SetCountry(3);
  EXPECT_EQ(pie.Country, 3);
}

TEST(Graph3D, SetupResetsToTheBarView) {
  GB_TChartControl control;
  // A title left from before shows that building the wrapper resets the control.
  control.Data.MainTitle = "old";
  TStd3DGraph graph(control);
  EXPECT_EQ(control.Data.Kind, GB_TChartKind::ThreeD);
  EXPECT_EQ(control.Data.MainTitle, "");
  EXPECT_EQ(control.Data.DegreeOfRotation, 314);
  EXPECT_EQ(control.Data.ViewingHeight, 15);
  EXPECT_EQ(control.Data.FontSize, GB_TFontSize::Small);
  EXPECT_FALSE(control.AutoPopup);
  graph.SetNumXItems(3);
  graph.SetNumZItems(2);
  // The z item comes first and the x item second, both from 0: z items are the chart's subsets and
  // x items its points.
  graph.SetData(1, 2, 42);
  graph.LabelXAxData(2, "x2");
  graph.LabelZAxData(1, "z1");
  EXPECT_EQ(control.Data.Value(1, 2), 42);
  EXPECT_EQ(control.Data.PointLabel(2), "x2");
  EXPECT_EQ(control.Data.SubsetLabel(1), "z1");
  // A second Setup must also drop the data, not only the look.
  graph.Setup();
  EXPECT_EQ(control.Data.Value(1, 2), 0);
}

}  // namespace
