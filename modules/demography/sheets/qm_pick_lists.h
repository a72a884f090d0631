#pragma once
// The two pick lists the HIV/AIDS input sheets open: fertility adjustments of HIV-positive women and median
// durations of breastfeeding, each a table shipped in the demography data folder ("FertilityAdjustments.csv",
// "BreastFeedingDur.csv": a header line, then one entry a line, its name in field 1 and its value in
// field 2). The dialogs show them in a selection-list sheet and answer the value of the row chosen.

#include <string>

class GB_TADVGrid;

enum class QM_TPickList { FertilityAdjustment, BreastfeedingDuration };

// The table file of a list in the program folder.
std::string QMPickListFile(QM_TPickList List);

// Fills a selection-list sheet (made with CreateTable) from the list's table: column 0 the names (title text
// 511), column 1 the values (title text 1904 or 1851, limits 0..100 with 2 or 1 decimals), the title row
// word-wrapped, the sheet sized to its contents. A table that cannot be read throws plat::EInOutError,
// leaving the rows read before.
void FillQMPickList(GB_TADVGrid& Sheet, QM_TPickList List);

// The value of the sheet's active row.
double QMPickListValue(const GB_TADVGrid& Sheet);
