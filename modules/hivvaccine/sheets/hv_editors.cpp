/*
 * Builds the module's editors and moves their figures between the projection and the screen. A
 * constructor creates the sheets on new grids, fills the choice boxes from stored values and ends
 * with EndBuild. WriteBack goes the other way: it calls GetSSData on the sheets and stores the
 * remaining choices itself. Page captions, page labels and GetPageSheet go by the same page
 * number, so their lists must keep the same order. Stored year indexes start at 1, while list
 * items start at 0.
 */
#include "modules/hivvaccine/sheets/hv_editors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/grid_data.h"
#include "grid/grid_number.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "platform/core/errors.h"

namespace {

// The texts keep the order of the numbers, which callers rely on: an item's position is what gets
// translated to and from the stored value.
std::vector<std::string> Texts(std::initializer_list<int> numbers) {
  std::vector<std::string> texts;
  for (int n : numbers) texts.push_back(GetStr(n));
  return texts;
}

// The item of year index idx in a list of the projection's years; -1 when it lies outside.
int YearItem(int idx, size_t count) {
  // With 30 years, index 1 gives item 0, 30 gives 29, and 0 or 31 gives -1. The WriteBack methods
  // take -1 as no choice and leave the stored index as it is.
  return idx >= 1 && idx <= static_cast<int>(count) ? idx - 1 : -1;
}

// A number of years as the user reads it: as few decimals as the stored value needs, in the user's format.
std::string YearsText(float v) {
  // In fixed notation a float needs at most 39 digits before the point or about 45 places after
  // it, so 64 characters hold any value.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  // to_chars writes no closing null, so the string is built from the two pointers. It also writes
  // a point whatever the locale, which is why the separator is replaced afterwards: 2.5 becomes
  // "2,5" for a user with a decimal comma, and 3 stays "3".
  std::string s(buf, res.ptr);
  const size_t point = s.find('.');
  if (point != std::string::npos) s.replace(point, 1, GetGBDecimalSeparator());
  return s;
}

// The text of message 4724 under the module's name.
void RefuseDuration() {
  GBMessageDlg(GetStr(4724), GetStr(1568), GB_mkOk);
}

}  // namespace

void HVMarkEdited(int p) {
  // An edit does three things together: it marks the data as changed, tells the framework which
  // module changed and withdraws the projection's valid mark, since its results no longer match
  // the inputs.
  SetHVDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModHIVVaccine);
  SetHVProjectionValid(p, false);
}

std::string HVLauncherCaption(int p) {
  return GetStr(1568) + " - " + GetGBPrjBaseName(p);
}

int HVLauncherButtonText(HV_TEditorKind kind) {
  switch (kind) {
    case HV_TEditorKind::Config:
      return 1509;
    case HV_TEditorKind::Epidemiology:
      return 824;
    case HV_TEditorKind::Behavior:
      return 817;
    case HV_TEditorKind::BehaviorInterventions:
      return 1771;
    case HV_TEditorKind::Interventions:
      return 946;
    case HV_TEditorKind::Vaccine:
      return 1759;
    case HV_TEditorKind::UnitCosts:
      return 2514;
  }
  // Reached only with a value that no case names; 0 then stands for no text.
  return 0;
}

std::vector<std::string> HVYearItems(int p) {
  std::vector<std::string> items;
  const int first = GetHVFirstYear(p);
  // Item 0 is year index 1, so the year is first + y - 1: with a first year of 1990, index 11
  // gives 2000. A final index below 1 gives an empty list, and YearItem then answers -1.
  for (int y = 1; y <= GetHVFinalIndex(p); ++y) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", first + y - 1);
    items.emplace_back(buf);
  }
  return items;
}

// ---- HV_TSheetEditor
// ---------------------------------------------------------------------------------------

HV_TSheetEditor::HV_TSheetEditor(int p) : QM_TSheetEditor(p) {
  // These are the common defaults. The configuration and unit cost constructors run after this one
  // and put their own caption over it.
  Caption = GetStr(822) + " - " + GetGBPrjBaseName(p);
  CancelCaptionText = 583;
  // The list filled here goes back to the projection through WriteSources, which an editor's
  // WriteBack has to call itself.
  GetHVEdHVSource(p, SourceList);
}

bool HV_TSheetEditor::ValidateSheetOfPage(int page) {
  GB_TADVGrid* sheet = GetPageSheet(page);
  // A page for which GetPageSheet gives null counts as not valid; the test also keeps the null
  // from being dereferenced.
  return sheet && ValidSheet(*sheet);
}

void HV_TSheetEditor::WriteSources() {
  SetHVEdHVSource(Proj, SourceList);
}

// ---- HV_TConfigEditor
// --------------------------------------------------------------------------------------

HV_TConfigEditor::HV_TConfigEditor(int p) : HV_TSheetEditor(p) {
  Caption = GetStr(1535);
  BYLabel = GetStr(1798);
  BaseYears = HVYearItems(p);
  BaseYearItem = YearItem(GetHVOstrelCurYearIdx(p), BaseYears.size());
  MSMCaption = GetStr(2797);
  MSMItems = Texts({2796, 2795});
  // The first item stands for a stored 0 and the second for any other number, so the order of the
  // two texts above must not change.
  MSMItem = GetHVNumMSMRiskGroups(p) == 0 ? 0 : 1;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  HVConfigSheet.Create(NewGrid(), p, std::string(), this);
  EndBuild();
}

HV_TConfigEditor::~HV_TConfigEditor() = default;

void HV_TConfigEditor::WriteBack() {
  HVConfigSheet.GetSSData();
  // Item -1, left by a stored index outside the projection's years, is not written, so the old
  // index survives. Otherwise item 10 is stored as year index 11.
  if (BaseYearItem >= 0 && BaseYearItem < static_cast<int>(BaseYears.size()))
    SetHVOstrelCurYearIdx(Proj, BaseYearItem + 1);
  SetHVNumMSMRiskGroups(Proj, MSMItem == 0 ? 0 : 1);
}

// ---- HV_TEpidEditor
// ----------------------------------------------------------------------------------------

HV_TEpidEditor::HV_TEpidEditor(int p) : HV_TSheetEditor(p) {
  InfectiousnessSheet.Create(NewGrid(), p, GetStr(824), this);
  PrevalenceSheet.Create(NewGrid(), p, GetStr(823), this);
  STIPrevSheet.Create(NewGrid(), p, GetStr(864), this);
  EpidemicStYrLabel = GetStr(826);
  EpidemicStYears = HVYearItems(p);
  EpidemicStYrItem = YearItem(GetHVEpidemicStYr(p), EpidemicStYears.size());
  EndBuild();
}

HV_TEpidEditor::~HV_TEpidEditor() = default;

std::vector<std::string> HV_TEpidEditor::PageCaptions() const {
  return Texts({824, 920, 864});
}

std::string HV_TEpidEditor::PageLabel(int page) const {
  // Indexed by page number; the range is tested before the lookup, and a page outside it has an
  // empty label.
  static constexpr int labels[] = {819, 821, 865};
  return page >= 0 && page < 3 ? GetStr(labels[page]) : std::string();
}

GB_TADVGrid* HV_TEpidEditor::GetPageSheet(int page) {
  switch (page) {
    case pgInfectiousness:
      return &InfectiousnessSheet;
    case pgPrevalence:
      return &PrevalenceSheet;
    case pgSTIPrev:
      return &STIPrevSheet;
    default:
      return nullptr;
  }
}

void HV_TEpidEditor::WriteBack() {
  // The three sheets and the start year are independent entries. Item 254 is the last start year
  // that can be stored, because 254 + 1 = 255 fills the byte and one more would wrap to 0. Items
  // beyond it, and -1, leave the stored start unchanged.
  InfectiousnessSheet.GetSSData();
  // The epidemic start is a year index held in a byte.
  if (EpidemicStYrItem >= 0 &&
      EpidemicStYrItem < std::min<int>(255, static_cast<int>(EpidemicStYears.size())))
    SetHVEpidemicStYr(Proj, static_cast<uint8_t>(EpidemicStYrItem + 1));
  PrevalenceSheet.GetSSData();
  STIPrevSheet.GetSSData();
  WriteSources();
}

// ---- HV_TBehavEditor
// ---------------------------------------------------------------------------------------

HV_TBehavEditor::HV_TBehavEditor(int p) : HV_TSheetEditor(p) {
  BehaviorSheet.Create(NewGrid(), p, GetStr(817), this);
  // Each box has the number of its text, the entry it shows and the entries it writes. The box
  // with text 879 shows entry 6 but writes 6, 9, 8 and 7, and the one with 880 writes 5 and 10, so
  // on saving the grouped entries all get the same duration.
  Durations = {{{877, 3, {3}},
                {878, 4, {4}},
                {879, 6, {6, 9, 8, 7}},
                {880, 5, {5, 10}},
                {881, 14, {14}},
                {882, 15, {15}},
                {883, 16, {16}}}};
  if (HVHasIllustrativeBehaviour(HVData(p))) IllustrativeNote = GetStr(4980);
  AvgDurLabel = GetStr(837);
  LifetimeText = GetStr(876);
  // This walks the Durations table, so it has to come after the table is filled.
  SetDurationInputs();
  ForceSheet.Create(NewGrid(), p, GetStr(818), this);
  CondomUseSheet.Create(NewGrid(), p, GetStr(855), this);
  NumPartSheet.Create(NewGrid(), p, GetStr(906), this);
  SexActsSheet.Create(NewGrid(), p, GetStr(862), this);
  MemoText = GetStr(884) + GetStr(885);
  AgeFirstSexSheet.Create(NewGrid(), p, GetStr(835), this);
  IncRecruitmentSheet.Create(NewGrid(), p, GetStr(916), this);
  // Married (%) has a text of its own: 1613 is the AIDS-impact orphans table's column.
  PercMarriedSheet.Create(NewGrid(), p, GetStr(4726), this);
  EndBuild();
}

HV_TBehavEditor::~HV_TBehavEditor() = default;

std::vector<std::string> HV_TBehavEditor::PageCaptions() const {
  // Page 2 is named after the injecting drug users, whose force of infection it holds.
  return Texts({817, 832, 855, 906, 862, 835, 916, 4726});
}

std::string HV_TBehavEditor::PageLabel(int page) const {
  // Eight pages here, in PageCaptions and in GetPageSheet. A new page needs an entry at the same
  // position in all three and a higher limit in both range tests.
  static constexpr int labels[] = {817, 818, 854, 907, 863, 835, 917, 4726};
  return page >= 0 && page < 8 ? GetStr(labels[page]) : std::string();
}

GB_TADVGrid* HV_TBehavEditor::GetPageSheet(int page) {
  GB_TADVGrid* sheets[] = {&BehaviorSheet, &ForceSheet,       &CondomUseSheet,      &NumPartSheet,
                           &SexActsSheet,  &AgeFirstSexSheet, &IncRecruitmentSheet, &PercMarriedSheet};
  return page >= 0 && page < 8 ? sheets[page] : nullptr;
}

std::optional<double> HV_TBehavEditor::DurationNumber(const std::string& text) {
  const std::optional<double> v = GBCellNumber(GBCleanNumberText(text, false));
  // Text that gives infinity or NaN is refused like text that is no number, so neither can reach
  // the stored durations.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

void HV_TBehavEditor::SetDurationInputs() {
  for (HV_TDurationBox& box : Durations) {
    const float d = GetHVBehavior(Proj, box.Shown, 2);
    // The exact comparison of floats works because GetDurationInputs stores this very constant for
    // a lifetime box. Such a box gets no text, so the constant is not shown as a number of years.
    box.Lifetime = d == HV_LifetimeYears;
    if (!box.Lifetime) box.Text = YearsText(d);
  }
}

void HV_TBehavEditor::GetDurationInputs() {
  for (const HV_TDurationBox& box : Durations) {
    float years = HV_LifetimeYears;
    if (!box.Lifetime) {
      const std::optional<double> v = DurationNumber(box.Text);
      // The boxes before this one are already stored when this throws, so ValidatePage must have
      // passed first; it makes the same number test on each box that is not set to lifetime.
      if (!v) throw plat::EConvertError(GetStr(4724));
      years = static_cast<float>(*v);
    }
    // A 12.5 typed in the box with text 879 goes to entries 6, 9, 8 and 7 alike.
    for (int k : box.Entries) SetHVBehavior(Proj, k, 2, years);
  }
}

bool HV_TBehavEditor::DurationExit(int i) {
  const HV_TDurationBox& box = Durations.at(static_cast<size_t>(i));
  // A number is accepted even while lifetime is chosen, but blank text only then. Other text is
  // refused in either state, which is stricter than ValidatePage, where the text of a lifetime box
  // is not looked at. An index outside the table throws from at().
  if (DurationNumber(box.Text) || (box.Lifetime && TrimShortStr(box.Text).empty())) return true;
  RefuseDuration();
  return false;
}

bool HV_TBehavEditor::ValidatePage(int page) {
  // Cleared first so that a failure of an earlier attempt is not taken for one of this attempt.
  FailedDuration = -1;
  // Nothing is copied unless everything that can fail has passed: the risk groups with their totals, the
  // page shown (as when it is left) and the numbers of the durations.
  if (!ValidSheet(BehaviorSheet)) {
    // The risk groups are checked whichever page is shown, so their page is brought up for the
    // user to see what failed.
    PageChange(pgBehavior);
    return false;
  }
  // The behaviour sheet has just passed and is not checked a second time.
  if (page != pgBehavior && !ValidateSheetOfPage(page)) return false;
  for (size_t i = 0; i < Durations.size(); ++i)
    if (!Durations[i].Lifetime && !DurationNumber(Durations[i].Text)) {
      RefuseDuration();
      // The check stops at the first bad box and keeps its position, so one message appears even
      // when several boxes are wrong.
      FailedDuration = static_cast<int>(i);
      PageChange(pgBehavior);
      return false;
    }
  return true;
}

void HV_TBehavEditor::WriteBack() {
  // The sheet writes key 1 of the behaviour table and GetDurationInputs writes key 2, so neither
  // overwrites the other's figures.
  BehaviorSheet.GetSSData();
  ForceSheet.GetSSData();
  CondomUseSheet.GetSSData();
  NumPartSheet.GetSSData();
  SexActsSheet.GetSSData();
  AgeFirstSexSheet.GetSSData();
  IncRecruitmentSheet.GetSSData();
  PercMarriedSheet.GetSSData();
  GetDurationInputs();
  WriteSources();
}

// ---- HV_TBehavInterEditor
// ----------------------------------------------------------------------------------

HV_TBehavInterEditor::HV_TBehavInterEditor(int p) : HV_TSheetEditor(p) {
  IntCoverageSheet.Create(NewGrid(), p, std::string(), this);
  ImpactMatrixSheet.Create(NewGrid(), p, std::string(), this);
  EndBuild();
}

HV_TBehavInterEditor::~HV_TBehavInterEditor() = default;

std::vector<std::string> HV_TBehavInterEditor::PageCaptions() const {
  return Texts({1677, 1770});
}

GB_TADVGrid* HV_TBehavInterEditor::GetPageSheet(int page) {
  if (page == pgCoverage) return &IntCoverageSheet;
  if (page == pgImpact) return &ImpactMatrixSheet;
  // Any other page number has no sheet, which ValidateSheetOfPage reports as not valid.
  return nullptr;
}

void HV_TBehavInterEditor::WriteBack() {
  IntCoverageSheet.GetSSData();
  ImpactMatrixSheet.GetSSData();
  WriteSources();
}

// ---- HV_TInterEditor
// ---------------------------------------------------------------------------------------

HV_TInterEditor::HV_TInterEditor(int p) : HV_TSheetEditor(p) {
  MalesCircumSheet.Create(NewGrid(), p, GetStr(943), this);
  ARTSheet.Create(NewGrid(), p, GetStr(945), this);
  MicrobicideSheet.Create(NewGrid(), p, GetStr(1787), this);
  PrePSheet.Create(NewGrid(), p, GetStr(1788), this);
  EndBuild();
}

HV_TInterEditor::~HV_TInterEditor() = default;

std::vector<std::string> HV_TInterEditor::PageCaptions() const {
  return Texts({943, 945, 1789, 1790});
}

std::string HV_TInterEditor::PageLabel(int page) const {
  // The microbicide and PrEP pages say what their numbers are with their sheets' titles.
  static constexpr int labels[] = {943, 944, 1787, 1788};
  return page >= 0 && page < 4 ? GetStr(labels[page]) : std::string();
}

GB_TADVGrid* HV_TInterEditor::GetPageSheet(int page) {
  // The order follows PageCaptions and PageLabel: circumcision, ART, microbicide, PrEP.
  GB_TADVGrid* sheets[] = {&MalesCircumSheet, &ARTSheet, &MicrobicideSheet, &PrePSheet};
  return page >= 0 && page < 4 ? sheets[page] : nullptr;
}

void HV_TInterEditor::WriteBack() {
  MalesCircumSheet.GetSSData();
  ARTSheet.GetSSData();
  MicrobicideSheet.GetSSData();
  PrePSheet.GetSSData();
  WriteSources();
}

// ---- HV_TVaccEditor
// ----------------------------------------------------------------------------------------

HV_TVaccEditor::HV_TVaccEditor(int p) : HV_TSheetEditor(p) {
  // Two grids are set aside for the coverage sheet, so that CoverageRadioClick can change from one
  // coverage type to the other without asking for a new grid.
  VaccineSingleSheet = &NewGrid();
  VaccineDiffSheet = &NewGrid();
  VaccineParamSheet.Create(NewGrid(), p, GetStr(820), this);
  Memo1 = {GetStr(841), " ", GetStr(842), " ", GetStr(843)};
  Memo2 = GetStr(949) + "  " + GetStr(950);
  TypeLabel = GetStr(4725);
  TypeItems = Texts({844, 845});
  // Type 2 is the second item; the first stands for type 1 and for a type the model does not know.
  TypeItem = GetHVHVType(p) == 2 ? 1 : 0;
  CoverageCaption = GetStr(868);
  CoverageItems = Texts({866, 867});
  // Any stored value but 0 becomes 1. This has to be settled before the coverage sheet is created,
  // since Create takes it.
  CovType = GetHVHVCovType(p) == 0 ? 0 : 1;
  CoverageSheet = std::make_unique<HV_TVaccineCovSheet>();
  CoverageSheet->Create(CoverageGrid(), p, CovType, GetStr(825), this);
  CostSheet.Create(NewGrid(), p, GetStr(852), this);
  TargetCaption = GetStr(936);
  TargetItems = Texts({937, 938});
  // Only a stored 1 selects the second item; every other value shows the first, and WriteBack then
  // stores 0.
  TargetItem = GetHVTargeting(p) == 1 ? 1 : 0;
  BehavEffectsSheet.Create(NewGrid(), p, GetStr(939), this);
  EndBuild();
}

HV_TVaccEditor::~HV_TVaccEditor() = default;

void HV_TVaccEditor::CoverageRadioClick(int index) {
  // Choosing the type already shown must not rebuild the sheet, so the grid stays as the user left
  // it.
  if (index == CovType) return;
  CovType = index;
  // The previous sheet lets go of its grid before the new one takes the other.
  if (ActiveSheet == CoverageSheet.get()) ActiveSheet = nullptr;
  // Like ActiveSheet, this must not go on pointing to the sheet that the reset destroys. Both are
  // compared first, because they may point to a sheet of another page, which stays.
  if (FailedSheet == CoverageSheet.get()) FailedSheet = nullptr;
  CoverageSheet.reset();
  // The grid may hold what an earlier sheet of this type showed.
  CoverageGrid().SplitAllCells();
  CoverageGrid().ClearCells();
  CoverageSheet = std::make_unique<HV_TVaccineCovSheet>();
  CoverageSheet->Create(CoverageGrid(), Proj, CovType, GetStr(825), this);
}

std::vector<std::string> HV_TVaccEditor::PageCaptions() const {
  return Texts({820, 825, 852, 4721, 4722});
}

std::string HV_TVaccEditor::PageLabel(int page) const {
  static constexpr int labels[] = {820, 825, 852, 0, 948};
  // The 0 in the table marks a page without a label. The range is tested first, so the table is
  // not read outside its five entries.
  return page >= 0 && page < 5 && labels[page] != 0 ? GetStr(labels[page]) : std::string();
}

GB_TADVGrid* HV_TVaccEditor::GetPageSheet(int page) {
  switch (page) {
    case pgParameters:
      return &VaccineParamSheet;
    case pgCoverage:
      return CoverageSheet.get();
    case pgCost:
      return &CostSheet;
    case pgBehavEffects:
      return &BehavEffectsSheet;
    default:
      // A page that has controls but no sheet ends here as well, so callers must be ready for
      // null.
      return nullptr;
  }
}

void HV_TVaccEditor::WriteBack() {
  VaccineParamSheet.GetSSData();
  // The pointer is set by the constructor and refilled at once in CoverageRadioClick, so there is
  // a sheet here, the one of the type now chosen.
  CoverageSheet->GetSSData();
  // The reverse of the constructor's mapping: the second item is stored as 2 and the first as 1. A
  // type other than 1 or 2 was shown as the first item, so saving turns it into 1.
  SetHVHVType(Proj, static_cast<uint8_t>(TypeItem == 1 ? 2 : 1));
  SetHVHVCovType(Proj, static_cast<uint8_t>(CovType));
  SetHVTargeting(Proj, static_cast<uint8_t>(TargetItem == 1 ? 1 : 0));
  CostSheet.GetSSData();
  BehavEffectsSheet.GetSSData();
  WriteSources();
}

// ---- HV_TUnitCostsEditor
// -----------------------------------------------------------------------------------

HV_TUnitCostsEditor::HV_TUnitCostsEditor(int p) : HV_TSheetEditor(p) {
  Caption = GetStr(2514);
  // Replaces the cancel text number 583 that the base constructor set.
  CancelCaptionText = 1508;
  HV_GeneralPopSheet.Create(NewGrid(), p, std::string(), this);
  HV_MostAtRiskPopsSheet.Create(NewGrid(), p, std::string(), this);
  HV_MedicalServicesSheet.Create(NewGrid(), p, std::string(), this);
  HV_SupportFunctionsSheet.Create(NewGrid(), p, std::string(), this);
  EndBuild();
}

HV_TUnitCostsEditor::~HV_TUnitCostsEditor() = default;

std::vector<std::string> HV_TUnitCostsEditor::PageCaptions() const {
  return Texts({2515, 2516, 2517, 2518});
}

GB_TADVGrid* HV_TUnitCostsEditor::GetPageSheet(int page) {
  // The order must match the four texts of PageCaptions, or a tab would show another page's costs.
  GB_TADVGrid* sheets[] = {&HV_GeneralPopSheet, &HV_MostAtRiskPopsSheet, &HV_MedicalServicesSheet,
                           &HV_SupportFunctionsSheet};
  return page >= 0 && page < 4 ? sheets[page] : nullptr;
}

void HV_TUnitCostsEditor::WriteBack() {
  HV_GeneralPopSheet.GetSSData();
  HV_MostAtRiskPopsSheet.GetSSData();
  HV_MedicalServicesSheet.GetSSData();
  HV_SupportFunctionsSheet.GetSSData();
  WriteSources();
}
