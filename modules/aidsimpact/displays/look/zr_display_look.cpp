// Opens the AIDS-impact displays on two calculated projections of a shipped model country and saves a
// picture of each, to look at them: the Display submenu and its AIDS-impact groups, the configuration
// dialog of a chart and of a summary table, a chart, a table by years with its difference column, and the
// four summary tables, the dual orphans, and five of the demography's HIV displays of its menu (the adult
// prevalence, the adult summary and the children's tables 0-14, under 1 and 1-4). With "no-epidemic" the
// projections hold no HIV, as the country tables make them; with "first-year" their prevalence is entered
// from the first year on.
//   zr_display_look OUT_FOLDER [country code] [no-epidemic | first-year]
// Settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/aidsimpact/displays/zr_ds_menu.h"
#include "modules/aidsimpact/editors/look/zr_look_projection.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "ui/pager.h"

namespace {

// Opens display id as a page configured by `choose`.
TZrDispFm* Page(plat::qt::DisplayPager& pager, int id, const std::function<void(TZrCNForm&)>& choose = {}) {
  auto* config = new TZrCNForm(id);
  if (choose) choose(*config);
  config->accept();
  auto* page = new TZrDispFm(id, config);
  pager.AddPage(page);
  QApplication::processEvents();
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: zr_display_look OUT_FOLDER [country code] [no-epidemic | first-year]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "zr_display_look");
  const int code = argc > 2 ? std::atoi(argv[2]) : 2001;
  const std::string option = argc > 3 ? argv[3] : "";
  const bool epidemic = option != "no-epidemic";
  if (!zrlook::OpenAidsImpactProjection("Lowland", code, 2000, 2030, epidemic ? 4.5 : 0)) return 1;
  if (!zrlook::OpenAidsImpactProjection("Highland", code, 2000, 2030, epidemic ? 2.5 : 0)) return 1;
  if (option == "first-year")
    for (int p = 1; p <= 2; ++p)
      for (int t = 1; t <= 3; ++t) SetQMAdultPrevalence(p, t, 4.5);
  for (int p = 1; p <= 2; ++p)
    for (int y = 1; y <= 31; ++y) {
      SetZRFirstLineARTDrugs(p, y, 300);
      SetZRSecondLineARTDrugs(p, y, 1200);
      SetZRLabCostsARTTr(p, y, 45);
      SetZRCotrimProphylaxis(p, y, 8);
      SetZRTBProphylaxis(p, y, 3.5f);
      SetZRCostPerInpatientDay(p, y, 40);
      SetZRCostPerOutpatientDay(p, y, 6);
      SetZRARTinpatientDays(p, y, 2);
      SetZRARToutpatientDays(p, y, 6);
    }
  if (!ZRCalcDriver(true, 0)) {
    std::cerr << "the calculation failed\n";
    return 1;
  }

  QMenu menu;
  ZR_TDsMenuObject object(&menu);
  session.Save(menu, "menu");
  const QList<QAction*> groups = menu.actions();
  int group = 0;
  for (QAction* a : groups)
    if (QMenu* sub = a->menu(); sub && ++group >= 9) session.Save(*sub, "menu_group" + std::to_string(group));

  {
    TZrCNForm chart(110);
    session.Save(chart, "config_chart");
    TZrCNForm summary(126);
    session.Save(summary, "config_summary");
  }

  plat::qt::DisplayPager pager;
  pager.resize(1100, 700);
  SetGBDSMainPager(&pager);
  pager.show();
  Page(pager, 110);
  session.Save(pager, "chart_tb_cases");
  Page(pager, 114, [](TZrCNForm& f) { f.ChartTypeGroup()->button(2)->click(); });
  session.Save(pager, "chart_3d_maternal");
  Page(pager, 122, [](TZrCNForm& f) {
    f.ChartTypeGroup()->button(5)->click();
    f.ScaleTabCheckBox()->setChecked(true);
  });
  session.Save(pager, "table_maternal");
  for (int id : {113, 126, 127, 155}) {
    Page(pager, id, [](TZrCNForm& f) { f.ScaleTabCheckBox()->setChecked(true); });
    session.Save(pager, "summary_" + std::to_string(id));
  }
  Page(pager, 126, [](TZrCNForm& f) {
    f.ScaleTabCheckBox()->setChecked(false);
    f.IntervalGroup()->button(1)->click();
  });
  session.Save(pager, "summary_126_every5");
  // Dual orphans, whose note says where an epidemic of the first years steps them up.
  Page(pager, 124);
  session.Save(pager, "chart_dual_orphans");
  // The demography's adult prevalence chart and adult summary 15-49, as the menu's first groups open them,
  // and the children's tables 0-14, under 1 and 1-4, which say what their need counts.
  for (int id : {43, 54, 91, 97, 103}) {
    auto* config = new TQmCNForm(id);
    config->accept();
    pager.AddPage(new TQmDispForm(id, config));
    QApplication::processEvents();
    session.Save(pager, "demography_" + std::to_string(id));
  }
  while (pager.count() > 0) delete pager.widget(0);
  SetGBDSMainPager(nullptr);
  return 0;
}
