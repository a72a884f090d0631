/*
 * Steers a multi-page grid editor from building to closing. Page changes and OK go through the
 * derived editor's validation, and WriteBack is reached only after that and ConfirmClose succeed.
 * EndBuild takes a snapshot of grids and notes, which Changed later compares to decide whether
 * Cancel has to ask.
 */
#include "modules/demography/sheets/qm_sheet_editor.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "grid/adv_grid.h"
#include "grid/grid_data.h"
#include "grid/grid_services.h"
#include "modules/demography/engine/qm_accessors.h"

QM_TSheetEditor::QM_TSheetEditor(int p) : Proj(p) {}

QM_TSheetEditor::~QM_TSheetEditor() = default;

bool QM_TSheetEditor::PageChanging(int to) {
  // Cleared even when no check follows, so that the form does not act on an earlier failure.
  FailedSheet = nullptr;
  if (building_ || to == page_) return true;
  return ValidatePageChange(page_);
}

void QM_TSheetEditor::PageChange(int to) {
  page_ = to;
  PageEntered(to);
}

bool QM_TSheetEditor::OkClose() {
  FailedSheet = nullptr;
  if (!ValidatePage(page_) || !ConfirmClose()) return false;
  WriteBack();
  return true;
}

bool QM_TSheetEditor::CancelClose() {
  // Nothing to lose: no question.
  if (!Changed()) return true;
  return GBMessageDlg(GetStr(1496), GetStr(CancelCaptionText), GB_mkYesNo) == GB_mrYes;
}

void QM_TSheetEditor::EndBuild() {
  building_ = false;
  builtGrids_ = GridsText();
  builtSources_ = SourceList;
}

bool QM_TSheetEditor::Changed() const {
  return building_ || marked_ || OptionsChanged() || SourceList != builtSources_ || GridsText() != builtGrids_;
}

std::string QM_TSheetEditor::GridsText() const {
  std::string text;
  // The separator marks where each grid starts; without it, text moving from one grid to the next
  // could compare as unchanged.
  for (const auto& g : grids_) (text += '\f') += g->CellsText();
  return text;
}

void QM_TSheetEditor::DuplicateClick() {
  if (GB_TADVGrid* s = GetPageSheet(page_)) s->Duplicate();
}

void QM_TSheetEditor::InterpolateClick() {
  if (GB_TADVGrid* s = GetPageSheet(page_)) s->Interpolate();
}

void QM_TSheetEditor::SourceClick(int CaptionText) {
  if (GB_ISourceNotesEditor* editor = GetGBSourceNotesEditor())
    SourceList = editor->EditSourceNotes(GetStr(CaptionText), SourceList);
}

GridData& QM_TSheetEditor::NewGrid() {
  // Each grid is allocated separately, so the references handed out stay valid when the vector
  // grows.
  grids_.push_back(std::make_unique<GridData>());
  return *grids_.back();
}

bool QM_TSheetEditor::ValidSheet(GB_TADVGrid& sheet, bool Focus) {
  if (sheet.Valid()) return true;
  if (Focus) {
    FailedSheet = &sheet;
    sheet.Sheet->RequestFocus();
  }
  return false;
}

void QMMarkEdited(int p) {
  SetQMDataChanged(p, true);
  NotifyModuleChanged(p, 1);
  SetQMProjectionValid(p, false);
}
