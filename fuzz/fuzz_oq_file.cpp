// Fuzz target of the health-system core's data file reader (ReadOQDataFile), reached as opening a projection
// reaches it: the module's handler reads each input into projection 1 (code 3), beside the demography of a
// new projection. A file it cannot take is refused with a message; nothing may escape. A file that is read is
// then saved and must read back.

#include "framework/gb_types.h"
#include "fuzz/fuzz_modules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpProjection({GB_ModHealthSystemCore});
  fuzz::ReadThroughModule(GB_ModHealthSystemCore, ".OQ", data, size);
  return 0;
}
