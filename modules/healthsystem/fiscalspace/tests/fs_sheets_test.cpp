// The fiscal-space input sheets and the editor models, headless.

#include <gtest/gtest.h>

#include "grid/grid_services.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/fiscalspace/fs_sheets.h"
#include "modules/healthsystem/fiscalspace/tests/fs_fixture.h"

namespace {

using fstest::FSTest;
using fstest::T;

class FSSheetsTest : public FSTest {
protected:
  void SetUp() override {
    FSTest::SetUp();
    NewFS(1, 2, 6);
    for (int t = 1; t <= FS_MaxYears; ++t) SetFSGDP(1, t, 1000.0 * t);
    SetFSGDP(1, 2, 5000);  // millions; 2 million people: 2500 per person
    SetFSGovTotRevenuePercGDP(1, 20);
    SetFSGovHlthExpPercTotGovExp(1, 10);
    SetFSExternalAidPercGDP(1, 2);
    SetFSPrivExpendPercGDP(1, 3);
    for (int s = 1; s <= 3; ++s) {
      SetFSScenarioName(1, s, "S" + std::to_string(s));
      SetFSDomestRevenPropGDP(1, s, 25);
      SetFSGovHlthExpPropGovExp(1, s, 12);
      SetFSIMFGDPAdjustment(1, s, 100);
      SetFSExternalAidMultiplier(1, s, 100);
      SetFSPrivExpendMultiplier(1, s, 100);
    }
    SetFSEditorSources(1, 2, {"WDI"});
  }
  GridData names_, baseline_, assumptions_;
};

TEST_F(FSSheetsTest, BaselineCellsFollowTheGDPAndThePercentages) {
  FS_TEditorModel m(1, names_, baseline_, assumptions_, nullptr);
  FS_TBaselineDataSheet& b = m.Baseline();
  struct Cell {
    int r, c;
    double v;
  } cells[] = {
      {2, 2, 2500}, {3, 1, 1000}, {3, 2, 500}, {4, 1, 100}, {4, 2, 50},  {6, 3, 2},
      {6, 1, 100},  {6, 2, 50},   {7, 1, 100}, {7, 2, 50},  {8, 1, 150}, {8, 2, 75},
  };
  for (const Cell& c : cells) EXPECT_DOUBLE_EQ(b.GBReturnNumberRC(c.r, c.c), c.v) << c.r << "," << c.c;
  EXPECT_EQ(b.SourceList, std::vector<std::string>{"WDI"});
  // A new GDP changes the amounts and per-capita values, not the percentages.
  b.GBSetNumberRC(2, 1, 10000);
  b.ReCalcGrid();
  EXPECT_DOUBLE_EQ(b.GBReturnNumberRC(3, 1), 2000);
  EXPECT_DOUBLE_EQ(b.GBReturnNumberRC(8, 2), 150);
  EXPECT_DOUBLE_EQ(b.GBReturnNumberRC(3, 3), 20);
  EXPECT_DOUBLE_EQ(b.GBReturnNumberRC(6, 3), 20 * 10 / 100.0);
  EXPECT_TRUE(b.LockedCells(6, 3));
  EXPECT_FALSE(b.LockedCells(2, 1));
  // Percentages above 100 are refused.
  b.GBSetNumberRC(7, 3, 101);
  EXPECT_FALSE(m.CanLeavePage(0));
}

// The GDP path (F = 2: 5000, 3000, 4000, ... as set up) follows a new base at the growth rates it had:
// from 5000 to 6000 every later year grows by a fifth, so the simplified form's GDP does not fall in its
// first year, and a base shown but not changed leaves the path exactly as it was.
TEST_F(FSSheetsTest, ANewBaseGDPCarriesThePathWithIt) {
  SetFSGDP(1, 3, 5500);
  SetFSGDP(1, 4, 6050.123456);
  FS_TEasyModel m(1, names_, baseline_, assumptions_, nullptr);
  ASSERT_TRUE(m.Calculate());
  EXPECT_EQ(GetFSGDP(1, 4), 6050.123456);  // the base unchanged: nothing moves
  m.Baseline().GBSetNumberRC(2, 1, 6000);
  ASSERT_TRUE(m.Calculate());
  const struct {
    int t;
    double gdp;
  } cases[] = {{1, 1000}, {2, 6000}, {3, 6600}, {4, 6050.123456 * 1.2}, {6, 7200}, {101, 121200}};
  for (const auto& c : cases) EXPECT_NEAR(GetFSGDP(1, c.t), c.gdp, 1e-9 * c.gdp) << c.t;
  EXPECT_NEAR(GetFSFinancialIndicData(1, 1, 1, 3), 6.6, 1e-12);
  EXPECT_GT(GetFSFinancialIndicData(1, 1, 1, 3), GetFSFinancialIndicData(1, 1, 1, 2));
  // Calculated again with the same base, the path stays.
  ASSERT_TRUE(m.Calculate());
  EXPECT_NEAR(GetFSGDP(1, 3), 6600, 1e-9);

  // A projection without GDP data: the base entered holds for every later year (no growth known).
  for (int t = 1; t <= FS_MaxYears; ++t) SetFSGDP(1, t, 0);
  SetFSBaseGDP(1, 2, 800);
  EXPECT_EQ(GetFSGDP(1, 1), 0);
  EXPECT_EQ(GetFSGDP(1, 3), 800);
  EXPECT_EQ(GetFSGDP(1, 101), 800);
}

TEST_F(FSSheetsTest, PagesNamesAndOk) {
  FS_TEditorModel m(1, names_, baseline_, assumptions_, nullptr);
  EXPECT_DOUBLE_EQ(m.Assumptions().GBReturnNumberRC(1, 1), 20);
  EXPECT_DOUBLE_EQ(m.Assumptions().GBReturnNumberRC(3, 1), 100);
  // A renamed scenario heads its column on the next page before anything is stored.
  m.Names().GBSetTextRC(2, 1, "High growth");
  m.Baseline().GBSetNumberRC(3, 3, 30);
  m.Baseline().ReCalcGrid();
  ASSERT_TRUE(m.CanLeavePage(0));
  m.EnterPage(1);
  EXPECT_EQ(assumptions_.Cell(0, 3), "High growth");
  EXPECT_EQ(assumptions_.Cell(0, 1), T(1283) + " (2011)");  // the baseline, of the base year named
  EXPECT_DOUBLE_EQ(m.Assumptions().GBReturnNumberRC(1, 1), 30);
  EXPECT_EQ(GetFSScenarioName(1, 2), "S2");
  // An empty name keeps the page and OK.
  m.Names().GBSetTextRC(3, 1, "");
  const size_t before = Shown().size();
  EXPECT_FALSE(m.CanLeavePage(0));
  EXPECT_FALSE(m.Accept(0));
  ASSERT_EQ(Shown().size(), before + 2);
  EXPECT_EQ(Shown().back(), T(3147) + " 3");
  EXPECT_EQ(GetFSGovTotRevenuePercGDP(1), 20);
  // OK stores every sheet.
  m.Names().GBSetTextRC(3, 1, "Low");
  m.Assumptions().GBSetNumberRC(3, 4, 95);
  ASSERT_TRUE(m.Accept(1));
  EXPECT_EQ(GetFSScenarioName(1, 2), "High growth");
  EXPECT_EQ(GetFSScenarioName(1, 3), "Low");
  EXPECT_EQ(GetFSGovTotRevenuePercGDP(1), 30);
  EXPECT_EQ(GetFSIMFGDPAdjustment(1, 3), 95);
}

// The assumptions take the ranges the data file keeps: shares 0..100, the GDP adjustment and the
// multipliers 0..10000 % of the baseline.
TEST_F(FSSheetsTest, AssumptionsAreKeptWithinTheirRanges) {
  struct Case {
    int r;
    double v;
    bool ok;
  } cases[] = {{1, 100, true},    {1, 100.5, false}, {2, -1, false}, {3, 10000, true},
               {3, 10001, false}, {4, -0.5, false},  {5, 0, true}};
  for (const Case& c : cases) {
    FS_TEditorModel m(1, names_, baseline_, assumptions_, nullptr);
    m.EnterPage(1);
    m.Assumptions().GBSetNumberRC(c.r, 3, c.v);
    EXPECT_EQ(m.CanLeavePage(1), c.ok) << c.r << " " << c.v;
  }
}

// A new projection has no scenario names: the columns of the names typed on the first page are as wide as
// those names and the numbers once the second page is entered (they stayed a few pixels wide).
TEST_F(FSSheetsTest, ScenarioColumnsTakeTheNamesTypedBeforeTheirPage) {
  for (int s = 1; s <= 3; ++s) SetFSScenarioName(1, s, "");
  SetFSIMFGDPAdjustment(1, 2, 115);
  FS_TEditorModel m(1, names_, baseline_, assumptions_, nullptr);
  const char* names[] = {"Baseline", "Low growth", "High growth and donor exit"};
  for (int s = 1; s <= 3; ++s) m.Names().GBSetTextRC(s, 1, names[s - 1]);
  ASSERT_TRUE(m.CanLeavePage(0));
  m.EnterPage(1);
  const GB_ITextMeasurer& tm = GetGBTextMeasurer();
  int total = 0;
  for (int c = 0; c <= 4; ++c) total += assumptions_.ColWidth(c);
  for (int s = 1; s <= 3; ++s) {
    EXPECT_GE(assumptions_.ColWidth(s + 1), tm.TextWidth(names[s - 1], false) / 3) << s;
    EXPECT_GE(assumptions_.ColWidth(s + 1), tm.TextWidth("10000.0", false)) << s;
  }
  EXPECT_GE(assumptions_.Width, total);
}

// A projection of a country without defaults starts with baselines and targets of 0. Baselines entered
// later carry the targets the planner has not set with them (so that spending keeps the baseline's share of
// the GDP instead of falling to 0 by the final year); a target the planner set stays where it was set.
TEST_F(FSSheetsTest, TargetsNotSetFollowABaselineEnteredLater) {
  country_ = 12;  // no economic indicators
  NewFS(2, 2, 6);
  ASSERT_EQ(GetFSGovTotRevenuePercGDP(2), 0);
  for (int s = 1; s <= 3; ++s) ASSERT_EQ(GetFSDomestRevenPropGDP(2, s), 0);
  GridData names, baseline, assumptions;
  {
    // Page 0 only: the GDP and the two percentages typed, OK.
    FS_TEditorModel m(2, names, baseline, assumptions, nullptr);
    ASSERT_TRUE(baseline.CommitEdit(2, 1, "500"));
    ASSERT_TRUE(baseline.CommitEdit(3, 3, "20"));
    ASSERT_TRUE(baseline.CommitEdit(4, 3, "10"));
    ASSERT_TRUE(m.Accept(0));
  }
  for (int s = 1; s <= 3; ++s) {
    EXPECT_DOUBLE_EQ(GetFSDomestRevenPropGDP(2, s), 20) << s;
    EXPECT_DOUBLE_EQ(GetFSGovHlthExpPropGovExp(2, s), 10) << s;
    EXPECT_FALSE(GetFSTargetSet(2, 1, s)) << s;
  }
  // Total health expenditure keeps its share of a GDP without growth: it does not fall.
  ASSERT_TRUE(FSCalcDriver(true));
  for (int s = 1; s <= 3; ++s)
    EXPECT_NEAR(GetFSFinancSpaceHealthIndicData(2, 1, 1, s, 6),
                GetFSFinancSpaceHealthIndicData(2, 1, 1, s, 2), 1e-9)
        << s;
  EXPECT_DOUBLE_EQ(GetFSFinancialIndicData(2, 5, 1, 6), 500 * 0.2 * 0.1);
  {
    // The planner sets High's revenue target on page 1; a new baseline typed on page 0 shows in the targets
    // not set as soon as page 1 is entered again.
    FS_TEditorModel m(2, names, baseline, assumptions, nullptr);
    m.EnterPage(1);
    ASSERT_TRUE(assumptions.CommitEdit(1, 4, "25"));
    ASSERT_TRUE(baseline.CommitEdit(3, 3, "22"));
    ASSERT_TRUE(baseline.CommitEdit(4, 3, "12"));
    m.EnterPage(1);
    EXPECT_DOUBLE_EQ(m.Assumptions().GBReturnNumberRC(1, 2), 22);
    EXPECT_DOUBLE_EQ(m.Assumptions().GBReturnNumberRC(1, 4), 25);
    EXPECT_DOUBLE_EQ(m.Assumptions().GBReturnNumberRC(2, 4), 12);
    ASSERT_TRUE(m.Accept(1));
  }
  const double revenue[] = {22, 22, 25};
  for (int s = 1; s <= 3; ++s) {
    EXPECT_DOUBLE_EQ(GetFSDomestRevenPropGDP(2, s), revenue[s - 1]) << s;
    EXPECT_DOUBLE_EQ(GetFSGovHlthExpPropGovExp(2, s), 12) << s;
    EXPECT_EQ(GetFSTargetSet(2, 1, s), s == 3) << s;
  }
  {
    // A target set at the baseline's own value stays there when the baseline moves on.
    FS_TEditorModel m(2, names, baseline, assumptions, nullptr);
    m.EnterPage(1);
    ASSERT_TRUE(assumptions.CommitEdit(2, 2, "12"));
    ASSERT_TRUE(baseline.CommitEdit(4, 3, "15"));
    ASSERT_TRUE(m.Accept(0));
  }
  const double share[] = {12, 15, 15};
  for (int s = 1; s <= 3; ++s) EXPECT_DOUBLE_EQ(GetFSGovHlthExpPropGovExp(2, s), share[s - 1]) << s;
  EXPECT_DOUBLE_EQ(GetFSDomestRevenPropGDP(2, 3), 25);
}

TEST_F(FSSheetsTest, SimplifiedFormCalculatesClosesAndRestores) {
  const TFSData before = FSData(1);
  {
    FS_TEasyModel m(1, names_, baseline_, assumptions_, nullptr);
    m.Names().GBSetTextRC(1, 1, "");
    EXPECT_FALSE(m.Calculate());
    EXPECT_EQ(qmCalcs_, 0);
    EXPECT_EQ(GetFSScenarioName(1, 1), "S1");
    m.Names().GBSetTextRC(1, 1, "Base");
    m.Assumptions().GBSetNumberRC(3, 2, 120);
    ASSERT_TRUE(m.Calculate());
    EXPECT_TRUE(GetFSProjectionValid(1));
    EXPECT_DOUBLE_EQ(GetFSFinancialIndicData(1, 1, 1, 6), 7.2);  // 6000 / 1000, 120 % in full
    EXPECT_DOUBLE_EQ(GetFSIMFGDPAdjustment(1, 1), 120);
    // Closed with the window's close box: the data as they were when the form opened.
    m.Restore();
    EXPECT_TRUE(FSData(1) == before);
  }
  FS_TEasyModel m(1, names_, baseline_, assumptions_, nullptr);
  m.Assumptions().GBSetNumberRC(5, 3, 80);
  ASSERT_TRUE(m.Close());
  EXPECT_TRUE(GetFSDataChanged(1));
  EXPECT_FALSE(GetFSProjectionValid(1));
  EXPECT_EQ(GetFSPrivExpendMultiplier(1, 2), 80);
}

}  // namespace
