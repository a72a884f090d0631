/*
 * Keeps the state of the display dialog and turns list positions into drawing choices. The
 * constructor fills the lists from the stored options and ends with SelectChartType, which sets
 * the flags of the two check boxes; Accept later bounds the positions, translates them into Result
 * and writes the options back. Chart type, sex and interval are stored as positions, so reordering
 * a list changes what a stored choice means.
 */
#include "modules/aidsimpact/displays/core/zr_display_config.h"

#include <cstdio>

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"

namespace {

// What the items of the chart-type list stand for, by position: the six choices of an ordinary indicator,
// and the one of a summary-only indicator.
struct ChartTypeItem {
  int Text;
  int ChartType;
  int Dim;
};
constexpr ChartTypeItem kChartItems[6] = {{1518, ZR_ctLine, 2}, {1519, ZR_ctBar, 2},  {1520, ZR_ctBar, 3},
                                          {1521, ZR_ctHBar, 2}, {1522, ZR_ctHBar, 3}, {1524, ZR_ctTable, 2}};
constexpr ChartTypeItem kSummaryItem = {1525, ZR_ctSummary, 2};

// Matches the items of Intervals by position: item 1 means 5 years.
constexpr int kIntervals[3] = {1, 5, 10};

// A position outside the list falls back to the first item, so a stored chart type 3 becomes 0 in
// the one-item list of a summary-only indicator.
void SelectItem(QM_TChoiceList& list, int item) {
  list.ItemIndex = item >= 0 && item < list.Count() ? item : 0;
}

bool HasAttribute(int IndId, int attribute) {
  ZR_TAttributeSet flags;
  GetZRIndicatorFlags(IndId, flags);
  return flags.test(static_cast<size_t>(attribute));
}

// A year right-aligned in four characters.
std::string YearText(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", year);
  return text;
}

}  // namespace

bool ZRIsSummaryOnly(int IndId) {
  return IndId == 126 || IndId == 127 || HasAttribute(IndId, ZR_OwnTableAttribute);
}

bool ZRIsBySex(int IndId) {
  return HasAttribute(IndId, ZR_BySexAttribute);
}

std::string GetZRSexCaption(int Sex) {
  switch (Sex) {
    case 1:
      return GetStr(1514);
    case 2:
      return GetStr(1515);
    default:
      return GetStr(1513);
  }
}

ZR_TDisplayConfig::ZR_TDisplayConfig(int IndId) : IndId(IndId), SummaryOnly(ZRIsSummaryOnly(IndId)) {
  ZR_TChartOptions opts;
  GetZRChartOptions(opts);
  std::string name;
  GetZRIndicatorName(IndId, name);
  Caption = GetStr(1534) + " - " + name;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);

  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = opts.ScaleValues;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last

  ChartTypes.Caption = GetStr(1517);
  if (SummaryOnly)
    ChartTypes.Items = {GetStr(kSummaryItem.Text)};
  else
    for (const ChartTypeItem& item : kChartItems) ChartTypes.Items.push_back(GetStr(item.Text));
  SelectItem(ChartTypes, opts.ChartType);
  ChartTypes.Enabled = !SummaryOnly;

  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  SelectItem(Intervals, opts.Interval);

  FinalYears.Caption = GetStr(1531);
  FillFinalYears(opts.FinalYear);

  Sexes.Caption = GetStr(1511);
  Sexes.Items = {GetStr(1512), GetStr(1514), GetStr(1515)};
  Sexes.ItemIndex = 0;
  Sexes.Enabled = ZRIsBySex(IndId);
  // Otherwise position 0 stays, so a sex remembered from another indicator does not reach one that
  // is not shown by sex.
  if (Sexes.Enabled) SelectItem(Sexes, opts.Sex);

  // Has to follow the filling of ChartTypes, whose selected position it reads.
  SelectChartType(ChartTypes.ItemIndex);
}

// An item's position is its year minus firstYear_: with first year 2000, 2007 is item 7. Accept
// adds firstYear_ back, so the list and firstYear_ must change together.
void ZR_TDisplayConfig::FillFinalYears(int remembered) {
  firstYear_ = GetZRFirstYear(1);
  const int years = GetZRFinalIndex(1);
  FinalYears.Items.clear();
  for (int y = 0; y < years; ++y) FinalYears.Items.push_back(YearText(firstYear_ + y));
  // The year remembered while the projection still has it; the last year when the last was chosen.
  FinalYears.ItemIndex = GBOfferFinalYear(remembered, firstYear_, firstYear_ + years - 1) - firstYear_;
}

// The chosen year is read from the old list while the argument is evaluated, before FillFinalYears
// clears that list.
void ZR_TDisplayConfig::OfferYearsNow() {
  FillFinalYears(GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex));
}

// SelectItem bounds the position first, which keeps the lookup in kChartItems within its six
// entries.
void ZR_TDisplayConfig::SelectChartType(int item) {
  SelectItem(ChartTypes, item);
  const ChartTypeItem& chosen = SummaryOnly ? kSummaryItem : kChartItems[ChartTypes.ItemIndex];
  const bool table = chosen.ChartType == ZR_ctTable || chosen.ChartType == ZR_ctSummary;
  ScaleValues.Enabled = table;
  ChartTable.Enabled = chosen.ChartType != ZR_ctHBar && chosen.ChartType != ZR_ctTable;
  ChartTable.Visible = chosen.ChartType != ZR_ctSummary;
}

// The page sets positions directly in the fields, so each list is bounded again before its
// position is used as an index or a year offset.
void ZR_TDisplayConfig::Accept() {
  for (QM_TChoiceList* list : {&ChartTypes, &Intervals, &FinalYears, &Sexes})
    SelectItem(*list, list->ItemIndex);
  const ChartTypeItem& chosen = SummaryOnly ? kSummaryItem : kChartItems[ChartTypes.ItemIndex];
  Result.Sex = Sexes.ItemIndex;
  Result.ChartType = chosen.ChartType;
  // A table leaves Dim alone: after a three-dimensional bar chart, choosing the table keeps 3.
  if (chosen.ChartType != ZR_ctTable && chosen.ChartType != ZR_ctSummary) Result.Dim = chosen.Dim;
  Result.FinalYear = firstYear_ + FinalYears.ItemIndex;
  Result.ScaleValues = ScaleValues.Checked;
  Result.ChartTable = ChartTable.Checked;
  SetGBShowDataTable(ChartTable.Checked);
  Result.Interval = kIntervals[Intervals.ItemIndex];

  // Starts from the stored options so that the sex and the unit, written only under a condition,
  // otherwise keep their stored values.
  ZR_TChartOptions opts;
  GetZRChartOptions(opts);
  opts.ChartType = static_cast<uint8_t>(ChartTypes.ItemIndex);
  if (Sexes.Enabled) opts.Sex = static_cast<uint8_t>(Sexes.ItemIndex);
  opts.Interval = static_cast<uint8_t>(Intervals.ItemIndex);
  opts.FinalYear = GBRememberFinalYear(Result.FinalYear, firstYear_ + FinalYears.Count() - 1);
  if (ScaleValues.Enabled) opts.ScaleValues = ScaleValues.Checked;
  SetZRChartOptions(opts);
}
