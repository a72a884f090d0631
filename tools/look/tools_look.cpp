// Opens the scenario generator (input-sheet mode with chosen projections and targets, then CSV mode) and
// the aggregate tool (with a list) and saves their pictures, to look at them:
//   build/bin/tools_look OUTDIR

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "tools/aggregate/window/ag_prj_form.h"
#include "tools/look/look_folders.h"
#include "tools/scenario/sg_input_sheet.h"
#include "tools/scenario/window/sg_main_form.h"
#include "ui/grid_view.h"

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
  return 0;
}
