// Opens the allocation display on a projection of a shipped model country and saves its picture, before and
// after new family-planning and safe-motherhood expenditures (twice the current ones), to look at it:
//   jy_display_look OUT_FOLDER [fresh]
// The projection (2020-2050: demography, family planning with the model inputs of the engine's tests, safe
// motherhood with model country A's effort items, the budgets of an ideal package and a plan 2022-2030,
// allocation) lives in a temporary folder unless HALVORIN_SETTINGS_DIR / HALVORIN_DOCUMENTS_DIR are set.
// With "fresh" it is a new projection of Kenya from the country tables, 2020-2040, nothing filled (family
// planning without costs, safe motherhood without workbooks), as a planner first meets the display.
// The window opens at the size it takes on its screen; the offscreen platform's screen is 800x600 unless a
// configuration file gives another, e.g. a laptop's:
//   QT_QPA_PLATFORM=offscreen:configfile=screen.json jy_display_look OUT fresh
// with screen.json {"screens": [{"name": "s", "x": 0, "y": 0, "width": 1366, "height": 768}]}.

#include <QApplication>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/jy_links.h"
#include "modules/safemotherhood/allocation/ui/jy_ds_forms.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/handler/tests/sm_budgets.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: jy_display_look OUT_FOLDER\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "jy_display_look");
  if (argc > 2 && std::string(argv[2]) == "fresh") {
    if (!session.OpenModelCountry(404, 2020, 2040,
                                  {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation}) ||
        !JYDataExists(1) || !QMCalcDriver(true, 1))
      return 1;
    TJYDSInterForm form(1);
    session.Save(form, "allocation_fresh");
    // A new family-planning expenditure while family planning has no costs: the planner is told which input
    // is missing (printed here) and the cell goes back to the expenditure in force.
    {
      GB_TScriptedPresenter told;
      GB_TScopedPresenter scoped(&told, nullptr);
      form.Model().TypeNewExpenditure(JY_RowFP, 1000000);
      for (const GB_TTaskDialogRequest& r : told.Shown()) std::cout << "told: " << r.Text << "\n";
    }
    session.Save(form, "allocation_fresh_refused");
    return 0;
  }
  if (!session.OpenModelCountry(2001, 2020, 2050,
                                {GB_ModFamilyPlanning, GB_ModSafeMotherhood, GB_ModAllocation}) ||
      !JYDataExists(1)) {
    std::cerr << "the projection could not be built\n";
    return 1;
  }
  vktest::FillVKCountry(1);
  // Those inputs are the first year's own: the calibration to the country table's survey year (an all-ages
  // TFR) would be taken as every age group's rate and leave a TFR near 0.2.
  VKData(1).WZCalibration = false;
  TSMData& sm = SMData(1);
  for (int i = 1; i <= SM_NumMNPI; ++i) sm.MNPIMMRSEEditData[i] = sm.MNPI99Data(1, i);
  sm.FYSPID = 2;
  sm.LYSPID = 10;
  smtest::FillSMBudgets(1);
  // The whole projection calculated, as the menu's driver leaves it.
  if (!QMCalcDriver(true, 1)) return 1;
  TJYDSInterForm form(1);
  // The size the form takes for itself on the screen (as the menu opens it), and a squeezed one.
  form.show();
  session.Save(form, "allocation_own_size");
  form.resize(1000, 560);
  form.show();
  session.Save(form, "allocation");
  form.Model().TypeNewExpenditure(JY_RowFP, 2 * form.Model().Sheet().GBReturnNumberRC(JY_RowFP, 1));
  form.Model().TypeNewExpenditure(JY_RowSM, 2 * form.Model().Sheet().GBReturnNumberRC(JY_RowSM, 1));
  session.Save(form, "allocation_edited");
  return 0;
}
