#pragma once
// The three kinds of cause shares of a projection's child deaths: kind 1 as entered or loaded (neonatal
// causes 1..7 in age group 1, post-neonatal causes 8..16 repeated in age groups 2..5), kind 2 normalised
// within the neonatal and within the post-neonatal causes, kind 3 kind 2 without the AIDS cause. A zero
// total divides by zero: the floating-point fault is left for the caller's checkpoint.

// CSNormaliseCauseShares, then CSCauseSharesWithoutAids.
void CSRecalcCauseShares(int P);
void CSNormaliseCauseShares(int P);
void CSCauseSharesWithoutAids(int P);
// Takes the AIDS share of post-neonatal deaths (kind 1) from the demography's child AIDS deaths of the
// coverage base year, keeping the post-neonatal total; then CSRecalcCauseShares.
void CSSetAidsCauseShare(int P);
// The demography's child AIDS deaths of year index Year in a child-survival age group 0..5.
double GetCSAidsDeathsByAgeGroup(int P, int Year, int AgeGroup);
