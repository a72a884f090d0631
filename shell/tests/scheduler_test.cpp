// The scheduler through the real main window offscreen: Tools > Halvorin Scheduler, the regions file of two
// model countries chosen through the open dialog, "Now" and Run: the batch re-runs the out-of-date
// uncertainty analysis, writes the three result lists and the regional export and logs every step.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "tools/scheduler/hz_control.h"
#include "tools/scheduler/window/hz_ctrl_form.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_session.h"

namespace {

using M = TMenuId;
namespace fs = std::filesystem;

// Each country is built and closed again before the window exists, so the batch finds only files
// on disk and has to open the projections itself.
class SchedulerShellTest : public DisplayShellTest {
protected:
  // A calculated model country with an epidemic and an uncertainty analysis of five iterations.
  std::string MakeCountry(const std::string& name, const std::string& hqn) {
    // A constant 0.4 goes into every year index from 1 up to the final one; index 0 is left as the
    // projection was made.
    const auto epidemic = [] {
      SetQMPrevIncID(1, 1);
      for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, 0.4);
    };
    const std::string pjn = MakeCalculatedProjection(name, 2001, {GB_ModAIDSImpact}, 2000, 2030, epidemic);
    // The projection is read back from its file for the analysis. Strings, module table and module
    // initialisation come first, because reading the file relies on the installed modules.
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBPrjDir(dir.Str());
    EXPECT_TRUE(ReadProjectionFile(pjn));
    {
      // Process comes before WriteUA so that the file holds the results of the five iterations,
      // and the block ends the session before the analysis data are freed below.
      TUASession s;
      EXPECT_TRUE(s.Open());
      SetUAHQNFileName(1, hqn);
      EXPECT_TRUE(s.Process(5));
      s.WriteUA();
      s.Close();
    }
    // Undone roughly in reverse of the set-up, so the next country, and later the main window,
    // start with no projection open and no handlers installed.
    FreeAllUAData();
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }
};

TEST_F(SchedulerShellTest, NowRunsTheBatchOverTheRegionsFile) {
  const std::string hqn = dir.Str() + "Model.HQN";
  {
    // The block closes the stream, so the curve file is complete on disk before MakeCountry uses
    // it.
    std::ofstream out(hqn, std::ios::binary);
    out << "Curves\r\nCOUNT 2.0\r\n";
    for (int y = 2000; y <= 2030; ++y) {
      // A straight-line rise: 0.2 * 1 / 12 = 0.017 in 2000, 0.2 in 2011 and 0.2 * 31 / 12 = 0.517
      // in 2030; the column before it is eight times that, about 4.13 in 2030.
      const double inc = 0.2 * (y - 1999) / 12.0;
      out << y << "," << inc * 8 << "," << inc << "\r\n";
    }
    out << "==\r\n";
  }
  const std::string a = MakeCountry("ModelA", hqn), b = MakeCountry("ModelB", hqn);
  // ModelA's analysis is older than its projection and is run again.
  fs::last_write_time(dir.Str() + "ModelA.UA", fs::last_write_time(a) - std::chrono::minutes(5));
  const std::string regions = dir.Str() + "Regions.CSV";
  std::ofstream(regions, std::ios::binary)
      << "Region,Code,Country,Projection\r\nNorth,1,Model A," << a << "\r\nNorth,2,Model B," << b << "\r\n";

  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  ASSERT_TRUE(form.MenuAction(M::HalvSchedMenuItem)->isEnabled());
  // Queued ahead of the click on the file label below, which opens the dialog that takes this
  // answer.
  presenter.QueueOpen({regions});
  bool shown = false;
  QStringList log;
  // Registered before the menu item is triggered, since the trigger returns only once the modal
  // window has closed; `shown` proves that these checks ran.
  WhenModalOf<THZControlFm>([&](THZControlFm& fm) {
    shown = true;
    EXPECT_EQ(fm.TimeOfDayCB->currentText(), "Now");
    EXPECT_FALSE(fm.FrequencyCB->isEnabled());
    fm.RegInputFileNameLbl->click();
    EXPECT_EQ(fm.RegInputFileNameLbl->text().toStdString(), regions);
    // The click returns when the batch is over, so the status, button and log can be read straight
    // after it.
    fm.RunHalvSchedBtn->click();
    EXPECT_EQ(fm.HalvSchedStatusLbl->text().toStdString(), GetStr(3209));
    EXPECT_TRUE(fm.RunHalvSchedBtn->isEnabled());
    log = fm.LogDisplay->toPlainText().split('\n');
    fm.CancelBtn->click();
  });
  form.MenuAction(M::HalvSchedMenuItem)->trigger();
  ASSERT_TRUE(shown);
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.back().startsWith(QString::fromStdString(GetStr(3099) + "  Process Time: ")))
      << log.back().toStdString();
  EXPECT_TRUE(log.join('\n').contains(QString::fromStdString(GetStr(3086) + "  Model A  North")));
  for (const char* kept : {HZDemListName, HZAIDSListName, HZUAListName, "RegionalUncertainty.CSV", HZLogName})
    EXPECT_TRUE(fs::exists(dir.Str() + kept)) << kept;
  // The working files of the batch must be gone, while the results and log above stay.
  for (const char* gone : {HZDemExtractName, HZAIDSExtractName, HZUAExtractName, HZModRegionsName})
    EXPECT_FALSE(fs::exists(dir.Str() + gone)) << gone;
  EXPECT_FALSE(GetGBHalvSchedActive());
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

}  // namespace
