#pragma once
// UA_TInput2Sheet: the uncertainty analysis's parameter sheet, a mean and a standard deviation per row
// (the transmission and sex-ratio rows have only the deviation), with the survival-on-ART rows under a
// heading. Any edit makes the results of slot 1 stale.

#include <functional>

#include "grid/adv_grid.h"

class UA_TInput2Sheet : public GB_TADVGrid {
public:
  bool setdata = false;
  // Called after every edit, once ProjectionValid of slot 1 was cleared (the window updates its buttons).
  std::function<void()> OnChanged;

  void Create(GridData& S, const std::string& title, GB_ISheetForm* F) {
    GB_TADVGrid::Create(S, 1, title, F);
  }
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};
