#pragma once
// QM_TSheetEditor: what a demography input editor does apart from its widgets, shared by the demographic
// inputs editor and the HIV/AIDS input editor. A Qt form (modules/demography/editors/qm_sheet_editor_form.h)
// shows one and hands every user action to it, so the editor's whole behaviour runs and is tested headless.
//
// An editor is a set of pages of grid sheets. Its conventions:
// - The editor owns its grids (NewGrid) and its sheets; the form's grid views show the editor's grids.
//   Declare the sheets as members of the derived editor: they are freed before the grids they are bound to.
// - Building: the constructor creates the sheets in the order their links need (a sheet referring to
//   another is made after it), sets every choice as stored (running the handler of each choice, as a
//   radio group does when its item is set) and ends with EndBuild().
// - Leaving a page validates it (PageChanging -> ValidatePageChange of the page shown, by default
//   ValidatePage); the change is refused while the page is invalid. A sheet that fails is brought into view
//   and gets the focus (FailSheet).
// - OK (OkClose) validates the page shown, and only then writes every sheet and option back (WriteBack) in
//   the editor's fixed order: sheets of pages never visited are written as they were read. The editor does
//   not mark the data changed or clear a valid flag: its caller does, after an OK.
// - Cancel and closing the window (CancelClose) close at once when nothing was changed (every grid holds
//   what it held when the editor was built, the notes and the options are as they were); otherwise they
//   ask text 1496 (Yes/No) under the editor's caption: No keeps the editor open, Yes closes it and nothing
//   reaches the data object.
// - Duplicate and Interpolate act on the page's sheet (GetPageSheet); the sheet last entered is
//   ActiveSheet, for pages of several sheets.
// - The source notes (SourceList) are edited through the source-notes dialog and written back on OK.
// - Values staged by importers go into the sheets through their Set...ToEditor functions (see
//   qm_sheet_layout.h), never into the data object.

#include <memory>
#include <string>
#include <vector>

#include "grid/sheet_form.h"

class GB_TADVGrid;
class GridData;

class QM_TSheetEditor : public GB_ISheetForm {
public:
  explicit QM_TSheetEditor(int p);
  ~QM_TSheetEditor() override;
  QM_TSheetEditor(const QM_TSheetEditor&) = delete;
  QM_TSheetEditor& operator=(const QM_TSheetEditor&) = delete;

  int Proj = 0;
  std::string Caption;                  // the form's caption
  std::vector<std::string> SourceList;  // the editor's source notes
  GB_TADVGrid* ActiveSheet = nullptr;   // the sheet whose grid had the focus last
  // The sheet whose check failed in the last page change or OK (nullptr when none failed): the form
  // brings it into view and gives it the focus.
  GB_TADVGrid* FailedSheet = nullptr;

  int Page() const { return page_; }
  bool IsBuilding() const { return building_; }

  // The user asks for another page: the page shown is validated first (not while building); false keeps it.
  bool PageChanging(int to);
  // The page `to` is now shown (PageEntered runs).
  void PageChange(int to);
  // OK: validates the page shown, then ConfirmClose, then WriteBack. False (nothing written) keeps the
  // editor open.
  bool OkClose();
  // Cancel or the window's close button: true at once when nothing changed, else when the user confirms
  // (text 1496, Yes). An editor whose Cancel needs no confirmation answers true at once.
  virtual bool CancelClose();
  // Something differs from what the editor showed when it was built: a grid's cells, the source notes, or
  // an option of the derived editor (OptionsChanged).
  bool Changed() const;
  // The user changed something the grids do not show (a choice, a box, a sub-editor's values).
  void MarkChanged() { marked_ = true; }
  // Duplicate and Interpolate of the page's sheet; nothing on a page without one.
  void DuplicateClick();
  void InterpolateClick();
  // Edits SourceList in the source-notes dialog with the caption text given; the notes are taken back
  // whatever button closed it.
  void SourceClick(int CaptionText);

  // The sheet the page's Duplicate and Interpolate act on, or nullptr.
  virtual GB_TADVGrid* GetPageSheet(int page) = 0;

  // GB_ISheetForm
  std::string SheetFormCaption() const override { return Caption; }
  void SheetActivated(GB_TADVGrid& sheet) override { ActiveSheet = &sheet; }
  // A sheet's own source notes (kept by the sheet until OK) are a change too.
  void SheetSourceEdited(GB_TADVGrid&) override { MarkChanged(); }

protected:
  // Validates page `page` (the page shown); a failing sheet is brought into view and focused.
  virtual bool ValidatePage(int page) = 0;
  // The check of leaving page `page` for another; by default the check of OK.
  virtual bool ValidatePageChange(int page) { return ValidatePage(page); }
  // OK's last word, once the page shown is valid and before anything is written back: false keeps the
  // editor open. By default nothing more is asked.
  virtual bool ConfirmClose() { return true; }
  // Writes every sheet and option back, in the editor's order.
  virtual void WriteBack() = 0;
  // Runs when page `page` has become the page shown.
  virtual void PageEntered(int page) {}
  // An option outside the grids (a choice, a box) differs from the stored one; none by default.
  virtual bool OptionsChanged() const { return false; }

  // A grid owned by the editor for its life; its sheets are created on it and its view shows it.
  GridData& NewGrid();
  // Construction is over: from now on leaving a page validates it, and what the grids and notes hold is
  // what Changed compares with.
  void EndBuild();
  // The caption text of the Cancel question (475 in the demography input editors).
  int CancelCaptionText = 475;
  // Valid() of a sheet; on failure it becomes FailedSheet (when Focus) and its grid asks for the focus.
  bool ValidSheet(GB_TADVGrid& sheet, bool Focus = true);

private:
  // Every cell of every grid, in one text.
  std::string GridsText() const;

  std::vector<std::unique_ptr<GridData>> grids_;
  std::string builtGrids_;
  std::vector<std::string> builtSources_;
  bool marked_ = false;
  int page_ = 0;
  bool building_ = true;
};

// After an editor of projection p's demography data closed with OK: the data are marked changed, the
// projection's other modules are told that the demography changed (code 14 with module id 1), and the
// demography results are marked invalid, in this order.
void QMMarkEdited(int p);
