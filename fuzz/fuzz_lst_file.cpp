// Fuzz target of the aggregate tool's projection list reader ReadAgListFile. A list it cannot take is refused
// with a message and leaves the list it was given as it was; nothing may escape. A list that is read is then
// saved and must read back.

#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/aggregate/ag_aggregate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Environment::Get();
  const std::vector<std::string> before{"/p/Kept.PJN"};
  std::vector<std::string> list = before;
  // The reader answers true when it read the list.
  const auto read = [&list](const std::string& path) { return !ReadAgListFile(path, list); };
  const bool refused = read(fuzz::Environment::Get().WriteDocument("Fuzz.LST", data, size));
  fuzz::Tell(refused ? "refused" : "read");
  if (refused) {
    if (list != before) std::abort();  // a refused list may not change the list it was given
    return 0;
  }
  const std::vector<std::string> listed = list;
  fuzz::ExpectReadBack(
      "FuzzSaved.LST", [&listed](const std::string& path) { WriteAgListFile(path, listed); },
      [&list] { list.clear(); }, read);
  return 0;
}
