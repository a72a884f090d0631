// The population-impact forms offscreen in the real main window, on a calculated projection of a model
// country with population impact and health inputs: Edit > Population Impact, a sector, a changed value
// and OK (the data and the projection changed); Cancel (nothing changed); Display > Health > an indicator
// docked with the calculation's values, Configure as a table, an indicator whose input is not entered
// (0, named under it), and a page that closes itself when its sector calculation fails; Options >
// Presentation options while data are open.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/displays/xw_ds_forms.h"
#include "modules/populationimpact/editors/xw_ed_forms.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;
using XWModalAnswer = ModalAnswer<TXWCNForm>;

// Health inputs of every year: people per doctor, nurse, midwife, bed and centre, and spending per person.
constexpr float kHealth[] = {1000, 500, 250, 125, 100, 2.5f};

// Types text into cell (r, c) of a view and leaves the cell, so that the grid takes it.
void Type(plat::qt::GridView& view, int r, int c, const QString& text) {
  const QModelIndex index = view.model()->index(r, c);
  view.setCurrentIndex(index);
  view.edit(index);
  auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
  ASSERT_TRUE(view.CommitOpenEditor());
}

// Runs `act` on the modal window of type F once it is shown.
template <typename F>
void WhenShown(std::function<void(F&)> act) {
  WhenModal([act](QWidget* modal) {
    auto* form = qobject_cast<F*>(modal);
    ASSERT_NE(form, nullptr) << modal->metaObject()->className();
    act(*form);
  });
}

class PopulationImpactFormsTest : public DisplayShellTest {
protected:
  void Start(TMainForm& form) {
    ASSERT_TRUE(form.StartedUp());
    form.resize(1100, 760);
    form.show();
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    ASSERT_TRUE(XWDataExists(1));
    ASSERT_TRUE(form.MenuAction(M::XwEdit)->isEnabled());
    ASSERT_FALSE(GetXWDataChanged(1));
  }

  std::string pjn = MakeCalculatedProjection("ModelA", 2001, {GB_ModPopImpact}, 2000, 2050, [] {
    for (int v = 1; v <= 6; ++v)
      for (int y = 1; y <= 51; ++y) SetXWVarData(1, 3, v, y, kHealth[v - 1]);
  });
};

TEST_F(PopulationImpactFormsTest, ASectorEditedWithOKChangesTheDataAndCancelNothing) {
  TMainForm form;
  Start(form);
  // Health, the third sector with variables: people per doctor in 2001 becomes 800.
  WhenShown<TXWEditFm>([](TXWEditFm& launcher) {
    EXPECT_EQ(launcher.windowTitle().toStdString(), GetStr(1467) + " - ModelA");
    ASSERT_EQ(launcher.SecListBox->count(), 5);
    EXPECT_EQ(launcher.SecListBox->item(2)->text().toStdString(), GetXWSecRec(3).Name);
    launcher.SecListBox->setCurrentRow(2);
    WhenShown<TXweditXwfm>([&launcher](TXweditXwfm& editor) {
      EXPECT_EQ(editor.windowTitle().toStdString(), GetXWSecRec(3).Name + " - ModelA");
      Type(*editor.KESSOSheet(), 1, 2, QStringLiteral("800"));
      // Cancel next time: the sector editor opens again on the same sector, gets a value and is cancelled.
      WhenShown<TXweditXwfm>([&launcher](TXweditXwfm& again) {
        Type(*again.KESSOSheet(), 1, 3, QStringLiteral("900"));
        // Cancel asks before it drops the value; Yes.
        WhenShown<QMessageBox>([](QMessageBox& box) {
          EXPECT_EQ(box.text().toStdString(), GetStr(1496));
          box.buttons().first()->click();
        });
        again.CancelBtn->click();
        EXPECT_FALSE(again.isVisible());
        launcher.CloseBtn->click();
      });
      editor.OkBtn->click();
      // Back in the launcher, its list as before.
      EXPECT_EQ(launcher.SecListBox->count(), 5);
      launcher.SecListBox->setCurrentRow(2);
      launcher.EditBtn->click();
    });
    launcher.EditBtn->click();
  });
  form.MenuAction(M::XwEdit)->trigger();

  EXPECT_EQ(GetXWVarData(1, 3, 1, 2), 800);
  EXPECT_EQ(GetXWVarData(1, 3, 1, 1), 1000);
  EXPECT_EQ(GetXWVarData(1, 3, 1, 3), 1000);  // cancelled
  EXPECT_TRUE(GetXWDataChanged(1));
  EXPECT_TRUE(IsProjectionChanged(1));
  SetXWDataChanged(1, false);  // closes without the question to save
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(PopulationImpactFormsTest, AnIndicatorDocksAsAChartThenATableAndGoesWhenItCannotBeCalculated) {
  TMainForm form;
  Start(form);
  plat::qt::DisplayPager* pager = form.Pager();
  QMenu* xw = form.Menu(M::XWDisplay);
  ASSERT_EQ(xw->actions().size(), 5);
  EXPECT_EQ(xw->actions()[2]->text().toStdString(), GetXWSecRec(3).Name);
  QAction* spending = DisplayItem(xw, 306);
  ASSERT_NE(spending, nullptr);
  EXPECT_EQ(spending->text().toStdString(), GetXWIndName(3, 6));
  {
    XWModalAnswer answer([](TXWCNForm& f) {
      EXPECT_EQ(f.FirstYrComboBox()->currentText(), QStringLiteral("2000"));
      EXPECT_EQ(f.FinalYrComboBox()->currentText(), QStringLiteral("2050"));
      f.IntervalRadioGroup()->button(2)->click();
      return true;
    });
    spending->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<TXWDispFm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Display().View(), XW_TDisplayView::Chart);
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), GetXWIndName(3, 6));
  // Every ten years, in the chart's unit: the spending of the projected population.
  XW_TResultMatrix m;
  ASSERT_TRUE(XWCalcDriver(3, 6, 1, m, 1, 51));
  float max = 0, min = 0, divisor = 1;
  GetDataMinMax(m, 1, 1, 1, 51, max, min);
  std::string unit;
  GetScaleText(unit, divisor, max);
  const ChartData& chart = page->STDChart().HChart.Data;
  ASSERT_EQ(chart.Points(), 6);
  EXPECT_EQ(chart.PointLabel(5), "2050");
  EXPECT_EQ(chart.YAxisLabel, unit);
  EXPECT_FLOAT_EQ(static_cast<float>(chart.Value(0, 5)), m(1, 51) / divisor);
  EXPECT_GT(m(1, 51), m(1, 1));

  // Configure: a table of the same years.
  {
    XWModalAnswer answer([](TXWCNForm& f) {
      f.CtypeRadioGroup()->button(XW_TableItem)->click();
      return true;
    });
    page->ConfigBtn()->click();
    EXPECT_EQ(answer.configured, 1);
  }
  ASSERT_EQ(page->Display().View(), XW_TDisplayView::Table);
  EXPECT_TRUE(page->TabSheet()->isVisible());
  const GB_TADVGrid& table = page->XWTabSheet();
  ASSERT_EQ(table.GetMaxRow(), 6);
  EXPECT_EQ(table.Sheet->Cell(0, 1), "ModelA");
  EXPECT_EQ(table.Sheet->Cell(6, 0), "2050");
  EXPECT_NEAR(table.GBReturnNumberRC(6, 1), m(1, 51), 0.05);

  // Doctors needed: open while people per doctor are counted; when they are not entered (0) the page
  // configured again shows 0 and names the input under the chart.
  {
    XWModalAnswer answer([](TXWCNForm&) { return true; });
    DisplayItem(xw, 301)->trigger();
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 2);
  auto* doctors = dynamic_cast<TXWDispFm*>(pager->currentWidget());
  ASSERT_NE(doctors, nullptr);
  EXPECT_TRUE(doctors->DesLab()->text().isEmpty());
  for (int y = 1; y <= 51; ++y) SetXWVarData(1, 3, 1, y, 0);
  {
    XWModalAnswer answer([](TXWCNForm&) { return true; });
    doctors->ConfigBtn()->click();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 2);
  EXPECT_EQ(doctors->XWTabSheet().GBReturnNumberRC(6, 1), 0);
  EXPECT_EQ(doctors->DesLab()->text().toStdString(), GetStr(5094) + " " + GetXWDataDctRec(3, 1).Name + ".");

  // The primary school-age population: open at school ages; a school level beyond age 80 fails its
  // calculation, and the page goes after the message when it is configured again.
  {
    XWModalAnswer answer([](TXWCNForm&) { return true; });
    DisplayItem(xw, 201)->trigger();
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 3);
  QPointer<TXWDispFm> school(dynamic_cast<TXWDispFm*>(pager->currentWidget()));
  ASSERT_FALSE(school.isNull());
  SetXWVarData(1, 2, 1, 1, 76);
  SetXWVarData(1, 2, 2, 1, 6);
  {
    XWModalAnswer answer([](TXWCNForm&) { return true; });
    school->ConfigBtn()->click();
    EXPECT_EQ(answer.configured, 1);
    ASSERT_EQ(answer.surprises.size(), 1u);
    EXPECT_NE(answer.surprises[0].find(GetStr(1095)), std::string::npos) << answer.surprises[0];
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(school.isNull());
  EXPECT_EQ(pager->count(), 2);
  // Chosen again from the menu, it does not open.
  {
    XWModalAnswer answer([](TXWCNForm&) { return true; });
    DisplayItem(xw, 201)->trigger();
    EXPECT_EQ(answer.configured, 1);
    ASSERT_EQ(answer.surprises.size(), 1u);
    EXPECT_NE(answer.surprises[0].find(GetStr(1095)), std::string::npos) << answer.surprises[0];
  }
  EXPECT_EQ(pager->count(), 2);

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);

  // Options > Presentation options: no other dictionary while population-impact data are open.
  {
    XWModalAnswer answer({});
    form.MenuAction(M::XwOptions)->trigger();
    ASSERT_EQ(answer.surprises.size(), 1u);
    EXPECT_NE(answer.surprises[0].find(GetStr(1099)), std::string::npos);
  }
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
