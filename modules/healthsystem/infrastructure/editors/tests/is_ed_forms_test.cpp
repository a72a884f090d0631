// The infrastructure editor forms' wiring, offscreen: what the widgets show follows the models (tab sets in
// step, the maintenance grid of the chosen type, the amounts check box, the plan-type group).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "modules/familyplanning/editors/vk_tab_set.h"
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"
#include "modules/healthsystem/infrastructure/tests/is_fixture.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace {

class ISEdFormsTest : public istest::ISTest {
protected:
  // The application object has to exist before any widget is made. Three facility types and year
  // indexes 1 to 5 give the sheets rows and four years to build in.
  void SetUp() override {
    TestApplication();
    ISTest::SetUp();
    NewISProjection(1);
    Population(1, 1000000);
    SetOQNumFacilityTypes(1, 3);
    SetOQFirstYrOXAIndex(1, 1);
    SetOQFinalYrHealthSysIndex(1, 5);
  }
};

TEST_F(ISEdFormsTest, ReferralTabSetsAndMaintenanceGridFollowTheType) {
  TISEdRefSysForm form(nullptr, 1);
  // A widget counts as visible only when its parents are shown, so the form is shown here and page
  // 3 opened below before the grids are checked.
  form.show();
  // Chosen on one tab set only; the loop then proves that all four moved.
  ASSERT_TRUE(form.TabSets[1]->Choose(1));
  for (VKTabSet* t : form.TabSets) EXPECT_EQ(t->Current(), 1);
  ASSERT_TRUE(form.Pages->RequestPage(3));
  EXPECT_FALSE(form.Grids[3]->isVisible());
  EXPECT_TRUE(form.Grids[4]->isVisible());
  ASSERT_TRUE(form.TabSets[3]->Choose(0));
  EXPECT_TRUE(form.Grids[3]->isVisible());
  EXPECT_FALSE(form.Grids[4]->isVisible());
  for (VKTabSet* t : form.TabSets) EXPECT_EQ(t->Current(), 0);
}

TEST_F(ISEdFormsTest, AmountsBoxAndPlanTypeGroup) {
  SetISUsingAbsAmnts(1, true);
  {
    TISEdCostsForm costs(nullptr, 1);
    EXPECT_TRUE(costs.UsingAbsAmntsCheckBox->isChecked());
    // The box decides which cell of the row is locked: (1, 1) while amounts are used, (1, 2) once
    // the click has cleared it.
    EXPECT_TRUE(costs.Model().Operating.LockedCells(1, 1));
    costs.UsingAbsAmntsCheckBox->click();
    EXPECT_FALSE(costs.Model().Operating.LockedCells(1, 1));
    EXPECT_TRUE(costs.Model().Operating.LockedCells(1, 2));
  }
  TISEdCnForm cn(nullptr, 1);
  EXPECT_FALSE(cn.TargsBsdExPlansBox->isEnabled());
  // Button ids count from 0 and methods from 1, so button 2 is method 3, existing plans, which the
  // getter returns after OK.
  cn.FacilityTargRadGroup->button(2)->click();
  EXPECT_TRUE(cn.TargsBsdExPlansBox->isEnabled());
  cn.OkBtn->click();
  EXPECT_EQ(GetISFacilityMethod(1), 3);
}

TEST_F(ISEdFormsTest, HubButtonsFollowTheProjection) {
  TISEditForm hub;
  hub.proj = 1;
  hub.FormActivate();
  EXPECT_TRUE(hub.Buttons[TISEditForm::TargsBasedOnPop]->isEnabled());
  EXPECT_FALSE(hub.Buttons[TISEditForm::TargsBasedOnDistr]->isEnabled());
  // An accepted editor: the hub marks the data changed and shows the new method's button.
  hub.OpenEditor = [](QWidget*, int p, TISEditForm::TEditor) {
    SetISFacilityMethod(p, 2);
    return true;
  };
  hub.Buttons[TISEditForm::Config]->click();
  EXPECT_TRUE(GetISDataChanged(1));
  EXPECT_FALSE(hub.Buttons[TISEditForm::TargsBasedOnPop]->isEnabled());
  EXPECT_TRUE(hub.Buttons[TISEditForm::TargsBasedOnDistr]->isEnabled());
  // A cancelled one changes nothing.
  SetISDataChanged(1, false);
  hub.OpenEditor = [](QWidget*, int, TISEditForm::TEditor) { return false; };
  hub.Buttons[TISEditForm::Costs]->click();
  EXPECT_FALSE(GetISDataChanged(1));
  // Without facility types only the configuration and referral system editors can be opened.
  SetOQNumFacilityTypes(1, 0);
  hub.FormActivate();
  for (int b = 0; b < 8; ++b)
    EXPECT_EQ(hub.Buttons[static_cast<size_t>(b)]->isEnabled(),
              b == TISEditForm::Config || b == TISEditForm::ReferralSystem)
        << b;
}

}  // namespace
