#pragma once
// Demographic routines both projections share: the model life tables (read, and interpolated by life
// expectancy into survival ratios, infant and child mortality), the totals of a projected year and the
// births and deaths of the first time point of a five-year projection.
//
// A model life table family holds, per sex, a ladder of mortality levels (columns) ordered by life
// expectancy at birth. Rows: 0 the life expectancy of the level; 1..81 survival ratios (SurvRate index
// 1..81: index j is applied to the people who reach single age j - 1 in the year, index 81 being the open
// group fed from 79 and 80+); 82 the probability of dying in infancy; 83 in childhood.

#include <cstdint>

#include "platform/core/array.h"

// [column 1..13][row 0..83][sex 1..2]
struct TQMLifeTable : plat::Array3<double> {
  TQMLifeTable() : plat::Array3<double>(1, 13, 0, 83, 1, 2) {}
};

// Columns of life table family n: 13 for families 1 to 4, 10 for 5 to 10.
int QMLifeTableColumns(int n);

// Reads the model life table of projection p (family LifeTableNum; files base name + ".M" and ".F" in
// QMFolder) into Table and sets Columns. False when a file is missing (after message 485) or cannot be
// opened (after the open message). A malformed number raises plat::EInOutError. Each file is read once for
// the session and read again only when it changes (plat::FileCache).
bool ReadQMModelLifeTable(int p, TQMLifeTable& Table, int& Columns);

// Fills SurvRate (indexes 1..81), IMR and CMR of projection p for year indexes 1..Years from LE, by linear
// interpolation between the two columns that bracket each year's life expectancy (extrapolating below the
// first and above the last column). Ok is 1 when the table was read, 0 when not (nothing changed then).
// In five-year mode the five-year survival ratios (SurvRate indexes 6..23) are derived from the
// interpolated single-year table (QMDeriveFiveYearSurvival). Where mortality is given (MortalityGiven),
// the years and sexes it is given for then take it (ApplyQMGivenMortality).
void InterpolateQMLifeTables(int p, int Years, uint8_t& Ok);

// Where projection p's mortality is given (a single-year projection with MortalityGiven): each year index
// 1..Years and sex whose life expectancy is still the one given with it (to the hundredth the data file
// keeps) takes the given survival ratios, infant and under-five mortality; the both-sexes rates are the
// given ones where both sexes are. Nothing otherwise. Either way the mortality of ages 0-4 and the infant
// mortality then held are kept as the life table's (TableMortality), with the life expectancy they go with.
void ApplyQMGivenMortality(int p, int Years);

// The 18 five-year survival ratios of a five-year projection from a single-year table Sv[1..81]:
// Out[1] carries the births of a period into 0-4, Out[g] for g = 2..16 carries group g - 1 into g,
// Out[17] carries 75-79 into the open group 80+ and Out[18] is the survival within the open group.
// The ratios are those of the table's person-years: L(0) = Sv[1] per birth, L(i) = Sv[i + 1] L(i - 1), and
// beyond 80 the table's open-group ratio Sv[81] applies year after year.
void QMDeriveFiveYearSurvival(const plat::Array<double>& Sv, plat::Array<double>& Out);

// The single-year survival ratio of the people who reach single age Age in year index Year: those aged
// Age - 1 in the year before (Age 0: the year's births), SurvRate[Age + 1][Year][Sex]. This is the one
// reading of the single-year ratios by age; the other modules take them through it.
double GetQMSurvivalToAge(int p, int Year, int Sex, int Age);
// The same ratio as a 4-byte float, as the projection applies it.
float GetQMSurvRateAtAge(int p, int Year, int Sex, int Age);

// All-ages and both-sexes cells of Pop (all areas), MigrRate and Deaths of year index t. The all-ages
// cells of Pop and Deaths are added to: the projections clear them first.
void SumQMYearTotals(int p, int t);

// Births and deaths of year index 1 of a five-year projection (after its loop).
void EstimateQMFirstYearEvents(int p);
