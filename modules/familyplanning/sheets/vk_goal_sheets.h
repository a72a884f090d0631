#pragma once
// The grid sheets of the family-planning goal editors (base-year values and goal paths), of the
// post-abortion-care editor and of the emergency-contraception editor. Conventions as in
// vk_method_sheets.h. Needs are distinguished when VKNeedOptionActive holds: the need rows are then need 1
// (spacing) and need 2 (limiting), otherwise one row of need 0 (all women).

#include "modules/familyplanning/sheets/vk_method_sheets.h"

// The base-year TFR: one cell (ages as one group) or the seven age-specific rates per 1000 women with the
// TFR they make in a read-only row 8.
class Vk_TTFRSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

// The base-year prevalence of all women: by age group (ages by group) or one row.
class VK_TPrevSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The base-year prevalence and unmet need by need, of one age group at a time.
class Vk_TPrevUnmetSheet_UnmetNeedGoal : public VK_TAgeSliceSheet {
public:
  VK_TAgeNeedYearArray prevalence;                             // only year 1 is used
  plat::Array2<float> UnmetNeed{0, VK_MaxAge, 0, VK_MaxNeed};  // the base year's

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  void ShowSlice() override;
  void StoreBuffer() override;
};

// The base-year unmet need by need, of one age group at a time.
class Vk_TUnmetNeedSheet : public VK_TAgeSliceSheet {
public:
  plat::Array2<float> UnmetNeed{0, VK_MaxAge, 0, VK_MaxNeed};

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  void ShowSlice() override;
  void StoreBuffer() override;
};

// The unmet-need goal: percent of the base-year unmet need met, by need and year (the first year fixed).
class Vk_TUnmetSheet_UnmetNeedGoal : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The wanted TFR.
class VK_TWTFRSheet_WantedTFRGoal : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The wanted-fertility goal: percent of the gap between the TFR and the wanted TFR closed by each year (the
// first year fixed).
class Vk_TReductionSheet_WantedTFRGoal : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The prevalence goal by need and year, of one age group at a time.
class Vk_TPrevSheet_PrevalenceGoal : public VK_TAgeSliceSheet {
public:
  VK_TAgeNeedYearArray prevalence;

  void Setup() override;
  void SaveToDataBuffer() override;

protected:
  void ShowSlice() override;
  void StoreBuffer() override;
};

// The TFR goal by year: the TFR (FFiveYear false) or the seven age-specific rates with the TFR they make.
// After FFiveYear changes the form runs Setup, SetSSData and GB_AdjustSheetSize again.
class Vk_TTFRSheet_TFRGoal : public GB_TADVGrid {
public:
  bool FFiveYear = false;

  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

// The nine post-abortion-care inputs by year; items 2..6 hold one value, in the first-year column.
class VK_TPACSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// The emergency-contraception inputs: two single values (first-year column) and two percentages by year.
class VK_TECInputsSheet : public GB_TADVGrid {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};
