#pragma once
// The demography's basic input sheets: first-year population by five-year age group and sex (with the
// urban columns when the projection has the urban/rural split), total fertility, life expectancy at
// birth, net international migrants and their age distribution by sex, the age distribution of fertility
// by year or as one custom pattern, and the urban share as a growth-rate difference or a percentage.
//
// Each sheet lays out its rows, columns and limits in Setup, copies the projection's data into the cells in
// SetSSData and back in GetSSData (only after Valid answered true; see qm_sheet_layout.h for the
// conventions), and answers the unsaved value of a cell through its Get...FromEditor function.

#include "grid/adv_grid.h"

// First-year population: rows 1..17 the age groups and the total row 18; columns 1 male, 2 female and,
// with the urban split, 3 urban male, 4 urban female.
class QM_TFirstYearPopSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  // Writes year 1 of the total area (and of the urban and rural areas with the split) and rebuilds the
  // all-ages and both-sexes cells of each area written.
  void GetSSData() override;
  // The base check, then with the urban split: urban not above total in any age group (texts 497, 498).
  bool Valid() override;
  // Population of age group a (0 = the total row) and sex s (1, 2; 0 = both): of the total area when r is
  // 0, of the urban area otherwise.
  float GetPopFromEditor(int r, int s, int a) const;
};

// Total fertility by year: one row. Locked while family planning (active in projection 1) supplies it.
class Qm_TTFRSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  float GetTFRFromEditor(int T) const;
};

// Life expectancy at birth by year: rows 1 male, 2 female; limits from the range of the model life tables.
class Qm_TLifeExSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // After the base check fails (and its message), asks 479: No accepts the typed values.
  bool Valid() override;
  float GetLEFromEditor(int t, int s) const;
};

// Net international migrants (all ages) by year: rows 1 male, 2 female.
class Qm_TMigrateNetSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  float GetMigrRateFromEditor(int t, int s) const;
};

// Age distribution of the net migrants of one sex, percent by age group and year, with a total row.
class Qm_TMigrateAgeSheet : public GB_TADVGrid {
public:
  // Sex 1 or 2; MigrateNetSheet is the net-migration sheet of the same editor (not owned).
  void Create(GridData& Sheet, int p, const std::string& T, int Se, Qm_TMigrateNetSheet* MigrateNetSheet,
              GB_ISheetForm* form);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // Each year whose total is not 0 must add up to 99.9..100.1 (questions 480 and 481).
  bool Valid() override;
  // Net migrants of age group a in year index t: the net sheet's value of this sex times cell (a, t) / 100.
  float GetMigrRateFromEditor(int t, int a) const;

  int Sex = 1;
  Qm_TMigrateNetSheet* QmMigrateEDSheet = nullptr;
};

// Age distribution of fertility by year: rows 1..7 the groups 15-19 .. 45-49, total row 8.
class Qm_TASFRSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  // Also stores the sums (group 0) and makes the typed distribution the one in use (ASFRNum 0).
  void GetSSData() override;
  // Every year must add up to 99.9..100.1 (questions 480 and 481).
  bool Valid() override;
  float GetASFRFromEditor(int t, int a) const;
};

// The custom fertility pattern in births per 1000 women: rows 1..7 the groups 15-19 .. 45-49, row 8 the
// TFR of the pattern, row 9 the first year's TFR typed in the TFR sheet; one column.
class Qm_TCTASFRSheet : public GB_TADVGrid {
public:
  // TFRSheet is the TFR sheet of the same editor (not owned); it must exist before this sheet.
  void Create(GridData& Sheet, int p, const std::string& T, GB_ISheetForm* form, Qm_TTFRSheet* TFRSheet);
  void Setup() override;
  void SetSSData() override;
  // Also stores the pattern's sum and makes the custom pattern the one in use (ASFRNum -1).
  void GetSSData() override;
  // The pattern must fit every year's TFR typed in the TFR sheet (question 502 ... 503).
  bool Valid() override;
  // Row 8 := the TFR of the pattern, (sum of rows 1..7) x 5 / 1000.
  void ReCalcGrid() override;
  // Row 9 := the TFR sheet's value of year index 1.
  void SetInputTFR();
  // Rate of age group a (4..10) per woman: cell / 1000.
  float GetCTASFRFromEditor(int a) const;

  Qm_TTFRSheet* QmTFRSheet = nullptr;
};

// Urban and rural growth rates (percent), one column: the urban share by the growth-rate difference.
class QM_TGrowthRtDiffSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;  // also UrbanMethod := "URGD"
};

// Percent urban by year.
class QM_TGrowthRtDirSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;  // also UrbanMethod := "Percent"
};
