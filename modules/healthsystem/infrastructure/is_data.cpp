/*
 * Keeps the infrastructure inputs and results of the open projections in a slot table, and one set
 * of indicator records, names and chart options shared by the whole program. Callers reach a
 * projection's data through ISData or the get and set functions, most of which are generated by
 * macros from the lists in the header. A projection needs CreateISData before any of them is used
 * on it, and the names are empty until the Init functions have copied them from the loaded
 * dictionary. The setters store plain values: marking data as changed or results as out of date is
 * left to the caller.
 */
#include "modules/healthsystem/infrastructure/is_data.h"

#include <array>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "platform/core/errors.h"

namespace {

// Built on the first call, so it does not depend on the order in which the program's other static
// objects are constructed.
TProjectionSlots<TISData>& Table() {
  static TProjectionSlots<TISData> table("infrastructure data");
  return table;
}

// The arrays have one element more than they have entries, so that the numbers counted from 1
// serve directly as indexes.
struct TISDefinitions {
  IS_TChartOptRec chartOptions;
  std::array<IS_TIndRec, IS_NumIndicators + 1> indicators;  // [0] unused
  std::array<std::string, IS_NumSections + 1> sections;
  std::array<std::string, IS_NumGrowthTypes + 1> growthTypes;
  std::array<std::string, IS_NumEquipKinds + 1> equipTypes;
};

TISDefinitions& Defs() {
  static TISDefinitions defs;
  return defs;
}

// N includes the unused element 0, so the highest number accepted is N - 1: the section array has
// 3 elements and takes 1..2. Zero is refused instead of answering the empty element.
template <size_t N>
const std::string& NameOf(const std::array<std::string, N>& names, int n) {
  return names[static_cast<size_t>(plat::CheckRange(n, 1, static_cast<int>(N) - 1))];
}

// Compares the stored ids instead of indexing by ID, so an unknown ID gives null and no range
// error. Callers have to test for null.
const IS_TIndRec* FindIndicator(int ID) {
  for (int i = 1; i <= IS_NumIndicators; ++i)
    if (Defs().indicators[static_cast<size_t>(i)].indID == ID)
      return &Defs().indicators[static_cast<size_t>(i)];
  return nullptr;
}

// A reference into the projection's own object: writing through it changes the stored data at
// once, and it must not be kept after that projection is freed.
IS_TFacilityRec& Facility(int p, int n) {
  return ISData(p).facilities[n];
}

}  // namespace

// Fills in the starting inputs of a new projection. Only equipment types 1 and 2 get values; types
// 3..6 stay at 0 with empty names, and members not named here keep the defaults of their
// declarations.
TISData::TISData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName)
    : firstYear(FirstYear), finalYear(FinalYear), fileName(FileName) {
  finalYrIndex = GBYearCount(firstYear, finalYear);
  // The parameters are generic because the same helper fills both the number arrays and the name
  // arrays.
  auto two = [](auto& a, auto v1, auto v2) {
    a[1] = v1;
    a[2] = v2;
  };
  two(currNumVehicEquipment, 20, 20);
  two(vehicleUnitCost, 30000, 20000);
  two(vehicleWrkLife, 7, 7);
  two(driverSal, 200, 250);
  two(fuelConsume, 20, 15);
  two(avgKmDrivenYr, 1000, 1000);
  two(repairMaintPercCapitalCost, 10, 10);
  two(numVehicReqOther, 0, 20);
  two(vehicleNames, std::string("Ambulance"), std::string("Ambulance2"));
  two(currNumCommEquipment, 30, 20);
  two(commUnitCost, 1000, 500);
  two(commWrkLife, 7, 7);
  two(opCostPercCapital, 10, 10);
  two(commRepairMaintPercCapitalCost, 10, 10);
  two(commEquipNames, std::string("Two-way radio"), std::string("Radio for ambulance"));
  // Facility type 4 starts out requiring one vehicle and one communication unit of type 1,
  // facility type 3 one of each of type 2. ClearISFacilityRec keeps these two arrays.
  facilities[4].numVehicReq[1] = 1;
  facilities[4].numCommReq[1] = 1;
  facilities[3].numVehicReq[2] = 1;
  facilities[3].numCommReq[2] = 1;
}

// ---- Definitions

void InitISIndicators() {
  TISDefinitions& d = Defs();
  d.sections[1] = GetStr(3058);
  d.sections[2] = GetStr(3059);
  // In indicator order: element i - 1 is the dictionary number of indicator i, so the fourth
  // entry, 3061, names indicator 4. A new indicator needs its entry at the matching place.
  static const int kNames[IS_NumIndicators] = {2374, 3060, 2848, 3061, 3062, 3063, 3064};
  for (int i = 1; i <= IS_NumIndicators; ++i) {
    IS_TIndRec& r = d.indicators[static_cast<size_t>(i)];
    r.indID = static_cast<uint8_t>(i);
    // Indicators 1..3 belong to section 1 and 4..7 to section 2.
    r.sectID = i <= 3 ? 1 : 2;
    r.rDec = 0;
    r.extract = 0;
    r.indName = GetStr(kNames[i - 1]);
  }
}

void InitISGrowthTypeNames() {
  // k = 1..3 reads the dictionary entries 2823..2825, which therefore have to stay consecutive.
  for (int k = 1; k <= IS_NumGrowthTypes; ++k) Defs().growthTypes[static_cast<size_t>(k)] = GetStr(2822 + k);
}

void InitISEquipTypeNames() {
  Defs().equipTypes[1] = GetStr(2982);
  Defs().equipTypes[2] = GetStr(2983);
}

// Also puts the chart options back to their defaults. To renew only the texts, call the separate
// Init functions, which leave the chart options alone.
void InitISDefinitions() {
  InitISIndicators();
  Defs().chartOptions = IS_TChartOptRec{};
  InitISGrowthTypeNames();
  InitISEquipTypeNames();
}

void GetISChartOptions(IS_TChartOptRec& rec) {
  rec = Defs().chartOptions;
}
void SetISChartOptions(const IS_TChartOptRec& rec) {
  Defs().chartOptions = rec;
}
std::string GetISSectionName(int s) {
  return NameOf(Defs().sections, s);
}
void GetISIndicatorName(int ID, std::string& Name) {
  if (const IS_TIndRec* r = FindIndicator(ID)) Name = r->indName;
}
std::string GetISIndicatorName(int ID) {
  std::string name;
  GetISIndicatorName(ID, name);
  return name;
}
// Appends without clearing Names: calls for sections 1 and 2 on the same list leave 3 and then 7
// names in it.
void ListISIndicatorsOfSection(int s, std::vector<std::string>& Names) {
  std::vector<const IS_TIndRec*> recs;
  ListISIndicatorRecsOfSection(s, recs);
  for (const IS_TIndRec* r : recs) Names.push_back(r->indName);
}
// Appends pointers into the shared table in ascending indicator order. They stay usable while the
// program runs, but what they point at changes when InitISIndicators runs again.
void ListISIndicatorRecsOfSection(int s, std::vector<const IS_TIndRec*>& Recs) {
  plat::CheckRange(s, 1, IS_NumSections);
  for (int i = 1; i <= IS_NumIndicators; ++i)
    if (Defs().indicators[static_cast<size_t>(i)].sectID == s)
      Recs.push_back(&Defs().indicators[static_cast<size_t>(i)]);
}
uint8_t GetISIndicatorDecimals(int ID) {
  const IS_TIndRec* r = FindIndicator(ID);
  return r ? r->rDec : 0;
}
std::string GetISGrowthTypeName(int k) {
  return NameOf(Defs().growthTypes, k);
}
std::string GetISEquipTypeName(int k) {
  return NameOf(Defs().equipTypes, k);
}

// ---- Projection table

void ClearISDataTable() {
  Table().FreeAll();
}
void FreeAllISData() {
  Table().FreeAll();
}
bool CreateISData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName) {
  Table().Make(p, FirstYear, FinalYear, FileName);
  return true;
}
void FreeISData(int p) {
  Table().Free(p);
}
void CloseISData(int p) {
  Table().Close(p);
}
// Keeps the final year and its index in step, which SetISFinalYear alone does not. The yearly
// arrays have a fixed length of 101, so nothing is resized and entries beyond a shortened period
// stay stored.
void ChangeISFinalYear(int p, int32_t FinalYear) {
  TISData& d = ISData(p);
  d.finalYear = FinalYear;
  d.finalYrIndex = GBYearCount(d.firstYear, FinalYear);
}
bool ISDataExists(int p) {
  return Table().Exists(p);
}
uint8_t ISCountProjections() {
  return Table().Count();
}
// Relies on the open projections filling the slots from 1 without gaps, since ISData raises an
// error for an empty slot. With no projection open the answer is true.
bool ISAllProjectionsValid() {
  const int n = ISCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!ISData(p).projectionValid) return false;
  return true;
}
TISData& ISData(int p) {
  return Table().Get(p);
}

// ---- Facility records

void ClearISFacilityRec(int p, int n) {
  // Starts from a default record and carries over only what must survive, so a field added to the
  // record later is cleared without a change here.
  IS_TFacilityRec& f = Facility(p, n);
  IS_TFacilityRec fresh;
  fresh.numVehicReq = f.numVehicReq;
  fresh.numCommReq = f.numCommReq;
  f = std::move(fresh);
}
void GetISFacilityRec(int p, int n, IS_TFacilityRec& rec) {
  // Copies the whole record, including the region table of 100 x 101 numbers. For a single value
  // the field accessors are much cheaper.
  rec = Facility(p, n);
}
void SetISFacilityRec(int p, int n, const IS_TFacilityRec& rec) {
  Facility(p, n) = rec;
}
void SetISDefFacilityIDs(int p) {
  for (int n = 1; n <= 5; ++n) Facility(p, n).ID = static_cast<int8_t>(n);
}
void SetISDefLocationLevels(int p) {
  if (!GetOQUsingDefaultFacilTypes(p)) return;
  static const uint8_t kLevels[5] = {1, 1, 1, 2, 3};
  for (int n = 1; n <= 5; ++n) Facility(p, n).locationLevel = kLevels[n - 1];
}

// ---- Field accessors

#define IS_DEFINE_SCALAR(Name, Type, field) \
  Type GetIS##Name(int p) {                 \
    return ISData(p).field;                 \
  }                                         \
  void SetIS##Name(int p, Type value) {     \
    ISData(p).field = value;                \
  }
// Each list entry becomes one pair: X(FacilityMethod, uint8_t, facilityMethod) gives
// GetISFacilityMethod and SetISFacilityMethod. The header declares from the same list, so a new
// scalar field needs only a new entry there.
IS_SCALAR_ACCESSORS(IS_DEFINE_SCALAR)
#undef IS_DEFINE_SCALAR

void SetISFileName(int p, const std::string& name) {
  ISData(p).fileName = name;
}
std::string GetISFileName(int p) {
  return ISData(p).fileName;
}
void SetISCurrEnteringAbsAmnts(int p, bool flag) {
  ISData(p).currEnteringAbsAmnts = flag;
}

#define IS_DEFINE_FACILITY(Name, Type, field)  \
  Type GetIS##Name(int p, int n) {             \
    return Facility(p, n).field;               \
  }                                            \
  void SetIS##Name(int p, int n, Type value) { \
    Facility(p, n).field = value;              \
  }
IS_FACILITY_ACCESSORS(IS_DEFINE_FACILITY)
#undef IS_DEFINE_FACILITY

#define IS_DEFINE_FACILITY_ARRAY(Name, field)            \
  int32_t GetIS##Name(int p, int n, int i) {             \
    return Facility(p, n).field[i];                      \
  }                                                      \
  void SetIS##Name(int p, int n, int i, int32_t value) { \
    Facility(p, n).field[i] = value;                     \
  }
IS_FACILITY_ARRAY_ACCESSORS(IS_DEFINE_FACILITY_ARRAY)
#undef IS_DEFINE_FACILITY_ARRAY

int32_t GetISRehabSchedule(int p, int n, int c, int t) {
  // The category comes first and the year index second, in the order of the array's declaration.
  return Facility(p, n).rehabSchedule(c, t);
}
void SetISRehabSchedule(int p, int n, int c, int t, int32_t value) {
  Facility(p, n).rehabSchedule(c, t) = value;
}
int32_t GetISFacilBuiltPerYrRegions(int p, int n, int r, int t) {
  return Facility(p, n).facilBuiltPerYrRegions(r, t);
}
void SetISFacilBuiltPerYrRegions(int p, int n, int r, int t, int32_t value) {
  Facility(p, n).facilBuiltPerYrRegions(r, t) = value;
}

#define IS_DEFINE_EQUIP(Name, field)              \
  int32_t GetIS##Name(int p, int k) {             \
    return ISData(p).field[k];                    \
  }                                               \
  void SetIS##Name(int p, int k, int32_t value) { \
    ISData(p).field[k] = value;                   \
  }
IS_EQUIP_ACCESSORS(IS_DEFINE_EQUIP)
#undef IS_DEFINE_EQUIP

std::string GetISVehicleName(int p, int k) {
  return ISData(p).vehicleNames[k];
}
void SetISVehicleName(int p, int k, const std::string& name) {
  ISData(p).vehicleNames[k] = name;
}
std::string GetISCommEquipName(int p, int k) {
  return ISData(p).commEquipNames[k];
}
void SetISCommEquipName(int p, int k, const std::string& name) {
  ISData(p).commEquipNames[k] = name;
}

int32_t GetISNumFacilReqNormsCountry(int p, int n, int t) {
  return ISData(p).numFacilReqNormsCountry(n, t);
}
void SetISNumFacilReqNormsCountry(int p, int n, int t, int32_t value) {
  ISData(p).numFacilReqNormsCountry(n, t) = value;
}
double GetISBaselineRegionTot(int p, int f) {
  return ISData(p).baselineRegionTot[f];
}
void SetISBaselineRegionTot(int p, int f, double value) {
  ISData(p).baselineRegionTot[f] = value;
}

// The table is stored year first while the accessors take the facility type first:
// GetISTotNumFacilCountry(p, 4, 7) reads totNumFacilCountry(7, 4). Both are integers, so the
// compiler does not notice a swap, and the range check catches it only when the year index exceeds
// 10.
#define IS_DEFINE_RESULT(Name, field)                   \
  double GetIS##Name(int p, int n, int t) {             \
    return ISData(p).field(t, n);                       \
  }                                                     \
  void SetIS##Name(int p, int n, int t, double value) { \
    ISData(p).field(t, n) = value;                      \
  }
IS_RESULT_ACCESSORS(IS_DEFINE_RESULT)
#undef IS_DEFINE_RESULT

void GetISEditorSources(int p, int e, std::vector<std::string>& lines) {
  // The array has the single index 1, so any other e is out of range.
  lines = ISData(p).ISEditorSources[e];
}
void SetISEditorSources(int p, int e, const std::vector<std::string>& lines) {
  ISData(p).ISEditorSources[e] = lines;
}

// ---- Links to the demography

bool IS_QMAllProjectionsValid() {
  return OQQMAllProjectionsValid();
}
double IS_GetQMTotalPop(int p, int t) {
  return GetOQQMTotalPop(p, t);
}
