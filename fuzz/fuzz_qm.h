#pragma once
// The body of the demography data file targets: reads the input, kept in memory, into a fresh data object of
// projection 1 as the module does (the data file's name is one in the documents folder, where no companion
// lies). A file that is read whole is then saved and read back (in a fuzz run, a sample of them:
// ReadBackThis): nothing the writer writes may be refused by the reader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "modules/demography/files/qm_file.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

namespace fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

inline void SaveAndReadBack() {
  const std::string saved = Environment::Get().DocumentsDir() + "FuzzSaved.QM";
  try {
    plat::TextWriter f(saved);
    WriteQMDataFile(f, saved, 1);
  } catch (const QM_ENonFiniteValue&) {
    return;  // a value the read made (a sum) that no file can hold: refused before anything is written
  }
  FreshDemographySlot();
  plat::TextReader back(saved);
  const uint8_t code = ReadQMDataFile(back, saved, 1);
  if (code != QM_ReadOK) Fail("a saved data file is refused with code " + std::to_string(code));
}

inline void ReadQMInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpDemography(), true);
  (void)ready;
  FreshDemographySlot();
  const std::string path = Environment::Get().DocumentsDir() + "Fuzz.QM";
  uint8_t code = QM_ReadRefused;
  try {
    plat::TextReader f =
        plat::TextReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), path);
    code = ReadQMDataFile(f, path, 1);
  } catch (const plat::EError&) {
    return;
  }
  if (code == QM_ReadOK && ReadBackThis(data, size)) SaveAndReadBack();
}

}  // namespace fuzz
