#pragma once
// HIV-positive children (ages 0..14) in year index t: how many need treatment (below the age limit all of
// them, above it those whose CD4 count or percent is under the threshold of their age band), how many start
// treatment to reach the year's target, how many need and receive cotrimoxazole, and how many die of AIDS,
// untreated or on treatment. Writes ChildARTNeedUnder1, ChildARTNeed1To4, ChildCTXNeed1To4 and rows 1..4 of
// ChildARTCalc, moves children from states 2 and 7 into state 4, counts their AIDS deaths and adjusts the
// year's CD4 tables after the enrolment. Every need for treatment (under 1, 1-4 and row 3 of ChildARTCalc,
// all children) counts the children before the year's enrolment and AIDS deaths, so those who die of AIDS
// in the year are among them.
//
// When the enrolment exceeds the need, the excess is spread as one share of the children not counted as
// needing (all ages together, at most 1) and lowers the categories not eligible by CD4 at every age.

#include "modules/demography/engine/hiv_states.h"

void TreatQMChildren(int p, int t, TQMSingleYearWork& work, const TQMHIVYear& year);
