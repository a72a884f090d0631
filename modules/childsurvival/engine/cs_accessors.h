#pragma once
// Accessors of the child-survival data: one getter (GetCS<Field>) and one setter (SetCS<Field>) per field
// of TCSData, addressed by projection index p and then the field's indices in the order of its
// dimensions. They hold no logic beyond what is noted. p outside 1..10 and every index outside its field's
// range raise plat::ERangeError before anything is read or written; an empty slot raises plat::EError.
// The families are generated from the lists here, so declaration and definition cannot drift.

#include <cstdint>
#include <string>

#include "modules/childsurvival/engine/cs_data.h"

// ---- Scalars: X(Field, Type)
#define CS_SCALARS(X)                                                                              \
  X(FirstYear, int32_t)                                                                            \
  X(FinalYear, int32_t)                                                                            \
  X(FinalIndex, int32_t)                                                                           \
  X(DataChanged, bool) X(SingleAge, bool) X(IPTpCBChecked, bool) X(AdjustDeathsbyCause, bool)      \
      X(RecalcTargetCov, bool) X(EnterBFImproveData, bool) X(currentlyEnteringBFImproveData, bool) \
          X(AbortCalcBirrane, bool) X(DecCoverage, bool) X(StuntingMatrixOn, bool)                 \
              X(StuntingMatrixYN, uint8_t) X(MatMortRatio, double) X(PercPregEndAbort, double)

// ---- Arrays: X(Field, Type, number of indices)
#define CS_ARRAYS(X)                                                                                         \
  X(HealthStatus, double, 2)                                                                                 \
  X(Wasting, double, 1)                                                                                      \
  X(DiarIncidence, double, 1)                                                                                \
  X(BaselineMort, double, 1) X(PerCapitaInc, double, 1) X(AbortIncRatio, double, 1) X(IUGRResult, double, 1) \
      X(MatMortRatioResult, double, 1) X(MatDeaths, double, 1) X(MatDeathsPrev, double, 1) X(                \
          PercMatDeathsByCause, double, 1) X(CalcdTargetCoverage, double, 1) X(EZCoverage, uint8_t, 1)       \
          X(CoverageValid, bool, 2) X(PopInNeed, double, 2) X(MatDeathsPrevByInter, double, 2) X(            \
              UnitCost, double, 2) X(Stunting, double, 2) X(Deaths, double, 2) X(DeathsPrevented, double, 2) \
              X(StuntingAfterInterventions, double, 2) X(MedianHeightLength, double, 2)                      \
                  X(DiarrheaIncResult, double, 2) X(DeathsByYear, double, 2) X(survivalRate, double, 2)      \
                      X(calculatedMortRates, double, 2) X(NumAbortions, double, 2) X(MR, double, 2)          \
                          X(MatDeathsByCauseResults, double, 2) X(MatDeathsPrevByCause, double, 2) X(        \
                              Coverage, double, 3) X(DeathsPrevByInter, double, 3)                           \
                              X(BreastfeedPrev, double, 3) X(BFPrevalenceResult, double, 3) X(               \
                                  DelivModeDist, double, 3) X(PercDeathsByCause, double, 3)                  \
                                  X(DeathsByCauseResults, double, 3) X(DeathsPreventedResults, double, 3) X( \
                                      PercDeathsAvtdSeqP, double, 3) X(PercDeathsAvtdSeq, double, 3)         \
                                      X(ResultsArray, double, 3) X(redMortByIntervResults, double, 2) X(     \
                                          redMortByIntervIntNames, std::string,                              \
                                          1) X(redMortByIntervSortedIDs, uint8_t, 1)                         \
                                          X(Efficacy, double, 5) X(RelRisksStunting, double, 5) X(           \
                                              RelRisksWasting, double, 5) X(ImpactBFOnMort, double, 5)       \
                                              X(CompFeedStunting, double, 3) X(ImpactsOnWasting, double, 3)  \
                                                  X(ImpactBFImprovement, double, 3)                          \
                                                      X(ImpactsOnStunting, double, 4)                        \
                                                          X(DiarrIncReduction, double, 4)                    \
                                                              X(RelRisksDiarrhea, double, 4)                 \
                                                                  X(RelRisksIUGR_LBW, double, 4)             \
                                                                      X(ImpactsIUGR_LBW, double, 3)          \
                                                                          X(VaccineEff, double, 5)           \
                                                                              X(MatEfficacy, double, 4)

#define CS_DECL_SCALAR(F, T) \
  T GetCS##F(int p);         \
  void SetCS##F(int p, T value);
#define CS_DECL_ARRAY_1(F, T) \
  T GetCS##F(int p, int i1);  \
  void SetCS##F(int p, int i1, T value);
#define CS_DECL_ARRAY_2(F, T)        \
  T GetCS##F(int p, int i1, int i2); \
  void SetCS##F(int p, int i1, int i2, T value);
#define CS_DECL_ARRAY_3(F, T)                \
  T GetCS##F(int p, int i1, int i2, int i3); \
  void SetCS##F(int p, int i1, int i2, int i3, T value);
#define CS_DECL_ARRAY_4(F, T)                        \
  T GetCS##F(int p, int i1, int i2, int i3, int i4); \
  void SetCS##F(int p, int i1, int i2, int i3, int i4, T value);
#define CS_DECL_ARRAY_5(F, T)                                \
  T GetCS##F(int p, int i1, int i2, int i3, int i4, int i5); \
  void SetCS##F(int p, int i1, int i2, int i3, int i4, int i5, T value);
#define CS_DECL_ARRAY(F, T, N) CS_DECL_ARRAY_##N(F, T)

CS_SCALARS(CS_DECL_SCALAR)
CS_ARRAYS(CS_DECL_ARRAY)

// Setting ProjectionValid true also clears AdjustDeathsbyCause; setting it false leaves it.
bool GetCSProjectionValid(int p);
void SetCSProjectionValid(int p, bool valid);
void SetCSFileName(int p, const std::string& name);
void SetCSIPTRecdCountry(int p, bool value);
// The base-year indices as bytes: the getters raise plat::ERangeError when the stored index is outside
// 0..255; the setters store the byte.
uint8_t GetCSCovBYIndex(int p);
void SetCSCovBYIndex(int p, uint8_t value);
uint8_t GetCSCovTYIndex(int p);
void SetCSCovTYIndex(int p, uint8_t value);
uint8_t GetCSImpactBYIndex(int p);
void SetCSImpactBYIndex(int p, uint8_t value);
CS_ByteSet GetCSCalcCovFromInputs(int p);
void SetCSCalcCovFromInputs(int p, const CS_ByteSet& value);
// Set by the shipped target-coverage table only.
double GetCSMaxTargetCoverage(int p, int i);
double GetCSCoverageScaleUpPercent(int p, int i);
// The relative efficacy by delivery channel: the values in use whatever set is asked for.
double GetCSRelEfficacy(int p, int s, int i, int channel);
void SetCSRelEfficacy(int p, int s, int i, int channel, double value);
// Source notes of editor 1..48: the getter replaces the caller's lines with a copy, the setter stores a
// copy.
void GetCSEdCSSource(int p, int editor, TCSStringList& lines);
void SetCSEdCSSource(int p, int editor, const TCSStringList& lines);

#undef CS_DECL_SCALAR
#undef CS_DECL_ARRAY_1
#undef CS_DECL_ARRAY_2
#undef CS_DECL_ARRAY_3
#undef CS_DECL_ARRAY_4
#undef CS_DECL_ARRAY_5
#undef CS_DECL_ARRAY
