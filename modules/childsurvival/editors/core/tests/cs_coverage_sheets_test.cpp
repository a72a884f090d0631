// The coverage sheets: derived coverage, the rules between interventions, the falling-coverage question,
// the age groups a sheet holds, storing one coverage for all ages, the marks of missing values and the
// breastfeeding patterns.

#include <functional>

#include "modules/childsurvival/editors/core/cs_coverage_sheets.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

// A coverage sheet of group `group` (editor number `id`) for age group `age` of projection p.
struct Sheet {
  Sheet(int p, int age, int group, int id) { s.Create(age, group, id, grid, p, "", nullptr); }
  GridData grid;
  CS_TCoverageSheet s;
};

TEST_F(CSEditorsTest, OptionOneDerivesInterventionTwelveFromEleven) {
  const int p = NewCSProjection("A");
  CS_ByteSet option1;
  option1.Include(1);
  SetCSCalcCovFromInputs(p, option1);
  Sheet antenatal(p, 1, 2, 11);
  CS_TCoverageSheet& s = antenatal.s;
  ASSERT_TRUE(s.CalcCovSet.Contains(1));
  const int r11 = s.RowOf(11), r12 = s.RowOf(12);
  ASSERT_GT(r11, 0);
  ASSERT_GT(r12, 0);
  EXPECT_TRUE(s.LockedCells(r12, 1));  // derived
  EXPECT_FALSE(s.LockedCells(r11, 1));
  // The share is the band rule's at each edge (0.5 x 40, 0.8 x 75, 95) and moves smoothly between them.
  const struct {
    double c11, c12;
  } cases[] = {{30, 12.75}, {39.5, 19.601875}, {40, 20},   {74.5, 59.280714},
               {75, 60},    {94.5, 94.0275},   {95, 95.0}, {100, 100}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Type(s, r11, 3, c.c11));
    EXPECT_NEAR(s.GBReturnNumberRC(r12, 3), c.c12, 1e-4) << c.c11;
  }
  // Without the option, 12 takes its own entry and 11 is not entered.
  s.CalcCovSet.Clear();
  s.SetSSData();
  s.ReCalcGrid();
  EXPECT_FALSE(s.LockedCells(r12, 1));
  EXPECT_TRUE(s.LockedCells(r11, 1));
}

// A broken rule: the message (captioned with the module name, text 2303) and the cell that gets the focus.
struct RuleCase {
  const char* name;
  int age, group, id;
  std::vector<std::pair<int, double>> values;  // intervention, coverage in the first year
  std::function<std::string(int p)> message;   // empty: valid
  int focus;                                   // intervention whose row gets the focus
};

TEST_F(CSEditorsTest, RulesBetweenInterventions) {
  const int p = NewCSProjection("A");
  const RuleCase cases[] = {
      {"20 and 21 add up to 110",
       1,
       2,
       11,
       {{20, 60}, {21, 50}},
       [](int q) { return T(2165) + " '" + Name(q, 20) + "' + '" + Name(q, 21) + "' " + T(2164); },
       20},
      {"20 and 21 add up to 100", 1, 2, 11, {{20, 60}, {21, 40}}, {}, 0},
      {"clean birth practices below skilled attendance",
       1,
       3,
       12,
       {{24, 60}, {25, 50}},
       [](int q) { return "'" + Name(q, 25) + "' " + T(2166) + " '" + Name(q, 24) + "."; },
       25},
      {"the same pair for all ages", 0, 3, 12, {{24, 60}, {25, 59.995}}, {}, 0},
      {"the home water connection above the improved source",
       2,
       5,
       14,
       {{45, 40}, {46, 50}},
       [](int q) { return "'" + Name(q, 45) + "' " + T(2166) + " '" + Name(q, 46) + "."; },
       45},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(p, c.age, c.group, c.id);
    CS_TCoverageSheet& s = sheet.s;
    for (const auto& [iv, v] : c.values) ASSERT_TRUE(Type(s, s.RowOf(iv), 1, v));
    if (!c.message) {
      EXPECT_TRUE(s.Valid());
      continue;
    }
    presenter_->Expect(c.message(p), GB_ButtonFirst, false, T(2303));
    EXPECT_FALSE(s.Valid());
    EXPECT_EQ(s.Sheet->Row(), s.RowOf(c.focus));
    EXPECT_EQ(s.Sheet->Col(), 1);
  }
}

TEST_F(CSEditorsTest, FallingCoverageIsQuestionedWhileTheAlertIsOn) {
  const int p = NewCSProjection("A");
  SetGBUseDecCoverageAlert(true);
  Sheet sheet(p, 2, 5, 14);
  CS_TCoverageSheet& s = sheet.s;
  const int r = s.RowOf(47);
  for (int c = 1; c <= s.Years(); ++c) ASSERT_TRUE(Type(s, r, c, 50));
  ASSERT_TRUE(Type(s, r, 2, 80));
  ASSERT_TRUE(Type(s, r, 3, 60));
  EXPECT_TRUE(s.Valid());  // 50, 80, 60: never below the base year
  ASSERT_TRUE(Type(s, r, 2, 40));
  presenter_->Expect(T(2719), GB_ButtonFirst, false, T(2303));  // Yes: correct it
  EXPECT_FALSE(s.Valid());
  EXPECT_EQ(s.Sheet->Row(), r);
  EXPECT_EQ(s.Sheet->Col(), 2);
  presenter_->Expect(T(2719), GB_ButtonSecond, true, T(2303));  // No, and do not ask again
  EXPECT_TRUE(s.Valid());
  EXPECT_FALSE(GetGBUseDecCoverageAlert());
  EXPECT_TRUE(s.Valid());  // not asked any more
}

TEST_F(CSEditorsTest, AnotherAgeGroupAndBackKeepsWhatWasTyped) {
  const int p = NewCSProjection("A");
  Sheet sheet(p, 1, 5, 14);
  CS_TCoverageSheet& s = sheet.s;
  const int r = s.RowOf(47);
  const int base = GetCSCovBYIndex(p);
  SetCSCoverage(p, 47, 2, base + 4, 33);
  s.InitDataBuffer();
  ASSERT_TRUE(Type(s, r, 5, 71));
  s.AgeGroup = 2;
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(r, 5), 33);
  ASSERT_TRUE(Type(s, r, 5, 44));
  s.AgeGroup = 1;
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(r, 5), 71);
  s.GetSSData();
  EXPECT_EQ(GetCSCoverage(p, 47, 1, base + 4), 71);
  EXPECT_EQ(GetCSCoverage(p, 47, 2, base + 4), 44);
}

TEST_F(CSEditorsTest, OneCoverageForAllAgesReachesTheAgeGroupsItAppliesTo) {
  const int p = NewCSProjection("A");
  Sheet sheet(p, 0, 5, 14);
  CS_TCoverageSheet& s = sheet.s;
  const int r = s.RowOf(42);  // applies to all ages and to age groups 3 and 4
  for (int c = 1; c <= s.Years(); ++c) ASSERT_TRUE(Type(s, r, c, 70));
  s.GetSSData();
  const int y = GetCSFinalIndex(p);
  const double expected[] = {70, 0, 0, 70, 70, 0};
  for (int a = 0; a <= 5; ++a) EXPECT_EQ(GetCSCoverage(p, 42, a, y), expected[a]) << a;
}

TEST_F(CSEditorsTest, AMissingValueIsMarkedUntilAnotherIsEntered) {
  const int p = NewCSProjection("A");
  for (int y = 1; y <= GetCSFinalIndex(p); ++y) SetCSCoverage(p, 47, 1, y, 99.9);
  SetCSCoverageValid(p, 47, 1, false);
  Sheet sheet(p, 1, 5, 14);
  CS_TCoverageSheet& s = sheet.s;
  const int r = s.RowOf(47);
  EXPECT_EQ(s.Sheet->CellColor(r, 1), GB_clYellow);
  EXPECT_EQ(s.Sheet->Comment(r, 1), T(1762));
  ASSERT_TRUE(Type(s, r, 3, 50));
  EXPECT_EQ(s.Sheet->CellColor(r, 1), GB_clWhite);
  EXPECT_EQ(s.Sheet->Comment(r, 1), "");
}

TEST_F(CSEditorsTest, BreastfeedingPatternsAboveAHundredAreRefusedOnlyAsPrevalence) {
  const int p = NewCSProjection("A");
  GridData grid;
  CS_TBreastfeedPrevSheet s;
  s.Create(grid, p, 1, "", nullptr);
  ASSERT_TRUE(Type(s, 1, 2, 20));
  ASSERT_TRUE(Type(s, 2, 2, 30));
  ASSERT_TRUE(Type(s, 3, 2, 10));
  EXPECT_EQ(s.GBReturnNumberRC(4, 2), 40);
  EXPECT_EQ(s.GBReturnNumberRC(5, 2), 100);
  ASSERT_TRUE(Type(s, 1, 2, 50));
  ASSERT_TRUE(Type(s, 3, 2, 30));
  EXPECT_EQ(s.GBReturnNumberRC(4, 2), 0);
  EXPECT_EQ(s.GBReturnNumberRC(5, 2), 110);
  SetCScurrentlyEnteringBFImproveData(p, false);
  presenter_->Expect(T(1667), GB_ButtonFirst, false, T(1576));
  EXPECT_FALSE(s.Valid());
  SetCScurrentlyEnteringBFImproveData(p, true);
  EXPECT_TRUE(s.Valid());
  // Improvement entered: only the first year of the patterns stays open.
  s.HandleBFChange();
  EXPECT_FALSE(s.LockedCells(1, 1));
  EXPECT_TRUE(s.LockedCells(1, 2));
  s.GetSSData();
  EXPECT_EQ(GetCSBreastfeedPrev(p, 1, 1, GetCSCovBYIndex(p) + 1), 50);
}

}  // namespace
}  // namespace cseditorstest
