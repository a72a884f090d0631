#pragma once
// Where the uncertainty analysis meets the projection: the defaults it takes from projection p, and the 21
// indicators it stores for each iteration.

// Sets the means of slot s's parameters from projection p (HIV fertility, cotrimoxazole effect, survival on
// ART) as the analysis starts.
void SetUADefaultsFromProjection(int s, int p);
// Stores the results of projection p as iteration n (0..1000) of slot p, ids 1..21, year indexes
// 1..FinalIndex. The demography and AIDS-impact results must be calculated.
void StoreUAProjectionResults(int p, int n);
// Sets the sorted positions 1..NumIterations of slot 1 to 0 (the base at position 0 stays).
void ZeroSortedProjResults();
