// The PMTCT displays without widgets: the Display submenu, the configuration dialog (remembered choices,
// chart type by position, refused spans), the table and chart of an indicator over the years, and the pie
// of the cost breakdown with its years and projections.

#include "modules/aidsimpact/pmtct/displays/core/mt_display.h"
#include "framework/language.h"
#include "grid/chart_pie.h"
#include "grid/chart_std.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"
#include "testsupport/test_env.h"

namespace mtdisplaytest {
namespace {

using qmmoduletest::T;

class MTDisplayTest : public zrmoduletest::ZRModuleTest {
protected:
  void SetUp() override {
    ZRModuleTest::SetUp();
    // The display dialog's own message is numbered beyond the default dictionary's texts.
    LoadStrFile(testsupport::WriteNumberedDictionary(ProgramDir()));
  }
  // Projections named by letters over 2000..2020, each result variable k of year index y set to
  // 1000 p + 10 y + k / 100 (so every value says where it was read).
  void Open(int count) {
    const char* names[] = {"A", "B", "C"};
    for (int p = 1; p <= count; ++p) {
      ASSERT_EQ(NewProjection(names[p - 1], 2000, 2020, {GB_ModAIDSImpact, GB_ModPMTCT}), p);
      for (int y = 1; y <= 101; ++y)
        for (int k = 1; k <= 27; ++k) SetMTCalcVar(p, y, k, static_cast<float>(Value(p, y, k)));
    }
  }
  static double Value(int p, int y, int k) { return 1000.0 * p + 10 * y + k / 100.0; }

  // The display of indicator id drawn with the dialog's choices.
  MT_TDisplay& Draw(int id, const MT_TDisplayChoice& choice) {
    table_ = std::make_unique<GB_TADVGrid>();
    table_->CreateTable(grid_, 1, &form_);
    display_ = std::make_unique<MT_TDisplay>(id, chart_, *table_);
    display_->Draw(choice);
    return *display_;
  }
  static MT_TDisplayChoice Table(int first, int final, int interval, bool scale = false) {
    MT_TDisplayChoice c;
    c.ChartType = MT_ctTable;
    c.FirstYear = first;
    c.FinalYear = final;
    c.Interval = interval;
    c.ScaleValues = scale;
    return c;
  }

  GB_TChartControl control_;
  TStdchart chart_{control_};
  GridData grid_;
  GB_TSimpleSheetForm form_{"Display"};
  std::unique_ptr<GB_TADVGrid> table_;
  std::unique_ptr<MT_TDisplay> display_;
};

TEST_F(MTDisplayTest, TheMenuHoldsTheTwentyIndicatorsInTableOrder) {
  const std::vector<MT_TDisplayMenuItem> items = MTDisplayMenuItems();
  std::vector<int> ids;
  for (const MT_TDisplayMenuItem& i : items) ids.push_back(i.IndId);
  EXPECT_EQ(ids, (std::vector<int>{1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27}));
  EXPECT_EQ(items[1].Caption, T(1060));
  EXPECT_EQ(items[19].Caption, T(1078));
  for (int id : ids) EXPECT_EQ(MTIsPieDisplay(id), id == 27) << id;
}

TEST_F(MTDisplayTest, TheDialogRemembersItsChoicesAndReadsTheChartTypeByPosition) {
  Open(1);
  MT_TDisplayConfig first(5);
  EXPECT_EQ(first.Caption, T(1534) + " - " + T(1064));
  ASSERT_EQ(first.FinalYears.Count(), 21);
  EXPECT_EQ(first.FirstYears.ItemIndex, 0);
  EXPECT_EQ(first.FinalYears.ItemIndex, 20);  // the first dialog starts at the last year
  EXPECT_EQ(first.ChartTypes.ItemIndex, 0);
  EXPECT_FALSE(first.ScaleValues.Enabled);
  EXPECT_TRUE(first.ChartTable.Enabled);

  // Each position gives its own type, whatever the captions say.
  const int types[6][2] = {{MT_ctLine, 2}, {MT_ctBar, 2},  {MT_ctBar, 3},
                           {MT_ctHBar, 2}, {MT_ctHBar, 3}, {MT_ctTable, 2}};
  for (int item = 0; item < 6; ++item) {
    MT_TDisplayConfig c(5);
    c.ChartTypes.Items.assign(6, "");
    c.SelectChartType(item);
    EXPECT_EQ(c.ScaleValues.Enabled, item == 5) << item;
    EXPECT_EQ(c.ChartTable.Enabled, item <= 2) << item;
    ASSERT_TRUE(c.Accept());
    EXPECT_EQ(c.Choice.ChartType, types[item][0]) << item;
    EXPECT_EQ(c.Choice.Dim, types[item][1]) << item;
  }

  MT_TDisplayConfig chosen(5);
  chosen.Intervals.ItemIndex = 1;
  chosen.FirstYears.ItemIndex = 2;
  chosen.FinalYears.ItemIndex = 12;
  chosen.ScaleValues.Checked = true;
  ASSERT_TRUE(chosen.Accept());
  EXPECT_EQ(chosen.Choice.Interval, 5);
  EXPECT_EQ(chosen.Choice.FirstYear, 2002);
  EXPECT_EQ(chosen.Choice.FinalYear, 2012);
  EXPECT_TRUE(chosen.Choice.ScaleValues);
  MT_TDisplayConfig later(7);
  EXPECT_EQ(later.ChartTypes.ItemIndex, 5);
  EXPECT_EQ(later.Intervals.ItemIndex, 1);
  EXPECT_EQ(later.FinalYears.ItemIndex, 12);
  EXPECT_TRUE(later.ScaleValues.Checked);
  EXPECT_EQ(later.FirstYears.ItemIndex, 0);
}

TEST_F(MTDisplayTest, AFinalYearBeforeTheFirstIsRefused) {
  Open(1);
  MT_TDisplayConfig c(5);
  c.FirstYears.ItemIndex = 10;
  c.FinalYears.ItemIndex = 9;
  presenter_->Expect(T(4631), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(c.Accept());
  MT_TChartOptions o;
  GetMTChartOptions(o);
  EXPECT_EQ(o.FinalYear, -1);
  // A single year is a span.
  c.FinalYears.ItemIndex = 10;
  EXPECT_TRUE(c.Accept());
  // The display refuses such a span too, before reading a value.
  EXPECT_THROW(Draw(5, Table(2010, 2009, 1)), plat::EError);
}

TEST_F(MTDisplayTest, ATableShowsEveryIntervalthYearOfEachProjection) {
  Open(2);
  // Interval 5 over 21 years: years 1, 6, 11, 16 and 21.
  MT_TDisplay& d = Draw(5, Table(2000, 2020, 5));
  EXPECT_EQ(d.View(), MT_TDisplayView::Table);
  ASSERT_EQ(table_->GetMaxRow(), 5);
  ASSERT_EQ(table_->GetMaxCol(), 3);  // two projections and their difference
  EXPECT_EQ(grid_.Cell(0, 1), "A");
  EXPECT_EQ(grid_.Cell(0, 2), "B");
  EXPECT_EQ(grid_.Cell(0, 3), T(1497));
  for (int r = 1; r <= 5; ++r) {
    const int y = 1 + 5 * (r - 1);
    EXPECT_EQ(grid_.Cell(r, 0), std::to_string(1999 + y));
    for (int p = 1; p <= 2; ++p) EXPECT_NEAR(table_->GBReturnNumberRC(r, p), Value(p, y, 5), 1e-3) << r;
  }
  EXPECT_EQ(table_->RDec(1, 1), 0);
  EXPECT_EQ(d.Caption(), T(1064));

  // A later first year starts the values there: 2003 is year index 4.
  Draw(5, Table(2003, 2005, 1));
  EXPECT_NEAR(table_->GBReturnNumberRC(1, 1), Value(1, 4, 5), 1e-3);
  EXPECT_EQ(table_->GetMaxRow(), 3);
}

TEST_F(MTDisplayTest, OnlyTwoProjectionsGetADifferenceColumn) {
  for (int n : {1, 3}) {
    Open(n);
    Draw(5, Table(2000, 2020, 10));
    EXPECT_EQ(table_->GetMaxCol(), n) << n;
    EXPECT_EQ(table_->GetMaxRow(), 3) << n;  // years 1, 11 and 21
    CloseAllProjections();
  }
}

TEST_F(MTDisplayTest, DecimalsFollowTheIndicatorUnlessValuesAreScaled) {
  Open(1);
  for (int id : {10, 11}) {
    Draw(id, Table(2000, 2010, 1));
    EXPECT_EQ(table_->RDec(1, 1), id == 10 ? 2 : 0) << id;
  }
  // Scaled: thousands, two decimals, the scale text in the caption.
  MT_TDisplay& d = Draw(11, Table(2000, 2010, 1, true));
  EXPECT_EQ(table_->RDec(1, 1), 2);
  EXPECT_EQ(d.Caption(), T(1070) + " " + T(1499));
  EXPECT_NEAR(table_->GBReturnNumberRC(1, 1), Value(1, 1, 11) / 1000, 1e-5);
}

TEST_F(MTDisplayTest, AChartHoldsOneSeriesPerProjectionInTheUnitOfItsLargestValue) {
  Open(2);
  MT_TDisplayChoice c = Table(2000, 2020, 10);
  c.ChartType = MT_ctBar;
  c.Dim = 3;
  MT_TDisplay& d = Draw(2, c);
  EXPECT_EQ(d.View(), MT_TDisplayView::Chart);
  const ChartData& data = control_.Data;
  ASSERT_EQ(data.Subsets(), 2);
  ASSERT_EQ(data.Points(), 3);
  EXPECT_EQ(data.SubsetLabel(1), "B");
  EXPECT_EQ(data.PointLabel(2), "2020");
  EXPECT_EQ(data.MainTitle, T(1061));
  EXPECT_EQ(data.YAxisLabel, T(1499));
  EXPECT_NEAR(data.Value(1, 2), Value(2, 21, 2) / 1000, 1e-4);

  const std::vector<std::string> notes = d.PrintNotes();
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_EQ(notes[0], T(343) + " = A");
  EXPECT_EQ(notes[4], T(344) + " = B");
}

class MTPieTest : public MTDisplayTest {
protected:
  // Every input on the way to treatment and every context input above 0 in every year, the programme
  // area's births among them.
  static void RunProgramme(int p) {
    for (int y = 1; y <= 101; ++y)
      for (int v : {1, 2, 3, 7, 8, 9, 10, 27, 28, 29, 30, 31, 32, 33}) SetMTSTDInputVar(p, y, v, 50);
  }
  // The label of input v, as the notes name it.
  static std::string Label(int v) {
    std::string label;
    GetMTInputName(1, v, label);
    return label;
  }
  MT_TPieDisplay& Pie() {
    pie_ = std::make_unique<MT_TPieDisplay>(27, pieChart_);
    return *pie_;
  }
  double Slice(int c) const { return pieControl_.Data.Value(0, c - 1); }

  GB_TChartControl pieControl_;
  TStdPieChart pieChart_{pieControl_};
  std::unique_ptr<MT_TPieDisplay> pie_;
};

TEST_F(MTPieTest, ThePieOpensAtTheLastYearOfTheFirstProjectionAndStopsAtTheEnds) {
  Open(2);
  MT_TPieDisplay& pie = Pie();
  EXPECT_EQ(pie.NumGroups(), 7);
  EXPECT_EQ(pie.CurProj(), 1);
  EXPECT_EQ(pie.CurYear(), 21);
  EXPECT_EQ(pieControl_.Data.MainTitle, T(1078) + " 2020");
  ASSERT_EQ(pieControl_.Data.Points(), 7);
  EXPECT_EQ(pieControl_.Data.PointLabel(4), T(979));
  for (int c = 1; c <= 7; ++c) EXPECT_NEAR(Slice(c), Value(1, 21, 19 + c), 1e-3) << c;
  EXPECT_EQ(pie.ProjectionTitles(), (std::vector<std::string>{"A", "B"}));

  EXPECT_FALSE(pie.Next());
  EXPECT_EQ(pie.CurYear(), 21);
  for (int t = 20; t >= 1; --t) ASSERT_TRUE(pie.Prev());
  EXPECT_FALSE(pie.Prev());
  EXPECT_EQ(pieControl_.Data.MainTitle, T(1078) + " 2000");
  ASSERT_TRUE(pie.Next());
  // The second projection keeps the year.
  pie.SelectProjection(1);
  EXPECT_EQ(pie.CurProj(), 2);
  EXPECT_EQ(pie.CurYear(), 2);
  EXPECT_NEAR(Slice(3), Value(2, 2, 22), 1e-3);
  EXPECT_EQ(pieControl_.Data.MainTitle, T(1078) + " 2001");
}

// The pie used to read the results at the calendar year where a year index is due; its PMTCT years are
// read at the year index of the shared years, wherever they start.
TEST_F(MTPieTest, ThePieReadsTheYearIndexOfItsPMTCTYears) {
  Open(2);
  // Projection 2's PMTCT data cover 2005..2012: position 1 is year index 6.
  SetMTFirstYear(2, 2005);
  SetMTFinalYear(2, 2012);
  SetMTFinalIndex(2, 8);
  MT_TPieDisplay& pie = Pie();
  EXPECT_NEAR(pie.Value(2, 1, 1), Value(2, 6, 20), 1e-3);
  EXPECT_NEAR(pie.Value(2, 7, 8), Value(2, 13, 26), 1e-3);
  // Fewer years: the pie moves to that projection's last year.
  pie.SelectProjection(1);
  EXPECT_EQ(pie.CurYear(), 8);
  EXPECT_EQ(pieControl_.Data.MainTitle, T(1078) + " 2012");
  EXPECT_FALSE(pie.Next());
  pie.SelectProjection(0);
  EXPECT_EQ(pie.CurYear(), 8);
  EXPECT_EQ(pieControl_.Data.MainTitle, T(1078) + " 2007");
}

// Where the displays show zeros they say why: a projection without an epidemic (as the country tables make
// it), a programme area without births (the default of a new projection) in every year shown, and, under
// the pie, a year without costs. Nothing is said where the values have none of these reasons.
TEST_F(MTPieTest, WhereTheValuesAreZeroTheDisplaysSayWhy) {
  Open(2);
  for (int p = 1; p <= 2; ++p) RunProgramme(p);
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), T(4977));
  EXPECT_EQ(Pie().Note(), T(4977));
  QMData(2).HIV(5, 3, 2) = 10;
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), "");  // one projection of the two holds HIV
  MT_TPieDisplay& pie = Pie();
  EXPECT_EQ(pie.Note(), T(4977));  // the pie shows projection 1
  pie.SelectProjection(1);
  EXPECT_EQ(pie.Note(), "");

  // Projection B's programme area has births in 2002 only.
  for (int y = 1; y <= 21; ++y) SetMTSTDInputVar(2, y, MT_ProgrammeAreaInput, y == 3 ? 40 : 0);
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), "");
  EXPECT_EQ(Draw(2, Table(2003, 2020, 1)).Note(), "B: " + T(5090));
  QMData(1).HIV(5, 3, 2) = 10;
  SetMTSTDInputVar(1, 21, MT_ProgrammeAreaInput, 0);
  EXPECT_EQ(Draw(2, Table(2019, 2020, 1)).Note(), "B: " + T(5090));  // A has births in 2019
  EXPECT_EQ(Draw(2, Table(2020, 2020, 1)).Note(), "A, B: " + T(5090));

  // The pie speaks of the year it shows: 2020 of B has no programme area; 2002 has one, and costs.
  MT_TPieDisplay& costs = Pie();
  costs.SelectProjection(1);
  EXPECT_EQ(costs.Note(), "B: " + T(5090));
  while (costs.CurYear() > 3) costs.Prev();
  EXPECT_EQ(costs.Note(), "");
  // A year whose seven cost groups are all 0.
  for (int k = 20; k <= 26; ++k) SetMTCalcVar(2, 3, k, 0);
  MT_TPieDisplay& none = Pie();
  none.SelectProjection(1);
  while (none.CurYear() > 3) none.Prev();
  EXPECT_EQ(none.Note(), T(5091));
}

// A programme area with births whose programme treats nobody: the display names, for each projection, the
// inputs on the way to treatment that are 0 in every year shown, with the editor of each (a new
// projection's clinics offering the programme, women returning for their results and counselled after the
// test, and, among the context inputs, antenatal care), and the other context inputs still 0 as in a new
// projection. An input above 0 in some year shown is not named; the pie names the context inputs of its
// year, antenatal care among them. Each projection is named by its title, as the pie's list of projections
// names it, not by its file name: in the notes, the table's column and the chart's legend.
TEST_F(MTPieTest, AProgrammeThatTreatsNobodyNamesTheInputsThatAreStill0) {
  Open(2);
  GB_TPrjFileRec file;
  GetGBPrjFile(1, file);
  file.Name = "Kenya 2020";  // saved as A.PJN
  SetGBPrjFile(1, file);
  QMData(1).HIV(5, 3, 2) = 10;
  RunProgramme(2);
  for (int y = 1; y <= 21; ++y) SetMTSTDInputVar(1, y, MT_ProgrammeAreaInput, 100);
  const std::string context =
      Label(29) + ", " + Label(30) + ", " + Label(31) + ", " + Label(32) + ", " + Label(33);
  const std::string contextNote = "Kenya 2020: " + T(5147) + " " + context + " " + T(5149) + ".";
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), "Kenya 2020: " + T(5146) + " " + Label(1) + ", " +
                                                      Label(7) + ", " + Label(8) + " " + T(5148) + "; " +
                                                      Label(28) + " " + T(5149) + ".  " + contextNote);
  EXPECT_EQ(grid_.Cell(0, 1), "Kenya 2020");
  MT_TDisplayChoice chart = Table(2000, 2020, 1);
  chart.ChartType = MT_ctLine;
  Draw(2, chart);
  EXPECT_EQ(control_.Data.SubsetLabel(0), "Kenya 2020");
  EXPECT_EQ(Pie().ProjectionTitles().front(), "Kenya 2020");
  EXPECT_EQ(Pie().Note(), "Kenya 2020: " + T(5147) + " " + Label(28) + ", " + context + " " + T(5149) + ".");
  for (int y = 1; y <= 21; ++y) SetMTSTDInputVar(1, y, MT_ProgrammeAreaInput, 0);
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), "Kenya 2020: " + T(5090));
  for (int y = 1; y <= 21; ++y) SetMTSTDInputVar(1, y, MT_ProgrammeAreaInput, 100);

  // Clinics offer the programme up to 2010 and women attend antenatal care from 2015 on.
  for (int y = 1; y <= 11; ++y) SetMTSTDInputVar(1, y, 1, 80);
  for (int y = 16; y <= 21; ++y) SetMTSTDInputVar(1, y, 28, 90);
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), "Kenya 2020: " + T(5146) + " " + Label(7) + ", " +
                                                      Label(8) + " " + T(5148) + ".  " + contextNote);
  EXPECT_EQ(Draw(2, Table(2011, 2014, 1)).Note(), "Kenya 2020: " + T(5146) + " " + Label(1) + ", " +
                                                      Label(7) + ", " + Label(8) + " " + T(5148) + "; " +
                                                      Label(28) + " " + T(5149) + ".  " + contextNote);
  // Everything entered but the caesarean sections, which are 0 up to 2019: named only over years without.
  RunProgramme(1);
  for (int y = 1; y <= 20; ++y) SetMTSTDInputVar(1, y, 29, 0);
  EXPECT_EQ(Draw(2, Table(2000, 2020, 1)).Note(), "");
  EXPECT_EQ(Draw(2, Table(2000, 2019, 1)).Note(),
            "Kenya 2020: " + T(5147) + " " + Label(29) + " " + T(5149) + ".");
  MT_TPieDisplay& pie = Pie();
  EXPECT_EQ(pie.Note(), "");
  pie.Prev();
  EXPECT_EQ(pie.Note(), "Kenya 2020: " + T(5147) + " " + Label(29) + " " + T(5149) + ".");
  // An epidemic that starts in the first year is said of the projection by its title as well.
  QMData(1).PrevIncID = 0;
  QMData(1).AdultPrevalence[1] = 2;
  const std::string epidemic = Draw(2, Table(2000, 2020, 1)).Note();
  EXPECT_EQ(epidemic.rfind("Kenya 2020: " + T(5089), 0), 0u) << epidemic;
}

}  // namespace
}  // namespace mtdisplaytest
