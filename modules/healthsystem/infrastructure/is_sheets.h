#pragma once
// The infrastructure editors' grid sheets. Each copies one projection's TISData to its grid (SetSSData) and
// back (GetSSData, only after Valid), and recomputes its derived, locked columns (ReCalcGrid).
//
// What they share (IS_TSheet): one row per facility type of the health-system core, labelled with its name
// (on row f, or f + 1 below two header rows); year columns for the year indexes first + 1 .. final of the
// health-system analysis, headed by calendar year (the base year's value is the current number shown in
// its own column); whole numbers stored rounded half to even, a value beyond 32 bits being a range error;
// header rows centred; and the spread of the default fills (ISSpread, in whole numbers).
//
// Sheets that show one region, one rehabilitation category or one equipment type at a time keep the
// values of all of them in a buffer while the editor is open, and store every one on GetSSData.

#include <cstdint>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "modules/healthsystem/infrastructure/is_calc.h"

// ---- Conventions

// The whole number a cell's value is stored as: rounded half to even; outside 32 bits a range error.
int32_t ISWholeNumber(double v);
// The number of units of a location level: 1 districts of every region, 2 regions, 3 the country (1);
// other levels count as 1.
double ISLevelUnits(int p, int level);
// The stored current numbers of facility type f over the regions selected for the analysis.
double ISSelectedRegionsTotal(int p, int f);

class IS_TSheet : public GB_TADVGrid {
public:
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  int NumFacil() const;
  int First() const;
  int Final() const;
  int YearCols() const;
  // The column of year index t (t = first + 1 .. final).
  int YearCol(int t) const { return t - First() - 1 + YearCol0; }
  // Facility type f's row.
  int FacilRow(int f) const { return f + HeaderRows - 1; }

protected:
  int HeaderRows = 1;
  int YearCol0 = 3;  // the column of year index first + 1 (first itself would be YearCol0 - 1)
  // Rows for the facility types below the header rows, fixed rows and column 0.
  void FacilityRows();
  // The year columns from YearCol0 on, headed by calendar year; the last column of the sheet.
  void YearColumns();
  void LinesHigh(int r, int lines);
  // The year cells of a row, and their sum.
  void SetYearRow(int r, const std::vector<double>& v);
  double YearSum(int r) const;
  // The gap spread over the row's year columns.
  void SpreadRow(int r, double gap);
  // Rows 1..6 for the six kinds of equipment type `type` labelled with their stored names, two data columns,
  // column 2 a whole number of 7 digits.
  void KindRows(int type);
  // Column 0 widened to its labels (never narrowed), after they changed.
  void WidenLabels();
  // Data cells (below the header rows, right of column 0) drawn plain in 10 points.
  void PlainDataCells(int ARow, int ACol, GB_TCellLook& Look) const;
};

// The accessors of a yearly series of TISData (p, facility type, year index).
using IS_TYearGetter = int32_t (*)(int p, int f, int t);
using IS_TYearSetter = void (*)(int p, int f, int t, int32_t value);

// A sheet of one locked column of the current number, one locked total and the year columns.
class IS_TYearSheet : public IS_TSheet {
protected:
  // Columns 1 and 2 headed text1 and text2 and locked; the year columns; 7 digits, no decimals.
  void YearLayout(int text1, int text2, bool twoLineHeader);
  // Every facility type's current number into column currentCol and its series into the year columns.
  void LoadYears(int currentCol, IS_TYearGetter current, IS_TYearGetter get);
  // The series back, the base year's element taking the current number of column currentCol.
  void StoreYears(int currentCol, IS_TYearSetter set);
  // Column col := the sum of the row's year columns, for every facility type.
  void SumYearsInto(int col);
};

// ---- Facility baseline and population-based targets

class IS_TFacilDistribSheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
};

class IS_TFacilPopRatioCountrySheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  std::vector<int32_t> GetDesFacPopRatCountryFromEditor() const;
};

class IS_TFacilBuiltPerYrCountrySheet : public IS_TYearSheet {
public:
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F,
              IS_TFacilPopRatioCountrySheet* ratio);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  // The scale-up button: the gap to the desired ratio's target spread over the years, whatever its sign.
  void SetDefaultData();
  // Rows that still hold what the sheet filled in itself (nothing entered: the construction the desired
  // ratio calls for, as the calculation builds it) follow the desired ratios now shown on the ratio sheet.
  // The editor calls it when the page is shown and before it stores.
  void FollowDesiredRatios();
  IS_TFacilPopRatioCountrySheet* ISFacilPopRatioCountrySheet = nullptr;

private:
  // Per facility type, the year values the sheet last filled in itself; empty when it did not.
  std::vector<std::vector<double>> filled_;
  std::vector<double> YearRow(int f) const;
};

class IS_TFacilPopRatioRegionsSheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  std::vector<int32_t> GetDesFacPopRatRegionsFromEditor() const;
};

class IS_TFacilBuiltPerYrRegionsSheet : public IS_TYearSheet {
public:
  void Create(GridData& S, int p, int region, const std::string& T, GB_ISheetForm* F,
              IS_TFacilPopRatioRegionsSheet* ratio);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SetDefaultData();
  void InitDataBuffer();
  void SaveToDataBuffer();
  int currRegion = 1;
  // [facility type 1..10][region 1..100][year index 1..101]
  plat::Array3<int32_t> dataBuffer{1, 10, 1, 100, 1, 101, 0};
  IS_TFacilPopRatioRegionsSheet* ISFacilPopRatioRegionsSheet = nullptr;
};

// ---- District-based and plan-based targets

class IS_TIndicatorSelectionSheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  // Per facility type the level of the last ticked column of its row, 1 when none is ticked.
  std::vector<uint8_t> GetFacilLocationLevelsFromEditor() const;
  // The user's click on the box of (row, col), already toggled: the other boxes of the row are cleared,
  // and the clicked one stays ticked when it was the row's only one.
  void LevelClicked(int r, int c);
};

class IS_TFacilPerDistrProvSheet : public IS_TSheet {
public:
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F, IS_TIndicatorSelectionSheet* ind);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void UpdateDataBuffer();
  void CalcCurrAvgNumFacilities();
  std::vector<double> dataBuffer;
  IS_TIndicatorSelectionSheet* ISIndicatorSelectionSheet = nullptr;
};

class IS_TFacilScaleUpDistrBsdSheet : public IS_TYearSheet {
public:
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F, IS_TIndicatorSelectionSheet* ind,
              IS_TFacilPerDistrProvSheet* perUnit);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SetDefaultData();
  IS_TIndicatorSelectionSheet* ISIndicatorSelectionSheet = nullptr;
  IS_TFacilPerDistrProvSheet* ISFacilPerDistrProvSheet = nullptr;
};

class IS_TNumFacilExPlansBsdSheet : public IS_TYearSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

class IS_TFacilScaleUpExPlansBsdSheet : public IS_TYearSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

// ---- Rehabilitation targets and costs

class IS_TNumFacilToRehabSheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  std::vector<int32_t> GetNumFacilToRehabFromEditor(int k) const;
};

class IS_TRehabScheduleSheet : public IS_TSheet {
public:
  void Create(GridData& S, int p, int category, const std::string& T, GB_ISheetForm* F,
              IS_TNumFacilToRehabSheet* numbers);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
  // The shown category's numbers to rehabilitate, spread over the year columns.
  void SetDefaultData();
  void InitDataBuffer();
  void SaveToDataBuffer();
  int currGrowthType = 1;
  // [facility type 1..10][category 1..3][year index 1..101]
  plat::Array3<int32_t> dataBuffer{1, 10, 1, 3, 1, 101, 0};
  IS_TNumFacilToRehabSheet* ISNumFacilToRehabSheet = nullptr;
};

class IS_TConstructionCostsSheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  std::vector<double> GetConstructCostsFromEditor() const;
};

class IS_TRehabCostsSheet : public IS_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
};

// Operating cost per facility: column 1 the percent of the construction cost, column 2 the amount. One of
// them is typed, the other derived: in percent mode the amount follows the percent; in amounts mode the
// typed amount is kept and the percent (what the calculation reads) follows it.
class IS_TOperatingCostsSheet : public IS_TSheet {
public:
  void Create(GridData& S, int p, const std::string& T, GB_ISheetForm* F, IS_TConstructionCostsSheet* costs);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  // The amounts check box: locks the derived column and opens the other (no value is recalculated).
  void SetAmountsMode(bool amounts);
  bool AmountsMode() const { return amounts_; }
  IS_TConstructionCostsSheet* ISConstructionCostsSheet = nullptr;

private:
  bool amounts_ = false;
};

// ---- Referral-system equipment (eqType 1 vehicles, 2 communication equipment; kinds 1..6)

class IS_TEquipmentBaselineSheet : public IS_TSheet {
public:
  void Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  std::vector<std::string> GetEquipTypeNamesFromEditor() const;
  void InitDataBuffer();
  void SaveToDataBuffer();
  int eqType = 1;
  plat::Array2<std::string> textEquipBuffer{1, 2, 1, 6};
  plat::Array2<int32_t> dataEquipBuffer{1, 2, 1, 6, 0};

private:
  void Headers();
};

class IS_TEquipmentUnitCostSheet : public IS_TSheet {
public:
  void Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
              IS_TEquipmentBaselineSheet* baseline);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SetRowHeaders();
  // The unit costs of kinds 1..6 of vehicles or communication equipment as they stand in the editor.
  std::vector<double> GetVehicleCostsFromEditor() const;
  std::vector<double> GetCommCostsFromEditor() const;
  void InitDataBuffer();
  void SaveToDataBuffer();
  int eqType = 1;
  plat::Array2<int32_t> unitCostBuffer{1, 2, 1, 6, 0};
  plat::Array2<int32_t> wrkLifeBuffer{1, 2, 1, 6, 0};
  IS_TEquipmentBaselineSheet* ISEquipmentBaselineSheet = nullptr;

private:
  void Headers();
  std::vector<double> CostsFromEditor(int type) const;
};

// The sheets below show kind i on row i + 1 under two header rows, labelled from the baseline grid.
class IS_TEquipRowsSheet : public IS_TSheet {
public:
  void SetRowHeaders();
  int eqType = 1;
  IS_TEquipmentBaselineSheet* ISEquipmentBaselineSheet = nullptr;

protected:
  void EquipRows(int lastCol, int topLeftText);
};

class IS_TNumEquipReqSheet : public IS_TEquipRowsSheet {
public:
  void Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
              IS_TEquipmentBaselineSheet* baseline);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SaveData();
  void InitDataBuffer();
  void SaveToDataBuffer();
  plat::Array2<int32_t> dataBufferNumVehicReq{1, 6, 1, 10, 0};
  plat::Array<int32_t> dataBufferNumVehicReqOther{1, 6, 0};
  plat::Array2<int32_t> dataBufferNumCommReq{1, 6, 1, 10, 0};

private:
  void Headers();
};

class IS_TMaintOpVehicSheet : public IS_TEquipRowsSheet {
public:
  void Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
              IS_TEquipmentBaselineSheet* baseline, IS_TEquipmentUnitCostSheet* unitCost);
  void Setup() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void InitData();
  IS_TEquipmentUnitCostSheet* ISEquipmentUnitCostSheet = nullptr;
};

class IS_TMaintOpCommSheet : public IS_TEquipRowsSheet {
public:
  void Create(GridData& S, int p, int type, const std::string& T, GB_ISheetForm* F,
              IS_TEquipmentBaselineSheet* baseline, IS_TEquipmentUnitCostSheet* unitCost);
  void Setup() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void InitData();
  IS_TEquipmentUnitCostSheet* ISEquipmentUnitCostSheet = nullptr;
};
