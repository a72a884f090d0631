#include "framework/projection_copy.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "platform/core/paths.h"

namespace {

// A new folder of our own under the system's temporary folder (named in `where`); empty when none could be
// made.
std::string MakePrivateFolder(std::string& where) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::string pattern = (base / "halvorin-copy-XXXXXX").string();
  where = pattern;
  if (!mkdtemp(pattern.data())) return {};
  return plat::IncludeTrailingPathDelimiter(pattern);
}

}  // namespace

GB_TProjectionCopy::~GB_TProjectionCopy() {
  try {
    Close();
  } catch (...) {
  }
}

int GB_TProjectionCopy::Slot() const {
  if (pjn_.empty()) return 0;
  for (int q = GetGBFinalProj(); q >= 1; --q) {
    GB_TPrjFileRec rec;
    GetGBPrjFile(q, rec);
    if (rec.FName == pjn_) return q;
  }
  return 0;
}

int GB_TProjectionCopy::Open(int p, const std::string& Title, const std::string& FileBase) {
  Close();
  if (p < 1 || p > GetGBFinalProj() || GetGBFinalProj() >= GB_MaxProjections) return 0;
  std::string where;
  folder_ = MakePrivateFolder(where);
  if (folder_.empty()) {
    GBMessageDlg(GetStr(1381) + " " + where, GetStr(1360), GB_mkOk);
    return 0;
  }
  const std::string base = plat::IsPlainFileName(FileBase) ? FileBase : GetGBPrjBaseName(p);
  const std::string pjn = folder_ + base + ".PJN";

  // What writing the copy changes in the projection and is put back: its changed state (each module clears
  // its own flag when it writes) and the recent list (opening the copy would put it there).
  const bool changed = IsProjectionChanged(p);
  std::vector<GB_TPrjFileRec> history(GB_NumHistory + 1);
  for (int n = 1; n <= GB_NumHistory; ++n) GetGBPrjHistory(n, history[static_cast<size_t>(n)]);
  struct Restore {
    int p;
    bool changed;
    const std::vector<GB_TPrjFileRec>& history;
    ~Restore() {
      try {
        if (changed && p <= GetGBFinalProj()) SetGBDataChanged(p, true);
        for (int n = 1; n <= GB_NumHistory; ++n) SetGBPrjHistory(n, history[static_cast<size_t>(n)]);
      } catch (...) {
      }
    }
  } restore{p, changed, history};

  GB_TModFileList files;
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (!IsModuleActive(p, m)) continue;
    const std::string name = plat::ChangeFileExt(pjn, GetModuleFileExt(m));
    if (!WriteModuleDataFile(p, m, name)) {  // the user has been told why
      RemoveFolder();
      return 0;
    }
    files[m] = GB_TModFileRec{name, false};
  }

  const int before = GetGBFinalProj();
  // The copy is no projection of the user's: what shows their projections neither shows it nor follows it.
  SetGBProjectionHidden(before + 1, true);
  bool failed = true;
  try {
    BuildProjection(files, Title, pjn, failed, 0);
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    failed = true;
  }
  if (failed || GetGBFinalProj() != before + 1) {
    SetGBProjectionHidden(before + 1, false);
    RemoveFolder();
    return 0;
  }
  pjn_ = pjn;
  return GetGBFinalProj();
}

void GB_TProjectionCopy::Close() {
  const int q = Slot();
  pjn_.clear();
  if (q != 0) CloseProjection(q);
  RemoveFolder();
}

void GB_TProjectionCopy::RemoveFolder() {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
  folder_.clear();
}
