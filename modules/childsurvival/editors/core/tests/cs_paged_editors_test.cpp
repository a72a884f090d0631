// The effectiveness editors without widgets: every page checked when left and at OK (the wasting pages and
// the hidden diarrhoea relative risks included), Cancel storing nothing, the buttons of the stunting page
// under the stunting matrix, and the efficacy editors' cause tabs.

#include "modules/childsurvival/editors/core/cs_paged_editors.h"
#include "modules/childsurvival/editors/core/cs_efficacy_editor.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

// Puts a value out of its limits into (r, c) of a page's sheet (as a paste of text would leave it) and
// checks that neither leaving the page nor OK is allowed; then puts the old text back.
void ExpectPageHeld(GB_TScriptedPresenter& presenter, CS_TPagedSheetEditor& e, int page, GB_TADVGrid& sheet,
                    int r, int c) {
  if (e.Page() != page) {
    ASSERT_TRUE(e.PageChanging(page));
    e.PageChange(page);
  }
  const std::string old = sheet.Sheet->Cell(r, c);
  sheet.Sheet->SetCell(r, c, "1000000");
  presenter.Expect(sheet.RangeMessage(r, c), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(e.PageChanging(page == 0 ? 1 : 0)) << page;
  EXPECT_EQ(e.FailedSheet, &sheet);
  presenter.Expect(sheet.RangeMessage(r, c), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(e.OkClose()) << page;
  sheet.Sheet->SetCell(r, c, old);
}

TEST_F(CSEditorsTest, EveryNutritionPageIsCheckedWastingAndHiddenRelativeRisksIncluded) {
  const int p = NewCSProjection("A");
  {
    CS_TNutrMortEditor e(p);
    EXPECT_EQ(e.Caption, T(1695) + " - A");
    ExpectPageHeld(*presenter_, e, 0, e.RelRisksStuntingSheet, 3, 1);
    ExpectPageHeld(*presenter_, e, 1, e.RelRisksWastingSheet, 3, 1);
    ExpectPageHeld(*presenter_, e, 2, e.RelRisksIUGR_LBWSheet, 3, 1);
    ExpectPageHeld(*presenter_, e, 3, e.ImpactBFOnMortSheet, 3, 1);
  }
  {
    CS_TEffNutEditor e(p);
    EXPECT_EQ(e.Caption, T(1687) + " - A");
    ExpectPageHeld(*presenter_, e, 0, e.ImpactOnIUGRSheet, 2, 1);
    ExpectPageHeld(*presenter_, e, 1, e.ImpactsOnStuntingSheet, 14, 1);
    ExpectPageHeld(*presenter_, e, 2, e.ImpactsOnWastingSheet, 2, 3);
    ExpectPageHeld(*presenter_, e, 3, e.DiarrIncReductionSheet, 2, 1);
    ExpectPageHeld(*presenter_, e, 3, e.RelRisksDiarrheaSheet, 2, 1);
    ExpectPageHeld(*presenter_, e, 4, e.ImpactBFImprovementSheet, 2, 1);
    // Page 3's buttons serve the visible diarrhoea-incidence sheet.
    EXPECT_EQ(e.GetPageSheet(3), &e.DiarrIncReductionSheet);
  }
  {
    CS_TVaccEffEditor e(p);
    ExpectPageHeld(*presenter_, e, 5, *e.Sheets[5], 1, 1);
  }
  {
    CS_TCostingEditor e(p);
    EXPECT_EQ(e.DefaultSheet(0), nullptr);
    ExpectPageHeld(*presenter_, e, 0, e.PopInNeedSheet, 2, 1);
  }
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

TEST_F(CSEditorsTest, NutritionEditorsStoreWithOKOnlyAndRestoreOnePage) {
  const int p = NewCSProjection("A");
  const auto before = CSData(p).ImpactsOnWasting;
  const auto diarrhoea = CSData(p).DiarrIncReduction;
  {
    CS_TEffNutEditor e(p);
    ASSERT_TRUE(Type(e.ImpactsOnWastingSheet, 2, 3, 0.25));
    presenter_->Expect(T(1496), GB_ButtonSecond, false, T(1508));  // No: stays open, the edit kept
    EXPECT_FALSE(e.CancelClose());
    EXPECT_EQ(e.ImpactsOnWastingSheet.GBReturnNumberRC(2, 3), 0.25);
    presenter_->Expect(T(1496), GB_ButtonFirst, false, T(1508));
    EXPECT_TRUE(e.CancelClose());
  }
  EXPECT_TRUE(CSData(p).ImpactsOnWasting == before);
  {
    CS_TEffNutEditor e(p);
    ASSERT_TRUE(Type(e.DiarrIncReductionSheet, 2, 1, 0.123));
    ASSERT_TRUE(e.PageChanging(2));
    e.PageChange(2);
    e.ImpactsOnWastingSheet.Sheet->FocusCell(2, 3);
    ASSERT_TRUE(Type(e.ImpactsOnWastingSheet, 2, 3, 0.25));
    EXPECT_EQ(e.ImpactsOnWastingSheet.Sheet->CellColor(2, 3), CS_clChanged);
    e.RestoreDefaultsClick();  // this page only
    EXPECT_NEAR(e.ImpactsOnWastingSheet.GBReturnNumberRC(2, 3), GetCSImpactsOnWasting(p, 1, 1, 2), 1e-5);
    EXPECT_EQ(e.ImpactsOnWastingSheet.Sheet->CellColor(2, 3), GB_clWhite);
    EXPECT_EQ(e.DiarrIncReductionSheet.GBReturnNumberRC(2, 1), 0.123);
    EXPECT_TRUE(CSData(p).ImpactsOnWasting == before);
    ASSERT_TRUE(e.OkClose());
  }
  EXPECT_EQ(GetCSDiarrIncReduction(p, 2, 1, 1, 1), 0.123);
  EXPECT_FALSE(CSData(p).DiarrIncReduction == diarrhoea);
}

TEST_F(CSEditorsTest, TheStuntingMatrixHidesTheButtonsOfTheStuntingImpactsOnly) {
  const int p = NewCSProjection("A");
  for (bool matrix : {false, true}) {
    SetCSStuntingMatrixOn(p, matrix);
    CS_TEffNutEditor e(p);
    for (int page = 0; page < 5; ++page) EXPECT_EQ(e.ButtonsVisible(page), !(matrix && page == 1)) << page;
  }
}

TEST_F(CSEditorsTest, EfficacyCausesArePagesValidatedWhenLeftAndAllWrittenByOK) {
  const int p = NewCSProjection("A");
  const auto before = CSData(p).Efficacy;
  CS_TPNNEffEditor e(p);
  EXPECT_EQ(e.Caption, T(1679) + " - A");
  ASSERT_EQ(e.Tabs.size(), 7u);
  EXPECT_EQ(e.Tabs.back(), GetCSCauseName(15));
  CS_TEfficacySheet& s = e.Sheet();
  e.SetShowAll(true);
  int r = 2;
  while (r <= s.GetMaxRow() && (s.RowId[r] <= 0 || s.LockedCells(r, 1))) ++r;
  ASSERT_LE(r, s.GetMaxRow());
  const int slot = s.RowId[r];
  s.Sheet->SetCell(r, 1, "2");  // above 0.999
  presenter_->Expect(s.RangeMessage(r, 1), GB_ButtonFirst, false, T(4987));
  EXPECT_FALSE(e.PageChanging(6));
  ASSERT_TRUE(Type(s, r, 1, 0.5));
  ASSERT_TRUE(e.PageChanging(6));
  e.PageChange(6);
  EXPECT_EQ(s.CauseOfDeath, 15);
  ASSERT_TRUE(e.OkClose());
  EXPECT_EQ(GetCSEfficacy(p, 2, 1, slot, 8, 2), 0.5);
  EXPECT_EQ(GetCSEfficacy(p, 1, 1, slot, 8, 2), before(1, 1, slot, 8, 2));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

}  // namespace
}  // namespace cseditorstest
