#include "modules/hivvaccine/displays/core/hv_display_menu.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/core/hv_display_config.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/engine/hv_links.h"

std::vector<QM_TDisplayMenuGroup> HVDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  for (int section = 1; section <= HV_NumSections; ++section) {
    QM_TDisplayMenuGroup g;
    g.Category = section;
    GetHVSectionName(section, g.Caption);
    std::vector<const HV_TIndicatorRec*> recs;
    ListHVSectionIndicatorRecs(section, recs);
    for (const HV_TIndicatorRec* rec : recs) g.Items.push_back({rec->IndId, rec->Name});
    groups.push_back(std::move(g));
  }
  return groups;
}

bool HVMenuClick(int IndId, const std::function<void(const HV_TDisplayTarget&)>& open) {
  if (!HVCalcDriver(false, 0)) return false;
  // The total cost counts the AIDS impact's costs of care, which read its results: current, as its own
  // pages draw them.
  if (IndId == HV_CostTableIndicator && HVZRModuleActive() && !HVZRCalculate()) return false;
  HV_TDisplayTarget target;
  target.IndId = IndId;
  if (HVIsComparisonIndicator(IndId)) {
    if (HVCountProjections() < 2) {
      // Nothing failed: the display needs a second projection, which the message says how to open.
      GBMessageDlg(GetStr(957), GetStr(1494), GB_mkOk);
      return false;
    }
    if (!SelectProjection(false, target.BaseProj, GetStr(918))) return false;
    if (!SelectProjection(false, target.VaccProj, GetStr(919))) return false;
    HVCompareRun(static_cast<uint8_t>(target.BaseProj), static_cast<uint8_t>(target.VaccProj));
  } else if (HVIsSelProjIndicator(IndId) && HVCountProjections() > 1) {
    if (!SelectProjection(false, target.SelProj)) return false;
  }
  open(target);
  return true;
}
