#pragma once
// The post-abortion-care inputs whose 0 (not entered) leaves a post-abortion-care result 0, named as the
// planner finds them (Edit > Family planning > Post-abortion care). The family-planning displays and the
// allocation's post-abortion-care chart name them the same way.

#include <vector>

#include "framework/input_gap_note.h"
#include "modules/familyplanning/data/vk_data.h"

// The inputs whose 0 leaves deaths from illegal abortions out of the maternal deaths: the share of illegal
// abortions needing treatment (the death rate of complications is worked out from it), the maternal
// mortality ratio and the share of maternal deaths due to abortion, each of the first year.
std::vector<GB_TInputGap> VKAbortionDeathGaps(const TVKData& d);

// The post-abortion-care inputs that family-planning display IndId (224, 225, 230..232, 234) needs and
// d has not entered in years 1..years (the single values are those of the first year): none when it has
// them all, or for another display.
std::vector<GB_TInputGap> VKPACInputGaps(int IndId, const TVKData& d, int years);

// The family-planning display of the maternal deaths per 100,000 abortions (post-abortion-care output 26).
inline constexpr int VK_DeathsPerAbortionsDisplay = 234;
