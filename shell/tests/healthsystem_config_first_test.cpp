// The health-system modules before the core's configuration is entered, through the real main window,
// offscreen: every module's editor and its displays say that the configuration comes first, as information
// (the planner has not taken that step yet; nothing is wrong), with the texts they had.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"

namespace {

using M = TMenuId;

// The first item of a Display submenu (or of one of its groups) that opens a display.
QAction* FirstDisplayItem(QMenu* menu) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) {
      if (QAction* in = FirstDisplayItem(sub)) return in;
      continue;
    }
    if (a->data().toInt() != 0) return a;
  }
  return nullptr;
}

class HealthSystemConfigFirstTest : public DisplayShellTest {};

TEST_F(HealthSystemConfigFirstTest, EditorsAndDisplaysAskForTheCoresConfigurationAsInformation) {
  const std::string pjn = MakeProjection(
      "Config", 2001,
      {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModHumanResources, GB_ModBottleneck,
       GB_ModInterventionCosting, GB_ModInfrastructure, GB_ModFiscalSpace},
      2020, 2040, [] { SetOQEnteredOXAConfig(1, false); }, false);
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_FALSE(GetOQEnteredOXAConfig(1));
  const std::string display = GetStr(2969) + " " + GetGBPrjName(1) + ".";
  const struct {
    const char* module;
    M edit, displays;
  } cases[] = {{"intervention costing", M::ICEdit, M::ICDisplay},
               {"human resources", M::HREdit, M::HRDisplay},
               {"bottleneck analysis", M::BAEdit, M::BADisplay},
               {"infrastructure", M::ISEdit, M::ISDisplay},
               {"fiscal space", M::FsEdit, M::FSDisplay}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    QAction* edit = form.MenuAction(c.edit);
    ASSERT_TRUE(edit && edit->isEnabled());
    QAction* item = FirstDisplayItem(form.Menu(c.displays));
    ASSERT_NE(item, nullptr);
    for (const auto& [action, text] : {std::make_pair(edit, GetStr(2968)), std::make_pair(item, display)}) {
      presenter.Expect(text, GB_ButtonFirst, false, GetStr(1494));
      action->trigger();
      ASSERT_TRUE(presenter.Satisfied()) << presenter.Report();
      EXPECT_EQ(presenter.Shown().back().Icon, GB_TDialogIcon::Information);
    }
  }
  EXPECT_FALSE(IsProjectionChanged(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
