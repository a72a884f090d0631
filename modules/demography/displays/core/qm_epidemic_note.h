#pragma once
// What a display of HIV results says when the projections it shows hold no epidemic. A projection from the
// simplified projection's country tables has no HIV until prevalence is entered or an epidemic estimate is
// imported, so every AIDS-impact and PMTCT value of it is 0: the display says why instead of showing an
// empty chart or a table of zeros without a word.

#include <string>

// True when projection p's demography holds some person living with HIV in some year (false without
// demography data).
bool QMProjectionHasHIV(int p);

// Text 4977 when none of projections first..last holds HIV (and there is at least one), else empty.
std::string QMNoEpidemicNote(int first, int last);
