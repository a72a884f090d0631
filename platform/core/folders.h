#pragma once
// The three folders the program lives by. Each can be overridden by an environment variable, which the
// tests always do, so a test never touches the real home folder:
//   HALVORIN_PROGRAM_DIR    the program folder (default: the folder of the executable)
//   HALVORIN_SETTINGS_DIR   the settings folder (default: "Brennox Institute/Halvorin/" in the per-user
//                           application-data folder, $XDG_CONFIG_HOME or ~/.config)
//   HALVORIN_DOCUMENTS_DIR  the user's documents folder (default: $XDG_DOCUMENTS_DIR or ~/Documents)
// Every folder is answered with a trailing "/".

#include <string>

namespace plat {

std::string ProgramFolder();
// The folder of HALVORIN.INI and the user's copies of program files; empty when unknown.
std::string SettingsFolder();
// The documents folder; empty when unknown.
std::string DocumentsFolder();

}  // namespace plat
