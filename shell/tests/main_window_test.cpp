// The real main window offscreen: start-up, menus by the rules, a saved projection opened through the File
// menu with a queued file-dialog answer and closed again, the failed start-up, the shut-down question,
// the display pages and the small dialogs.

#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/module/qm_module.h"
#include "modules/module_table.h"
#include "platform/core/paths.h"
#include "shell/core/projection_manager.h"
#include "shell/launch_hooks.h"
#include "shell/prj_mng_form.h"
#include "shell/prj_sel_form.h"
#include "shell/selection_list.h"
#include "shell/splash_form.h"
#include "shell/start_form.h"
#include "shell/title_name_form.h"
#include "testsupport/test_env.h"
#include "ui/pager.h"
#include "ui/status_bar.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

// Handed to each GB_TScriptedPresenter in these tests as its failure callback. ADD_FAILURE records
// the failure and lets the test run on, so forms and presenters are still torn down in the usual
// order.
void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

// Closes every modal window that opens while it lives, remembering what each was.
class ModalCloser {
public:
  // A modal dialog's exec() blocks the test in a nested event loop, but timers still fire there.
  // The tick finds the topmost modal window, notes it and closes it, which lets the blocked call
  // return. With several nested windows, successive ticks close them from the top down.
  ModalCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      // A message box is noted by its text, so a test can compare the very message; other windows
      // are noted by class name.
      if (auto* box = qobject_cast<QMessageBox*>(modal))
        seen.push_back(box->text().toStdString());
      else
        seen.push_back(modal->metaObject()->className());
      // reject() makes the dialog's exec() return Rejected, as Escape would; a modal widget that
      // is no dialog can just be closed.
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    });
    timer_.start(5);
  }
  std::vector<std::string> seen;

private:
  // Declared after seen and therefore destroyed before it: the lambda, which captures this, cannot
  // run once seen is gone.
  QTimer timer_;
};

// A display page that writes down each command it receives, in order, so a test can tell which
// page a menu command reached. It is created without a parent and handed to the pager; closing all
// pages deletes it.
class FakePage : public QWidget, public GB_IDisplayPage {
public:
  void Print() override { calls.push_back("print"); }
  void Copy() override { calls.push_back("copy"); }
  void CopyAll() override { calls.push_back("copy all"); }
  QString PageCaption() const override { return QStringLiteral("Page"); }
  void DrawAgain() override { calls.push_back("draw"); }
  std::vector<std::string> calls;
};

// Gives each test its own folders and puts process-wide state back afterwards: the module
// installer, the launch hooks and the module handlers. A test prepares the settings with
// QuietStart or MakeSavedProjection, replaces the installer if it needs to, and constructs
// TMainForm after that, because the form starts up in its constructor.
class MainWindowTest : public ::testing::Test {
protected:
  MainWindowTest() {
    // Comes first because Qt needs the application object before any widget is created.
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    savedInstaller = TMainForm::ModuleInstaller();
  }
  // Installers, hooks and handlers set by a test capture its local variables by reference. They
  // are replaced here so that the next test cannot call into variables that no longer exist.
  ~MainWindowTest() override {
    TMainForm::ModuleInstaller() = savedInstaller;
    SetShellLaunchHooks({});
    ClearModuleHandlers();
  }

  // Settings that skip the start page and the sample offer.
  void QuietStart() {
    // Has to be on disk before TMainForm is constructed, since the form reads its settings while
    // starting up.
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n");
  }

  // A demography projection made and saved as the projection manager does, before the window starts;
  // the settings written at the end keep it in the recent list.
  std::string MakeSavedProjection(const std::string& base) {
    // The name is appended without a separator, so dir.Str() has to end in a path delimiter.
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    // The texts are needed before the steps below, which look up the expected question with
    // GetStr.
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    {
      GB_TScriptedPresenter presenter(Fail);
      GB_TScopedPresenter scoped(presenter);
      InstallModuleTable();
      EXPECT_TRUE(InitAllModules());
      TPrjMngState s(0);
      s.FormActivate();
      s.PrjName = base + " title";
      s.PrjFName = pjn;
      // ConfirmOK asks its question during the call, so the answer has to be queued beforehand.
      presenter.Expect(GetStr(1739), GB_ButtonSecond);
      EXPECT_TRUE(s.ConfirmOK());
      EXPECT_TRUE(SaveProjection(1));
      // Taken down in reverse: projections close while the modules can still answer, then the
      // modules are finalised, their handlers removed and, after the block, the texts freed. The
      // form in the test then starts from an empty state.
      CloseAllProjections();
      FinalizeAllModules();
      ClearModuleHandlers();
    }
    FreeStrFile();
    // The same two switches that QuietStart writes to the file, set through the program's
    // variables here, so tests using this helper don't call QuietStart.
    SetGBShowStartUP(0);
    SetGBShowSampFilesDialog(false);
    return pjn;
  }

  // The program folder of the build (dictionary, demography tables); settings and documents stay in the
  // temporary folders.
  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
  std::function<void()> savedInstaller;
};

// A missing action is reported as a failure of its own. Without that, EXPECT_FALSE(On(...)) would
// pass for a menu item that does not exist.
bool On(const TMainForm& form, M id) {
  const QAction* a = form.MenuAction(id);
  EXPECT_NE(a, nullptr) << static_cast<int>(id);
  return a && a->isEnabled();
}

TEST_F(MainWindowTest, OpensASavedProjectionThroughTheFileMenuAndClosesIt) {
  const std::string pjn = MakeSavedProjection("Model");
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);

  EXPECT_EQ(form.windowTitle(), "Halvorin");
  EXPECT_EQ(form.Menu(M::File)->title().toStdString(), GetStr(1390));
  EXPECT_EQ(form.MenuAction(M::QmEdit)->text().toStdString(), GetStr(1403) + " (" + GetStr(1805) + ")");
  EXPECT_EQ(form.MenuAction(M::OQEdit)->text().toStdString(), GetStr(3011));
  EXPECT_EQ(form.MenuAction(M::Copy)->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(form.MenuAction(M::Print)->data().toInt(), static_cast<int>(M::Print));
  // Nothing open: the tools, not the projection commands.
  for (M id : {M::Import, M::Extract, M::Aggregate, M::ScenarioGenerator, M::HalvSchedMenuItem})
    EXPECT_TRUE(On(form, id)) << static_cast<int>(id);
  for (M id : {M::SavePrj, M::SavePrjAs, M::ClosePrj, M::Export, M::Edit, M::Display, M::UncertaintyAnalysis})
    EXPECT_FALSE(On(form, id)) << static_cast<int>(id);
  // The recent entry sits after the separator under Print, followed by a separator.
  ASSERT_EQ(form.HistoryActions().size(), 2u);
  const std::string folder = plat::ExtractFileName(plat::ExcludeTrailingPathDelimiter(dir.Str()));
  // The caption is a numbered accelerator, then the last folder of the path and the file name, not
  // the full path.
  EXPECT_EQ(form.HistoryActions()[0]->text().toStdString(), "&1 /" + folder + "/Model.PJN");
  EXPECT_TRUE(form.HistoryActions()[1]->isSeparator());
  const QList<QAction*> file = form.Menu(M::File)->actions();
  const qsizetype print = file.indexOf(form.MenuAction(M::Print));
  EXPECT_TRUE(file[print + 1]->isSeparator());
  EXPECT_EQ(file[print + 2], form.HistoryActions()[0]);
  // Counting from Print: +1 separator, +2 the recent entry, +3 the separator that belongs to the
  // history, +4 Exit.
  EXPECT_EQ(file[print + 4], form.MenuAction(M::Exit_Menu));

  // The file dialog is answered inside trigger(), so the path has to be queued first.
  presenter.QueueOpen({pjn});
  form.MenuAction(M::OpenPrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(presenter.FileRequests().at(0).DefaultExt, "PJN");
  for (M id : {M::SavePrj, M::SavePrjAs, M::ClosePrj, M::Export, M::Import, M::Edit, M::Display})
    EXPECT_TRUE(On(form, id)) << static_cast<int>(id);
  // Extract and Aggregate were enabled with nothing open and are disabled now; Extract is checked
  // to come back after the projection closes.
  for (M id : {M::VKEdit, M::ZRDisplay, M::UncertaintyAnalysis, M::Extract, M::Aggregate, M::MBBTransfer1})
    EXPECT_FALSE(On(form, id)) << static_cast<int>(id);
  EXPECT_EQ(form.GBStatusBar()->Text(), GetStr(1491));
  // MakeSavedProjection sets no years, so this is the first year the new projection got by
  // default, carried through saving and reading.
  EXPECT_EQ(GetGBFirstYear(), 1970);

  // Edit > Demography opens the demography's editor launcher for the projection. Safe motherhood's Display
  // submenu holds its one display, the budget and score display.
  QTimer::singleShot(0, [] {
    // Runs inside the modal loop that the trigger() below enters; that is why the timer is set
    // before the blocking call.
    QWidget* shown = QApplication::activeModalWidget();
    auto* launcher = qobject_cast<TQMEditForm*>(shown);
    EXPECT_NE(launcher, nullptr);
    if (launcher) {
      EXPECT_EQ(launcher->FProj, 1);
    }
    // Rejects whatever dialog is up, even a wrong one, so that a mistake fails the test instead of
    // hanging it.
    if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
  });
  form.MenuAction(M::QmEdit)->trigger();
  QMenu* smDisplay = form.Menu(M::SMDisplay);
  // The submenu is filled when it is about to open, so the signal is sent by hand before its items
  // are read.
  emit smDisplay->aboutToShow();
  ASSERT_EQ(smDisplay->actions().size(), 1);
  EXPECT_TRUE(smDisplay->actions()[0]->isEnabled());
  EXPECT_EQ(smDisplay->actions()[0]->text().toStdString(), GetStr(810));
  EXPECT_EQ(smDisplay->actions()[0]->data().toInt(), 1);
  // The health-system core offers no display: its submenu says so in an inactive entry, not that
  // something is still to come.
  QMenu* oqDisplay = form.Menu(M::OQDisplay);
  emit oqDisplay->aboutToShow();
  ASSERT_EQ(oqDisplay->actions().size(), 1);
  EXPECT_FALSE(oqDisplay->actions()[0]->isEnabled());
  EXPECT_EQ(oqDisplay->actions()[0]->text().toStdString(), GetStr(5157));

  // Unchanged: closed without a question.
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_FALSE(On(form, M::SavePrj));
  EXPECT_TRUE(On(form, M::Extract));
  EXPECT_TRUE(form.close());
}

// Closes the window three times with a changed projection: the save fails, the question is
// dismissed, and then the save succeeds. The first two attempts have to leave the window open.
TEST_F(MainWindowTest, AFailedSaveAtExitKeepsTheWindowOpenAndTheProjectionChanged) {
  const std::string pjn = MakeSavedProjection("Model");
  bool failWrites = true;
  TMainForm::ModuleInstaller() = [&failWrites] {
    InstallModuleTable();
    // Replaces the demography handler that InstallModuleTable has just set. Everything but a
    // failing write goes on to the real handler, so opening the projection works as usual.
    // failWrites is captured by reference, which lets the test switch the failure off later.
    SetModuleHandler(GB_ModDemography, [&failWrites](GB_TModuleMsg& m) {
      if (m.Code == mcWriteFile && failWrites) {
        // A nonzero result tells the sender that the module failed; returning here keeps the real
        // handler from writing.
        m.Result = 1;
        return;
      }
      QMModuleHandler(m);
    });
  };
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  // Without this mark the window would close with no question, as an unchanged projection does.
  SetGBDataChanged(1, true);

  // Two messages in a row: the save question, answered with its first button, then the failure
  // message naming the projection's path.
  presenter.Expect(GetStr(1367), GB_ButtonFirst).Expect(GetStr(1379) + " " + pjn, 1);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_TRUE(IsProjectionChanged(1));

  // Dismissing the question counts as cancelling: no save is tried, so no failure message is
  // expected.
  presenter.Expect(GetStr(1367), GB_DialogClosed);
  EXPECT_FALSE(form.close());

  failWrites = false;
  presenter.Expect(GetStr(1367), GB_ButtonFirst);
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(GetGBDataChanged(1));
}

TEST_F(MainWindowTest, AModuleThatRefusesToStartLeavesOnlyFileExit) {
  QuietStart();
  std::vector<int> finalised;
  TMainForm::ModuleInstaller() = [&finalised] {
    for (int id = 1; id <= GB_MaxModules; ++id) {
      if (!IsGBModuleId(id)) continue;
      SetModuleHandler(id, [id, &finalised](GB_TModuleMsg& m) {
        // Just one module refuses, and just at mcInit; every other message to every module gets 0.
        m.Result = (m.Code == mcInit && id == GB_ModFamilyPlanning) ? 1 : 0;
        if (m.Code == mcFinalize) finalised.push_back(id);
      });
    }
  };
  // Has to exist before the form, because the error box opens inside the form's constructor and
  // would block it.
  ModalCloser closer;
  {
    // The block ends the form's life before the checks below, so the work of both closing and
    // destruction is done by then.
    TMainForm form;
    EXPECT_FALSE(form.StartedUp());
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0], "A critical startup error has occurred, you may want to reinstall Halvorin.");
    const QList<QAction*> menus = form.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "&File");
    ASSERT_EQ(menus[0]->menu()->actions().size(), 1);
    QAction* exit = menus[0]->menu()->actions()[0];
    EXPECT_EQ(exit->text(), "&Exit");
    form.show();
    exit->trigger();
    EXPECT_FALSE(form.isVisible());
  }
  // The normal shut-down: every module finalised, the settings written.
  EXPECT_EQ(finalised.size(), 17u);
  EXPECT_TRUE(plat::FileExists(folders.SettingsDir() + "HALVORIN.INI"));
}

TEST_F(MainWindowTest, PrintAndCopyReachTheActivePageAndArrangeTilesTheFloatingOnes) {
  QuietStart();
  TMainForm form;
  // The tiling check takes 16 off the frame width and halves the rest: without window borders,
  // (1216 - 16) / 2 = 600.
  form.resize(1216, 700);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  // Without pages there is nothing to print or copy: the commands are off.
  for (M id : {M::Print, M::Copy, M::CopyAllEdit}) EXPECT_FALSE(form.MenuAction(id)->isEnabled());
  // Triggering a disabled action emits nothing, so no page and no message is expected.
  form.MenuAction(M::Print)->trigger();
  // The desktop's standard keys reach the file commands and help.
  EXPECT_TRUE(form.MenuAction(M::NewPrj)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+N"))));
  EXPECT_TRUE(form.MenuAction(M::OpenPrj)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+O"))));
  EXPECT_TRUE(form.MenuAction(M::SavePrj)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+S"))));
  EXPECT_TRUE(form.MenuAction(M::Print)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+P"))));
  EXPECT_TRUE(form.MenuAction(M::ClosePrj)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+W"))));
  EXPECT_TRUE(form.MenuAction(M::Documentation)->shortcuts().contains(QKeySequence(Qt::Key_F1)));
  EXPECT_TRUE(form.MenuAction(M::Copy)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+C"))));

  plat::qt::DisplayPager* pager = form.Pager();
  // Displays find their pager through this global host, so it has to be the form's own.
  EXPECT_EQ(plat::qt::GetDisplayPageHost(), pager);
  std::vector<FakePage*> pages;
  for (int i = 0; i < 5; ++i) {
    pages.push_back(new FakePage);
    pager->AddPage(pages.back());
  }
  for (M id : {M::Print, M::Copy, M::CopyAllEdit}) EXPECT_TRUE(form.MenuAction(id)->isEnabled());
  form.MenuAction(M::Print)->trigger();
  form.MenuAction(M::Copy)->trigger();
  form.MenuAction(M::CopyAllEdit)->trigger();
  // The page added last is the active one, so pages[4] gets all three commands, in the order they
  // were triggered.
  EXPECT_EQ(pages[4]->calls, (std::vector<std::string>{"print", "copy", "copy all"}));
  EXPECT_TRUE(pages[0]->calls.empty());

  // All five pages are still docked, so there is nothing to tile and a message is expected.
  presenter.Expect(GetStr(2756), 1, false, GetStr(1494));
  form.MenuAction(M::ArrangeAll1)->trigger();

  for (FakePage* p : {pages[0], pages[1], pages[2]}) pager->FloatPage(p);
  form.MenuAction(M::ArrangeAll1)->trigger();
  const std::vector<QWidget*> floating = form.ListFloatingForms();
  ASSERT_EQ(floating.size(), 3u);
  // Three windows in a 2 x 2 grid: the last listed takes the first cell.
  const int width = (form.frameGeometry().width() - 16) / 2;
  EXPECT_EQ(floating[2]->geometry().width(), width);
  // With three windows, floating[2] takes the first cell, floating[1] the one beside it, a cell
  // width further on, and floating[0] starts the second row.
  EXPECT_EQ(floating[1]->geometry().x() - floating[2]->geometry().x(), width);
  EXPECT_GT(floating[0]->geometry().y(), floating[2]->geometry().y());

  // A QPointer turns null when its object is destroyed, which shows that closing deletes the page
  // and doesn't just hide it.
  QPointer<QWidget> anyPage(pages[4]);
  form.MenuAction(M::CloseAll1)->trigger();
  // deleteLater() waits for the event loop, which is not running here, so the pending deletions
  // are carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);
  EXPECT_TRUE(form.ListFloatingForms().empty());
  EXPECT_TRUE(anyPage.isNull());
  for (M id : {M::Print, M::Copy, M::CopyAllEdit}) EXPECT_FALSE(form.MenuAction(id)->isEnabled());
}

TEST_F(MainWindowTest, ToolsThatAreNotThereYetSayOtherwiseTheyRunAndCloseTheirProjections) {
  const std::string pjn = MakeSavedProjection("Tool");
  TMainForm form;
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  // A tool whose hook is not installed says so.
  SetShellLaunchHooks(TShellLaunchHooks{});
  presenter.Expect(GetStr(3901), 1);
  form.MenuAction(M::Extract)->trigger();

  TShellLaunchHooks hooks;
  // Opens a projection and then throws without closing it, which leaves the clean-up to the code
  // that called the hook.
  hooks.Extract = [&](QWidget* owner) {
    EXPECT_EQ(owner, &form);
    ReadProjectionFile(pjn);
    throw std::runtime_error("the tool failed");
  };
  SetShellLaunchHooks(hooks);
  // The text of the exception is expected word for word as the message.
  presenter.Expect("the tool failed", 1);
  form.MenuAction(M::Extract)->trigger();
  // Closed again, also after the tool raised.
  EXPECT_EQ(GetGBFinalProj(), 0);
}

TEST_F(MainWindowTest, ConfirmedOptionsReloadTheTextsAndTellTheModules) {
  QuietStart();
  std::vector<int> languageChanged;
  TMainForm::ModuleInstaller() = [&languageChanged] {
    InstallModuleTable();
    // These two replace handlers of the installed table and note each language message; the other
    // modules keep their real ones.
    for (int id : {GB_ModFamilyPlanning, GB_ModChildSurvival})
      SetModuleHandler(id, [id, &languageChanged](GB_TModuleMsg& m) {
        m.Result = 0;
        if (m.Code == mcLanguageChanged) languageChanged.push_back(id);
      });
  };
  TMainForm form;
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);

  bool confirm = false;
  TShellLaunchHooks hooks;
  // Stands in for the options dialog: its result says whether the user confirmed. confirm is
  // captured by reference, so the same hook serves both runs.
  hooks.Options = [&](QWidget*) { return confirm; };
  SetShellLaunchHooks(hooks);
  form.MenuAction(M::Environment)->trigger();
  EXPECT_TRUE(languageChanged.empty());
  confirm = true;
  form.MenuAction(M::Environment)->trigger();
  // Comparing whole vectors demands exactly one message per module, in this order, and none from
  // the unconfirmed run.
  EXPECT_EQ(languageChanged, (std::vector<int>{GB_ModFamilyPlanning, GB_ModChildSurvival}));
  EXPECT_EQ(form.Menu(M::File)->title().toStdString(), GetStr(1390));
  // Guards the line above, which would also hold if the texts were gone and both sides were empty.
  EXPECT_FALSE(GetStr(1390).empty());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheShellsOwnCommandsHaveTheirForms) {
  QuietStart();
  TMainForm form;
  // The help set ships in the program folder.
  EXPECT_TRUE(On(form, M::Documentation));
  EXPECT_TRUE(On(form, M::Import));
  for (const auto& hook : {ShellOwnForms().Import, ShellOwnForms().Export, ShellOwnForms().Documentation,
                           ShellOwnForms().UpdateProgram, ShellOwnForms().DownloadHelpFiles})
    EXPECT_TRUE(static_cast<bool>(hook));
  EXPECT_TRUE(static_cast<bool>(ShellOwnForms().Options));

  // Import with no archive chosen: no "not available" message, only the file dialog.
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  // Queued as a cancelled file dialog, so the import ends after its first step.
  presenter.QueueOpenCancel();
  form.MenuAction(M::Import)->trigger();
  ASSERT_EQ(presenter.FileRequests().size(), 1u);
  EXPECT_EQ(presenter.FileRequests()[0].DefaultExt, "ZIP");
  EXPECT_TRUE(form.close());
}

}  // namespace
