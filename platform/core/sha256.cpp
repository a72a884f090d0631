/*
 * Folds input into an eight-word SHA-256 state, 64 bytes at a time: Update gathers bytes in a
 * buffer and hands each full one to Block, and Final sends its padding down the same path before
 * writing the state out. The buffer, its fill count and the total length carry over between Update
 * calls, so how the input is split does not change the digest. The file check compares digests as
 * hexadecimal digits and answers false, not with an exception, when the file cannot be read.
 */
#include "platform/core/sha256.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/errors.h"

namespace plat {

namespace {

constexpr uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t Rotr(uint32_t x, int n) {
  // n must stay within 1 to 31: with 0 the left shift would be by 32, which is undefined.
  return (x >> n) | (x << (32 - n));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Hex(const std::array<uint8_t, 32>& digest) {
  static const char* const kDigits = "0123456789abcdef";
  std::string s;
  for (uint8_t b : digest) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

}  // namespace

Sha256::Sha256()
    : h_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Block(const uint8_t* p) {
  uint32_t w[64];
  // Words are built high byte first whatever the host's byte order: 61 62 63 80 gives 0x61626380.
  for (int i = 0; i < 16; ++i)
    w[i] =
        uint32_t{p[4 * i]} << 24 | uint32_t{p[4 * i + 1]} << 16 | uint32_t{p[4 * i + 2]} << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
    const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // Shifted from h down to a so that each variable takes its neighbour's old value; t1 and t2
    // are worked out before any of them changes.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  h_[0] += a;
  h_[1] += b;
  h_[2] += c;
  h_[3] += d;
  h_[4] += e;
  h_[5] += f;
  h_[6] += g;
  h_[7] += h;
}

void Sha256::Update(std::string_view bytes) {
  length_ += bytes.size();
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  while (n > 0) {
    // With 60 bytes held and 10 arriving, 4 complete the block and 6 start the next. used_ is
    // below 64 here, so take is at least 1 and the loop ends.
    const size_t take = std::min(n, sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, p, take);
    used_ += take;
    p += take;
    n -= take;
    if (used_ == sizeof buffer_) {
      Block(buffer_);
      used_ = 0;
    }
  }
}

std::array<uint8_t, 32> Sha256::Final() {
  // Taken before the padding, which Update also counts in length_.
  const uint64_t bits = length_ * 8;
  const uint8_t one = 0x80;
  Update(std::string_view(reinterpret_cast<const char*>(&one), 1));
  // Zeros run up to byte 56, leaving 8 for the length. After 60 message bytes the marker makes 61,
  // so three zeros finish that block and 56 more open another.
  const uint8_t zero = 0;
  while (used_ != 56) Update(std::string_view(reinterpret_cast<const char*>(&zero), 1));
  uint8_t tail[8];
  for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  // Brings the buffer to exactly 64 bytes, so the last Block has run before h_ is read.
  Update(std::string_view(reinterpret_cast<const char*>(tail), 8));
  std::array<uint8_t, 32> digest{};
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<uint8_t>(h_[i] >> (24 - 8 * k));
  return digest;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 sha;
  sha.Update(bytes);
  return Hex(sha.Final());
}

std::string Sha256FileHex(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw EInOutError("Cannot open file \"" + path + "\"");
  Sha256 sha;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) sha.Update(std::string_view(chunk, n));
  // fread returns 0 at the end and on an error alike; ferror tells them apart and needs the file
  // still open.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw EInOutError("Cannot read file \"" + path + "\"");
  return Hex(sha.Final());
}

bool FileMatchesSha256(const std::string& path, std::string_view expected) {
  while (!expected.empty() && (expected.front() == ' ' || expected.front() == '\t'))
    expected.remove_prefix(1);
  while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t')) expected.remove_suffix(1);
  // Rejects malformed text before the file is read, and keeps the indexing below within bounds.
  if (expected.size() != 64) return false;
  for (char c : expected)
    if (HexValue(c) < 0) return false;
  std::string digest;
  try {
    digest = Sha256FileHex(path);
  } catch (const EInOutError&) {
    return false;
  }
  // Digits are compared by value, so "AB" matches "ab".
  for (size_t i = 0; i < 64; ++i)
    if (HexValue(expected[i]) != HexValue(digest[i])) return false;
  return true;
}

}  // namespace plat
