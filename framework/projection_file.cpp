#include "framework/projection_file.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr size_t kShortString = plat::ShortStringChars;
// The number of module ids that name a module.
int ModuleCount() {
  int n = 0;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (IsGBModuleId(m)) ++n;
  return n;
}
constexpr uintmax_t kMaxProjectionFileBytes = 64 * 1024;

GB_TSharedYearsSource& SharedYearsSource() {
  static GB_TSharedYearsSource source;
  return source;
}

// The modules with Status 1 in slot p.
GB_TModSet ActiveModules(int p) {
  GB_TModSet set;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (IsModuleActive(p, m)) set.Include(m);
  return set;
}

void EmptySlotModules(int p) {
  for (int m = 1; m <= GB_MaxModules; ++m) SetGBModRec(p, m, GB_TModRec{});
}

void ShowError(const std::string& text) {
  GBMessageDlg(text, GetStr(1360), 0);
}

void ShowWarning(const std::string& text) {
  GBMessageDlg(text, GetStr(1576), 0);
}

// The check lines: "0 CRC-32 <module id> <size>-<CRC-32>", one for every module file written with the
// projection file (plat::FingerprintOf). Readers that know nothing of them pass them over (a line with module
// id 0 names no module), so the file stays one that every reader of projection files reads.
constexpr const char* kCheckKey = "CRC-32";

// The fingerprints of a projection file's module files, by module id.
using TFingerprints = std::map<int, std::string>;

// Reads the text of a check line after its id 0 ("CRC-32 <id> <fingerprint>"); false when it is not one.
bool ParseCheckLine(const std::string& rest, int& module, std::string& digest) {
  std::vector<std::string> words;
  std::string word;
  for (char c : rest + ' ') {
    if (c != ' ' && c != '\t') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (words.size() != 3 || words[0] != kCheckKey || !plat::IsFingerprint(words[2])) return false;
  int id = 0;
  for (char c : words[1]) {
    if (!std::isdigit(static_cast<unsigned char>(c)) || id > GB_MaxModules) return false;
    id = id * 10 + (c - '0');
  }
  if (id > GB_MaxModules || !IsGBModuleId(id)) return false;
  for (char& c : words[2]) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  module = id;
  digest = words[2];
  return true;
}

// The stem of a file name: without folder and extension, in upper case (names are compared as the file
// system of the design compares them).
std::string UpperStem(const std::string& path) {
  return plat::UpperCase(plat::ChangeFileExt(plat::ExtractFileName(path), ""));
}

// The extensions of the files a save of a projection writes: the projection file, every module's data file
// and the companions saved beside them (the demography's population file, intervention costing's
// ingredient file, the uncertainty analysis's side files).
bool IsProjectionFileExt(const std::string& path) {
  const std::string ext = plat::UpperCase(plat::ExtractFileExt(path));
  if (ext == ".PJN" || ext == ".QMP" || ext == ".ICI" || ext == ".UA" || ext == ".UAC") return true;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (!GetModuleFileExt(m).empty() && plat::UpperCase(GetModuleFileExt(m)) == ext) return true;
  return false;
}

// Removes what saves of this projection left when they died half-way: temporary files beside the projection
// file and beside each module file, of the projection's own kinds of file with the same name as one of them
// (the demography's population file beside its data file). A temporary file of any other kind with that
// name (an extract's CSV being written beside its projection, say) is someone else's and stays.
void RemoveLeftTemporaries(const std::string& PJN, const std::vector<std::string>& moduleFiles) {
  std::map<std::string, std::set<std::string>> stems;  // folder -> stems
  stems[plat::ExtractFilePath(PJN)].insert(UpperStem(PJN));
  for (const std::string& f : moduleFiles)
    if (!f.empty()) stems[plat::ExtractFilePath(f)].insert(UpperStem(f));
  for (const auto& entry : stems) {
    const std::set<std::string>& names = entry.second;
    plat::RemoveLeftTemporaryFiles(entry.first, [&names](const std::string& target) {
      return names.count(UpperStem(target)) > 0 && IsProjectionFileExt(target);
    });
  }
}

// After an open: the module files whose bytes are not those the projection file was written with. They are
// left from another save (one that died or failed between putting the first and the last file in place),
// so no result in the projection can be trusted to belong to the inputs beside it.
// The fingerprints of the bytes the modules read are taken where they were read; a file read otherwise is
// read again here.
std::vector<std::string> FilesNotSavedTogether(int p, const TFingerprints& fingerprints,
                                               const plat::ReadFingerprints& reads) {
  std::vector<std::string> files;
  for (const auto& [m, digest] : fingerprints) {
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status != 1) continue;
    std::string now = reads.Of(rec.FName);
    if (now.empty()) now = plat::FileFingerprint(rec.FName, digest);
    // A file that was not there when the projection file was written has the fingerprint of no bytes.
    if (now.empty()) now = plat::FingerprintOf({});
    if (now != digest) files.push_back(rec.FName);
  }
  return files;
}

// Module files left from another save: every module of the projection is marked to be calculated again
// (its results may belong to inputs that are no longer beside them), the projection counts as changed, so
// that a save makes its files one set again, and the user is told which files.
void CheckSavedTogether(int p, const TFingerprints& fingerprints, const plat::ReadFingerprints& reads) {
  const std::vector<std::string> files = FilesNotSavedTogether(p, fingerprints, reads);
  if (files.empty()) return;
  NotifyModuleChanged(p, 0);
  SetGBDataChanged(p, true);
  std::string text = GetStr(4882);
  for (const std::string& f : files) text += "\n" + f;
  ShowWarning(text);
}

// A projection file this program cannot open for what its second line says: written by a newer version of
// the program, or not saying which version wrote it. Its message names the file and both versions.
class EPrjFileVersion : public GB_EPrjFileInvalid {
public:
  using GB_EPrjFileInvalid::GB_EPrjFileInvalid;
};

// A projection file that ends before all that its writer writes: a full disk or a copy stopped half-way left
// it so. It is refused whole, naming the file: opened, it would leave out the modules after the cut, or take
// the module files without their fingerprints, without a word.
class ECutShort : public GB_EPrjFileInvalid {
public:
  explicit ECutShort(const std::string& pjn) : GB_EPrjFileInvalid(GetStr(5028) + " " + pjn) {}
};

// Whether the projection file PJN, whose module lines name the modules `lined` and whose check lines hold
// `fingerprints`, was cut short. Every writer names at least the demography's file. This one writes the
// check lines before the module lines, one for every module line, and ends every line with a line end, so
// that a file cut anywhere after its title lacks a module line for a check line (cut in the check lines or
// in the module lines), or its last line end. A file of an earlier version of this program has its check
// lines after its module lines: cut in them, a module line lacks its check line. A file written without
// check lines (by an older program) is read as it stands: nothing tells where it should end.
bool IsCutShort(const std::string& pjn, const GB_TModSet& lined, const TFingerprints& fingerprints) {
  if (lined.Empty()) return true;
  if (fingerprints.empty()) return false;
  GB_TModSet checked;
  for (const auto& entry : fingerprints) checked.Include(entry.first);
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (lined.Contains(m) != checked.Contains(m)) return true;
  return !FileEndsWithLineEnd(pjn);
}

// The number of a program-version line ("Version 3.56"): digits with at most one decimal point after the
// word, as every writer writes it; nothing for any other line ("Version NaN", "Version -1", an empty line).
std::optional<long double> ProgramVersionOf(const std::string& line) {
  const std::string s = TrimShortStr(line);
  const std::string word = "Version ";
  if (s.compare(0, word.size(), word) != 0) return std::nullopt;
  const std::string number = TrimShortStr(s.substr(word.size()));
  const size_t point = number.find('.');
  const bool digits = !number.empty() && number.front() != '.' && number.back() != '.' &&
                      number.find_first_not_of("0123456789.") == std::string::npos &&
                      (point == std::string::npos || number.find('.', point + 1) == std::string::npos);
  if (!digits) return std::nullopt;
  return plat::TryParseFloat(number);
}

// Line 2 of a version 2.0 file: whether the file is of an older program than this one (its inputs are
// settled again as it opens). A file of a newer program is refused: it may hold what this one would read
// wrongly or lose on the next save; so is a file that does not say which program wrote it.
bool OlderProgramVersion(const std::string& line, const std::string& pjn) {
  const auto version = ProgramVersionOf(line);
  const auto own = ProgramVersionOf(GB_PrjFileProgramVersion);
  const std::string versions =
      "\n" + GetStr(5123) + " " + line + "\n" + GetStr(5124) + " " + GB_PrjFileProgramVersion;
  if (!version) throw EPrjFileVersion(GetStr(5122) + " " + pjn + versions);
  if (*version > *own) throw EPrjFileVersion(GetStr(5121) + " " + pjn + versions);
  return line != GB_PrjFileProgramVersion;
}

// A module line as the writer writes it: a module's id (0 on a check line) in digits, then a blank or the
// line's end (blanks before the id are passed over, as a number read passes them). A line of a title never
// starts so unless its first word is a number that could be a module's id; "2030 scenario" or "-5 %" is
// part of the title.
bool StartsModuleLine(std::string_view line) {
  const size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos) return false;
  size_t end = at;
  int id = 0;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) && id <= GB_MaxModules)
    id = id * 10 + (line[end++] - '0');
  return end > at && id <= GB_MaxModules && (end == line.size() || line[end] == ' ' || line[end] == '\t');
}

}  // namespace

std::string ReadProjectionTitle(plat::TextReader& F) {
  std::string title = F.ReadLine(kShortString);
  while (!F.Eof() && !StartsModuleLine(F.PeekLine())) title += "\n" + F.ReadLine(kShortString);
  return GBOneLineTitle(title);
}

void SetSharedYearsSource(GB_TSharedYearsSource Source) {
  SharedYearsSource() = std::move(Source);
}

// ---------------------------------------------------------------------------------------------------------
// Reading

bool ReadProjectionFile(const std::string& PJN) {
  try {
    const std::string pjn = plat::ResolvePath(PJN);
    // Three lines and one short line per module: a file far larger than that is not read at all.
    std::error_code ec;
    const auto size = std::filesystem::file_size(pjn, ec);
    if (!ec && size > kMaxProjectionFileBytes) throw GB_EPrjFileInvalid(GetStr(1364));
    GB_TModFileList modules;
    std::string title;
    TFingerprints fingerprints;
    std::vector<int> unknown;  // ids that name no module
    bool olderVersion = true;  // a version 1.0 file is of an older program
    GB_TModSet lined;          // the modules its module lines name
    {
      plat::TextReader f(pjn);
      std::string header;
      if (!ReadWholeLine(f, header, kShortString)) {
        // Ended inside its first line: the start of a header is a file cut short, anything else none at all.
        if (std::string_view(GB_PrjFileHeader2).substr(0, header.size()) == header) throw ECutShort(pjn);
        throw GB_EPrjFileInvalid(GetStr(1364));
      }
      if (header == GB_PrjFileHeader2) {
        std::string version;
        if (!ReadWholeLine(f, version, kShortString)) throw ECutShort(pjn);
        olderVersion = OlderProgramVersion(version, pjn);
      } else if (header != GB_PrjFileHeader1) {
        throw GB_EPrjFileInvalid(GetStr(1364));
      }
      title = ReadProjectionTitle(f);

      // A projection file names each module at most once: one that names a module twice, or has more
      // module lines than there are modules, is not one, and is refused as soon as that shows.
      const int maxLines = ModuleCount();
      int lines = 0, checkLines = 0;
      while (!f.Eof()) {
        const int64_t id = f.ReadInt();
        const std::string name = TrimShortStr(f.ReadLine(kShortString));
        int checked = 0;
        std::string digest;
        if (id == 0 && ParseCheckLine(name, checked, digest)) {
          // At most one check line per module, like the module lines.
          if (++checkLines > maxLines || fingerprints.count(checked)) throw GB_EPrjFileInvalid(GetStr(1364));
          fingerprints[checked] = digest;
          continue;
        }
        if (++lines > maxLines) throw GB_EPrjFileInvalid(GetStr(1364));
        if (id < 1 || id > GB_MaxModules || name.empty()) continue;
        // An id between the modules' names no module: the line is left out, and the user told so.
        if (!IsGBModuleId(static_cast<int>(id))) {
          unknown.push_back(static_cast<int>(id));
          continue;
        }
        lined.Include(static_cast<int>(id));
        // The name is joined to the projection's folder: it must not lead anywhere else.
        if (!plat::IsPlainFileName(name)) throw GB_EPrjFileInvalid(GetStr(1364));
        std::string& named = modules[static_cast<int>(id)].FName;
        if (!named.empty()) throw GB_EPrjFileInvalid(GetStr(1364));
        named = name;
      }
    }
    if (IsCutShort(pjn, lined, fingerprints)) throw ECutShort(pjn);
    const std::string folder = plat::ExtractFilePath(pjn);
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (!modules[m].FName.empty())
        modules[m].FName = plat::ResolvePath(plat::JoinPlain(folder, modules[m].FName));

    if (GetGBFinalProj() > 0) {
      const GB_TModSet slot1 = ActiveModules(1);
      for (int m = 1; m <= GB_MaxModules; ++m)
        if (!modules[m].FName.empty() && !slot1.Contains(m)) throw GB_EModMisMatch(GetStr(1364));
    } else if (modules[GB_ModDemography].FName.empty()) {
      // The first projection takes the shared years from its demography file; without one there would be
      // no years to create the demography with.
      throw GB_EPrjFileInvalid(GetStr(1364));
    }

    if (!unknown.empty()) {
      std::string ids;
      for (int id : unknown) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
      ShowWarning(GetStr(4881) + " " + ids);
    }
    // Set only for a file that is read: the modules read as they open look at it.
    SetGBOldVerReCalcFlag(olderVersion);
    std::vector<std::string> named;
    for (int m = 1; m <= GB_MaxModules; ++m) named.push_back(modules[m].FName);
    RemoveLeftTemporaries(pjn, named);

    std::vector<std::string> checked;
    for (const auto& entry : fingerprints)
      if (entry.first >= 1 && entry.first <= GB_MaxModules && !modules[entry.first].FName.empty())
        checked.push_back(modules[entry.first].FName);
    const plat::ReadFingerprints reads(std::move(checked));
    bool failed = false;
    BuildProjection(modules, title, pjn, failed, 0);
    if (!failed) CheckSavedTogether(GetGBFinalProj(), fingerprints, reads);
    return true;
  } catch (const GB_EModMisMatch&) {
    ShowError(GetStr(1371));
  } catch (const EPrjFileVersion& e) {
    ShowError(e.Message());
  } catch (const ECutShort& e) {
    ShowError(e.Message());
  } catch (const std::exception&) {
    ShowError(GetStr(1364));
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Building a slot

void BuildProjection(GB_TModFileList Modules, const std::string& Title, const std::string& PJN, bool& Failed,
                     int Slot) {
  Failed = true;
  // With no projection left open, however the build ends, the shared years are cleared.
  struct ClearYearsWhenNoneOpen {
    ~ClearYearsWhenNoneOpen() {
      try {
        if (GetGBFinalProj() == 0) {
          SetGBFirstYear(0);
          SetGBFinalYear(0);
        }
      } catch (...) {
      }
    }
  } clearYears;

  if (Slot != 0) plat::CheckRange(Slot, 1, GetGBFinalProj());
  const int p = Slot != 0 ? Slot : GetGBFinalProj() + 1;
  plat::CheckRange(p, 1, GB_MaxProjections);

  auto named = [&](int m) { return !TrimShortStr(Modules[m].FName).empty(); };

  // Module 1 and the modules each named module needs (not followed further).
  GB_TModSet required{GB_ModDemography};
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (named(m)) required += GetModuleDependencies(m);
  // A required module without a file gets the projection's name with its own extension, created new.
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (required.Contains(m) && !named(m)) {
      Modules[m].FName = plat::ChangeFileExt(PJN, GetModuleFileExt(m));
      Modules[m].NewFile = true;
    }
  }
  // Every open projection has projection 1's modules.
  if (p >= 2) required += ActiveModules(1);

  GB_TModSet keep;
  if (Slot != 0) {
    for (int m = 1; m <= GB_MaxModules; ++m) {
      if (!IsModuleActive(Slot, m)) continue;
      if (named(m) && !Modules[m].NewFile) {
        required.Exclude(m);
        keep.Include(m);
      } else {
        CloseProjectionModule(Slot, m);
        // The module holds no data for the slot any more.
        GB_TModRec rec;
        GetGBModRec(Slot, m, rec);
        rec.Status = 2;
        SetGBModRec(Slot, m, rec);
      }
    }
  } else {
    SetGBFinalProj(p);
    EmptySlotModules(p);
  }
  SetGBPrjFile(p, GB_TPrjFileRec{PJN, Title});

  GB_TModSet loaded;
  bool ok = false;
  try {
    ok = ReadProjectionModules(Modules, p, keep, loaded, required);
  } catch (...) {
    // A module raised: no half-built projection stays in the table.
    try {
      CloseProjection(p);
    } catch (...) {
    }
    throw;
  }

  if (ok) {
    // Only a projection that is on disk enters the recent list: one opened from its file, not a new one
    // that may never be saved (saving puts it there).
    if (Slot != 0)
      NotifyModuleChanged(p, 0);
    else if (plat::FileExists(PJN))
      PushPrjHistory(p);
    Failed = false;
  } else if (Slot != 0) {
    ShowError(GetStr(1365));
    CloseProjection(Slot);
  } else {
    CloseProjection(GetGBFinalProj());
  }
}

bool ReadProjectionModules(const GB_TModFileList& Modules, int p, const GB_TModSet& Keep, GB_TModSet& Loaded,
                           GB_TModSet Required) {
  Loaded.Clear();
  // What cannot be left out: the demography, on which every other module stands, and from the second
  // projection on projection 1's modules (every open projection has the same ones). Any other module that
  // fails is left out, and with it every module that needs it: modules are read in increasing id, and a
  // module's dependencies have lower ids than it (the module table's tests hold every module to that).
  auto mustHave = [&](int m) { return m == GB_ModDemography || (p >= 2 && IsModuleActive(1, m)); };
  auto cannotBeRead = [&](int m, const std::string& name) {
    return GB_EModuleFileInvalid(GetStr(1370) + " " + GetStr(4834) + " " + GetModuleName(m) +
                                 (name.empty() ? "" : " (" + name + ")"));
  };
  GB_TModSet leftOut;
  plat::Array<std::string> leftOutFiles(1, GB_MaxModules);
  // The files of the left-out modules that module m needs; empty when it needs none of them.
  auto leftOutNeeds = [&](int m) {
    std::string files;
    if (leftOut.Empty()) return files;
    const GB_TModSet needs = GetModuleDependencies(m) * leftOut;
    for (int d = 1; d <= GB_MaxModules; ++d)
      if (needs.Contains(d)) files += (files.empty() ? "" : ", ") + leftOutFiles[d];
    return files;
  };
  auto leaveOut = [&](int m, const std::string& name) {
    leftOut.Include(m);
    leftOutFiles[m] = name;
    Required.Exclude(m);
  };
  try {
    for (int m = 1; m <= GB_MaxModules; ++m) {
      std::string name = TrimShortStr(Modules[m].FName);
      const bool kept = Keep.Contains(m);
      if (kept || !name.empty()) {
        const std::string needs = leftOutNeeds(m);
        if (!needs.empty()) {
          // Not read at all: a module may rely on the data of a module it needs. One whose data stays
          // loaded is closed.
          if (mustHave(m)) throw cannotBeRead(m, name);
          if (kept) CloseProjectionModule(p, m);
          ShowWarning(GetStr(5001) + " " + name + ", " + GetStr(5002) + " " + needs);
          leaveOut(m, name);
        } else if (kept) {
          continue;
        } else {
          GB_TModuleMsg msg;
          msg.ModID = static_cast<uint8_t>(m);
          msg.Code = Modules[m].NewFile ? mcNewData : mcReadFile;
          msg.Proj = static_cast<uint8_t>(p);
          msg.Result = 0;
          msg.Data = &name;
          SendModuleMessage(msg);
          if (msg.Result != 0) {
            if (mustHave(m)) throw cannotBeRead(m, name);
            ShowWarning(GetStr(1363) + " " + name + ", " + GetStr(1369));
            leaveOut(m, name);
          } else {
            Loaded.Include(m);
            Required.Exclude(m);
            if (m == GB_ModDemography && GetGBNumYears() == 0) {
              int first = 0, last = 0;
              if (SharedYearsSource() && SharedYearsSource()(p, first, last)) {
                SetGBFirstYear(first);
                SetGBFinalYear(last);
              }
            }
          }
        }
      }
      SetGBModRec(p, m, GB_TModRec{Loaded.Contains(m) ? 1 : 2, name});
    }
    // A required module neither loaded nor kept, such as one of projection 1's that this file lacks.
    if (!Required.Empty()) {
      std::string names;
      for (int m = 1; m <= GB_MaxModules; ++m)
        if (Required.Contains(m)) names += (names.empty() ? "" : ", ") + GetModuleName(m);
      throw GB_EModuleFileInvalid(GetStr(1370) + " " + GetStr(4834) + " " + names);
    }
  } catch (const GB_EModuleFileInvalid& e) {
    if (!e.Message().empty()) ShowError(e.Message());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Writing and saving

bool WriteProjectionFile(int p) {
  GB_TPrjFileRec prj;
  GetGBPrjFile(p, prj);
  plat::TextWriter f(prj.FName);
  f.Writeln(GB_PrjFileHeader2);
  f.Writeln(GB_PrjFileProgramVersion);
  f.Writeln(GBOneLineTitle(prj.Name));
  // The check lines come first, one for every module line: a file cut in either is then seen to be cut.
  std::string lines;
  const plat::SaveTransaction* save = plat::SaveTransaction::Active();
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (!IsGBModuleId(m)) continue;  // an id that names no module is never written
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status != 1) continue;
    lines += std::to_string(m) + " " + plat::ExtractFileName(rec.FName) + "\r\n";
    // The module file as this save wrote it or, for one written before, as it is on disk; a file that is not
    // there has the fingerprint of no bytes, which no file the module could read has.
    std::string digest = save ? save->Fingerprint(rec.FName) : std::string();
    if (digest.empty()) digest = plat::FileFingerprint(rec.FName);
    if (digest.empty()) digest = plat::FingerprintOf({});
    f.Writeln(std::string("0 ") + kCheckKey + " " + std::to_string(m) + " " + digest);
  }
  f.Write(lines);
  f.Close();
  return true;
}

bool WriteModuleDataFile(int p, int m, const std::string& FileName) {
  std::string name = FileName;
  GB_TModuleMsg msg;
  msg.ModID = static_cast<uint8_t>(m);
  msg.Code = mcWriteFile;
  msg.Proj = static_cast<uint8_t>(p);
  msg.Result = 0;
  msg.Data = &name;
  try {
    SendModuleMessage(msg);
  } catch (const std::exception& e) {
    // A module that could not answer for itself: the user still learns which file was not saved, and why.
    ShowError(GBWriteErrorText(e, FileName));
    return false;
  }
  return msg.Result == 0;  // otherwise the module has said why
}

bool SaveProjection(int p) {
  if (p < 1 || p > GetGBFinalProj()) return false;
  GB_TPrjFileRec prj;
  GetGBPrjFile(p, prj);
  std::vector<std::string> moduleFiles;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (IsModuleActive(p, m)) {
      GB_TModRec rec;
      GetGBModRec(p, m, rec);
      moduleFiles.push_back(rec.FName);
    }
  RemoveLeftTemporaries(prj.FName, moduleFiles);

  // Every module file and the projection file are written out and made durable before the first of them
  // is put in place: a save that fails on the way leaves the files saved before, all of them.
  plat::SaveTransaction save;
  bool allWritten = true;
  for (int m = 1; m <= GB_MaxModules && allWritten; ++m) {
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status != 1) continue;
    if (!WriteModuleDataFile(p, m, rec.FName)) allWritten = false;
  }
  // A projection not saved whole stays changed, so that the user is asked again on closing, also when the
  // modules that did write their files cleared their own flags.
  if (!allWritten) {
    // The module told why; none of the files has been replaced.
    SetGBDataChanged(p, true);
    ShowError(GetStr(1379) + " " + prj.FName);
    return false;
  }
  try {
    WriteProjectionFile(p);
  } catch (const std::exception& e) {
    SetGBDataChanged(p, true);
    ShowError(GBWriteErrorText(e, prj.FName));
    return false;
  }
  // The files are made durable while the next ones are written; a file that could not be is reported as a
  // file that could not be written, for nothing has been replaced yet.
  try {
    save.WaitPrepared();
  } catch (const plat::EWriteError& e) {
    SetGBDataChanged(p, true);
    ShowError(GBWriteErrorText(e, e.Path()));
    if (e.Path() != prj.FName) ShowError(GetStr(1379) + " " + prj.FName);
    return false;
  }
  try {
    save.Commit();
  } catch (const plat::ENotDurable& e) {
    // Every file is in place, but the disk did not confirm that they are stored: the save is not
    // reported as done, and the projection stays changed so that it is saved again.
    SetGBDataChanged(p, true);
    ShowError(GetStr(5005) + " " + e.Folder());
    return false;
  } catch (const std::exception& e) {
    // Some files are in place and others not: the projection file, put in place last, still names the
    // fingerprints of the files saved before, so an open finds the files that do not belong to it.
    SetGBDataChanged(p, true);
    const auto* w = dynamic_cast<const plat::EWriteError*>(&e);
    ShowError(GetStr(4883) + " " + (w ? w->Path() : prj.FName));
    return false;
  }
  SetGBDataChanged(p, false);
  PushPrjHistory(p);
  return true;
}

bool SaveAllProjections() {
  bool all = true;
  for (int p = 1; p <= GetGBFinalProj(); ++p)
    if (!SaveProjection(p)) all = false;
  return all;
}

// ---------------------------------------------------------------------------------------------------------
// Closing

void CloseProjectionModule(int p, int m) {
  if (p == 0 || !IsModuleActive(p, m)) return;
  GB_TModuleMsg msg;
  msg.ModID = static_cast<uint8_t>(m);
  msg.Code = mcCloseData;
  msg.Proj = static_cast<uint8_t>(p);
  SendModuleMessage(msg);
}

void CloseProjection(int p) {
  const int last = GetGBFinalProj();
  if (p < 1 || p > last) return;
  for (int m = 1; m <= GB_MaxModules; ++m) CloseProjectionModule(p, m);

  for (int i = p; i < last; ++i) {
    GB_TPrjFileRec prj;
    GetGBPrjFile(i + 1, prj);
    SetGBPrjFile(i, prj);
    for (int m = 1; m <= GB_MaxModules; ++m) {
      GB_TModRec rec;
      GetGBModRec(i + 1, m, rec);
      SetGBModRec(i, m, rec);
    }
    SetGBDataChanged(i, GetGBDataChanged(i + 1));
  }
  // The vacated last slot is emptied whole, so that a projection built there later starts clean.
  SetGBPrjFile(last, GB_TPrjFileRec{});
  EmptySlotModules(last);
  SetGBDataChanged(last, false);

  SetGBFinalProj(last - 1);
  if (last - 1 == 0) {
    SetGBFirstYear(0);
    SetGBFinalYear(0);
  }
  // Whatever showed it learns it once the slots stand where they now stand.
  NoteGBProjectionClosed(p);
}

void CloseAllProjections() {
  for (int p = GetGBFinalProj(); p >= 1; --p) CloseProjection(p);
}
