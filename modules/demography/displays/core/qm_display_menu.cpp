/*
 * Builds the groups of two display menus from the one indicator table, by picking out the
 * indicators of each category. QMIsHIVDisplayCategory keeps the HIV/AIDS categories out of the
 * demography menu, and a fixed list of groups places them in the AIDS-impact menu. Both builders
 * fill their groups through CategoryItems.
 */
#include "modules/demography/displays/core/qm_display_menu.h"

#include <algorithm>

#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/demography/engine/qm_indicators_table.h"

namespace {

// The indicators of a category in table order, a separator after each listed position (counted over the
// category's own indicators; a position beyond them adds nothing).
std::vector<QM_TDisplayMenuItem> CategoryItems(int category,
                                               std::initializer_list<int> separatorsAfter = {}) {
  std::vector<QM_TDisplayMenuItem> items;
  int n = 0;
  // The indicator table is read from index 1.
  for (int i = 1; i <= QM_NumIndicators; ++i) {
    const QM_TIndicatorRec& rec = QMIndicators[i];
    if (rec.Category != category) continue;
    items.push_back({rec.IndID, rec.Name});
    ++n;
    // n counts indicators and not the separators added, so {2, 4, 7} puts lines after the second,
    // fourth and seventh indicator.
    if (std::find(separatorsAfter.begin(), separatorsAfter.end(), n) != separatorsAfter.end())
      items.push_back({0, "-"});
  }
  return items;
}

// SeparatorsAfter gives the lines inside a group, SeparatorAfter the line that follows it.
struct AidsImpactGroup {
  int Category;
  std::initializer_list<int> SeparatorsAfter;
  bool SeparatorAfter;
};

}  // namespace

bool QMIsHIVDisplayCategory(int category) {
  return category == 8 || (category >= 10 && category <= 16);
}

std::vector<QM_TDisplayMenuGroup> QMDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  for (int n = 1; n <= QM_NumIndicatorCategoryNames; ++n) {
    if (QMIsHIVDisplayCategory(n)) continue;
    QM_TDisplayMenuGroup g;
    g.Category = n;
    GetQMIndicatorCategoryName(n, g.Caption);
    g.Items = CategoryItems(n);
    groups.push_back(std::move(g));
  }
  return groups;
}

std::vector<QM_TDisplayMenuGroup> QMAidsImpactDisplayMenuGroups() {
  // The order of the rows fixes both the menu order and the section whose name each group takes.
  static const AidsImpactGroup kGroups[] = {
      {8, {2, 4, 7}, true},    {10, {5, 12}, false}, {11, {5, 12}, true}, {12, {5, 12}, true},
      {13, {4, 7, 10}, false}, {14, {}, false},      {15, {}, true},      {16, {}, false}};
  std::vector<QM_TDisplayMenuGroup> groups;
  int section = 0;
  for (const AidsImpactGroup& a : kGroups) {
    QM_TDisplayMenuGroup g;
    g.Category = a.Category;
    // Sections are numbered by row and not by category: category 8 takes section 1 and category 10
    // section 2. A row added or moved shifts the captions of those after it.
    GetZRSectionName(++section, g.Caption);
    g.Items = CategoryItems(a.Category, a.SeparatorsAfter);
    g.SeparatorAfter = a.SeparatorAfter;
    groups.push_back(std::move(g));
  }
  return groups;
}
