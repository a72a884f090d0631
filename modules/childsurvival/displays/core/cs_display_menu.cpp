/*
 * Lays the records of section 1 out over numbered menu positions: a separator at each fixed
 * position, the next record at the others.
 */
#include "modules/childsurvival/displays/core/cs_display_menu.h"

#include <algorithm>

#include "modules/childsurvival/engine/cs_labels.h"

std::vector<CS_TDisplayMenuItem> CSDisplayMenuItems() {
  constexpr int kSeparators[] = {6, 12, 18, 25};
  std::vector<const TCSIndicatorRec*> recs;
  ListCSSectionIndicatorRecs(1, recs);
  std::vector<CS_TDisplayMenuItem> items;
  size_t next = 0;
  // One extra position for each entry of kSeparators; the 4 and that array must change together.
  const int positions = static_cast<int>(recs.size()) + 4;
  for (int pos = 1; pos <= positions; ++pos) {
    if (std::find(std::begin(kSeparators), std::end(kSeparators), pos) != std::end(kSeparators)) {
      items.push_back({0, "-"});
    } else if (next < recs.size()) {
      items.push_back({recs[next]->id, recs[next]->name});
      ++next;
    }
  }
  return items;
}
