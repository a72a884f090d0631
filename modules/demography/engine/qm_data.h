#pragma once
// The demography data object: everything the demography module knows about one open projection (years and
// options, demographic and HIV/AIDS inputs, the default pattern tables read from the program folder, and
// every result the projections write). One object per open projection lives in the slot table
// (qm_slots.h); the rest of the program reaches its fields through the accessors (qm_accessors.h).
//
// Index conventions shared by every array below:
//   year index 1..101 (index 1 is FirstYear; single-year mode: FirstYear + i - 1, five-year mode:
//   FirstYear + 5 (i - 1)); sex 0..2 (0 both, 1 male, 2 female) or 1..2; area 0..2 (0 total, 1 urban,
//   2 rural); single age 0..80 (80 = 80+; survival ratios 0..83); age group 0..17 or 0..18 (0 all ages,
//   1..17 the groups 0-4 .. 80+, 4..10 the reproductive groups 15-19 .. 45-49); years since infection 0..30.
// Every array keeps its declared bounds and its storage order (last index varying fastest); indexing is
// checked and throws plat::ERangeError. Arrays are sized for 101 year indexes whatever the projection's
// length, so nothing is reallocated when years change. Their storage is on the heap.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/array.h"

constexpr int QM_MaxYearIdx = 101;   // year indexes 1..101
constexpr int QM_MaxSingleAge = 80;  // single ages 0..80
constexpr int QM_MaxEpidemics = 40;  // imported sub-epidemics 1..40

// A list of text lines (the source notes of the editors).
using TQMStringList = std::vector<std::string>;

// Array types with their bounds built in (plat::Array.. with the declared bounds, all zero).

// Population-shaped arrays.
PLAT_ARRAY_TYPE(TAIDS, plat::Array3<double>, 0, 18, 1, 101, 0, 2)        // age group, year, sex
PLAT_ARRAY_TYPE(TMigrMatrix, plat::Array3<double>, 0, 18, 1, 101, 0, 2)  // age group, year, sex
PLAT_ARRAY_TYPE(TAHIVtoAIDS, plat::Array2<double>, 1, 2, 0, 30)          // sex (or column), years since inf.
PLAT_ARRAY_TYPE(TChildrenInfection, plat::Array2<double>, 1, 2, 0, 30)   // column, years since infection
PLAT_ARRAY_TYPE(TDistHIVarray, plat::Array4<double>, 0, 1, 1, 17, 1, 2, 1, 101)  // kind, group, sex, year
PLAT_ARRAY_TYPE(TYearMatrix, plat::Array<double>, 1, 101)                        // year
PLAT_ARRAY_TYPE(TBtyeYearMatrix, plat::Array<uint8_t>, 1, 101)                   // year (bytes)
PLAT_ARRAY_TYPE(TAgeMatrix, plat::Array<double>, 0, 17)                          // age group
PLAT_ARRAY_TYPE(TYearAgeMatrix, plat::Array2<double>, 1, 101, 0, 17)             // year, age group
PLAT_ARRAY_TYPE(TYearSexMatrix, plat::Array2<double>, 1, 101, 0, 2)              // year, sex
PLAT_ARRAY_TYPE(TYearAgeSexMatrix, plat::Array3<double>, 1, 101, 0, 17, 0, 2)    // year, age group, sex
PLAT_ARRAY_TYPE(TBigPop, plat::Array4<double>, 0, 80, 1, 101, 0, 2, 0, 2)  // single age, year, sex, area
PLAT_ARRAY_TYPE(TPop, plat::Array4<double>, 0, 18, 1, 101, 0, 2, 0, 2)     // age group, year, sex, area
PLAT_ARRAY_TYPE(TBasePop, plat::Array3<double>, 0, 18, 0, 2, 0, 2)
PLAT_ARRAY_TYPE(TDeathsBySingleAge, plat::Array3<double>, 0, 80, 1, 2, 1, 101)  // single age, sex, year
PLAT_ARRAY_TYPE(TSurvMatrix, plat::Array3<double>, 0, 83, 1, 101, 1, 2)         // single age, year, sex
PLAT_ARRAY_TYPE(TGivenMortality, plat::Array3<double>, 0, 83, 1, 101, 0, 2)     // row, year, sex
PLAT_ARRAY_TYPE(TTableMortality, plat::Array3<double>, 0, 6, 1, 101, 1, 2)      // row, year, sex

// HIV/AIDS inputs and results.
PLAT_ARRAY_TYPE(QM_TSexBirthRatio, plat::Array<double>, 1, 101)
PLAT_ARRAY_TYPE(QM_TPMTCTInput, plat::Array<double>, 1, 101)
PLAT_ARRAY_TYPE(QM_TIncidenceInput, plat::Array<double>, 1, 101)
PLAT_ARRAY_TYPE(QM_TPMTCTPerNum, plat::Array<uint8_t>, 1, 101)
PLAT_ARRAY_TYPE(QM_TEffectTreatChild, plat::Array2<double>, 1, 3, 1, 101)         // row, year
PLAT_ARRAY_TYPE(QM_TChildTreatInputs, plat::Array2<double>, 1, 2, 1, 101)         // row, year
PLAT_ARRAY_TYPE(QM_TARTCalc, plat::Array3<double>, 1, 4, 0, 2, 1, 101)            // row, sex, year
PLAT_ARRAY_TYPE(QM_TCD4ThreshHold, plat::Array3<double>, 0, 1, 0, 3, 1, 101)      // measure, band, year
PLAT_ARRAY_TYPE(QM_TPrevIncid15Plus, plat::Array3<double>, 43, 45, 1, 101, 0, 2)  // item, year, sex
PLAT_ARRAY_TYPE(QM_TDemoDivOutput, plat::Array3<double>, 32, 33, 1, 3, 1, 101)    // display, row, year
PLAT_ARRAY_TYPE(QM_TDisHIVPreg, plat::Array3<double>, 1, 6, 0, 1, 1, 101)         // regimen, column, year
PLAT_ARRAY_TYPE(QM_TDistHIVMother, plat::Array3<double>, 1, 4, 0, 1, 1, 101)      // method, column, year
PLAT_ARRAY_TYPE(QM_TProbMToCTransHIVData, plat::Array<double>, 1, 5)
PLAT_ARRAY_TYPE(QM_TProbBFTransmission, plat::Array<double>, 1, 4)
PLAT_ARRAY_TYPE(QM_TInfantFeeding, plat::Array2<double>, 1, 18, 1, 2)  // two-month band, column
PLAT_ARRAY_TYPE(QM_TDHSDataInput, plat::Array2<double>, 1, 2, 1, 9)    // series, item
PLAT_ARRAY_TYPE(QM_TIDUMortality, plat::Array<double>, 1, 40)
PLAT_ARRAY_TYPE(QM_TEPPEpiName, plat::Array<std::string>, 1, 40)
PLAT_ARRAY_TYPE(QM_TEPPPrevData, plat::Array2<double>, 1, 40, 1, 101)  // epidemic, year
PLAT_ARRAY_TYPE(QM_TEPPBaseYrPop, plat::Array<double>, 0, 40)
PLAT_ARRAY_TYPE(QM_TPopofPtPrevalence_WB, plat::Array<double>, 0, 40)
PLAT_ARRAY_TYPE(QM_TAdHIVPrevalence_WB, plat::Array<double>, 0, 40)
PLAT_ARRAY_TYPE(QM_TYrPtPrevalence_WB, plat::Array<std::string>, 0, 40)
PLAT_ARRAY_TYPE(QM_TPropIDU_WB, plat::Array2<double>, 0, 40, 1, 101)
PLAT_ARRAY_TYPE(QM_TProjHIVPrevCurve_WB, plat::Array2<double>, 0, 40, 1, 101)
PLAT_ARRAY_TYPE(QM_TRegionalOutput, plat::Array3<double>, 1, 37, 0, 40, 1, 101)  // indicator, epidemic, year
PLAT_ARRAY_TYPE(QM_TRangesLowConData, plat::Array4<double>, 1, 9, 2, 3, 1, 2, 1, 101)

struct QM_TRangesOutput : plat::ArrayN<double, 5> {
  QM_TRangesOutput() : plat::ArrayN<double, 5>({plat::Bounds{1, 9}, {1, 3}, {0, 2}, {0, 2}, {1, 101}}) {}
};
// Written and read by no operation; 2 x 8 x 13 x 3 x 101 = 63,024 values.
struct QM_TChildHIV : plat::ArrayN<double, 5> {
  QM_TChildHIV() : plat::ArrayN<double, 5>({plat::Bounds{1, 2}, {1, 8}, {0, 12}, {0, 2}, {1, 101}}) {}
};

// Default pattern tables (read from the program folder when the object is made).
PLAT_ARRAY_TYPE(QM_TAgeRatioPatternDefaults, plat::Array4<double>, 1, 2, 1, 2, 4, 14, 1,
                31)  // pattern, sex, group, col
PLAT_ARRAY_TYPE(QM_TAgeRatioYears, plat::Array<int32_t>, 1, 31)
PLAT_ARRAY_TYPE(QM_TAgeRatioIncPatternDefaults, plat::Array3<double>, 1, 3, 1, 2, 4,
                14)                                                                 // pattern, sex, group
PLAT_ARRAY_TYPE(QM_TSexRatioIncPatternDefaults, plat::Array2<double>, 1, 3, 1, 31)  // pattern, column
// progression 1..2, Pattern 1..2, cd4 1..3, sex 1..2, years since infection 0..30.
struct QM_TAdultProgPatterns : plat::ArrayN<double, 5> {
  QM_TAdultProgPatterns() : plat::ArrayN<double, 5>({plat::Bounds{1, 2}, {1, 2}, {1, 3}, {1, 2}, {0, 30}}) {}
};
PLAT_ARRAY_TYPE(QM_TChildProgPatterns, plat::Array3<double>, 1, 2, 1, 2, 0, 30)  // schedule, column, t

// Future treatment targets.
struct QM_TFutureARTRec {
  int32_t lastYr = 0;
  int32_t firstYr3 = 0;
  int32_t targetYr = 0;
  double PerRedNew = 0;
  double PerRedTot = 0;
  double TargetNew = 0;
  double TargetTot = 0;
  bool operator==(const QM_TFutureARTRec&) const = default;
};

class TQMData {
public:
  // Builds the object with its defaults and reads the three pattern files from the folder "qm" of the
  // program folder. Code is set to 0 first; errors (a missing or unreadable pattern file) are raised as
  // plat::EInOutError, and nothing of the object survives them.
  explicit TQMData(uint16_t& Code);
  // The same, reading the pattern files from patternFolder (with or without a trailing "/").
  TQMData(uint16_t& Code, const std::string& patternFolder);
  TQMData(const TQMData&) = delete;
  // Assignment copies every field (the fuzz targets reset a slot from a kept object this way); copying
  // construction stays closed so that no object is duplicated by accident.
  TQMData& operator=(const TQMData&) = default;

  // Years, mode and state.
  int32_t FirstYear = 1980;
  int32_t FinalYear = 1980 + 100;
  int32_t FinalIndex = 101;
  bool UseUrban = false;
  bool SingleYearProjection = true;
  int8_t LifeTableNum = 5;  // 1..10; 10 = the custom table named by ModelLifeFileName
  int8_t ASFRNum = 4;       // 1..4 model patterns, 0 entered by year, -1 the custom pattern CTASFR
  uint8_t ProjectionLength = 0;
  double Scaler = 1.0;  // unit of the population numbers held: 1, 1000 or 1000000 persons
  std::string FileName;
  bool DataChanged = false;
  bool ProjectionValid = false;
  // The results are those its data file held, calculated there on these inputs, while the projection is
  // marked to be calculated again all the same (child survival gave it survival ratios the file does not
  // keep). Saved with nothing of the projection changed, they are still saved as calculated. Not saved.
  bool ResultsAsRead = false;
  bool FourDecPlaceID = false;
  uint8_t TreatmentID = 0;
  uint8_t BreastFeedID = 0;
  uint8_t PregWomenPMTCTID = 1;
  double TransmissionRate = 0.32;
  double BaseTransRateNoProg = 0.32;
  uint8_t ARVTherID = 1;
  std::string EPPWBName;
  std::string EPPSPTName;
  uint8_t MedDurDBPopID = 1;
  uint8_t EarlyHIVID = 1;
  uint8_t RangeDisYrID = 0;
  uint8_t EppAgeRange = 0;
  std::string CurrencyName = "1995 US Dollars";
  std::string ModelLifeFileName = "Custom";

  // HIV/AIDS results by age group, year and sex.
  TAIDS HIV;
  TAIDS NeedFL;
  TAIDS OnFL;
  TAIDS OnSL;
  TAIDS UnmetNeedFL;
  TAIDS NewlyNeedFL;

  // Progression schedules.
  TAHIVtoAIDS HIVtoAIDS;           // cumulative percent from infection to need for treatment
  TAHIVtoAIDS ProgAIDSDeathNoART;  // cumulative percent from need for treatment to death without it
  TAHIVtoAIDS ProgFirstTo2nd;
  TAHIVtoAIDS Prog2ndTherAIDSDeath;
  bool SwitchEligibility = false;
  bool EPPPrevAdj = false;
  int32_t SwitchYear = 0;
  double SurvARTadultSY = 0.9;
  double SurvARTchildLT1Y = 0.85;
  double SurvARTchildFY = 0.85;
  double SurvARTchildSY = 0.93;
  TChildrenInfection ChildrenInfection;
  TChildrenInfection ChildrenHIVtoAIDS;
  TAHIVtoAIDS Child_ProgFirstTo2nd;
  TAHIVtoAIDS Child_Prog2ndTherAIDSDeath;
  TDistHIVarray DistOfHIV;  // kind 0 prevalence, 1 incidence; age group, sex, year
  int32_t FirstYearOfEpidemic = 1990;
  double AIDStoDeath = 0;
  double PercentInfantDeathsFromAIDS = 67;
  double PercReductionFertFromHIV = 0;
  TYearMatrix PerinatalTransmission;
  TYearMatrix HIVSexRatio;
  uint8_t HIVPrevInput = 4;
  TAgeMatrix HIVTFR;  // groups 4..10
  TYearMatrix HAART;
  TBtyeYearMatrix HAARTPerNum;
  TYearMatrix HAART2ndline;
  TBtyeYearMatrix HAART2ndlinePerNum;
  TYearMatrix CotrimPerNum;
  TYearMatrix ChildARTPerNum;
  TYearMatrix PropSurvFYART;
  TYearMatrix PCR;
  TYearMatrix PregTermAbortion;
  TBtyeYearMatrix PregTermAbortionPerNum;
  double MedDurBF = 20;
  double PropInfDyingAidsFY = 0.95;
  QM_TAdultProgPatterns AdultProgPatternsDef;
  QM_TChildProgPatterns ChildProgPatternsDef;
  uint8_t FutureUse = 0;
  uint8_t AgeDistrib = 0;
  uint8_t Progression = 0;
  int8_t ProgPattern = 0;
  uint8_t AgeDistIncRG = 0;
  uint8_t AgeDistPrevRG = 0;
  QM_TEffectTreatChild EffectTreatChild;
  QM_TFutureARTRec FutureART;
  double HAARTSurv = 0;
  double HAARTEff = 0;
  bool UseFYrSingleAges = false;
  uint8_t QualityID = 0;
  uint8_t TrendID = 0;
  uint8_t NumOfEPPEpidemics = 0;  // 0..40
  uint8_t EpidemicID = 0;
  QM_TPMTCTInput PMTCTInput;
  QM_TPMTCTPerNum PMTCTPerNum;
  uint8_t PrevIncID = 1;
  QM_TIDUMortality IDUMortality;
  std::string EPPCountryName;
  QM_TEPPEpiName EPPEpiName;
  QM_TEPPPrevData EPPPrevData;
  QM_TEPPBaseYrPop EPPBaseYrPop;
  QM_TDHSDataInput DHSDataInput;
  QM_TDHSDataInput DHSDataInput2;
  QM_TDHSDataInput DHSDataInput3;
  uint8_t DHSYrID = 0;
  uint8_t DHSYr2ID = 0;
  uint8_t DHSYr3ID = 0;
  bool DHSCancel = false;
  QM_TIncidenceInput IncidenceInput;
  uint8_t LYrHisData = 0;
  uint8_t FYr3YrPeriod = 0;
  QM_TDisHIVPreg DisHIVPreg;
  QM_TDistHIVMother DistHIVMother;
  QM_TProbMToCTransHIVData ProbMToCTransHIVData;
  QM_TProbBFTransmission ProbBFTransmission;
  QM_TPMTCTInput ChildNeedPMTCT;
  QM_TPMTCTInput ChildOnPMTCT;
  QM_TYrPtPrevalence_WB YrPtPrevalence_WB;  // 0 the base year as text; 1..40 one blank at creation
  QM_TPopofPtPrevalence_WB PopofPtPrevalence_WB;
  QM_TPropIDU_WB PropIDU_WB;
  QM_TAdHIVPrevalence_WB AdHIVPrevalence_WB;
  QM_TProjHIVPrevCurve_WB ProjHIVPrevCurve_WB;
  QM_TAgeRatioPatternDefaults AgeRatioPatternDefaults;
  QM_TAgeRatioYears AgeRatioYears;
  QM_TAgeRatioIncPatternDefaults AgeRatioIncPatternDefaults;
  QM_TSexRatioIncPatternDefaults SexRatioIncPatternDefaults;
  QM_TChildTreatInputs ChildTreatInputs;
  QM_TPrevIncid15Plus PrevIncid15Plus;  // 43 prevalence 15+, 45 incidence 15+
  TAIDS AIDS;
  TYearSexMatrix AIDSBirths;
  TYearAgeSexMatrix AIDSDeaths;
  TYearAgeSexMatrix NewInfections;
  TYearMatrix NewInfantInfections;
  TYearSexMatrix HIVPop1517;
  TYearSexMatrix HIVPopUnder1;
  TYearSexMatrix ChildARTNeed1To4;
  TYearSexMatrix ChildARTNeedUnder1;  // infants needing treatment or on it, before the year's AIDS deaths
  TYearSexMatrix ChildCTXNeed1To4;
  uint8_t cd4Eligibility = 1;
  TYearMatrix AgeHIVChildOnTreatment;
  QM_TCD4ThreshHold CD4ThreshHold;  // measure 0 count, 1 percent; child age band 0..3; year
  QM_TARTCalc ARTCalc;              // rows 1 newly needing, 2 total need, 3 receiving, 4 unmet need
  QM_TARTCalc ChildARTCalc;
  QM_TARTCalc ARTCalc_15Plus;
  QM_TChildHIV ChildHIV;
  QM_TInfantFeeding InfantFeeding;
  uint8_t InfantFeedingType = 0;
  TBasePop BasePop;

  // Demographic inputs and results.
  TYearSexMatrix LE;
  TYearSexMatrix AdjLE;
  TYearMatrix UrbanPercent;
  TYearMatrix TFR;
  TYearAgeMatrix ASFR;  // groups 4..10 in percent, group 0 their sum
  TAgeMatrix CTASFR;
  TMigrMatrix MigrRate;
  TMigrMatrix MigrAgeDist;
  double UrbanGrowthRate = 0;
  uint16_t PopScale = 140;  // language text naming the population unit
  std::string PP;
  std::string LifeTable;
  std::string UrbanMethod = "None";  // "URGD" selects the growth-rate difference method
  QM_TSexBirthRatio SexBirthRatio;   // male births per 100 female births
  TBigPop BigPop;                    // single age, year, sex, area
  TPop Pop;                          // age group, year, sex, area
  TYearAgeSexMatrix Births;
  TYearAgeSexMatrix Deaths;
  TDeathsBySingleAge AidsDeathsByAge;
  TDeathsBySingleAge DeathsByAge;
  TYearSexMatrix IMR;
  TYearSexMatrix CMR;
  TYearMatrix AdultPrevalence;
  TYearMatrix AdultDeaths;
  TSurvMatrix SurvRate;  // single age 0..83, year, sex 1..2
  // Mortality given in place of the model life table's: an aggregate carries so the mortality that child
  // survival gave the projections it adds up (its under-five mortality, and the life expectancy it set to
  // match), which the life table at the aggregate's life expectancy would not give. In the rows of a model
  // life table: 0 the life expectancy it goes with and 1..81 the survival ratios (SurvRate indexes 1..81),
  // sexes 1 and 2; 82 the infant and 83 the under-five mortality per 1000 births without AIDS deaths (IMR,
  // CMR), sexes 0..2. A year and sex whose life expectancy is no longer the one given with it follows the
  // life table again. Single-year projections only.
  bool MortalityGiven = false;
  TGivenMortality GivenMortality;
  // The mortality of ages 0-4 that the life table (or the given mortality) sets for each year and sex,
  // kept as it was set, before another module (child survival) puts its own in SurvRate and IMR: row 0 the
  // life expectancy it goes with, rows 1..5 the survival ratios SurvRate 1..5, row 6 the infant mortality
  // per 1000 births (IMR). The adjusted life expectancy measures the changes to the mortality against it.
  // Not saved: every interpolation of the life table sets it again.
  TTableMortality TableMortality;
  double RuralGrowthRate = 0;
  QM_TRangesOutput RangesOutput;
  QM_TRegionalOutput RegionalOutput;
  QM_TRangesLowConData RangesLowConData;
  QM_TDemoDivOutput DemoDivOutput;
  GB_TTarnquilData TarnquilData{0, 2, 2, false};
  TQMStringList EdAdSource;
  TQMStringList EdDmSource;
  TQMStringList EdPmSource;

private:
  void SetCreationDefaults();
  void ReadPatternFiles(const std::string& folder);
  void ReadAgeRatioPatterns(const std::string& path);
  void ReadAgeRatioIncidencePatterns(const std::string& path);
  void ReadProgressionPatterns(const std::string& path);
};

// The folder of the pattern files: "qm/" inside the program folder (found case-insensitively), with a
// trailing "/".
std::string QMPatternFolder();

// The demography data folder ("qm/" of the program folder, trailing "/") in which the shipped default files
// (model life tables, fertility patterns) are opened. Module initialisation sets it; empty before.
extern std::string QMFolder;
