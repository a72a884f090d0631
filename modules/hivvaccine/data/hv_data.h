#pragma once
// The HIV-vaccine data object: every input of the risk-group transmission model with a vaccine of one open
// projection (behaviour by sex and risk group, epidemiology, vaccine, intervention coverage and costs), the
// results of its last model run, its years and flags, the data file name and the editors' source notes.
// One object per open projection lives in the slot table (hv_slots.h); the rest of the program reaches its
// fields through the accessors (hv_accessors.h).
//
// Index vocabularies shared by every array below:
//   sex 0..2           0 both sexes, 1 male, 2 female
//   risk group r 0..10 0 all groups; 1 not yet sexually active; 2..4 sexually active groups (3 medium,
//                      4 high risk); 5 injecting drug users; 6 the single group of men who have sex with men
//                      (NumMSMRiskGroups = 0) or 7..10 the four groups that take its place (= 1)
//   18-vector k 0..17  k = r for men (0 all men), k = 11 + r for women (11 all women, 12..16 groups 1..5,
//                      17 group 6)
//   15-vector 0..14    NumPart, SexActs, PercMarried: 0 all; men's group g at g (1..10); women's group g
//                      (2..5) at 9 + g
//   STI vector 1..15   men's group g at g (1..10); women's group g (1..5) at 10 + g
//   HIV state h 0..4   0 all, 1 negative, 2 primary infection, 3 asymptomatic, 4 symptomatic
//   vaccination v 0..4 0 all, 1 unvaccinated, 2 vaccine took, 3 partial protection, 4 no protection
//   year y 1..101      calendar year FirstYear + y - 1; loops run 1..FinalIndex
//   intervention 1..19, impact column 1..17, support function 1..8
//   prevalence row 1..20  1 male heading, 2..7 male groups 1..6, 8..11 male groups 7..10, 12 all men,
//                      13 female heading, 14..18 female groups 1..5, 19 all women, 20 all adults
// Every array keeps its declared bounds; indexing is checked and throws plat::ERangeError. Model values are
// 4-byte floats, as the results depend on it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int HV_MaxYearIdx = 101;
constexpr int HV_NumInterventions = 19;
constexpr int HV_NumImpactColumns = 17;
constexpr int HV_NumSupportFunctions = 8;

// A list of text lines (the editors' source notes).
using THVStringList = std::vector<std::string>;

// Array types with their bounds built in (plat::Array.. with the declared bounds, all zero).

PLAT_ARRAY_TYPE(HV_YearSeries, plat::Array<float>, 1, 101)                  // year
PLAT_ARRAY_TYPE(HV_SexYear, plat::Array2<float>, 0, 2, 1, 101)              // sex, year
PLAT_ARRAY_TYPE(HV_SexGroupYear, plat::Array3<float>, 0, 2, 0, 10, 1, 101)  // sex, group, year
PLAT_ARRAY_TYPE(HV_SexGroupStateYear, plat::Array4<float>, 0, 2, 0, 10, 0, 4, 1,
                101)                                                       // sex, group, state, year
PLAT_ARRAY_TYPE(HV_Behavior, plat::Array2<float>, 0, 17, 1, 2)             // 18-vector, column
PLAT_ARRAY_TYPE(HV_Quad, plat::Array<float>, 1, 4)                         // stage or parameter 1..4
PLAT_ARRAY_TYPE(HV_Pair, plat::Array<float>, 1, 2)                         // 1..2
PLAT_ARRAY_TYPE(HV_VacCoverage, plat::Array2<float>, 0, 17, 1, 101)        // 18-vector, year
PLAT_ARRAY_TYPE(HV_Prevalence, plat::Array2<float>, 1, 20, 1, 101)         // prevalence row, year
PLAT_ARRAY_TYPE(HV_CondomPercent, plat::Array2<float>, 1, 9, 1, 101)       // group, year
PLAT_ARRAY_TYPE(HV_NumPart, plat::Array2<float>, 0, 14, 1, 101)            // 15-vector, year
PLAT_ARRAY_TYPE(HV_STIPrev, plat::Array2<float>, 1, 15, 1, 101)            // STI vector, year
PLAT_ARRAY_TYPE(HV_IncRecruitment, plat::Array2<float>, 0, 2, 0, 10)       // sex, group
PLAT_ARRAY_TYPE(HV_AllRiskOutput, plat::Array2<float>, 0, 9, 1, 101)       // series, year
PLAT_ARRAY_TYPE(HV_PercMarried, plat::Array<float>, 0, 14)                 // 15-vector
PLAT_ARRAY_TYPE(HV_MicrobicidePercent, plat::Array2<float>, 0, 9, 1, 101)  // group, year
PLAT_ARRAY_TYPE(HV_PrEPPercent, plat::Array2<float>, 0, 10, 1, 101)        // group, year
PLAT_ARRAY_TYPE(HV_ImpactMatrix, plat::Array2<double>, 1, 19, 1, 17)       // intervention, column
PLAT_ARRAY_TYPE(HV_InterventionYear, plat::Array2<float>, 1, 19, 1, 101)   // intervention, year
PLAT_ARRAY_TYPE(HV_SuppFuncUnitCosts, plat::Array2<float>, 1, 8, 1, 101)   // support function, year
PLAT_ARRAY_TYPE(HV_Veffect, plat::Array2<float>, 1, 2, 0, 4)               // vaccine type, vacc. state
PLAT_ARRAY_TYPE(HV_RiskGroupPercent, plat::Array<float>, 0, 17)            // 18-vector

// Adults by sex, group, HIV state, vaccination state and year: 3 x 11 x 5 x 5 x 101 values.
struct HV_AdultsArray : plat::ArrayN<float, 5> {
  HV_AdultsArray() : plat::ArrayN<float, 5>({plat::Bounds{0, 2}, {0, 10}, {0, 4}, {0, 4}, {1, 101}}) {}
};

// What one model run computes and hands back: the data object keeps the results of the last run, the
// model's working set the results of the run in progress.
struct THVModelResults {
  HV_Veffect Veffect;                    // share of the newly vaccinated entering each state
  HV_RiskGroupPercent RiskGroupPercent;  // share of the year's starters entering each group
  HV_SexYear NonAIDSDeathRate;           // [sex, year]
  HV_SexYear RateofAging;                // [sex, year]
  HV_SexYear Populations;                // modelled adults [sex, year]
  HV_SexGroupStateYear Vaccinated;       // [sex, group, HIV state, year]
  HV_SexYear TotalVaccinated;            // [sex, year]
  HV_YearSeries Unvaccinated;            // [year]
  HV_SexGroupYear NewVaccinations;       // [sex, group, year]
  HV_YearSeries TotalNewVaccinations;    // [year]
  HV_SexYear TotalAdultsHIV;             // [sex, year]
  HV_YearSeries rMultAll;                // [year]
  HV_SexGroupYear CalcPrevalence;        // fraction [sex, group, year]
  HV_SexGroupStateYear NewInfections;    // [sex, group, vaccination state, year]
  HV_SexGroupYear ExitRate;              // [sex, group, year]
  HV_SexGroupStateYear NewAsymptomatic;  // [sex, group, vaccination state, year]
  HV_SexGroupStateYear NewSymptomatic;   // [sex, group, vaccination state, year]
  HV_SexGroupStateYear AIDSDeaths;       // [sex, group, vaccination state, year]
  HV_YearSeries TotalAIDSDeaths;         // [year]
  HV_YearSeries TotalNewInfection;       // [year]
  HV_YearSeries Incidence;               // new infections per HIV-negative adult [year]
  HV_AdultsArray Adults;                 // [sex, group, HIV state, vaccination state, year]
  HV_SexGroupStateYear AdultsHIV;        // [sex, group, HIV state, year]
};

class THVData : public THVModelResults {
public:
  // Builds the object with its defaults. Code is set to 0 (no other code is ever set). The years give
  // FinalIndex = final - first + 1, which must fit 32 bits (plat::ERangeError otherwise). The base year of
  // the intervention changes is this year (from the installed clock) - first year, kept within
  // 1..FinalIndex.
  THVData(uint16_t& Code, int32_t firstYear, int32_t finalYear, const std::string& fileName);
  THVData(const THVData&) = delete;
  THVData& operator=(const THVData&) = delete;

  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;

  // Behaviour and epidemiology.
  HV_Behavior Behavior;            // [k, 1] % of the sex's adults; [k, 2] years in the group (1000 lifetime)
  HV_SexYear AgeFirstSex;          // [sex, year]
  HV_SexYear ForceInf;             // force of infection among injecting drug users [sex, year]
  HV_Quad Infectiousness;          // 1 primary, 2 asymptomatic, 3 symptomatic untreated, 4 on treatment
  HV_VacCoverage VacCoverage;      // % [k, year]
  HV_Quad VaccineParam;            // 1 efficacy %, 2 infectiousness reduction %, 3 longer asymptomatic %,
                                   // 4 years of protection
  HV_Prevalence Prevalence;        // observed % [row, year]
  HV_YearSeries Cost;              // per new vaccination
  HV_CondomPercent CondomPercent;  // fraction [group, year]
  float TransMultSTI = 6;
  float TransHIVF = 0.0011f;
  float TransMultM = 1;
  float CondomEff = 0.8f;
  HV_NumPart NumPart;  // partners per year [15-vector, year]
  HV_NumPart SexActs;  // acts per partner per year [15-vector, year]
  HV_STIPrev STIPrev;  // fraction [STI vector, year]
  uint8_t HVType = 1;
  uint8_t HVCovType = 0;
  uint8_t EpidemicStYr = 1;
  HV_IncRecruitment IncRecruitment;  // % of deaths replaced [sex, group]
  HV_AllRiskOutput AllRiskOutput;    // display scratch rows
  float MaxAllRisk = 0;
  HV_PercMarried PercMarried;   // % [15-vector]
  HV_YearSeries PerIDUsharing;  // %
  float InitialPulse = 0.001f;
  float TransMultMSM = 2.6f;
  HV_Pair RedWHenCircum;  // % reduction when circumcised: 1 susceptibility, 2 infectiousness
  float ARTSurviving = 0.9f;
  uint8_t Targeting = 0;      // 1: only HIV-negative adults are vaccinated
  HV_Pair BehavEffect;        // %: 1 all vaccinated, 2 adults
  HV_YearSeries MalesCircum;  // %
  HV_YearSeries ARTReceive;   // %
  uint8_t YearsInAsymptomaticStage = 8;
  uint8_t YearsInSymptomaticStage = 3;
  double MonthsInPrimaryStage = 3;

  // Interventions and costs.
  int32_t OstrelCurYearIdx = 1;  // base year of the intervention coverage changes
  double SecondarySchoolEnrollRate = 0;
  double PercAdultsFormalSectorEmp = 0;
  double MicrobicideEff = 0.8;
  double PrePEff = 0.6;
  HV_MicrobicidePercent MicrobicidePercent;  // % [group, year]
  HV_PrEPPercent PrEPPercent;                // % [group, year]
  HV_ImpactMatrix ImpactMatrix;              // [intervention, column]
  HV_InterventionYear IntCoverage;           // % [intervention, year]
  int32_t secStudentsPerTeacher = 0;
  int32_t teacherTrainFreq = 0;
  int32_t treatSTICasesPerYr = 0;
  int32_t medInjectPerPersPerYr = 0;
  int32_t numHospitalBeds = 0;
  double bloodTransfPerThous = 0;
  HV_InterventionYear intervUnitCosts;
  HV_SuppFuncUnitCosts suppFuncUnitCosts;
  uint8_t NumMSMRiskGroups = 0;
  THVStringList EdHVSource;

  // Results that only the display values, the comparison and the driver write.
  HV_SexYear PercentPop;  // fraction of the adults [sex, year]
  HV_YearSeries InfectionsAverted;
  HV_YearSeries CumInfectionsAverted;
  HV_YearSeries DeathsAverted;
  HV_YearSeries CumDeathsAverted;
  HV_YearSeries CostOutput;
  HV_YearSeries CumCostIA;
  HV_YearSeries CumCostDA;
  bool DoCompare = false;
  HV_InterventionYear intervUCOutput;  // intervention costs by year

private:
  void SetDefaults();
};

// The behaviour a new object starts with so that its model calculates: illustrative values, not estimates
// for any country, to be replaced by the country's survey data (the behaviour editor says so while they
// stand). Each sex's shares of adults by risk group (% of the sex, adding up to 100): men not yet sexually
// active, low, medium and high risk, injecting drug users, men who have sex with men; women the same five
// groups. New adults start sexual activity at 18, so that the not yet sexually active stay in their group
// three years.
constexpr float HV_IllustrativeMenShares[] = {12, 60, 17, 8, 1, 2};  // groups 1..6
constexpr float HV_IllustrativeWomenShares[] = {12, 70, 14, 3, 1};   // groups 1..5
constexpr float HV_IllustrativeAgeFirstSex = 18;

// True when the object holds an input through which its model transmits HIV: partners (NumPart), sex acts
// (SexActs) or the force of infection among injecting drug users (ForceInf), not 0 in some entry and some
// year 1..FinalIndex. Without one, every run of the model finds no new infection and an incidence of 0,
// whatever the rest of the inputs say.
bool HVHasContactInputs(const THVData& d);

// True when a run of the model gives its initial pulse of infections: InitialPulse is not 0 and the pulse
// year, the first model year (year index 2 or later) not before EpidemicStYr, lies within 1..FinalIndex.
// The pulse puts HIV-positive adults into the model without counting them as new infections.
bool HVGivesInitialPulse(const THVData& d);

// True while the shares of adults by risk group, or the age at first sex of both sexes in every year
// 1..FinalIndex, are still the illustrative values a new object starts with.
bool HVHasIllustrativeBehaviour(const THVData& d);

// final - first + 1; plat::ERangeError when it does not fit 32 bits.
int32_t HVYearCount(int32_t firstYear, int32_t finalYear);
// The base year of the intervention changes a new object starts with: this year - first year, or 1 when
// that is below 1, and never beyond the last year index finalIndex.
int32_t HVDefaultCurYearIdx(int32_t firstYear, int32_t finalIndex);
// Keeps a base year index within 1..finalIndex (1 when finalIndex is below 1).
int32_t HVClampCurYearIdx(int64_t idx, int32_t finalIndex);
