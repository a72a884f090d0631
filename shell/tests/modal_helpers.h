#pragma once
// Helpers of the tests that drive modal forms through the real main window: a fixture that saves a
// projection of a shipped country before the window starts, acting on a modal window once it is shown,
// answering a message box, typing into a grid view's cell.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/grid_view.h"
#include "ui/tests/test_application.h"

namespace shelltest {

// The program folder of the build with temporary settings (no start page, no sample files, no question
// before recalculating) and a temporary folder for the projection files.
class MainWindowTest : public ::testing::Test {
protected:
  MainWindowTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nReproject=0\r\n");
  }
  ~MainWindowTest() override { ClearModuleHandlers(); }

  // Saves projection `base` (the title "<base> title") of a country from the shipped tables over the years
  // with the demography and the other modules given, after `fill` has set its inputs; answers the
  // projection file's name. Runs before the window starts, with the modules of its own.
  std::string SaveNewProjection(const std::string& base, int first, int final,
                                std::initializer_list<int> others, const std::function<void()>& fill) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    SetGBTarnquilData(GB_TTarnquilData{566, 2, 2, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    for (int m : others) modules[m] = {dir.Str() + base + GetModuleFileExt(m), true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    fill();
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
};

// Runs `act` on the modal window of type F once it is shown; one still open 10 seconds later is closed,
// so that a failing test cannot hang.
template <typename F>
void WhenShown(std::function<void(F&)> act) {
  QTimer::singleShot(0, [act] {
    auto* form = qobject_cast<F*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr) << (QApplication::activeModalWidget()
                                     ? QApplication::activeModalWidget()->metaObject()->className()
                                     : "no modal window");
    QPointer<QWidget> guard(form);
    QTimer::singleShot(10000, [guard] {
      if (auto* d = qobject_cast<QDialog*>(guard.data())) d->QDialog::done(QDialog::Rejected);
    });
    act(*form);
  });
}

// Answers the next message box with its first button (Yes, or OK), after checking its text.
inline void AnswerMessage(const std::string& text) {
  WhenShown<QMessageBox>([text](QMessageBox& box) {
    EXPECT_EQ(box.text().toStdString(), text);
    box.buttons().first()->click();
  });
}

// Types text into cell (r, c) of a view, leaving its editor open.
inline void Type(plat::qt::GridView& view, int r, int c, const QString& text) {
  const QModelIndex index = view.model()->index(r, c);
  view.setCurrentIndex(index);
  view.edit(index);
  auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
}

}  // namespace shelltest
