#pragma once
// The one entry to the child-survival calculation: the displays and editors, the demography driver (when
// child survival is active), the budgeting-workbook transfer, the extract tool and the workbook export
// call it. For each projection it prepares the cause shares, runs the lives-saved steps and completes the
// results against the demography, which it calculates again one to six times; while it runs, child
// survival stands in the set of running calculations, so that the demography driver calculates itself
// instead of handing the work back.

#include <cstdint>

class TCSWork;

// Force: calculate even when every projection is valid, without asking. P: projection 1..10, or 0 for
// every projection with child-survival data. True when results are available (nothing needed
// calculating, the user kept the old results, or every projection handled was calculated completely);
// false when a projection's calculation failed (it has been reported). A projection is marked valid only
// once all of its calculation, the demography's included, has succeeded; a batch calculates without
// asking.
bool CSCalcLivesSaved(bool Force, uint8_t P);

// The lives-saved steps of projection P on the projection's own working arrays, with their progress;
// false, after message 138, when a step failed. Does not mark the projection valid.
bool CSCalcProjection(TCSWork& W);
