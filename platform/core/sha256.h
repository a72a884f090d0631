#pragma once
// SHA-256 (FIPS 180-4) of bytes and files: downloads are compared with the checksum their list gives
// before they are used.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class Sha256 {
public:
  Sha256();
  void Update(std::string_view bytes);
  // The digest; the object is used up.
  std::array<uint8_t, 32> Final();

private:
  void Block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  uint8_t buffer_[64];
  size_t used_ = 0;
  uint64_t length_ = 0;
};

// Lower-case hexadecimal digest of the bytes.
std::string Sha256Hex(std::string_view bytes);
// Of a file's bytes; throws EInOutError when it cannot be read.
std::string Sha256FileHex(const std::string& path);
// True when `expected` (64 hexadecimal digits, either case, surrounding blanks ignored) is the file's digest.
bool FileMatchesSha256(const std::string& path, std::string_view expected);

}  // namespace plat
