// Opens the safe-motherhood budget and score display on a projection of a shipped model country and saves a
// picture of each page, and of the budget page after a proposed budget was typed, to look at it:
//   sm_display_look OUT_FOLDER [score|noworkbooks|fresh|bare]
// The projection (2020-2050: demography, family planning with the model inputs of the engine's tests, safe
// motherhood with model country A's effort items, illustrative budgets and a plan 2022-2030) lives in a
// temporary folder unless HALVORIN_SETTINGS_DIR / HALVORIN_DOCUMENTS_DIR are set. With "score" the display
// opens in score mode; with "noworkbooks" no mother-baby package workbook has given a cell. With "fresh" the
// projection is a new one of Kenya from the country tables, nothing filled (as a planner first meets it);
// with "bare" that projection's maternal mortality ratio and income per head are 0 (a file saved before new
// projections took their country's values).

#include <QApplication>
#include <iostream>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/tests/vk_country.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/displays/sm_ds_forms.h"
#include "modules/safemotherhood/handler/tests/sm_budgets.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: sm_display_look OUT_FOLDER [score|noworkbooks]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "sm_display_look");
  const std::string option = argc > 2 ? argv[2] : "";
  const bool fresh = option == "fresh" || option == "bare";
  if (!session.OpenModelCountry(fresh ? 404 : 2001, 2020, fresh ? 2040 : 2050,
                                {GB_ModFamilyPlanning, GB_ModSafeMotherhood}) ||
      !SMDataExists(1)) {
    std::cerr << "the projection could not be built\n";
    return 1;
  }
  if (fresh) {
    if (option == "bare")
      for (int item : {SM_ItemMMR, SM_ItemSE2}) SetSMMNPIMMRSEEditData(1, item, 0);
    if (!QMCalcDriver(true, 1)) return 1;
    TSMDSInterForm form(1);
    form.resize(1100, 760);
    for (int page = 0; page < 4; ++page) {
      form.PageControl1()->RequestPage(page);
      session.Save(form, "sm_display_" + option + "_" + std::to_string(page));
    }
    return 0;
  }
  vktest::FillVKCountry(1);
  // Those inputs are the first year's own: the calibration to the country table's survey year (an all-ages
  // TFR) would be taken as every age group's rate and leave a TFR near 0.2.
  VKData(1).WZCalibration = false;
  TSMData& sm = SMData(1);
  for (int i = 1; i <= SM_NumMNPI; ++i) sm.MNPIMMRSEEditData[i] = sm.MNPI99Data(1, i);
  sm.FYSPID = 2;
  sm.LYSPID = 10;
  sm.BudgetScoreID = option == "score" ? 1 : 0;
  smtest::FillSMBudgets(1);
  // A planner who never named the workbooks.
  if (option == "noworkbooks")
    for (int k = 1; k <= SM_NumMBP; ++k) sm.SM_MBPDataArray[k] = 0;
  if (!QMCalcDriver(true, 1)) return 1;
  TSMDSInterForm form(1);
  form.resize(1100, 760);
  const std::string mode = option.empty() ? "" : option + "_";
  for (int page = 0; page < 4; ++page) {
    form.PageControl1()->RequestPage(page);
    session.Save(form, "sm_display_" + mode + std::to_string(page));
  }
  form.PageControl1()->RequestPage(0);
  GridData& g = form.Model().BudgetGrid();
  const int r = SMBudgetItemToRow(11);
  g.FocusCell(r, 2);
  g.CommitEdit(r, 2, "2000");
  session.Save(form, "sm_display_" + mode + "edited");
  return 0;
}
