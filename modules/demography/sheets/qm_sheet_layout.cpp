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
  return std::to_string(GetQMFirstYear(p) + t - 1);
}

void QMSetAgeRows(GB_TADVGrid& sheet, int firstRow, int firstGroup, int lastGroup) {
  for (int g = firstGroup; g <= lastGroup; ++g) sheet.SetRowText(firstRow + g - firstGroup, QMAgeLabel(g));
}

std::string QMAgeLabel(int g) {
  return QMAgeGroupLabels[g];
}

bool QMAskOverride(const std::string& Text) {
  return GBMessageDlg(Text, GetStr(475), GB_mkYesNo) == GB_mrNo;
}

void QMInform(const std::string& Text) {
  GBMessageDlg(Text, GetStr(475), GB_mkOk);
}
