// The shell's dialogs offscreen over fake modules: the start page, the projection selection dialog, the
// title dialog and the projection manager form.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <tuple>

#include "framework/dialogs.h"
#include "framework/projection_file.h"
#include "framework/tests/module_fakes.h"
#include "shell/core/projection_commands.h"
#include "shell/prj_mng_form.h"
#include "shell/prj_sel_form.h"
#include "shell/selection_list.h"
#include "shell/splash_form.h"
#include "shell/start_form.h"
#include "shell/title_name_form.h"
#include "ui/qt_presenters.h"
#include "ui/tests/test_application.h"

namespace {

// Drives each dialog directly: a test opens small projections through Open, builds one form,
// clicks its widgets and checks both the widgets and the global projection state left behind.
// Messages and file dialogs are answered by the fixture's presenter, so an answer is queued before
// the click that needs it. Dialogs that block in a modal loop are operated from a timer set up
// beforehand. Captions are compared as "#" and a string number rather than as wording.
class ShellDialogsTest : public fakes::FrameworkTest {
protected:
  // Qt needs its application object before the first widget, and the test bodies construct widgets
  // straight away.
  ShellDialogsTest() { TestApplication(); }
  // Writes a minimal projection file titled "<base> title" and opens it. Open projections take
  // slots in call order, so the first call gives projection 1.
  std::string Open(const std::string& base) {
    const std::string pjn = dir.WriteFile(base + ".PJN", "Projection File Version 2.0\r\nVersion 3.56\r\n" +
                                                             base + " title\r\n1 " + base + ".QM\r\n");
    // Has to be EXPECT: a fatal ASSERT returns without a value and does not compile in a function
    // that returns a string.
    EXPECT_TRUE(ReadProjectionFile(pjn));
    return pjn;
  }
  testsupport::TempDir dir;
};

TEST_F(ShellDialogsTest, StartPageListsTheRecentProjectionsAndOpensTheChosenOne) {
  const std::string alpha = Open("Alpha");
  Open("Beta.v2");
  // With nothing left open, the count of 1 checked later can come only from the projection chosen
  // on the start page.
  CloseAllProjections();
  int menus = 0;
  TProjectionCommands commands;
  {
    TGBStartForm start(nullptr, commands, [&] { ++menus; });
    EXPECT_EQ(start.windowTitle(), "Halvorin");
    EXPECT_EQ(start.AdvGlowButton1->text(), "  #1391  >>");
    EXPECT_EQ(start.AdvGlowButton2->text(), "  #1392  >>");
    EXPECT_EQ(start.StartupCB->text(), "#2444");
    EXPECT_EQ(start.SelBtn->text(), "#1451");
    ASSERT_EQ(start.SelSheet->RowCount(), 2);
    // The latest opened comes first, so Beta is row 1 and Alpha row 2. The file column stops at
    // the first dot ("Beta.v2.PJN" gives "Beta"), while the title keeps it. Rows count from 1,
    // columns from 0.
    EXPECT_EQ(start.SelSheet->Cell(1, 0), "Beta");
    EXPECT_EQ(start.SelSheet->Cell(1, 1), "Beta.v2 title");
    EXPECT_EQ(start.SelSheet->Heading(0), "#1507");
    EXPECT_EQ(start.SelSheet->Hint(2), alpha);
    EXPECT_TRUE(start.SelBtn->isEnabled());

    start.SelSheet->SetActiveRow(2);
    // Ticked before the button is clicked, because a successful open ends the dialog.
    start.StartupCB->setChecked(true);
    start.SelBtn->click();
    EXPECT_EQ(GetGBFinalProj(), 1);
    GB_TPrjFileRec rec;
    GetGBPrjFile(1, rec);
    EXPECT_EQ(rec.FName, alpha);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(start.result(), QDialog::Accepted);
  }
  // A checked box turns the start page off for the next starts.
  EXPECT_EQ(GetGBShowStartUP(), 0);
}

TEST_F(ShellDialogsTest, StartPageWithoutRecentProjectionsAndAFailedNewStaysOpen) {
  TProjectionCommands commands;
  TGBStartForm start(nullptr, commands, {});
  EXPECT_EQ(start.SelSheet->RowCount(), 0);
  EXPECT_FALSE(start.SelBtn->isEnabled());
  start.show();
  start.AdvGlowButton1->click();  // the manager is not hooked up here: nothing opens
  EXPECT_TRUE(start.isVisible());
  start.CloseBtn->click();
  EXPECT_FALSE(start.isVisible());
  EXPECT_EQ(GetGBShowStartUP(), 1);
}

TEST_F(ShellDialogsTest, SelectionDialogOffersAllProjectionsAsTheLastRow) {
  Open("Alpha");
  Open("Beta");
  Open("Gamma");
  TPrjSelForm form;
  // Set before Prepare, which fills the list: three projections and the extra row make four.
  form.FAllPrj = true;
  form.Prepare();
  EXPECT_EQ(form.windowTitle(), "#1451");
  EXPECT_EQ(form.Label1->text(), "#1811");
  ASSERT_EQ(form.Selsheet->RowCount(), 4);
  EXPECT_EQ(form.Selsheet->Cell(2, 0), "Beta");
  EXPECT_EQ(form.Selsheet->Cell(2, 1), "Beta title");
  EXPECT_EQ(form.Selsheet->Cell(4, 0), "#1452");
  EXPECT_EQ(form.Selsheet->Hint(1), dir.Str() + "Alpha.PJN");
  form.Selsheet->SetActiveRow(4);
  form.done(QDialog::Accepted);
  // The row for all projections is reported as one past the last slot: 3 open, so 4.
  EXPECT_EQ(form.fProj, 4);
  // A double click chooses the row under the mouse.
  form.Selsheet->resize(600, 300);
  // The list's rows start at 1 in the model too, so index(3, 1) lies in the third projection's
  // row. visualRect gives viewport coordinates, which is why the event is sent to the viewport and
  // not to the list itself.
  const QPoint at = form.Selsheet->visualRect(form.Selsheet->model()->index(3, 1)).center();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, form.Selsheet->viewport()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.Selsheet->viewport(), &dbl);
  EXPECT_EQ(form.fProj, 3);
  EXPECT_EQ(form.Selsheet->ActiveRow(), 3);

  TPrjSelForm custom;
  custom.CustomCaption = "Which projection to display?";
  custom.Prepare();
  EXPECT_EQ(custom.windowTitle(), "Which projection to display?");
  EXPECT_EQ(custom.Selsheet->RowCount(), 3);
}

// A title that reads as a number is listed as it was typed: "2040", not "2,040".
TEST_F(ShellDialogsTest, TheSelectionListShowsATitleAsItWasTyped) {
  TSelectionList list;
  list.SetColumns("File", 130, "Title", 360);
  list.AddRow("Plan", "2040");
  list.AddRow("1999", "3.5");
  // The first tuple is spelled out because the type of the whole list is deduced from it.
  for (const auto& [row, col, text] : {std::tuple{1, 1, "2040"}, {2, 0, "1999"}, {2, 1, "3.5"}})
    EXPECT_EQ(list.model()->data(list.model()->index(row, col)).toString().toStdString(), text);
}

TEST_F(ShellDialogsTest, SelectProjectionShowsTheSelectionDialog) {
  Open("Alpha");
  Open("Beta");
  // The application's own chooser, as the main window installs it.
  plat::qt::QtMessagePresenter qt;
  qt.SetProjectionChooser([](const GB_TProjectionChoiceRequest& r, int& row) {
    return ChooseProjectionWithForm(r, nullptr, row);
  });
  // Declared after qt and therefore destroyed before it, so the presenter is not destroyed while
  // still installed.
  GB_TScopedPresenter scoped(&qt, &presenter);
  // SelectProjection blocks until its dialog closes, so the click is queued first and runs inside
  // the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TPrjSelForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->Selsheet->SetActiveRow(2);
    form->SelectBtn->click();
  });
  int p = 0;
  ASSERT_TRUE(SelectProjection(false, p));
  EXPECT_EQ(p, 2);
  // Closing the dialog without choosing must come back as false.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_FALSE(SelectProjection(true, p));
}

TEST_F(ShellDialogsTest, TitleDialogShowsTheTitleAndRefusesAnEmptyOne) {
  Open("Alpha");
  TGBTitleNameForm form(nullptr, 1);
  EXPECT_EQ(form.windowTitle(), "#1490");
  EXPECT_EQ(form.TitleNameEd->text(), "Alpha title");
  EXPECT_EQ(form.RenameLab->text(), "#1575");
  form.show();
  form.TitleNameEd->clear();
  presenter.Expect(T(1372), 1, false, T(1360));
  form.Okbtn->click();
  EXPECT_TRUE(form.isVisible());
  form.TitleNameEd->setText("Renamed");
  form.Okbtn->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.GetProjTitle(), "Renamed");
  EXPECT_EQ(form.result(), QDialog::Accepted);

  // Cancel and Escape end the dialog without a title, also an empty one, and say so to the Save As.
  TGBTitleNameForm cancelled(nullptr, 1);
  EXPECT_EQ(cancelled.CancelBtn->text(), "#1427");
  QTimer::singleShot(0, [&] { cancelled.CancelBtn->click(); });
  EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
  TGBTitleNameForm escaped(nullptr, 1);
  // Emptied first, to show that Escape is not held up by the refusal of an empty title.
  escaped.TitleNameEd->clear();
  QTimer::singleShot(0, [&] {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&escaped, &escape);
  });
  EXPECT_EQ(escaped.exec(), QDialog::Rejected);
}

TEST_F(ShellDialogsTest, ManagerFormShowsTheRulesAndBuildsOnOK) {
  // The globals are freed before they are created again, and both happen before the form is built.
  FreeGBVariables();
  CreateGBVariables({"/D"});
  TPrjMngForm form(nullptr, 0);
  EXPECT_EQ(form.windowTitle(), "#1490");
  EXPECT_EQ(form.FirstYrEd->text(), "1970");
  EXPECT_EQ(form.FinalYrEd->text(), "2015");
  EXPECT_TRUE(form.Checkbox.at(1)->isChecked());
  // The boxes are keyed by module number, not by position: there are 13, yet at(16) is valid.
  EXPECT_EQ(form.Checkbox.size(), 13u);
  // Clicking the health-system core checks what it needs.
  form.Checkbox.at(16)->click();
  for (int m : {3, 4, 15, 16}) EXPECT_TRUE(form.Checkbox.at(m)->isChecked()) << m;
  // Module 1 cannot be switched off: the click leaves its box ticked.
  form.Checkbox.at(1)->click();
  EXPECT_TRUE(form.Checkbox.at(1)->isChecked());
  // Unticking 16 leaves what it pulled in, so 15 is unticked separately. 3 and 4 stay, which gives
  // the {1, 3, 4} expected at the end.
  form.Checkbox.at(16)->click();
  form.Checkbox.at(15)->click();

  form.show();
  // No title yet: the dialog stays open.
  presenter.Expect(T(1739), GB_ButtonSecond).Expect(T(1372), 1);
  // Two messages are expected in this order: the question, answered with its second button, then
  // the one about the title.
  form.OkBtn->click();
  EXPECT_TRUE(form.isVisible());

  // As typed by the user.
  form.PrjNameEd->setText("New");
  // setText does not emit textEdited, which Qt keeps for edits by the user, so the signal is sent
  // by hand.
  emit form.PrjNameEd->textEdited("New");
  presenter.QueueSave(dir.Str() + "New.PJN");
  form.PrjBtn->click();
  EXPECT_EQ(form.PrjFLab->text().toStdString(), dir.Str() + "New.PJN");
  EXPECT_EQ(form.PrjFLab->toolTip(), form.PrjFLab->text());
  presenter.Expect(T(1739), GB_ButtonSecond);
  form.OkBtn->click();
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(GetGBFinalProj(), 1);
  GB_TModSet active;
  // Goes through every module number, so a module switched on by mistake fails the comparison as
  // well.
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (IsModuleActive(1, m)) active.Include(m);
  EXPECT_EQ(active, (GB_TModSet{1, 3, 4}));
}

TEST_F(ShellDialogsTest, SplashHidesItselfButTheAboutBoxStays) {
  QWidget owner;
  TSplashForm splash(&owner, true);
  // isVisibleTo tells whether the button would show once the form does; isVisible would be false
  // for any child of a form not yet shown.
  EXPECT_FALSE(splash.CloseBtn->isVisibleTo(&splash));
  EXPECT_EQ(splash.VersionLab->text(), "#1448 3.56");
  splash.show();
  owner.hide();
  // The timer's handler is called directly, so the test does not wait for the timer.
  splash.Timer1Timer();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_TRUE(owner.isVisible());  // the owner shows again

  TSplashForm about(nullptr, false);
  EXPECT_TRUE(about.CloseBtn->isVisibleTo(&about));
  EXPECT_EQ(about.CloseBtn->text(), "#1431");
  about.show();
  about.Timer1Timer();
  EXPECT_TRUE(about.isVisible());
  // The About box stops its timer, so it stays until its button is clicked.
  EXPECT_FALSE(about.Timer1->isActive());
  about.CloseBtn->click();
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
