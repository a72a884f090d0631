/*
 * Decides, without widgets, what one display's dialog offers and turns the answers into display
 * options. The constructor copies the module's current options into ChartOptions, fills the lists
 * from them and ends with SelectChartType, which needs the chart type list filled. The user's
 * selections then live in the lists until ReadOptions checks them and writes them to ChartOptions;
 * Accept passes them to the module only when that succeeds. FirstIdx and FinalIdx read the years
 * ReadOptions wrote, so they are called after it. OfferNow and ForgetProjection refresh the lists
 * after projections have been opened, changed or closed.
 */
#include "modules/demography/displays/core/qm_display_config.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

// Both ends of a range belong to it, so a single id is written as a pair with equal ends, such as
// {16, 16}.
bool InRanges(int id, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [low, high] : ranges)
    if (id >= low && id <= high) return true;
  return false;
}

// A whole number, blanks around it allowed: "12", " -3 ", "+7".
bool ParseWholeNumber(const std::string& text, int& value) {
  const std::string s = TrimShortStr(text);
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars reads a minus sign but no plus sign, so the plus is stepped over first.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  // The whole text must be used up: "12a" and "3.5" stop before the end and are refused, as are an
  // empty text and a number too large for an int.
  return ec == std::errc() && end == last && first != last;
}

// What a chart-type item stands for: its text, chart type and dimension (0: the dimension stays).
struct ChartTypeItem {
  // Number of the language text, passed to GetStr for the caption.
  int Text;
  int ChartType;
  int Dim;
};
// FillChartTypes looks rows up by text and ItemOfType by chart type, so neither number may occur
// twice. A repeated text would add two chart types for one list item and shift those after it.
constexpr ChartTypeItem kChartItems[] = {
    {1518, QM_ctLine, 2},          {1519, QM_ctBar, 2},           {1520, QM_ctBar3D, 3},
    {1521, QM_ctHBar, 2},          {1522, QM_ctHBar3D, 3},        {1524, QM_ctYearTable, 0},
    {306, QM_ctPyramidPercent, 0}, {307, QM_ctPyramidNumbers, 0}, {308, QM_ctTable, 0},
};

// An unknown type gets the first row, the line chart, so the reference returned is valid for any
// input.
const ChartTypeItem& ItemOfType(int chartType) {
  for (const ChartTypeItem& i : kChartItems)
    if (i.ChartType == chartType) return i;
  return kChartItems[0];
}

// The years of projection 1's year indices from `from` on.
std::vector<int> ProjectionYears(int from = 0) {
  std::vector<int> years;
  // Year indices start at 1, and a `from` of 0 keeps them all.
  const int n = GetQMFinalIndex(1);
  for (int y = 1; y <= n; ++y)
    if (QMDisplayYear(y) >= from) years.push_back(QMDisplayYear(y));
  return years;
}

void SetYears(QM_TChoiceList& list, const std::vector<int>& years) {
  list.Items.clear();
  for (int y : years) list.Items.push_back(std::to_string(y));
  // Selects the first year; an empty list gets -1, which SelectedYear turns into year 0.
  list.ItemIndex = list.Items.empty() ? -1 : 0;
}

// Selects the item reading `text` when there is one.
void SelectText(QM_TChoiceList& list, const std::string& text) {
  const auto it = std::find(list.Items.begin(), list.Items.end(), text);
  // Without a match the selection stays as it was, so callers set their default before calling
  // this.
  if (it != list.Items.end()) list.ItemIndex = static_cast<int>(it - list.Items.begin());
}

// The display that the Display menu names "Population pyramid" (population by age group and sex).
constexpr int kPopulationPyramid = 28;

void SelectItem(QM_TChoiceList& list, int item) {
  // A stored choice may come from a longer list: item 2 of three intervals becomes item 0 when
  // only two are offered.
  list.ItemIndex = item >= 0 && item < list.Count() ? item : 0;
}

}  // namespace

bool QMIsTableOnlyDisplay(int IndId) {
  return InRanges(
      IndId, {{16, 16}, {31, 31}, {41, 41}, {54, 54}, {67, 67}, {80, 80}, {91, 91}, {97, 97}, {103, 104}});
}

bool QMIsAgeDisplay(int IndId) {
  return InRanges(IndId, {{20, 20}, {28, 28}, {35, 35}, {37, 37}, {40, 40}});
}

// The gaps between the ranges hold the age displays and the women's displays 8 to 12; of the
// table-only displays just 16 has a sex choice.
bool QMIsDisplayBySex(int IndId) {
  return InRanges(IndId, {{1, 7},
                          {13, 19},
                          {29, 30},
                          {34, 34},
                          {36, 36},
                          {38, 39},
                          {42, 53},
                          {55, 66},
                          {68, 79},
                          {81, 84},
                          {86, 87},
                          {89, 90},
                          {92, 96},
                          {98, 102}});
}

bool QMIsFemaleDisplay(int IndId) {
  return IndId >= 8 && IndId <= 12;
}

std::string QM_TDisplayConfig::NoYearsText() {
  return GetStr(3984);
}

void QM_TDisplayConfig::ShowNoYears() {
  GBMessageDlg(NoYearsText(), GetStr(1494), GB_mkOk);
}

QM_TDisplayConfig::QM_TDisplayConfig(int Id) : IndId(Id) {
  // Read before anything else, since the selections below start from these options.
  GetQMChartOptions(ChartOptions);
  std::string name;
  GetQMIndicatorName(IndId, name);
  // The broad age groups' items are named by their unit only ("Percent", "Number"): the dialog names the
  // display as its page does.
  if (IndId == 32 || IndId == 33) name = QMDemoDivTitle(IndId);
  Caption = GetStr(321) + " - " + name;
  OkText = GetStr(1426);
  CancelText = GetStr(1427);
  lastYear_ = QMDisplayYear(GetQMFinalIndex(1));

  ScaleValues.Caption = GetStr(1450);
  ScaleValues.Checked = ChartOptions.ScaleValues;
  ChartTable.Caption = GetStr(1523);
  ChartTable.Checked = GetGBShowDataTable();  // as the planner left it last
  DisAg.Caption = GetStr(263);
  DisAg.Checked = false;

  ChartTypes.Caption = GetStr(1517);
  // A table-only display has one chart type, so there is nothing to choose. ReadOptions skips the
  // disabled list and relies on the type set by SelectChartType at the end of this constructor.
  ChartTypes.Enabled = !QMIsTableOnlyDisplay(IndId);
  FillChartTypes();

  Intervals.Caption = GetStr(339);
  // ReadOptions tests the same condition to turn the item into a step, so the order of the items
  // here and the switch there must change together.
  if (GetQMSingleYearProjection(1))
    Intervals.Items = {GetStr(340), GetStr(341), GetStr(342)};
  else
    Intervals.Items = {GetStr(341), GetStr(342)};
  SelectItem(Intervals, ChartOptions.Interval);

  Regions.Caption = GetStr(328);
  Regions.Items = {GetStr(1526), GetStr(1538), GetStr(1539)};
  Regions.ItemIndex = 0;
  // When the area cannot be chosen the list stays on its first item, and Accept keeps the area
  // stored in the module.
  if (GetQMUseUrban(1) && GetQMIndicatorCategory(IndId) != 8)
    SelectItem(Regions, ChartOptions.Region);
  else
    Regions.Enabled = false;

  FillFirstYears();

  Sexes.Caption = GetStr(311);
  Sexes.Items = {GetStr(312), GetStr(313), GetStr(314)};
  Sexes.ItemIndex = 0;
  if (QMIsDisplayBySex(IndId))
    SelectItem(Sexes, ChartOptions.Sex);
  else
    Sexes.Enabled = false;

  AgesVisible = IndId == 30;
  DisAg.Visible = AgesVisible;
  LowAgeLabel = GetStr(318);
  HighAgeLabel = GetStr(319);
  OldAgeLabel = GetStr(264);

  LeftPyramid.Caption = GetStr(473);
  RightPyramid.Caption = GetStr(474);
  for (int p = 1; p <= GetGBFinalProj(); ++p) {
    LeftPyramid.Items.push_back(GetGBPrjBaseName(p));
    RightPyramid.Items.push_back(GetGBPrjBaseName(p));
  }
  LeftPyramid.ItemIndex = RightPyramid.ItemIndex = LeftPyramid.Items.empty() ? -1 : 0;
  // The visibility of the pyramid lists follows the chart type, set above.
  SelectChartType(ChartTypes.ItemIndex);
}

void QM_TDisplayConfig::FillChartTypes() {
  ChartTypes.Items.clear();
  chartTypeOfItem_.clear();
  // Keeps chartTypeOfItem_ parallel to ChartTypes.Items: the type at a position belongs to the
  // caption at the same position.
  const auto add = [this](int text) {
    for (const ChartTypeItem& i : kChartItems)
      if (i.Text == text) chartTypeOfItem_.push_back(i.ChartType);
    ChartTypes.Items.push_back(GetStr(text));
  };
  int selected = 0;
  if (QMIsAgeDisplay(IndId)) {
    // The values 1 and 2 given to `selected` below are positions in this order.
    for (int text : {308, 306, 307}) add(text);
    if (ChartOptions.ChartType == QM_ctPyramidPercent) selected = 1;
    if (ChartOptions.ChartType == QM_ctPyramidNumbers) selected = 2;
    // The population pyramid's own menu item opens a pyramid, whatever the display before it showed; its
    // table by age group stays a choice.
    if (IndId == kPopulationPyramid && selected == 0) selected = 1;
  } else if (QMIsTableOnlyDisplay(IndId)) {
    add(308);
  } else {
    for (int text : {1518, 1519, 1520, 1521, 1522, 1524}) add(text);
    // A stored type that is not offered here, such as the table type 104 left by an age display,
    // leaves the first item selected, the line chart.
    const auto it = std::find(chartTypeOfItem_.begin(), chartTypeOfItem_.end(), ChartOptions.ChartType);
    if (it != chartTypeOfItem_.end()) selected = static_cast<int>(it - chartTypeOfItem_.begin());
  }
  ChartTypes.ItemIndex = selected;
}

void QM_TDisplayConfig::SelectChartType(int item) {
  SelectItem(ChartTypes, item);
  // SelectItem has brought the item into range and FillChartTypes adds at least one type, so at()
  // finds an entry.
  const ChartTypeItem& chosen = ItemOfType(chartTypeOfItem_.at(static_cast<size_t>(ChartTypes.ItemIndex)));
  ChartOptions.ChartType = chosen.ChartType;
  // Tables and pyramids have Dim 0 and leave the dimension of the last chart in place.
  if (chosen.Dim != 0) ChartOptions.Dim = chosen.Dim;

  const int type = ChartOptions.ChartType;
  const bool pyramid = type == QM_ctPyramidPercent || type == QM_ctPyramidNumbers;
  // With one or two projections ReadOptions sets the halves itself, so the lists appear from three
  // on.
  LeftPyramid.Visible = RightPyramid.Visible = pyramid && GetGBFinalProj() >= 3;
  // While this box is disabled, ReadOptions leaves the stored scale option untouched.
  ScaleValues.Enabled = type == QM_ctYearTable || type == QM_ctTable;
  DisAg.Enabled = type == QM_ctYearTable && IndId == 30;
  ChartTable.Enabled = type != QM_ctHBar && type != QM_ctHBar3D && type != QM_ctYearTable;
  ChartTable.Visible = !pyramid && type != QM_ctTable;
}

void QM_TDisplayConfig::FillFirstYears() {
  if (IndId == 104) {
    FirstYears.Caption = GetStr(811);
    FinalYears.Caption.clear();
    FinalYears.Visible = false;
    std::vector<int> years;
    for (int y : ProjectionYears())
      if (y >= 2000 && y <= 2010) years.push_back(y);
    // No stored year is looked up here, so display 104 starts on the earliest year it offers.
    SetYears(FirstYears, years);
  } else {
    FirstYears.Caption = GetStr(158);
    FinalYears.Caption = GetStr(157);
    FinalYears.Visible = true;
    SetYears(FirstYears, ProjectionYears());
    // When the stored year is not in projection 1, the first year set by SetYears stays selected.
    SelectText(FirstYears, std::to_string(ChartOptions.FirstYear));
  }
  FillFinalYears();
}

void QM_TDisplayConfig::SelectFirstYear(int item) {
  SelectItem(FirstYears, item);
  FillFinalYears();
}

void QM_TDisplayConfig::FillFinalYears() {
  // The year shown, else the one stored; the last year shown (or stored as such) stays the last.
  int remembered = ChartOptions.FinalYear;
  // Must run before the list is cleared, because it reads the year from the items being replaced.
  if (!FinalYears.Items.empty()) remembered = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  FinalYears.Items.clear();
  FinalYears.ItemIndex = -1;
  if (FirstYears.ItemIndex < 0) return;
  // The list begins at the chosen first year, so a final year before it cannot be picked.
  SetYears(FinalYears, ProjectionYears(SelectedYear(FirstYears)));
  FinalYears.ItemIndex = FinalYears.Count() - 1;
  // The last year, selected just above, stays when the remembered value is not positive or its
  // year is no longer listed. With years to 2030 and 2010 as final year, moving the first year to
  // 2015 drops 2010 and selects 2030.
  if (remembered > 0) SelectText(FinalYears, std::to_string(remembered));
}

int QM_TDisplayConfig::SelectedYear(const QM_TChoiceList& list) const {
  if (list.ItemIndex < 0 || list.ItemIndex >= list.Count()) return 0;
  // The items were written by std::to_string in SetYears, so they convert back without error.
  return std::stoi(list.Items[static_cast<size_t>(list.ItemIndex)]);
}

// Fields are written as they are read, so a refusal over the ages can leave ChartOptions partly
// updated; the module's options are not touched here.
bool QM_TDisplayConfig::ReadOptions() {
  if (!HasYears()) {
    ShowNoYears();
    return false;
  }
  QM_TChartOptions& o = ChartOptions;
  if (ChartTypes.Enabled) SelectChartType(ChartTypes.ItemIndex);
  // A choice the display does not offer is the one its values are held for: both sexes, the whole area.
  o.Region = Regions.Enabled ? Regions.ItemIndex : 0;
  o.Sex = Sexes.Enabled ? Sexes.ItemIndex : 0;

  o.Interval = Intervals.ItemIndex;
  // Interval is the position in the list, while IntervalValue counts year indices. Text 341 is the
  // second of three items for a single-year projection and gives 5, but the first of two otherwise
  // and gives 1; text 342 gives 10 or 2 in the same way.
  switch (o.Interval) {
    case 1:
      IntervalValue = GetQMSingleYearProjection(1) ? 5 : 2;
      break;
    case 2:
      IntervalValue = 10;
      break;
    default:
      IntervalValue = 1;
      break;
  }
  o.FirstYear = SelectedYear(FirstYears);
  o.FinalYear = SelectedYear(FinalYears);
  if (ScaleValues.Enabled) o.ScaleValues = ScaleValues.Checked;
  o.ChartTable = ChartTable.Checked;
  SetGBShowDataTable(ChartTable.Checked);
  // Cleared for every display, so that single ages can be set for display 30 alone.
  o.DisAg = false;

  if (IndId == 30) {
    o.DisAg = o.ChartType == QM_ctYearTable && DisAg.Checked;
    int low = 0, high = 0;
    for (const std::string* text : {&LowAgeText, &HighAgeText}) {
      // The address tells which of the two texts is being read, so each number lands in its own
      // variable.
      int& value = text == &LowAgeText ? low : high;
      if (!ParseWholeNumber(*text, value)) {
        GBMessageDlg("'" + *text + "' " + GetStr(492), GetStr(1360), GB_mkOk);
        return false;
      }
    }
    o.LowAge = low;
    o.HiAge = high;
    int fault = 0;
    // The first fault found is the one reported. Equal ages pass: 20 and 20 ask for one age.
    if (low < 0)
      fault = 487;
    else if (low > 80)
      fault = 488;
    else if (high < 0)
      fault = 489;
    else if (high > 80)
      fault = 490;
    else if (high < low)
      fault = 491;
    if (fault != 0) {
      GBMessageDlg(GetStr(fault), GetStr(1360), GB_mkOk);
      return false;
    }
    // With several projections the single ages of every year are rows of one table, which holds at most
    // GB_MaxSheetRow rows.
    const int years = QMYearPoints(FirstIdx(), FinalIdx(), IntervalValue);
    // A year takes a row for each age and one more: ages 0 to 80 need 82 rows, so 31 years need
    // 2542.
    if (o.DisAg && GetGBFinalProj() > 1 && years * (high - low + 2) > GB_MaxSheetRow) {
      GBMessageDlg(GetStr(3985), GetStr(1360), GB_mkOk);
      return false;
    }
  }

  const int n = GetGBFinalProj();
  if ((o.ChartType == QM_ctPyramidPercent || o.ChartType == QM_ctPyramidNumbers) && n > 2) {
    // List positions start at 0, projection numbers at 1.
    o.LPymProj = LeftPyramid.ItemIndex + 1;
    o.RPymProj = RightPyramid.ItemIndex + 1;
  } else if (n == 2) {
    o.LPymProj = 1;
    o.RPymProj = 2;
  } else {
    // Also reached with three or more projections when the type is not a pyramid.
    o.LPymProj = 1;
    o.RPymProj = 1;
  }
  return true;
}

void QM_TDisplayConfig::ListPyramidProjections() {
  LeftPyramid.Items.clear();
  RightPyramid.Items.clear();
  for (int q = 1; q <= GetGBFinalProj(); ++q) {
    LeftPyramid.Items.push_back(GetGBPrjBaseName(q));
    RightPyramid.Items.push_back(GetGBPrjBaseName(q));
  }
}

void QM_TDisplayConfig::OfferNow() {
  lastYear_ = QMDisplayYear(GetQMFinalIndex(1));
  FillFirstYears();
  // Projections opened since come after those open then: each half keeps its projection.
  ListPyramidProjections();
  // A half whose position is past the end of the new list goes back to the first projection, or to
  // none when the list is empty.
  for (QM_TChoiceList* half : {&LeftPyramid, &RightPyramid})
    if (half->ItemIndex >= half->Count()) half->ItemIndex = half->Items.empty() ? -1 : 0;
  const int type = ChartOptions.ChartType;
  // Worked out again because the number of open projections may have crossed three since the last
  // SelectChartType.
  LeftPyramid.Visible = RightPyramid.Visible =
      (type == QM_ctPyramidPercent || type == QM_ctPyramidNumbers) && GetGBFinalProj() >= 3;
}

void QM_TDisplayConfig::ForgetProjection(int p) {
  // The count is that of the projections left, so this must be called after the closing.
  const int n = GetGBFinalProj();
  ListPyramidProjections();
  // Halves whose projections are still open keep them, in their new slots: the page goes on showing what it
  // showed. A half whose projection closed takes the first (left) or second (right) projection open; with
  // two or fewer open both halves are then those the display draws of them, 1 and 2 (or 1 and 1).
  const int left = GBSlotAfterClose(ChartOptions.LPymProj, p);
  const int right = GBSlotAfterClose(ChartOptions.RPymProj, p);
  // Slot 0 means that the half's own projection is the one closed.
  const bool lost = left == 0 || right == 0;
  const auto side = [&](int32_t& shown, int q, int fallback) {
    // With two or fewer left, losing one half resets both. If halves 2 and 3 are shown and 3
    // closes, keeping the left at 2 would show projection 2 twice; both fall back instead, to 1
    // and 2. With one left, std::min turns the right fallback 2 into 1, and std::max keeps the
    // number at 1 when none is open.
    shown = q != 0 && !(lost && n <= 2) ? q : std::min(fallback, std::max(n, 1));
  };
  side(ChartOptions.LPymProj, left, 1);
  side(ChartOptions.RPymProj, right, 2);
  LeftPyramid.ItemIndex = n > 0 ? ChartOptions.LPymProj - 1 : -1;
  RightPyramid.ItemIndex = n > 0 ? ChartOptions.RPymProj - 1 : -1;
  const int type = ChartOptions.ChartType;
  LeftPyramid.Visible = RightPyramid.Visible =
      (type == QM_ctPyramidPercent || type == QM_ctPyramidNumbers) && n >= 3;
}

bool QM_TDisplayConfig::Accept() {
  if (!ReadOptions()) return false;
  // Changes go into a copy: ChartOptions keeps the values this display is drawn with, while the
  // module gets those meant for the next one.
  QM_TChartOptions stored = ChartOptions;
  QM_TChartOptions current;
  GetQMChartOptions(current);
  // ReadOptions has set a choice that is not offered to 0, so the module's own value is put back
  // before storing.
  if (!Sexes.Enabled) stored.Sex = current.Sex;
  if (!Regions.Enabled) stored.Region = current.Region;
  // Stored in the form FillFinalYears reads back, so that a choice of the last year can stay the
  // last when another list of years is offered.
  if (FinalYears.Visible) stored.FinalYear = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  SetQMChartOptions(stored);
  return true;
}

int QM_TDisplayConfig::FirstIdx() const {
  return QMDisplayYearIndex(ChartOptions.FirstYear);
}

int QM_TDisplayConfig::FinalIdx() const {
  return QMDisplayYearIndex(ChartOptions.FinalYear);
}
