// Opens one of the shell's dialogs on the program folder's data and saves a picture of it, to look at it:
//   shell_forms_look options|help|trend|update|update-started|helpfiles OUT.png [help page]
// The settings go to a fresh temporary folder unless HALVORIN_SETTINGS_DIR is set; the trend-file dialog
// shows the shipped country list with Kenya installed. Runs offscreen as well as on a display.

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "shell/help_form.h"
#include "shell/options_form.h"
#include "shell/trend_prj_form.h"
#include "shell/update_form.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/qt_presenters.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr
        << "usage: shell_forms_look options|help|trend|update|update-started|helpfiles OUT.png [help page]\n";
    return 2;
  }
  QApplication app(argc, argv);
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) {
    const auto dir = std::filesystem::temp_directory_path() / "shell_forms_look";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("HALVORIN_SETTINGS_DIR", dir.c_str(), 1);
  }
  plat::qt::QtApplicationLook look;
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  GB_TScopedVariables settings;
  plat::qt::LoadLanguageTexts();

  const std::string which = argv[1];
  std::unique_ptr<QDialog> form;
  if (which == "options")
    form = std::make_unique<TOptionsForm>(nullptr);
  else if (which == "help")
    form = std::make_unique<THelpFm>(nullptr);
  else if (which == "trend") {
    TTrendPrjState(404).ConfirmOK();  // installs Kenya from the program folder
    form = std::make_unique<TGBTrendPrjForm>(nullptr, 404);
  } else if (which == "update")
    form = std::make_unique<TUpdateForm>(nullptr, GetGBUpdateService());
  else if (which == "update-started") {
    auto update = std::make_unique<TUpdateForm>(nullptr, GetGBUpdateService());
    update->State().ControlButtonClick();
    update->Refresh();
    form = std::move(update);
  } else if (which == "helpfiles")
    form = std::make_unique<TUHelpFilesfm>(nullptr, std::vector<std::string>{"Halvorin", "Demography"});
  if (!form) return 2;
  if (auto* help = dynamic_cast<THelpFm*>(form.get()); help && argc > 3)
    help->Navigate(QString::fromStdString(GetAppPath() + "Documentation/HalvorinEnglish/" + argv[3]));
  form->show();
  QTimer::singleShot(500, [&] {
    form->grab().save(QString::fromLocal8Bit(argv[2]));
    app.quit();
  });
  app.exec();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  FreeStrFile();
  return 0;
}
