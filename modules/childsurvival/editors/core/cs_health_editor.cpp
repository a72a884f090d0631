/*
 * Holds together the sheets and boxes of the health-status editor, from building them to storing
 * them. The constructor reads the boxes from the projection and creates the sheets in an order
 * that some of them depend on. Edits then stay in the sheets and box fields until WriteBack stores
 * them; ValidatePage checks one page at a time. The IPTp and CalcBirrane boxes also change a
 * sheet, so they are switched through SetIPTp and SetCalcBirrane, not by setting the field alone.
 */
#include "modules/childsurvival/editors/core/cs_health_editor.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/gb_color.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_links.h"

namespace {
constexpr GB_TColor kSilver = GB_RGB(192, 192, 192);
}

int CS_THealthStatusEditor::PageCaption(int page) {
  static const int captions[PageCount] = {2046, 2047, 2048, 1834, 1696};
  return page >= 0 && page < PageCount ? captions[page] : 0;
}

CS_THealthStatusEditor::CS_THealthStatusEditor(int p) : QM_TSheetEditor(p) {
  CancelCaptionText = 1508;
  Caption = GetStr(1694) + " - " + GetGBPrjBaseName(p);
  BaselineText = GetStr(2284) + ": " + std::to_string(GetCSFirstYear(p) + GetCSCovBYIndex(p) - 1);
  CalcBirraneEnabled = CSVKModuleActive();
  CalcBirrane = CalcBirraneEnabled && GetCSAbortCalcBirrane(p);
  // Reading age group 0 is enough, because WriteBack gives age groups 0 to 5 the same value.
  VitADefic = GetCSHealthStatus(p, 1, 0) > 0;
  ZincDefic = GetCSHealthStatus(p, 2, 0) > 0;
  IPTp = GetCSIPTpCBChecked(p);

  IPTpSheet.Create(NewGrid(), p, "", this);
  SetIPTp(IPTp);
  PercWithIUGRSheet.Create(NewGrid(), p, "", this);
  WastingSheet.Create(NewGrid(), p, "", this);
  StuntingSheet.Create(NewGrid(), p, "", this);
  DiarIncSheet.Create(NewGrid(), p, "", this);
  BaselineMortSheet.Create(NewGrid(), p, "", this);
  // The two deaths-by-cause sheets keep a pointer to BaselineMortSheet and read its rates when
  // storing, so that sheet is created first.
  DeathsByCauseNNSheet.Create(NewGrid(), BaselineMortSheet, p, "", this);
  DeathsByCausePNNSheet.Create(NewGrid(), BaselineMortSheet, p, "", this);
  MatDeathsByCauseSheet.Create(NewGrid(), p, "", this);
  MatMortRatioSheet.Create(NewGrid(), p, "", this);
  PercPregEndAbortSheet.Create(NewGrid(), p, "", this);
  AbortIncRatioSheet.Create(NewGrid(), p, "", this);
  // The sheet takes the stored flag in its Setup. If the flag is stored as on while the module is
  // inactive, this brings the sheet into line with the box.
  if (AbortIncRatioSheet.CalcBirrane != CalcBirrane) SetCalcBirrane(CalcBirrane);
  PerCapitaIncSheet.Create(NewGrid(), p, "", this);
  EndBuild();
}

void CS_THealthStatusEditor::SetIPTp(bool on) {
  IPTp = on;
  if (on) {
    IPTpSheet.UnLockCells(1, 1, 1, 1);
  } else {
    IPTpSheet.LockCellsWithColor(1, 1, 1, 1, false);
    IPTpSheet.SetCellBackColor(1, 1, 1, 1, kSilver);
  }
}

void CS_THealthStatusEditor::SetCalcBirrane(bool on) {
  // Must run while the sheet still has its old flag: with the flag already on, SaveToDataBuffer
  // would do nothing and the typed numbers would be lost.
  AbortIncRatioSheet.SaveToDataBuffer();
  CalcBirrane = on;
  AbortIncRatioSheet.CalcBirrane = on;
  AbortIncRatioSheet.SetSSData();
}

std::vector<GB_TADVGrid*> CS_THealthStatusEditor::CheckedSheets(int page) {
  switch (page) {
    case pgHealth:
      return {&IPTpSheet, &PercWithIUGRSheet, &StuntingSheet, &WastingSheet, &DiarIncSheet};
    case pgMortality:
      return {&DeathsByCauseNNSheet, &DeathsByCausePNNSheet, &BaselineMortSheet};
    case pgMaternal:
      return {&MatDeathsByCauseSheet, &MatMortRatioSheet};
    case pgAbortion:
      return {&AbortIncRatioSheet, &PercPregEndAbortSheet};
    case pgEconomic:
      return {&PerCapitaIncSheet};
    default:
      return {};
  }
}

bool CS_THealthStatusEditor::ValidatePage(int page) {
  for (GB_TADVGrid* s : CheckedSheets(page))
    if (!ValidSheet(*s)) return false;
  return true;
}

// ActiveSheet counts only if it belongs to the page asked for. If it lies on another page, a fixed
// sheet answers, such as DiarIncSheet for pgHealth.
GB_TADVGrid* CS_THealthStatusEditor::GetPageSheet(int page) {
  GB_TADVGrid* a = ActiveSheet;
  switch (page) {
    case pgHealth:
      if (a == &PercWithIUGRSheet || a == &IPTpSheet || a == &StuntingSheet || a == &WastingSheet) return a;
      return &DiarIncSheet;
    case pgMortality:
      if (a == &BaselineMortSheet || a == &DeathsByCauseNNSheet) return a;
      return &DeathsByCausePNNSheet;
    case pgMaternal:
      return a == &MatDeathsByCauseSheet ? a : &MatMortRatioSheet;
    case pgAbortion:
      return a == &AbortIncRatioSheet ? a : &PercPregEndAbortSheet;
    case pgEconomic:
      return &PerCapitaIncSheet;
    default:
      return nullptr;
  }
}

void CS_THealthStatusEditor::SourceClick() {
  if (GB_TADVGrid* sheet = GetPageSheet(Page())) sheet->EditSource();
}

void CS_THealthStatusEditor::WriteBack() {
  const int p = Proj;
  // Comes before the sheets, because IPTpSheet.GetSSData reads this flag back from the projection.
  SetCSIPTpCBChecked(p, IPTp);
  for (int a = 0; a <= 5; ++a) {
    SetCSHealthStatus(p, 1, a, VitADefic ? 100 : 0);
    SetCSHealthStatus(p, 2, a, ZincDefic ? 100 : 0);
  }
  for (GB_TADVGrid* s : std::vector<GB_TADVGrid*>{
           &IPTpSheet, &PercWithIUGRSheet, &StuntingSheet, &WastingSheet, &DiarIncSheet, &BaselineMortSheet,
           &DeathsByCauseNNSheet, &DeathsByCausePNNSheet, &MatDeathsByCauseSheet, &MatMortRatioSheet,
           &AbortIncRatioSheet, &PercPregEndAbortSheet})
    s->GetSSData();
  SetCSAbortCalcBirrane(p, CalcBirrane);
  PerCapitaIncSheet.GetSSData();
}
