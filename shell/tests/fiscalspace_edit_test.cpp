// Fiscal space through the real main window, offscreen: a projection with the demography, the
// intervention list, the health-system core (its configuration entered) and fiscal space. Edit > Fiscal
// space; an assumption changed, OK: the projection is changed and fiscal space not valid; an edit
// cancelled (confirmed) changes nothing. Display > Fiscal space > the simplified form: Calculate
// recalculates and redraws the docked display; Close keeps the inputs and marks them changed.

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"
#include "ui/chart_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;

class FiscalSpaceEditTest : public DisplayShellTest {
protected:
  // A calculated projection of model country A, 2020 to 2040, with named scenarios.
  std::string MakeProjection(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModFiscalSpace}, 2020, 2040, [] {
          SetOQEnteredOXAConfig(1, true);
          SetFSGovTotRevenuePercGDP(1, 15);
          for (int s = 1; s <= 3; ++s) {
            SetFSScenarioName(1, s, "Scenario " + std::to_string(s));
            SetFSDomestRevenPropGDP(1, s, 20);
            SetFSGovHlthExpPropGovExp(1, s, 8);
            SetFSIMFGDPAdjustment(1, s, 100);
            SetFSExternalAidMultiplier(1, s, 100);
            SetFSPrivExpendMultiplier(1, s, 100);
          }
        });
  }
  // The main window with that projection open.
  std::unique_ptr<TOpenWindow> Open(const std::string& base) { return OpenWindow(MakeProjection(base)); }
};

TEST_F(FiscalSpaceEditTest, EditorOkAndCancelAndTheSimplifiedForm) {
  const std::unique_ptr<TOpenWindow> window = Open("Fiscal");
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(FSDataExists(1));
  ASSERT_TRUE(form.MenuAction(M::FsEdit)->isEnabled());
  SetFSProjectionValid(1, true);

  bool opened = false;
  WhenShown<TFSEdFinancSpacForm>([&](TFSEdFinancSpacForm& editor) {
    opened = true;
    ASSERT_TRUE(editor.EditPages->Pages->RequestPage(1));
    editor.EditPages->Model().Assumptions().GBSetNumberRC(3, 3, 110);  // GDP adjustment of scenario 2
    editor.OkBtn->click();
  });
  form.MenuAction(M::FsEdit)->trigger();
  ASSERT_TRUE(opened);
  EXPECT_EQ(GetFSIMFGDPAdjustment(1, 2), 110);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetFSProjectionValid(1));
  ASSERT_TRUE(SaveProjection(1));

  // Cancel, confirmed: nothing changes.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  WhenShown<TFSEdFinancSpacForm>([&](TFSEdFinancSpacForm& editor) {
    editor.EditPages->Model().Names().GBSetTextRC(1, 1, "Renamed");
    editor.EditPages->Model().Baseline().GBSetNumberRC(3, 3, 40);
    editor.CancelBtn->click();
  });
  form.MenuAction(M::FsEdit)->trigger();
  EXPECT_EQ(GetFSScenarioName(1, 1), "Scenario 1");
  EXPECT_EQ(GetFSGovTotRevenuePercGDP(1), 15);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // The simplified form from the Display submenu (the results made current first: no question).
  ASSERT_TRUE(FSCalcDriver(true));
  QAction* easy = nullptr;
  for (QAction* a : form.Menu(M::FSDisplay)->actions())
    if (!a->isSeparator() && a->data().toInt() == 255) easy = a;
  ASSERT_NE(easy, nullptr);
  double before = 0, after = 0;
  WhenShown<TFSEdEZForm>([&](TFSEdEZForm& ez) {
    EXPECT_TRUE(GetFSProjectionValid(1));  // calculated on opening
    before = GetFSFinancialIndicData(1, 1, 1, GetOQFinalYrHealthSysIndex(1));
    ez.EditPages->Model().Assumptions().GBSetNumberRC(3, 2, 150);
    ez.CalculateBtn->click();
    after = GetFSFinancialIndicData(1, 1, 1, GetOQFinalYrHealthSysIndex(1));
    EXPECT_FALSE(ez.FSDsForm->ShowsTable());
    EXPECT_EQ(ez.FSDsForm->StdChart().HChart.Data.Points(), 21);
    ez.CloseBtn->click();
  });
  easy->trigger();
  EXPECT_GT(before, 0);
  EXPECT_NEAR(after, before * 1.5, 1e-6 * after);
  EXPECT_EQ(GetFSIMFGDPAdjustment(1, 1), 150);
  EXPECT_TRUE(IsProjectionChanged(1));
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

// The value the docked chart of the simplified form draws for subset s at its last point, as the view
// shows it (not the model behind it); NaN when the view shows no such line.
double DrawnLastValue(TFSEdEZForm& ez, int s) {
  auto* view = ez.FSDsForm->Chartw()->findChild<QChartView*>();
  if (!view || !view->chart()) return std::nan("");
  const QList<QAbstractSeries*> series = view->chart()->series();
  if (s >= series.size()) return std::nan("");
  auto* line = qobject_cast<QLineSeries*>(series[s]);
  if (!line || line->count() == 0) return std::nan("");
  return line->at(line->count() - 1).y();
}

// One Calculate of the simplified form draws the chart with the new results: a scenario's GDP adjustment
// changed (High 130 -> 110), Calculate once, and the line of that scenario ends where the table does.
TEST_F(FiscalSpaceEditTest, TheSimplifiedFormsChartFollowsOneCalculate) {
  const std::unique_ptr<TOpenWindow> window = Open("FiscalChart");
  TMainForm& form = window->form;
  ASSERT_TRUE(FSCalcDriver(true));
  QAction* easy = nullptr;
  for (QAction* a : form.Menu(M::FSDisplay)->actions())
    if (!a->isSeparator() && a->data().toInt() == 255) easy = a;
  ASSERT_NE(easy, nullptr);
  WhenShown<TFSEdEZForm>([&](TFSEdEZForm& ez) {
    ASSERT_FALSE(ez.FSDsForm->ShowsTable());
    const int L = GetOQFinalYrHealthSysIndex(1);
    ASSERT_GT(DrawnLastValue(ez, 2), 0);
    for (const double adjustment : {130.0, 110.0}) {
      SCOPED_TRACE(adjustment);
      ASSERT_TRUE(ez.EditPages->Pages->RequestPage(1));
      ez.EditPages->Model().Assumptions().GBSetNumberRC(3, 4, adjustment);  // High
      ez.CalculateBtn->click();
      ASSERT_NEAR(GetFSIMFGDPAdjustment(1, 3), adjustment, 1e-9);
      // The scenarios differ only in the adjustment, which applies in full in the final year: High's GDP
      // there is the adjustment times Low's (left at 100 %), in the results and in the line drawn.
      const double low = GetFSFinancialIndicData(1, 1, 1, L), high = GetFSFinancialIndicData(1, 1, 3, L);
      ASSERT_GT(low, 0);
      ASSERT_NEAR(high / low, adjustment / 100, 1e-9);
      const double drawnLow = DrawnLastValue(ez, 0), drawnHigh = DrawnLastValue(ez, 2);
      ASSERT_GT(drawnLow, 0);
      EXPECT_NEAR(drawnHigh / drawnLow, adjustment / 100, 1e-5);
    }
    ez.CloseBtn->click();
  });
  easy->trigger();
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

// A new base-year GDP in the simplified form: the path follows it at the growth rates it had (the GDP does
// not fall in the year after the base), and a GDP table open as a page of the main window shows the new
// path after Calculate, without being opened again.
TEST_F(FiscalSpaceEditTest, ANewBaseGDPMovesThePathAndTheOpenDisplaysFollow) {
  const std::unique_ptr<TOpenWindow> window = Open("FiscalBase");
  TMainForm& form = window->form;
  ASSERT_TRUE(FSDataExists(1));
  const int F = GetOQFirstYrOXAIndex(1);
  const double base = GetFSGDP(1, F), next = GetFSGDP(1, F + 1);
  ASSERT_GT(base, 0);
  ASSERT_GT(next, base);
  ASSERT_TRUE(FSCalcDriver(true));

  // Display > Fiscal space > Financial indicators, GDP as a table, docked in the main window.
  QAction* gdp = nullptr;
  QAction* easy = nullptr;
  for (QAction* a : form.Menu(M::FSDisplay)->actions()) {
    if (a->isSeparator()) continue;
    if (a->data().toInt() == 1) gdp = a;
    if (a->data().toInt() == 255) easy = a;
  }
  ASSERT_NE(gdp, nullptr);
  ASSERT_NE(easy, nullptr);
  WhenShown<TFSCnForm>([](TFSCnForm& c) {
    c.ChartTypeRadGrp->button(5)->click();  // the table
    c.OkBtn->click();
  });
  gdp->trigger();
  ASSERT_EQ(form.Pager()->count(), 1);
  auto* page = dynamic_cast<TFSDispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->ShowsTable());
  EXPECT_NEAR(page->FSSheet().GBReturnNumberRC(1, 1), base / 1000, 0.05);

  const double newBase = base * 1.25;
  WhenShown<TFSEdEZForm>([&](TFSEdEZForm& ez) {
    ez.EditPages->Model().Baseline().GBSetNumberRC(2, 1, newBase);
    ez.CalculateBtn->click();
    ez.CloseBtn->click();
  });
  easy->trigger();
  EXPECT_NEAR(GetFSGDP(1, F), newBase, 1e-5);
  EXPECT_NEAR(GetFSGDP(1, F + 1), next * 1.25, 1e-6 * next);
  EXPECT_GT(GetFSFinancialIndicData(1, 1, 1, F + 1), GetFSFinancialIndicData(1, 1, 1, F));
  // The page shows the new base and the year after it.
  ASSERT_EQ(form.Pager()->count(), 1);
  EXPECT_NEAR(page->FSSheet().GBReturnNumberRC(1, 1), newBase / 1000, 0.05);
  EXPECT_NEAR(page->FSSheet().GBReturnNumberRC(1, 2), next * 1.25 / 1000, 0.05);
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

// The program switched to French with the projection open: the simplified form opened afterwards names
// its rows, its baseline column and its indicators in French, as the dictionary loaded now names them,
// without a restart; then in Arabic, and back in English, in English again. With HALVORIN_DISPLAY_SHOTS
// naming a folder, the form is saved there in each language.
TEST_F(FiscalSpaceEditTest, TheSimplifiedFormSpeaksTheLanguageChosen) {
  const std::unique_ptr<TOpenWindow> window = Open("FiscalWords");
  TMainForm& form = window->form;
  ASSERT_TRUE(FSCalcDriver(true));
  const std::string english = GetStr(3148);
  for (int language : {2, 3, 1}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(shelltest::SwitchLanguage(form, language));
    if (language == 2) {
      ASSERT_NE(GetStr(3148), english);
    }
    QAction* easy = nullptr;
    for (QAction* a : form.Menu(M::FSDisplay)->actions())
      if (!a->isSeparator() && a->data().toInt() == 255) easy = a;
    ASSERT_NE(easy, nullptr);
    bool shown = false;
    WhenShown<TFSEdEZForm>([&](TFSEdEZForm& ez) {
      shown = true;
      FS_TEditorModel& m = ez.EditPages->Model();
      EXPECT_EQ(m.Baseline().Sheet->Cell(3, 0), GetStr(3132));
      EXPECT_EQ(m.Baseline().Sheet->Cell(6, 0), GetStr(1927));
      for (int r = 1; r <= 5; ++r) EXPECT_EQ(m.Assumptions().Sheet->Cell(r, 0), GetStr(3147 + r)) << r;
      EXPECT_EQ(m.Assumptions().Sheet->Cell(0, 1),
                GetStr(1283) + " (" + std::to_string(GetOQFirstYrOXA(1)) + ")");
      EXPECT_EQ(ez.IndicatorComboBox->itemText(0).toStdString(), GetStr(3143));
      if (const QString shots = qEnvironmentVariable("HALVORIN_DISPLAY_SHOTS"); !shots.isEmpty()) {
        ez.resize(1100, 640);  // the picture at the form's usual size, whatever window it took it from
        ez.grab().save(shots + "/simplified_fiscal_space_" + QString::number(language) + ".png");
      }
      ez.CloseBtn->click();
    });
    easy->trigger();
    EXPECT_TRUE(shown);
  }
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
