// The health-status editor: pages checked when left (wasting included), what OK stores and in which order,
// the abortion box stored only with OK, the IPTp box and the sheet the buttons act on.

#include "modules/childsurvival/editors/core/cs_health_editor.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

using E = CS_THealthStatusEditor;

TEST_F(CSEditorsTest, EveryHealthStatusPageIsCheckedWhenLeftWastingIncluded) {
  const int p = NewCSProjection("A");
  E e(p);
  EXPECT_EQ(e.Caption, T(1694) + " - A");
  // Values out of their limits as a paste of text would leave them; the page keeps the editor.
  const struct {
    int page;
    GB_TADVGrid* sheet;
    int r, c;
  } cases[] = {{E::pgHealth, &e.WastingSheet, 1, 3},
               {E::pgHealth, &e.StuntingSheet, 1, 1},
               {E::pgMortality, &e.BaselineMortSheet, 1, 4},
               {E::pgMaternal, &e.MatMortRatioSheet, 1, 1},
               {E::pgAbortion, &e.PercPregEndAbortSheet, 1, 1},
               {E::pgEconomic, &e.PerCapitaIncSheet, 1, 2}};
  for (const auto& k : cases) {
    if (e.Page() != k.page) {
      ASSERT_TRUE(e.PageChanging(k.page));
      e.PageChange(k.page);
    }
    const std::string old = k.sheet->Sheet->Cell(k.r, k.c);
    k.sheet->Sheet->SetCell(k.r, k.c, "1000000");
    presenter_->Expect(k.sheet->RangeMessage(k.r, k.c), GB_ButtonFirst, false, T(4987));
    EXPECT_FALSE(e.PageChanging(k.page == E::pgHealth ? E::pgMortality : E::pgHealth)) << k.page;
    EXPECT_EQ(e.FailedSheet, k.sheet);
    presenter_->Expect(k.sheet->RangeMessage(k.r, k.c), GB_ButtonFirst, false, T(4987));
    EXPECT_FALSE(e.OkClose());
    k.sheet->Sheet->SetCell(k.r, k.c, old);
  }
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  // Neonatal shares adding to 98 keep the mortality page.
  ASSERT_TRUE(e.PageChanging(E::pgMortality));
  e.PageChange(E::pgMortality);
  for (int r = 1; r <= 7; ++r) ASSERT_TRUE(Type(e.DeathsByCauseNNSheet, r, 1, r == 1 ? 38 : 10));
  presenter_->Expect(T(2311), GB_ButtonFirst, false, T(1576));
  EXPECT_FALSE(e.PageChanging(E::pgHealth));
}

TEST_F(CSEditorsTest, OKStoresTheBoxesAndSheetsCancelStoresNothingNotEvenTheAbortionBox) {
  const int p = NewCSProjection("A");
  SetCSAbortCalcBirrane(p, false);
  SetCSHealthStatus(p, 1, 0, 100);
  const double wasting = GetCSWasting(p, 2);
  {
    E e(p);
    EXPECT_TRUE(e.VitADefic);
    e.SetCalcBirrane(true);
    EXPECT_TRUE(e.AbortIncRatioSheet.LockedCells(1, 1));
    ASSERT_TRUE(Type(e.WastingSheet, 1, 2, 7.5));
    presenter_->Expect(T(1496), GB_ButtonSecond, false, T(1508));  // No: stays open
    EXPECT_FALSE(e.CancelClose());
    presenter_->Expect(T(1496), GB_ButtonFirst, false, T(1508));
    EXPECT_TRUE(e.CancelClose());
  }
  EXPECT_FALSE(GetCSAbortCalcBirrane(p));
  EXPECT_EQ(GetCSWasting(p, 2), wasting);
  {
    E e(p);
    e.VitADefic = false;
    e.ZincDefic = true;
    e.SetCalcBirrane(true);
    ASSERT_TRUE(Type(e.WastingSheet, 1, 2, 7.5));
    ASSERT_TRUE(e.OkClose());
  }
  EXPECT_TRUE(GetCSAbortCalcBirrane(p));
  EXPECT_EQ(GetCSWasting(p, 2), 7.5);
  for (int a = 0; a <= 5; ++a) {
    EXPECT_EQ(GetCSHealthStatus(p, 1, a), 0);
    EXPECT_EQ(GetCSHealthStatus(p, 2, a), 100);
  }
}

TEST_F(CSEditorsTest, TheIPTpBoxLocksItsCellAndTheButtonsFollowTheSheetLastEntered) {
  const int p = NewCSProjection("A");
  SetCSIPTpCBChecked(p, true);
  E e(p);
  EXPECT_FALSE(e.IPTpSheet.LockedCells(1, 1));
  e.SetIPTp(false);
  EXPECT_TRUE(e.IPTpSheet.LockedCells(1, 1));
  EXPECT_EQ(e.IPTpSheet.Sheet->CellColor(1, 1), GB_RGB(192, 192, 192));
  e.SetIPTp(true);
  EXPECT_EQ(e.IPTpSheet.Sheet->CellColor(1, 1), GB_clWhite);
  const struct {
    int page;
    GB_TADVGrid* active;
    GB_TADVGrid* expected;
  } cases[] = {{E::pgHealth, nullptr, &e.DiarIncSheet},
               {E::pgHealth, &e.WastingSheet, &e.WastingSheet},
               {E::pgHealth, &e.BaselineMortSheet, &e.DiarIncSheet},
               {E::pgMortality, &e.DeathsByCauseNNSheet, &e.DeathsByCauseNNSheet},
               {E::pgMortality, nullptr, &e.DeathsByCausePNNSheet},
               {E::pgMaternal, &e.MatDeathsByCauseSheet, &e.MatDeathsByCauseSheet},
               {E::pgAbortion, nullptr, &e.PercPregEndAbortSheet},
               {E::pgEconomic, nullptr, &e.PerCapitaIncSheet}};
  for (const auto& k : cases) {
    e.ActiveSheet = k.active;
    EXPECT_EQ(e.GetPageSheet(k.page), k.expected) << k.page;
  }
}

}  // namespace
}  // namespace cseditorstest
