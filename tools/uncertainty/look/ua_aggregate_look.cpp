// Opens the aggregate uncertainty window with a list of files (files) or a regions file (regions), to look
// at it:
//   build/bin/ua_aggregate_look files|regions

#include <QApplication>
#include <QCheckBox>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "testsupport/folders.h"
#include "tools/look/look_folders.h"
#include "tools/uncertainty/window/ua_aggregate_form.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "files";
  QApplication app(argc, argv);
  toolslook::TLookSession session;
  testsupport::TempDir dir;
  const std::string data = dir.Str() + "DATA/Eastern region/";
  // An ofstream creates files but not folders, so the folder has to exist before the loop below.
  std::filesystem::create_directories(data);
  const char* countries[] = {"Model country A (high fertility) 2000-2030", "Model country B",
                             "Model country C", "Model country D"};
  std::vector<std::string> ua;
  std::ofstream regions(dir.Str() + "DATA/Regions.csv");
  regions << "Region,Code,Country,Projection\n";
  int i = 0;
  for (const char* c : countries) {
    // Each temporary stream creates an empty file and closes it at the end of the statement; only
    // the names matter here.
    for (const char* ext : {".PJN", ".UA", ".QM"}) std::ofstream(data + c + ext) << "";
    ua.push_back(data + c + ".UA");
    // The regions alternate from row to row: i = 0 gives Southern Africa, i = 1 Eastern Africa, so
    // countries A and C share one region, B and D the other.
    regions << (i++ % 2 ? "Eastern Africa" : "Southern Africa") << ",1," << c << "," << data << c << ".PJN\n";
  }
  // Flushes the rows to disk before the form reads them; the stream itself lives until main
  // returns.
  regions.close();
  SetGBPrjDir(dir.Str() + "DATA/");

  GB_TScriptedPresenter presenter;
  GB_TScopedPresenter scoped(presenter);
  TUAEdAgUAForm form;
  if (mode == "regions") {
    form.RegionsModeCB->setChecked(true);
    // In Qt setChecked does not emit clicked, so the handler is called directly.
    form.RegionsModeCBClick();
    presenter.QueueOpen({dir.Str() + "DATA/Regions.csv"});
    form.OpenBtnClick();
  } else {
    // The answer is queued before the handler that asks for it runs.
    presenter.QueueOpen(ua);
    form.AddUAFileBtnClick();
    presenter.QueueSave(dir.Str() + "DATA/Eastern region.AUA");
    form.SaveBtnClick();
  }
  form.show();
  return app.exec();
}
