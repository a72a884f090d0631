// Opens the HIV/AIDS input editor on a projection of a shipped model country and saves a picture of every
// page, of the views within the pages and of the two small editors it opens, to look at them:
//   qmedaids_look OUT_FOLDER [country code]
// The projection (1990-2030) is built from the program folder's country tables, with a small epidemic
// typed in; settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "ui/page_control.h"

namespace {

void Page(const editorlook::TLookSession& session, TQmEdAidsForm& form, int page, const std::string& name) {
  form.PageControl1->SetCurrent(page == 0 ? 1 : 0);
  form.PageControl1->SetCurrent(page);
  session.Save(form, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: qmedaids_look OUT_FOLDER [country code]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "qmedaids_look");
  InstallQmEdAidsForm();
  if (!session.OpenModelCountry(argc > 2 ? std::atoi(argv[2]) : 2001, 1990, 2030)) return 1;
  SetQMPrevIncID(1, 0);
  for (int t = 4; t <= GetQMFinalIndex(1); ++t) SetQMAdultPrevalence(1, t, std::min(0.2 * (t - 3), 4.5));
  for (int t = 10; t <= 25; ++t) {
    SetQMHAART(1, t, 1000.0 * (t - 9));
    SetQMHAARTPerNum(1, t, 0);
  }

  {
    TQmEdAidsModel model(1);
    TQmEdAidsForm form(model);
    form.show();
    for (int page = 0; page < TQmEdAidsModel::PageCount; ++page)
      Page(session, form, page, "page" + std::to_string(page));
    // Prevalence typed for the first year too: the page says what that means.
    model.HIVPrevSheet.GBSetNumberRC(1, 1, 4.5);
    model.UpdateEpidemicStartYear();
    Page(session, form, 0, "page0_firstyear");
    model.HIVPrevSheet.GBSetNumberRC(1, 1, 0);
    model.UpdateEpidemicStartYear();
    model.PrevIncidencRGClick(1);
    Page(session, form, 0, "page0_incidence");
    Page(session, form, 2, "page2_incidence");
    model.PrevIncidencRGClick(0);
    for (int choice = 1; choice <= 5; ++choice) {
      model.SelectProgClick(choice);
      if (choice == 2) model.SelectCD4RGClick(1);
      Page(session, form, 1, "page1_choice" + std::to_string(choice));
    }
    model.AgeDistViewClick(3);
    Page(session, form, 2, "page2_ratio");
    for (int view : {1, 2}) {
      model.MTCTViewClick(view);
      Page(session, form, 3, "page3_view" + std::to_string(view));
    }
    model.InfantEditorRGClick(1);
    Page(session, form, 3, "page3_mothers");
    for (int choice : {1, 2, 3, 4}) {
      model.FutureRadioClick(choice);
      Page(session, form, 5, "page5_choice" + std::to_string(choice));
    }
    form.hide();
  }
  {
    QM_TMTCTProbabilities probabilities;
    LoadQMMTCTProbabilities(1, probabilities);
    TQMEditTEAModel m(1, probabilities);
    TQMEditTEAFM form(m);
    session.Save(form, "transmission");
  }
  {
    QM_TDHSSurveys surveys;
    LoadQMDHSSurveys(1, surveys);
    TQMEditDHSModel m(1, 2, 5, 12, surveys);
    TQMEditDHSFM form(m);
    session.Save(form, "survey");
  }
  return 0;
}
