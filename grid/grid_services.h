#pragma once
// What the grid sheets need of the desktop, without knowing it: the clipboard, text measurement (column
// widths and row heights in pixels), the printer and the source-notes dialog. The Qt implementations live
// in ui/ (plat::qt::InstallQtGridServices, which every grid view calls); tests and batch runs use the
// stand-ins below, which are what answers while nothing is installed.

#include <string>
#include <string_view>
#include <vector>

class GridData;

// ---------------------------------------------------------------------------------------------------------
// Clipboard (text only: grids copy and paste tab-separated rows)

class GB_IClipboard {
public:
  virtual ~GB_IClipboard() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& text) = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Text measurement, in the pixels of the grid's font

class GB_ITextMeasurer {
public:
  virtual ~GB_ITextMeasurer() = default;
  // Width of one line of text (UTF-8) in the grid's font, bold or not.
  virtual int TextWidth(std::string_view text, bool bold) const = 0;
  // Height of one line of text.
  virtual int LineHeight() const = 0;
  // Width of a vertical scroll bar (the height of a horizontal one).
  virtual int ScrollBarExtent() const = 0;
};

// The stand-in measurer: every character (UTF-8 code point) 7 pixels wide (8 in bold), lines 16 pixels
// high, scroll bars 16 pixels. Tests rely on these exact figures.
class GB_TFixedPitchMeasurer : public GB_ITextMeasurer {
public:
  static constexpr int CharWidth = 7;
  static constexpr int BoldCharWidth = 8;
  int TextWidth(std::string_view text, bool bold) const override;
  int LineHeight() const override { return 16; }
  int ScrollBarExtent() const override { return 16; }
};

// ---------------------------------------------------------------------------------------------------------
// Printing

// One printout: a grid (usually a copy made for the purpose) with the texts of the printed page.
struct GB_TGridPrintJob {
  const GridData* Grid = nullptr;
  std::string DocumentName;  // the print job's name
  std::string Header;        // page header; empty: none
  // Page footer; "&D", "&T" and "&P" stand for the date, the time and the page number.
  std::string Footer;
  // Rows at the top printed once, as lines of text across the page (a title block: never cut to the
  // width of the columns); the grid's fixed rows below them head every page.
  int TitleRows = 0;
  // Rows at the foot that hold lines of text (what the page says under the table, descriptions), not
  // table cells: printed under the table across the page, as the page shows its note, whatever the width
  // of the table's columns.
  int NoteRows = 0;
};

class GB_IGridPrinter {
public:
  virtual ~GB_IGridPrinter() = default;
  // Prints the job (the desktop shows its print dialog or preview first); false when the user cancelled.
  virtual bool PrintGrid(const GB_TGridPrintJob& job) = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Source notes dialog: shows Lines in an editable memo under Caption, modally, and answers the lines as
// they are when it closes (whatever button closed it).

class GB_ISourceNotesEditor {
public:
  virtual ~GB_ISourceNotesEditor() = default;
  virtual std::vector<std::string> EditSourceNotes(const std::string& Caption,
                                                   const std::vector<std::string>& Lines) = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Installation. Each setter answers the previous one; nullptr puts the stand-in back (clipboard: one kept
// in memory; measurer: GB_TFixedPitchMeasurer; printer: none, printing does nothing; source notes: none,
// the notes stay as they are).

GB_IClipboard* SetGBClipboard(GB_IClipboard* clipboard);
GB_IClipboard& GetGBClipboard();
GB_ITextMeasurer* SetGBTextMeasurer(GB_ITextMeasurer* measurer);
const GB_ITextMeasurer& GetGBTextMeasurer();
GB_IGridPrinter* SetGBGridPrinter(GB_IGridPrinter* printer);
GB_IGridPrinter* GetGBGridPrinter();
GB_ISourceNotesEditor* SetGBSourceNotesEditor(GB_ISourceNotesEditor* editor);
GB_ISourceNotesEditor* GetGBSourceNotesEditor();

// ---------------------------------------------------------------------------------------------------------
// Test doubles

// A clipboard kept in memory.
class GB_TMemoryClipboard : public GB_IClipboard {
public:
  std::string GetText() override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string text;
};

// A printer that keeps a copy of every grid it was asked to print, with the job's texts.
class GB_TRecordingGridPrinter : public GB_IGridPrinter {
public:
  struct Printed {
    std::vector<std::vector<std::string>> Cells;    // [row][column], the cell texts as stored
    std::vector<std::vector<std::string>> Display;  // [row][column], as the printout shows them
    std::string DocumentName, Header, Footer;
    int NoteRows = 0;
  };
  bool PrintGrid(const GB_TGridPrintJob& job) override;
  std::vector<Printed> printed;
};

// Installs the memory clipboard for a scope and puts the previous one back.
class GB_TScopedClipboard {
public:
  GB_TScopedClipboard() : previous_(SetGBClipboard(&clipboard)) {}
  ~GB_TScopedClipboard() { SetGBClipboard(previous_); }
  GB_TScopedClipboard(const GB_TScopedClipboard&) = delete;
  GB_TScopedClipboard& operator=(const GB_TScopedClipboard&) = delete;
  GB_TMemoryClipboard clipboard;

private:
  GB_IClipboard* previous_;
};
