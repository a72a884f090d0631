// Fuzz target of the family-planning data file reader ReadVKDataFile (its seeds are saved .VK4 files). Each
// input is read into a fresh data object of projection 1, as the module's code 3 does, with no shared years
// set so that any span of years up to the arrays' 101 is tried. A file it cannot take is refused with a
// message (the presenter answers it); nothing may escape the reader. A file that is read is then saved and
// must read back (in a fuzz run, a sample of them: fuzz::ReadBackThis).

#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/file/vk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Environment::Get().WriteDocument("Fuzz.VK4", data, size);
  // A new object allocates and fills megabytes: one is made once and copied over slot 1's object, whose
  // arrays are reused.
  static const std::unique_ptr<TVKData> pristine = [&] {
    uint16_t status = 0;
    return std::make_unique<TVKData>(status, 2000, 2004, path);
  }();
  const auto fresh = [] {
    if (!VKDataPresent(1) && !CreateVKData(1, 2000, 2004, pristine->FileName)) std::abort();
    VKData(1) = *pristine;
  };
  const auto read = [](const std::string& file) { return ReadVKDataFile(1, file); };
  fresh();
  if (!read(path) && fuzz::ReadBackThis(data, size))
    fuzz::ExpectReadBack(
        "FuzzSaved.VK4", [](const std::string& saved) { WriteVKDataFile(1, saved); }, fresh, read);
  return 0;
}
