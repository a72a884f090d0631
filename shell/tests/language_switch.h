#pragma once
// Switches the running program to another language as the options' OK does: the dictionary, the main menu
// and every module's menus; or as the planner does it, through Options > Environment; and reads a language's
// text from its dictionary file.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QPushButton>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/settings.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/tests/modal_helpers.h"

namespace shelltest {

// Text n of the dictionary of `language` in the program folder, read from the file itself rather than through
// the loaded table, so that a window still showing another language cannot pass for this one.
inline std::string DictionaryText(int language, int n) {
  std::ifstream in(GetAppPath() + GetGBLanguageFName(language), std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = whole.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::istringstream lines(text);
  std::string line;
  for (int k = 0; std::getline(lines, line); ++k) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (k == n) return line;
  }
  return {};
}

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
