// Human resources through the real main window, offscreen: a projection with the demography, the
// intervention list, the health-system core and human resources. Edit > Human resources opens the hub;
// salaries entered and OK: the projection is changed and human resources not valid; Cancel (confirmed)
// changes nothing. Display > an indicator docks a page.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

using HumanResourcesEditTest = DisplayShellTest;

TEST_F(HumanResourcesEditTest, SalariesReachTheDataAndCancelKeepsNothing) {
  // A model country, 2020 to 2040, with the core (its configuration entered) and human resources.
  const std::string pjn = MakeCalculatedProjection(
      "Staff", 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModHumanResources}, 2020, 2040,
      [] { SetOQEnteredOXAConfig(1, true); });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(HRDataExists(1));
  ASSERT_TRUE(GetOQEnteredOXAConfig(1));
  ASSERT_TRUE(form.MenuAction(M::HREdit)->isEnabled());
  SetHRProjectionValid(1, true);

  // Edit > Human resources, Staff salaries, a salary, OK.
  bool opened = false;
  WhenShown<THREditFm>([&](THREditFm& hub) {
    opened = true;
    EXPECT_TRUE(hub.Buttons[THREditFm::StaffSalaries]->isEnabled());
    WhenShown<THREdStaffSalForm>([](THREdStaffSalForm& sal) {
      GB_TADVGrid& s = *sal.PageSheets(0)[0];
      s.GBSetNumberRC(1, 1, 4200);
      sal.OkBtn->click();
    });
    hub.Buttons[THREditFm::StaffSalaries]->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::HREdit)->trigger();
  ASSERT_TRUE(opened);
  EXPECT_EQ(HRStaff(1, 1).annSalary, 4200);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetHRProjectionValid(1));
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_FALSE(IsProjectionChanged(1));

  // Cancel (confirmed) changes nothing.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  WhenShown<THREditFm>([&](THREditFm& hub) {
    WhenShown<THREdStaffSalForm>([](THREdStaffSalForm& sal) {
      sal.PageSheets(0)[0]->GBSetNumberRC(1, 1, 1);
      sal.CancelBtn->click();
    });
    hub.Buttons[THREditFm::StaffSalaries]->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::HREdit)->trigger();
  EXPECT_EQ(HRStaff(1, 1).annSalary, 4200);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Display > Salaries > Current projected salaries: the driver calculates, the page docks.
  QAction* item = DisplayItem(form.Menu(M::HRDisplay), 5);
  ASSERT_NE(item, nullptr);
  WhenShown<THRCnForm>([](THRCnForm& config) { config.OkBtn->click(); });
  item->trigger();
  auto* page = dynamic_cast<THRDispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_TRUE(GetHRProjectionValid(1));
  // A title row, then the staff types; the first analysis year's salary is the salary plus benefits.
  EXPECT_EQ(page->HRSheet().GetMaxRow(), 1 + GetOQNumMedStaffTypes(1));
  EXPECT_EQ(page->HRSheet().GBReturnNumberRC(2, 2),
            HRData(1).currProjSalaries(1, GetOQFirstYrOXAIndex(1) + 1));
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
