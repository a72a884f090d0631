/*
 * Holds the process-wide slots through which grids reach the clipboard, text measurement, printing
 * and source notes. A null slot means nothing is installed: the clipboard and measurer getters
 * then fall back to static objects here, while the printer and notes getters return null. The
 * slots do not own what they point to, so an installed object must outlive its installation.
 */
#include "grid/grid_services.h"

#include "grid/grid_data.h"

namespace {

GB_TMemoryClipboard g_memoryClipboard;
GB_TFixedPitchMeasurer g_fixedPitch;
GB_IClipboard* g_clipboard = nullptr;
GB_ITextMeasurer* g_measurer = nullptr;
GB_IGridPrinter* g_printer = nullptr;
GB_ISourceNotesEditor* g_sourceNotes = nullptr;

// Handing the returned pointer back later restores the earlier state, even when it is null.
template <typename T>
T* Swap(T*& slot, T* value) {
  T* previous = slot;
  slot = value;
  return previous;
}

}  // namespace

// UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte "é" counts once: 7 pixels, or 8
// in bold.
int GB_TFixedPitchMeasurer::TextWidth(std::string_view text, bool bold) const {
  int chars = 0;
  for (char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++chars;
  return chars * (bold ? BoldCharWidth : CharWidth);
}

GB_IClipboard* SetGBClipboard(GB_IClipboard* clipboard) {
  return Swap(g_clipboard, clipboard);
}

GB_IClipboard& GetGBClipboard() {
  return g_clipboard ? *g_clipboard : g_memoryClipboard;
}

GB_ITextMeasurer* SetGBTextMeasurer(GB_ITextMeasurer* measurer) {
  return Swap(g_measurer, measurer);
}

const GB_ITextMeasurer& GetGBTextMeasurer() {
  return g_measurer ? *g_measurer : g_fixedPitch;
}

GB_IGridPrinter* SetGBGridPrinter(GB_IGridPrinter* printer) {
  return Swap(g_printer, printer);
}

GB_IGridPrinter* GetGBGridPrinter() {
  return g_printer;
}

GB_ISourceNotesEditor* SetGBSourceNotesEditor(GB_ISourceNotesEditor* editor) {
  return Swap(g_sourceNotes, editor);
}

GB_ISourceNotesEditor* GetGBSourceNotesEditor() {
  return g_sourceNotes;
}

// job.Grid must not be null. Texts are copied out, so the record does not depend on the grid
// afterwards.
bool GB_TRecordingGridPrinter::PrintGrid(const GB_TGridPrintJob& job) {
  Printed p;
  p.DocumentName = job.DocumentName;
  p.Header = job.Header;
  p.Footer = job.Footer;
  p.NoteRows = job.NoteRows;
  const GridData& g = *job.Grid;
  for (int r = 0; r < g.RowCount(); ++r) {
    p.Cells.emplace_back();
    p.Display.emplace_back();
    for (int c = 0; c < g.ColCount(); ++c) {
      p.Cells.back().push_back(g.Cell(r, c));
      p.Display.back().push_back(g.DisplayText(r, c));
    }
  }
  printed.push_back(std::move(p));
  return true;
}
