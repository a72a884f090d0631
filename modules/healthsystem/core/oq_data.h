#pragma once
// The health-system core (module 16): the health system that the costing modules work on. Per open
// projection: the years of the health-system analysis, regions with their districts, population shares and
// regional populations, facility types, staff types, the average household size by year, the program area
// the user works on and, per intervention slot 1..75 of the intervention list, its program area and its
// delivery channels 1..12.
//
// The table of 10 data objects follows the projection slots. Every accessor range-checks the projection
// index (1..10) and its other indexes and raises plat::ERangeError outside them; asking for a slot without
// data raises plat::EError. IDs of facility, staff and region entries are 8-bit signed (-1 = free entry);
// the ID accessors carry them as a byte, so -1 reads as 255.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int OQ_NumInterventions = 75;
constexpr int OQ_NumDelivChannels = 12;
constexpr int OQ_MaxFacilityTypes = 10;
constexpr int OQ_MaxRegions = 100;
constexpr int OQ_MaxMedStaffTypes = 30;
constexpr int OQ_NumProgramAreas = 8;
constexpr int OQ_NumDefMedStaffTypes = 12;
constexpr int OQ_NumDefFacilityTypes = 5;
constexpr int OQ_NumGeneralAreas = 5;
constexpr int OQ_MaxYears = 101;

struct OQ_TChartOptRec {
  uint8_t chartType = 0;
  uint8_t interval = 0;
  uint8_t dim = 2;
  uint8_t currProj = 1;
  int32_t firstYr = 0;
  int32_t finalYr = -1;
  bool chartTable = false;
};

struct OQ_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  uint8_t rDec = 0;
  uint8_t extract = 0;
  std::string indName;
};

struct OQ_TFacilityRec {
  int8_t ID = -1;
  std::string name;
};

struct OQ_TMedStaffRec {
  int8_t ID = -1;
  std::string name;
};

struct OQ_TRegionRec {
  int8_t ID = -1;
  int32_t numDistricts = 0;
  std::string name;
  plat::Array<double> percOfTotPop{1, 2, 0.0};           // first (1) and final (2) year of analysis
  plat::Array<int32_t> regionalPops{1, OQ_MaxYears, 0};  // by year index
  bool selected = false;
};

// An intervention's program area 1..8 and its delivery-channel mapping (non-zero = given through it).
struct OQ_TIntervRec {
  uint8_t programArea = 1;
  plat::Array<uint8_t> delivChan{1, OQ_NumDelivChannels, 0};
};

class TOQData {
public:
  TOQData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName);

  int32_t firstYear = 0;
  int32_t finalYear = 0;
  int32_t finalYrIndex = 0;
  bool dataChanged = false;
  bool projectionValid = false;
  bool enteredOXAConfig = false;
  std::string fileName;
  uint8_t firstYrOXAIndex = 1;
  uint8_t finalYrCostingIndex = 0;
  uint8_t finalYrHealthSysIndex = 0;
  uint8_t numFacilityTypes = 0;
  uint8_t numRegions = 0;
  uint8_t numMedStaffTypes = 0;
  uint8_t programArea = 1;
  bool usingDefMedStaffTypes = true;
  bool usingDefaultFacilTypes = true;
  bool analysisByCountry = true;
  plat::Array<double> avgHouseholdSize{1, OQ_MaxYears, 0.0};
  plat::Array<OQ_TIntervRec> intervRecords{1, OQ_NumInterventions};
  plat::Array<OQ_TFacilityRec> facilities{1, OQ_MaxFacilityTypes};
  plat::Array<OQ_TRegionRec> regions{1, OQ_MaxRegions};
  plat::Array<OQ_TMedStaffRec> medStaff{1, OQ_MaxMedStaffTypes};
  // Source notes of the infrastructure editor (editor 1), one line per entry.
  plat::Array<std::vector<std::string>> ISEditorSources{1, 1};
};

// ---- Definitions (one copy for the program)
// The indicator entry, the chart options and the four name tables (from the loaded dictionary).
void InitOQDefinitions();
void InitOQIndicators();
// After a language change: the program areas, general areas and default staff and facility types are named
// in the language now loaded, both those made from now on and those of every open projection that uses the
// default types.
void TakeOQLanguage();
void GetOQChartOptions(OQ_TChartOptRec& rec);
void SetOQChartOptions(const OQ_TChartOptRec& rec);
// The name of the indicator entry with that id; Name unchanged when none has it.
void GetOQIndicatorName(int ID, std::string& Name);
void GetOQIndicatorNames(int SectID, std::vector<std::string>& Names);
void GetOQIndicatorRecs(int SectID, std::vector<const OQ_TIndRec*>& Recs);
std::string GetOQProgramAreaName(int area);      // 1..8
std::string GetOQDefMedStaffTypeName(int type);  // 1..12
std::string GetOQDefFacilityTypeName(int type);  // 1..5
std::string GetOQGeneralAreaName(int area);      // 1..5

// ---- Projection table
void ClearOQDataTable();
void FreeAllOQData();
bool CreateOQData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
void FreeOQData(int p);
void CloseOQData(int p);
// Sets the final year and its index, and brings the analysis indexes back within the new final index so
// that the costing modules never run past the projection.
void ChangeOQFinalYear(int p, int32_t FinalYear);
bool OQDataExists(int p);
uint8_t OQCountProjections();
bool OQAllProjectionsValid();
TOQData& OQData(int p);

void SetOQDefMedStaffTypes(int p);
void SetOQDefFacilityTypes(int p);
void ClearOQMedStaffRec(int p, int n);
void ClearOQFacilityRec(int p, int n);
void ClearOQRegionRec(int p, int n);
// The first entry whose ID (as a byte) equals ID; 0 when none.
uint8_t FindOQMedStaffIndex(int p, uint8_t ID);
uint8_t FindOQRegionIndex(int p, uint8_t ID);
uint8_t FindOQFacilityIndex(int p, uint8_t ID);
// Reads "OQ/DelivChanMappingDB.csv" of the program folder into slot p's delivery channels. Without an
// intervention list in slot p no intervention can be looked up: every channel stays off. A missing table
// raises plat::EInOutError, a malformed number plat::EConvertError, a value out of range
// plat::ERangeError.
void ReadOQDelivChanMapping(int p);

// ---- Field accessors
#define OQ_SCALAR_ACCESSORS(X)                             \
  X(FirstYear, int32_t, firstYear)                         \
  X(FinalYear, int32_t, finalYear)                         \
  X(FinalYrIndex, int32_t, finalYrIndex)                   \
  X(DataChanged, bool, dataChanged)                        \
  X(ProjectionValid, bool, projectionValid)                \
  X(EnteredOXAConfig, bool, enteredOXAConfig)              \
  X(FirstYrOXAIndex, uint8_t, firstYrOXAIndex)             \
  X(FinalYrCostingIndex, uint8_t, finalYrCostingIndex)     \
  X(FinalYrHealthSysIndex, uint8_t, finalYrHealthSysIndex) \
  X(NumMedStaffTypes, uint8_t, numMedStaffTypes)           \
  X(UsingDefMedStaffTypes, bool, usingDefMedStaffTypes)    \
  X(AnalysisByCountry, bool, analysisByCountry)            \
  X(NumRegions, uint8_t, numRegions)                       \
  X(NumFacilityTypes, uint8_t, numFacilityTypes)           \
  X(UsingDefaultFacilTypes, bool, usingDefaultFacilTypes)  \
  X(ProgramArea, uint8_t, programArea)

#define OQ_DECLARE_SCALAR(Name, Type, field) \
  Type GetOQ##Name(int p);                   \
  void SetOQ##Name(int p, Type value);
OQ_SCALAR_ACCESSORS(OQ_DECLARE_SCALAR)
#undef OQ_DECLARE_SCALAR

void SetOQFileName(int p, const std::string& name);
std::string GetOQFileName(int p);

void GetOQMedStaffRec(int p, int n, OQ_TMedStaffRec& rec);
void SetOQMedStaffRec(int p, int n, const OQ_TMedStaffRec& rec);
uint8_t GetOQMedStaffID(int p, int n);
void SetOQMedStaffID(int p, int n, uint8_t ID);
std::string GetOQMedStaffTypeName(int p, int n);
void SetOQMedStaffTypeName(int p, int n, const std::string& name);

void GetOQRegionRec(int p, int r, OQ_TRegionRec& rec);
void SetOQRegionRec(int p, int r, const OQ_TRegionRec& rec);
uint8_t GetOQRegionID(int p, int r);
void SetOQRegionID(int p, int r, uint8_t ID);
std::string GetOQRegionName(int p, int r);
void SetOQRegionName(int p, int r, const std::string& name);
double GetOQRegionPopPerc(int p, int r, int k);
void SetOQRegionPopPerc(int p, int r, int k, double value);
int32_t GetOQNumDistricts(int p, int r);
void SetOQNumDistricts(int p, int r, int32_t value);
bool GetOQRegionSelected(int p, int r);
void SetOQRegionSelected(int p, int r, bool value);
int32_t GetOQRegionalPopulation(int p, int r, int t);
void SetOQRegionalPopulation(int p, int r, int t, int32_t value);

uint8_t GetOQIntervProgArea(int p, int slot);
void SetOQIntervProgArea(int p, int slot, uint8_t area);
uint8_t GetOQIVDelivChan(int p, int slot, int channel);
void SetOQIVDelivChan(int p, int slot, int channel, uint8_t value);

void GetOQFacilityRec(int p, int n, OQ_TFacilityRec& rec);
void SetOQFacilityRec(int p, int n, const OQ_TFacilityRec& rec);
uint8_t GetOQFacilityID(int p, int n);
void SetOQFacilityID(int p, int n, uint8_t ID);
std::string GetOQFacilityTypeName(int p, int n);
void SetOQFacilityTypeName(int p, int n, const std::string& name);

double GetOQAvgHouseholdSize(int p, int t);
void SetOQAvgHouseholdSize(int p, int t, double value);
void GetOQISEditorSources(int p, int editor, std::vector<std::string>& lines);
void SetOQISEditorSources(int p, int editor, const std::vector<std::string>& lines);

// The heading of a table's column of the base year (the first year of the analysis): "Current" and the
// year, so that it reads as one year among the ones beside it.
std::string OQCurrentYearCaption(int year);
