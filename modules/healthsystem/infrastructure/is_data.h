#pragma once
// Infrastructure (module 20): per open projection, one facility record per facility type of the
// health-system core (how many facilities exist, are built, rehabilitated, equipped and run, and what they
// cost), the vehicle and communication-equipment inputs, and the seven yearly results per facility type.
// Record n describes the core's facility type n.
//
// The table of 10 data objects follows the projection slots. Every accessor range-checks the projection
// index (1..10) and its other indexes and raises plat::ERangeError outside them; asking for a slot without
// data raises plat::EError.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int IS_MaxFacilityTypes = 10;
constexpr int IS_MaxRegions = 100;
constexpr int IS_MaxYears = 101;
constexpr int IS_NumRehabCategories = 3;
constexpr int IS_NumEquipTypes = 6;
constexpr int IS_NumIndicators = 7;
constexpr int IS_NumSections = 2;
constexpr int IS_NumGrowthTypes = 3;
constexpr int IS_NumEquipKinds = 2;

using IS_TVehicleArray = plat::Array<int32_t>;    // [1..6]
using IS_TCommEquipArray = plat::Array<int32_t>;  // [1..6]
using IS_TResultArray = plat::Array2<double>;     // [year index 1..101][facility type 1..10]

struct IS_TFacilityRec {
  int8_t ID = -1;  // -1: a free record
  uint8_t locationLevel = 0;
  int32_t opCostPerc = 0;
  int32_t opCostAbsAmnt = 0;
  int32_t numFacilCountry = 0;
  int32_t desFacPopRatCountry = 0;
  int32_t desFacPopRatRegions = 0;
  double numFacilPerLocLevel = 0;
  plat::Array<int32_t> numFacilRegion{1, IS_MaxRegions, 0};
  plat::Array<int32_t> numFacilToRehab{1, IS_NumRehabCategories, 0};
  plat::Array<int32_t> rehabCost{1, IS_NumRehabCategories, 0};
  plat::Array<int32_t> popFacilBuiltPerYr{1, IS_MaxYears, 0};
  plat::Array<int32_t> facilBuiltPerYrCountry{1, IS_MaxYears, 0};
  plat::Array<int32_t> numFacilExPlans{1, IS_MaxYears, 0};
  plat::Array<int32_t> facilScaleUpExPlans{1, IS_MaxYears, 0};
  plat::Array<int32_t> facilScaleUpDistr{1, IS_MaxYears, 0};
  plat::Array2<int32_t> rehabSchedule{1, IS_NumRehabCategories, 1, IS_MaxYears, 0};
  plat::Array<int32_t> constructEquipCost{1, 2, 0};
  plat::Array2<int32_t> facilBuiltPerYrRegions{1, IS_MaxRegions, 1, IS_MaxYears, 0};
  plat::Array<int32_t> numVehicReq{1, IS_NumEquipTypes, 0};
  plat::Array<int32_t> numCommReq{1, IS_NumEquipTypes, 0};
};

struct IS_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  uint8_t rDec = 0;
  uint8_t extract = 0;
  std::string indName;
};

struct IS_TChartOptRec {
  uint8_t chartType = 0;
  uint8_t interval = 0;
  uint8_t dim = 2;
  uint8_t currProj = 1;
  int32_t region = 0;
  int32_t firstYr = 0;
  int32_t finalYr = -1;
  bool chartTable = false;
};

class TISData {
public:
  TISData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName);

  int32_t firstYear = 0;
  int32_t finalYear = 0;
  int32_t finalYrIndex = 0;
  bool dataChanged = false;
  bool projectionValid = false;
  std::string fileName;
  uint8_t facilityMethod = 1;
  uint8_t existPlanType = 1;
  bool usingAbsAmnts = false;
  plat::Array<IS_TFacilityRec> facilities{1, IS_MaxFacilityTypes};
  IS_TVehicleArray currNumVehicEquipment{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray vehicleUnitCost{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray vehicleWrkLife{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray driverSal{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray fuelConsume{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray avgKmDrivenYr{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray repairMaintPercCapitalCost{1, IS_NumEquipTypes, 0};
  IS_TVehicleArray numVehicReqOther{1, IS_NumEquipTypes, 0};
  plat::Array<std::string> vehicleNames{1, IS_NumEquipTypes};
  IS_TCommEquipArray currNumCommEquipment{1, IS_NumEquipTypes, 0};
  IS_TCommEquipArray commUnitCost{1, IS_NumEquipTypes, 0};
  IS_TCommEquipArray commWrkLife{1, IS_NumEquipTypes, 0};
  IS_TCommEquipArray opCostPercCapital{1, IS_NumEquipTypes, 0};
  IS_TCommEquipArray commRepairMaintPercCapitalCost{1, IS_NumEquipTypes, 0};
  plat::Array<std::string> commEquipNames{1, IS_NumEquipTypes};
  plat::Array<double> baselineRegionTot{1, IS_MaxRegions, 0.0};
  plat::Array2<int32_t> numFacilReqNormsCountry{1, IS_MaxFacilityTypes, 1, IS_MaxYears, 0};
  IS_TResultArray totNumFacilCountry{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray newFacilConstruct{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray numFacilRehab{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray newFacilConstructCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray newFacilEquipCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray currentFacilRehabCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  IS_TResultArray totFacilOpCost{1, IS_MaxYears, 1, IS_MaxFacilityTypes, 0.0};
  bool currEnteringAbsAmnts = false;
  plat::Array<std::vector<std::string>> ISEditorSources{1, 1};
};

// ---- Definitions (one copy for the program)
// The indicator table, the section names, the chart options and the two name tables (from the loaded
// dictionary).
void InitISDefinitions();
void InitISIndicators();
void InitISGrowthTypeNames();
void InitISEquipTypeNames();
void GetISChartOptions(IS_TChartOptRec& rec);
void SetISChartOptions(const IS_TChartOptRec& rec);
std::string GetISSectionName(int s);  // 1..2
// The name of the entry with that id; Name unchanged when none has it.
void GetISIndicatorName(int ID, std::string& Name);
std::string GetISIndicatorName(int ID);  // empty when none has it
void ListISIndicatorsOfSection(int s, std::vector<std::string>& Names);
void ListISIndicatorRecsOfSection(int s, std::vector<const IS_TIndRec*>& Recs);
uint8_t GetISIndicatorDecimals(int ID);  // 0 when none has it
std::string GetISGrowthTypeName(int k);  // 1..3
std::string GetISEquipTypeName(int k);   // 1..2

// ---- Projection table
void ClearISDataTable();
void FreeAllISData();
bool CreateISData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
void FreeISData(int p);
void CloseISData(int p);
void ChangeISFinalYear(int p, int32_t FinalYear);
bool ISDataExists(int p);
uint8_t ISCountProjections();
bool ISAllProjectionsValid();
TISData& ISData(int p);

// ---- Facility records (n = facility type 1..10)
// Frees record n: ID -1 and every value 0, but the vehicles and equipment it requires stay.
void ClearISFacilityRec(int p, int n);
void GetISFacilityRec(int p, int n, IS_TFacilityRec& rec);
void SetISFacilityRec(int p, int n, const IS_TFacilityRec& rec);
void SetISDefFacilityIDs(int p);
// Location levels 1, 1, 1, 2, 3 of records 1..5, only while the core uses its default facility types.
void SetISDefLocationLevels(int p);

// ---- Field accessors
#define IS_SCALAR_ACCESSORS(X)               \
  X(FirstYear, int32_t, firstYear)           \
  X(FinalYear, int32_t, finalYear)           \
  X(FinalYrIndex, int32_t, finalYrIndex)     \
  X(DataChanged, bool, dataChanged)          \
  X(ProjectionValid, bool, projectionValid)  \
  X(FacilityMethod, uint8_t, facilityMethod) \
  X(ExistPlanType, uint8_t, existPlanType)   \
  X(UsingAbsAmnts, bool, usingAbsAmnts)

#define IS_DECLARE_SCALAR(Name, Type, field) \
  Type GetIS##Name(int p);                   \
  void SetIS##Name(int p, Type value);
IS_SCALAR_ACCESSORS(IS_DECLARE_SCALAR)
#undef IS_DECLARE_SCALAR
void SetISFileName(int p, const std::string& name);
std::string GetISFileName(int p);
void SetISCurrEnteringAbsAmnts(int p, bool flag);

// Per-facility fields without an index.
#define IS_FACILITY_ACCESSORS(X)                       \
  X(FacilityID, int8_t, ID)                            \
  X(LocationLevel, uint8_t, locationLevel)             \
  X(OpCostPerc, int32_t, opCostPerc)                   \
  X(OpCostAbsAmnt, int32_t, opCostAbsAmnt)             \
  X(NumFacilCountry, int32_t, numFacilCountry)         \
  X(DesFacPopRatCountry, int32_t, desFacPopRatCountry) \
  X(DesFacPopRatRegions, int32_t, desFacPopRatRegions) \
  X(NumFacilPerLocLevel, double, numFacilPerLocLevel)
#define IS_DECLARE_FACILITY(Name, Type, field) \
  Type GetIS##Name(int p, int n);              \
  void SetIS##Name(int p, int n, Type value);
IS_FACILITY_ACCESSORS(IS_DECLARE_FACILITY)
#undef IS_DECLARE_FACILITY

// Per-facility arrays with one index (region, category, year index, k, vehicle or equipment type).
#define IS_FACILITY_ARRAY_ACCESSORS(X)              \
  X(NumFacilRegion, numFacilRegion)                 \
  X(NumFacilToRehab, numFacilToRehab)               \
  X(RehabCost, rehabCost)                           \
  X(PopFacilBuiltPerYr, popFacilBuiltPerYr)         \
  X(FacilBuiltPerYrCountry, facilBuiltPerYrCountry) \
  X(NumFacilExPlans, numFacilExPlans)               \
  X(FacilScaleUpExPlans, facilScaleUpExPlans)       \
  X(FacilScaleUpDistr, facilScaleUpDistr)           \
  X(ConstructEquipCost, constructEquipCost)         \
  X(NumVehicReq, numVehicReq)                       \
  X(NumCommReq, numCommReq)
#define IS_DECLARE_FACILITY_ARRAY(Name, field) \
  int32_t GetIS##Name(int p, int n, int i);    \
  void SetIS##Name(int p, int n, int i, int32_t value);
IS_FACILITY_ARRAY_ACCESSORS(IS_DECLARE_FACILITY_ARRAY)
#undef IS_DECLARE_FACILITY_ARRAY

int32_t GetISRehabSchedule(int p, int n, int c, int t);
void SetISRehabSchedule(int p, int n, int c, int t, int32_t value);
int32_t GetISFacilBuiltPerYrRegions(int p, int n, int r, int t);
void SetISFacilBuiltPerYrRegions(int p, int n, int r, int t, int32_t value);

// Vehicle and communication equipment, k = type 1..6.
#define IS_EQUIP_ACCESSORS(X)                               \
  X(CurrNumVehicEquipment, currNumVehicEquipment)           \
  X(VehicleUnitCost, vehicleUnitCost)                       \
  X(VehicleWrkLife, vehicleWrkLife)                         \
  X(DriverSal, driverSal)                                   \
  X(FuelConsume, fuelConsume)                               \
  X(AvgKmDrivenYr, avgKmDrivenYr)                           \
  X(RepairMaintPercCapitalCost, repairMaintPercCapitalCost) \
  X(NumVehicReqOther, numVehicReqOther)                     \
  X(CurrNumCommEquipment, currNumCommEquipment)             \
  X(CommUnitCost, commUnitCost)                             \
  X(CommWrkLife, commWrkLife)                               \
  X(OpCostPercCapital, opCostPercCapital)                   \
  X(CommRepairMaintPercCapitalCost, commRepairMaintPercCapitalCost)
#define IS_DECLARE_EQUIP(Name, field) \
  int32_t GetIS##Name(int p, int k);  \
  void SetIS##Name(int p, int k, int32_t value);
IS_EQUIP_ACCESSORS(IS_DECLARE_EQUIP)
#undef IS_DECLARE_EQUIP
std::string GetISVehicleName(int p, int k);
void SetISVehicleName(int p, int k, const std::string& name);
std::string GetISCommEquipName(int p, int k);
void SetISCommEquipName(int p, int k, const std::string& name);

int32_t GetISNumFacilReqNormsCountry(int p, int n, int t);
void SetISNumFacilReqNormsCountry(int p, int n, int t, int32_t value);
double GetISBaselineRegionTot(int p, int f);
void SetISBaselineRegionTot(int p, int f, double value);

// The seven results, n = facility type 1..10, t = year index 1..101.
#define IS_RESULT_ACCESSORS(X)                    \
  X(TotNumFacilCountry, totNumFacilCountry)       \
  X(NewFacilConstruct, newFacilConstruct)         \
  X(NumFacilRehab, numFacilRehab)                 \
  X(NewFacilConstructCost, newFacilConstructCost) \
  X(NewFacilEquipCost, newFacilEquipCost)         \
  X(CurrentFacilRehabCost, currentFacilRehabCost) \
  X(TotFacilOpCost, totFacilOpCost)
#define IS_DECLARE_RESULT(Name, field)     \
  double GetIS##Name(int p, int n, int t); \
  void SetIS##Name(int p, int n, int t, double value);
IS_RESULT_ACCESSORS(IS_DECLARE_RESULT)
#undef IS_DECLARE_RESULT

void GetISEditorSources(int p, int e, std::vector<std::string>& lines);
void SetISEditorSources(int p, int e, const std::vector<std::string>& lines);

// ---- Links to the demography
bool IS_QMAllProjectionsValid();
// The total population of projection p in year index t (both sexes, all ages, all areas).
double IS_GetQMTotalPop(int p, int t);
