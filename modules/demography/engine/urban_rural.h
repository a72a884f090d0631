#pragma once
// The urban-rural split of a projected population, run after a projection when the first year's urban
// population of both sexes is non-zero: urban totals by year and sex, urban shares by age group (moving
// in parallel with the total on the logit scale) and, in single-year mode, single ages.

// Urban and rural all-ages cells of Pop for year indexes 2..FinalIndex (year 1 is an input): by the
// percent urban, or, with UrbanMethod exactly "URGD", by the urban-rural growth difference moving from
// the input difference to a target over the first five steps.
void ProjectQMUrbanTotals(int p);

// Urban and rural cells of the age groups for year indexes 2..FinalIndex: the logit of each group's first
// year urban share moves in parallel with the logit of the total urban share, rescaled to the urban total.
void ProjectQMUrbanAgeGroups(int p);

// Urban and rural cells of BigPop (single ages, year indexes 1..FinalIndex, sexes 0..2) from the urban
// shares of their age groups.
void SplitQMUrbanSingleAges(int p);
