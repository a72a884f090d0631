#pragma once
// Writing into one sheet of an existing Office Open XML workbook (.xlsx), as a program does that keeps a
// sheet of someone else's workbook filled: the sheet's cells are replaced, everything else in the archive
// (the other sheets, styles, shared strings, formulas, pictures) stays byte for byte as it was. Texts are
// written as inline strings, so the shared-string table is not touched. The workbook is rewritten in a
// temporary file beside it and renamed over it only when the whole write succeeded.
//
// Errors raise plat::EInOutError with a text naming the file and what is wrong (not a workbook, no such
// sheet, a part missing or unreadable); plat::EWriteError when the file cannot be written back.

#include <string>
#include <vector>

namespace plat {

// True when the file is a workbook of the older binary format (.xls: a compound document), which this
// writer cannot change.
bool IsLegacyXlsFile(const std::string& path);

// The names of the workbook's sheets, in the workbook's order.
std::vector<std::string> ReadXlsxSheetNames(const std::string& path);

// One cell: row and column from 1 (column 1 is "A"). A number is written as a numeric cell, anything else
// as text.
struct XlsxCell {
  int row = 0;
  int col = 0;
  bool isNumber = false;
  double number = 0;
  std::string text;
};

// "A", "B", ..., "Z", "AA", ... for column 1, 2, ...
std::string XlsxColumnName(int col);

// The cells of the sheet named `sheet` (exact, case-sensitive) that hold a value, in the sheet's order: a
// numeric cell as a number, a text (shared, inline or a formula's text result) or a boolean as text; a
// formula gives its cached result.
std::vector<XlsxCell> ReadXlsxSheetCells(const std::string& path, const std::string& sheet);

// Replaces every cell of the sheet named `sheet` (exact, case-sensitive) by `cells`; the sheet's other
// settings (column widths, views, margins) stay.
void ReplaceXlsxSheetCells(const std::string& path, const std::string& sheet,
                           const std::vector<XlsxCell>& cells);

}  // namespace plat
