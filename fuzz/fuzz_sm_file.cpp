// Fuzz target of the safe-motherhood data file reader (ReadSMDataFile), reached as opening a projection
// reaches it: the module's handler reads each input into projection 1 (code 3). A file it cannot take is
// refused with a message; nothing may escape. A file that is read is then saved and must read back.

#include "framework/gb_types.h"
#include "fuzz/fuzz_modules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpProjection({GB_ModSafeMotherhood});
  fuzz::ReadThroughModule(GB_ModSafeMotherhood, ".SM", data, size);
  return 0;
}
