// Fuzz target of the HIV-vaccine data file reader ReadHVDataFile. Each input is read into a fresh data
// object of projection 1, as the module does; a file it cannot take is refused or raises a plat::EError,
// nothing else may escape. A file that is read is then saved and must read back.

#include "fuzz/fuzz_support.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/file/hv_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto fresh = [] { CreateHVData(1, 2000, 2010, ""); };
  const auto read = [](const std::string& path) { return ReadHVDataFile(1, path); };
  const std::string path = fuzz::Environment::Get().WriteDocument("fuzz.HV", data, size);
  fresh();
  bool refused = true;
  try {
    refused = read(path);
  } catch (const plat::EError&) {
  }
  if (!refused)
    fuzz::ExpectReadBack(
        "FuzzSaved.HV", [](const std::string& saved) { WriteHVDataFile(1, saved); }, fresh, read);
  FreeHVData(1);
  return 0;
}
