#include "ui/language_look.h"

#include <QApplication>

#include "framework/language.h"
#include "framework/settings.h"

namespace plat::qt {

bool LanguageRunsRightToLeft(int language) {
  return language == 3;
}

void ApplyLanguageDirection() {
  const bool rtl = GBVariablesExist() && LanguageRunsRightToLeft(GetGBLanguage());
  QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

bool LoadLanguageTexts() {
  const bool loaded = LoadStrFile(GetAppPath() + GetGBLanguageFName(GetGBLanguage()));
  ApplyLanguageDirection();
  return loaded;
}

}  // namespace plat::qt
