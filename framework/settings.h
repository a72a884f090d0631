#pragma once
// The one settings object that the whole program shares: the user's options (kept in HALVORIN.INI in the
// settings folder), the first and final year shared by every open projection, the table of open
// projections, the recent projections, the status bar, developer mode, the running-calculation set, the
// batch flag and the simplified-projection choice.
//
// The rest of the program reaches it only through the free procedures below, which use the one global
// instance made by CreateGBVariables (they throw plat::EError when there is none). Slot arguments are
// projection indexes 1..10, module arguments module ids 1..22; an index outside its bounds throws
// plat::ERangeError.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gb_types.h"
#include "framework/presenters.h"
#include "platform/core/array.h"

constexpr int GB_NumLanguages = 7;
constexpr int GB_NumHistory = 4;

// Colour style of the user interface.
struct TGB_ColorStyle {
  uint8_t Style = 1;
  bool ThreeD = true;
  bool operator==(const TGB_ColorStyle&) const = default;
};

// A projection file and its title: a slot's file entry and a recent-projection entry.
struct GB_TPrjFileRec {
  std::string FName;
  std::string Name;
  bool operator==(const GB_TPrjFileRec&) const = default;
};

class TGBVariables {
public:
  // Reads the INI file, refreshes the trend-country list, sets developer mode from the first command-line
  // parameter (`args` holds the parameters without the program name) and applies the colour style.
  explicit TGBVariables(const std::vector<std::string>& args = {});
  // Writes the INI file.
  ~TGBVariables();
  TGBVariables(const TGBVariables&) = delete;
  TGBVariables& operator=(const TGBVariables&) = delete;

  void ReadIniSettings();
  void WriteIniSettings() const;

  plat::Array<std::string> GB_LanguageFNames{1, GB_NumLanguages};
  TGB_ColorStyle GB_ColorStyle;
  plat::Array<uint8_t> GB_DataChanged{1, GB_MaxProjections, 0};  // Boolean per slot (0/1)
  std::string GB_PrjDir;
  int32_t GB_FirstYear = 0;
  int32_t GB_FinalYear = 0;
  uint8_t GB_FinalProj = 0;
  uint8_t GB_Language = 1;
  uint8_t GB_FontOPT = 0;
  std::string GB_Font = "Times New Roman";
  uint8_t GB_Font_Size = 0;
  bool GB_ShowSampFilesDialog = true;
  bool GB_ShowZuRNEditModeDialog = true;
  bool GB_UseZuRNEZMode = true;
  bool GB_UseDecCoverageAlert = true;
  GB_TPrjData GB_PrjData{1, GB_MaxProjections};
  plat::Array<GB_TPrjFileRec> GB_PrjHistory{1, GB_NumHistory};
  GB_IStatusSink* GB_StatusBar = nullptr;
  GB_IDisplayPager* GB_DSMainPager = nullptr;
  bool GB_DeveloperMode = false;
  bool GB_ShowDataTable = false;  // not in the INI file: for the session
  bool GB_OldVerReCalcFlag = false;
  bool DisableRClick = false;
  GB_TTarnquilData GB_TarnquilData;
  bool GB_Reproject = false;
  GB_TModSet GB_ModuleCalcSet;
  int8_t GB_HintDuration = 5;
  int8_t GB_ShowStartUP = 1;
  bool GB_HalvSchedActive = false;
  std::string GB_RegionsExportFName;
};

// ---------------------------------------------------------------------------------------------------------
// Life cycle

// Creates the global instance (reading the INI file) and applies its hint duration. `args`: command-line
// parameters without the program name; developer mode is on when the first is exactly "/D".
void CreateGBVariables(const std::vector<std::string>& args = {});
// Frees the global instance, which writes the INI file. Nothing happens when none exists.
void FreeGBVariables();
bool GBVariablesExist();

// Creates the settings object for a scope and frees it after (tests, tools).
class GB_TScopedVariables {
public:
  explicit GB_TScopedVariables(const std::vector<std::string>& args = {}) { CreateGBVariables(args); }
  ~GB_TScopedVariables() { FreeGBVariables(); }
  GB_TScopedVariables(const GB_TScopedVariables&) = delete;
  GB_TScopedVariables& operator=(const GB_TScopedVariables&) = delete;
};

// Keeps the user's trend-country list at the version that the program ships.
void RefreshTrendCountryList();

// ---------------------------------------------------------------------------------------------------------
// Folders (each with a trailing "/")

std::string GetAppPath();         // program folder
std::string GetGBDocumentsDir();  // documents folder; the program folder when unknown
std::string GetGBSettingsDir();   // settings folder; empty when unknown
std::string GetGBUserDataDir();   // documents folder + "Halvorin/DATA/": the default projection folder
std::string GetGBIniFileName();   // settings folder + "HALVORIN.INI"; empty when no settings folder
// Creates the user data folder when missing and, when the sample dialog is on, offers the samples.
void CheckUserDataDir();
// Offers to copy the sample projections named in the program folder's SAMPLES.INI from FromDir to ToDir.
void CopySampleProjections(const std::string& FromDir, const std::string& ToDir);

// ---------------------------------------------------------------------------------------------------------
// Accessors

std::string GetGBLanguageFName(int n);  // n 1..7
TGB_ColorStyle GetGBColorStyle();
void SetGBColorStyle(const TGB_ColorStyle& style);  // does not restyle; see SetGBAppStyle
std::string GetGBPrjDir();
void SetGBPrjDir(const std::string& dir);
int GetGBFirstYear();
void SetGBFirstYear(int year);
int GetGBFinalYear();
void SetGBFinalYear(int year);
// 0 when either year is 0, else final - first + 1; a span outside 0..255 throws plat::ERangeError.
int GetGBNumYears();
int GetGBFinalProj();
void SetGBFinalProj(int n);  // 0..10
int GetGBLanguage();
void SetGBLanguage(int language);  // 1..7; changes only the field
std::string GetGBFont();
void SetGBFont(const std::string& font);
bool GetGBDataChanged(int p);
void SetGBDataChanged(int p, bool changed);
void SetGBStatusBar(GB_IStatusSink* bar);
GB_IStatusSink* GetGBStatusBar();
void SetGBDSMainPager(GB_IDisplayPager* pager);
GB_IDisplayPager* GetGBDSMainPager();
bool GetGBDeveloperMode();
// "Show data table" as the planner last left it in a display's configuration (false at start): the next
// configuration of a display opens with it. Kept by the settings object for the session (false without
// one), not by a projection.
bool GetGBShowDataTable();
void SetGBShowDataTable(bool show);
GB_TModSet GetGBModuleCalcSet();
void SetGBModuleCalcBit(int id, bool on);  // id 0..255
bool GetGBOldVerReCalcFlag();
void SetGBOldVerReCalcFlag(bool b);
bool GetGBReproject();
void SetGBReproject(bool b);
bool GetGBShowSampFilesDialog();
void SetGBShowSampFilesDialog(bool b);
bool GetGBShowZuRNEditModeDialog();
void SetGBShowZuRNEditModeDialog(bool b);
bool GetGBUseZuRNEZMode();
void SetGBUseZuRNEZMode(bool b);
bool GetGBUseDecCoverageAlert();
void SetGBUseDecCoverageAlert(bool b);
GB_TTarnquilData GetGBTarnquilData();
void SetGBTarnquilData(const GB_TTarnquilData& data);
int GetGBHintDuration();
// -128..127 seconds; also sets the application's hint hide pause: -1 stays -1 (never hide), s -> s*1000 ms.
void SetGBHintDuration(int seconds);
// The hint hide pause in milliseconds that follows from the hint duration.
int GetGBHintHidePause();
int GetGBShowStartUP();
void SetGBShowStartUP(int value);  // -128..127
bool GetGBHalvSchedActive();
void SetGBHalvSchedActive(bool active);
std::string GetGBRegionsExportFName();
void SetGBRegionsExportFName(const std::string& name);
int GetGBFontOPT();
void SetGBFontOPT(int option);  // 0..255

// ---------------------------------------------------------------------------------------------------------
// Projection table and recent list

// FName and Name of slot p; both empty when p is beyond GB_FinalProj.
void GetGBPrjFile(int p, GB_TPrjFileRec& Rec);
// Stores the title as GBOneLineTitle makes it, however it was entered.
void SetGBPrjFile(int p, const GB_TPrjFileRec& Rec);
// A title as one line of at most 255 characters (the file holds it on one line): each run of line ends with
// its blanks becomes one blank, one at the start or end goes ("Kenya\r\n\r\nsaved\r\n" is "Kenya saved").
std::string GBOneLineTitle(std::string_view Title);
// The module record of (p, m); Status 2 and an empty FName when p is beyond GB_FinalProj.
void GetGBModRec(int p, int m, GB_TModRec& Rec);
void SetGBModRec(int p, int m, const GB_TModRec& Rec);
std::string GetGBPrjName(int p);  // empty beyond GB_FinalProj
// The projection file name of slot p without its folder, cut before its first ".".
std::string GetGBPrjBaseName(int p);
void GetGBPrjHistory(int n, GB_TPrjFileRec& Rec);  // n 1..4
// Puts an entry back into the recent list as it was read (a copy of a projection that was opened and closed
// again leaves the list as it found it).
void SetGBPrjHistory(int n, const GB_TPrjFileRec& Rec);  // n 1..4
// Puts slot p's file and title at the top of the recent list (no duplicates, the oldest drops out).
void PushPrjHistory(int p);
// Takes every entry of the file off the recent list, the later ones moving up; false when none was there.
bool RemovePrjHistory(const std::string& FName);
// Whether two projection file names name the same file: letter case and "." or doubled folders aside.
bool SameGBPrjFile(const std::string& A, const std::string& B);

// ---------------------------------------------------------------------------------------------------------
// Other operations

// Makes a calculation start with clear floating-point fault flags; the calculation's checkpoints
// (plat::CheckFpFaults) then end it on a division by zero or an invalid operation. Every calculation
// driver and the uncertainty analysis call it before they calculate.
void RestoreGBFPUMask();
inline void GetGBFPUMask() {
  RestoreGBFPUMask();
}

// Maps a colour-style number to the look: 0 Office 2003 blue, 1 Office 2007 Luna, 2 Office 2003 olive,
// 3 Office 2007 silver, 4 Office 2003 silver, 5 Whidbey (threeD) or Windows XP; false for other numbers.
bool GBAppStyleFor(int style, bool threeD, GB_TAppStyle& result);
// Sets the style of the installed application look; any other number leaves the style unchanged.
void SetGBAppStyle(int style, bool threeD);

// Status bar. Each does nothing (and answers empty / 0) when no status bar is set. The floating-point flags
// of a running calculation are kept across these calls.
void SetStatusBarText(const std::string& s);
std::string GetStatusBarText();    // cut to 255 characters
void SetStatusBarProgress(int v);  // 0..100
int GetStatusBarHeight();
// Panel 2: base names of projections 1..GB_FinalProj separated by commas.
void UpdatePrjStatusPanel();
// Hourglass cursor on or off.
void SetGBBusyCursor(bool busy);

// Shows a status text (and, when asked, the hourglass) for the length of a piece of work, and puts the
// previous text, a progress of 0 and the normal cursor back however the work ends.
class GB_TStatusScope {
public:
  explicit GB_TStatusScope(const std::string& text, bool busy = false);
  ~GB_TStatusScope();
  GB_TStatusScope(const GB_TStatusScope&) = delete;
  GB_TStatusScope& operator=(const GB_TStatusScope&) = delete;

private:
  std::string saved_;
  bool busy_;
};
