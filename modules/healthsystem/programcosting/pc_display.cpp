#include "modules/healthsystem/programcosting/pc_display.h"

#include <algorithm>

#include "framework/display_years.h"
#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/pc_sheets.h"

namespace {

// The calendar years the table can show: those of the costing, from the year after the first year of
// analysis through the final costing year of projection 1's health-system core.
std::vector<int> TableYears() {
  std::vector<int> years;
  if (PCCountProjections() == 0) return years;
  const int f = GetOQFirstYrOXAIndex(1), l = GetOQFinalYrCostingIndex(1);
  for (int t = f + 1; t <= l; ++t) years.push_back(GetPCFirstYear(1) + t - 1);
  return years;
}

// The year indexes of the table's columns: the costing years from the chosen first to the chosen final
// year, every year or every fifth or tenth from the first. The costing years may have moved since the
// years were chosen (or none were chosen): the choice is fitted into the years offered now.
std::vector<int> ShownYearIndexes(const PC_TChartOptRec& rec) {
  const std::vector<int> offered = TableYears();
  if (offered.empty()) return {};
  const GB_TYearSpan years = GBFitDisplayYears(rec.firstYr, rec.finalYr, offered.front(), offered.back());
  const int first = GetPCFirstYear(1);
  const int step = rec.interval == 1 ? 5 : rec.interval == 2 ? 10 : 1;
  std::vector<int> shown;
  for (int y = years.First; y <= years.Final; y += step) shown.push_back(y - first + 1);
  return shown;
}
}  // namespace

PC_TDisplayConfig::PC_TDisplayConfig(int ID) : indID(ID) {
  Caption = GetStr(1534) + " - " + GetPCIndicatorName(indID);
  GetPCChartOptions(rec);
  // The display draws its table only: no chart is offered that would stay empty.
  ChartTypeItems = {GetStr(1524)};
  for (int t : {1528, 1529, 1530}) IntervalItems.push_back(GetStr(t));
  Adjust();
}

void PC_TDisplayConfig::FillFinalYears() {
  // The year chosen while it is offered; the last year offered (or stored as such) stays the last.
  const int keep = FinalYears.empty() ? rec.finalYr : GBRememberFinalYear(rec.finalYr, FinalYears.back());
  FinalYears.clear();
  for (int y : TableYears())
    if (y >= rec.firstYr) FinalYears.push_back(y);
  if (FinalYears.empty()) return;
  rec.finalYr = GBOfferFinalYear(keep, FinalYears.front(), FinalYears.back());
}

void PC_TDisplayConfig::StoreOptions(bool accepted) const {
  PC_TChartOptRec stored = rec;
  if (accepted) {
    if (!FinalYears.empty()) stored.finalYr = GBRememberFinalYear(rec.finalYr, FinalYears.back());
  } else {
    // Shown, not chosen: a year a shorter costing no longer offers stays remembered.
    PC_TChartOptRec current;
    GetPCChartOptions(current);
    stored.finalYr = current.finalYr;
  }
  SetPCChartOptions(stored);
}

void PC_TDisplayConfig::Adjust() {
  // The years the table has: those of the costing.
  FirstYears = TableYears();
  if (!FirstYears.empty() && std::find(FirstYears.begin(), FirstYears.end(), rec.firstYr) == FirstYears.end())
    rec.firstYr = FirstYears.front();
  FillFinalYears();
  if (rec.currProj > PCCountProjections()) rec.currProj = 1;
  // The projections open now: some may have been opened or closed since the dialog was last shown.
  Projections.clear();
  for (int p = 1; p <= PCCountProjections(); ++p) Projections.push_back(GetGBPrjName(p));
  if (rec.interval > 2) rec.interval = 0;
  ChartTypeItem = 0;
  rec.chartType = PC_ctTable;
  StoreOptions(false);
}

void PC_TDisplayConfig::SelectFirstYear(int year) {
  rec.firstYr = year;
  FillFinalYears();
}

void PC_TDisplayConfig::Accept() {
  StoreOptions(true);
}

void PCBuildDisplayTable(GB_TADVGrid& sheet, const PC_TDisplayValues& values) {
  PC_TChartOptRec rec;
  GetPCChartOptions(rec);
  const std::vector<int> years = ShownYearIndexes(rec);
  const int n = PCCountProjections();
  const int m = static_cast<int>(years.size());
  const int cols = std::max(m, 1);
  sheet.GBSplitAllCells();
  sheet.SetMaxCol(cols);
  sheet.SetMaxRow(std::max(PC_DisplayBlockRows * n, 1));
  sheet.SetFixedRows(1);
  sheet.SetFixedCols(1);
  sheet.SetColText(0, GetStr(5041));
  for (int k = 1; k <= m; ++k)
    sheet.SetColText(k, std::to_string(GetPCFirstYear(1) + years[static_cast<size_t>(k - 1)] - 1));
  sheet.SetMinMaxLRDecValues(0, 9999999999.0, 10, 0, 0, 0);
  for (int p = 1; p <= n; ++p) {
    const int b = PC_DisplayBlockRows * (p - 1) + 1;
    sheet.GBSetTextRC(b, 0, GetGBPrjName(p));
    sheet.GBMergeCells(b, 0, 1, cols + 1);
    for (int r = 1; r <= PC_NumDetailRows; ++r) {
      if (IsPCHeaderRow(r)) {
        sheet.SetRowText(b + r, PCDetailRowLabel(r));
        sheet.LockCellsWithColor(b + r, 1, b + r, cols, true);
      } else {
        sheet.SetRowText(b + r, PCDetailRowLabel(r), 15, 0);
      }
      for (int k = 1; k <= m; ++k)
        sheet.GBSetNumberRC(b + r, k, values(r, p, years[static_cast<size_t>(k - 1)]));
    }
    // The program's total: the nine categories' subtotals added up.
    const int total = b + PC_NumDetailRows + 1;
    sheet.SetRowText(total, GetStr(1526));
    sheet.LockCellsWithColor(total, 1, total, cols, true);
    for (int k = 1; k <= m; ++k) {
      double sum = 0;
      for (int r = 1; r <= PC_NumDetailRows; ++r)
        if (IsPCHeaderRow(r)) sum += values(r, p, years[static_cast<size_t>(k - 1)]);
      sheet.GBSetNumberRC(total, k, sum);
    }
  }
  sheet.SetTableDefaults();
  sheet.SetGBColWidth(0, sheet.Sheet->ColWidth(0) + PC_LabelRoom);
  sheet.GB_AdjustSheetSize();
}

void PCDrawDisplay(GB_TADVGrid& sheet, int indID, int currProj) {
  PC_TDisplayValues values = MakePCDisplayValues();
  GetPCDetailCostingTable(indID, 1, PCCountProjections(), GetOQProgramArea(currProj), values);
  PCBuildDisplayTable(sheet, values);
}

std::string PCInputsNote(int indID, int currProj) {
  const int area = GetOQProgramArea(currProj);
  PC_TDisplayValues values = MakePCDisplayValues();
  GetPCDetailCostingTable(indID, 1, PCCountProjections(), area, values);
  std::vector<GB_TProjectionGaps> gaps;
  for (int p = 1; p <= PCCountProjections(); ++p) {
    bool any = false;
    for (int r = 1; r <= PC_DisplayRows && !any; ++r)
      for (int t = 1; t <= PC_MaxYears && !any; ++t) any = values(r, p, t) != 0;
    if (!any)
      gaps.push_back(
          {GetGBPrjName(p), {{GetStr(5205) + " " + GetOQProgramAreaName(area), GBEditPath({3008})}}});
  }
  return GBInputGapNote(gaps);
}

std::vector<std::string> PCPrintDescription() {
  return GBPrintDescription(PCCountProjections());
}
