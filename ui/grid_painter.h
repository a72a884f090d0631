#pragma once
// Painting a GridData: one cell (for the grid view's delegate), a whole grid onto an image, and a grid
// across printer pages. Every path draws a cell the same way: its colours and font from the grid's
// OnGetCellColor, its alignment and offsets from OnGetAlignment, its shown text, in-cell buttons and tick
// boxes, the header shading of fixed cells.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <vector>

#include "grid/grid_data.h"
#include "grid/grid_services.h"

class QFontMetrics;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace plat::qt {

QColor ToQColor(GB_TColor c);
// Flags for drawing a text in a box aligned as a cell asks: the alignment mirrored in a right-to-left
// layout, and a text without right-to-left letters (numbers above all) drawn left to right.
int TextFlagsFor(const QString& text, Qt::Alignment alignment, Qt::LayoutDirection direction);
// Where a cell's text goes inside the cell: its offset on the side the text is aligned to (both sides when
// centred), the default margin on the other, top and bottom by its vertical offset; scale for print.
QRect CellTextRect(const QRect& cell, const GB_TCellAlignment& align, Qt::LayoutDirection direction,
                   double scale = 1);
// The font a cell's look asks for, on top of Base ("System": the desktop's font).
QFont FontForLook(const GB_TCellLook& look, const QFont& Base);
// The family grids draw a font name in: the name where the system has that family, else the desktop's
// font. The settings' display font defaults to a Windows font ("Times New Roman") that a Linux desktop
// only imitates, with a serif look-alike among the desktop's sans-serif dialogs.
QString GridFontFamily(const std::string& name);

struct GridCellPaint {
  unsigned State = 0;               // GB_gdSelected, GB_gdFocused (GB_gdFixed is added for fixed cells)
  bool ActiveRow = false;           // the focused row of a row-select grid
  const QWidget* Widget = nullptr;  // for the style of buttons and tick boxes
  double PixelScale = 1;            // device pixels per grid pixel (offsets, buttons, lines)
  double FontScale = 1;             // fonts shrunk for a printout fitted to the page
};

// The text cell (r, c) shows in textRect drawn with `metrics` (scale: device pixels per grid pixel): a
// wrapped cell broken where the grid measured it, as many lines as the rect holds, the last of them cut
// with an ellipsis when more would follow; a text on one line wider than the rect cut at its end with an
// ellipsis, a number left whole.
QString CellShownText(const GridData& g, int r, int c, const QRect& textRect, const QFontMetrics& metrics,
                      double scale = 1);

// The whole text of cell (r, c) when what PaintGridCell shows of it in Rect (with the cell's own font on
// Base) is cut with an ellipsis; empty when the cell shows all of it.
QString CellCutText(const GridData& g, int r, int c, const QRect& Rect, Qt::LayoutDirection direction,
                    const QFont& Base);

// Paints cell (r, c) of g into Rect (the whole merged block for a merged cell).
void PaintGridCell(QPainter& p, const QRect& Rect, const GridData& g, int r, int c, const GridCellPaint& how,
                   const QFont& Base);

// The whole grid (every row and column, merged cells as blocks) as an image at the grid's pixel sizes.
QImage RenderGridImage(const GridData& g, const QFont& Base);

// The lines a job's note rows print as under the table: each row's text broken at blanks into lines no
// wider than `width` drawn with `metrics` (a word wider than that keeps a line of its own).
QStringList PrintedNoteLines(const GB_TGridPrintJob& job, const QFontMetrics& metrics, int width);

// How a job lies on the printer's pages, as PrintGridPages prints it: the page's area and the body between
// the header and the footer, the height of a line of text, the scale (device pixels per grid pixel; a table
// a little too wide for the page is shrunk to it) and that of the fonts, the printed width of each column,
// the bands of columns printed side by side (each starts with the fixed columns; a band holds one column
// more only while it stays within the body's width), the rows of the table above the job's note rows, the
// lines the job's title rows print as above the table and those its note rows print as under it.
struct GridPrintLayout {
  QRect Area, Body;
  int Line = 0;
  double Scale = 1, FontScale = 1;
  std::vector<int> Widths;
  std::vector<std::vector<int>> Bands;
  int TableRows = 0;
  QStringList TitleLines, NoteLines;
};
GridPrintLayout LayoutGridPrint(const GB_TGridPrintJob& job, QPrinter& printer, const QFont& Base);

// Prints a job on the printer: the page header at the top, the footer ("&D" date, "&T" time, "&P" page)
// at the bottom, the grid between them. Columns too many for one page go on further pages, each repeating
// the fixed columns; rows run on down the pages, repeating the fixed rows below the job's title rows. The
// job's title rows head the first page of each band and its note rows follow the table, both as lines of
// text across the page, broken at blanks to its width.
// Answers the number of pages printed (0 when the painter could not start).
int PrintGridPages(const GB_TGridPrintJob& job, QPrinter& printer, const QFont& Base);

// The width of each column of g printed at `scale` device pixels per grid pixel with fonts scaled by
// fontScale on `device`: the column's width scaled, widened where a text on one line (a label, a name)
// needs more in the device's fonts, whose widths do not follow the scale exactly, so that no text is
// printed cut that the screen shows whole.
// Rows from `rows` on are not measured (a job's note rows); -1 measures every row.
std::vector<int> PrintedColumnWidths(const GridData& g, double scale, double fontScale, const QFont& Base,
                                     QPaintDevice* device, int rows = -1);

}  // namespace plat::qt
