#include "modules/populationimpact/handler/xw_module.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/xw_chart_options.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/engine/xw_calc.h"
#include "modules/populationimpact/engine/xw_links.h"
#include "modules/populationimpact/file/xw_file.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kIniName = "HALVORIN.INI";
constexpr const char* kSection = "XW_SETTINGS";
constexpr const char* kKey = "KESSO Data Dct";

TModuleUI<XW_TModuleUIHooks, XW_IDisplayMenu>& UI() {
  static TModuleUI<XW_TModuleUIHooks, XW_IDisplayMenu> ui;
  return ui;
}

const XW_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

// The dictionary path an INI file holds: cut to 255 characters, a relative path taken from the current
// folder; empty when the file, the key or the value is missing.
std::string IniDctPath(const std::string& iniFile) {
  if (iniFile.empty()) return {};
  std::string value;
  try {
    value = plat::CutToChars(plat::IniFile(iniFile).ReadString(kSection, kKey, ""));
  } catch (const plat::EError&) {
    return {};  // a settings file that cannot be read holds no choice
  }
  if (value.empty()) return {};
  std::error_code ec;
  const fs::path full = fs::absolute(fs::path(plat::ResolvePath(value)), ec);
  return ec ? value : full.lexically_normal().string();
}

bool IsReadOnly(const std::string& path) {
  std::error_code ec;
  const fs::perms perms = fs::status(path, ec).permissions();
  return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

// Code 3: the projection's data file, read into a new data object; a refused file leaves the slot empty.
void ReadDataFile(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!XWSingleYearCheck(p)) return;
  if (!CreateXWData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
  if (ReadXWDataFile(p, name)) {
    FreeXWData(p);
    return;
  }
  Msg.Result = 0;
}

// Code 9.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!XWSingleYearCheck(p)) return;
  if (!CreateXWData(p, GetGBFirstYear(), GetGBFinalYear(), GBMsgFileName(Msg))) return;
  // New data start at school ages: a school level of no years would hold the population aged 0.
  SetXWSchoolAgeDefaults(p);
  Msg.Result = 0;
}

// Code 12: every name read again in the new language. A dictionary that cannot be read again stays as it
// was, in the old language.
void LanguageChanged(GB_TModuleMsg& Msg) {
  if (!XWDctLoaded() || !LoadXWDct(GetXWDctFileName())) {
    Msg.Result = 1;
    return;
  }
  UI().SetMenuNames();
}

// Code 103.
void Options() {
  if (XWCountProjections() != 0) {
    GBMessageDlg(GetStr(1099), GetStr(1360), GB_mkOk);
    return;
  }
  if (Hooks().ShowDctChoice) Hooks().ShowDctChoice();
}

}  // namespace

void SetXWModuleUIHooks(XW_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const XW_TModuleUIHooks& GetXWModuleUIHooks() {
  return Hooks();
}

bool XWDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

std::string XWShippedDctPath(int item) {
  const std::string folder =
      plat::IncludeTrailingPathDelimiter(plat::ResolvePath(XW_DctFolder, GetAppPath()));
  return plat::ResolvePath(item == 0 ? XW_StandardDctName : XW_CountryDctName, folder);
}

std::vector<std::string> XWStartupDctPaths() {
  // The choice is remembered in the per-user file; the program folder's file is what an administrator
  // may set for everyone.
  std::vector<std::string> paths;
  for (const std::string& path : {IniDctPath(GetGBIniFileName()),
                                  IniDctPath(plat::ResolvePath(kIniName, GetAppPath())), XWShippedDctPath(0)})
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  return paths;
}

bool LoadXWDctAtStartup() {
  for (const std::string& path : XWStartupDctPaths())
    if (LoadXWDct(path)) return true;
  return false;
}

void WriteXWDctPath() {
  const std::string iniFile = GetGBIniFileName();
  if (!XWDctLoaded() || iniFile.empty() || IsReadOnly(iniFile)) return;
  try {
    plat::ForceDirectories(plat::ExtractFilePath(iniFile));
    plat::IniFile ini(iniFile);
    ini.WriteString(kSection, kKey, GetXWDctFileName());
    ini.UpdateFile();
  } catch (const plat::EError&) {
    // A settings folder that cannot be written keeps the choice of this session only.
  }
}

int XWDctChoiceItem() {
  return GetXWDctBaseName() == XW_StandardDctName ? 0 : 1;
}

bool XWChooseDct(int item) {
  if (!LoadXWDct(XWShippedDctPath(item))) return false;
  if (UI().DisplayMenu()) UI().DisplayMenu()->RebuildMenu();
  return true;
}

void XWModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitXWSlots();
      ResetXWChartOptions();
      if (!LoadXWDctAtStartup()) Msg.Result = 1;
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      WriteXWDctPath();
      FreeAllXWData();
      FreeXWDct();
      break;
    case mcReadFile:
      ReadDataFile(Msg);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile: {
      // A failed write is answered 1 after its message; the file saved before and the changed flag stay.
      const std::string name = GBMsgFileName(Msg);
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteXWDataFile(p, name); })) break;
      SetXWFileName(p, name);
      SetXWDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      RemoveXWData(p);
      break;
    case mcNewData:
      NewData(Msg);
      break;
    case mcFinalYearChanged:
      if (XWDataExists(p)) UpdateXWFinalYear(p, GetGBFinalYear());
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      LanguageChanged(Msg);
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, XWDataExists(p) && GetXWDataChanged(p));
      break;
    case mcXWOptions:
      Options();
      break;
    default:
      // No valid flag to clear (code 14), no dependencies (15), nothing for the simplified projection.
      break;
  }
}
