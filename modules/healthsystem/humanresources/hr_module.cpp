/*
 * Turns router messages into calls on the human-resources data, file and user-interface objects.
 * HRModuleHandler starts with a zero Result, and the steps that can fail, creating, reading and
 * writing, raise it to 1 until they have finished. Creating and reading share CreateData, which
 * fills a slot with defaults and, for a read, lays the file over them. The hooks and the display
 * menu live in one shared object behind UI().
 */
#include "modules/healthsystem/humanresources/hr_module.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/humanresources/hr_file.h"

namespace {

// A function-local static is built at its first use, so hooks can be installed without depending
// on the order in which other static objects start up.
TModuleUI<HR_TModuleUIHooks, HR_IDisplayMenu>& UI() {
  static TModuleUI<HR_TModuleUIHooks, HR_IDisplayMenu> ui;
  return ui;
}

// Codes 3 and 9: no half-made object stays in the slot.
void CreateData(GB_TModuleMsg& Msg, bool readFile) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  // Failure is assumed up front, so each early return below reports 1 without setting it again.
  Msg.Result = 1;
  try {
    if (!CreateHRData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    SetHRDefFacAdminStaff(p);
    SetHRDefManageStaff(p);
    // True means refused, and the reader has already shown why, so the slot is freed without a
    // second dialog.
    if (readFile && ReadHRDataFile(p, name)) {
      FreeHRData(p);
      return;
    }
  } catch (const plat::EError& e) {
    FreeHRData(p);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  }
  Msg.Result = 0;
}

}  // namespace

void SetHRModuleUIHooks(HR_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}
const HR_TModuleUIHooks& GetHRModuleUIHooks() {
  return UI().Hooks();
}
HR_IDisplayMenu* HRDisplayMenu() {
  return UI().DisplayMenu();
}

void HRModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitHRDataSlots();
      InitHRDefs();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllHRData();
      break;
    case mcReadFile:
      CreateData(Msg, true);
      break;
    case mcEdit:
      if (!OQConfigEnteredForEditor(p)) break;
      if (UI().Hooks().ShowEditor)
        UI().Hooks().ShowEditor(p);
      else
        GBMessageDlg(GetStr(3901), GetStr(1494), GB_mkOk);
      break;
    case mcWriteFile: {
      const std::string name = GBMsgFileName(Msg);
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteHRDataFile(p, name); })) break;
      // The name and the changed flag are touched only after a completed write; after a failure
      // both stay as they were.
      SetHRFileName(p, name);
      SetHRDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseHRData(p);
      break;
    case mcNewData:
      CreateData(Msg, false);
      break;
    case mcFinalYearChanged:
      SetHRFinalYear(p, GetGBFinalYear());
      SetHRProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      TakeHRLanguage();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetHRDataChanged(p));
      break;
    case mcModuleChanged:
      // Staff needs are worked out for the core's staff and facility types, regions and years.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning, GB_ModHealthSystemCore}))
        SetHRProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      if (Msg.Data) *static_cast<GB_TModSet*>(Msg.Data) = GB_TModSet{GB_ModHealthSystemCore};
      break;
    default:
      break;
  }
}
