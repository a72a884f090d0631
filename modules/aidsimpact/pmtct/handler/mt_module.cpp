/*
 * Turns router messages into calls on the PMTCT data, file and calculation code and answers
 * through Msg.Result. The handler presets 0; creating, reading and writing set 1 first and return
 * to 0 only after their last step. One static object, built on first use, holds both the installed
 * hooks and the display menu, so editor and menu requests go through it.
 */
#include "modules/aidsimpact/pmtct/handler/mt_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/aidsimpact/pmtct/file/mt_file.h"
#include "platform/core/errors.h"

namespace {

TModuleUI<MT_TModuleUIHooks, MT_IDisplayMenu>& UI() {
  static TModuleUI<MT_TModuleUIHooks, MT_IDisplayMenu> ui;
  return ui;
}

const MT_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

// Codes 3 (read) and 9 (new).
void CreateData(GB_TModuleMsg& Msg, bool read) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  // Failure is the preset, so each early return below reports it without further code.
  Msg.Result = 1;
  if (!MTCheckSingleYearQM(p)) return;
  if (!CreateMTData(p, GetGBFirstYear(), GetGBFinalYear(), name)) return;
  // ReadMTDataFile returns true when it refuses the file. The slot was created just above, so it
  // has to be freed again or the projection would keep half-read data.
  if (read && ReadMTDataFile(p, name)) {
    FreeMTData(p);  // refused, the message has been shown
    return;
  }
  Msg.Result = 0;
}

// Code 7. A failed write leaves the previous file as it was and the data changed.
void WriteDataFile(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!GBWriteModuleFile(name, [&] { WriteMTDataFile(p, name); })) return;
  // File name and changed flag follow only a successful write; after a failed one the data still
  // count as unsaved.
  SetMTFileName(p, name);
  SetMTDataChanged(p, false);
  Msg.Result = 0;
}

}  // namespace

void SetMTModuleUIHooks(MT_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const MT_TModuleUIHooks& GetMTModuleUIHooks() {
  return Hooks();
}

bool MTDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

void MTModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitMTDataSlots();
      InitMTDefinitions();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllMTData();
      break;
    case mcReadFile:
      CreateData(Msg, true);
      break;
    case mcEdit:
      // Calling an empty std::function throws, hence the test first.
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile:
      WriteDataFile(Msg);
      break;
    case mcCloseData:
      RemoveMTData(p);
      break;
    case mcNewData:
      CreateData(Msg, false);
      break;
    case mcFinalYearChanged:
      MTChangeFinalYear(p, GetGBFinalYear());
      // Results calculated for the old range of years no longer fit the new final year.
      SetMTProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      // The table comes first because the menu takes its captions from the rebuilt indicator
      // names.
      InitMTIndicatorTable();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetMTDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, the demography or family planning, whose results the calculation reads.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning}))
        SetMTProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      // The PMTCT module is offered only together with the AIDS-impact module.
      if (Msg.Data) *static_cast<GB_TModSet*>(Msg.Data) = GB_TModSet{GB_ModAIDSImpact};
      break;
    default:
      break;
  }
}
