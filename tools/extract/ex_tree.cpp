/*
 * Routes questions about sections, indicators, decimals and options to the table of the module
 * concerned, and builds the flat indicator tree from the answers. AIDS-impact sections 1 to 8
 * borrow their indicators from demography, so the module shown in the tree can differ from the
 * module whose table holds the indicator. ListEXSectionIndicators answers that owner, and
 * BuildEXIndicatorTree must use it to find ids and flags. Nodes and IndList grow and shrink
 * together, which keeps one index valid for both.
 */
#include "tools/extract/ex_tree.h"

#include "framework/language.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "tools/uncertainty/ua_data.h"

namespace {

// The demography categories listed by the AIDS-impact sections 1..8.
constexpr int kZRDemographyCategories[8] = {8, 10, 11, 12, 13, 14, 15, 16};
constexpr int kFPByMethodAttribute = 1;

// Besides choosing the table, this test guards the index s - 1 into kZRDemographyCategories.
bool ZRDemographySection(int s) {
  return s >= 1 && s <= 8;
}

}  // namespace

// Must name the same categories as kZRDemographyCategories, since demography hides what AIDS
// impact shows. Category 9 is in neither and stays under demography.
bool QMIsHIVCategory(int category) {
  return category == 8 || (category >= 10 && category <= 16);
}

bool QMIsSexChoiceIndicator(int id) {
  // Pairs of first and last id, both included: 7 and 13 offer the choice, 8 to 12 do not, and {34,
  // 34} is a single id.
  static const int ranges[][2] = {{1, 7},   {13, 19}, {29, 30}, {34, 34}, {36, 36}, {38, 39}, {42, 53},
                                  {55, 66}, {68, 79}, {81, 84}, {86, 87}, {89, 90}, {92, 96}, {98, 102}};
  for (const auto& r : ranges)
    if (id >= r[0] && id <= r[1]) return true;
  return false;
}

// The empty answer also steers BuildEXIndicatorTree, which skips such ids. The name is written to
// the CSV file as well, and TransposeEXOutput compares it to find a series again.
std::string GetEXModuleName(int m) {
  switch (m) {
    case Ex_ModDemography:
      return GetStr(1477);
    case Ex_ModFamilyPlanning:
      return GetStr(1463);
    case Ex_ModAIDSImpact:
      return GetStr(1465);
    case Ex_ModPMTCT:
      return GetStr(1473);
    case Ex_ModHIVVaccine:
      return GetStr(1568);
    case Ex_ModChildSurvival:
      return GetStr(2303);
    case Ex_ModUncertainty:
      return GetStr(1470);
    default:
      return {};
  }
}

int GetEXNumSections(int m) {
  switch (m) {
    case Ex_ModDemography:
      return QM_NumIndicatorCategoryNames;
    case Ex_ModFamilyPlanning:
      return 3;
    case Ex_ModAIDSImpact:
      return 11;
    case Ex_ModHIVVaccine:
      return HV_NumSections;
    // The sources not named above have one section too; for them the tree hangs the indicators
    // directly under the module.
    default:
      return 1;
  }
}

std::string GetEXSectionName(int m, int s) {
  std::string name;
  switch (m) {
    case Ex_ModDemography:
      GetQMIndicatorCategoryName(s, name);
      break;
    case Ex_ModFamilyPlanning:
      GetVKSectionName(s, name);
      break;
    case Ex_ModAIDSImpact:
      GetZRSectionName(s, name);
      break;
    case Ex_ModPMTCT:
      GetMTSectionName(s, name);
      break;
    case Ex_ModHIVVaccine:
      GetHVSectionName(s, name);
      break;
    case Ex_ModChildSurvival:
      GetCSSectionName(s, name);
      break;
    case Ex_ModUncertainty:
      GetUASectionName(s, name);
      break;
    default:
      break;
  }
  return name;
}

int ListEXSectionIndicators(int m, int s, std::vector<std::string>& list) {
  switch (m) {
    case Ex_ModDemography:
      ListQMIndicatorsOfCategory(s, list);
      return m;
    case Ex_ModFamilyPlanning:
      ListVKSectionIndicators(s, list);
      return m;
    case Ex_ModAIDSImpact:
      if (ZRDemographySection(s)) {
        // Section 2, for example, takes element 1 of the table and lists demography category 10.
        // The answer is demography, because these names have to be looked up in its table.
        ListQMIndicatorsOfCategory(kZRDemographyCategories[s - 1], list);
        return Ex_ModDemography;
      }
      ListZRSectionIndicators(s, list);
      return m;
    case Ex_ModPMTCT:
      ListMTSectionIndicators(s, list);
      return m;
    case Ex_ModHIVVaccine:
      ListHVSectionIndicators(s, list);
      return m;
    case Ex_ModChildSurvival:
      ListCSSectionIndicators(s, list);
      return m;
    case Ex_ModUncertainty:
      ListUASectionIndicators(s, list);
      return m;
    default:
      return m;
  }
}

int GetEXIndicatorId(int t, const std::string& name) {
  switch (t) {
    case Ex_ModDemography:
      return GetQMIndicatorID(name);
    case Ex_ModFamilyPlanning:
      return GetVKIndicatorId(name);
    case Ex_ModAIDSImpact:
      return GetZRIndicatorId(name);
    case Ex_ModPMTCT:
      return GetMTIndicatorId(name);
    case Ex_ModHIVVaccine:
      return GetHVIndicatorId(name);
    case Ex_ModChildSurvival:
      return GetCSIndicatorId(name);
    case Ex_ModUncertainty:
      return GetUAIndicatorId(name);
    default:
      return 0;
  }
}

// Here t may be the owner or the module shown: for AIDS-impact sections 1 to 8 both lead to the
// demography table. The section plays no part for the other modules.
int GetEXExtractFlag(int t, int s, int id) {
  switch (t) {
    case Ex_ModDemography:
      return GetQMIndicatorExtractKind(id);
    case Ex_ModFamilyPlanning:
      return GetVKIndicatorExtractFlag(id);
    case Ex_ModAIDSImpact:
      return ZRDemographySection(s) ? GetQMIndicatorExtractKind(id) : GetZRIndicatorExtractFlag(id);
    case Ex_ModPMTCT:
      return GetMTIndicatorExtractFlag(id);
    case Ex_ModHIVVaccine:
      return GetHVIndicatorExtractFlag(id);
    case Ex_ModChildSurvival:
      return GetCSIndicatorExtractFlag(id);
    case Ex_ModUncertainty:
      return GetUAIndicatorExtractFlag(id);
    default:
      return 0;
  }
}

// Takes the module shown in the tree, so the section has to tell whether an AIDS-impact id belongs
// to demography.
int GetEXIndicatorDecimals(int m, int s, int id) {
  switch (m) {
    case Ex_ModDemography:
      return GetQMIndicatorDecimals(id);
    case Ex_ModFamilyPlanning:
      return GetVKIndicatorDecimals(id);
    case Ex_ModAIDSImpact:
      return ZRDemographySection(s) ? GetQMIndicatorDecimals(id) : GetZRIndicatorDecimals(id);
    case Ex_ModPMTCT:
      return GetMTIndicatorDecimals(id);
    case Ex_ModHIVVaccine:
      return GetHVIndicatorDecimals(id);
    case Ex_ModChildSurvival:
      return GetCSIndicatorDecimals(id);
    case Ex_ModUncertainty:
      return GetUAIndicatorDecimals(id);
    default:
      return 0;
  }
}

bool VKIndicatorByMethod(int id) {
  VK_byteSet flags;
  GetVKIndicatorFlags(id, flags);
  return flags.Contains(kFPByMethodAttribute);
}

bool ZRIndicatorBySex(int id) {
  ZR_TAttributeSet flags;
  GetZRIndicatorFlags(id, flags);
  return flags.test(ZR_BySexAttribute);
}

bool HVIndicatorBySex(int id) {
  GB_TByteSet flags;
  GetHVIndicatorFlags(id, flags);
  return flags.Contains(HV_AttrSex);
}

void BuildEXIndicatorTree(const GB_TModSet& AllModIds, TIndList& IndList, std::vector<TEXTreeNode>& Nodes,
                          bool& UAAvailable) {
  IndList.Clear();
  Nodes.clear();
  UAAvailable = false;
  // Starts before the first node because add increments first; the first node gets index 0.
  int n = -1;
  auto add = [&](int parent, int m, int s, int id, const std::string& text) {
    ++n;
    Nodes.push_back(TEXTreeNode{parent, text});
    IndList.Add(std::make_unique<TIndObject>(n, m, s, id, text));
    return n;
  };
  // Takes back only the newest node, so it may be called only while that node has no children
  // left. Lowering n hands the index out again and leaves no gap.
  auto dropLast = [&] {
    Nodes.pop_back();
    IndList.Delete(IndList.Count() - 1);
    --n;
  };
  for (int m = 1; m <= 23; ++m) {
    const std::string name = GetEXModuleName(m);
    // Most numbers from 1 to 23 are no source; their empty name drops them here.
    if (!AllModIds.Contains(m) || name.empty()) continue;
    const int moduleNode = add(-1, m, 0, 0, name);
    const int sections = GetEXNumSections(m);
    int sectionsLeft = 0;
    for (int s = 1; s <= sections; ++s) {
      // These categories appear under AIDS impact if that module is chosen. Skipping them does not
      // count towards sectionsLeft.
      if (m == Ex_ModDemography && QMIsHIVCategory(s)) continue;
      int parent = moduleNode;
      if (sections > 1) parent = add(moduleNode, m, s, 0, GetEXSectionName(m, s));
      if (m == Ex_ModUncertainty) {
        // Prepared before ListEXSectionIndicators and the lookups below ask for uncertainty
        // indicators.
        InitUAIndicatorTable();
        UAAvailable = true;
      }
      std::vector<std::string> names;
      const int t = ListEXSectionIndicators(m, s, names);
      int added = 0;
      for (const std::string& indName : names) {
        const int id = GetEXIndicatorId(t, indName);
        if (GetEXExtractFlag(t, s, id) == 0) continue;
        // Stores m and not the owner t, so the object keeps the place where it is shown. A
        // demography indicator in the first AIDS-impact section is kept as module 4, section 1.
        add(parent, m, s, id, indName);
        ++added;
      }
      // A parent without indicators goes (with one section, that is the module node itself).
      if (added == 0)
        dropLast();
      else
        ++sectionsLeft;
    }
    // By now the empty sections are gone, so the module node is the newest. With a single section
    // the loop has already dropped it, and a second dropLast would remove a node of an earlier
    // module.
    if (sections > 1 && sectionsLeft == 0) dropLast();
  }
}
