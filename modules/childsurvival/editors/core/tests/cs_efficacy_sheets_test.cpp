// The efficacy sheets: rows listed for a cause, the limits of the two kinds, edits kept across causes and
// all written by OK, restoring one cause, and the post-neonatal tabs.

#include "modules/childsurvival/editors/core/cs_efficacy_sheets.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

// The first intervention row whose cells (r, c) and (r, c + 1) are free.
int FirstFreeRow(const CS_TEfficacySheet& s, int c = 1) {
  for (int r = 2; r <= s.GetMaxRow(); ++r)
    if (s.RowId[r] > 0 && !s.LockedCells(r, c) && !s.LockedCells(r, c + 1)) return r;
  return 0;
}

TEST_F(CSEditorsTest, EfficacyIsBelowOneTheSecondValueUpToOne) {
  const int p = NewCSProjection("A");
  GridData grid;
  CS_TNNEfficacySheet s;
  s.Create(grid, p, "", nullptr);
  s.SetShowAll(true);  // the fixture's list gives few interventions an efficacy
  const int r = FirstFreeRow(s);
  ASSERT_GT(r, 0);
  presenter_->Expect(s.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(Type(s, r, 1, 1.0));
  EXPECT_TRUE(Type(s, r, 1, 0.999));
  EXPECT_TRUE(Type(s, r, 2, 1.0));
}

TEST_F(CSEditorsTest, EditsOfEveryCauseAreKeptAcrossTabsAndWrittenByGetSSData) {
  const int p = NewCSProjection("A");
  GridData grid;
  CS_TNNEfficacySheet s;
  s.Create(grid, p, "", nullptr);
  s.SetShowAll(true);  // the fixture's list gives few interventions an efficacy
  const int r = FirstFreeRow(s);
  ASSERT_GT(r, 0);
  const int slot = s.RowId[r];
  grid.FocusCell(r, 1);
  ASSERT_TRUE(Type(s, r, 1, 0.123));
  EXPECT_EQ(grid.CellColor(r, 1), CS_clChanged);
  s.ChangeCause(1);  // cause 2
  ASSERT_TRUE(s.ShowAllItems);
  EXPECT_EQ(s.CauseOfDeath, 2);
  const int r2 = FirstFreeRow(s);
  ASSERT_GT(r2, 0);
  const int slot2 = s.RowId[r2];
  ASSERT_TRUE(Type(s, r2, 1, 0.456));
  s.ChangeCause(0);
  ASSERT_EQ(s.RowOf(slot), r);
  EXPECT_NEAR(s.GBReturnNumberRC(r, 1), 0.123, 1e-9);
  // Restoring cause 1 leaves cause 2's edit and every cell of cause 1 white.
  s.RestoreDefaults();
  EXPECT_NEAR(s.GBReturnNumberRC(r, 1), GetCSEfficacy(p, 1, 1, slot, 1, 1), 1e-5);
  for (int rr = 2; rr <= s.GetMaxRow(); ++rr)
    for (int c = 1; c <= 2; ++c) {
      if (!s.LockedCells(rr, c) && !grid.IsMerged(rr, 1)) {
        EXPECT_EQ(grid.CellColor(rr, c), GB_clWhite) << rr;
      }
    }
  const double set1 = GetCSEfficacy(p, 1, 1, slot2, 2, 1);
  s.GetSSData();
  EXPECT_NEAR(GetCSEfficacy(p, 2, 1, slot2, 2, 1), 0.456, 1e-9);
  EXPECT_EQ(GetCSEfficacy(p, 1, 1, slot2, 2, 1), set1) << "defaults untouched";
}

TEST_F(CSEditorsTest, PostNeonatalTabsEndWithCauseFifteenAndShowAllListsEveryIntervention) {
  const int p = NewCSProjection("A");
  GridData grid;
  CS_TPNNEfficacySheet s;
  s.Create(grid, p, "", nullptr);
  EXPECT_EQ(s.CauseOfDeath, 8);
  EXPECT_EQ(s.GetMaxCol(), 8);
  s.ChangeCause(static_cast<int>(s.Fam().tabCauses.size()) - 1);
  EXPECT_EQ(s.CauseOfDeath, 15);
  const int shown = s.GetMaxRow();
  s.SetShowAll(true);
  EXPECT_GE(s.GetMaxRow(), shown);
  int listed = 0;
  for (int r = 2; r <= s.GetMaxRow(); ++r)
    if (s.RowId[r] > 0) ++listed;
  int members = 0;
  for (int g = 1; g <= IV_NumGroups; ++g)
    for (int slot : IVData(p).Groups[g].GroupInterventions)
      if (IVData(p).Interventions[slot].ListSet.Contains(IV_ListPostNeoEfficacy)) ++members;
  EXPECT_EQ(listed, members);
  // Causes 14 and 16 are held but never shown: written back as stored.
  const double c14 = GetCSEfficacy(p, 2, 1, 1, 14, 3);
  s.GetSSData();
  EXPECT_EQ(GetCSEfficacy(p, 2, 1, 1, 14, 3), c14);
}

TEST_F(CSEditorsTest, WithoutShowAllOnlyEffectiveInterventionsAreListedExcludedOnesOnlyWithIt) {
  const int p = NewCSProjection("A");
  SetCSIPTpCBChecked(p, false);
  CS_ByteSet excluded;
  GetCSExcludedInterventions(p, excluded);
  int slot = 0;
  {
    GridData grid;
    CS_TNNEfficacySheet s;
    s.Create(grid, p, "", nullptr);
    s.ChangeCause(1);  // sepsis and pneumonia
    ASSERT_TRUE(s.HasRows());
    for (int r = 2; r <= s.GetMaxRow() && slot == 0; ++r)
      if (s.RowId[r] > 0) slot = s.RowId[r];
  }
  // An efficacy of 0 for the cause takes the intervention off the list, until show-all.
  SetCSEfficacy(p, 2, 1, slot, 2, 1, 0);
  GridData grid;
  CS_TNNEfficacySheet s;
  s.Create(grid, p, "", nullptr);
  s.ChangeCause(1);
  EXPECT_EQ(s.RowOf(slot), 0);
  s.SetShowAll(true);
  EXPECT_GT(s.RowOf(slot), 0);
  // IPTp (slot 15), excluded while its option is off: on the maternal sheet only with show-all, locked
  // and empty.
  ASSERT_TRUE(excluded.Contains(15));
  GridData mgrid;
  CS_TMatEfficacySheet m;
  m.Create(mgrid, p, "", nullptr);
  EXPECT_EQ(m.RowOf(15), 0);
  m.SetShowAll(true);
  const int r = m.RowOf(15);
  ASSERT_GT(r, 0);
  EXPECT_TRUE(m.LockedCells(r, 1) && m.LockedCells(r, 2));
  EXPECT_EQ(mgrid.Cell(r, 1), "");
}

}  // namespace
}  // namespace cseditorstest
