#include "modules/safemotherhood/sheets/sm_mbp_import.h"

#include <freexl.h>

#include <algorithm>
#include <exception>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/xlsx/xlsx_sheet.h"

namespace {

// Reads an .xls sheet through FreeXL.
SM_TWorkbookSheet ReadXlsSheet(const std::string& path, const std::string& sheet) {
  const void* handle = nullptr;
  if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
    if (handle) freexl_close(handle);
    throw plat::EInOutError(path + ": not an Excel workbook that can be read");
  }
  struct TClose {
    const void* h;
    ~TClose() { freexl_close(h); }
  } close{handle};
  unsigned int count = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
  for (unsigned short i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK || !name || sheet != name) continue;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, i) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
      break;
    SM_TWorkbookSheet result;
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
          throw plat::EInOutError(path + ": a cell of sheet '" + sheet + "' cannot be read");
        const int row = static_cast<int>(r) + 1, col = c + 1;
        switch (cell.type) {
          case FREEXL_CELL_INT:
            result.Put(row, col, {}, true, cell.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            result.Put(row, col, {}, true, cell.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            result.Put(row, col, cell.value.text_value ? cell.value.text_value : "", false, 0);
            break;
          default:
            break;
        }
      }
    return result;
  }
  throw plat::EInOutError(path + ": the workbook has no sheet named '" + sheet + "'");
}

// The cells of one workbook, in the import's reading order, into entries o+1.. of projection p's array.
// Progress: the current workbook's points, then the ideal one's (0: none there).
void ReadWorkbook(int p, const std::string& path, int o) {
  const bool ideal = o > 0;
  auto progress = [&](int current, int idealValue) {
    if (const int v = ideal ? idealValue : current) SetStatusBarProgress(v);
  };
  int entry = o;
  auto block = [&](const SM_TWorkbookSheet& s, int first, int count, int field) {
    for (int r = first; r < first + count; ++r)
      SetSMMBPData(p, ++entry, static_cast<float>(s.Number(r, field)));
  };
  progress(5, 0);
  const SM_TWorkbookSheet summary = ReadSMWorkbookSheet(path, "Summary");
  progress(15, 80);
  block(summary, 57, 19, 9);
  progress(20, 90);
  block(summary, 111, 19, 9);
  const SM_TWorkbookSheet hospital = ReadSMWorkbookSheet(path, "Hospital");
  progress(30, 95);
  block(hospital, 29, 19, 8);
  const SM_TWorkbookSheet centre = ReadSMWorkbookSheet(path, "Health Centre");
  progress(40, 100);
  block(centre, 29, 18, 8);
}

}  // namespace

void SM_TWorkbookSheet::Put(int row, int col, std::string text, bool isNumber, double number) {
  if (!isNumber && text.empty()) return;  // an empty cell widens no range
  top_ = cells_.empty() ? row : std::min(top_, row);
  left_ = cells_.empty() ? col : std::min(left_, col);
  cells_[{row, col}] = TCell{std::move(text), isNumber, number};
}

double SM_TWorkbookSheet::Number(int record, int field) const {
  const auto it = cells_.find({top_ + record, left_ + field - 1});
  if (it != cells_.end()) {
    if (it->second.isNumber) return it->second.number;
    if (const auto v = plat::TryParseDouble(it->second.text)) return *v;
  }
  throw plat::EConvertError("record " + std::to_string(record) + ", field " + std::to_string(field) +
                            " holds no number");
}

SM_TWorkbookSheet ReadSMWorkbookSheet(const std::string& path, const std::string& sheet) {
  if (plat::IsLegacyXlsFile(path)) return ReadXlsSheet(path, sheet);
  SM_TWorkbookSheet result;
  for (const plat::XlsxCell& c : plat::ReadXlsxSheetCells(path, sheet))
    result.Put(c.row, c.col, c.text, c.isNumber, c.number);
  return result;
}

void ImportSMMBPWorkbooks(int p, const std::string& CurrFile, const std::string& IdealFile) {
  struct TWorkbook {
    const std::string& path;
    int offset, message;
  };
  for (const TWorkbook& w : {TWorkbook{CurrFile, 0, 1287}, TWorkbook{IdealFile, 75, 1288}}) {
    if (w.offset > 0) SetStatusBarProgress(60);
    try {
      ReadWorkbook(p, w.path, w.offset);
    } catch (const std::exception&) {
      GBMessageDlg(GetStr(w.message), GetStr(1508), GB_mkOk);
    }
  }
  SetStatusBarProgress(0);
}
