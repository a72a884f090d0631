// Fuzz target of the AIDS-impact data file reader ReadZRDataFile (its seeds are saved .OKU files). Each
// input is read into a fresh data object of projection 1, as the module does, with no shared years set so
// that any span of years up to the arrays' 101 is tried. A file it cannot take is refused with a message
// (the presenter answers it); nothing may escape. A file that is read is then saved and must read back.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/file/zr_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::Environment::Get(), InitZRDataSlots(), true);
  (void)ready;
  const auto fresh = [] { CreateZRData(1, 2000, 2004, ""); };
  const auto read = [](const std::string& path) { return ReadZRDataFile(1, path); };
  fresh();
  if (!read(fuzz::Environment::Get().WriteDocument("Fuzz.OKU", data, size)))
    fuzz::ExpectReadBack(
        "FuzzSaved.OKU", [](const std::string& path) { WriteZRDataFile(1, path); }, fresh, read);
  FreeZRData(1);
  return 0;
}
