// The path a planner takes to the safe-motherhood inputs, offscreen in the real main window, on a new
// projection with the demography, family planning and safe motherhood: Edit > Safe motherhood, the
// configuration (plan years, budget unit, two workbooks) and OK: imported, changed, invalid; the budget
// editor with a programme-effort country and OK: stored. Each Cancel before changes nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/editors/sm_edit_forms.h"
#include "modules/safemotherhood/sheets/tests/sm_workbook_fixture.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

class SafeMotherhoodEditTest : public ::testing::Test {
protected:
  SafeMotherhoodEditTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n");
  }
  ~SafeMotherhoodEditTest() override { ClearModuleHandlers(); }

  // A new projection 2020-2040 with the demography, family planning and safe motherhood, saved before the
  // window starts.
  std::string MakeProjection(const std::string& base) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(2020);
    SetGBFinalYear(2040);
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    modules[GB_ModFamilyPlanning] = {dir.Str() + base + ".VK4", true};
    modules[GB_ModSafeMotherhood] = {dir.Str() + base + ".SM", true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
};

TEST_F(SafeMotherhoodEditTest, ConfigurationAndBudgetReachTheProjectionAndCancelChangesNothing) {
  const std::string pjn = MakeProjection("Model");
  const std::string current = dir.Str() + "Current.xlsx", ideal = dir.Str() + "Ideal.xlsx";
  smtest::WriteSMTestWorkbook(current, 1000);
  smtest::WriteSMTestWorkbook(ideal, 2000);
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(SMDataExists(1));
  ASSERT_TRUE(form.MenuAction(M::SMEdit)->isEnabled());
  SetSMProjectionValid(1, true);

  // Cancel everywhere: the configuration and the budget editor ask first when something was changed (not
  // when nothing was); Yes, and nothing changes.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(583));
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(583));
  WhenShown<TSMEditFm>([&](TSMEditFm& launcher) {
    WhenShown<TSMedcnForm>([&](TSMedcnForm& config) { config.CancelBtn->click(); });
    launcher.ConfigurationBtn->click();
    WhenShown<TSMedcnForm>([&](TSMedcnForm& config) {
      config.ScaleRG->button(2)->click();
      config.CurrMBPFEd->setText(QString::fromStdString(current));
      config.IdealMBPFEd->setText(QString::fromStdString(ideal));
      config.CancelBtn->click();
    });
    launcher.ConfigurationBtn->click();
    WhenShown<TSMEdBDForm>([&](TSMEdBDForm& editor) {
      ASSERT_TRUE(editor.PageControl1->RequestPage(2));
      WhenShown<TSMEDMNPICntryForm>([&](TSMEDMNPICntryForm& chooser) {
        chooser.CountryCB->setCurrentIndex(1);
        chooser.OkBtn->click();
      });
      editor.MNPIBtn->click();
      editor.CancelBtn->click();
    });
    launcher.BudgetBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::SMEdit)->trigger();
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  EXPECT_EQ(GetSMScaler(1), 1000);
  EXPECT_EQ(GetSMMBPData(1, 1), 0);
  EXPECT_EQ(GetSMMNPICountryID(1), 0);
  EXPECT_EQ(GetSMMNPIMMRSEEditData(1, SM_ItemMMR), 540);  // model country A's, as a new projection starts
  EXPECT_FALSE(GetSMDataChanged(1));
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(GetSMProjectionValid(1));

  // OK: the configuration imports and stores; the budget editor stores the chosen country's items.
  WhenShown<TSMEditFm>([&](TSMEditFm& launcher) {
    WhenShown<TSMedcnForm>([&](TSMedcnForm& config) {
      config.ScaleRG->button(2)->click();
      config.FYCB->setCurrentIndex(2);
      config.FinalYrCb->setCurrentIndex(6);
      config.CurrMBPFEd->setText(QString::fromStdString(current));
      config.IdealMBPFEd->setText(QString::fromStdString(ideal));
      config.OkBtn->click();
    });
    launcher.ConfigurationBtn->click();
    WhenShown<TSMEdBDForm>([&](TSMEdBDForm& editor) {
      ASSERT_TRUE(editor.PageControl1->RequestPage(2));
      WhenShown<TSMEDMNPICntryForm>([&](TSMEDMNPICntryForm& chooser) {
        chooser.CountryCB->setCurrentIndex(1);
        chooser.OkBtn->click();
      });
      editor.MNPIBtn->click();
      editor.OkBtn->click();
    });
    launcher.BudgetBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::SMEdit)->trigger();
  EXPECT_EQ(GetSMScaler(1), 1000000);
  EXPECT_EQ(GetSMFYSPID(1), 2);
  EXPECT_EQ(GetSMLYSPID(1), 6);
  EXPECT_EQ(GetSMMBPData(1, 1), 1001);
  EXPECT_EQ(GetSMMBPData(1, 150), 2075);
  EXPECT_EQ(GetSMMNPICountryID(1), 1);
  EXPECT_EQ(GetSMMNPIMMRSEEditData(1, SM_ItemMMR), 74);
  EXPECT_TRUE(GetSMDataChanged(1));
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetSMProjectionValid(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Closing asks to save the changed projection: No.
  presenter.Expect(GetStr(1368), GB_ButtonSecond);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

}  // namespace
