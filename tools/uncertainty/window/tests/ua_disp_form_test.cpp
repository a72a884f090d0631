// The display configuration dialog and the display window as a person uses them, over a hand-filled slot 1:
// what a click on a chart kind or an indicator enables, Sort enabling the confidence interval, a bad
// interval keeping the dialog open, a cancelled first configuration showing no window, and the year box
// of the table of one year.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/window/ua_disp_form.h"
#include "ui/grid_view.h"
#include "ui/tests/test_application.h"

namespace {

// The text expected for string n under the numbered dictionary that SetUp loads, so T(1525) is
// "#1525" and the checks depend on no language.
std::string T(int n) {
  return "#" + std::to_string(n);
}

// Each test starts from slot 1 filled for 2000-2010 with 10 iterations, and from a scripted
// presenter that takes the place of real message boxes.
class UADispFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApplication();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir(), 5000));
    vars_ = std::make_unique<GB_TScopedVariables>();
    scoped_ = std::make_unique<GB_TScopedPresenter>(presenter_);
    InitUAIndicatorTable();
    ASSERT_TRUE(CreateUAData(1, 2000, 2010, "x.UA"));
    TUAData& d = UAData(1);
    d.NumIterations = 10;
    d.ProjectionValid = d.SortingValid = true;
    // Each value encodes its place: iteration 3 in year index 4 holds 304. The values already rise
    // with k, so the same numbers serve as the unsorted and the sorted results.
    for (int k = 0; k <= 10; ++k)
      for (int id = 1; id <= 21; ++id)
        for (int y = 1; y <= d.FinalIndex; ++y) {
          d.CalcResult(k, id, y) = static_cast<float>(100 * k + y);
          d.SortedCalcResult(k, id, y) = static_cast<float>(100 * k + y);
        }
  }
  // Undoes SetUp in reverse order, so the slot is freed while the scoped settings and the
  // dictionary still exist.
  void TearDown() override {
    scoped_.reset();
    FreeAllUAData();
    vars_.reset();
    FreeStrFile();
  }

  testsupport::ScopedProgramFolders folders_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  // What the presenter reports goes to ADD_FAILURE, which fails the running test without stopping
  // it.
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

TEST_F(UADispFormTest, ClicksEnableWhatTheChoiceUsesAndSortEnablesTheInterval) {
  // Starts unsorted, because the interval field is open from the start when the slot counts as
  // sorted.
  UAData(1).SortingValid = false;
  TUACNForm cn;
  EXPECT_FALSE(cn.ConfEdit->isEnabled());
  cn.CtypeRadioGroup()->button(5)->click();
  EXPECT_TRUE(cn.ScaleTabCheckBox->isEnabled());
  EXPECT_FALSE(cn.ChartTableCheckBox->isEnabled());
  cn.CtypeRadioGroup()->button(0)->click();
  EXPECT_FALSE(cn.ScaleTabCheckBox->isEnabled());
  EXPECT_TRUE(cn.ChartTableCheckBox->isEnabled());
  // Row 22 has no chart form: choosing it moves the check from kind 0 to kind 5 and closes the
  // chart kinds and the first-year box.
  cn.SelListBox->setCurrentRow(22);
  EXPECT_TRUE(cn.CtypeRadioGroup()->button(5)->isChecked());
  EXPECT_FALSE(cn.CtypeRadioGroup()->button(0)->isEnabled());
  EXPECT_FALSE(cn.FYComboBox->isEnabled());
  EXPECT_EQ(cn.windowTitle().toStdString(), T(1534) + " - " + T(1615));
  cn.SortBtn->click();
  EXPECT_TRUE(cn.ConfEdit->isEnabled());
  EXPECT_TRUE(UAData(1).SortingValid);
}

TEST_F(UADispFormTest, ABadIntervalKeepsTheDialogOpen) {
  TUACNForm cn;
  cn.show();
  cn.ConfEdit->setText("abc");
  // The message has to be announced before the click, which shows it before returning.
  presenter_.Expect(T(1355), 0, false, T(1360));
  cn.OkBtn->click();
  EXPECT_TRUE(cn.isVisible());
  cn.ConfEdit->setText("90");
  cn.OkBtn->click();
  EXPECT_FALSE(cn.isVisible());
  EXPECT_EQ(cn.result(), QDialog::Accepted);
  EXPECT_EQ(GetUAConfidenceInterval(1), 90.0f);
}

TEST_F(UADispFormTest, ACancelledFirstConfigurationShowsNoWindow) {
  // Armed before the window is built, because the constructor itself runs the configuration dialog
  // and returns only once that is closed.
  WhenShown<TUACNForm>([](TUACNForm& cn) { cn.CancelBtn->click(); });
  TUADispFm form;
  EXPECT_TRUE(form.ConfigCancel());
}

TEST_F(UADispFormTest, TheYearBoxRedrawsTheTableOfOneYear) {
  WhenShown<TUACNForm>([](TUACNForm& cn) {
    cn.SelListBox->setCurrentRow(21);
    cn.OkBtn->click();
  });
  TUADispFm form;
  ASSERT_FALSE(form.ConfigCancel());
  // The window is never shown here, so isVisible() would be false in any case; isVisibleTo() tells
  // whether the box would appear with it.
  EXPECT_TRUE(form.YearCB->isVisibleTo(&form));
  EXPECT_EQ(form.windowTitle().toStdString(), T(1525));
  EXPECT_EQ(form.Page()->DesLab()->text().toStdString(), T(1525));
  // A reference, so the reads below see the table as redrawn after the year changes.
  const GridData& cells = form.Page()->TabSheet()->Data();
  // Index 3 counts from 2000, which gives 2003, the fourth year of the slot.
  form.YearCB->setCurrentIndex(3);
  EXPECT_EQ(cells.Cell(0, 0), "2003");
  // Iteration 10 of 10 at CI 95 is the upper bound: 1000 + year index 4.
  EXPECT_EQ(form.Page()->UATabSheet().GBReturnNumberRC(1, 3), 1004);
  // Configure again to a chart: the year box goes.
  WhenShown<TUACNForm>([](TUACNForm& cn) {
    cn.SelListBox->setCurrentRow(0);
    cn.OkBtn->click();
  });
  form.Page()->ConfigBtn()->click();
  EXPECT_FALSE(form.YearCB->isVisibleTo(&form));
  EXPECT_EQ(form.Page()->DesLab()->text(), "");
}

}  // namespace
