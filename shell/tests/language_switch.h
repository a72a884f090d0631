#pragma once
// Switches the running program to another language as the options' OK does: the dictionary, the main menu
// and every module's menus; or as the planner does it, through Options > Environment.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QPushButton>

#include "framework/settings.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/tests/modal_helpers.h"

namespace shelltest {

inline bool SwitchLanguage(TMainForm& form, int language) {
  SetGBLanguage(language);
  return form.TakeLanguage();
}

// Options > Environment as a planner: the language's item, then OK.
inline void ChooseLanguage(TMainForm& form, int language) {
  shelltest::WhenShown<TOptionsForm>([language](TOptionsForm& options) {
    QAbstractButton* item = options.LangButtons->button(language - 1);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << language;
    item->click();
    options.OkBtn->click();
  });
  form.MenuAction(TMenuId::Environment)->trigger();
}

}  // namespace shelltest
