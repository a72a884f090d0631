#pragma once
// Accessors of the HIV-vaccine data: GetHV<Field> and SetHV<Field>, addressed by projection index p, then
// the field's indexes in the array's own order; a setter takes the value last. They hold no logic. p
// outside 1..10 and every index outside its field's bounds raise plat::ERangeError before anything is read
// or written; an empty slot raises plat::EError.
//
// The families are generated from the lists below, so the declarations and the definitions cannot drift.

#include <cstdint>
#include <string>

#include "modules/hivvaccine/data/hv_data.h"

// clang-format off
// ---- Scalars: X(Field, Type) -----------------------------------------------------------------------------
#define HV_SCALARS_GETSET(X)                                                                                 \
  X(FirstYear, int32_t) X(FinalYear, int32_t) X(FinalIndex, int32_t) X(DataChanged, bool)                    \
  X(ProjectionValid, bool) X(TransMultSTI, float) X(TransHIVF, float) X(TransMultM, float)                   \
  X(CondomEff, float) X(HVType, uint8_t) X(HVCovType, uint8_t) X(EpidemicStYr, uint8_t)                      \
  X(MaxAllRisk, float) X(InitialPulse, float) X(TransMultMSM, float) X(ARTSurviving, float)                  \
  X(Targeting, uint8_t) X(YearsInAsymptomaticStage, uint8_t) X(YearsInSymptomaticStage, uint8_t)             \
  X(MonthsInPrimaryStage, double) X(OstrelCurYearIdx, int32_t) X(SecondarySchoolEnrollRate, double)          \
  X(PercAdultsFormalSectorEmp, double) X(MicrobicideEff, double) X(PrePEff, double)                          \
  X(secStudentsPerTeacher, int32_t) X(teacherTrainFreq, int32_t) X(treatSTICasesPerYr, int32_t)              \
  X(medInjectPerPersPerYr, int32_t) X(numHospitalBeds, int32_t) X(bloodTransfPerThous, double)               \
  X(NumMSMRiskGroups, uint8_t)
#define HV_SCALARS_SETONLY(X) X(DoCompare, bool)

// ---- Arrays: X(Field, Element type, rank) ----------------------------------------------------------------
// Inputs, the display scratch rows and the results that the displays and the data file read.
#define HV_ARRAYS_GETSET(X)                                                                                  \
  X(Behavior, float, 2) X(AgeFirstSex, float, 2) X(ForceInf, float, 2) X(Infectiousness, float, 1)           \
  X(VacCoverage, float, 2) X(VaccineParam, float, 1) X(Prevalence, float, 2) X(Cost, float, 1)               \
  X(CondomPercent, float, 2) X(NumPart, float, 2) X(SexActs, float, 2) X(STIPrev, float, 2)                  \
  X(IncRecruitment, float, 2) X(AllRiskOutput, float, 2) X(PercMarried, float, 1)                            \
  X(PerIDUsharing, float, 1) X(RedWHenCircum, float, 1) X(BehavEffect, float, 1) X(MalesCircum, float, 1)    \
  X(ARTReceive, float, 1) X(MicrobicidePercent, float, 2) X(PrEPPercent, float, 2)                           \
  X(ImpactMatrix, double, 2) X(IntCoverage, float, 2) X(intervUnitCosts, float, 2)                           \
  X(suppFuncUnitCosts, float, 2) X(intervUCOutput, float, 2)                                                 \
  X(Adults, float, 5) X(AdultsHIV, float, 4) X(Populations, float, 2) X(TotalVaccinated, float, 2)           \
  X(NewVaccinations, float, 3) X(TotalNewVaccinations, float, 1) X(TotalAdultsHIV, float, 2)                 \
  X(CalcPrevalence, float, 3) X(NewInfections, float, 4) X(AIDSDeaths, float, 4)                             \
  X(TotalAIDSDeaths, float, 1) X(TotalNewInfection, float, 1) X(Incidence, float, 1)                         \
  X(PercentPop, float, 2) X(InfectionsAverted, float, 1) X(CumInfectionsAverted, float, 1)                   \
  X(DeathsAverted, float, 1) X(CumDeathsAverted, float, 1) X(CostOutput, float, 1) X(CumCostIA, float, 1)    \
  X(CumCostDA, float, 1)
// Results that the model writes and nobody else reads.
#define HV_ARRAYS_SETONLY(X)                                                                                 \
  X(Veffect, float, 2) X(RiskGroupPercent, float, 1) X(NonAIDSDeathRate, float, 2) X(RateofAging, float, 2)  \
  X(Vaccinated, float, 4) X(Unvaccinated, float, 1) X(rMultAll, float, 1) X(ExitRate, float, 3)              \
  X(NewAsymptomatic, float, 4) X(NewSymptomatic, float, 4)

#define HV_ARGS_1 int i1
#define HV_ARGS_2 int i1, int i2
#define HV_ARGS_3 int i1, int i2, int i3
#define HV_ARGS_4 int i1, int i2, int i3, int i4
#define HV_ARGS_5 int i1, int i2, int i3, int i4, int i5
// clang-format on

// ---- Declarations ----------------------------------------------------------------------------------------
#define HV_DECL_GET(F, T) T GetHV##F(int p);
#define HV_DECL_SET(F, T) void SetHV##F(int p, T value);
#define HV_DECL_GETSET(F, T) HV_DECL_GET(F, T) HV_DECL_SET(F, T)

#define HV_DECL_AGET(F, T, N) T GetHV##F(int p, HV_ARGS_##N);
#define HV_DECL_ASET(F, T, N) void SetHV##F(int p, HV_ARGS_##N, T value);
#define HV_DECL_AGETSET(F, T, N) HV_DECL_AGET(F, T, N) HV_DECL_ASET(F, T, N)

HV_SCALARS_GETSET(HV_DECL_GETSET)
HV_SCALARS_SETONLY(HV_DECL_SET)
HV_ARRAYS_GETSET(HV_DECL_AGETSET)
HV_ARRAYS_SETONLY(HV_DECL_ASET)

// The data file name (set only, as a short string).
void SetHVFileName(int p, const std::string& name);
// The source notes: the getter replaces the caller's lines with a copy, the setter stores a copy.
void GetHVEdHVSource(int p, THVStringList& lines);
void SetHVEdHVSource(int p, const THVStringList& lines);

#undef HV_DECL_GET
#undef HV_DECL_SET
#undef HV_DECL_GETSET
#undef HV_DECL_AGET
#undef HV_DECL_ASET
#undef HV_DECL_AGETSET
