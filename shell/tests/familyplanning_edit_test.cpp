// The path a planner takes to the family-planning inputs, offscreen in the real main window: open a
// calculated projection of a model country with family planning, Edit > Family planning, the method data
// editor, a changed method-mix cell and OK: the data are changed, the projection too, the results invalid,
// and a recalculation gives other users. A change left with Cancel and Yes changes nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "testsupport/test_env.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

// Types text into cell (r, c) of a view, leaving its editor open.
void Type(plat::qt::GridView& view, int r, int c, const QString& text) {
  const QModelIndex index = view.model()->index(r, c);
  view.setCurrentIndex(index);
  view.edit(index);
  auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
}

class FamilyPlanningEditTest : public ::testing::Test {
protected:
  FamilyPlanningEditTest() {
    TestApplication();
    TSplashForm::Milliseconds() = 20;
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n");
  }
  ~FamilyPlanningEditTest() override { ClearModuleHandlers(); }

  // A projection of a model country with family planning from the shipped tables, 2020 to 2040, calculated
  // and saved, before the window starts.
  std::string MakeCalculatedProjection(const std::string& base) {
    const std::string pjn = dir.Str() + base + ".PJN";
    GB_TScopedVariables vars;
    LoadStrFile(GetAppPath() + "ENGLISH.DCT");
    InstallModuleTable();
    EXPECT_TRUE(InitAllModules());
    SetGBFirstYear(2020);
    SetGBFinalYear(2040);
    TWzformFields fields;
    fields.BaseYear = 2020;
    fields.NumYears = 21;
    fields.NewPrj = true;
    fields.TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning};
    TWzformModel setup(0);
    setup.Activate(fields);
    const auto it = std::find(setup.Items.begin(), setup.Items.end(), "Model country A (high fertility)");
    EXPECT_NE(it, setup.Items.end());
    setup.SelectCountry(static_cast<int>(it - setup.Items.begin()));
    setup.Accept(fields);
    SetGBTarnquilData(GB_TTarnquilData{fields.countryCode, fields.TFRProj, fields.LEProj, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {dir.Str() + base + ".QM", true};
    modules[GB_ModFamilyPlanning] = {dir.Str() + base + ".VK4", true};
    bool failed = true;
    BuildProjection(modules, base + " title", pjn, failed, 0);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(VKCalcDriver(true, 0));
    EXPECT_TRUE(SaveProjection(1));
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    FreeStrFile();
    return pjn;
  }

  // The build's program folder: dictionary, demography tables and the country tables.
  testsupport::ScopedProgramFolders folders{testsupport::ShippedProgramFolder()};
  testsupport::TempDir dir;
};

TEST_F(FamilyPlanningEditTest, AChangedMethodMixReachesTheProjectionAndCancelChangesNothing) {
  const std::string pjn = MakeCalculatedProjection("Model");
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(VKDataPresent(1));
  ASSERT_TRUE(VKData(1).ProjectionValid);
  ASSERT_FALSE(IsProjectionChanged(1));
  ASSERT_TRUE(form.MenuAction(M::VKEdit)->isEnabled());
  const std::vector<int> methods = [] {
    std::vector<int> m;
    for (int i = 1; i <= 14; ++i)
      if (VKData(1).Methods[i]) m.push_back(i);
    return m;
  }();
  ASSERT_GE(methods.size(), 2u);
  const int first = methods[0];
  const float usersBefore = VKData(1).Users(0, first, 0, 2);
  // The slice the method mix shows (all ages, or the first age group; all women, or spacing) and the value
  // typed into the first method's second year.
  int age = -1;
  int need = -1;
  double typed = 0;

  // Edit > Family planning: the launcher; its method data editor; the method mix of the second year.
  bool launched = false;
  WhenShown<TVKEditFm>([&](TVKEditFm& launcher) {
    launched = true;
    EXPECT_EQ(launcher.FProj, 1);
    EXPECT_TRUE(launcher.VkDataBtn->isEnabled());
    EXPECT_FALSE(launcher.ECBtn->isEnabled());
    WhenShown<TVkedVkForm>([&](TVkedVkForm& editor) {
      ASSERT_TRUE(editor.PageControl1->RequestPage(TVkedVkModel::pgMethMix));
      plat::qt::GridView* view = editor.ViewOf(editor.Model().MethMixSheet);
      ASSERT_NE(view, nullptr);
      const VK_TMethMixSheet& mix = editor.Model().MethMixSheet;
      age = mix.CurAge;
      need = mix.CurNeed;
      const double before = mix.GBReturnNumberRC(1, 2);
      typed = before > 50 ? std::floor(before) - 10 : std::floor(before) + 10;
      Type(*view, 1, 2, QString::number(typed));
      editor.OkBtn->click();
    });
    launcher.VkDataBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::VKEdit)->trigger();
  ASSERT_TRUE(launched);
  ASSERT_GE(age, 0);
  EXPECT_FLOAT_EQ(VKData(1).MethodMix(age, first, need, 2), static_cast<float>(typed));
  EXPECT_TRUE(VKData(1).DataChanged);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(VKData(1).ProjectionValid);
  ASSERT_TRUE(VKCalcDriver(false, 0));
  EXPECT_NE(VKData(1).Users(0, first, 0, 2), usersBefore);

  // A change left with Cancel, confirmed: nothing reaches the data, the results stay valid.
  ASSERT_TRUE(VKData(1).ProjectionValid);
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(583));
  WhenShown<TVKEditFm>([&](TVKEditFm& launcher) {
    WhenShown<TVkedVkForm>([&](TVkedVkForm& editor) {
      ASSERT_TRUE(editor.PageControl1->RequestPage(TVkedVkModel::pgMethMix));
      // A value other than the one stored: Cancel asks only about a change.
      Type(*editor.ViewOf(editor.Model().MethMixSheet), 1, 2, QString::number(typed + 1));
      editor.CancelBtn->click();
    });
    launcher.VkDataBtn->click();
    launcher.CloseBtn->click();
  });
  form.MenuAction(M::VKEdit)->trigger();
  EXPECT_FLOAT_EQ(VKData(1).MethodMix(age, first, need, 2), static_cast<float>(typed));
  EXPECT_TRUE(VKData(1).ProjectionValid);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Closing asks to save the changed projection: No.
  presenter.Expect(GetStr(1368), GB_ButtonSecond);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(form.close());
}

}  // namespace
