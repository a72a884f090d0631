/*
 * Turns the marked entries of an indicator list into control states and writes the choice back
 * into them. The constructor goes through the list once, and each marked entry that offers sexes
 * or areas overwrites what an earlier one set, while methods add up. StoreOptions then applies the
 * one shared choice and leaves the settings pointing at the same list. The model holds a
 * reference, so the list must outlive it, and PrepareConfiguration must have set the marks and the
 * active methods beforehand.
 */
#include "tools/extract/ex_conf.h"

#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "tools/extract/ex_tree.h"

namespace {

// Sections of the AIDS module whose indicators follow the demography rules for sex and area. The
// other sections fall through to ZRIndicatorBySex.
bool DemographySection(const TIndObject& o) {
  return o.ModId == Ex_ModAIDSImpact && ((o.SecId >= 1 && o.SecId <= 5) || o.SecId == 8);
}

// Indicator 207 takes just these four methods; AddIndicators applies the same test when it sets
// the defaults, so the two must change together.
bool MethodOffered(int indId, int j) {
  return indId != 207 || j == 2 || j == 4 || j == 5 || j == 6;
}

}  // namespace

TExConfModel::TExConfModel(TIndList& list) : list_(list), activeMethods_(GetEXActiveMethodSet()) {
  for (int i = 0; i < list_.Count(); ++i) {
    const TIndObject& o = *list_.getIndObjectAt(i);
    if (!o.Selected) continue;
    switch (o.ModId) {
      case Ex_ModDemography:
        if (QMIsSexChoiceIndicator(o.IndId) && o.IndId != 30) ShowSexOptions(o);
        if (OffersRegion(o)) ShowRegionOptions(o);
        break;
      case Ex_ModFamilyPlanning:
        if (VKIndicatorByMethod(o.IndId)) FillMethodList(o);
        break;
      case Ex_ModAIDSImpact:
        if (DemographySection(o)) {
          if (QMIsSexChoiceIndicator(o.IndId)) ShowSexOptions(o);
          if (OffersRegion(o)) ShowRegionOptions(o);
        } else if (ZRIndicatorBySex(o.IndId)) {
          ShowSexOptions(o);
        }
        break;
      case Ex_ModHIVVaccine:
        if (HVIndicatorBySex(o.IndId)) ShowSexOptions(o);
        break;
      default:
        break;
    }
  }
  // With methods listed but none ticked by an entry's own options, the whole list starts ticked.
  if (MethodsEnabled && !MethodSelected.empty()) {
    bool any = false;
    for (bool b : MethodSelected) any = any || b;
    if (!any) MethodSelected.assign(MethodSelected.size(), true);
  }
}

bool TExConfModel::OffersRegion(const TIndObject& o) const {
  return GetEXQMUseUrban() && GetQMIndicatorCategory(o.IndId) != 8;
}

void TExConfModel::ShowSexOptions(const TIndObject& o) {
  SexBoxEnabled = true;
  // A file may hold -128 to 127 here, so an option outside 0 to 2 falls back to 0.
  SexItem = o.chartOptions.Sex >= 0 && o.chartOptions.Sex <= 2 ? o.chartOptions.Sex : 0;
  SexBox = o.chartOptions.SexBool == 1;
  SexGroupEnabled = !SexBox;
}

void TExConfModel::ShowRegionOptions(const TIndObject& o) {
  RegBoxEnabled = true;
  RegItem = o.chartOptions.Region >= 0 && o.chartOptions.Region <= 2 ? o.chartOptions.Region : 0;
  RegBox = o.chartOptions.RegBool == 1;
  RegGroupEnabled = !RegBox;
}

bool TExConfModel::MethodNotListed(int j) const {
  for (int i = 0; i < MethodList.Count(); ++i)
    if (MethodList.getMethodAt(i)->MethodId == j) return false;
  return true;
}

void TExConfModel::FillMethodList(const TIndObject& o) {
  MethodsEnabled = true;
  for (int j = 1; j <= Ex_NumMethods; ++j) {
    if (!activeMethods_.Contains(j) || !MethodOffered(o.IndId, j)) continue;
    if (MethodNotListed(j)) {
      std::string name;
      GetVKMethodDefaultName(j, name);
      // The index is the place in MethodNames and MethodSelected. With methods 1, 2 and 4 active,
      // a marked 207 lists 2 and 4 at 0 and 1, and a later indicator appends 1 at 2, so places do
      // not follow ids.
      MethodList.Add(j, static_cast<int>(MethodNames.size()));
      MethodNames.push_back(name);
      MethodSelected.push_back(false);
    }
    if (o.chartOptions.MethodSet.Contains(j))
      for (int i = 0; i < MethodList.Count(); ++i)
        if (MethodList.getMethodAt(i)->MethodId == j) MethodSelected[MethodList.getMethodAt(i)->index] = true;
  }
}

void TExConfModel::SetSexBox(bool on) {
  SexBox = on;
  SexGroupEnabled = !on;
  if (on) SexItem = 0;
}

void TExConfModel::SetRegBox(bool on) {
  RegBox = on;
  RegGroupEnabled = !on;
  if (on) RegItem = 0;
}

void TExConfModel::StoreOptions() {
  auto storeSex = [&](TIndObject& o) {
    o.chartOptions.Sex = static_cast<int8_t>(SexItem);
    o.chartOptions.SexBool = SexBox ? 1 : 0;
  };
  auto storeRegion = [&](TIndObject& o) {
    o.chartOptions.Region = static_cast<int8_t>(RegItem);
    o.chartOptions.RegBool = RegBox ? 1 : 0;
  };
  for (int i = 0; i < list_.Count(); ++i) {
    TIndObject& o = *list_.getIndObjectAt(i);
    if (!o.Selected) continue;
    if (o.ModId == Ex_ModDemography || DemographySection(o)) {
      if (QMIsSexChoiceIndicator(o.IndId)) storeSex(o);
      if (GetQMIndicatorCategory(o.IndId) != 8) storeRegion(o);
    } else if (o.ModId == Ex_ModFamilyPlanning) {
      Ex_ByteSet set;
      if (VKIndicatorByMethod(o.IndId)) {
        for (int k = 0; k < MethodList.Count(); ++k) {
          const TMethodObject& m = *MethodList.getMethodAt(k);
          if (MethodSelected[m.index] && MethodOffered(o.IndId, m.MethodId)) set.Include(m.MethodId);
        }
      } else {
        // Member 0 lies outside 1 to 14, so neither the file writer nor the extraction picks it
        // up.
        set.Include(0);
      }
      o.chartOptions.MethodSet = set;
    } else if ((o.ModId == Ex_ModAIDSImpact && ZRIndicatorBySex(o.IndId)) ||
               (o.ModId == Ex_ModHIVVaccine && HVIndicatorBySex(o.IndId))) {
      storeSex(o);
    }
  }
  SetEXSelIndList(&list_);
}
