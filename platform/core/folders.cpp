/*
 * Works out each folder from environment variables in order of preference, the program's own
 * override first, and adds the closing slash. Nothing is cached or created here, so a changed
 * variable shows at the next call.
 */
#include "platform/core/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace plat {

namespace {
std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty text counts as not set, so the next choice is tried.
  return v && *v ? std::string(v) : std::string();
}

std::string Home() {
  return Env("HOME");
}
}  // namespace

std::string ProgramFolder() {
  if (auto v = Env("HALVORIN_PROGRAM_DIR"); !v.empty()) return WithSlash(v);
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return WithSlash(std::filesystem::current_path().string());
  return WithSlash(exe.parent_path().string());
}

std::string SettingsFolder() {
  if (auto v = Env("HALVORIN_SETTINGS_DIR"); !v.empty()) return WithSlash(v);
  std::string appData;
  if (auto v = Env("XDG_CONFIG_HOME"); !v.empty())
    appData = WithSlash(v);
  else if (auto h = Home(); !h.empty())
    appData = WithSlash(h + "/.config");
  // With neither variable set the answer stays empty; appending the rest would give a path
  // relative to the current folder.
  if (appData.empty()) return {};
  return appData + "Brennox Institute/Halvorin/";
}

std::string DocumentsFolder() {
  if (auto v = Env("HALVORIN_DOCUMENTS_DIR"); !v.empty()) return WithSlash(v);
  if (auto v = Env("XDG_DOCUMENTS_DIR"); !v.empty()) return WithSlash(v);
  if (auto h = Home(); !h.empty()) return WithSlash(h + "/Documents");
  return {};
}

}  // namespace plat
