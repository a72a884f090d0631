// Opens the HIV-vaccine displays on two calculated projections of a model country of the shipped tables
// (the second with a vaccine from 2025) and saves a picture of each, to look at them: the Display submenu,
// the configuration dialog, a line and a bar chart, a table with the difference of the two projections, the
// averted infections, the calculated against the observed prevalence, the curves per risk group, the
// prevalence by risk group shown apart, the new vaccinations by risk group, the summary and the cost table;
// then a line chart and the summary with the second model left without behaviour inputs.
//
//   hv_display_look OUTDIR
//
// Settings and documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and
// HALVORIN_DOCUMENTS_DIR are set; the projections are saved there.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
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

// A projection with the HIV vaccine of model country `code`, saved in the documents, with typical inputs;
// with `vaccine` the vaccine reaches 60 % of the adults from 2025.
void MakeProjection(const std::string& name, int code, bool vaccine) {
  if (GetGBFinalProj() == 0) {
    SetGBFirstYear(2020);
    SetGBFinalYear(2050);
  }
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  modules[GB_ModHIVVaccine] = {docs + name + GetModuleFileExt(GB_ModHIVVaccine), true};
  bool failed = true;
  BuildProjection(modules, name + " title", docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
  const int p = GetGBFinalProj();
  hvtest::FillTypicalInputs(p);
  THVData& d = HVData(p);
  // Some coverage of every intervention at a unit cost, and the prevalence observed among women every
  // five years.
  for (int y = 1; y <= d.FinalIndex; ++y) {
    for (int i = 1; i <= HV_NumInterventions; ++i) {
      d.IntCoverage(i, y) = 10.0f + i;
      d.intervUnitCosts(i, y) = 0.5f * i;
    }
    for (int j = 1; j <= HV_NumSupportFunctions; ++j) d.suppFuncUnitCosts(j, y) = 2.0f + j;
    if (y % 5 == 1) d.Prevalence(19, y) = 0.3f + 0.04f * static_cast<float>(y);
  }
  if (vaccine) {
    for (int y = 6; y <= d.FinalIndex; ++y)
      for (int k = 0; k <= 17; ++k) d.VacCoverage(k, y) = 60;
  }
}

// Opens display `target` as a page configured by `choose`.
THVDispFm* Page(plat::qt::DisplayPager& pager, HV_TDisplayTarget target,
                const std::function<void(THVCNForm&)>& choose = {}) {
  // Each page from the dialog's own defaults, not from the page before.
  SetHVDisplayOptions({});
  auto* config = new THVCNForm(target.IndId);
  if (choose) choose(*config);
  config->accept();
  auto* page = new THVDispFm(target, config);
  pager.AddPage(page);
  QApplication::processEvents();
  return page;
}

void Table(THVCNForm& f) {
  f.CtypeRadioGroup()->button(5)->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: hv_display_look OUTDIR\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", (out / "settings").c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (out / "docs").c_str(), 1);

  plat::qt::QtApplicationLook look;
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  {
    GB_TScopedVariables settings;
    plat::qt::LoadLanguageTexts();
    CheckUserDataDir();
    SetGBPrjDir(GetGBUserDataDir());
    InstallModuleTable();
    InstallHVDisplays();
    if (!InitAllModules()) return 1;
    MakeProjection("BaseA", 2001, false);
    MakeProjection("VaccB", 2001, true);
    if (!HVCalcDriver(true, 0)) return 1;
    HVCompareRun(1, 2);
    SaveAllProjections();

    // A window with the Display menu and the pager, as the main window holds them.
    QWidget window;
    window.resize(1100, 720);
    auto* bar = new QMenuBar(&window);
    QMenu* display = bar->addMenu(QStringLiteral("Display"));
    QMenu* hv = display->addMenu(QString::fromStdString(GetStr(1568)));
    auto menu = std::make_unique<HV_TDsMenuObject>(hv);
    auto* pager = new plat::qt::DisplayPager(&window);
    pager->setGeometry(0, bar->sizeHint().height(), 1100, 720 - bar->sizeHint().height());
    SetGBDSMainPager(pager);
    window.show();

    hv->popup(QPoint(100, 100));
    QApplication::processEvents();
    Save(hv, "menu");
    hv->hide();
    QMenu* section = hv->actions()[3]->menu();
    section->popup(QPoint(300, 100));
    QApplication::processEvents();
    Save(section, "menu_section4");
    section->hide();

    for (int id : {8, 13, 24, 28, 22}) {
      THVCNForm form(id);
      form.show();
      QApplication::processEvents();
      Save(&form, QString("config_%1").arg(id));
      if (id == 8) {
        Table(form);
        QApplication::processEvents();
        Save(&form, "config_8_table");
      }
    }

    Save(Page(*pager, {1}), "page_01_line");
    Save(Page(*pager, {7},
              [](THVCNForm& f) {
                f.CtypeRadioGroup()->button(1)->click();
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_07_bar_interval5");
    Save(Page(*pager, {3}, Table), "page_03_table");
    Save(Page(*pager, {16, 1, 1, 2}), "page_16_averted");
    Save(Page(*pager, {13, 2},
              [](THVCNForm& f) {
                f.SexRadioGroup()->button(2)->click();
                f.SelListBox()->item(5)->setSelected(true);
              }),
         "page_13_fit");
    Save(Page(*pager, {24, 1}), "page_24_curves");
    Save(Page(*pager, {8},
              [](THVCNForm& f) {
                Table(f);
                // Every group but the first (which the list starts with).
                for (int i = 1; i < f.SelListBox()->count(); ++i) f.SelListBox()->item(i)->setSelected(true);
                f.SelListBox()->item(0)->setSelected(false);
              }),
         "page_08_groups");
    Save(Page(*pager, {29}, Table), "page_29_table");
    Save(Page(*pager, {28}), "page_28_summary");
    Save(Page(*pager, {28},
              [](THVCNForm& f) {
                f.ScaleTabCheckBox()->setChecked(true);
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_28_scaled");
    Save(Page(*pager, {22}), "page_22_costs");
    Save(Page(*pager, {22}, [](THVCNForm& f) { f.ScaleTabCheckBox()->setChecked(true); }),
         "page_22_costs_scaled");
    Save(&window, "window");

    // The second model without behaviour inputs, as a new module starts: it finds no infections, and its
    // displays say why.
    THVData& second = HVData(2);
    second.NumPart.Fill(0);
    second.SexActs.Fill(0);
    second.ForceInf.Fill(0);
    if (!HVCalcDriver(true, 0)) return 1;
    Save(Page(*pager, {1}), "page_01_no_behaviour");
    Save(Page(*pager, {28}), "page_28_no_behaviour");
    Save(Page(*pager, {2}), "page_02_no_behaviour");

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
