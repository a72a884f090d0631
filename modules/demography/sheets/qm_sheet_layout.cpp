/*
 * Puts titles on year, age and sex grids, moves rows of year values between a grid and the
 * caller's functions, checks urban against total cells and sums first-year population. No state is
 * kept between calls: the grid or projection passed in holds it. The row copiers take their width
 * from the grid, so its column count has to be set before they run.
 */
#include "modules/demography/sheets/qm_sheet_layout.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "grid/adv_grid.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/qm_module.h"

void QMSetYearColumns(GB_TADVGrid& sheet, int p) {
  const int n = GetQMFinalIndex(p);
  sheet.SetMaxCol(n);
  for (int t = 1; t <= n; ++t) sheet.SetColText(t, QMYearText(p, t));
}

std::string QMYearText(int p, int t) {
  // Index 1 is the first year itself, hence the - 1: first year 2000 with t = 11 gives 2010.
  return std::to_string(GetQMFirstYear(p) + t - 1);
}

void QMSetAgeRows(GB_TADVGrid& sheet, int firstRow, int firstGroup, int lastGroup) {
  // Groups 4..6 from row 1 land in rows 1, 2 and 3; a lastGroup below firstGroup titles nothing.
  for (int g = firstGroup; g <= lastGroup; ++g) sheet.SetRowText(firstRow + g - firstGroup, QMAgeLabel(g));
}

std::string QMAgeLabel(int g) {
  return QMAgeGroupLabels[g];
}

void QMSetSexColumns(GB_TADVGrid& sheet, bool urban) {
  sheet.SetTopLeftText(GetStr(192));
  sheet.SetMaxCol(urban ? 4 : 2);
  sheet.SetColText(1, GetStr(313));
  sheet.SetColText(2, GetStr(314));
  if (urban) {
    sheet.SetColText(3, GetStr(190));
    sheet.SetColText(4, GetStr(191));
  }
}

void QMReadYearRow(GB_TADVGrid& sheet, int r, const std::function<double(int t)>& get) {
  for (int t = 1; t <= sheet.GetMaxCol(); ++t) sheet.GBSetNumberRC(r, t, get(t));
}

void QMWriteYearRow(const GB_TADVGrid& sheet, int r, const std::function<void(int t, double v)>& set) {
  for (int t = 1; t <= sheet.GetMaxCol(); ++t) set(t, sheet.GBReturnNumberRC(r, t));
}

bool QMAskOverride(const std::string& Text) {
  return GBMessageDlg(Text, GetStr(475), GB_mkYesNo) == GB_mrNo;
}

void QMInform(const std::string& Text) {
  GBMessageDlg(Text, GetStr(475), GB_mkOk);
}

bool QMUrbanWithinTotal(GB_TADVGrid& sheet, int firstRow, int lastRow) {
  for (int r = firstRow; r <= lastRow; ++r) {
    int text = 0;
    // Column s holds a sex's total and s + 2 its urban part (1 with 3, 2 with 4); equal values
    // pass. The loop doesn't stop at men, so women's text and cursor replace theirs.
    for (int s = 1; s <= 2; ++s)
      if (sheet.GBReturnNumberRC(r, s) < sheet.GBReturnNumberRC(r, s + 2)) {
        text = s == 1 ? 497 : 498;
        sheet.GBSetActiveCell(r, s + 2);
      }
    if (text != 0) {
      QMInform(GetStr(text));
      return false;
    }
  }
  return true;
}

void QMSumFirstYearPopGroups(int p, bool urban) {
  const int lastArea = urban ? 2 : 0;
  for (int area = 0; area <= lastArea; ++area) {
    // Group 0 is accumulated in place below, so without this reset a second call would double the
    // totals.
    for (int s = 0; s <= 2; ++s) SetQMPop(p, 1, area, s, 0, 0);
    for (int g = 1; g <= 17; ++g) {
      const double male = GetQMPop(p, 1, area, 1, g);
      const double female = GetQMPop(p, 1, area, 2, g);
      SetQMPop(p, 1, area, 1, 0, GetQMPop(p, 1, area, 1, 0) + male);
      SetQMPop(p, 1, area, 2, 0, GetQMPop(p, 1, area, 2, 0) + female);
      SetQMPop(p, 1, area, 0, g, male + female);
    }
    // Must follow the group loop, since it adds the two finished sex totals.
    SetQMPop(p, 1, area, 0, 0, GetQMPop(p, 1, area, 1, 0) + GetQMPop(p, 1, area, 2, 0));
  }
}
