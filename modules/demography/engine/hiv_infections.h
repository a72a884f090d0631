#pragma once
// New adult HIV infections of year index t: how many HIV-negative people become infected, by sex and single
// age, moved from slot 1 of state 1 into slot 1 of state 2. Prevalence mode (PrevIncID 0) infects whatever
// reaches the year's adult prevalence; incidence mode (PrevIncID 1 or 2) applies the year's incidence to last
// year's HIV-negative adults. Both spread the infections by the age distribution DistOfHIV, split into single
// ages. Any other PrevIncID places no infection.
//
// In prevalence mode the current calendar year comes from plat::CurrentYear(): from that year on, the target
// keeps room for the people that treatment keeps alive.

#include "modules/demography/engine/hiv_states.h"

void PlaceQMAdultInfections(int p, int t, TQMSingleYearWork& work);
