/*
 * Builds the menu groups of sections 9, 10 and 11 by scanning the indicator table once per
 * section, so an indicator added to the table with one of these section numbers appears without a
 * change here.
 */
#include "modules/aidsimpact/displays/core/zr_display_menu.h"

#include <algorithm>
#include <initializer_list>

#include "modules/aidsimpact/data/zr_indicators_table.h"

namespace {

// The indicators of section `section` in table order, a separator after each listed position (counted
// over the section's own indicators).
std::vector<QM_TDisplayMenuItem> SectionItems(int section, std::initializer_list<int> separatorsAfter) {
  std::vector<QM_TDisplayMenuItem> items;
  int n = 0;
  for (int i = 1; i <= ZR_NumIndicators; ++i) {
    const ZR_TIndRec& rec = ZRIndicators[i];
    if (rec.sectID != section) continue;
    items.push_back({rec.indID, rec.indName});
    // Separators are not counted: in group 10 the second one follows the 8th indicator and is the
    // 10th entry of the list.
    ++n;
    if (std::find(separatorsAfter.begin(), separatorsAfter.end(), n) != separatorsAfter.end())
      items.push_back({0, "-"});
  }
  return items;
}

}  // namespace

std::vector<QM_TDisplayMenuGroup> ZRDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  auto add = [&groups](int section, std::initializer_list<int> separatorsAfter) {
    QM_TDisplayMenuGroup g;
    GetZRSectionName(section, g.Caption);
    g.Items = SectionItems(section, separatorsAfter);
    groups.push_back(std::move(g));
  };
  add(9, {});
  add(10, {4, 8, 12, 14});
  add(11, {});
  return groups;
}
