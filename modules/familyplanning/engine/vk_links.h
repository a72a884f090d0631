#pragma once
// The only places where family planning reads or writes demography data. Family planning works on the
// demography projection of the same slot: it takes the fertility level and pattern, births, women of
// reproductive age and survival from it and, after its own fertility projection, hands the fertility it
// projected back, then has the demography recalculated. Each procedure works on the years
// 1..FinalIndex of the family-planning object of slot p.
//
// Family-planning age group a (1..7, 15-19 .. 45-49) is demography age group a + 3; counts copied from
// the demography are multiplied by its Scaler.

#include <cstdint>
#include <vector>

// TFR[0, y] := the demography's TFR, every year.
void CopyQMTFRToVK(int p);
// The demography's TFR := TFR[0, y], every year (only the total: the pattern goes through CopyVKASFRToQM).
void CopyVKTFRToQM(int p);
// After family planning's file was read into slot p: the demography's TFR := TFR[0, y], every year, except
// where the demography already holds the TFR that file was written from, that is where `asRead` (what the
// file keeps of a value written to it) of the demography's TFR gives TFR[0, y]. There the demography keeps
// its TFR and TFR[0, y] takes it: family planning's file keeps 6 decimals, the demography's file the TFR in
// full, so the projection opened holds the fertility it was saved with, not one rounded by the file.
void CopyVKTFRReadToQM(int p, float (*asRead)(double));
// The demography's percent share of age group a (1..7) in year y.
double GetVKQMASFR(int p, int a, int y);
// TFR[a, y] := share / 100 x TFR x 1000 / 5 (births per 1000 women of the group) for a = 1..7.
void CopyQMASFRToVK(int p);
// The demography's shares := the seven rates as percents of their sum (0 when the sum is 0).
void CopyVKASFRToQM(int p);
// True for a demography projected by single years; otherwise shows text 775 (caption 1360) and answers
// false.
bool VKCheckSingleYear(int p);
// Births[a, y] of the mothers' groups 1..7 and of all ages, both sexes, times Scaler.
void CopyQMBirthsToVK(int p);
// WRA[a, y] := the female population of group a times Scaler; WRA[0, y] their sum.
void CopyQMWRAToVK(int p);
// Annual mortality of women of age group a (1..7) in year y. From a single-year demography: the mean
// over the group's five ages x of 1 minus the survival of women aged x to x + 1; from a five-year
// demography: (1 - the group's five-year survival ratio) / 5.
double GetVKQMFemaleMortality(int p, int a, int y);
// The demography's fertility inputs of projection p that family planning hands its fertility to: the TFR
// and the age pattern of every year.
struct VK_TQMFertility {
  std::vector<double> TFR, ASFR;
};
VK_TQMFertility GetVKQMFertility(int p);
// Puts them back where they differ, and then marks the demography's results of p not calculated when
// `calculated`: they were calculated on the fertility that is no longer there.
void RestoreVKQMFertility(int p, const VK_TQMFertility& fertility, bool calculated);
// The demography recalculated, forced, for p (0 = all): the demography driver's result.
bool VKCalcDemography(uint8_t p);
// Every demography projection valid.
bool VKQMAllProjectionsValid();
// The demography's model fertility pattern as 0..3 (its pattern number - 1; 3 when that is below 1).
int GetVKASFRPattern(int p);
void SetVKASFRPattern(int p, int index);
// The demography's age pattern of every year from its model pattern at that year's TFR.
void SetVKASFRFromPattern(int p);
