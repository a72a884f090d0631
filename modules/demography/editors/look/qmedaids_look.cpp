// Opens the HIV/AIDS input editor on a projection of a shipped model country and saves a picture of every
// page, of the views within the pages and of the two small editors it opens, to look at them:
//   qmedaids_look OUT_FOLDER [country code]
// The projection (1990-2030) is built from the program folder's country tables, with a small epidemic
// typed in; settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/module_table.h"
#include "ui/app_look.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_presenters.h"

namespace {

std::string out;

void Save(QWidget& w, const std::string& name) {
  w.show();
  QApplication::processEvents();
  const std::string path = out + "/" + name + ".png";
  if (!w.grab().save(QString::fromStdString(path))) std::cerr << "cannot write " << path << "\n";
  std::cout << path << "\n";
}

void Page(TQmEdAidsForm& form, int page, const std::string& name) {
  form.PageControl1->SetCurrent(page == 0 ? 1 : 0);
  form.PageControl1->SetCurrent(page);
  Save(form, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::QtApplicationLook look;
  if (argc < 2) {
    std::cerr << "usage: qmedaids_look OUT_FOLDER [country code]\n";
    return 2;
  }
  out = argv[1];
  std::filesystem::create_directories(out);
  const auto temp = std::filesystem::temp_directory_path() / "qmedaids_look";
  std::filesystem::create_directories(temp / "docs");
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", temp.c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (temp / "docs").c_str(), 1);
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  GB_TScopedVariables settings;
  LoadStrFile(GetAppPath() + GetGBLanguageFName(GetGBLanguage()));
  plat::qt::InstallQtGridServices();
  InstallModuleTable();
  InitAllModules();
  InstallQmEdAidsForm();

  const int country = argc > 2 ? std::atoi(argv[2]) : 2001;
  SetGBTarnquilData(GB_TTarnquilData{country, 2, 2, true});
  SetGBFirstYear(1990);
  SetGBFinalYear(2030);
  GB_TModFileList modules;
  const std::string docs = (temp / "docs").string() + "/";
  modules[GB_ModDemography] = {docs + "ModelCountry.QM", true};
  bool failed = true;
  BuildProjection(modules, "Model country", docs + "ModelCountry.PJN", failed, 0);
  if (failed) {
    std::cerr << "the projection could not be built\n";
    return 1;
  }
  SetQMPrevIncID(1, 0);
  for (int t = 4; t <= GetQMFinalIndex(1); ++t) SetQMAdultPrevalence(1, t, std::min(0.2 * (t - 3), 4.5));
  for (int t = 10; t <= 25; ++t) {
    SetQMHAART(1, t, 1000.0 * (t - 9));
    SetQMHAARTPerNum(1, t, 0);
  }

  {
    TQmEdAidsModel model(1);
    TQmEdAidsForm form(model);
    form.show();
    for (int page = 0; page < TQmEdAidsModel::PageCount; ++page)
      Page(form, page, "page" + std::to_string(page));
    model.PrevIncidencRGClick(1);
    Page(form, 0, "page0_incidence");
    Page(form, 2, "page2_incidence");
    model.PrevIncidencRGClick(0);
    for (int choice = 1; choice <= 5; ++choice) {
      model.SelectProgClick(choice);
      if (choice == 2) model.SelectCD4RGClick(1);
      Page(form, 1, "page1_choice" + std::to_string(choice));
    }
    model.AgeDistViewClick(3);
    Page(form, 2, "page2_ratio");
    for (int view : {1, 2}) {
      model.MTCTViewClick(view);
      Page(form, 3, "page3_view" + std::to_string(view));
    }
    model.InfantEditorRGClick(1);
    Page(form, 3, "page3_mothers");
    for (int choice : {1, 2, 3, 4}) {
      model.FutureRadioClick(choice);
      Page(form, 5, "page5_choice" + std::to_string(choice));
    }
    form.hide();
  }
  {
    TQMEditTEAModel m(1);
    TQMEditTEAFM form(m);
    Save(form, "transmission");
  }
  {
    TQMEditDHSModel m(1, 2, 5, 12);
    TQMEditDHSFM form(m);
    Save(form, "survey");
  }
  CloseAllProjections();
  FinalizeAllModules();
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
