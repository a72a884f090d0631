#include "shell/core/projection_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/projection_file.h"
#include "framework/tests/module_fakes.h"
#include "platform/core/paths.h"

namespace {

class ProjectionCommandsTest : public fakes::FrameworkTest {
protected:
  ProjectionCommandsTest() {
    hooks.ShowProjectionManager = [this](int p) { managerCalls.push_back(p); };
    hooks.AskProjectionTitle = [this](int, std::string& title) {
      title = newTitle;
      return true;
    };
    hooks.CloseAllDisplays = [this] { ++displaysClosed; };
    hooks.SetMenus = [this] { ++menusSet; };
    commands.SetHooks(hooks);
  }

  // A projection file of the demography alone (and the modules given) in the test folder.
  std::string WritePjn(const std::string& base, const std::string& moreLines = "") {
    return dir.WriteFile(base + ".PJN", "Projection File Version 2.0\r\nVersion 3.56\r\n" + base +
                                            " title\r\n1 " + base + ".QM\r\n" + moreLines);
  }
  std::string Open(const std::string& base, const std::string& moreLines = "") {
    const std::string pjn = WritePjn(base, moreLines);
    EXPECT_TRUE(ReadProjectionFile(pjn));
    return pjn;
  }

  testsupport::TempDir dir;
  TProjectionCommandHooks hooks;
  TProjectionCommands commands;
  std::vector<int> managerCalls;
  std::string newTitle = "New title";
  int displaysClosed = 0;
  int menusSet = 0;
};

TEST_F(ProjectionCommandsTest, AnEleventhProjectionIsRefusedBeforeAnyDialog) {
  for (int i = 1; i <= 10; ++i) Open("p" + std::to_string(i));
  ASSERT_EQ(GetGBFinalProj(), 10);
  presenter.Expect(T(1366), 1, false, T(1360)).Expect(T(1366), 1).Expect(T(1366), 1);
  commands.OpenPrjClick();
  commands.NewPrjClick();
  commands.HistoryItemClick(1);
  EXPECT_TRUE(presenter.FileRequests().empty());
  EXPECT_TRUE(managerCalls.empty());
  EXPECT_EQ(GetGBFinalProj(), 10);
  EXPECT_EQ(menusSet, 0);
}

TEST_F(ProjectionCommandsTest, NewRunsTheManagerForANewSlotAndRefreshes) {
  commands.NewPrjClick();
  EXPECT_EQ(managerCalls, std::vector<int>{0});
  EXPECT_EQ(menusSet, 1);
  EXPECT_FALSE(status.projectionTexts.empty());
}

TEST_F(ProjectionCommandsTest, OpenAsksForTheFileInTheLastFolder) {
  const std::string pjn = WritePjn("Alpha");
  SetGBPrjDir("/nowhere/");
  presenter.QueueOpen({pjn});
  commands.OpenPrjClick();
  ASSERT_EQ(presenter.FileRequests().size(), 1u);
  const GB_TFileDialogRequest& r = presenter.FileRequests()[0];
  EXPECT_EQ(r.Filter, T(1453) + " (*.PJN)|*.PJN|");
  EXPECT_EQ(r.DefaultExt, "PJN");
  EXPECT_EQ(r.InitialDir, "/nowhere/");
  EXPECT_EQ(r.Options, ofHideReadOnly | ofFileMustExist);
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBPrjDir(), dir.Str());
  EXPECT_EQ(menusSet, 1);
  EXPECT_EQ(status.projectionTexts.back(), "Alpha");
}

TEST_F(ProjectionCommandsTest, ACancelledOpenChangesNothing) {
  presenter.QueueOpenCancel();
  commands.OpenPrjClick();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(menusSet, 0);
}

TEST_F(ProjectionCommandsTest, TheSameFileInOtherCaseAsksWhatToDo) {
  const std::string pjn = Open("Alpha");
  std::string upper = dir.Str() + "ALPHA.pjn";
  // Third button: nothing is read.
  presenter.Expect(T(1504), GB_ButtonThird);
  commands.OpenProjection(upper);
  EXPECT_EQ(GetGBFinalProj(), 1);
  // First button: read again into a second slot.
  presenter.Expect(T(1504), GB_ButtonFirst);
  commands.OpenProjection(pjn);
  EXPECT_EQ(GetGBFinalProj(), 2);
  GB_TPrjFileRec second;
  GetGBPrjFile(2, second);
  EXPECT_EQ(plat::UpperCase(second.FName), plat::UpperCase(pjn));
  // Second button: read again and saved at once under a new name and title.
  const std::string copy = dir.Str() + "Copy.PJN";
  presenter.Expect(T(1504), GB_ButtonSecond).QueueSave(copy);
  commands.OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 3);
  GB_TPrjFileRec third;
  GetGBPrjFile(3, third);
  EXPECT_EQ(third.FName, copy);
  EXPECT_EQ(third.Name, "New title");
  EXPECT_TRUE(plat::FileExists(copy));
}

TEST_F(ProjectionCommandsTest, SameFileTestIgnoresCase) {
  Open("Alpha");
  EXPECT_TRUE(PrjAlreadyOpened(1, 1, dir.Str() + "alpha.pjn"));
  EXPECT_FALSE(PrjAlreadyOpened(1, 1, dir.Str() + "Beta.PJN"));
  EXPECT_FALSE(PrjAlreadyOpened(1, 0, dir.Str() + "Alpha.PJN"));
}

TEST_F(ProjectionCommandsTest, RecentEntryOpensWithoutTheDialog) {
  const std::string pjn = Open("Alpha");
  CloseAllProjections();
  commands.HistoryItemClick(1);
  EXPECT_TRUE(presenter.FileRequests().empty());
  EXPECT_EQ(GetGBFinalProj(), 1);
  commands.HistoryItemClick(2);  // empty entry: nothing
  EXPECT_EQ(GetGBFinalProj(), 1);
}

// What the recent list holds: projections on disk only, each once, and a file gone since says so and leaves.
TEST_F(ProjectionCommandsTest, OnlySavedProjectionsEnterTheRecentListAndAMissingOneLeavesIt) {
  const auto recent = [] {
    std::vector<std::string> names;
    for (int n = 1; n <= GB_NumHistory; ++n) {
      GB_TPrjFileRec rec;
      GetGBPrjHistory(n, rec);
      if (!rec.FName.empty()) names.push_back(plat::ExtractFileName(rec.FName));
    }
    return names;
  };
  const std::string alpha = Open("Alpha");
  // A new projection that is closed without saving never enters the list.
  GB_TModFileList modules;
  modules[GB_ModDemography] = {dir.Str() + "Fresh.QM", true};
  bool failed = true;
  BuildProjection(modules, "Fresh", dir.Str() + "Fresh.PJN", failed, 0);
  ASSERT_FALSE(failed);
  EXPECT_EQ(recent(), std::vector<std::string>{"Alpha.PJN"});
  ASSERT_TRUE(SaveProjection(2));
  EXPECT_EQ(recent(), (std::vector<std::string>{"Fresh.PJN", "Alpha.PJN"}));
  CloseAllProjections();
  // The same file spelt otherwise is one entry.
  ASSERT_TRUE(ReadProjectionFile(dir.Str() + "./alpha.pjn"));
  ASSERT_EQ(recent().size(), 2u);
  EXPECT_EQ(plat::UpperCase(recent()[0]), "ALPHA.PJN");
  EXPECT_EQ(recent()[1], "Fresh.PJN");
  CloseAllProjections();

  std::filesystem::remove(alpha);
  GB_TPrjFileRec first;
  GetGBPrjHistory(1, first);
  presenter.Expect(T(4833) + " " + first.FName, 1, false, T(1360));
  commands.HistoryItemClick(1);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(recent(), std::vector<std::string>{"Fresh.PJN"});
  EXPECT_GT(menusSet, 0);
}

TEST_F(ProjectionCommandsTest, SaveAllSaysSavedOnlyWhenEveryProjectionWasSaved) {
  Open("Alpha");
  Open("Beta");
  presenter.QueueProjectionChoice(3).Expect(T(1449), 1, false, T(1494));
  commands.SavePrjClick();
  EXPECT_EQ(modules.Calls({mcWriteFile}).size(), 2u);

  // One of them saved alone: no message.
  presenter.QueueProjectionChoice(2);
  commands.SavePrjClick();
  EXPECT_EQ(modules.Calls({mcWriteFile}).back().Proj, 2);

  // A module that cannot write: the failure is told, "saved" is not, and the projections stay changed.
  modules.answers[{1, mcWriteFile}] = 1;
  SetGBDataChanged(1, true);
  SetGBDataChanged(2, true);
  presenter.QueueProjectionChoice(3)
      .Expect(T(1379) + " " + dir.Str() + "Alpha.PJN", 1)
      .Expect(T(1379) + " " + dir.Str() + "Beta.PJN", 1);
  commands.SavePrjClick();
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_TRUE(GetGBDataChanged(2));
}

TEST_F(ProjectionCommandsTest, AWriteErrorThatEscapesTheSaveIsShownAndFails) {
  Open("Alpha");
  modules.raises.insert({1, mcWriteFile});
  SetGBDataChanged(1, true);
  // The router names the module file that could not be written, then the projection that was not saved.
  presenter.Expect(T(1381) + " " + dir.Str() + "Alpha.QM", 1)
      .Expect(T(1379) + " " + dir.Str() + "Alpha.PJN", 1);
  EXPECT_FALSE(SaveProjectionChecked(1));
  EXPECT_TRUE(GetGBDataChanged(1));
}

TEST_F(ProjectionCommandsTest, AFailedSaveKeepsTheProjectionOpenAndChanged) {
  Open("Alpha");
  SetGBDataChanged(1, true);
  modules.answers[{1, mcWriteFile}] = 1;
  // Close, answering Yes: the save fails, so nothing is closed.
  presenter.Expect(T(1368), GB_ButtonFirst, false, T(1508))
      .Expect(T(1379) + " " + dir.Str() + "Alpha.PJN", 1);
  commands.ClosePrjClick();
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_EQ(displaysClosed, 0);
  EXPECT_TRUE(modules.Calls({mcCloseData}).empty());

  // Close all, answering Yes: the same, and no "saved" message.
  Open("Beta");
  presenter.QueueProjectionChoice(3)
      .Expect(T(1367), GB_ButtonFirst)
      .Expect(T(1379) + " " + dir.Str() + "Alpha.PJN", 1)
      .Expect(T(1379) + " " + dir.Str() + "Beta.PJN", 1);
  commands.ClosePrjClick();
  EXPECT_EQ(GetGBFinalProj(), 2);

  // Leaving the program, answering Yes: it stays open. Each of these is a question, not a warning.
  presenter.Expect(T(1367), GB_ButtonFirst, false, T(1508))
      .Expect(T(1379) + " " + dir.Str() + "Alpha.PJN", 1)
      .Expect(T(1379) + " " + dir.Str() + "Beta.PJN", 1);
  EXPECT_FALSE(commands.CanCloseProgram());
  EXPECT_TRUE(IsProjectionChanged(1));
}

TEST_F(ProjectionCommandsTest, ClosingAnswersDecideWhatIsSavedAndClosed) {
  Open("Alpha");
  Open("Beta");
  SetGBDataChanged(2, true);
  // Close all, Cancel: nothing closed, but the menus are refreshed.
  presenter.QueueProjectionChoice(3).Expect(T(1367), GB_DialogClosed, false, T(1508));
  commands.ClosePrjClick();
  EXPECT_EQ(GetGBFinalProj(), 2);
  EXPECT_EQ(menusSet, 1);
  // Close the changed one, No: closed without saving.
  presenter.QueueProjectionChoice(2).Expect(T(1368), GB_ButtonSecond);
  commands.ClosePrjClick();
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_TRUE(modules.Calls({mcWriteFile}).empty());
  EXPECT_EQ(displaysClosed, 0);
  // The last one, unchanged: closed without a question, and the display pages go with it.
  commands.ClosePrjClick();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(displaysClosed, 1);
}

TEST_F(ProjectionCommandsTest, LeavingTheProgramAsksOnlyAboutChanges) {
  EXPECT_TRUE(commands.CanCloseProgram());
  Open("Alpha");
  EXPECT_TRUE(commands.CanCloseProgram());
  SetGBDataChanged(1, true);
  presenter.Expect(T(1367), GB_DialogClosed);
  EXPECT_FALSE(commands.CanCloseProgram());
  presenter.Expect(T(1367), GB_ButtonSecond);
  EXPECT_TRUE(commands.CanCloseProgram());
  presenter.Expect(T(1367), GB_ButtonFirst);
  EXPECT_TRUE(commands.CanCloseProgram());
  EXPECT_FALSE(GetGBDataChanged(1));
}

// The title asked at Save As, given with line ends (pasted with CR LF), is kept on one line, one blank where
// the line ends were and none after them: the copy opens again with it.
TEST_F(ProjectionCommandsTest, SaveAsKeepsATitleWithLineEndsToOneLine) {
  Open("Alpha");
  const std::string renamed = dir.Str() + "Beta.PJN";
  presenter.QueueSave(renamed);
  newTitle = "Beta\r\n\r\nsecond line\r\n";
  ASSERT_TRUE(commands.SaveProjAs(1));
  EXPECT_EQ(GetGBPrjName(1), "Beta second line");
  CloseAllProjections();
  ASSERT_TRUE(ReadProjectionFile(renamed));
  EXPECT_EQ(GetGBPrjName(1), "Beta second line");
}

// A file name with a line end (pasted into the dialog) would be saved and then not open again: its module
// lines would break. It is refused where it is chosen, and nothing is written or renamed.
TEST_F(ProjectionCommandsTest, SaveAsRefusesAFileNameWithALineEnd) {
  const std::string old = Open("Alpha");
  const auto before = std::distance(std::filesystem::directory_iterator(dir.Str()), {});
  for (const std::string name : {"Beta\r\n.PJN", "Be\nta.PJN", "Beta\r.PJN"}) {
    presenter.QueueSave(dir.Str() + name);
    presenter.Expect(T(5382), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(commands.SaveProjAs(1));
    GB_TPrjFileRec rec;
    GetGBPrjFile(1, rec);
    EXPECT_EQ(rec.FName, old);
    EXPECT_EQ(rec.Name, "Alpha title");
  }
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Str()), {}), before);
  EXPECT_TRUE(modules.Calls({mcWriteFile}).empty());
}

TEST_F(ProjectionCommandsTest, SaveAsRenamesTheModuleFilesAndKeepsTheOldOnes) {
  const std::string old = Open("Alpha", "3 Alpha.VK4\r\n");
  testsupport::TempDir other;
  const std::string renamed = other.Str() + "Beta.PJN";
  presenter.QueueSave(renamed);
  ASSERT_TRUE(commands.SaveProjAs(1));
  const GB_TFileDialogRequest& r = presenter.FileRequests().back();
  EXPECT_EQ(r.FileName, "Alpha.PJN");
  EXPECT_EQ(r.Options, ofOverwritePrompt | ofHideReadOnly);

  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.FName, renamed);
  EXPECT_EQ(rec.Name, "New title");
  GB_TModRec qm, vk;
  GetGBModRec(1, 1, qm);
  GetGBModRec(1, 3, vk);
  EXPECT_EQ(qm.FName, other.Str() + "Beta.QM");
  EXPECT_EQ(vk.FName, other.Str() + "Beta.VK4");
  const auto writes = modules.Calls({mcWriteFile});
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].Data, other.Str() + "Beta.QM");
  EXPECT_TRUE(plat::FileExists(renamed));
  EXPECT_TRUE(plat::FileExists(old));
  EXPECT_EQ(GetGBPrjDir(), other.Str());
  GB_TPrjFileRec recent;
  GetGBPrjHistory(1, recent);
  EXPECT_EQ(recent.FName, renamed);
}

TEST_F(ProjectionCommandsTest, SaveAsCopiesTheUncertaintyFilesOnlyAfterTheMainOne) {
  const std::string old = Open("Alpha");
  dir.WriteFile("Alpha.UAC", "curves");
  presenter.QueueSave(dir.Str() + "Beta.PJN");
  commands.SaveProjAs(1);
  // No ".UA": the ".UAC" stays behind.
  EXPECT_FALSE(plat::FileExists(dir.Str() + "Beta.UAC"));

  dir.WriteFile("Beta.UA", "analysis");
  dir.WriteFile("Beta.UAC", "curves 2");
  dir.WriteFile("Gamma.UA", "old copy");
  presenter.QueueSave(dir.Str() + "Gamma.PJN");
  commands.SaveProjAs(1);
  EXPECT_EQ(testsupport::ReadFileBytes(dir.Str() + "Gamma.UA"), "analysis");
  EXPECT_EQ(testsupport::ReadFileBytes(dir.Str() + "Gamma.UAC"), "curves 2");
}

TEST_F(ProjectionCommandsTest, ACancelledSaveAsChangesNothing) {
  Open("Alpha");
  presenter.QueueSaveCancel();
  EXPECT_FALSE(commands.SaveProjAs(1));
  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.FName, dir.Str() + "Alpha.PJN");
  EXPECT_EQ(menusSet, 0);

  hooks.AskProjectionTitle = [](int, std::string&) { return false; };
  commands.SetHooks(hooks);
  presenter.QueueSave(dir.Str() + "Beta.PJN");
  EXPECT_FALSE(commands.SaveProjAs(1));
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.FName, dir.Str() + "Alpha.PJN");
  // Nothing was written under the new name.
  EXPECT_FALSE(plat::FileExists(dir.Str() + "Beta.PJN"));
  EXPECT_FALSE(plat::FileExists(dir.Str() + "Beta.QM"));
}

}  // namespace
