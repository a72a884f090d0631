// Fuzz target of the reading of older .xls workbooks (plat::ReadXlsSheetRows): the library that reads them
// runs in the reader program, so whatever a workbook does to it, the import sees a refusal or rows, never
// a crash of its own. Also the prevalence-workbook import on what was read.

#include "fuzz/fuzz_support.h"
#include "modules/demography/sheets/qm_epp_import.h"
#include "platform/xlsx/sheet_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    plat::SetXlsRowsProgram(std::string(HALVORIN_PROGRAM_FOLDER) + "/halvorin_xls_rows");
    return true;
  }();
  (void)once;
  const std::string path = fuzz::Environment::Get().WriteDocument("fuzz.xls", data, size);
  QM_TWorkbookRows rows;
  ReadQMWorkbookRows(path, rows);
  return 0;
}
