/*
 * Packs an open projection's files into a ZIP archive, and unpacks such an archive to open its
 * projection. Export builds a numbered list of names, resolves each against the projection's
 * folder, drops missing and repeated ones and writes the rest. Import looks for a projection file
 * before it extracts anything, leaves the overwrite and size questions to two callbacks, and reads
 * the projection only when extraction was neither refused nor stopped. Both report to the user by
 * message box, not by return value.
 */
#include "shell/core/projection_archive.h"

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/zip_archive.h"

namespace {

constexpr int kProjectionEntry = 23;
constexpr int kCompanionEntry = 24;

// The file as it lies on disk (letter case found), or the name as given when there is none.
std::string OnDisk(const std::string& name) {
  return plat::ResolvePath(name);
}

void ShowError(const std::string& text) {
  GBMessageDlg(text, GetStr(1360), GB_mkOk);
}

// "12 files, 3.4 MB": how much an archive expands to.
std::string ArchiveSizeText(uint64_t entries, uint64_t bytes) {
  return std::to_string(entries) + " " + GetStr(4889) + ", " +
         plat::FormatFixed(static_cast<long double>(bytes) / (1024.0L * 1024.0L), 0, 1) + " MB";
}

// Restores the status text and clears the progress however the import ends.
struct TStatusRestore {
  // Taken when the object is built, so it must be created before the status text is changed.
  std::string saved = GetStatusBarText();
  ~TStatusRestore() {
    SetStatusBarProgress(0);
    SetStatusBarText(saved);
  }
};

}  // namespace

std::string ArchiveFileFilter() {
  return GetStr(1808) + " (*.ZIP)|*.ZIP|";
}

std::string ReadUAPrevalenceFile(const std::string& UAFile) {
  // A read error is swallowed and gives the same empty answer as a missing marker, so the export
  // goes on without a prevalence file.
  try {
    plat::TextReader reader(OnDisk(UAFile));
    while (!reader.Eof()) {
      if (reader.ReadLine() == "Prevalence File") return reader.Eof() ? std::string() : reader.ReadLine();
    }
  } catch (const plat::EError&) {
  }
  return {};
}

plat::Array<std::string> BuildExportList(int p) {
  plat::Array<std::string> list(1, GB_ExportListSize);
  // The module id is the index, so an inactive module leaves its slot empty and the others keep
  // their places.
  for (int m = 1; m <= GB_MaxModules; ++m) {
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status == 1) list[m] = rec.FName;
  }
  GB_TPrjFileRec prj;
  GetGBPrjFile(p, prj);
  const std::string& F = prj.FName;
  list[kProjectionEntry] = F;
  list[kCompanionEntry] = plat::ChangeFileExt(F, ".QMP");
  const std::string ua = plat::ChangeFileExt(F, ".UA");
  // The test goes through OnDisk because the letter case on disk may differ from ".UA". The list
  // keeps the derived name, which the export resolves again.
  if (plat::FileExists(OnDisk(ua))) {
    list[25] = ua;
    list[26] = plat::ChangeFileExt(F, ".UAC");
    list[27] = ReadUAPrevalenceFile(ua);
  }
  const std::string ici = plat::ChangeFileExt(F, ".ICI");
  if (plat::FileExists(OnDisk(ici))) list[28] = ici;
  return list;
}

void ExportProjection() {
  int p = 0;
  if (!SelectProjection(false, p)) return;
  const plat::Array<std::string> list = BuildExportList(p);
  const std::string& F = list[kProjectionEntry];
  // Only a suggestion for the dialog: "/data/Kenya.PJN" becomes "Kenya.ZIP".
  std::string archive = CutChars(plat::ChangeFileExt(plat::ExtractFileName(F), ".ZIP"), 255);
  if (!GBSaveFileDlg(ArchiveFileFilter(), "ZIP", GetGBPrjDir(), ofOverwritePrompt | ofHideReadOnly, archive))
    return;
  archive = CutChars(archive, 255);

  // Module files are named relative to the projection file, so they lie in its folder; a relative
  // prevalence file name is taken from there too.
  const std::string folder = plat::ExtractFilePath(F);
  std::vector<std::string> missing;
  std::set<std::string> names;
  std::vector<std::pair<std::string, std::string>> files;  // path, entry name
  for (int n = 1; n <= GB_ExportListSize; ++n) {
    if (list[n].empty()) continue;
    const std::string path = plat::ResolvePath(list[n], folder);
    if (!plat::FileExists(path)) {
      if (n != kCompanionEntry) missing.push_back(list[n]);
      continue;
    }
    const std::string entry = plat::ExtractFileName(path);
    // Entries carry no folder, so names are compared without regard to case: of "a/Data.X" and
    // "b/DATA.X" only the one listed first is packed.
    if (!names.insert(plat::UpperCase(entry)).second) continue;  // one entry per name
    files.emplace_back(path, entry);
  }
  // With nothing found no archive is created, but the missing files are still named below.
  if (!files.empty()) {
    plat::ZipWriter writer(archive);
    for (const auto& [path, entry] : files) writer.AddFile(path, entry);
    writer.Commit();
  }
  if (!missing.empty()) {
    std::string text = GetStr(3960);
    for (const std::string& m : missing) text += "\n" + m;
    GBMessageDlg(text, GetStr(1494), GB_mkOk);
  }
}

void ImportProjection() {
  // Declared first, so each return below restores the status bar.
  const TStatusRestore restore;
  if (GetGBFinalProj() >= GB_MaxProjections) {
    ShowError(GetStr(1366));
    return;
  }
  std::string file;
  if (!GBOpenFileDlg(ArchiveFileFilter(), "ZIP", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist, file))
    return;
  // Held outside the try block because the extraction needs the open reader, and pjn is still read
  // after it.
  std::unique_ptr<plat::ZipReader> reader;
  try {
    reader = std::make_unique<plat::ZipReader>(file);
  } catch (const plat::EInOutError&) {
    ShowError(GetStr(483));
    return;
  }
  // Searched before extraction, so an archive without a projection file leaves the disk untouched.
  const plat::ZipEntry* pjn = reader->FindFirst("*.PJN");
  if (pjn == nullptr) {
    ShowError(GetStr(2440));
    return;
  }
  SetStatusBarText(GetStr(1820));
  SetStatusBarProgress(99);
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  // The path is made absolute and its dots are folded away: "/a/b/../x.zip" gives the folder
  // "/a/". If that fails, the name is used as given. The entry name is appended directly later, so
  // the trailing separator is needed.
  const std::string base = plat::ExtractFilePath(ec ? file : full.lexically_normal().string());
  plat::ZipExtractResult r;
  try {
    r = plat::ExtractZipSafely(
        *reader, base,
        [](const std::string& path) {
          // Yes replaces this file, No keeps the one on disk and goes on, and any other answer
          // stops the import.
          switch (GBMessageDlg(path + " " + GetStr(1362), GetStr(1576), GB_mkYesNoCancel)) {
            case GB_mrYes:
              return plat::ZipOverwrite::Replace;
            case GB_mrNo:
              return plat::ZipOverwrite::Keep;
            default:
              return plat::ZipOverwrite::Stop;
          }
        },
        [](uint64_t entries, uint64_t bytes) {
          return GBMessageDlg(GetStr(4885) + " " + ArchiveSizeText(entries, bytes), GetStr(1576),
                              GB_mkYesNo) == GB_mrYes;
        });
  } catch (const std::exception& e) {
    // The disk failed while the checked files were put in place.
    ShowError(GetStr(4888) + " " + e.what());
    return;
  }
  if (r.Refused) {
    switch (r.Why) {
      case plat::ZipRefusal::UnsafeEntry:
        ShowError(GetStr(3961) + "\n" + r.RefusedEntry);
        break;
      case plat::ZipRefusal::TooLarge:
        // Declined by the user, or beyond what any projection archive holds: said only in the latter case.
        if (r.Entries > plat::ZipExtractLimits{}.MaxEntries || r.Bytes > plat::ZipExtractLimits{}.MaxBytes)
          ShowError(GetStr(4884) + " " + ArchiveSizeText(r.Entries, r.Bytes));
        break;
      case plat::ZipRefusal::NoSpace:
        ShowError(GetStr(4887) + " " + ArchiveSizeText(r.Entries, r.Bytes));
        break;
      default:
        ShowError(GetStr(4886) + "\n" + r.RefusedEntry);
        break;
    }
    return;
  }
  // The user stopped at an overwrite question, so no projection is opened and no message is
  // needed.
  if (r.Stopped) return;
  std::string name = pjn->Name;
  // Entry names may use backslashes, which are not separators on Linux: "sub\A.PJN" must become
  // "sub/A.PJN" to match the extracted file.
  for (char& c : name)
    if (c == '\\') c = '/';
  ReadProjectionFile(base + name);
  SetGBPrjDir(base);
  UpdatePrjStatusPanel();
}
