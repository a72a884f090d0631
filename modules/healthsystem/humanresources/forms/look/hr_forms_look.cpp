// Opens human resources' hub, its forms and its displays on a projection of a shipped model country and
// saves a picture of each, to look at them:
//   hr_forms_look OUT_FOLDER
// The projection (2020-2040 with the health-system core, infrastructure and human resources) gets staff,
// salaries, attrition and scale-up paths for its default staff types.

#include <QApplication>
#include <QPushButton>
#include <iostream>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/humanresources/hr_calc.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: hr_forms_look OUT_FOLDER\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "hr_forms_look");
  if (!session.OpenModelCountry(2001, 2020, 2040,
                                {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModHumanResources}) ||
      !HRDataExists(1)) {
    std::cerr << "the projection has no human resources\n";
    return 1;
  }
  // Everything entered from here on is for projection 1, and all of it comes before the first form
  // is built, so the pictures show filled pages.
  SetOQEnteredOXAConfig(1, true);
  SetHRDefMedStaffIDs(1);
  // The values grow with n so that the staff types can be told apart in the pictures: type 1 gets
  // 400 staff at a salary of 3250, type 2 gets 800 at 3500.
  for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n) {
    HR_TMedStaffRec& s = HRStaff(1, n);
    s.numStaffTypesPerCountry = 400 * n;
    s.desStaffPopRatioCountry = 1.5 + 0.25 * n;
    s.annSalary = 3000 + 250 * n;
    s.annBenefits = 400 + 20 * n;
    s.annRealSalaryIncr = 2;
    // Gives 5 to 8 percent, above the target of 4 set for the three measures, so the measures have
    // an effect to show.
    s.currAttrPerYear = 5 + n % 4;
    s.targAttritionRate[1] = s.targAttritionRate[2] = s.targAttritionRate[3] = 4;
    // The path begins at the current staff and rises by 30 * n a year: type 1 goes from 400 at
    // index 1 to 1000 at index 21, which is 2040.
    for (int t = 1; t <= 21; ++t) s.popNormsScaleUpCountry[t] = 400 * n + 30 * n * (t - 1);
    s.institutionNames[1] = "National school of health sciences";
    s.currGradCapacityByInst[1] = 40 * n;
  }
  HRData(1).measureNames[1] = "Rural allowance";
  if (!QMCalcDriver(true, 0)) return 1;
  {
    SetHRPrivateSectIncl(1, true);
    THREditFm hub(nullptr, 1);
    session.Save(hub, "hub");
    THREdPmForm config(nullptr, 1);
    session.Save(config, "config");
    THREdStaffSalForm sal(nullptr, 1);
    session.Save(sal, "salaries");
    sal.Pages->SetCurrent(1);
    session.Save(sal, "benefits");
    THREdStaffDistrForm distr(nullptr, 1);
    session.Save(distr, "distribution");
    THREdTargetsForm targets(nullptr, 1);
    session.Save(targets, "targets_ratio");
    // The same form is pictured again after a page change, and the button is clicked before the
    // save so that the picture has the suggested path.
    targets.Pages->SetCurrent(1);
    targets.CalcSuggScaleUpPathBtn->click();
    session.Save(targets, "targets_scaleup");
    THREdCurAttForm att(nullptr, 1);
    session.Save(att, "attrition");
    THREdMeasRedAttrForm meas(nullptr, 1);
    session.Save(meas, "measures");
    THREdInservTrainForm inserv(nullptr, 1);
    session.Save(inserv, "inservice");
    THREdPreservTrainForm preserv(nullptr, 1);
    session.Save(preserv, "preservice");
    THREdPrivSectForm priv(nullptr, 1);
    session.Save(priv, "private");
    // Method 2 is the facility standards. The three forms below are built anew after the switches,
    // under the settings they are to be pictured with.
    SetHRStaffMethod(1, 2);
    SetHRCostInServTrainByPercSal(1, false);
    SetHRCostPreServTrainByStaff(1, false);
    THREdTargetsForm fac(nullptr, 1);
    session.Save(fac, "targets_facilities");
    THREdInservTrainForm detailed(nullptr, 1);
    session.Save(detailed, "inservice_detailed");
    THREdPreservTrainForm inst(nullptr, 1);
    session.Save(inst, "preservice_institutions");
    inst.Pages->SetCurrent(1);
    session.Save(inst, "preservice_costs");
    // Back to population norms and to training costed as a share of salary, because the
    // calculation below reads both settings.
    SetHRStaffMethod(1, 1);
    SetHRCostInServTrainByPercSal(1, true);
  }
  // Forced, so it runs whatever the validity flags say; the displays below need its results.
  if (!HRCalcDriver(true)) return 1;
  for (int id : {1, 3, 5, 8, 12, 13, 14}) {
    auto* config = new THRCnForm(id);
    session.Save(*config, "configuration_" + std::to_string(id));
    THRDispFm display(config);
    display.resize(1100, 700);
    session.Save(display, "display_" + std::to_string(id));
    // The chart type changes after the display was built, so DisplayIndicator has to run again
    // before the second picture.
    if (id == 12) {
      config->Config().ChartTypeClicked(0);
      config->Config().Accept();
      display.DisplayIndicator();
      session.Save(display, "display_12_chart");
    }
  }
  // Staff and salaries entered, the scale-up path not made: total compensation pays the base-year staff
  // only, and its note names the path.
  for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n)
    for (int t = 1; t <= 21; ++t) HRStaff(1, n).popNormsScaleUpCountry[t] = 0;
  // The paths were changed directly in the data, so the old results no longer match them. In a
  // country analysis type 1 now pays 400 * 3250 = 1300000 in salaries in the base year and 0 in
  // the years after it.
  SetHRProjectionValid(1, false);
  if (!HRCalcDriver(true)) return 1;
  for (int id : {3, 4}) {
    auto* config = new THRCnForm(id);
    THRDispFm display(config);
    display.resize(1100, 700);
    session.Save(display, "display_" + std::to_string(id) + "_without_path");
  }
  return 0;
}
