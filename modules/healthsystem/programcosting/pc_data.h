#pragma once
// Program costing (module 22): the costing of the activities of one program area of a projection. Per
// open projection and per program area 1..8: a detail costing of 50 cost lines by year slot, the training
// types (their names, 80 cost parameters and the staff to be trained by year) and the curriculum types
// (names and 50 cost parameters). The editors work the training and curriculum costs out into four of
// the cost lines; the display shows the detail costing by cost category.
//
// Year slots: slot y of the detail costing holds calendar year firstYear + y, one ahead of the ordinary
// year index t (calendar year firstYear + t - 1). The staff to be trained use the ordinary index.
//
// Every accessor range-checks its indexes (projection 1..10, area 1..8, ...) and raises plat::ERangeError
// outside them; asking for a slot without data raises plat::EError.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int PC_NumAreas = 8;
constexpr int PC_NumDetailRows = 50;
constexpr int PC_MaxYears = 101;
constexpr int PC_MaxTypes = 50;
constexpr int PC_NumTrainingParams = 80;
// The training parameters that keep the staff types chosen on the training and training-of-trainers sheets
// (the core's staff-type id, 0 for none): no sheet uses them for a cost, and the file keeps all 80.
constexpr int PC_TrainedStaffParam = 41;
constexpr int PC_TrainersStaffParam = 42;
constexpr int PC_NumCurricParams = 50;
constexpr int PC_NumCostCategories = 10;
// Rows of the display table (rows 1..50 are used: the grid rows of the detail sheet).
constexpr int PC_DisplayRows = 60;

// The header rows of the cost categories after the first; row 1 heads the first category.
inline constexpr int PC_HeaderRows[] = {6, 12, 18, 27, 31, 35, 39, 43};
// True for the nine header rows of the detail grid (1, 6, 12, ..., 43).
bool IsPCHeaderRow(int gridRow);

struct PC_TChartOptRec {
  uint8_t chartType = 0;
  uint8_t interval = 0;
  uint8_t dim = 2;
  uint8_t currProj = 1;
  uint8_t region = 0;
  int32_t firstYr = 0;
  int32_t finalYr = -1;
  bool chartTable = false;
};

struct PC_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  uint8_t rDec = 0;
  uint8_t extract = 0;
  std::string indName;
};

class TPCData {
public:
  TPCData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
  bool operator==(const TPCData&) const = default;

  int32_t firstYear = 0;
  int32_t finalYear = 0;
  int32_t finalYrIndex = 0;
  uint8_t programArea = 1;
  bool dataChanged = false;
  bool projectionValid = false;
  std::string fileName;
  plat::Array3<double> PCDetailCostingArray{1, PC_NumAreas, 1, PC_NumDetailRows, 1, PC_MaxYears, 0.0};
  plat::Array3<float> numStaffToBeTrainedPerYr{1, PC_NumAreas, 1, PC_MaxTypes, 1, PC_MaxYears, 0.0f};
  plat::Array2<std::string> trainingTypeRec{1, PC_NumAreas, 1, PC_MaxTypes};
  plat::Array<uint8_t> numTrainingTypes{1, PC_NumAreas, 0};
  plat::Array3<float> trainingRec{1, PC_NumAreas, 1, PC_MaxTypes, 1, PC_NumTrainingParams, 0.0f};
  plat::Array2<std::string> curricTypeRec{1, PC_NumAreas, 1, PC_MaxTypes};
  plat::Array3<float> curricRec{1, PC_NumAreas, 1, PC_MaxTypes, 1, PC_NumCurricParams, 0.0f};
  plat::Array<uint8_t> numCurricTypes{1, PC_NumAreas, 0};
};

// ---- Definitions (one copy for the program, texts from the loaded dictionary)
void InitPCDefinitions();
void InitPCIndicators();
void GetPCChartOptions(PC_TChartOptRec& rec);
void SetPCChartOptions(const PC_TChartOptRec& rec);
std::string GetPCMenuName(int n);  // 1..1
// The name of the indicator with that id; Name unchanged when none has it.
void GetPCIndicatorName(int indID, std::string& Name);
std::string GetPCIndicatorName(int indID);
void GetPCIndicatorNames(int section, std::vector<std::string>& Names);
void GetPCIndicatorRecs(int section, std::vector<const PC_TIndRec*>& Recs);
std::string GetPCProgCostAreaName(int n);  // cost category 1..10
// The user-interface name and the data-file label of program area 1..8.
std::string GetPCAreaName(int area);
const char* GetPCAreaFileLabel(int area);

// ---- Projection table
void ClearPCDataTable();
void FreeAllPCData();
bool CreatePCData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
void FreePCData(int p);
void ClosePCData(int p);
void ChangePCFinalYear(int p, int32_t FinalYear);
bool PCDataExists(int p);
uint8_t PCCountProjections();
bool PCAllProjectionsValid();
TPCData& PCData(int p);

// ---- Field accessors
int32_t GetPCFirstYear(int p);
void SetPCFirstYear(int p, int32_t v);
int32_t GetPCFinalYear(int p);
void SetPCFinalYear(int p, int32_t v);
void SetPCFinalYrIndex(int p, int32_t v);
bool GetPCDataChanged(int p);
void SetPCDataChanged(int p, bool v);
bool GetPCProjectionValid(int p);
void SetPCProjectionValid(int p, bool v);
void SetPCFileName(int p, const std::string& name);
uint8_t GetPCProgramArea(int p);
void SetPCProgramArea(int p, int a);
// The user-interface name of the object's program area; Name unchanged for an area outside 1..8.
void GetPCProgramAreaName(int p, std::string& Name);

double GetPCDetailCostingArray(int p, int a, int row, int slot);
void SetPCDetailCostingArray(int p, int a, int row, int slot, double v);
float GetPCNumStaffToBeTrainedPerYr(int p, int a, int type, int t);
void SetPCNumStaffToBeTrainedPerYr(int p, int a, int type, int t, float v);
std::string GetPCTrainingTypeRec(int p, int a, int type);
void SetPCTrainingTypeRec(int p, int a, int type, const std::string& name);
uint8_t GetPCNumTrainingTypes(int p, int a);
void SetPCNumTrainingTypes(int p, int a, int n);
float GetPCTrainingRec(int p, int a, int type, int k);
void SetPCTrainingRec(int p, int a, int type, int k, float v);
std::string GetPCCurricTypeRec(int p, int a, int type);
void SetPCCurricTypeRec(int p, int a, int type, const std::string& name);
uint8_t GetPCNumCurricTypes(int p, int a);
void SetPCNumCurricTypes(int p, int a, int n);
float GetPCCurricRec(int p, int a, int type, int k);
void SetPCCurricRec(int p, int a, int type, int k, float v);

// Remove type n (1..count) of area a: the later types move up one place, the last entry is cleared and
// the count drops by one.
void DeletePCTrainingType(int p, int a, int n);
void DeletePCCurricType(int p, int a, int n);

// The display table: [row 1..60, projection 1..10, year index 1..101].
using PC_TDisplayValues = plat::Array3<float>;
PC_TDisplayValues MakePCDisplayValues();
// Fills rows 1..50 of the table for projections first..last: the item rows from the detail costing of
// `area` (grid row r shows detail row r - 1, year index t shows slot t - 1), the header rows with the sum of
// their category, for the years after the first year of analysis through the final costing year of
// projection 1. Rows 1..50 are zero elsewhere; rows 51..60 are left as they are.
void GetPCDetailCostingTable(int indicator, int first, int last, int area, PC_TDisplayValues& table);
