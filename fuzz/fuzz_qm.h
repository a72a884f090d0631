#pragma once
// The body of the demography data file targets: writes the input to a .QM file in the documents folder
// and reads it into a fresh data object of projection 1.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "modules/demography/files/qm_file.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

namespace fuzz {

inline void ReadQMInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpDemography(), true);
  (void)ready;
  FreshDemographySlot();
  const std::string path = Environment::Get().WriteDocument("Fuzz.QM", data, size);
  try {
    plat::TextReader f(path);
    ReadQMDataFile(f, path, 1);
  } catch (const plat::EError&) {
  }
}

}  // namespace fuzz
