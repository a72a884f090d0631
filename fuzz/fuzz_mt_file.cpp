// Fuzz target of the PMTCT data file reader ReadMTDataFile (its seeds are saved .MT files). Each input is
// read into a fresh data object of projection 1, as the module does, inside shared years 1950-2050, so that
// a file of later years lands further into the arrays and one outside them is refused. A file it cannot
// take is refused with a message (the presenter answers it); nothing may escape. A file that is read is then
// saved and must read back.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/file/mt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpPMTCT(), true);
  (void)ready;
  const auto fresh = [] { CreateMTData(1, 1950, 2050, ""); };
  const auto read = [](const std::string& path) { return ReadMTDataFile(1, path); };
  fresh();
  if (!read(fuzz::Environment::Get().WriteDocument("Fuzz.MT", data, size)))
    fuzz::ExpectReadBack(
        "FuzzSaved.MT", [](const std::string& path) { WriteMTDataFile(1, path); }, fresh, read);
  FreeMTData(1);
  return 0;
}
