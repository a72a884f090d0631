#pragma once
// Switches the running program to another language as the options' OK does: the dictionary, the main menu
// and every module's menus.

#include "framework/settings.h"
#include "shell/main_form.h"

namespace shelltest {

inline bool SwitchLanguage(TMainForm& form, int language) {
  SetGBLanguage(language);
  return form.TakeLanguage();
}

}  // namespace shelltest
