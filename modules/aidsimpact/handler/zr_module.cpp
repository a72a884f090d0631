#include "modules/aidsimpact/handler/zr_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "modules/aidsimpact/file/zr_file.h"
#include "platform/core/errors.h"

namespace {

TModuleUI<ZR_TModuleUIHooks, ZR_IDisplayMenu>& UI() {
  static TModuleUI<ZR_TModuleUIHooks, ZR_IDisplayMenu> ui;
  return ui;
}

const ZR_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

// Code 3.
void ReadDataFile(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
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
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!GBWriteModuleFile(name, [&] { WriteZRDataFile(p, name); })) return;
  SetZRFileName(p, name);
  SetZRDataChanged(p, false);
  Msg.Result = 0;
}

// Code 9.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!ZRModuleValid(p)) return;
  CreateZRData(p, GetGBFirstYear(), GetGBFinalYear(), GBMsgFileName(Msg));
  Msg.Result = 0;
  // A new AIDS-impact projection starts from the demography's default HIV/AIDS inputs.
  ZRSetAIDSDefaults(p);
}

}  // namespace

void SetZRModuleUIHooks(ZR_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const ZR_TModuleUIHooks& GetZRModuleUIHooks() {
  return Hooks();
}

bool ZRDisplayMenuExists() {
  return UI().DisplayMenuExists();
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
      UI().FreeDisplayMenu();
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
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      FillZRIndicatorTable();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetZRDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, the demography or family planning, whose results the calculation reads.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning}))
        SetZRProjectionValid(p, false);
      break;
    default:
      // Among others code 15: the module depends on no other module, the set stays as passed.
      break;
  }
}
