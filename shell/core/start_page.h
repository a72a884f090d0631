#pragma once
// What the start page, the splash and the small projection dialogs show, decided without widgets.

#include <string>
#include <vector>

// One row of the start page's recent list.
struct TRecentRow {
  std::string BaseName;  // RecentBaseName of the file
  std::string Title;
  std::string FName;  // full file name: the row's hint
};

// The recent entries 1.., stopping at the first empty one.
std::vector<TRecentRow> StartPageRows();
// A file name without its folder, cut before its first "."; empty when it has no ".".
std::string RecentBaseName(const std::string& FName);

// The splash's version line: text 1448, a blank and the program version.
std::string SplashVersionText();
constexpr const char* GB_ProgramVersion = "3.56";
// How long the splash stays, in milliseconds.
constexpr int GB_SplashMilliseconds = 3000;

// The title dialog's closing check: an empty title is refused with message 1372 (caption 1360).
bool AcceptProjectionTitle(const std::string& Title);
