// Intervention costing through the real main window, offscreen: a projection with the demography, the
// intervention list, the health-system core and intervention costing. Edit > Intervention costing before
// the core's configuration says so; after it, a double click on a cost opens the ingredient editor, a unit
// cost is changed, OK twice: the projection is changed, the results are to be calculated and the unit cost
// is stored. The same with Cancel of the cost-per-case editor changes nothing. Display > an indicator docks
// a page with the summary table, then one with the bar chart.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "shell/tests/display_test_support.h"
#include "testsupport/test_env.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

// The intervention-costing items stand directly in their Display submenu.
QAction* FindItem(QMenu* menu, int id) {
  for (QAction* a : menu->actions())
    if (!a->menu() && !a->isSeparator() && a->data().toInt() == id) return a;
  return nullptr;
}

class InterventionCostingEditTest : public DisplayShellTest {};

// The row and level of the first listed intervention with ingredients at a level it uses.
bool FindCost(TICEdCostPerCaseForm& editor, int& row, int& col) {
  const IC_TCostPerCaseSheet& s = *editor.Sheet();
  for (row = 1; row <= s.GetMaxRow(); ++row)
    for (col = 1; col <= 4; ++col) {
      const int n = s.EditableInterv(row, col);
      if (n == 0) continue;
      const IC_TIntervRec& rec = editor.Model().Rec(n);
      if (rec.ingredientList && !rec.ingredientList->empty()) return true;
    }
  return false;
}

TEST_F(InterventionCostingEditTest, IngredientEditsReachTheDataOnlyThroughTheEditorsOk) {
  // Model country A, 2020 to 2040; the core's analysis years are set, its configuration not yet entered.
  const std::string pjn = MakeCalculatedProjection(
      "Costing", 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModInterventionCosting}, 2020,
      2040, [] {
        SetOQFirstYrOXAIndex(1, 1);
        SetOQFinalYrCostingIndex(1, 21);
      });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(ICDataExists(1));
  QAction* edit = form.MenuAction(M::ICEdit);
  ASSERT_TRUE(edit->isEnabled());

  // Before the core's configuration: the message, nothing opens.
  presenter.Expect(GetStr(2968), GB_ButtonFirst, false, GetStr(1494));
  edit->trigger();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_FALSE(IsProjectionChanged(1));

  // What the core's configuration editor enters besides the years: the household size.
  SetOQEnteredOXAConfig(1, true);
  for (int t = 1; t <= 21; ++t) SetOQAvgHouseholdSize(1, t, 5.0);
  for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(1, n, true);
  SetOQProgramArea(1, GetOQIntervProgArea(1, 28));
  ASSERT_TRUE(ICCalcDriver(true));
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_FALSE(IsProjectionChanged(1));

  int ingredient = 0;
  double before = 0;
  // The ingredient editor's OK, then Cancel of the cost-per-case editor (confirmed): nothing stays.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  bool opened = false;
  WhenShown<TICEdCostPerCaseForm>([&](TICEdCostPerCaseForm& editor) {
    opened = true;
    int row = 0, col = 0;
    ASSERT_TRUE(FindCost(editor, row, col));
    const int n = editor.Sheet()->EditableInterv(row, col);
    ingredient = (*editor.Model().Rec(n).ingredientList)[0].ingrID;
    before = GetICIngredientUnitCost(1, 2, ingredient);
    WhenShown<TICEdIngrStaffForm>([&](TICEdIngrStaffForm& ingr) {
      ingr.IngredientsSheet()->GBSetNumberRC(1, 7, before + 100);
      ingr.OkBtn->click();
    });
    editor.CostPerCaseSheetDblClickCell(row, col);
    EXPECT_EQ(editor.Model().UnitCost(ingredient), before + 100);
    editor.CancelBtn->click();
  });
  edit->trigger();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(GetICIngredientUnitCost(1, 2, ingredient), before);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(GetICProjectionValid(1));

  // The same with OK twice: stored, changed, to be calculated.
  double shown = 0, afterCost = -1;
  WhenShown<TICEdCostPerCaseForm>([&](TICEdCostPerCaseForm& editor) {
    int row = 0, col = 0;
    ASSERT_TRUE(FindCost(editor, row, col));
    const double old = editor.Sheet()->GBReturnNumberRC(row, col);
    WhenShown<TICEdIngrStaffForm>([&](TICEdIngrStaffForm& ingr) {
      ingr.IngredientsSheet()->GBSetNumberRC(1, 7, before + 100);
      ingr.IngredientsSheet()->ReCalcGrid();
      afterCost = ingr.IngredientsSheet()->GBReturnNumberRC(ingr.IngredientsSheet()->GetMaxRow(), 8);
      ingr.OkBtn->click();
    });
    editor.CostPerCaseSheetDblClickCell(row, col);
    shown = editor.Sheet()->GBReturnNumberRC(row, col);
    EXPECT_GE(shown, old);
    editor.OkBtn->click();
  });
  edit->trigger();
  EXPECT_NEAR(shown, afterCost, 0.01);
  EXPECT_EQ(GetICIngredientUnitCost(1, 2, ingredient), before + 100);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetICProjectionValid(1));

  // The hub's population-in-need form: a value typed and accepted is stored, marked and to be calculated.
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_TRUE(ICCalcDriver(true));
  int slot = 0;
  WhenShown<TOQPAEdForm>([&](TOQPAEdForm& hub) {
    WhenShown<TICEdPopInNeedForm>([&](TICEdPopInNeedForm& need) {
      IC_TPopulationInNeedSheet& s = *need.Sheet();
      for (int r = 1; r <= s.GetMaxRow() && slot == 0; ++r)
        if (s.RowId[r] > 0 && !s.LockedCells(r, 2)) {
          slot = s.RowId[r];
          s.GBSetNumberRC(r, 2, 12.5);
        }
      need.OkBtn->click();
    });
    hub.PopInNeedBtn->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::PAEdit)->trigger();
  ASSERT_GT(slot, 0);
  EXPECT_EQ(GetICPopInNeed(1, 2, slot, 2), 12.5);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetICProjectionValid(1));

  // Display > Drug and supply costs: the summary table, then the bar chart.
  ASSERT_TRUE(ICCalcDriver(true));
  QAction* item = FindItem(form.Menu(M::ICDisplay), 3);
  ASSERT_NE(item, nullptr);
  WhenShown<TICCnForm>([](TICCnForm& config) {
    config.ChartTypeRadioGroup->button(2)->click();  // the table
    config.OkBtn->click();
  });
  item->trigger();
  auto* page = dynamic_cast<TICDispForm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->ShowsTable());
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_EQ(page->ICSheet().GetMaxCol(), 21);
  EXPECT_GT(page->ICSheet().GetMaxRow(), 8);

  WhenShown<TICCnForm>([](TICCnForm& config) {
    config.ChartTypeRadioGroup->button(0)->click();  // bars
    config.OkBtn->click();
  });
  item->trigger();
  auto* chartPage = dynamic_cast<TICDispForm*>(form.Pager()->currentWidget());
  ASSERT_NE(chartPage, nullptr);
  EXPECT_NE(chartPage, page);
  EXPECT_FALSE(chartPage->ShowsTable());
  EXPECT_TRUE(chartPage->Chartw()->isVisible());
  EXPECT_EQ(chartPage->Chartw()->Control().Data.Subsets(), 6);
  EXPECT_EQ(chartPage->Chartw()->Control().Data.Points(), 21);
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
