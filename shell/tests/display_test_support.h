#pragma once
// What the shell's display tests share: the main window's settings (no start page), projections of a
// country from the shipped tables calculated and saved before the window starts, the Display submenu item
// that carries an id, and an answer to the modal windows a menu command opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/tests/test_application.h"

// Answers the modal windows: a configuration dialog of type TForm gets `configure` and then OK (Cancel when
// `configure` answers false); anything else is noted and closed, so that a surprise fails the test instead
// of hanging it.
template <typename TForm>
class ModalAnswer {
public:
  using Configure = std::function<bool(TForm&)>;
  explicit ModalAnswer(Configure configure) : configure_(std::move(configure)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* form = qobject_cast<TForm*>(modal)) {
        ++configured;
        if (!configure_ || configure_(*form))
          form->OkBtn()->click();
        else
          form->CancelBtn()->click();
      } else {
        surprises.push_back(modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal))
          surprises.back() += ": " + box->text().toStdString();
        modal->close();
      }
    });
    timer_.start(5);
  }
  int configured = 0;
  std::vector<std::string> surprises;

private:
  Configure configure_;
  QTimer timer_;
};

// Runs `act` on the modal window of type F once one is shown, however many other modal windows come and go
// before it. A window still open 20 seconds later is closed, and one that never comes fails the test, so
// that a failing test cannot hang.
template <typename F>
void WhenModalOf(std::function<void(F&)> act) {
  auto* timer = new QTimer;
  auto polls = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act, polls] {
    auto* form = qobject_cast<F*>(QApplication::activeModalWidget());
    if (!form && ++*polls < 4000) return;
    timer->stop();
    timer->deleteLater();
    if (!form) {
      ADD_FAILURE() << "no " << F::staticMetaObject.className() << " was shown";
      return;
    }
    QPointer<QWidget> guard(form);
    QTimer::singleShot(20000, [guard] {
      if (auto* d = qobject_cast<QDialog*>(guard.data())) d->QDialog::done(QDialog::Rejected);
    });
    act(*form);
  });
  timer->start(5);
}

class DisplayShellTest : public ::testing::Test {
protected:
  DisplayShellTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n");
  }
  ~DisplayShellTest() override { ClearModuleHandlers(); }

  // A projection of country `code` from the shipped tables, `first` to `final` (2020 to 2050 unless given),
  // with the demography and the modules `others`, its inputs changed by `prepare` when one is given,
  // calculated and saved, before the window starts. Answers its projection file.
  std::string MakeCalculatedProjection(const std::string& base, int code,
                                       std::initializer_list<int> others = {}, int first = 2020,
                                       int final = 2050, const std::function<void()>& prepare = {}) {
    return MakeProjection(base, code, others, first, final, prepare, true);
  }

  // The same projection, saved without a calculation when `calculate` is false.
  std::string MakeProjection(const std::string& base, int code, std::initializer_list<int> others, int first,
                             int final, const std::function<void()>& prepare, bool calculate) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    for (int m : others) modules[m] = {dir.Str() + base + GetModuleFileExt(m), true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    if (prepare) prepare();
    // The demography hands the calculation to the modules built on it.
    if (calculate) {
      EXPECT_TRUE(QMCalcDriver(true, 1));
    }
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  // The main window, 1100 x 760, shown with the projection file `pjn` open, its messages answered by a script
  // that fails the test on a message not expected.
  struct TOpenWindow {
    TMainForm form;
    GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
    GB_TScopedPresenter scoped{presenter};
  };
  static std::unique_ptr<TOpenWindow> OpenWindow(const std::string& pjn) {
    auto o = std::make_unique<TOpenWindow>();
    EXPECT_TRUE(o->form.StartedUp());
    o->form.resize(1100, 760);
    o->form.show();
    o->form.Commands().OpenProjection(pjn);
    return o;
  }

  // The item of a Display submenu that opens display id (found by the id it carries) and that submenu;
  // both null when no item does.
  static std::pair<QMenu*, QAction*> FindDisplayItem(QMenu* menu, int id) {
    for (QAction* group : menu->actions())
      if (QMenu* sub = group->menu())
        for (QAction* item : sub->actions())
          if (!item->isSeparator() && item->data().toInt() == id) return {sub, item};
    return {nullptr, nullptr};
  }
  static QAction* DisplayItem(QMenu* menu, int id) { return FindDisplayItem(menu, id).second; }
  // The submenu of a Display menu that holds the item opening display id.
  static QMenu* DisplayGroup(QMenu* menu, int id) { return FindDisplayItem(menu, id).first; }

  // The build's program folder: dictionary, demography tables and the country tables.
  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
};
