// Opens the child-survival displays on two calculated projections of model country A and saves a picture
// of each view, to look at them: the Display menu, configuration dialogs, the under-five mortality chart,
// summary tables, a pie, a 3-D graph, the ranking as bars and as a table, and a window in quick-entry mode.
//
//   cs_display_look OUTDIR [FIRSTYEAR FINALYEAR]
//
// Settings and documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and
// HALVORIN_DOCUMENTS_DIR are set; the projections are saved there.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>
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
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/displays/cs_ds_menu.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/module_table.h"
#include "platform/core/clock.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/pager.h"
#include "ui/qt_presenters.h"

namespace {

// Set once by main from the first argument, before the first Save.
QString outDir;

void Save(QWidget* w, const QString& name) {
  const QString path = outDir + "/" + name + ".png";
  // The widget is rendered into a pixmap directly, so windows lying over it on the screen do not
  // spoil the picture.
  w->grab().save(path);
  std::cout << path.toStdString() << "\n";
}

// Builds a projection and raises the chosen interventions in a straight line from their coverage
// at year index 1. With gain 2 a coverage of 50 stands at 50 + 2 * 10 = 70 at index 11, and 95 is
// the ceiling. Index 1 is read but never written, so the later years share one base.
void MakeProjection(const std::string& name, double gain) {
  SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  modules[GB_ModChildSurvival] = {docs + name + ".CS", true};
  // Starts as failed, so a build that leaves the flag alone ends the program instead of passing
  // for a success.
  bool failed = true;
  BuildProjection(modules, name + " scale-up", docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
  const int p = GetGBFinalProj();
  // Coverage of a few interventions rises over the years, as a planner would enter it.
  for (int iv : {18, 32, 42, 54, 56, 63, 67, 70})
    for (int a = 0; a <= 5; ++a)
      for (int y = 2; y <= GetCSFinalIndex(p); ++y)
        SetCSCoverage(p, iv, a, y, std::min(95.0, GetCSCoverage(p, iv, a, 1) + gain * (y - 1)));
}

// A page of indicator id from its first year offered, every year, unless `choose` says otherwise.
TCSDispFm* Page(plat::qt::DisplayPager& pager, int id, const std::function<void(TCSCNForm&)>& choose) {
  auto* config = new TCSCNForm(id);
  config->FirstYrComboBox()->setCurrentIndex(0);
  config->FinalYrComboBox()->setCurrentIndex(config->FinalYrComboBox()->count() - 1);
  config->IntervalRadioGroup()->button(0)->click();
  // Runs after the defaults above, so that what a caller picks here wins over them.
  if (choose) choose(*config);
  // The dialog is never shown: accept ends it as its OK would, and the window made next takes
  // ownership of it.
  config->accept();
  auto* page = new TCSDispFm(nullptr, false, config);
  pager.AddPage(page);
  // Gives the layout and the pending events a turn, so that the caller's picture shows the
  // finished page.
  QApplication::processEvents();
  return page;
}

// Picks a display kind by its button id. What an id stands for depends on the indicator: 0 is the
// table for indicator 3 but a chart for 14. A click is used because, unlike setChecked, it also
// sends the clicked signal.
void Kind(TCSCNForm& f, int item) {
  f.CtypeRadioGroup()->button(item)->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: cs_display_look OUTDIR [FIRSTYEAR FINALYEAR]\n";
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  if (!std::getenv("HALVORIN_SETTINGS_DIR")) setenv("HALVORIN_SETTINGS_DIR", (out / "settings").c_str(), 1);
  if (!std::getenv("HALVORIN_DOCUMENTS_DIR")) setenv("HALVORIN_DOCUMENTS_DIR", (out / "docs").c_str(), 1);
  // The years count as a pair: with OUTDIR and a single year argc is 3, and 2010 to 2035 stand.
  const int first = argc > 3 ? std::atoi(argv[2]) : 2010;
  const int final = argc > 3 ? std::atoi(argv[3]) : 2035;

  // The impact base year is the year of the clock: 2015, whatever the day the pictures are made.
  plat::ScopedFixedClock clock(plat::DateTime{2015, 6, 1});
  // The look and the presenter are registered by address, so they live outside the block below and
  // are unregistered before main returns.
  plat::qt::QtApplicationLook look;
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  SetGBApplicationLook(&look);
  {
    // The block ends before the texts are freed and the presenter is unregistered, so what it
    // holds is destroyed while those still exist.
    GB_TScopedVariables settings;
    plat::qt::LoadLanguageTexts();
    CheckUserDataDir();
    SetGBPrjDir(GetGBUserDataDir());
    InstallModuleTable();
    InstallCSDisplays();
    if (!InitAllModules()) return 1;
    // BuildProjection is not passed any years, so they are set before the first projection is
    // made.
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    MakeProjection("ModelA", 2);
    MakeProjection("ModelAFast", 4);
    // Page builds its windows directly and skips the calculation CSMenuClick would start, so the
    // results of both projections have to be ready here.
    if (!CSCalcLivesSaved(true, 0)) return 1;
    SaveAllProjections();

    QWidget window;
    window.resize(1100, 720);
    auto* bar = new QMenuBar(&window);
    QMenu* display = bar->addMenu(QStringLiteral("Display"));
    QMenu* cs = display->addMenu(QString::fromStdString(GetStr(2303)));
    auto csMenu = std::make_unique<CS_TDsMenuObject>(cs);
    auto* pager = new plat::qt::DisplayPager(&window);
    // The window has no layout; the pager is placed by hand in the space under the menu bar.
    pager->setGeometry(0, bar->sizeHint().height(), 1100, 720 - bar->sizeHint().height());
    SetGBDSMainPager(pager);
    window.show();
    // popup returns at once, where exec would wait for somebody to choose an item.
    cs->popup(QPoint(100, 100));
    QApplication::processEvents();
    Save(cs, "menu");
    cs->hide();

    for (auto [id, item, name] :
         {std::tuple{3, 1, "config_3_pie"}, std::tuple{18, 0, "config_18"}, std::tuple{1, 0, "config_1"},
          std::tuple{23, 0, "config_23"}, std::tuple{5, 0, "config_5"}, std::tuple{16, 0, "config_16"}}) {
      TCSCNForm config(id);
      Kind(config, item);
      if (id == 16) config.AgeCohortCB()->setCurrentIndex(2);
      // Shown without exec, so the loop goes on to the picture and the dialog is destroyed at the
      // end of its turn.
      config.show();
      QApplication::processEvents();
      Save(&config, name);
    }

    // The pages stay in the pager, one after another. Saving a page takes that widget alone, while
    // the later pictures of the window show the tabs and the page added last.
    Save(Page(*pager, 14, [](TCSCNForm& f) { Kind(f, 0); }), "page_u5mr");
    Save(Page(*pager, 13,
              [](TCSCNForm& f) {
                Kind(f, 1);
                f.ChartTableCheckBox()->setChecked(true);
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_imr_bars");
    Save(Page(*pager, 12, [](TCSCNForm& f) { Kind(f, 5); }), "page_nmr_table");
    Save(Page(*pager, 3, [](TCSCNForm& f) { Kind(f, 0); }), "page_causes_table");
    Save(Page(*pager, 3,
              [](TCSCNForm& f) {
                Kind(f, 1);
                f.AgeCohortCB()->setCurrentIndex(0);
              }),
         "page_causes_pie");
    Save(Page(*pager, 5,
              [](TCSCNForm& f) {
                Kind(f, 1);
                f.AgeCohortCB()->setCurrentIndex(0);
                f.FirstYrComboBox()->setCurrentIndex(15);
              }),
         "page_intervention_pie");
    Save(Page(*pager, 4, [](TCSCNForm& f) { Kind(f, 2); }), "page_prevented_3d");
    Save(Page(*pager, 5,
              [](TCSCNForm& f) {
                Kind(f, 0);
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_by_intervention");
    Save(Page(*pager, 5,
              [](TCSCNForm& f) {
                Kind(f, 0);
                f.ShowAllInterCB()->setChecked(true);
                f.IntervalRadioGroup()->button(2)->click();
              }),
         "page_by_intervention_all");
    Save(Page(*pager, 9,
              [](TCSCNForm& f) {
                Kind(f, 1);
                f.FirstYrComboBox()->setCurrentIndex(10);
              }),
         "page_maternal_pie");
    Save(Page(*pager, 8, [](TCSCNForm& f) { Kind(f, 2); }), "page_maternal_3d");
    Save(Page(*pager, 18, [](TCSCNForm& f) { Kind(f, 0); }), "page_breastfeeding");
    Save(Page(*pager, 16,
              [](TCSCNForm& f) {
                // The age group comes before the kind: for indicator 16 it decides which kinds are
                // offered, so a kind clicked earlier could be lost when the choice is rebuilt.
                f.AgeCohortCB()->setCurrentIndex(3);
                Kind(f, 0);
              }),
         "page_stunting");
    Save(Page(*pager, 21, [](TCSCNForm& f) { Kind(f, 1); }), "page_abortions_pie");
    // With the window, so that the page's title on its tab shows.
    Page(*pager, 21, [](TCSCNForm& f) { Kind(f, 0); });
    Save(&window, "window_abortions_table");
    Page(*pager, 6, [](TCSCNForm& f) { Kind(f, 0); });
    Save(&window, "window_maternal_deaths");
    Page(*pager, 1, [](TCSCNForm& f) { Kind(f, 0); });
    Save(&window, "window_deaths_table");
    Page(*pager, 2, [](TCSCNForm& f) { Kind(f, 0); });
    Save(&window, "window_prevented_table");
    Page(*pager, 16, [](TCSCNForm& f) {
      // At index 0 indicator 16 offers a single kind, so button 0 is not the choice it is for the
      // one age group of page_stunting.
      f.AgeCohortCB()->setCurrentIndex(0);
      Kind(f, 0);
    });
    Save(&window, "window_stunting_all_ages");
    Save(Page(*pager, 1, [](TCSCNForm& f) { Kind(f, 1); }), "page_deaths_3d");
    Save(Page(*pager, 23, [](TCSCNForm& f) { Kind(f, 0); }), "page_ranking_bars");
    Save(Page(*pager, 23, [](TCSCNForm& f) { Kind(f, 1); }), "page_ranking_hbars");
    Save(Page(*pager, 23, [](TCSCNForm& f) { Kind(f, 2); }), "page_ranking_table");
    Save(&window, "window");

    // Quick-entry mode in a tab widget of its own.
    QTabWidget quick;
    quick.resize(800, 600);
    auto* config = new TCSCNForm(2);
    Kind(*config, 0);
    config->accept();
    auto* page = new TCSDispFm(nullptr, true, config);
    quick.addTab(page, QString());
    quick.show();
    // Drawn again now that the window sits in a tab: addTab was given no title, and drawing is
    // what passes the caption on to the tab.
    page->DisplayIndicator();
    QApplication::processEvents();
    Save(&quick, "quick_entry_prevented");

    // Unregistered before it is deleted, so that nobody is handed a dead pager. The docked pages
    // go with it, while their projections are still open.
    SetGBDSMainPager(nullptr);
    delete pager;
    // The menu object goes while its QMenu is alive, since window is destroyed at the end of the
    // block; it can therefore take its actions out itself.
    csMenu.reset();
    CloseAllProjections();
    FinalizeAllModules();
  }
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
