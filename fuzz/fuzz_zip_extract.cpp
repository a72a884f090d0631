// Fuzz target of the extraction of archives (plat::ExtractZipSafely), as the projection import, the trend
// files and the help files use it: an archive is extracted whole into its folder or refused with nothing
// left there; nothing may escape but a plat::EError.

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"
#include "platform/core/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Environment& env = fuzz::Environment::Get();
  const std::string path = env.WriteDocument("fuzz.zip", data, size);
  const std::string folder = env.DocumentsDir() + "unpacked";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  try {
    const plat::ZipReader reader(path);
    const plat::ZipExtractResult r =
        plat::ExtractZipSafely(reader, folder, {}, [](uint64_t, uint64_t) { return false; });
    // A refusal leaves nothing behind.
    if (r.Refused && std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec))
      __builtin_trap();
  } catch (const plat::EError&) {
  }
  std::filesystem::remove_all(folder, ec);
  return 0;
}
