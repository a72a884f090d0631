/*
 * Builds the Display submenu's groups from the indicator table, filtering it once per section and
 * weaving separators into section 1 by position.
 */
#include "modules/familyplanning/displays/core/vk_display_menu.h"

#include <algorithm>

#include "modules/familyplanning/data/vk_definitions.h"

namespace {

// The separators of section 1, by position of its walk.
constexpr int kSection1Separators[] = {5, 11, 14, 18, 23};

}  // namespace

std::vector<QM_TDisplayMenuGroup> VKDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  for (int section = 1; section <= 3; ++section) {
    QM_TDisplayMenuGroup g;
    g.Category = section;
    GetVKSectionName(section, g.Caption);
    std::vector<QM_TDisplayMenuItem> indicators;
    for (int i = 1; i <= VK_NumIndicators; ++i)
      if (VKIndicators[i].sectID == section)
        indicators.push_back({VKIndicators[i].indID, VKIndicators[i].indName});
    if (section != 1) {
      g.Items = std::move(indicators);
    } else {
      // The 5 is the length of kSection1Separators and must change with it, or the walk ends too
      // early and drops indicators.
      const int positions = static_cast<int>(indicators.size()) + 5;
      size_t next = 0;
      for (int pos = 1; pos <= positions; ++pos) {
        // A separator uses up a position but no indicator, so position 6 takes the fifth one,
        // indicators[4].
        if (std::ranges::find(kSection1Separators, pos) != std::end(kSection1Separators))
          g.Items.push_back({0, "-"});
        else if (next < indicators.size())
          g.Items.push_back(indicators[next++]);
      }
    }
    groups.push_back(std::move(g));
  }
  return groups;
}
