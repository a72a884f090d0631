#include "modules/hivvaccine/module/hv_module.h"

#include <string>
#include <utility>

#include "framework/module_handler.h"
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

TModuleUI<HV_TModuleUIHooks, HV_IDisplayMenu>& UI() {
  static TModuleUI<HV_TModuleUIHooks, HV_IDisplayMenu> ui;
  return ui;
}

const HV_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

// Codes 3 and 9: only projections by single years of age are taken.
bool CreateData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!HVQMSingleYearCheck(p)) return false;
  return CreateHVData(p, GetGBFirstYear(), GetGBFinalYear(), GBMsgFileName(Msg));
}

// Code 3. A slot whose file fails to read is freed at once, so the framework never sees a half-read object.
void ReadDataFile(GB_TModuleMsg& Msg) {
  if (!CreateData(Msg)) return;
  const int p = Msg.Proj;
  bool refused = true;
  try {
    refused = ReadHVDataFile(p, GBMsgFileName(Msg));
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
  UI().SetHooks(std::move(hooks));
}

const HV_TModuleUIHooks& GetHVModuleUIHooks() {
  return Hooks();
}

bool HVDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

void LinkHVToDemography() {
  QM_TModuleLinks links = GetQMModuleLinks();
  links.HVCalcDriver = HVCalcDriverOnHandOver;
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
      UI().FreeDisplayMenu();
      FreeAllHVData();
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
      if (!GBWriteModuleFile(name, [&] { WriteHVDataFile(p, name); })) break;
      SetHVFileName(p, name);
      SetHVDataChanged(p, false);
      Msg.Result = 0;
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
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      LoadHVIndicatorTable();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetHVDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, the demography, family planning (through the demography's fertility) or
      // this module.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning, GB_ModHIVVaccine}))
        SetHVProjectionValid(p, false);
      break;
    default:
      // Among others code 15: the module depends on no other module.
      break;
  }
}
