// Fuzz target of the extract tool's list file reader ReadEXDataFile: each input is read into a new settings
// object of the tool. A file it cannot take is refused with a message; nothing may escape. A file that is
// read is then saved and must read back.

#include "fuzz/fuzz_support.h"
#include "tools/extract/ex_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Environment::Get();
  const auto fresh = [] { CreateEXData(""); };
  const auto read = [](const std::string& path) { return ReadEXDataFile(path); };
  fresh();
  const bool refused = read(fuzz::Environment::Get().WriteDocument("Fuzz.EX", data, size));
  fuzz::Tell(refused ? "refused" : "read");
  if (!refused)
    fuzz::ExpectReadBack(
        "FuzzSaved.EX", [](const std::string& path) { WriteEXDataFile(path); }, fresh, read);
  FreeEXData();
  return 0;
}
