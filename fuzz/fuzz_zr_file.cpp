// Fuzz target of the AIDS-impact data file reader ReadZRDataFile (its seeds are saved .OKU files). Each
// input is read into a fresh data object of projection 1, as the module does, with no shared years set so
// that any span of years up to the arrays' 101 is tried. A file it cannot take is refused with a message
// (the presenter answers it); nothing may escape. A file that is read is then saved and read back: nothing
// the writer writes may be refused by the reader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/file/zr_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::Environment::Get(), InitZRDataSlots(), true);
  (void)ready;
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.OKU", data, size);
  CreateZRData(1, 2000, 2004, "");
  if (!ReadZRDataFile(1, path)) {
    const std::string saved = fuzz::Environment::Get().DocumentsDir() + "FuzzSaved.OKU";
    WriteZRDataFile(1, saved);
    CreateZRData(1, 2000, 2004, "");
    if (ReadZRDataFile(1, saved)) {
      std::fprintf(stderr, "a saved AIDS-impact data file is refused\n");
      std::abort();
    }
  }
  FreeZRData(1);
  return 0;
}
