// Fuzz target of the HIV-vaccine data file reader ReadHVDataFile. Each input is read into a fresh data
// object of projection 1, as the module does; a file it cannot take is refused or raises a plat::EError,
// nothing else may escape.

#include "fuzz/fuzz_support.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/file/hv_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Environment::Get().WriteDocument("fuzz.HV", data, size);
  CreateHVData(1, 2000, 2010, "");
  try {
    ReadHVDataFile(1, path);
  } catch (const plat::EError&) {
  }
  FreeHVData(1);
  return 0;
}
