// Opens the scheduler's window and saves its picture, to look at it:
//   build/bin/hz_look OUTDIR
// The settings' language (HALVORIN_SETTINGS_DIR) chooses the texts.

#include <QApplication>
#include <QPixmap>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "tools/look/look_folders.h"
#include "tools/scheduler/window/hz_ctrl_form.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string out = std::string(argv[1]) + "/";
  QApplication app(argc, argv);
  toolslook::TLookSession session;
  {
    THZControlFm form;
    form.show();
    app.processEvents();
    form.grab().save(QString::fromStdString(out + "hz.png"));
  }
  return 0;
}
