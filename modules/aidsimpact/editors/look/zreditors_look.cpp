// Opens the AIDS-impact launcher and each of its editors on a projection of a shipped model country and
// saves a picture of each (every page of the treatment-costs editor, both patterns of the orphans editor),
// to look at them:
//   zreditors_look OUT_FOLDER [country code]
// Settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set.

#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdlib>
#include <iostream>

#include "modules/aidsimpact/editors/look/zr_look_projection.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/aidsimpact/editors/zr_editor_forms.h"
#include "modules/aidsimpact/sheets/zr_editors.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: zreditors_look OUT_FOLDER [country code]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "zreditors_look");
  InstallZREditors();
  if (!zrlook::OpenAidsImpactProjection("Lowland", argc > 2 ? std::atoi(argv[2]) : 2001, 2000, 2030))
    return 1;
  {
    TZrEditFm launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
  }
  {
    ZR_TEdCTModel model(1);
    TZrEdCTForm form(model);
    for (int page = 0; page < ZR_TEdCTModel::PageCount; ++page) {
      form.PageControl1->SetCurrent(page);
      session.Save(form, "costs_page" + std::to_string(page));
    }
  }
  {
    ZR_TEditImModel model(1);
    TZreditImfm form(model);
    session.Save(form, "impacts");
  }
  {
    ZR_TEditOrModel model(1);
    TZreditOrfm form(model);
    session.Save(form, "orphans_pattern1");
    form.RegionalPatternRG->button(1)->click();
    // The window manager resizes the window in its own time.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 500) QApplication::processEvents();
    session.Save(form, "orphans_pattern2");
  }
  return 0;
}
