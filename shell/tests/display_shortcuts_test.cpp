// The main window's keys while a display's table has the keyboard: Ctrl+N starts a new projection and
// Ctrl+W closes the projection, docked or floating, as from anywhere else in the window. While a modal
// dialog is up (a page's Configure), no key of the menus acts, not even with one of its lists dropped down.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QTest>

#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;

class DisplayShortcutsTest : public DisplayShellTest {};

TEST_F(DisplayShortcutsTest, NewAndCloseReachTheWindowFromADisplaysTable) {
  const std::string pjn = MakeCalculatedProjection("Keys", 2001, {}, 2020, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  QApplication::setActiveWindow(&form);
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    // Total population as a table (the last chart type).
    {
      ModalAnswer<TQmCNForm> answer([](TQmCNForm& config) {
        config.ChartTypeGroup()->buttons().last()->click();
        return true;
      });
      DisplayItem(form.Menu(M::QmDisplay), 1)->trigger();
      ASSERT_EQ(answer.configured, 1);
    }
    auto* page = dynamic_cast<TQmDispForm*>(form.Pager()->currentWidget());
    ASSERT_NE(page, nullptr);
    if (floating) form.Pager()->FloatPage(page);
    plat::qt::GridView* table = page->TableView();
    ASSERT_NE(table, nullptr);
    QWidget* window = table->window();
    window->show();
    QApplication::setActiveWindow(window);
    table->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), table);

    // Ctrl+N: the new-projection command runs (its first window is answered with Cancel).
    int newWindows = 0;
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++newWindows;
        d->reject();
      }
    });
    QTest::keyClick(table, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(newWindows, 1);
    QApplication::setActiveWindow(window);
    table->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), table);
    // Ctrl+W: the projection closes (unchanged: no question) and its display with it.
    QTest::keyClick(table, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(GetGBFinalProj(), 0);
  }
  EXPECT_TRUE(form.close());
}

// Configure on a page of the one projection open: with the dialog up, its list of years dropped down (the
// list takes the keys then), the planner presses the keys of the menus. None acts: the projection is still
// open, nothing is saved or started, and the dialog is still the window in front. Closed, the keys work
// again.
TEST_F(DisplayShortcutsTest, NoKeyOfTheMenusActsWhileAPagesConfigureDialogIsUp) {
  const std::string pjn = MakeCalculatedProjection("Keys", 2001, {}, 2020, 2030);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  QApplication::setActiveWindow(&form);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  {
    ModalAnswer<TQmCNForm> answer(nullptr);
    DisplayItem(form.Menu(M::QmDisplay), 1)->trigger();
    ASSERT_EQ(answer.configured, 1);
  }
  auto* page = dynamic_cast<TQmDispForm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);

  int fired = 0;
  for (QAction* action : form.findChildren<QAction*>())
    QObject::connect(action, &QAction::triggered, [&fired] { ++fired; });
  int shown = 0, others = 0;
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "a list dropped down" : "the dialog");
    WhenModalOf<TQmCNForm>([&](TQmCNForm& config) {
      ++shown;
      QApplication::setActiveWindow(&config);
      QComboBox* years = config.FirstYearBox();
      years->setFocus();
      if (dropped) {
        years->showPopup();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
      }
      for (const Qt::Key key : {Qt::Key_W, Qt::Key_S, Qt::Key_N, Qt::Key_O, Qt::Key_P}) {
        // A window a key opened would be closed at once, and counted.
        QTimer::singleShot(0, [&] {
          QWidget* modal = QApplication::activeModalWidget();
          if (modal && modal != &config) {
            ++others;
            modal->close();
          }
        });
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : years;
        QTest::keyClick(target, key, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), &config) << char(key);
      }
      if (dropped) years->hidePopup();
      config.CancelBtn()->click();
    });
    page->ConfigBtn()->click();
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(GetGBFinalProj(), 1);

  // Back in the window, Ctrl+W closes the projection (unchanged: no question).
  QApplication::setActiveWindow(&form);
  page->setFocus();
  QTest::keyClick(page, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

}  // namespace
