/*
 * Turns the project history, the numbered texts and the program version into the rows and the line
 * that the start page and the splash show, and refuses an empty projection title with a message.
 */
#include "shell/core/start_page.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "platform/core/paths.h"

std::string RecentBaseName(const std::string& FName) {
  const std::string name = plat::ExtractFileName(FName);
  // The first dot cuts, not the last: "Plan.v2.prj" gives "Plan", and ".prj" gives an empty name.
  const size_t dot = name.find('.');
  // A name without any "." shows nothing, as the list always has.
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::vector<TRecentRow> StartPageRows() {
  std::vector<TRecentRow> rows;
  for (int n = 1; n <= GB_NumHistory; ++n) {
    GB_TPrjFileRec rec;
    GetGBPrjHistory(n, rec);
    if (rec.FName.empty()) break;
    rows.push_back({RecentBaseName(rec.FName), rec.Name, rec.FName});
  }
  return rows;
}

std::string SplashVersionText() {
  return GetStr(1448) + " " + GB_ProgramVersion;
}

bool AcceptProjectionTitle(const std::string& Title) {
  if (!Title.empty()) return true;
  GBMessageDlg(GetStr(1372), GetStr(1360), GB_mkOk);
  return false;
}
