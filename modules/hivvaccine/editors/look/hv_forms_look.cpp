// Opens every HIV-vaccine editor on a projection of a shipped model country (2000-2030, with the HIV
// vaccine; four groups of men who have sex with men when the third argument is 4) and saves a picture of
// the launcher, the configuration and every page of every editor, to look at them, and the behaviour page
// of a new model with its illustrative shares:
//   hv_forms_look OUT_FOLDER [country code] [1|4]
// Settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "ui/page_control.h"

namespace {

bool OpenProjection(int code, bool fourMSM) {
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  SetGBFirstYear(2000);
  SetGBFinalYear(2030);
  const std::string docs = std::string(std::getenv("HALVORIN_DOCUMENTS_DIR")) + "/";
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + "ModelCountry.QM", true};
  modules[GB_ModHIVVaccine] = {docs + "ModelCountry.HV", true};
  bool failed = true;
  BuildProjection(modules, "Model country", docs + "ModelCountry.PJN", failed, 0);
  if (failed) {
    std::cerr << "the projection could not be built\n";
    return false;
  }
  SetHVNumMSMRiskGroups(1, fourMSM ? 1 : 0);
  SetHVOstrelCurYearIdx(1, 11);
  // Some values, so that the grids show numbers of their kind.
  const float shares[] = {0, 30, 40, 15, 8, 2, 5, 2, 1, 1, 1};
  for (int r = 1; r <= 10; ++r) SetHVBehavior(1, r, 1, shares[r]);
  for (int r = 1; r <= 5; ++r) SetHVBehavior(1, 11 + r, 1, r == 5 ? 1 : shares[r] + 3);
  SetHVBehavior(1, 3, 2, 12.7f);
  for (int y = 1; y <= 31; ++y) {
    SetHVPrevalence(1, 4, y, 2.5f);
    SetHVNumPart(1, 3, y, 1.5f);
    SetHVSexActs(1, 3, y, 60);
    SetHVAgeFirstSex(1, 1, y, 17);
    SetHVAgeFirstSex(1, 2, y, 16.5f);
    SetHVCondomPercent(1, 4, y, 0.45f);
    SetHVIntCoverage(1, 1, y, 20);
    SetHVintervUnitCosts(1, 1, y, 12345.67f);
    SetHVsuppFuncUnitCosts(1, 1, y, 7.5f);
  }
  return true;
}

// Every page of an editor form.
void SavePages(editorlook::TLookSession& session, THVSheetEditorForm& form, const std::string& name) {
  for (int page = 0; page < form.PageControl1->Count(); ++page) {
    form.PageControl1->SetCurrent(page);
    session.Save(form, name + "-" + std::to_string(page + 1));
  }
}

template <typename Model, typename Form>
void SaveEditor(editorlook::TLookSession& session, const std::string& name) {
  Model model(1);
  Form form(model, nullptr);
  SavePages(session, form, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: hv_forms_look OUT_FOLDER [country code] [1|4]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "hv_forms_look");
  if (!OpenProjection(argc > 2 ? std::atoi(argv[2]) : 2001, argc > 3 && std::atoi(argv[3]) == 4)) return 1;
  {
    THVedform launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
  }
  {
    HV_TConfigEditor model(1);
    THVedcfgfm form(model, nullptr);
    session.Save(form, "configuration");
  }
  SaveEditor<HV_TEpidEditor, THVEditEpidForm>(session, "epidemiology");
  SaveEditor<HV_TBehavEditor, THVEditBehavForm>(session, "behaviour");
  SaveEditor<HV_TBehavInterEditor, THVEditBehavInterForm>(session, "behaviour-interventions");
  SaveEditor<HV_TInterEditor, THVEditInterForm>(session, "interventions");
  {
    HV_TVaccEditor model(1);
    THVEditVaccForm form(model, nullptr);
    SavePages(session, form, "vaccine");
    form.CoverageButtons->button(1)->click();
    form.PageControl1->SetCurrent(HV_TVaccEditor::pgCoverage);
    session.Save(form, "vaccine-coverage-by-group");
  }
  SaveEditor<HV_TUnitCostsEditor, THVEdUnitCostsForm>(session, "unit-costs");
  {
    // The behaviour page of a new model, whose risk-group shares are the illustrative ones it starts with.
    for (int r = 1; r <= 10; ++r) SetHVBehavior(1, r, 1, r <= 6 ? HV_IllustrativeMenShares[r - 1] : 0);
    for (int r = 1; r <= 5; ++r) SetHVBehavior(1, 11 + r, 1, HV_IllustrativeWomenShares[r - 1]);
    HV_TBehavEditor model(1);
    THVEditBehavForm form(model, nullptr);
    session.Save(form, "behaviour-new-model");
  }
  return 0;
}
