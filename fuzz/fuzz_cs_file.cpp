// Fuzz target of the child-survival data file reader ReadCSDataFile: each input is read into projection
// 1's data object (made once; the reader overwrites what the file holds). A file it cannot take is refused
// (with a message); nothing may escape.

#include "fuzz/fuzz_interventions.h"
#include "modules/childsurvival/files/cs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpInterventionTables(), CreateCSData(1, 2000, 2030, "Fuzz.CS"), true);
  (void)ready;
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.CS", data, size);
  ReadCSDataFile(1, path);
  return 0;
}
