#pragma once
// Archives written byte for byte as a test needs them, hostile ones included (names with "..", absolute
// names, symbolic links), straight through libzip.

#include <sys/stat.h>
#include <zip.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct RawZipEntry {
  std::string Name;
  std::string Bytes;    // the link target for a link
  bool IsLink = false;  // a symbolic link (Unix attributes)
};

inline void WriteRawZip(const std::string& path, const std::vector<RawZipEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path);
  for (const RawZipEntry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.Bytes.data(), e.Bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + e.Name);
    if (e.IsLink)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace testsupport
