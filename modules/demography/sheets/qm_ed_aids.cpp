/*
 * Holds the state and rules of the AIDS editor, apart from the drawing of its form, together with
 * two small models for its sub-editors. The constructor loads the stored values into sheets and
 * plain members, the click handlers change those members and refill or lock the sheets, and View
 * derives from them what is visible. PrevIncChoice and the epidemic start year are shared between
 * pages: a change on the adult HIV page also refreshes the new-infections page. ValidatePage
 * checks a page and turns to the view holding the faulty sheet, and WriteBack puts the edited
 * values into the projection.
 */
#include "modules/demography/sheets/qm_ed_aids.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/grid_data.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_sex_ratio_note.h"
#include "modules/demography/sheets/qm_sheet_layout.h"
#include "platform/core/clock.h"
#include "platform/core/number_text.h"

namespace {

constexpr int kLockedNumberColour = 7895160;

bool ModuleActive(int p, int m) {
  GB_TModRec rec;
  GetGBModRec(p, m, rec);
  return rec.Status == 1;
}

std::string Year4(int y) {
  return plat::FormatInt(y, 4);
}

// Gives no value when the text is not a number; ReadFutureOptions treats that like a number out of
// range.
std::optional<double> EditNumber(const std::string& text) {
  return plat::TryParseDouble(TrimShortStr(NormalizeNumberText(TrimShortStr(text))));
}

}  // namespace

TQmEdAidsModel::TQmEdAidsModel(int p, QM_TAidsEditorDialogs dialogs)
    : QM_TSheetEditor(p), dialogs_(std::move(dialogs)) {
  LoadQMEPPData(p, EPP);
  LoadQMMTCTProbabilities(p, MTCTProbs);
  LoadQMDHSSurveys(p, Surveys);
  FourDecimals = GetQMFourDecPlaceID(p);
  EPPPrevAdj = GetQMEPPPrevAdj(p);
  const int first = GetQMFirstYear(p);

  // Adult treatment (the incidence import writes into it).
  HAARTSheet.Create(NewGrid(), p, GetStr(257), this);
  FutureRecord = GetQMFutureART(p);
  // A stored code above 4 opens as option 4, the last one. PrevIndex starts equal to it because it
  // names the option whose entries the edit fields currently hold.
  FutureChoice = std::min<int>(GetQMFutureUse(p), 4);
  PrevIndex = FutureChoice;
  TargetText = plat::FormatShortest(FutureRecord.TargetTot);
  PercentRedText = plat::FormatShortest(FutureRecord.PerRedTot);

  // Age distribution and sex ratio of new infections (the imports write the ratios).
  AgeDistHIVSheet.Create(NewGrid(), p, GetStr(175), this, GetQMPrevIncID(p));
  HIVSexRatioSheet.Create(NewGrid(), p, GetStr(180), this);
  AgeDistHIVSheet.StartYr = first;
  HIVSexRatioSheet.StartYr = first;
  // The last item of both groups, 2 for prevalence and 3 for incidence, means the user's own
  // values. A stored code beyond the range therefore lands on the item for which UpdateAgeDistPage
  // applies no built-in pattern.
  AgeDistPrevChoice = std::min<int>(GetQMAgeDistPrevRG(p), 2);
  AgeDistIncChoice = std::min<int>(GetQMAgeDistIncRG(p), 3);
  FirstDHSYear = GetQMDHSYrID(p);
  SecondDHSYear = GetQMDHSYr2ID(p);

  // Adult prevalence and incidence.
  HIVPrevSheet.Create(NewGrid(), p, GetStr(808), this, &HIVSexRatioSheet, &EPP);
  // Both incidence sheets receive pointers to the sex ratio, treatment and prevalence sheets and
  // to EPP, so those are created or loaded before this point.
  IncidenceSheet.Create(NewGrid(), p, " ", this, &HIVSexRatioSheet, &HAARTSheet, &HIVPrevSheet, &EPP);
  Inc15PlusSheet.Create(NewGrid(), p, " ", this, &HIVSexRatioSheet, &HAARTSheet, &HIVPrevSheet, &EPP);
  PrevIncChoice = std::min<int>(GetQMPrevIncID(p), 2);

  Caption = GetStr(249) + " - " + GetGBPrjBaseName(p);

  // Progression.
  ProgHIVtoNeedTreatSheet.Create(NewGrid(), p, GetStr(1844), this);
  ProgHIVtoNeedTreatChildSheet.Create(NewGrid(), p, GetStr(1844), this);
  ProgNeedTreatToAidsDeathSheet.Create(NewGrid(), p, GetStr(1844), this);
  ElgTreatmentChildrenSheet.Create(NewGrid(), p, GetStr(2686), this);
  SurvOnARTSheet.Create(NewGrid(), p, " ", this);
  for (int t = 1; t <= GetQMFinalIndex(p); ++t) SwitchYears.push_back(Year4(first + t - 1));
  const int switchYear = GetQMSwitchYear(p);
  // A switch year of 0 or less selects the last year of the list. Otherwise the item is the
  // distance from the first year, kept inside the list: with a first year of 1970, 2015 becomes
  // item 45, and WriteBack turns it back into 1970 + 45.
  SwitchYearItem = switchYear <= 0
                       ? static_cast<int>(SwitchYears.size()) - 1
                       : std::clamp(switchYear - first, 0, static_cast<int>(SwitchYears.size()) - 1);
  SelectProgClick(std::min<int>(GetQMProgression(p), 5));
  const int pattern = GetQMProgPattern(p);
  // A pattern code outside 0..2 opens as 2, the user's own values, so that SelectPatRGClick does
  // not overwrite the progression sheets with a pattern.
  SelectPatRGClick(pattern < 0 || pattern > 2 ? 2 : pattern);
  // The stored eligibility code counts from 1 and the radio item from 0; WriteBack adds the 1
  // again.
  SelectCD4RGClick(std::clamp(static_cast<int>(GetQMcd4Eligibility(p)) - 1, 0, 2));

  // Mother-to-child transmission.
  DisHIVPregSheet.Create(NewGrid(), p, " ", this);
  DistHIVMotherSheet.Create(NewGrid(), p, " ", this);
  InfantFeedingDHSSheet.Create(NewGrid(), p, " ", this);
  AbortionSheet.Create(NewGrid(), p, " ", this);
  MedDurBFSheet.Create(NewGrid(), p, " ", this);
  InfantFeedingChoice = std::min<int>(GetQMInfantFeedingType(p), 1);
  MTCTView = 0;

  HIVTFRSheet.Create(NewGrid(), p, GetStr(256), this);

  PerChildHIVPosMothCotSheet.Create(NewGrid(), p, GetStr(433), this);
  PerChildHIVRecARTSheet.Create(NewGrid(), p, GetStr(434), this);
  PCRSheet.Create(NewGrid(), p, GetStr(1831), this);

  // Each page starts in the state of its stored choice.
  PrevIncidencRGClick(PrevIncChoice);
  FutureRadioClick(FutureChoice);
  AgeDistSex = 1;
  UpdateAgeDistPage();
  GetQMEdAdSource(p, SourceList);
  // Ends the building phase last, since PrevIncidencRGClick and FutureRadioClick test IsBuilding()
  // to skip validating the sheet or reading back entries that the user has not yet touched.
  EndBuild();
}

TQmEdAidsModel::~TQmEdAidsModel() = default;

// The mother-to-child page gives way to module 8 and the HIV fertility page to module 3 when that
// module is active in the projection. Hiding does not stop WriteBack from storing the sheets of
// these pages.
bool TQmEdAidsModel::PageHidden(int page) const {
  return (page == pgMTCT && ModuleActive(Proj, 8)) || (page == pgHIVTFR && ModuleActive(Proj, 3));
}

TQmEdAidsView TQmEdAidsModel::View() const {
  TQmEdAidsView v;
  for (int i = 0; i < PageCount; ++i) v.PageVisible[i] = !PageHidden(i);
  // GetPageSheet is not const because it hands out a sheet that can be edited; here its result is
  // just compared with null. The button disappears, for example, on the progression page with
  // choice 2, which has no sheet.
  v.DuplicateVisible = const_cast<TQmEdAidsModel*>(this)->GetPageSheet(Page()) != nullptr;
  v.TranEffAssumpVisible = Page() == pgMTCT;

  v.PrevSheetVisible = PrevIncChoice == 0;
  v.IncSheetVisible = PrevIncChoice == 1;
  v.Inc15SheetVisible = PrevIncChoice == 2;
  v.WorkBookEnabled = PrevIncChoice == 0;
  v.EPPPrevAdjVisible = PrevIncChoice != 0;
  // Without any prevalence or incidence there is no epidemic to start: the label says so rather than show
  // the year the scan stopped at.
  v.SYearAIDSLab = GetStr(225) + ": " + (HIVEntered ? std::to_string(SYearAID) : GetStr(4839));
  // The note appears when the shown sheet has a value other than 0 in the first year, that is,
  // when the epidemic is already under way as the projection begins.
  if (FirstYearEntered) {
    // The sex ratio OK stores: the pattern's, or the values typed on the new-infections page.
    std::vector<double> ratio;
    for (int t = 1; t <= HIVSexRatioSheet.GetMaxCol(); ++t)
      ratio.push_back(HIVSexRatioSheet.GBReturnNumberRC(1, t));
    const std::string values = QMRisingSexRatioValues(GetQMFirstYear(Proj), ratio);
    // The ratio values go in the first argument when prevalence is entered and in the second when
    // incidence is. An empty answer adds nothing to the note.
    const std::string sexRatio =
        PrevIncChoice == 0 ? QMSexRatioStartNote(values, {}) : QMSexRatioStartNote({}, values);
    v.EpidemicStartNote = GetStr(5088) + (sexRatio.empty() ? "" : " " + sexRatio);
  }

  // Both tables are indexed by ProgChoice, which SelectProgClick keeps within 0..5; an entry of 0
  // stands for an empty label.
  static const int yrs[] = {567, 568, 0, 567, 0, 0};
  static const int inc[] = {514, 515, 0, 2698, 0, 517};
  v.YrsLab = yrs[ProgChoice] ? GetStr(yrs[ProgChoice]) : "";
  v.HIVIncLab = inc[ProgChoice] ? GetStr(inc[ProgChoice]) : "";
  v.ProgSheetShown = ProgChoice;
  v.PatternGroupVisible = ProgChoice <= 1;
  v.CD4GroupVisible = ProgChoice == 2;
  v.EligibilityVisible = ProgChoice == 2 && CD4Choice > 0;

  const bool ratio = AgeDistSex == 3;
  v.AgeDistSheetVisible = !ratio;
  v.SexRatioSheetVisible = ratio;
  // Views 1 and 2 are the two sexes of the age distribution and 3 is the sex ratio. The clamp
  // keeps the label index within 0..2 even for -1, the value for which UpdateAgeDistPage does
  // nothing.
  const int sexIndex = std::clamp(AgeDistSex, 1, 3) - 1;
  if (PrevIncChoice != 0) {
    static const int labels[] = {1859, 1860, 1865};
    v.DistNewHIVLab = GetStr(labels[sexIndex]);
    v.AgeDistIncVisible = true;
  } else {
    static const int labels[] = {178, 179, 181};
    v.DistNewHIVLab = GetStr(labels[sexIndex]);
    v.AgeDistPrevVisible = true;
    v.SurveyPanelVisible = true;
  }
  const int first = GetQMFirstYear(Proj);
  // Survey years are held as indexes counting from 1, with 0 for no survey: index 31 in a
  // projection from 1970 is shown as 2000.
  if (FirstDHSYear > 0) v.FirstDHSLab = std::to_string(first + FirstDHSYear - 1);
  if (SecondDHSYear > 0) v.SecondDHSLab = std::to_string(first + SecondDHSYear - 1);
  v.SecondDHSEnabled = v.ApplyDHSEnabled = FirstDHSYear > 0;

  v.DisHIVPregVisible = MTCTView == 0;
  v.InfantFeedingRGVisible = v.MedDurBFVisible = MTCTView == 1;
  v.InfantFeedingDHSVisible = MTCTView == 1 && InfantFeedingChoice == 0;
  v.DistHIVMotherVisible = MTCTView == 1 && InfantFeedingChoice == 1;
  v.AbortionVisible = MTCTView == 2;
  // View 0 and view 2 have one label each. View 1 takes its label from the infant feeding choice,
  // matching the sheet that the lines above make visible.
  v.MTCTLab = GetStr(MTCTView == 0 ? 548 : MTCTView == 2 ? 1833 : InfantFeedingChoice == 0 ? 1908 : 552);

  switch (FutureChoice) {
    case 0:
      break;
    case 1:
      v.F3LYrHisDataLab = GetStr(535);
      v.LastDataVisible = v.RecalcVisible = true;
      break;
    case 2:
      v.F3LYrHisDataLab = GetStr(546);
      v.TargetLab = GetStr(537);
      v.PerRedTargetLab = GetStr(1803);
      v.LastDataVisible = v.TargetEditVisible = v.TargetYearsVisible = v.RecalcVisible = true;
      break;
    case 3:
      v.F3LYrHisDataLab = GetStr(546);
      v.TargetLab = GetStr(537);
      v.PerRedTargetLab = GetStr(536);
      v.LastDataVisible = v.TargetEditVisible = v.PercentRedVisible = v.RecalcVisible = true;
      break;
    // Option 4 arrives here. It asks for a target like option 2, but has no target year to choose.
    default:
      v.F3LYrHisDataLab = GetStr(546);
      v.TargetLab = GetStr(537);
      v.LastDataVisible = v.TargetEditVisible = v.RecalcVisible = true;
      break;
  }
  return v;
}

// ---------------------------------------------------------------------------------------------------------
// Page 0: adult HIV

GB_TADVGrid& TQmEdAidsModel::ShownPrevalenceSheet() {
  if (PrevIncChoice == 1) return IncidenceSheet;
  if (PrevIncChoice == 2) return Inc15PlusSheet;
  return HIVPrevSheet;
}

// Switches between prevalence and the two kinds of incidence. The sheet being left must be valid
// first, so it is looked up before PrevIncChoice changes; on false the old choice stays in force.
// Clicking the current choice again skips the check.
bool TQmEdAidsModel::PrevIncidencRGClick(int choice) {
  FailedSheet = nullptr;
  if (!IsBuilding() && choice != PrevIncChoice && !ValidSheet(ShownPrevalenceSheet())) return false;
  PrevIncChoice = choice;
  UpdateEpidemicStartYear();
  UpdateAgeDistPage();
  return true;
}

void TQmEdAidsModel::UpdateEpidemicStartYear() {
  // The cast holds because a choice other than 0 makes ShownPrevalenceSheet return one of the two
  // incidence sheets.
  int index = PrevIncChoice == 0
                  ? HIVPrevSheet.GetHIVPrevStartYear()
                  : static_cast<QM_TIncidenceSheet&>(ShownPrevalenceSheet()).GetHIVPrevStartYear();
  // An index below 1 counts as the first year, so the start year cannot fall before the
  // projection: with a first year of 1970, index 11 gives 1980 and index 0 gives 1970.
  if (index < 1) index = 1;
  SYearAID = GetQMFirstYear(Proj) + index - 1;
  const GB_TADVGrid& shown = ShownPrevalenceSheet();
  HIVEntered = false;
  for (int t = 1; t <= GetQMFinalIndex(Proj) && !HIVEntered; ++t)
    HIVEntered = shown.GBReturnNumberRC(1, t) != 0;
  FirstYearEntered = shown.GBReturnNumberRC(1, 1) != 0;
  // The built-in age and sex patterns of new infections run from the start of the epidemic: values typed
  // that move it (a new projection's epidemic starts nowhere until they are entered) move the patterns
  // with it, else OK would store the patterns of an epidemic that starts years later. A transfer file
  // being imported brings its own sex ratio.
  if (!importing_ && SYearAID != HIVSexRatioSheet.StartYr) UpdateAgeDistPage();
}

void TQmEdAidsModel::KrbBtnClick() {
  std::string file;
  if (!GBOpenFileDlg(GetStr(1453) + " (*.KRB)|*.KRB|", "KRB", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist,
                     file))
    return;
  // While this is set, UpdateEpidemicStartYear does not refresh the new-infections page, which
  // would fill the built-in ratio over the one just imported. It is cleared after an exception
  // too, or later changes of the start year would no longer move the patterns.
  importing_ = true;
  bool ok = false;
  try {
    ok = PrevIncChoice == 0   ? HIVPrevSheet.ReadKRBData(file)
         : PrevIncChoice == 1 ? IncidenceSheet.ReadKRBData(file)
                              : Inc15PlusSheet.ReadKRBData(file);
    if (ok) {
      EPPPrevAdj = true;
      UpdateEpidemicStartYear();
      // The patterns count as following the imported start: its sex ratio is not filled over.
      AgeDistHIVSheet.StartYr = SYearAID;
      HIVSexRatioSheet.StartYr = SYearAID;
    }
  } catch (...) {
    importing_ = false;
    throw;
  }
  importing_ = false;
}

void TQmEdAidsModel::WorkBookBtnClick() {
  std::string file;
  if (!GBOpenFileDlg(GetStr(1453) + " (*.XLS;*.CSV)|*.XLS;*.CSV|", "XLS", GetGBPrjDir(),
                     ofHideReadOnly | ofFileMustExist, file))
    return;
  // The workbook goes into the prevalence sheet whatever is shown, which is why View enables the
  // button for choice 0 alone. Unlike the KRB import, a new start year here does refill the
  // built-in patterns.
  if (HIVPrevSheet.ReadWorkBookFile(file)) UpdateEpidemicStartYear();
}

// Takes the state of both check boxes together, so a click on one passes the other's current state
// along. The three sheets are switched at once, so that the hidden ones match when they are shown.
void TQmEdAidsModel::FourDecPlaceCBClick(bool FourDecimalsChecked, bool PrevAdjChecked) {
  FourDecimals = FourDecimalsChecked;
  EPPPrevAdj = PrevAdjChecked;
  HIVPrevSheet.FourDecimalTogglePrev(FourDecimals);
  IncidenceSheet.FourDecimalToggleInc(FourDecimals);
  Inc15PlusSheet.FourDecimalToggleInc(FourDecimals);
}

// ---------------------------------------------------------------------------------------------------------
// Page 1: progression

void TQmEdAidsModel::SelectProgClick(int choice) {
  ProgChoice = std::clamp(choice, 0, 5);
}

void TQmEdAidsModel::SelectPatRGClick(int item) {
  // Items 0 and 1 write a built-in pattern into both sheets and lock them. Item 2 leaves the
  // values as they stand and unlocks the sheets, so the user can start from the pattern chosen
  // last.
  PatChoice = item;
  if (item == 0) {
    ProgHIVtoNeedTreatSheet.SetPattern(1, 1);
    ProgNeedTreatToAidsDeathSheet.SetPattern(1, 1);
  } else if (item == 1) {
    ProgHIVtoNeedTreatSheet.SetPattern(2, 1);
    ProgNeedTreatToAidsDeathSheet.SetPattern(1, 3);
  }
  ProgHIVtoNeedTreatSheet.LockEditor(item != 2);
  ProgNeedTreatToAidsDeathSheet.LockEditor(item != 2);
}

void TQmEdAidsModel::SelectCD4RGClick(int item) {
  CD4Choice = item;
}

GB_TADVGrid* TQmEdAidsModel::ShownProgressionSheet() {
  switch (ProgChoice) {
    case 0:
      return &ProgHIVtoNeedTreatSheet;
    case 1:
      return &ProgNeedTreatToAidsDeathSheet;
    case 3:
      return &ProgHIVtoNeedTreatChildSheet;
    case 4:
      return &ElgTreatmentChildrenSheet;
    case 5:
      return &SurvOnARTSheet;
    // Choice 2 shows the CD4 options instead of a sheet, so callers must be ready for null;
    // ValidatePage takes it as valid.
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Page 2: new infections

void TQmEdAidsModel::UpdateAgeDistPage() {
  if (AgeDistSex == -1) return;
  // The start year, sex and kind of input are set on the sheets before SetSSData and the pattern
  // calls below, so that these work on the current selection.
  AgeDistHIVSheet.StartYr = SYearAID;
  HIVSexRatioSheet.StartYr = SYearAID;
  // The sex ratio view leaves Sex at the sex shown last. ValidatePage relies on this to return to
  // that sex when the age distribution is at fault.
  if (AgeDistSex != 3) AgeDistHIVSheet.Sex = AgeDistSex;
  const bool incidence = PrevIncChoice != 0;
  AgeDistHIVSheet.PrevIncId = incidence ? 1 : 0;
  AgeDistHIVSheet.SetSSData();
  AgeDistHIVSheet.LockEditor(true);
  HIVSexRatioSheet.LockEditor(true);
  const int item = incidence ? AgeDistIncChoice : AgeDistPrevChoice;
  // The user's own values are item 3 of the incidence group but item 2 of the prevalence group,
  // which has one built-in pattern fewer. Both sheets stay locked unless this item is chosen.
  const bool own = incidence ? item == 3 : item == 2;
  if (own) {
    AgeDistHIVSheet.LockEditor(false);
    HIVSexRatioSheet.LockEditor(false);
  } else if (incidence) {
    // Pattern numbers count from 1, so incidence items 0..2 ask for patterns 1..3 and prevalence
    // items 0 and 1 for patterns 1 and 2.
    AgeDistHIVSheet.SetIncPattern(item + 1);
    HIVSexRatioSheet.SetIncPattern(item + 1);
  } else {
    AgeDistHIVSheet.SetPattern(item + 1);
    if (item == 0)
      HIVSexRatioSheet.HetoPattern();
    else
      HIVSexRatioSheet.IDUPattern();
  }
}

void TQmEdAidsModel::AgeDistViewClick(int sex) {
  AgeDistSex = sex;
  UpdateAgeDistPage();
}

void TQmEdAidsModel::AgeDistPrevRGClick(int item) {
  AgeDistPrevChoice = item;
  UpdateAgeDistPage();
}

void TQmEdAidsModel::AgeDistIncRGClick(int item) {
  AgeDistIncChoice = item;
  UpdateAgeDistPage();
}

void TQmEdAidsModel::DHSDataBtnClick(int survey) {
  if (!dialogs_.DHSEditor) return;
  // The dialog works on copies of the year indexes, so a false return leaves the editor's years
  // alone. After OK, just the year belonging to the edited survey is taken over.
  int first = FirstDHSYear;
  int second = SecondDHSYear;
  if (!dialogs_.DHSEditor(Proj, survey, first, second, Surveys)) return;
  MarkChanged();
  if (survey == 1)
    FirstDHSYear = first;
  else
    SecondDHSYear = second;
  // Without a first survey there is no second one either.
  if (FirstDHSYear == 0) SecondDHSYear = 0;
}

void TQmEdAidsModel::ApplyDHSButtonClick() {
  AgeDistHIVSheet.Calc_DHS(Surveys, FirstDHSYear, SecondDHSYear);
  HIVSexRatioSheet.Calc_SexRatio(Surveys, FirstDHSYear, SecondDHSYear);
}

// ---------------------------------------------------------------------------------------------------------
// Page 3: mother-to-child transmission

void TQmEdAidsModel::MTCTViewClick(int view) {
  MTCTView = view;
}

void TQmEdAidsModel::InfantEditorRGClick(int item) {
  InfantFeedingChoice = item;
}

void TQmEdAidsModel::TranEffAssumpBtnClick() {
  if (!dialogs_.TEAEditor) return;
  dialogs_.TEAEditor(Proj, MTCTProbs);
  MarkChanged();  // the sub-editor may have taken values that only this editor's OK stores
}

// ---------------------------------------------------------------------------------------------------------
// Page 5: adult treatment and its projection

void TQmEdAidsModel::FillLastDataYears() {
  const int first = GetQMFirstYear(Proj);
  const int n = GetQMFinalIndex(Proj);
  const int last = first + n - 1;
  LastDataYears.clear();
  int from = first;
  int to = first + n - 4;
  LYrHisCBDif = 0;
  if (FutureChoice != 1) {
    from = std::max(1996, first);
    to = std::min(plat::CurrentYear(), last);
    LYrHisCBDif = from - first;
  }
  for (int y = from; y <= to; ++y) LastDataYears.push_back(Year4(y));
  const int count = static_cast<int>(LastDataYears.size());
  // The upper bound is held at 0 or more, since std::clamp needs bounds in order even when the
  // list is empty.
  LastDataItem = FutureRecord.lastYr <= 0
                     ? 0
                     : std::clamp(FutureRecord.lastYr - LYrHisCBDif - first, 0, std::max(count - 1, 0));
}

void TQmEdAidsModel::FillTargetYears() {
  if (FutureChoice != 2) return;
  // The selection is remembered by its distance from the end, because the list always ends at the
  // final year while its start moves with the last year of data. With 2008 chosen in 1999..2010
  // the distance is 2; if the data now end in 2003, the list is 2004..2010 and item 7 - 1 - 2 = 4
  // is again 2008. If the chosen year has dropped out, the final year is taken.
  const int fromEnd = static_cast<int>(TargetYears.size()) - 1 - TargetItem;
  const int first = GetQMFirstYear(Proj);
  const int last = first + GetQMFinalIndex(Proj) - 1;
  const int lastData = first + LYrHisCBDif + LastDataItem;
  TargetYears.clear();
  for (int y = lastData + 1; y <= last; ++y) TargetYears.push_back(Year4(y));
  // Distance from the projection's first year to the first target year, used to turn items into
  // years and back: 34 when the projection starts in 1970 and the data end in 2003.
  targYrCBDif = LastDataItem + LYrHisCBDif + 1;
  const int count = static_cast<int>(TargetYears.size());
  TargetItem = fromEnd < 0 || fromEnd >= count ? count - 1 : count - 1 - fromEnd;
  TargetItem = std::max(TargetItem, 0);
}

// Moves the entries of the option named by PrevIndex into FutureRecord. PrevIndex is used rather
// than FutureChoice because FutureRadioClick calls this for the option being left. The checks come
// before the assignments, so a refused entry leaves the record as it was.
bool TQmEdAidsModel::ReadFutureOptions() {
  const int first = GetQMFirstYear(Proj);
  auto rangeText = [](int what) {
    return GetStr(144) + " 0 " + GetStr(2163) + " 100 " + GetStr(145) + " " + GetStr(what) + ".";
  };
  auto refuse = [this](const std::string& text) {
    // A refusal is reported when the user asked for a recalculation; a change of option or
    // WriteBack passes over it silently.
    if (CalcClicked) GBMessageDlg(text, GetStr(1360), GB_mkOk);
    return false;
  };
  const int lastYr = first + LYrHisCBDif + LastDataItem;
  switch (PrevIndex) {
    case 1:
      // LYrHisCBDif is not added, since the list of option 1 starts at the first year.
      FutureRecord.firstYr3 = first + LastDataItem;
      return true;
    case 2:
    case 4: {
      // A number of people when the first line is given as a number in the last year of data.
      const int column = lastYr - first + 1;
      const bool number =
          column >= 1 && column <= HAARTSheet.GetMaxCol() && HAARTSheet.GBReturnNumberRC(2, column) != 0;
      const auto target = EditNumber(TargetText);
      // A number of people has no upper limit, while a percentage must lie in 0..100: a target of
      // 150 passes when row 2 has a value in the last year of data and is refused otherwise.
      if (number && (!target || *target < 0))
        return refuse(GetStr(563) + " 0 " + GetStr(145) + " " + GetStr(537) + ".");
      if (!number && (!target || *target < 0 || *target > 100)) return refuse(rangeText(537));
      FutureRecord.TargetTot = *target;
      FutureRecord.lastYr = lastYr;
      if (PrevIndex == 2) FutureRecord.targetYr = first + targYrCBDif + TargetItem;
      return true;
    }
    case 3: {
      const auto reduction = EditNumber(PercentRedText);
      if (!reduction || *reduction < 0 || *reduction > 100) return refuse(rangeText(536));
      const auto target = EditNumber(TargetText);
      if (!target || *target < 0 || *target > 100) return refuse(rangeText(537));
      // Both entries have been checked by now, so a bad target cannot leave a new reduction behind
      // in the record.
      FutureRecord.PerRedTot = *reduction;
      FutureRecord.TargetTot = *target;
      FutureRecord.lastYr = lastYr;
      return true;
    }
    default:
      return true;
  }
}

void TQmEdAidsModel::FutureRadioClick(int choice) {
  const int n = HAARTSheet.GetMaxCol();
  // Undoes the lock that option 3 puts on row 2, so that the other options leave it open.
  HAARTSheet.UnLockCells(2, 1, 3, n);
  // Saves the entries of the option being left before FutureChoice changes. The result is ignored:
  // entries that were refused are replaced from the record further down.
  if (!IsBuilding()) ReadFutureOptions();
  FutureChoice = choice;
  FillLastDataYears();
  const int first = GetQMFirstYear(Proj);
  // Option 1 keeps its year in firstYr3, whereas FillLastDataYears has just selected by lastYr, so
  // the selection is made again.
  if (choice == 1 && FutureRecord.firstYr3 > 0)
    LastDataItem =
        std::clamp(FutureRecord.firstYr3 - first, 0, std::max(static_cast<int>(LastDataYears.size()) - 1, 0));
  if (choice == 2) {
    // With the list emptied, FillTargetYears has no earlier selection to keep and picks the final
    // year; a stored target year then replaces that default.
    TargetYears.clear();
    FillTargetYears();
    if (FutureRecord.targetYr > 0)
      TargetItem = std::clamp(FutureRecord.targetYr - targYrCBDif - first, 0,
                              std::max(static_cast<int>(TargetYears.size()) - 1, 0));
  }
  if (choice == 3) {
    HAARTSheet.LockCellsWithColor(2, 1, 2, n, false);
    HAARTSheet.SetCellBackColor(2, 1, 2, n, kLockedNumberColour);
  }
  TargetText = plat::FormatShortest(FutureRecord.TargetTot);
  PercentRedText = plat::FormatShortest(FutureRecord.PerRedTot);
  // Set last, since ReadFutureOptions above still needed the old option.
  PrevIndex = choice;
}

void TQmEdAidsModel::F3LYrHisDataCBChange(int item) {
  LastDataItem = item;
  // The target years begin the year after the last data, so their list has to follow the new
  // selection.
  FillTargetYears();
}

void TQmEdAidsModel::RecalcbtnClick() {
  // CalcClicked makes ReadFutureOptions explain a refusal. The treatment sheet is recalculated
  // when the entries are accepted, and otherwise keeps its values.
  GB_TFlagScope calc(CalcClicked);
  if (ReadFutureOptions()) HAARTSheet.RecalcAdultART(FutureChoice, FutureRecord);
}

void TQmEdAidsModel::StoreFutureOptions() {
  SetQMFutureART(Proj, FutureRecord);
  SetQMFutureUse(Proj, static_cast<uint8_t>(FutureChoice));
}

// ---------------------------------------------------------------------------------------------------------
// Pages, validation, OK

GB_TADVGrid* TQmEdAidsModel::GetPageSheet(int page) {
  switch (page) {
    case pgAdultHIV:
      return &ShownPrevalenceSheet();
    case pgProgression:
      return ShownProgressionSheet();
    case pgAgeDist:
      return AgeDistSex == 3 ? static_cast<GB_TADVGrid*>(&HIVSexRatioSheet) : &AgeDistHIVSheet;
    case pgMTCT:
      // ActiveSheet may belong to another page, so it is returned when it is one of this page's
      // sheets; failing that, the abortion sheet stands in. The child treatment page falls back on
      // PCRSheet in the same way.
      for (GB_TADVGrid* s :
           {static_cast<GB_TADVGrid*>(&DistHIVMotherSheet), static_cast<GB_TADVGrid*>(&InfantFeedingDHSSheet),
            static_cast<GB_TADVGrid*>(&DisHIVPregSheet), static_cast<GB_TADVGrid*>(&MedDurBFSheet)})
        if (ActiveSheet == s) return s;
      return &AbortionSheet;
    case pgHIVTFR:
      return &HIVTFRSheet;
    case pgART:
      return &HAARTSheet;
    case pgChildTreatment:
      if (ActiveSheet == &PerChildHIVPosMothCotSheet || ActiveSheet == &PerChildHIVRecARTSheet)
        return ActiveSheet;
      return &PCRSheet;
    default:
      return nullptr;
  }
}

bool TQmEdAidsModel::ValidatePage(int page) {
  switch (page) {
    case pgAdultHIV:
      if (!ValidSheet(ShownPrevalenceSheet())) return false;
      // Values typed since the last update may have moved the start of the epidemic, so the year
      // and the patterns depending on it are brought up to date once the sheet is valid.
      UpdateEpidemicStartYear();
      return true;
    case pgProgression: {
      GB_TADVGrid* s = ShownProgressionSheet();
      return !s || ValidSheet(*s);
    }
    case pgAgeDist:
      if (!ValidSheet(AgeDistHIVSheet)) {
        if (AgeDistSex == 3) AgeDistViewClick(AgeDistHIVSheet.Sex);
        return false;
      }
      if (!ValidSheet(HIVSexRatioSheet)) {
        AgeDistViewClick(3);
        return false;
      }
      return true;
    case pgMTCT: {
      const bool mothers = ValidSheet(DistHIVMotherSheet);
      // The second sheet is checked only if the first is valid, so the view opened below is that
      // of the first fault: feeding choice 1 shows the mothers' distribution and 0 the survey
      // sheet.
      const bool survey = mothers && ValidSheet(InfantFeedingDHSSheet);
      if (!mothers || !survey) {
        MTCTView = 1;
        InfantFeedingChoice = mothers ? 0 : 1;
        return false;
      }
      if (!ValidSheet(DisHIVPregSheet)) {
        MTCTView = 0;
        return false;
      }
      if (!ValidSheet(AbortionSheet)) {
        MTCTView = 2;
        return false;
      }
      if (!ValidSheet(MedDurBFSheet)) {
        MTCTView = 1;
        return false;
      }
      return true;
    }
    case pgHIVTFR:
      return ValidSheet(HIVTFRSheet);
    case pgART:
      return ValidSheet(HAARTSheet);
    case pgChildTreatment:
      return ValidSheet(PerChildHIVRecARTSheet) && ValidSheet(PerChildHIVPosMothCotSheet) &&
             ValidSheet(PCRSheet);
    default:
      return true;
  }
}

void TQmEdAidsModel::WriteBack() {
  const int p = Proj;
  SetQMPrevIncID(p, static_cast<uint8_t>(PrevIncChoice));
  // Prevalence is stored whichever input is chosen. Of the two incidence sheets one is stored:
  // Inc15PlusSheet for choice 2, IncidenceSheet for the others.
  HIVPrevSheet.GetSSData();
  (PrevIncChoice == 2 ? Inc15PlusSheet : IncidenceSheet).GetSSData();
  SetQMEPPPrevAdj(p, EPPPrevAdj);
  SetQMFourDecPlaceID(p, FourDecimals);
  // The prevalence and incidence sheets were given a pointer to EPP, so it is stored after they
  // have handed over their data.
  StoreQMEPPData(p, EPP);
  SurvOnARTSheet.GetSSData();
  ProgHIVtoNeedTreatSheet.GetSSData();
  ProgHIVtoNeedTreatChildSheet.GetSSData();
  ProgNeedTreatToAidsDeathSheet.GetSSData();
  ElgTreatmentChildrenSheet.GetSSData();
  SetQMProgression(p, static_cast<uint8_t>(ProgChoice));
  SetQMProgPattern(p, static_cast<int8_t>(PatChoice));
  SetQMSwitchYear(p, GetQMFirstYear(p) + SwitchYearItem);
  SetQMcd4Eligibility(p, CD4Choice + 1);
  AgeDistHIVSheet.GetSSData();
  HIVSexRatioSheet.GetSSData();
  SetQMDHSYrID(p, static_cast<uint8_t>(FirstDHSYear));
  SetQMDHSYr2ID(p, static_cast<uint8_t>(SecondDHSYear));
  StoreQMDHSSurveys(p, Surveys);
  SetQMAgeDistPrevRG(p, static_cast<uint8_t>(AgeDistPrevChoice));
  SetQMAgeDistIncRG(p, static_cast<uint8_t>(AgeDistIncChoice));
  SetQMInfantFeedingType(p, static_cast<uint8_t>(InfantFeedingChoice));
  DistHIVMotherSheet.GetSSData();
  InfantFeedingDHSSheet.GetSSData();
  DisHIVPregSheet.GetSSData();
  AbortionSheet.GetSSData();
  MedDurBFSheet.GetSSData();
  StoreQMMTCTProbabilities(p, MTCTProbs);
  HIVTFRSheet.GetSSData();
  HAARTSheet.GetSSData();
  // Picks up entries typed since the last option change or recalculation. If they are refused, the
  // record keeps its last accepted values and those are stored.
  ReadFutureOptions();
  StoreFutureOptions();
  PerChildHIVRecARTSheet.GetSSData();
  PerChildHIVPosMothCotSheet.GetSSData();
  PCRSheet.GetSSData();
  SetQMEdAdSource(p, SourceList);
}

// ---------------------------------------------------------------------------------------------------------
// Transmission probabilities and survey data

TQMEditTEAModel::TQMEditTEAModel(int p, QM_TMTCTProbabilities& Probabilities)
    : GB_TSimpleSheetForm(GetStr(547) + " - " + GetGBPrjBaseName(p)), Proj(p) {
  Qm_ProbMToCTransHIVDataSheet.Create(Grid, p, "", this, Probabilities);
  Label = GetStr(229);
}

bool TQMEditTEAModel::OkClose() {
  // An invalid sheet ends the attempt before GetSSData, so no entries are taken from it.
  if (!Qm_ProbMToCTransHIVDataSheet.Valid()) return false;
  Qm_ProbMToCTransHIVDataSheet.GetSSData();
  return true;
}

TQMEditDHSModel::TQMEditDHSModel(int p, int s, int fy, int sy, QM_TDHSSurveys& Surveys)
    : Proj(p), DHSSet(s), FirstDHSYear(fy), SecondDHSYear(sy), surveys_(Surveys) {
  const int first = GetQMFirstYear(1);
  const int n = GetQMFinalIndex(1);
  // Item 0 is the entry for no survey, which makes the remaining items count from 1.
  DHSYrCB.push_back(GetStr(224));
  if (DHSSet == 1) {
    // The two surveys must stay in order: the first may go up to the year before the second, or to
    // the final year if there is none, and the second starts the year after the first.
    const int last = SecondDHSYear == 0 ? n : SecondDHSYear - 1;
    for (int k = 1; k <= last; ++k) DHSYrCB.push_back(plat::FormatInt(first + k - 1, 4));
    DHSYrItem = FirstDHSYear;
  } else {
    for (int k = FirstDHSYear + 1; k <= n; ++k) DHSYrCB.push_back(plat::FormatInt(first + k - 1, 4));
    // Items of the second survey count from the year of the first: with indexes 20 and 25 the item
    // is 5, and OkClose adds 20 again. Without a second survey the difference is not positive and
    // item 0 is selected.
    DHSYrItem = std::max(SecondDHSYear - FirstDHSYear, 0);
  }
  DHSYrItem = std::clamp(DHSYrItem, 0, static_cast<int>(DHSYrCB.size()) - 1);
  Qm_DHSDataSheet.Create(Grid, p, "", this, DHSSet, Surveys);
  Caption = GetStr(DHSSet == 1 ? 520 : DHSSet == 2 ? 521 : 522) + " - " + GetGBPrjBaseName(p);
  Label = GetStr(418);
}

bool TQMEditDHSModel::OkClose() {
  if (!Qm_DHSDataSheet.Valid()) return false;
  Qm_DHSDataSheet.GetSSData();
  if (DHSSet == 1)
    FirstDHSYear = DHSYrItem;
  else
    SecondDHSYear = DHSYrItem == 0 ? 0 : DHSYrItem + FirstDHSYear;
  return true;
}

void TQMEditDHSModel::CancelClose() {
  // Cancelling leaves the year indexes alone and sets a flag in the surveys record, which is held
  // by reference and so is seen by whoever passed it in.
  surveys_.DHSCancel = true;
}
