#include "shell/main_form.h"

#include <QMenuBar>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "ui/qt_presenters.h"
#include "ui/status_bar.h"

TMainForm::TMainForm(const std::vector<std::string>& args, QWidget* parent)
    : QMainWindow(parent),
      presenter_(std::make_unique<plat::qt::QtMessagePresenter>()),
      fileDialogs_(std::make_unique<plat::qt::QtFileDialogs>()) {
  setWindowTitle(QStringLiteral("Halvorin"));
  resize(1024, 720);
  presenter_->SetMainWindow(this);
  SetGBMessagePresenter(presenter_.get());
  SetGBFileDialogs(fileDialogs_.get());
  plat::qt::InstallQtNumberSeparators();
  statusBar_ = new plat::qt::StatusBar(this);
  setStatusBar(statusBar_);
  FormCreate(args);
}

void TMainForm::FormCreate(const std::vector<std::string>& args) {
  try {
    CreateGBVariables(args);
    // A missing dictionary leaves every text empty; the program still starts.
    LoadStrFile(GetAppPath() + GetGBLanguageFName(GetGBLanguage()));
    CheckUserDataDir();
    SetGBStatusBar(statusBar_);
    SetStatusBarText(GetStr(1491));
    InstallModuleTable();
    startedUp_ = InitAllModules();
  } catch (...) {
    startedUp_ = false;
  }
  if (!startedUp_) {
    // Shown in plain words: the dictionary may be what failed.
    GBMessageDlg("A critical startup error has occurred, you may want to reinstall Halvorin.", "Error", 0);
    BuildStartupErrorMenu();
  }
}

void TMainForm::BuildStartupErrorMenu() {
  menuBar()->clear();
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
}

TMainForm::~TMainForm() {
  try {
    if (startedUp_) FinalizeAllModules();
  } catch (...) {
  }
  SetGBStatusBar(nullptr);
  if (GBVariablesExist()) FreeGBVariables();  // writes the INI file
  FreeStrFile();
  SetGBFileDialogs(nullptr);
  SetGBMessagePresenter(nullptr);
}
