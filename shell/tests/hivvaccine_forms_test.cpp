// The HIV-vaccine editors offscreen in the real main window, on a saved projection with the HIV vaccine:
// Edit > HIV vaccine and the behaviour editor (a number of partners with decimals reaches the data, marked
// changed and to be recalculated), and Cancel answered Yes in the vaccine editor after a switch of the
// coverage type and in the behaviour editor (nothing changes).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/editors/hv_ed_forms.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "modules/hivvaccine/sheets/hv_editors.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "testsupport/test_env.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;
using shelltest::AnswerMessage;
using shelltest::Type;
using shelltest::WhenShown;

class HVFormsTest : public DisplayShellTest {
protected:
  // A projection from 2000 to 2030 with the HIV vaccine and the inputs of a typical projection (risk groups
  // that add up, durations, partners and acts), calculated so that its results are valid.
  std::string MakeProjection(const std::string& base) {
    return MakeCalculatedProjection(base, 566, {GB_ModHIVVaccine}, 2000, 2030, [] {
      hvtest::FillTypicalInputs(1);
      for (int y = 1; y <= 31; ++y) {
        SetHVNumPart(1, 3, y, 2);
        SetHVVacCoverage(1, 0, y, 40);
      }
    });
  }

  void Start(TMainForm& form) {
    ASSERT_TRUE(form.StartedUp());
    form.resize(1100, 760);
    form.show();
    form.Commands().OpenProjection(pjn);
    ASSERT_EQ(GetGBFinalProj(), 1);
    ASSERT_TRUE(form.MenuAction(M::HVEdit)->isEnabled());
    ASSERT_TRUE(GetHVProjectionValid(1));
    ASSERT_FALSE(GetHVDataChanged(1));
  }

  std::string pjn = MakeProjection("Nigeria");
};

TEST_F(HVFormsTest, APartnerNumberWithDecimalsReachesTheDataThroughTheLauncher) {
  TMainForm form;
  Start(form);
  WhenShown<THVedform>([](THVedform& launcher) {
    EXPECT_EQ(launcher.windowTitle().toStdString(), GetStr(1568) + " - Nigeria");
    EXPECT_EQ(launcher.UnitCostsBtn->text().toStdString(), GetStr(2514));
    WhenShown<THVEditBehavForm>([](THVEditBehavForm& behaviour) {
      EXPECT_EQ(behaviour.windowTitle().toStdString(), GetStr(822) + " - Nigeria");
      // The age at first sex is still the illustrative one a new model starts with: the risk groups' page
      // says so under its grid.
      ASSERT_NE(behaviour.IllustrativeLab, nullptr);
      EXPECT_TRUE(behaviour.IllustrativeLab->isVisible());
      EXPECT_EQ(behaviour.IllustrativeLab->text().toStdString(), GetStr(4980));
      ASSERT_TRUE(behaviour.PageControl1->RequestPage(HV_TBehavEditor::pgNumPart));
      Type(*behaviour.ViewOf(behaviour.Model().NumPartSheet), 3, 1, QStringLiteral("1.5"));
      behaviour.OkBtn->click();
    });
    launcher.Behaviorbtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::HVEdit)->trigger();

  EXPECT_EQ(GetHVNumPart(1, 3, 1), 1.5f);
  EXPECT_EQ(GetHVNumPart(1, 3, 2), 2);
  EXPECT_TRUE(GetHVDataChanged(1));
  EXPECT_FALSE(GetHVProjectionValid(1));
  SetHVDataChanged(1, false);  // closes without the question to save
  form.MenuAction(M::ClosePrj)->trigger();
}

TEST_F(HVFormsTest, CancelWithYesChangesNothingAlsoAfterACoverageSwitch) {
  TMainForm form;
  Start(form);
  WhenShown<THVedform>([](THVedform& launcher) {
    WhenShown<THVEditVaccForm>([](THVEditVaccForm& vaccine) {
      ASSERT_TRUE(vaccine.PageControl1->RequestPage(HV_TVaccEditor::pgCoverage));
      ASSERT_TRUE(vaccine.VaccineSingleSheet->isVisible());
      vaccine.CoverageButtons->button(1)->click();
      EXPECT_TRUE(vaccine.VaccineDiffSheet->isVisible());
      EXPECT_FALSE(vaccine.VaccineSingleSheet->isVisible());
      Type(*vaccine.VaccineDiffSheet, 2, 1, QStringLiteral("75"));
      AnswerMessage(GetStr(1496));
      vaccine.CancelBtn->click();
    });
    launcher.VaccineBtn->click();
    WhenShown<THVEditBehavForm>([](THVEditBehavForm& behaviour) {
      ASSERT_TRUE(behaviour.PageControl1->RequestPage(HV_TBehavEditor::pgNumPart));
      Type(*behaviour.ViewOf(behaviour.Model().NumPartSheet), 3, 1, QStringLiteral("3.25"));
      AnswerMessage(GetStr(1496));
      behaviour.CancelBtn->click();
    });
    launcher.Behaviorbtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::HVEdit)->trigger();

  EXPECT_EQ(GetHVHVCovType(1), 0);
  EXPECT_EQ(GetHVVacCoverage(1, 1, 1), 0);
  EXPECT_EQ(GetHVVacCoverage(1, 0, 11), 40);
  EXPECT_EQ(GetHVNumPart(1, 3, 1), 2);
  EXPECT_FALSE(GetHVDataChanged(1));
  EXPECT_TRUE(GetHVProjectionValid(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
