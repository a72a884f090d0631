#pragma once
// The allocation calculation driver. The allocation results are derived interactively in its display;
// the driver only makes the demography current and marks every allocation projection valid, with the
// reprojection question, hourglass, status text and progress of every module's driver.

// True on success, also when nothing needed doing or the user declined the recalculation; false when the
// demography calculation or a projection's step failed (the message has been shown).
bool JYCalcDriver(bool force);
// The step of projection p: marks it valid. False after message 15 when it failed.
bool JYCalcProjection(int p);
