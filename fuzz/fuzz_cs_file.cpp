// Fuzz target of the child-survival data file reader ReadCSDataFile: each input is read into a fresh data
// object of projection 1 (a copy of a new one), as opening a projection does. A file it cannot take is
// refused (with a message); nothing may escape. A file that is read is then saved and must read back
// (in a fuzz run, a sample of them: fuzz::ReadBackThis).

#include "fuzz/fuzz_interventions.h"
#include "modules/childsurvival/files/cs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A new object reads the shipped tables (tens of milliseconds): each input starts from a copy of one.
  static const TCSData pristine = (fuzz::SetUpInterventionTables(), TCSData(2000, 2030, "Fuzz.CS"));
  static const bool ready = CreateCSData(1, 2000, 2030, "Fuzz.CS");
  (void)ready;
  const auto fresh = [] { CSData(1) = pristine; };
  const auto read = [](const std::string& path) { return ReadCSDataFile(1, path); };
  fresh();
  if (!read(fuzz::Environment::Get().WriteDocument("Fuzz.CS", data, size)) && fuzz::ReadBackThis(data, size))
    fuzz::ExpectReadBack(
        "FuzzSaved.CS", [](const std::string& path) { WriteCSDataFile(1, path); }, fresh, read);
  return 0;
}
