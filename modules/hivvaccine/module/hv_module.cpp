#include "modules/hivvaccine/module/hv_module.h"

#include <string>
#include <utility>

#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/engine/hv_links.h"
#include "modules/hivvaccine/file/hv_file.h"

namespace {

HV_TModuleUIHooks& Hooks() {
  static HV_TModuleUIHooks hooks;
  return hooks;
}

std::unique_ptr<HV_IDisplayMenu>& DisplayMenu() {
  static std::unique_ptr<HV_IDisplayMenu> menu;
  return menu;
}

// The file name a message carries; empty when it carries none.
std::string FileNameOf(const GB_TModuleMsg& Msg) {
  return Msg.Data ? *static_cast<const std::string*>(Msg.Data) : std::string();
}

// Codes 3 and 9: only projections by single years of age are taken.
bool CreateData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!HVQMSingleYearCheck(p)) return false;
  return CreateHVData(p, GetGBFirstYear(), GetGBFinalYear(), FileNameOf(Msg));
}

// Code 3. A slot whose file fails to read is freed at once, so the framework never sees a half-read object.
void ReadDataFile(GB_TModuleMsg& Msg) {
  if (!CreateData(Msg)) return;
  const int p = Msg.Proj;
  bool refused = true;
  try {
    refused = ReadHVDataFile(p, FileNameOf(Msg));
  } catch (...) {
    FreeHVData(p);
    throw;
  }
  if (refused) {
    FreeHVData(p);
    return;
  }
  Msg.Result = 0;
}

}  // namespace

void SetHVModuleUIHooks(HV_TModuleUIHooks hooks) {
  Hooks() = std::move(hooks);
}

const HV_TModuleUIHooks& GetHVModuleUIHooks() {
  return Hooks();
}

bool HVDisplayMenuExists() {
  return DisplayMenu() != nullptr;
}

void LinkHVToDemography() {
  QM_TModuleLinks links = GetQMModuleLinks();
  links.HVCalcDriver = HVCalcDriver;
  links.HVAllProjectionsValid = HVAllProjectionsValid;
  SetQMModuleLinks(links);
}

void HVModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      ClearHVDataTable();
      InitHVDisplayTables();
      break;
    case mcFinalize:
      DisplayMenu().reset();
      FreeAllHVData();
      break;
    case mcReadFile:
      ReadDataFile(Msg);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile: {
      // A write error passes on to the save command; the changed flag then stays set.
      const std::string name = FileNameOf(Msg);
      SetHVFileName(p, name);
      WriteHVDataFile(p, name);
      SetHVDataChanged(p, false);
      break;
    }
    case mcCloseData:
      RemoveHVData(p);
      break;
    case mcNewData:
      if (CreateData(Msg)) Msg.Result = 0;
      break;
    case mcFinalYearChanged:
      HVFinalYearChanged(p, GetGBFinalYear());
      SetHVProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu: {
      DisplayMenu().reset();
      const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
      if (Hooks().CreateDisplayMenu)
        DisplayMenu() = Hooks().CreateDisplayMenu(items ? items->DisplayItem : nullptr);
      break;
    }
    case mcLanguageChanged:
      LoadHVIndicatorTable();
      if (DisplayMenu()) DisplayMenu()->SetMenuNames();
      break;
    case mcQueryChanged:
      // Never cleared here: a caller asking several modules in turn sees 1 when any of them changed.
      if (GetHVDataChanged(p) && Msg.Data) *static_cast<uint8_t*>(Msg.Data) = 1;
      break;
    case mcModuleChanged:
      if (Msg.Data) {
        const uint8_t id = *static_cast<const uint8_t*>(Msg.Data);
        // The projection as a whole, the demography, family planning (through the demography's fertility)
        // or this module.
        if (id == 0 || id == GB_ModDemography || id == GB_ModFamilyPlanning || id == GB_ModHIVVaccine)
          SetHVProjectionValid(p, false);
      }
      break;
    default:
      // Among others code 15: the module depends on no other module.
      break;
  }
}
