#pragma once
// The family-planning data object: everything the family-planning module knows about one open projection
// (options, method and goal inputs, the indices of the proximate determinants, and every result: users,
// acceptors, costs, commodities, abortions, pregnancies, post-abortion care, child survival, emergency
// contraception). One object per open projection lives in the slot table (vk_slots.h); the rest of the
// program reaches its fields through the accessors (vk_accessors.h).
//
// Index conventions shared by every array below:
//   year index 1..101 (index 1 is FirstYear); age 0..7 (0 all women 15-49, 1..7 the groups 15-19 ..
//   45-49); method 0..14 (0 the total, 14 the lactational amenorrhoea method, LAM); source 0..10 (0 the
//   total "All", 1..num_of_sources named); need 0..2 (0 all women, 1 spacing, 2 limiting); pregnancy kind
//   0..3 (0 all, 1 the remainder, 2 and 3 the unintended ones).
// Values are 4-byte floats unless said otherwise and percentages are held as 0..100. Arrays keep their
// declared bounds with the year varying fastest; indexing is checked and throws plat::ERangeError. Every
// array is sized for 101 years whatever the projection's length and lives on the heap.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/array.h"

constexpr int VK_MaxYearIdx = 101;
constexpr int VK_MaxAge = 7;
constexpr int VK_MaxMethod = 14;
constexpr int VK_LAM = 14;
constexpr int VK_MaxSource = 10;
constexpr int VK_MaxNeed = 2;
constexpr int VK_MaxPregnancyKind = 3;

// A list of text lines (the source notes of the editors).
using TVKStringList = std::vector<std::string>;

// Array types with their bounds built in (plat::Array.. with the declared bounds, all zero).

PLAT_ARRAY_TYPE(VK_TYearMatrix, plat::Array<float>, 1, 101)
PLAT_ARRAY_TYPE(VK_TAgeArray, plat::Array<float>, 0, 7)
PLAT_ARRAY_TYPE(VK_TAgeYearArray, plat::Array2<float>, 0, 7, 1, 101)
PLAT_ARRAY_TYPE(VK_TMethodYearArray, plat::Array2<float>, 0, 14, 1, 101)
PLAT_ARRAY_TYPE(VK_TLTMethodYearArray, plat::Array2<float>, 0, 14, 1, 101)
PLAT_ARRAY_TYPE(VK_TNeedYearArray, plat::Array2<float>, 0, 2, 1, 101)
PLAT_ARRAY_TYPE(VK_TSourceYearArray, plat::Array2<float>, 0, 10, 1, 101)
PLAT_ARRAY_TYPE(VK_TAgeNeedYearArray, plat::Array3<float>, 0, 7, 0, 2, 1, 101)
PLAT_ARRAY_TYPE(VK_TAgeMethodYearArray, plat::Array3<float>, 0, 7, 0, 14, 1, 101)
PLAT_ARRAY_TYPE(VK_TMethodSourceYearArray, plat::Array3<float>, 0, 14, 0, 10, 1, 101)
PLAT_ARRAY_TYPE(VK_TPregnancyArray, plat::Array3<float>, 0, 7, 0, 3, 1, 101)
PLAT_ARRAY_TYPE(VK_TMethodMixArray, plat::Array4<float>, 0, 7, 0, 14, 0, 2, 1, 101)
PLAT_ARRAY_TYPE(VK_TAgeMethodSourceYearArray, plat::Array4<float>, 0, 7, 0, 14, 0, 10, 1, 101)
PLAT_ARRAY_TYPE(VK_TChilSurvInputs, plat::Array<float>, 1, 6)
PLAT_ARRAY_TYPE(VK_TChilSurvOutputs, plat::Array2<float>, 1, 3, 1, 101)  // item, year
PLAT_ARRAY_TYPE(VK_TECInputsSingle, plat::Array<float>, 1, 3)
PLAT_ARRAY_TYPE(VK_TECInputsYears, plat::Array2<float>, 1, 3, 1, 101)  // item, year
PLAT_ARRAY_TYPE(VK_TECOutputs, plat::Array<double>, 1, 101)
PLAT_ARRAY_TYPE(VK_TPACInputs, plat::Array2<float>, 1, 9, 1, 101)    // item, year
PLAT_ARRAY_TYPE(VK_TPACOutputs, plat::Array2<float>, 1, 29, 1, 101)  // item, year
PLAT_ARRAY_TYPE(VK_TLAMInsusceptible, plat::Array<float>, 1, 3)
PLAT_ARRAY_TYPE(VK_TMethodFlags, plat::Array<uint8_t>, 0, 14)  // Boolean per method (0/1)
PLAT_ARRAY_TYPE(VK_TSourceNames, plat::Array<std::string>, 0, 10)
PLAT_ARRAY_TYPE(VK_TMethodName, plat::Array<std::string>, 1, 13)

// FinalYear - FirstYear + 1; plat::ERangeError when it does not fit 32-bit arithmetic.
int32_t VKYearSpan(int32_t firstYear, int32_t finalYear);

class TVKData {
public:
  // Builds the object for the years FirstYear..FinalYear with its creation values. Status is set to 0
  // (nothing in the construction reports otherwise). A year span that does not fit 32-bit arithmetic
  // raises plat::ERangeError.
  TVKData(uint16_t& Status, int32_t firstYear, int32_t finalYear, const std::string& fileName);
  // Not copied by accident (the object is large), but one can be assigned over another: the arrays of
  // the target are reused, so restoring a slot's object from a kept one costs a copy, not a build.
  TVKData(const TVKData&) = delete;
  TVKData& operator=(const TVKData&) = default;

  // Years and state.
  int32_t FirstYear = 0;
  int32_t FinalYear = 0;
  int32_t FinalIndex = 0;  // FinalYear - FirstYear + 1
  bool DataChanged = false;
  bool ProjectionValid = false;
  std::string FileName;
  VK_TMethodName MethodName;  // not used by the projection

  // Options.
  uint8_t AgeGroupOption = 1;  // 1 all ages only, 2 by age group
  uint8_t Goal = 1;            // 1 unmet need, 2 wanted TFR, 3 prevalence, 4 TFR
  uint8_t AbortionOption = 1;  // 1 TAR entered, 2 abortions derived from AbortionPercent
  uint8_t NeedOption = 1;      // 1 distinguish needs (read through VKNeedOptionActive), 0 not
  VK_TMethodFlags Methods;     // method offered in the programme
  VK_TSourceNames Sources;     // [0] = "All"
  uint8_t num_of_sources = 0;
  uint8_t num_of_needs = 2;

  // Method inputs.
  VK_TMethodMixArray MethodMix;                // percent of users by method [age, method, need, year]
  VK_TMethodSourceYearArray SourceMix;         // percent of a method's users by source
  VK_TAgeMethodYearArray effectiveness;        // use-effectiveness (fraction)
  VK_TMethodYearArray UnitsPerCYP;             // units per couple-year of protection
  VK_TMethodYearArray AverageAge;              // average age at acceptance (sterilisation)
  VK_TMethodYearArray DurationOfUse;           // years of protection per acceptance
  VK_TMethodSourceYearArray CostPerUA;         // cost per user or acceptor
  VK_TMethodSourceYearArray Fees;              // fee per unit (user methods) or per acceptor
  VK_TAgeYearArray PercentInUnion;             // percent of women in union
  VK_TAgeYearArray PPI;                        // postpartum insusceptibility in months
  VK_TAgeYearArray TAR;                        // total abortion rate (entered or derived)
  VK_TAgeYearArray AbortionPercent;            // percent of unintended pregnancies ending in abortion
  VK_TAgeYearArray Sterility;                  // percent of women sterile
  VK_TAgeNeedYearArray prevalence;             // contraceptive prevalence, percent of women in union
  VK_TAgeNeedYearArray UnmetNeed;              // unmet need, percent
  VK_TNeedYearArray UnmetNeedReduction;        // percent of the base-year unmet need met by year y
  VK_TAgeArray WantedTFR;                      // wanted fertility
  VK_TYearMatrix TFRdifference;                // percent of the gap to wanted fertility closed
  VK_TAgeMethodYearArray AcceptanceRate;       // stored in the data file only
  uint8_t BudgetScale = 2;                     // stored in the data file only
  VK_TYearMatrix Budget;                       // read and written by the allocation module
  VK_TMethodYearArray Expenditure_Proportion;  // stored in the data file only
  VK_TSourceYearArray UserGrowthRate;          // stored in the data file only
  VK_TYearMatrix TraditionalGrowthRate;        // stored in the data file only
  bool CalcCostRegression = false;             // derive cost per user from prevalence
  uint8_t ASFRInput_TFRGoal =
      0;  // TFR goal by age: age rates entered (non-zero) or from the model pattern (0)
  VK_TChilSurvInputs ChilSurvInputs;      // 1..3 base values (1 a fraction), 4..6 coefficients
  VK_TECInputsSingle ECInputsSingle;      // 1 coital frequency, 2 effectiveness (fraction)
  VK_TECInputsYears ECInputsYears;        // 1 and 2 percentages by year, 3 the emergency-contraception index
  VK_TECOutputs ECOutputs;                // emergency-contraception doses
  VK_TPACInputs PACInputs;                // post-abortion-care inputs
  float LegalAbortNeedTreat = 0;          // percent of legal abortions needing treatment
  VK_TPACOutputs PACOutputs;              // post-abortion-care results
  VK_TLAMInsusceptible LAMinsusceptible;  // women still insusceptible in the three postpartum periods
  bool WZCalibration = false;             // calibrate to a survey year (simplified projection)
  int32_t WZSurveyyear = 0;
  double WZSurveyYearTFR = 0;

  // Proximate determinants.
  VK_TAgeNeedYearArray AverageEffectiveness;  // mix-weighted effectiveness
  VK_TAgeYearArray MarriageIndex;
  VK_TAgeYearArray PPIindex;
  VK_TAgeYearArray AbortionIndex;
  VK_TAgeYearArray SterilityIndex;
  VK_TAgeYearArray PrevalenceIndex;
  VK_TAgeYearArray TFR;   // age 0: total fertility rate; 1..7: births per 1000 women of the group
  VK_TAgeYearArray WRA;   // women of reproductive age
  VK_TAgeYearArray MWRA;  // women in union
  VK_TAgeArray TF;        // total fecundity of the base year

  // Service results.
  VK_TLTMethodYearArray DiscontinuationRate;  // percent per year
  VK_TAgeYearArray MortalityRate;             // annual mortality of women
  VK_TAgeMethodSourceYearArray Users;
  VK_TAgeMethodSourceYearArray Acceptors;
  VK_TAgeMethodSourceYearArray GrowthRate;  // percent change per year
  VK_TMethodSourceYearArray GrossCost;
  VK_TMethodSourceYearArray Revenue;
  VK_TMethodSourceYearArray NetCost;
  VK_TMethodSourceYearArray Commodities;
  VK_TAgeYearArray Births;     // from the demography
  VK_TAgeYearArray abortions;  // induced abortions
  VK_TPregnancyArray pregnancies;
  VK_TChilSurvOutputs ChilSurvOutputs;

  // Source notes of the method data editor and of the goal editors.
  TVKStringList EdVKSource;
  TVKStringList EdGLSource;

private:
  void SetCreationValues();
};
