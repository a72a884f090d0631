// Fuzz target of ReadQMPopFile, the population companion of the demography data file: the input's first
// byte gives the projection's year-index count (0..101), the rest is the companion file. A file too short
// for the projection raises plat::EInOutError; nothing else may escape.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_companion.h"
#include "platform/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::SetUpDemography(), true);
  (void)ready;
  if (size == 0) return 0;
  if (!QMDataExists(1)) fuzz::FreshDemographySlot();
  SetQMFinalIndex(1, data[0] % (QM_MaxYearIdx + 1));
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.QMP", data + 1, size - 1);
  try {
    ReadQMPopFile(1, path);
  } catch (const plat::EError&) {
  }
  return 0;
}
