#pragma once
// What the current language changes in the look of the whole program besides its texts: an Arabic
// dictionary lays every window out right to left (menus, dialogs, sheets mirrored), the others left to
// right. Numbers keep their own direction wherever they are painted.

#include <string>

namespace plat::qt {

// True for a language whose script runs right to left (Arabic, 3).
bool LanguageRunsRightToLeft(int language);
// Sets the application's layout direction for the current language (GetGBLanguage; left to right when no
// settings object exists). Windows that exist follow at once.
void ApplyLanguageDirection();
// Loads the dictionary of the current language from the program folder (LoadStrFile; the result is not
// tested, a missing dictionary leaves every text empty), applies the language's direction and puts Qt's own
// dialogs (file dialog, standard buttons) into that language where Qt has its translation. Start-up,
// the options' OK and the look programs load the texts through it.
bool LoadLanguageTexts();

}  // namespace plat::qt
