// Fuzz target of LoadXWDct, the sector dictionary reader: the input is the dictionary file. A file it
// cannot take is refused with its message (answer false) and the dictionary loaded before stays; nothing
// may escape.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/populationimpact/data/xw_dct.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpPopulationImpact(), true);
  (void)ready;
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.DCT", data, size);
  if (!LoadXWDct(path) && !XWDctLoaded()) __builtin_trap();  // a failed load must keep the old one
  return 0;
}
