/*
 * Wraps a two-column sheet around the grid that the base view owns, and keeps its own count of
 * data rows. Row 0 of the sheet is the heading, so list rows and sheet rows share the same numbers
 * from 1. Headings are set first, then rows are added, and AdjustToContents comes last because it
 * measures the texts already in the cells.
 */
#include "shell/selection_list.h"

#include <QMouseEvent>
#include <algorithm>

TSelectionList::TSelectionList(QWidget* parent) : GridView(parent) {
  sheet_.CreateTable(Data(), 1, nullptr);
  sheet_.SetMaxCol(1);
  sheet_.SetMaxRow(0);
}

// The sheet, a member, goes before the grid the view owns.
TSelectionList::~TSelectionList() = default;

void TSelectionList::SetColumns(const std::string& heading0, int width0, const std::string& heading1,
                                int width1) {
  sheet_.SetColText(0, heading0);
  sheet_.SetColText(1, heading1);
  // Widths given for the standard font scale with the font in use.
  const double scale = std::max(1.0, fontMetrics().averageCharWidth() / 6.0);
  // With an average character width of 9 the scale is 1.5 and a given width of 130 becomes 195.
  // Below 6 the scale stays at 1, so columns never get narrower than given.
  sheet_.SetGBColWidth(0, static_cast<int>(width0 * scale));
  sheet_.SetGBColWidth(1, static_cast<int>(width1 * scale));
}

void TSelectionList::TNamesSheet::SheetGetFloatFormat(int, int, bool& IsFloat, std::string&) {
  IsFloat = false;
}

void TSelectionList::AddRow(const std::string& col0, const std::string& col1, const std::string& hint) {
  ++rows_;
  sheet_.SetMaxRow(rows_);
  sheet_.GBSetTextRC(rows_, 0, col0);
  sheet_.GBSetTextRC(rows_, 1, col1);
  if (!hint.empty()) Data().SetComment(rows_, 0, hint);
  // The first row becomes active at once, so a filled list has a choice without a click.
  if (rows_ == 1) SetActiveRow(1);
}

void TSelectionList::ClearRows() {
  // AddRow does not touch the hint when it is given none, so an old one has to be emptied here or
  // it could show on a later row with the same number.
  for (int r = 1; r <= rows_; ++r) Data().SetComment(r, 0, std::string());
  rows_ = 0;
  sheet_.SetMaxRow(0);
}

std::string TSelectionList::Cell(int row, int col) const {
  return row >= 1 && row <= rows_ ? sheet_.Sheet->Cell(row, col) : std::string();
}

std::string TSelectionList::Heading(int col) const {
  return sheet_.Sheet->Cell(0, col);
}

std::string TSelectionList::Hint(int row) const {
  return sheet_.Sheet->Comment(row, 0);
}

int TSelectionList::ActiveRow() const {
  return rows_ == 0 ? 0 : sheet_.Sheet->Row();
}

void TSelectionList::SetActiveRow(int row) {
  if (row >= 1 && row <= rows_) sheet_.GBSetActiveCell(row, 0);
}

void TSelectionList::AdjustToContents() {
  GridData& grid = Data();
  // Names stay on one line: a column narrower than its longest name is widened to it.
  if (rows_ > 0) grid.SetCellWrap(1, 0, rows_, 1, false);
  for (int c = 0; c <= 1; ++c) {
    // The given width is read before AutoSizeCol replaces it, and the larger of the two wins: 130
    // given and 180 measured gives 180, while 90 measured keeps 130.
    const int given = grid.ColWidth(c);
    grid.AutoSizeCol(c, 12);
    sheet_.SetGBColWidth(c, std::max(given, grid.ColWidth(c)));
  }
  sheet_.GB_AdjustSheetSize();
  // An empty or short list keeps room for four rows.
  const int missing = std::max(0, 4 - rows_);
  // One row leaves three missing, so three default row heights are added; from four rows on
  // nothing is added.
  grid.SetControlSize(grid.Width, grid.Height + missing * grid.DefaultRowHeight());
  setMinimumSize(grid.Width, grid.Height);
}

void TSelectionList::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  if (index.isValid() && index.row() >= 1 && index.row() <= rows_) {
    // The row is made active before the signal goes out, because the dialogs that receive it read
    // ActiveRow rather than the signal's number. Double clicks on the heading go to the base view.
    SetActiveRow(index.row());
    emit RowChosen(index.row());
    return;
  }
  GridView::mouseDoubleClickEvent(event);
}
