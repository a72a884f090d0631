/*
 * Ties the launcher, the sector editor and the dictionary choice to the stored projection data.
 * The launcher turns a list position into a sector number. An editor built on that number fills
 * its grid and notes from the projection, and nothing goes back until WriteBack runs. The launcher
 * must then hear through EditorClosed how the editor ended, since that call is what marks the
 * projection changed.
 */
#include "modules/populationimpact/sheets/xw_editors.h"

#include "framework/calc_news.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/grid_services.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "modules/populationimpact/handler/xw_module.h"

void XWMarkEdited(int p) {
  // The flag is set before the modules are told, so a handler that reads it during the
  // notification already finds it true.
  SetXWDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModPopImpact);
  // The sectors' results are calculated as they are shown, from the inputs just stored: they are new now.
  NoteGBCalculated(GB_ModPopImpact, p, false);
}

// ---- XW_TSectorEditor
// --------------------------------------------------------------------------------------------------------

XW_TSectorEditor::XW_TSectorEditor(int p, int Sec) : QM_TSheetEditor(p), Secid(Sec) {
  // Read first because the sheet's title and the caption below both use it.
  SectorName = GetXWSecRec(Secid).Name;
  XW_KESSOSheet.Create(NewGrid(), p, Secid, SectorName, this);
  Caption = SectorName + " - " + GetGBPrjBaseName(p);
  CancelCaptionText = 583;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  DuplicateText = GetStr(1439);
  InterpText = GetStr(1089);
  SourceText = GetStr(1442);
  // SourceClick replaces this copy only; the stored notes stay as they were until WriteBack.
  GetXWSource(p, Secid, SourceList);
  EndBuild();
}

XW_TSectorEditor::~XW_TSectorEditor() = default;

void XW_TSectorEditor::SourceClick() {
  if (GB_ISourceNotesEditor* editor = GetGBSourceNotesEditor())
    SourceList = editor->EditSourceNotes(GetStr(1088) + " " + SectorName, SourceList);
}

bool XW_TSectorEditor::ValidatePage(int) {
  return ValidSheet(XW_KESSOSheet);
}

void XW_TSectorEditor::WriteBack() {
  // Despite its name, GetSSData moves values out of the grid into the projection's data.
  XW_KESSOSheet.GetSSData();
  SetXWSource(Proj, Secid, SourceList);
}

// ---- XW_TEditLauncher
// --------------------------------------------------------------------------------------------------------

XW_TEditLauncher::XW_TEditLauncher() : EditText(GetStr(1436)), CloseText(GetStr(1431)) {}

void XW_TEditLauncher::Activate() {
  Caption = GetStr(1467) + " - " + GetGBPrjBaseName(FProj);
  Entries.clear();
  for (int s = 1; s <= GetXWNumSecs(); ++s) {
    const Xw_TSecRec sec = GetXWSecRec(s);
    // The sector number is kept with the name because skipped sectors shift the positions: with
    // sectors 1 and 3 having variables and 2 none, list item 1 is sector 3.
    if (sec.NumVars != 0) Entries.push_back({s, sec.Name});
  }
  ItemIndex = Entries.empty() ? -1 : 0;
}

int XW_TEditLauncher::SelectedSector() const {
  // Sectors count from 1, so 0 can stand for no selection.
  if (ItemIndex < 0 || ItemIndex >= static_cast<int>(Entries.size())) return 0;
  return Entries[static_cast<size_t>(ItemIndex)].Sec;
}

void XW_TEditLauncher::EditorClosed(bool ok) const {
  if (ok) XWMarkEdited(FProj);
}

// ---- XW_TDctChoice
// -----------------------------------------------------------------------------------------------------------

XW_TDctChoice::XW_TDctChoice()
    : Caption(GetStr(1092)),
      OkText(GetStr(1426)),
      CancelText(GetStr(1427)),
      Items{GetStr(1090), GetStr(1091)} {
  PrevFName = XWDctLoaded() ? GetXWDctFileName() : std::string();
  ItemIndex = XWDctLoaded() ? XWDctChoiceItem() : 0;
}

bool XW_TDctChoice::Accept() const {
  // Any index other than 0 loads the country variant, -1 included.
  return XWChooseDct(ItemIndex == 0 ? 0 : 1);
}
