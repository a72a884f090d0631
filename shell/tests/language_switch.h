#pragma once
// Switches the running program to another language as the options' OK does: the dictionary, the main menu
// and every module's menus.

#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "shell/main_form.h"
#include "ui/language_look.h"

namespace shelltest {

inline bool SwitchLanguage(TMainForm& form, int language) {
  SetGBLanguage(language);
  FreeStrFile();
  if (!plat::qt::LoadLanguageTexts()) return false;
  form.SetMenus();
  NotifyLanguageChanged();
  return true;
}

}  // namespace shelltest
