// The coverage editor: pages and age tabs that cannot be left while invalid, the options, the breastfeeding
// entry mode stored only by a successful OK, and what OK stores.

#include "modules/childsurvival/editors/core/cs_coverage_editor.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

using E = CS_TCoverageEditor;

TEST_F(CSEditorsTest, ARefusedOKStoresNoEntryModeAndCancelKeepsNone) {
  const int p = NewCSProjection("A");
  SetCSEnterBFImproveData(p, false);
  const std::vector<double> before = AllCoverage(p);
  {
    E e(p);
    EXPECT_EQ(e.Caption, T(1677) + " - A");
    EXPECT_EQ(e.BFEntryMode, 0);
    e.SetBFEntryMode(1);
    EXPECT_TRUE(GetCScurrentlyEnteringBFImproveData(p));
    // A value out of its limits on the page in front (as a paste of text would leave it).
    const int r = e.PericonSheet.RowOf(7);
    e.PericonSheet.Sheet->SetCell(r, 1, "150");
    presenter_->Expect(e.PericonSheet.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
    EXPECT_FALSE(e.OkClose());
    EXPECT_FALSE(GetCSEnterBFImproveData(p));
    presenter_->Expect(T(1496), GB_ButtonFirst, false, T(1508));
    EXPECT_TRUE(e.CancelClose());
  }
  EXPECT_FALSE(GetCSEnterBFImproveData(p));
  EXPECT_FALSE(GetCScurrentlyEnteringBFImproveData(p));
  EXPECT_EQ(AllCoverage(p), before);
}

TEST_F(CSEditorsTest, OKStoresEverySheetTheOptionsAndTheEntryMode) {
  const int p = NewCSProjection("A");
  SetCSStuntingMatrixYN(p, 0);
  const int y = GetCSCovBYIndex(p);
  E e(p);
  EXPECT_FALSE(e.StuntingPageVisible);
  EXPECT_TRUE(e.Options[1] && e.Options[2] && e.Options[3]);
  EXPECT_TRUE(Type(e.PrevSheet, e.PrevSheet.RowOf(47), 1, 66));
  e.SetOption(2, false);
  e.SetBFEntryMode(1);
  e.StuntingSheet.GBSetNumberRC(1, 1, 12.5);  // the hidden page's sheet still stores
  ASSERT_TRUE(e.OkClose());
  EXPECT_EQ(GetCSCoverage(p, 47, 1, y), 66);
  EXPECT_TRUE(GetCSEnterBFImproveData(p));
  const CS_ByteSet options = GetCSCalcCovFromInputs(p);
  EXPECT_TRUE(options.Contains(1) && !options.Contains(2) && options.Contains(3));
  EXPECT_EQ(GetCSStunting(p, 1, y), 12.5);
}

TEST_F(CSEditorsTest, AnOptionLocksAndFillsItsDerivedRowsAndFreesItsInputs) {
  const int p = NewCSProjection("A");
  E e(p);
  CS_TCoverageSheet& s = e.BirthSheet;
  const int input = s.RowOf(24), derived = s.RowOf(26);
  EXPECT_FALSE(s.LockedCells(input, 1));
  EXPECT_TRUE(s.LockedCells(derived, 1));
  ASSERT_TRUE(Type(s, input, 1, 60));
  // 60 x 0.57: the multiplier runs from 0.5 at 50 to 0.8 at 95.
  EXPECT_NEAR(s.GBReturnNumberRC(derived, 1), 34, 1e-9);
  e.SetOption(2, false);
  EXPECT_TRUE(s.LockedCells(input, 1));
  EXPECT_FALSE(s.LockedCells(derived, 1));
  e.SetOption(2, true);
  EXPECT_FALSE(s.LockedCells(input, 1));
  EXPECT_TRUE(s.LockedCells(derived, 1));
}

TEST_F(CSEditorsTest, AgeTabsBringEveryPageToTheirAgeGroupAndAreRefusedWhileInvalid) {
  const int p = NewCSProjection("A");
  SetCSSingleAge(p, false);
  E e(p);
  ASSERT_FALSE(e.SingleAge);
  EXPECT_TRUE(e.AgeTabs.empty());  // page 0 has none
  ASSERT_TRUE(e.PageChanging(E::pgPrevent));
  e.PageChange(E::pgPrevent);
  ASSERT_EQ(e.AgeTabs.size(), 5u);
  EXPECT_EQ(e.AgeTab, 0);
  EXPECT_EQ(e.PrevSheet.AgeGroup, 1);
  const int r = e.PrevSheet.RowOf(47);
  ASSERT_TRUE(Type(e.PrevSheet, r, 2, 61));
  ASSERT_TRUE(e.AgeTabChanging(2));
  e.AgeTabChange(2);
  for (CS_TCoverageSheet* s : {&e.PrevSheet, &e.VaccSheet, &e.CurSheet, &e.BFImproveSheet})
    EXPECT_EQ(s->AgeGroup, 3);
  EXPECT_EQ(e.AntenatalSheet.AgeGroup, 0);  // no age tabs: all ages
  // A value out of its limits keeps the tab, the page and the editor.
  e.PrevSheet.Sheet->SetCell(r, 1, "101");
  presenter_->Expect(e.PrevSheet.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(e.AgeTabChanging(0));
  EXPECT_EQ(e.FailedSheet, &e.PrevSheet);
  presenter_->Expect(e.PrevSheet.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(e.PageChanging(E::pgVaccine));
  ASSERT_TRUE(Type(e.PrevSheet, r, 1, 10));
  e.AgeTabChange(0);
  EXPECT_EQ(e.PrevSheet.GBReturnNumberRC(r, 2), 61);  // the edit of age group 1 kept
  ASSERT_TRUE(e.OkClose());
  EXPECT_EQ(GetCSCoverage(p, 47, 1, GetCSCovBYIndex(p) + 1), 61);
}

TEST_F(CSEditorsTest, OneCoverageForAllAgesEntersBreastfeedingByAgeGroup) {
  const int p = NewCSProjection("A");
  SetCSSingleAge(p, true);
  E e(p);
  ASSERT_EQ(e.AgeTabs.size(), 1u);
  EXPECT_EQ(e.AgeTabs[0], T(1672));
  EXPECT_EQ(e.PrevSheet.AgeGroup, 0);
  ASSERT_TRUE(e.BFTabsVisible);
  ASSERT_EQ(e.BFTabs.size(), 4u);
  ASSERT_TRUE(Type(e.BFPrevSheet, 2, 1, 0));
  ASSERT_TRUE(Type(e.BFPrevSheet, 3, 1, 0));
  ASSERT_TRUE(Type(e.BFPrevSheet, 1, 1, 45));
  ASSERT_TRUE(e.BFTabChanging(2));
  e.BFTabChange(2);
  EXPECT_EQ(e.BFPrevSheet.newAgeGroup, 3);
  e.PageChange(E::pgPrevent);  // one coverage: nothing reloads
  EXPECT_EQ(e.PrevSheet.AgeGroup, 0);
  ASSERT_TRUE(e.OkClose());
  EXPECT_EQ(GetCSBreastfeedPrev(p, 1, 1, GetCSCovBYIndex(p)), 45);
}

}  // namespace
}  // namespace cseditorstest
