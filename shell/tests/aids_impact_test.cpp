// The path a planner takes through the AIDS-impact module, offscreen in the real main window: open a
// calculated projection with AIDS impact, Edit > AIDS impact, the impacts editor, change a TB input and
// accept (the data and the projection are changed, the results no longer valid), change it again and
// cancel (nothing changes); then Display > AIDS impact, TB cases as a docked chart of the module's values,
// and the summary of orphans by age.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/aidsimpact/editors/zr_editor_forms.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/demography/engine/qm_accessors.h"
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

// Answers the modal windows as they come, by their class, until it is destroyed; anything unexpected is
// noted and closed, so that a surprise fails the test instead of hanging it. Each step runs from the event
// loop, not from the timer that found its window, so that a modal window the step opens is answered too.
class ModalScript {
public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalScript(std::map<std::string, std::vector<Step>> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || busy_.count(modal) != 0) return;
      const std::string name = modal->metaObject()->className();
      auto it = steps_.find(name);
      if (it == steps_.end() || it->second.empty()) {
        surprises.push_back(name);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
          surprises.back() += ": " + box->text().toStdString();
        modal->close();
        return;
      }
      const Step step = it->second.front();
      it->second.erase(it->second.begin());
      busy_.insert(modal);
      QTimer::singleShot(0, &timer_, [this, step, modal] {
        step(modal);
        busy_.erase(modal);
      });
    });
    timer_.start(5);
  }
  std::vector<std::string> surprises;

private:
  std::map<std::string, std::vector<Step>> steps_;
  std::set<QWidget*> busy_;  // the modal windows whose steps run
  QTimer timer_;
};

class AidsImpactTest : public DisplayShellTest {};

// Types `text` into cell (r, c) of the editor's grid and presses `button`.
void TypeAndPress(QWidget* editor, int r, int c, const char* text, bool ok) {
  auto* form = qobject_cast<TZreditImfm*>(editor);
  ASSERT_NE(form, nullptr);
  auto* grid = form->findChild<plat::qt::GridView*>();
  ASSERT_NE(grid, nullptr);
  grid->Data().SetCell(r, c, text);
  (ok ? form->OkBtn : form->CancelBtn)->click();
}

TEST_F(AidsImpactTest, APlannerEditsTheTBInputsAndOpensTheDisplays) {
  const std::string pjn = MakeCalculatedProjection("Nigeria", 566, {GB_ModAIDSImpact});
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(ZRCalcDriver(true, 1));
  ASSERT_FALSE(GetZRDataChanged(1));
  const float latent = GetZRPercentLatentTB(1, 3);
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);

  // Edit > AIDS impact: the launcher; Impacts: 60 % latent TB in 2022, OK; then 70 %, Cancel, Yes.
  {
    bool editorShown = false;
    ModalScript script({{"TZrEditFm", {[&](QWidget* w) {
                           auto* launcher = qobject_cast<TZrEditFm*>(w);
                           EXPECT_EQ(launcher->windowTitle().toStdString(), GetStr(1465) + " - Nigeria");
                           launcher->ImpactsBtn->click();
                           // Accepted: the launcher marked the data and the projection changed and the
                           // results not valid.
                           EXPECT_FLOAT_EQ(GetZRPercentLatentTB(1, 3), 60);
                           EXPECT_TRUE(GetZRDataChanged(1));
                           EXPECT_TRUE(IsProjectionChanged(1));
                           EXPECT_FALSE(GetZRProjectionValid(1));
                           editorShown = true;
                           // Cancelled: nothing changes, not even the marks.
                           SetZRDataChanged(1, false);
                           SetZRProjectionValid(1, true);
                           launcher->ImpactsBtn->click();
                           EXPECT_FLOAT_EQ(GetZRPercentLatentTB(1, 3), 60);
                           EXPECT_FALSE(GetZRDataChanged(1));
                           EXPECT_TRUE(GetZRProjectionValid(1));
                           SetZRProjectionValid(1, false);
                           launcher->CloseBtn->click();
                         }}},
                        {"TZreditImfm",
                         {[](QWidget* w) { TypeAndPress(w, 2, 3, "60", true); },
                          [&presenter](QWidget* w) {
                            presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(583));
                            TypeAndPress(w, 2, 3, "70", false);
                          }}}});
    form.MenuAction(M::ZREdit)->trigger();
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(script.surprises.empty()) << script.surprises.front();
  }
  EXPECT_NE(latent, 60);

  // Display > AIDS impact: the demography's eight groups and the module's three; group 9, TB cases.
  QMenu* display = form.Menu(M::ZRDisplay);
  ASSERT_EQ(display->actions().size(), 15);
  EXPECT_EQ(display->actions()[12]->text().toStdString(), GetStr(23));
  QAction* tb = DisplayItem(display, 110);
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->text().toStdString(), GetStr(62));
  plat::qt::DisplayPager* pager = form.Pager();
  {
    ModalAnswer<TZrCNForm> answer({});
    tb->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  EXPECT_TRUE(GetZRProjectionValid(1));  // recalculated for the display
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<TZrDispFm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(pager->tabText(0).toStdString(), GetStr(62));
  EXPECT_TRUE(page->Chartw()->isVisible());
  const ChartData& chart = page->StdChart().HChart.Data;
  ASSERT_EQ(chart.Points(), 31);
  EXPECT_EQ(chart.PointLabel(30), "2050");
  ZR_TValues values;
  GetZRIndicatorValues(110, 1, 1, 0, values, 1, 31);
  float max = 0;
  for (int y = 1; y <= 31; ++y) max = std::max(max, values(1, y));
  ASSERT_GT(max, 0);
  std::string unit;
  float divisor = 1;
  GetScaleText(unit, divisor, max);
  EXPECT_EQ(chart.YAxisLabel, unit);
  for (int y = 1; y <= 31; ++y) EXPECT_FLOAT_EQ(chart.Value(0, y - 1), values(1, y) / divisor) << y;

  // Orphans by age: a summary table of 141 rows, from the sixth year (the first the orphan model estimates),
  // copied whole by Edit > Copy all.
  {
    ModalAnswer<TZrCNForm> answer({});
    DisplayItem(display, 126)->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 2);
  auto* orphans = dynamic_cast<TZrDispFm*>(pager->currentWidget());
  ASSERT_NE(orphans, nullptr);
  EXPECT_EQ(pager->tabText(1).toStdString(), GetStr(86));
  EXPECT_EQ(orphans->ZRTabSheet().GetMaxRow(), 141);
  EXPECT_EQ(orphans->ZRTabSheet().GetMaxCol(), 26);
  form.MenuAction(M::CopyAllEdit)->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Nigeria title")));

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);
  SetZRDataChanged(1, false);
  SetQMDataChanged(1, false);
  SetGBDataChanged(1, false);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
