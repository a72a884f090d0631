#pragma once
// The eighteen input sheets of the human-resources editors. Each binds one editor page to fields of the
// projection's human-resources data: Setup lays out rows, columns, limits and locks, SetSSData fills the
// cells, ReCalcGrid works out the derived cells and GetSSData stores the cells back (Integer fields take
// the cell rounded half to even). Rows are the health-system core's staff types unless a sheet says
// otherwise. f is the year index of the first analysis year (the base year), g that of the final
// health-systems year.

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_grid.h"
#include "platform/core/array.h"

// Base: the projection, the analysis years, the staff rows and the centred header row.
class HR_TSheet : public GB_TADVGrid {
public:
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;

  int N() const;  // staff types of the core
  int F() const;  // f
  int G() const;  // g
  int CalYear(int t) const;
  bool ByCountry() const;
  std::vector<int> SelectedRegions() const;

protected:
  // Rows 1..N labelled with the staff-type names.
  void StaffRows();
  // The cell rounded half to even, as an Integer field takes it.
  int32_t IntCell(int r, int c) const;
};

// A staff-row sheet described by its columns.
struct HR_TColumnDef {
  int header;  // text number; 0 = none
  double max;  // limits 0..max
  int L, R;    // digits before and after the decimal point
  bool locked;
  // The value shown from record n, and how the cell is stored back (unset: not stored).
  std::function<double(int p, int n)> get;
  std::function<void(int p, int n, double v)> set;
};

class HR_TStaffColumnsSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;

protected:
  virtual std::vector<HR_TColumnDef> Columns() const = 0;
};

class HR_TStaffSalariesSheet : public HR_TStaffColumnsSheet {
protected:
  std::vector<HR_TColumnDef> Columns() const override;
};
class HR_TStaffBenefitsSheet : public HR_TStaffColumnsSheet {
protected:
  std::vector<HR_TColumnDef> Columns() const override;
};
class HR_TCurrAttritionSheet : public HR_TStaffColumnsSheet {
public:
  void Setup() override;

protected:
  std::vector<HR_TColumnDef> Columns() const override;
};
class HR_TNationalTrainCapacSheet : public HR_TStaffColumnsSheet {
public:
  void ReCalcGrid() override;

protected:
  std::vector<HR_TColumnDef> Columns() const override;
};
class HR_TCostPerStudentSheet : public HR_TStaffColumnsSheet {
protected:
  std::vector<HR_TColumnDef> Columns() const override;
};
class HR_TInservTrainPercSalarCostSheet : public HR_TStaffColumnsSheet {
public:
  void ReCalcGrid() override;

protected:
  std::vector<HR_TColumnDef> Columns() const override;
};

// Base-year staff: the country's column, or a column per selected region and a locked total.
class HR_TStaffDistribSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetCellColor(int ARow, int ACol, unsigned AState, GB_TCellLook& Look) override;
};

// Staff per 10,000 population: by country the current (locked) and desired ratio; by region the current
// ratio of each selected region (locked).
class HR_TStaffPopRatioSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // Column 2 of every row as typed, staff per 10,000 population (element n - 1 for staff type n).
  void GetStaffPopRatiosFromEditor(std::vector<double>& ratios) const;
};

// Desired ratios by selected region (analysis by region only).
class HR_TDesStaffPopRatioSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  // The column whose id is `region` as typed; all 0 when no column has that id.
  void GetStaffPopRatiosFromEditor(int region, std::vector<double>& ratios) const;
};

// Staff per facility of each facility type, with a locked total row.
class HR_TTargStaffFacRatiosSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

// An attrition-reducing measure m = 1..3. Column 5 starts from the current attrition (m = 1) or from the
// previous measure's target rate; column 7 is the target rate (1 - col 6 / 100) x col 5.
class HR_TSalarAttrInputsSheet : public HR_TSheet {
public:
  // prev: the previous measure's sheet (m = 2, 3), not owned.
  void Create(GridData& S, int p, int m, const std::string& T, GB_ISheetForm* F,
              HR_TSalarAttrInputsSheet* prev);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  // Column 7, rounded half to even.
  void GetTargAttrRateFromEditor(std::vector<int32_t>& rates) const;
  // Locks column 2 (amounts) or column 1 (percent increase).
  void SetUsingAbsAmnts(bool absolute);
  int Measure() const { return m_; }

private:
  int m_ = 1;
  HR_TSalarAttrInputsSheet* prev_ = nullptr;
};

// Private-sector parameters by later year: income elasticity, population growth (locked), economic growth,
// and the resulting growth (locked).
class HR_TParamProjPrivSectorSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
};

// The population-norm scale-up path: base-year staff, the sum of the years, a column per later year. By
// region it shows one region and keeps every selected region in its buffer.
class HR_THRScaleUpSheet : public HR_TSheet {
public:
  void Create(GridData& S, int p, int region, const std::string& T, GB_ISheetForm* F,
              HR_TStaffPopRatioSheet* staffPopRatioSheet, HR_TDesStaffPopRatioSheet* desStaffPopRatioSheet);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void InitDataBuffer();
  void SaveToDataBuffer();
  // The suggested path of the shown region (or the country) into the cells: from today's staff to the
  // staff the desired ratio (per 10,000 population, as typed) gives for the final year's population, in
  // equal steps over the later years.
  void SetDefaultData();
  // The suggested path of every selected region into the buffer.
  void SetDefaultDataAllRegions();
  // Saves the shown region, shows `region` and recalculates.
  void ShowRegion(int region);

  int currRegion = 0;
  double Buffer(int n, int t, int r) const { return dataBuffer(n, t, r); }

private:
  int YearCol(int t) const { return t == F() ? 1 : t - F() + 2; }
  void Path(double base, double target, const std::function<void(int t, double v)>& put) const;
  HR_TStaffPopRatioSheet* popRatio_ = nullptr;
  HR_TDesStaffPopRatioSheet* desRatio_ = nullptr;
  plat::Array3<double> dataBuffer;  // [staff type][year index][region]
};

// Pre-service training by institution, one staff type at a time; every staff type is kept in buffers.
class HR_TTrainInstitForStaffSheet : public HR_TSheet {
public:
  void Create(GridData& S, int p, int staffType, const std::string& T, GB_ISheetForm* F);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void ReCalcGrid() override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  void InitDataBuffer();
  void SaveToDataBuffer();
  // Saves the shown staff type and shows another.
  void ShowStaffType(int n);

  int staffType = 1;
  plat::Array2<std::string> textBuffer{1, 30, 1, 12};
  struct TRec {
    double capacity = 0, dropOut = 0, percJoin = 0;
  };
  plat::Array2<TRec> dataBuffer{1, 30, 1, 12};
};

// Costs per staff member trained by institution, one staff type at a time; the names come from the
// institutions sheet.
class HR_TCostPerStaffTrainedSheet : public HR_TSheet {
public:
  void Create(GridData& S, int p, int staffType, const std::string& T, GB_ISheetForm* F,
              HR_TTrainInstitForStaffSheet* institutions);
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void InitDataBuffer();
  void SaveToDataBuffer();
  void ShowStaffType(int n);

  int staffType = 1;
  plat::Array3<double> dataBuffer{1, 30, 1, 12, 1, 4, 0.0};

private:
  HR_TTrainInstitForStaffSheet* inst_ = nullptr;
};

// In-service training in detail: per training type its name, the cost per staff member trained and the
// staff to be trained from the base year to the final year.
class HR_TDetailedInservTrainCostSheet : public HR_TSheet {
public:
  void Setup() override;
  void SetSSData() override;
  void GetSSData() override;
  void SheetGetAlignment(int ARow, int ACol, GB_TCellAlignment& Align) override;
  void SheetGetEditorType(int ACol, int ARow, GB_TEditorType& AEditor) override;
  void SheetGetFloatFormat(int ACol, int ARow, bool& IsFloat, std::string& FloatFormat) override;
};
