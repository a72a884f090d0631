#include "modules/childsurvival/handler/cs_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/files/cs_file.h"
#include "modules/demography/engine/qm_accessors.h"

namespace {

TModuleUI<CS_TModuleUIHooks, CS_IDisplayMenu>& UI() {
  static TModuleUI<CS_TModuleUIHooks, CS_IDisplayMenu> ui;
  return ui;
}

const CS_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

int CountryCodeOf(const GB_TModuleMsg& Msg) {
  return Msg.Data ? static_cast<const GB_TTarnquilData*>(Msg.Data)->CountryCode : 0;
}

// The country of projection p's child survival: the country of the demography's simplified projection or,
// when it has none, the one the user names in the country selection, which the demography then keeps.
// False when the user names none.
bool TakeCountry(int p, int& code) {
  GB_TTarnquilData rec = GetQMTarnquilData(p);
  code = rec.CountryCode;
  if (code >= 1) return true;
  if (!Hooks().SelectCountry || !Hooks().SelectCountry(code) || code < 1) return false;
  rec.CountryCode = code;
  rec.TarnquilOn = true;
  SetQMTarnquilData(p, rec);
  return true;
}

// Code 3: the data of the projection's country, then the data file over it.
void ReadData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string file = GBMsgFileName(Msg);
  Msg.Result = 1;
  if (!CSQMSingleYearCheck(p)) {
    FreeCSData(p);  // a refused slot holds no data
    return;
  }
  if (!CreateCSData(p, GetGBFirstYear(), GetGBFinalYear(), file)) return;
  int code = 0;
  if (!TakeCountry(p, code)) {
    FreeCSData(p);
    return;
  }
  LoadCSCountryData(p, code);
  if (ReadCSDataFile(p, file)) {
    FreeCSData(p);  // refused: the reader has said why
    return;
  }
  // Calculated results of child survival: the demography's were calculated on the survival of children
  // child survival gave it, but its file keeps the life expectancy, from which its reader derived the
  // survival of the model life table alone. The modules that read those survival ratios (the AIDS impact's
  // orphans) would work on other ones than the results: the demography, and child survival through it, is
  // calculated again when asked.
  if (GetCSProjectionValid(p)) CSQMToCalculateAgain(p);
  Msg.Result = 0;
}

// Code 9: new data from the country tables. A projection that was not made from them asks for its country
// as an opened one does; without one child survival is left out.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  if (!CSQMSingleYearCheck(p)) {
    FreeCSData(p);
    return;
  }
  if (!CreateCSData(p, GetGBFirstYear(), GetGBFinalYear(), GBMsgFileName(Msg))) return;
  int code = 0;
  // A simplified projection's demography holds the country's published mortality: child survival, whose
  // country inputs are of the table's year, takes it over from that year on, not from an earlier one
  // whose mortality was higher, and from the child mortality the demography has then.
  const bool simplified = GetQMTarnquilData(p).TarnquilOn;
  try {
    if (!TakeCountry(p, code)) {
      FreeCSData(p);
      return;
    }
    if (simplified)
      LoadCSCountryTableData(p, code);
    else
      LoadCSCountryData(p, code);
  } catch (...) {
    FreeCSData(p);  // the slot stays empty when the data could not be made
    throw;
  }
  Msg.Result = 0;
}

// Code 4: the editing mode, then the editors in turn until one closes without naming the other.
void OpenEditor(int p) {
  const bool single = GetGBFinalProj() == 1;
  int M = 1;
  if (GetGBShowZuRNEditModeDialog() && single && Hooks().ShowModeDialog) M = Hooks().ShowModeDialog();
  if (M == GB_mrCancel) return;
  M = single && GetGBUseZuRNEZMode() ? CS_mrQuickEditor : CS_mrExpertEditor;
  while (M == CS_mrExpertEditor || M == CS_mrQuickEditor) {
    const auto& editor = M == CS_mrExpertEditor ? Hooks().ShowExpertEditor : Hooks().ShowQuickEditor;
    M = editor ? editor(p) : 0;
  }
}

}  // namespace

void SetCSModuleUIHooks(CS_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const CS_TModuleUIHooks& GetCSModuleUIHooks() {
  return Hooks();
}

bool CSDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

uint8_t GetCSCovBYIndexOrNone(int p) {
  return p >= 1 && p <= GB_MaxProjections && CSDataExists(p) ? GetCSCovBYIndex(p) : 255;
}

double GetCSMROrNone(int p, int rate, int year) {
  return p >= 1 && p <= GB_MaxProjections && CSDataExists(p) ? GetCSMR(p, rate, year) : 0;
}

void CSModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  // Codes about a slot's data have nothing to act on while the slot holds none.
  const bool present = p >= 1 && p <= GB_MaxProjections && CSDataExists(p);
  switch (Msg.Code) {
    case mcInit:
      ClearCSDataSlots();
      CSUnitInit();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      FreeAllCSData();
      break;
    case mcReadFile:
      ReadData(Msg);
      break;
    case mcEdit:
      if (present) OpenEditor(p);
      break;
    case mcWriteFile: {
      // A failed write is answered 1 after its message; the file saved before and the changed flag stay.
      const std::string name = GBMsgFileName(Msg);
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteCSDataFile(p, name); })) break;
      SetCSFileName(p, name);
      SetCSDataChanged(p, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseCSData(p);
      break;
    case mcNewData:
      NewData(Msg);
      break;
    case mcFinalYearChanged:
      if (!present) break;
      ChangeCSFinalYear(p, GetGBFinalYear());
      SetCSProjectionValid(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      FillCSIndicatorTable();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, present && GetCSDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, or the demography or family planning it reads.
      if (present && GBModuleChangeConcerns(Msg, {GB_ModDemography, GB_ModFamilyPlanning}))
        SetCSProjectionValid(p, false);
      break;
    case mcQueryDependencies:
      if (Msg.Data) *static_cast<GB_TModSet*>(Msg.Data) = GB_TModSet{GB_ModInterventionList};
      break;
    case mcTarnquilDefaults: {
      const int code = CountryCodeOf(Msg);
      if (present && code > 0) {
        LoadCSCountryTableData(p, code);  // as for a new simplified projection
      }
      break;
    }
    case mcTarnquilCheck: {
      // Without a country yet, the new data ask for one (code 9).
      const int code = CountryCodeOf(Msg);
      if (code >= 1 && !CSHasCountryData(p, code)) {
        Msg.Result = 1;
        std::string name;
        CS_GetCountryName(code, name);
        GBMessageDlg(name + " " + GetStr(1802), GetStr(1360), GB_mkOk);
      }
      break;
    }
    default:
      break;
  }
}
