#pragma once
// The two sheets of the incidence curve fit: the adult HIV incidence by year 1980..2008 of projection 1
// (one row, a column per year; an empty cell is a year without data) and the national-survey range in
// percent (lower and upper limit of the perturbation).

#include <functional>

#include "grid/adv_grid.h"
#include "tools/uncertainty/ua_curvefit.h"

class UA_TIncidenceSheet : public GB_TADVGrid {
public:
  UAIncidenceData Data;  // HIVIncidenceWB and GivenDataPoints
  double awb = 0;        // 2 x the largest value entered / 100: the start of a when none is stored
  // Called after every edit (the window refreshes the years the median can be adjusted to).
  std::function<void()> OnChanged;

  void Create(GridData& S, int p, const std::string& title, GB_ISheetForm* F) {
    GB_TADVGrid::Create(S, p, title, F);
  }
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // 4 decimals (true) or 2 in every cell; the range stays 0..100.
  void FourDecimalTogglePrev(bool setToFour);
  void ReCalcGrid() override;
};

class UA_TNationalSurveySheet : public GB_TADVGrid {
public:
  void Create(GridData& S, const std::string& title, GB_ISheetForm* F) {
    GB_TADVGrid::Create(S, 1, title, F);
  }
  void Setup() override;
  // NationalSurveyLim of slot 1 in and out (whole numbers).
  void SetSSData() override;
  void GetSSData() override;
};
