#include "ui/language_look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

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

namespace {

const char* QtCatalogOf(int language) {
  // Qt ships no European Portuguese catalogue of its own dialogs; the Brazilian one reads well enough.
  static const char* const kCatalogs[] = {"", "fr", "ar", "es", "ru", "pt_BR", "zh_CN"};
  return language >= 2 && language <= 7 ? kCatalogs[language - 1] : "";
}

void ApplyQtDialogLanguage() {
  // Qt's own dialogs and buttons (the file dialog above all) speak the chosen language too, from the
  // translations Qt installs; English, or a missing catalogue, leaves them as Qt writes them.
  static std::unique_ptr<QTranslator> current;
  if (current) {
    QCoreApplication::removeTranslator(current.get());
    current.reset();
  }
  const std::string catalog = GBVariablesExist() ? QtCatalogOf(GetGBLanguage()) : "";
  if (catalog.empty() || QCoreApplication::instance() == nullptr) return;
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(catalog.c_str()),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator.get()))
    current = std::move(translator);
}

}  // namespace

bool LoadLanguageTexts() {
  const bool loaded = LoadStrFile(GetAppPath() + GetGBLanguageFName(GetGBLanguage()));
  ApplyLanguageDirection();
  ApplyQtDialogLanguage();
  return loaded;
}

}  // namespace plat::qt
