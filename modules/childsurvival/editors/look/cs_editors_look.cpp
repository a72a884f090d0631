// Opens every form of the child-survival editors on a calculated projection of model country A (or of the
// country whose code is given) and saves a picture of each, to look at them: the editing-mode dialog, the
// hub, the configuration form, the country selection, every page of the coverage editor (one coverage for
// all ages, then by age group with the stunting matrix), the quick-entry editor with its comparison and its
// years form, and the scenario generator, the effectiveness menu with every page of its editors, and the
// costing editor.
//
//   cs_editors_look OUTDIR [FIRSTYEAR FINALYEAR [COUNTRYCODE]]
//
// Settings and documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and
// HALVORIN_DOCUMENTS_DIR are set; the projections are saved there.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/childsurvival/editors/cs_cov_form.h"
#include "modules/childsurvival/editors/cs_ed_forms.h"
#include "modules/childsurvival/editors/cs_eff_forms.h"
#include "modules/childsurvival/editors/cs_ez_form.h"
#include "modules/childsurvival/editors/cs_health_form.h"
#include "modules/childsurvival/editors/cs_sg_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/module_table.h"
#include "platform/core/clock.h"
#include "ui/app_look.h"
#include "ui/grid_view.h"
#include "ui/language_look.h"
#include "ui/page_control.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_presenters.h"

namespace {

QString outDir;

void Save(QWidget* w, const QString& name) {
  QApplication::processEvents();
  const QString path = outDir + "/" + name + ".png";
  w->grab().save(path);
  std::cout << path.toStdString() << "\n";
}

void MakeProjection(const std::string& name, int country) {
  SetGBTarnquilData(GB_TTarnquilData{country, 2, 2, true});
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  modules[GB_ModChildSurvival] = {docs + name + ".CS", true};
  bool failed = true;
  BuildProjection(modules, name + " scale-up", docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
}

void CoveragePages(int p, const QString& prefix) {
  CS_TCoverageEditor model(p);
  TCSedCovForm form(model, nullptr);
  form.show();
  for (int page = 0; page < CS_TCoverageEditor::PageCount; ++page) {
    if (!form.PageControl1->IsPageVisible(page)) continue;
    form.PageControl1->RequestPage(page);
    Save(&form, prefix + QString::number(page));
  }
  if (form.TabControl1->count() > 2) {
    form.TabControl1->setCurrentIndex(2);
    Save(&form, prefix + "7_age3");
  }
}

template <typename Model, typename Form>
void EveryPage(int p, const QString& prefix) {
  Model model(p);
  Form form(model, nullptr);
  form.show();
  for (int page = 0; page < form.PageControl1->Count(); ++page) {
    form.PageControl1->RequestPage(page);
    Save(&form, prefix + QString::number(page));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: cs_editors_look OUTDIR [FIRSTYEAR FINALYEAR [COUNTRYCODE]]\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", (out / "settings").c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (out / "docs").c_str(), 1);
  const int first = argc > 3 ? std::atoi(argv[2]) : 2010;
  const int final = argc > 3 ? std::atoi(argv[3]) : 2035;
  const int country = argc > 4 ? std::atoi(argv[4]) : 2001;

  plat::ScopedFixedClock clock(plat::DateTime{2015, 6, 1});
  plat::qt::QtApplicationLook look;
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  plat::qt::InstallQtGridServices();
  {
    GB_TScopedVariables settings;
    plat::qt::LoadLanguageTexts();
    CheckUserDataDir();
    SetGBPrjDir(GetGBUserDataDir());
    SetGBUseDecCoverageAlert(false);
    InstallModuleTable();
    InstallCSEditors([] {});
    if (!InitAllModules()) return 1;
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    MakeProjection("ModelA", country);
    if (!CSCalcLivesSaved(true, 0)) return 1;
    SaveAllProjections();

    {
      TZuRNModeForm mode;
      mode.show();
      Save(&mode, "mode");
    }
    {
      TCSEditFm hub;
      hub.FProj = 1;
      hub.show();
      Save(&hub, "hub");
    }
    {
      CS_THealthStatusEditor model(1);
      TCSedHSDform form(model, nullptr);
      form.show();
      for (int page = 0; page < CS_THealthStatusEditor::PageCount; ++page) {
        form.PageControl1->RequestPage(page);
        Save(&form, "health_" + QString::number(page));
      }
    }
    {
      CS_TConfigForm model(1);
      TCSedcnfm form(model, nullptr);
      form.show();
      Save(&form, "configuration");
    }
    {
      CS_TRegSelForm model;
      TCSRegSelForm form(model, nullptr);
      form.show();
      Save(&form, "country");
    }
    CoveragePages(1, "coverage_all_ages_");
    SetCSSingleAge(1, false);
    SetCSStuntingMatrixYN(1, 1);
    CoveragePages(1, "coverage_by_age_");
    {
      CS_TQuickEntry model(1);
      TCSedEZZuRNForm form(model, nullptr);
      form.setGeometry(40, 40, 1280, 780);
      form.show();
      Save(&form, "quick_entry");
      form.IndicatorComboBoxChange(13);
      Save(&form, "quick_entry_u5mr");
      // Skilled birth attendance and clean birth practices scaled up to 90 %: the rows derived from them
      // follow, and the projection saves children.
      const int sba = model.Sheet.RowOf(24);
      if (sba != 0) {
        model.Grid.UserToggleCheckBox(sba, 1);
        // Skilled attendance alone typed above the target clean practices held: the row ticked along follows.
        model.Grid.CommitEdit(sba, 3, "90.1");
        form.CalculateBtnClick();
        static_cast<QAbstractItemView*>(form.EZCoverageSheet)
            ->scrollTo(form.EZCoverageSheet->model()->index(sba + 12, 0));
        Save(&form, "quick_entry_birth_attendance_90_1");
        model.Grid.CommitEdit(sba, 3, "90");
        model.Grid.CommitEdit(model.Sheet.RowOf(25), 3, "90");
        form.CalculateBtnClick();
        form.IndicatorComboBoxChange(0);
        static_cast<QAbstractItemView*>(form.EZCoverageSheet)
            ->scrollTo(form.EZCoverageSheet->model()->index(sba + 12, 0));
        Save(&form, "quick_entry_birth_attendance");
        // Either side of the band edge at 90 %: the levels of delivery care and the deaths prevented hardly
        // move between 89.9 and 90.
        form.IndicatorComboBoxChange(1);
        Save(&form, "quick_entry_prevented_90");
        model.Grid.CommitEdit(sba, 3, "89.9");
        model.Grid.CommitEdit(model.Sheet.RowOf(25), 3, "89.9");
        form.CalculateBtnClick();
        form.IndicatorComboBoxChange(1);
        Save(&form, "quick_entry_prevented_89_9");
      }
      CS_TQuickYearsForm years(1);
      TCSedEZYrForm yearsForm(years, &form);
      yearsForm.show();
      Save(&yearsForm, "quick_entry_years");
      yearsForm.hide();
      form.done(1);
    }
    {
      CS_TScenarioGenerator model;
      model.Files = {GetGBPrjDir() + "ModelA.PJN"};
      model.ScenarioName = "Scale-up";
      model.TargetYearText = "2030";
      model.IntervYearText = "2016";
      model.Folder = GetGBPrjDir();
      TCSsgZuRNForm form(model, nullptr);
      form.show();
      Save(&form, "generator");
    }
    {
      TCSEditFm hub;
      hub.FProj = 1;
      TCSEditEffFm menu(1, &hub);
      menu.show();
      Save(&menu, "effectiveness_menu");
    }
    EveryPage<CS_TMatEffEditor, TCSedMatEffForm>(1, "efficacy_maternal_");
    EveryPage<CS_TNNEffEditor, TCSEdNNEffForm>(1, "efficacy_neonatal_");
    EveryPage<CS_TPNNEffEditor, TCSedPNNEffForm>(1, "efficacy_postneonatal_");
    EveryPage<CS_TNutrMortEditor, TCSedNutrMortForm>(1, "nutrition_mortality_");
    EveryPage<CS_TEffNutEditor, TCSedEffNutForm>(1, "nutrition_impacts_");
    EveryPage<CS_TVaccEffEditor, TCSEdVaccEffForm>(1, "vaccine_effects_");
    EveryPage<CS_TCostingEditor, TCSEdCostForm>(1, "costing_");
    CloseAllProjections();
    FinalizeAllModules();
  }
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
