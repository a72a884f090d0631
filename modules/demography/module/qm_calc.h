#pragma once
// Demography results are calculated on demand, never when inputs change: when a display opens or another
// module or tool needs them. QMCalcDriver is the one entry for that demand. It decides whether anything
// must be calculated, hands the whole run to the family-planning, HIV-vaccine or child-survival
// calculation when one of those modules is active (they calculate the demography themselves as part of
// their own run), and otherwise calculates one or every open projection with QMCalcProjection under the
// busy state (hourglass, status text 141, progress).

#include <cstdint>

// Force: calculate even when every projection is valid, without asking. p: projection index 1..10, or 0
// for every open projection. True when the results may be used (nothing needed calculating, the user
// declined the recalculation, or every calculation that ran succeeded); false when a calculation failed.
// A module that takes the run and cannot calculate (it says why) does not keep the demography from being
// shown: the demography is then calculated with the inputs it has, and is not handed to that module again
// until something changes. A forced run calculates the demography whatever the module that took it did,
// unless that module's run calculated it and failed.
bool QMCalcDriver(bool Force, uint8_t p);
// A projection was opened, created or closed: the next demand hands the run over again.
void QMForgetFailedHandOver();
// Calculates projection p, or every open projection when p is 0, with QMCalcProjection under the busy
// state; the others are still calculated after a failure. True when every one succeeded.
bool QMCalcProjections(uint8_t p);

// Calculates projection p (single-year or five-year projection, then the regional output table when the
// AIDS-impact module is active in p) and marks it valid. False, after message 500 under caption 475, when
// the calculation failed; the projection is then marked invalid, and whatever infinities or values that are
// not numbers the failed calculation left are set to 0. No error leaves the step.
bool QMCalcProjection(uint8_t p);

// True when a forced QMCalcDriver would now hand the run to another module rather than calculate the
// demography itself.
bool QMCalcDriverHandsOver();
// The calculation of QMCalcProjection for projection p on the data QMData(p) answers on the calling thread
// (a TQMDataStandIn on a worker thread), for a caller that needs only the results: under a detached
// calculation (framework/detached_calc.h), nothing shown, logged or marked, the valid mark untouched. True
// when it succeeded; false for any failure, which the caller learns about by calculating the same the usual
// way.
bool QMCalcDetached(uint8_t p);
