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
#include <QComboBox>
#include <QLabel>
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
#include "shell/tests/costing_configuration.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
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
  shelltest::EnterCostingConfiguration();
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

// A unit cost typed into the ingredient editor as the planner types it (the cell's own editor), then OK in
// both editors: the cost per case shown is the one the ingredient rows make (share of cases times units per
// case times unit cost, added up), another intervention using the ingredient shows its new cost per case
// at once, and the page of drug and supply costs left open shows the cases of the level times the new cost
// per case, as does the same page opened afterwards.
TEST_F(InterventionCostingEditTest, ATypedUnitCostReachesTheCostPerCaseAndTheOpenCostPage) {
  const std::string pjn = MakeCalculatedProjection(
      "Typed", 2001,
      {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting}, 2020,
      2040, shelltest::EnterCostingConfiguration);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1400, 900);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  const auto idle = [] {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };

  // Display > Drug and supply costs, as a table of the first delivery-channel level.
  QAction* item = FindItem(form.Menu(M::ICDisplay), 3);
  ASSERT_NE(item, nullptr);
  const auto openTable = [&] {
    WhenShown<TICCnForm>([](TICCnForm& config) {
      config.ChartTypeRadioGroup->button(2)->click();
      config.DelivChanLevComboBox->setCurrentIndex(0);
      config.OkBtn->click();
    });
    item->trigger();
    idle();
    return dynamic_cast<TICDispForm*>(form.Pager()->currentWidget());
  };
  TICDispForm* page = openTable();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->ShowsTable());
  const int last = page->ICSheet().GetMaxCol();  // 2040
  ASSERT_EQ(last, 21);
  // An intervention on the page, costed by its ingredients at the first level, with cases in 2040.
  int n = 0;
  for (int r = 1; r <= page->ICSheet().GetMaxRow() && n == 0; ++r) {
    const int id = page->ICSheet().RowId[r];
    if (id < 1 || id > IC_NumInterventions || !IC_TCostPerCaseSheet::CostedOnItsOwn(id)) continue;
    IC_TIntervRec rec;
    GetICIntervRec(1, id, rec);
    if (rec.ingredientList && !rec.ingredientList->empty() && IVUsesDelivChanLevel(1, id, 1) &&
        GetICNumCasesCovered(1, id, 1, 21) > 0)
      n = id;
  }
  ASSERT_GT(n, 0);
  const auto pageRow = [](const TICDispForm& shown, int id) {
    for (int r = 1; r <= shown.ICSheet().GetMaxRow(); ++r)
      if (shown.ICSheet().RowId[r] == id) return r;
    return 0;
  };

  double costPerCase = 0, otherCost = -1;
  int ingredient = 0, other = 0;
  WhenShown<TICEdCostPerCaseForm>([&](TICEdCostPerCaseForm& editor) {
    IC_TCostPerCaseSheet& sheet = *editor.Sheet();
    int row = 0;
    for (int r = 1; r <= sheet.GetMaxRow(); ++r)
      if (sheet.RowId[r] == n) row = r;
    ASSERT_GT(row, 0);
    ingredient = (*editor.Model().Rec(n).ingredientList)[0].ingrID;
    // Another intervention of the sheet that uses the same ingredient at a level it costs.
    int otherRow = 0, otherLevel = 0;
    for (int r = 1; r <= sheet.GetMaxRow() && other == 0; ++r)
      for (int l = 1; l <= 4 && other == 0; ++l) {
        const int m = sheet.EditableInterv(r, l);
        if (m == 0 || m == n) continue;
        for (const IC_TIngredientsObj& g : *editor.Model().Rec(m).ingredientList)
          if (g.ingrID == ingredient && g.coverage(2, l) > 0) other = m, otherRow = r, otherLevel = l;
      }
    WhenShown<TICEdIngrStaffForm>([&](TICEdIngrStaffForm& ingr) {
      shelltest::Type(*ingr.IngrView, 1, 7, "123.45");
      ASSERT_TRUE(ingr.IngrView->CommitOpenEditor());
      const IC_TIngredientsSheet& s = *ingr.IngredientsSheet();
      for (int i = 1; i < s.GetMaxRow(); ++i)
        costPerCase += s.GBReturnNumberRC(i, 2) / 100 * s.GBReturnNumberRC(i, 3) * s.GBReturnNumberRC(i, 4) *
                       s.GBReturnNumberRC(i, 5) * s.GBReturnNumberRC(i, 7);
      ingr.OkBtn->click();
    });
    editor.CostPerCaseSheetDblClickCell(row, 1);
    EXPECT_NEAR(sheet.GBReturnNumberRC(row, 1), costPerCase, 0.005);
    EXPECT_GT(other, 0) << "no other intervention uses ingredient " << ingredient;
    if (other > 0) {
      double expected = 0;
      for (const IC_TIngredientsObj& g : *editor.Model().Rec(other).ingredientList)
        expected += g.coverage(2, otherLevel) / 100 * g.number(2, otherLevel) * g.timesPerDay(2, otherLevel) *
                    g.daysPerCase(2, otherLevel) *
                    (g.ingrID == ingredient ? 123.45 : editor.Model().UnitCost(g.ingrID));
      otherCost = sheet.GBReturnNumberRC(otherRow, otherLevel);
      EXPECT_NEAR(otherCost, expected, 0.005) << "intervention " << other;
    }
    editor.OkBtn->click();
  });
  form.MenuAction(M::ICEdit)->trigger();
  idle();
  ASSERT_GT(costPerCase, 0);
  EXPECT_EQ(GetICIngredientUnitCost(1, 2, ingredient), 123.45);
  EXPECT_NEAR(GetICCostPerCase(1, n, 2, 1), costPerCase, 0.005);

  // The open page and the same page opened afterwards: the cases of the level times the cost per case
  // (whole dollars, as the page shows them).
  const double expected = GetICNumCasesCovered(1, n, 1, 21) * costPerCase;
  const int r = pageRow(*page, n);
  ASSERT_GT(r, 0);
  EXPECT_NEAR(page->ICSheet().GBReturnNumberRC(r, last), expected, 0.5 + 1e-9 * expected);
  TICDispForm* next = openTable();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, page);
  EXPECT_NEAR(next->ICSheet().GBReturnNumberRC(pageRow(*next, n), last), expected, 0.5 + 1e-9 * expected);
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Display > Additional number of cases covered at one delivery-channel level: the note under the table
// says what an addition at a level is (the intervention's additional cases shared by the level's share of
// the year, which can be positive where the level's own cases fall); for all levels together, where the
// additions are the intervention's own, the page says nothing. The same for the additional costs.
TEST_F(InterventionCostingEditTest, AdditionsAtALevelSayWhatTheyAre) {
  const std::string pjn = MakeCalculatedProjection(
      "Additional", 2001,
      {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting}, 2020,
      2040, shelltest::EnterCostingConfiguration);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);
  for (int id : {2, 4, 1}) {
    for (int level : {0, 2, IC_AllLevels - 1}) {
      SCOPED_TRACE("display " + std::to_string(id) + ", level item " + std::to_string(level));
      QAction* item = FindItem(form.Menu(M::ICDisplay), id);
      ASSERT_NE(item, nullptr);
      WhenShown<TICCnForm>([level](TICCnForm& config) {
        config.ChartTypeRadioGroup->button(2)->click();  // the table
        config.DelivChanLevComboBox->setCurrentIndex(level);
        config.OkBtn->click();
      });
      item->trigger();
      auto* page = dynamic_cast<TICDispForm*>(form.Pager()->currentWidget());
      ASSERT_NE(page, nullptr);
      const bool atALevel = level != IC_AllLevels - 1;
      EXPECT_EQ(page->DesLab()->text().toStdString(), atALevel && id != 1 ? GetStr(5398) : "");
      EXPECT_EQ(page->SheetFormNotes().empty(), !atALevel || id == 1);  // printed with the table
    }
  }
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
