// Opens the demography displays on projections of a country from the shipped tables and saves a picture
// of each, to look at them: the Display menus, the configuration dialog, a chart, a table by years, a
// summary table, a pyramid, the single-age table, and tables drawn again through the Configure button.
//
//   qm_display_look OUTDIR [FIRSTYEAR FINALYEAR]
//
// Settings and documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and
// HALVORIN_DOCUMENTS_DIR are set; the projections are saved there and stay in the recent list, so that the
// program started with the same settings opens them from its File menu.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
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
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "modules/demography/displays/qm_ds_menu.h"
#include "modules/demography/module/qm_calc.h"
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

// A projection of country `code` (TFR variant) over the years, calculated and saved in the documents.
void MakeProjection(const std::string& name, int code, int variant, int first, int final) {
  if (GetGBFinalProj() == 0) {
    SetGBFirstYear(first);
    SetGBFinalYear(final);
  }
  SetGBTarnquilData(GB_TTarnquilData{code, variant, 2, true});
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  bool failed = true;
  BuildProjection(modules, name + " (" + std::to_string(first) + "-" + std::to_string(final) + ")",
                  docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
}

// Opens display id as a page configured by `choose`.
TQmDispForm* Page(plat::qt::DisplayPager& pager, int id, const std::function<void(TQmCNForm&)>& choose) {
  auto* config = new TQmCNForm(id);
  if (choose) choose(*config);
  config->accept();
  auto* page = new TQmDispForm(id, config);
  pager.AddPage(page);
  QApplication::processEvents();
  return page;
}

// The page's Configure button: the dialog, changed by `choose`, is confirmed while it is shown.
void Reconfigure(TQmDispForm& page, const std::function<void(TQmCNForm&)>& choose) {
  QTimer::singleShot(0, [&page, choose] {
    choose(*page.ConfigForm());
    page.ConfigForm()->accept();
  });
  page.ConfigBtn()->click();
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: qm_display_look OUTDIR [FIRSTYEAR FINALYEAR]\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", (out / "settings").c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (out / "docs").c_str(), 1);
  const int first = argc > 3 ? std::atoi(argv[2]) : 2020;
  const int final = argc > 3 ? std::atoi(argv[3]) : 2050;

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
    InstallQMDisplays();
    if (!InitAllModules()) return 1;
    MakeProjection("Nigeria", 566, 2, first, final);
    MakeProjection("NigeriaHigh", 566, 3, first, final);
    if (!QMCalcDriver(true, 0)) return 1;
    SaveAllProjections();

    // A window with the Display menus and the pager, as the main window holds them.
    QWidget window;
    window.resize(1100, 720);
    auto* bar = new QMenuBar(&window);
    QMenu* display = bar->addMenu(QStringLiteral("Display"));
    QMenu* demography = display->addMenu(QString::fromStdString(GetStr(1403)));
    QMenu* aids = display->addMenu(QString::fromStdString(GetStr(1405)));
    auto qmMenu = std::make_unique<Qm_TDsMenuObject>(demography);
    auto zrMenu = std::make_unique<QM_TAidsImpactDsMenu>(aids);
    auto* pager = new plat::qt::DisplayPager(&window);
    pager->setGeometry(0, bar->sizeHint().height(), 1100, 720 - bar->sizeHint().height());
    SetGBDSMainPager(pager);
    window.show();

    demography->popup(QPoint(100, 100));
    QApplication::processEvents();
    Save(demography, "menu_demography");
    demography->hide();
    QMenu* population = demography->actions()[0]->menu();
    population->popup(QPoint(300, 100));
    QApplication::processEvents();
    Save(population, "menu_population");
    population->hide();
    aids->popup(QPoint(100, 100));
    QApplication::processEvents();
    Save(aids, "menu_aidsimpact");
    aids->hide();

    {
      TQmCNForm config(30);
      config.show();
      QApplication::processEvents();
      Save(&config, "config_30");
      TQmCNForm pyramidConfig(28);
      pyramidConfig.ChartTypeGroup()->button(1)->click();
      pyramidConfig.show();
      QApplication::processEvents();
      Save(&pyramidConfig, "config_28");
    }

    Save(Page(*pager, 1, {}), "page_chart");
    Save(Page(*pager, 13, [](TQmCNForm& f) { f.ChartTypeGroup()->button(1)->click(); }), "page_bar");
    Save(Page(*pager, 1,
              [](TQmCNForm& f) {
                f.ChartTypeGroup()->button(5)->click();
                f.IntervalGroup()->button(1)->click();
              }),
         "page_table");
    Save(Page(*pager, 31, [](TQmCNForm& f) { f.IntervalGroup()->button(1)->click(); }), "page_summary");
    Save(Page(*pager, 28, [](TQmCNForm& f) { f.ChartTypeGroup()->button(2)->click(); }), "page_pyramid");
    Save(Page(*pager, 28, [](TQmCNForm& f) { f.ChartTypeGroup()->button(1)->click(); }), "page_pyramid_pct");
    Save(Page(*pager, 30,
              [](TQmCNForm& f) {
                f.ChartTypeGroup()->button(5)->click();
                f.SingleAgesBox()->setChecked(true);
                f.IntervalGroup()->button(2)->click();
              }),
         "page_single_ages");
    Save(Page(*pager, 33, [](TQmCNForm& f) { f.ChartTypeGroup()->button(0)->click(); }), "page_broad_groups");
    Save(Page(*pager, 14,
              [](TQmCNForm& f) {
                f.ChartTypeGroup()->button(1)->click();
                f.ChartTableBox()->setChecked(true);
                f.IntervalGroup()->button(1)->click();
              }),
         "page_bar_table");
    Save(Page(*pager, 21,
              [](TQmCNForm& f) {
                f.ChartTypeGroup()->button(4)->click();
                f.IntervalGroup()->button(2)->click();
              }),
         "page_hbar");
    // Configure + OK draws into the same table: tables with merged rows, then tables with other rows.
    {
      TQmDispForm* page = Page(*pager, 30, [](TQmCNForm& f) {
        f.ChartTypeGroup()->button(5)->click();
        f.SingleAgesBox()->setChecked(true);
        f.IntervalGroup()->button(2)->click();
      });
      Reconfigure(*page, [](TQmCNForm& f) { f.SingleAgesBox()->setChecked(false); });
      Save(page, "page_single_ages_then_years");
      page = Page(*pager, 33, [](TQmCNForm& f) {
        f.ChartTypeGroup()->button(5)->click();
        f.IntervalGroup()->button(1)->click();
      });
      Reconfigure(*page, [](TQmCNForm& f) { f.IntervalGroup()->button(0)->click(); });
      Save(page, "page_broad_groups_then_every_year");
      page = Page(*pager, 28, [](TQmCNForm& f) {
        f.ChartTypeGroup()->button(0)->click();
        f.IntervalGroup()->button(2)->click();
      });
      Reconfigure(*page, [](TQmCNForm& f) { f.IntervalGroup()->button(1)->click(); });
      Save(page, "page_age_table_again");
    }
    Save(&window, "window");
    SetGBDSMainPager(nullptr);
    delete pager;
    qmMenu.reset();
    zrMenu.reset();
    CloseAllProjections();
    FinalizeAllModules();
  }
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
