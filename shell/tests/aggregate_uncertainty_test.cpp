// The aggregate uncertainty through the real main window offscreen: two model countries' ".UA" files
// written by the uncertainty run, Tools > Aggregate uncertainty, both files listed, Process, the display
// enabled, the CSV export written; then regions mode with both in one region and its export; no
// projection left open.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_session.h"
#include "tools/uncertainty/window/ua_aggregate_form.h"

namespace {

using M = TMenuId;

class AggregateUncertaintyShellTest : public DisplayShellTest {
protected:
  // A model country with an epidemic of adult incidence `level`, calculated and saved.
  std::string Country(const std::string& base, double level) {
    return MakeCalculatedProjection(base, 2001, {GB_ModAIDSImpact}, 2000, 2030, [level] {
      SetQMPrevIncID(1, 1);
      for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, level);
    });
  }
  // Runs the uncertainty analysis of the open projection (5 iterations) and writes its ".UA".
  std::string RunUncertainty(const std::string& hqn) {
    TUASession s;
    EXPECT_TRUE(s.Open());
    SetUAHQNFileName(1, hqn);
    EXPECT_TRUE(s.Process(5));
    const std::string ua = UAData(1).FileName;
    s.WriteUA();
    s.Close();
    return ua;
  }
};

TEST_F(AggregateUncertaintyShellTest, TwoFilesAggregatedAndExported) {
  const std::string a = Country("ModelA", 0.4), b = Country("ModelB", 0.8);
  const std::string hqn = dir.Str() + "Curves.HQN";
  {
    std::ofstream out(hqn, std::ios::binary);
    out << "Curves\r\nCOUNT 1.0\r\n";
    for (int y = 2000; y <= 2030; ++y) {
      const double inc = 0.2 * (y - 1999) / 12.0;
      out << y << "," << inc * 8 << "," << inc << "\r\n";
    }
    out << "==\r\n";
  }
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  std::vector<std::string> uaFiles;
  for (const std::string& pjn : {a, b}) {
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    uaFiles.push_back(RunUncertainty(hqn));
    form.MenuAction(M::ClosePrj)->trigger();
  }
  ASSERT_EQ(GetGBFinalProj(), 0);
  ASSERT_TRUE(form.MenuAction(M::AgUAMenuItem)->isEnabled());

  const std::string csv = dir.Str() + "Aggregate.CSV";
  const std::string regionsFile = dir.Str() + "Regions.csv";
  const std::string aua = dir.Str() + "Both.AUA";
  std::ofstream(regionsFile) << "Region,Code,Country,Projection\r\nEast,1,A," << a << "\r\nEast,2,B," << b
                             << "\r\n";
  std::string regionalExport;
  bool shown = false;
  WhenModalOf<TUAEdAgUAForm>([&](TUAEdAgUAForm& ag) {
    shown = true;
    EXPECT_FALSE(ag.ProcessBtn->isEnabled());
    EXPECT_FALSE(ag.SaveBtn->isEnabled());
    presenter.QueueOpen(uaFiles);
    ag.AddUAFileBtnClick();
    EXPECT_EQ(ag.AgUAFilesListBox->count(), 2);
    EXPECT_EQ(ag.NumFiles->text(), "2");
    // Saved as a list file, then that file merged into the list: each name already there is reported once
    // and nothing is listed twice.
    presenter.QueueSave(aua);
    ag.SaveBtnClick();
    EXPECT_EQ(ag.AgUARegionFilePath->text().toStdString(), aua);
    presenter.Expect(GetStr(2892), GB_ButtonFirst);
    presenter.QueueOpen({aua});
    for (const std::string& f : uaFiles)
      presenter.Expect(GetStr(2781) + " " + f, GB_ButtonFirst, false, GetStr(1494));
    ag.OpenBtnClick();
    EXPECT_EQ(ag.AgUAFilesListBox->count(), 2);
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
    ASSERT_TRUE(ag.ProcessBtn->isEnabled());
    EXPECT_TRUE(ag.ProcessBtnClick());
    EXPECT_TRUE(ag.DisplayBtn->isEnabled());
    EXPECT_TRUE(ag.ExportBtn->isEnabled());
    EXPECT_FALSE(ag.FileSavedlbl->text().isEmpty());
    EXPECT_EQ(GetUANumIterations(1), 5);
    EXPECT_EQ(GetGBFinalProj(), 1);
    presenter.QueueSave(csv);
    ag.ExportBtnClick();

    // Regions mode: both countries in one region, its bounds exported under a dated name.
    ag.RegionsModeCB->setChecked(true);
    ag.RegionsModeCBClick();
    EXPECT_TRUE(ag.SaveBtn->isHidden());
    EXPECT_TRUE(ag.AddUAFileBtn->isHidden());
    presenter.QueueOpen({regionsFile});
    ag.OpenBtnClick();
    EXPECT_EQ(ag.AgUAFilesListBox->count(), 1);
    EXPECT_TRUE(ag.ProcessBtnClick());
    regionalExport = GetGBRegionsExportFName();
    EXPECT_TRUE(ag.FileSavedlbl->text().contains(QString::fromStdString(regionalExport)));
    ag.CloseBtn->click();
  });
  form.MenuAction(M::AgUAMenuItem)->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_FALSE(UADataExists(1));
  std::ifstream in(csv);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "Uncertainty Analysis Calculations\r");
  EXPECT_EQ(regionalExport.rfind(dir.Str() + "RegionalUncertainty_", 0), 0u) << regionalExport;
  std::ifstream regional(regionalExport);
  int rows = 0;
  while (std::getline(regional, line)) ++rows;
  EXPECT_EQ(rows, 2 + 21 * 31 * 3);
  EXPECT_TRUE(form.close());
}

}  // namespace
