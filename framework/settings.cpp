/*
 * Keeps the program's one settings object and gives other code access to it through free
 * functions. CreateGBVariables comes first: it fills the object with defaults, reads the INI file
 * over them and hands the look and hint time to the application. Setters change memory alone; the
 * INI file is written when the object is destroyed. Accessors that go through V() raise without
 * the object, while the status bar functions then do nothing. The object also carries the
 * projection table, where the count of open projections decides which slots the record readers
 * answer for, and the recent list.
 */
#include "framework/settings.h"

#include <filesystem>
#include <memory>

#include "framework/detached_calc.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/folders.h"
#include "platform/core/fpu.h"
#include "platform/core/ini_file.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

namespace fs = std::filesystem;

// Null before CreateGBVariables has finished and after FreeGBVariables. It is also null while the
// constructor and destructor of TGBVariables run, so code called from those two must not go
// through V().
std::unique_ptr<TGBVariables> g_vars;

TGBVariables& V() {
  if (!g_vars) throw plat::EError("The settings object has not been created.");
  return *g_vars;
}

constexpr const char* kIniName = "HALVORIN.INI";
constexpr const char* kSettings = "GB_SETTINGS";
constexpr const char* kHistory = "GB_PrjHistory";
constexpr const char* kTrendFolder = "TrendFiles";
constexpr const char* kTrendList = "TrendCountryMst.csv";
constexpr int kMaxSamples = 10;

// An integer key whose value must fit its field; a value outside [low, high] takes the default.
int ReadRanged(const plat::IniFile& ini, const char* key, int def, int low, int high) {
  // The range is tested before the caller narrows the value to its field: a HintDuration of 300
  // takes the default 5, where a plain cast to int8_t would store 44.
  const long v = ini.ReadInteger(kSettings, key, def);
  return v < low || v > high ? def : static_cast<int>(v);
}

// Like ExpandFileName: a full, normalised path.
std::string ExpandFileName(const std::string& name) {
  // The error code form keeps a failure from raising; the name then comes back as it was given. A
  // relative name is taken from the current folder, and normalising works on the text alone, so
  // "a/../b" becomes "a" 's sibling "b" without looking at the disk.
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(name), ec);
  if (ec) return name;
  return p.lexically_normal().string();
}

// The settings folder, created when missing; empty when there is none or it cannot be created.
std::string UsableSettingsDir() {
  // Callers append the file name directly to the answer, so the folder must come with its trailing
  // delimiter.
  const std::string dir = GetGBSettingsDir();
  if (dir.empty() || !plat::ForceDirectories(dir)) return {};
  return dir;
}

// File name first, title second: ReadIniSettings takes the fields back by these positions, so the
// two must change together.
std::string HistoryValue(const GB_TPrjFileRec& rec) {
  // Quoted where needed, so a title or file name holding a comma comes back whole.
  return QuoteDelimitedField(rec.FName, ',') + "," + QuoteDelimitedField(rec.Name, ',');
}

// Cuts at the first dot of the file name, not the last: "C:/x/North.v2.PJN" gives "North". Dots in
// folder names do not count, because the folder is removed first.
std::string BaseNameOf(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TGBVariables

TGBVariables::TGBVariables(const std::vector<std::string>& args) {
  // The order is the language number: GB_Language 1 is the first name, 7 the last. Moving a name
  // changes the meaning of the Language value in existing INI files.
  static const char* const kNames[GB_NumLanguages] = {"ENGLISH.DCT", "FRENCH.DCT",  "ARABIC.DCT",
                                                      "SPANISH.DCT", "RUSSIAN.DCT", "Portuguese.DCT",
                                                      "Chinese.DCT"};
  for (int n = 1; n <= GB_NumLanguages; ++n) GB_LanguageFNames[n] = kNames[n - 1];
  ReadIniSettings();
  // Has no key in the INI file, so it is on again at every start whatever was set in the last run.
  GB_UseDecCoverageAlert = true;
  RefreshTrendCountryList();
  // Every projection slot starts empty (the table's own defaults: no file, every module status 2).
  GB_PrjData = GB_TPrjData(1, GB_MaxProjections);
  // Exact and case-sensitive: "/d" is not developer mode.
  GB_DeveloperMode = !args.empty() && args[0] == "/D";
  // Needs the colour style that ReadIniSettings has just stored. The INI read lets through 0..255,
  // but a number above 5 names no style and leaves the application's look as it is.
  SetGBAppStyle(GB_ColorStyle.Style, GB_ColorStyle.ThreeD);
  plat::ClearFpFaults();
}

// Saves on destruction. WriteIniSettings works on the members and not through the accessors,
// because g_vars no longer points to this object by now.
TGBVariables::~TGBVariables() {
  WriteIniSettings();
}

void TGBVariables::ReadIniSettings() {
  // The defaults of the INI table; they stand when the file, a key or the settings folder is missing.
  GB_Language = 1;
  // Stands unless the INI file names a folder; an empty ProjectionDir counts as none.
  GB_PrjDir = GetGBUserDataDir();
  GB_FontOPT = 0;
  GB_Font = "Times New Roman";
  GB_Reproject = false;
  GB_ColorStyle = TGB_ColorStyle{};
  GB_ShowSampFilesDialog = true;
  GB_ShowZuRNEditModeDialog = true;
  GB_UseZuRNEZMode = true;
  GB_HintDuration = 5;
  GB_ShowStartUP = 1;
  for (int n = 1; n <= GB_NumHistory; ++n) GB_PrjHistory[n] = GB_TPrjFileRec{};

  const std::string dir = UsableSettingsDir();
  if (dir.empty()) return;
  // Every member read here already has its default, so an error at any point leaves it with a
  // usable value: the one read or the default.
  try {
    const plat::IniFile ini(dir + kIniName);
    // The language number indexes the dictionary names, so it stays within 1..7.
    GB_Language = static_cast<uint8_t>(ReadRanged(ini, "Language", 1, 1, GB_NumLanguages));
    const std::string prjDir = ini.ReadString(kSettings, "ProjectionDir", "");
    if (!prjDir.empty()) GB_PrjDir = ExpandFileName(prjDir);
    GB_FontOPT = static_cast<uint8_t>(ReadRanged(ini, "FontOpt", 0, 0, 255));
    GB_Font = ini.ReadString(kSettings, "Font", "Times New Roman");
    GB_Reproject = ini.ReadBool(kSettings, "Reproject", false);
    GB_ColorStyle.Style = static_cast<uint8_t>(ReadRanged(ini, "Color", 1, 0, 255));
    GB_ColorStyle.ThreeD = ini.ReadBool(kSettings, "ColorThreeD", true);
    GB_ShowSampFilesDialog = ini.ReadBool(kSettings, "SampFilesDialogFlag", true);
    GB_ShowZuRNEditModeDialog = ini.ReadBool(kSettings, "ZuRNModeDialogFlag", true);
    GB_UseZuRNEZMode = ini.ReadBool(kSettings, "EZZuRNMode", true);
    GB_HintDuration = static_cast<int8_t>(ReadRanged(ini, "HintDuration", 5, -128, 127));
    GB_ShowStartUP = static_cast<int8_t>(ReadRanged(ini, "StartupScreen", 1, -128, 127));
    // Last filled place of the list, which falls behind n when a duplicate is skipped. Entries A,
    // B, A, C become A, B, C, and the place left over at the end keeps the empty record set above.
    // It never passes n, so it stays within the list.
    int slot = 0;
    for (int n = 1; n <= GB_NumHistory; ++n) {
      const std::string value = ini.ReadString(kHistory, std::to_string(n), ",");
      const GB_TPrjFileRec entry{GetDelimitedField(value, ',', 1), GetDelimitedField(value, ',', 2)};
      // A file listed twice by an earlier version is listed once, where it stands first.
      bool listed = false;
      // Compares with the places already kept. An empty entry skips the loop and is kept as it
      // stands, so gaps in the list do not count as duplicates of each other.
      for (int k = 1; k <= slot && !entry.FName.empty(); ++k)
        listed = listed || SameGBPrjFile(GB_PrjHistory[k].FName, entry.FName);
      if (!listed) GB_PrjHistory[++slot] = entry;
    }
  } catch (const plat::EError&) {
    // An INI file that exists but cannot be read: the defaults stand.
  }
}

void TGBVariables::WriteIniSettings() const {
  const std::string dir = UsableSettingsDir();
  if (dir.empty()) return;
  try {
    // Other sections and keys of the file are kept (the presentation module keeps its own there).
    plat::IniFile ini(dir + kIniName);
    ini.WriteInteger(kSettings, "Language", GB_Language);
    ini.WriteString(kSettings, "ProjectionDir", GB_PrjDir);
    ini.WriteInteger(kSettings, "FontOpt", GB_FontOPT);
    ini.WriteString(kSettings, "Font", GB_Font);
    ini.WriteBool(kSettings, "Reproject", GB_Reproject);
    ini.WriteInteger(kSettings, "Color", GB_ColorStyle.Style);
    ini.WriteBool(kSettings, "ColorThreeD", GB_ColorStyle.ThreeD);
    ini.WriteBool(kSettings, "SampFilesDialogFlag", GB_ShowSampFilesDialog);
    ini.WriteBool(kSettings, "ZuRNModeDialogFlag", GB_ShowZuRNEditModeDialog);
    ini.WriteBool(kSettings, "EZZuRNMode", GB_UseZuRNEZMode);
    ini.WriteInteger(kSettings, "HintDuration", GB_HintDuration);
    ini.WriteInteger(kSettings, "StartupScreen", GB_ShowStartUP);
    // Empty places are written too; otherwise an entry that has left the list would come back from
    // its old key at the next start.
    for (int n = 1; n <= GB_NumHistory; ++n)
      ini.WriteString(kHistory, std::to_string(n), HistoryValue(GB_PrjHistory[n]));
    ini.UpdateFile();
  } catch (const plat::EError&) {
    // Settings that cannot be saved (read-only file or folder) are not worth failing the exit for.
  }
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void CreateGBVariables(const std::vector<std::string>& args) {
  // The old object goes first, because its destructor writes the INI file that the new constructor
  // reads. Assigning over it instead would construct the new object first, from settings older
  // than those in memory.
  g_vars.reset();
  g_vars = std::make_unique<TGBVariables>(args);
  // Goes through V(), so it cannot move into the constructor. The value is already stored; the
  // call is made to pass the pause on to the application's look.
  SetGBHintDuration(g_vars->GB_HintDuration);
}

// Writes the INI file through the destructor. Calling it with no object does nothing.
void FreeGBVariables() {
  g_vars.reset();
}

bool GBVariablesExist() {
  return g_vars != nullptr;
}

// Puts the shipped country list in the user's folder when there is none or when the one there has
// another version. Runs inside the constructor, before g_vars is set, so it must stay free of V().
void RefreshTrendCountryList() {
  const std::string settings = GetGBSettingsDir();
  if (settings.empty()) return;
  const std::string folder = plat::IncludeTrailingPathDelimiter(plat::ResolvePath(kTrendFolder, settings));
  if (!plat::ForceDirectories(folder)) return;
  const std::string user = plat::ResolvePath(kTrendList, folder);

  // Starts true so that a missing user file is copied; a file that is there has to earn being
  // kept.
  bool copy = true;
  if (plat::FileExists(user)) {
    try {
      // Lives inside the try block, so the file is closed again before it may be overwritten
      // below.
      plat::TextReader reader(user);
      // The second field of the first line decides: "Country Name" or a number equal to 1.1 keeps
      // the file, while 1.0, an empty field or other text has it replaced.
      const std::string field = GetDelimitedField(reader.ReadLine(), ',', 2);
      if (field != "Country Name") {
        // The version of the list. One that cannot be read is replaced by the shipped list too.
        const auto version = plat::TryParseFloat(field);
        // The cast brings the number to the type of the literal. 1.1 has no exact binary form, so
        // a value held in a wider type would never compare equal to it.
        copy = !version || static_cast<double>(*version) != 1.1;
      }
    } catch (const plat::EError&) {
      copy = true;
    }
  }
  if (!copy) return;
  const std::string master = plat::ResolvePath(std::string(kTrendFolder) + "/" + kTrendList, GetAppPath());
  if (plat::FileExists(master)) plat::CopyFileTo(master, user, false);  // a failed copy is ignored
}

// ---------------------------------------------------------------------------------------------------------
// Folders

std::string GetAppPath() {
  return plat::ProgramFolder();
}

// Without a documents folder the user data lives under the program folder.
std::string GetGBDocumentsDir() {
  const std::string dir = plat::DocumentsFolder();
  return dir.empty() ? GetAppPath() : dir;
}

std::string GetGBSettingsDir() {
  return plat::SettingsFolder();
}

std::string GetGBUserDataDir() {
  // Plain joining: the documents folder must end in a delimiter, and the answer ends in one too.
  return GetGBDocumentsDir() + "Halvorin/DATA/";
}

// Only names the file: unlike UsableSettingsDir it does not create the folder. Empty when there is
// no settings folder.
std::string GetGBIniFileName() {
  const std::string dir = GetGBSettingsDir();
  return dir.empty() ? std::string() : dir + kIniName;
}

void CheckUserDataDir() {
  const std::string userData = GetGBUserDataDir();
  plat::ForceDirectories(userData);
  // Reads the flag through V(), so the settings object must exist before this is called.
  if (GetGBShowSampFilesDialog()) {
    const std::string from = plat::IncludeTrailingPathDelimiter(plat::ResolvePath("DATA", GetAppPath()));
    CopySampleProjections(from, userData);
  }
}

// Works in three steps: read the names from the list, pick those whose copy is missing or older,
// then ask once for all of them. Nothing is copied before the answer.
void CopySampleProjections(const std::string& FromDir, const std::string& ToDir) {
  const std::string list = plat::ResolvePath("SAMPLES.INI", GetAppPath());
  if (!plat::FileExists(list)) return;

  std::vector<std::string> names;
  try {
    plat::TextReader reader(list);
    // The limit counts names accepted, not lines read, so rejected lines do not use up places.
    while (!reader.Eof() && static_cast<int>(names.size()) < kMaxSamples) {
      const std::string name = TrimShortStr(reader.ReadLine());
      // Only plain file names: the list cannot send a copy outside the two folders.
      if (plat::IsPlainFileName(name)) names.push_back(name);
    }
  } catch (const plat::EError&) {
    // A list that fails part way offers nothing, not even the names read before the error.
    return;
  }

  struct Offer {
    std::string source, target;
  };
  std::vector<Offer> offered;
  for (const std::string& name : names) {
    const std::string source = plat::ResolvePath(name, FromDir);
    const std::string target = plat::ResolvePath(name, ToDir);
    std::error_code ec1, ec2;
    if (!fs::is_regular_file(source, ec1)) continue;  // nothing to copy
    // An existing file is offered only when the sample is strictly newer; equal times leave it
    // alone. The error codes are tested after both times were fetched, so a time that could not be
    // read never leads to an offer to overwrite.
    if (!fs::exists(target, ec2)) {
      offered.push_back({source, target});
    } else if (fs::last_write_time(source, ec1) > fs::last_write_time(target, ec2) && !ec1 && !ec2) {
      offered.push_back({source, target});
    }
  }
  // Keeps the question from appearing at each start once the user's copies are up to date.
  if (offered.empty()) return;

  bool verified = false;
  const int answer = GBMessageDlgVerify(GetStr(1886), GetStr(1885), GetStr(1887), GB_mkYesNo, verified);
  if (answer == GB_mrYes) {
    for (const Offer& o : offered) plat::CopyFileTo(o.source, o.target, false);  // failures are ignored
  }
  // Counts with either answer: a ticked box with No stops the question as well. The flag reaches
  // the INI file when the settings object is destroyed.
  if (verified) SetGBShowSampFilesDialog(false);
}

// ---------------------------------------------------------------------------------------------------------
// Accessors

std::string GetGBLanguageFName(int n) {
  return V().GB_LanguageFNames[n];
}
TGB_ColorStyle GetGBColorStyle() {
  return V().GB_ColorStyle;
}
void SetGBColorStyle(const TGB_ColorStyle& style) {
  V().GB_ColorStyle = style;
}
std::string GetGBPrjDir() {
  return V().GB_PrjDir;
}
void SetGBPrjDir(const std::string& dir) {
  V().GB_PrjDir = dir;
}
int GetGBFirstYear() {
  return V().GB_FirstYear;
}
void SetGBFirstYear(int year) {
  V().GB_FirstYear = year;
}
int GetGBFinalYear() {
  return V().GB_FinalYear;
}
void SetGBFinalYear(int year) {
  V().GB_FinalYear = year;
}

// Both years count: 2000 to 2030 gives 31. A year of 0 means that no shared years are set, and the
// answer is then 0.
int GetGBNumYears() {
  const TGBVariables& v = V();
  if (v.GB_FirstYear == 0 || v.GB_FinalYear == 0) return 0;
  // Widened before subtracting, so that extreme years cannot overflow int and slip past the range
  // test.
  const long long span = static_cast<long long>(v.GB_FinalYear) - v.GB_FirstYear + 1;
  // A final year just before the first gives 0 and passes; 2030 to 2000 gives -29 and raises.
  if (span < 0 || span > 255)
    throw plat::ERangeError("The span of years " + std::to_string(v.GB_FirstYear) + "-" +
                            std::to_string(v.GB_FinalYear) + " is out of range.");
  return static_cast<int>(span);
}

int GetGBFinalProj() {
  return V().GB_FinalProj;
}
void SetGBFinalProj(int n) {
  // Checked before the cast, which would otherwise turn 256 into 0. The number is the limit up to
  // which GetGBPrjFile and GetGBModRec answer from the table; changing it clears no slot.
  V().GB_FinalProj = static_cast<uint8_t>(plat::CheckRange(n, 0, GB_MaxProjections));
}
int GetGBLanguage() {
  return V().GB_Language;
}
void SetGBLanguage(int language) {
  V().GB_Language = static_cast<uint8_t>(plat::CheckRange(language, 1, GB_NumLanguages));
}
std::string GetGBFont() {
  return V().GB_Font;
}
void SetGBFont(const std::string& font) {
  V().GB_Font = font;
}
bool GetGBDataChanged(int p) {
  return V().GB_DataChanged[p] != 0;
}
void SetGBDataChanged(int p, bool changed) {
  V().GB_DataChanged[p] = changed ? 1 : 0;
}
void SetGBStatusBar(GB_IStatusSink* bar) {
  // Kept as a plain pointer that nothing here frees. The owner must set null before the bar goes
  // away, or later status calls reach a dead object.
  V().GB_StatusBar = bar;
}
GB_IStatusSink* GetGBStatusBar() {
  // The status bar belongs to the user's thread: a calculation on a worker thread shows nothing.
  if (GBInDetachedCalc()) return nullptr;
  // Answers null instead of raising when there is no settings object, so the status functions
  // below can be called at any time, also from destructors.
  return g_vars ? g_vars->GB_StatusBar : nullptr;
}
void SetGBDSMainPager(GB_IDisplayPager* pager) {
  V().GB_DSMainPager = pager;
}
GB_IDisplayPager* GetGBDSMainPager() {
  return V().GB_DSMainPager;
}
bool GetGBShowDataTable() {
  // Answers false without a settings object, and the setter below then does nothing; neither
  // raises.
  return g_vars != nullptr && g_vars->GB_ShowDataTable;
}

void SetGBShowDataTable(bool show) {
  if (g_vars != nullptr) g_vars->GB_ShowDataTable = show;
}

bool GetGBDeveloperMode() {
  return V().GB_DeveloperMode;
}
GB_TModSet GetGBModuleCalcSet() {
  return V().GB_ModuleCalcSet;
}
void SetGBModuleCalcBit(int id, bool on) {
  // Checks the range of the set, not whether the id names a module: 0 or 200 is accepted.
  plat::CheckRange(id, 0, 255);
  if (on)
    V().GB_ModuleCalcSet.Include(id);
  else
    V().GB_ModuleCalcSet.Exclude(id);
}
bool GetGBOldVerReCalcFlag() {
  return V().GB_OldVerReCalcFlag;
}
void SetGBOldVerReCalcFlag(bool b) {
  V().GB_OldVerReCalcFlag = b;
}
bool GetGBReproject() {
  return V().GB_Reproject;
}
void SetGBReproject(bool b) {
  V().GB_Reproject = b;
}
bool GetGBShowSampFilesDialog() {
  return V().GB_ShowSampFilesDialog;
}
void SetGBShowSampFilesDialog(bool b) {
  V().GB_ShowSampFilesDialog = b;
}
bool GetGBShowZuRNEditModeDialog() {
  return V().GB_ShowZuRNEditModeDialog;
}
void SetGBShowZuRNEditModeDialog(bool b) {
  V().GB_ShowZuRNEditModeDialog = b;
}
bool GetGBUseZuRNEZMode() {
  return V().GB_UseZuRNEZMode;
}
void SetGBUseZuRNEZMode(bool b) {
  V().GB_UseZuRNEZMode = b;
}
bool GetGBUseDecCoverageAlert() {
  return V().GB_UseDecCoverageAlert;
}
void SetGBUseDecCoverageAlert(bool b) {
  V().GB_UseDecCoverageAlert = b;
}
GB_TTarnquilData GetGBTarnquilData() {
  return V().GB_TarnquilData;
}
void SetGBTarnquilData(const GB_TTarnquilData& data) {
  V().GB_TarnquilData = data;
}
int GetGBHintDuration() {
  return V().GB_HintDuration;
}

void SetGBHintDuration(int seconds) {
  V().GB_HintDuration = static_cast<int8_t>(plat::CheckRange(seconds, -128, 127));
  // The value must be stored first, because GetGBHintHidePause reads it back from the object.
  // Without an application look it is just kept.
  if (GB_IApplicationLook* look = GetGBApplicationLook()) look->SetHintHidePause(GetGBHintHidePause());
}

int GetGBHintHidePause() {
  const int s = V().GB_HintDuration;
  // Seconds to milliseconds, 5 giving 5000. The value -1 is special and passes through unscaled;
  // other negative values are multiplied like the rest.
  return s == -1 ? -1 : s * 1000;
}

int GetGBShowStartUP() {
  return V().GB_ShowStartUP;
}
void SetGBShowStartUP(int value) {
  V().GB_ShowStartUP = static_cast<int8_t>(plat::CheckRange(value, -128, 127));
}
bool GetGBHalvSchedActive() {
  return V().GB_HalvSchedActive;
}
void SetGBHalvSchedActive(bool active) {
  V().GB_HalvSchedActive = active;
}
std::string GetGBRegionsExportFName() {
  return V().GB_RegionsExportFName;
}
void SetGBRegionsExportFName(const std::string& name) {
  V().GB_RegionsExportFName = name;
}
int GetGBFontOPT() {
  return V().GB_FontOPT;
}
void SetGBFontOPT(int option) {
  V().GB_FontOPT = static_cast<uint8_t>(plat::CheckRange(option, 0, 255));
}

// ---------------------------------------------------------------------------------------------------------
// Projection table and recent list

void GetGBPrjFile(int p, GB_TPrjFileRec& Rec) {
  const TGBVariables& v = V();
  // A slot past the last open projection answers an empty record, whatever the table still holds
  // there.
  if (p > v.GB_FinalProj) {
    Rec = GB_TPrjFileRec{};
    return;
  }
  const GB_TPrjRecData& slot = v.GB_PrjData[p];
  Rec.FName = slot.FName;
  Rec.Name = slot.Name;
}

void SetGBPrjFile(int p, const GB_TPrjFileRec& Rec) {
  // Not limited to open projections, unlike GetGBPrjFile: a slot can be filled before
  // SetGBFinalProj takes it in, but reads as empty until then.
  GB_TPrjRecData& slot = V().GB_PrjData[p];
  slot.FName = Rec.FName;
  // The projection file gives the title one line, so a line end inside it must not get into the
  // table.
  slot.Name = GBOneLineTitle(Rec.Name);
}

std::string GBOneLineTitle(std::string_view Title) {
  const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::string line;
  // The header has no step because both branches move i on: the first by one character, the second
  // by at least the line end it stands on. "A \r\n\r\n B" becomes "A B"; blanks away from a line
  // end are kept, so "A  B" stays as it is.
  for (size_t i = 0; i < Title.size();) {
    if (!lineEnd(Title[i])) {
      line += Title[i++];
      continue;
    }
    // A run of line ends (CR LF, LF or CR, empty lines between them) with the blanks around it.
    while (i < Title.size() && (lineEnd(Title[i]) || blank(Title[i]))) ++i;
    while (!line.empty() && blank(line.back())) line.pop_back();
    // A blank goes in only between two pieces of text, so line ends at the start or end of the
    // title leave nothing behind.
    if (!line.empty() && i < Title.size()) line += ' ';
  }
  return plat::CutToChars(line);
}

void GetGBModRec(int p, int m, GB_TModRec& Rec) {
  const TGBVariables& v = V();
  if (p > v.GB_FinalProj) {
    // The table is not touched on this path, so the module id is checked here; a wrong id raises
    // whether or not the slot is open.
    plat::CheckRange(m, 1, GB_MaxModules);
    // IsModuleActive relies on this answer to find no active module in a slot that is not open.
    Rec = GB_TModRec{};
    return;
  }
  Rec = v.GB_PrjData[p].ModRec[m];
}

void SetGBModRec(int p, int m, const GB_TModRec& Rec) {
  // Like SetGBPrjFile, writes whatever the number of open projections is; GetGBModRec shows the
  // record once the slot counts as open.
  V().GB_PrjData[p].ModRec[m] = Rec;
}

std::string GetGBPrjName(int p) {
  GB_TPrjFileRec rec;
  GetGBPrjFile(p, rec);
  return rec.Name;
}

std::string GetGBPrjBaseName(int p) {
  GB_TPrjFileRec rec;
  GetGBPrjFile(p, rec);
  // Taken from the file name, not the title; empty for a slot that is not open.
  return BaseNameOf(rec.FName);
}

void GetGBPrjHistory(int n, GB_TPrjFileRec& Rec) {
  Rec = V().GB_PrjHistory[n];
}

void SetGBPrjHistory(int n, const GB_TPrjFileRec& Rec) {
  V().GB_PrjHistory[n] = Rec;
}

bool SameGBPrjFile(const std::string& A, const std::string& B) {
  // Letter case and doubled or "." folders do not count: files are found whatever the case of their names.
  const auto key = [](const std::string& name) {
    // Works on the text alone: "C:/Data/./a.pjn" and "c:/data//A.PJN" are the same file, but a
    // relative name never equals its full path, so callers should pass full paths.
    return plat::UpperCase(std::filesystem::path(name).lexically_normal().string());
  };
  return key(A) == key(B);
}

bool RemovePrjHistory(const std::string& FName) {
  auto& h = V().GB_PrjHistory;
  bool removed = false;
  for (int k = 1; k <= GB_NumHistory;) {
    if (!h[k].FName.empty() && SameGBPrjFile(h[k].FName, FName)) {
      // Closes the gap and leaves k where it is, because the entry that moved into place k has not
      // been tested yet. With A, A, B, stepping on would miss the second A. The emptied last place
      // makes sure the loop ends.
      for (int i = k; i < GB_NumHistory; ++i) h[i] = h[i + 1];
      h[GB_NumHistory] = GB_TPrjFileRec{};
      removed = true;
    } else {
      ++k;
    }
  }
  return removed;
}

void PushPrjHistory(int p) {
  TGBVariables& v = V();
  const GB_TPrjRecData& slot = v.GB_PrjData[p];
  // A copy, so that the entry does not depend on the table while the list is rearranged.
  const GB_TPrjFileRec entry{slot.FName, slot.Name};
  // Comes before the shift, so that a file already listed moves to the top without pushing another
  // out: pushing C onto A, B, C gives C, A, B. For a file not yet listed, the last entry of a full
  // list drops off.
  RemovePrjHistory(entry.FName);
  auto& h = v.GB_PrjHistory;
  // Runs from the end so that each entry is read before it is overwritten.
  for (int i = GB_NumHistory; i > 1; --i) h[i] = h[i - 1];
  h[1] = entry;
}

// ---------------------------------------------------------------------------------------------------------
// Other operations

void RestoreGBFPUMask() {
  plat::ClearFpFaults();
}

// False leaves result unset, so the caller must test the answer before using it. Style 5 alone
// depends on threeD.
bool GBAppStyleFor(int style, bool threeD, GB_TAppStyle& result) {
  switch (style) {
    case 0:
      result = GB_TAppStyle::Office2003Blue;
      return true;
    case 1:
      result = GB_TAppStyle::Office2007Luna;
      return true;
    case 2:
      result = GB_TAppStyle::Office2003Olive;
      return true;
    case 3:
      result = GB_TAppStyle::Office2007Silver;
      return true;
    case 4:
      result = GB_TAppStyle::Office2003Silver;
      return true;
    case 5:
      result = threeD ? GB_TAppStyle::Whidbey : GB_TAppStyle::WindowsXP;
      return true;
    default:
      return false;
  }
}

// Changes the look on screen but stores nothing; SetGBColorStyle is what makes the choice reach
// the INI file.
void SetGBAppStyle(int style, bool threeD) {
  GB_TAppStyle s;
  if (!GBAppStyleFor(style, threeD, s)) return;
  if (GB_IApplicationLook* look = GetGBApplicationLook()) look->SetAppStyle(s);
}

void SetStatusBarText(const std::string& s) {
  if (GB_IStatusSink* bar = GetGBStatusBar()) {
    plat::FpFlagsGuard keep;
    bar->SetText(s);
  }
}

std::string GetStatusBarText() {
  GB_IStatusSink* bar = GetGBStatusBar();
  if (!bar) return {};
  plat::FpFlagsGuard keep;
  return plat::CutToChars(bar->Text());
}

void SetStatusBarProgress(int v) {
  if (GB_IStatusSink* bar = GetGBStatusBar()) {
    plat::FpFlagsGuard keep;
    // Held within 0..100: -5 shows as 0 and 150 as 100.
    bar->SetProgress(v < 0 ? 0 : v > 100 ? 100 : v);
  }
}

int GetStatusBarHeight() {
  GB_IStatusSink* bar = GetGBStatusBar();
  return bar ? bar->Height() : 0;
}

// Shows the base names of the open projections in slot order, as in "North,South". With none open
// the text is empty, which clears the panel. Must be called again after slots or file names
// change.
void UpdatePrjStatusPanel() {
  GB_IStatusSink* bar = GetGBStatusBar();
  if (!bar) return;
  std::string text;
  for (int p = 1; p <= GetGBFinalProj(); ++p) {
    if (p > 1) text += ",";
    text += GetGBPrjBaseName(p);
  }
  plat::FpFlagsGuard keep;
  bar->SetProjectionsText(text);
}

void SetGBBusyCursor(bool busy) {
  if (GB_IStatusSink* bar = GetGBStatusBar()) {
    plat::FpFlagsGuard keep;
    bar->SetBusy(busy);
  }
}

GB_TStatusScope::GB_TStatusScope(const std::string& text, bool busy)
    : saved_(GetStatusBarText()), busy_(busy) {
  // The member initialisers have already saved the old text by now; saving it after
  // SetStatusBarText would bring back the scope's own text. Nested scopes therefore restore in
  // reverse order.
  if (busy_) SetGBBusyCursor(true);
  SetStatusBarText(text);
}

GB_TStatusScope::~GB_TStatusScope() {
  // May run while an exception is passing, when a second one leaving the destructor would end the
  // program. The progress is not saved, so it goes back to 0 and not to its earlier value.
  try {
    SetStatusBarText(saved_);
    SetStatusBarProgress(0);
    if (busy_) SetGBBusyCursor(false);
  } catch (...) {
  }
}
