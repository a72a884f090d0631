#include "ui/language_look.h"

#include <QApplication>

#include "framework/language.h"
#include "framework/settings.h"

namespace plat::qt {

void ApplyLanguageDirection() {
  const bool rtl = GBVariablesExist() && LangRightToLeft(GetGBLanguage());
  QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

bool LoadLanguageTexts() {
  const bool loaded = LoadStrFile(GetAppPath() + GetGBLanguageFName(GetGBLanguage()));
  ApplyLanguageDirection();
  return loaded;
}

}  // namespace plat::qt
