// Opens every PMTCT form and display on a projection of a shipped model country (2020-2050, with an HIV
// epidemic and a PMTCT programme, calculated) and saves a picture of each, to look at them. With
// "no-epidemic" the projection holds no HIV, as the country tables make it; with "no-programme" the PMTCT
// inputs are those of a new projection; with "area-only" they are a new projection's but for the births in
// the programme area, so that the programme treats nobody.
//   mt_forms_look OUT_FOLDER [country code] [no-epidemic | no-programme | area-only]
// Settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/aidsimpact/pmtct/editors/mt_ed_forms.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/engine/qm_accessors.h"
#include "ui/page_control.h"

namespace {

bool OpenProjection(int code, bool epidemic, bool programme, bool area) {
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  SetGBFirstYear(2020);
  SetGBFinalYear(2050);
  const std::string docs = std::string(std::getenv("HALVORIN_DOCUMENTS_DIR")) + "/";
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + "ModelCountry.QM", true};
  modules[GB_ModAIDSImpact] = {docs + "ModelCountry.OKU", true};
  modules[GB_ModPMTCT] = {docs + "ModelCountry.MT", true};
  bool failed = true;
  BuildProjection(modules, "Model country", docs + "ModelCountry.PJN", failed, 0);
  if (failed) {
    std::cerr << "the projection could not be built\n";
    return false;
  }
  SetQMPrevIncID(1, 1);
  if (epidemic)
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
  const std::pair<int, float> inputs[] = {
      {27, 100}, {28, 95},   {1, 80},  {2, 90},  {3, 70},  {7, 90},   {8, 85},    {9, 90},   {10, 95},
      {11, 20},  {12, 30},   {13, 10}, {29, 10}, {30, 40}, {31, 30},  {32, 2},    {33, 500}, {15, 3},
      {16, 2},   {17, 1.5f}, {18, 6},  {19, 8},  {20, 2},  {21, 150}, {22, 0.8f}, {23, 6},   {24, 0.5f}};
  for (const auto& [v, value] : inputs)
    for (int y = 1; y <= 31 && programme; ++y) SetMTSTDInputVar(1, y, v, value);
  for (int y = 1; y <= 31 && area; ++y) SetMTSTDInputVar(1, y, MT_ProgrammeAreaInput, 100);
  return MTCalcDriver(true);
}

// Every page of a sheet editor form.
void SavePages(editorlook::TLookSession& session, TMtSheetEditorForm& form, const std::string& name) {
  for (int page = 0; page < form.PageControl1->Count(); ++page) {
    form.PageControl1->SetCurrent(page);
    session.Save(form, name + "-" + std::to_string(page + 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: mt_forms_look OUT_FOLDER [country code] [no-epidemic | no-programme | area-only]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "mt_forms_look");
  const std::string option = argc > 3 ? argv[3] : "";
  if (!OpenProjection(argc > 2 ? std::atoi(argv[2]) : 2001, option != "no-epidemic",
                      option != "no-programme" && option != "area-only", option == "area-only"))
    return 1;
  {
    TMtEditFm launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
  }
  {
    MT_TYearsDialog model(1);
    Tmtconfigfm form(model, nullptr);
    session.Save(form, "years");
  }
  {
    MT_TContextEditor model(1);
    TMtedctForm form(model, nullptr);
    SavePages(session, form, "context");
  }
  {
    MT_TPolicyEditor model(1);
    TMtedPlForm form(model, nullptr);
    SavePages(session, form, "policy");
  }
  {
    MT_TTransmissionEditor model(1);
    TMtedTrForm form(model, nullptr);
    SavePages(session, form, "transmission");
    form.CesareanBtn->click();
    session.Save(form, "transmission-caesarean");
  }
  {
    MT_TTreatEditor model(1, 47);
    Tmttreatform form(model, nullptr);
    session.Save(form, "treatment-option");
  }
  for (int type : {0, 5}) {
    auto* config = new TMTCNForm(type == 0 ? 19 : 10);
    config->CtypeRadioGroup->button(type)->click();
    session.Save(*config, "display-config-" + std::to_string(type));
    config->accept();
    TMtDispFm page(type == 0 ? 19 : 10, config);
    page.resize(1000, 650);
    session.Save(page, type == 0 ? "display-chart" : "display-table");
  }
  {
    TMtDispPiFm pie(27);
    pie.resize(1000, 650);
    session.Save(pie, "pie");
  }
  return 0;
}
