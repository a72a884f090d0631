/*
 * Holds the values and rules of the dialog that creates or changes a projection slot, and turns
 * them into a built or loaded slot. Construction and then FormActivate fill the fields from the
 * shared projection table; later clicks change the fields, with AutoCheck spreading one box's
 * change to others. ConfirmOK stores the simplified-projection choice, collects the checked boxes
 * and goes on to ApplyProjection or ApplyTrendProjection. Both run checks that show their own
 * message, and false keeps the dialog open. FormActivate also takes copies of an existing
 * projection's title and choice, which ApplyProjection needs to recognise an OK that changed
 * nothing.
 */
#include "shell/core/projection_manager.h"

#include <charconv>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/simplified/tarnquil_setup.h"
#include "platform/core/paths.h"
#include "shell/core/not_available.h"
#include "shell/core/projection_commands.h"

namespace {

// HasBox accepts just these ids. A module outside the list cannot be ticked, so ApplyProjection
// derives its record from the boxes that are.
constexpr int kBoxes[] = {1, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17, 20, 21};
// Modules that only developer mode offers.
constexpr int kDeveloperBoxes[] = {21, 17, 20, 16};
// Boxes that a trend projection leaves out.
constexpr int kTrendOff[] = {5, 8, 12, 13, 14, 16, 17, 20, 21};

// One set of hooks shared by every manager. The function-local static is built on first use, so a
// caller during start-up still finds it constructed.
TPrjMngHooks& Hooks() {
  static TPrjMngHooks hooks;
  return hooks;
}

void ShowError(const std::string& text) {
  GBMessageDlg(text, GetStr(1360), GB_mkOk);
}

// Empty while the CountryName hook is unset, since calling an empty std::function would throw.
std::string CountryNameOf(int code) {
  return Hooks().CountryName ? Hooks().CountryName(code) : std::string();
}

// A whole number with blanks around it allowed.
bool ParseYear(const std::string& text, int& value) {
  // from_chars skips neither blanks nor a plus sign, so both are removed first. It must also
  // consume the whole text: "2015x" stops at the x and is refused, and a number too large for int
  // returns an error code.
  const std::string t = TrimShortStr(text);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (*first == '+') ++first;
  const auto r = std::from_chars(first, last, value);
  return r.ec == std::errc() && r.ptr == last;
}

// Counts modules without a box too, so that the result can be compared with the full list of
// records in ApplyProjection.
GB_TModSet ModulesOf(int p) {
  GB_TModSet set;
  for (int m = 1; m <= GB_MaxModules; ++m)
    if (IsModuleActive(p, m)) set.Include(m);
  return set;
}

// The message carries a pointer to the caller's data, not a copy, so data must outlive the call
// and a receiver can change it. The answer is read from the same message after sending;
// ApplyProjection takes 1 as a refusal.
int SendTarnquilCode(int module, int code, int proj, GB_TTarnquilData& data) {
  GB_TModuleMsg msg;
  msg.ModID = static_cast<uint8_t>(module);
  msg.Code = static_cast<uint8_t>(code);
  msg.Proj = static_cast<uint8_t>(proj);
  msg.Data = &data;
  SendModuleMessage(msg);
  return msg.Result;
}

}  // namespace

void SetPrjMngHooks(TPrjMngHooks Hooks_) {
  Hooks() = std::move(Hooks_);
}

// The reference is to the shared object itself, so it shows hooks that are set later as well.
const TPrjMngHooks& GetPrjMngHooks() {
  return Hooks();
}

// Years, slot and active modules go one way, into the form. The answers are copied back only after
// show returns true, so a cancelled form leaves the request untouched.
bool RunSetupForm(WZ_TSetupRequest& r, const std::function<bool(TWzformFields&)>& show) {
  TWzformFields f;
  f.CurrISOCountryCode = r.countryCode;
  f.proj = static_cast<uint8_t>(r.proj);
  f.BaseYear = r.BaseYear;
  f.NumYears = r.NumYears;
  f.TFRProj = r.TFRProj;
  f.LEProj = r.LEProj;
  f.countryCode = r.countryCode;
  f.NewPrj = r.NewPrj;
  f.TarnquilModules = r.TarnquilModules;
  f.ActiveModules = r.ActiveModules;
  if (!show(f)) return false;
  r.TFRProj = f.TFRProj;
  r.LEProj = f.LEProj;
  r.countryCode = f.countryCode;
  r.countryName = f.countryName;
  r.TarnquilModules = f.TarnquilModules;
  return true;
}

bool TPrjMngState::HasBox(int m) {
  for (int b : kBoxes)
    if (b == m) return true;
  return false;
}

// Does not test m itself; Checked and BoxUsable ask HasBox first.
const TPrjMngBox& TPrjMngState::Box(int m) const {
  return boxes_[m];
}

TPrjMngState::TPrjMngState(int Proj) : proj_(Proj) {
  // A first year other than 0 means the years are already set for the whole table. They are shown,
  // and the first year is locked because a further projection has to share it.
  if (GetGBFirstYear() != 0) {
    FirstYr = std::to_string(GetGBFirstYear());
    FinalYr = std::to_string(GetGBFinalYear());
    FirstYrEnabled = false;
  } else {
    FirstYr = "1970";
    FinalYr = "2015";
  }
  SetBoxChecked(GB_ModDemography, true);
  if (!GetGBDeveloperMode()) DisableDeveloperBoxes();
}

void TPrjMngState::DisableDeveloperBoxes() {
  for (int m : kDeveloperBoxes) boxes_[m].Enabled = false;
}

// True with two or more projections open, or when a new one is being added to a single open one.
// With one open and that one being edited it is false, so its final year stays editable.
bool TPrjMngState::SeveralOrNextToOpen() const {
  const int open = GetGBFinalProj();
  return open > 1 || (open == 1 && IsNewProjection());
}

void TPrjMngState::FormActivate() {
  if (IsNewProjection()) {
    TarnquilModules = {GB_ModDemography, GB_ModFamilyPlanning, GB_ModChildSurvival};
    TarnquilData = GB_TTarnquilData{0, 2, 2, false};
  } else {
    GB_TPrjFileRec rec;
    GetGBPrjFile(proj_, rec);
    PrjFName = rec.FName;
    PrjBtnEnabled = false;
    PrjName = rec.Name;
    // The stored choice is read only when the slot has demography data; otherwise the same
    // defaults as for a new projection apply.
    TarnquilData = QMDataExists(proj_) ? GetQMTarnquilData(proj_) : GB_TTarnquilData{0, 2, 2, false};
    // These copies must be taken before the user can edit anything: ConfirmOK overwrites the
    // slot's stored choice, so afterwards only the copy tells what it was.
    shownTarnquil_ = TarnquilData;
    shownTitle_ = PrjName;
    WZCountryName = CountryNameOf(TarnquilData.CountryCode);
    TarnquilModules.Clear();
    // Only modules that are not active yet are set to be filled from the country tables. One that
    // is already active keeps its inputs unless the user picks it in the set-up form.
    if (!IsModuleActive(1, GB_ModFamilyPlanning)) TarnquilModules.Include(GB_ModFamilyPlanning);
    if (!IsModuleActive(1, GB_ModChildSurvival)) TarnquilModules.Include(GB_ModChildSurvival);
    shownTarnquilModules_ = TarnquilModules;
  }
  if (SeveralOrNextToOpen()) FinalYrEnabled = false;
  SetModuleCheckBoxes();
}

void TPrjMngState::SetModuleCheckBoxes() {
  const int open = GetGBFinalProj();
  if (open >= 1) {
    // A new projection next to open ones gets exactly projection 1's modules; only the only open
    // projection can change its module set.
    const bool fixed = open > 1 || IsNewProjection();
    for (int m : kBoxes) {
      // Going through SetBoxChecked lets the automatic checks follow, so a box can become checked
      // through another one before the loop reaches it.
      if (IsModuleActive(1, m))
        SetBoxChecked(m, true);
      else if (fixed)
        boxes_[m].Enabled = false;
    }
    if (fixed) ModuleGroupEnabled = false;
  }
  // Trend files are offered only while the table is empty.
  TrendFilesEnabled = open == 0;
}

// Toggles without looking at Enabled; BoxUsable answers whether a click should be let through.
void TPrjMngState::ClickBox(int m) {
  if (!HasBox(m)) return;
  boxes_[m].Checked = !boxes_[m].Checked;
  AutoCheck(m);
}

void TPrjMngState::SetBoxChecked(int m, bool Checked) {
  // Returning when nothing changes is what ends the mutual calls with AutoCheck. Enabled is not
  // consulted, so a disabled box can still be set by the program.
  if (!HasBox(m) || boxes_[m].Checked == Checked) return;
  boxes_[m].Checked = Checked;
  AutoCheck(m);
}

// Checks spread step by step: ticking Infrastructure ticks HealthSystemCore, which ticks
// ChildSurvival and FamilyPlanning, and ChildSurvival in turn ticks AIDSImpact. Clearing a box
// does not clear those that need it; CheckModuleDependencies catches that at OK.
void TPrjMngState::AutoCheck(int m) {
  const bool on = boxes_[m].Checked;
  switch (m) {
    case GB_ModDemography:
      // The demography is the base of every projection: it cannot be removed.
      SetBoxChecked(GB_ModDemography, true);
      break;
    case GB_ModChildSurvival:
      if (on) SetBoxChecked(GB_ModAIDSImpact, true);
      break;
    case GB_ModInfrastructure:
    case GB_ModHumanResources:
    case GB_ModFiscalSpace:
      if (on) SetBoxChecked(GB_ModHealthSystemCore, true);
      break;
    case GB_ModHealthSystemCore:
      if (on) {
        SetBoxChecked(GB_ModChildSurvival, true);
        SetBoxChecked(GB_ModFamilyPlanning, true);
      }
      break;
    default:
      break;
  }
}

void TPrjMngState::FinalYearEdited(const std::string& Text) {
  FinalYr = Text;
  // ApplyProjection writes the years when this flag is set, even though the table already has a
  // first year. Code that assigns FinalYr directly does not set it.
  ChangeFinalYear = true;
}

void TPrjMngState::ClickTrendFiles(bool Checked) {
  TrendFilesChecked = Checked;
  const int open = GetGBFinalProj();
  if (Checked) {
    // The three modules are ticked before the loop clears the rest, so anything their automatic
    // checks added from kTrendOff is taken off again.
    SetBoxChecked(GB_ModFamilyPlanning, true);
    SetBoxChecked(GB_ModAIDSImpact, true);
    SetBoxChecked(GB_ModChildSurvival, true);
    for (int m : kTrendOff) {
      SetBoxChecked(m, false);
      boxes_[m].Enabled = false;
    }
    ModuleGroupEnabled = false;
    FirstYrEnabled = false;
    FinalYrEnabled = false;
    WZCountryName.clear();
  } else {
    ModuleGroupEnabled = true;
    // Everything is enabled first and the restrictions are then laid on again; the reverse order
    // would wipe them out. Boxes cleared by the trend choice stay cleared.
    for (int m : kBoxes) boxes_[m].Enabled = true;
    if (!GetGBDeveloperMode()) DisableDeveloperBoxes();
    SetModuleCheckBoxes();
    FinalYrEnabled = !SeveralOrNextToOpen();
    FirstYrEnabled = open == 0;
  }
}

void TPrjMngState::PrjBtnClick() {
  std::string name = plat::ExtractFileName(PrjFName);
  // Without a file yet, the dialog starts in the program's projection folder; otherwise it starts
  // beside the file already chosen.
  const std::string folder = PrjFName.empty() ? GetGBPrjDir() : plat::ExtractFilePath(PrjFName);
  // No overwrite question here: it comes when the user confirms.
  if (!GBSaveFileDlg(ProjectionFileFilter(), "PJN", folder, ofHideReadOnly, name)) return;
  PrjFName = CutChars(name, 255);
}

void TPrjMngState::TarnquilBtnClick() {
  int first = 0, final = 0;
  // The years must be valid before either dialog opens, although an accepted trend file then
  // replaces them with its own.
  if (!ReadYears(first, final)) return;
  if (TrendFilesChecked) {
    // Accepting a trend projection will load it into an extra slot, so a full table is refused
    // here, before the user chooses a file.
    if (GetGBFinalProj() >= GB_MaxProjections) {
      ShowError(GetStr(1366));
      return;
    }
    if (!Hooks().ShowTrendForm) {
      ShowNotAvailableYet();
      return;
    }
    GB_TTrendRequest r;
    r.countryCode = TarnquilData.CountryCode;
    if (!Hooks().ShowTrendForm(r)) return;
    TarnquilData.TarnquilOn = true;
    TarnquilData.CountryCode = r.countryCode;
    WZCountryName = r.countryName;
    FirstYr = std::to_string(r.prjFirstYr);
    FinalYr = std::to_string(r.prjFinalYr);
    trendprojname = r.trendProjName;
    return;
  }
  if (!Hooks().ShowSetupForm) {
    ShowNotAvailableYet();
    return;
  }
  WZ_TSetupRequest r;
  r.proj = proj_;
  r.BaseYear = first;
  // Both end years count: 1970 to 2015 gives 46.
  r.NumYears = final - first + 1;
  r.TFRProj = TarnquilData.TFRProj;
  r.LEProj = TarnquilData.LEproj;
  r.countryCode = TarnquilData.CountryCode;
  r.NewPrj = IsNewProjection();
  r.TarnquilModules = TarnquilModules;
  if (Checked(GB_ModFamilyPlanning)) r.ActiveModules.Include(GB_ModFamilyPlanning);
  if (Checked(GB_ModChildSurvival)) r.ActiveModules.Include(GB_ModChildSurvival);
  // Cancelling leaves the earlier choice as it was; TarnquilOn and the answers are set only after
  // OK.
  if (!Hooks().ShowSetupForm(r)) return;
  TarnquilData.TarnquilOn = true;
  TarnquilData.TFRProj = r.TFRProj;
  TarnquilData.LEproj = r.LEProj;
  TarnquilData.CountryCode = r.countryCode;
  WZCountryName = r.countryName;
  TarnquilModules = r.TarnquilModules;
}

// Meaningful only for an existing projection, since FormActivate takes the copies in that branch
// alone.
bool TPrjMngState::SimplifiedChoiceChanged() const {
  const GB_TTarnquilData& t = TarnquilData;
  const GB_TTarnquilData& was = shownTarnquil_;
  return t.CountryCode != was.CountryCode || t.TFRProj != was.TFRProj || t.LEproj != was.LEproj ||
         t.TarnquilOn != was.TarnquilOn || !(TarnquilModules == shownTarnquilModules_);
}

bool TPrjMngState::ConfirmOK() {
  if (IsNewProjection()) {
    if (Checked(GB_ModHealthSystemCore) && TarnquilData.CountryCode == 0) {
      ShowError(GetStr(2964));
      return false;
    }
    // A new projection has no slot to hold the choice yet, so it goes to the shared setting; an
    // existing one gets it in its own demography data.
    SetGBTarnquilData(TarnquilData);
  } else if (QMDataExists(proj_)) {
    SetQMTarnquilData(proj_, TarnquilData);
  }
  CheckedModules.Clear();
  for (int m : kBoxes)
    if (Checked(m)) CheckedModules.Include(m);
  return TrendFilesChecked ? ApplyTrendProjection() : ApplyProjection();
}

bool TPrjMngState::ReadYears(int& First, int& Final) const {
  if (!ParseYear(FirstYr, First) || !ParseYear(FinalYr, Final)) {
    ShowError(GetStr(1373));
    return false;
  }
  // Counts both end years and allows 1 to 101 of them: 1970 to 2070 is 101 and passes, 1970 to
  // 2071 is 102 and is refused. Equal years give 1 and pass.
  const long n = static_cast<long>(Final) - First + 1;
  if (n > 101) {
    ShowError(GetStr(1375));
    return false;
  }
  if (n < 1) {
    ShowError(GetStr(1374));
    return false;
  }
  if (!GBProjectionYearsInRange(First, Final)) {
    ShowError(GetStr(4894) + " " + std::to_string(GB_MinProjectionYear) + " - " +
              std::to_string(GB_MaxProjectionYear));
    return false;
  }
  return true;
}

bool TPrjMngState::CheckModuleDependencies(int m) const {
  struct Need {
    int Module;
    int Text;           // language text, or
    const char* Fixed;  // a fixed message
  };
  // Stops at the first missing module, so one message appears at a time. For module 14 with both 3
  // and 12 unchecked, only text 1388 is shown.
  const auto check = [this](std::initializer_list<Need> needs) {
    for (const Need& n : needs) {
      if (!Checked(n.Module)) {
        ShowError(n.Text != 0 ? GetStr(n.Text) : std::string(n.Fixed));
        return false;
      }
    }
    return true;
  };
  switch (m) {
    case 8:
      return check({{4, 1386, ""}});
    case 12:
      return check({{3, 1387, ""}});
    case 14:
      return check({{3, 1388, ""}, {12, 1389, ""}});
    case 15:
      return check({{4, 1685, ""}});
    case 16:
      return check({{15, 0, "ZuRN must be active when OXA is active."},
                    {3, 0, "Birrane must be active when OXA is active."}});
    case 17:
      return check({{16, 0, "OXA must be active when Human Resources is active."}});
    case 18:
      return check({{15, 2708, ""}, {16, 0, "OXA must be active when Bottleneck Analysis is active."}});
    case 19:
      return check({{3, 2608, ""},
                    {15, 2582, ""},
                    {16, 0, "OXA must be active when Intervention Costing is active."}});
    case 20:
      return check({{16, 0, "OXA must be active when Infrastructure is active."}});
    case 21:
      return check({{16, 0, "OXA must be active when Financial Space is active."}});
    default:
      return true;
  }
}

bool TPrjMngState::CheckTitleAndFile() const {
  if (PrjName.empty()) {
    ShowError(GetStr(1372));
    return false;
  }
  // An existing projection keeps its file, so the folder, duplicate and overwrite checks concern
  // new ones only.
  if (!IsNewProjection()) return true;
  if (PrjFName.empty()) {
    ShowError(GetStr(1377));
    return false;
  }
  const std::string folder = plat::ExtractFilePath(PrjFName);
  if (!CheckDirWritable(folder)) {
    // A folder that cannot be made, or made but not written to, would only fail at the first save.
    if (!plat::ForceDirectories(folder) || !CheckDirWritable(folder)) {
      ShowError(GetStr(1376));
      return false;
    }
  }
  for (int p = 1; p <= GetGBFinalProj(); ++p) {
    GB_TPrjFileRec rec;
    GetGBPrjFile(p, rec);
    if (rec.FName == PrjFName) {
      ShowError(GetStr(1378));
      return false;
    }
  }
  if (plat::FileExists(PrjFName) &&
      GBMessageDlg(PrjFName + " " + GetStr(1362), GetStr(1576), GB_mkYesNo) != GB_mrYes)
    return false;
  return true;
}

// Fills the record of a wanted module and checks its needs; an unwanted one keeps an empty FName,
// which ApplyProjection reads as "not in the projection". Dropping a module that projection 1 has
// active needs a Yes, and any other answer stops the OK.
bool TPrjMngState::SetModuleRecord(int m, bool Wanted, GB_TModFileList& Records) const {
  if (Wanted) {
    Records[m].FName = plat::ChangeFileExt(PrjFName, GetModuleFileExt(m));
    Records[m].NewFile = IsNewProjection() || !IsModuleActive(1, m);
    return CheckModuleDependencies(m);
  }
  if (!IsNewProjection() && IsModuleActive(1, m))
    return GBMessageDlg(GetModuleName(m) + " " + GetStr(2630), GetStr(1576), GB_mkYesNo) == GB_mrYes;
  return true;
}

bool TPrjMngState::ApplyProjection() {
  if (!TarnquilData.TarnquilOn && TarnquilBtnEnabled &&
      GBMessageDlg(GetStr(1739), GetStr(1508), GB_mkYesNo) == GB_mrYes)
    return false;  // the user goes back to set up the simplified projection
  // An answer of 1 here keeps the dialog open, unlike the family-planning check below, which only
  // drops that module from the table-filled set.
  if (Checked(GB_ModChildSurvival) &&
      SendTarnquilCode(GB_ModChildSurvival, mcTarnquilCheck, proj_, TarnquilData) == 1)
    return false;
  // A country the family-planning table lacks: the module says so and where its inputs are entered, and
  // the projection goes on without the table's figures.
  if (!TrendFilesChecked && Checked(GB_ModFamilyPlanning) && TarnquilData.TarnquilOn &&
      TarnquilModules.Contains(GB_ModFamilyPlanning) &&
      SendTarnquilCode(GB_ModFamilyPlanning, mcTarnquilCheck, proj_, TarnquilData) == 1)
    TarnquilModules.Exclude(GB_ModFamilyPlanning);  // its inputs will not come from the tables
  if (!CheckTitleAndFile()) return false;

  GB_TModFileList records;
  for (int m = 1; m <= GB_MaxModules; ++m) {
    bool ok = true;
    if (HasBox(m))
      ok = SetModuleRecord(m, Checked(m), records);
    else if ((m == GB_ModBottleneck || m == GB_ModInterventionCosting || m == GB_ModProgramCosting) &&
             Checked(GB_ModHealthSystemCore))
      ok = SetModuleRecord(m, true, records);
    else if (m == GB_ModInterventionList)
      ok = SetModuleRecord(m,
                           CheckedModules.Contains(15) || CheckedModules.Contains(16) ||
                               CheckedModules.Contains(18) || CheckedModules.Contains(19),
                           records);
    if (!ok) return false;
  }

  // Must be read before SetGBFinalYear below, as the test for an unchanged projection compares
  // against it.
  const int finalYearBefore = GetGBFinalYear();
  // The years are written only when the table has none yet or the user typed a final year;
  // otherwise the shared years stand and the text fields are not parsed.
  if (GetGBFirstYear() == 0 || ChangeFinalYear) {
    int first = 0, final = 0;
    if (!ReadYears(first, final)) return false;
    SetGBFirstYear(first);
    SetGBFinalYear(final);
    if (ChangeFinalYear && proj_ == 1) NotifyFinalYearChanged(1);
  }

  // A module whose box ended up cleared must not be sent table defaults after the build, nor count
  // as a reason to rebuild.
  if (!Checked(GB_ModFamilyPlanning)) TarnquilModules.Exclude(GB_ModFamilyPlanning);
  if (!Checked(GB_ModChildSurvival)) TarnquilModules.Exclude(GB_ModChildSurvival);
  // An existing projection is changed only by what the dialog changed in it: its title, years, modules,
  // simplified-projection choice, or inputs taken from the country tables again. OK without any of these
  // leaves it, and its results, as they were.
  const GB_TModSet modulesBefore = IsNewProjection() ? GB_TModSet{} : ModulesOf(proj_);
  if (!IsNewProjection()) {
    bool sameModules = true;
    for (int m = 1; m <= GB_MaxModules; ++m) {
      const bool named = !records[m].FName.empty();
      // The set is unchanged only when each module has a named record exactly if it was active
      // before, and no named record asks for a new file.
      if (named != modulesBefore.Contains(m) || (named && records[m].NewFile)) sameModules = false;
    }
    const GB_TTarnquilData& t = TarnquilData;
    const GB_TTarnquilData& was = shownTarnquil_;
    const bool sameChoice = t.CountryCode == was.CountryCode && t.TFRProj == was.TFRProj &&
                            t.LEproj == was.LEproj && t.TarnquilOn == was.TarnquilOn;
    // TarnquilModules must be empty too: a module left in it is to take its inputs from the tables
    // again, which needs the build even with the same country and levels. Typing the same final
    // year again does not count as a change.
    if (sameModules && sameChoice && TarnquilModules.Empty() && PrjName == shownTitle_ &&
        GetGBFinalYear() == finalYearBefore)
      return true;
  }
  // Starts as failed, so only a build that clears the flag is marked changed and sent defaults.
  bool failed = true;
  try {
    BuildProjection(records, CutChars(PrjName, 255), PrjFName, failed, proj_);
  } catch (const std::exception& e) {
    // The build took its half-made slot out again; tell the user why and let the dialog close, as after
    // any failed build.
    ShowError(e.what());
    return true;
  }
  if (!failed) {
    // A new projection was requested as slot 0 and is found as the last slot after the build.
    SetGBDataChanged(IsNewProjection() ? GetGBFinalProj() : proj_, true);
    // The defaults go out after the build, when modules added by this OK are in the slot. For a
    // new projection nothing is sent from here.
    if (!IsNewProjection())
      for (int m = 1; m <= GB_MaxModules; ++m)
        if (TarnquilModules.Contains(m)) SendTarnquilCode(m, mcTarnquilDefaults, proj_, TarnquilData);
  }
  return true;
}

bool TPrjMngState::ApplyTrendProjection() {
  if (!CheckTitleAndFile()) return false;
  // trendprojname is filled when the trend dialog is accepted, so an OK without that step normally
  // ends at this message.
  if (!plat::FileExists(plat::ResolvePath(trendprojname))) {
    ShowError(GetStr(2300));
    return false;
  }
  // The slot count is the only sign of success used here: going from 0 to 1 means the file was
  // loaded as slot 1, while an unchanged count keeps the dialog open.
  const int before = GetGBFinalProj();
  ReadProjectionFile(trendprojname);
  // A trend projection that could not be read leaves no slot to re-point.
  if (GetGBFinalProj() <= before) return false;
  const int n = GetGBFinalProj();
  // The slot was loaded under the trend file's name. Giving the slot and its module records the
  // user's file name separates the new projection from the file it was read from.
  SetGBPrjFile(n, GB_TPrjFileRec{PrjFName, CutChars(PrjName, 255)});
  for (int m = 1; m <= GB_MaxModules; ++m) {
    GB_TModRec rec;
    GetGBModRec(n, m, rec);
    rec.FName = plat::ChangeFileExt(PrjFName, GetModuleFileExt(m));
    SetGBModRec(n, m, rec);
  }
  // Marked as changed because its contents have not been saved under the new name yet.
  SetGBDataChanged(n, true);
  return true;
}
