/*
 * Decides which choices a family-planning display offers and turns the user's answers into the
 * fields it is drawn from. The constructor asks the free functions below which members the
 * projections on the page have, fills one list per dimension and selects what was remembered. The
 * handlers then change that dialog state in place, and the F fields and stored options stay as
 * they were until Accept has checked the lists. In a finished selection {0} means a dimension not
 * offered or not divided, while an empty set means that nothing was chosen or matched.
 */
#include "modules/familyplanning/displays/core/vk_display_config.h"

#include <stdexcept>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_not_projected.h"
#include "modules/familyplanning/data/vk_slots.h"

namespace {

// The chart-type items: their text, chart type and dimension (0: the dimension stays).
struct ChartTypeItem {
  int Text;
  uint8_t ChartType;
  uint8_t Dim;
};
// The position in this table is the item index that Accept stores and the constructor restores, so
// reordering the rows changes what a remembered choice means.
constexpr ChartTypeItem kChartItems[] = {{1518, VK_ctLine, 2}, {1519, VK_ctBar, 2},  {1520, VK_ctBar, 3},
                                         {1521, VK_ctHBar, 2}, {1522, VK_ctHBar, 3}, {1524, VK_ctTable, 0}};
// Must stay the position of the VK_ctTable row in kChartItems: SelectChartType and the method
// list's selection mode test against it.
constexpr int kTableItem = 5;
// Parallel to Intervals.Items, so item 1 means 5 years.
constexpr int kIntervalYears[] = {1, 5, 10};

// A remembered item index, when the list has it; else `fallback`.
int SavedItem(const QM_TChoiceList& list, int saved, int fallback) {
  return saved >= 0 && saved < list.Count() ? saved : fallback;
}

// A year as the year list writes it: right-aligned in four places.
std::string YearText(int year) {
  // Year 987 becomes " 987"; Accept reads the text back with std::stoi, which skips the leading
  // blank.
  std::string s = std::to_string(year);
  if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The fields

const VK_byteSet& VK_TDisplayChoices::SelectionSet(int dimension) const {
  switch (dimension) {
    case VK_dimMethod:
      return FSelMethodSet;
    case VK_dimSource:
      return FSelSourceSet;
    case VK_dimAge:
      return FSelAgeSet;
    case VK_dimNeed:
      return FSelNeedSet;
    case VK_dimPregnancy:
      return FSelPregSet;
    default:
      throw std::out_of_range("No display dimension " + std::to_string(dimension));
  }
}

VK_byteSet& VK_TDisplayChoices::SelectionSet(int dimension) {
  // Casting the const away is legal here because this overload is reached only through a non-const
  // object.
  return const_cast<VK_byteSet&>(static_cast<const VK_TDisplayChoices&>(*this).SelectionSet(dimension));
}

int VK_TDisplayChoices::YearCount() const {
  // Both end years count: from 2000 to 2010 there are 11. FFinalYear must have been set first.
  return FFinalYear - GetVKFirstYear(1) + 1;
}

int VK_TDisplayChoices::YearOfPoint(int k) const {
  return GetVKFirstYear(1) + FInterval * (k - 1);
}

bool VK_TSelectionList::AnySelected() const {
  for (bool s : Selected)
    if (s) return true;
  return false;
}

VK_byteSet VK_TSelectionList::SelectedMembers() const {
  VK_byteSet set;
  // Members and Selected must be equally long and in the same order, as FillList leaves them. With
  // nothing selected the result is the empty set, not {0}.
  for (size_t i = 0; i < Selected.size(); ++i)
    if (Selected[i]) set.Include(Members[i]);
  return set;
}

// ---------------------------------------------------------------------------------------------------------
// The dialog

VK_TDisplayConfig::VK_TDisplayConfig(int Id) {
  // Set before the lists are built, because MethodActiveForIndicator and the offered lambda read
  // it.
  IndId = static_cast<uint8_t>(Id);
  GetVKIndicatorFlags(IndId, attrs_);
  VK_TChartOptions saved;
  GetVKChartOptions(saved);
  std::string name;
  GetVKIndicatorName(IndId, name);
  Caption = GetStr(729) + " - " + name;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);

  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = saved.ScaleValues != 0;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last

  ChartTypes.Caption = GetStr(736);
  for (const ChartTypeItem& i : kChartItems) ChartTypes.Items.push_back(GetStr(i.Text));
  // The chart type is settled before the method list is filled, since it decides whether that list
  // takes one method or several.
  ChartTypes.ItemIndex = SavedItem(ChartTypes, saved.ChartType, 0);
  // Summary tables are tables only.
  if (attrs_.Contains(VK_AttrSummaryTable) || IndId == 235) {
    ChartTypes.ItemIndex = kTableItem;
    ChartTypes.Enabled = false;
  }

  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  Intervals.ItemIndex = SavedItem(Intervals, saved.Interval, 0);

  FinalYears.Caption = GetStr(1531);
  const int first = GetVKFirstYear(1);
  // The final index counts years from 1: with a first year of 2000 and an index of 31 the list
  // runs from 2000 to 2030.
  for (int y = first; y <= first + GetVKFinalIndex(1) - 1; ++y) FinalYears.Items.push_back(YearText(y));
  FinalYears.ItemIndex = SavedItem(FinalYears, saved.FinalYearItem, FinalYears.Count() - 1);

  if (attrs_.Contains(VK_AttrByMethod)) {
    std::vector<std::string> items;
    std::vector<int> members;
    for (int m = 1; m <= 14; ++m) {
      if (!MethodActiveForIndicator(m)) continue;
      std::string method;
      GetVKMethodDefaultName(m, method);
      items.push_back(method);
      members.push_back(m);
    }
    // Methods always apart: shown apart in a table, one at a time in a chart.
    const bool apart = attrs_.Contains(VK_AttrMethodsApart);
    // Must precede FillList, which restores the remembered methods differently for a
    // single-selection list.
    List(VK_dimMethod).MultiSelect = !apart || ChartTypes.ItemIndex == kTableItem;
    List(VK_dimMethod).DisAg.Checked = apart;
    FillList(VK_dimMethod, 737, items, members, saved.MethodSet);
  }
  // The other lists hold the members that any projection the page shows offers.
  const auto offered = [this](int dimension) {
    std::vector<int> members;
    const VK_byteSet set = VKOfferedMembers(IndId, dimension);
    // {0} means that nothing is offered; the empty vector returned here keeps the age, need and
    // pregnancy lists hidden.
    if (set == VK_byteSet{0}) return members;
    for (int i = 1; i <= 255; ++i)
      if (set.Contains(i)) members.push_back(i);
    return members;
  };
  if (attrs_.Contains(VK_AttrBySource)) {
    const std::vector<int> members = offered(VK_dimSource);
    std::vector<std::string> items;
    for (int s : members) items.push_back(VKSourceName(s));
    FillList(VK_dimSource, 738, items, members, saved.SourceSet);
  }
  if (const std::vector<int> members = offered(VK_dimAge); !members.empty()) {
    std::vector<std::string> items;
    for (int a : members) items.push_back(VKAgeGroupNames[a]);
    FillList(VK_dimAge, 734, items, members, saved.AgeSet);
  }
  if (const std::vector<int> members = offered(VK_dimNeed); !members.empty()) {
    std::vector<std::string> items(members.size());
    for (size_t i = 0; i < members.size(); ++i) GetVKNeedName(members[i], items[i]);
    FillList(VK_dimNeed, 735, items, members, saved.NeedSet);
  }
  if (const std::vector<int> members = offered(VK_dimPregnancy); !members.empty()) {
    // Without needs the unintended pregnancies are all of one kind.
    std::vector<std::string> items(members.size());
    for (size_t i = 0; i < members.size(); ++i) GetVKPregnancyName(members[i], items[i]);
    FillList(VK_dimPregnancy, 2039, items, members, saved.PregSet);
  }
  // Comes last to set which boxes are enabled for the initial type. The method list already has
  // the matching mode, so its restored selection is left alone.
  SelectChartType(ChartTypes.ItemIndex);
}

void VK_TDisplayConfig::FillList(int dimension, int captionText, const std::vector<std::string>& items,
                                 const std::vector<int>& members, const VK_byteSet& saved) {
  VK_TSelectionList& list = List(dimension);
  list.Caption = GetStr(captionText);
  list.DisAg.Caption = GetStr(1537);
  list.Visible = true;
  list.Items = items;
  list.Members = members;
  list.Selected.assign(items.size(), false);
  // The remembered members; where none of them is in the list, the list's own default: every item, or
  // the first where only one can be chosen.
  for (size_t i = 0; i < members.size(); ++i)
    if (saved.Contains(members[i])) {
      // In a single-selection list each match replaces the one before: with members 1, 2, 5 and a
      // saved {2, 5}, item 2 (member 5) ends up selected and current. A multiple list keeps both,
      // and the first match becomes current.
      if (!list.MultiSelect) list.Selected.assign(items.size(), false);
      list.Selected[i] = true;
      if (!list.MultiSelect || list.ItemIndex < 0) list.ItemIndex = static_cast<int>(i);
    }
  if (!list.AnySelected() && !items.empty()) {
    if (list.MultiSelect)
      list.Selected.assign(items.size(), true);
    else
      list.Selected[0] = true;
    list.ItemIndex = 0;
  }
}

std::vector<int> VKPageProjections(int IndId) {
  std::vector<int> projections;
  for (int p = 1; p <= VKCountProjections(); ++p)
    if (VKProjected(p) || IndId == 219) projections.push_back(p);
  return projections;
}

bool VKSomethingToDisplay() {
  // Looks only at projections for which VKProjected holds, and of those asks just for a source
  // count other than 0.
  for (int p = 1; p <= VKCountProjections(); ++p)
    if (VKProjected(p) && GetVKnum_of_sources(p) != 0) return true;
  return false;
}

VK_byteSet VKProjectionOfferedMembers(int p, int IndId, int dimension) {
  VK_byteSet flags;
  GetVKIndicatorFlags(IndId, flags);
  VK_byteSet set;
  // A last of 0 includes nothing, which the return below then turns into {0}.
  const auto range = [&set](int last) {
    for (int i = 1; i <= last; ++i) set.Include(i);
  };
  const bool needs = VKNeedOptionActive(p);
  switch (dimension) {
    case VK_dimMethod:
      if (flags.Contains(VK_AttrByMethod))
        for (int m = 1; m <= VK_MaxMethod; ++m)
          if (GetVKMethods(p, m) && (IndId != 207 || m == 2 || m == 4 || m == 5 || m == 6)) set.Include(m);
      break;
    case VK_dimSource:
      if (flags.Contains(VK_AttrBySource)) range(GetVKnum_of_sources(p));
      break;
    case VK_dimAge:
      if (flags.Contains(VK_AttrByAge) && GetVKAgeGroupOption(p) == 2) range(7);
      break;
    case VK_dimNeed:
      if (flags.Contains(VK_AttrByNeed) && needs) range(2);
      break;
    case VK_dimPregnancy:
      if (flags.Contains(VK_AttrByPregnancy)) range(needs ? 3 : 2);
      break;
    default:
      break;
  }
  // Callers compare with {0} to recognise a dimension not offered, so an empty set must not leave
  // this function.
  return set.Empty() ? VK_byteSet{0} : set;
}

VK_byteSet VKOfferedMembers(int IndId, int dimension) {
  VK_byteSet set;
  for (int p : VKPageProjections(IndId)) set += VKProjectionOfferedMembers(p, IndId, dimension);
  // A projection that offers nothing adds its marker 0 to the union: {0} and {1, 2} give {0, 1,
  // 2}. Removing it leaves real members only, and the marker returns below if none remain.
  set.Exclude(0);
  if (set.Empty() && dimension == VK_dimPregnancy) {
    // Without a projection to follow, the kinds of pregnancies that need no needs.
    VK_byteSet flags;
    GetVKIndicatorFlags(IndId, flags);
    if (flags.Contains(VK_AttrByPregnancy)) set = VK_byteSet{1, 2};
  }
  return set.Empty() ? VK_byteSet{0} : set;
}

bool VKMethodOffered(int IndId, int m) {
  // The lower bound matters: where no method is offered the set is {0}, and m = 0 would otherwise
  // count as offered.
  return m >= 1 && m <= VK_MaxMethod && VKOfferedMembers(IndId, VK_dimMethod).Contains(m);
}

std::string VKSourceName(int s) {
  const int n = VKCountProjections();
  // The first pass accepts only projected projections, the second takes the rest too. If
  // projection 1 has 3 sources and projection 2 has 5, both projected, source 4 gets its name from
  // projection 2.
  for (bool projected : {true, false})
    for (int p = 1; p <= n; ++p)
      if ((!projected || VKProjected(p)) && s >= 1 && s <= GetVKnum_of_sources(p)) return GetVKSources(p, s);
  return {};
}

bool VKProjectionCountsWhole(int p, int IndId, int dimension) {
  // A method, source or pregnancy kind that p lacks is not a whole to fall back on;
  // VKProjectionSelection gives an empty set for it.
  if (dimension != VK_dimAge && dimension != VK_dimNeed) return false;
  return VKProjectionOfferedMembers(p, IndId, dimension) == VK_byteSet{0} &&
         !(VKOfferedMembers(IndId, dimension) == VK_byteSet{0});
}

bool VKProjectionSelection(int p, int IndId, int dimension, const VK_byteSet& set, VK_byteSet& own) {
  // With needs {1, 2} on the page and a projection without needs, a selection of {1, 2} gives own
  // = {0}, while {1} returns false and leaves own untouched.
  if (VKProjectionCountsWhole(p, IndId, dimension)) {
    // All of it or nothing: a part of what it does not divide is not known.
    if (!(VKOfferedMembers(IndId, dimension) <= set)) return false;
    own = VK_byteSet{0};
    return true;
  }
  // The intersection passes {0} through where neither side uses the dimension. A selection {1, 4}
  // against an offer of {1, 2} gives {1}.
  own = set * VKProjectionOfferedMembers(p, IndId, dimension);
  return true;
}

void VK_TDisplayConfig::SetMultiSelect(VK_TSelectionList& list, bool multi) {
  if (list.MultiSelect == multi) return;
  list.MultiSelect = multi;
  // Going to multiple selection only widens what may be chosen, so the present selection stays.
  if (multi || list.Items.empty()) return;
  // One item stays: the current one, else the first selected.
  int keep = list.ItemIndex >= 0 && list.ItemIndex < list.Count() &&
                     list.Selected[static_cast<size_t>(list.ItemIndex)]
                 ? list.ItemIndex
                 : -1;
  // Runs only if the current item is not selected: with items 1 and 3 selected and item 2 current,
  // item 1 is kept.
  for (int i = 0; keep < 0 && i < list.Count(); ++i)
    if (list.Selected[static_cast<size_t>(i)]) keep = i;
  if (keep < 0) keep = 0;
  list.Selected.assign(list.Items.size(), false);
  list.Selected[static_cast<size_t>(keep)] = true;
  list.ItemIndex = keep;
}

void VK_TDisplayConfig::SelectChartType(int item) {
  ChartTypes.ItemIndex = item >= 0 && item < ChartTypes.Count() ? item : 0;
  const bool table = ChartTypes.ItemIndex == kTableItem;
  if (attrs_.Contains(VK_AttrByMethod)) {
    VK_TSelectionList& methods = List(VK_dimMethod);
    methods.DisAg.Enabled = table;
    // A table makes the method list multiple for any indicator shown by method; going back to a
    // chart narrows it only where methods are always apart.
    if (table)
      SetMultiSelect(methods, true);
    else if (attrs_.Contains(VK_AttrMethodsApart))
      SetMultiSelect(methods, false);
  }
  // Only Enabled changes, so a tick survives a switch to a chart and back. Accept ignores the
  // ticks for charts.
  for (int d = VK_dimSource; d <= VK_dimPregnancy; ++d) List(d).DisAg.Enabled = table;
  ScaleValues.Enabled = table && IndId != 219;
  ChartTable.Enabled = ChartTypes.ItemIndex < 3;
}

void VK_TDisplayConfig::SelectItem(int dimension, int item, bool selected) {
  VK_TSelectionList& list = List(dimension);
  if (item < 0 || item >= list.Count()) return;
  // Deselecting skips this, so even a single-selection list can end up with nothing selected;
  // Accept then refuses it.
  if (selected && !list.MultiSelect) list.Selected.assign(list.Items.size(), false);
  list.Selected[static_cast<size_t>(item)] = selected;
  // Deselecting leaves the current item where it was, which is why SetMultiSelect checks that it
  // is still selected.
  if (selected) list.ItemIndex = item;
}

void VK_TDisplayConfig::ClickDisAgMethods(bool checked) {
  List(VK_dimMethod).DisAg.Checked = checked || attrs_.Contains(VK_AttrMethodsApart);
}

bool VK_TDisplayConfig::Accept() {
  // The check of the lists runs before anything is written, so a refused OK changes neither the
  // fields nor the remembered choices.
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    const VK_TSelectionList& list = List(d);
    if (list.Visible && !list.AnySelected()) {
      GBMessageDlg(GetStr(4661) + " " + list.Caption, GetStr(1360), GB_mkOk);
      return false;
    }
  }
  if (ChartTypes.ItemIndex < 0 || ChartTypes.ItemIndex >= ChartTypes.Count()) SelectChartType(0);
  const ChartTypeItem& type = kChartItems[ChartTypes.ItemIndex];
  FChartType = type.ChartType;
  // The table row has dimension 0, so FDim keeps the value of the last chart.
  if (type.Dim != 0) FDim = type.Dim;
  if (FinalYears.ItemIndex >= 0 && FinalYears.ItemIndex < FinalYears.Count())
    FFinalYear = std::stoi(FinalYears.Items[static_cast<size_t>(FinalYears.ItemIndex)]);
  if (Intervals.ItemIndex >= 0 && Intervals.ItemIndex < Intervals.Count())
    FInterval = static_cast<uint8_t>(kIntervalYears[Intervals.ItemIndex]);
  FScaleValues = ScaleValues.Checked;
  FChartTable = ChartTable.Checked;
  SetGBShowDataTable(ChartTable.Checked);

  FDisAgSet.Clear();
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d) {
    const VK_TSelectionList& list = List(d);
    SelectionSet(d) = list.Visible ? list.SelectedMembers() : VK_byteSet{0};
    if (list.Visible && list.DisAg.Checked) FDisAgSet.Include(d);
  }
  // Done after FChartType is known: ticks left over from a table must not split a chart.
  if (FChartType != VK_ctTable) FDisAgSet.Clear();

  // The choices the next family-planning display starts from.
  VK_TChartOptions saved;
  // Read first so that options not set below are written back unchanged.
  GetVKChartOptions(saved);
  // These are item positions, not the values in the fields: a flat bar is stored as 1 although
  // FChartType is 2, and an interval of 5 years as 1.
  saved.ChartType = static_cast<int8_t>(ChartTypes.ItemIndex);
  saved.Interval = static_cast<int8_t>(Intervals.ItemIndex);
  saved.FinalYearItem = static_cast<int8_t>(FinalYears.ItemIndex);
  // A disabled box says nothing about the user's wish, so drawing a chart keeps the scaling
  // remembered for tables.
  if (ScaleValues.Enabled) saved.ScaleValues = ScaleValues.Checked ? 1 : 0;
  // The order must follow VK_TDimension, because dimension d is stored through sets[d - 1].
  VK_byteSet* sets[] = {&saved.MethodSet, &saved.SourceSet, &saved.AgeSet, &saved.NeedSet, &saved.PregSet};
  // A dimension this indicator does not show holds {0}; skipping it keeps what was chosen for
  // other indicators.
  for (int d = VK_dimMethod; d <= VK_dimPregnancy; ++d)
    if (!(SelectionSet(d) == VK_byteSet{0})) *sets[d - 1] = SelectionSet(d);
  SetVKChartOptions(saved);
  return true;
}
