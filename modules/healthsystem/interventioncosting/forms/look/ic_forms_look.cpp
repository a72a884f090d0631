// Opens every intervention-costing form and display on a projection of a shipped model country and saves
// a picture of each, to look at them:
//   ic_forms_look OUT_FOLDER [PROGRAM_AREA [COUNTRY_CODE [INTERVENTION]]]
// The projection (2020-2040: demography, intervention list, health-system core, intervention costing) has
// every intervention active and is calculated, so that the sheets, tables and charts show values.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>
#include <iostream>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "ui/grid_view.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: ic_forms_look OUT_FOLDER [PROGRAM_AREA [COUNTRY_CODE [INTERVENTION]]]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "ic_forms_look");
  // A real country (404 Kenya) shows what its population in need starts from.
  const int country = argc > 3 ? std::atoi(argv[3]) : 2001;
  if (!session.OpenModelCountry(
          country, 2020, 2040, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModInterventionCosting}) ||
      !ICDataExists(1)) {
    std::cerr << "the projection has no intervention costing\n";
    return 1;
  }
  QMCalcDriver(true, 1);
  for (int n = 1; n <= IC_NumInterventions; ++n) SetIVActive(1, n, true);
  // What the core's configuration editor enters: the analysis years 2020..2040 and the household size.
  SetOQEnteredOXAConfig(1, true);
  SetOQFirstYrOXAIndex(1, 1);
  SetOQFinalYrCostingIndex(1, 21);
  for (int t = 1; t <= 21; ++t) SetOQAvgHouseholdSize(1, t, 5.0);
  const int area = argc > 2 ? std::atoi(argv[2]) : GetOQIntervProgArea(1, 28);
  SetOQProgramArea(1, static_cast<uint8_t>(area));
  // The projection has no child survival: a coverage rising from 40 % to 80 % stands in for it, so that
  // the results have values to show.
  IC_TLinks links = GetICLinks();
  links.CSCoverage = [](int, int n, int y) { return 40.0 + (n % 5) + 2.0 * y; };
  links.CSCoverageValid = [](int, int n) { return n % 3 != 0; };
  SetICLinks(links);
  ICCalcDriver(true);
  {
    TICEdIntervCovForm form(nullptr, 1);
    session.Save(form, "coverage");
  }
  {
    TICEdPopInNeedForm form(nullptr, 1);
    session.Save(form, "pop_in_need");
  }
  {
    TICEdDelivChanForm form(nullptr, 1);
    session.Save(form, "deliv_chan_current");
    for (int item : {1, 2}) {
      form.YearRadioGroup->button(item)->setChecked(true);
      form.YearRadioGroupClick(item);
      session.Save(form, "deliv_chan_" + std::to_string(item));
    }
  }
  {
    TICEdCostPerCaseForm form(nullptr, 1);
    session.Save(form, "cost_per_case");
    // The rows further down, half a page at a time.
    QScrollBar* down = form.View->verticalScrollBar();
    for (int page = 1; page <= 8 && down->value() < down->maximum(); ++page) {
      down->setValue(down->value() + down->pageStep() / 2);
      session.Save(form, "cost_per_case_" + std::to_string(page));
    }
    // The intervention asked for, or the first with ingredients at a level it uses.
    const int only = argc > 4 ? std::atoi(argv[4]) : 0;
    for (int n = 1; n <= IC_NumInterventions; ++n) {
      const IC_TIntervRec& rec = form.Model().Rec(n);
      if (only != 0 && n != only) continue;
      if (!rec.ingredientList || rec.ingredientList->empty() || GetOQIntervProgArea(1, n) != area) continue;
      int level = 0;
      for (int l = 1; l <= 4 && level == 0; ++l)
        if (IVUsesDelivChanLevel(1, n, l)) level = l;
      if (level == 0) continue;
      TICEdIngrStaffForm editor(&form, form.Model(), n, level);
      session.Save(editor, "ingredients");
      break;
    }
  }
  for (int ind : {3, 5}) {
    TICCnForm config(ind);
    session.Save(config, "configuration_" + std::to_string(ind));
  }
  const struct {
    int ind;
    int chartItem;  // -1: the table
    const char* name;
  } displays[] = {{3, 2, "display_summary"}, {3, 0, "display_bar"},    {1, 1, "display_bar3d"},
                  {5, -1, "display_drugs"},  {6, -1, "display_staff"}, {8, -1, "display_beddays"}};
  for (const auto& d : displays) {
    auto* config = new TICCnForm(d.ind);
    if (d.chartItem >= 0) config->Config().ChartTypeClicked(d.chartItem);
    config->Config().LevelChanged(4);  // all levels
    config->ShowState();
    config->accept();
    TICDispForm display(config);
    display.resize(1100, 700);
    session.Save(display, d.name);
  }
  return 0;
}
