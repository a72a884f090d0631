// Opens the demography's editors on a projection of a shipped model country and saves a picture of every
// page and dialog, to look at them:
//   qmeditor_look OUT_FOLDER [country code] [urban: 1 | 0]
// The projection (2020-2050) is built from the program folder's country tables; settings and projection
// files go to a temporary folder unless HALVORIN_SETTINGS_DIR / HALVORIN_DOCUMENTS_DIR are set.

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/editors/qm_asfr_forms.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_ed_prm_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/editors/qm_sel_forms.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_edit_dem.h"
#include "modules/demography/sheets/qm_edit_params.h"
#include "modules/module_table.h"
#include "ui/app_look.h"
#include "ui/data_source_form.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::QtApplicationLook look;
  if (argc < 2) {
    std::cerr << "usage: qmeditor_look OUT_FOLDER [country code] [urban 1|0]\n";
    return 2;
  }
  out = argv[1];
  std::filesystem::create_directories(out);
  const auto temp = std::filesystem::temp_directory_path() / "qmeditor_look";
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

  const int country = argc > 2 ? std::atoi(argv[2]) : 2001;
  SetGBTarnquilData(GB_TTarnquilData{country, 2, 2, true});
  SetGBFirstYear(2020);
  SetGBFinalYear(2050);
  GB_TModFileList modules;
  const std::string docs = (temp / "docs").string() + "/";
  modules[GB_ModDemography] = {docs + "ModelCountry.QM", true};
  bool failed = true;
  BuildProjection(modules, "Model country", docs + "ModelCountry.PJN", failed, 0);
  if (failed) {
    std::cerr << "the projection could not be built\n";
    return 1;
  }
  if (argc > 3 && std::atoi(argv[3]) != 0) {
    SetQMUseUrban(1, true);
    SetQMUrbanMethod(1, "Percent");
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMUrbanPercent(1, t, 35 + 0.5 * t);
  }

  {
    TQMEditForm launcher;
    launcher.FProj = 1;
    Save(launcher, "launcher");
  }
  {
    TQmEdPrmModel model(1);
    TQmEdPrmForm form(model);
    Save(form, "parameters");
  }
  {
    TQmEdDemModel model(1);
    TQmEdDemForm form(model);
    form.show();
    for (int page = 0; page < TQmEdDemModel::PageCount; ++page) {
      if (!form.PageControl1->IsPageVisible(page)) continue;
      form.PageControl1->SetCurrent(page);
      Save(form, "page" + std::to_string(page));
    }
    form.PageControl1->SetCurrent(TQmEdDemModel::pgASFR);
    for (int choice : {0, 2}) {
      model.ASFRSelClick(choice);
      model.ShowModelCBR();
      form.PageControl1->SetCurrent(TQmEdDemModel::pgFirstYear);
      form.PageControl1->SetCurrent(TQmEdDemModel::pgASFR);
      Save(form, "page2_choice" + std::to_string(choice));
    }
    form.PageControl1->SetCurrent(TQmEdDemModel::pgMigration);
    for (int view : {1, 2}) {
      model.MigrationViewClick(view);
      form.PageControl1->SetCurrent(TQmEdDemModel::pgFirstYear);
      form.PageControl1->SetCurrent(TQmEdDemModel::pgMigration);
      Save(form, "page6_view" + std::to_string(view));
    }
    model.ASFRSelClick(1);
    TASFRTbFm selected(model.SelectedSources());
    {
      QM_TASFRViewSources s = model.SelectedSources();
      s.ModelTable = 1;
      TASFRTbFm table(s);
      Save(table, "asfr_table");
      TASFRchfm chart(s);
      Save(chart, "asfr_chart");
    }
    TASFRTbFm compare(model.CompareSources());
    Save(compare, "asfr_compare");
    TASFRchfm compareChart(model.CompareSources());
    Save(compareChart, "asfr_compare_chart");
    form.hide();
  }
  {
    TQMSelFertAdjForm fert;
    Save(fert, "pick_fertility");
    TqmSelBFdurForm bf;
    Save(bf, "pick_breastfeeding");
    TqmTfrRedForm tfr;
    Save(tfr, "tfr_reduction");
    plat::qt::TGBDataSourceFm notes;
    notes.setWindowTitle(QString::fromStdString(GetStr(251)));
    notes.SetLines({"Population: census of 2020", "Fertility: survey of 2018"});
    Save(notes, "source_notes");
  }
  CloseAllProjections();
  FinalizeAllModules();
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
