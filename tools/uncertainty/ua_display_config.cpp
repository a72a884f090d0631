/*
 * Builds the dialog's lists from slot 1 and the remembered options, keeps dependent controls
 * consistent as choices change, and turns the result into the fields the display is drawn from.
 * Choices are held as zero-based item indexes, and the tables below translate them into chart
 * kinds, dimensions and year steps only in Accept. Slot 1 is shared state: Sort changes its
 * results at once, while a typed interval reaches it only through Accept.
 */
#include "tools/uncertainty/ua_display_config.h"

#include <string>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "platform/core/number_text.h"
#include "tools/uncertainty/ua_data.h"

namespace {

// The chart-kind items in order, with the kind and dimension each one stands for.
struct ChartKind {
  int text;
  uint8_t type;
  uint8_t dim;  // 0: the dimension stays as it was
};
// The order matters: an item's position is what gets remembered as the chart type, and kLineItem,
// kTableItem and the test in SelectChartType rely on it.
constexpr ChartKind kChartKinds[] = {{1518, UA_ctLine, 2}, {1519, UA_ctBar, 2},  {1520, UA_ctBar, 3},
                                     {1521, UA_ctHBar, 2}, {1522, UA_ctHBar, 3}, {1524, UA_ctTable, 0}};
constexpr int kLineItem = 0;
constexpr int kTableItem = 5;
constexpr int kIntervalTexts[] = {1528, 1529, 1530};
// Runs parallel to kIntervalTexts, so item 1 shows text 1529 and means a step of 5 years.
constexpr uint8_t kIntervalYears[] = {1, 5, 10};

// An index outside the list, including -1 for no selection, falls back to the first item.
int Remembered(int index, int count) {
  return index >= 0 && index < count ? index : 0;
}

}  // namespace

std::string UABoundTitle(int kind, float ci) {
  // The share left out on each side: for ci = 95 it is 2.5, so the bounds are titled 2.50 and
  // 97.50.
  const float half = (100 - ci) / 2;
  switch (kind) {
    case 1:
      return GetStr(1335) + " " + GBPercent(plat::FormatFixed(half, 1, 2));
    case 2:
      return GetStr(1337) + " " + GBPercent("50");
    default:
      return GetStr(1336) + " " + GBPercent(plat::FormatFixed(100 - half, 1, 2));
  }
}

UA_TDisplayConfig::UA_TDisplayConfig() {
  UA_TChartOptions remembered;
  GetUAChartOptions(remembered);
  const TUAData& d = UAData(1);
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  SortText = GetStr(4521);

  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = remembered.ScaleValues != 0;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last

  ChartTypes.Caption = GetStr(1517);
  for (const ChartKind& k : kChartKinds) ChartTypes.Items.push_back(GetStr(k.text));
  Intervals.Caption = GetStr(1527);
  for (int t : kIntervalTexts) Intervals.Items.push_back(GetStr(t));
  Intervals.ItemIndex = Remembered(remembered.Interval, Intervals.Count());

  FinalYears.Caption = GetStr(1531);
  for (int y = d.FirstYear; y <= d.FirstYear + d.FinalIndex - 1; ++y)
    FinalYears.Items.push_back(std::to_string(y));
  FinalYears.ItemIndex = FinalYears.Count() - 1;

  Indicators.Caption = GetStr(1334);
  for (int id = 1; id <= UAIndicatorCount; ++id) {
    std::string name;
    GetUAIndicatorName(id, name);
    Indicators.Items.push_back(name);
  }
  Indicators.ItemIndex = 0;

  ConfLabel = GetStr(1312) + " (%)";
  ConfText = plat::FormatFixed(d.ConfidenceInterval, 1, 2);
  ConfEnabled = d.SortingValid;

  SelectChartType(Remembered(remembered.ChartType, ChartTypes.Count()));
}

std::string UA_TDisplayConfig::Caption() const {
  std::string name;
  if (Indicators.ItemIndex >= 0 && Indicators.ItemIndex < Indicators.Count())
    name = Indicators.Items[static_cast<size_t>(Indicators.ItemIndex)];
  return GetStr(1534) + " - " + name;
}

void UA_TDisplayConfig::SelectChartType(int item) {
  ChartTypes.ItemIndex = item;
  ScaleValues.Enabled = item == kTableItem;
  ChartTable.Enabled = item < 3;
}

void UA_TDisplayConfig::SelectIndicator(int item) {
  Indicators.ItemIndex = item;
  const bool summary = IsSummaryTable(IndicatorId());
  ChartTypes.Enabled = Intervals.Enabled = FinalYears.Enabled = !summary;
  if (summary) {
    ChartTypes.ItemIndex = kTableItem;
    Intervals.ItemIndex = 0;
    FinalYears.ItemIndex = FinalYears.Count() - 1;
    ScaleValues.Enabled = ChartTable.Enabled = false;
  } else {
    // The interval and final year keep the values a summary table forced on them; only the chart
    // kind is reset.
    SelectChartType(kLineItem);
  }
}

void UA_TDisplayConfig::Sort() {
  // Without complete iterations there is nothing to sort, and the interval must stay as the file has it.
  if (!GetUAProjectionValid(1)) return;
  SortUAResults();
  SetUASortingValid(1, true);
  ConfEnabled = true;
  RescaleUAToBaseMedian();
}

bool UA_TDisplayConfig::Accept() {
  const auto ci = plat::TryParseSingle(ConfText);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!ci || !(*ci >= 0 && *ci <= 100)) {
    GBMessageDlg(GetStr(1355), GetStr(1360), GB_mkOk);
    return false;
  }
  SetUAConfidenceInterval(1, *ci);

  const ChartKind& kind = kChartKinds[Remembered(ChartTypes.ItemIndex, ChartTypes.Count())];
  FChartType = kind.type;
  // The table has no dimension of its own, so an earlier 2 or 3 survives for the next chart.
  if (kind.dim != 0) FDim = kind.dim;
  FFinalYear =
      std::stoi(FinalYears.Items[static_cast<size_t>(Remembered(FinalYears.ItemIndex, FinalYears.Count()))]);
  FScaleValues = ScaleValues.Checked;
  FChartTable = ChartTable.Checked && ChartTable.Enabled;
  // The box is remembered even while disabled: a horizontal bar chart draws no data table, yet the
  // planner's preference is kept.
  SetGBShowDataTable(ChartTable.Checked);
  FIndId = static_cast<uint8_t>(IndicatorId());
  FInterval = kIntervalYears[Remembered(Intervals.ItemIndex, Intervals.Count())];

  UA_TChartOptions o;
  // Starting from the stored options lets the old scaling choice survive when its box is disabled
  // below.
  GetUAChartOptions(o);
  o.ChartType = static_cast<uint8_t>(ChartTypes.ItemIndex);
  o.Interval = static_cast<uint8_t>(Intervals.ItemIndex);
  o.FinalYearIdx = static_cast<uint8_t>(FinalYears.ItemIndex);
  if (ScaleValues.Enabled) o.ScaleValues = ScaleValues.Checked ? 1 : 0;
  SetUAChartOptions(o);
  return true;
}
