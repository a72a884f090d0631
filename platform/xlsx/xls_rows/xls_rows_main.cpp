// halvorin_xls_rows <workbook.xls> <sheet> <columns> <max rows>: the texts of the first <columns> columns
// of the sheet's rows, read by libfreexl, written to standard output for plat::ReadXlsSheetRows.
//
// The library reads a binary format from outside in a language without bounds checks; it runs here, in a
// process of its own, so that a workbook made to break it can end nothing but this process: the program
// that asked only sees the workbook refused.
//
// Output: "HXR1\n", then one line per row: each field as its length in decimal, ":", its bytes; then "\n".
// Then "END\n". Exit status 0 when the sheet was read, 2 when the file is no workbook this library reads
// or has no such sheet, 3 on wrong arguments.

#include <freexl.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/number_text.h"

namespace {

std::string CellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return plat::FormatShortest(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? cell.value.text_value : "";
    default:
      return "";
  }
}

bool Number(std::string_view text, unsigned long& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

int Read(const char* file, const std::string& sheet, unsigned long columns, unsigned long maxRows) {
  const void* handle = nullptr;
  if (freexl_open(file, &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    return 2;
  }
  std::string out = "HXR1\n";
  int status = 2;
  unsigned int sheets = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK)
    for (unsigned short i = 0; i < sheets && status == 2; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK || !name || sheet != name) continue;
      unsigned int rows = 0;
      unsigned short cols = 0;
      if (freexl_select_active_worksheet(handle, i) != FREEXL_OK ||
          freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        break;
      status = 0;
      for (unsigned int r = 0; r < rows && r < maxRows && status == 0; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
          std::string text;
          if (c < cols) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
              status = 2;
              break;
            }
            text = CellText(cell);
          }
          out += std::to_string(text.size()) + ":" + text;
        }
        out += "\n";
      }
    }
  freexl_close(handle);
  if (status != 0) return status;
  out += "END\n";
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long columns = 0, maxRows = 0;
  if (argc != 5 || !Number(argv[3], columns) || !Number(argv[4], maxRows) || columns < 1 || columns > 256)
    return 3;
  return Read(argv[1], argv[2], columns, maxRows);
}
