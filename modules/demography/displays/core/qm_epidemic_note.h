#pragma once
// What a display of HIV results says about the epidemic of the projections it shows.
//
// A projection from the simplified projection's country tables has no HIV until prevalence is entered or an
// epidemic estimate is imported, so every HIV value of it is 0: the display says why instead of showing an
// empty chart or a table of zeros without a word.
//
// A projection starts with nobody living with HIV: its HIV part runs from the second year on. Prevalence
// (or incidence) entered for the first year therefore starts the epidemic in that year and is not reached
// there: everyone living with HIV in the second year is a new infection of that year, spread by sex and age
// as in a new epidemic. The displays say so, so that a planner with an established epidemic starts the
// projection when the epidemic began instead.

#include <string>
#include <vector>

#include "framework/settings.h"

// True when projection p's demography holds some person living with HIV in some year (false without
// demography data).
bool QMProjectionHasHIV(int p);

// True when projection p's HIV inputs start its epidemic in its first year: the adult prevalence
// (prevalence mode) or the incidence (the incidence modes) of the first year is not 0. False without
// demography data.
bool QMEpidemicStartsInFirstYear(int p);

// The sex ratio (women to men) of projection p's epidemic, when it rises from its first year as a new
// epidemic's does: its values in two years (QMRisingSexRatioValues). Empty otherwise.
std::string QMSexRatioValues(int p);

// The note under a display of HIV results of projections first..last: text 4977 when none of them holds
// HIV (and there is at least one); else, when some that hold HIV start their epidemic in their first year,
// their names, ": ", text 5089 and, for those whose sex ratio rises from that year, its values with what it
// divides (the prevalence or the incidence entered) and where it is set (QMSexRatioStartNote; each
// projection's name before its values when there are several); else empty. A projection is named by its
// title, as the pages' headings name it (NameOf).
std::string QMEpidemicNote(int first, int last, std::string (*NameOf)(int p) = GetGBPrjName);
// The same note of the projections given (the two halves of a pyramid).
std::string QMEpidemicNote(const std::vector<int>& projections, std::string (*NameOf)(int p) = GetGBPrjName);
