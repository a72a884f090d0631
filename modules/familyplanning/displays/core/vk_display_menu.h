#pragma once
// What the family-planning Display submenu holds: one group per display section 1..3, captioned with the
// section's name, and in it one item per indicator of the section in the indicator table's order, each
// carrying its indicator's id. Section 1 walks positions 1 to its number of indicators + 5 and puts a
// separator at positions 5, 11, 14, 18 and 23: its 23 indicators stand in groups of 4, 5, 2, 3, 4 and 5.
// Captions are those of the current language: after a language change the same call gives the same items
// with new captions.

#include <vector>

#include "modules/demography/displays/core/qm_display_menu.h"

std::vector<QM_TDisplayMenuGroup> VKDisplayMenuGroups();
