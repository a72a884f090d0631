#pragma once
// The AIDS-impact calculation. It projects nothing itself: it turns the demography results of a projection
// and the AIDS-impact inputs into the module's results (health-sector burden and budget, hospital beds,
// measles, malaria, child AIDS deaths, tuberculosis, young-adult deaths, then the orphan model), which the
// data object keeps until the next calculation. It runs on demand only: editors clear ProjectionValid and
// whoever needs results calls ZRCalcDriver.

#include <cstdint>

// force: recalculate the demography and every asked projection even when all results are valid, without
// asking. p: projection 1..10, or 0 for every projection with AIDS-impact data. True when the results may
// be used (they were current, the user declined the recalculation, or every calculation succeeded); false
// when the demography or any AIDS-impact calculation failed (the failure has been shown).
bool ZRCalcDriver(bool force, uint8_t p);

// Calculates projection p: the health-sector results of every year, then the orphan model; marks the
// results valid. False, after message 99 under caption 1360, when anything failed; the results are then
// not valid.
bool ZRCalcProjection(uint8_t p);

// The yearly health-sector, child-health, tuberculosis and young-adult results of p (years 1..FinalIndex).
void ZRCalcHealthResults(int p);
