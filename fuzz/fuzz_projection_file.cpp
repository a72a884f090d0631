// Fuzz target of ReadProjectionFile with every module answered by its stub handler (the module table's
// stand-in for a module: it reads and creates nothing and answers 0). Inputs of odd length are read with a
// projection already open, so that both the first projection and the check against projection 1's modules
// are driven. The reader answers false (after its message) for a file it cannot take; nothing may escape.

#include <cstddef>
#include <cstdint>

#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "fuzz/fuzz_support.h"
#include "modules/module_table.h"

namespace {

void InstallStubs() {
  for (int id = 1; id <= GB_MaxModules; ++id)
    if (IsGBModuleId(id)) SetModuleHandler(id, MakeStubModuleHandler(id));
  // The demography of a projection read here covers 1970-2020.
  SetSharedYearsSource([](int, int& first, int& last) {
    first = 1970;
    last = 2020;
    return true;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::Environment::Get(), InstallStubs(), true);
  (void)ready;
  fuzz::Environment& env = fuzz::Environment::Get();
  CloseAllProjections();
  if (size % 2 == 1) {
    env.WriteDocument(
        "First.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nFirst\r\n1 First.QM\r\n4 First.AIM\r\n");
    ReadProjectionFile(env.DocumentsDir() + "First.PJN");
  }
  ReadProjectionFile(env.WriteDocument("Fuzz.PJN", data, size));
  CloseAllProjections();
  return 0;
}
