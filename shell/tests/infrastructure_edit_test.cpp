// Infrastructure's editors through the real main window, offscreen: a projection with the intervention list,
// the health-system core (configuration entered) and infrastructure. Edit > Infrastructure opens the hub;
// the configuration form sets the population method, the facility baseline editor the current numbers,
// the population-target editor the facilities built each year; OK: the projection is changed and not
// valid, and Display > Infrastructure then shows the new totals. Cancel (confirmed) changes nothing.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "modules/familyplanning/editors/vk_tab_set.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/infrastructure/displays/is_ds_forms.h"
#include "modules/healthsystem/infrastructure/editors/is_ed_forms.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;
using shelltest::WhenShown;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

class InfrastructureEditTest : public DisplayShellTest {};

TEST_F(InfrastructureEditTest, HubEditorsChangeTheProjectionAndTheDisplayShowsThem) {
  const std::string pjn = MakeCalculatedProjection(
      "InfraEd", 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModInfrastructure}, 2020, 2030,
      [] {
        SetOQEnteredOXAConfig(1, true);
        SetISFacilityMethod(1, 2);
      });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(ISCountProjections(), 1);
  ASSERT_TRUE(form.MenuAction(M::ISEdit)->isEnabled());
  SetISProjectionValid(1, true);
  const int f = GetOQFirstYrOXAIndex(1);

  // Cancel of an editor, confirmed: nothing is stored, nothing marked changed.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  bool hubShown = false;
  WhenShown<TISEditForm>([&](TISEditForm& hub) {
    hubShown = true;
    EXPECT_EQ(hub.windowTitle().toStdString(), GetStr(2760) + " - " + GetGBPrjName(1));  // its title
    EXPECT_FALSE(hub.Buttons[TISEditForm::TargsBasedOnPop]->isEnabled());
    EXPECT_TRUE(hub.Buttons[TISEditForm::TargsBasedOnDistr]->isEnabled());
    WhenShown<TISEdFacilDistrForm>([](TISEdFacilDistrForm& e) {
      e.Model().Sheet.GBSetNumberRC(1, 1, 99);
      e.CancelBtn->click();
    });
    hub.Buttons[TISEditForm::FacilityBaseline]->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::ISEdit)->trigger();
  ASSERT_TRUE(hubShown);
  EXPECT_EQ(GetISNumFacilCountry(1, 1), 0);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(GetISProjectionValid(1));

  // The population method, a baseline of 10 hospitals and 2 more a year.
  WhenShown<TISEditForm>([&](TISEditForm& hub) {
    WhenShown<TISEdCnForm>([](TISEdCnForm& cn) {
      cn.FacilityTargRadGroup->button(0)->click();
      cn.OkBtn->click();
    });
    hub.Buttons[TISEditForm::Config]->click();
    EXPECT_TRUE(hub.Buttons[TISEditForm::TargsBasedOnPop]->isEnabled());
    EXPECT_FALSE(hub.Buttons[TISEditForm::TargsBasedOnDistr]->isEnabled());
    WhenShown<TISEdFacilDistrForm>([](TISEdFacilDistrForm& e) {
      e.Model().Sheet.GBSetNumberRC(1, 1, 10);
      e.OkBtn->click();
    });
    hub.Buttons[TISEditForm::FacilityBaseline]->click();
    WhenShown<TISEdTargBsdPopForm>([f](TISEdTargBsdPopForm& e) {
      EXPECT_FALSE(e.RegionTabSet->isVisible());
      e.Pages->RequestPage(1);
      GB_TADVGrid& built = e.Model().BuiltPerYrSheet();
      EXPECT_EQ(built.GBReturnNumberRC(1, 1), 10);
      for (int t = f + 1; t <= GetOQFinalYrHealthSysIndex(1); ++t) built.GBSetNumberRC(1, t - f + 2, 2);
      built.ReCalcGrid();
      e.OkBtn->click();
    });
    hub.Buttons[TISEditForm::TargsBasedOnPop]->click();
    hub.CloseBtn->click();
  });
  form.MenuAction(M::ISEdit)->trigger();
  EXPECT_EQ(GetISFacilityMethod(1), 1);
  EXPECT_EQ(GetISNumFacilCountry(1, 1), 10);
  EXPECT_EQ(GetISFacilBuiltPerYrCountry(1, 1, f + 1), 2);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetISProjectionValid(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Display > Infrastructure > total facilities: the base year 10, then 2 more a year.
  QAction* total = DisplayItem(form.Menu(M::ISDisplay), 1);
  ASSERT_NE(total, nullptr);
  {
    ModalAnswer<TISCnForm> answer([](TISCnForm& c) {
      c.IntervalRadioGroup()->button(0)->click();  // every year
      return true;
    });
    total->trigger();
    EXPECT_EQ(answer.configured, 1);
  }
  auto* page = dynamic_cast<TISDispForm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  const GridData& grid = page->TabSheet()->Data();
  EXPECT_EQ(grid.Cell(2, 0), GetOQFacilityTypeName(1, 1));
  EXPECT_DOUBLE_EQ(grid.Float(2, 1), 10);
  EXPECT_DOUBLE_EQ(grid.Float(2, 3), 14);
  EXPECT_TRUE(GetISProjectionValid(1));
}

}  // namespace
