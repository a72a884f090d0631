// Opens the family-planning displays on projections of the model countries of the shipped tables and saves
// a picture of each, to look at them: the Display submenu, the configuration dialog, a chart, a table, tables
// shown apart by method and by pregnancy kind, and the three summaries; the users beside a projection without
// any method, as a chart and a table; the users by method of India beside Kenya, and Kenya's users and inputs
// behind Guadeloupe (without any method), of the country tables; then, on projections by age group filled
// without a calculation, a table by method, source and age group.
//
//   vk_display_look OUTDIR
//
// Settings and documents go to OUTDIR/settings and OUTDIR/docs unless HALVORIN_SETTINGS_DIR and
// HALVORIN_DOCUMENTS_DIR are set; the projections are saved there and stay in the recent list, so that the
// program started with the same settings opens them from its File menu.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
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
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/displays/bench/vk_display_projections.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
#include "modules/familyplanning/displays/vk_ds_menu.h"
#include "modules/familyplanning/engine/vk_calc.h"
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

// A projection with family planning of model country `code` over the years, saved in the documents.
void MakeProjection(const std::string& name, int code, int first, int final) {
  if (GetGBFinalProj() == 0) {
    SetGBFirstYear(first);
    SetGBFinalYear(final);
  }
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  const std::string docs = GetGBPrjDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  modules[GB_ModFamilyPlanning] = {docs + name + ".VK4", true};
  bool failed = true;
  BuildProjection(modules, name + " (" + std::to_string(first) + "-" + std::to_string(final) + ")",
                  docs + name + ".PJN", failed, 0);
  if (failed) std::exit(1);
}

// Opens display id as a page configured by `choose`.
TVkDispform* Page(plat::qt::DisplayPager& pager, int id, const std::function<void(TVkcnform&)>& choose) {
  auto* config = new TVkcnform(id);
  if (choose) choose(*config);
  config->accept();
  auto* page = new TVkDispform(id, config);
  pager.AddPage(page);
  QApplication::processEvents();
  return page;
}

void Table(TVkcnform& f) {
  f.CtypeRadioGroup()->button(5)->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: vk_display_look OUTDIR\n";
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
    InstallVKDisplays();
    if (!InitAllModules()) return 1;
    MakeProjection("ModelA", 2001, 2020, 2050);
    MakeProjection("ModelB", 2002, 2020, 2050);
    if (!VKCalcDriver(true, 0)) return 1;
    SaveAllProjections();

    // A window with the Display menu and the pager, as the main window holds them.
    QWidget window;
    window.resize(1100, 720);
    auto* bar = new QMenuBar(&window);
    QMenu* display = bar->addMenu(QStringLiteral("Display"));
    QMenu* fp = display->addMenu(QString::fromStdString(GetStr(1404)));
    auto menu = std::make_unique<Vk_TDsMenuObject>(fp);
    auto* pager = new plat::qt::DisplayPager(&window);
    pager->setGeometry(0, bar->sizeHint().height(), 1100, 720 - bar->sizeHint().height());
    SetGBDSMainPager(pager);
    window.show();

    fp->popup(QPoint(100, 100));
    QApplication::processEvents();
    Save(fp, "menu");
    fp->hide();
    QMenu* first = fp->actions()[0]->menu();
    first->popup(QPoint(300, 100));
    QApplication::processEvents();
    Save(first, "menu_section1");
    first->hide();

    {
      TVkcnform users(206);
      users.show();
      QApplication::processEvents();
      Save(&users, "config_206");
      TVkcnform commodities(213);
      commodities.show();
      QApplication::processEvents();
      Save(&commodities, "config_213_chart");
      Table(commodities);
      QApplication::processEvents();
      Save(&commodities, "config_213_table");
      TVkcnform summary(219);
      summary.show();
      QApplication::processEvents();
      Save(&summary, "config_219");
    }

    Save(Page(*pager, 206, [](TVkcnform& f) { f.CtypeRadioGroup()->button(0)->click(); }), "page_chart");
    Save(Page(*pager, 207,
              [](TVkcnform& f) {
                f.CtypeRadioGroup()->button(1)->click();
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_bar");
    Save(Page(*pager, 206,
              [](TVkcnform& f) {
                Table(f);
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_table");
    Save(Page(*pager, 206,
              [](TVkcnform& f) {
                Table(f);
                f.DisAgCheckBox(VK_dimMethod)->click();
                f.IntervalRadioGroup()->button(2)->click();
              }),
         "page_by_method");
    Save(Page(*pager, 216,
              [](TVkcnform& f) {
                Table(f);
                f.DisAgCheckBox(VK_dimPregnancy)->click();
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_by_pregnancy");
    Save(Page(*pager, 213, [](TVkcnform& f) { f.CtypeRadioGroup()->button(2)->click(); }), "page_bar3d");
    Save(Page(*pager, 219, [](TVkcnform& f) { f.IntervalRadioGroup()->button(1)->click(); }), "page_input");
    Save(Page(*pager, 220, [](TVkcnform& f) { f.IntervalRadioGroup()->button(1)->click(); }), "page_output");
    Save(Page(*pager, 220,
              [](TVkcnform& f) {
                f.IntervalRadioGroup()->button(1)->click();
                f.ScaleTabCheckBox()->setChecked(true);
              }),
         "page_output_scaled");
    Save(Page(*pager, 235,
              [](TVkcnform& f) {
                f.IntervalRadioGroup()->button(1)->click();
                f.ScaleTabCheckBox()->setChecked(true);
              }),
         "page_pac");
    Save(&window, "window");
    while (pager->count() > 0) delete pager->widget(0);
    CloseAllProjections();

    // Beside Model A, Model B without any method: its family planning is not projected (the calculation's
    // message is not shown here), so the users of Model A alone, with the page's note.
    MakeProjection("ModelA", 2001, 2020, 2050);
    MakeProjection("ModelB", 2002, 2020, 2050);
    for (int m = 1; m <= VK_MaxMethod; ++m) VKData(2).Methods[m] = 0;
    {
      GB_TScriptedPresenter quiet([](const std::string&) {});
      GB_TScopedPresenter scoped(quiet);
      if (!VKCalcDriver(true, 0)) return 1;
    }
    Save(Page(*pager, 206, [](TVkcnform& f) { f.CtypeRadioGroup()->button(0)->click(); }),
         "page_not_projected_chart");
    Save(Page(*pager, 206,
              [](TVkcnform& f) {
                Table(f);
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_not_projected_table");
    while (pager->count() > 0) delete pager->widget(0);
    CloseAllProjections();

    // Projections of the country tables, each with its own family-planning configuration: India beside
    // Kenya offers a method Kenya does not, and both show their users by method; Kenya beside Guadeloupe
    // (first, without any method) shows its users as alone. The messages of the runs are not shown here.
    {
      GB_TScriptedPresenter quiet([](const std::string&) {});
      GB_TScopedPresenter scoped(quiet);
      SetVKChartOptions({});
      MakeProjection("Kenya", 404, 2020, 2040);
      MakeProjection("India", 356, 2020, 2040);
      if (!VKCalcDriver(true, 0)) return 1;
      Save(Page(*pager, 206,
                [](TVkcnform& f) {
                  Table(f);
                  f.DisAgCheckBox(VK_dimMethod)->click();
                  f.IntervalRadioGroup()->button(2)->click();
                }),
           "page_india_beside_kenya_by_method");
      while (pager->count() > 0) delete pager->widget(0);
      CloseAllProjections();
      SetVKChartOptions({});
      MakeProjection("Guadeloupe", 312, 2020, 2040);
      MakeProjection("Kenya", 404, 2020, 2040);
      if (!VKCalcDriver(true, 0)) return 1;
      Save(Page(*pager, 206,
                [](TVkcnform& f) {
                  Table(f);
                  f.IntervalRadioGroup()->button(1)->click();
                }),
           "page_kenya_behind_guadeloupe");
      Save(Page(*pager, 219, [](TVkcnform& f) { f.IntervalRadioGroup()->button(2)->click(); }),
           "page_input_kenya_behind_guadeloupe");
      while (pager->count() > 0) delete pager->widget(0);
      CloseAllProjections();
    }

    // By age group, every method from ten sources (filled, not calculated): the couple-years of protection
    // by method, source and age group.
    vkdisplaydata::FillDisplayProjections(2, 2020, 2030);
    SetVKChartOptions({});
    Save(Page(*pager, 208,
              [](TVkcnform& f) {
                Table(f);
                for (int d = VK_dimMethod; d <= VK_dimAge; ++d) f.DisAgCheckBox(d)->click();
                f.IntervalRadioGroup()->button(1)->click();
              }),
         "page_by_method_source_age");
    Save(Page(*pager, 206, [](TVkcnform& f) { Table(f); }), "config_by_age_accepted");
    {
      TVkcnform byAge(216);
      byAge.show();
      QApplication::processEvents();
      Save(&byAge, "config_216_by_age");
    }
    while (pager->count() > 0) delete pager->widget(0);
    FreeAllVKData();
    SetGBFinalProj(0);
    SetGBDSMainPager(nullptr);
    delete pager;
    menu.reset();
    FinalizeAllModules();
  }
  FreeStrFile();
  SetGBApplicationLook(nullptr);
  SetGBMessagePresenter(nullptr);
  return 0;
}
