// Fuzz target of the bottleneck-analysis data file reader (ReadBADataFile), reached as opening a projection
// reaches it: the module's handler reads each input into projection 1 (code 3), beside the health-system core
// and the intervention list of a new projection. A file it cannot take is refused with a message; nothing may
// escape. A file that is read is then saved and must read back.

#include "framework/gb_types.h"
#include "fuzz/fuzz_modules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpProjection({GB_ModBottleneck});
  fuzz::ReadThroughModule(GB_ModBottleneck, ".BA", data, size);
  return 0;
}
