#pragma once
// What the editors' look programs share: the folder their pictures go to, the start on a projection of a
// shipped model country (settings and projection files in a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set; dictionary, grid services and the real module table), the picture of a
// widget, and the close.

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_presenters.h"

namespace editorlook {

class TLookSession {
public:
  // `out` is the picture folder (made when missing); `tempName` names the temporary folder.
  TLookSession(const std::string& out, const char* tempName)
      : out_(out), temp_(std::filesystem::temp_directory_path() / tempName) {
    std::filesystem::create_directories(out_);
    // Fresh each run: settings left by a run from another program folder would point elsewhere.
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directories(temp_ / "docs");
    if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", temp_.c_str(), 1);
    if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (temp_ / "docs").c_str(), 1);
    SetGBMessagePresenter(&presenter_);
    SetGBApplicationLook(&look_);
    settings_ = std::make_unique<GB_TScopedVariables>();
    plat::qt::LoadLanguageTexts();
    plat::qt::InstallQtGridServices();
    InstallModuleTable();
    InitAllModules();
  }
  ~TLookSession() {
    CloseAllProjections();
    FinalizeAllModules();
    FreeStrFile();
    SetGBApplicationLook(nullptr);
    SetGBMessagePresenter(nullptr);
  }
  TLookSession(const TLookSession&) = delete;
  TLookSession& operator=(const TLookSession&) = delete;

  // Projection 1, "Model country", built from the country tables for country `code` over the years, with
  // the demography and the other modules given; false (said on the error output) when it could not be built.
  bool OpenModelCountry(int code, int first, int final, std::initializer_list<int> others = {}) {
    SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    GB_TModFileList modules;
    const std::string docs = (temp_ / "docs").string() + "/";
    modules[GB_ModDemography] = {docs + "ModelCountry.QM", true};
    for (int m : others) modules[m] = {docs + "ModelCountry" + GetModuleFileExt(m), true};
    bool failed = true;
    BuildProjection(modules, "Model country", docs + "ModelCountry.PJN", failed, 0);
    if (failed) std::cerr << "the projection could not be built\n";
    return !failed;
  }

  // Shows the widget and saves its picture as OUT/name.png.
  void Save(QWidget& w, const std::string& name) const {
    w.show();
    QApplication::processEvents();
    const std::string path = out_ + "/" + name + ".png";
    if (!w.grab().save(QString::fromStdString(path))) std::cerr << "cannot write " << path << "\n";
    std::cout << path << "\n";
  }

private:
  plat::qt::QtApplicationLook look_;
  plat::qt::QtMessagePresenter presenter_;
  std::unique_ptr<GB_TScopedVariables> settings_;
  std::string out_;
  std::filesystem::path temp_;
};

}  // namespace editorlook
