#pragma once
// What the demography's display menus hold: one group per display category, one item per display
// indicator in the indicator table's order, each item carrying its indicator's id. The demography Display
// submenu shows categories 1 to 7 and 9; the HIV/AIDS categories 8 and 10 to 16 are the first eight groups
// of the AIDS-impact Display submenu, with separators inside and between the groups. Captions are those of
// the current language: after a language change the same call gives the same structure with new captions.

#include <string>
#include <vector>

struct QM_TDisplayMenuItem {
  int IndId = 0;  // 0: a separator
  std::string Caption;
  bool IsSeparator() const { return IndId == 0; }
};

struct QM_TDisplayMenuGroup {
  int Category = 0;
  std::string Caption;
  std::vector<QM_TDisplayMenuItem> Items;
  bool SeparatorAfter = false;  // a separator follows the group in the menu
};

// Categories whose displays belong to the AIDS-impact Display submenu.
bool QMIsHIVDisplayCategory(int category);

// The demography Display submenu: categories 1..15 without the HIV/AIDS ones, each with its indicators
// (a category without indicators keeps its empty group).
std::vector<QM_TDisplayMenuGroup> QMDisplayMenuGroups();

// The demography's groups of the AIDS-impact Display submenu: categories 8, 10, 11, 12, 13, 14, 15 and 16
// captioned with the AIDS-impact display sections 1..8 (the AIDS-impact indicator table must be filled).
std::vector<QM_TDisplayMenuGroup> QMAidsImpactDisplayMenuGroups();
