// Fuzz target of ReadXWDataFile, the population-impact data file, read with the small dictionary of
// fuzz::SetUpPopulationImpact and no shared years. A file it cannot take is refused with its message
// (answer true); nothing may escape. A file that is read is then saved and must read back.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/file/xw_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpPopulationImpact(), true);
  (void)ready;
  const auto fresh = [] { CreateXWData(1, 0, 0, ""); };
  const auto read = [](const std::string& path) { return ReadXWDataFile(1, path); };
  fresh();
  if (!read(fuzz::Environment::Get().WriteDocument("Fuzz.XWD", data, size)))
    fuzz::ExpectReadBack(
        "FuzzSaved.XWD", [](const std::string& path) { WriteXWDataFile(1, path); }, fresh, read);
  return 0;
}
