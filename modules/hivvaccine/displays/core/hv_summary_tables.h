#pragma once
// The two HIV-vaccine displays that are tables of many rows per projection: the summary table (indicator
// 28) and the cost table (22). Both have one column per year shown: with n the year index of the final
// year chosen and b the interval, column c (1..(n - 1) div b + 1) is headed by the year F + b x (c - 1), F
// the first year of projection 1, and shows year index 1 + b x (c - 1). Every open HIV-vaccine projection
// adds a block of rows under a row with its title; heading rows have their data cells merged into one.
// Both leave the table read-only (SetTableDefaults); the table must be empty (HVClearTable) before.

#include <string>

#include "grid/adv_grid.h"

// Population, new infections, people living with HIV, AIDS deaths, vaccinations, the impact of the vaccine
// and its costs. With ScaleValues each block of a projection takes the unit of its own largest value
// (named in its heading); incidence and prevalence keep their values.
void FillHVSummaryTable(GB_TADVGrid& Sheet, int FinalIdx, int Interval, bool ScaleValues);

// The cost of each intervention, of the AIDS-impact module's treatment and care (when that module is
// active in projection 1) and of the support functions, which are shares of those costs; each projection's
// block ends with its total row. With ScaleValues every value takes the unit of the largest one, and the
// title ends with it in brackets.
void FillHVCostTable(GB_TADVGrid& Sheet, int FinalIdx, int Interval, bool ScaleValues, std::string& Title);

// The overall HIV prevalence (%) of projection p in year index y for a sex (0 both sexes); 0 in a year
// without adults.
double HVOverallPrevalence(int p, int sex, int y);

// The support-function costs of projection p in year index y (1..8, index 0 unused): the shares, in
// percent, of the intervention costs and, when the AIDS-impact module is active in projection 1, the
// treatment and care costs of the year.
void CalcHVSupportFuncCosts(int p, int y, double (&Costs)[9]);
