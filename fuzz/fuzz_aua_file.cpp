// Fuzz target of the aggregate uncertainty's list file reader ReadAUAFile. A file it cannot take is refused
// with a message; nothing may escape. A list that is read is then saved and must read back.

#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/uncertainty/ua_aggregate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Environment::Get();
  std::vector<std::string> files;
  const auto read = [&files](const std::string& path) { return ReadAUAFile(path, files); };
  const bool refused = read(fuzz::Environment::Get().WriteDocument("Fuzz.AUA", data, size));
  fuzz::Tell(refused ? "refused" : "read");
  if (!refused) {
    const std::vector<std::string> listed = files;
    fuzz::ExpectReadBack(
        "FuzzSaved.AUA", [&listed](const std::string& path) { WriteAUAFile(path, listed); },
        [&files] { files.clear(); }, read);
  }
  return 0;
}
