// Opens the scenario generator (input-sheet mode with chosen projections and targets, then CSV mode) and
// the aggregate tool (with a list) and saves their pictures, and those of the aggregate's refusals (a list
// whose projections have other modules, an aggregate beyond the program's limits), to look at them:
//   build/bin/tools_look OUTDIR

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <fstream>
#include <string>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "tools/aggregate/ag_aggregate.h"
#include "tools/aggregate/window/ag_prj_form.h"
#include "tools/look/look_folders.h"
#include "tools/scenario/sg_input_sheet.h"
#include "tools/scenario/window/sg_main_form.h"
#include "ui/grid_view.h"
#include "ui/task_dialog.h"

namespace {

// Shows each message as the program does and saves its picture as OUT/<name>-<n>.png, answering its first
// button.
class TPicturePresenter : public GB_IMessagePresenter {
public:
  TPicturePresenter(QApplication& app, std::string out) : app_(app), out_(std::move(out)) {}
  std::string Name;
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& r) override {
    plat::qt::TaskDialog dialog(r, nullptr);
    dialog.Box().show();
    app_.processEvents();
    dialog.Box().grab().save(QString::fromStdString(out_ + Name + "-" + std::to_string(++shown_) + ".png"));
    return GB_TTaskDialogAnswer{GB_ButtonFirst, false};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }

private:
  QApplication& app_;
  std::string out_;
  int shown_ = 0;
};

// A projection file naming the modules `modules` (only the projection file: the aggregate reads the
// modules of every listed projection from it before it opens any).
std::string ProjectionFile(const std::string& folder, const std::string& name,
                           std::initializer_list<int> modules) {
  const std::string path = folder + name + ".PJN";
  std::ofstream f(path, std::ios::binary);
  f << "Projection File Version 2.0\r\nVersion 3.56\r\n" << name << "\r\n";
  for (int m : modules) f << m << " " << name << GetModuleFileExt(m) << "\r\n";
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string out = std::string(argv[1]) + "/";
  QApplication app(argc, argv);
  toolslook::TLookSession session;
  const std::vector<std::string> files = {
      "/home/planner/Documents/Halvorin/DATA/Eastern region/Model country A (high fertility) 2000-2030.PJN",
      "/home/planner/Documents/Halvorin/DATA/Eastern region/Model country B.PJN",
      "/home/planner/Documents/Halvorin/DATA/Model country C.PJN"};
  {
    TSGMainFm sg;
    sg.SNEdit->setText("High");
    sg.BYEdit->setText("2010");
    sg.TYEdit->setText("2015");
    for (const std::string& f : files) sg.FnListBox->addItem(QString::fromStdString(f));
    const double values[] = {30, 20, 25, 0};
    for (int i = 0; i < 4; ++i) sg.Sheet().GBSetNumberRC(SG_TInputSheet::PMTCTRow + i, 1, values[i]);
    sg.Sheet().GBSetNumberRC(SG_TInputSheet::AdultARTRow, 1, 90);
    sg.Sheet().ReCalcGrid();
    sg.UpdateControls();
    sg.show();
    app.processEvents();
    sg.grab().save(QString::fromStdString(out + "sg-sheet.png"));
    sg.CSVFileLbl->setText("/home/planner/Documents/Halvorin/DATA/Scenarios/High scenario 2010-2030.csv");
    sg.UpdateControls();
    app.processEvents();
    sg.grab().save(QString::fromStdString(out + "sg-csv.png"));
  }
  {
    TAgPrjForm ag;
    ag.SetList(files);
    ag.show();
    app.processEvents();
    ag.grab().save(QString::fromStdString(out + "ag.png"));
  }
  {
    TPicturePresenter pictures(app, out);
    GB_TScopedPresenter scoped(&pictures, nullptr);
    // Kenya with every module of the demography's family, Uganda with fewer, Tanzania with one Kenya lacks.
    const std::string folder = session.DocumentsDir();
    std::vector<std::string> list = {
        ProjectionFile(folder, "Kenya", {1, 2, 3, 4, 5, 8, 15}),
        ProjectionFile(folder, "Uganda", {1, 3, 4}),
        ProjectionFile(folder, "Tanzania", {1, 2, 3, 4, 5, 8, 12, 15}),
    };
    pictures.Name = "ag-modules";
    TAgRun(list).Process();
    pictures.Name = "ag-limits";
    GBMessageDlg(GetStr(5250) + "\n" + QMInputFaultText({167, 2000, 10500000, -9999999, 9999999, 1}),
                 GetStr(1360), GB_mkOk);
  }
  return 0;
}
