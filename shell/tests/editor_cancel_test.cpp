// Cancel on an editor in which nothing was changed closes it at once: no "Close without saving your
// changes?". Every window the Edit menu's items open on a projection with every module is walked: an editor
// (a window with OK and Cancel) has each of its tabs shown in turn, the choices shown on it made again, and
// is then cancelled; a launcher (a
// window without OK) has its buttons pressed, and the editors they open are walked the same way.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <set>

#include "framework/language.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using plat::qt::ToQString;

// Walks the windows shown while an Edit item's action runs. What a cancelled editor asked is collected in
// `questions` (the editor's class and title); other messages are answered with their default button.
class TCancelWalk {
public:
  explicit TCancelWalk(std::vector<std::string>& questions) : questions_(questions) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  int editors = 0;

private:
  static bool IsEditor(QWidget& w) {
    bool ok = false, cancel = false;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(&w)) continue;
      ok = ok || b->text() == ToQString(GetStr(1426));
      cancel = cancel || b->text() == ToQString(GetStr(1427));
    }
    return ok && cancel;
  }

  static std::string Name(QWidget& w) {
    return std::string(w.metaObject()->className()) + " \"" + w.windowTitle().toStdString() + "\"";
  }

  // The radio buttons (and buttons of one-of groups) shown that are chosen already, clicked again: choosing
  // what is chosen, or a view of a page that was already shown, changes nothing.
  static void ChooseAgain(QWidget& w) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
      const bool oneOf = b->autoExclusive() || (b->group() && b->group()->exclusive());
      if (oneOf && b->isCheckable() && b->isChecked() && b->isEnabled() && b->isVisibleTo(&w)) b->click();
    }
  }

  // Every tab of every tab bar in turn (tabs that a page shows are found once it is shown), its choices
  // made again, then the first.
  static void WalkTabs(QWidget& w) {
    std::set<QTabBar*> walked;
    ChooseAgain(w);
    for (int pass = 0; pass < 3; ++pass)
      for (QTabBar* bar : w.findChildren<QTabBar*>()) {
        if (walked.count(bar) || !bar->isVisibleTo(&w)) continue;
        walked.insert(bar);
        for (int i = 0; i < bar->count(); ++i)
          if (bar->isTabEnabled(i) && bar->isTabVisible(i)) {
            bar->setCurrentIndex(i);
            ChooseAgain(w);
          }
        bar->setCurrentIndex(0);
      }
  }

  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || Holds(busy_, w)) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (Holds(seen_, w)) return;
      seen_.emplace_back(w);
      if (box->text() == ToQString(GetStr(1496)))
        questions_.push_back(cancelling_.empty() ? "?" : cancelling_.back());
      QPointer<QMessageBox> guard(box);
      QTimer::singleShot(0, [guard] {
        if (!guard) return;
        QAbstractButton* b = guard->defaultButton() ? guard->defaultButton() : guard->buttons().value(0);
        if (b) b->click();
      });
      return;
    }
    // A window seen before that is still open did not close when cancelled: closed without asking.
    if (Holds(seen_, w) || ++shown_ > 200) {
      QPointer<QWidget> guard(w);
      QTimer::singleShot(0, [guard] {
        if (auto* d = qobject_cast<QDialog*>(guard.data())) d->QDialog::done(QDialog::Rejected);
        else if (guard) guard->close();
      });
      return;
    }
    seen_.emplace_back(w);
    const bool editor = IsEditor(*w);
    std::vector<QPointer<QAbstractButton>> buttons;
    if (!editor && depth_ < 2) {
      const std::set<QString> closing = {ToQString(GetStr(1427)), ToQString(GetStr(1431))};
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisibleTo(w) && b->isEnabled() && !closing.count(b->text())) buttons.emplace_back(b);
    }
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, [this, guard, buttons, editor] {
      if (!guard) return;
      busy_.push_back(guard);
      ++depth_;
      if (editor) {
        ++editors;
        WalkTabs(*guard);
      }
      for (const QPointer<QAbstractButton>& b : buttons)
        if (guard && b && b->isVisible() && b->isEnabled()) b->click();
      --depth_;
      busy_.pop_back();
      if (!guard) return;
      cancelling_.push_back(Name(*guard));
      QPushButton* cancel = nullptr;
      for (QPushButton* b : guard->findChildren<QPushButton*>())
        if (b->isVisible() && (b->text() == ToQString(GetStr(1427)) || b->text() == ToQString(GetStr(1431))))
          cancel = b;
      if (cancel)
        cancel->click();
      else if (auto* d = qobject_cast<QDialog*>(guard.data()))
        d->reject();
      else
        guard->close();
      cancelling_.pop_back();
    });
  }

  static bool Holds(const std::vector<QPointer<QWidget>>& list, QWidget* w) {
    for (const QPointer<QWidget>& p : list)
      if (p.data() == w) return true;
    return false;
  }

  std::vector<std::string>& questions_;
  QTimer timer_;
  std::vector<QPointer<QWidget>> seen_, busy_;
  std::vector<std::string> cancelling_;
  int shown_ = 0;
  int depth_ = 0;
};

class EditorCancelTest : public DisplayShellTest {
protected:
  EditorCancelTest() {
    // Child survival opens its editors in the mode last used, without asking.
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nZuRNModeDialogFlag=0\r\n");
  }
};

TEST_F(EditorCancelTest, CancelOnAnUnchangedEditorAsksNothing) {
  const std::string pjn = MakeProjection("Walk", 2001,
                                         {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT,
                                          GB_ModSafeMotherhood, GB_ModHIVVaccine, GB_ModAllocation,
                                          GB_ModChildSurvival, GB_ModHealthSystemCore, GB_ModHumanResources,
                                          GB_ModBottleneck, GB_ModInterventionCosting, GB_ModInfrastructure,
                                          GB_ModFiscalSpace, GB_ModProgramCosting},
                                         2020, 2030,
                                         [] {
                                           // An epidemic entered as adult prevalence, with treatment; the
                                           // health-system core configured, as its modules' editors need.
                                           TQMData& d = QMData(1);
                                           d.PrevIncID = 0;
                                           for (int t = 1; t <= d.FinalIndex; ++t) {
                                             d.AdultPrevalence[t] = 4.5 - 1.5 * (t - 1) / (d.FinalIndex - 1);
                                             d.HAART[t] = 75;
                                           }
                                           SetOQEnteredOXAConfig(1, true);
                                         },
                                         false);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);

  std::vector<std::string> questions;
  int editors = 0;
  for (QAction* a : form.Menu(M::Edit)->actions()) {
    if (a->isSeparator() || a->menu() || !a->isEnabled()) continue;
    TCancelWalk walk(questions);
    a->trigger();
    editors += walk.editors;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &form && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) w->close();
  }
  EXPECT_GT(editors, 40);  // the walk reached the modules' editors
  std::string list;
  for (const std::string& q : questions) list += "\n  " + q;
  EXPECT_TRUE(questions.empty()) << questions.size() << " editors asked on Cancel:" << list;
  // Launchers' buttons may have changed the projection: closing answers its question.
  std::vector<std::string> closing;
  TCancelWalk answer(closing);
  form.close();
}

}  // namespace
