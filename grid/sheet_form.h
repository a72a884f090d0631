#pragma once
// What a grid sheet needs of the form that owns its grid, and what the form learns from its sheets.
//
// Sheet -> form: SheetActivated is called when the sheet's grid gets the keyboard focus (the original
// program posted a window message for it). Editor forms remember the sheet there, so that their Duplicate,
// Interpolate, Normalise and Source buttons act on the sheet the user was in.
//
// Form -> sheet (print and copy): a display page that shows a sheet answers the main window's Print, Copy
// and Copy all commands by calling the sheet's PrintSheet(caption, "&D, &T, Page &P", notes),
// CopyToClipboard() and GBCopyAll(); editor forms reach the same through the sheet's pop-up menu. The form's
// caption heads the copy and the printout, so the form gives it here, and the note it shows under the sheet
// or chart follows the printout.

#include <string>
#include <vector>

#include "grid/grid_popup.h"

class GB_TADVGrid;

class GB_ISheetForm {
public:
  virtual ~GB_ISheetForm() = default;
  // The form's caption (the first line of Copy all and of a printout).
  virtual std::string SheetFormCaption() const = 0;
  // A sheet of this form became the active one (its grid got the focus).
  virtual void SheetActivated(GB_TADVGrid& sheet) {}
  // The user changed a sheet's source notes in the notes window (its SourceList holds them now).
  virtual void SheetSourceEdited(GB_TADVGrid& sheet) {}
  // The form's own pop-up items (a display page: float or dock, close), added below a separator at the
  // end of the pop-up menu of each of its sheets whenever that menu is built.
  virtual std::vector<GB_TPopupItem> FormPopupItems() const { return {}; }
  // What a display page says under its table or chart (what is shown, why values are 0, ...): printed
  // with them, a line each. None for other forms.
  virtual std::vector<std::string> SheetFormNotes() const { return {}; }
  // The projections whose numbers the form shows (slots, in order), which head a printout of its sheets;
  // empty: the sheet's own projection.
  virtual std::vector<int> SheetFormProjections() const { return {}; }
  // What a display page says above its numbers when they are out of date (a failed calculation, a
  // calculation declined): its printouts say it first, above its other notes. Empty when they are current.
  virtual std::string SheetFormOutOfDate() const { return {}; }
  // Why the form's sheets and charts are not printed now, or empty: a display page whose projection has
  // been closed shows numbers that no open projection has, and a printout could name none but the
  // projections now in its slots. Printing it says so and prints nothing.
  virtual std::string SheetFormNotPrinted() const { return {}; }
};

// Whether a printout of `form` is refused: where the form says why it is not printed, the planner is told
// (a message of information) and true is answered.
bool GBRefusedPrint(const GB_ISheetForm* form);

// A form for tests and tools: a caption, the sheets that were activated in order, optional menu items.
class GB_TSimpleSheetForm : public GB_ISheetForm {
public:
  explicit GB_TSimpleSheetForm(std::string caption = {}) : Caption(std::move(caption)) {}
  std::string SheetFormCaption() const override { return Caption; }
  void SheetActivated(GB_TADVGrid& sheet) override { Activated.push_back(&sheet); }
  std::vector<GB_TPopupItem> FormPopupItems() const override { return PopupItems; }
  std::vector<int> SheetFormProjections() const override { return Projections; }
  std::string SheetFormOutOfDate() const override { return OutOfDate; }
  std::string SheetFormNotPrinted() const override { return NotPrinted; }

  std::string Caption;
  std::vector<int> Projections;
  std::string OutOfDate, NotPrinted;
  std::vector<GB_TADVGrid*> Activated;
  std::vector<GB_TPopupItem> PopupItems;
};
