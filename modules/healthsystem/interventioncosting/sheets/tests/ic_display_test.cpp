// The intervention-costing displays without widgets: the checks before a display opens, the configuration,
// the summary table with its group rows, the drugs and staff tables and the bar chart by group.

#include "modules/healthsystem/interventioncosting/sheets/ic_display.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "grid/grid_data.h"
#include "grid/grid_services.h"
#include "modules/healthsystem/interventioncosting/sheets/ic_sheets.h"
#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"

namespace {

using oqtest::T;

class ICDisplayTest : public ictest::ICTest {
protected:
  void SetUp() override {
    ICTest::SetUp();
    MakeProjection(1, 1, 6);  // 2010..2015
    SetOQEnteredOXAConfig(1, true);
    SetOQProgramArea(1, 1);
    SetGBFinalProj(1);
  }
  void Use(int p, std::initializer_list<int> slots) {
    Activate(p, slots);
    for (int n : slots) SetOQIntervProgArea(p, n, 1);
  }
  int RowOf(const GB_TADVGrid& s, int n) const {
    for (int r = 1; r <= s.GetMaxRow(); ++r)
      if (s.RowId[r] == n) return r;
    ADD_FAILURE() << "no row for " << n;
    return 0;
  }
  // Cases covered of slot n: level l in year index t holds n * 100 + l * 10 + t.
  void Fill(int p, int n) {
    for (int l = 1; l <= 4; ++l)
      for (int t = 1; t <= 21; ++t) {
        SetICNumCasesCovered(p, n, l, t, n * 100 + l * 10 + t);
        SetICDrugSupplyCosts(p, n, l, t, n * 100 + l * 10 + t);
      }
  }
  static double Sum(int n, int t) { return 4 * (n * 100 + t) + 100; }
};

TEST_F(ICDisplayTest, ProjectionsThatCannotBeShownTogetherStopTheMenu) {
  MakeProjection(2, 1, 6);
  SetGBFinalProj(2);
  const struct {
    int y0, y1;
    bool entered, byCountry;
    std::string msg;
  } cases[] = {{1, 6, true, false, ""},
               {1, 6, false, false, ""},  // the click asks for the configuration first
               {1, 7, true, false, T(3129)},
               {2, 6, true, false, T(3129)},
               {1, 6, true, true, T(3131)}};
  for (const auto& c : cases) {
    SetOQFirstYrOXAIndex(2, static_cast<uint8_t>(c.y0));
    SetOQFinalYrCostingIndex(2, static_cast<uint8_t>(c.y1));
    SetOQEnteredOXAConfig(2, c.entered);
    SetOQAnalysisByCountry(2, GetOQAnalysisByCountry(1) != c.byCountry);
    EXPECT_EQ(ICDisplayCheck(), c.msg) << c.y0 << c.y1 << c.entered << c.byCountry;
  }
  // A stopped click shows its message and opens nothing, before any calculation.
  SetICProjectionValid(1, false);
  bool opened = false;
  EXPECT_FALSE(ICMenuClick(1, [&](int) { opened = true; }));
  EXPECT_FALSE(opened);
  EXPECT_FALSE(GetICProjectionValid(1));
  EXPECT_EQ(Shown().back(), T(3131));
  // A projection without the core's configuration: said as information, before anything else.
  SetOQEnteredOXAConfig(2, false);
  EXPECT_FALSE(ICMenuClick(1, [&](int) { opened = true; }));
  EXPECT_FALSE(opened);
  EXPECT_EQ(Shown().back(), T(2969) + " " + GetGBPrjName(2) + ".");
  EXPECT_EQ(presenter_->Shown().back().Caption, T(1494));
}

TEST_F(ICDisplayTest, MenuClickCalculatesThenOpens) {
  Use(1, {12});
  qmValid = true;
  int opened = 0;
  EXPECT_TRUE(ICMenuClick(4, [&](int id) { opened = id; }));
  EXPECT_EQ(opened, 4);
  EXPECT_TRUE(GetICProjectionValid(1));
}

TEST_F(ICDisplayTest, FirstConfigurationSpansTheCostingYearsWithBarsFirst) {
  for (int ind = 1; ind <= 8; ++ind) {
    SetICChartOptDefaults();
    TICCnModel m(ind);
    EXPECT_EQ(m.chartOptRec.firstYr, 2010) << ind;
    EXPECT_EQ(m.chartOptRec.finalYr, 2015) << ind;
    EXPECT_EQ(m.FirstYears.front(), 2010);
    EXPECT_EQ(m.FinalYears.back(), 2015);
    if (ind <= 4) {
      EXPECT_EQ(m.ChartTypeItems, (std::vector<std::string>{T(1519), T(1520), T(1524)}));
      EXPECT_EQ(m.chartOptRec.chartType, IC_ctBar);
      EXPECT_EQ(m.chartOptRec.dim, 2);
    } else {
      EXPECT_EQ(m.ChartTypeItems, std::vector<std::string>{T(1524)});
      EXPECT_EQ(m.chartOptRec.chartType, IC_ctTable);
    }
    EXPECT_EQ(m.LevelVisible, ind <= 5 || ind == 7) << ind;
  }
  TICCnModel m(5);
  ASSERT_EQ(m.Levels.size(), 5u);
  EXPECT_EQ(m.Levels[4], T(2606));

  // 3-D bars, a later first year: the final year follows, and OK keeps the choice for the next display.
  TICCnModel c(3);
  c.ChartTypeClicked(1);
  EXPECT_EQ(c.chartOptRec.chartType, IC_ctBar3D);
  EXPECT_EQ(c.chartOptRec.dim, 3);
  EXPECT_TRUE(c.ChartTableVisible);
  c.FinalYearChanged(2012);
  c.FirstYearChanged(2013);
  EXPECT_EQ(c.FinalYears.front(), 2013);
  EXPECT_EQ(c.chartOptRec.finalYr, 2015);
  c.Accept();
  TICCnModel next(1);
  EXPECT_EQ(next.ChartTypeItem, 1);
  EXPECT_EQ(next.chartOptRec.firstYr, 2013);
}

TEST_F(ICDisplayTest, ProjectionBeyondTheOpenOnesFallsBackToTheFirst) {
  IC_TChartOptRec o;
  GetICChartOptions(o);
  o.currProj = 2;
  SetICChartOptions(o);
  TICCnModel m(1);
  EXPECT_EQ(m.chartOptRec.currProj, 1);
  EXPECT_EQ(m.Projections.size(), 1u);
}

TEST_F(ICDisplayTest, SummaryTableSumsGroupsWithoutGroupFour) {
  Use(1, {12, 39, 60});  // groups 2, 4 and 7
  for (int n : {12, 39, 60}) Fill(1, n);
  IC_TChartOptRec o;
  o.currProj = 1;
  o.firstYr = 2011;
  o.finalYr = 2013;
  o.delivChanLev = IC_AllLevels;
  GridData g;
  IC_TIntervSummarySheet s;
  s.Create(g, 1, o, nullptr);
  ASSERT_EQ(s.GetMaxCol(), 3);
  std::string h;
  s.GBGetTextRC(0, 1, h);
  EXPECT_EQ(h, "2011");
  const int R = s.LastIntervRow();
  ASSERT_EQ(s.GetMaxRow(), R + 8);
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 12), 1), Sum(12, 2));
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 39), 1), Sum(39, 2));  // listed
  // Group rows 1, 2, 3, 5, 6, 7 and the total.
  EXPECT_EQ(s.GBReturnNumberRC(R + 2, 1), 0);
  EXPECT_EQ(s.GBReturnNumberRC(R + 3, 1), Sum(12, 2));
  EXPECT_EQ(s.GBReturnNumberRC(R + 7, 3), Sum(60, 4));
  EXPECT_EQ(s.GBReturnNumberRC(R + 8, 2), Sum(12, 3) + Sum(60, 3));
  EXPECT_TRUE(s.LockedCells(R + 8, 3));

  // One level; another projection's options refill the same sheet.
  o.delivChanLev = 2;
  o.finalYr = 2011;
  s.Refill(o);
  EXPECT_EQ(s.GetMaxCol(), 1);
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 12), 1), 12 * 100 + 20 + 2);

  // The page's projection box: the same sheet refilled from projection 2's results.
  MakeProjection(2, 1, 6);
  SetOQProgramArea(2, 1);
  Use(2, {12});
  SetICNumCasesCovered(2, 12, 2, 2, 4242);
  o.currProj = 2;
  s.Refill(o);
  EXPECT_EQ(s.Proj, 2);
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 12), 1), 4242);
  o.currProj = 1;

  // Indicators 7 and 8: the interventions only.
  GridData g8;
  IC_TIntervSummarySheet s8;
  SetICTotHospitalBedDays(1, 60, 2, 5);
  s8.Create(g8, 8, o, nullptr);
  EXPECT_EQ(s8.GetMaxRow(), s8.LastIntervRow());
  EXPECT_EQ(s8.GBReturnNumberRC(RowOf(s8, 60), 1), 5);
}

// A summary refilled in another language (or for another program area) fits its names again: the label
// column made for the first names cut the longer ones (in French, to their last word). A long name takes
// more lines rather than the width of several years: every line of it fits the column and the row holds
// them all.
TEST_F(ICDisplayTest, ARefilledSummaryFitsItsNamesAgain) {
  Use(1, {12});
  IC_TChartOptRec o;
  o.currProj = 1;
  o.firstYr = 2011;
  o.finalYr = 2012;
  o.delivChanLev = IC_AllLevels;
  GridData g;
  IC_TIntervSummarySheet s;
  s.Create(g, 3, o, nullptr);
  const int row = RowOf(s, 12);
  TIVRecord rec;
  GetIVRec(1, 12, rec);
  // The same dictionary with the intervention's name many times as long.
  const std::string longName =
      "Prise en charge de la grossesse extra-utérine et de ses complications (complète)";
  std::string text = "\xEF\xBB\xBF";
  for (int n = 0; n < 6000; ++n) text += (n == rec.StringID ? longName : "#" + std::to_string(n)) + "\r\n";
  const std::string other = folders_->ProgramDir() + "/FRENCH.DCT";
  std::ofstream(other, std::ios::binary) << text;
  ASSERT_TRUE(LoadStrFile(other));
  s.Refill(o);
  ASSERT_EQ(g.Cell(row, 0), longName);
  const int indent = s.IndentRowText[row].On ? s.IndentRowText[row].XOffset : GB_TCellAlignment().XOffset;
  const GB_ITextMeasurer& m = GetGBTextMeasurer();
  const std::vector<std::string> lines = GBWrappedLines(longName, g.ColWidth(0) - indent - 2, false, m);
  ASSERT_GT(lines.size(), 1u);
  EXPECT_LT(g.ColWidth(0), m.TextWidth(longName, false));
  for (const std::string& line : lines) EXPECT_LE(m.TextWidth(line, false) + indent, g.ColWidth(0)) << line;
  EXPECT_GE(g.RowHeight(row), static_cast<int>(lines.size()) * m.LineHeight());
  ASSERT_TRUE(LoadStrFile(testsupport::WriteNumberedDictionary(folders_->ProgramDir())));
}

// Intervention 3 shows the sum of its methods 4, 5 and 6 (group 1); the group total, the grand total and
// the chart count the methods once.
TEST_F(ICDisplayTest, TheSumInterventionIsNotCountedAgainInTheTotals) {
  Use(1, {3, 4, 5});
  for (int n : {4, 5}) Fill(1, n);
  for (int l = 1; l <= 4; ++l)
    for (int t = 1; t <= 21; ++t)
      SetICDrugSupplyCosts(1, 3, l, t, GetICDrugSupplyCosts(1, 4, l, t) + GetICDrugSupplyCosts(1, 5, l, t));
  IC_TChartOptRec o;
  o.currProj = 1;
  o.firstYr = 2011;
  o.finalYr = 2011;
  o.delivChanLev = IC_AllLevels;
  GridData g;
  IC_TIntervSummarySheet s;
  s.Create(g, 3, o, nullptr);
  const int R = s.LastIntervRow();
  EXPECT_EQ(s.GBReturnNumberRC(RowOf(s, 3), 1), Sum(4, 2) + Sum(5, 2));
  EXPECT_EQ(s.GBReturnNumberRC(R + 2, 1), Sum(4, 2) + Sum(5, 2));  // group 1
  EXPECT_EQ(s.GBReturnNumberRC(R + 8, 1), Sum(4, 2) + Sum(5, 2));  // total

  GB_TChartControl control;
  TStdchart chart(control);
  ICDrawChart(chart, 3, o, ICChartTitle(3, o));
  EXPECT_EQ(control.Data.Value(0, 0), static_cast<float>(Sum(4, 2) + Sum(5, 2)));
}

TEST_F(ICDisplayTest, DrugsAndStaffTables) {
  TICData& d = ICData(1);
  for (int l = 1; l <= 4; ++l) d.totDrugsReq(185, l, 3) = l;
  SetICTotStaffTimeReq(1, 12, 3, 77);
  IC_TChartOptRec o;
  o.currProj = 1;
  o.firstYr = 2012;
  o.finalYr = 2013;
  o.delivChanLev = IC_AllLevels;
  GridData g;
  GB_TADVGrid t;
  t.CreateTable(g, 1, nullptr);
  FillICDrugsTable(t, o);
  EXPECT_EQ(t.GetMaxRow(), 185);
  EXPECT_EQ(t.GetMaxCol(), 2);
  EXPECT_EQ(t.GBReturnNumberRC(185, 1), 10);
  std::string label;
  t.GetRowText(185, label);
  EXPECT_EQ(label, d.ingredients[185].name);
  o.delivChanLev = 3;
  FillICDrugsTable(t, o);
  EXPECT_EQ(t.GBReturnNumberRC(185, 1), 3);
  FillICStaffTimeTable(t, o);
  EXPECT_EQ(t.GetMaxRow(), 12);
  EXPECT_EQ(t.GBReturnNumberRC(12, 1), 77);
  // The staff time's unit heads the staff types: minutes.
  EXPECT_EQ(g.Cell(0, 0), T(5283));
}

TEST_F(ICDisplayTest, ChartHasOneSubsetPerShownGroup) {
  Use(1, {12, 39, 60});
  for (int n : {12, 39, 60}) Fill(1, n);
  IC_TChartOptRec o;
  o.currProj = 1;
  o.chartType = IC_ctBar;
  o.firstYr = 2012;
  o.finalYr = 2012;
  o.delivChanLev = 1;
  GB_TChartControl control;
  TStdchart chart(control);
  const std::string title = ICChartTitle(3, o);
  EXPECT_EQ(title, T(2586) + " " + T(2627) + " - " + GetDelivChanLevelName(1));
  ICDrawChart(chart, 3, o, title);
  const ChartData& d = control.Data;
  EXPECT_EQ(d.Subsets(), 6);
  EXPECT_EQ(d.Points(), 1);
  EXPECT_EQ(d.PointLabel(0), "2012");
  EXPECT_EQ(d.YAxisLabel, "$");
  EXPECT_EQ(d.Value(1, 0), 12 * 100 + 10 + 3);  // group 2
  EXPECT_EQ(d.Value(5, 0), 60 * 100 + 10 + 3);  // group 7
  float all = 0;
  for (int s = 0; s < 6; ++s) all += d.Value(s, 0);
  EXPECT_EQ(all, 1213 + 6013);  // group 4 nowhere
  EXPECT_EQ(d.SubsetLabel(3), GetIVGroupName(1, 0, 5));

  // Both case charts say what they count in the dictionary's words.
  for (int ind : {2, 1}) {
    ICDrawChart(chart, ind, o, ICChartTitle(ind, o));
    EXPECT_EQ(control.Data.YAxisLabel, T(5284)) << ind;
  }

  const TChartValueDlg v = ICChartValueDialog(d, 5, 0);
  EXPECT_EQ(v.ProjectionLab, T(3128) + ":");
  EXPECT_EQ(v.Projection, GetIVGroupName(1, 0, 7));
  EXPECT_EQ(v.Year, "2012");
  EXPECT_EQ(v.Value, "6013");
}

// A page of one level says which: the drugs and the visits of the community level (the first choice) hold
// no hospital medicine or visit, and read as the country's otherwise.
TEST_F(ICDisplayTest, CaptionsNameTheLevel) {
  IC_TChartOptRec o;
  o.delivChanLev = IC_AllLevels;
  EXPECT_EQ(ICDisplayCaption(1, o), T(2584) + " " + T(2220));
  EXPECT_EQ(ICDisplayCaption(5, o), T(2971) + " " + T(2220));
  o.delivChanLev = 2;
  EXPECT_EQ(ICDisplayCaption(2, o), T(2585) + " - " + GetDelivChanLevelName(2));
  o.delivChanLev = 1;
  EXPECT_EQ(ICDisplayCaption(5, o), T(2971) + " - " + GetDelivChanLevelName(1));
  EXPECT_EQ(ICDisplayCaption(7, o), T(2973) + " - " + GetDelivChanLevelName(1));
  // Staff time and bed days are not by level.
  EXPECT_EQ(ICDisplayCaption(6, o), T(2972));
  EXPECT_EQ(ICDisplayCaption(8, o), T(2974));
  EXPECT_EQ(ICChartTitle(6, o), "");
}

// The English names of the table-only indicators say what their tables hold (drugs and supplies for the
// ingredient table, staff time for the staff table, ...).
TEST_F(ICDisplayTest, EnglishIndicatorNamesSayWhatTheirTablesHold) {
  std::map<int, std::string> english;
  std::ifstream in(std::string(HALVORIN_SOURCE_DIR) + "/data/lang/english.tsv");
  ASSERT_TRUE(in);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) english[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
  }
  const struct {
    int indID;
    const char* word;
  } cases[] = {{1, "cases"},      {3, "cost"},   {5, "Drugs and supplies"},
               {6, "Staff time"}, {7, "visits"}, {8, "bed days"}};
  for (const auto& c : cases) {
    std::string name;
    GetICIndicatorName(c.indID, name);  // "#n" with the numbered dictionary
    ASSERT_EQ(name.front(), '#');
    const std::string text = english[std::stoi(name.substr(1))];
    EXPECT_NE(text.find(c.word), std::string::npos) << c.indID << ": " << text;
  }
}

}  // namespace
