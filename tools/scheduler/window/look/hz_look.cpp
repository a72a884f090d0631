// Opens the scheduler's window and the dialog that chooses its regions file, and saves their pictures, to
// look at them:
//   build/bin/hz_look OUTDIR
// The settings' language (HALVORIN_SETTINGS_DIR) chooses the texts.

#include <QApplication>
#include <QFileDialog>
#include <QPixmap>
#include <QTimer>
#include <fstream>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "platform/core/paths.h"
#include "tools/look/look_folders.h"
#include "tools/scheduler/window/hz_ctrl_form.h"
#include "ui/qt_presenters.h"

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
    // The regions file is looked for in the projection folder, where a planner keeps it.
    plat::qt::QtFileDialogs dialogs;
    SetGBFileDialogs(&dialogs);
    plat::ForceDirectories(GetGBPrjDir());
    std::ofstream(GetGBPrjDir() + "Regions.CSV") << "Region,Code,Country,Projection\r\n";
    QTimer::singleShot(500, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialog->grab().save(QString::fromStdString(out + "hz-regions-dialog.png"));
        dialog->reject();
      }
    });
    form.RegInputFileNameLblClick();
    SetGBFileDialogs(nullptr);
  }
  return 0;
}
