// Fuzz target of the demography data file reader ReadQMDataFile, tagged layout (its seeds are saved .QM
// files; the untagged layout has its own target with the same body). Each input is read into a fresh data
// object of projection 1, as the module does; a file it cannot take answers a refusal code or raises a
// plat::EError, nothing else may escape.

#include "fuzz/fuzz_qm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadQMInput(data, size);
  return 0;
}
