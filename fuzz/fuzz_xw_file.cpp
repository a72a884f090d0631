// Fuzz target of ReadXWDataFile, the population-impact data file, read with the small dictionary of
// fuzz::SetUpPopulationImpact and no shared years. A file it cannot take is refused with its message
// (answer true); nothing may escape.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/file/xw_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpPopulationImpact(), true);
  (void)ready;
  CreateXWData(1, 0, 0, "");
  ReadXWDataFile(1, fuzz::Environment::Get().WriteDocument("Fuzz.XWD", data, size));
  return 0;
}
