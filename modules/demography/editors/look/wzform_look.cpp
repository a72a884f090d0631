// Opens the set-up form of a simplified projection on the program folder's country tables, to look at it:
//   wzform_look [country code] [first year] [final year] [new: 1 | 0]
// The settings go to a temporary folder unless HALVORIN_SETTINGS_DIR is set; the choice is printed on OK.

#include <QApplication>
#include <QStyleFactory>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/demography/editors/wzform.h"
#include "modules/demography/engine/qm_data.h"
#include "ui/language_look.h"
#include "ui/qt_presenters.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) {
    const auto dir = std::filesystem::temp_directory_path() / "wzform_look";
    std::filesystem::create_directories(dir);
    setenv("HALVORIN_SETTINGS_DIR", dir.c_str(), 1);
  }
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  GB_TScopedVariables settings;
  plat::qt::LoadLanguageTexts();
  // The demography's data folder, as the module's start-up sets it: the model life tables' range.
  QMFolder = QMPatternFolder();

  TWzformFields fields;
  fields.CurrISOCountryCode = argc > 1 ? std::atoi(argv[1]) : 0;
  fields.BaseYear = argc > 2 ? std::atoi(argv[2]) : 2020;
  fields.NumYears = (argc > 3 ? std::atoi(argv[3]) : 2050) - fields.BaseYear + 1;
  fields.NewPrj = argc > 4 ? std::atoi(argv[4]) != 0 : true;
  fields.TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning, GB_ModChildSurvival};
  fields.ActiveModules = {GB_ModFamilyPlanning};
  InstallWzform();
  if (ShowWzform(fields))
    std::cout << fields.countryCode << " " << fields.countryName << " TFR " << fields.TFRProj << " LE "
              << fields.LEProj << "\n";
  SetWzformHook({});
  FreeStrFile();
  SetGBMessagePresenter(nullptr);
  return 0;
}
