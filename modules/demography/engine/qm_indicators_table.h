#pragma once
// The demography display indicators (what the user can display and the extract tool can extract), looked
// up by id, name or category, and the demography display's current chart options.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int QM_NumIndicators = 104;
constexpr int QM_NumIndicatorCategoryNames = 15;

struct QM_TIndicatorRec {
  int32_t IndID = 0;     // 1..104, unique; the table order is not the id order
  int32_t Category = 0;  // 1..16
  std::string Name;      // from the language table
  uint8_t RDec = 0;      // decimal places of the table cells: 0, 1, 2 or 5
  uint8_t Extract = 0;   // 0 not offered by the extract tool, 1 offered, 2 offered with its own routine
};

struct QM_TChartOptions {
  int32_t ChartType = 0;
  int32_t Dim = 0;
  int32_t Region = 0;
  int32_t Interval = 0;
  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t Sex = 0;
  int32_t LPymProj = 0;
  int32_t RPymProj = 0;
  int32_t LowAge = 0;
  int32_t HiAge = 0;
  bool ScaleValues = false;
  bool ChartTable = false;
  bool DisAg = false;
  bool operator==(const QM_TChartOptions&) const = default;
};

extern plat::Array<QM_TIndicatorRec> QMIndicators;         // [1..104]
extern plat::Array<std::string> QMIndicatorCategoryNames;  // [1..15]
extern QM_TChartOptions QMChartOptions;                    // the module's one instance

// (Re)fills the table and the category names from the current language.
void BuildQMIndicatorTable();
// name := the name of indicator id; empty when there is none.
void GetQMIndicatorName(int id, std::string& name);
// The id of the indicator whose name equals `name` exactly; 0 when none.
int GetQMIndicatorID(const std::string& name);
int GetQMIndicatorCategory(int id);     // 0 when none
int GetQMIndicatorDecimals(int id);     // 0 when none
int GetQMIndicatorExtractKind(int id);  // 0 when none
// Appends the names of the indicators of a category, in table order (the list is not cleared).
void ListQMIndicatorsOfCategory(int category, std::vector<std::string>& list);
// Category name n (1..15; any other n raises plat::ERangeError).
void GetQMIndicatorCategoryName(int n, std::string& name);

// The module's current display options. The year range comes back as stored only while projection 1 has
// the years it had when the options were stored; otherwise it is unset (first year 0, final year -1), so
// that a display starts from the projection's own first and final year.
void GetQMChartOptions(QM_TChartOptions& options);
void SetQMChartOptions(const QM_TChartOptions& options);
