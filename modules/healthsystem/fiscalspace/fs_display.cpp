#include "modules/healthsystem/fiscalspace/fs_display.h"

#include <algorithm>
#include <cmath>

#include "framework/display_years.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"

namespace {

bool IsAmountIndicator(int k) {
  return k % 2 == 1;  // financial indicators 1, 3, 5, 7, 9
}

// The name of the scale of amounts whose unit is 10^power of the GDP's currency ("Millions", "Billions").
std::string AmountScaleName(int power) {
  std::string name;
  float divisor = 1.0f;
  // Twice the power of ten: a power of ten itself may fall just below it as a float.
  GetScaleText(name, divisor, static_cast<float>(2 * std::pow(10.0, power)));
  return name;
}

// Amounts are in millions of the GDP's currency (the baseline editor's unit), GDP and government revenue
// in thousands of those.
constexpr int kAmountPower = 6;
int AmountPower(int indID, const FS_TChartOptRec& rec) {
  return indID == 1 && (rec.financialInd == 1 || rec.financialInd == 3) ? kAmountPower + 3 : kAmountPower;
}

int HealthFirstYear() {
  return GetOQFirstYrOXA(1);
}

// The value shown for projection p, scenario (or series) s and year index t.
double Value(int indID, const FS_TChartOptRec& rec, int p, int s, int t) {
  switch (indID) {
    case 1:
      return GetFSFinancialIndicData(p, rec.financialInd, s, t);
    case 2:
      return GetFSFinancSpaceHealthIndicData(p, rec.FSHType, rec.FSHDataType, s, t);
    default: {
      // Series 1..3: government (5), external (7) and private (9) health expenditure of one scenario.
      const int k = 3 + 2 * s;
      double v = GetFSFinancialIndicData(p, k, rec.scenario, t);
      if (rec.FSHType == 2) v -= GetFSFinancialIndicData(p, k, rec.scenario, GetOQFirstYrOXAIndex(1));
      return v;
    }
  }
}

std::string RowLabel(int indID, const FS_TChartOptRec& rec, int s) {
  if (indID == 3) return GetStr(3171 + s);  // texts 3172, 3173, 3174
  return FSScenarioLabel(rec.currProj, s);
}

// What the values shown are counted in: an amount says its unit with the scale of the values (a GDP of
// 46 thousand millions divided by 1000 reads "Amount (Billions)"), other values their kind and the scale
// when there is one. `divisor` is what the values are divided by (1 in the table), `scale` its name.
std::string UnitLabel(int indID, const FS_TChartOptRec& rec, float divisor, const std::string& scale) {
  if (indID == 3) return GetFSHDataTypeName(1) + " (" + AmountScaleName(kAmountPower) + ")";
  bool amount = false;
  std::string label;
  if (indID == 1) {
    amount = IsAmountIndicator(rec.financialInd);
    label = amount ? GetFSHDataTypeName(1) : rec.financialInd == 2 ? GetStr(4462) : "%";
  } else {
    amount = rec.FSHDataType == 1;
    label = amount ? GetFSHDataTypeName(1) : GetStr(4462);
  }
  if (amount)
    label += " (" +
             AmountScaleName(AmountPower(indID, rec) + static_cast<int>(std::lround(std::log10(divisor)))) +
             ")";
  else if (!scale.empty())
    label += " (" + scale + ")";
  return label;
}

std::string TypeTitle(const FS_TChartOptRec& rec) {
  std::string s = GetFSHTypeName(rec.FSHType);
  if (rec.FSHDataType != 1) s += " " + GetFSHDataTypeName(rec.FSHDataType);
  return s;
}

}  // namespace

const std::vector<FS_TChartTypeItem>& FSChartTypeItems(int indID) {
  static const std::vector<FS_TChartTypeItem> lines = {{1518, 1, 2}, {1519, 2, 2}, {1520, 3, 3},
                                                       {1521, 4, 2}, {1522, 5, 3}, {1524, FS_ctTable, 0}};
  static const std::vector<FS_TChartTypeItem> stacked = {{1957, 6, 2}, {1958, 6, 3}, {1524, FS_ctTable, 0}};
  return indID == 3 ? stacked : lines;
}

// ---------------------------------------------------------------------------------------------------
// Configuration

FS_TDisplayConfig::FS_TDisplayConfig(int id) : indID(id) {
  GetFSChartOptions(rec);
  if (rec.prevIndicator != indID) {
    ResetFSChartOptions();
    GetFSChartOptions(rec);
  }
  intervalValue = rec.interval == 1 ? 5 : 1;
  Adjust();
}

void FS_TDisplayConfig::FillLists() {
  Caption = GetStr(1534) + " - " + GetFSIndicatorName(indID);
  Projections.clear();
  for (int p = 1; p <= GetFSProjCount(); ++p) Projections.push_back(GetGBPrjName(p));
  FSHTypes.clear();
  for (int n = 1; n <= (indID == 3 ? 2 : 3); ++n) FSHTypes.push_back(GetFSHTypeName(n));
  FSHDataTypes = {GetFSHDataTypeName(1), GetFSHDataTypeName(2)};
  FinancialInds.clear();
  for (int k = 1; k <= FS_NumFinancialInds; ++k)
    FinancialInds.push_back(GetFSFinancialIndicName(k) + (IsAmountIndicator(k) ? " " + GetStr(3168) : ""));
  if (rec.FSHType > FSHTypes.size()) rec.FSHType = 1;
}

void FS_TDisplayConfig::Adjust() {
  // The caption and the named lists in the language loaded now, and the projections' titles as they are.
  FillLists();
  ShowChartTable = rec.chartTable;
  FirstYears.clear();
  if (GetFSProjCount() > 0)
    for (int y = GetOQFirstYrOXA(1); y <= GetOQFinalYrHealthSys(1); ++y) FirstYears.push_back(y);
  if (!FirstYears.empty() && std::find(FirstYears.begin(), FirstYears.end(), rec.firstYr) == FirstYears.end())
    rec.firstYr = FirstYears.front();
  FillFinalYears();
  if (rec.currProj > GetFSProjCount()) rec.currProj = 1;
  Scenarios.clear();
  if (GetFSProjCount() > 0)
    for (int s = 1; s <= FS_NumScenarios; ++s) Scenarios.push_back(FSScenarioLabel(rec.currProj, s));
  SetChartTypeItems();
  ShowChartTable = rec.chartType >= 1 && rec.chartType <= 3;
  ShowFinancialInd = indID == 1;
  ShowFSHType = indID == 2 || indID == 3;
  ShowFSHDataType = indID == 2;
  ShowScenario = indID == 3;
}

void FS_TDisplayConfig::FillFinalYears() {
  // The year chosen while it is offered; the last year offered (or stored as such) stays the last.
  const int keep = FinalYears.empty() ? rec.finalYr : GBRememberFinalYear(rec.finalYr, FinalYears.back());
  FinalYears.clear();
  if (GetFSProjCount() > 0)
    for (int y = rec.firstYr; y <= GetOQFinalYrHealthSys(1); ++y) FinalYears.push_back(y);
  if (FinalYears.empty()) return;
  rec.finalYr = GBOfferFinalYear(keep, FinalYears.front(), FinalYears.back());
}

void FS_TDisplayConfig::SetChartTypeItems() {
  const std::vector<FS_TChartTypeItem>& items = FSChartTypeItems(indID);
  ChartTypeItems.clear();
  for (const FS_TChartTypeItem& i : items) ChartTypeItems.push_back(GetStr(i.text));
  ChartTypeItem = 0;
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].chartType == rec.chartType && (rec.chartType != 6 || items[k].dim == rec.dim)) {
      ChartTypeItem = static_cast<int>(k);
      break;
    }
  SelectChartType(ChartTypeItem);
}

void FS_TDisplayConfig::ResetForm(int newIndID) {
  indID = newIndID;
  Adjust();
}

void FS_TDisplayConfig::SelectChartType(int item) {
  const std::vector<FS_TChartTypeItem>& items = FSChartTypeItems(indID);
  ChartTypeItem = std::clamp(item, 0, static_cast<int>(items.size()) - 1);
  const FS_TChartTypeItem& i = items[static_cast<size_t>(ChartTypeItem)];
  rec.chartType = i.chartType;
  if (i.dim != 0) rec.dim = i.dim;
  ShowChartTable = rec.chartType >= 1 && rec.chartType <= 3;
}

void FS_TDisplayConfig::SelectFirstYear(int year) {
  rec.firstYr = year;
  FillFinalYears();
}

void FS_TDisplayConfig::SelectInterval(int item) {
  rec.interval = static_cast<uint8_t>(item);
  intervalValue = item == 1 ? 5 : 1;
}

void FS_TDisplayConfig::SelectProjection(int index) {
  rec.currProj = static_cast<uint8_t>(index + 1);
  Adjust();
}

void FS_TDisplayConfig::Accept() {
  rec.prevIndicator = static_cast<uint8_t>(indID);
  FS_TChartOptRec stored = rec;
  if (!FinalYears.empty()) stored.finalYr = GBRememberFinalYear(rec.finalYr, FinalYears.back());
  SetFSChartOptions(stored);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

FS_TDisplayPoints FSDisplayPoints(const FS_TChartOptRec& rec, int intervalValue) {
  FS_TDisplayPoints pts;
  const int first = GetFSFirstYear(1);
  const int step = std::max(intervalValue, 1);
  // The core's years of analysis may have changed since the years were chosen: a display drawn again keeps
  // to the years its dialog offers now.
  const GB_TYearSpan years = OQFitAnalysisYears(rec.firstYr, rec.finalYr);
  const int from = years.First, to = years.Final;
  for (int year = from; year <= to; year += step) {
    pts.index.push_back(year - first + 1);
    pts.labels.push_back(std::to_string(year));
  }
  if (!pts.labels.empty() && from == HealthFirstYear()) pts.labels.front() = OQCurrentYearCaption(from);
  return pts;
}

std::string FSDisplayCaption(int indID, const FS_TChartOptRec& rec) {
  std::string c = GetFSIndicatorName(indID);
  switch (indID) {
    case 1:
      c += " - " + GetFSFinancialIndicName(rec.financialInd);
      if (IsAmountIndicator(rec.financialInd)) c += " " + GetStr(3168);
      break;
    case 2:
      c += " - " + GetFSHTypeName(rec.FSHType) + " " +
           (rec.FSHDataType == 1 ? GetStr(3168) : GetFSHDataTypeName(rec.FSHDataType));
      break;
    default:
      c += " - " + GetFSHTypeName(rec.FSHType) + " " + GetStr(3168) + " - " +
           FSScenarioLabel(rec.currProj, rec.scenario);
      break;
  }
  return c;
}

void FSBuildDisplayTable(GB_TADVGrid& sheet, int indID, const FS_TChartOptRec& rec, int intervalValue) {
  const FS_TDisplayPoints pts = FSDisplayPoints(rec, intervalValue);
  const int m = static_cast<int>(pts.index.size());
  sheet.GBSplitAllCells();
  sheet.SetMaxCol(std::max(m, 1));
  sheet.SetMaxRow(3);
  sheet.SetFixedRows(1);
  sheet.SetFixedCols(1);
  for (int k = 0; k < m; ++k) sheet.SetColText(k + 1, pts.labels[static_cast<size_t>(k)]);
  // The unit heads the row labels: the table's GDP is in thousands of the baseline's millions.
  sheet.SetColText(0, UnitLabel(indID, rec, 1.0f, ""));
  if (indID == 3)
    sheet.SetMinMaxLRDecValues(0, 999999999.0, 9, 1, 0, 0);
  else
    sheet.SetMinMaxLRDecValues(0, 9999999999.0, 12, GetFSIndicatorDecimals(indID), 0, 0);
  for (int s = 1; s <= 3; ++s) {
    sheet.SetRowText(s, RowLabel(indID, rec, s));
    for (int k = 0; k < m; ++k)
      sheet.GBSetNumberRC(
          s, k + 1,
          static_cast<float>(Value(indID, rec, rec.currProj, s, pts.index[static_cast<size_t>(k)])));
  }
  sheet.SetTableDefaults();
}

void FSDrawDisplayChart(TStdchart& chart, int indID, const FS_TChartOptRec& rec, int intervalValue) {
  const FS_TDisplayPoints pts = FSDisplayPoints(rec, intervalValue);
  const int m = static_cast<int>(pts.index.size());
  std::string title, yLabel;
  float divisor = 1.0f;
  if (indID == 3) {
    title = TypeTitle(rec) + " - " + FSScenarioLabel(rec.currProj, rec.scenario);
    yLabel = UnitLabel(indID, rec, 1.0f, "");
  } else {
    float largest = 0.0f;
    for (int p = 1; p <= GetFSProjCount(); ++p)
      for (int s = 1; s <= 3; ++s)
        for (int t : pts.index) largest = std::max(largest, static_cast<float>(Value(indID, rec, p, s, t)));
    if (largest == 0.0f) largest = 1.0f;
    std::string scale;
    GetScaleText(scale, divisor, largest);
    title = indID == 1 ? GetFSFinancialIndicName(rec.financialInd) : TypeTitle(rec);
    yLabel = UnitLabel(indID, rec, divisor, scale);
  }
  chart.SetChartType(rec.chartType);
  chart.SetChartTable(rec.chartTable);
  chart.SetFontName(GetGBFont(), GetGBLanguage());
  chart.SetDim(rec.dim);
  chart.SetMainTitle(title);
  chart.SetYAxisLabel(yLabel);
  chart.SetNumSubSets(3);
  chart.SetNumPoints(std::max(m, 1));
  // The axis names every year by the year alone, as the other modules' charts do: the table's longer
  // heading of the base year would be cut short where the axis shows few labels.
  for (int k = 0; k < m; ++k)
    chart.SetPointLabel(k, std::to_string(GetFSFirstYear(1) + pts.index[static_cast<size_t>(k)] - 1));
  for (int s = 1; s <= 3; ++s) {
    chart.SetSubSetLabel(s - 1, RowLabel(indID, rec, s));
    for (int k = 0; k < m; ++k)
      chart.SetSubSetData(
          s - 1, k,
          static_cast<float>(Value(indID, rec, rec.currProj, s, pts.index[static_cast<size_t>(k)])) /
              divisor);
  }
  // Setting the chart type drew the chart with the values it held then: drawn again with these.
  chart.HChart.Redraw();
}

std::vector<std::string> FSPrintDescription() {
  return GBPrintDescription(GetFSProjCount());
}
