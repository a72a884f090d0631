#include "framework/router.h"

#include <array>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/array.h"
#include "platform/core/codepage.h"

namespace {

struct ModuleInfo {
  const char* Ext;    // empty: the id names no module
  int NameText;       // language text of the display name, 0 = none
  const char* Brand;  // literal words after the name text
};

// Indexed by module id 0..22.
constexpr std::array<ModuleInfo, GB_MaxModules + 1> kModules = {{
    {"", 0, ""},                   // 0
    {".QM", 1477, ""},             // 1 demography
    {".IV", 0, ""},                // 2 intervention list
    {".VK4", 1463, " (Birrane)"},  // 3 family planning
    {".OKU", 1465, " (OKU)"},      // 4 AIDS impact
    {".XWD", 1467, ""},            // 5 population impact presentation
    {"", 0, ""},                   // 6
    {"", 0, ""},                   // 7
    {".MT", 1473, ""},             // 8 PMTCT
    {"", 0, ""},                   // 9
    {"", 0, ""},                   // 10
    {"", 0, ""},                   // 11
    {".SM", 1475, ""},             // 12 safe motherhood
    {".HV", 1568, ""},             // 13 HIV vaccine
    {".JY", 1570, ""},             // 14 allocation
    {".CS", 2303, " (ZuRN)"},      // 15 child survival
    {".OQ", 3011, ""},             // 16 health-system core
    {".HR", 2335, ""},             // 17 human resources
    {".BA", 2180, ""},             // 18 bottleneck analysis
    {".IC", 2550, ""},             // 19 intervention costing
    {".IS", 2760, ""},             // 20 infrastructure
    {".FS", 3160, ""},             // 21 fiscal space
    {".PC", 3008, ""},             // 22 program costing
}};

std::array<GB_TModuleHandler, GB_MaxModules + 1>& Handlers() {
  static std::array<GB_TModuleHandler, GB_MaxModules + 1> handlers;
  return handlers;
}

// Resets the status text to the idle text however the handler call ends.
class IdleStatusOnExit {
public:
  IdleStatusOnExit() = default;
  ~IdleStatusOnExit() {
    // Runs while a handler's exception may be passing: it must not raise itself.
    try {
      if (GBVariablesExist()) SetStatusBarText(GetStr(1491));
    } catch (...) {
    }
  }
  IdleStatusOnExit(const IdleStatusOnExit&) = delete;
  IdleStatusOnExit& operator=(const IdleStatusOnExit&) = delete;
};

void SendToAll(uint8_t code, void* data = nullptr) {
  for (int id = 1; id <= GB_MaxModules; ++id) {
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(id);
    msg.Code = code;
    msg.Data = data;
    SendModuleMessage(msg);
  }
}

}  // namespace

bool IsGBModuleId(int id) {
  return id >= 1 && id <= GB_MaxModules && kModules[static_cast<size_t>(id)].Ext[0] != 0;
}

void SetModuleHandler(int id, GB_TModuleHandler handler) {
  if (!IsGBModuleId(id)) throw plat::ERangeError("No module has id " + std::to_string(id));
  Handlers()[static_cast<size_t>(id)] = std::move(handler);
}

void ClearModuleHandlers() {
  for (auto& h : Handlers()) h = nullptr;
}

bool HasModuleHandler(int id) {
  return IsGBModuleId(id) && static_cast<bool>(Handlers()[static_cast<size_t>(id)]);
}

void SendModuleMessage(GB_TModuleMsg& Msg) {
  IdleStatusOnExit idle;
  if (!HasModuleHandler(Msg.ModID)) return;
  // A copy, so that a handler that replaces its own table entry cannot pull the code out from under itself.
  const GB_TModuleHandler handler = Handlers()[Msg.ModID];
  handler(Msg);
}

bool InitAllModules() {
  bool ok = true;
  for (int id = 1; id <= GB_MaxModules; ++id) {
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(id);
    msg.Code = mcInit;
    SendModuleMessage(msg);
    if (msg.Result == 1) ok = false;
  }
  return ok;
}

void FinalizeAllModules() {
  SendToAll(mcFinalize);
}

void NotifyLanguageChanged() {
  SendToAll(mcLanguageChanged);
}

void CreateModuleDisplayMenus(const plat::Array<void*>& EditItems, const plat::Array<void*>& DisplayItems) {
  for (int id = 1; id <= GB_MaxModules; ++id) {
    GB_TMenuItemPair pair{EditItems[id], DisplayItems[id]};
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(id);
    msg.Code = mcCreateDisplayMenu;
    msg.Data = &pair;
    SendModuleMessage(msg);
  }
}

bool IsModuleActive(int p, int m) {
  GB_TModRec rec;
  GetGBModRec(p, m, rec);
  return rec.Status == 1;
}

void NotifyFinalYearChanged(int p) {
  for (int id = 1; id <= GB_MaxModules; ++id) {
    if (!IsModuleActive(p, id)) continue;
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(id);
    msg.Code = mcFinalYearChanged;
    msg.Proj = static_cast<uint8_t>(p);
    SendModuleMessage(msg);
  }
}

void NotifyModuleChanged(int p, int id) {
  uint8_t changed = static_cast<uint8_t>(id);
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (!IsModuleActive(p, m)) continue;
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(m);
    msg.Code = mcModuleChanged;
    msg.Proj = static_cast<uint8_t>(p);
    msg.Data = &changed;
    SendModuleMessage(msg);
  }
  // Every module has heard it and cleared what it must: whatever shows the projection may follow.
  NoteGBModuleChanged(p, id);
}

bool IsProjectionChanged(int p) {
  if (GetGBDataChanged(p)) return true;
  bool any = false;
  for (int m = 1; m <= GB_MaxModules; ++m) {
    if (!IsModuleActive(p, m)) continue;
    uint8_t changed = 0;
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(m);
    msg.Code = mcQueryChanged;
    msg.Proj = static_cast<uint8_t>(p);
    msg.Data = &changed;
    SendModuleMessage(msg);
    if (changed != 0) any = true;
  }
  return any;
}

int CountChangedProjections() {
  int n = 0;
  for (int p = 1; p <= GetGBFinalProj(); ++p)
    if (IsProjectionChanged(p)) ++n;
  return n;
}

GB_TModSet GetModuleDependencies(int m) {
  GB_TModSet deps;
  GB_TModuleMsg msg;
  msg.ModID = static_cast<uint8_t>(m);
  msg.Code = mcQueryDependencies;
  msg.Data = &deps;
  if (m >= 0 && m <= 255) SendModuleMessage(msg);
  return deps;
}

std::string GetModuleFileExt(int m) {
  return (m >= 0 && m <= GB_MaxModules) ? kModules[static_cast<size_t>(m)].Ext : "";
}

std::string GetModuleName(int m) {
  if (!IsGBModuleId(m)) return {};
  const ModuleInfo& info = kModules[static_cast<size_t>(m)];
  if (info.NameText == 0) return {};
  return plat::CutToChars(GetStr(info.NameText) + info.Brand);
}
