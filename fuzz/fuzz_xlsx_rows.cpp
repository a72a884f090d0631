// Fuzz target of our own .xlsx sheet reader (plat::ReadXlsxSheetRows): a workbook it cannot take is
// refused; no part, however it is sized or nested, may make it crash, hang or take memory out of
// proportion.

#include "fuzz/fuzz_support.h"
#include "platform/xlsx/sheet_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Environment::Get().WriteDocument("fuzz.xlsx", data, size);
  plat::SheetRows rows;
  if (plat::ReadXlsxSheetRows(path, "Halvorin data", 2, 1000, rows))
    for (const auto& row : rows)
      if (row.size() != 2) __builtin_trap();
  return 0;
}
