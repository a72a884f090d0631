#pragma once
// CS_TDefaultValuesSheet: the base of the child-survival sheets whose inputs come with shipped defaults
// (set 1 of the data object's array) beside the values in use (set 2). It remembers the default of every
// cell a descendant fills and paints a cell red while its number is more than 1e-4 away from that default,
// white otherwise, so that the planner sees which values were changed.
//
// Descendants: their data load reads set 1 while DefaultFlag is set (restore defaults) and set 2
// otherwise, records the set-1 value of every cell they fill with SetDefault, clears DefaultFlag, and ends
// SetSSData with MarkNonDefaultCells. GetSSData writes set 2 only.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "grid/adv_grid.h"
#include "grid/gb_color.h"

constexpr GB_TColor CS_clChanged = GB_RGB(255, 0, 0);
constexpr double CS_DefaultTolerance = 0.0001;

class CS_TDefaultValuesSheet : public GB_TADVGrid {
public:
  // True only between a restore-defaults click and the reload it triggers.
  bool DefaultFlag = false;

  // The base construction sequence; DefaultFlag is false afterwards.
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F);

  // The default recorded for data cell (r, c); 0 for a cell no load filled. Only filled cells are kept.
  double DefaultValue(int r, int c) const;
  void SetDefault(int r, int c, double v);
  // The focused cell's shown number goes to current; answers that cell's default.
  double ReturnDefaultValue(double& current) const;
  // The information message of the show-default button for the focused cell.
  void ShowDefault() const;
  // Recolours every unlocked cell of every row not merged from column 1.
  void MarkNonDefaultCells();

  void SheetEndEdit() override;
  void SheetClipboardBeforePasteCell(int ACol, int ARow, std::string& Value, bool& Allow) override;
  void PasteFromClipboard() override;
  void Duplicate() override;
  void Interpolate() override;

private:
  void Colour(int r, int c, double v);
  std::unordered_map<int64_t, double> defaults_;
};

// The text of the show-default message: "<105> 0.950. <104> 0.800."
std::string CSDefaultValueText(double def, double current);
