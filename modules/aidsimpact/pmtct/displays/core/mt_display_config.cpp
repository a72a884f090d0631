/*
 * Turns the stored display choices into the contents of a dialog, and the dialog's state back into
 * a drawing choice and stored choices. The constructor reads the stored options, fills the lists
 * and sets which boxes are enabled; Accept then checks the years before it writes anything. Chart
 * type and interval are stored as list positions, while the drawing choice receives the values
 * those positions stand for. The year lists hold text, so a selected year is parsed back from its
 * item.
 */
#include "modules/aidsimpact/pmtct/displays/core/mt_display_config.h"

#include <array>

#include "framework/dialogs.h"
#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"

namespace {

// The chart-type items in position order: caption text, chart type and dimension.
struct ChartTypeItem {
  int Text;
  int ChartType;
  int Dim;
};
// The order is part of the stored options: moving a row changes what a remembered position means.
// kTablePosition and the positions 3 and 4 tested in SelectChartType must move with it.
constexpr std::array<ChartTypeItem, 6> kChartTypes = {{{1518, MT_ctLine, 2},
                                                       {1519, MT_ctBar, 2},
                                                       {1520, MT_ctBar, 3},
                                                       {1521, MT_ctHBar, 2},
                                                       {1522, MT_ctHBar, 3},
                                                       {1524, MT_ctTable, 2}}};
constexpr int kTablePosition = 5;
constexpr std::array<int, 3> kIntervals = {1, 5, 10};

// A position outside the list falls back to the first item: with 3 intervals, a stored 3 gives 0.
int Position(int stored, int count) {
  return stored >= 0 && stored < count ? stored : 0;
}

}  // namespace

std::vector<MT_TDisplayMenuItem> MTDisplayMenuItems() {
  std::vector<const MT_TIndRec*> recs;
  ListMTSectionIndicatorRecs(1, recs);
  std::vector<MT_TDisplayMenuItem> items;
  for (const MT_TIndRec* r : recs) items.push_back({r->indID, r->indName});
  return items;
}

bool MTIsPieDisplay(int IndId) {
  std::bitset<256> flags;
  GetMTIndicatorFlags(IndId, flags);
  return flags.test(MT_PieAttribute);
}

MT_TDisplayConfig::MT_TDisplayConfig(int Id) : IndId(Id) {
  MT_TChartOptions o;
  GetMTChartOptions(o);
  std::string name;
  GetMTIndicatorName(IndId, name);
  Caption = GetStr(1534) + " - " + name;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);

  ChartTypes.Caption = GetStr(1517);
  for (const ChartTypeItem& t : kChartTypes) ChartTypes.Items.push_back(GetStr(t.Text));
  ChartTypes.ItemIndex = Position(o.ChartType, static_cast<int>(kChartTypes.size()));

  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  Intervals.ItemIndex = Position(o.Interval, static_cast<int>(kIntervals.size()));

  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = o.ScaleValues;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last

  // The years of projection 1's PMTCT data; the final year where the last dialog left it, else the last.
  FirstYears.Caption = GetStr(1492);
  FinalYears.Caption = GetStr(1531);
  // Year 0 lies before the offered years, so the first box starts at its first item.
  FillYears(0, o.FinalYear);

  SelectChartType(ChartTypes.ItemIndex);
}

// With data for 2000 to 2020, first is 2000 and n is 21, so firstYear 2002 selects item 2 and 1990
// selects item 0. Without data both lists stay empty with index -1.
void MT_TDisplayConfig::FillYears(int firstYear, int finalYear) {
  const int first = MTDataExists(1) ? GetMTFirstYear(1) : 0;
  FirstYears.Items.clear();
  FinalYears.Items.clear();
  if (MTDataExists(1)) {
    for (int t = 0; t < GetMTFinalIndex(1); ++t) {
      FirstYears.Items.push_back(std::to_string(first + t));
      FinalYears.Items.push_back(std::to_string(first + t));
    }
  }
  const int n = FinalYears.Count();
  const int last = first + n - 1;
  FirstYears.ItemIndex = n > 0 ? (firstYear >= first && firstYear <= last ? firstYear - first : 0) : -1;
  FinalYears.ItemIndex = n > 0 ? GBOfferFinalYear(finalYear, first, last) - first : -1;
}

void MT_TDisplayConfig::OfferYearsNow() {
  // Both arguments are worked out before FillYears clears the lists, so they still read the old
  // years.
  FillYears(SelectedYear(FirstYears), GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex));
}

void MT_TDisplayConfig::SelectChartType(int item) {
  ChartTypes.ItemIndex = Position(item, ChartTypes.Count());
  const int type = ChartTypes.ItemIndex;
  ScaleValues.Enabled = type == kTablePosition;
  ChartTable.Enabled = type != 3 && type != 4 && type != kTablePosition;
}

// Returns 0 when nothing valid is selected, which Accept refuses.
int MT_TDisplayConfig::SelectedYear(const QM_TChoiceList& list) const {
  if (list.ItemIndex < 0 || list.ItemIndex >= list.Count()) return 0;
  return std::stoi(list.Items[static_cast<size_t>(list.ItemIndex)]);
}

bool MT_TDisplayConfig::Accept() {
  // The index may have been set directly, so this brings it into range before it indexes
  // kChartTypes and refreshes the Enabled flag tested below.
  SelectChartType(ChartTypes.ItemIndex);
  const int first = SelectedYear(FirstYears);
  const int final = SelectedYear(FinalYears);
  if (first == 0 || final == 0 || final < first) {
    GBMessageDlg(GetStr(4631), GetStr(1360), GB_mkOk);
    return false;
  }
  const ChartTypeItem& type = kChartTypes[static_cast<size_t>(ChartTypes.ItemIndex)];
  const int interval = Position(Intervals.ItemIndex, static_cast<int>(kIntervals.size()));
  Choice.ChartType = type.ChartType;
  Choice.Dim = type.Dim;
  Choice.Interval = kIntervals[static_cast<size_t>(interval)];
  Choice.FirstYear = first;
  Choice.FinalYear = final;
  Choice.ScaleValues = ScaleValues.Checked;
  Choice.ChartTable = ChartTable.Checked;
  SetGBShowDataTable(ChartTable.Checked);

  // The record is read first so that fields not set here keep their stored values.
  MT_TChartOptions o;
  GetMTChartOptions(o);
  o.ChartType = static_cast<uint8_t>(ChartTypes.ItemIndex);
  o.Interval = static_cast<uint8_t>(interval);
  // A nonzero final year means the list has items, so back() is valid here.
  o.FinalYear = GBRememberFinalYear(final, std::stoi(FinalYears.Items.back()));
  // For a chart the scale box is disabled, and the stored scale choice stays for the next table.
  if (ScaleValues.Enabled) o.ScaleValues = ScaleValues.Checked;
  SetMTChartOptions(o);
  return true;
}
