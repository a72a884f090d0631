#pragma once
// The AIDS-impact data object: everything the AIDS-impact module keeps for one open projection (module 4,
// data file ".OKU"): the yearly inputs on the health-sector burden, measles, malaria, tuberculosis, orphans
// and the costs of caring for adults with HIV, and the results the AIDS-impact calculation writes back.
// One object per open projection lives in the slot table below; the rest of the program reaches its
// fields through the accessors (zr_accessors.h).
//
// Index conventions: year index 1..101 (1 = the first projection year; every array holds 101 years
// whatever FinalIndex is); sex 0 both, 1 male, 2 female; orphan kind 0..11 and single age of the child
// 0..19; orphan totals [parent 1..4][cause 1..3]; ages last birthday [year][group 1..7][age 0..19];
// combined totals [year][kind 4..6]. Indexing is checked and throws plat::ERangeError.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int ZR_MaxYearIdx = 101;

using TZRStringList = std::vector<std::string>;

// Array types with their bounds built in (plat::Array.. with the declared bounds, all zero).
PLAT_ARRAY_TYPE(Zr_TYearArray, plat::Array<float>, 1, 101)                  // year
PLAT_ARRAY_TYPE(Zr_TSexYearArray, plat::Array2<float>, 0, 2, 1, 101)        // sex, year
PLAT_ARRAY_TYPE(Zr_TOrphans, plat::Array3<float>, 0, 11, 0, 19, 1, 101)     // kind, age, year
PLAT_ARRAY_TYPE(Zr_TTotalOrphans, plat::Array3<float>, 1, 4, 1, 3, 1, 101)  // parent, cause, year
PLAT_ARRAY_TYPE(Zr_TAgeLastBDay, plat::Array3<float>, 1, 101, 1, 7, 0, 19)  // year, group, age
PLAT_ARRAY_TYPE(Zr_TAllAIDSOrph, plat::Array2<float>, 1, 101, 4, 6)         // year, total 4..6
PLAT_ARRAY_TYPE(Zr_TDualOrphans, plat::Array<float>, 1, 2)                  //
PLAT_ARRAY_TYPE(ZR_TRiskPopOrphans, plat::Array2<float>, 1, 4, 1, 2)        // row, column

// The yearly arrays, in declaration order: X(Field, default value).
// clang-format off
// Inputs on health-sector burden, child health and tuberculosis (14).
#define ZR_INPUT_YEAR_ARRAYS(X)                                                 \
  X(HealthExpPerAIDSpatient, 0) X(PercentAIDShospitalized, 0) X(MOHbudget, 0)   \
  X(HospitalBeds, 0) X(BedCapacityFactor, 0) X(BedDaysPerPatient, 0)            \
  X(PropVaccinatedForMeasles, 0) X(MeaslesVaccineEfficacy, 0.8f)                \
  X(MeaslesCaseFatalityRate, 0.024f) X(MalariaEpisodesPerYear, 0)               \
  X(MalariaCaseFatalityRate, 0.003f) X(TBincidenceNoHIV, 2.4f)                  \
  X(PercentLatentTB, 50) X(TBHIVincidence, 8)
// Results of the calculation (10).
#define ZR_RESULT_YEAR_ARRAYS(X)                                                \
  X(AIDScareExpenditure, 0) X(PercentMOHbudgetForAIDS, 0)                       \
  X(HospitalBedDaysNeeded, 0) X(PercentHospitalBedsNeeded, 0)                   \
  X(ChildMeaslesCases, 0) X(ChildMeaslesDeaths, 0) X(ChildMalariaCases, 0)      \
  X(ChildMalariaDeaths, 0) X(ChildAIDSdeaths, 0) X(TBcases, 0)
// Costs of care and service-delivery requirements (15).
#define ZR_COST_YEAR_ARRAYS(X)                                                  \
  X(FirstLineARTDrugs, 0) X(SecondLineARTDrugs, 0)                              \
  X(AdditARTDrugCostsTBmale, 0) X(AdditARTDrugCostsTBfemale, 0)                 \
  X(LabCostsARTTr, 0) X(DrugLabCostsTrInf, 0) X(CotrimProphylaxis, 0)           \
  X(TBProphylaxis, 0) X(NutritionSuppSixMo, 0) X(CostPerInpatientDay, 0)        \
  X(CostPerOutpatientDay, 0) X(ARTinpatientDays, 0) X(ARToutpatientDays, 0)     \
  X(OItreatmentInpatientDays, 0) X(OItreatmentOutpatientDays, 0)
#define ZR_YEAR_ARRAYS(X) ZR_INPUT_YEAR_ARRAYS(X) ZR_RESULT_YEAR_ARRAYS(X) ZR_COST_YEAR_ARRAYS(X)
// clang-format on

class TZrData {
public:
  // A new object with the defaults of every field. FinalIndex = finalYear - firstYear + 1, computed with
  // overflow checking (plat::ERangeError); it is not checked against 101.
  TZrData(int32_t firstYear, int32_t finalYear, const std::string& fileName);
  TZrData(const TZrData&) = delete;
  TZrData& operator=(const TZrData&) = delete;

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;

#define ZR_DECLARE_YEAR_ARRAY(F, def) Zr_TYearArray F;
  ZR_YEAR_ARRAYS(ZR_DECLARE_YEAR_ARRAY)
#undef ZR_DECLARE_YEAR_ARRAY

  Zr_TDualOrphans DualOrphans;        // kept with the data file; no calculation uses it
  ZR_TRiskPopOrphans RiskPopOrphans;  // percentages 0..100
  uint8_t OrphansRegionalPattern = 0;
  Zr_TSexYearArray YoungAdultDeaths;  // the calculation fills sex 0
  Zr_TSexYearArray AIDSorphans;       // kept with the data file only
  Zr_TOrphans Orphans;
  Zr_TTotalOrphans TotalOrphans;
  Zr_TAgeLastBDay AgeLastBDay;
  Zr_TAllAIDSOrph AllAIDSOrph;
  Zr_TOrphans NewOrphans;
  Zr_TAgeLastBDay NewOrphanAgeLastBDay;
  Zr_TTotalOrphans TotalNewOrphans;
  Zr_TAllAIDSOrph AllAIDSNewOrph;
  double PercPopUndernourished = 0;
  TZRStringList EdIMSource;  // source notes of the impacts and orphans editors (kept with the data file)
  TZRStringList EdTRSource;  // source notes of the treatment-cost editor (memory only)
};

// ---- The slot table: one object per open projection, packed from slot 1 ----------------------------------
// Every procedure taking p raises plat::ERangeError for p outside 1..10.

void InitZRDataSlots();  // every slot empty (module initialisation)
void FreeAllZRData();    // frees every object (module finalisation)
// Frees slot p's object, if any, and puts a new object with its defaults there. Always true.
bool CreateZRData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeZRData(int p);    // frees slot p's object, if any
void RemoveZRData(int p);  // frees slot p and moves the later slots down one (closing a projection)
// New final year: FinalYear and FinalIndex change; every array keeps its 101 years.
void ZRChangeFinalYear(int p, int32_t finalYear);
bool ZRDataExists(int p);
uint8_t ZRCountProjections();  // number of filled slots among 1..10
// True when no slot is filled; otherwise false when any of slots 1..n (n = the count) is not valid.
bool ZRAllProjectionsValid();

// The object of slot p. Raises plat::ERangeError for p outside 1..10 and plat::EError for an empty slot.
TZrData& ZRData(int p);
