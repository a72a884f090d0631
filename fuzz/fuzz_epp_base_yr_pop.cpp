// Fuzz target of ReadQMEPPBaseYrPop, the reader of the epidemic estimation package's output file: the
// base-year populations of projection 1 are read from the input. A file it cannot take is refused with
// its message (answer false); nothing may escape but plat::EError.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpDemography(), true);
  (void)ready;
  if (!QMDataExists(1)) fuzz::FreshDemographySlot();
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.csv", data, size);
  try {
    ReadQMEPPBaseYrPop(1, path);
  } catch (const plat::EError&) {
  }
  return 0;
}
