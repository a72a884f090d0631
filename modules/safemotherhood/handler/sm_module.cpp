#include "modules/safemotherhood/handler/sm_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/data/sm_names.h"
#include "modules/safemotherhood/file/sm_file.h"

namespace {

TModuleUI<SM_TModuleUIHooks, SM_IDisplayMenu>& UI() {
  static TModuleUI<SM_TModuleUIHooks, SM_IDisplayMenu> ui;
  return ui;
}

const SM_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

// A new data object in slot p for the shared years. False (slot empty, the user told why) when the
// projection spans more years than the module's arrays hold or a shipped country table cannot be read.
bool CreateData(int p, const std::string& name) {
  if (GetGBNumYears() > SM_MaxYears) {
    FreeSMData(p);
    GBMessageDlg(GetStr(4047), GetStr(1360), GB_mkOk);
    return false;
  }
  try {
    return CreateSMData(p, GetGBFirstYear(), GetGBFinalYear(), name);
  } catch (const SM_ETableInvalid& e) {
    GBMessageDlg(GetStr(4044) + " " + e.Path(), GetStr(1360), GB_mkOk);
    return false;
  }
}

// Codes 3 (read) and 9 (new).
void NewOrRead(GB_TModuleMsg& Msg, bool read) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!CreateData(p, name)) return;
  if (read && ReadSMDataFile(p, name)) {
    FreeSMData(p);  // refused, the message has been shown
    return;
  }
  // A new projection starts from values the estimate can use; the demography (a lower id) has taken the
  // country of a projection set up from the country tables before.
  if (!read) SMStartNewProjection(p);
  Msg.Result = 0;
}

// Code 7. A failed write leaves the previous file as it was and the data changed.
void WriteData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  SetSMFileName(p, name);
  if (!GBWriteModuleFile(name, [&] { WriteSMDataFile(p, name); })) return;
  SetSMDataChanged(p, false);
  Msg.Result = 0;
}

}  // namespace

void SetSMModuleUIHooks(SM_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const SM_TModuleUIHooks& GetSMModuleUIHooks() {
  return Hooks();
}

bool SMDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

void SMModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitSMSlots();
      InitSMDisplayTables();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllSMData();
      break;
    case mcReadFile:
      NewOrRead(Msg, true);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile:
      WriteData(Msg);
      break;
    case mcCloseData:
      DeleteSMData(p);
      break;
    case mcNewData:
      NewOrRead(Msg, false);
      break;
    case mcFinalYearChanged:
      ChangeSMFinalYear(p, GetGBFinalYear());
      SetSMProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      SetSMIndicatorNames();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetSMDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, the demography or family planning, whose results the module reads.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning}))
        SetSMProjectionValid(p, false);
      break;
    default:
      // Among others code 15: safe motherhood depends on no other module.
      break;
  }
}
