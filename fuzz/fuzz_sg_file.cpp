// Fuzz target of the scenario generator's data file reader ReadSGDataFile: each input is read into a new
// settings object of the tool, as its window does. A file it cannot take is refused with a message (values
// read before stay in the object, which the window then drops); nothing may escape. A file that is read is
// then saved and must read back.

#include "fuzz/fuzz_support.h"
#include "tools/scenario/sg_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Environment::Get();
  const auto read = [](const std::string& path) { return ReadSGDataFile(path); };
  InitSGData();
  const bool refused = read(fuzz::Environment::Get().WriteDocument("Fuzz.SG", data, size));
  fuzz::Tell(refused ? "refused" : "read");
  if (!refused)
    fuzz::ExpectReadBack(
        "FuzzSaved.SG", [](const std::string& path) { WriteSGDataFile(path); }, InitSGData, read);
  FreeSGData();
  return 0;
}
