// The health-status editor: pages checked when left (wasting included), what OK stores and in which order,
// the abortion box stored only with OK, the IPTp box and the sheet the buttons act on, and the baseline
// mortality of a projection from the country tables.

#include "modules/childsurvival/editors/core/cs_health_editor.h"

#include <algorithm>

#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/module/qm_calc.h"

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

// Kenya from the country tables from 2025 with child survival, as a planner makes it: the mortality page
// shows the baseline child survival starts from, the infant and under-five mortality that the same
// projection with the demography alone shows for 2025 (not the table's of 2015-2020), and the projection's
// source note and the page's Sources name that year and where the baseline came from. A baseline the planner
// types is the one the calculation takes, both notes say it was typed, and the projection saved and opened
// again shows and takes it still.
TEST_F(CSEditorsTest, TheMortalityPageShowsTheBaselineItUsesAndATypedOneIsKept) {
  UseShippedTables();
  ASSERT_EQ(NewCountryProjection("Alone", "Kenya", 2025, 2035), 1);
  ASSERT_TRUE(QMCalcDriver(false, 0));
  const double infant = QMIndIMRWithAIDS(1, 1, 0), underFive = QMIndCMRWithAIDS(1, 1, 0);
  const double alone[3] = {0, GetQMAdjLE(1, 1, 1), GetQMAdjLE(1, 1, 2)};
  CloseProjection(1);

  ASSERT_EQ(NewCountryProjection("Kenya", "Kenya", 2025, 2035, {GB_ModChildSurvival}), 1);
  TQMStringList note;
  GetQMEdDmSource(1, note);
  EXPECT_EQ(std::count(note.begin(), note.end(), T(5480) + " 2025;"), 1);
  {
    E e(1);
    EXPECT_EQ(e.BaselineText, T(2284) + ": 2025");
    ASSERT_TRUE(e.PageChanging(E::pgMortality));
    e.PageChange(E::pgMortality);
    // The page shows two decimals.
    EXPECT_NEAR(e.BaselineMortSheet.GBReturnNumberRC(1, 2), infant, 0.005);
    EXPECT_NEAR(e.BaselineMortSheet.GBReturnNumberRC(1, 3), underFive, 0.005);
    EXPECT_LT(underFive, 47.5);  // the table's of 2015-2020
    // The page's Sources name where the baseline came from and its year.
    EXPECT_EQ(e.BaselineMortSheet.SourceList, std::vector<std::string>{T(5504) + " 2025."});
    ASSERT_TRUE(Type(e.BaselineMortSheet, 1, 1, 30));
    ASSERT_TRUE(Type(e.BaselineMortSheet, 1, 2, 55));
    ASSERT_TRUE(Type(e.BaselineMortSheet, 1, 3, 80));
    ASSERT_TRUE(e.OkClose());
  }
  // Typed: both notes say so, the demography's no longer that it is its own.
  GetQMEdDmSource(1, note);
  EXPECT_EQ(std::count(note.begin(), note.end(), T(5503) + " 2025;"), 1);
  EXPECT_EQ(std::count(note.begin(), note.end(), T(5480) + " 2025;"), 0);
  TCSStringList own;
  GetCSEdCSSource(1, CS_BaselineMortNote, own);
  EXPECT_EQ(own, std::vector<std::string>{T(5506) + " 2025."});
  ASSERT_TRUE(QMCalcDriver(false, 0));
  // A child mortality twice the demography's: the first year's life expectancy falls by years.
  const double typed[3] = {0, GetQMAdjLE(1, 1, 1), GetQMAdjLE(1, 1, 2)};
  for (int s = 1; s <= 2; ++s) EXPECT_LT(typed[s], alone[s] - 3) << s;
  ASSERT_TRUE(SaveProjection(1));
  CloseProjection(1);

  ASSERT_TRUE(ReadProjectionFile(Doc("Kenya.PJN")));
  ASSERT_TRUE(CSDataExists(1));
  {
    E e(1);
    ASSERT_TRUE(e.PageChanging(E::pgMortality));
    e.PageChange(E::pgMortality);
    EXPECT_EQ(e.BaselineMortSheet.GBReturnNumberRC(1, 1), 30);
    EXPECT_EQ(e.BaselineMortSheet.GBReturnNumberRC(1, 2), 55);
    EXPECT_EQ(e.BaselineMortSheet.GBReturnNumberRC(1, 3), 80);
    EXPECT_EQ(e.BaselineMortSheet.SourceList, std::vector<std::string>{T(5506) + " 2025."});
  }
  ASSERT_TRUE(QMCalcDriver(true, 0));
  for (int s = 1; s <= 2; ++s) EXPECT_NEAR(GetQMAdjLE(1, 1, s), typed[s], 1e-4) << s;
}

}  // namespace
}  // namespace cseditorstest
