// Fuzz target of the intervention-costing ingredient file reader (ReadICDataFile, the ".ICI" kind), reached
// as opening a projection reaches it: the module's handler reads the data file the module saved (code 3),
// and with it each input as the ingredient file beside it. A file it cannot take is refused with a message;
// nothing may escape. A file that is read is then saved (both files) and must read back.

#include "framework/gb_types.h"
#include "fuzz/fuzz_modules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpInterventionCostingFiles();
  fuzz::ReadThroughModule(GB_ModInterventionCosting, ".ICI", data, size, ".IC");
  return 0;
}
