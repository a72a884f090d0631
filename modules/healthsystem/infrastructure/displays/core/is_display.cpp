#include "modules/healthsystem/infrastructure/displays/core/is_display.h"

#include "framework/dialogs.h"
#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/infrastructure/is_calc.h"

namespace {

constexpr uint8_t kTableChart = 8;
constexpr int kIndent = 15;  // pixels by which a facility type's label is indented
constexpr int kIntervalYears[] = {1, 5, 10};

int SelectedYear(const QM_TChoiceList& l) {
  return l.ItemIndex >= 0 && l.ItemIndex < l.Count() ? std::stoi(l.Items[static_cast<size_t>(l.ItemIndex)])
                                                     : 0;
}

void SelectYear(QM_TChoiceList& l, int year) {
  for (int i = 0; i < l.Count(); ++i)
    if (l.Items[static_cast<size_t>(i)] == std::to_string(year)) l.ItemIndex = i;
}

}  // namespace

std::vector<QM_TDisplayMenuGroup> ISDisplayMenuGroups() {
  std::vector<QM_TDisplayMenuGroup> groups;
  for (int s = 1; s <= IS_NumSections; ++s) {
    QM_TDisplayMenuGroup g;
    g.Category = s;
    g.Caption = GetISSectionName(s);
    std::vector<const IS_TIndRec*> recs;
    ListISIndicatorRecsOfSection(s, recs);
    for (const IS_TIndRec* r : recs) g.Items.push_back({r->indID, r->indName});
    groups.push_back(std::move(g));
  }
  return groups;
}

bool ISMenuClick(int IndId, const std::function<void(int IndId)>& open) {
  const int n = ISCountProjections();
  if (!OQConfigEnteredForDisplays(n)) return false;
  // By region nothing is computed: showing zeros as results would mislead.
  for (int p = 1; p <= n; ++p) {
    if (!GetOQAnalysisByCountry(p)) {
      GBMessageDlg(GetStr(4380) + " " + GetGBPrjName(p), GetStr(1360), GB_mkOk);
      return false;
    }
  }
  if (!ISCalcDriver(false, 0)) return false;
  open(IndId);
  return true;
}

uint8_t ISChartTypeFromText(const std::string& t, uint8_t& dim) {
  struct {
    int text;
    uint8_t type, dim;
  } const kinds[] = {{1518, 1, 2}, {1519, 2, 2}, {1520, 3, 3}, {1521, 4, 2},
                     {1522, 4, 3}, {1957, 6, 2}, {1958, 6, 3}};
  for (const auto& k : kinds) {
    if (!t.empty() && t == GetStr(k.text)) {
      dim = k.dim;
      return k.type;
    }
  }
  return kTableChart;
}

// ---------------------------------------------------------------------------------------------------
// Configuration

TISCnModel::TISCnModel(int IndId) : indID(IndId) {
  Caption = GetStr(1534) + " - " + GetISIndicatorName(IndId);
  GetISChartOptions(chartOptRec);
  FirstYears.Caption = GetStr(1492);
  FinalYears.Caption = GetStr(1493);
  Intervals.Caption = GetStr(1527);
  Intervals.Items = {GetStr(1528), GetStr(1529), GetStr(1530)};
  ChartTypes.Caption = GetStr(1517);
  ChartTable.Caption = GetStr(1523);
  Projections.Caption = GetStr(338);
  AdjustChartOptionsAndSetControls();
}

void TISCnModel::SetFirstYearComboBox() {
  FirstYears.Items.clear();
  for (int y = GetOQFirstYrOXA(1); y <= GetOQFinalYrHealthSys(1); ++y)
    FirstYears.Items.push_back(std::to_string(y));
  FirstYears.ItemIndex = FirstYears.Items.empty() ? -1 : 0;
  SelectYear(FirstYears, chartOptRec.firstYr);
  chartOptRec.firstYr = SelectedYear(FirstYears);
}

void TISCnModel::SetFinalYearComboBox() {
  // The year shown, else the one stored; the last year shown (or stored as such) stays the last.
  int keep = chartOptRec.finalYr;
  if (FinalYears.Count() > 0) keep = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  FinalYears.Items.clear();
  const int from = SelectedYear(FirstYears);
  for (int y = from; from > 0 && y <= GetOQFinalYrHealthSys(1); ++y)
    FinalYears.Items.push_back(std::to_string(y));
  FinalYears.ItemIndex = FinalYears.Count() - 1;
  if (keep > 0) SelectYear(FinalYears, keep);
  chartOptRec.finalYr = SelectedYear(FinalYears);
}

void TISCnModel::AdjustChartOptionsAndSetControls() {
  callingFromAdjust = true;
  ChartTable.Checked = chartOptRec.chartTable;
  SetFirstYearComboBox();
  SetFinalYearComboBox();
  if (chartOptRec.currProj > ISCountProjections()) chartOptRec.currProj = 1;
  // The projections open now: some may have been opened or closed since the dialog was last shown.
  Projections.Items.clear();
  for (int p = 1; p <= ISCountProjections(); ++p) Projections.Items.push_back(GetGBPrjName(p));
  Projections.ItemIndex = chartOptRec.currProj - 1;
  IntervalClicked(chartOptRec.interval < Intervals.Count() ? chartOptRec.interval : 0);
  if (!chartTypeRadioGroupClicked) {
    ChartTypes.Items = {GetStr(1524)};
    ChartTypes.ItemIndex = 0;
    chartOptRec.chartType = ISChartTypeFromText(ChartTypes.Items[0], chartOptRec.dim);
  }
  StoreOptions(false);
  const uint8_t type = chartOptRec.chartType;
  ChartTable.Visible = type >= 1 && type <= 3;
  callingFromAdjust = false;
}

void TISCnModel::FirstYearChanged(int index) {
  FirstYears.ItemIndex = index;
  chartOptRec.firstYr = SelectedYear(FirstYears);
  SetFinalYearComboBox();
  if (!callingFromAdjust) AdjustChartOptionsAndSetControls();
}

void TISCnModel::FinalYearChanged(int index) {
  FinalYears.ItemIndex = index;
  chartOptRec.finalYr = SelectedYear(FinalYears);
}

void TISCnModel::IntervalClicked(int index) {
  Intervals.ItemIndex = index;
  chartOptRec.interval = static_cast<uint8_t>(index);
  intervalValue = kIntervalYears[plat::CheckRange(index, 0, 2)];
}

void TISCnModel::ProjectionChanged(int index) {
  Projections.ItemIndex = index;
  chartOptRec.currProj = static_cast<uint8_t>(index + 1);
}

void TISCnModel::ChartTypeClicked(int index) {
  chartTypeRadioGroupClicked = true;
  ChartTypes.ItemIndex = index;
  chartOptRec.chartType =
      ISChartTypeFromText(ChartTypes.Items.at(static_cast<size_t>(index)), chartOptRec.dim);
  if (!callingFromAdjust) AdjustChartOptionsAndSetControls();
  chartTypeRadioGroupClicked = false;
}

void TISCnModel::ChartTableClicked(bool on) {
  ChartTable.Checked = on;
  chartOptRec.chartTable = on;
}

void TISCnModel::StoreOptions(bool accepted) const {
  IS_TChartOptRec stored = chartOptRec;
  if (accepted) {
    if (FinalYears.Count() > 0) stored.finalYr = GBRememberListedYear(FinalYears.Items, FinalYears.ItemIndex);
  } else {
    // Shown, not chosen: a year a shorter projection no longer offers stays remembered.
    IS_TChartOptRec current;
    GetISChartOptions(current);
    stored.finalYr = current.finalYr;
  }
  SetISChartOptions(stored);
}

void TISCnModel::Accept() {
  StoreOptions(true);
}

// ---------------------------------------------------------------------------------------------------
// Display

TISDisplay::TISDisplay(int IndId, GB_TADVGrid& Table) : indID_(IndId), table_(Table) {
  caption_ = GetISIndicatorName(IndId);
}

void TISDisplay::DisplayIndicator(const TISCnModel& Chosen) {
  // The core's years of analysis may have changed since the years were chosen: a display drawn again keeps
  // to the years its dialog offers now.
  TISCnModel Config = Chosen;
  Config.chartOptRec = OQYearsFitted(Config.chartOptRec, OQFitAnalysisYears);
  const IS_TChartOptRec& o = Config.chartOptRec;
  const int y1 = plat::CheckRange(o.firstYr - GetISFirstYear(1) + 1, 0, 255);
  const int y2 = plat::CheckRange(o.finalYr - GetISFirstYear(1) + 1, 0, 255);
  IS_TValueArray values = MakeISValueArray();
  const int region = GetOQAnalysisByCountry(1) ? -1 : o.region;
  FillISIndicatorValues(indID_, 1, ISCountProjections(), y1, y2, region, values);
  caption_ = GetISIndicatorName(indID_);
  note_ = ISInputsNote(indID_);
  if (o.chartType == kTableChart) FillTable(values, y1, y2, Config);
}

void TISDisplay::FillTable(const IS_TValueArray& values, int y1, int y2, const TISCnModel& Config) {
  const int step = Config.intervalValue > 0 ? Config.intervalValue : 1;
  const int projections = ISCountProjections();
  table_.GBSplitAllCells();
  const int ncol = y2 >= y1 ? (y2 - y1) / step + 1 : 0;
  int rows = 0;
  for (int p = 1; p <= projections; ++p) rows += 1 + GetOQNumFacilityTypes(p);
  table_.SetMaxCol(ncol);
  table_.SetMaxRow(rows);
  table_.ClearData(1, 0, rows, ncol);
  for (int i = 1; i <= ncol; ++i) {
    const int year = GetISFirstYear(1) + y1 - 1 + (i - 1) * step;
    const bool base = i == 1 && GetOQFirstYrOXA(1) == Config.chartOptRec.firstYr;
    table_.SetColText(i, base ? OQCurrentYearCaption(year) : std::to_string(year));
  }
  int r = 0;
  for (int p = 1; p <= projections; ++p) {
    table_.SetRowText(++r, GetGBPrjName(p));
    table_.GBMergeCells(r, 0, 1, ncol + 1);
    for (int k = 1; k <= GetOQNumFacilityTypes(p); ++k) {
      table_.SetRowText(++r, GetOQFacilityTypeName(p, k), kIndent, 0);
      for (int i = 1; i <= ncol; ++i) table_.GBSetNumberRC(r, i, values(k, p, y1 + (i - 1) * step));
    }
  }
  table_.SetMinMaxLRDecValues(-9999999999.0, 9999999999.0, 10, GetISIndicatorDecimals(indID_), 0, 0);
  table_.SetTableDefaults();
  // The labels' column fits their text; the facility types are drawn indented, so it needs the indent too.
  table_.SetGBColWidth(0, table_.Sheet->ColWidth(0) + kIndent);
  table_.GB_AdjustSheetSize();
}

std::vector<std::string> TISDisplay::GetPrintDescription() const {
  return GBPrintDescription(ISCountProjections());
}

void TISDisplay::Print() {
  const std::vector<std::string> lines = GetPrintDescription();
  table_.PrintSheet(CutChars(caption_, 255), "&D, &T, Page &P", &lines);
}

void TISDisplay::Copy() {
  table_.CopyToClipboard();
}

void TISDisplay::CopyAll() {
  table_.GBCopyAll();
}

namespace {

// Inputs of a projection's infrastructure that are 0 for every facility type (and year).
struct TISZeros {
  bool Baseline = true, Built = true, Schedule = true, BuildCost = true, EquipCost = true, RehabCost = true,
       OpPercent = true, PopPerFacility = true;
};

TISZeros ZerosOf(int p) {
  TISZeros z;
  const TISData& d = ISData(p);
  for (int n = 1; n <= GetOQNumFacilityTypes(p); ++n) {
    const IS_TFacilityRec& f = d.facilities[n];
    z.Baseline = z.Baseline && f.numFacilCountry == 0;
    z.BuildCost = z.BuildCost && f.constructEquipCost[1] == 0;
    z.EquipCost = z.EquipCost && f.constructEquipCost[2] == 0;
    z.OpPercent = z.OpPercent && f.opCostPerc == 0;
    z.PopPerFacility = z.PopPerFacility && f.desFacPopRatCountry == 0;
    for (int c = 1; c <= IS_NumRehabCategories; ++c) z.RehabCost = z.RehabCost && f.rehabCost[c] == 0;
    // What the calculation builds: the series of the projection's facility method, or the population
    // ratio's default spread.
    for (double built : ISFacilitiesBuilt(p, n)) z.Built = z.Built && built == 0;
    for (int t = 1; t <= IS_MaxYears; ++t)
      for (int c = 1; c <= IS_NumRehabCategories; ++c) z.Schedule = z.Schedule && f.rehabSchedule(c, t) == 0;
  }
  return z;
}

}  // namespace

std::string ISInputsNote(int IndId) {
  std::vector<GB_TProjectionGaps> all;
  for (int p = 1; p <= ISCountProjections(); ++p) {
    if (!OQDataExists(p)) continue;
    const TISZeros z = ZerosOf(p);
    std::vector<GB_TInputGap> gaps;
    const auto add = [&](int name, std::vector<int> where) {
      where.insert(where.begin(), 2760);
      gaps.push_back({GetStr(name), GBEditPath(where)});
    };
    // The facilities to build each year come from the targets editor of the projection's method; with
    // population ratios and none entered, the desired ratio builds them as well, so either one will do.
    const int method = ISData(p).facilityMethod;
    const int targets = method == 2 ? 2764 : method == 3 ? 2765 : 2763;
    const auto built = [&] {
      if (!z.Built) return;
      add(2820, {targets});
      if (method == 1 && z.PopPerFacility) add(2479, {2763, 3056});
    };
    // The facilities there are in a year: those of the baseline and those built since.
    const auto facilities = [&] {
      if (!(z.Baseline && z.Built)) return;
      add(2817, {2762});
      built();
    };
    const auto buildCost = [&] {
      if (z.BuildCost) add(2810, {929, 2804});
    };
    switch (IndId) {
      case 1:  // total facilities
        facilities();
        break;
      case 2:  // new facilities
        built();
        break;
      case 3:  // facilities rehabilitated
        if (z.Schedule) add(2849, {2766, 2849});
        break;
      case 4:  // construction cost: new facilities at the cost of building one
        built();
        buildCost();
        break;
      case 5:  // equipment cost: new facilities at the cost of equipping one
        built();
        if (z.EquipCost) add(2811, {929, 2804});
        break;
      case 6:  // rehabilitation cost: the schedule at the cost per category
        if (z.Schedule) add(2849, {2766, 2849});
        if (z.RehabCost) add(2808, {929, 2805});
        break;
      case 7:  // operating cost: a percent of the building cost of each facility there is
        if (z.OpPercent) add(2815, {929, 2806});
        buildCost();
        facilities();
        break;
      default:
        break;
    }
    all.push_back({GetGBPrjName(p), gaps});
  }
  return GBInputGapNote(all);
}
