#pragma once
// What the AIDS-impact Display submenu holds: eleven groups, each item carrying the id of the display it
// opens. Groups 1 to 8 are the demography's HIV/AIDS displays (QMAidsImpactDisplayMenuGroups, module 1);
// groups 9 to 11 are the AIDS-impact indicators of display sections 9, 10 and 11 in the indicator table's
// order (module 4), captioned with the section names, group 10 with separators after its 4th, 8th, 12th
// and 14th indicators. Separators stand between groups 1 and 2, 3 and 4, 4 and 5, and 7 and 8. Captions
// are those of the current language; the same call after a language change gives the same structure.

#include <vector>

#include "modules/demography/displays/core/qm_display_menu.h"

std::vector<QM_TDisplayMenuGroup> ZRDisplayMenuGroups();
