#pragma once
// Accessors of the family-planning data: one getter (GetVK<Field>) and one setter (SetVK<Field>) per
// field of TVKData, addressed by projection index p; index arguments follow p in the order given per
// family below, then the value for a setter. They hold no logic: no validation of values, no change flag.
// p outside 1..10 and every index outside its field's declared range (year 1..101, whatever FinalIndex
// is) raise plat::ERangeError before anything is read or written; an empty slot raises plat::EError.
//
// The families are generated from the lists here, so the declaration and the definition cannot drift.

#include <cstdint>
#include <string>

#include "modules/familyplanning/data/vk_data.h"

// ---- Scalars: X(Field, Type) ---------------------------------------------------------------------------
#define VK_SCALARS(X)                                                                             \
  X(DataChanged, bool)                                                                            \
  X(ProjectionValid, bool)                                                                        \
  X(FirstYear, int32_t)                                                                           \
  X(FinalYear, int32_t)                                                                           \
  X(FinalIndex, int32_t)                                                                          \
  X(AgeGroupOption, uint8_t)                                                                      \
  X(Goal, uint8_t) X(AbortionOption, uint8_t) X(num_of_sources, uint8_t) X(num_of_needs, uint8_t) \
      X(LegalAbortNeedTreat, float) X(BudgetScale, uint8_t) X(CalcCostRegression, bool)           \
          X(ASFRInput_TFRGoal, uint8_t) X(WZCalibration, bool) X(WZSurveyyear, int32_t)           \
              X(WZSurveyYearTFR, double)

// ---- Arrays of Singles: X(Field) per family of index arguments -----------------------------------------
// (p, age 0..7, method 0..14, need 0..2, year)
#define VK_AGE_METHOD_NEED_YEAR(X) X(MethodMix)
// (p, method 0..14, source 0..10, year)
#define VK_METHOD_SOURCE_YEAR(X) \
  X(SourceMix) X(CostPerUA) X(Fees) X(GrossCost) X(Revenue) X(NetCost) X(Commodities)
// (p, age 0..7, method 0..14, year)
#define VK_AGE_METHOD_YEAR(X) X(effectiveness) X(AcceptanceRate)
// (p, method 0..14, year)
#define VK_METHOD_YEAR(X) \
  X(UnitsPerCYP) X(AverageAge) X(DurationOfUse) X(Expenditure_Proportion) X(DiscontinuationRate)
// (p, age 0..7, year)
#define VK_AGE_YEAR(X)                                                                                     \
  X(PercentInUnion)                                                                                        \
  X(PPI)                                                                                                   \
  X(TAR)                                                                                                   \
  X(AbortionPercent)                                                                                       \
  X(Sterility)                                                                                             \
  X(MarriageIndex)                                                                                         \
  X(PPIindex) X(AbortionIndex) X(SterilityIndex) X(PrevalenceIndex) X(TFR) X(WRA) X(MWRA) X(MortalityRate) \
      X(Births) X(abortions)
// (p, age 0..7, need 0..2, year)
#define VK_AGE_NEED_YEAR(X) X(prevalence) X(UnmetNeed) X(AverageEffectiveness)
// (p, need 0..2, year)
#define VK_NEED_YEAR(X) X(UnmetNeedReduction)
// (p, source 0..10, year)
#define VK_SOURCE_YEAR(X) X(UserGrowthRate)
// (p, year)
#define VK_YEAR(X) X(TFRdifference) X(Budget) X(TraditionalGrowthRate)
// (p, age 0..7)
#define VK_AGE(X) X(WantedTFR) X(TF)
// (p, age 0..7, method 0..14, source 0..10, year)
#define VK_AGE_METHOD_SOURCE_YEAR(X) X(Users) X(Acceptors) X(GrowthRate)
// (p, age 0..7, pregnancy kind 0..3, year)
#define VK_AGE_KIND_YEAR(X) X(pregnancies)
// (p, item, year): PACInputs 1..9, PACOutputs 1..29, ChilSurvOutputs 1..3
#define VK_ITEM_YEAR(X) X(PACInputs) X(PACOutputs) X(ChilSurvOutputs)
// (p, item): ChilSurvInputs 1..6, LAMinsusceptible 1..3
#define VK_ITEM(X) X(ChilSurvInputs) X(LAMinsusceptible)
// String lists: the getter replaces the caller's lines with a copy, the setter stores a copy.
#define VK_LISTS(X) X(EdVKSource) X(EdGLSource)

// ---- Declarations ----------------------------------------------------------------------------------------
#define VK_DECL_SCALAR(F, T) \
  T GetVK##F(int p);         \
  void SetVK##F(int p, T value);
#define VK_DECL_A1(F)           \
  float GetVK##F(int p, int a); \
  void SetVK##F(int p, int a, float value);
#define VK_DECL_A2(F)                  \
  float GetVK##F(int p, int a, int b); \
  void SetVK##F(int p, int a, int b, float value);
#define VK_DECL_A3(F)                         \
  float GetVK##F(int p, int a, int b, int c); \
  void SetVK##F(int p, int a, int b, int c, float value);
#define VK_DECL_A4(F)                                \
  float GetVK##F(int p, int a, int b, int c, int d); \
  void SetVK##F(int p, int a, int b, int c, int d, float value);
#define VK_DECL_LIST(F)                       \
  void GetVK##F(int p, TVKStringList& lines); \
  void SetVK##F(int p, const TVKStringList& lines);

VK_SCALARS(VK_DECL_SCALAR)
VK_AGE_METHOD_NEED_YEAR(VK_DECL_A4)
VK_METHOD_SOURCE_YEAR(VK_DECL_A3)
VK_AGE_METHOD_YEAR(VK_DECL_A3)
VK_METHOD_YEAR(VK_DECL_A2)
VK_AGE_YEAR(VK_DECL_A2)
VK_AGE_NEED_YEAR(VK_DECL_A3)
VK_NEED_YEAR(VK_DECL_A2)
VK_SOURCE_YEAR(VK_DECL_A2)
VK_YEAR(VK_DECL_A1)
VK_AGE(VK_DECL_A1)
VK_AGE_METHOD_SOURCE_YEAR(VK_DECL_A4)
VK_AGE_KIND_YEAR(VK_DECL_A3)
VK_ITEM_YEAR(VK_DECL_A2)
VK_ITEM(VK_DECL_A1)
VK_LISTS(VK_DECL_LIST)

#undef VK_DECL_SCALAR
#undef VK_DECL_A1
#undef VK_DECL_A2
#undef VK_DECL_A3
#undef VK_DECL_A4
#undef VK_DECL_LIST

// ---- The others ------------------------------------------------------------------------------------------
// Set only: the file name, and the need option (read through VKNeedOptionActive, vk_slots.h).
void SetVKFileName(int p, const std::string& value);
void SetVKNeedOption(int p, uint8_t value);
// (p, method 0..14)
bool GetVKMethods(int p, int method);
void SetVKMethods(int p, int method, bool value);
// (p, source 0..10)
std::string GetVKSources(int p, int source);
void SetVKSources(int p, int source, const std::string& value);
// Emergency-contraception inputs (p, item 1..3, year): year -1 addresses ECInputsSingle[item], year 1..101
// ECInputsYears[item, year]; any other year is a range error.
float GetVKECInputs(int p, int item, int year);
void SetVKECInputs(int p, int item, int year, float value);
// The emergency-contraception index of a year: ECInputsYears[3, year].
float GetVKECIndex(int p, int year);
void SetVKECIndex(int p, int year, float value);
// Emergency-contraception doses (p, year), double precision.
double GetVKECOutputs(int p, int year);
void SetVKECOutputs(int p, int year, double value);
