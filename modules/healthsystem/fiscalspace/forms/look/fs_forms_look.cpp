// Opens fiscal space's forms and displays on a projection of a shipped model country and saves a picture
// of each, to look at them:
//   fs_forms_look OUT_FOLDER
// The projection (2020-2040 with the health-system core and fiscal space) gets three named scenarios and
// their assumptions, and is calculated.

#include <QApplication>
#include <QTimer>
#include <iostream>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: fs_forms_look OUT_FOLDER\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "fs_forms_look");
  if (!session.OpenModelCountry(2001, 2020, 2040,
                                {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModFiscalSpace}) ||
      !FSDataExists(1)) {
    std::cerr << "the projection has no fiscal space\n";
    return 1;
  }
  SetOQEnteredOXAConfig(1, true);
  const char* names[] = {"Baseline", "High growth", "Donor exit"};
  SetFSGovTotRevenuePercGDP(1, 15);
  SetFSPrivExpendPercGDP(1, 2.5);
  for (int s = 1; s <= 3; ++s) {
    SetFSScenarioName(1, s, names[s - 1]);
    SetFSDomestRevenPropGDP(1, s, 15 + 2.5 * s);
    SetFSGovHlthExpPropGovExp(1, s, 6 + s);
    SetFSIMFGDPAdjustment(1, s, 95 + 5 * s);
    SetFSExternalAidMultiplier(1, s, s == 3 ? 20 : 100);
    SetFSPrivExpendMultiplier(1, s, 100 + 10 * s);
  }
  if (!QMCalcDriver(true, 0) || !FSCalcDriver(true)) {
    std::cerr << "the calculation failed\n";
    return 1;
  }
  {
    TFSEdFinancSpacForm editor(nullptr, 1);
    session.Save(editor, "editor_baseline");
    editor.EditPages->Pages->RequestPage(1);
    session.Save(editor, "editor_assumptions");
  }
  {
    // A new projection's editor: the names typed on the first page head the columns of the second.
    for (int s = 1; s <= 3; ++s) SetFSScenarioName(1, s, "");
    TFSEdFinancSpacForm editor(nullptr, 1);
    for (int s = 1; s <= 3; ++s) editor.EditPages->Model().Names().GBSetTextRC(s, 1, names[s - 1]);
    editor.EditPages->Pages->RequestPage(1);
    session.Save(editor, "editor_assumptions_new");
    for (int s = 1; s <= 3; ++s) SetFSScenarioName(1, s, names[s - 1]);
  }
  for (int id = 1; id <= FS_NumIndicators; ++id) {
    auto* config = new TFSCnForm(id);
    session.Save(*config, "configuration_" + std::to_string(id));
    config->Config().SelectChartType(0);
    config->Config().Accept();
    {
      TFSDispFm display(false, config);
      display.resize(1100, 700);
      session.Save(display, "display_" + std::to_string(id));
    }
  }
  {
    auto* config = new TFSCnForm(1);
    config->Config().SelectChartType(5);
    config->Config().Accept();
    TFSDispFm display(false, config);
    display.resize(1100, 700);
    session.Save(display, "display_table");
  }
  {
    TFSEdEZForm easy(nullptr, 1);
    easy.resize(1300, 720);
    session.Save(easy, "simplified");
  }
  {
    // The simplified form as a new user meets it: the chart options of a first display.
    ResetFSChartOptions();
    TFSEdEZForm easy(nullptr, 1);
    easy.resize(1300, 720);
    session.Save(easy, "simplified_chart");
    // The third scenario's GDP adjustment changed (110 to 90), Calculate once: the chart follows at once.
    easy.EditPages->Pages->RequestPage(1);
    easy.EditPages->Model().Assumptions().GBSetNumberRC(3, 4, 90);
    easy.CalculateBtnClick();
    session.Save(easy, "simplified_chart_calculated");
  }
  {
    // A projection without the country's figures: the baseline typed on the first page, the targets not
    // set follow it on the second.
    const TFSData kept = FSData(1);
    SetFSGovTotRevenuePercGDP(1, 0);
    SetFSGovHlthExpPercTotGovExp(1, 0);
    SetFSNeutralAssumptions(1);
    TFSEdFinancSpacForm editor(nullptr, 1);
    editor.EditPages->Model().Baseline().Sheet->CommitEdit(3, 3, "20");
    editor.EditPages->Model().Baseline().Sheet->CommitEdit(4, 3, "10");
    editor.EditPages->Pages->RequestPage(1);
    session.Save(editor, "editor_targets_follow_baseline");
    FSData(1) = kept;
  }
  {
    // A new projection's scenarios, as the planner first meets them: named by default and changing nothing.
    SetFSNeutralAssumptions(1);
    if (!FSCalcDriver(true)) return 1;
    for (int id : {1, 3}) {
      auto* config = new TFSCnForm(id);
      config->Config().SelectChartType(0);
      config->Config().Accept();
      TFSDispFm display(false, config);
      display.resize(1100, 700);
      session.Save(display, "display_new_" + std::to_string(id));
    }
  }
  {
    TMBBForm transfer(nullptr);
    session.Save(transfer, "transfer");
  }
  {
    // What the Display and Edit menus say while the health-system core's configuration is not entered.
    SetOQEnteredOXAConfig(1, false);
    auto grabMessage = [&session](const std::string& name) {
      QTimer::singleShot(300, [&session, name] {
        if (QWidget* box = QApplication::activeModalWidget()) {
          session.Save(*box, name);
          box->close();
        }
      });
    };
    grabMessage("message_display_menu");
    FSMenuClick(1);
    grabMessage("message_edit_menu");
    GB_TModuleMsg msg;
    msg.ModID = GB_ModFiscalSpace;
    msg.Code = mcEdit;
    msg.Proj = 1;
    SendModuleMessage(msg);
    SetOQEnteredOXAConfig(1, true);
  }
  return 0;
}
