// The task dialog offscreen: buttons in order with their results, the default, the verification box, and
// the message dialog of the core shown through the Qt presenter.

#include "ui/task_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "testsupport/test_env.h"
#include "ui/qt_presenters.h"
#include "ui/tests/test_application.h"

namespace {

// The results 100 to 102 differ from the button positions 0 to 2, so a mix-up of the two shows in
// a test. The default is given by its result: 102 is Cancel, at position 2.
GB_TTaskDialogRequest ThreeButtons() {
  GB_TTaskDialogRequest r;
  r.Caption = "Caption";
  r.Text = "Save the changes?";
  r.Icon = GB_TDialogIcon::Question;
  r.Buttons = {{100, "Yes"}, {101, "No"}, {102, "Cancel"}};
  r.DefaultResult = 102;
  return r;
}

TEST(TaskDialog, ButtonsAnswerTheirResultsInOrder) {
  TestApplication();
  // A dialog is run once per button, so each pass builds a new one. With i = 1 the click lands on
  // No and Exec must answer 101.
  for (size_t i = 0; i < 3; ++i) {
    plat::qt::TaskDialog dialog(ThreeButtons(), nullptr);
    EXPECT_EQ(dialog.Box().icon(), QMessageBox::Question);
    EXPECT_EQ(dialog.Box().windowTitle(), "Caption");
    EXPECT_EQ(dialog.Box().defaultButton(), dialog.Button(2));
    EXPECT_EQ(dialog.Button(i)->text(), QString::fromStdString(ThreeButtons().Buttons[i].Text));
    EXPECT_EQ(dialog.VerificationBox(), nullptr);
    // Exec blocks until a button is pressed, so the click is queued first and fires once the
    // dialog handles events. Capturing i and dialog by reference holds because Exec returns within
    // the same pass.
    QTimer::singleShot(0, [&] { dialog.Button(i)->click(); });
    EXPECT_EQ(dialog.Exec().Result, 100 + static_cast<int>(i));
  }
}

TEST(TaskDialog, EscapeCancelsAThreeButtonDialog) {
  TestApplication();
  plat::qt::TaskDialog dialog(ThreeButtons(), nullptr);
  // The request names no escape button, so the choice checked here is the dialog's own.
  EXPECT_EQ(dialog.Box().escapeButton(), dialog.Button(2));
}

TEST(TaskDialog, VerificationBoxStateIsReportedWhateverTheButton) {
  TestApplication();
  GB_TTaskDialogRequest r = GBMessageRequest("Copy the samples?", "Samples", GB_mkYesNo);
  r.HasVerification = true;
  r.VerifyText = "Do not ask again";
  plat::qt::TaskDialog dialog(r, nullptr);
  ASSERT_NE(dialog.VerificationBox(), nullptr);
  EXPECT_EQ(dialog.VerificationBox()->text(), "Do not ask again");
  EXPECT_EQ(dialog.Box().icon(), QMessageBox::Question);
  // The box is ticked before the click, since the click ends the dialog. Pressing No (101) rather
  // than Yes shows that the tick is reported for a refusal too.
  QTimer::singleShot(0, [&] {
    dialog.VerificationBox()->setChecked(true);
    dialog.Button(1)->click();
  });
  const GB_TTaskDialogAnswer answer = dialog.Exec();
  EXPECT_EQ(answer.Result, 101);
  EXPECT_TRUE(answer.Verified);
}

TEST(QtPresenter, MessageDialogOfTheCoreThroughTheTaskDialog) {
  TestApplication();
  testsupport::ScopedProgramFolders folders;
  LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  GB_TScopedVariables vars;
  plat::qt::QtMessagePresenter presenter;
  // The presenter is a local object set for the whole program, so the previous one is kept and put
  // back before this one goes out of scope.
  GB_IMessagePresenter* previous = SetGBMessagePresenter(&presenter);

  QString shownText;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  // The core builds the dialog itself, so the test can reach it only as the active modal widget
  // while GBMessageDlg waits. The text and icon are copied out because the box may be gone after
  // the call.
  auto pressNo = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    shownIcon = box->icon();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "#1429") b->click();
  };
  QTimer::singleShot(0, pressNo);
  EXPECT_EQ(GBMessageDlg("Overwrite?", "Question", GB_mkYesNo), GB_mrNo);
  EXPECT_EQ(shownText, "Overwrite?");
  EXPECT_EQ(shownIcon, QMessageBox::Question);

  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownIcon = box->icon();
    box->buttons().front()->click();
  });
  EXPECT_EQ(GBMessageDlg("Read error", "Error", GB_mkOk), 1);
  EXPECT_EQ(shownIcon, QMessageBox::Critical);  // an error carries the error icon

  SetGBMessagePresenter(previous);
  FreeStrFile();
}

}  // namespace
