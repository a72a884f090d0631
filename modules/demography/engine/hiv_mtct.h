#pragma once
// Children infected by their mothers in year index t: births to HIV-positive women, the shares reached by
// each regimen preventing mother-to-child transmission, the infections at or around birth (state 2, age 0)
// and through breastfeeding in the first, second and third year of life (state 7, ages 0, 1 and 2), taken
// out of the HIV-negative children. Writes ChildNeedPMTCT, ChildOnPMTCT, PerinatalTransmission,
// NewInfantInfections, AIDSBirths and the infections of children 0-4 in NewInfections, and hands B, Pn, BF2
// and BF3 on to the child treatment step through `year`.

#include "modules/demography/engine/hiv_states.h"

void TransmitQMMotherToChild(int p, int t, TQMSingleYearWork& work, TQMHIVYear& year);
