// The path a planner takes to a demography display, offscreen in the real main window: open a calculated
// projection, choose Display > Demography > Population > Total population, accept the configuration, and
// read the docked page's chart; then the population pyramid of the first and the last year; Edit > Copy of
// a chart or pyramid gives a picture, Edit > Copy all of a table its text. The AIDS-impact Display submenu
// holds the demography's HIV/AIDS displays.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "framework/calc_log.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "shell/tests/display_test_support.h"
#include "testsupport/test_env.h"
#include "ui/chart_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

using QMModalAnswer = ModalAnswer<TQmCNForm>;

class DemographyDisplayTest : public DisplayShellTest {};

TEST_F(DemographyDisplayTest, APlannerOpensTotalPopulationAndThePyramidOfTheFirstAndLastYear) {
  const std::string pjn = MakeCalculatedProjection("Nigeria", 566);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(GetQMProjectionValid(1));
  ASSERT_TRUE(form.MenuAction(M::QmDisplay)->isEnabled());
  plat::qt::DisplayPager* pager = form.Pager();

  // Display > Demography: the categories without the HIV/AIDS ones; Population > Total population.
  QMenu* demography = form.Menu(M::QmDisplay);
  ASSERT_EQ(demography->actions().size(), 8);
  EXPECT_EQ(demography->actions()[0]->text().toStdString(), GetStr(356));
  QAction* total = DisplayItem(demography, 1);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text().toStdString(), GetStr(355));
  {
    QMModalAnswer answer({});
    total->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<TQmDispForm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Display().View(), QM_TDisplayView::Chart);
  EXPECT_TRUE(page->ChartView()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), GetStr(355));
  // One line of the projection, every year from 2020 to 2050, in millions.
  const ChartData& chart = page->StdChart().HChart.Data;
  ASSERT_EQ(chart.Subsets(), 1);
  ASSERT_EQ(chart.Points(), 31);
  EXPECT_EQ(chart.SubsetLabel(0), "Nigeria");
  EXPECT_EQ(chart.PointLabel(0), "2020");
  EXPECT_EQ(chart.PointLabel(30), "2050");
  EXPECT_EQ(chart.YAxisLabel, GetStr(1500));
  for (int y = 1; y <= 31; ++y)
    EXPECT_TRUE(
        testsupport::Near(chart.Value(0, y - 1), GetQMPop(1, y, 0, 0, 0) * GetQMScaler(1) / 1e6, 1e-6))
        << y;
  EXPECT_GT(chart.Value(0, 30), chart.Value(0, 0));

  // Edit > Copy: a picture of the chart.
  QApplication::clipboard()->clear();
  form.MenuAction(M::Copy)->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(GB_ChartCopyWidth, GB_ChartCopyHeight));

  // Population > Population pyramid, in numbers: the first year, then the last.
  QAction* pyramidItem = DisplayItem(demography, 28);
  ASSERT_NE(pyramidItem, nullptr);
  {
    QMModalAnswer answer([](TQmCNForm& f) {
      f.ChartTypeGroup()->button(2)->click();
      return true;
    });
    pyramidItem->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 2);
  auto* pyramid = dynamic_cast<TQmDispForm*>(pager->currentWidget());
  ASSERT_NE(pyramid, nullptr);
  ASSERT_EQ(pyramid->Display().View(), QM_TDisplayView::Pyramid);
  const TStdPyrChart& pyr = pyramid->Pyramid();
  // With one projection open the left half keeps the first year and the right half moves.
  const auto expectYear = [&](int y) {
    const std::string year = std::to_string(2019 + y);
    EXPECT_EQ(pyr.LChart.Data.MainTitle, "2020");
    EXPECT_EQ(pyr.RChart.Data.MainTitle, year);
    // Row 1 is 80+, row 17 the children 0-4; subset 0 the men.
    for (int a = 1; a <= 17; ++a)
      for (int s = 1; s <= 2; ++s)
        EXPECT_TRUE(testsupport::Near(pyr.RChart.Data.Value(s - 1, 17 - a),
                                      GetQMPop(1, y, 0, s, a) * GetQMScaler(1) / pyr.Divisor, 1e-5))
            << year << " group " << a << " sex " << s;
  };
  EXPECT_EQ(pyr.Divisor, 1e6f);
  expectYear(1);
  pyramid->LastYrBtn()->click();
  expectYear(31);
  QApplication::clipboard()->clear();
  form.MenuAction(M::Copy)->trigger();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());

  // Summary > the demographic summary table: Edit > Copy all gives its text.
  {
    QMModalAnswer answer({});
    DisplayItem(demography, 31)->trigger();
    EXPECT_EQ(answer.configured, 1);
  }
  ASSERT_EQ(pager->count(), 3);
  form.MenuAction(M::CopyAllEdit)->trigger();
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.contains(QStringLiteral("Nigeria title")));
  EXPECT_TRUE(text.contains(QStringLiteral("2050")));

  // Display > AIDS impact holds the HIV/AIDS groups, eight of them and four separators, then the three groups
  // of the AIDS-impact module's own displays.
  QMenu* aidsImpact = form.Menu(M::ZRDisplay);
  ASSERT_EQ(aidsImpact->actions().size(), 15);
  EXPECT_EQ(aidsImpact->actions()[0]->text().toStdString(), GetStr(355));
  EXPECT_NE(DisplayItem(aidsImpact, 104), nullptr);
  EXPECT_EQ(DisplayItem(demography, 34), nullptr);

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Family planning ticked for a country its table does not have: no method is chosen, so it has nothing to
// project. Nothing fails and nothing goes to the calculation log; the demography's displays open with the
// demography's own fertility. The planner was told so when the projection was calculated, and is not told
// again after it is opened.
TEST_F(DemographyDisplayTest, AModuleThatCannotCalculateDoesNotKeepTheDemographyDisplaysFromOpening) {
  // Calculated before the window starts: family planning was not projected there (Djibouti has no survey in
  // the family-planning country table, so the module has no inputs) and the demography was calculated
  // without it.
  const std::string pjn = MakeCalculatedProjection("Djibouti", 262, {GB_ModFamilyPlanning});
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(IsModuleActive(1, GB_ModFamilyPlanning));
  plat::qt::DisplayPager* pager = form.Pager();
  QMenu* demography = form.Menu(M::QmDisplay);
  QAction* total = DisplayItem(demography, 1);
  ASSERT_NE(total, nullptr);

  // Every message box is answered with its first button.
  std::vector<std::string> messages;
  int configured = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* config = qobject_cast<TQmCNForm*>(modal)) {
      ++configured;
      config->OkBtn()->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages.push_back(box->text().toStdString());
      box->buttons().front()->click();
    } else if (modal) {
      messages.push_back(modal->metaObject()->className());
      modal->close();
    }
  });
  timer.start(5);
  total->trigger();
  EXPECT_EQ(configured, 1);
  ASSERT_EQ(pager->count(), 1);
  EXPECT_TRUE(GetQMProjectionValid(1));
  auto* page = dynamic_cast<TQmDispForm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_GT(page->StdChart().HChart.Data.Value(0, 30), page->StdChart().HChart.Data.Value(0, 0));
  // The planner was told why family planning was not projected when it was calculated, and its pages say
  // so: it is not said again.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));

  // A second display opens without asking family planning again.
  messages.clear();
  DisplayItem(demography, 1)->trigger();
  EXPECT_EQ(configured, 2);
  EXPECT_EQ(pager->count(), 2);
  EXPECT_TRUE(messages.empty()) << messages.front();

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form.MenuAction(M::ClosePrj)->trigger();  // a question about saving is answered too
  EXPECT_TRUE(form.close());
  timer.stop();
}

}  // namespace
