#pragma once
// The adult steps of the HIV part (ages 15..80) for projection p in year index t: progression from
// infection to need for treatment and failure of treatment, enrolment on first- and second-line treatment
// towards the year's targets, and the AIDS deaths of those in need who are not treated.

#include "modules/demography/engine/hiv_states.h"

// Progression (state 2 to state 3, by years since infection, from HIVtoAIDS or after the switch of
// eligibility from the default curves) and failure of treatment (first line: state 4 to state 5; second
// line: AIDS death), for every slot 1..t.
void ProgressQMAdultHIV(int p, int t, TQMSingleYearWork& work);

// Enrolment: new first-line patients from state 3 and new second-line patients from state 5 into slot 1 of
// states 4 and 6, every age, sex and slot in proportion to its untreated need (the state totals of the
// summary step).
void EnrolQMAdultTreatment(int p, int t, TQMSingleYearWork& work, const TQMHIVYear& year);

// AIDS deaths of state 3 (by years since reaching need, from ProgAIDSDeathNoART or the default curves) and
// of everyone left in state 5, whose rows (and their totals) it leaves 0.
void CountQMAdultAIDSDeaths(int p, int t, TQMSingleYearWork& work);
