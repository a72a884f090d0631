// Fuzz target of the demography data file reader ReadQMDataFile, older untagged layout: the same reader
// as fuzz_qm_file, seeded with untagged files, so that the fuzzer starts from inside that reader.

#include "fuzz/fuzz_qm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadQMInput(data, size);
  return 0;
}
