/*
 * Backs six single-page editors that load a projection's family-planning inputs into grids and
 * store them again on OK. Each constructor creates its sheets, sets labels and visibility from the
 * projection, and calls EndBuild last. Until then IsBuilding lets a first age tab be chosen
 * without validating a grid the user has not touched. Afterwards edits stay in the sheets while
 * ValidateSheets checks them in a fixed order, and WriteBack copies sheets, options and source
 * notes into the projection. The age tabs share AgeTabChange, which moves one sheet to another age
 * slice.
 */
#include "modules/familyplanning/sheets/vk_ed_goals.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/grid_data.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_links.h"

namespace {

// Gives the text and the projection's base name joined by a dash. Constructors call it as
// ::Caption because the editor's own Caption member hides the plain name inside them.
std::string Caption(int text, int p) {
  return GetStr(text) + " - " + GetGBPrjBaseName(p);
}

}  // namespace

// Stops at the first invalid sheet, so the order of the list decides which one the user is sent
// to. An empty list counts as valid.
bool VK_TSinglePageEditor::ValidAll(const std::vector<GB_TADVGrid*>& sheets) {
  for (GB_TADVGrid* s : sheets)
    if (!ValidSheet(*s)) return false;
  return true;
}

// Tabs count from 0 and Fage from 1: tab 0 shows age 1, and tab VK_MaxAge - 1 shows age VK_MaxAge.
// Range and validity are tested before Fage changes, so a refused tab leaves the sheet on its
// present slice.
bool VK_TSinglePageEditor::AgeTabChange(VK_TAgeSliceSheet& sheet, int NewTab) {
  if (NewTab < 0 || NewTab >= VK_MaxAge) return false;
  if (!IsBuilding() && !ValidSheet(sheet)) return false;
  sheet.Fage = NewTab + 1;
  sheet.SetSSData();
  sheet.ReCalcGrid();
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Goal 1: reduce unmet need

TVKEdg1Model::TVKEdg1Model(int p) : VK_TSinglePageEditor(p) {
  Caption = ::Caption(595, p);
  PrevUnmetSheet.Create(NewGrid(), p, GetStr(694), this);
  UnmetSheet.Create(NewGrid(), p, GetStr(693), this);
  TFRSheet.Create(NewGrid(), p, GetStr(600), this);
  SourceList = VKData(p).EdGLSource;
  UnmetLab = GetStr(691);
  TFRLab = GetStr(591);
  AgeTabsVisible = VKData(p).AgeGroupOption != 1;
  // Must follow PrevUnmetSheet.Create, as the change reloads that sheet, and precede EndBuild, as
  // validation would otherwise run. Without age groups PrevUnmetAgeTab stays -1.
  if (AgeTabsVisible) PrevUnmetAgeTabSetChange(0);
  EndBuild();
}

TVKEdg1Model::~TVKEdg1Model() = default;

bool TVKEdg1Model::PrevUnmetAgeTabSetChange(int NewTab) {
  // The selected tab is recorded only after the sheet has moved, so after a refusal
  // PrevUnmetAgeTab still matches the slice shown.
  if (!AgeTabChange(PrevUnmetSheet, NewTab)) return false;
  PrevUnmetAgeTab = NewTab;
  return true;
}

GB_TADVGrid* TVKEdg1Model::GetSSWrapperObject() {
  if (ActiveSheet == &UnmetSheet || ActiveSheet == &PrevUnmetSheet || ActiveSheet == &TFRSheet)
    return ActiveSheet;
  return nullptr;
}

bool TVKEdg1Model::ValidateSheets() {
  return ValidAll({&TFRSheet, &UnmetSheet, &PrevUnmetSheet});
}

void TVKEdg1Model::WriteBack() {
  TFRSheet.GetSSData();
  UnmetSheet.GetSSData();
  PrevUnmetSheet.GetSSData();
  VKData(Proj).EdGLSource = SourceList;
}

// ---------------------------------------------------------------------------------------------------------
// Goal 2: reach the wanted fertility

TVkedg2Model::TVkedg2Model(int p) : VK_TSinglePageEditor(p) {
  Caption = ::Caption(596, p);
  const std::string title = GetStr(596);
  PrevSheet.Create(NewGrid(), p, title, this);
  TFRSheet.Create(NewGrid(), p, title, this);
  WTFRSheet.Create(NewGrid(), p, title, this);
  ReductionSheet.Create(NewGrid(), p, title, this);
  SourceList = VKData(p).EdGLSource;
  ASFRLabVisible = VKData(p).AgeGroupOption != 1;
  // ASFRLab stays empty when ages are not grouped, in step with ASFRLabVisible.
  if (ASFRLabVisible) ASFRLab = GetStr(591);
  ReductionLab = GetStr(700);
  EndBuild();
}

TVkedg2Model::~TVkedg2Model() = default;

bool TVkedg2Model::ValidateSheets() {
  return ValidAll({&ReductionSheet, &PrevSheet, &TFRSheet, &WTFRSheet});
}

void TVkedg2Model::WriteBack() {
  ReductionSheet.GetSSData();
  PrevSheet.GetSSData();
  TFRSheet.GetSSData();
  WTFRSheet.GetSSData();
  VKData(Proj).EdGLSource = SourceList;
}

// ---------------------------------------------------------------------------------------------------------
// Goal 3: reach a contraceptive prevalence

TVkEdG3Model::TVkEdG3Model(int p) : VK_TSinglePageEditor(p) {
  Caption = ::Caption(601, p);
  PrevSheet.Create(NewGrid(), p, GetStr(690), this);
  UnmetNeedSheet.Create(NewGrid(), p, GetStr(690), this);
  TFRSheet.Create(NewGrid(), p, GetStr(600), this);
  SourceList = VKData(p).EdGLSource;
  AgeTabsVisible = VKData(p).AgeGroupOption != 1;
  // The unmet-need grid keeps all ages until a tab of its own is chosen.
  if (AgeTabsVisible) PrevAgeTabSetChange(0);
  if (AgeTabsVisible) ASFRLab = GetStr(591);
  EndBuild();
}

TVkEdG3Model::~TVkEdG3Model() = default;

bool TVkEdG3Model::PrevAgeTabSetChange(int NewTab) {
  if (!AgeTabChange(PrevSheet, NewTab)) return false;
  PrevAgeTab = NewTab;
  return true;
}

bool TVkEdG3Model::UnmetNeedAgeTabSetChange(int NewTab) {
  // Moves independently of the prevalence tab: the two sheets may show different age groups at the
  // same time.
  if (!AgeTabChange(UnmetNeedSheet, NewTab)) return false;
  UnmetNeedAgeTab = NewTab;
  return true;
}

bool TVkEdG3Model::ValidateSheets() {
  return ValidAll({&PrevSheet, &TFRSheet, &UnmetNeedSheet});
}

void TVkEdG3Model::WriteBack() {
  PrevSheet.GetSSData();
  UnmetNeedSheet.GetSSData();
  TFRSheet.GetSSData();
  VKData(Proj).EdGLSource = SourceList;
}

// ---------------------------------------------------------------------------------------------------------
// Goal 4: reach a TFR

TVkEdG4Model::TVkEdG4Model(int p) : VK_TSinglePageEditor(p) {
  Caption = ::Caption(598, p);
  PrevSheet.Create(NewGrid(), p, GetStr(695), this);
  TFRSheet.Create(NewGrid(), p, GetStr(600), this);
  SourceList = VKData(p).EdGLSource;
  RadioGroupsVisible = VKData(p).AgeGroupOption != 1;
  // Without age groups this block is skipped: ASFRItem stays 0, the model tab stays hidden and the
  // grid keeps the layout it got from Create.
  if (RadioGroupsVisible) {
    // A stored value other than 0 selects item 1. A stored 1 thus gives FFiveYear true and
    // ModelTabVisible false when the click below runs.
    ASFRItem = VKData(p).ASFRInput_TFRGoal != 0 ? 1 : 0;
    ModelTabItem = GetVKASFRPattern(p);
    ASFRRadioGroupClick(ASFRItem);
  }
  EndBuild();
}

TVkEdG4Model::~TVkEdG4Model() = default;

// Unlike an age tab, this does not ask for a valid sheet first, since the typed values are
// discarded anyway. FFiveYear has to be set before Setup and SetSSData, so that layout and data
// follow the new choice.
void TVkEdG4Model::ASFRRadioGroupClick(int item) {
  ASFRItem = item;
  TFRSheet.FFiveYear = item != 0;
  ModelTabVisible = item == 0;
  // Laid out again from the stored values: what was typed in the other layout is dropped. The grid takes the
  // size of its new rows and columns.
  TFRSheet.Sheet->SetControlSize(0, TFRStartHeight);
  TFRSheet.Setup();
  TFRSheet.SetSSData();
  TFRSheet.ReCalcGrid();
  TFRSheet.AdjustColWidthsByDataFormat();
  TFRSheet.GB_AdjustSheetSize();
}

bool TVkEdG4Model::ValidateSheets() {
  return ValidAll({&TFRSheet, &PrevSheet});
}

void TVkEdG4Model::WriteBack() {
  // The input choice is stored only with age groups; otherwise ASFRInput_TFRGoal and the fertility
  // pattern keep their values. With item 1 the choice is stored but the pattern is left alone,
  // even if ModelTabItem was changed earlier.
  if (VKData(Proj).AgeGroupOption == 2) {
    VKData(Proj).ASFRInput_TFRGoal = static_cast<uint8_t>(ASFRItem);
    // The demography's model pattern spreads a TFR over the ages; rates typed by age need none.
    if (ASFRItem == 0) SetVKASFRPattern(Proj, ModelTabItem);
  }
  TFRSheet.GetSSData();
  PrevSheet.GetSSData();
  VKData(Proj).EdGLSource = SourceList;
}

// ---------------------------------------------------------------------------------------------------------
// Post-abortion care and emergency contraception

TVkPACedModel::TVkPACedModel(int p) : VK_TSinglePageEditor(p) {
  Caption = ::Caption(640, p);
  PACSheet.Create(NewGrid(), p, GetStr(713), this);
  PACLab = GetStr(714);
  SourceList = VKData(p).EdVKSource;
  EndBuild();
}

TVkPACedModel::~TVkPACedModel() = default;

void TVkPACedModel::WriteBack() {
  // Edits to the sheet and to the source notes reach the projection only here; the constructor
  // took the notes from the same EdVKSource field.
  PACSheet.GetSSData();
  VKData(Proj).EdVKSource = SourceList;
}

TVKECModel::TVKECModel(int p) : VK_TSinglePageEditor(p) {
  Caption = ::Caption(788, p);
  ECInputsSheet.Create(NewGrid(), p, GetStr(596), this);
  Label1 = GetStr(788);
  EndBuild();
}

TVKECModel::~TVKECModel() = default;
