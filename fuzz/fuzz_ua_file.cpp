// Fuzz target of the uncertainty analysis's settings file reader ReadUADataFile: each input is read as a
// ".UA" into a new data object of slot 1, with the ".UAC" of values that the tool's writer saved beside it
// (three iterations over 2000-2005). A file it cannot take is refused with a message; nothing may escape. A
// file that is read is then saved (both files) and must read back.

#include "fuzz/fuzz_support.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::Environment::Get();
    InitUAIndicatorTable();
    // Fuzz.UA and, beside it, Fuzz.UAC, which every input keeps.
    fuzz::FillUAData();
    WriteUADataFile(1, fuzz::Environment::Get().DocumentsDir() + "Fuzz.UA");
    return true;
  }();
  (void)ready;
  const auto fresh = [] { CreateUAData(1, 2000, 2005, ""); };
  const auto read = [](const std::string& path) { return ReadUADataFile(1, path); };
  fresh();
  const bool refused = read(fuzz::Environment::Get().WriteDocument("Fuzz.UA", data, size));
  fuzz::Tell(refused ? "refused" : "read");
  if (!refused && fuzz::ReadBackThis(data, size))
    fuzz::ExpectReadBack(
        "FuzzSaved.UA", [](const std::string& path) { WriteUADataFile(1, path); }, fresh, read);
  return 0;
}
