// Fuzz target of the uncertainty analysis's curve file readers GetHQNYears and ReadHQNFile, read as a run
// reads them for a projection of 2000-2002. A file they cannot take raises an error of the plat::EError
// family, which the run reports; nothing else may escape. The curve table is made once (8 MB).

#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"
#include "tools/uncertainty/ua_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TUACurves curves;
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.HQN", data, size);
  try {
    GetHQNYears(path, curves);
    ReadHQNFile(path, 2000, 3, curves);
    fuzz::Tell("read");
  } catch (const plat::EError& e) {
    fuzz::Tell("refused: " + e.Message());
  }
  return 0;
}
