#pragma once
// Switches the running program to another language as the options' OK does: the dictionary, the main menu
// and every module's menus; and reads a language's text from its dictionary file.

#include <fstream>
#include <sstream>
#include <string>

#include "framework/settings.h"
#include "shell/main_form.h"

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

}  // namespace shelltest
