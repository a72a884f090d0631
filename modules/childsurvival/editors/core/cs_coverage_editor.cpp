/*
 * Runs the coverage editor's pages over sheets that it creates once and keeps until it closes.
 * Page, tab and option actions set an age group or option on a sheet and then reload it, and the
 * sheet itself buffers what was typed. Values reach the projection in WriteBack, except the
 * current breastfeeding entry mode, which is shared with the sheets through the projection and is
 * put back on closing without acceptance.
 */
#include "modules/childsurvival/editors/core/cs_coverage_editor.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_labels.h"

int CS_TCoverageEditor::PageCaption(int page) {
  // Every page but the stunting matrix holds one intervention group, in group order.
  if (page == pgStunting) return 1645;
  if (page < 0 || page >= PageCount) return 0;
  // Group numbers start at 1 and skip the stunting page: page 2 gives group 3, while page 5, just
  // after stunting at 4, gives group 5.
  return GetCSCoverageGroupPageText(page < pgStunting ? page + 1 : page);
}

CS_TCoverageEditor::CS_TCoverageEditor(int p) : QM_TSheetEditor(p) {
  CancelCaptionText = 1508;
  Caption = GetStr(1677) + " - " + GetGBPrjBaseName(p);
  SingleAge = GetCSSingleAge(p);
  const CS_ByteSet options = GetCSCalcCovFromInputs(p);
  const int optionTexts[4] = {0, 2128, 2129, 2572};
  for (int k = 1; k <= 3; ++k) {
    OptionTexts[k] = GetStr(optionTexts[k]);
    Options[k] = options.Contains(k);
  }
  BFEntryCaption = GetStr(2011);
  BFEntryItems = {GetStr(2010), GetStr(2283)};
  Footnote = GetStr(2429);
  MortalityNote = GetStr(5272);

  // The pages without age tabs show all ages in both modes (see the header).
  const int g = SingleAge ? 0 : 1;
  // The third argument becomes the sheet's SheetID. It keys the source notes, and InitDataBuffer
  // uses 10, 11 and 12 to choose the option a sheet follows, so these numbers must stay in step
  // with it.
  PericonSheet.Create(0, 1, 10, NewGrid(), p, "", this);
  AntenatalSheet.Create(0, 2, 11, NewGrid(), p, "", this);
  BirthSheet.Create(0, 3, 12, NewGrid(), p, "", this);
  BFImproveSheet.Create(g, 4, 22, NewGrid(), p, "", this);
  PrevSheet.Create(g, 5, 14, NewGrid(), p, "", this);
  VaccSheet.Create(g, 6, 15, NewGrid(), p, "", this);
  CurSheet.Create(g, 7, 16, NewGrid(), p, "", this);
  BFPrevSheet.Create(NewGrid(), p, 1, "", this);
  StuntingPageVisible = GetCSStuntingMatrixYN(p) != 0;
  StuntingSheet.Create(NewGrid(), p, GetStr(1645), this);

  if (SingleAge) {
    AgeTabs = {GetStr(1672)};
    AgeTab = 0;
    BFTabsVisible = true;
    for (int a = 1; a <= 4; ++a) BFTabs.push_back(GetCSAgeGroupName(a));
    BFTab = 0;
  } else {
    SetupAgeCohortTabs();
  }
  // This comes after the sheets are created because it calls HandleBFChange on both breastfeeding
  // sheets, which lock or unlock rows that must already be there.
  SetBFEntryMode(GetCSEnterBFImproveData(p) ? 1 : 0);
  EndBuild();
}

CS_TCoverageEditor::~CS_TCoverageEditor() {
  // The entry mode chosen while the editor was open counts only when OK stored it.
  try {
    // The projection may have been closed before the editor, so its data is checked first.
    // Exceptions are swallowed because one leaving a destructor would end the program.
    if (!accepted_ && CSDataExists(Proj))
      SetCScurrentlyEnteringBFImproveData(Proj, GetCSEnterBFImproveData(Proj));
  } catch (...) {
  }
}

CS_TCoverageSheet* CS_TCoverageEditor::CoverageSheetOf(int page) {
  switch (page) {
    case pgPericon:
      return &PericonSheet;
    case pgAntenatal:
      return &AntenatalSheet;
    case pgBirth:
      return &BirthSheet;
    case pgBreastfeed:
      return &BFImproveSheet;
    case pgPrevent:
      return &PrevSheet;
    case pgVaccine:
      return &VaccSheet;
    case pgCurative:
      return &CurSheet;
    default:
      return nullptr;
  }
}

GB_TADVGrid* CS_TCoverageEditor::GetPageSheet(int page) {
  // Two sheets share this page, so the active one counts; if neither is active the result is null
  // and SourceClick does nothing.
  if (page == pgBreastfeed)
    return ActiveSheet == &BFImproveSheet || ActiveSheet == &BFPrevSheet ? ActiveSheet : nullptr;
  if (page == pgStunting) return &StuntingSheet;
  return CoverageSheetOf(page);
}

GB_TADVGrid* CS_TCoverageEditor::CheckedSheet(int page) {
  // The check follows the entry mode rather than the cursor: only the sheet being entered can hold
  // the user on the page.
  if (page == pgBreastfeed)
    return BFEntryMode == 1 ? static_cast<GB_TADVGrid*>(&BFImproveSheet) : &BFPrevSheet;
  if (page == pgStunting) return &StuntingSheet;
  return CoverageSheetOf(page);
}

std::vector<GB_TADVGrid*> CS_TCoverageEditor::PageSheets(int page) {
  if (page == pgBreastfeed) return {&BFPrevSheet, &BFImproveSheet};
  if (page == pgStunting) return {&StuntingSheet};
  if (GB_TADVGrid* s = CoverageSheetOf(page)) return {s};
  return {};
}

bool CS_TCoverageEditor::ValidatePage(int page) {
  GB_TADVGrid* sheet = CheckedSheet(page);
  return !sheet || ValidSheet(*sheet);
}

void CS_TCoverageEditor::SetupAgeCohortTabs() {
  AgeTabs.clear();
  // Breastfeeding has tabs for age groups 1 to 4, prevention and later pages for 1 to 5, and the
  // others none. The selection goes back to the first tab each time the tabs are rebuilt.
  const int last = Page() == pgBreastfeed ? 4 : Page() >= pgPrevent ? 5 : 0;
  for (int a = 1; a <= last; ++a) AgeTabs.push_back(GetCSAgeGroupName(a));
  AgeTab = AgeTabs.empty() ? -1 : 0;
}

// Both sheets save the cells of their former age group inside SetSSData, so the new group has to
// be assigned before that call and not loaded by other means. HandleBFChange follows because the
// reload unlocks rows that the entry mode may need locked.
void CS_TCoverageEditor::ShowBreastfeedingAgeGroup(int g) {
  BFImproveSheet.AgeGroup = g;
  BFImproveSheet.SetSSData();
  BFImproveSheet.SheetCellsChange();
  BFImproveSheet.HandleBFChange();
  BFPrevSheet.newAgeGroup = g;
  BFPrevSheet.SetSSData();
}

void CS_TCoverageEditor::PageEntered(int page) {
  if (SingleAge) return;
  SetupAgeCohortTabs();
  // Tab index 0 is age group 1; a page without tabs uses group 0, all ages.
  const int g = AgeTabs.empty() ? 0 : AgeTab + 1;
  if (page == pgBreastfeed) {
    ShowBreastfeedingAgeGroup(g);
  } else if (CS_TCoverageSheet* sheet = CoverageSheetOf(page)) {
    sheet->AgeGroup = g;
    sheet->SetSSData();
  }
}

bool CS_TCoverageEditor::AgeTabChanging(int to) {
  FailedSheet = nullptr;
  if (to == AgeTab) return true;
  GB_TADVGrid* sheet = CheckedSheet(Page());
  return !sheet || ValidSheet(*sheet);
}

void CS_TCoverageEditor::AgeTabChange(int to) {
  if (SingleAge || to < 0 || to >= static_cast<int>(AgeTabs.size())) return;
  AgeTab = to;
  const int g = to + 1;
  // Every sheet with age tabs moves to the new group, not just the one in front, so hidden pages
  // stay on the same group.
  for (int page = 0; page < PageCount; ++page) {
    if (page == pgBreastfeed) {
      ShowBreastfeedingAgeGroup(g);
    } else if (page >= pgPrevent) {
      CS_TCoverageSheet& sheet = *CoverageSheetOf(page);
      sheet.AgeGroup = g;
      sheet.SetSSData();
      sheet.ReCalcGrid();
      // Marking comes after the recalculation so that the placeholder colours are judged on the
      // final cell values.
      sheet.SheetCellsChange();
    }
  }
}

void CS_TCoverageEditor::SetOption(int k, bool on) {
  if (k < 1 || k > 3) return;
  Options[k] = on;
  // Option 1 drives the pregnancy sheet, 2 the birth sheet and 3 the periconceptional sheet, the
  // same pairing as in InitDataBuffer. The set is emptied first, so it holds this one option or
  // nothing.
  CS_TCoverageSheet& sheet = k == 1 ? AntenatalSheet : k == 2 ? BirthSheet : PericonSheet;
  sheet.CalcCovSet.Clear();
  if (on) sheet.CalcCovSet.Include(k);
  sheet.SetSSData();
  sheet.ReCalcGrid();
}

void CS_TCoverageEditor::SetBFEntryMode(int mode) {
  BFEntryMode = mode == 1 ? 1 : 0;
  // The flag is set before the two calls below because both sheets read it from the projection to
  // decide what to lock.
  SetCScurrentlyEnteringBFImproveData(Proj, BFEntryMode == 1);
  BFImproveSheet.HandleBFChange();
  BFPrevSheet.HandleBFChange();
}

bool CS_TCoverageEditor::BFTabChanging(int to) {
  FailedSheet = nullptr;
  return to == BFTab || ValidSheet(BFPrevSheet);
}

void CS_TCoverageEditor::BFTabChange(int to) {
  if (to < 0 || to >= static_cast<int>(BFTabs.size())) return;
  BFTab = to;
  // Only the new group is set here; SetSSData still files the visible cells under the old one
  // before showing the new.
  BFPrevSheet.newAgeGroup = to + 1;
  BFPrevSheet.SetSSData();
}

void CS_TCoverageEditor::SourceClick() {
  if (GB_TADVGrid* sheet = GetPageSheet(Page())) sheet->EditSource();
}

void CS_TCoverageEditor::WriteBack() {
  // The entry mode is stored only now that the page in front passed its check.
  SetCSEnterBFImproveData(Proj, BFEntryMode == 1);
  for (CS_TCoverageSheet* s :
       {&PericonSheet, &AntenatalSheet, &BirthSheet, &PrevSheet, &VaccSheet, &CurSheet, &BFImproveSheet})
    s->GetSSData();
  BFPrevSheet.GetSSData();
  StuntingSheet.GetSSData();
  CS_ByteSet options;
  for (int k = 1; k <= 3; ++k)
    if (Options[k]) options.Include(k);
  SetCSCalcCovFromInputs(Proj, options);
  // Set last, so that if a store above throws, the destructor still restores the entry mode.
  accepted_ = true;
}
