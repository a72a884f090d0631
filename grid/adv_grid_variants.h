#pragma once
// The two variants of the sheet base.
//
// GB_TADVGridPN: an input sheet with number/percent row pairs. In each column the two rows of a pair hold
// one quantity in two forms (a number and a percentage, or two alternatives) and only one may be used: a
// number other than 0 typed, pasted, duplicated or interpolated into one row of a pair sets the partner
// row's cell of that column to 0. Descendants register their pairs with AddPNPair in Setup.
//
// GB_TADVGridSL: a read-only selection list (projection chooser, recent projections, small choosers): the
// row of the focused cell is highlighted, without grid lines, focus frame or pop-up menu. Made with
// CreateTable; its form reads the chosen row from the grid (Sheet->Row()).

#include <vector>

#include "grid/adv_grid.h"

struct TPNRowPair {
  int row1 = 0;
  int row2 = 0;
};

class GB_TADVGridPN : public GB_TADVGrid {
public:
  std::vector<TPNRowPair> PNRows;  // the pairs, in the order added
  GB_TGridRect PasteSelection;     // kept with the sheet; not used by the variant's operations

  void InitVars(GridData& S, int p, const std::string& T, GB_ISheetForm* F) override;
  void AddPNPair(int row1, int row2);
  // The first pair (in the order added) holding row: match := its other row and true; false otherwise
  // (match unchanged).
  bool PNPairRow(int row, int& match) const;
  // For every row row1..row2 and column col1..col2 in that order: a number other than 0 in a paired row
  // sets the partner row's cell of the column to 0.
  void AdjustNumPercentPairs(int row1, int col1, int row2, int col2);

  void Duplicate() override;
  void Interpolate() override;
  void SheetEndEdit() override;
  void SheetClipboardBeforePasteCell(int ACol, int ARow, std::string& Value, bool& Allow) override;

private:
  // While a duplicate or an interpolation runs the rule waits for the whole block, visited top to bottom,
  // so the upper row of a pair keeps its numbers.
  bool blockOperation_ = false;
};

class GB_TADVGridSL : public GB_TADVGrid {
public:
  void Setup() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  void SheetOnEnter() override;
};
