/*
 * Holds the health-system core's data per projection slot, plus one set of definitions shared by
 * all projections: default names, chart options and a single indicator record. The definitions are
 * filled from the numbered texts of the loaded language and copied by name into a projection when
 * its default staff or facility types are set. Every projection accessor goes through OQData(p),
 * so the slot has to be created with CreateOQData first. The delivery-channel mapping also needs
 * the projection's intervention list, because its rows are stored by the slot which that list
 * gives an intervention.
 */
#include "modules/healthsystem/core/oq_data.h"

#include <algorithm>
#include <array>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// Built on the first call rather than at program start, so other static objects can use it
// whatever the order of initialisation.
TProjectionSlots<TOQData>& Table() {
  static TProjectionSlots<TOQData> table("health-system core data");
  return table;
}

// Shared by all projections. The name arrays have one element more than there are names, so that
// types and areas are indexed from 1; element 0 stays unused.
struct TOQDefinitions {
  OQ_TChartOptRec chartOptions;
  OQ_TIndRec indicator;
  std::string displayMenuName;
  std::array<std::string, OQ_NumProgramAreas + 1> programAreas;
  std::array<std::string, OQ_NumDefMedStaffTypes + 1> staffTypes;
  std::array<std::string, OQ_NumDefFacilityTypes + 1> facilityTypes;
  std::array<std::string, OQ_NumGeneralAreas + 1> generalAreas;
};

TOQDefinitions& Defs() {
  static TOQDefinitions defs;
  return defs;
}

// N counts the unused element 0, so the highest number allowed is N - 1: with five facility types
// the array has six elements and n may run from 1 to 5.
template <size_t N>
const std::string& NameOf(const std::array<std::string, N>& names, int n) {
  return names[static_cast<size_t>(plat::CheckRange(n, 1, static_cast<int>(N) - 1))];
}

int32_t FieldToInt(const std::string& s) {
  // Text that is no number and a number beyond 32 bits end in the same EConvertError; the range is
  // tested before the cast, which would otherwise change the value silently.
  const auto v = plat::TryParseInt(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw plat::EConvertError("'" + s + "' is not a valid integer value");
  return static_cast<int32_t>(*v);
}

}  // namespace

TOQData::TOQData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName)
    : firstYear(FirstYear), finalYear(FinalYear), fileName(FileName) {
  finalYrIndex = GBYearCount(firstYear, finalYear);
  // The analysis indexes are bytes; a projection holds at most 101 years.
  finalYrCostingIndex = static_cast<uint8_t>(std::clamp(finalYrIndex, 0, 255));
  // Both analysis indexes start at the last year of the projection; from then on they are separate
  // fields and may differ.
  finalYrHealthSysIndex = finalYrCostingIndex;
}

// ---- Definitions

void InitOQIndicators() {
  // Resets only the menu name and the extract value; the indicator's IDs and name keep what they
  // held.
  Defs().displayMenuName.clear();
  Defs().indicator.extract = 0;
}

namespace {

// The names the program gives by default, in the language loaded.
void FillOQNameTables() {
  // The position in each table is the type or area number less one: staff type 12 takes
  // kStaff[11], text 4300. The loops run to the OQ_Num constants, so a constant that grows needs a
  // further entry here, or the loop reads past the table.
  static const int kAreas[] = {2950, 2951, 2063, 2952, 2953, 2954, 2955, 2956};
  static const int kStaff[] = {2833, 2654, 2653, 2650, 2651, 2652, 2834, 2657, 2837, 2835, 2836, 4300};
  static const int kFacilities[] = {2376, 2851, 2379, 2380, 2852};
  static const int kGeneral[] = {2335, 2760, 3338, 3339, 3340};
  TOQDefinitions& d = Defs();
  for (int i = 1; i <= OQ_NumProgramAreas; ++i)
    d.programAreas[static_cast<size_t>(i)] = GetStr(kAreas[i - 1]);
  for (int i = 1; i <= OQ_NumDefMedStaffTypes; ++i)
    d.staffTypes[static_cast<size_t>(i)] = GetStr(kStaff[i - 1]);
  for (int i = 1; i <= OQ_NumDefFacilityTypes; ++i)
    d.facilityTypes[static_cast<size_t>(i)] = GetStr(kFacilities[i - 1]);
  for (int i = 1; i <= OQ_NumGeneralAreas; ++i)
    d.generalAreas[static_cast<size_t>(i)] = GetStr(kGeneral[i - 1]);
}

}  // namespace

void InitOQDefinitions() {
  InitOQIndicators();
  Defs().chartOptions = OQ_TChartOptRec{};
  FillOQNameTables();
}

// To be called after the new language is loaded. The shared tables are refilled first because the
// projections' names are then copied from them.
void TakeOQLanguage() {
  FillOQNameTables();
  // A projection that uses the default staff or facility types holds them as the program named them, not
  // as the planner did.
  for (int p = 1; p <= GB_MaxProjections; ++p) {
    if (!OQDataExists(p)) continue;
    // The smaller of the two counts bounds the loop, since a projection may hold fewer or more
    // types than the defaults. The ID test leaves alone a record that no longer sits in its
    // default place: if record 3 holds ID 4, its name is kept.
    if (GetOQUsingDefMedStaffTypes(p))
      for (int n = 1; n <= std::min<int>(GetOQNumMedStaffTypes(p), OQ_NumDefMedStaffTypes); ++n)
        if (GetOQMedStaffID(p, n) == n) SetOQMedStaffTypeName(p, n, GetOQDefMedStaffTypeName(n));
    if (GetOQUsingDefaultFacilTypes(p))
      for (int n = 1; n <= std::min<int>(GetOQNumFacilityTypes(p), OQ_NumDefFacilityTypes); ++n)
        if (GetOQFacilityID(p, n) == n) SetOQFacilityTypeName(p, n, GetOQDefFacilityTypeName(n));
  }
}

void GetOQChartOptions(OQ_TChartOptRec& rec) {
  rec = Defs().chartOptions;
}
void SetOQChartOptions(const OQ_TChartOptRec& rec) {
  Defs().chartOptions = rec;
}

// Name is left untouched when the ID does not match, so the caller should set it beforehand to
// notice a miss.
void GetOQIndicatorName(int ID, std::string& Name) {
  if (Defs().indicator.indID == ID) Name = Defs().indicator.indName;
}

void GetOQIndicatorNames(int SectID, std::vector<std::string>& Names) {
  if (Defs().indicator.sectID == SectID) Names.push_back(Defs().indicator.indName);
}

// Appends to Recs without clearing it. The pointer leads to the shared definition itself, not a
// copy, so later changes to the indicator show through it.
void GetOQIndicatorRecs(int SectID, std::vector<const OQ_TIndRec*>& Recs) {
  if (Defs().indicator.sectID == SectID) Recs.push_back(&Defs().indicator);
}

std::string GetOQProgramAreaName(int area) {
  return NameOf(Defs().programAreas, area);
}
std::string GetOQDefMedStaffTypeName(int type) {
  return NameOf(Defs().staffTypes, type);
}
std::string GetOQDefFacilityTypeName(int type) {
  return NameOf(Defs().facilityTypes, type);
}
std::string GetOQGeneralAreaName(int area) {
  return NameOf(Defs().generalAreas, area);
}

// ---- Projection table

void ClearOQDataTable() {
  Table().FreeAll();
}
void FreeAllOQData() {
  Table().FreeAll();
}
bool CreateOQData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName) {
  Table().Make(p, FirstYear, FinalYear, FileName);
  return true;
}
void FreeOQData(int p) {
  Table().Free(p);
}
void CloseOQData(int p) {
  Table().Close(p);
}
bool OQDataExists(int p) {
  return Table().Exists(p);
}
uint8_t OQCountProjections() {
  return Table().Count();
}
// True when there are no projections. Slots 1 to the count are read, which relies on the
// projections filling the slots from 1 without gaps.
bool OQAllProjectionsValid() {
  const int n = OQCountProjections();
  for (int p = 1; p <= n; ++p)
    if (!OQData(p).projectionValid) return false;
  return true;
}
// Gives the slot's own object, so writes through the reference change the projection; do not keep
// it beyond FreeOQData or FreeAllOQData.
TOQData& OQData(int p) {
  return Table().Get(p);
}

// Indexes are only ever lowered. If the year count falls from 21 to 11, an index of 21 becomes 11
// and one of 5 stays; lengthening the projection again leaves them at 11 and 5. The limit is at
// least 1, so an empty year range does not push an index to 0.
void ChangeOQFinalYear(int p, int32_t FinalYear) {
  TOQData& d = OQData(p);
  d.finalYear = FinalYear;
  d.finalYrIndex = GBYearCount(d.firstYear, d.finalYear);
  const int last = std::clamp(d.finalYrIndex, 1, 255);
  auto clampIndex = [last](uint8_t& index) { index = static_cast<uint8_t>(std::min<int>(index, last)); };
  clampIndex(d.firstYrOXAIndex);
  clampIndex(d.finalYrCostingIndex);
  clampIndex(d.finalYrHealthSysIndex);
}

// Overwrites just the ID and name of the default records and sets the count. Their other fields
// and any records after them keep their contents, so clear those first where a fresh start is
// wanted.
void SetOQDefMedStaffTypes(int p) {
  TOQData& d = OQData(p);
  for (int n = 1; n <= OQ_NumDefMedStaffTypes; ++n) {
    d.medStaff[n].ID = static_cast<int8_t>(n);
    d.medStaff[n].name = GetOQDefMedStaffTypeName(n);
  }
  d.numMedStaffTypes = OQ_NumDefMedStaffTypes;
}

void SetOQDefFacilityTypes(int p) {
  TOQData& d = OQData(p);
  for (int n = 1; n <= OQ_NumDefFacilityTypes; ++n) {
    d.facilities[n].ID = static_cast<int8_t>(n);
    d.facilities[n].name = GetOQDefFacilityTypeName(n);
  }
  d.numFacilityTypes = OQ_NumDefFacilityTypes;
}

// Puts back a default-built record; the number of staff types is not lowered and later records do
// not move up.
void ClearOQMedStaffRec(int p, int n) {
  OQData(p).medStaff[n] = OQ_TMedStaffRec{};
}
void ClearOQFacilityRec(int p, int n) {
  OQData(p).facilities[n] = OQ_TFacilityRec{};
}
void ClearOQRegionRec(int p, int n) {
  OQData(p).regions[n] = OQ_TRegionRec{};
}

namespace {
// Returns the first match, or 0 when there is none. The whole table is searched, not just the
// types in use, so the ID that a cleared record carries finds the first such record. IDs are
// stored signed and compared as bytes: 200 is held as -56 and cast back to 200.
template <typename Rec>
uint8_t FindByID(const plat::Array<Rec>& recs, int high, uint8_t ID) {
  for (int n = 1; n <= high; ++n)
    if (static_cast<uint8_t>(recs[n].ID) == ID) return static_cast<uint8_t>(n);
  return 0;
}
}  // namespace

uint8_t FindOQMedStaffIndex(int p, uint8_t ID) {
  return FindByID(OQData(p).medStaff, OQ_MaxMedStaffTypes, ID);
}
uint8_t FindOQRegionIndex(int p, uint8_t ID) {
  return FindByID(OQData(p).regions, OQ_MaxRegions, ID);
}
uint8_t FindOQFacilityIndex(int p, uint8_t ID) {
  return FindByID(OQData(p).facilities, OQ_MaxFacilityTypes, ID);
}

void ReadOQDelivChanMapping(int p) {
  TOQData& d = OQData(p);
  // The mapping is looked up through the projection's intervention list; a projection that names the
  // core without the list leaves every channel off rather than reading through an empty slot.
  if (!IVDataExists(p)) return;
  plat::TextReader f(plat::ResolvePath("OQ/DelivChanMappingDB.csv", GetAppPath()));
  for (int i = 0; i < 11 && !f.Eof(); ++i) f.Readln();
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    if (TrimShortStr(line).empty()) continue;
    // A field that is empty or not a number raises an error here, and rows stored from earlier
    // lines remain in place.
    const int id = plat::CheckRange(FieldToInt(GetDelimitedField(line, ',', 1)), 0, 255);
    // Declared anew for each line, so no line can inherit the slot found for the one before.
    TIVRecord rec;
    GetIVRecByMstID(p, id, rec);
    // An intervention without a slot in this projection's list is passed over.
    if (rec.SlotID == 0) continue;
    for (int c = 1; c <= OQ_NumDelivChannels; ++c) {
      // Field 1 is the intervention's master ID, so channel 1 is in field 2, channel 2 in field 3
      // and so on. The range check comes before the narrowing to a byte.
      const int v = plat::CheckRange(FieldToInt(GetDelimitedField(line, ',', c + 1)), 0, 255);
      d.intervRecords[rec.SlotID].delivChan[c] = static_cast<uint8_t>(v);
    }
  }
}

// ---- Field accessors

#define OQ_DEFINE_SCALAR(Name, Type, field) \
  Type GetOQ##Name(int p) {                 \
    return OQData(p).field;                 \
  }                                         \
  void SetOQ##Name(int p, Type value) {     \
    OQData(p).field = value;                \
  }
// Writes a getter and a setter for each scalar named in OQ_SCALAR_ACCESSORS, so a field added to
// that list gets both without further code here.
OQ_SCALAR_ACCESSORS(OQ_DEFINE_SCALAR)
#undef OQ_DEFINE_SCALAR

void SetOQFileName(int p, const std::string& name) {
  OQData(p).fileName = name;
}
std::string GetOQFileName(int p) {
  return OQData(p).fileName;
}

void GetOQMedStaffRec(int p, int n, OQ_TMedStaffRec& rec) {
  rec = OQData(p).medStaff[n];
}
void SetOQMedStaffRec(int p, int n, const OQ_TMedStaffRec& rec) {
  OQData(p).medStaff[n] = rec;
}
uint8_t GetOQMedStaffID(int p, int n) {
  return static_cast<uint8_t>(OQData(p).medStaff[n].ID);
}
void SetOQMedStaffID(int p, int n, uint8_t ID) {
  OQData(p).medStaff[n].ID = static_cast<int8_t>(ID);
}
std::string GetOQMedStaffTypeName(int p, int n) {
  return OQData(p).medStaff[n].name;
}
void SetOQMedStaffTypeName(int p, int n, const std::string& name) {
  OQData(p).medStaff[n].name = name;
}

// Regions are addressed by position, not ID; a caller with an ID gets the position from
// FindOQRegionIndex and must test for 0.
void GetOQRegionRec(int p, int r, OQ_TRegionRec& rec) {
  rec = OQData(p).regions[r];
}
void SetOQRegionRec(int p, int r, const OQ_TRegionRec& rec) {
  OQData(p).regions[r] = rec;
}
uint8_t GetOQRegionID(int p, int r) {
  return static_cast<uint8_t>(OQData(p).regions[r].ID);
}
void SetOQRegionID(int p, int r, uint8_t ID) {
  OQData(p).regions[r].ID = static_cast<int8_t>(ID);
}
std::string GetOQRegionName(int p, int r) {
  return OQData(p).regions[r].name;
}
void SetOQRegionName(int p, int r, const std::string& name) {
  OQData(p).regions[r].name = name;
}
double GetOQRegionPopPerc(int p, int r, int k) {
  return OQData(p).regions[r].percOfTotPop[k];
}
void SetOQRegionPopPerc(int p, int r, int k, double value) {
  OQData(p).regions[r].percOfTotPop[k] = value;
}
int32_t GetOQNumDistricts(int p, int r) {
  return OQData(p).regions[r].numDistricts;
}
void SetOQNumDistricts(int p, int r, int32_t value) {
  OQData(p).regions[r].numDistricts = value;
}
bool GetOQRegionSelected(int p, int r) {
  return OQData(p).regions[r].selected;
}
void SetOQRegionSelected(int p, int r, bool value) {
  OQData(p).regions[r].selected = value;
}
int32_t GetOQRegionalPopulation(int p, int r, int t) {
  return OQData(p).regions[r].regionalPops[t];
}
void SetOQRegionalPopulation(int p, int r, int t, int32_t value) {
  OQData(p).regions[r].regionalPops[t] = value;
}

uint8_t GetOQIntervProgArea(int p, int slot) {
  return OQData(p).intervRecords[slot].programArea;
}
void SetOQIntervProgArea(int p, int slot, uint8_t area) {
  OQData(p).intervRecords[slot].programArea = area;
}
// The slot is the intervention's SlotID in the projection's intervention list, as used by
// ReadOQDelivChanMapping, not its master ID.
uint8_t GetOQIVDelivChan(int p, int slot, int channel) {
  return OQData(p).intervRecords[slot].delivChan[channel];
}
void SetOQIVDelivChan(int p, int slot, int channel, uint8_t value) {
  OQData(p).intervRecords[slot].delivChan[channel] = value;
}

void GetOQFacilityRec(int p, int n, OQ_TFacilityRec& rec) {
  rec = OQData(p).facilities[n];
}
void SetOQFacilityRec(int p, int n, const OQ_TFacilityRec& rec) {
  OQData(p).facilities[n] = rec;
}
uint8_t GetOQFacilityID(int p, int n) {
  return static_cast<uint8_t>(OQData(p).facilities[n].ID);
}
void SetOQFacilityID(int p, int n, uint8_t ID) {
  OQData(p).facilities[n].ID = static_cast<int8_t>(ID);
}
std::string GetOQFacilityTypeName(int p, int n) {
  return OQData(p).facilities[n].name;
}
void SetOQFacilityTypeName(int p, int n, const std::string& name) {
  OQData(p).facilities[n].name = name;
}

double GetOQAvgHouseholdSize(int p, int t) {
  return OQData(p).avgHouseholdSize[t];
}
void SetOQAvgHouseholdSize(int p, int t, double value) {
  OQData(p).avgHouseholdSize[t] = value;
}
// Replaces whatever lines held with a copy, so editing them has no effect until
// SetOQISEditorSources stores them.
void GetOQISEditorSources(int p, int editor, std::vector<std::string>& lines) {
  lines = OQData(p).ISEditorSources[editor];
}
void SetOQISEditorSources(int p, int editor, const std::vector<std::string>& lines) {
  OQData(p).ISEditorSources[editor] = lines;
}

// For 2030 this gives text 1283 of the loaded language followed by " (2030)".
std::string OQCurrentYearCaption(int year) {
  return GetStr(1283) + " (" + std::to_string(year) + ")";
}
