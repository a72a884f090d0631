/*
 * Keeps the state of the options dialog for one HIV-vaccine indicator and turns it into the fields
 * a display is drawn from. The constructor fills every control from the remembered options and the
 * indicator's flags, then lets the chart type settle which controls are enabled. While the dialog
 * is open, SelectChartType, SelectSex and SelectItem keep the controls consistent with each other.
 * Accept checks the selection, copies the controls into the F fields and writes the remembered
 * options back, so the next dialog starts from them.
 */
#include "modules/hivvaccine/displays/core/hv_display_config.h"

#include "framework/dialogs.h"
#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_labels.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "platform/core/array.h"

namespace {

constexpr int kTableText = 1524;
constexpr int kSummaryText = 924;
// Parallel to Intervals.Items: item 1 means every 5th year. A new interval needs an entry in both.
constexpr int kIntervalYears[] = {1, 5, 10};

bool In(int id, int low, int high) {
  return id >= low && id <= high;
}

// The indicators whose list follows the sex: those by risk group and the prevalence comparison, whose
// categories differ by sex as well.
bool ListFollowsSex(int id) {
  return In(id, 8, 13) || In(id, 23, 27) || id == 29 || id == 30;
}

// Clamps before narrowing, so an item index beyond the int8_t range cannot wrap to another value.
int8_t StoredItem(int item) {
  return static_cast<int8_t>(plat::CheckRange(item, -128, 127));
}

}  // namespace

bool HVIsComparisonIndicator(int IndId) {
  return In(IndId, 15, 18) || IndId == 20 || IndId == 21;
}

bool HVIsAllRiskIndicator(int IndId) {
  return In(IndId, 23, 27) || IndId == 29;
}

// Not the same set as HVIsAllRiskIndicator: 13 is only here, 29 only there.
bool HVIsSelProjIndicator(int IndId) {
  return IndId == 13 || In(IndId, 23, 27);
}

bool HV_TSelectionList::AnySelected() const {
  for (bool s : Selected)
    if (s) return true;
  return false;
}

// The order of the steps matters: the sex is set before the list is filled, the list before its
// items are selected, and SelectChartType comes last because it reads the list, the flags and
// chartTypeFixed_.
HV_TDisplayConfig::HV_TDisplayConfig(int Id) {
  IndId = static_cast<uint8_t>(Id);
  HV_TDisplayOptions stored;
  GetHVDisplayOptions(stored);
  GetHVIndicatorFlags(IndId, attrs_);
  std::string name;
  GetHVIndicatorName(IndId, name);
  Caption = GetStr(1534) + " - " + name;
  TitleLabel = GetStr(1633);
  Title = name;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);

  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = stored.ScaleValues;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last

  // The chart types: the summary table and the cost table are tables only.
  ChartTypes.Caption = GetStr(1517);
  if (IndId == 28)
    chartTypeTexts_ = {kSummaryText};
  else if (IndId == 22)
    chartTypeTexts_ = {kTableText};
  else
    chartTypeTexts_ = {1518, 1519, 1520, 1521, 1522, kTableText};
  // ChartTypes.Items and chartTypeTexts_ stay parallel; an item's index is used to look up its
  // text number, which decides the chart type.
  for (int text : chartTypeTexts_) ChartTypes.Items.push_back(GetStr(text));
  ChartTypes.ItemIndex =
      chartTypeTexts_.size() > 1 && stored.ChartTypeItem >= 0 && stored.ChartTypeItem < ChartTypes.Count()
          ? stored.ChartTypeItem
          : 0;
  // These indicators start on the first chart type, whatever item was remembered.
  if (IndId == 13 || In(IndId, 23, 27)) ChartTypes.ItemIndex = 0;
  if (IndId == 28) chartTypeFixed_ = true;

  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  // A remembered item outside the list falls back to the first, an interval of one year.
  Intervals.ItemIndex =
      stored.IntervalItem >= 0 && stored.IntervalItem < Intervals.Count() ? stored.IntervalItem : 0;

  FinalYears.Caption = GetStr(1531);
  FillFinalYears(stored.FinalYear);

  List.Visible = false;
  DisAg.Caption = GetStr(1537);
  DisAg.Visible = false;
  FSelSet.Clear();

  Sexes.Caption = GetStr(1511);
  Sexes.Items = {GetStr(1512), GetStr(1514), GetStr(1515)};
  Sexes.ItemIndex = 0;
  if (attrs_.Contains(HV_AttrSex))
    Sexes.ItemIndex = stored.SexItem >= 0 && stored.SexItem < Sexes.Count() ? stored.SexItem : 0;
  else
    Sexes.Enabled = false;

  if (attrs_.Contains(HV_AttrSelection)) {
    List.Visible = true;
    List.Caption = GetStr(903);
    DisAg.Visible = true;
    List.MultiSelect = true;
    FillList();
    // SelSet holds list positions counted from 1, not group numbers, so position 3 selects item 2.
    // Multi-select must already be on, or each selection would clear the one before.
    for (int i = 0; i < List.Count(); ++i)
      if (stored.SelSet.Contains(i + 1)) SelectItem(i, true);
    // When no remembered position fits this list, everything is selected.
    if (!List.AnySelected()) List.Selected.assign(List.Items.size(), true);
    if (IndId == 13 || In(IndId, 23, 27)) {
      Intervals.ItemIndex = 0;
      Intervals.Enabled = false;
      chartTypeFixed_ = true;
    }
    // Every group is shown, so the remembered selection is overridden and the list is locked.
    if (HVIsAllRiskIndicator(IndId)) {
      List.Selected.assign(List.Items.size(), true);
      List.Enabled = false;
    }
    if (attrs_.Contains(HV_AttrDisaggregate)) DisAg.Checked = true;
  }
  ChartTypes.Enabled = !chartTypeFixed_;
  // For a chart of an indicator with HV_AttrDisaggregate this cuts the list to one item. With
  // positions 2 and 4 remembered, SelectItem left ItemIndex at 3, so position 4 is the one kept.
  SelectChartType(ChartTypes.ItemIndex);
}

void HV_TDisplayConfig::FillFinalYears(int remembered) {
  const THVData& d = HVData(1);
  // Year indexes count from 1: a first year of 2000 and a FinalIndex of 31 give 2030 as the last
  // year and 31 items.
  const int last = d.FirstYear + d.FinalIndex - 1;
  FinalYears.Items.clear();
  for (int y = d.FirstYear; y <= last; ++y) FinalYears.Items.push_back(std::to_string(y));
  // The year remembered while the projection still has it; the last year when the last was chosen.
  FinalYears.ItemIndex =
      FinalYears.Count() > 0 ? GBOfferFinalYear(remembered, d.FirstYear, last) - d.FirstYear : -1;
}

// Rebuilds the years from the projection's present range, carrying the current choice over through
// the same remembering rule that Accept uses.
void HV_TDisplayConfig::OfferYearsNow() {
  FillFinalYears(GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex));
}

// Leaves nothing selected, although ItemIndex points at the first item; callers must select
// something afterwards, since Accept refuses an empty selection.
void HV_TDisplayConfig::FillList() {
  List.Items.clear();
  ListHVRiskGroups(1, IndId, Sexes.ItemIndex, List.Items);
  List.Selected.assign(List.Items.size(), false);
  List.ItemIndex = List.Items.empty() ? -1 : 0;
}

bool HV_TDisplayConfig::IsTableItem(int item) const {
  if (item < 0 || item >= static_cast<int>(chartTypeTexts_.size())) return false;
  const int text = chartTypeTexts_[static_cast<size_t>(item)];
  // The summary table scales its blocks as a table does.
  return text == kTableText || text == kSummaryText;
}

// Switching to multi-select keeps the selection as it is; switching to single reduces it to
// exactly one item.
void HV_TDisplayConfig::SetMultiSelect(bool multi) {
  if (List.MultiSelect == multi) return;
  List.MultiSelect = multi;
  if (multi || List.Items.empty()) return;
  // One item stays chosen: the current one when it is chosen, else the first chosen, else the first.
  int keep = List.ItemIndex >= 0 && List.ItemIndex < List.Count() &&
                     List.Selected[static_cast<size_t>(List.ItemIndex)]
                 ? List.ItemIndex
                 : -1;
  // Runs only while nothing is kept yet: if the current item is not selected but items 2 and 4
  // are, item 2 stays.
  for (int i = 0; keep < 0 && i < List.Count(); ++i)
    if (List.Selected[static_cast<size_t>(i)]) keep = i;
  if (keep < 0) keep = 0;
  List.Selected.assign(List.Items.size(), false);
  List.Selected[static_cast<size_t>(keep)] = true;
  List.ItemIndex = keep;
}

// An item out of range becomes the first. Tables allow several groups, scaling and disaggregation;
// charts disable the last two.
void HV_TDisplayConfig::SelectChartType(int item) {
  ChartTypes.ItemIndex = item >= 0 && item < ChartTypes.Count() ? item : 0;
  const int text = chartTypeTexts_[static_cast<size_t>(ChartTypes.ItemIndex)];
  if (IsTableItem(ChartTypes.ItemIndex)) {
    DisAg.Enabled = true;
    ScaleValues.Enabled = true;
    // A locked list is left alone here, so its full selection stands.
    if (List.Visible && List.Enabled) {
      SetMultiSelect(true);
      if (List.ItemIndex >= 0 && List.ItemIndex < List.Count())
        List.Selected[static_cast<size_t>(List.ItemIndex)] = true;
    }
  } else {
    ScaleValues.Enabled = false;
    DisAg.Enabled = false;
    // Indicators without this flag keep several groups selected in a chart too.
    if (List.Visible && attrs_.Contains(HV_AttrDisaggregate)) SetMultiSelect(false);
  }
  ChartTable.Enabled = !chartTypeFixed_ && (text == 1518 || text == 1519 || text == 1520);
}

// Refilling drops the selection, so it is made again: all groups for an all-risk indicator, else
// the first. A list that does not follow the sex keeps its selection.
void HV_TDisplayConfig::SelectSex(int item) {
  Sexes.ItemIndex = item >= 0 && item < Sexes.Count() ? item : 0;
  if (!List.Visible || !ListFollowsSex(IndId)) return;
  FillList();
  if (List.Items.empty()) return;
  if (HVIsAllRiskIndicator(IndId))
    List.Selected.assign(List.Items.size(), true);
  else
    List.Selected[0] = true;
}

// In single-select mode a new selection replaces the old one. Deselecting leaves ItemIndex where
// it was and may leave nothing selected.
void HV_TDisplayConfig::SelectItem(int item, bool selected) {
  if (item < 0 || item >= List.Count()) return;
  if (selected && !List.MultiSelect) List.Selected.assign(List.Items.size(), false);
  List.Selected[static_cast<size_t>(item)] = selected;
  if (selected) List.ItemIndex = item;
}

// Returns false, with a message, before any F field or remembered option has changed.
bool HV_TDisplayConfig::Accept() {
  if (List.Visible && !List.AnySelected()) {
    GBMessageDlg(GetStr(4751) + " " + List.Caption, GetStr(1360), GB_mkOk);
    return false;
  }
  FSex = static_cast<uint8_t>(Sexes.ItemIndex);
  if (ChartTypes.ItemIndex < 0 || ChartTypes.ItemIndex >= ChartTypes.Count()) SelectChartType(0);
  // The chart type and dimension of the item chosen; the tables keep the dimension.
  struct ChartTypeOfText {
    int Text;
    uint8_t ChartType, Dim;
  };
  static constexpr ChartTypeOfText kTypes[] = {
      {1518, HV_ctLine, 2},           {1519, HV_ctBar, 2},  {1520, HV_ctBar, 3},
      {1521, HV_ctHBar, 2},           {1522, HV_ctHBar, 3}, {kTableText, HV_ctTable, 0},
      {kSummaryText, HV_ctSummary, 0}};
  for (const ChartTypeOfText& t : kTypes) {
    if (t.Text != chartTypeTexts_[static_cast<size_t>(ChartTypes.ItemIndex)]) continue;
    FChartType = t.ChartType;
    // A Dim of 0 marks the tables, which leave FDim untouched.
    if (t.Dim != 0) FDim = t.Dim;
  }
  if (FinalYears.ItemIndex >= 0 && FinalYears.ItemIndex < FinalYears.Count())
    FFinalYear = std::stoi(FinalYears.Items[static_cast<size_t>(FinalYears.ItemIndex)]);
  FScaleValues = ScaleValues.Checked;
  // A data table only under the charts that show one.
  FChartTable = ChartTable.Checked && ChartTable.Enabled;
  // Remembers the box itself rather than FChartTable, so accepting a table, where the box is
  // disabled, does not lose the tick.
  SetGBShowDataTable(ChartTable.Checked);
  if (Intervals.ItemIndex >= 0 && Intervals.ItemIndex < Intervals.Count())
    FInterval = static_cast<uint8_t>(kIntervalYears[Intervals.ItemIndex]);
  // Disaggregation applies to the plain table only; the tick is ignored for charts and the summary
  // table.
  FDisAg = DisAg.Checked && FChartType == HV_ctTable;
  FSelSet.Clear();
  // Two sets are built from one selection: positions, which the next dialog reselects by, and
  // FSelSet, the group numbers for the chosen sex.
  GB_TByteSet positions;
  for (int i = 0; i < List.Count(); ++i) {
    if (!List.Selected[static_cast<size_t>(i)]) continue;
    positions.Include(i + 1);
    FSelSet.Include(GetHVRiskGroupOfItem(1, IndId, FSex, i + 1));
  }
  FSelSet.Exclude(0);  // a position that stands for no group

  // StoreOptions: the choices the next HIV-vaccine display starts from.
  HV_TDisplayOptions stored;
  // Starts from the options already stored, so those whose controls are disabled or absent for
  // this indicator keep their values.
  GetHVDisplayOptions(stored);
  stored.ChartTypeItem = StoredItem(ChartTypes.ItemIndex);
  stored.IntervalItem = StoredItem(Intervals.ItemIndex);
  // The last listed year is passed along so that choosing the end of the projection can be
  // remembered as such, not as a fixed year.
  if (!FinalYears.Items.empty())
    stored.FinalYear = GBRememberFinalYear(FFinalYear, std::stoi(FinalYears.Items.back()));
  // A disabled sex control sits at item 0; storing that would overwrite the sex chosen for another
  // indicator.
  if (Sexes.Enabled) stored.SexItem = StoredItem(Sexes.ItemIndex);
  if (ScaleValues.Enabled) stored.ScaleValues = ScaleValues.Checked;
  if (attrs_.Contains(HV_AttrSelection)) stored.SelSet = positions;
  SetHVDisplayOptions(stored);
  return true;
}
