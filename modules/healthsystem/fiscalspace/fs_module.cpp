/*
 * Answers the router's messages for this module by passing each one to the data, file or
 * calculation-table code, and reports failure through a nonzero Msg.Result. Creating and reading
 * data share one path, CreateData. The editor and the display menu are reached only through
 * installed hooks, so the handler itself needs no forms. Several cases clear the projection's
 * valid flag when an input of the results has changed; nothing here sets it again.
 */
#include "modules/healthsystem/fiscalspace/fs_module.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "modules/healthsystem/fiscalspace/fs_file.h"

namespace {

// Built on first use, so hooks can be installed whatever the order in which other files' globals
// are initialised.
TModuleUI<FS_TModuleUIHooks, FS_IDisplayMenu>& UI() {
  static TModuleUI<FS_TModuleUIHooks, FS_IDisplayMenu> ui;
  return ui;
}

// Codes 3 and 9: the country's defaults and neutral scenarios, then the file over them; no half-made object
// stays in the slot.
void CreateData(GB_TModuleMsg& Msg, bool readFile) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  // Failure is assumed from here on: every early return leaves 1, and only the last line reports
  // success.
  Msg.Result = 1;
  try {
    if (!CreateFSData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    const int code = GetFSLinks().CountryCode(p);
    LoadFSGDPDefaults(p, code);
    LoadFSEconomicIndicatorDefaults(p, code);
    SetFSNeutralAssumptions(p);
    // A refused file has already been explained to the user, so the slot is only freed here and no
    // second message is shown.
    if (readFile && ReadFSDataFile(p, name)) {
      FreeFSData(p);
      return;
    }
  } catch (const plat::EError& e) {
    // Faults thrown outside the file reader, such as by the default loaders, have not been shown
    // yet, so this branch frees the slot and shows them.
    FreeFSData(p);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  }
  Msg.Result = 0;
}

}  // namespace

void SetFSModuleUIHooks(FS_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}
const FS_TModuleUIHooks& GetFSModuleUIHooks() {
  return UI().Hooks();
}
FS_IDisplayMenu* FSDisplayMenu() {
  return UI().DisplayMenu();
}

// The handler's mcModuleChanged case names only the demography and the core, so an edit of this
// module's own data clears the valid flag directly.
void MarkFSChanged(int p) {
  SetFSDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModFiscalSpace);
  SetFSProjectionValid(p, false);
}

void FSModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitFSDataSlots();
      InitFSTables();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllFSData();
      break;
    case mcReadFile:
      CreateData(Msg, true);
      break;
    case mcEdit:
      if (!OQConfigEnteredForEditor(p)) break;
      if (!UI().Hooks().ShowEditor)
        GBMessageDlg(GetStr(3901), GetStr(1494), GB_mkOk);
      else if (UI().Hooks().ShowEditor(p))
        MarkFSChanged(p);
      break;
    case mcWriteFile: {
      const std::string name = GBMsgFileName(Msg);
      // The file name and the changed flag are updated only after a successful write; after a
      // failed one the data still count as unsaved.
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteFSDataFile(p, name); })) break;
      SetFSFileName(p, name);
      SetFSDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      RemoveFSData(p);
      break;
    case mcNewData:
      CreateData(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangeFSFinalYear(p, GetGBFinalYear());
      SetFSProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      FillFSNameTables();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetFSDataChanged(p));
      break;
    case mcModuleChanged:
      // The scenarios run over the core's years of analysis.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModHealthSystemCore}))
        SetFSProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      // Adds to the caller's set and keeps what is already in it; a null Data is ignored.
      if (Msg.Data) *static_cast<GB_TModSet*>(Msg.Data) += GB_TModSet{GB_ModHealthSystemCore};
      break;
    default:
      break;
  }
}
