/*
 * Keeps the state of a display's configuration dialog without any widgets, from the stored chart
 * options to the accepted choices. The constructor loads the options and fills the choice lists
 * from them; the first-year list has to come before the final-year list, which starts at the
 * chosen first year. Selection changes go through SelectChartType and SelectFirstYear, which
 * adjust the boxes and the list that depend on them. Accept runs ReadOptions, which turns item
 * positions back into option values, and then stores the result.
 */
#include "modules/populationimpact/displays/core/xw_display_config.h"

#include <algorithm>
#include <array>

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"

namespace {

// The chart-type items in position order: caption text, chart type and dimension (0: the dimension stays).
struct ChartTypeItem {
  int Text;
  int ChartType;
  int Dim;
};
// The position in this array is the radio item's index: FillCtypeRadioGroup adds the captions in
// this order and ReadOptions looks the choice up by it. The table's row must therefore stay at
// XW_TableItem and the horizontal bars at 3 and 4, which SelectChartType tests.
constexpr std::array<ChartTypeItem, 6> kChartTypes = {{{1518, XW_ctLine, 2},
                                                       {1519, XW_ctBar, 2},
                                                       {1520, XW_ctBar, 3},
                                                       {1521, XW_ctHBar, 2},
                                                       {1522, XW_ctHBar, 3},
                                                       {1524, XW_ctTable, 0}}};
constexpr std::array<int, 3> kIntervals = {1, 5, 10};

int YearOf(const QM_TChoiceList& list) {
  if (list.ItemIndex < 0 || list.ItemIndex >= list.Count()) return 0;
  return std::stoi(list.Items[static_cast<size_t>(list.ItemIndex)]);
}

// Every year from `from` to projection 1's final year.
void FillYears(QM_TChoiceList& list, int from) {
  // ItemIndex is left as it was, so callers set it after the refill. The list stays empty without
  // projection 1 or when `from` lies after its final year.
  list.Items.clear();
  if (XWDataExists(1))
    for (int y = from; y <= GetXWFinalYear(1); ++y) list.Items.push_back(std::to_string(y));
}

// The item of `year`, or -1.
int ItemOfYear(const QM_TChoiceList& list, int year) {
  const auto it = std::find(list.Items.begin(), list.Items.end(), std::to_string(year));
  return it == list.Items.end() ? -1 : static_cast<int>(it - list.Items.begin());
}

}  // namespace

XW_TDisplayConfig::XW_TDisplayConfig(int Sec, int Ind) : SecId(Sec), IndId(Ind) {
  GetXWChartOptions(ChartOptions);
  Caption = GetStr(1534) + " - " + GetXWIndName(SecId, IndId);
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  FillCtypeRadioGroup();
  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = ChartOptions.ScaleValues;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last
  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  Intervals.ItemIndex =
      ChartOptions.Interval >= 0 && ChartOptions.Interval < Intervals.Count() ? ChartOptions.Interval : 0;
  FirstYears.Caption = GetStr(1492);
  FinalYears.Caption = GetStr(1531);
  FillFirstYrComboBox();
  FillFinalYrComboBox();
}

void XW_TDisplayConfig::FillCtypeRadioGroup() {
  ChartTypes.Caption = GetStr(1517);
  ChartTypes.Items.clear();
  for (const ChartTypeItem& t : kChartTypes) ChartTypes.Items.push_back(GetStr(t.Text));
  int item = 0;
  // Types 2 and 4 need the dimension to tell the flat item from the 3-D one, while 3 and 5 go
  // straight to the 3-D items. A stored 3 selects item 2, which ReadOptions writes back as type 2
  // with Dim 3.
  switch (ChartOptions.ChartType) {
    case 2:
      item = ChartOptions.Dim == 3 ? 2 : 1;
      break;
    case 3:
      item = 2;
      break;
    case 4:
      item = ChartOptions.Dim == 3 ? 4 : 3;
      break;
    case 5:
      item = 4;
      break;
    case XW_ctTable:
      item = XW_TableItem;
      break;
    default:
      item = 0;
      break;
  }
  SelectChartType(item);
}

void XW_TDisplayConfig::SelectChartType(int item) {
  ChartTypes.ItemIndex = item >= 0 && item < ChartTypes.Count() ? item : 0;
  const int i = ChartTypes.ItemIndex;
  ScaleValues.Enabled = i == XW_TableItem;
  ChartTable.Enabled = i != 3 && i != 4 && i != XW_TableItem;
}

void XW_TDisplayConfig::FillFirstYrComboBox() {
  FillYears(FirstYears, XWDataExists(1) ? GetXWFirstYear(1) : 0);
  FirstYears.ItemIndex = FirstYears.Items.empty() ? -1 : 0;
  const int stored = ItemOfYear(FirstYears, ChartOptions.firstYear);
  if (stored >= 0) FirstYears.ItemIndex = stored;
  ChartOptions.firstYear = FirstYear();
}

void XW_TDisplayConfig::FillFinalYrComboBox() {
  // The year to keep: the one chosen in the list as it stands, else the one stored; the last year stays the
  // last.
  int remembered = ChartOptions.finalYear;
  // The chosen year has to be read before FillYears replaces the items that the index points into.
  if (!FinalYears.Items.empty())
    remembered = GBRememberFinalYear(FinalYear(), std::stoi(FinalYears.Items.back()));
  FillYears(FinalYears, FirstYear());
  // With 2030 chosen, a new first year of 2035 drops 2030 from the list, so the selection falls to
  // the last year. An empty list gives -1.
  FinalYears.ItemIndex = FinalYears.Count() - 1;
  const int kept = remembered > 0 ? ItemOfYear(FinalYears, remembered) : -1;
  if (kept >= 0) FinalYears.ItemIndex = kept;
  ChartOptions.finalYear = FinalYear();
}

void XW_TDisplayConfig::OfferYearsNow() {
  FillFirstYrComboBox();
  FillFinalYrComboBox();
}

void XW_TDisplayConfig::SelectFirstYear(int item) {
  // An item out of range, such as the -1 of an emptied combo box, keeps the current selection.
  FirstYears.ItemIndex = item >= 0 && item < FirstYears.Count() ? item : FirstYears.ItemIndex;
  FillFinalYrComboBox();
}

int XW_TDisplayConfig::FirstYear() const {
  return YearOf(FirstYears);
}

int XW_TDisplayConfig::FinalYear() const {
  return YearOf(FinalYears);
}

void XW_TDisplayConfig::ReadOptions() {
  const int interval =
      Intervals.ItemIndex >= 0 && Intervals.ItemIndex < Intervals.Count() ? Intervals.ItemIndex : 0;
  ChartOptions.Interval = static_cast<int8_t>(interval);
  ChartOptions.finalYear = FinalYear();
  ChartOptions.firstYear = FirstYear();
  if (ScaleValues.Enabled) ChartOptions.ScaleValues = ScaleValues.Checked;
  ChartOptions.ChartTable = ChartTable.Checked;
  SetGBShowDataTable(ChartTable.Checked);
  // By position: the table keeps the dimension.
  const ChartTypeItem& t = kChartTypes.at(static_cast<size_t>(
      ChartTypes.ItemIndex >= 0 && ChartTypes.ItemIndex < ChartTypes.Count() ? ChartTypes.ItemIndex : 0));
  ChartOptions.ChartType = static_cast<int8_t>(t.ChartType);
  if (t.Dim != 0) ChartOptions.Dim = static_cast<int8_t>(t.Dim);
  // Interval holds the position and IntervalValue the years: item 1 gives Interval 1 and
  // IntervalValue 5.
  IntervalValue = kIntervals.at(static_cast<size_t>(interval));
}

void XW_TDisplayConfig::Accept() {
  ReadOptions();
  XW_TChartOptions stored = ChartOptions;
  // The remembered year goes into the copy only; ChartOptions keeps the year actually chosen.
  if (!FinalYears.Items.empty())
    stored.finalYear = GBRememberFinalYear(FinalYear(), std::stoi(FinalYears.Items.back()));
  SetXWChartOptions(stored);
}
