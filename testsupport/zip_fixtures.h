#pragma once
// Archives written byte for byte as a test needs them, hostile ones included (names with "..", absolute
// names, symbolic links), straight through libzip.

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct RawZipEntry {
  std::string Name;
  std::string Bytes;    // the link target for a link
  bool IsLink = false;  // a symbolic link (Unix attributes)
  bool Stored = false;  // kept uncompressed, so that its bytes can be found and changed in the archive
};

inline void WriteRawZip(const std::string& path, const std::vector<RawZipEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path);
  for (const RawZipEntry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.Bytes.data(), e.Bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + e.Name);
    if (e.Stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    if (e.IsLink)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path);
}

// Changes an entry of an archive written by WriteRawZip after the fact, as a damaged or crafted archive
// holds it: its declared (uncompressed) size in both headers, and/or one byte of its data (a stored entry,
// so that the checksum no longer matches).
struct ZipPatch {
  std::string Name;
  long long DeclaredSize = -1;  // -1: as written
  bool FlipFirstByte = false;
};

inline void PatchZip(const std::string& path, const std::vector<ZipPatch>& patches) {
  std::string bytes;
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot read " + path);
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  const auto u16 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * k) & 0xFF);
  };
  for (const ZipPatch& p : patches) {
    bool found = false;
    for (size_t at = 0; at + 46 <= bytes.size(); ++at) {
      if (u32(at) != 0x02014b50) continue;  // a central directory header
      const uint32_t nameLength = u16(at + 28);
      if (bytes.compare(at + 46, nameLength, p.Name) != 0 || nameLength != p.Name.size()) continue;
      const size_t local = u32(at + 42);
      if (p.DeclaredSize >= 0) {
        put32(at + 24, static_cast<uint32_t>(p.DeclaredSize));
        put32(local + 22, static_cast<uint32_t>(p.DeclaredSize));
      }
      if (p.FlipFirstByte) {
        const size_t data = local + 30 + u16(local + 26) + u16(local + 28);
        bytes[data] = static_cast<char>(bytes[data] ^ 0x5A);
      }
      found = true;
      break;
    }
    if (!found) throw std::runtime_error("no entry " + p.Name + " in " + path);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
    throw std::runtime_error("cannot write " + path);
  std::fclose(f);
}

}  // namespace testsupport
