// Opens program costing's forms and its display on a projection of a shipped model country and saves a
// picture of each, to look at them:
//   pc_forms_look OUT_FOLDER [FINAL_YEAR]
// The projection (2020-2040, or to FINAL_YEAR, with the health-system core and program costing) gets three
// training types and two curriculum types, marked for development, and a few costs.

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>
#include <iostream>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/forms/pc_forms.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: pc_forms_look OUT_FOLDER [FINAL_YEAR]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "pc_forms_look");
  // A shorter projection shows the editor with every year in view.
  const int finalYear = argc > 2 ? std::atoi(argv[2]) : 2040;
  if (!session.OpenModelCountry(2001, 2020, finalYear,
                                {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModProgramCosting}) ||
      !PCDataExists(1)) {
    std::cerr << "the projection has no program costing\n";
    return 1;
  }
  SetOQProgramArea(1, 2);
  const int a = 2;
  const char* training[] = {"Community health workers", "Midwives", "Nurses (integrated management)"};
  SetPCNumTrainingTypes(1, a, 3);
  for (int i = 1; i <= 3; ++i) {
    SetPCTrainingTypeRec(1, a, i, training[i - 1]);
    SetPCTrainingRec(1, a, i, 1, 150.0f * i);
    SetPCTrainingRec(1, a, i, 11, i == 2 ? 0.0f : 1.0f);
    SetPCTrainingRec(1, a, i, 12, 2023);
    for (int t = 2; t <= 21; ++t) SetPCNumStaffToBeTrainedPerYr(1, a, i, t, 20.0f * i);
  }
  SetPCNumCurricTypes(1, a, 2);
  SetPCCurricTypeRec(1, a, 1, "Nursing school");
  SetPCCurricTypeRec(1, a, 2, "Midwifery school");
  SetPCCurricRec(1, a, 1, 2, 1);
  SetPCCurricRec(1, a, 1, 3, 2022);
  for (int t = 1; t <= finalYear - 2019; ++t) SetPCDetailCostingArray(1, a, 1, t, 12000 + 100 * t);
  {
    TPCEdPCForm editor(nullptr, 1);
    session.Save(editor, "editor");
    // Scrolled to the last year.
    editor.View->horizontalScrollBar()->setValue(editor.View->horizontalScrollBar()->maximum());
    session.Save(editor, "editor_end");
  }
  const std::pair<TPCEdSheetForm::TKind, const char*> sheets[] = {
      {TPCEdSheetForm::Training, "training"},
      {TPCEdSheetForm::TrainersTraining, "trainers"},
      {TPCEdSheetForm::NeedDevChk, "check_training"},
      {TPCEdSheetForm::NeedDevChkCurric, "check_curricula"}};
  for (const auto& [kind, name] : sheets) {
    TPCEdSheetForm form(nullptr, 1, kind);
    session.Save(form, name);
  }
  for (bool curricula : {false, true}) {
    TPCEdDevForm form(nullptr, 1, curricula);
    for (int k = 0; k < PC_NumActivities; ++k) {
      form.Pages->SetCurrent(k);
      session.Save(form, std::string(curricula ? "curricula_" : "materials_") + std::to_string(k));
    }
  }
  {
    TPCEdPCModel model(1);
    GB_TListBoxModel list = model.MakeTypeList(false);
    plat::qt::TGBListBoxForm form(nullptr, list);
    session.Save(form, "list_training");
    model.Revert();
  }
  {
    auto* config = new TPCCnForm(1);
    session.Save(*config, "configuration");
    TPCDispForm display(config);
    display.resize(1100, 700);
    session.Save(display, "display");
  }
  return 0;
}
