// Opens the scheduler's window and the dialog that chooses its regions file, then the window with a weekly
// time chosen and after a batch run at once, and saves their pictures, to look at them:
//   build/bin/hz_look OUTDIR
// The settings' language (HALVORIN_SETTINGS_DIR) chooses the texts.

#include <QApplication>
#include <QComboBox>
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
#include "tools/uncertainty/hz_data.h"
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
  {
    // A weekly time chosen from the lists, then a batch run at once over a regions file without countries:
    // the lists and the log as the planner reads them.
    THZControlFm form;
    form.show();
    form.TimeOfDayCB->setCurrentIndex(15);
    form.FrequencyCB->setCurrentIndex(3);
    app.processEvents();
    form.grab().save(QString::fromStdString(out + "hz-weekly.png"));
    form.TimeOfDayCB->setCurrentIndex(0);
    app.processEvents();
    SetHZRegionsInputFName(GetGBPrjDir() + "Regions.CSV");
    form.RunHalvSchedBtnClick();
    app.processEvents();
    form.grab().save(QString::fromStdString(out + "hz-log.png"));
  }
  return 0;
}
