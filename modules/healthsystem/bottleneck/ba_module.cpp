/*
 * Carries out the router's messages for bottleneck analysis by passing each code on to the data
 * slots, the data file or the display menu. Creating and reading share one path: a slot is made,
 * then filled from the file or from the defaults, and freed again if the filling fails. Msg.Result
 * answers the router, with 1 for a failed create, read or write. The handler also keeps two flags
 * per projection, one for unsaved changes and one for results that still hold.
 */
#include "modules/healthsystem/bottleneck/ba_module.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/ba_file.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

TModuleUI<BA_TModuleUIHooks, BA_IDisplayMenu>& UI() {
  static TModuleUI<BA_TModuleUIHooks, BA_IDisplayMenu> ui;
  return ui;
}

// A second projection analyses the same tracers as projection 1 where projection 1 has one.
void TakeOverTracers(int p) {
  // The new slot is already counted here, so a count of 1 means there is no other projection to
  // copy from.
  if (GetNumBAData() <= 1) return;
  for (int c = 1; c <= BA_NumChannels; ++c) {
    const int t = GetBATracerIntID(1, c, 2);
    // What ReadBATracerDefaults set for this channel then stays.
    if (t == 0) continue;
    SetIVActive(p, t, true);
    SetBATracerIntID(p, c, 2, t);
  }
}

// Codes 3 and 9: no half-made object stays in the slot.
void CreateData(GB_TModuleMsg& Msg, bool readFile) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  // Failure is assumed until the last line, so the early returns report 1 without setting it
  // again.
  Msg.Result = 1;
  try {
    if (!CreateBAData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    if (readFile) {
      if (ReadBADataFile(p, name)) {
        FreeBAData(p);
        return;
      }
    } else {
      ReadBATracerDefaults(p);
      // Runs after the defaults, so that projection 1's tracers replace them.
      TakeOverTracers(p);
    }
  } catch (const plat::EError& e) {
    FreeBAData(p);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  }
  Msg.Result = 0;
}

}  // namespace

void SetBAModuleUIHooks(BA_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}
const BA_TModuleUIHooks& GetBAModuleUIHooks() {
  return UI().Hooks();
}
BA_IDisplayMenu* BADisplayMenu() {
  return UI().DisplayMenu();
}

void MarkBAChanged(int p) {
  SetBADataChanged(p, true);
  NotifyModuleChanged(p, GB_ModBottleneck);
  // Cleared directly, because this module is not in the list under mcModuleChanged.
  SetBAProjectionValid(p, false);
}

void BAModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitBADataSlots();
      InitBATables();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllBAData();
      break;
    case mcReadFile:
      CreateData(Msg, true);
      break;
    case mcEdit:
      if (!OQConfigEnteredForEditor(p)) break;
      if (UI().Hooks().ShowEditor && UI().Hooks().ShowEditor(p)) MarkBAChanged(p);
      break;
    case mcWriteFile: {
      const std::string name = GBMsgFileName(Msg);
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteBADataFile(p, name); })) break;
      // The name and the changed flag move only after a successful write; a failed one leaves the
      // data marked as changed and Result at 1.
      SetBAFileName(p, name);
      SetBADataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseBAData(p);
      break;
    case mcNewData:
      CreateData(Msg, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      InitBADisplayList();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetBADataChanged(p));
      break;
    case mcModuleChanged:
      // The frontiers follow the interventions chosen and the core's delivery channels as much as the
      // coverage they start from.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModInterventionList, GB_ModFamilyPlanning,
                                       GB_ModAIDSImpact, GB_ModChildSurvival, GB_ModHealthSystemCore}))
        SetBAProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      if (Msg.Data)
        *static_cast<GB_TModSet*>(Msg.Data) += GB_TModSet{GB_ModInterventionList, GB_ModHealthSystemCore};
      break;
    default:
      break;
  }
}
