#pragma once
// Accessors of the demography data: one getter (GetQM<Field>) and one setter (SetQM<Field>) per field of
// TQMData, addressed by projection index p. They hold no logic: no validation of values, no change flag.
// p outside 1..10 and every index outside its field's range raise plat::ERangeError before anything is
// read or written; an empty slot raises plat::EError.
//
// Index arguments follow p in the order given per family below (which is not always the storage order).
// The families are generated from the lists here, so the declaration and the definition cannot drift.

#include <cstdint>
#include <string>

#include "modules/demography/engine/qm_data.h"

// ---- Scalars: X(Field, Type) ---------------------------------------------------------------------------
#define QM_SCALARS_GETSET(X)                                                                                \
  X(DataChanged, bool)                                                                                      \
  X(ProjectionValid, bool) X(ResultsAsRead, bool) X(FirstYear, int32_t) X(FinalYear, int32_t)               \
      X(FinalIndex, int32_t)                                                                                \
      X(UseUrban, bool) X(SingleYearProjection, bool) X(ASFRNum, int8_t) X(Scaler, double)                  \
          X(QualityID, uint8_t) X(TrendID, uint8_t) X(FourDecPlaceID, bool) X(EpidemicID, uint8_t)          \
              X(MedDurDBPopID, uint8_t) X(EarlyHIVID, uint8_t) X(SurvARTadultSY, double)                    \
                  X(SurvARTchildLT1Y, double) X(SurvARTchildFY, double) X(SurvARTchildSY, double)           \
                      X(SwitchEligibility, bool) X(EPPPrevAdj, bool) X(SwitchYear, int32_t)                 \
                          X(FirstYearOfEpidemic, int32_t) X(MedDurBF, double) X(PropInfDyingAidsFY, double) \
                              X(FutureUse, uint8_t) X(AgeDistrib, uint8_t) X(Progression, uint8_t)          \
                                  X(ProgPattern, int8_t) X(EppAgeRange, uint8_t) X(AgeDistIncRG, uint8_t)   \
                                      X(AgeDistPrevRG, uint8_t) X(NumOfEPPEpidemics, uint8_t)               \
                                          X(InfantFeedingType, uint8_t) X(DHSYrID, uint8_t)                 \
                                              X(DHSYr2ID, uint8_t) X(DHSYr3ID, uint8_t)                     \
                                                  X(PrevIncID, uint8_t) X(UrbanGrowthRate, double)          \
                                                      X(RuralGrowthRate, double) X(PopScale, uint16_t)      \
                                                          X(UseFYrSingleAges, bool)
#define QM_SCALARS_SETONLY(X)                                                                    \
  X(TreatmentID, uint8_t)                                                                        \
  X(BreastFeedID, uint8_t) X(PregWomenPMTCTID, uint8_t) X(ARVTherID, uint8_t) X(DHSCancel, bool) \
      X(AIDStoDeath, double) X(PercReductionFertFromHIV, double) X(HIVPrevInput, uint8_t)        \
          X(HAARTSurv, double) X(HAARTEff, double) X(TransmissionRate, double)                   \
              X(BaseTransRateNoProg, double)
#define QM_SCALARS_GETONLY(X) X(PercentInfantDeathsFromAIDS, double)
// Short strings and records (copied whole): X(Field, Type).
#define QM_COPIED_GETSET(X)                                                                  \
  X(CurrencyName, std::string)                                                               \
  X(EPPCountryName, std::string) X(EPPWBName, std::string) X(EPPSPTName, std::string)        \
      X(UrbanMethod, std::string) X(FileName, std::string) X(ModelLifeFileName, std::string) \
          X(FutureART, QM_TFutureARTRec) X(TarnquilData, GB_TTarnquilData)
// String lists: the getter replaces the caller's lines with a copy, the setter stores a copy.
#define QM_LISTS(X) X(EdAdSource) X(EdDmSource) X(EdPmSource)

// ---- Arrays: X(Field) per family -----------------------------------------------------------------------
// (p, year 1..101): double
#define QM_YEAR_SERIES(X)                                                                                    \
  X(HIVSexRatio)                                                                                             \
  X(NewInfantInfections) X(AgeHIVChildOnTreatment) X(PerinatalTransmission) X(ChildNeedPMTCT)                \
      X(ChildOnPMTCT) X(HAART) X(CotrimPerNum) X(ChildARTPerNum) X(PropSurvFYART) X(PCR) X(PregTermAbortion) \
          X(HAART2ndline) X(IncidenceInput) X(AdultPrevalence) X(UrbanPercent) X(AdultDeaths) X(TFR)         \
              X(SexBirthRatio)
// (p, year 1..101): byte
#define QM_YEAR_FLAGS(X) X(PMTCTPerNum) X(HAARTPerNum) X(HAART2ndlinePerNum) X(PregTermAbortionPerNum)
// (p, year 1..101, sex 0..2)
#define QM_YEAR_SEX(X) \
  X(AdjLE)             \
  X(AIDSBirths) X(HIVPop1517) X(HIVPopUnder1) X(ChildARTNeed1To4) X(ChildCTXNeed1To4) X(IMR) X(CMR) X(LE) \
      X(ChildARTNeedUnder1)
// (p, year 1..101, sex 0..2, age group 0..18)
#define QM_YEAR_SEX_GROUP(X) \
  X(HIV) X(AIDS) X(NeedFL) X(OnFL) X(OnSL) X(UnmetNeedFL) X(NewlyNeedFL) X(MigrRate) X(MigrAgeDist)
// (p, year 1..101, age group 0..17, sex 0..2)
#define QM_YEAR_GROUP_SEX(X) X(NewInfections) X(AIDSDeaths) X(Births) X(Deaths)
// (p, year 1..101, area 0..2, sex 0..2, age): BigPop single age 0..80, Pop age group 0..18
#define QM_POPULATION(X) X(BigPop) X(Pop)
// (p, year 1..101, single age 0..80, sex 1..2)
#define QM_DEATHS_BY_AGE(X) X(DeathsByAge) X(AidsDeathsByAge)
// (p, year 1..101, sex 1..2, single age 0..83)
#define QM_SURVIVAL(X) X(SurvRate)
// (p, row 0..83, year 1..101, sex 0..2)
#define QM_GIVEN_MORTALITY(X) X(GivenMortality)
// (p, year 1..101, age group 0..17)
#define QM_YEAR_GROUP(X) X(ASFR)
// (p, age group 0..17)
#define QM_GROUP(X) X(CTASFR) X(HIVTFR)
// (p, first index 1..2, years since infection 0..30)
#define QM_SCHEDULES_GETSET(X) X(HIVtoAIDS) X(ProgAIDSDeathNoART) X(ChildrenInfection) X(ChildrenHIVtoAIDS)
#define QM_SCHEDULES_SETONLY(X) \
  X(ProgFirstTo2nd) X(Prog2ndTherAIDSDeath) X(Child_ProgFirstTo2nd) X(Child_Prog2ndTherAIDSDeath)
// (p, row, year 1..101): EffectTreatChild rows 1..3, ChildTreatInputs 1..2, EPPPrevData epidemic 1..40,
// ProjHIVPrevCurve_WB and PropIDU_WB 0..40
#define QM_ROWS_GETSET(X) X(EffectTreatChild) X(ChildTreatInputs) X(EPPPrevData) X(ProjHIVPrevCurve_WB)
#define QM_ROWS_SETONLY(X) X(PropIDU_WB)
// (p, row 1..4, sex 0..2, year 1..101)
#define QM_TREATMENT(X) X(ARTCalc) X(ARTCalc_15Plus) X(ChildARTCalc)
// (p, measure 0..1, child age band 0..3, year 1..101)
#define QM_CD4(X) X(CD4ThreshHold)
// (p, indicator 1..37, epidemic 0..40, year 1..101)
#define QM_REGIONAL(X) X(RegionalOutput)
// (p, item 43..45, year 1..101, sex 0..2)
#define QM_15PLUS(X) X(PrevIncid15Plus)
// (p, category, column 0..1, year 1..101): DisHIVPreg regimen 1..6, DistHIVMother method 1..4
#define QM_DISTRIBUTIONS(X) X(DisHIVPreg) X(DistHIVMother)
// (p, kind 0..1, year 1..101, sex 1..2, age group 1..17)
#define QM_HIV_AGE_DIST(X) X(DistOfHIV)
// (p, display 32..33, row 1..3, year 1..101)
#define QM_DISPLAY_OUT(X) X(DemoDivOutput)
// (p, 1..9, 1..3, 0..2, 0..2, year 1..101), set only
#define QM_RANGES(X) X(RangesOutput)
// (p, band 1..18, column 1..2)
#define QM_INFANT_FEEDING(X) X(InfantFeeding)
// (p, series 1..2, item 1..9)
#define QM_SURVEY(X) X(DHSDataInput) X(DHSDataInput2) X(DHSDataInput3)
// (p, index): EPPBaseYrPop 0..40, PopofPtPrevalence_WB 0..40, ProbMToCTransHIVData 1..5,
// ProbBFTransmission 1..4; set only IDUMortality 1..40, AdHIVPrevalence_WB 0..40
#define QM_VECTORS_GETSET(X) \
  X(EPPBaseYrPop) X(PopofPtPrevalence_WB) X(ProbMToCTransHIVData) X(ProbBFTransmission)
#define QM_VECTORS_SETONLY(X) X(IDUMortality) X(AdHIVPrevalence_WB)
// (p, index): short strings, YrPtPrevalence_WB 0..40, EPPEpiName 1..40
#define QM_STRING_VECTORS(X) X(YrPtPrevalence_WB) X(EPPEpiName)

// ---- Declarations ----------------------------------------------------------------------------------------
#define QM_DECL_GET(F, T) T GetQM##F(int p);
#define QM_DECL_SET(F, T) void SetQM##F(int p, T value);
#define QM_DECL_GETSET(F, T) QM_DECL_GET(F, T) QM_DECL_SET(F, T)
#define QM_DECL_COPIED(F, T) \
  T GetQM##F(int p);         \
  void SetQM##F(int p, const T& value);
#define QM_DECL_LIST(F)                       \
  void GetQM##F(int p, TQMStringList& lines); \
  void SetQM##F(int p, const TQMStringList& lines);

QM_SCALARS_GETSET(QM_DECL_GETSET)
QM_SCALARS_SETONLY(QM_DECL_SET)
QM_SCALARS_GETONLY(QM_DECL_GET)
QM_COPIED_GETSET(QM_DECL_COPIED)
QM_LISTS(QM_DECL_LIST)

// LifeTableNum is held signed: the getter raises plat::ERangeError when it is negative, the setter when the
// value is outside 0..127. cd4Eligibility is a byte passed wider: the setter raises outside 0..255.
uint8_t GetQMLifeTableNum(int p);
void SetQMLifeTableNum(int p, int value);
uint16_t GetQMcd4Eligibility(int p);
void SetQMcd4Eligibility(int p, int value);
// Whether mortality is given in place of the life table's (GivenMortality).
bool GetQMMortalityGiven(int p);
void SetQMMortalityGiven(int p, bool value);

#define QM_DECL_A1(F, T, a) \
  T GetQM##F(int p, int a); \
  void SetQM##F(int p, int a, T value);
#define QM_DECL_A2(F, T, a, b)     \
  T GetQM##F(int p, int a, int b); \
  void SetQM##F(int p, int a, int b, T value);
#define QM_DECL_A3(F, T, a, b, c)         \
  T GetQM##F(int p, int a, int b, int c); \
  void SetQM##F(int p, int a, int b, int c, T value);
#define QM_DECL_A4(F, T, a, b, c, d)             \
  T GetQM##F(int p, int a, int b, int c, int d); \
  void SetQM##F(int p, int a, int b, int c, int d, T value);

#define QM_D_YEAR(F) QM_DECL_A1(F, double, year)
#define QM_D_YEARFLAG(F) QM_DECL_A1(F, uint8_t, year)
#define QM_D_YEAR_SEX(F) QM_DECL_A2(F, double, year, sex)
#define QM_D_YEAR_SEX_GROUP(F) QM_DECL_A3(F, double, year, sex, group)
#define QM_D_YEAR_GROUP_SEX(F) QM_DECL_A3(F, double, year, group, sex)
#define QM_D_POPULATION(F) QM_DECL_A4(F, double, year, area, sex, age)
#define QM_D_DEATHS_BY_AGE(F) QM_DECL_A3(F, double, year, age, sex)
#define QM_D_SURVIVAL(F) QM_DECL_A3(F, double, year, sex, age)
#define QM_D_GIVEN_MORTALITY(F) QM_DECL_A3(F, double, row, year, sex)
#define QM_D_YEAR_GROUP(F) QM_DECL_A2(F, double, year, group)
#define QM_D_GROUP(F) QM_DECL_A1(F, double, group)
#define QM_D_SCHEDULE(F) QM_DECL_A2(F, double, first, t)
#define QM_D_SCHEDULE_SET(F) void SetQM##F(int p, int first, int t, double value);
#define QM_D_ROWS(F) QM_DECL_A2(F, double, row, year)
#define QM_D_ROWS_SET(F) void SetQM##F(int p, int row, int year, double value);
#define QM_D_TREATMENT(F) QM_DECL_A3(F, double, row, sex, year)
#define QM_D_CD4(F) QM_DECL_A3(F, double, measure, band, year)
#define QM_D_REGIONAL(F) QM_DECL_A3(F, double, indicator, epidemic, year)
#define QM_D_15PLUS(F) QM_DECL_A3(F, double, item, year, sex)
#define QM_D_DISTRIBUTIONS(F) QM_DECL_A3(F, double, category, column, year)
#define QM_D_HIV_AGE_DIST(F) QM_DECL_A4(F, double, kind, year, sex, group)
#define QM_D_DISPLAY_OUT(F) QM_DECL_A3(F, double, display, row, year)
#define QM_D_RANGES(F) void SetQM##F(int p, int a, int b, int c, int d, int year, double value);
#define QM_D_INFANT_FEEDING(F) QM_DECL_A2(F, double, band, column)
#define QM_D_SURVEY(F) QM_DECL_A2(F, double, series, item)
#define QM_D_VECTOR(F) QM_DECL_A1(F, double, index)
#define QM_D_VECTOR_SET(F) void SetQM##F(int p, int index, double value);
#define QM_D_STRING_VECTOR(F)             \
  std::string GetQM##F(int p, int index); \
  void SetQM##F(int p, int index, const std::string& value);

QM_YEAR_SERIES(QM_D_YEAR)
QM_YEAR_FLAGS(QM_D_YEARFLAG)
QM_YEAR_SEX(QM_D_YEAR_SEX)
QM_YEAR_SEX_GROUP(QM_D_YEAR_SEX_GROUP)
QM_YEAR_GROUP_SEX(QM_D_YEAR_GROUP_SEX)
QM_POPULATION(QM_D_POPULATION)
QM_DEATHS_BY_AGE(QM_D_DEATHS_BY_AGE)
QM_SURVIVAL(QM_D_SURVIVAL)
QM_GIVEN_MORTALITY(QM_D_GIVEN_MORTALITY)
QM_YEAR_GROUP(QM_D_YEAR_GROUP)
QM_GROUP(QM_D_GROUP)
QM_SCHEDULES_GETSET(QM_D_SCHEDULE)
QM_SCHEDULES_SETONLY(QM_D_SCHEDULE_SET)
QM_ROWS_GETSET(QM_D_ROWS)
QM_ROWS_SETONLY(QM_D_ROWS_SET)
QM_TREATMENT(QM_D_TREATMENT)
QM_CD4(QM_D_CD4)
QM_REGIONAL(QM_D_REGIONAL)
QM_15PLUS(QM_D_15PLUS)
QM_DISTRIBUTIONS(QM_D_DISTRIBUTIONS)
QM_HIV_AGE_DIST(QM_D_HIV_AGE_DIST)
QM_DISPLAY_OUT(QM_D_DISPLAY_OUT)
QM_RANGES(QM_D_RANGES)
QM_INFANT_FEEDING(QM_D_INFANT_FEEDING)
QM_SURVEY(QM_D_SURVEY)
QM_VECTORS_GETSET(QM_D_VECTOR)
QM_VECTORS_SETONLY(QM_D_VECTOR_SET)
QM_STRING_VECTORS(QM_D_STRING_VECTOR)

// Default pattern tables, get only.
double GetQMAgeRatioPatternDefaults(int p, int pattern, int sex, int group, int column);
double GetQMAgeRatioIncPatternDefaults(int p, int pattern, int sex, int group);
double GetQMSexRatioIncPatternDefaults(int p, int pattern, int column);
double GetQMAdultProgPatternsDef(int p, int progression, int pattern, int cd4, int sex, int t);
double GetQMChildProgPatternsDef(int p, int schedule, int column, int t);

// The female population of all areas: Pop[group][year][2][0] (what family planning reads).
double GetQMFemalePop(int p, int group, int year);

// The declaration helpers are not for use elsewhere; the field lists above stay for the definitions.
#undef QM_DECL_GET
#undef QM_DECL_SET
#undef QM_DECL_GETSET
#undef QM_DECL_COPIED
#undef QM_DECL_LIST
#undef QM_DECL_A1
#undef QM_DECL_A2
#undef QM_DECL_A3
#undef QM_DECL_A4
#undef QM_D_YEAR
#undef QM_D_YEARFLAG
#undef QM_D_YEAR_SEX
#undef QM_D_YEAR_SEX_GROUP
#undef QM_D_YEAR_GROUP_SEX
#undef QM_D_POPULATION
#undef QM_D_DEATHS_BY_AGE
#undef QM_D_SURVIVAL
#undef QM_D_YEAR_GROUP
#undef QM_D_GROUP
#undef QM_D_SCHEDULE
#undef QM_D_SCHEDULE_SET
#undef QM_D_ROWS
#undef QM_D_ROWS_SET
#undef QM_D_TREATMENT
#undef QM_D_CD4
#undef QM_D_REGIONAL
#undef QM_D_15PLUS
#undef QM_D_DISTRIBUTIONS
#undef QM_D_HIV_AGE_DIST
#undef QM_D_DISPLAY_OUT
#undef QM_D_RANGES
#undef QM_D_INFANT_FEEDING
#undef QM_D_SURVEY
#undef QM_D_VECTOR
#undef QM_D_VECTOR_SET
#undef QM_D_STRING_VECTOR
