#pragma once
// The read-only two-column list of the projection selection dialog and the start page: a selection-list
// sheet (GB_TADVGridSL) shown by a grid view: one row per projection (file name, title), the whole row
// highlighted as the active one, no editing, no grid lines, a hint on the first column, a double click to
// choose.

#include <string>

#include "grid/adv_grid_variants.h"
#include "ui/grid_view.h"

class TSelectionList : public plat::qt::GridView {
  Q_OBJECT
public:
  explicit TSelectionList(QWidget* parent = nullptr);
  ~TSelectionList() override;

  // Column 0 and column 1: heading text and width in pixels at the standard font.
  void SetColumns(const std::string& heading0, int width0, const std::string& heading1, int width1);
  // Adds row n (from 1); Hint is shown over column 0.
  void AddRow(const std::string& col0, const std::string& col1, const std::string& hint = {});
  int RowCount() const { return rows_; }
  // Removes every row (the headings stay).
  void ClearRows();
  std::string Cell(int row, int col) const;
  std::string Heading(int col) const;
  std::string Hint(int row) const;
  // The active row (from 1); 0 when the list is empty.
  int ActiveRow() const;
  void SetActiveRow(int row);
  // Sizes the list to its rows and columns (room for four rows at least).
  void AdjustToContents();

  GB_TADVGridSL& Sheet() { return sheet_; }

  // The list's sheet: file names and titles, each shown as it is written (a title "2040" as 2040, never as
  // the number 2,040).
  class TNamesSheet : public GB_TADVGridSL {
  public:
    void SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) override;
  };

signals:
  // A row was double-clicked.
  void RowChosen(int row);

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  TNamesSheet sheet_;
  int rows_ = 0;
};
