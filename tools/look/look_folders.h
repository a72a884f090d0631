#pragma once
// The start of the tools' look programs: the shipped program folder with temporary documents, and the
// settings folder of HALVORIN_SETTINGS_DIR when it is set (a temporary one otherwise), so that the
// HALVORIN.INI there chooses the language the pictures are taken in.

#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "testsupport/folders.h"
#include "ui/language_look.h"

namespace toolslook {

class TLookFolders {
public:
  TLookFolders() : settings_(Env("HALVORIN_SETTINGS_DIR")), folders_(testsupport::ShippedProgramFolder()) {
    if (!settings_.empty()) ::setenv("HALVORIN_SETTINGS_DIR", settings_.c_str(), 1);
  }
  std::string DocumentsDir() const { return folders_.DocumentsDir(); }

private:
  static std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
  }
  std::string settings_;
  testsupport::ScopedProgramFolders folders_;
};

// Loads the dictionary of the settings' language (call once the settings exist).
inline void LoadTexts() {
  plat::qt::LoadLanguageTexts();
}

// The folders, the settings and the texts of the settings' language, for the lifetime of the object.
class TLookSession {
public:
  TLookSession() {
    CreateGBVariables();
    LoadTexts();
  }
  ~TLookSession() {
    FreeGBVariables();
    FreeStrFile();
  }
  TLookSession(const TLookSession&) = delete;
  TLookSession& operator=(const TLookSession&) = delete;
  std::string DocumentsDir() const { return folders_.DocumentsDir(); }

private:
  TLookFolders folders_;
};

}  // namespace toolslook
