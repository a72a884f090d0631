#pragma once
// The child-survival data object: every input and result of the child-survival module for one open
// projection, and the table of ten objects that follows the projection slots.
//
// Index conventions of every array:
//   intervention slot i 1..75 (the projection's intervention list); cause c 1..16 (1..7 neonatal, 8..16
//   post-neonatal, 14 AIDS); maternal cause m 1..10; age group a 0..5 (0 all under five, 1 the neonatal
//   month, 2 months 1-5, 3 months 6-11, 4 months 12-23, 5 months 24-59); year index y 1..101 (y = calendar
//   year - FirstYear + 1; arrays always hold 101 years); set s 1..2 in the effect tables (1 the defaults
//   of the shipped tables, 2 the values in use, which the editors change and the calculation reads).
// Arrays keep their declared bounds and storage order (last index fastest); indexing is checked and throws
// plat::ERangeError. Booleans of arrays are held as bytes 0/1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/array.h"

constexpr int CS_NumInterventions = 75;
constexpr int CS_NumCauses = 16;
constexpr int CS_NumMatCauses = 10;
constexpr int CS_MatCauseAbortion = 5;  // the maternal cause named "Abortion" (text 1834)
constexpr int CS_MaxYearIdx = 101;
constexpr int CS_NumEditors = 48;
constexpr int CS_AIDSCause = 14;

using TCSStringList = std::vector<std::string>;
using CS_ByteSet = GB_TByteSet;

// An array with the given low/high bounds per dimension, all zero.
template <typename T, typename... I>
plat::ArrayN<T, sizeof...(I) / 2> CSArray(I... b) {
  static_assert(sizeof...(I) % 2 == 0, "bounds come in pairs");
  constexpr size_t R = sizeof...(I) / 2;
  const std::array<int, 2 * R> v{static_cast<int>(b)...};
  std::array<plat::Bounds, R> bounds{};
  for (size_t d = 0; d < R; ++d) bounds[d] = plat::Bounds{v[2 * d], v[2 * d + 1]};
  return plat::ArrayN<T, R>(bounds);
}

template <size_t R>
using TCSArray = plat::ArrayN<double, R>;

class TCSData {
public:
  // Builds an object with the defaults: years and base-year indices (the impact base year from the
  // current year of plat::Clock), the three shipped effect tables (read with the intervention list of
  // projection 1, which must exist), and the fixed defaults of every other field. Errors of the tables
  // (missing file, malformed or out-of-range entries) pass on; so does a span that does not fit 32 bits.
  TCSData(int32_t firstYear, int32_t finalYear, const std::string& fileName);

  // Readers of the shipped default tables "CS/DefaultData.csv", "CS/MaternalEffectiveness.csv" and
  // "CS/TargetYrCoverage.csv" (cs_defaults.cpp).
  void CS_ReadDefaultDataCSV();
  void CS_ReadMaternalEffectivenessCSV();
  void CS_ReadTargetCoveragesCSV();

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;
  int32_t CovBYIndex = 0;
  int32_t CovTYIndex = 0;
  int32_t ImpactBYIndex = 0;
  bool IPTRecdCountry = false;
  bool SingleAge = false;
  CS_ByteSet CalcCovFromInputs;
  bool EnterBFImproveData = false;
  bool currentlyEnteringBFImproveData = false;
  bool IPTpCBChecked = false;
  TCSArray<2> HealthStatus = CSArray<double>(1, 4, 0, 5);
  TCSArray<2> Stunting = CSArray<double>(0, 5, 1, 101);
  TCSArray<1> Wasting = CSArray<double>(0, 5);
  TCSArray<1> DiarIncidence = CSArray<double>(0, 5);
  TCSArray<5> Efficacy = CSArray<double>(1, 2, 1, 2, 1, 75, 1, 16, 0, 5);
  TCSArray<3> RelEfficacy = CSArray<double>(1, 2, 1, 75, 1, 4);
  TCSArray<1> BaselineMort = CSArray<double>(1, 4);
  bool AdjustDeathsbyCause = false;
  TCSArray<3> BreastfeedPrev = CSArray<double>(1, 4, 0, 5, 1, 101);
  TCSArray<1> PerCapitaInc = CSArray<double>(1, 101);
  TCSArray<3> PercDeathsByCause = CSArray<double>(1, 3, 1, 16, 0, 5);
  TCSArray<3> Coverage = CSArray<double>(1, 75, 0, 5, 1, 101);
  plat::ArrayN<uint8_t, 2> CoverageValid = CSArray<uint8_t>(1, 75, 0, 5);
  plat::ArrayN<uint8_t, 1> EZCoverage = CSArray<uint8_t>(1, 75);
  TCSArray<1> MaxTargetCoverage = CSArray<double>(1, 75);
  TCSArray<1> CoverageScaleUpPercent = CSArray<double>(1, 75);
  TCSArray<1> CalcdTargetCoverage = CSArray<double>(1, 75);
  bool RecalcTargetCov = false;
  TCSArray<3> DelivModeDist = CSArray<double>(1, 75, 1, 4, 1, 101);
  TCSArray<5> RelRisksStunting = CSArray<double>(1, 2, 1, 16, 1, 2, 1, 4, 0, 5);
  TCSArray<5> RelRisksWasting = CSArray<double>(1, 2, 1, 16, 1, 2, 1, 4, 0, 5);
  TCSArray<3> CompFeedStunting = CSArray<double>(1, 2, 1, 2, 0, 5);
  TCSArray<4> ImpactsOnStunting = CSArray<double>(1, 2, 1, 11, 1, 2, 0, 5);
  TCSArray<3> ImpactsOnWasting = CSArray<double>(1, 2, 1, 2, 0, 5);
  TCSArray<3> ImpactBFImprovement = CSArray<double>(1, 2, 1, 2, 0, 5);
  TCSArray<4> DiarrIncReduction = CSArray<double>(1, 2, 1, 5, 1, 2, 0, 5);
  TCSArray<4> RelRisksDiarrhea = CSArray<double>(1, 2, 1, 2, 1, 4, 0, 5);
  TCSArray<5> ImpactBFOnMort = CSArray<double>(1, 2, 1, 16, 1, 2, 1, 4, 0, 5);
  TCSArray<4> RelRisksIUGR_LBW = CSArray<double>(1, 2, 1, 16, 1, 2, 1, 2);
  TCSArray<3> ImpactsIUGR_LBW = CSArray<double>(1, 2, 1, 2, 1, 5);
  TCSArray<5> VaccineEff = CSArray<double>(1, 2, 1, 8, 1, 16, 1, 10, 0, 5);
  TCSArray<4> MatEfficacy = CSArray<double>(1, 2, 1, 2, 1, 75, 1, 10);
  TCSArray<1> PercMatDeathsByCause = CSArray<double>(1, 10);
  double MatMortRatio = 0;
  bool AbortCalcBirrane = false;
  double PercPregEndAbort = 0;
  TCSArray<1> AbortIncRatio = CSArray<double>(1, 101);
  TCSArray<2> PopInNeed = CSArray<double>(1, 75, 1, 101);
  TCSArray<2> UnitCost = CSArray<double>(1, 75, 1, 5);
  TCSArray<3> ResultsArray = CSArray<double>(1, 3, 0, 5, 1, 101);
  TCSArray<3> PercDeathsAvtdSeqP = CSArray<double>(1, 16, 0, 5, 1, 101);
  TCSArray<3> PercDeathsAvtdSeq = CSArray<double>(1, 16, 0, 5, 1, 101);
  plat::Array<TCSStringList> EdCSSource{1, CS_NumEditors};
  TCSArray<2> Deaths = CSArray<double>(0, 5, 1, 101);
  TCSArray<2> DeathsPrevented = CSArray<double>(0, 5, 1, 101);
  TCSArray<2> StuntingAfterInterventions = CSArray<double>(0, 5, 1, 101);
  TCSArray<2> MedianHeightLength = CSArray<double>(0, 5, 1, 101);
  TCSArray<2> DeathsByYear = CSArray<double>(0, 4, 1, 101);
  TCSArray<3> DeathsByCauseResults = CSArray<double>(1, 16, 0, 5, 1, 101);
  TCSArray<3> DeathsPreventedResults = CSArray<double>(1, 16, 0, 5, 1, 101);
  TCSArray<3> DeathsPrevByInter = CSArray<double>(1, 75, 0, 5, 1, 101);
  TCSArray<3> BFPrevalenceResult = CSArray<double>(1, 4, 0, 5, 1, 101);
  TCSArray<2> DiarrheaIncResult = CSArray<double>(0, 5, 1, 101);
  TCSArray<1> IUGRResult = CSArray<double>(1, 101);
  TCSArray<2> calculatedMortRates = CSArray<double>(1, 2, 1, 101);
  bool DecCoverage = false;
  TCSArray<1> MatMortRatioResult = CSArray<double>(1, 101);
  TCSArray<1> MatDeaths = CSArray<double>(1, 101);
  TCSArray<1> MatDeathsPrev = CSArray<double>(1, 101);
  TCSArray<2> NumAbortions = CSArray<double>(1, 3, 1, 101);
  TCSArray<2> MatDeathsByCauseResults = CSArray<double>(1, 10, 1, 101);
  TCSArray<2> MatDeathsPrevByCause = CSArray<double>(1, 10, 1, 101);
  TCSArray<2> MatDeathsPrevByInter = CSArray<double>(1, 75, 1, 101);
  TCSArray<2> redMortByIntervResults = CSArray<double>(1, 3, 1, 75);
  plat::ArrayN<std::string, 1> redMortByIntervIntNames = CSArray<std::string>(1, 75);
  plat::ArrayN<uint8_t, 1> redMortByIntervSortedIDs = CSArray<uint8_t>(1, 76);
  TCSArray<2> survivalRate = CSArray<double>(0, 4, 1, 101);
  TCSArray<2> MR = CSArray<double>(1, 3, 1, 101);
  uint8_t StuntingMatrixYN = 0;
  bool StuntingMatrixOn = false;

private:
  void InitVaccineEff();
};

// The values that reading any data file puts into the values in use (set 2): every relative risk of
// diarrhoea 1 and the impact of item 4 (row 1) on growth restriction 0. They are applied wherever the
// values in use are made (a new object, a country load, a reset to the defaults), so a new projection
// calculates as the same projection saved and opened again.
void ApplyCSFileReadValues(TCSData& d);

// ---- Projection slots (p 1..10; any other p raises plat::ERangeError)
void ClearCSDataSlots();
void FreeAllCSData();
// Frees slot p's object and creates a new one; errors of the creation pass on and leave the slot empty.
bool CreateCSData(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
void FreeCSData(int p);
void CloseCSData(int p);
bool CSDataExists(int p);
uint8_t CSCountProjections();
bool CSAllProjectionsValid();
void ChangeCSFinalYear(int p, int32_t finalYear);
// The object of slot p; plat::EError when the slot is empty.
TCSData& CSData(int p);

// Copies the defaults (set 1) of the effect tables into the values in use (set 2).
void CopyCSDefaultsToInUse(int p);
// CopyCSDefaultsToInUse and the remaining inputs that follow the defaults (country loader).
void ResetCSInputsToDefaults(int p);
