// Fuzz target of TTagIdx: loads the file as a tag index, then looks every tag up by number and by text and
// matches each tag and each line of the file as a block's first cell would be matched.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/tag_index.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Environment::Get().WriteDocument("FuzzTagIdx.csv", data, size);
  try {
    const TTagIdx tags(path);
    for (int i = 0; i <= tags.Count() + 1; ++i) {
      try {
        const std::string& tag = tags.GetTag(i);
        const int idx = tags.GetIdx(tag);
        if (idx < 1 || idx > i) std::abort();  // the first equal tag is never after this one
        int no = 0;
        FindTagIdx(i, tag, no, tags);
        FindTagIdx(-i, tag, no, tags);
        FindTagIdx(1000, " " + tag + " ", no, tags);
      } catch (const plat::ERangeError&) {
        if (i >= 1 && i <= tags.Count()) std::abort();  // a tag the index holds
      }
    }
  } catch (const plat::EError&) {
  }
  return 0;
}
