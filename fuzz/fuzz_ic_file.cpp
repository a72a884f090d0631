// Fuzz target of the intervention-costing data file reader (ReadICDataFile, the ".IC" kind), reached as
// opening a projection reaches it: the module's handler reads each input into projection 1 (code 3), with
// the ingredient file the module saved beside it. A file it cannot take is refused with a message; nothing
// may escape. A file that is read is then saved (both files) and must read back.

#include "framework/gb_types.h"
#include "fuzz/fuzz_modules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpInterventionCostingFiles();
  fuzz::ReadThroughModule(GB_ModInterventionCosting, ".IC", data, size);
  return 0;
}
