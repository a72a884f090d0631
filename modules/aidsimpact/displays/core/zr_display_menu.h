#pragma once
// What the AIDS-impact Display submenu holds. Its eleven groups are the demography's eight HIV/AIDS groups
// (QMAidsImpactDisplayMenuGroups, with the separators between them) followed by the module's own three:
// the AIDS-impact indicators of display sections 9, 10 and 11 in the indicator table's order, captioned
// with the section names, group 10 with separators after its 4th, 8th, 12th and 14th indicator. Each item
// carries the id of the display it opens. Captions are those of the current language; the same call after a
// language change gives the same structure.

#include <vector>

#include "modules/demography/displays/core/qm_display_menu.h"

// The module's own groups 9 to 11.
std::vector<QM_TDisplayMenuGroup> ZRDisplayMenuGroups();
