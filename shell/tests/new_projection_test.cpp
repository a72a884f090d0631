// File > New as a planner makes a projection of a country from the country tables, in the real main window
// offscreen: Guadeloupe, which the family-planning table lacks, with every module the manager offers. The
// planner is told once that family planning goes without the table's figures and where its inputs are
// entered, and the projection is made with family planning in it.

#include <QCheckBox>

#include "framework/presenters.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "shell/main_form.h"
#include "shell/tests/country_projection.h"

namespace {

using M = TMenuId;

class NewProjectionTest : public DisplayShellTest {};

TEST_F(NewProjectionTest, ACountryWithoutFamilyPlanningFiguresIsSaidSoOnce) {
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  const std::string pjn = dir.Str() + "Guadeloupe.PJN";
  bool shown = false;
  WhenModalOf<TPrjMngForm>([&](TPrjMngForm& manager) {
    shown = true;
    shelltest::FillInCountryProjection(manager, presenter, "Guadeloupe", pjn, "Guadeloupe", [&] {
      manager.FirstYrEd->setText("2020");
      emit manager.FirstYrEd->textEdited("2020");
      manager.FinalYrEd->setText("2040");
      emit manager.FinalYrEd->textEdited("2040");
      for (const auto& [m, box] : manager.Checkbox)
        if (box->isEnabled() && !box->isChecked()) box->click();
      ASSERT_TRUE(manager.Checkbox.at(GB_ModFamilyPlanning)->isChecked());
    });
    presenter.Expect("Guadeloupe " + GetStr(1810) + " " + GetModuleName(GB_ModFamilyPlanning) + ".",
                     GB_ButtonFirst, false, GetStr(1576));
    manager.OkBtn->click();
  });
  form.MenuAction(M::NewPrj)->trigger();
  ASSERT_TRUE(shown);
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_TRUE(IsModuleActive(1, GB_ModFamilyPlanning));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  presenter.Expect(GetStr(1368), GB_ButtonSecond);  // not saved
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
}

}  // namespace
