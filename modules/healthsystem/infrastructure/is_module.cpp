/*
 * Routes the framework's module messages to the infrastructure data, file and editor functions,
 * with the message's Proj choosing the projection. Creating and reading share one path that frees
 * the slot on a refused file or a caught platform error. Display-menu work and the editor go
 * through one shared UI object, whose hooks other code sets. The health-system core gets a set of
 * callbacks, so that facility records follow its own list of facility types.
 */
#include "modules/healthsystem/infrastructure/is_module.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_companions.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/infrastructure/is_file.h"

namespace {

// A function-local static is built on first use, so hooks can be set before the first message
// arrives.
TModuleUI<IS_TModuleUIHooks, IS_IDisplayMenu>& UI() {
  static TModuleUI<IS_TModuleUIHooks, IS_IDisplayMenu> ui;
  return ui;
}

// Codes 3 and 9: no half-made object stays in the slot.
void CreateData(GB_TModuleMsg& Msg, bool readFile) {
  // Result stays 1 until the last line, so each early return reports failure to the router.
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  try {
    if (!CreateISData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    SetISDefLocationLevels(p);
    // The file is read over complete default data, so the defaults must be set first.
    if (readFile && ReadISDataFile(p, name)) {
      FreeISData(p);
      return;
    }
  } catch (const plat::EError& e) {
    FreeISData(p);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  }
  Msg.Result = 0;
}

}  // namespace

void SetISModuleUIHooks(IS_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}
const IS_TModuleUIHooks& GetISModuleUIHooks() {
  return UI().Hooks();
}
IS_IDisplayMenu* ISDisplayMenu() {
  return UI().DisplayMenu();
}

void InstallISFacilityCompanion() {
  OQ_TCompanionLinks links;
  links.Clear = ClearISFacilityRec;
  // Copies through a local record; the source slot keeps its contents.
  links.Move = [](int p, int from, int to) {
    IS_TFacilityRec rec;
    GetISFacilityRec(p, from, rec);
    SetISFacilityRec(p, to, rec);
  };
  // The slot is cleared before the ID is set, so a new type inherits nothing from the slot's
  // former type; the ID must fit a signed byte.
  links.Add = [](int p, int n, int ID) {
    ClearISFacilityRec(p, n);
    SetISFacilityID(p, n, static_cast<int8_t>(plat::CheckRange(ID, -128, 127)));
  };
  links.SetDefaultIDs = SetISDefFacilityIDs;
  SetOQFacilityCompanion(std::move(links));
}

void ISModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      ClearISDataTable();
      InitISDefinitions();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllISData();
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
      // The file name and the changed flag are touched after a successful write, so data that
      // failed to save still counts as changed.
      if (!GBWriteModuleFile(name, [&] { WriteISDataFile(p, name); })) break;
      SetISFileName(p, name);
      SetISDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseISData(p);
      break;
    case mcNewData:
      CreateData(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangeISFinalYear(p, GetGBFinalYear());
      // Results computed for the old range of years no longer fit, so they are marked stale.
      SetISProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      InitISIndicators();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetISDataChanged(p));
      break;
    case mcModuleChanged:
      // The results also follow the core (its facility types and years of analysis): a changed core makes
      // them stale like a changed projection or demography.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning, GB_ModHealthSystemCore}))
        SetISProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      if (Msg.Data) *static_cast<GB_TModSet*>(Msg.Data) += GB_TModSet{GB_ModHealthSystemCore};
      break;
    default:
      break;
  }
}
