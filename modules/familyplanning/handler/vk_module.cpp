#include "modules/familyplanning/handler/vk_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_not_projected.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_links.h"
#include "modules/familyplanning/file/vk_file.h"
#include "modules/familyplanning/handler/vk_tarnquil.h"
#include "platform/core/errors.h"

namespace {

TModuleUI<VK_TModuleUIHooks, VK_IDisplayMenu>& UI() {
  static TModuleUI<VK_TModuleUIHooks, VK_IDisplayMenu> ui;
  return ui;
}

const VK_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

// Code 3: the data of a projection being opened, read from its file; its TFR goes to the demography, which
// keeps the TFR that file was written from. A projection without any method is left out of family
// planning's run: its demography keeps the fertility of its own file.
void ReadData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!VKCheckSingleYear(p)) {
    FreeVKData(p);  // a refused slot holds no data
    return;
  }
  bool read = false;
  try {
    if (CreateVKData(p, GetGBFirstYear(), GetGBFinalYear(), name) && !ReadVKDataFile(p, name)) {
      if (VKProjected(p)) CopyVKTFRReadToQM(p, VKFileRealAsRead);
      read = true;
    }
  } catch (const std::exception& e) {
    // The reader has shown its own refusals; what else fails here refuses the file the same way.
    GBMessageDlg(GetStr(774) + " " + name + ". " + e.what(), GetStr(1360), GB_mkOk);
  }
  if (!read) {
    // No half-read object may stay behind: the framework sends code 8 only to modules that answered 0.
    FreeVKData(p);
    return;
  }
  Msg.Result = 0;
}

// Code 7. A failed write leaves the previous file as it was and the data marked changed.
void WriteData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!GBWriteModuleFile(name, [&] { WriteVKDataFile(p, name); })) return;
  SetVKFileName(p, name);
  VKData(p).DataChanged = false;
  Msg.Result = 0;
}

// The country table has a line for the country. A table that is missing or cannot be read has no line
// for it either.
bool CountryListed(int p, int code) {
  try {
    return VKCountryInTarnquilTable(p, code);
  } catch (const plat::EError&) {
    return false;
  }
}

// Code 9: new data following the demography's fertility and, for a projection set up from the country
// tables, the country's family-planning table.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!VKCheckSingleYear(p)) {
    FreeVKData(p);  // a refused slot holds no data
    return;
  }
  // The demography has taken the simplified-projection choice of the new projection before (lower id).
  GB_TTarnquilData rec;
  GetPrjTarnquilData(p, rec);
  // A country the table has no family-planning figures for leaves every input of the new projection
  // empty: with projection 1's goal and methods over them it would project a fertility of nothing. It
  // keeps a new projection's configuration instead, as when it is made alone (it is then not projected,
  // and says so), whichever projection is open beside it.
  const bool ownConfiguration = rec.TarnquilOn && !CountryListed(p, rec.CountryCode);
  if (!(ownConfiguration ? CreateOwnVKData : CreateVKData)(p, GetGBFirstYear(), GetGBFinalYear(),
                                                           GBMsgFileName(Msg)))
    return;
  try {
    CopyQMTFRToVK(p);
    CopyQMASFRToVK(p);
    // When the table fails the projection still opens, with the inputs a new projection has (the user
    // has been told why).
    if (rec.TarnquilOn) LoadTarnquilVKData(p);
  } catch (...) {
    FreeVKData(p);  // the slot stays empty when the data could not be made
    throw;
  }
  Msg.Result = 0;
}

// Code 17: can the country table supply this country?
void CheckCountry(GB_TModuleMsg& Msg) {
  const auto* rec = static_cast<const GB_TTarnquilData*>(Msg.Data);
  const int code = rec ? rec->CountryCode : 0;
  if (CountryListed(Msg.Proj, code)) return;
  Msg.Result = 1;
  // Not an error: the projection goes on without the table's figures, and the one message says where the
  // planner enters them instead.
  GBMessageDlg(
      VKTarnquilCountryName(code) + " " + GetStr(1810) + " " + GetModuleName(GB_ModFamilyPlanning) + ".",
      GetStr(1576), GB_mkOk);
}

}  // namespace

void SetVKModuleUIHooks(VK_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const VK_TModuleUIHooks& GetVKModuleUIHooks() {
  return Hooks();
}

bool VKDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

uint8_t GetVKAgeGroupOptionOrNone(int p) {
  return p >= 1 && p <= GB_MaxProjections && VKDataPresent(p) ? VKData(p).AgeGroupOption : 0;
}

void VKModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitVKDataSlots();
      InitVKDefinitions();
      VKDefaultSourceNameChanged();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllVKData();
      break;
    case mcReadFile:
      ReadData(Msg);
      break;
    case mcEdit:
      if (Hooks().ShowEditor) Hooks().ShowEditor(p);
      break;
    case mcWriteFile:
      WriteData(Msg);
      break;
    case mcCloseData:
      RemoveVKProjection(p);
      break;
    case mcNewData:
      NewData(Msg);
      break;
    case mcFinalYearChanged:
      ChangeVKFinalYear(p, GetGBFinalYear());
      VKData(p).ProjectionValid = false;
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      BuildVKIndicatorTable();
      VKDefaultSourceNameChanged();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, VKData(p).DataChanged);
      break;
    case mcModuleChanged:
      // The projection as a whole, the demography whose fertility and women it uses, or itself.
      if (GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning}))
        VKData(p).ProjectionValid = false;
      break;
    case mcTarnquilDefaults:
      if (!LoadTarnquilVKData(p)) Msg.Result = 1;
      break;
    case mcTarnquilCheck:
      CheckCountry(Msg);
      break;
    default:
      // Among others code 15: family planning depends on no other module.
      break;
  }
}
