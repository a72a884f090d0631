#pragma once
// CS_TMappedSheet: a default-values sheet whose cells are described by a table, each data cell bound to
// one element of a child-survival array (set 1 the shipped default, set 2 the value in use). The nutrition,
// breastfeeding and vaccine-effect sheets are such tables; their layouts are built in Setup with the
// helpers below, and load and save walk the same cells:
// - load: set 1 while DefaultFlag is set (restore defaults), set 2 otherwise, into every unlocked cell; the
//   cell's default is the element's set-1 value; then DefaultFlag is cleared and the cells are recoloured;
// - save: every unlocked cell into set 2 of its element; elements behind locked cells keep their values.

#include <functional>
#include <string>
#include <vector>

#include "modules/childsurvival/editors/core/cs_default_sheet.h"

class CS_TMappedSheet : public CS_TDefaultValuesSheet {
public:
  // A data cell and the element it shows.
  struct Cell {
    int row = 0, col = 0;
    std::function<double(int p, int set)> get;
    std::function<void(int p, double value)> put;  // writes set 2
  };

  void SetSSData() override;
  void GetSSData() override;

  const std::vector<Cell>& Cells() const { return cells_; }
  // The cell bound to (r, c), or nullptr.
  const Cell* CellAt(int r, int c) const;

protected:
  // Source-notes editor number; whether the load puts the focus on row 3, column 1.
  CS_TMappedSheet(int notes, bool focus) : notes_(notes), focus_(focus) {}

  // Binds (r, c) to the element (indices...) of an accessor pair GetCS<F>(p, set, indices...) /
  // SetCS<F>(p, set, indices..., value).
  template <typename G, typename S, typename... I>
  void Map(int r, int c, G get, S set, I... idx) {
    cells_.push_back(Cell{r, c, [=](int p, int s) { return get(p, s, idx...); },
                          [=](int p, double v) { set(p, 2, idx..., v); }});
  }
  // Columns 1..2n, a pair per age group: row 0 names the group over its pair (merged), row 1 kind1Text
  // over the first column of each pair and text 113 over the second.
  void AgePairColumns(const std::vector<int>& ages, int kind1Text);
  // A heading row merged across the whole sheet (no data).
  void GroupRow(int r, const std::string& text);
  // A data row labelled with four blanks and the text.
  void ItemRow(int r, const std::string& text, int id = 0);
  // Locks the second column of every pair of row r.
  void LockKind2(int r);
  // Limits of every cell, then of the second column of every pair (from 0).
  void Limits(double min1, double max1, int ld1, int rd1, double max2, int ld2, int rd2);
  // The load and save of one cell; a descendant may depart from them for some cells.
  virtual void LoadCell(const Cell& cell, int set);
  virtual void SaveCell(const Cell& cell);

  int notes_;
  bool focus_;
  std::vector<Cell> cells_;
};
