#pragma once
// The orphan model: for every projection year from the sixth on, the children aged 0 to 18 who have lost
// their mother, their father or both, by cause of the parent's death (AIDS or other causes), with the new
// orphans of the year, the orphans by age last birthday and the totals.
//
// A child of age a in year y is an orphan when its parent died k years ago (k = 0..a), when the child was
// d = a - k years old. Each single-orphan pass sums, over the parent's age x at the child's birth, the
// parent's deaths in year y - k at age x + d times the births a parent of that age had in year y - a, times
// the child's survival to age a. The four passes give the orphan kinds 1 maternal AIDS, 2 maternal other
// causes, 3 paternal AIDS, 4 paternal other causes; a log-linear model of the share of dual orphans then
// gives kinds 5 (dual, AIDS a cause), 6 (dual, other causes) and 9 (all dual: kinds 5 and 6 together, by
// age and in total), the new orphans of kind 0 and the combined totals of all (4), non-AIDS (5) and AIDS (6)
// orphans.
//
// Orphan results are written for the years 6..FinalIndex; years 1..5 keep what they hold. The model reads
// the demography through the AIDS-impact links (counts scaled to the real population).

#include <array>

#include "platform/core/array.h"

// The first year index with orphans: the model builds its counts from the five years before. New orphans,
// the change from the year before, start a year later.
constexpr int ZR_FirstOrphanYearIdx = 6;
constexpr int ZR_FirstNewOrphanYearIdx = ZR_FirstOrphanYearIdx + 1;
// Dual orphans follow women's prevalence of this many years before (0 before the first projection year).
constexpr int ZR_DualOrphanPrevalenceLag = 12;

// ---- Constant tables --------------------------------------------------------------------------------------
// Shares of births by the child's age d (0..18) at the parent's death: row 0 born before the parent's
// infection, row 1 during it, row 2 in its last stage; each column adds up to 1.
extern const std::array<std::array<double, 19>, 3> ZR_MaternalBirthTimingShares;
extern const std::array<std::array<double, 19>, 3> ZR_PaternalBirthTimingShares;
// Survival of a perinatally infected child to age d, relative to an uninfected child.
extern const std::array<double, 19> ZR_ChildHIVSurvival;
// Shares of births per single year of the father's age, five-year groups 15-19 .. 75-79 (sum 0.2).
extern const std::array<double, 13> ZR_MaleFertPattern;
// Fertility of women in the last stage of infection relative to uninfected women, groups 15-19 .. 45-49.
extern const std::array<double, 7> ZR_LateStageFertFactor;

// ---- Parents' deaths by single age ----------------------------------------------------------------------
enum class ZR_TParentVariant { MaternalAIDS = 1, MaternalOther = 2, PaternalAIDS = 3, PaternalOther = 4 };

// A parent's deaths by year (-14..101; the years before the first projection year are estimated) and
// single age 12..100.
struct ZR_TParentDeaths : plat::Array2<double> {
  ZR_TParentDeaths() : plat::Array2<double>(-14, 101, 12, 100) {}
};

// Spreads year y's deaths D[g] of the five-year groups (index 1..17) over single ages: a middle age (12,
// 17, .., 82) takes a fifth of its group, the ages between step linearly from one middle age to the next.
// Mothers' ages run to 79 and fathers' to 100 (nothing beyond 86). The maternal variant of other causes
// starts from 0 at age 12. Ages the variant does not write keep their values.
void ZRSpreadParentDeaths(ZR_TParentVariant variant, const std::array<double, 18>& D,
                          ZR_TParentDeaths& series, int y);
// The variants of other causes estimate the years 0 down to -14: each earlier year repeats the ratio of
// year 1 to year 2 at every age from 16 (mothers) or 15 (fathers) to 79; the younger ages are 0.
void ZRBackExtrapolateParentDeaths(ZR_TParentVariant variant, ZR_TParentDeaths& series);

// ---- The run ----------------------------------------------------------------------------------------------
// OrphansRegionalPattern 1: the mean risk of the population groups of RiskPopOrphans weighted by their
// sizes, relative to the last group's risk; 1 for any other pattern. It multiplies the AIDS orphans.
float ZROrphanRiskFactor(int p);

// Child survivorship l(x), x = 0..18, from the survival ratios of the first projection year.
void ZRChildSurvivorship(int p, std::array<double, 19>& l);

// Runs the whole model for projection p. A floating-point fault (a zero population, a prevalence of 1)
// is left in the fault flags for the caller's checkpoint; index errors raise plat::ERangeError.
void ZRCalcOrphans(int p);
