// Opens the infrastructure displays on two calculated projections of a model country of the shipped
// tables, with the intervention list, the health-system core and infrastructure, and saves a picture of
// each, to look at them: the Display submenu, the configuration form and table pages.
//
//   is_display_look OUTDIR
//
// Settings and documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and
// HALVORIN_DOCUMENTS_DIR are set; the projections are saved there.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/displays/is_ds_forms.h"
#include "modules/healthsystem/infrastructure/is_calc.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/module_table.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/pager.h"
#include "ui/qt_presenters.h"

namespace {

QString outDir;

void Save(QWidget* w, const QString& name) {
  const QString path = outDir + "/" + name + ".png";
  w->grab().save(path);
  std::cout << path.toStdString() << "\n";
}

void MakeProjection(const std::string& name, int code, int growth) {
  // The first projection sets the years for both; the second finds a projection already there and
  // keeps them.
  if (GetGBFinalProj() == 0) {
    SetGBFirstYear(2020);
    SetGBFinalYear(2050);
  }
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  for (int m : {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModInfrastructure})
    modules[m] = {docs + name + GetModuleFileExt(m), true};
  // Starting from true means that a build which returns without reporting success counts as
  // failed.
  bool failed = true;
  BuildProjection(modules, name + " title", docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
  // The projection just built is the last one, so the final index, read after the build, is its
  // own.
  const int p = GetGBFinalProj();
  SetOQEnteredOXAConfig(p, true);
  // Year indexes start at 1 for the first year, so 3 is 2022 when the projections start in 2020.
  SetOQFirstYrOXAIndex(p, 3);
  for (int n = 1; n <= GetOQNumFacilityTypes(p); ++n) {
    // The inputs differ by facility type and by growth, so that rows and projections can be told
    // apart in the pictures: type 3 gets 120 facilities with growth 1 and 240 with growth 2.
    SetISNumFacilCountry(p, n, 40 * n * growth);
    SetISConstructEquipCost(p, n, 1, 250000 * n);
    SetISConstructEquipCost(p, n, 2, 40000 * n);
    SetISOpCostPerc(p, n, 8);
    SetISDesFacPopRatCountry(p, n, 20000 * n * n);
    // Indexes 4 to 31 are the years 2023 to 2050. Type 1 gets 5 new facilities a year with growth
    // 1 and type 5 gets 1; a sixth type would get 0.
    for (int t = 4; t <= 31; ++t) SetISFacilBuiltPerYrCountry(p, n, t, growth * (6 - n));
  }
}

TISDispForm* Page(plat::qt::DisplayPager& pager, int id, int interval) {
  auto* config = new TISCnForm(id);
  // click is used rather than setChecked because the form passes the interval to its model on
  // idClicked.
  config->IntervalRadioGroup()->button(interval)->click();
  config->accept();
  // The page takes over the dialog, which was made without an owner.
  auto* page = new TISDispForm(config);
  pager.AddPage(page);
  // Pending layout and paint events run here, so that a picture taken next shows the finished
  // page.
  QApplication::processEvents();
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: is_display_look OUTDIR\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  // The last argument would overwrite a value, so the variable is tested first and a folder chosen
  // by the user stays. Both are set before the settings block below begins.
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", (out / "settings").c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (out / "docs").c_str(), 1);

  plat::qt::QtApplicationLook look;
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  {
    // This block ends before the presenter and the look are unregistered, so both are still in
    // place during the shutdown calls at its end.
    GB_TScopedVariables settings;
    plat::qt::LoadLanguageTexts();
    CheckUserDataDir();
    SetGBPrjDir(GetGBUserDataDir());
    InstallModuleTable();
    InstallISDisplays();
    if (!InitAllModules()) return 1;
    MakeProjection("InfraA", 2001, 1);
    MakeProjection("InfraB", 2001, 2);
    // The infrastructure is calculated only after the demography has succeeded.
    if (!QMCalcDriver(true, 0) || !ISCalcDriver(true)) return 1;

    QWidget window;
    window.resize(1100, 720);
    auto* bar = new QMenuBar(&window);
    QMenu* display = bar->addMenu(QStringLiteral("Display"));
    QMenu* is = display->addMenu(QString::fromStdString(GetStr(2760)));
    auto menu = std::make_unique<IS_TDsMenuObject>(is);
    auto* pager = new plat::qt::DisplayPager(&window);
    pager->setGeometry(0, bar->sizeHint().height(), 1100, 720 - bar->sizeHint().height());
    SetGBDSMainPager(pager);
    window.show();

    QMenu* section = is->actions()[1]->menu();
    // popup returns at once, where exec would wait for a choice and stop the run.
    section->popup(QPoint(300, 100));
    QApplication::processEvents();
    Save(section, "menu_section2");
    section->hide();

    {
      TISCnForm form(1);
      form.show();
      QApplication::processEvents();
      Save(&form, "config_1");
    }
    Save(&window, "window_empty");
    // The last argument is the interval item: 0 draws every year, 1 every fifth and 2 every tenth.
    Page(*pager, 1, 1);
    Save(&window, "page_1_every5");
    Page(*pager, 7, 0);
    Save(&window, "page_7_every_year");
    Page(*pager, 4, 2);
    Save(&window, "page_4_every10");

    // The pager is unregistered while it still exists, since the window deletes it at the end of
    // this block. The menu object goes before the texts are freed.
    SetGBDSMainPager(nullptr);
    menu.reset();
    CloseAllProjections();
    FinalizeAllModules();
    FreeStrFile();
  }
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
