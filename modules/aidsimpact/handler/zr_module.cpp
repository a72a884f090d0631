#include "modules/aidsimpact/handler/zr_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/file/zr_file.h"
#include "platform/core/errors.h"

namespace {

ZR_TModuleUIHooks& Hooks() {
  static ZR_TModuleUIHooks hooks;
  return hooks;
}

std::unique_ptr<ZR_IDisplayMenu>& DisplayMenu() {
  static std::unique_ptr<ZR_IDisplayMenu> menu;
  return menu;
}

std::string FileNameOf(const GB_TModuleMsg& Msg) {
  return Msg.Data ? *static_cast<const std::string*>(Msg.Data) : std::string();
}

// Code 3.
void ReadDataFile(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = FileNameOf(Msg);
  Msg.Result = 1;
  if (!ZRModuleValid(p)) return;
  CreateZRData(p, GetGBFirstYear(), GetGBFinalYear(), name);
  if (ReadZRDataFile(p, name)) {
    FreeZRData(p);  // refused, the message has been shown
    return;
  }
  Msg.Result = 0;
}

// Code 7. A failed write leaves the previous file as it was and the data changed.
void WriteDataFile(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = FileNameOf(Msg);
  Msg.Result = 1;
  try {
    SetZRFileName(p, name);
    WriteZRDataFile(p, name);
  } catch (const plat::EError& e) {
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  }
  SetZRDataChanged(p, false);
  Msg.Result = 0;
}

// Code 9.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!ZRModuleValid(p)) return;
  CreateZRData(p, GetGBFirstYear(), GetGBFinalYear(), FileNameOf(Msg));
  Msg.Result = 0;
  // A new AIDS-impact projection starts from the demography's default HIV/AIDS inputs.
  ZRSetAIDSDefaults(p);
}

}  // namespace

void SetZRModuleUIHooks(ZR_TModuleUIHooks hooks) {
  Hooks() = std::move(hooks);
}

const ZR_TModuleUIHooks& GetZRModuleUIHooks() {
  return Hooks();
}

bool ZRDisplayMenuExists() {
  return DisplayMenu() != nullptr;
}

void ZRModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitZRDataSlots();
      InitZRIndicatorTable();
      break;
    case mcFinalize:
      DisplayMenu().reset();
      FreeAllZRData();
      break;
    case mcReadFile:
      ReadDataFile(Msg);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile:
      WriteDataFile(Msg);
      break;
    case mcCloseData:
      RemoveZRData(p);
      break;
    case mcNewData:
      NewData(Msg);
      break;
    case mcFinalYearChanged:
      ZRChangeFinalYear(p, GetGBFinalYear());
      SetZRProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu: {
      DisplayMenu().reset();
      const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
      if (Hooks().CreateDisplayMenu)
        DisplayMenu() = Hooks().CreateDisplayMenu(items ? items->DisplayItem : nullptr);
      break;
    }
    case mcLanguageChanged:
      FillZRIndicatorTable();
      if (DisplayMenu()) DisplayMenu()->SetMenuNames();
      break;
    case mcQueryChanged:
      // Never cleared here: a caller asking several modules in turn sees 1 when any of them changed.
      if (GetZRDataChanged(p) && Msg.Data) *static_cast<uint8_t*>(Msg.Data) = 1;
      break;
    case mcModuleChanged:
      if (Msg.Data) {
        const uint8_t id = *static_cast<const uint8_t*>(Msg.Data);
        // The projection as a whole, the demography or family planning, whose results the calculation
        // reads.
        if (id == 0 || id == GB_ModDemography || id == GB_ModFamilyPlanning) SetZRProjectionValid(p, false);
      }
      break;
    default:
      // Among others code 15: the module depends on no other module, the set stays as passed.
      break;
  }
}
