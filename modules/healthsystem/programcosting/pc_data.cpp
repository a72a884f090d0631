/*
 * Holds the program-costing data of the open projections in one slot table, beside a single set of
 * definitions shared by them: chart options, the indicator, the menu name and the cost category
 * names. The definitions copy their texts from the dictionary, so it has to be loaded before they
 * are set up. A slot is made by CreatePCData, and the field accessors then reach it through
 * PCData. The editing side deletes types and keeps the lists gapless, while
 * GetPCDetailCostingTable turns the stored cost lines of one area into display rows with category
 * sums.
 */
#include "modules/healthsystem/programcosting/pc_data.h"

#include <algorithm>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "platform/core/errors.h"

namespace {

// Built on the first call, so code that runs during static initialisation cannot meet an unbuilt
// table.
TProjectionSlots<TPCData>& Table() {
  static TProjectionSlots<TPCData> table("program-costing data");
  return table;
}

struct TDefinitions {
  PC_TChartOptRec chartOptions;
  std::vector<PC_TIndRec> indicators;
  std::string menuName;
  std::vector<std::string> costAreaNames;  // 1..10 at 0..9
};

TDefinitions& Defs() {
  static TDefinitions d;
  return d;
}

// Entry a - 1 belongs to area a here and in kAreaLabels, so both must keep the same order. The
// labels are fixed text rather than dictionary text, so the data-file label does not change with
// the language; a respelled label would be a different file label.
constexpr int kAreaTexts[PC_NumAreas] = {2950, 2951, 2063, 3346, 127, 2954, 909, 812};
constexpr const char* kAreaLabels[PC_NumAreas] = {"Maternal Newborn Reproductive Health",
                                                  "Child Health",
                                                  "Malaria",
                                                  "Tuberculousis",
                                                  "HIV AIDS",
                                                  "Wash",
                                                  "Vacination",
                                                  "Nutrition"};
// Category 6 holds transport, mass media and community outreach: text 5040 names it (text 1157 is a cause
// of maternal death, "Sepsis").
constexpr int kCostAreaTexts[PC_NumCostCategories] = {3327, 3328, 3020, 3257, 3022,
                                                      5040, 3024, 3025, 3026, 3027};

int Area(int a) {
  return plat::CheckRange(a, 1, PC_NumAreas);
}

// Moves entry i + 1 of a type table to i for i = n .. c - 1 and clears entry c.
template <typename Params>
void DeleteType(Params& names, plat::Array3<float>& params, int numParams, plat::Array3<float>* years,
                uint8_t& count, int a, int n) {
  // With 4 types and n = 2, entries 3 and 4 move to 2 and 3, entry 4 is cleared and the count
  // becomes 3. The range check comes before the first change, and with a count of 0 no n passes
  // it.
  const int c = count;
  plat::CheckRange(n, 1, c);
  for (int i = n; i < c; ++i) {
    names(a, i) = names(a, i + 1);
    for (int k = 1; k <= numParams; ++k) params(a, i, k) = params(a, i + 1, k);
    // The yearly values must move with their type, or they would end up under its neighbour's
    // name. Curriculum types have none and pass null.
    if (years)
      for (int t = 1; t <= PC_MaxYears; ++t) (*years)(a, i, t) = (*years)(a, i + 1, t);
  }
  // After the shift the last entry still holds a copy of the one before it. It is cleared because
  // raising the count later does not reset an entry, so the old name and values would reappear.
  names(a, c).clear();
  for (int k = 1; k <= numParams; ++k) params(a, c, k) = 0.0f;
  if (years)
    for (int t = 1; t <= PC_MaxYears; ++t) (*years)(a, c, t) = 0.0f;
  count = static_cast<uint8_t>(c - 1);
}

}  // namespace

bool IsPCHeaderRow(int gridRow) {
  return gridRow == 1 ||
         std::find(std::begin(PC_HeaderRows), std::end(PC_HeaderRows), gridRow) != std::end(PC_HeaderRows);
}

TPCData::TPCData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName)
    : firstYear(FirstYear), finalYear(FinalYear), fileName(FileName) {
  finalYrIndex = GBYearCount(firstYear, finalYear);
}

// ---- Definitions

void InitPCIndicators() {
  // Clearing first lets this run again, for instance after other texts were loaded, without
  // listing the indicator twice. The chart options are left alone.
  auto& d = Defs();
  d.indicators.clear();
  PC_TIndRec rec;
  rec.indID = 1;
  rec.sectID = 1;
  rec.indName = GetStr(3345);
  d.indicators.push_back(rec);
  d.menuName = GetStr(3345);
}

void InitPCDefinitions() {
  InitPCIndicators();
  auto& d = Defs();
  // Back to the defaults, where first year 0 and final year -1 mean that no years have been
  // chosen.
  d.chartOptions = PC_TChartOptRec{};
  d.costAreaNames.clear();
  for (int t : kCostAreaTexts) d.costAreaNames.push_back(GetStr(t));
}

void GetPCChartOptions(PC_TChartOptRec& rec) {
  rec = Defs().chartOptions;
}
void SetPCChartOptions(const PC_TChartOptRec& rec) {
  Defs().chartOptions = rec;
}
std::string GetPCMenuName(int n) {
  plat::CheckRange(n, 1, 1);
  return Defs().menuName;
}
void GetPCIndicatorName(int indID, std::string& Name) {
  for (const auto& r : Defs().indicators)
    if (r.indID == indID) Name = r.indName;
}
std::string GetPCIndicatorName(int indID) {
  // Starts out empty, so an unknown id gives an empty string here, while the overload above leaves
  // the caller's text as it was.
  std::string name;
  GetPCIndicatorName(indID, name);
  return name;
}
// Appends to Names without clearing it; the caller supplies an empty list if it wants only this
// section.
void GetPCIndicatorNames(int section, std::vector<std::string>& Names) {
  for (const auto& r : Defs().indicators)
    if (r.sectID == section) Names.push_back(r.indName);
}
// The pointers lead into the definitions' own vector, so they must not be used after
// InitPCIndicators has refilled it.
void GetPCIndicatorRecs(int section, std::vector<const PC_TIndRec*>& Recs) {
  for (const auto& r : Defs().indicators)
    if (r.sectID == section) Recs.push_back(&r);
}
std::string GetPCProgCostAreaName(int n) {
  plat::CheckRange(n, 1, PC_NumCostCategories);
  const auto& names = Defs().costAreaNames;
  // The list is empty until InitPCDefinitions has run; a valid category then gives an empty name
  // instead of reading past the end.
  return static_cast<size_t>(n) <= names.size() ? names[static_cast<size_t>(n - 1)] : std::string();
}
std::string GetPCAreaName(int area) {
  return GetStr(kAreaTexts[Area(area) - 1]);
}
const char* GetPCAreaFileLabel(int area) {
  return kAreaLabels[Area(area) - 1];
}

// ---- Projection table

void ClearPCDataTable() {
  Table().FreeAll();
}
void FreeAllPCData() {
  Table().FreeAll();
}
bool CreatePCData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName) {
  Table().Make(p, FirstYear, FinalYear, FileName);
  return true;
}
void FreePCData(int p) {
  Table().Free(p);
}
void ClosePCData(int p) {
  Table().Close(p);
}
void ChangePCFinalYear(int p, int32_t FinalYear) {
  auto& d = PCData(p);
  d.finalYear = FinalYear;
  // The index is derived from both years and must follow the new one. The arrays have a fixed
  // size, so values stored for years past an earlier final year stay in place.
  d.finalYrIndex = GBYearCount(d.firstYear, FinalYear);
}
bool PCDataExists(int p) {
  return Table().Exists(p);
}
uint8_t PCCountProjections() {
  return Table().Count();
}
// True as well when no projection is open.
bool PCAllProjectionsValid() {
  const int n = PCCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!PCData(p).projectionValid) return false;
  return true;
}
TPCData& PCData(int p) {
  return Table().Get(p);
}

// ---- Field accessors

int32_t GetPCFirstYear(int p) {
  return PCData(p).firstYear;
}
void SetPCFirstYear(int p, int32_t v) {
  PCData(p).firstYear = v;
}
int32_t GetPCFinalYear(int p) {
  return PCData(p).finalYear;
}
// Stores the year alone; ChangePCFinalYear also brings finalYrIndex into step.
void SetPCFinalYear(int p, int32_t v) {
  PCData(p).finalYear = v;
}
void SetPCFinalYrIndex(int p, int32_t v) {
  PCData(p).finalYrIndex = v;
}
bool GetPCDataChanged(int p) {
  return PCData(p).dataChanged;
}
void SetPCDataChanged(int p, bool v) {
  PCData(p).dataChanged = v;
}
bool GetPCProjectionValid(int p) {
  return PCData(p).projectionValid;
}
void SetPCProjectionValid(int p, bool v) {
  PCData(p).projectionValid = v;
}
void SetPCFileName(int p, const std::string& name) {
  PCData(p).fileName = name;
}
uint8_t GetPCProgramArea(int p) {
  return PCData(p).programArea;
}
void SetPCProgramArea(int p, int a) {
  // The check precedes the narrowing: 257 cast to a byte first would pass as area 1.
  PCData(p).programArea = static_cast<uint8_t>(Area(a));
}
void GetPCProgramAreaName(int p, std::string& Name) {
  const int a = PCData(p).programArea;
  if (a >= 1 && a <= PC_NumAreas) Name = GetPCAreaName(a);
}

// The slot is not the year index: with first year 2020, slot 5 is 2025, while index 5 of the staff
// to be trained is 2024.
double GetPCDetailCostingArray(int p, int a, int row, int slot) {
  return PCData(p).PCDetailCostingArray(a, row, slot);
}
void SetPCDetailCostingArray(int p, int a, int row, int slot, double v) {
  PCData(p).PCDetailCostingArray(a, row, slot) = v;
}
float GetPCNumStaffToBeTrainedPerYr(int p, int a, int type, int t) {
  return PCData(p).numStaffToBeTrainedPerYr(a, type, t);
}
void SetPCNumStaffToBeTrainedPerYr(int p, int a, int type, int t, float v) {
  PCData(p).numStaffToBeTrainedPerYr(a, type, t) = v;
}
std::string GetPCTrainingTypeRec(int p, int a, int type) {
  return PCData(p).trainingTypeRec(a, type);
}
void SetPCTrainingTypeRec(int p, int a, int type, const std::string& name) {
  PCData(p).trainingTypeRec(a, type) = name;
}
uint8_t GetPCNumTrainingTypes(int p, int a) {
  return PCData(p).numTrainingTypes[a];
}
void SetPCNumTrainingTypes(int p, int a, int n) {
  // Only the count changes; names and parameters beyond it are kept. Zero is allowed.
  PCData(p).numTrainingTypes[a] = static_cast<uint8_t>(plat::CheckRange(n, 0, PC_MaxTypes));
}
float GetPCTrainingRec(int p, int a, int type, int k) {
  return PCData(p).trainingRec(a, type, k);
}
void SetPCTrainingRec(int p, int a, int type, int k, float v) {
  PCData(p).trainingRec(a, type, k) = v;
}
std::string GetPCCurricTypeRec(int p, int a, int type) {
  return PCData(p).curricTypeRec(a, type);
}
void SetPCCurricTypeRec(int p, int a, int type, const std::string& name) {
  PCData(p).curricTypeRec(a, type) = name;
}
uint8_t GetPCNumCurricTypes(int p, int a) {
  return PCData(p).numCurricTypes[a];
}
void SetPCNumCurricTypes(int p, int a, int n) {
  PCData(p).numCurricTypes[a] = static_cast<uint8_t>(plat::CheckRange(n, 0, PC_MaxTypes));
}
float GetPCCurricRec(int p, int a, int type, int k) {
  return PCData(p).curricRec(a, type, k);
}
void SetPCCurricRec(int p, int a, int type, int k, float v) {
  PCData(p).curricRec(a, type, k) = v;
}

void DeletePCTrainingType(int p, int a, int n) {
  auto& d = PCData(p);
  Area(a);
  DeleteType(d.trainingTypeRec, d.trainingRec, PC_NumTrainingParams, &d.numStaffToBeTrainedPerYr,
             d.numTrainingTypes[a], a, n);
}
void DeletePCCurricType(int p, int a, int n) {
  auto& d = PCData(p);
  Area(a);
  DeleteType(d.curricTypeRec, d.curricRec, PC_NumCurricParams, nullptr, d.numCurricTypes[a], a, n);
}

PC_TDisplayValues MakePCDisplayValues() {
  return PC_TDisplayValues(1, PC_DisplayRows, 1, 10, 1, PC_MaxYears, 0.0f);
}

void GetPCDetailCostingTable(int indicator, int first, int last, int area, PC_TDisplayValues& table) {
  // Cleared before the early return, so an unknown indicator or an empty projection range leaves
  // zeros and not the values of an earlier call.
  for (int r = 1; r <= PC_NumDetailRows; ++r)
    for (int p = 1; p <= 10; ++p)
      for (int t = 1; t <= PC_MaxYears; ++t) table(r, p, t) = 0.0f;
  if (indicator != 1 || first > last) return;
  // Projection 1 sets the years for every projection in the table, so that their columns cover the
  // same year indexes.
  const int f = GetOQFirstYrOXAIndex(1);
  const int l = GetOQFinalYrCostingIndex(1);
  for (int p = first; p <= last; ++p)
    for (int t = f + 1; t <= l; ++t) {
      // With first year 2020, t = 6 and slot 5 both mean 2025. Header rows take up a grid row too,
      // so grid row 7 shows detail row 6, and detail row 5, which would fall on header row 6, is
      // not shown.
      for (int r = 2; r <= PC_NumDetailRows; ++r)
        if (!IsPCHeaderRow(r))
          table(r, p, t) = static_cast<float>(GetPCDetailCostingArray(p, area, r - 1, t - 1));
      // A category's sum is known only when the next header is reached: at r = 6 the sum of rows 2
      // to 5 goes to row 1. The loop runs one step past the last row to close the category headed
      // by row 43; row 51 itself is not written. The sums add the rounded values in the table, so
      // the item rows must be filled first.
      int header = 1;
      float sum = 0.0f;
      for (int r = 2; r <= PC_NumDetailRows + 1; ++r) {
        if (r > PC_NumDetailRows || IsPCHeaderRow(r)) {
          table(header, p, t) = sum;
          sum = 0.0f;
          header = r;
        } else {
          sum += table(r, p, t);
        }
      }
    }
}
