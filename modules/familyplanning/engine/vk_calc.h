#pragma once
// The one entry to the family-planning calculation. It decides whether to calculate, checks the method
// and source mixes, projects the fertility side of every projection, has the demography recalculated with
// that fertility (the demography driver calculates itself while family planning is marked running), then
// the service side from the new births and women, and reports failures. The display menu and the extract
// tool call it unforced, the allocation module and the demography driver forced.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/familyplanning/data/vk_data.h"

// Force: calculate even when every projection is valid, without asking. p: projection 1..10, or 0 for
// every open family-planning projection. A projection without any method chosen has nothing to project: it
// is left out of the run (its demography is calculated on its own fertility) and the planner is told so,
// once: it then counts as calculated until its inputs change. True when results are available (nothing
// needed calculating, the user kept the old results, or the calculation succeeded, the demography's of a
// run that projects nothing included); false when the inputs were refused or a calculation failed (the
// failure has been shown).
bool VKCalcDriver(bool force, uint8_t p);

// The pre-calculation check of the mixes: a method mix of some age, need and year that adds up to 0
// (question 783; the ages and needs of each projection with a method as it works), offered methods whose
// source mix adds up to 0 in some year (question 4971 naming every one of them, of every projection). False
// unless the user answers Yes to a question asked.
bool VKCheckInputs();

// The offered methods of projection p whose shares by source (of `SourceMix`, laid out as the data's) add
// up to 0 in some year, in method order.
std::vector<int> VKMethodsWithoutSource(int p, const VK_TMethodSourceYearArray& SourceMix);
// Their names, separated by commas.
std::string VKMethodNames(const std::vector<int>& Methods);
// The contraceptive prevalence (all ages, percent) that the displays show for year y: each method's
// users are counted by source, so a method counts with the sum of its shares by source. From the data's
// prevalence and the given method mix and source mix.
double VKPrevalenceCountedBySource(int p, const VK_TMethodMixArray& MethodMix,
                                   const VK_TMethodSourceYearArray& SourceMix, int y);
