/*
 * Builds the nutrition, vaccine-effect and costing editors as pages over sheets and runs the
 * button, checking and saving actions they share. A constructor creates each sheet on a grid of
 * its own, then lists it in Pages for display and checking and in SaveOrder for writing. The
 * buttons act on the first sheet of the page in front, whereas checking covers all sheets of a
 * page. Both lists hold plain pointers to sheets the editor owns, so a sheet must keep its address
 * for the editor's lifetime.
 */
#include "modules/childsurvival/editors/core/cs_paged_editors.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"

void CS_TPagedSheetEditor::SetCaption(int text) {
  Caption = GetStr(text) + " - " + GetGBPrjBaseName(Proj);
}

GB_TADVGrid* CS_TPagedSheetEditor::GetPageSheet(int page) {
  if (page < 0 || page >= static_cast<int>(Pages.size())) return nullptr;
  const TPage& pg = Pages[static_cast<size_t>(page)];
  return pg.Sheets.empty() ? nullptr : pg.Sheets.front();
}

// The cast turns a null pointer into nullptr as well, so a page out of range and a sheet without
// defaults look the same to the callers.
CS_TDefaultValuesSheet* CS_TPagedSheetEditor::DefaultSheet(int page) {
  return dynamic_cast<CS_TDefaultValuesSheet*>(GetPageSheet(page));
}

bool CS_TPagedSheetEditor::ButtonsVisible(int) const {
  return true;
}

void CS_TPagedSheetEditor::SourceClick() {
  if (GB_TADVGrid* sheet = GetPageSheet(Page())) sheet->EditSource();
}

void CS_TPagedSheetEditor::RestoreDefaultsClick() {
  if (CS_TDefaultValuesSheet* sheet = DefaultSheet(Page())) {
    // The flag has to be up before SetSSData, which refills the sheet and has no parameter to ask
    // for the defaults.
    sheet->DefaultFlag = true;
    sheet->SetSSData();
  }
}

void CS_TPagedSheetEditor::ShowDefaultClick() {
  if (CS_TDefaultValuesSheet* sheet = DefaultSheet(Page())) sheet->ShowDefault();
}

bool CS_TPagedSheetEditor::ValidatePage(int page) {
  // A page number out of range fails the check, while a page without sheets passes it. Checking
  // stops at the first sheet that fails.
  if (page < 0 || page >= static_cast<int>(Pages.size())) return false;
  for (GB_TADVGrid* s : Pages[static_cast<size_t>(page)].Sheets)
    if (!ValidSheet(*s)) return false;
  return true;
}

void CS_TPagedSheetEditor::WriteBack() {
  // Only SaveOrder is written: a sheet listed in Pages but left out there would be checked and
  // then lose its edits at OK.
  for (GB_TADVGrid* s : SaveOrder) s->GetSSData();
}

// ---- nutrition ------------------------------------------------------------------------------------------

CS_TNutrMortEditor::CS_TNutrMortEditor(int p) : CS_TPagedSheetEditor(p) {
  SetCaption(1695);
  RelRisksStuntingSheet.Create(NewGrid(), p, "", this);
  RelRisksWastingSheet.Create(NewGrid(), p, "", this);
  RelRisksIUGR_LBWSheet.Create(NewGrid(), p, "", this);
  ImpactBFOnMortSheet.Create(NewGrid(), p, "", this);
  Pages = {{1726, {&RelRisksStuntingSheet}, {&RelRisksStuntingSheet}},
           {2152, {&RelRisksWastingSheet}, {&RelRisksWastingSheet}},
           {1727, {&RelRisksIUGR_LBWSheet}, {&RelRisksIUGR_LBWSheet}},
           {1718, {&ImpactBFOnMortSheet}, {&ImpactBFOnMortSheet}}};
  SaveOrder = {&RelRisksStuntingSheet, &RelRisksWastingSheet, &RelRisksIUGR_LBWSheet, &ImpactBFOnMortSheet};
  EndBuild();
}

CS_TEffNutEditor::CS_TEffNutEditor(int p) : CS_TPagedSheetEditor(p) {
  SetCaption(1687);
  ImpactOnIUGRSheet.Create(NewGrid(), p, "", this);
  ImpactsOnStuntingSheet.Create(NewGrid(), p, "", this);
  ImpactsOnWastingSheet.Create(NewGrid(), p, "", this);
  DiarrIncReductionSheet.Create(NewGrid(), p, "", this);
  RelRisksDiarrheaSheet.Create(NewGrid(), p, "", this);
  ImpactBFImprovementSheet.Create(NewGrid(), p, "", this);
  // Positions count from 0, and ButtonsVisible relies on stunting being page 1. The relative risks
  // of diarrhoea are in the sheet list but not the visible one, so they are checked and saved
  // without being shown.
  Pages = {{1720, {&ImpactOnIUGRSheet}, {&ImpactOnIUGRSheet}},
           {1701, {&ImpactsOnStuntingSheet}, {&ImpactsOnStuntingSheet}},
           {2150, {&ImpactsOnWastingSheet}, {&ImpactsOnWastingSheet}, 0, 2577},
           {1729, {&DiarrIncReductionSheet, &RelRisksDiarrheaSheet}, {&DiarrIncReductionSheet}},
           {2282, {&ImpactBFImprovementSheet}, {&ImpactBFImprovementSheet}}};
  SaveOrder = {&ImpactOnIUGRSheet,      &ImpactsOnStuntingSheet, &ImpactsOnWastingSheet,
               &DiarrIncReductionSheet, &RelRisksDiarrheaSheet,  &ImpactBFImprovementSheet};
  EndBuild();
}

bool CS_TEffNutEditor::ButtonsVisible(int page) const {
  // The setting is read at each call, so the answer follows the projection's current state.
  return !(page == 1 && GetCSStuntingMatrixOn(Proj));
}

// ---- vaccine effects ------------------------------------------------------------------------------------

const std::vector<CS_TVaccEffEditor::TVaccPage>& CS_TVaccEffEditor::VaccPages() {
  static const std::vector<TVaccPage> pages{{2014, 36, 8, 2103},  {2015, 37, 11, 2103}, {2016, 38, 9, 2103},
                                            {2017, 39, 9, 2103},  {3073, 40, 13, 2103}, {2018, 41, 12, 2104},
                                            {3002, 47, 10, 2103}, {3003, 48, 10, 2103}};
  return pages;
}

CS_TVaccEffEditor::CS_TVaccEffEditor(int p) : CS_TPagedSheetEditor(p) {
  SetCaption(2013);
  for (const TVaccPage& vp : VaccPages()) {
    auto sheet = std::make_unique<CS_TVaccineEffSheet>(vp.SheetID, GetStr(vp.Caption), vp.Cause);
    sheet->Create(NewGrid(), p, "", this);
    // The raw pointers are taken before the move below, which leaves the local pointer empty. The
    // sheets live on the heap, so growing Sheets does not move them.
    Pages.push_back({vp.Caption, {sheet.get()}, {sheet.get()}, vp.Label});
    SaveOrder.push_back(sheet.get());
    Sheets.push_back(std::move(sheet));
  }
  EndBuild();
}

// ---- costing -------------------------------------------------------------------------------------------

CS_TCostingEditor::CS_TCostingEditor(int p) : CS_TPagedSheetEditor(p) {
  SetCaption(4030);
  UnitCostSheet.Create(NewGrid(), p, "", this);
  PopInNeedSheet.Create(NewGrid(), p, "", this);
  // Population in need comes first on screen and in the save order, although its sheet is created
  // second.
  Pages = {{1741, {&PopInNeedSheet}, {&PopInNeedSheet}}, {1740, {&UnitCostSheet}, {&UnitCostSheet}}};
  SaveOrder = {&PopInNeedSheet, &UnitCostSheet};
  EndBuild();
}
