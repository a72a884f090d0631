/*
 * Holds the choices of a display's options dialog as plain lists and check boxes, and keeps them
 * in step with the chart options they stand for. Loading an indicator reads its attribute flags,
 * which decide the years, age groups and chart kinds offered. Adjust then rebuilds the lists in
 * dependency order, corrects options that no longer fit, stores them and sets what is visible. The
 * Select and Check methods take one user choice each; some run Adjust again, others change only
 * the options in memory. The final year is held twice: as shown, and as remembered for storing.
 */
#include "modules/childsurvival/displays/core/cs_display_config.h"

#include <algorithm>

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"

namespace {

// The kinds a chart-kind item stands for, by its text.
constexpr int kLineText = 1518, kBarText = 1519, kBar3DText = 1520, kHBarText = 1521, kHBar3DText = 1522;
constexpr int kTableText = 1524, kPieText = 1614, k3DText = 1821;

// Labels of the year lists and of the age-group list.
constexpr int kFirstYearLabel = 1492, kPieYearLabel = 1624, kFinalYearLabel = 1493;
constexpr int kAgeGroupLabel = 1673, kTableByLabel = 1674;

// Indexed by the interval item, so it needs one step for each of the three texts SetTexts puts in
// Intervals.
constexpr int kStepOfInterval[] = {1, 5, 10};

// A year that is not listed leaves the selection as it was, so callers set their default item
// first.
void SelectYear(QM_TChoiceList& list, int year) {
  const auto it = std::find(list.Items.begin(), list.Items.end(), std::to_string(year));
  if (it != list.Items.end()) list.ItemIndex = static_cast<int>(it - list.Items.begin());
}

// The calendar years from `first` to the final year of projection 1, item 0 selected.
void FillYears(QM_TChoiceList& list, int first) {
  // When `first` lies after the final year the list stays empty and nothing is selected, which the
  // callers test for.
  list.Items.clear();
  for (int y = first; y <= GetCSFinalYear(1); ++y) list.Items.push_back(std::to_string(y));
  list.ItemIndex = list.Items.empty() ? -1 : 0;
}

}  // namespace

std::string CS_TDisplayConfig::CaptionOf(int Id) {
  std::string name;
  GetCSIndicatorName(Id, name);
  return GetStr(1534) + " - " + name;
}

CS_TDisplayConfig::CS_TDisplayConfig(int Id) : IndId(Id) {
  GetCSChartOptions(ChartOptions);
  // The constructor ends in Adjust, which stores the options, so this cleared choice reaches the
  // stored configuration before the user has accepted anything.
  ChartOptions.ChartTable = false;
  finalYearKept_ = ChartOptions.FinalYear;
  GetCSIndicatorFlags(IndId, attributes_);
  for (int g = 0; g <= 5; ++g) Groupings.Items.push_back(std::to_string(g) + " %");
  SetupProjCB();
  AdjustChartOptionsAndSetControls();
}

void CS_TDisplayConfig::SetTexts() {
  Caption = CaptionOf(IndId);
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  ScaleValues.Caption = GetStr(1450);
  ChartTable.Caption = GetStr(1523);
  ShowAllInter.Caption = GetStr(2141);
  ChartTypes.Caption = GetStr(1517);
  FinalYears.Caption = GetStr(kFinalYearLabel);
  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  Groupings.Caption = GetStr(1623);
}

void CS_TDisplayConfig::SetIndicator(int Id) {
  IndId = Id;
  attributes_.Clear();
  GetCSIndicatorFlags(IndId, attributes_);
  Caption = CaptionOf(IndId);
  // Lets the next age-group setup take OldAgeCohort afresh from the options.
  keepOldAge_ = false;
  AdjustChartOptionsAndSetControls();
}

// CurrentProj counts from 1 and the items from 0. A projection outside the list gives no selection
// here; Adjust then turns it into projection 1.
void CS_TDisplayConfig::SetupProjCB() {
  Projections.Caption = GetStr(338);
  Projections.Items.clear();
  const int n = CSCountProjections();
  for (int p = 1; p <= n; ++p) Projections.Items.push_back(GetGBPrjName(p));
  const int item = ChartOptions.CurrentProj - 1;
  Projections.ItemIndex = item >= 0 && item < n ? item : -1;
}

// The texts must precede Adjust: SetupInterval checks its item against Intervals.Count(), and with
// an empty list no step would be set.
void CS_TDisplayConfig::AdjustChartOptionsAndSetControls() {
  // A dialog kept by its page since the language changed speaks the language now loaded.
  SetTexts();
  Adjust(false);
}

// The order matters: the chart kinds depend on the selected age group, the final years start at
// the selected first year, and visibility depends on the chart kind. After a click on a chart kind
// the kinds are not rebuilt, because that would select the flat item again and turn a clicked 3-D
// bar (Dim 3) into Dim 2.
void CS_TDisplayConfig::Adjust(bool fromChartTypeClick) {
  ShowAllOptionControls();
  ChartTable.Checked = ChartOptions.ChartTable;
  ShowAllInter.Checked = ChartOptions.ShowAllInter;
  ScaleValues.Checked = ChartOptions.ScaleValues != 0;
  ScaleValues.Visible = false;
  if (ChartOptions.GroupingPerc < 0 || ChartOptions.GroupingPerc >= Groupings.Count())
    ChartOptions.GroupingPerc = 0;
  Groupings.ItemIndex = ChartOptions.GroupingPerc;
  SetupAgeCohortCB();
  SetupFirstYearComboBox();
  SetupFinalYearComboBox();
  // Projections closed since the last display: the list follows, and a projection gone is the first.
  SetupProjCB();
  if (ChartOptions.CurrentProj < 1 || ChartOptions.CurrentProj > Projections.Count())
    ChartOptions.CurrentProj = 1;
  Projections.ItemIndex = Projections.Items.empty() ? -1 : ChartOptions.CurrentProj - 1;
  SetupInterval();
  if (!fromChartTypeClick) {
    SetChartTypeItems();
    TakeChartType(ChartTypes.ItemIndex);
  }
  StoreOptions();
  SetControlVisibility();
}

// Stores the remembered final year in place of the shown one. With 2035 remembered and a
// projection ending in 2030, the display uses 2030 while 2035 is stored.
void CS_TDisplayConfig::StoreOptions() const {
  CS_TChartOptions stored = ChartOptions;
  stored.FinalYear = finalYearKept_;
  SetCSChartOptions(stored);
}

// Must run before SetControlVisibility, which, apart from the age groups, only hides controls:
// without this reset, a box hidden for one chart kind would stay hidden for the next.
void CS_TDisplayConfig::ShowAllOptionControls() {
  FirstYears.Visible = FinalYears.Visible = true;
  ChartTable.Visible = true;
  Groupings.Visible = true;
  Projections.Visible = true;
  ShowAllInter.Visible = true;
  Intervals.Visible = true;
  AgeCohorts.Visible = false;
}

void CS_TDisplayConfig::SetupInterval() {
  const int item =
      ChartOptions.Interval >= 0 && ChartOptions.Interval < Intervals.Count() ? ChartOptions.Interval : 0;
  SelectInterval(item);
}

// What an item means depends on the indicator: for 18, item 0 is age group 1; for 1, the item is
// CohortOrYear; otherwise it is the age group itself. Indicators 18 and 3 to 5 are tested before
// attribute 1 because they have shorter lists of their own. `age` refers to the option, so a value
// out of range is corrected in ChartOptions too.
void CS_TDisplayConfig::SetupAgeCohortCB() {
  if (!keepOldAge_) OldAgeCohort = ChartOptions.ageCohort;
  int8_t& age = ChartOptions.ageCohort;
  AgeCohorts.Items.clear();
  AgeCohorts.Caption = GetStr(kAgeGroupLabel);
  if (IndId == 18) {
    for (int g = 1; g <= 4; ++g) AgeCohorts.Items.push_back(GetCSAgeGroupName(g));
    if (age >= 1 && age <= AgeCohorts.Count()) {
      AgeCohorts.ItemIndex = age - 1;
    } else {
      // Breastfeeding has no all-ages value: the first group stands in for this display only.
      AgeCohorts.ItemIndex = 0;
      age = 1;
      keepOldAge_ = true;
    }
  } else if (IndId >= 3 && IndId <= 5) {
    AgeCohorts.Items = {GetCSAgeGroupName(0), GetCSAgeGroupName(1), GetStr(2721)};
    if (age < 0 || age > 2) age = 0;
    AgeCohorts.ItemIndex = age;
  } else if (HasAttribute(1)) {
    for (int g = 0; g <= 5; ++g) AgeCohorts.Items.push_back(GetCSAgeGroupName(g));
    if (age < 0 || age > 5) age = 0;
    AgeCohorts.ItemIndex = age;
  } else if (IndId == 1) {
    AgeCohorts.Items = {GetStr(1669), GetStr(1675)};
    AgeCohorts.Caption = GetStr(kTableByLabel);
    if (ChartOptions.CohortOrYear < 0 || ChartOptions.CohortOrYear > 1) ChartOptions.CohortOrYear = 0;
    AgeCohorts.ItemIndex = ChartOptions.CohortOrYear;
  } else {
    AgeCohorts.ItemIndex = -1;
  }
}

// Rebuilds the kinds and finds the item for the current chart type; a type no longer offered falls
// back to item 0.
void CS_TDisplayConfig::SetChartTypeItems() {
  kinds_.clear();
  const int code = ChartOptions.ChartType;
  int selected = 0;
  if (IndId == CS_RedMortIntervIndicator) {
    kinds_ = {{kBarText, CS_ctBar, 2}, {kHBarText, CS_ctHBar, 2}, {kTableText, CS_ctTable, 0}};
    selected = code == CS_ctHBar ? 1 : code == CS_ctTable ? 2 : 0;
  } else {
    // Attribute 2 limits the indicator to a table, unless attribute 3 is also set and the selected
    // age group is not the first.
    if (!HasAttribute(2) || (HasAttribute(3) && AgeCohorts.ItemIndex != 0)) {
      kinds_ = {{kLineText, CS_ctLine, 2}, {kBarText, CS_ctBar, 2},     {kBar3DText, CS_ctBar, 3},
                {kHBarText, CS_ctHBar, 2}, {kHBar3DText, CS_ctHBar, 3}, {kTableText, CS_ctTable, 0}};
      // A bar chosen with the 3-D look comes back as its flat item.
      selected = code == CS_ctBar ? 1 : code == CS_ctHBar ? 3 : code == CS_ctTable ? 5 : 0;
    } else {
      kinds_ = {{kTableText, CS_ctTable, 0}};
    }
    // Pie and 3-D are appended, so their positions vary: the pie is item 6 after the full list but
    // item 1 after the table alone. Hence the index comes from the list's size.
    if (HasAttribute(5)) {
      kinds_.push_back({kPieText, CS_ctPie, 0});
      if (code == CS_ctPie) selected = static_cast<int>(kinds_.size()) - 1;
    }
    if (HasAttribute(6)) {
      kinds_.push_back({k3DText, CS_ct3D, 0});
      if (code == CS_ct3D) selected = static_cast<int>(kinds_.size()) - 1;
    }
  }
  ChartTypes.Items.clear();
  for (const Kind& k : kinds_) ChartTypes.Items.push_back(GetStr(k.Text));
  ChartTypes.ItemIndex = selected;
}

// Copies the item's code into the options. Kinds with Dim 0 leave the earlier Dim alone, so going
// from a 3-D bar to the table keeps 3.
void CS_TDisplayConfig::TakeChartType(int item) {
  if (item < 0 || item >= static_cast<int>(kinds_.size())) return;
  ChartTypes.ItemIndex = item;
  const Kind& k = kinds_[static_cast<size_t>(item)];
  ChartOptions.ChartType = static_cast<int8_t>(k.Code);
  if (k.Dim != 0) ChartOptions.Dim = static_cast<int8_t>(k.Dim);
  if (k.Code == CS_ctPie) ChartOptions.GroupingPerc = static_cast<int8_t>(std::max(0, Groupings.ItemIndex));
}

int CS_TDisplayConfig::ChartTypeCode() const {
  const int item = ChartTypes.ItemIndex;
  return item >= 0 && item < static_cast<int>(kinds_.size()) ? kinds_[static_cast<size_t>(item)].Code
                                                             : CS_ctTable;
}

// Gives 0 when nothing is selected. The conversion relies on the items being the bare numbers
// FillYears writes.
int CS_TDisplayConfig::SelectedYear(const QM_TChoiceList& list) {
  if (list.ItemIndex < 0 || list.ItemIndex >= list.Count()) return 0;
  return std::stoi(list.Items[static_cast<size_t>(list.ItemIndex)]);
}

void CS_TDisplayConfig::SetupFirstYearComboBox() {
  const int index = HasAttribute(4) ? GetCSImpactBYIndex(1) : GetCSCovBYIndex(1);
  // Year indexes count from 1: index 11 with a first year of 2010 gives 2020.
  FillYears(FirstYears, index + GetCSFirstYear(1) - 1);
  SelectYear(FirstYears, ChartOptions.FirstYear);
  if (!FirstYears.Items.empty()) ChartOptions.FirstYear = SelectedYear(FirstYears);
}

void CS_TDisplayConfig::SetupFinalYearComboBox() {
  // The year remembered while it is offered, else the last year; the year stays remembered for when it is
  // offered again.
  FinalYears.Items.clear();
  FinalYears.ItemIndex = -1;
  // Without a first year the final list stays empty and ChartOptions.FinalYear keeps its value.
  if (FirstYears.ItemIndex < 0) return;
  FillYears(FinalYears, SelectedYear(FirstYears));
  FinalYears.ItemIndex = FinalYears.Count() - 1;
  if (finalYearKept_ > 0) SelectYear(FinalYears, finalYearKept_);
  ChartOptions.FinalYear = SelectedYear(FinalYears);
}

// Expects the state ShowAllOptionControls leaves and a chart kind already selected. Flat and 3-D
// bars share one code, so both keep the ChartTable box.
void CS_TDisplayConfig::SetControlVisibility() {
  const int code = ChartTypeCode();
  if (code != CS_ct3D && (HasAttribute(1) || IndId == 1)) AgeCohorts.Visible = true;
  if (!(HasAttribute(8) && code == CS_ctTable)) ShowAllInter.Visible = false;
  if (code != CS_ctLine && code != CS_ctBar) ChartTable.Visible = false;
  if (code == CS_ctPie) {
    FirstYears.Caption = GetStr(kPieYearLabel);
    FinalYears.Visible = false;
  } else {
    FirstYears.Caption = GetStr(kFirstYearLabel);
    Groupings.Visible = false;
  }
  if (IndId == CS_RedMortIntervIndicator) {
    // The ranking spans the impact base year to the final year: no years, and no step between them.
    FirstYears.Visible = FinalYears.Visible = false;
    Intervals.Visible = false;
    ChartTable.Visible = false;
  }
  // The single-projection views: the pie, the 3-D graph and the ranking.
  if (code != CS_ctPie && code != CS_ct3D && IndId != CS_RedMortIntervIndicator) Projections.Visible = false;
}

void CS_TDisplayConfig::SelectChartType(int item) {
  TakeChartType(item);
  Adjust(true);
}

void CS_TDisplayConfig::SelectFirstYear(int item) {
  if (item < 0 || item >= FirstYears.Count()) return;
  FirstYears.ItemIndex = item;
  // Must be set before Adjust, which rebuilds the list and selects the year held in the options.
  ChartOptions.FirstYear = SelectedYear(FirstYears);
  SetupFinalYearComboBox();
  Adjust(false);
}

void CS_TDisplayConfig::SelectFinalYear(int item) {
  if (item < 0 || item >= FinalYears.Count()) return;
  FinalYears.ItemIndex = item;
  ChartOptions.FinalYear = SelectedYear(FinalYears);
  finalYearKept_ = GBRememberListedYear(FinalYears.Items, item);
}

// The kinds are rebuilt because the choice between a table alone and the full list can depend on
// the selected group. Nothing is stored here; that waits for Accept or the next Adjust.
void CS_TDisplayConfig::SelectAgeCohort(int item) {
  if (item < 0 || item >= AgeCohorts.Count()) return;
  AgeCohorts.ItemIndex = item;
  if (IndId == 18)
    ChartOptions.ageCohort = static_cast<int8_t>(item + 1);
  else if (IndId == 1)
    ChartOptions.CohortOrYear = static_cast<int8_t>(item);
  else if (HasAttribute(1))
    ChartOptions.ageCohort = static_cast<int8_t>(item);
  OldAgeCohort = ChartOptions.ageCohort;
  keepOldAge_ = false;
  SetChartTypeItems();
  TakeChartType(ChartTypes.ItemIndex);
  // The kinds offered may have changed: the boxes that go with a kind follow.
  ShowAllOptionControls();
  SetControlVisibility();
}

void CS_TDisplayConfig::SelectInterval(int item) {
  // This check also guards the step table: item 2 sets Interval to 2 and IntervalValue to 10, and
  // an item outside the list changes nothing.
  if (item < 0 || item >= Intervals.Count()) return;
  Intervals.ItemIndex = item;
  ChartOptions.Interval = static_cast<int8_t>(item);
  IntervalValue = kStepOfInterval[item];
}

void CS_TDisplayConfig::SelectGrouping(int item) {
  if (item < 0 || item >= Groupings.Count()) return;
  Groupings.ItemIndex = item;
  ChartOptions.GroupingPerc = static_cast<int8_t>(item);
}

void CS_TDisplayConfig::SelectProjection(int item) {
  if (item < 0 || item >= Projections.Count()) return;
  Projections.ItemIndex = item;
  ChartOptions.CurrentProj = item + 1;
}

void CS_TDisplayConfig::CheckScaleValues(bool checked) {
  ScaleValues.Checked = checked;
  ChartOptions.ScaleValues = checked ? 1 : 0;
}

void CS_TDisplayConfig::CheckChartTable(bool checked) {
  ChartTable.Checked = checked;
  ChartOptions.ChartTable = checked;
}

void CS_TDisplayConfig::CheckShowAllInter(bool checked) {
  ShowAllInter.Checked = checked;
  ChartOptions.ShowAllInter = checked;
}

// The remembered year is updated before storing because StoreOptions writes that one, not the year
// in ChartOptions.
void CS_TDisplayConfig::Accept() {
  // The year OK takes is the one shown: the last year shown is the last from now on.
  if (!FinalYears.Items.empty())
    finalYearKept_ = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  StoreOptions();
}
