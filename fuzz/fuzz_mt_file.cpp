// Fuzz target of the PMTCT data file reader ReadMTDataFile (its seeds are saved .MT files). Each input is
// read into a fresh data object of projection 1, as the module does, inside shared years 1950-2050, so that
// a file of later years lands further into the arrays and one outside them is refused. A file it cannot
// take is refused with a message (the presenter answers it); nothing may escape. A file that is read is then
// saved and read back: nothing the writer writes may be refused by the reader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/settings.h"
#include "fuzz/fuzz_support.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/file/mt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpPMTCT(), true);
  (void)ready;
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.MT", data, size);
  CreateMTData(1, 1950, 2050, "");
  if (!ReadMTDataFile(1, path)) {
    const std::string saved = fuzz::Environment::Get().DocumentsDir() + "FuzzSaved.MT";
    WriteMTDataFile(1, saved);
    CreateMTData(1, 1950, 2050, "");
    if (ReadMTDataFile(1, saved)) {
      std::fprintf(stderr, "a saved PMTCT data file is refused\n");
      std::abort();
    }
  }
  FreeMTData(1);
  return 0;
}
