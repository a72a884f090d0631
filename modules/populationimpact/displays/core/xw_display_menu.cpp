/*
 * Packs a sector and an indicator into one menu item id, unpacks it again, and builds the
 * submenu's groups from the loaded dictionary.
 */
#include "modules/populationimpact/displays/core/xw_display_menu.h"

#include "modules/populationimpact/data/xw_dct.h"

namespace {
constexpr int kSectorFactor = 100;
}

int XWDisplayItemId(int Sec, int Ind) {
  return Sec * kSectorFactor + Ind;
}

void XWDisplayItemOf(int Id, int& Sec, int& Ind) {
  Sec = Id / kSectorFactor;
  Ind = Id % kSectorFactor;
  // Id 306 gives sector 3 and indicator 6; id 300 leaves indicator 0, so both numbers are cleared
  // and a caller can test either one.
  if (Sec < 1 || Sec > XW_MaxSecs || Ind < 1 || Ind > XW_MaxInds) Sec = Ind = 0;
}

std::vector<QM_TDisplayMenuGroup> XWDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  if (!XWDctLoaded()) return groups;
  for (int s = 1; s <= GetXWNumSecs(); ++s) {
    const Xw_TSecRec sec = GetXWSecRec(s);
    if (sec.NumInds == 0) continue;
    QM_TDisplayMenuGroup g;
    g.Category = s;
    g.Caption = sec.Name;
    for (int i = 1; i <= sec.NumInds; ++i) g.Items.push_back({XWDisplayItemId(s, i), GetXWIndName(s, i)});
    groups.push_back(std::move(g));
  }
  return groups;
}
