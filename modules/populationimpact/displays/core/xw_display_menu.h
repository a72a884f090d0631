#pragma once
// What the population-impact Display submenu holds: a group per sector of the loaded sector dictionary
// that has indicators (a sector without any has none, and the others follow without a gap), captioned with
// the sector's name, and in it an item per indicator, in the dictionary's order. Each item carries the
// numbers of its sector and indicator in one id (XWDisplayItemId), so that a click never looks for them by
// caption: equal names open the indicator clicked. Captions are those of the current language; after the
// user chooses another dictionary the menu is built again from it.

#include <vector>

#include "modules/demography/displays/core/qm_display_menu.h"

// The id an item carries for indicator Ind (1..20) of sector Sec (1..7): Sec x 100 + Ind.
int XWDisplayItemId(int Sec, int Ind);
// Sector and indicator of an item's id; both 0 for an id that names none.
void XWDisplayItemOf(int Id, int& Sec, int& Ind);

// The groups of the submenu from the loaded dictionary; none without a dictionary.
std::vector<QM_TDisplayMenuGroup> XWDisplayMenuGroups();
