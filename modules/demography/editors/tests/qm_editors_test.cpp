// The demography's editor forms offscreen: the launcher opening the demographic inputs editor, typing into
// a sheet, OK and Cancel, a page that cannot be left, the parameters form and the small dialogs.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "modules/demography/editors/qm_asfr_forms.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_ed_prm_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/editors/qm_sel_forms.h"
#include "modules/demography/sheets/qm_edit_dem.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

using namespace sheettest;

namespace {

// Runs the forms on real widgets with the fixture's presenter answering their questions. Forms
// opened through the launcher block the test, so their steps are armed with WhenShown first; forms
// built directly are shown and driven in line.
class EditorFormsTest : public SheetsTest {
protected:
  void SetUp() override {
    TestApplication();
    SheetsTest::SetUp();
    // Valid and unchanged is the state that OK has to reverse and Cancel has to keep.
    SetQMProjectionValid(1, true);
    SetQMDataChanged(1, false);
  }

  // Runs `act` on the modal dialog of type F once it is shown; a dialog still open 5 seconds later is
  // closed without asking, so a failing test cannot hang.
  template <typename F>
  static void WhenShown(std::function<void(F&)> act) {
    // Fires once the dialog's own event loop runs, so WhenShown must come before the call that
    // opens the dialog. act is copied into the timer because WhenShown has returned by then.
    QTimer::singleShot(0, [act] {
      auto* form = qobject_cast<F*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      // Becomes null when the dialog is destroyed, so the late timer does nothing after a test
      // that finished in time.
      QPointer<QDialog> guard(form);
      QTimer::singleShot(5000, [guard] {
        // The qualified call goes past any done() of the form itself, which might ask a question
        // and wait again.
        if (guard) guard->QDialog::done(QDialog::Rejected);
      });
      act(*form);
    });
  }

  // Types text into cell (r, c) of a view, leaving its editor open.
  static void Type(plat::qt::GridView& view, int r, int c, const QString& text) {
    // The cell has to be current and in edit mode before there is a line edit to fill. setText
    // does not commit, so the text reaches the sheet only when the caller commits it or the form
    // does so on OK.
    const QModelIndex index = view.model()->index(r, c);
    view.setCurrentIndex(index);
    view.edit(index);
    auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
  }
};

// Follows one value from the open cell editor through OK to the projection, and checks that OK
// alone is enough to commit it.
TEST_F(EditorFormsTest, ATFRTypedAndOKReachesTheDataAndMarksTheProjection) {
  TQMEditForm launcher;
  launcher.FProj = 1;
  EXPECT_EQ(launcher.PrmBTN->text(), QString::fromStdString(T(155)));
  EXPECT_EQ(launcher.DemBtn->text(), QString::fromStdString(T(156)));
  WhenShown<TQmEdDemForm>([](TQmEdDemForm& form) {
    EXPECT_EQ(form.windowTitle(), QString::fromStdString(T(156) + " - Alpha"));
    ASSERT_TRUE(form.PageControl1->RequestPage(TQmEdDemModel::pgTFR));
    plat::qt::GridView* view = form.ViewOf(form.Model().TFRSheet);
    ASSERT_NE(view, nullptr);
    Type(*view, 1, 3, QStringLiteral("2.75"));  // still in the cell's editor when OK is pressed
    form.OkBtn->click();
  });
  launcher.DemBtnClick();
  EXPECT_EQ(GetQMTFR(1, 3), 2.75);
  // The neighbouring year keeps the fixture's 3, so only the typed cell has changed.
  EXPECT_EQ(GetQMTFR(1, 4), 3);
  EXPECT_TRUE(GetQMDataChanged(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EditorFormsTest, CancelAfterAnEditChangesNothing) {
  TQMEditForm launcher;
  launcher.FProj = 1;
  // The answers are used in this order, No for the first Cancel and Yes for the second. They are
  // queued here because DemBtnClick blocks until the form has closed.
  presenter.Expect(T(1496), kNo, false, T(475));
  presenter.Expect(T(1496), kYes, false, T(475));
  WhenShown<TQmEdDemForm>([](TQmEdDemForm& form) {
    form.PageControl1->RequestPage(TQmEdDemModel::pgTFR);
    plat::qt::GridView* view = form.ViewOf(form.Model().TFRSheet);
    Type(*view, 1, 2, QStringLiteral("1.5"));
    // Commits the cell first, so that the edit is known to be in the model's sheet and the Cancel
    // has something to discard.
    ASSERT_TRUE(view->CommitOpenEditor());
    EXPECT_EQ(form.Model().TFRSheet.GBReturnNumberRC(1, 2), 1.5);
    form.CancelBtn->click();  // No: the editor stays open
    EXPECT_TRUE(form.isVisible());
    form.CancelBtn->click();  // Yes
  });
  launcher.DemBtnClick();
  EXPECT_EQ(GetQMTFR(1, 2), 3);
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EditorFormsTest, AnInvalidPageCannotBeLeftAndItsFailingViewIsShown) {
  TQmEdDemModel model(1);
  TQmEdDemForm form(model);
  // Shown without exec, so the test goes on in line. isVisible() on a child is true only while the
  // form itself is shown.
  form.show();
  ASSERT_TRUE(form.PageControl1->RequestPage(TQmEdDemModel::pgMigration));
  model.MigrateAgeMSheet.GBSetNumberRC(2, 5, 50);
  model.MigrateAgeMSheet.ReCalcGrid();  // the year adds up to 50 percent
  // The refused page change asks this question, so its answer has to be waiting before the
  // request.
  ExpectQuestion(480, kYes);
  EXPECT_FALSE(form.PageControl1->RequestPage(TQmEdDemModel::pgLifeEx));
  // The page control and its tab bar must agree: a refused change may not leave the tab on a page
  // that is not shown.
  EXPECT_EQ(form.PageControl1->Current(), TQmEdDemModel::pgMigration);
  EXPECT_EQ(form.PageControl1->TabBar()->currentIndex(), TQmEdDemModel::pgMigration);
  EXPECT_TRUE(form.ViewOf(model.MigrateAgeMSheet)->isVisible());
  EXPECT_FALSE(form.ViewOf(model.MigrateEdSheet)->isVisible());
  EXPECT_TRUE(form.NormInMigBtn->isVisible());
  // Normalise makes the year add up to 100; the page can be left.
  form.NormInMigBtn->click();
  EXPECT_TRUE(form.PageControl1->RequestPage(TQmEdDemModel::pgLifeTable));
  EXPECT_FALSE(form.DuplicateBtn->isVisible());
  EXPECT_EQ(form.LifeTabGroup->checkedId(), 4);
  EXPECT_FALSE(form.PageControl1->IsPageVisible(TQmEdDemModel::pgRegional));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(EditorFormsTest, FertilityChoicesShowTheirControls) {
  // The stored number 2 opens as source 0 with model table 1 chosen, as the two radio groups show
  // below.
  SetQMASFRNum(1, 2);
  TQmEdDemModel model(1);
  TQmEdDemForm form(model);
  form.show();
  form.PageControl1->RequestPage(TQmEdDemModel::pgASFR);
  EXPECT_EQ(form.ASFRSelRadioGroup->checkedId(), 0);
  EXPECT_EQ(form.ModelTabRadioGroup->checkedId(), 1);
  EXPECT_TRUE(form.ModTabPanel->isVisible());
  EXPECT_FALSE(form.ViewOf(model.ASFRSheet)->isVisible());
  // Compares only the first five characters, the caption and its space; the rest of the label is
  // left open.
  EXPECT_EQ(form.ModTabLab[0]->text().left(5), QString::fromStdString(T(154) + " "));
  // Choice 2 puts its own sheet in place of the model table panel and enables SelectedBtn. Choice
  // 1 then disables that button again and shows NormBtn.
  form.ASFRSelRadioGroup->button(2)->click();
  EXPECT_EQ(model.ASFRChoice, 2);
  EXPECT_TRUE(form.ViewOf(model.CTASFRSheet)->isVisible());
  EXPECT_FALSE(form.ModTabPanel->isVisible());
  EXPECT_TRUE(form.SelectedBtn->isEnabled());
  form.ASFRSelRadioGroup->button(1)->click();
  EXPECT_FALSE(form.SelectedBtn->isEnabled());
  EXPECT_TRUE(form.NormBtn->isVisible());
}

TEST_F(EditorFormsTest, ParametersOKKeepsAGrowthDifferenceAndMarksTheProjection) {
  SetQMUseUrban(1, true);
  // URGD is shown as button 0. The test leaves that group alone, and OK has to write URGD back as
  // it was.
  SetQMUrbanMethod(1, "URGD");
  TQMEditForm launcher;
  launcher.FProj = 1;
  WhenShown<TQmEdPrmForm>([](TQmEdPrmForm& form) {
    EXPECT_EQ(form.UrbRurProjRB->checkedId(), 0);
    EXPECT_EQ(form.ScaleRB->checkedId(), 0);
    EXPECT_FALSE(form.FYrSingleAgeCheckBox->isEnabled());
    form.CurEd->setText(QStringLiteral("Model crowns"));
    // Button 1 stands for a scaler of 1000, which is what the projection holds after OK.
    form.ScaleRB->button(1)->click();
    form.OkBtn->click();
  });
  launcher.PrmBTNClick();
  EXPECT_EQ(GetQMCurrencyName(1), "Model crowns");
  EXPECT_EQ(GetQMUrbanMethod(1), "URGD");
  EXPECT_EQ(GetQMScaler(1), 1000);
  EXPECT_EQ(GetQMPopScale(1), 325);
  EXPECT_TRUE(GetQMDataChanged(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
}

TEST_F(EditorFormsTest, PickListsAnswerTheChosenRowOrZero) {
  // Written before any pick list is built. The header is not an entry: row 1 is Short with 6 and
  // row 2 is Long with 21.5.
  folders_.Root().WriteFile("program/qm/BreastFeedingDur.csv", "Name,Months\r\nShort,6\r\nLong,21.5\r\n");
  {
    TqmSelBFdurForm form;
    EXPECT_EQ(form.windowTitle(), QString::fromStdString(T(1737)));
    EXPECT_EQ(form.SelectBtn->text(), QString::fromStdString(T(1426)));
    form.done(QDialog::Accepted);  // nothing touched: the first entry
    EXPECT_EQ(form.MedBFDur(), 6);
  }
  {
    TqmSelBFdurForm form;
    form.GB_SelSheet.GBSetActiveCell(2, 1);
    // A rejected list answers 0 even with row 2 active. The row itself is kept, so accepting the
    // same form afterwards gives 21.5.
    form.done(QDialog::Rejected);
    EXPECT_EQ(form.MedBFDur(), 0);
    form.done(QDialog::Accepted);
    EXPECT_EQ(form.MedBFDur(), 21.5);
  }
  TqmTfrRedForm reduction;
  EXPECT_EQ(reduction.AdvEdit1->text(), "0");
  reduction.AdvEdit1->setText(QStringLiteral("30.5"));
  reduction.done(QDialog::Accepted);
  EXPECT_EQ(reduction.Value, 30.5);
  // Rejecting sets Value back to 0, so the 30.5 accepted just before does not linger.
  reduction.done(QDialog::Rejected);
  EXPECT_EQ(reduction.Value, 0);
}

TEST_F(EditorFormsTest, ComparisonTableStepsThroughTheYears) {
  TQmEdDemModel model(1);
  TASFRTbFm table(model.CompareSources());
  // The table is never shown, so isVisible() would be false for each child; isVisibleTo tells
  // whether the button would appear with its form.
  EXPECT_TRUE(table.PrevBtn->isVisibleTo(&table));
  EXPECT_EQ(table.windowTitle(), QString::fromStdString(T(170) + " - 2000 " + T(189) + " =  3.00"));
  EXPECT_EQ(table.GBTabSheet.GetMaxCol(),
            5);          // four models and the schedule typed; the custom pattern is empty
  table.PrevBtnClick();  // at the first year: a beep, the same year
  // The index counts from 1, which is the year 2000 here; one step on gives 2001 in the title.
  EXPECT_EQ(table.Src.CurCompareIndex, 1);
  table.NextBtnClick();
  EXPECT_EQ(table.windowTitle(), QString::fromStdString(T(170) + " - 2001 " + T(189) + " =  3.00"));
  // The same form on the other set of sources has no button for stepping back and fills 11 columns
  // instead of 5.
  TASFRTbFm selected(model.SelectedSources());
  EXPECT_FALSE(selected.PrevBtn->isVisibleTo(&selected));
  EXPECT_EQ(selected.GBTabSheet.GetMaxCol(), 11);
}

}  // namespace
