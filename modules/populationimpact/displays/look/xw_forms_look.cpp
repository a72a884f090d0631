// Opens every population-impact form and display on two projections of a shipped model country (2000 to
// 2050, with illustrative sector inputs) and saves a picture of each, to look at them:
//   xw_forms_look OUT_FOLDER [country code]
// Settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/displays/bench/xw_display_projections.h"
#include "modules/populationimpact/displays/xw_ds_forms.h"
#include "modules/populationimpact/editors/xw_ed_forms.h"
#include "modules/populationimpact/sheets/xw_editors.h"

namespace {

bool OpenProjections(int code) {
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  SetGBFirstYear(2000);
  SetGBFinalYear(2050);
  const std::string docs = std::string(std::getenv("HALVORIN_DOCUMENTS_DIR")) + "/";
  for (const char* base : {"ModelCountry", "ModelCountryHigh"}) {
    GB_TModFileList modules;
    modules[GB_ModDemography] = {docs + base + ".QM", true};
    modules[GB_ModPopImpact] = {docs + base + GetModuleFileExt(GB_ModPopImpact), true};
    bool failed = true;
    BuildProjection(modules, std::string("Model country ") + base, docs + base + ".PJN", failed, 0);
    if (failed) {
      std::cerr << "the projection could not be built\n";
      return false;
    }
    xwdisplaydata::FillSectorInputs(GetGBFinalProj());
  }
  return QMCalcDriver(true, 0);
}

// Accepts a new configuration of the indicator with the chart-type item and step item given and saves
// the display window it opens as OUT/name.png.
void SaveDisplay(editorlook::TLookSession& session, int sec, int ind, int item, int step, bool scale,
                 const std::string& name) {
  auto* config = new TXWCNForm(sec, ind);
  config->CtypeRadioGroup()->button(item)->click();
  config->IntervalRadioGroup()->button(step)->click();
  if (config->ScaleTabCheckBox()->isEnabled()) config->ScaleTabCheckBox()->setChecked(scale);
  config->accept();
  TXWDispFm page(config, sec, ind);
  page.resize(1000, 650);
  session.Save(page, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: xw_forms_look OUT_FOLDER [country code]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "xw_forms_look");
  {
    TXwDctForm choice;
    session.Save(choice, "dictionary-choice");
  }
  if (!OpenProjections(argc > 2 ? std::atoi(argv[2]) : 2001)) return 1;
  {
    TXWEditFm launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
  }
  for (int sec = 1; sec <= GetXWNumSecs(); ++sec) {
    XW_TSectorEditor model(1, sec);
    TXweditXwfm form(model, nullptr);
    session.Save(form, "sector-" + std::to_string(sec));
  }
  {
    TXWCNForm config(3, 6);
    session.Save(config, "display-config");
    config.CtypeRadioGroup()->button(XW_TableItem)->click();
    config.FirstYrComboBox()->setCurrentIndex(35);
    session.Save(config, "display-config-table");
  }
  SaveDisplay(session, 1, 1, 0, 0, false, "display-line");
  SaveDisplay(session, 1, 4, 2, 1, false, "display-bar3d");
  SaveDisplay(session, 2, 2, 3, 2, false, "display-hbar");
  SaveDisplay(session, 3, 6, XW_TableItem, 1, true, "display-table-scaled");
  SaveDisplay(session, 5, 1, XW_TableItem, 0, false, "display-table");
  return 0;
}
