#pragma once
// Human resources (module 17): per open projection, one staff record per medical staff type of the
// health-system core (salaries, benefits, attrition, the three attrition-reducing measures, pre-service
// training nationally and by institution, the scale-up paths of the population-norm method and the staff
// per facility of the facility-standards method), the facility administrative and management staff
// entries, the in-service training types, the private-sector parameters and the yearly results of the
// calculation. Record n describes the core's staff type n; the names stay with the core.
//
// The table of 10 data objects follows the projection slots. Every index is range-checked and raises
// plat::ERangeError outside its bounds; asking for a slot without data raises plat::EError.
//
// Memory: the arrays by region (100 regions x 30 staff types x 101 years) take about 9 MB per projection at
// full bounds. They are held in HR_TRegionArray, which allocates its storage only once a value other than 0
// is stored: an analysis for the whole country, or one with few regional inputs, costs a fraction of that.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int HR_MaxStaffTypes = 30;
constexpr int HR_MaxRegions = 100;
constexpr int HR_MaxYears = 101;
constexpr int HR_MaxFacilityTypes = 10;
constexpr int HR_NumInstitutions = 12;
constexpr int HR_NumMeasures = 3;
constexpr int HR_NumTrainTypes = 12;
constexpr int HR_MaxAdminEntries = 12;
constexpr int HR_NumDefFacAdmin = 6;
constexpr int HR_NumDivisions = 3;
constexpr int HR_NumCompensations = 2;
constexpr int HR_NumIndicators = 14;
constexpr int HR_NumSections = 5;

// A three-index array [1..A][1..B][1..C] whose storage exists only once a value other than 0 was stored;
// until then every element reads 0. Indexes are checked either way.
template <typename T>
class HR_TLazyArray3 {
public:
  HR_TLazyArray3(int a, int b, int c) : a_(a), b_(b), c_(c) {}
  HR_TLazyArray3(const HR_TLazyArray3& o) : a_(o.a_), b_(o.b_), c_(o.c_) {
    if (o.data_) data_ = std::make_unique<plat::Array3<T>>(*o.data_);
  }
  HR_TLazyArray3& operator=(const HR_TLazyArray3& o) {
    if (this != &o) {
      a_ = o.a_, b_ = o.b_, c_ = o.c_;
      data_ = o.data_ ? std::make_unique<plat::Array3<T>>(*o.data_) : nullptr;
    }
    return *this;
  }
  T Get(int i, int j, int k) const {
    Check(i, j, k);
    return data_ ? (*data_)(i, j, k) : T{};
  }
  void Set(int i, int j, int k, T v) {
    Check(i, j, k);
    if (!data_) {
      if (v == T{}) return;
      data_ = std::make_unique<plat::Array3<T>>(1, a_, 1, b_, 1, c_, T{});
    }
    (*data_)(i, j, k) = v;
  }
  // The series (i, j, 1..C) as a pointer indexed by k = 1..C; nullptr while nothing is stored. For loops
  // that check their bounds once.
  const T* Series(int i, int j) const {
    Check(i, j, 1);
    return data_ ? &(*data_)(i, j, 1) - 1 : nullptr;
  }
  // The same for writing; the storage is made when it does not exist yet.
  T* WriteSeries(int i, int j) {
    Check(i, j, 1);
    if (!data_) data_ = std::make_unique<plat::Array3<T>>(1, a_, 1, b_, 1, c_, T{});
    return &(*data_)(i, j, 1) - 1;
  }
  void Clear() { data_.reset(); }
  bool Allocated() const { return data_ != nullptr; }
  size_t Bytes() const { return data_ ? data_->Size() * sizeof(T) : 0; }

private:
  void Check(int i, int j, int k) const {
    plat::CheckRange(i, 1, a_);
    plat::CheckRange(j, 1, b_);
    plat::CheckRange(k, 1, c_);
  }
  int a_, b_, c_;
  std::unique_ptr<plat::Array3<T>> data_;
};

// [region 1..100][1][year index 1..101]: one staff type's values by region.
using HR_TRegPerYearArray = HR_TLazyArray3<int32_t>;
// [region 1..100][staff type 1..30][year index 1..101].
using HR_TRegStaffPerYearArray = HR_TLazyArray3<int32_t>;
// [staff type 1..30][year index 1..101].
using HR_TStaffPerYearArray = plat::Array2<int32_t>;

struct HR_TMedStaffRec {
  int8_t ID = -1;  // the core's staff-type id; -1 = empty record
  double desStaffPopRatioCountry = 0;
  double dropOutRate = 0;
  int32_t annRealSalaryIncr = 0;
  int32_t annSalary = 0;
  int32_t annBenefits = 0;
  int32_t currAttrPerYear = 0;
  int32_t numStaffTypesPerCountry = 0;
  int32_t trainCostAsPercSalary = 0;
  int32_t numSchools = 0;
  int32_t annCurrGradCapacity = 0;
  int32_t lengthOfTraining = 0;
  int32_t percJoinPublicSector = 0;
  int32_t avgAnnCostPerStudent = 0;
  int32_t avgRevenPerStudent = 0;
  int32_t annCostPerStudent = 0;
  int32_t deployCashAndNonCashBon = 0;
  int32_t percStaffReceivDeployBon = 0;
  int32_t payForPerformCashBonus = 0;
  int32_t percStaffReceivPayForPerfBon = 0;
  int32_t annBenefitsAdjustment = 0;
  plat::Array<double> desStaffPopRatioRegions{1, HR_MaxRegions, 0.0};
  plat::Array<int32_t> numStaffTypesPerRegion{1, HR_MaxRegions, 0};
  plat::Array<int32_t> numStaffTypesPerFacility{1, HR_MaxFacilityTypes, 0};
  plat::Array<int32_t> annAddAmntSalary{1, HR_NumMeasures, 0};
  plat::Array<double> percStaffReceivIncrease{1, HR_NumMeasures, 0.0};
  plat::Array<double> percSalaryIncrease{1, HR_NumMeasures, 0.0};
  plat::Array<double> expectReductAttrition{1, HR_NumMeasures, 0.0};
  plat::Array<double> targAttritionRate{1, HR_NumMeasures, 0.0};
  plat::Array<int32_t> currGradCapacityByInst{1, HR_NumInstitutions, 0};
  plat::Array<int32_t> percJoinPublicSectorByInst{1, HR_NumInstitutions, 0};
  plat::Array<int32_t> lengthOfTrainingByInst{1, HR_NumInstitutions, 0};
  plat::Array<int32_t> avgCostPerStudentByInst{1, HR_NumInstitutions, 0};
  plat::Array<int32_t> avgRevPerStudentByInst{1, HR_NumInstitutions, 0};
  plat::Array<int32_t> costPerStudentByInst{1, HR_NumInstitutions, 0};
  plat::Array<double> dropOutRateByInst{1, HR_NumInstitutions, 0.0};
  plat::Array<std::string> institutionNames{1, HR_NumInstitutions};
  // [region][1][year index]
  HR_TRegPerYearArray popNormsScaleUpRegions{HR_MaxRegions, 1, HR_MaxYears};
  plat::Array<int32_t> popNormsScaleUpCountry{1, HR_MaxYears, 0};
};

// A facility administrative or a management staff entry.
struct HR_TStaffEntryRec {
  int8_t ID = -1;  // 1..12 in use, -1 empty
  std::string name;
};
using HR_TFacAdminStaffRec = HR_TStaffEntryRec;
using HR_THRManageStaffRec = HR_TStaffEntryRec;

struct HR_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  uint8_t rDec = 0;
  uint8_t extract = 0;
  std::string indName;
};

struct HR_TChartOptRec {
  uint8_t chartType = 0;
  uint8_t interval = 0;
  uint8_t currProj = 1;
  uint8_t dim = 0;
  uint8_t staffType = 1;
  uint8_t region = 1;
  uint8_t measure = 1;
  uint8_t staffDivision = 1;
  uint8_t compensation = 1;
  int32_t firstYr = -1;
  int32_t finalYr = -1;
  bool chartTable = false;
};

class THRData {
public:
  THRData(int32_t FirstYear, int32_t FinalYear, const std::string& FileName);

  int32_t firstYear = 0;
  int32_t finalYear = 0;
  int32_t finalYrIndex = 0;
  bool dataChanged = false;
  bool projectionValid = false;
  std::string fileName;
  uint8_t staffMethod = 1;  // 1 population norms, otherwise facility standards (2)
  uint8_t numFacAdminStaffTypes = 0;
  uint8_t numHRManageStaffTypes = 0;
  bool privateSectIncl = false;
  bool costInServTrainByPercSal = true;
  bool costPreServTrainByStaff = true;
  bool enteredPopByRegData = false;
  // Booleans held as bytes (0 or 1): a checked array of bool cannot hand out references.
  plat::Array<uint8_t> usingAbsAmnts{1, HR_NumMeasures, 1};
  plat::Array<std::string> measureNames{1, HR_NumMeasures};
  plat::Array<HR_TMedStaffRec> medStaff{1, HR_MaxStaffTypes};
  plat::Array<HR_TFacAdminStaffRec> facAdminStaff{1, HR_MaxAdminEntries};
  plat::Array<HR_THRManageStaffRec> HRManageStaff{1, HR_MaxAdminEntries, HR_THRManageStaffRec{0, ""}};
  plat::Array<std::string> trainTypeNames{1, HR_NumTrainTypes};
  plat::Array<int32_t> costPerStaffTrained{1, HR_NumTrainTypes, 0};
  plat::Array2<int32_t> numStaffToBeTrained{1, HR_NumTrainTypes, 1, HR_MaxYears, 0};
  plat::Array<double> incomeElasticity{1, HR_MaxYears, 0.0};
  plat::Array<double> economicGrowth{1, HR_MaxYears, 0.0};
  // Results.
  HR_TStaffPerYearArray popNormsAddHRNeededCountry{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray popNormsAddHRNeededAdjAttrCountry{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray facStndsScaleUpCountry{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray facStndsAddHRNeededCountry{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray facStndsAddHRNeededAdjAttrCountry{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray currProjSalaries{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray staffLevCurrAttrRates{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray staffLevAftMeasures{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray redInAddStaffNeeded{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TStaffPerYearArray privSectHRHProject{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  plat::Array3<int32_t> avgSalaryAfterAdjust{1, HR_NumMeasures, 1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  plat::Array3<int32_t> totSalaryAfterAdjust{1, HR_NumMeasures, 1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  plat::Array3<int32_t> addStaffNeededAftMeasure{1, HR_NumMeasures, 1, HR_MaxStaffTypes, 1, HR_MaxYears, 0};
  HR_TRegStaffPerYearArray popNormsAddHRNeededRegions{HR_MaxRegions, HR_MaxStaffTypes, HR_MaxYears};
  HR_TRegStaffPerYearArray popNormsAddHRNeededAdjAttrRegions{HR_MaxRegions, HR_MaxStaffTypes, HR_MaxYears};
  HR_TRegStaffPerYearArray facStndsScaleUpRegions{HR_MaxRegions, HR_MaxStaffTypes, HR_MaxYears};
  HR_TRegStaffPerYearArray facStndsAddHRNeededRegions{HR_MaxRegions, HR_MaxStaffTypes, HR_MaxYears};
  HR_TRegStaffPerYearArray facStndsAddHRNeededAdjAttrRegions{HR_MaxRegions, HR_MaxStaffTypes, HR_MaxYears};
  plat::Array2<int32_t> totInservTrainCostsTrainTypesVsYrs{1, HR_NumTrainTypes, 1, HR_MaxYears, 0};
  plat::Array2<double> totInservTrainCostsStaffVsYrs{1, HR_MaxStaffTypes, 1, HR_MaxYears, 0.0};
  // [division 1..3][entry 1..30][compensation part 1..2][year index]
  plat::Array4<double> totalCompensation{1, HR_NumDivisions, 1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};
  plat::Array4<double> additCompensation{1, HR_NumDivisions, 1, HR_MaxStaffTypes, 1, 2, 1, HR_MaxYears, 0.0};
  plat::Array<uint8_t> currEnteringAbsAmnts{1, HR_NumMeasures, 0};
  std::vector<std::string> HREditorSources;

  // Bytes held by the object and its arrays (for the memory figure of the benchmark).
  size_t Bytes() const;
};

// ---- Slots
void InitHRDataSlots();
bool CreateHRData(int p, int32_t FirstYear, int32_t FinalYear, const std::string& FileName);
void FreeHRData(int p);
void CloseHRData(int p);
void FreeAllHRData();
bool HRDataExists(int p);
uint8_t GetNumHRData();
bool AllHRProjectionsValid();
void SetHRFinalYear(int p, int32_t year);
THRData& HRData(int p);

// ---- Whole records (the health-system core keeps the staff records in step with its staff types)
void ClearHRMedStaffRec(int p, int n);
void SetHRMedStaffRec(int p, int n, const HR_TMedStaffRec& rec);
void GetHRMedStaffRec(int p, int n, HR_TMedStaffRec& rec);
void SetHRDefMedStaffIDs(int p);
// Installs the four operations above as the core's staff companion.
void InstallHRStaffCompanion();

void ClearHRFacAdminStaffRec(int p, int a);
void ClearHRManageStaffRec(int p, int a);
void GetHRFacAdminStaffRec(int p, int a, HR_TFacAdminStaffRec& rec);
void SetHRFacAdminStaffRec(int p, int a, const HR_TFacAdminStaffRec& rec);
void GetHRManageStaffRec(int p, int a, HR_THRManageStaffRec& rec);
void SetHRManageStaffRec(int p, int a, const HR_THRManageStaffRec& rec);
// The first entry 1..12 whose ID equals ID; 0 when none.
int FindHRFacAdminStaffID(int p, int ID);
int FindHRManageStaffID(int p, int ID);
void SetHRDefFacAdminStaff(int p);
void SetHRDefManageStaff(int p);

// ---- Scalar fields
#define HR_SCALAR_ACCESSORS(X)                                \
  X(FirstYear, int32_t, firstYear)                            \
  X(DataChanged, bool, dataChanged)                           \
  X(ProjectionValid, bool, projectionValid)                   \
  X(StaffMethod, uint8_t, staffMethod)                        \
  X(NumFacAdminStaffTypes, uint8_t, numFacAdminStaffTypes)    \
  X(NumHRManageStaffTypes, uint8_t, numHRManageStaffTypes)    \
  X(PrivateSectIncl, bool, privateSectIncl)                   \
  X(CostInServTrainByPercSal, bool, costInServTrainByPercSal) \
  X(CostPreServTrainByStaff, bool, costPreServTrainByStaff)
#define HR_DECLARE_SCALAR(Name, Type, field) \
  Type GetHR##Name(int p);                   \
  void SetHR##Name(int p, Type value);
HR_SCALAR_ACCESSORS(HR_DECLARE_SCALAR)
#undef HR_DECLARE_SCALAR
void SetHRFinalYrIndex(int p, int32_t value);
int32_t GetHRFinalYear(int p);
void SetHRFileName(int p, const std::string& name);
std::string GetHRFileName(int p);
HR_TMedStaffRec& HRStaff(int p, int n);  // record n, checked

// ---- Definitions (one copy for the program)
void InitHRDefs();
// After a language change: the indicator, staff-division and compensation names and the default facility
// administrative staff types are named in the language now loaded, also the default types of every open
// projection that still holds them as the program named them.
void TakeHRLanguage();
void InitHRIndTable();
void SetHRChartOptDefaults();
void GetHRChartOpt(HR_TChartOptRec& rec);
void SetHRChartOpt(const HR_TChartOptRec& rec);
std::string GetHRSectionName(int s);  // 1..5
// The name of the indicator whose id is ID; Name unchanged when none has it.
void GetHRIndName(int ID, std::string& Name);
std::string GetHRIndName(int ID);
void GetHRIndNamesOfSect(int s, std::vector<std::string>& Names);
void GetHRIndRecsOfSect(int s, std::vector<const HR_TIndRec*>& Recs);
uint8_t GetHRIndDec(int ID);
std::string GetHRDefFacAdminStaffName(int i);  // 1..6
std::string GetHRDefManageStaffName(int i);    // 1..12
std::string GetHRStaffDivisionName(int s);     // 1..3
std::string GetHRCompensationName(int c);      // 1..2

// Entries of a staff division: 1 the core's staff types, 2 facility administrative, 3 management.
int GetHRNumStaffTypesBySource(int p, int s);
std::string GetHRStaffTypeNameBySource(int p, int s, int n);

// ---- Links to the demography (replaceable in tests)
struct HR_TDemogLinks {
  bool (*AllValid)() = nullptr;
  bool (*Calc)(int p) = nullptr;
  double (*TotalPop)(int p, int t) = nullptr;
};
void SetHRDemogLinks(const HR_TDemogLinks& links);  // an unset member falls back to the demography
void ResetHRDemogLinks();
bool HRDemogValid();
bool HRDemogCalc(int p);
double GetHRTotalPop(int p, int t);
