/*
 * Loads a two-column table from the program folder into a selection grid and reads back the value
 * of the row the user stands on. The list asked for decides the file, the value title and the
 * number of decimals. The grid grows by a row with each entry, and its widths and size are set
 * once the last entry is in.
 */
#include "modules/demography/sheets/qm_pick_lists.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "grid/adv_grid.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

std::string QMPickListFile(QM_TPickList List) {
  const char* name =
      List == QM_TPickList::FertilityAdjustment ? "QM\\FertilityAdjustments.csv" : "qm\\BreastFeedingDur.csv";
  return plat::ResolvePath(GetAppPath() + name);
}

void FillQMPickList(GB_TADVGrid& Sheet, QM_TPickList List) {
  const bool fert = List == QM_TPickList::FertilityAdjustment;
  Sheet.SetMaxCol(1);
  Sheet.SetMaxRow(1);
  Sheet.SetColText(0, GetStr(511));
  Sheet.SetColText(1, GetStr(fert ? 1904 : 1851));
  Sheet.SetWordWrappedRows(0, 3);
  Sheet.SetMinMaxLRDecValues(0, 100, 3, fert ? 2 : 1, 0, 1);
  plat::TextReader f(QMPickListFile(List));
  f.ReadLine();  // the header
  int n = 0;
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    // Blank lines are passed over before n is raised, so the entries stay in consecutive rows.
    if (TrimShortStr(line).empty()) continue;
    ++n;
    int code = 0;
    Sheet.GBSetTextRC(n, 0, GetDelimitedField(line, ',', 1));
    Sheet.GBSetNumberRC(n, 1, static_cast<double>(GetDelimitedNumber(line, ",", 2, code)));
    Sheet.SetMaxRow(n);
  }
  Sheet.AdjustColWidthsByDataFormat();
  // The names stay on one line, with a margin for the highlighted row's drawing.
  Sheet.Sheet->SetCellWrap(1, 0, n, 1, false);
  Sheet.Sheet->AutoSizeCol(0, 12);
  Sheet.GB_AdjustSheetSize();
}

double QMPickListValue(const GB_TADVGrid& Sheet) {
  return Sheet.GBReturnNumberRC(Sheet.Sheet->Row(), 1);
}
