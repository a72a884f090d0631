#include "modules/familyplanning/handler/vk_module.h"

#include <string>
#include <utility>

#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_links.h"

namespace {

VK_TModuleUIHooks& Hooks() {
  static VK_TModuleUIHooks hooks;
  return hooks;
}

std::unique_ptr<VK_IDisplayMenu>& DisplayMenu() {
  static std::unique_ptr<VK_IDisplayMenu> menu;
  return menu;
}

std::string FileNameOf(const GB_TModuleMsg& Msg) {
  return Msg.Data ? *static_cast<const std::string*>(Msg.Data) : std::string();
}

// Code 9: new data following the demography's fertility.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!VKCheckSingleYear(p)) {
    FreeVKData(p);  // a refused slot holds no data
    return;
  }
  if (!CreateVKData(p, GetGBFirstYear(), GetGBFinalYear(), FileNameOf(Msg))) return;
  try {
    CopyQMTFRToVK(p);
    CopyQMASFRToVK(p);
  } catch (...) {
    FreeVKData(p);  // the slot stays empty when the data could not be made
    throw;
  }
  // The demography has taken the simplified-projection choice of the new projection before (lower id).
  if (GetQMTarnquilData(p).TarnquilOn && Hooks().LoadTarnquilData) Hooks().LoadTarnquilData(p);
  Msg.Result = 0;
}

}  // namespace

void SetVKModuleUIHooks(VK_TModuleUIHooks hooks) {
  Hooks() = std::move(hooks);
}

bool VKDisplayMenuExists() {
  return DisplayMenu() != nullptr;
}

uint8_t GetVKAgeGroupOptionOrNone(int p) {
  return p >= 1 && p <= GB_MaxProjections && VKDataPresent(p) ? VKData(p).AgeGroupOption : 0;
}

void VKModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  // A projection whose family-planning data file has not been read holds no object: codes about the
  // slot's data then have nothing to act on.
  const bool present = p >= 1 && p <= GB_MaxProjections && VKDataPresent(p);
  switch (Msg.Code) {
    case mcInit:
      InitVKDataSlots();
      InitVKDefinitions();
      break;
    case mcFinalize:
      DisplayMenu().reset();
      FreeAllVKData();
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcCloseData:
      RemoveVKProjection(p);
      break;
    case mcNewData:
      NewData(Msg);
      break;
    case mcFinalYearChanged:
      if (!present) break;
      ChangeVKFinalYear(p, GetGBFinalYear());
      VKData(p).ProjectionValid = false;
      break;
    case mcCreateDisplayMenu: {
      DisplayMenu().reset();
      const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
      if (Hooks().CreateDisplayMenu)
        DisplayMenu() = Hooks().CreateDisplayMenu(items ? items->DisplayItem : nullptr);
      break;
    }
    case mcLanguageChanged:
      BuildVKIndicatorTable();
      if (DisplayMenu()) DisplayMenu()->SetMenuNames();
      break;
    case mcQueryChanged:
      // Never cleared here: a caller asking several modules in turn sees 1 when any of them changed.
      if (present && VKData(p).DataChanged && Msg.Data) *static_cast<uint8_t*>(Msg.Data) = 1;
      break;
    case mcModuleChanged:
      if (present && Msg.Data) {
        const uint8_t id = *static_cast<const uint8_t*>(Msg.Data);
        // The projection as a whole, the demography whose fertility and women it uses, or itself.
        if (id == 0 || id == GB_ModDemography || id == GB_ModFamilyPlanning)
          VKData(p).ProjectionValid = false;
      }
      break;
    case mcTarnquilDefaults:
      if (Hooks().LoadTarnquilData) Hooks().LoadTarnquilData(p);
      break;
    default:
      // Codes 3 and 7 (the data file) and 17 (the country check) until they are built; code 15: family
      // planning depends on no other module.
      break;
  }
}
