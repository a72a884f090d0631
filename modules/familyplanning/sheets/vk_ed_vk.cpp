/*
 * Runs the multi-page method data editor: the constructor creates the sheets and picks the first
 * tabs, and later tab or need changes validate a sheet, move it to another slice and refresh its
 * label. The sheets keep their edits until WriteBack stores them in the projection. Leaving the
 * source mix or pressing OK also compares the buffered source shares with the offered methods and
 * may ask the user to confirm. When no method is offered the sheets are not created, and built_
 * stays false so that page access, validation and storing pass them by.
 */
#include "modules/familyplanning/sheets/vk_ed_vk.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/grid_number.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_calc.h"

namespace {

// The cost label by method 1..14: per user, or per acceptor for the sterilisations, the IUD and the
// implant. LAM has users.
int CostText(int m) {
  // Methods 2, 4, 5 and 6 take the per-acceptor text 673. Any other number, 0 for no tab included,
  // takes 672.
  return m == 2 || m == 4 || m == 5 || m == 6 ? 673 : 672;
}

// The fee label by method 1..14: per unit of the method's commodity or per acceptor, else per user (the
// methods without commodities, LAM among them).
int FeeText(int m) {
  // Indexed by method number, so entry 0 only fills the place and the range test below keeps it
  // from being read. Method 3 gives 675; a number outside 1..14 gives 682.
  static constexpr int kTexts[15] = {0, 674, 679, 675, 681, 679, 680, 676, 682, 682, 677, 678, 682, 682, 682};
  return m >= 1 && m <= 14 ? kTexts[m] : 682;
}

}  // namespace

TVkedVkModel::TVkedVkModel(int p) : QM_TSheetEditor(p) {
  CancelCaptionText = 583;
  Caption = GetStr(640) + " - " + GetGBPrjBaseName(p);
  // EndBuild is still needed on this path, but built_ stays false because no sheet has a grid.
  if (VKCountMethods(p) == 0) {
    EndBuild();
    return;
  }
  const TVKData& d = VKData(p);
  MethodIndex = VKActiveMethods(p);
  AgeTabsVisible = d.AgeGroupOption == 2;
  std::vector<std::string> methodTabs;
  std::string name;
  for (int m : MethodIndex) {
    GetVKMethodDefaultName(m, name);
    methodTabs.push_back(name);
  }
  // Without age groups these sets stay empty, and TabSetChange then refuses any tab of theirs
  // because no index is below a size of 0.
  for (TTabSet set : {tsEffectivenessAge, tsMethMixAge, tsProxDetAge})
    if (AgeTabsVisible) Tabs[set] = VKAgeTabs();
  for (TTabSet set : {tsSourceMethod, tsCostMethod, tsFeeMethod}) Tabs[set] = methodTabs;

  // Attributes.
  AttributesSheet.Create(NewGrid(), p, GetStr(641), this);
  AttributesLab = GetStr(641);
  // Effectiveness.
  EffectivenessSheet.Create(NewGrid(), p, GetStr(642), this);
  if (AgeTabsVisible) TabSetChange(tsEffectivenessAge, 0);
  // Needed when there are no age tabs, as TabSetChange has then not set the label.
  SetEffectivenessLab();
  // Method mix.
  MethMixSheet.Create(NewGrid(), p, GetStr(664), this);
  NeedBtnsVisible = VKNeedOptionActive(p);
  // Chooses the spacing need before the age tab, so the first slice shown already belongs to one
  // need.
  if (NeedBtnsVisible) SpacerBtnClick();
  if (AgeTabsVisible) TabSetChange(tsMethMixAge, 0);
  SetMethMixLab();
  // Source mix, costs and fees: one tab per offered method, the first chosen.
  ScrMixSheet.Create(NewGrid(), p, GetStr(670), this);
  ScrMixLab = GetStr(670);
  TabSetChange(tsSourceMethod, 0);
  CostSheet.Create(NewGrid(), p, GetStr(671), this);
  CostLab = GetStr(671);
  // Applies the stored regression setting to the new cost sheet before its first method is loaded.
  RegressionCheckBoxClick(d.CalcCostRegression);
  TabSetChange(tsCostMethod, 0);
  FeeSheet.Create(NewGrid(), p, GetStr(646), this);
  FeeLab = GetStr(646);
  TabSetChange(tsFeeMethod, 0);
  // Proximate determinants.
  ProxDetSheet.Create(NewGrid(), p, GetStr(647), this);
  ProxDetLab = GetStr(648);
  if (AgeTabsVisible) TabSetChange(tsProxDetAge, 0);
  // Child survival and LAM.
  ChildSurvSheet.Create(NewGrid(), p, " ", this);
  LamSheet.Create(NewGrid(), p, " ", this);
  LabLam = GetStr(660);
  LamPageVisible = d.Methods[VK_LAM] != 0;

  SourceList = d.EdVKSource;
  // Set only when every sheet has been created, since from here on GetSSWrapperObject hands them
  // out.
  built_ = true;
  EndBuild();
}

TVkedVkModel::~TVkedVkModel() = default;

// ---------------------------------------------------------------------------------------------------------
// Labels

void TVkedVkModel::SetEffectivenessLab() {
  EffectivenessLab = GetStr(642);
  const int tab = TabIndex[tsEffectivenessAge];
  if (AgeTabsVisible && tab >= 0) EffectivenessLab += " " + Tabs[tsEffectivenessAge][tab];
}

void TVkedVkModel::SetMethMixLab() {
  MethMixLab = GetStr(664);
  // Reads CurNeed, not the FNeed that SetNeed assigns, so SetSSData must have run first. A value
  // other than 1 or 2 adds no need to the label.
  if (MethMixSheet.CurNeed == 1) MethMixLab += " " + GetStr(665);
  if (MethMixSheet.CurNeed == 2) MethMixLab += " " + GetStr(666);
  const int tab = TabIndex[tsMethMixAge];
  if (AgeTabsVisible && tab >= 0) MethMixLab += " " + Tabs[tsMethMixAge][tab];
}

void TVkedVkModel::SetMethodLab(TTabSet set) {
  const int tab = TabIndex[set];
  const std::string method = tab >= 0 ? " - " + Tabs[set][tab] : std::string();
  // A tab is a position in MethodIndex, not a method number. With MethodIndex {1, 4}, tab 1 is
  // method 4, whose cost label uses text 673.
  const int m = tab >= 0 ? MethodIndex[tab] : 0;
  if (set == tsSourceMethod) ScrMixLab = GetStr(670) + method;
  if (set == tsCostMethod) CostLab = GetStr(CostText(m)) + method;
  if (set == tsFeeMethod) FeeLab = GetStr(FeeText(m)) + method;
}

// ---------------------------------------------------------------------------------------------------------
// Tabs and buttons

bool TVkedVkModel::TabSetChange(TTabSet set, int NewTab) {
  if (NewTab < 0 || NewTab >= static_cast<int>(Tabs[set].size())) return false;
  // Must stay in the order of TTabSet, because the set is used directly as the index.
  GB_TADVGrid* sheets[TabSetCount] = {&EffectivenessSheet, &MethMixSheet, &ScrMixSheet,
                                      &CostSheet,          &FeeSheet,     &ProxDetSheet};
  // What was typed must be valid before it goes into the buffer (the user knows the sheet while it opens).
  if (!IsBuilding() && !ValidSheet(*sheets[set])) return false;
  // Only the wanted slice is set here; SetSSData below brings it into the grid. Age tabs become
  // ages from 1 upwards, and method tabs are looked up in MethodIndex.
  switch (set) {
    case tsEffectivenessAge:
      EffectivenessSheet.Fage = NewTab + 1;
      break;
    case tsMethMixAge:
      MethMixSheet.FAge = NewTab + 1;
      break;
    case tsProxDetAge:
      ProxDetSheet.Fage = NewTab + 1;
      break;
    case tsSourceMethod:
      ScrMixSheet.FMethod = MethodIndex[NewTab];
      break;
    case tsCostMethod:
      CostSheet.FMethod = MethodIndex[NewTab];
      break;
    default:
      FeeSheet.FMethod = MethodIndex[NewTab];
      break;
  }
  sheets[set]->SetSSData();
  sheets[set]->ReCalcGrid();
  // Has to come before the labels are rebuilt, because their setters read the tab from TabIndex.
  TabIndex[set] = NewTab;
  switch (set) {
    case tsEffectivenessAge:
      SetEffectivenessLab();
      break;
    case tsMethMixAge:
      SetMethMixLab();
      break;
    case tsProxDetAge:
      ProxDetLab = GetStr(648) + " " + Tabs[set][NewTab];
      break;
    default:
      SetMethodLab(set);
      break;
  }
  return true;
}

// If the method mix is invalid this returns without a change, so the need shown and its label stay
// as they were.
void TVkedVkModel::SetNeed(int need) {
  if (!IsBuilding() && !ValidSheet(MethMixSheet)) return;
  MethMixSheet.FNeed = need;
  MethMixSheet.SetSSData();
  MethMixSheet.ReCalcGrid();
  SetMethMixLab();
}

void TVkedVkModel::SpacerBtnClick() {
  SetNeed(1);
}

void TVkedVkModel::LimitBtnClick() {
  SetNeed(2);
}

void TVkedVkModel::RegressionCheckBoxClick(bool checked) {
  RegressionChecked = checked;
  // With no offered method the cost sheet has no grid, so only the flag is kept.
  if (CostSheet.Sheet) CostSheet.RegressionOn(checked);
}

void TVkedVkModel::NormBtnClick() {
  if (!NormVisible()) return;
  if (GB_TADVGrid* sheet = GetPageSheet(Page())) sheet->Normalize();
}

bool TVkedVkModel::NormVisible() const {
  return Page() == pgMethMix || Page() == pgScrMix;
}

// ---------------------------------------------------------------------------------------------------------
// Pages and OK

GB_TADVGrid* TVkedVkModel::GetSSWrapperObject(int page) {
  // The sheet members exist even in an unbuilt editor, but without grids, so none may be handed
  // out.
  if (!built_) return nullptr;
  switch (page) {
    case pgAttributes:
      return &AttributesSheet;
    case pgEffectiveness:
      return &EffectivenessSheet;
    case pgMethMix:
      return &MethMixSheet;
    case pgScrMix:
      return &ScrMixSheet;
    case pgCost:
      return &CostSheet;
    case pgFee:
      return &FeeSheet;
    case pgProxDet:
      return &ProxDetSheet;
    case pgChildSurv:
      return &ChildSurvSheet;
    case pgLam:
      return &LamSheet;
    default:
      return nullptr;
  }
}

GB_TADVGrid* TVkedVkModel::GetPageSheet(int page) {
  if (page == pgAttributes && !AttributesSheet.GridVisible) return nullptr;
  return GetSSWrapperObject(page);
}

bool TVkedVkModel::ValidatePage(int page) {
  // Lets an editor without sheets change pages and close. Once built, an unknown page number fails
  // instead.
  if (!built_) return true;
  GB_TADVGrid* sheet = GetSSWrapperObject(page);
  if (!sheet) return false;
  // The second argument is false only for the attributes page while its grid is hidden.
  return ValidSheet(*sheet, page != pgAttributes || AttributesSheet.GridVisible);
}

bool TVkedVkModel::ValidatePageChange(int page) {
  // The shares are checked only after the page has proved valid, so no question is asked about
  // entries that must be corrected first.
  return ValidatePage(page) && (page != pgScrMix || ConfirmSourceShares());
}

bool TVkedVkModel::ConfirmClose() {
  return ConfirmSourceShares();
}

bool TVkedVkModel::ConfirmSourceShares() {
  if (!built_ || VKData(Proj).num_of_sources == 0) return true;
  // The slices shown hold what was typed since they were taken.
  if (Page() == pgScrMix && ScrMixSheet.CurMethod != -1) ScrMixSheet.SaveToDataBuffer();
  if (Page() == pgMethMix && MethMixSheet.CurAge != -1) MethMixSheet.SaveToDataBuffer();
  const std::vector<int> methods = VKMethodsWithoutSource(Proj, ScrMixSheet.SourceMix);
  // The whole lists are compared, so fewer methods also bring the question back: after keeping {3,
  // 7}, a result of {3} asks again.
  if (methods.empty() || methods == keptWithoutSource_) return true;
  const TVKData& d = VKData(Proj);
  std::string text = GetStr(4973) + " " + VKMethodNames(methods) + ".";
  // What the displays would show: the first year whose prevalence the shares lower (all ages, one need).
  if (d.AgeGroupOption == 1 && !VKNeedOptionActive(Proj))
    for (int y = 1; y <= d.FinalIndex; ++y) {
      const double entered = d.prevalence(0, 0, y);
      const double shown =
          VKPrevalenceCountedBySource(Proj, MethMixSheet.MethodMix, ScrMixSheet.SourceMix, y);
      // Both figures are printed with one decimal, so smaller gaps are passed over. Entered 45.0
      // against 44.96 differs by 0.04 and is skipped; against 44.2 it differs by 0.8 and is
      // reported.
      if (entered - shown < 0.05) continue;
      // Year index 1 is FirstYear itself: with FirstYear 2000, y = 3 is printed as 2002.
      text += "\n\n" + GetStr(4974) + " " + std::to_string(d.FirstYear + y - 1) + ": " +
              GBFormatFloat(shown, "%.1f") + " % " + GetStr(4975) + " " + GBFormatFloat(entered, "%.1f") +
              " %.";
      break;
    }
  text += "\n\n" + GetStr(4976);
  // The question is asked even if no year was added to the text. Any answer but Yes keeps the user
  // on the page or in the editor, and the list is not remembered.
  if (GBMessageDlg(text, GetModuleName(GB_ModFamilyPlanning), GB_mkYesNo) != GB_mrYes) return false;
  keptWithoutSource_ = methods;
  return true;
}

void TVkedVkModel::WriteBack() {
  // In either case nothing is stored, the source notes and the regression flag included.
  if (!built_ || VKData(Proj).num_of_sources == 0) return;
  AttributesSheet.GetSSData();
  EffectivenessSheet.GetSSData();
  MethMixSheet.GetSSData();
  ScrMixSheet.GetSSData();
  // Stored just before the cost sheet, so the flag in the projection is already current when the
  // costs are written.
  VKData(Proj).CalcCostRegression = RegressionChecked;
  CostSheet.GetSSData();
  FeeSheet.GetSSData();
  ProxDetSheet.GetSSData();
  ChildSurvSheet.GetSSData();
  // Written whether or not LamPageVisible is set.
  LamSheet.GetSSData();
  VKData(Proj).EdVKSource = SourceList;
}
