/*
 * Carries out the router's codes for the health-system core: it creates, reads, writes and frees a
 * projection's data and keeps the one display-menu object. New data and files share CreateCore,
 * which either fills the slot completely or leaves it empty. The editor is reached through a hook
 * set from outside, so this code needs no dialog of its own. Msg.Result tells the router the
 * outcome, 0 for success and 1 for failure.
 */
#include "modules/healthsystem/core/oq_module.h"

#include <memory>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_file.h"
#include "platform/core/errors.h"

namespace {

OQ_TModuleUIHooks& Hooks() {
  // Made at the first call, so hooks can be set at any time, even before the handler has run.
  static OQ_TModuleUIHooks hooks;
  return hooks;
}

std::unique_ptr<OQ_TDsMenuObject>& Menu() {
  static std::unique_ptr<OQ_TDsMenuObject> menu;
  return menu;
}

// Codes 3 and 9. No half-made object stays in the slot: a table or file that cannot be read is refused
// with its message and the slot left empty.
void CreateCore(GB_TModuleMsg& Msg, bool readFile) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  // Failure is assumed from the start, so that each early return below reports it; the last line
  // alone turns it into success.
  Msg.Result = 1;
  try {
    if (!CreateOQData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    SetOQDefMedStaffTypes(p);
    SetOQDefFacilityTypes(p);
    ReadOQDelivChanMapping(p);
    // True means refused with the reason already shown, so the slot is freed here without a second
    // message.
    if (readFile && ReadOQDataFile(p, name)) {
      FreeOQData(p);
      return;
    }
  } catch (const plat::EError& e) {
    FreeOQData(p);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  } catch (...) {
    // A fault of another kind, such as a lack of memory, also empties the slot, but passes on to
    // the caller instead of becoming a message.
    FreeOQData(p);
    throw;
  }
  Msg.Result = 0;
}

}  // namespace

OQ_TDsMenuObject::OQ_TDsMenuObject(void* DisplayMenu) : displayMenu(DisplayMenu) {
  std::vector<std::string> names;
  GetOQIndicatorNames(1, names);
  ItemNames = std::move(names);
}

void OQ_TDsMenuObject::SetMenuNames() {
  std::vector<std::string> names;
  GetOQIndicatorNames(1, names);
  ItemNames = std::move(names);
}

void SetOQModuleUIHooks(OQ_TModuleUIHooks hooks) {
  Hooks() = std::move(hooks);
}
const OQ_TModuleUIHooks& GetOQModuleUIHooks() {
  return Hooks();
}
// The pointer lasts until code 2 frees the object or another code 11 replaces it, so callers
// should not keep it.
const OQ_TDsMenuObject* OQDisplayMenu() {
  return Menu().get();
}

void MarkOQChanged(int p) {
  SetOQDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModHealthSystemCore);
  // The handler does not clear the flag for the core's own id 16, so the notification above cannot
  // be relied on for this.
  SetOQProjectionValid(p, false);
}

bool OQConfigEnteredForEditor(int p) {
  if (GetOQEnteredOXAConfig(p)) return true;
  GBMessageDlg(GetStr(2968), GetStr(1494), GB_mkOk);
  return false;
}

bool OQConfigEnteredForDisplays(int n) {
  for (int p = 1; p <= n; ++p)
    if (!GetOQEnteredOXAConfig(p)) {
      GBMessageDlg(GetStr(2969) + " " + GetGBPrjName(p) + ".", GetStr(1494), GB_mkOk);
      return false;
    }
  return true;
}

void OQModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      ClearOQDataTable();
      InitOQDefinitions();
      break;
    case mcFinalize:
      Menu().reset();
      FreeAllOQData();
      break;
    case mcReadFile:
      CreateCore(Msg, true);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile: {
      const std::string name = GBMsgFileName(Msg);
      Msg.Result = 1;
      // When the write fails, the slot keeps its former file name and its changed flag, so the
      // data still counts as unsaved.
      if (!GBWriteModuleFile(name, [&] { WriteOQDataFile(p, name); })) break;
      SetOQFileName(p, name);
      SetOQDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseOQData(p);
      break;
    case mcNewData:
      CreateCore(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangeOQFinalYear(p, GetGBFinalYear());
      SetOQProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu: {
      const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
      Menu() = std::make_unique<OQ_TDsMenuObject>(items ? items->DisplayItem : nullptr);
      break;
    }
    case mcLanguageChanged:
      // The indicator table is set up again before the menu takes its captions from it; the other
      // way round they would stay in the former language.
      InitOQIndicators();
      TakeOQLanguage();
      if (Menu()) Menu()->SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetOQDataChanged(p));
      break;
    case mcModuleChanged:
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning}))
        SetOQProjectionValid(p, false);
      break;
    default:
      break;
  }
}
