// Generates the trend projections of the program folder's TrendFiles/ (see data/README.md): for every
// country of the simplified projection's country list (wz/CountryListMaster.csv; the model countries left
// out) a projection of 1980 to 2050 that the program builds itself, as File > New Projection does with a
// simplified projection of the medium variants: demography, AIDS impact and, for a country with a survey in
// the family-planning table, family planning, every input taken from the country tables of the program
// folder. The projection and module files are written by the modules' own writers (a save), packed into
// one ZIP archive per country, and listed in TrendCountryMst.csv with their years, the day they were made
// and the archive's SHA-256 checksum. Child survival is not part of them: from 2020, the year of its
// country inputs, it would put its own child mortality and a life expectancy fitted to it in place of the
// medium variant (data/README.md, TrendFiles).
//
//   trend_projections <program folder> <output folder> [country code ...]
//
// With codes, only those countries are built (the list names only them). The program folder must hold the
// shipped data already (wz/, qm/, CS/, IV/, XW/, ENGLISH.DCT). Any message the program would show stops
// the generator: a trend projection is built without a question or a warning, or not at all.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/module_table.h"
#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/file_system.h"
#include "platform/core/paths.h"
#include "platform/core/sha256.h"
#include "platform/core/text_file.h"
#include "platform/core/zip_archive.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFirstYear = 1980;
constexpr int kFinalYear = 2050;
constexpr int kModelCodeFrom = 2001;  // the simplified projection's model countries
// Worker processes: the build machine has at least two cores.
constexpr int kWorkers = 2;

struct Country {
  int code = 0;
  std::string name;
  std::string base;  // file name of the projection without extension
};

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "trend_projections: " << what << "\n";
  std::exit(1);
}

// A plain file name from a country name: Latin letters folded to ASCII, every run of other characters one
// "_" ("Côte d'Ivoire" gives "Cote_d_Ivoire").
std::string FileBaseOf(const std::string& name) {
  struct Fold {
    const char* utf8;
    const char* ascii;
  };
  static const Fold folds[] = {{"\xC3\xA1", "a"}, {"\xC3\xA0", "a"}, {"\xC3\xA2", "a"}, {"\xC3\xA3", "a"},
                               {"\xC3\xA4", "a"}, {"\xC3\xA5", "a"}, {"\xC3\xA7", "c"}, {"\xC3\xA9", "e"},
                               {"\xC3\xA8", "e"}, {"\xC3\xAA", "e"}, {"\xC3\xAB", "e"}, {"\xC3\xAD", "i"},
                               {"\xC3\xAE", "i"}, {"\xC3\xAF", "i"}, {"\xC3\xB1", "n"}, {"\xC3\xB3", "o"},
                               {"\xC3\xB4", "o"}, {"\xC3\xB6", "o"}, {"\xC3\xBA", "u"}, {"\xC3\xBC", "u"},
                               {"\xC3\x85", "A"}, {"\xC3\x89", "E"}, {"\xC3\x96", "O"}};
  std::string out;
  bool gap = false;
  for (size_t i = 0; i < name.size();) {
    std::string piece;
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (std::isalnum(c) && c < 128) {
      piece = name.substr(i, 1);
      ++i;
    } else {
      for (const Fold& f : folds) {
        const std::string u = f.utf8;
        if (name.compare(i, u.size(), u) == 0) {
          piece = f.ascii;
          i += u.size();
          break;
        }
      }
      if (piece.empty()) ++i;
    }
    if (piece.empty()) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += '_';
    gap = false;
    out += piece;
  }
  return out;
}

std::vector<Country> ReadCountries(const std::string& programFolder, const std::vector<int>& only) {
  std::vector<Country> countries;
  plat::TextReader list(programFolder + "wz/CountryListMaster.csv");
  list.ReadLine();
  while (!list.Eof()) {
    const std::string line = list.ReadLine();
    if (TrimShortStr(line).empty()) continue;
    Country c;
    c.code = std::stoi(GetDelimitedField(line, ',', 1));
    c.name = GetDelimitedField(line, ',', 2);
    if (c.code >= kModelCodeFrom) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), c.code) == only.end()) continue;
    c.base = FileBaseOf(c.name);
    if (c.base.empty()) c.base = "Country";
    countries.push_back(c);
  }
  // Listed by name, and no two archives under one name.
  const auto lower = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  std::sort(countries.begin(), countries.end(),
            [&](const Country& a, const Country& b) { return lower(a.base) < lower(b.base); });
  for (size_t i = 1; i < countries.size(); ++i)
    if (plat::SameText(countries[i].base, countries[i - 1].base))
      countries[i].base += "_" + std::to_string(countries[i].code);
  return countries;
}

// Files of the build need not be made durable one by one: a build that stops is run again. Without the
// waits for the disk the saves take a third of the time.
class UndurableFileSystem : public plat::FileSystem {
public:
  UndurableFileSystem() { plat::SetFileSystem(this); }
  int Sync(int) override { return 0; }
  int SyncFolder(const std::string&) override { return 0; }
};

// The program as it runs headless: its settings and documents in `work`, any message fatal.
class Program {
public:
  Program(const std::string& programFolder, const std::string& work) : work_(work) {
    fs::create_directories(work + "settings");
    fs::create_directories(work + "documents");
    setenv("HALVORIN_PROGRAM_DIR", programFolder.c_str(), 1);
    setenv("HALVORIN_SETTINGS_DIR", (work + "settings").c_str(), 1);
    setenv("HALVORIN_DOCUMENTS_DIR", (work + "documents").c_str(), 1);
    CreateGBVariables();
    if (!LoadStrFile(programFolder + "ENGLISH.DCT")) Fail("no dictionary in " + programFolder);
    SetGBMessagePresenter(&presenter_);
    SetGBFileDialogs(&presenter_);
    InstallModuleTable();
    if (!InitAllModules()) Fail("the modules did not start");
  }
  ~Program() {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    SetGBMessagePresenter(nullptr);
    SetGBFileDialogs(nullptr);
    FreeGBVariables();
    FreeStrFile();
  }

  // Builds, saves and packs one country's trend projection into `archive`.
  void Make(const Country& c, const std::string& archive) {
    const std::string folder = work_ + "documents/" + c.base + "/";
    fs::create_directories(folder);
    const std::string pjn = folder + c.base + ".PJN";
    SetGBFirstYear(kFirstYear);
    SetGBFinalYear(kFinalYear);
    SetGBTarnquilData(GB_TTarnquilData{c.code, 2, 2, true});
    // Demography and AIDS impact always; family planning where its table has the country's survey (a
    // module without figures would ask about its empty method mix at every calculation).
    std::vector<int> ids{GB_ModDemography, GB_ModAIDSImpact};
    const bool familyPlanning = VKCountryInTarnquilTable(0, c.code);
    if (familyPlanning) ids.push_back(GB_ModFamilyPlanning);
    GB_TModFileList modules;
    for (int m : ids) modules[m] = {plat::ChangeFileExt(pjn, GetModuleFileExt(m)), true};
    bool failed = true;
    BuildProjection(modules, c.name, pjn, failed, 0);
    if (failed || GetGBFinalProj() != 1) Fail(c.name + ": the projection was not built");
    // The published fertility stays the projection's: family planning shows the contraceptive use that goes
    // with it (the goal of total fertility) rather than projecting fertility from contraceptive use.
    if (familyPlanning) SetVKGoal(1, 4);
    if (!SaveProjection(1)) Fail(c.name + ": the projection was not saved");
    std::vector<std::string> files{pjn};
    for (int m = 1; m <= GB_MaxModules; ++m) {
      GB_TModRec rec;
      GetGBModRec(1, m, rec);
      if (rec.Status == 1) files.push_back(rec.FName);
    }
    CloseAllProjections();
    plat::ZipWriter zip(archive);
    for (const std::string& f : files) zip.AddFile(f, plat::ExtractFileName(f));
    zip.Commit();
    fs::remove_all(folder);
  }

private:
  std::string work_;
  GB_TScriptedPresenter presenter_{[](const std::string& s) { Fail("unexpected message: " + s); }};
};

std::string ListLine(const Country& c, const std::string& archive, const plat::DateTime& day) {
  return std::to_string(c.code) + "," + QuoteDelimitedField(c.name, ',') + "," + c.base + ".PJN," +
         std::to_string(kFirstYear) + "," + std::to_string(kFinalYear) + "," + std::to_string(day.year) +
         "," + std::to_string(day.month) + "," + std::to_string(day.day) + "," + plat::Sha256FileHex(archive);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Fail("usage: trend_projections <program folder> <output folder> [country code ...]");
  const std::string programFolder = plat::IncludeTrailingPathDelimiter(fs::absolute(argv[1]).string());
  const std::string out = plat::IncludeTrailingPathDelimiter(fs::absolute(argv[2]).string());
  std::vector<int> only;
  for (int i = 3; i < argc; ++i) only.push_back(std::atoi(argv[i]));
  fs::create_directories(out);
  const std::vector<Country> countries = ReadCountries(programFolder, only);
  if (countries.empty()) Fail("no country in " + programFolder + "wz/CountryListMaster.csv");
  // Archives of countries no longer listed would be offered by no list: they go.
  for (const auto& e : fs::directory_iterator(out))
    if (plat::SameText(e.path().extension().string(), ".ZIP")) fs::remove(e.path());

  // The countries are shared out between worker processes, each a program of its own.
  std::vector<pid_t> workers;
  for (int w = 0; w < kWorkers; ++w) {
    const pid_t pid = fork();
    if (pid < 0) Fail("cannot start a worker");
    if (pid > 0) {
      workers.push_back(pid);
      continue;
    }
    {
      static UndurableFileSystem files;
      Program program(programFolder, out + ".work" + std::to_string(w) + "/");
      for (size_t i = static_cast<size_t>(w); i < countries.size(); i += kWorkers)
        program.Make(countries[i], out + countries[i].base + ".ZIP");
    }
    fs::remove_all(out + ".work" + std::to_string(w));
    std::_Exit(0);
  }
  bool ok = true;
  for (pid_t pid : workers) {
    int status = 0;
    ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  if (!ok) Fail("a worker failed");

  const plat::DateTime today = plat::Now();
  std::string list =
      "ISO Code,Country Name,Trend File,First Year,Final Year,Posted Year,Posted Month,Posted Day,SHA-256\r\n"
      "Trend projections of 1980 to 2050: the estimates of World Population Prospects 2019 up to 2020 and "
      "its "
      "medium variant after\r\n"
      "(United Nations Population Division; CC BY 3.0 IGO). One line per country after these three "
      "lines.\r\n";
  for (const Country& c : countries) list += ListLine(c, out + c.base + ".ZIP", today) + "\r\n";
  plat::AtomicWriteFile(out + "TrendCountryMst.csv", list);
  std::cout << countries.size() << " trend projections in " << out << "\n";
  return 0;
}
