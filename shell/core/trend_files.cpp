/*
 * Lists the trend projections a planner can choose and installs their archives into the trend-file
 * folder. The state object reads the country list, marks each projection that is not installed,
 * and keeps the selection. Confirming checks the years, runs the download for the selected country
 * and then fills the result that is handed over. A download first collects archives as part files,
 * then unpacks them, then stamps the date into the list. Positions in the country table tie these
 * steps together, so the tables read from the list are rebuilt together.
 */
#include "shell/core/trend_files.h"

#include <filesystem>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/atomic_file.h"
#include "platform/core/ini_file.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/zip_archive.h"
#include "shell/core/downloads.h"
#include "shell/core/projection_manager.h"

namespace {

// Lines above the first country; line numbers kept for stamping still count them.
constexpr int kHeaderLines = 3;
// Shared by the download that names its part files and the cleanup that finds them, so both must
// use the same prefix.
constexpr const char* kPartPrefix = ".download-";

// A field that is missing, not a number or outside the range of a 32-bit integer gives the
// default.
int IntField(const std::string& line, int n, int def) {
  const auto v = plat::TryParseInt(GetDelimitedField(line, ',', n));
  return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int>(*v) : def;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  plat::TextReader reader(path);
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  return lines;
}

// Only the projection file is looked for; its companion files are not checked.
bool TrendFileExists(const TTrendCountry& c) {
  return plat::FileExists(plat::ResolvePath(c.trendPrjName, TrendFilesDir()));
}

// Archives of a run that was cut short (the program stopped while it fetched) are fetched again: what is
// left of them goes.
void RemoveUnfinishedDownloads(const std::string& folder) {
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened gives no entries instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kPartPrefix, 0) == 0) plat::DeleteFileAt(e.path().string());
  }
}

}  // namespace

// The trailing delimiter matters: part file names are appended straight to this path.
std::string TrendFilesDir() {
  const std::string settings = GetGBSettingsDir();
  return plat::IncludeTrailingPathDelimiter(plat::ResolvePath("TrendFiles", settings));
}

std::string TrendCountryListFile() {
  return plat::ResolvePath("TrendCountryMst.csv", TrendFilesDir());
}

std::string ShippedTrendFilesDir() {
  return plat::IncludeTrailingPathDelimiter(plat::ResolvePath("TrendFiles", GetAppPath()));
}

// Empty when there is no settings file or no entry, which makes the download use the program's own
// archives. Trailing slashes are cut because the paths joined to it begin with one.
std::string TrendFilesEndpoint() {
  const std::string ini = GetGBIniFileName();
  if (ini.empty()) return {};
  std::string url = TrimShortStr(plat::IniFile(ini).ReadString("GB_SETTINGS", "TrendFilesURL", ""));
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Fields 1 to 5 are kept, 6 to 8 become the date, as in 2031,4,9, and field 9 follows only when it
// is filled. The kept fields are quoted again so that a comma within a name does not shift those
// after it.
std::string StampTrendDownloadDate(const std::string& Line, const plat::DateTime& Today) {
  std::string stamped;
  for (int n = 1; n <= 5; ++n) stamped += QuoteDelimitedField(GetDelimitedField(Line, ',', n), ',') + ",";
  stamped += std::to_string(Today.year) + "," + std::to_string(Today.month) + "," + std::to_string(Today.day);
  // The checksum stays with its line; it vouches for the archive until the list is replaced.
  const std::string checksum = GetDelimitedField(Line, ',', 9);
  if (!checksum.empty()) stamped += "," + QuoteDelimitedField(checksum, ',');
  return stamped;
}

// The years to pass are those of the open projection, which the chosen country failed to match.
std::string TrendYearsMismatchText(int FirstYear, int FinalYear) {
  return GetStr(2324) + " " + GetStr(2325) + " " + std::to_string(FirstYear) + ", " + GetStr(2326) + " " +
         std::to_string(FinalYear) + ". ";
}

// ---------------------------------------------------------------------------------------------------------

TTrendPrjState::TTrendPrjState(int CurrISOCountryCode) {
  // The list must be read first: it sets the selection whose years are then shown.
  ReadTrendCountryList(CurrISOCountryCode);
  ShowTrendCountryYears();
}

// Rebuilds everything from the file and selects the country with the given code, or the first one
// when the code is not listed. If a code occurs twice, the later line is selected.
void TTrendPrjState::ReadTrendCountryList(int Code) {
  Countries.clear();
  Entries.clear();
  countryIndices.clear();
  lines_.clear();
  Selected = -1;
  DLCountriesBool = false;
  std::vector<std::string> lines;
  try {
    lines = ReadLines(TrendCountryListFile());
  } catch (const plat::EInOutError&) {
    // No list on this computer: no countries.
  }
  for (size_t k = kHeaderLines; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (TrimShortStr(line).empty()) continue;
    TTrendCountry c;
    c.countryName = GetDelimitedField(line, ',', 2);
    c.trendPrjName = GetDelimitedField(line, ',', 3);
    // Without a readable date the posting counts as 1 January 2000.
    c.lastPostYear = IntField(line, 6, 2000);
    c.lastPostMonth = IntField(line, 7, 1);
    c.lastPostDay = IntField(line, 8, 1);
    c.ISOCountryCode = IntField(line, 1, 0);
    c.prjFirstYr = IntField(line, 4, -1);
    c.prjFinalYr = IntField(line, 5, -1);
    c.checksum = GetDelimitedField(line, ',', 9);
    // The projection's name is joined to the trend-file folder: a line naming anything but a plain file
    // name there is not offered.
    if (!plat::IsPlainFileName(c.trendPrjName)) continue;
    // The position this country will have once it is added below, not its line in the file.
    const int i = static_cast<int>(Countries.size());
    if (TrendFileExists(c)) {
      Entries.push_back(c.countryName);
    } else {
      Entries.push_back(c.countryName + "*");
      countryIndices.push_back(i);
      DLCountriesBool = true;
    }
    if (c.ISOCountryCode == Code) Selected = i;
    Countries.push_back(std::move(c));
    lines_.push_back(static_cast<int>(k));
  }
  if (Selected < 0 && !Countries.empty()) Selected = 0;
  OkEnabled = !Countries.empty();
  DownloadVisible = DLCountriesBool;
  // An empty list says so, rather than showing nothing at all.
  InternetNote = Countries.empty()              ? GetStr(3969)
                 : !DLCountriesBool             ? std::string()
                 : TrendFilesEndpoint().empty() ? GetStr(4921)
                                                : GetStr(2329);
}

void TTrendPrjState::Select(int Index) {
  // An index outside the list leaves the selection as it was.
  if (Index < 0 || Index >= static_cast<int>(Countries.size())) return;
  Selected = Index;
  ShowTrendCountryYears();
}

void TTrendPrjState::ShowTrendCountryYears() {
  if (Selected < 0) {
    FirstYrLab.clear();
    FinalYrLab.clear();
    return;
  }
  const TTrendCountry& c = Countries[static_cast<size_t>(Selected)];
  FirstYrLab = GetStr(1492) + ": " + std::to_string(c.prjFirstYr);
  FinalYrLab = GetStr(1493) + ": " + std::to_string(c.prjFinalYr);
}

// Works on the countries marked as missing, or on the selected one alone. An archive that cannot
// be found cancels the whole run before anything is unpacked, while a bad checksum or a failed
// unpacking costs only its own country.
void TTrendPrjState::DownloadTrendFiles(bool All) {
  if (Selected < 0) return;
  const std::vector<int> targets = All ? countryIndices : std::vector<int>{Selected};
  if (targets.empty()) return;
  // Without an address the program's own archives are installed; an address set must be https://.
  const std::string endpoint = TrendFilesEndpoint();
  const bool shipped = endpoint.empty();
  if (!shipped && !IsHttpsUrl(endpoint + "/")) {
    // Nothing can be fetched: a projection already here is used as it is.
    if (!All && TrendFileExists(Countries[static_cast<size_t>(Selected)])) return;
    GBMessageDlg(GetStr(3968), GetStr(1360), GB_mkOk);
    return;
  }
  const std::string folder = TrendFilesDir();
  plat::ForceDirectories(folder);
  RemoveUnfinishedDownloads(folder);

  // A fetched archive waiting to be unpacked: the country's position and the path of its part
  // file.
  struct TFetched {
    int index;
    std::string part;
  };
  std::vector<TFetched> fetched;
  ErrorDnFile = false;
  {
    const GB_TStatusScope busy(GetStatusBarText(), true);
    for (int i : targets) {
      const TTrendCountry& c = Countries[static_cast<size_t>(i)];
      const std::string archive = plat::ChangeFileExt(c.trendPrjName, ".ZIP");
      // The position keeps the names apart within a run, for example .download-7.zip.
      const std::string part = folder + kPartPrefix + std::to_string(i) + ".zip";
      // A projection that is not here is taken whatever the archive's date; one that is here only when
      // the archive is newer than its posting.
      const plat::DateTime posted{c.lastPostYear, c.lastPostMonth, c.lastPostDay};
      const plat::DateTime* newer = TrendFileExists(c) ? &posted : nullptr;
      const GB_TFetchResult r =
          shipped ? CopyVerified(plat::ResolvePath(archive, ShippedTrendFilesDir()), newer, part, c.checksum)
                  : FetchVerified(endpoint + "/HalvorinUpdate/TrendFiles/" + UrlPathOf(archive), newer, part,
                                  c.checksum);
      switch (r) {
        case GB_TFetchResult::Fetched:
          fetched.push_back({i, part});
          break;
        case GB_TFetchResult::NotFound:
          // The program's own folder without the archive has nothing newer for a projection that is here.
          if (!shipped || newer == nullptr) ErrorDnFile = true;
          break;
        case GB_TFetchResult::BadChecksum:
          GBMessageDlg(GetStr(3967) + "\n" + archive, GetStr(1360), GB_mkOk);
          break;
        default:
          break;  // did not arrive: the country stays marked
      }
    }
  }
  if (ErrorDnFile) {
    // Nothing has been unpacked yet, so deleting the part files leaves the installed projections
    // as they were.
    for (const TFetched& f : fetched) plat::DeleteFileAt(f.part);
    GBMessageDlg(GetStr(shipped ? 4922 : 2323), GetStr(1360), GB_mkOk);
    return;
  }

  std::vector<int> stamped;
  for (const TFetched& f : fetched) {
    std::string refused;
    bool unpacked = false;
    try {
      // The reader lives only inside the try block, so it is gone before the part file is deleted;
      // Windows may refuse to delete a file that is still open.
      const plat::ZipReader reader(f.part);
      const plat::ZipExtractResult x = plat::ExtractZipSafely(reader, folder);
      // Only an unsafe entry is named to the user; other refusals and exceptions end in the
      // general message about the archive.
      refused = x.Why == plat::ZipRefusal::UnsafeEntry ? x.RefusedEntry : std::string();
      unpacked = !x.Refused;
    } catch (const plat::EError&) {
      unpacked = false;
    }
    plat::DeleteFileAt(f.part);
    if (unpacked)
      stamped.push_back(f.index);
    else if (!refused.empty())
      GBMessageDlg(GetStr(3961) + "\n" + refused, GetStr(1360), GB_mkOk);
    else
      GBMessageDlg(GetStr(3967) + "\n" +
                       plat::ChangeFileExt(Countries[static_cast<size_t>(f.index)].trendPrjName, ".ZIP"),
                   GetStr(1360), GB_mkOk);
  }

  if (!stamped.empty()) {
    const std::string list = TrendCountryListFile();
    // The file is read again because whole lines are rewritten, header and skipped lines included.
    // Only countries that were unpacked get a new date, so the others keep their old posting for
    // the next comparison.
    std::vector<std::string> lines = ReadLines(list);
    const plat::DateTime today = plat::Now();
    for (int i : stamped) {
      const size_t line = static_cast<size_t>(lines_[static_cast<size_t>(i)]);
      // Guards against a list that has become shorter since its line numbers were taken.
      if (line < lines.size()) lines[line] = StampTrendDownloadDate(lines[line], today);
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    plat::AtomicWriteFile(list, text);
  }

  if (All) {
    // The code is saved because the reload resets the selected position. After a single
    // installation there is no reload, so the entry keeps its mark in this object.
    const int code = Countries[static_cast<size_t>(Selected)].ISOCountryCode;
    ReadTrendCountryList(code);
    ShowTrendCountryYears();
    if (Changed) Changed();
    if (shipped)
      GBMessageDlg(GetStr(4923), GetStr(1494), GB_mkOk);  // the icon of information
    else
      GBMessageDlg(GetStr(2320), GetStr(2321), GB_mkOk);
  }
}

bool TTrendPrjState::ConfirmOK() {
  if (Selected < 0) return false;
  const TTrendCountry chosen = Countries[static_cast<size_t>(Selected)];
  // A first year of 0 skips the check. Otherwise both years must agree: with 1980 to 2050 set, a
  // projection for 1980 to 2030 is refused before anything is fetched.
  if (GetGBFirstYear() != 0 &&
      (chosen.prjFirstYr != GetGBFirstYear() || chosen.prjFinalYr != GetGBFinalYear())) {
    GBMessageDlg(TrendYearsMismatchText(GetGBFirstYear(), GetGBFinalYear()), GetStr(1360), GB_mkOk);
    return false;
  }
  // The server's archive is fetched only when it is newer; a failed download has said so, and the
  // projection manager finds out whether the projection is there.
  DownloadTrendFiles(false);
  trendProjName = plat::ResolvePath(chosen.trendPrjName, TrendFilesDir());
  countryCode = chosen.ISOCountryCode;
  countryName = chosen.countryName;
  prjFirstYr = chosen.prjFirstYr;
  prjFinalYr = chosen.prjFinalYr;
  return true;
}

// Call it after a confirmation that returned true, since that is where these values are filled in.
void TTrendPrjState::HandOver(GB_TTrendRequest& Request) const {
  Request.countryCode = countryCode;
  Request.countryName = countryName;
  Request.prjFirstYr = prjFirstYr;
  Request.prjFinalYr = prjFinalYr;
  Request.trendProjName = trendProjName;
}
