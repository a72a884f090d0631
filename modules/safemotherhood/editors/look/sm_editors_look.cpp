// Opens the safe-motherhood forms on a projection of a shipped model country and saves a picture of every
// form and page, to look at them:
//   sm_editors_look OUT_FOLDER [country code]
// The projection (2020-2050, demography and safe motherhood) is built from the program folder's country
// tables; settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set. The strategic plan runs from 2022 to 2026; every page holds the values a
// new projection starts from (model country A's programme effort, the country's maternal mortality ratio
// where the country tables give one: 404 is Kenya).

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "framework/language.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/editors/sm_edit_forms.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: sm_editors_look OUT_FOLDER [country code]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "sm_editors_look");
  if (!session.OpenModelCountry(argc > 2 ? std::atoi(argv[2]) : 2001, 2020, 2050, {GB_ModSafeMotherhood}))
    return 1;
  if (!SMDataExists(1)) {
    std::cerr << "the projection has no safe motherhood\n";
    return 1;
  }
  SetSMFYSPID(1, 2);
  SetSMLYSPID(1, 6);
  {
    TSMEditFm launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
    TSMedcnForm config(nullptr, 1);
    session.Save(config, "configuration");
    TSMEDMNPICntryForm chooser(nullptr, 1);
    session.Save(chooser, "country");
    // What the configuration's layout button (and an OK without workbooks) tells the planner.
    QMessageBox layout(QMessageBox::Information, QString::fromStdString(GetStr(4996)),
                       QString::fromStdString(TSMedcnModel::WorkbookLayout()));
    session.Save(layout, "workbook_layout");
  }
  TSMEdBDModel model(1);
  TSMEdBDForm form(model, nullptr);
  form.show();
  for (int page = 0; page < TSMEdBDModel::PageCount; ++page) {
    if (!form.PageControl1->IsPageVisible(page)) continue;
    form.PageControl1->SetCurrent(page);
    session.Save(form, "budget_page" + std::to_string(page));
  }
  return 0;
}
