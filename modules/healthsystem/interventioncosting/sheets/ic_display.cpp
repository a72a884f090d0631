#include "modules/healthsystem/interventioncosting/sheets/ic_display.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/core/oq_module.h"
#include "modules/healthsystem/interventioncosting/ic_calc.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/numeric.h"

namespace {

// The groups the totals and the chart show, in their order; group 4 is never shown.
constexpr std::array<int, 6> kShownGroups = {1, 2, 3, 5, 6, 7};
constexpr int kIndent = 15;
// A long intervention name takes a second line rather than the width of several years.
constexpr int kLabelWordsPerLine = 4;

bool HasChart(int indID) {
  return indID >= 1 && indID <= 4;
}

// The indicators shown for one delivery-channel level or for all of them.
bool HasLevelChoice(int indID) {
  return (indID >= 1 && indID <= 5) || indID == 7;
}

int GroupOf(int p, int n) {
  TIVRecord rec;
  GetIVRec(p, n, rec);
  return rec.GroupID;
}

// The group whose total an intervention's value adds to; 0 for none. Intervention 3 holds the sum of its
// methods, which add themselves: counted again, their cases and costs would count twice.
int TotalledGroupOf(int p, int n) {
  if (n == IC_SumSlot) return 0;
  const int g = GroupOf(p, n);
  return g >= 1 && g <= 7 ? g : 0;
}

// The year columns of a table: one per calendar year firstYr..finalYr of projection p, headed by the year.
void YearColumns(GB_TADVGrid& g, int p, const IC_TChartOptRec& o, std::vector<int>& idx) {
  idx.clear();
  for (int y = o.firstYr; y <= o.finalYr; ++y) idx.push_back(OQYearToIndex(p, y));
  g.SetMaxCol(std::max(static_cast<int>(idx.size()), 1));
  for (size_t k = 0; k < idx.size(); ++k)
    g.SetColText(static_cast<int>(k) + 1, std::to_string(o.firstYr + static_cast<int>(k)));
}

void WholeNumbers(GB_TADVGrid& g) {
  g.SetMinMaxLRDecValues(-999999999, 999999999, 9, 0, 0, 0);
}

// A table read, not typed into: each year as wide as the numbers it shows, not as the widest number the
// format allows, so that the span of years fits beside the names.
void FitYearColumns(GB_TADVGrid& g) {
  g.Sheet->AutoSizeColumns(1);
}

// Empties an output table for a new filling.
void ClearTable(GB_TADVGrid& g) {
  g.GBSplitAllCells();
  g.Sheet->ClearCells();
}

}  // namespace

std::string ICDisplayCheck() {
  const int n = ICCountProjections();
  for (int p = 1; p <= n; ++p) {
    if (GetOQFirstYrOXAIndex(p) != GetOQFirstYrOXAIndex(1) ||
        GetOQFinalYrCostingIndex(p) != GetOQFinalYrCostingIndex(1))
      return GetStr(3129);
    if (GetOQAnalysisByCountry(p) != GetOQAnalysisByCountry(1)) return GetStr(3131);
  }
  return {};
}

bool ICMenuClick(int indID, const std::function<void(int indID)>& open) {
  if (!OQConfigEnteredForDisplays(ICCountProjections())) return false;
  const std::string msg = ICDisplayCheck();
  if (!msg.empty()) {
    GBMessageDlg(msg, GetStr(1360), GB_mkOk);
    return false;
  }
  if (!ICCalcDriver(false)) return false;
  open(indID);
  return true;
}

uint8_t ICChartTypeFromText(const std::string& text, uint8_t& dim) {
  struct {
    int text;
    uint8_t type, dim;
  } const kinds[] = {{1518, 1, 2}, {1957, 6, 2}, {1958, 6, 3}, {1519, 2, 2},
                     {1520, 3, 3}, {1521, 4, 2}, {1522, 5, 3}};
  for (const auto& k : kinds)
    if (!text.empty() && text == GetStr(k.text)) {
      dim = k.dim;
      return k.type;
    }
  return IC_ctTable;
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

TICCnModel::TICCnModel(int id) : indID(id) {
  GetICChartOptions(chartOptRec);
  AdjustChartOptionsAndSetControls();
}

void TICCnModel::ListProjections() {
  Projections.clear();
  for (int p = 1; p <= ICCountProjections(); ++p) Projections.push_back(GetGBPrjName(p));
}

void TICCnModel::AdjustChartOptionsAndSetControls() {
  callingFromAdjust = true;
  // The caption and the levels in the language loaded now: a page kept since the language changed says so.
  std::string name;
  GetICIndicatorName(indID, name);
  Caption = GetStr(1534) + " - " + name;
  Levels.clear();
  for (int l = 1; l <= IC_NumLevels; ++l) Levels.push_back(GetDelivChanLevelName(l));
  Levels.push_back(GetStr(2606));
  SetFirstYearComboBox();
  SetFinalYearComboBox();
  if (chartOptRec.currProj < 1 || chartOptRec.currProj > ICCountProjections()) chartOptRec.currProj = 1;
  if (chartOptRec.delivChanLev < 1 || chartOptRec.delivChanLev > IC_AllLevels) chartOptRec.delivChanLev = 1;
  ListProjections();
  if (!chartTypeRadioGroupClicked) {
    SetChartTypeItems();
    chartOptRec.chartType =
        ICChartTypeFromText(ChartTypeItems[static_cast<size_t>(ChartTypeItem)], chartOptRec.dim);
  }
  ChartTableVisible = chartOptRec.chartType >= 1 && chartOptRec.chartType <= 3;
  LevelVisible = HasLevelChoice(indID);
  callingFromAdjust = false;
}

void TICCnModel::SetChartTypeItems() {
  if (HasChart(indID)) {
    ChartTypeItems = {GetStr(1519), GetStr(1520), GetStr(1524)};
    ChartTypeItem = chartOptRec.chartType == IC_ctBar3D ? 1 : chartOptRec.chartType == IC_ctTable ? 2 : 0;
  } else {
    ChartTypeItems = {GetStr(1524)};
    ChartTypeItem = 0;
  }
}

void TICCnModel::SetFirstYearComboBox() {
  FirstYears.clear();
  for (int y = GetOQFirstYrOXA(1); y <= GetOQFinalYrCosting(1); ++y) FirstYears.push_back(y);
  if (FirstYears.empty()) return;
  const bool offered =
      std::find(FirstYears.begin(), FirstYears.end(), chartOptRec.firstYr) != FirstYears.end();
  if (!offered) chartOptRec.firstYr = FirstYears.front();
}

void TICCnModel::SetFinalYearComboBox() {
  // The year chosen while it is offered; the last year offered (or stored as such) stays the last.
  const int remembered =
      FinalYears.empty() ? chartOptRec.finalYr : GBRememberFinalYear(chartOptRec.finalYr, FinalYears.back());
  FinalYears.clear();
  for (int y = chartOptRec.firstYr; y <= GetOQFinalYrCosting(1); ++y) FinalYears.push_back(y);
  if (FinalYears.empty()) {
    chartOptRec.finalYr = chartOptRec.firstYr;
    return;
  }
  chartOptRec.finalYr = GBOfferFinalYear(remembered, FinalYears.front(), FinalYears.back());
}

void TICCnModel::ChartTypeClicked(int item) {
  if (item < 0 || item >= static_cast<int>(ChartTypeItems.size())) return;
  chartTypeRadioGroupClicked = true;
  ChartTypeItem = item;
  chartOptRec.chartType = ICChartTypeFromText(ChartTypeItems[static_cast<size_t>(item)], chartOptRec.dim);
  if (!callingFromAdjust) AdjustChartOptionsAndSetControls();
  chartTypeRadioGroupClicked = false;
}

void TICCnModel::FirstYearChanged(int year) {
  chartOptRec.firstYr = year;
  SetFinalYearComboBox();
  if (!callingFromAdjust) AdjustChartOptionsAndSetControls();
}

void TICCnModel::Accept() {
  IC_TChartOptRec stored = chartOptRec;
  if (!FinalYears.empty()) stored.finalYr = GBRememberFinalYear(chartOptRec.finalYr, FinalYears.back());
  SetICChartOptions(stored);
}

// ---------------------------------------------------------------------------------------------------------
// Captions

namespace {
std::string LevelSuffix(const IC_TChartOptRec& o) {
  if (o.delivChanLev == IC_AllLevels) return " " + GetStr(2220);
  return " - " + GetDelivChanLevelName(o.delivChanLev);
}
}  // namespace

// Every page shown for one level names it: drugs and visits of the community level read as those of the
// whole country otherwise, with the hospital medicines at 0.
std::string ICDisplayCaption(int indID, const IC_TChartOptRec& o) {
  std::string name;
  GetICIndicatorName(indID, name);
  return HasLevelChoice(indID) ? name + LevelSuffix(o) : name;
}

// An intervention's additional cases (over the first costing year, all levels together) are shared out by
// each year's level shares: at a level whose share falls they can be positive while its own cases fall.
std::string ICDisplayNote(int indID, const IC_TChartOptRec& o) {
  return (indID == 2 || indID == 4) && o.delivChanLev != IC_AllLevels ? GetStr(5398) : std::string();
}

std::string ICChartTitle(int indID, const IC_TChartOptRec& o) {
  if (!HasChart(indID)) return {};
  std::string name;
  GetICIndicatorName(indID, name);
  return name + " " + GetStr(2627) + LevelSuffix(o);
}

double ICIndicatorValue(int p, int indID, int n, int level, int t) {
  if (indID == 8) return GetICTotHospitalBedDays(p, n, t);
  auto at = [&](int l) {
    switch (indID) {
      case 1:
        return GetICNumCasesCovered(p, n, l, t);
      case 2:
        return GetICAddNumCasesCovered(p, n, l, t);
      case 3:
        return GetICDrugSupplyCosts(p, n, l, t);
      case 4:
        return GetICAddDrugSupplyCosts(p, n, l, t);
      default:
        return GetICTotOutpatientVisits(p, n, l, t);
    }
  };
  if (level != IC_AllLevels) return at(level);
  double sum = 0;
  for (int l = 1; l <= IC_NumLevels; ++l) sum += at(l);
  return sum;
}

// ---------------------------------------------------------------------------------------------------------
// Summary table

void IC_TIntervSummarySheet::Create(GridData& S, int indID, const IC_TChartOptRec& o, GB_ISheetForm* F) {
  indID_ = indID;
  opts_ = o;
  IV_TInterventionListSheet::Create(S, o.currProj, 1, false, true, "", F);
}

void IC_TIntervSummarySheet::Refill(const IC_TChartOptRec& o) {
  GB_TGridUpdate update(*Sheet);
  opts_ = o;
  Proj = o.currProj;
  Setup();
  SetSSData();
  // The columns fit the names and years shown now: those of another language, program area or span of
  // years than the table was made for would otherwise be cut.
  AdjustColWidthsByDataFormat();
  FitYearColumns(*this);
  GB_AdjustSheetSize();
}

void IC_TIntervSummarySheet::Setup() {
  const int lastOld = GetMaxRow();
  for (int r = 0; r <= std::max(lastOld, 0); ++r) {
    RowId.Set(r, 0);
    WordWrappedRows.Set(r, {});
    IndentRowText.Set(r, {});
  }
  GBSplitAllCells();
  Sheet->ClearCells();
  Proj = opts_.currProj;
  IV_TInterventionListSheet::Setup();
  SetFixedRows(1);
  SetFixedCols(1);
  std::vector<int> idx;
  YearColumns(*this, Proj, opts_, idx);
  const int last = GetMaxCol();
  lastIntervRow_ = GetMaxRow();
  for (int r = 1; r <= lastIntervRow_; ++r) {
    if (RowId[r] == 0)
      GBMergeCells(r, 0, 1, last + 1);
    else
      SetWordWrappedRows(r, kLabelWordsPerLine);
  }
  if (HasChart(indID_)) {
    const int R = lastIntervRow_;
    SetMaxRow(R + 8);
    SetRowText(R + 1, GetStr(2625), 0, 0);
    GBMergeCells(R + 1, 0, 1, last + 1);
    for (size_t k = 0; k < kShownGroups.size(); ++k)
      SetRowText(R + 2 + static_cast<int>(k), GetIVGroupName(Proj, 0, kShownGroups[k]), kIndent,
                 kShownGroups[k]);
    SetRowText(R + 8, GetStr(309), 0, 0);
  }
  SetLockedCells(1, 1, GetMaxRow(), last, true);
  WholeNumbers(*this);
}

void IC_TIntervSummarySheet::SetSSData() {
  const int last = GetMaxCol();
  const int R = lastIntervRow_;
  for (int c = 1; c <= last; ++c) {
    const int y = opts_.firstYr + c - 1;
    if (y > opts_.finalYr) break;
    const int t = OQYearToIndex(Proj, y);
    std::array<double, 8> groupSum{};
    for (int r = 1; r <= R; ++r) {
      const int n = RowId[r];
      if (n <= 0) continue;
      const double v = ICIndicatorValue(Proj, indID_, n, opts_.delivChanLev, t);
      GBSetNumberRC(r, c, v);
      groupSum[static_cast<size_t>(TotalledGroupOf(Proj, n))] += v;
    }
    if (!HasChart(indID_)) continue;
    double total = 0;
    for (size_t k = 0; k < kShownGroups.size(); ++k) {
      const double v = groupSum[static_cast<size_t>(kShownGroups[k])];
      GBSetNumberRC(R + 2 + static_cast<int>(k), c, v);
      total += v;
    }
    GBSetNumberRC(R + 8, c, total);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Tables of indicators 5 and 6

namespace {

// Fills an output table of `rows` labelled rows by year firstYr..finalYr of projection currProj:
// value(r, t) for year index t.
void FillYearTable(GB_TADVGrid& sheet, const IC_TChartOptRec& o, int rows,
                   const std::function<std::string(int r)>& label,
                   const std::function<double(int r, int t)>& value) {
  GB_TGridUpdate update(*sheet.Sheet);
  ClearTable(sheet);
  sheet.Proj = o.currProj;
  std::vector<int> idx;
  YearColumns(sheet, o.currProj, o, idx);
  sheet.SetMaxRow(rows);
  for (int r = 1; r <= rows; ++r) {
    sheet.SetRowText(r, label(r), kIndent, 0);
    for (size_t k = 0; k < idx.size(); ++k) sheet.GBSetNumberRC(r, static_cast<int>(k) + 1, value(r, idx[k]));
  }
  WholeNumbers(sheet);
  sheet.SetTableDefaults();
  FitYearColumns(sheet);
}

}  // namespace

void FillICDrugsTable(GB_TADVGrid& sheet, const IC_TChartOptRec& o) {
  const TICData& d = ICData(o.currProj);
  FillYearTable(
      sheet, o, IC_NumIngredients, [&](int r) { return d.ingredients[r].name; },
      [&](int r, int t) {
        if (o.delivChanLev != IC_AllLevels) return d.totDrugsReq(r, o.delivChanLev, t);
        double v = 0;
        for (int l = 1; l <= IC_NumLevels; ++l) v += d.totDrugsReq(r, l, t);
        return v;
      });
  sheet.SetColText(0, GetStr(2596));
}

void FillICStaffTimeTable(GB_TADVGrid& sheet, const IC_TChartOptRec& o) {
  FillYearTable(
      sheet, o, IC_NumCalcStaffTypes, [](int r) { return GetOQDefMedStaffTypeName(r); },
      [&](int r, int t) { return GetICTotStaffTimeReq(o.currProj, r, t); });
  // Staff time is counted in minutes: the table says so where its drugs table names its rows.
  sheet.SetColText(0, GetStr(5283));
}

// ---------------------------------------------------------------------------------------------------------
// Chart

void ICDrawChart(TStdchart& chart, int indID, const IC_TChartOptRec& o, const std::string& title) {
  const int p = o.currProj;
  chart.SetChartType(o.chartType);
  chart.SetChartTable(o.chartTable);
  chart.SetDim(o.dim);
  chart.SetFontName(GetGBFont(), GetGBLanguage());
  chart.SetMainTitle(title);
  const int points = std::max(o.finalYr - o.firstYr + 1, 0);
  chart.SetNumSubSets(static_cast<int>(kShownGroups.size()));
  chart.SetNumPoints(points);
  chart.SetYAxisLabel(indID <= 2 ? GetStr(5284) : "$");
  for (int k = 0; k < points; ++k) {
    chart.SetPointLabel(k, std::to_string(o.firstYr + k));
    const int t = OQYearToIndex(p, o.firstYr + k);
    std::array<double, 8> sum{};
    for (int n = 1; n <= IC_NumInterventions; ++n) {
      if (!GetIVActive(p, n)) continue;
      const int g = TotalledGroupOf(p, n);
      if (g != 0) sum[static_cast<size_t>(g)] += ICIndicatorValue(p, indID, n, o.delivChanLev, t);
    }
    for (size_t s = 0; s < kShownGroups.size(); ++s)
      chart.SetSubSetData(static_cast<int>(s), k,
                          static_cast<float>(sum[static_cast<size_t>(kShownGroups[s])]));
  }
  for (size_t s = 0; s < kShownGroups.size(); ++s)
    chart.SetSubSetLabel(static_cast<int>(s), GetIVGroupName(p, 0, kShownGroups[s]));
  chart.HChart.Redraw();
}

TChartValueDlg ICChartValueDialog(const ChartData& d, int subset, int point) {
  TChartValueDlg dialog;
  dialog.ProjectionLab = GetStr(3128) + ":";
  dialog.IndicatorLab = GetStr(1533) + ":";
  dialog.YearLab = GetStr(384) + ":";
  dialog.ValueLab = GetStr(1550) + ":";
  dialog.Projection = d.SubsetLabel(subset);
  dialog.Indicator = d.MainTitle;
  dialog.Year = d.PointLabel(point);
  dialog.Value = std::to_string(plat::Trunc(d.Value(subset, point)));
  return dialog;
}

std::vector<std::string> ICPrintDescription() {
  return GBPrintDescription(ICCountProjections());
}
