#pragma once
// Where the uncertainty analysis meets the projection: the defaults it takes from projection p, and the 21
// indicators it stores for each iteration.

// Sets the means of slot s's parameters from projection p (HIV fertility, cotrimoxazole effect, survival on
// ART) as the analysis starts.
void SetUADefaultsFromProjection(int s, int p);
// Stores the results of projection p as iteration n (0..1000) of slot p, ids 1..21, year indexes
// 1..FinalIndex. The demography and AIDS-impact results must be calculated.
void StoreUAProjectionResults(int p, int n);
// The first year index whose value of indicator id (1..23) is estimated: the AIDS orphans (17) from the
// orphan model's first year (ZRFirstEstimatedYearIdx), the others from 1. Exports and tables leave the years
// before empty: their 0 is no estimate.
int UAFirstEstimatedYearIdx(int id);
// Sets the sorted positions 1..NumIterations of slot 1 to 0 (the base at position 0 stays).
void ZeroSortedProjResults();
