#pragma once
// The fertility side of the family-planning projection. For every year and age group it computes the
// indices of the proximate determinants of fertility (marriage, postpartum insusceptibility with the
// lactational amenorrhoea method, abortion, sterility, contraception, emergency contraception), whose
// product with the base year's total fecundity gives fertility. Under the unmet-need and prevalence goals
// (1, 3) prevalence is the input and fertility the result; under the wanted-fertility and TFR goals (2, 4)
// fertility is the input and the prevalence that reaches it the result. The driver hands the fertility to
// the demography afterwards.
//
// Notation of the comments: P prevalence, N unmet need, R unmet-need reduction, MIX method mix, EFF
// effectiveness, AE mix-weighted effectiveness, T fertility (TFR[0] the total, TFR[1..7] rates per 1000),
// AP abortion percent, PIU percent in union, ECI the emergency-contraception index, F the age use factor.
//
// The base year is year index 1 (or the survey year of a calibration): its fertility and prevalence are
// inputs. Without a calibration the goal steps leave the first year's entered fertility and prevalence as
// they are (they reproduce them), so a calculation started again from the same inputs gives the same
// results.

#include <array>
#include <string>

#include "platform/core/errors.h"

// The LAM share of an age group's method mix exceeds the share of women who can rely on LAM.
class VK_ELamMixInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// Women in union by age group 1..7 ([0] their sum), the weights of the age aggregation.
using VK_TAgeWeights = std::array<double, 8>;

// ECI(y) := 1 - ECInputsYears[1, y] / 100 x ECInputsSingle[2] x ECInputsYears[2, y] / 100, every year.
void CalcVKECIndex(int p);
// Goal 3: the unmet need of every year falls as prevalence rises above the base year's.
void ProjectVKUnmetNeed(int p);
// The year loop over the projection's age groups; raises VK_ELamMixInvalid (values computed so far stay).
void CalcVKProximateDeterminants(int p);

// Steps of the year loop, callable on their own.
// Share of women within six months after a birth, from the first year.
float CalcVKPostpartumShare(int p);
// Indices of the base year and the total fecundity TF of age group j.
void CalcVKBaseYear(int p, int j);
void CalcVKUnmetNeedGoalYear(int p, int y, int j);
void CalcVKWantedTFRGoalYear(int p, int y, int j);
void CalcVKPrevalenceGoalYear(int p, int y, int j);
void CalcVKTFRGoalYear(int p, int y, int j);
// Total abortion rate of year y from the birth shares (nothing when the rates are entered).
void CalcVKTAR(int p, int y);
// Prevalence, method mix and effectiveness of all ages (age 0) from the seven age groups weighted by
// women in union: the weights given, or the MWRA of year y.
void AggregateVKAgeGroups(int p, int y, const VK_TAgeWeights& womenInUnion);
void AggregateVKAgeGroups(int p, int y);
// AE of age j, need k, year y: the offered methods other than LAM weighted by their mix (need 0 with
// needs distinguished: the prevalence-weighted mean of needs 1 and 2).
void CalcVKAverageEffectiveness(int p, int j, int k, int y);

// Birth shares of age j, need k, year y: the share of births due to contraceptive failure, and the share
// that meeting the unmet need would avert.
double VKFailureBirthShare(int p, int j, int k, int y);
double VKUnmetNeedBirthShare(int p, int j, int k, int y);
