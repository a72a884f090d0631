#pragma once
// XW_TKESSOSheet: the sector inputs of one projection in a grid, laid out wholly from the loaded sector
// dictionary: a row per input variable of the sector (its name as the label, with the projection's
// currency in brackets after a money amount; the variable's limits, digits and decimals in every cell)
// and a column per year of the projection, headed with the calendar year; the top-left cell names the
// sector. A variable held once for the whole projection (Time 1) is entered in the first year only: its
// other cells are locked, stay empty and are neither read nor written.
//
// Valid is the base check: each unlocked cell against its row's limits, except where the maximum is 0.

#include <string>

#include "grid/adv_grid.h"

class XW_TKESSOSheet : public GB_TADVGrid {
public:
  // Sector Sec (1..7) of projection p; runs Setup and SetSSData.
  void Create(GridData& S, int p, int Sec, const std::string& T, GB_ISheetForm* F);

  int SecId = 0;

  // The label of the row of variable v: its name, and " (currency)" after a money amount (when the
  // demography names its currency).
  std::string VariableLabel(int v) const;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};
