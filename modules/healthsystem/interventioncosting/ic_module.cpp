#include "modules/healthsystem/interventioncosting/ic_module.h"

#include <filesystem>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventioncosting/ic_file.h"
#include "modules/healthsystem/interventioncosting/ic_links.h"
#include "modules/healthsystem/interventioncosting/ic_tables.h"
#include "platform/core/errors.h"

namespace {

IC_TModuleUIHooks& Hooks() {
  static IC_TModuleUIHooks hooks;
  return hooks;
}

// Codes 3 and 9. No half-made object stays in the slot: a table or file that cannot be read is refused
// with its message and the slot left empty.
void CreateCosting(GB_TModuleMsg& Msg, bool readFiles) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  try {
    if (!CreateICData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
    ReadICDefaultTables(p, IC_GetCountryCode(p));
    if (readFiles) {
      if (ReadICDataFile(p, name, TICFileKind::Data)) {
        FreeICData(p);
        return;
      }
      const std::string ingredients = ICIngredientFileName(name);
      std::error_code ec;
      if (!std::filesystem::exists(ingredients, ec)) {
        // The ingredient values in use fall back to the shipped ones; the projection still opens, but
        // the results saved were made with other ingredients: they are not shown as current, and the
        // costing counts as changed, so that a save writes the ingredient file again.
        SetICProjectionValid(p, false);
        SetICDataChanged(p, true);
        GBMessageDlg(GetStr(4340) + " " + ingredients + ".\n" + GetStr(5125), GetStr(1576), GB_mkOk);
      } else if (ReadICDataFile(p, ingredients, TICFileKind::Ingredients)) {
        FreeICData(p);
        return;
      }
      SetICFileName(p, 2, ingredients);
    }
  } catch (const plat::EError& e) {
    FreeICData(p);
    GBMessageDlg(GetStr(1363) + " " + name + ".\n" + e.Message(), GetStr(1360), GB_mkOk);
    return;
  } catch (...) {
    FreeICData(p);
    throw;
  }
  Msg.Result = 0;
}

}  // namespace

void SetICModuleUIHooks(IC_TModuleUIHooks hooks) {
  Hooks() = std::move(hooks);
}
const IC_TModuleUIHooks& GetICModuleUIHooks() {
  return Hooks();
}

void MarkICChanged(int p) {
  SetICDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModInterventionCosting);
  SetICProjectionValid(p, false);
}

void ICModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      ClearICDataTable();
      InitICDefinitions();
      break;
    case mcFinalize:
      if (Hooks().FreeDisplayMenu) Hooks().FreeDisplayMenu();
      FreeAllICData();
      break;
    case mcReadFile:
      CreateCosting(Msg, true);
      break;
    case mcEdit:
      if (!OQConfigEnteredForEditor(p)) break;
      if (!Hooks().ShowEditor) {
        GBMessageDlg(GetStr(3901), GetStr(1494), GB_mkOk);
        break;
      }
      if (Hooks().ShowEditor(p)) MarkICChanged(p);
      break;
    case mcWriteFile: {
      const std::string name = GBMsgFileName(Msg);
      const std::string ingredients = ICIngredientFileName(name);
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteICFiles(p, name, ingredients); })) break;
      SetICFileName(p, 1, name);
      SetICFileName(p, 2, ingredients);
      SetICDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseICData(p);
      break;
    case mcNewData:
      CreateCosting(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangeICFinalYear(p, GetGBFinalYear());
      SetICProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu: {
      const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
      if (Hooks().CreateDisplayMenu) Hooks().CreateDisplayMenu(items ? items->DisplayItem : nullptr);
      break;
    }
    case mcLanguageChanged:
      InitICIndicators();
      if (Hooks().RenameDisplayMenu) Hooks().RenameDisplayMenu();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetICDataChanged(p));
      break;
    case mcModuleChanged:
      // The intervention list and the health-system core feed the calculation as much as the demography
      // and child survival do: a change of any of them makes the results stale.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModInterventionList, GB_ModFamilyPlanning,
                                       GB_ModAIDSImpact, GB_ModHealthSystemCore, GB_ModChildSurvival}))
        SetICProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      if (Msg.Data != nullptr)
        *static_cast<GB_TModSet*>(Msg.Data) = GB_TModSet{GB_ModInterventionList, GB_ModHealthSystemCore};
      break;
    default:
      break;
  }
}
