// The numbers of the displays: indicator series, the neonatal rate, the pie block, the summary tables and
// the ranking table, on results written by the test.

#include "modules/childsurvival/displays/core/cs_display_values.h"
#include "modules/childsurvival/displays/core/cs_display_tables.h"
#include "modules/childsurvival/displays/core/tests/cs_display_fixture.h"
#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/demography/engine/qm_accessors.h"

namespace csdisplaytest {
namespace {

constexpr int kImpactBase = 11;  // 2010
constexpr int kFinal = 31;       // 2030

// The intervention slots of a list of the intervention list, in slot order.
std::vector<int> SlotsOfList(int list, bool withCoverage) {
  std::vector<int> slots;
  for (int s = 1; s <= CS_NumInterventions; ++s) {
    TIVRecord r;
    GetIVRec(1, s, r);
    if (r.ListSet.Contains(list) && (!withCoverage || !r.AttrSet.Contains(IV_AttrNoCoverage)))
      slots.push_back(s);
  }
  return slots;
}

struct Table {
  Table() { sheet.CreateTable(grid, 1, nullptr); }
  std::string Cell(int r, int c) const { return grid.Cell(r, c); }
  double Number(int r, int c) const { return sheet.GBReturnNumberRC(r, c); }
  int Rows() const { return sheet.GetMaxRow(); }
  // The row whose label is `label` (first from row `from`), 0 when none.
  int RowOf(const std::string& label, int from = 1) const {
    for (int r = from; r <= Rows(); ++r)
      if (grid.Cell(r, 0) == label) return r;
    return 0;
  }
  GridData grid;
  GB_TADVGrid sheet;
};

TEST_F(CSDisplayTest, IndicatorValuesFillTheAskedCellsOnly) {
  OpenProjections(2);
  for (int p = 1; p <= 2; ++p)
    for (int y = 1; y <= kFinal; ++y) {
      SetCSMatDeathsPrev(p, y, 10.0 * y + p);
      SetCSStuntingAfterInterventions(p, 3, y, 0.25);
      SetCSMatDeaths(p, y, 500 + y);
    }
  GB_TChartData v = MakeGBChartData();
  v.Fill(-1);
  // Child deaths and the ranking have no year series: zeros, and only where asked.
  for (int id : {1, 23}) {
    GetCSIndicatorValues(id, 1, 2, 0, v, 3, 5);
    EXPECT_EQ(v(1, 3), 0);
    EXPECT_EQ(v(2, 5), 0);
    EXPECT_EQ(v(1, 2), -1);
    EXPECT_EQ(v(1, 6), -1);
  }
  GetCSIndicatorValues(6, 2, 1, 0, v, 1, 3);  // projections backwards: nothing
  EXPECT_EQ(v(1, 1), -1);
  EXPECT_EQ(v(2, 2), -1);

  GetCSIndicatorValues(7, 1, 2, 0, v, kImpactBase, kFinal);
  EXPECT_EQ(v(1, kImpactBase), 0);
  EXPECT_FLOAT_EQ(v(2, kImpactBase + 1), 10);
  EXPECT_FLOAT_EQ(v(1, kFinal), 10.0f * (kFinal - kImpactBase));
  GetCSIndicatorValues(16, 1, 1, 3, v, 1, 2);
  EXPECT_FLOAT_EQ(v(1, 2), 25);
  // Births with growth restriction are held as a share of births and shown in percent, as their name says.
  SetCSIUGRResult(1, 2, 0.2);
  GetCSIndicatorValues(20, 1, 1, 0, v, 1, 2);
  EXPECT_FLOAT_EQ(v(1, 2), 20);
  GetCSIndicatorValues(6, 1, 1, 5, v, 4, 4);
  EXPECT_FLOAT_EQ(v(1, 4), 504);
  // The mortality rates do not depend on the age group.
  SetCSMR(1, 1, 7, 31.5);
  for (int age : {0, 4}) {
    GetCSIndicatorValues(12, 1, 1, age, v, 7, 7);
    EXPECT_FLOAT_EQ(v(1, 7), static_cast<float>(GetCSNeonatalMortRate(1, 7)));
    GetCSIndicatorValues(14, 1, 1, age, v, 7, 7);
    EXPECT_FLOAT_EQ(v(1, 7), static_cast<float>(CS_GetQMU5MR(1, 0, 7)));
  }
}

TEST_F(CSDisplayTest, TheNeonatalRateAddsTheNeonatalShareOfInfantAidsDeaths) {
  OpenProjections(1);
  SetQMAidsDeathsByAge(1, 5, 0, 1, 30);
  SetQMAidsDeathsByAge(1, 5, 0, 2, 20);
  SetQMBirths(1, 5, 0, 0, 10000);
  SetCSMR(1, 1, 5, 25);
  // 50 AIDS deaths x 0.016 per 10 thousand births = 0.08 per 1000 births.
  EXPECT_NEAR(GetCSNeonatalMortRate(1, 5), 25.08, 1e-9);
  // Without births there is no AIDS share to add, not a division by zero.
  SetQMBirths(1, 5, 0, 0, 0);
  EXPECT_EQ(GetCSNeonatalMortRate(1, 5), 25);
}

TEST_F(CSDisplayTest, ASummaryTableHasAColumnPerShownYearAndABlockPerProjection) {
  OpenProjections(2);
  for (int p = 1; p <= 2; ++p)
    for (int y = 1; y <= kFinal; ++y)
      for (int g = 0; g <= 5; ++g) {
        SetCSDeaths(p, g, y, 1000 * p + 10 * g + y);
        SetCSDeathsPrevented(p, g, y, y * (g + 1.0));
      }
  for (int a = 0; a <= 4; ++a) SetCSDeathsByYear(1, a, 6, 100 + a);
  Table t;
  std::string title;
  BuildCSSummaryTable(1, 11, 5, 1, t.sheet, title, 0, 0, 0, false);
  ASSERT_EQ(t.sheet.GetMaxCol(), 3);
  EXPECT_EQ(t.Cell(0, 1), "2000");
  EXPECT_EQ(t.Cell(0, 2), "2005");
  EXPECT_EQ(t.Cell(0, 3), "2010");
  ASSERT_EQ(t.Rows(), 8);
  EXPECT_EQ(t.Cell(1, 0), "A");
  EXPECT_TRUE(t.grid.IsMerged(1, 2));
  EXPECT_EQ(t.Cell(2, 0), "    " + T(1672));
  EXPECT_EQ(t.Cell(4, 0), "    " + T(2721));
  EXPECT_EQ(t.Number(3, 2), 1000 + 10 + 6);
  EXPECT_EQ(t.Number(4, 3), (1020 + 11) + (1030 + 11) + (1040 + 11) + (1050 + 11));
  EXPECT_EQ(t.Cell(5, 0), "B");
  EXPECT_EQ(t.Number(6, 1), 2000 + 1);

  // By single year of age.
  BuildCSSummaryTable(1, 11, 5, 1, t.sheet, title, 0, 0, 1, false);
  ASSERT_EQ(t.Rows(), 12);
  EXPECT_EQ(t.Cell(2, 0), "    " + GetCSAgeYearLabel(0));
  EXPECT_EQ(t.Number(6, 2), 104);
  EXPECT_FALSE(t.grid.IsMerged(2, 1));

  // Deaths prevented count from the impact base year, the post-neonatal row summing the differences.
  BuildCSSummaryTable(kImpactBase, kFinal, 10, 2, t.sheet, title, 0, 0, 0, false);
  ASSERT_EQ(t.sheet.GetMaxCol(), 3);
  EXPECT_EQ(t.Number(2, 1), 0);
  EXPECT_EQ(t.Number(2, 2), 10);
  EXPECT_EQ(t.Number(4, 3), 20 * (3 + 4 + 5 + 6));
}

TEST_F(CSDisplayTest, ThePostNeonatalRowOfATableIsTheSliceOfItsPie) {
  OpenProjections(1);
  for (int c = 1; c <= CS_NumCauses; ++c)
    for (int g = 0; g <= 5; ++g)
      for (int y = 1; y <= kFinal; ++y) {
        SetCSDeathsPreventedResults(1, c, g, y, c * 0.7 + g * g * 1.3 + y * 0.11);
        SetCSDeathsByCauseResults(1, c, g, y, 50 + c + g + y);
      }
  SetQMAidsDeathsByAge(1, 20, 0, 1, 40);
  SetQMAidsDeathsByAge(1, 20, 2, 2, 5);
  const CS_PCalcPiResult pie = NewCSCalcPiResult();
  Table t;
  std::string title;
  for (int id : {3, 4}) {
    SCOPED_TRACE(id);
    GetCSPieValues(id, 1, 1, *pie, 2, kImpactBase, kFinal);
    BuildCSSummaryTable(kImpactBase, kFinal, 1, id, t.sheet, title, 0, 2, 0, false);
    ASSERT_EQ(t.Rows(), 1 + CS_NumCauses);
    for (int c = 1; c <= CS_NumCauses; ++c) {
      EXPECT_EQ(t.Cell(1 + c, 0), "    " + GetCSCauseName(c));
      // The table keeps five decimals.
      for (int y : {kImpactBase + 1, 20, kFinal})
        EXPECT_NEAR(t.Number(1 + c, y - kImpactBase + 1), (*pie)(1, c, y), 1e-5);
    }
  }
  // Deaths prevented of cause 2, post-neonatal: the four groups' increases since the impact base year.
  EXPECT_NEAR((*pie)(1, 2, 20), 4 * 0.11 * (20 - kImpactBase), 1e-9);
  // The AIDS deaths are the demography's: 0.57 + 0.4 of age 0, and ages 1 to 4.
  GetCSPieValues(3, 1, 1, *pie, 2, 20, 20);
  EXPECT_NEAR((*pie)(1, CS_AIDSCause, 20), 0.97 * 40 + 5, 1e-9);
  EXPECT_EQ((*pie)(1, 17, 20), 0);
}

TEST_F(CSDisplayTest, InterventionTablesListWhatChangedOrEverythingWithShowAll) {
  OpenProjections(1);
  const std::vector<int> listed = SlotsOfList(IV_ListRankCoverage, true);
  ASSERT_GE(listed.size(), 3u);
  // Coverage constant from the impact base year on, but for the first slot, which rises and prevents
  // deaths; the second changes without preventing any, the third prevents some without changing.
  for (int s = 1; s <= CS_NumInterventions; ++s)
    for (int y = kImpactBase; y <= kFinal; ++y) SetCSCoverage(1, s, 0, y, 40);
  const int rising = listed[0], idle = listed[1], unchanged = listed[2];
  SetCSCoverage(1, rising, 0, kFinal, 60);
  SetCSCoverage(1, idle, 0, kFinal, 70);
  for (int y = kImpactBase; y <= kFinal; ++y) {
    SetCSDeathsPrevByInter(1, rising, 0, y, 3.0 * (y - kImpactBase) + 7);
    SetCSDeathsPrevByInter(1, unchanged, 0, y, 5.0 * (y - kImpactBase));
  }
  TIVRecord rec;
  GetIVRec(1, rising, rec);
  TIVGroupRecord group;
  GetIVGroupRec(1, rec.GroupID, group);

  Table t;
  std::string title;
  BuildCSSummaryTable(kImpactBase, kFinal, 10, 5, t.sheet, title, 0, 0, 0, false);
  ASSERT_EQ(t.Rows(), 3);
  EXPECT_EQ(t.Cell(2, 0), T(group.StringID));
  EXPECT_TRUE(t.grid.IsMerged(2, 1));
  EXPECT_EQ(t.Cell(3, 0), "    " + T(rec.StringID));
  EXPECT_EQ(t.Number(3, 1), 0);
  EXPECT_EQ(t.Number(3, 3), 60);

  // Show all: every intervention of the list under its group, zeros included; no empty group.
  BuildCSSummaryTable(kImpactBase, kFinal, 10, 5, t.sheet, title, 0, 0, 0, true);
  const std::vector<int> all = SlotsOfList(IV_ListRankCoverage, false);
  int groups = 0;
  for (int g = 1; g <= IV_NumGroups; ++g) {
    GetIVGroupRec(1, g, group);
    bool any = false;
    for (int s : group.GroupInterventions) {
      GetIVRec(1, s, rec);
      any = any || rec.ListSet.Contains(IV_ListRankCoverage);
    }
    groups += any ? 1 : 0;
  }
  EXPECT_EQ(t.Rows(), 1 + groups + static_cast<int>(all.size()));
  GetIVRec(1, unchanged, rec);
  const int r = t.RowOf("    " + T(rec.StringID));
  ASSERT_GT(r, 0);
  EXPECT_EQ(t.Number(r, 3), 100);
  GetIVRec(1, idle, rec);
  EXPECT_GT(t.RowOf("    " + T(rec.StringID)), 0);
}

TEST_F(CSDisplayTest, TheRankingTableRunsItsSumAndEndsWithTheTotal) {
  OpenProjections(1);
  Table t;
  // No ranking: the total row is row 1.
  BuildCSRedMortIntervTable(1, t.sheet);
  ASSERT_EQ(t.Rows(), 1);
  EXPECT_EQ(t.Cell(1, 0), T(1526));
  EXPECT_EQ(t.Cell(0, 0), T(112));
  EXPECT_EQ(t.Cell(0, 4), T(2098));
  EXPECT_TRUE(t.sheet.LockedCells(1, 1));

  const std::vector<int> withCoverage = SlotsOfList(IV_ListRankCoverage, true);
  int noCoverage = 0;
  for (int s = 1; s <= CS_NumInterventions && noCoverage == 0; ++s) {
    TIVRecord r;
    GetIVRec(1, s, r);
    if (r.AttrSet.Contains(IV_AttrNoCoverage)) noCoverage = s;
  }
  ASSERT_GT(noCoverage, 0);
  const int a = withCoverage[0];
  SetCSredMortByIntervSortedIDs(1, 1, static_cast<uint8_t>(a));
  SetCSredMortByIntervSortedIDs(1, 2, static_cast<uint8_t>(noCoverage));
  SetCSredMortByIntervSortedIDs(1, 3, CS_RankingEnd);
  SetCSredMortByIntervSortedIDs(1, 4, static_cast<uint8_t>(withCoverage[1]));  // after the end: not read
  for (int k = 1; k <= 3; ++k) {
    SetCSredMortByIntervResults(1, k, a, 10.0 * k);
    SetCSredMortByIntervResults(1, k, noCoverage, 1.0 * k);
  }
  BuildCSRedMortIntervTable(1, t.sheet);
  ASSERT_EQ(t.Rows(), 3);
  EXPECT_EQ(t.Cell(1, 0), CSInterventionName(1, a));
  EXPECT_EQ(t.Number(1, 1), 10);
  EXPECT_EQ(t.Number(1, 3), 20);
  EXPECT_EQ(t.Cell(2, 1), "");
  EXPECT_TRUE(t.sheet.LockedCells(2, 1));
  EXPECT_EQ(t.grid.Comment(2, 1), T(2331));
  EXPECT_EQ(t.Number(2, 3), 22);
  EXPECT_EQ(t.Number(3, 2), 22);
  EXPECT_EQ(t.Number(3, 4), 33);
  EXPECT_EQ(t.Cell(3, 3), "");
  EXPECT_EQ(CSRankedInterventions(1), (std::vector<int>{a, noCoverage}));
}

}  // namespace
}  // namespace csdisplaytest
