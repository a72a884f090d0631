#include "modules/safemotherhood/allocation/jy_module.h"

#include <string>
#include <utility>

#include "framework/module_handler.h"
#include "framework/settings.h"
#include "modules/safemotherhood/allocation/jy_data.h"
#include "modules/safemotherhood/allocation/jy_file.h"

namespace {

TModuleUI<JY_TModuleUIHooks, JY_IDisplayMenu>& UI() {
  static TModuleUI<JY_TModuleUIHooks, JY_IDisplayMenu> ui;
  return ui;
}

// Codes 3 (read) and 9 (new).
void NewOrRead(GB_TModuleMsg& Msg, bool read) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!CreateJYData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
  if (read && ReadJYDataFile(p, name)) {
    FreeJYData(p);  // refused, the message has been shown
    return;
  }
  Msg.Result = 0;
}

// Code 7. A failed write leaves the previous file as it was and the data changed.
void WriteData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  SetJYFileName(p, name);
  if (!GBWriteModuleFile(name, [&] { WriteJYDataFile(p, name); })) return;
  SetJYDataChanged(p, false);
  Msg.Result = 0;
}

}  // namespace

void SetJYModuleUIHooks(JY_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const JY_TModuleUIHooks& GetJYModuleUIHooks() {
  return UI().Hooks();
}

bool JYDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

void JYModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitJYDataSlots();
      InitJYIndicatorTable();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllJYData();
      break;
    case mcReadFile:
      NewOrRead(Msg, true);
      break;
    case mcWriteFile:
      WriteData(Msg);
      break;
    case mcCloseData:
      RemoveJYData(p);
      break;
    case mcNewData:
      NewOrRead(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangeJYFinalYear(p, GetGBFinalYear());
      SetJYProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      SetJYIndicatorNames();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetJYDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, the demography, family planning or the allocation itself; a change of
      // safe motherhood leaves the allocation's results standing.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning, GB_ModAllocation}))
        SetJYProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      if (Msg.Data != nullptr)
        *static_cast<GB_TModSet*>(Msg.Data) = GB_TModSet{GB_ModFamilyPlanning, GB_ModSafeMotherhood};
      break;
    default:
      // Among others code 4: the module has no editor.
      break;
  }
}
