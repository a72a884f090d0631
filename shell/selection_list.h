#pragma once
// The read-only two-column list of the projection selection dialog and the start page: one row per
// projection (file name, title), the whole row highlighted as the active one, no editing, no grid lines,
// a hint on the first column, a double click to choose.
//
// It stands in for the selection sheet of the grid framework and keeps to what these dialogs need of it
// (headings, widths, rows, hints, the active row, sizing to the contents), so the dialogs move onto the
// sheet by changing only this class.

#include <QTreeWidget>
#include <string>

class TSelectionList : public QTreeWidget {
  Q_OBJECT
public:
  explicit TSelectionList(QWidget* parent = nullptr);

  // Column 0 and column 1: heading text and width in pixels at the standard font.
  void SetColumns(const std::string& heading0, int width0, const std::string& heading1, int width1);
  // Adds row n (from 1); Hint is shown over column 0.
  void AddRow(const std::string& col0, const std::string& col1, const std::string& hint = {});
  int RowCount() const { return topLevelItemCount(); }
  std::string Cell(int row, int col) const;
  // The active row (from 1); 0 when the list is empty.
  int ActiveRow() const;
  void SetActiveRow(int row);
  // Fits the widget to its rows and columns.
  void AdjustToContents();

signals:
  // A row was double-clicked.
  void RowChosen(int row);
};
