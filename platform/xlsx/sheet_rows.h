#pragma once
// Reading the first columns of one sheet of a workbook, for imports that take a table from a workbook:
// .xlsx through our own reader (libzip and pugixml, every size checked before it is trusted), older .xls
// through libfreexl in a process of its own (platform/xlsx/xls_rows), so that no workbook, however it was
// made, costs more than its refusal.

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// The texts of the first columns of rows 1, 2, ... (an empty text for an empty cell); a number stored as a
// number comes as its shortest text.
using SheetRows = std::vector<std::vector<std::string>>;

// The rows of the sheet named `sheet` (exact, case-sensitive) of an .xlsx workbook, up to its last row
// with a value in one of the first `columns` columns and at most `maxRows` rows. False when the file is no
// workbook that can be read, has no such sheet, or holds a part larger or more deeply nested than any
// workbook of this kind needs.
bool ReadXlsxSheetRows(const std::string& path, const std::string& sheet, int columns, size_t maxRows,
                       SheetRows& rows);

// The same for an older .xls workbook, read by the program halvorin_xls_rows of the program folder. False
// when the workbook cannot be read or has no such sheet, when that program fails in any way (a crash, more
// than a few seconds, output it does not promise) or cannot be started.
bool ReadXlsSheetRows(const std::string& path, const std::string& sheet, int columns, size_t maxRows,
                      SheetRows& rows);

// The reader program ReadXlsSheetRows runs; empty (the start) = halvorin_xls_rows in the program folder.
// Tests and fuzz targets point it at the build's program folder.
void SetXlsRowsProgram(const std::string& path);

}  // namespace plat
