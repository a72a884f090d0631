#pragma once
// A module stands in the settings object's set of running calculations while it calculates, so that other
// drivers can see it; the mark is taken away however the calculation ends.

#include "framework/settings.h"

class TRunningCalculationMark {
public:
  explicit TRunningCalculationMark(int module) : module_(module) { SetGBModuleCalcBit(module_, true); }
  ~TRunningCalculationMark() { SetGBModuleCalcBit(module_, false); }
  TRunningCalculationMark(const TRunningCalculationMark&) = delete;
  TRunningCalculationMark& operator=(const TRunningCalculationMark&) = delete;

private:
  int module_;
};
