/*
 * Answers the router's messages for program costing and keeps the user-interface hooks and the
 * display-menu object they create. Creating and reading data share one path that reports failure
 * until its last step, and frees the slot when reading is refused or something throws. Since costs
 * are computed from the inputs when they are needed, calculating a projection comes down to
 * setting its valid flag and reporting it; edits, a changed final year and changes in the modules
 * it depends on clear that flag again.
 */
#include "modules/healthsystem/programcosting/pc_module.h"

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "modules/healthsystem/programcosting/pc_file.h"
#include "platform/core/errors.h"

namespace {

// A static inside the function is built at the first call, so the hooks can be set at any point of
// program start.
PC_TModuleUIHooks& Hooks() {
  static PC_TModuleUIHooks hooks;
  return hooks;
}

std::unique_ptr<PC_IDisplayMenu>& Menu() {
  static std::unique_ptr<PC_IDisplayMenu> menu;
  return menu;
}

// Msg.Result stays 1 on each early return and becomes 0 only once the data exist and, where asked
// for, the file has been read. The new slot starts with the program's years; the file's header
// then overwrites them.
void CreateCosting(GB_TModuleMsg& Msg, bool readFile) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  // The file's year rows are the health-system core's years: without the core's data of the projection
  // (its file missing or refused, and the core left out) there is nothing to read the file by.
  if (readFile && !OQDataExists(p)) {
    GBMessageDlg(GetStr(5003) + " " + name, GetStr(1360), GB_mkOk);
    return;
  }
  try {
    if (!CreatePCData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    if (readFile && ReadPCDataFile(p, name)) {
      FreePCData(p);
      return;
    }
  } catch (...) {
    // A slot left half filled by an exception is freed before the exception travels on.
    FreePCData(p);
    throw;
  }
  Msg.Result = 0;
}

// Removes the module from the running calculations on every way out.
class TCalcBitScope {
public:
  TCalcBitScope() {
    SetGBModuleCalcBit(GB_ModProgramCosting, true);
    GetGBFPUMask();
  }
  ~TCalcBitScope() { SetGBModuleCalcBit(GB_ModProgramCosting, false); }
  TCalcBitScope(const TCalcBitScope&) = delete;
  TCalcBitScope& operator=(const TCalcBitScope&) = delete;
};

}  // namespace

// Replaces the whole set of hooks. The handler tests a hook before calling it, so one left empty
// makes its message do nothing.
void SetPCModuleUIHooks(PC_TModuleUIHooks hooks) {
  Hooks() = std::move(hooks);
}
const PC_TModuleUIHooks& GetPCModuleUIHooks() {
  return Hooks();
}
bool PCDisplayMenuExists() {
  return Menu() != nullptr;
}

void MarkPCChanged(int p) {
  SetPCDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModProgramCosting);
  // The flag is cleared last, so it ends up cleared whatever the notified modules did.
  SetPCProjectionValid(p, false);
}

bool PCCalcProjection(int p) {
  // Taken before the flag is set below, because the calculation report needs to know whether the
  // projection was valid before.
  const bool wasValid = GetPCProjectionValid(p);
  try {
    SetStatusBarProgress(0);
    SetPCProjectionValid(p, true);
    NoteGBCalculated(GB_ModProgramCosting, p, wasValid);
    SetStatusBarProgress(100);
    // Errors of other types than EError are not caught here and end the driver's loop too.
    return true;
  } catch (const plat::EError&) {
    // What shows the projection's costs no longer shows its numbers.
    NoteGBCalcFailed(GB_ModProgramCosting, p, GetStr(2552));
    GBMessageDlg(GBFailureOf({p}, GetStr(2552)), GetStr(1360), GB_mkOk);
    return false;
  }
}

bool PCCalcDriver(bool force) {
  GB_TCalcRun calculation(force);
  TCalcBitScope calcBit;
  bool calculate = force;
  if (!force) {
    // Demography counts as well: its projections must be valid too before the run is skipped.
    if (QMAllProjectionsValid() && PCAllProjectionsValid()) return true;
    calculate = GBMayRecalculate();
  }
  if (!calculate) return true;
  GB_TStatusScope status(GetStr(3342), true);
  bool all = true;
  // The call stands left of && so that a failure in one projection does not keep the later ones
  // from being calculated. If the second of three fails, the third still runs and the answer is
  // false.
  for (int p = 1; p <= PCCountProjections(); ++p) all = PCCalcProjection(p) && all;
  SetStatusBarProgress(0);
  return all;
}

void PCModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      ClearPCDataTable();
      InitPCDefinitions();
      break;
    case mcFinalize:
      // The menu object goes before the data it shows are freed.
      Menu().reset();
      FreeAllPCData();
      break;
    case mcReadFile:
      CreateCosting(Msg, true);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile: {
      const std::string name = GBMsgFileName(Msg);
      // Failure is assumed until the write has succeeded; after a failed write the projection
      // keeps its old file name and its changed mark, so it still counts as unsaved.
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WritePCDataFile(p, name); })) break;
      SetPCFileName(p, name);
      SetPCDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      ClosePCData(p);
      break;
    case mcNewData:
      CreateCosting(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangePCFinalYear(p, GetGBFinalYear());
      SetPCProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu: {
      const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
      // Assigning the new object destroys a menu made earlier. Without message data the hook gets
      // a null item.
      if (Hooks().CreateDisplayMenu) Menu() = Hooks().CreateDisplayMenu(items ? items->DisplayItem : nullptr);
      break;
    }
    case mcLanguageChanged:
      // The indicators' texts are filled again first, so the menu is captioned after them.
      InitPCIndicators();
      if (Menu()) Menu()->SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetPCDataChanged(p));
      break;
    case mcModuleChanged:
      // The costs run over the core's years of analysis.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning, GB_ModHealthSystemCore}))
        SetPCProjectionValid(p, false);
      break;
    default:
      break;
  }
}
