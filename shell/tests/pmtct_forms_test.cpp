// The PMTCT editors and displays offscreen in the real main window, on a saved projection with AIDS impact
// and PMTCT whose programme reaches women in an epidemic: Edit > PMTCT and the policy editor (another
// option and a new testing value change the results), Cancel with Yes (nothing changes), the
// treatment-option dialog that stays open after a reduction that is no number, and Display > PMTCT: an
// indicator as a docked table and the cost breakdown as a pie with its years.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/aidsimpact/pmtct/editors/mt_ed_forms.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/aidsimpact/pmtct/sheets/mt_editors.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "shell/tests/modal_helpers.h"
#include "shell/tests/pmtct_programme.h"
#include "testsupport/test_env.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

using shelltest::AnswerMessage;
using shelltest::Type;
using shelltest::WhenShown;

class PMTCTFormsTest : public ::testing::Test {
protected:
  PMTCTFormsTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\nReproject=0\r\n");
  }
  ~PMTCTFormsTest() override { ClearModuleHandlers(); }

  // A projection of a country from the shipped tables, 2020 to 2050, with an HIV epidemic and a PMTCT
  // programme, calculated and saved before the window starts.
  std::string MakeCalculatedProjection(const std::string& base) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(2020);
    SetGBFinalYear(2050);
    SetGBTarnquilData(GB_TTarnquilData{566, 2, 2, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    modules[GB_ModAIDSImpact] = {dir.Str() + base + ".OKU", true};
    modules[GB_ModPMTCT] = {dir.Str() + base + ".MT", true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    shelltest::EnterPMTCTProgramme();
    EXPECT_TRUE(MTCalcDriver(true));
    EXPECT_GT(GetMTCalcVar(1, 31, 19), 0);
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  void Start(TMainForm& form) {
    ASSERT_TRUE(form.StartedUp());
    form.resize(1100, 760);
    form.show();
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    ASSERT_TRUE(MTDataExists(1));
    ASSERT_TRUE(form.MenuAction(M::MTEdit)->isEnabled());
    // Results as saved; nothing changed yet.
    ASSERT_TRUE(MTCalcDriver(true));
    SetMTDataChanged(1, false);
  }

  static std::vector<float> Results() {
    std::vector<float> r;
    for (int y = 1; y <= 31; ++y)
      for (int k = 1; k <= 26; ++k) r.push_back(GetMTCalcVar(1, y, k));
    return r;
  }

  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
  std::string pjn = MakeCalculatedProjection("Nigeria");
};

TEST_F(PMTCTFormsTest, APolicyEditedThroughTheLauncherChangesTheResults) {
  TMainForm form;
  Start(form);
  const std::vector<float> before = Results();
  ASSERT_TRUE(GetMTProjectionValid(1));

  WhenShown<TMtEditFm>([](TMtEditFm& launcher) {
    EXPECT_EQ(launcher.windowTitle().toStdString(), GetStr(1473) + " - Nigeria");
    WhenShown<TMtedPlForm>([](TMtedPlForm& policy) {
      // Another option, then a new testing value on the first page.
      ASSERT_TRUE(policy.PageControl1->RequestPage(MT_TPolicyEditor::pgOption));
      policy.TreatmentRB->button(2)->click();
      ASSERT_TRUE(policy.PageControl1->RequestPage(MT_TPolicyEditor::pgTesting));
      Type(*policy.ViewOf(policy.Model().MTHIVTestingSheet), 3, 1, QStringLiteral("40"));
      policy.OkBtn->click();
    });
    launcher.PolicyBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::MTEdit)->trigger();

  EXPECT_EQ(GetMTTypeOfTreatment(1), 3);
  EXPECT_EQ(GetMTSTDInputVar(1, 1, 3), 40);
  EXPECT_EQ(GetMTSTDInputVar(1, 2, 3), 70);
  EXPECT_TRUE(GetMTDataChanged(1));
  EXPECT_FALSE(GetMTProjectionValid(1));
  ASSERT_TRUE(MTCalcDriver(false));
  EXPECT_NE(Results(), before);
  SetMTDataChanged(1, false);  // closes without the question to save
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(PMTCTFormsTest, CancelWithYesAndARefusedReductionChangeNothing) {
  TMainForm form;
  Start(form);
  const float tested = GetMTSTDInputVar(1, 1, 3);
  WhenShown<TMtEditFm>([](TMtEditFm& launcher) {
    WhenShown<TMtedPlForm>([](TMtedPlForm& policy) {
      ASSERT_TRUE(policy.PageControl1->RequestPage(MT_TPolicyEditor::pgOption));
      // A reduction that is no number keeps the treatment-option dialog open; Cancel asks, Yes leaves it.
      WhenShown<Tmttreatform>([](Tmttreatform& treat) {
        treat.ReductEd->setText(QStringLiteral("abc"));
        AnswerMessage(GetStr(4632));
        treat.OkBtn->click();
        EXPECT_TRUE(treat.isVisible());
        AnswerMessage(GetStr(1496));
        treat.CancelBtn->click();
      });
      policy.EdBtn->click();
      Type(*policy.ViewOf(policy.Model().MTHIVTestingSheet), 3, 1, QStringLiteral("10"));
      AnswerMessage(GetStr(1496));
      policy.CancelBtn->click();
    });
    launcher.PolicyBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::MTEdit)->trigger();

  EXPECT_EQ(GetMTSTDInputVar(1, 1, 3), tested);
  EXPECT_FLOAT_EQ(GetMTSTDInputVar(1, 1, 39), 0.32f);
  EXPECT_FALSE(GetMTDataChanged(1));
  EXPECT_TRUE(GetMTProjectionValid(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(PMTCTFormsTest, DisplaysDockAsPagesAndThePieStepsThroughTheYears) {
  TMainForm form;
  Start(form);
  plat::qt::DisplayPager* pager = form.Pager();
  QMenu* menu = form.Menu(M::MTDisplay);
  ASSERT_EQ(menu->actions().size(), 20);
  const auto item = [menu](int id) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->data().toInt() == id) return a;
    return nullptr;
  };
  ASSERT_NE(item(19), nullptr);
  EXPECT_EQ(item(19)->text().toStdString(), GetStr(1060));

  // Infant infections with the programme, as a table every 5 years.
  WhenShown<TMTCNForm>([](TMTCNForm& config) {
    config.CtypeRadioGroup->button(5)->click();
    config.IntervalRadioGroup->button(1)->click();
    config.OkBtn->click();
  });
  item(19)->trigger();
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<TMtDispFm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Display().View(), MT_TDisplayView::Table);
  EXPECT_TRUE(page->TableView()->isVisible());
  const GB_TADVGrid& table = page->TabSheet();
  ASSERT_EQ(table.GetMaxRow(), 7);
  EXPECT_EQ(table.Sheet->Cell(7, 0), "2050");
  EXPECT_NEAR(table.GBReturnNumberRC(7, 1), std::round(GetMTCalcVar(1, 31, 19)), 0.5);

  // The cost breakdown opens as a pie at the last year; Next there does nothing, Prev goes back a year.
  item(27)->trigger();
  ASSERT_EQ(pager->count(), 2);
  auto* pie = dynamic_cast<TMtDispPiFm*>(pager->currentWidget());
  ASSERT_NE(pie, nullptr);
  const ChartData& data = pie->Pie().HChart.Data;
  EXPECT_EQ(data.MainTitle, GetStr(1078) + " 2050");
  pie->NextBtn()->click();
  EXPECT_EQ(pie->Display().CurYear(), 31);
  pie->PrevBtn()->click();
  EXPECT_EQ(data.MainTitle, GetStr(1078) + " 2049");
  EXPECT_FLOAT_EQ(static_cast<float>(data.Value(0, 0)), GetMTCalcVar(1, 30, 20));
  pie->NextBtn()->click();
  EXPECT_EQ(data.MainTitle, GetStr(1078) + " 2050");

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
