// Opens the uncertainty analysis on a calculated model country with an epidemic, runs 20 iterations and
// saves pictures of the analysis window, the display configuration and the display (a chart, the charts
// of a prevalence and of the incidence, the table of one indicator, the table of all indicators for one year
// and the table of every year), to look at them:
//   build/bin/ua_look OUTDIR

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <functional>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/module_table.h"
#include "tools/look/look_folders.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_display.h"
#include "tools/uncertainty/window/ua_disp_form.h"
#include "tools/uncertainty/window/ua_edit_form.h"
#include "ui/qt_presenters.h"

namespace {

std::string out;

void Save(QWidget& w, const std::string& name) {
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(out + name + ".png"));
}

// Runs `act` on the configuration dialog once it is shown.
void WhenConfigShown(const std::function<void(TUACNForm&)>& act) {
  QTimer::singleShot(50, [act] {
    if (auto* cn = qobject_cast<TUACNForm*>(QApplication::activeModalWidget())) act(*cn);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  out = std::string(argv[1]) + "/";
  QApplication app(argc, argv);
  toolslook::TLookFolders folders;
  plat::qt::QtMessagePresenter presenter;
  SetGBMessagePresenter(&presenter);
  GB_TScopedVariables vars;
  toolslook::LoadTexts();
  InstallModuleTable();
  if (!InitAllModules()) return 1;
  SetGBFirstYear(2000);
  SetGBFinalYear(2030);
  SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
  const std::string dir = folders.DocumentsDir();
  GB_TModFileList modules;
  modules[GB_ModDemography] = {dir + "ModelA.QM", true};
  modules[GB_ModAIDSImpact] = {dir + "ModelA" + GetModuleFileExt(GB_ModAIDSImpact), true};
  bool failed = true;
  BuildProjection(modules, "Model country A", dir + "ModelA.PJN", failed, 0);
  if (failed) return 1;
  SetQMPrevIncID(1, 1);
  for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, 0.4);
  if (!QMCalcDriver(true, 1)) return 1;
  const std::string hqn = dir + "ModelA.HQN";
  {
    std::ofstream f(hqn, std::ios::binary);
    f << "Curves\r\n";
    for (int block = 1; block <= 2; ++block) {
      f << "COUNT " << block << ".0\r\n";
      for (int y = 2000; y <= 2030; ++y) {
        const double inc = 0.2 * block * (y - 1999) / 12.0;
        f << y << "," << inc * 8 << "," << inc << "\r\n";
      }
      f << "==\r\n";
    }
  }

  TUAeditmnfm ua;
  if (!ua.Opened()) return 1;
  ua.show();
  Save(ua, "ua-open");
  UASelectCurveFile(hqn);
  ua.IterEdit->setText("20");
  ua.SetupButtons();
  ua.ProcessBtnClick();
  Save(ua, "ua-done");

  struct Shot {
    const char* name;
    std::function<void(TUACNForm&)> choose;
  };
  const Shot shots[] = {
      {"disp-chart", [](TUACNForm& cn) { cn.SelectIndicator(0); }},
      // A prevalence (id 5) and the adult incidence (id 20): percentages.
      {"disp-prevalence", [](TUACNForm& cn) { cn.SelectIndicator(4); }},
      {"disp-incidence", [](TUACNForm& cn) { cn.SelectIndicator(19); }},
      {"disp-table",
       [](TUACNForm& cn) {
         cn.SelectIndicator(2);
         cn.CtypeRadioGroup()->button(5)->click();
       }},
      {"disp-year", [](TUACNForm& cn) { cn.SelectIndicator(21); }},
      {"disp-all", [](TUACNForm& cn) { cn.SelectIndicator(22); }},
  };
  for (const Shot& s : shots) {
    WhenConfigShown([&s](TUACNForm& cn) {
      s.choose(cn);
      Save(cn, std::string("cn-") + s.name);
      cn.accept();
    });
    TUADispFm form(&ua);
    if (form.ConfigCancel()) return 1;
    form.show();
    Save(form, s.name);
  }
  return 0;
}
