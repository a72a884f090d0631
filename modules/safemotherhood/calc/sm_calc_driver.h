#pragma once
// The safe-motherhood calculation driver. It calculates nothing of its own (the estimate runs when a sheet
// or the allocation module asks for it): it makes the demography results current and marks every
// safe-motherhood projection valid, with the reprojection question, hourglass, status text and progress of
// every module's driver.

// True on success, also when nothing needed doing or the user declined the recalculation; false when the
// demography calculation or a projection's step failed (the message has been shown).
bool SMCalcDriver(bool force);
// The step of projection p: marks it valid. False after message 101 when it failed.
bool SMCalcProjection(int p);
