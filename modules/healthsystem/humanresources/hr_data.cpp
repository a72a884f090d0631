/*
 * Holds the human-resources data in three function-local statics: a table of THRData objects by
 * projection slot, one set of definitions shared by the program, and the replaceable demography
 * links. Functions that take a projection number reach its object through HRData, so the slot must
 * have been filled by CreateHRData first. The definitions are empty until InitHRDefs has run, and
 * the default staff setters copy names out of them, so InitHRDefs has to come before those
 * setters. InstallHRStaffCompanion hands the health-system core the operations with which it keeps
 * the staff records in step with its own staff types.
 */
#include "modules/healthsystem/humanresources/hr_data.h"

#include <array>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_companions.h"
#include "modules/healthsystem/core/oq_data.h"
#include "platform/core/errors.h"

namespace {

// Built on first use, so no other static object can reach the table before it exists. Defs and
// Links follow the same pattern.
TProjectionSlots<THRData>& Table() {
  static TProjectionSlots<THRData> table("human-resources data");
  return table;
}

// The management staff names stay in English whatever the language.
const char* const kDefManageNames[HR_MaxAdminEntries] = {"Administrative Manager",
                                                         "Personnel Officer",
                                                         "Private Secretary",
                                                         "Stenography Secretary",
                                                         "Typists",
                                                         "District Director",
                                                         "Medical Superintendent",
                                                         "Health Service Administrator",
                                                         "Director",
                                                         "Director General",
                                                         "Regional Director",
                                                         "Human Resources Manager"};

// The arrays are one element longer than their count so that ids, which start at 1, index them
// directly; element 0 stays unused.
struct THRDefinitions {
  HR_TChartOptRec chartOptions;
  std::array<HR_TIndRec, HR_NumIndicators + 1> indicators;  // [0] unused
  std::array<std::string, HR_NumSections + 1> sections;
  std::array<std::string, HR_NumDefFacAdmin + 1> facAdminNames;
  std::array<std::string, HR_MaxAdminEntries + 1> manageNames;
  std::array<std::string, HR_NumDivisions + 1> divisionNames;
  std::array<std::string, HR_NumCompensations + 1> compensationNames;
};

THRDefinitions& Defs() {
  static THRDefinitions defs;
  return defs;
}

// N is deduced from the array and includes the unused element 0, so the valid range is 1..N-1:
// sections has 6 elements and accepts 1..5. Index 0 raises the range error instead of returning
// the empty name.
template <size_t N>
const std::string& NameOf(const std::array<std::string, N>& names, int n) {
  return names[static_cast<size_t>(plat::CheckRange(n, 1, static_cast<int>(N) - 1))];
}

// Returns a pointer into the shared table, or nullptr for an unknown id; callers have to handle
// the nullptr.
const HR_TIndRec* FindIndicator(int ID) {
  for (int i = 1; i <= HR_NumIndicators; ++i)
    if (Defs().indicators[static_cast<size_t>(i)].indID == ID)
      return &Defs().indicators[static_cast<size_t>(i)];
  return nullptr;
}

HR_TDemogLinks& Links() {
  static HR_TDemogLinks links;
  return links;
}

// Record ids are stored in 8 bits. Without the check an id of 200 would be stored as -56; here it
// raises the range error.
int8_t CheckedID(int ID) {
  return static_cast<int8_t>(plat::CheckRange(ID, -128, 127));
}

}  // namespace

THRData::THRData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName)
    : firstYear(FirstYear), finalYear(FinalYear), fileName(FileName) {
  finalYrIndex = GBYearCount(firstYear, finalYear);
}

// Adds the heap storage of the arrays to the size of the object itself. The element sizes are
// written out as 4 for int32_t and 8 for double, so changing an array's element type means
// changing its factor here, and a new array has to be added by hand.
size_t THRData::Bytes() const {
  size_t n = sizeof(THRData) + medStaff.Size() * sizeof(HR_TMedStaffRec);
  for (int k = 1; k <= HR_MaxStaffTypes; ++k) {
    const HR_TMedStaffRec& r = medStaff[k];
    n += r.popNormsScaleUpRegions.Bytes() +
         (r.desStaffPopRatioRegions.Size() + r.numStaffTypesPerRegion.Size() +
          r.popNormsScaleUpCountry.Size()) *
             sizeof(double);
  }
  for (const auto* a : {&numStaffToBeTrained, &totInservTrainCostsTrainTypesVsYrs}) n += a->Size() * 4;
  // Each of these ten arrays holds 30 x 101 values of 4 bytes, which is 12,120 bytes.
  for (const auto* a :
       {&popNormsAddHRNeededCountry, &popNormsAddHRNeededAdjAttrCountry, &facStndsScaleUpCountry,
        &facStndsAddHRNeededCountry, &facStndsAddHRNeededAdjAttrCountry, &currProjSalaries,
        &staffLevCurrAttrRates, &staffLevAftMeasures, &redInAddStaffNeeded, &privSectHRHProject})
    n += a->Size() * 4;
  for (const auto* a : {&avgSalaryAfterAdjust, &totSalaryAfterAdjust, &addStaffNeededAftMeasure})
    n += a->Size() * 4;
  // The arrays by region report 0 until a value other than 0 is stored; once allocated, each takes
  // 100 x 30 x 101 x 4 = 1,212,000 bytes.
  for (const auto* a :
       {&popNormsAddHRNeededRegions, &popNormsAddHRNeededAdjAttrRegions, &facStndsScaleUpRegions,
        &facStndsAddHRNeededRegions, &facStndsAddHRNeededAdjAttrRegions})
    n += a->Bytes();
  n += totInservTrainCostsStaffVsYrs.Size() * 8 + (totalCompensation.Size() + additCompensation.Size()) * 8;
  return n;
}

// ---- Slots

void InitHRDataSlots() {
  Table().FreeAll();
}
bool CreateHRData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName) {
  Table().Make(p, FirstYear, FinalYear, FileName);
  return true;
}
void FreeHRData(int p) {
  Table().Free(p);
}
void CloseHRData(int p) {
  Table().Close(p);
}
void FreeAllHRData() {
  Table().FreeAll();
}
bool HRDataExists(int p) {
  return Table().Exists(p);
}
uint8_t GetNumHRData() {
  return Table().Count();
}
// Relies on the open projections filling slots 1..count without a gap, because HRData raises an
// error for a slot without data. With no projection open the answer is true.
bool AllHRProjectionsValid() {
  const int n = GetNumHRData();
  for (int p = 1; p <= n; ++p)
    if (!HRData(p).projectionValid) return false;
  return true;
}
// Keeps finalYrIndex in step with the year. The year arrays have fixed bounds of 101, so nothing
// is reallocated, and projectionValid stays as it was.
void SetHRFinalYear(int p, int32_t year) {
  THRData& d = HRData(p);
  d.finalYear = year;
  d.finalYrIndex = GBYearCount(d.firstYear, year);
}
THRData& HRData(int p) {
  return Table().Get(p);
}
HR_TMedStaffRec& HRStaff(int p, int n) {
  return HRData(p).medStaff[n];
}

// ---- Whole records

void ClearHRMedStaffRec(int p, int n) {
  // Fields are reset one by one because assigning a fresh record would also wipe the values that
  // must stay. A field added to HR_TMedStaffRec is therefore kept by this function unless it is
  // reset here too.
  HR_TMedStaffRec& r = HRStaff(p, n);
  // The bonuses, the regional desired ratios and the scale-up paths stay: the core moves records around
  // with these operations and the paths belong to the staff type's place.
  r.ID = -1;
  r.annRealSalaryIncr = 0;
  r.desStaffPopRatioCountry = 0;
  r.currAttrPerYear = 0;
  r.annSalary = 0;
  r.annBenefits = 0;
  r.annBenefitsAdjustment = 0;
  r.numStaffTypesPerCountry = 0;
  r.trainCostAsPercSalary = 0;
  r.numSchools = 0;
  r.annCurrGradCapacity = 0;
  r.lengthOfTraining = 0;
  r.dropOutRate = 0;
  r.percJoinPublicSector = 0;
  r.avgAnnCostPerStudent = 0;
  r.avgRevenPerStudent = 0;
  r.annCostPerStudent = 0;
  // The arrays are grouped by element type, since one loop over pointers can only deduce a single
  // type: double here, int32_t in the loop further down.
  for (auto* a :
       {&r.percSalaryIncrease, &r.expectReductAttrition, &r.targAttritionRate, &r.percStaffReceivIncrease})
    a->Fill(0.0);
  r.annAddAmntSalary.Fill(0);
  r.numStaffTypesPerRegion.Fill(0);
  r.numStaffTypesPerFacility.Fill(0);
  for (auto* a : {&r.currGradCapacityByInst, &r.percJoinPublicSectorByInst, &r.lengthOfTrainingByInst,
                  &r.avgCostPerStudentByInst, &r.avgRevPerStudentByInst, &r.costPerStudentByInst})
    a->Fill(0);
  r.dropOutRateByInst.Fill(0.0);
  r.institutionNames.Fill(std::string());
}
void SetHRMedStaffRec(int p, int n, const HR_TMedStaffRec& rec) {
  HRStaff(p, n) = rec;
}
void GetHRMedStaffRec(int p, int n, HR_TMedStaffRec& rec) {
  rec = HRStaff(p, n);
}
// Writes the ids only; the other fields, and the records above the default count, keep their
// contents.
void SetHRDefMedStaffIDs(int p) {
  for (int n = 1; n <= OQ_NumDefMedStaffTypes; ++n) HRStaff(p, n).ID = static_cast<int8_t>(n);
}

void InstallHRStaffCompanion() {
  OQ_TCompanionLinks links;
  links.Clear = ClearHRMedStaffRec;
  // Copies the whole record, including the bonuses and scale-up paths that Clear leaves alone. The
  // source keeps its contents until it is cleared separately.
  links.Move = [](int p, int from, int to) {
    HR_TMedStaffRec rec;
    GetHRMedStaffRec(p, from, rec);
    SetHRMedStaffRec(p, to, rec);
  };
  // Replaces place n with a fresh record, so unlike Clear it also zeroes the bonuses and paths.
  // The id is checked before the record is written, so an id out of range leaves place n
  // unchanged.
  links.Add = [](int p, int n, int ID) {
    HR_TMedStaffRec rec;
    rec.ID = CheckedID(ID);
    SetHRMedStaffRec(p, n, rec);
  };
  links.SetDefaultIDs = SetHRDefMedStaffIDs;
  SetOQStaffCompanion(std::move(links));
}

void ClearHRFacAdminStaffRec(int p, int a) {
  HRData(p).facAdminStaff[a] = HR_TFacAdminStaffRec{};
}
// A cleared entry gets id -1, whereas a new THRData starts its management entries at id 0. Test
// for an id of 1..12 to find entries in use.
void ClearHRManageStaffRec(int p, int a) {
  HRData(p).HRManageStaff[a] = HR_THRManageStaffRec{};
}
void GetHRFacAdminStaffRec(int p, int a, HR_TFacAdminStaffRec& rec) {
  rec = HRData(p).facAdminStaff[a];
}
void SetHRFacAdminStaffRec(int p, int a, const HR_TFacAdminStaffRec& rec) {
  HRData(p).facAdminStaff[a] = rec;
}
void GetHRManageStaffRec(int p, int a, HR_THRManageStaffRec& rec) {
  rec = HRData(p).HRManageStaff[a];
}
void SetHRManageStaffRec(int p, int a, const HR_THRManageStaffRec& rec) {
  HRData(p).HRManageStaff[a] = rec;
}
// Searches all 12 places, not just the number in use, so looking for -1 finds the first cleared
// entry. The result 0 is not a valid index and must be tested before use.
int FindHRFacAdminStaffID(int p, int ID) {
  for (int a = 1; a <= HR_MaxAdminEntries; ++a)
    if (HRData(p).facAdminStaff[a].ID == ID) return a;
  return 0;
}
int FindHRManageStaffID(int p, int ID) {
  for (int a = 1; a <= HR_MaxAdminEntries; ++a)
    if (HRData(p).HRManageStaff[a].ID == ID) return a;
  return 0;
}
// Overwrites entries 1..6 and sets the count to 6; entries 7..12 are not cleared.
void SetHRDefFacAdminStaff(int p) {
  THRData& d = HRData(p);
  for (int a = 1; a <= HR_NumDefFacAdmin; ++a)
    d.facAdminStaff[a] = {static_cast<int8_t>(a), GetHRDefFacAdminStaffName(a)};
  d.numFacAdminStaffTypes = HR_NumDefFacAdmin;
}
void SetHRDefManageStaff(int p) {
  THRData& d = HRData(p);
  for (int a = 1; a <= HR_MaxAdminEntries; ++a)
    d.HRManageStaff[a] = {static_cast<int8_t>(a), GetHRDefManageStaffName(a)};
  d.numHRManageStaffTypes = HR_MaxAdminEntries;
}

// ---- Scalars

#define HR_DEFINE_SCALAR(Name, Type, field) \
  Type GetHR##Name(int p) {                 \
    return HRData(p).field;                 \
  }                                         \
  void SetHR##Name(int p, Type value) {     \
    HRData(p).field = value;                \
  }
// Expands the same list that declares the accessors in the header, so a scalar added there gets
// both its declaration and its definition. The final year is not in the list because its setter
// also has to update the year index.
HR_SCALAR_ACCESSORS(HR_DEFINE_SCALAR)
#undef HR_DEFINE_SCALAR

int32_t GetHRFinalYear(int p) {
  return HRData(p).finalYear;
}
// Sets the index alone; the next SetHRFinalYear derives it again from the years and overwrites
// this value.
void SetHRFinalYrIndex(int p, int32_t value) {
  HRData(p).finalYrIndex = value;
}
void SetHRFileName(int p, const std::string& name) {
  HRData(p).fileName = name;
}
std::string GetHRFileName(int p) {
  return HRData(p).fileName;
}

// ---- Definitions

void InitHRIndTable() {
  // The two tables run in parallel: position i - 1 describes indicator i. Indicator 13, for
  // example, takes string 2966 and section 4. Reordering one table without the other would put
  // names under the wrong section.
  static const int kNames[HR_NumIndicators] = {3041, 3040, 3051, 3052, 2419, 2420, 2396,
                                               2664, 2665, 2666, 2667, 2668, 2966, 2965};
  static const int kSects[HR_NumIndicators] = {1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5};
  static const int kSectNames[HR_NumSections] = {3042, 3043, 2357, 2724, 2590};
  THRDefinitions& d = Defs();
  for (int i = 1; i <= HR_NumIndicators; ++i) {
    HR_TIndRec& r = d.indicators[static_cast<size_t>(i)];
    r.indID = static_cast<uint8_t>(i);
    r.sectID = static_cast<uint8_t>(kSects[i - 1]);
    r.rDec = 0;
    r.extract = 0;
    r.indName = GetStr(kNames[i - 1]);
  }
  for (int s = 1; s <= HR_NumSections; ++s) d.sections[static_cast<size_t>(s)] = GetStr(kSectNames[s - 1]);
}

// The fields dim and chartTable are not touched, so a later call leaves them as they stand.
void SetHRChartOptDefaults() {
  HR_TChartOptRec& o = Defs().chartOptions;
  o.chartType = 0;
  o.interval = 0;
  o.currProj = 1;
  o.staffType = 1;
  o.region = 1;
  o.measure = 1;
  o.staffDivision = 1;
  o.compensation = 1;
  o.firstYr = -1;
  o.finalYr = -1;
}

namespace {

// The names the program gives by default, in the language loaded (the management staff's are not
// translated).
void FillHRNameTables() {
  // The string numbers are consecutive: 3029..3034 for the facility administrative types,
  // 3065..3067 for the divisions and 3068..3069 for the compensations. A fourth division would
  // read 3068, the first compensation name.
  THRDefinitions& d = Defs();
  for (int a = 1; a <= HR_NumDefFacAdmin; ++a) d.facAdminNames[static_cast<size_t>(a)] = GetStr(3028 + a);
  for (int s = 1; s <= HR_NumDivisions; ++s) d.divisionNames[static_cast<size_t>(s)] = GetStr(3064 + s);
  for (int c = 1; c <= HR_NumCompensations; ++c)
    d.compensationNames[static_cast<size_t>(c)] = GetStr(3067 + c);
}

}  // namespace

// The management names are filled only here because they do not depend on the language. Chart
// options are also reset only here, so a language change keeps the current ones.
void InitHRDefs() {
  InitHRIndTable();
  SetHRChartOptDefaults();
  THRDefinitions& d = Defs();
  for (int a = 1; a <= HR_MaxAdminEntries; ++a)
    d.manageNames[static_cast<size_t>(a)] = kDefManageNames[a - 1];
  FillHRNameTables();
}

void TakeHRLanguage() {
  // Has to be a copy taken before the tables are refilled. A reference would show the new names,
  // and stored names in the old language would no longer be recognised as defaults.
  const auto before = Defs().facAdminNames;
  InitHRIndTable();
  FillHRNameTables();
  // A default facility administrative staff type still named as the program named it takes the new name;
  // one the planner renamed keeps the planner's name.
  for (int p = 1; p <= GB_MaxProjections; ++p) {
    if (!HRDataExists(p)) continue;
    THRData& d = HRData(p);
    // All 12 places are searched because the entry's id, not its place, tells which default type
    // it is: id 3 at place 7 is compared with before[3].
    for (int a = 1; a <= HR_MaxAdminEntries; ++a) {
      HR_TFacAdminStaffRec& rec = d.facAdminStaff[a];
      // The id range is tested first because std::array does not check its index, and the -1 of an
      // empty entry would become a huge one. A name the planner typed exactly like the default
      // counts as the default and is translated.
      if (rec.ID >= 1 && rec.ID <= HR_NumDefFacAdmin && rec.name == before[static_cast<size_t>(rec.ID)])
        rec.name = GetHRDefFacAdminStaffName(rec.ID);
    }
  }
}

void GetHRChartOpt(HR_TChartOptRec& rec) {
  rec = Defs().chartOptions;
}
void SetHRChartOpt(const HR_TChartOptRec& rec) {
  Defs().chartOptions = rec;
}
std::string GetHRSectionName(int s) {
  return NameOf(Defs().sections, s);
}
void GetHRIndName(int ID, std::string& Name) {
  if (const HR_TIndRec* r = FindIndicator(ID)) Name = r->indName;
}
// Starts from an empty string, so an unknown id gives an empty name.
std::string GetHRIndName(int ID) {
  std::string name;
  GetHRIndName(ID, name);
  return name;
}
// Appends to Names without clearing it, as GetHRIndRecsOfSect does with Recs.
void GetHRIndNamesOfSect(int s, std::vector<std::string>& Names) {
  std::vector<const HR_TIndRec*> recs;
  GetHRIndRecsOfSect(s, recs);
  for (const HR_TIndRec* r : recs) Names.push_back(r->indName);
}
// The pointers lead into the shared table, which is refilled in place, so after a language change
// they show the new names.
void GetHRIndRecsOfSect(int s, std::vector<const HR_TIndRec*>& Recs) {
  plat::CheckRange(s, 1, HR_NumSections);
  for (int i = 1; i <= HR_NumIndicators; ++i)
    if (Defs().indicators[static_cast<size_t>(i)].sectID == s)
      Recs.push_back(&Defs().indicators[static_cast<size_t>(i)]);
}
uint8_t GetHRIndDec(int ID) {
  const HR_TIndRec* r = FindIndicator(ID);
  return r ? r->rDec : 0;
}
std::string GetHRDefFacAdminStaffName(int i) {
  return NameOf(Defs().facAdminNames, i);
}
std::string GetHRDefManageStaffName(int i) {
  return NameOf(Defs().manageNames, i);
}
std::string GetHRStaffDivisionName(int s) {
  return NameOf(Defs().divisionNames, s);
}
std::string GetHRCompensationName(int c) {
  return NameOf(Defs().compensationNames, c);
}

// An unknown division gives 0, so a loop over its entries does not run.
int GetHRNumStaffTypesBySource(int p, int s) {
  switch (s) {
    case 1:
      return GetOQNumMedStaffTypes(p);
    case 2:
      return GetHRNumFacAdminStaffTypes(p);
    case 3:
      return GetHRNumHRManageStaffTypes(p);
    default:
      return 0;
  }
}
// For divisions 2 and 3, n is checked against the 12 places and not against the number in use, so
// an unused place returns whatever name it holds.
std::string GetHRStaffTypeNameBySource(int p, int s, int n) {
  switch (s) {
    case 1:
      return GetOQMedStaffTypeName(p, n);
    case 2:
      return HRData(p).facAdminStaff[n].name;
    case 3:
      return HRData(p).HRManageStaff[n].name;
    default:
      return std::string();
  }
}

// ---- Demography links

void SetHRDemogLinks(const HR_TDemogLinks& links) {
  // Replaces all links together: a link set earlier and left unset in the new value is lost and
  // falls back to the demography.
  Links() = links;
}
void ResetHRDemogLinks() {
  Links() = HR_TDemogLinks{};
}
// Each link falls back on its own, so a test that must run without the demography has to set all
// three.
bool HRDemogValid() {
  return Links().AllValid ? Links().AllValid() : QMAllProjectionsValid();
}
bool HRDemogCalc(int p) {
  return Links().Calc ? Links().Calc(p) : QMCalcDriver(false, static_cast<uint8_t>(p));
}
double GetHRTotalPop(int p, int t) {
  return Links().TotalPop ? Links().TotalPop(p, t) : static_cast<double>(GetQMPop(p, t, 0, 0, 0));
}
