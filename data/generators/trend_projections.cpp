// Generates the trend projections of the program folder's TrendFiles/ (see data/README.md): for every
// country of the simplified projection's country list (wz/CountryListMaster.csv; the model countries left
// out) a projection of 1980 to 2050 that the program builds itself, as File > New Projection does with a
// simplified projection of the medium variants: demography, AIDS impact and, for a country with a survey in
// the family-planning table, family planning, every input taken from the country tables of the program
// folder, and mortality by age from the country's own life table (qm/WPP2019_<code>, table 10). The
// projection and module files are written by the modules' own writers (a save), packed into one ZIP
// archive per country, and listed in TrendCountryMst.csv with their years, the day they were made and the
// archive's SHA-256 checksum. Child survival is not part of them: from 2020, the year of its
// country inputs, it would put its own child mortality and a life expectancy fitted to it in place of the
// medium variant (data/README.md, TrendFiles). Net migrants by age and sex are given year by year: the
// residual of the published populations under the country's own death rates, calibrated against the
// program's own calculation of the projection so that its population by age and sex comes back to the
// published one at the end of every period (Calibrate).
//
//   trend_projections <program folder> <output folder> --residual-migrants <file> [country code ...]
//
// With codes, only those countries are built (the list names only them). The program folder must hold the
// shipped data already (wz/, qm/, CS/, IV/, XW/, ENGLISH.DCT). Any message the program would show stops
// the generator: a trend projection is built without a question or a warning, or not at all. Every
// projection is calculated once saved: one that does not calculate stops the build.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/module_table.h"
#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/file_system.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/sha256.h"
#include "platform/core/text_file.h"
#include "platform/core/zip_archive.h"

namespace {

namespace fs = std::filesystem;

// A number of the tables the build wrote, read the same whatever the locale.
double Number(const std::string& field) {
  const std::optional<double> v = plat::TryParseDouble(TrimShortStr(field));
  if (!v) throw std::runtime_error("not a number: \"" + field + "\"");
  return *v;
}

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
  Program(const std::string& programFolder, const std::string& work)
      : programFolder_(programFolder), work_(work) {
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

  // The countries whose projection does not calculate, and why.
  static std::vector<std::string>& Failures() {
    static std::vector<std::string> list;
    return list;
  }

  // The country being made, for the messages.
  static std::string& CurrentCountry() {
    static std::string name;
    return name;
  }

  // Builds, saves and packs one country's trend projection into `archive`.
  void Make(const Country& c, const std::string& archive) {
    CurrentCountry() = c.name;
    const std::string folder = work_ + "documents/" + c.base + "/";
    fs::create_directories(folder);
    const std::string pjn = folder + c.base + ".PJN";
    // The projection is built twice: once to calibrate its migrants against its own calculation, and
    // again, uncalculated as a planner's new projection is, to be saved with them.
    const auto build = [&] {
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
      // Mortality by age is the country's own, as in every projection from the tables: its life table
      // (table 10) made from the published death rates ships in the program folder's qm/ under the
      // country's code (data/README.md).
      const std::string ownTable = "WPP2019_" + std::to_string(c.code);
      for (const char* ext : {".M", ".F"})
        if (!fs::exists(programFolder_ + "qm/" + ownTable + ext))
          Fail(c.name + ": no life table " + ownTable + ext);
      if (GetQMLifeTableNum(1) != 10 || GetQMModelLifeFileName(1) != ownTable)
        Fail(c.name + ": the projection was not built with its own life table " + ownTable);
      // The published fertility stays the projection's: family planning shows the contraceptive use that
      // goes with it (the goal of total fertility) rather than projecting fertility from contraceptive use.
      if (familyPlanning) SetVKGoal(1, 4);
    };
    build();
    const Migrants migrants = Calibrate(c.code);
    CloseAllProjections();
    build();
    SetMigrantsYearByYear(migrants);
    if (!SaveProjection(1)) Fail(c.name + ": the projection was not saved");
    // A projection that ships calculates: its results are not shipped (the planner's program calculates
    // them), but a calculation that stops or says anything stops the build.
    const bool calculated = Calculate();
    if (!calculated) {
      // Said once for every country that does not calculate, with what the calculation log says.
      std::string why = refused_;
      try {
        // The log's last line: time, module, file, year, what went wrong.
        std::string log = plat::ReadWholeFile(work_ + "settings/CalcErrors.log");
        while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();
        const std::string line = log.substr(log.find_last_of('\n') + 1);
        why = GetDelimitedField(line, '\t', 4) + ": " + GetDelimitedField(line, '\t', 5);
        fs::remove(work_ + "settings/CalcErrors.log");
      } catch (...) {
      }
      Failures().push_back(c.name + ": the projection does not calculate: " + TrimShortStr(why));
      refused_.clear();
    }
    std::vector<std::string> files{pjn};
    for (int m = 1; m <= GB_MaxModules; ++m) {
      GB_TModRec rec;
      GetGBModRec(1, m, rec);
      if (rec.Status == 1) files.push_back(rec.FName);
      const std::string population = plat::ChangeFileExt(rec.FName, ".QMP");
      if (rec.Status == 1 && m == GB_ModDemography && GetQMUseFYrSingleAges(1) && fs::exists(population))
        files.push_back(population);
    }
    CloseAllProjections();
    plat::ZipWriter zip(archive);
    for (const std::string& f : files) zip.AddFile(f, plat::ExtractFileName(f));
    zip.Commit();
    fs::remove_all(folder);
  }

private:
  // Net migrants of a projection's periods: [sex 1..2][period 1..20, 1950-1955 .. 2045-2050][age group
  // 0-4 .. 75-79, 80+], thousands.
  using Migrants = std::array<std::array<std::array<double, 17>, 21>, 3>;

  Migrants ResidualOf(int code) const {
    Migrants m{};
    for (int s = 1; s <= 2; ++s)
      for (int k = 1; k <= 20; ++k) {
        const auto it = residual_.find({code, s, k});
        if (it == residual_.end()) Fail(std::to_string(code) + ": no residual migrants");
        m[s][k] = it->second;
      }
    return m;
  }

  // The period (1 .. 20) of projection year index t: the year from 1 July of the year before.
  static int PeriodOfYear(int t) { return std::clamp((kFirstYear + t - 1 - 1951) / 5 + 1, 1, 20); }

  // Net migrants by sex and age, year by year: each year a fifth of its period's, in place of the country
  // tables' straight lines between the periods' totals and shares, which cannot carry the migrants of a
  // period whose net total is small next to its age groups' (a country of young immigrants and older
  // emigrants). Where a fifth of the period's age groups cannot be percentages of a fifth of its net total
  // within the sheets' limit of 999, those who come (the age groups with more arrivals) are given in the
  // first, third and fifth year of the period and those who leave in the second and fourth: every year's
  // percentages then lie between 0 and 100, and the period keeps its migrants of every age and sex.
  static void SetMigrantsYearByYear(const Migrants& migrants) {
    const int n = GetQMFinalIndex(1);
    for (int s = 1; s <= 2; ++s)
      for (int t = 1; t <= n; ++t) {
        const int year = kFirstYear + t - 1;
        std::array<double, 17> m = migrants[s][PeriodOfYear(t)];
        double total = 0, largest = 0;
        for (double x : m) {
          total += x;
          largest = std::max(largest, std::fabs(x));
        }
        if (total == 0 || 100 * largest / std::fabs(total) > 999) {
          const bool arrivals = (year - 1951) % 5 % 2 == 0;
          for (double& x : m) x = (arrivals ? (x > 0 ? x : 0) * 5 / 3 : (x < 0 ? x : 0) * 5 / 2);
          total = 0;
          for (double x : m) total += x;
        }
        SetQMMigrRate(1, t, s, 0, total * 1000 / 5);
        for (int g = 1; g <= 17; ++g) SetQMMigrAgeDist(1, t, s, g, total != 0 ? 100 * m[g - 1] / total : 0);
      }
  }

  // Calculates the projection as a planner's display asks for it: true when it calculated without a word.
  bool Calculate() {
    calculating_ = true;
    const bool calculated = QMCalcDriver(true, 1) && GetQMProjectionValid(1);
    calculating_ = false;
    return calculated && refused_.empty();
  }

  // How far, in people, the calculated population of sex s and age group g (0-4 .. 75-79, 80+) at the end
  // of period k lies below the published one.
  double ShortOfPublished(int code, int k, int s, int g) const {
    const int year = 1950 + 5 * k;
    return 1000 * published_.at({code, year})[s][g] - GetQMPop(1, year - kFirstYear + 1, 0, s, g + 1);
  }

  // The projection's net migrants calibrated against the program's own calculation: it starts from the
  // residual migrants, reckoned outside the program, which cannot see the program's own rules (a year's
  // births from the women of the end of the year; the own life table's ten columns, one age pattern of
  // mortality per level of life expectancy; survival into 80+ by one ratio). After each calculation, the
  // population of every sex and age group at the end of every period 1980-1985 .. 2045-2050 is compared
  // with the published one, and the period's migrants of that group take the difference, until every date
  // is within kCalibrated of the published total, or kRounds times. A step that makes the calculation fail
  // (a population below 0) is taken by halves, or not at all.
  static constexpr int kRounds = 12;
  static constexpr double kCalibrated = 1e-4;

  Migrants Calibrate(int code) {
    Migrants migrants = ResidualOf(code);
    SetMigrantsYearByYear(migrants);
    if (!Calculate()) return migrants;
    for (int round = 0; round < kRounds; ++round) {
      Migrants gap{};
      double worst = 0;
      for (int k = PeriodOfYear(2); k <= 20; ++k) {
        double total = 0, people = 0;
        for (int s = 1; s <= 2; ++s)
          for (int g = 0; g < 17; ++g) {
            gap[s][k][g] = ShortOfPublished(code, k, s, g) / 1000;
            total += gap[s][k][g];
            people += published_.at({code, 1950 + 5 * k})[s][g];
          }
        worst = std::max(worst, std::fabs(total) / people);
      }
      if (worst < kCalibrated) break;
      // What a period adds to the gap: the gap at its end less that at its start, five years older (the
      // people the gap of the start was short of are five years older at the end, those of 75-79 and 80+
      // in 80+).
      Migrants added = gap;
      for (int s = 1; s <= 2; ++s)
        for (int k = PeriodOfYear(2) + 1; k <= 20; ++k) {
          const std::array<double, 17>& before = gap[s][k - 1];
          for (int g = 1; g < 16; ++g) added[s][k][g] -= before[g - 1];
          added[s][k][16] -= before[15] + before[16];
        }
      bool taken = false;
      for (double step = 1; !taken && step > 0.1; step /= 2) {
        Migrants next = migrants;
        for (int s = 1; s <= 2; ++s)
          for (int k = 1; k <= 20; ++k)
            for (int g = 0; g < 17; ++g) next[s][k][g] += step * added[s][k][g];
        SetMigrantsYearByYear(next);
        taken = Calculate();
        refused_.clear();
        if (taken) migrants = next;
        std::error_code ignored;  // what a step that failed wrote in the calculation log
        fs::remove(work_ + "settings/CalcErrors.log", ignored);
      }
      if (!taken) break;
    }
    SetMigrantsYearByYear(migrants);
    return migrants;
  }

public:
  // Reads the published population by sex and age group (0-4 .. 75-79, 80+) of every date 1950 .. 2050
  // from the country tables' population table (thousands).
  void ReadPublishedPopulation() {
    plat::TextReader r(programFolder_ + "wz/unpop08.csv");
    r.ReadLine();
    while (!r.Eof()) {
      const std::string line = r.ReadLine();
      if (TrimShortStr(line).empty()) continue;
      const int code = std::stoi(GetDelimitedField(line, ',', 1));
      const int year = std::stoi(GetDelimitedField(line, ',', 3));
      const int sex = std::stoi(GetDelimitedField(line, ',', 4));
      auto& groups = published_[{code, year}][sex];
      for (int g = 0; g < 21; ++g) groups[std::min(g, 16)] += Number(GetDelimitedField(line, ',', 6 + g));
    }
  }

  // Reads the residual migrants: code, sex, period, then 17 age groups in thousands, after a header.
  void ReadResidualMigrants(const std::string& file) {
    plat::TextReader r(file);
    r.ReadLine();
    while (!r.Eof()) {
      const std::string line = r.ReadLine();
      if (TrimShortStr(line).empty()) continue;
      std::array<double, 17> v{};
      for (int g = 0; g < 17; ++g) v[g] = Number(GetDelimitedField(line, ',', 4 + g));
      residual_[{std::stoi(GetDelimitedField(line, ',', 1)), std::stoi(GetDelimitedField(line, ',', 2)),
                 std::stoi(GetDelimitedField(line, ',', 3))}] = v;
    }
  }

private:
  std::map<std::tuple<int, int, int>, std::array<double, 17>> residual_;
  std::map<std::pair<int, int>, std::array<std::array<double, 17>, 3>>
      published_;  // (code, year) -> [sex][group]
  std::string programFolder_;
  std::string work_;
  // A message while calculating is kept (the calculation's failure is told at the end); any other stops.
  bool calculating_ = false;
  std::string refused_;
  GB_TScriptedPresenter presenter_{[this](const std::string& s) {
    if (!calculating_) Fail(CurrentCountry() + ": unexpected message: " + s);
    refused_ += s;
  }};
};

std::string ListLine(const Country& c, const std::string& archive, const plat::DateTime& day) {
  return std::to_string(c.code) + "," + QuoteDelimitedField(c.name, ',') + "," + c.base + ".PJN," +
         std::to_string(kFirstYear) + "," + std::to_string(kFinalYear) + "," + std::to_string(day.year) +
         "," + std::to_string(day.month) + "," + std::to_string(day.day) + "," + plat::Sha256FileHex(archive);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::string(argv[3]) != "--residual-migrants")
    Fail(
        "usage: trend_projections <program folder> <output folder> --residual-migrants <file> "
        "[country code ...]");
  const std::string programFolder = plat::IncludeTrailingPathDelimiter(fs::absolute(argv[1]).string());
  const std::string out = plat::IncludeTrailingPathDelimiter(fs::absolute(argv[2]).string());
  const std::string residualFile = fs::absolute(argv[4]).string();
  std::vector<int> only;
  for (int i = 5; i < argc; ++i) only.push_back(std::atoi(argv[i]));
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
      program.ReadResidualMigrants(residualFile);
      program.ReadPublishedPopulation();
      for (size_t i = static_cast<size_t>(w); i < countries.size(); i += kWorkers)
        program.Make(countries[i], out + countries[i].base + ".ZIP");
      if (!Program::Failures().empty()) {
        for (const std::string& f : Program::Failures()) std::cerr << "trend_projections: " << f << "\n";
        std::_Exit(1);
      }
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
