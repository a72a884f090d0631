// Fuzz target of the intervention-list data file reader ReadIVDataFile: each input is read into a fresh
// list of projection 1. A file it cannot take is refused (with a message); nothing may escape. A file that
// is read is then saved and must read back.

#include "fuzz/fuzz_interventions.h"
#include "modules/healthsystem/interventionlist/iv_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpInterventionTables(), true);
  (void)ready;
  const auto fresh = [] {
    for (int k = 1; k <= IV_NumInterventions; ++k) SetIVActive(1, k, false);
  };
  const auto read = [](const std::string& path) { return ReadIVDataFile(1, path); };
  fresh();
  if (!read(fuzz::Environment::Get().WriteDocument("Fuzz.IV", data, size)))
    fuzz::ExpectReadBack(
        "FuzzSaved.IV", [](const std::string& path) { WriteIVDataFile(1, path); }, fresh, read);
  return 0;
}
