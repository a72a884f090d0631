#include "platform/core/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/errors.h"

namespace plat {
namespace {

constexpr int kUtf8CodePage = 65001;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when it is not one.
size_t Utf8SequenceLength(std::string_view s) {
  if (s.empty()) return 0;
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (size_t i = 2; i < len; ++i)
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  return len;
}

// UTF-8 with every ill-formed byte replaced by U+FFFD.
std::string RepairUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    size_t len = Utf8SequenceLength(s);
    if (len == 0) {
      out += kReplacement;
      len = 1;
    } else {
      out.append(s.substr(0, len));
    }
    s.remove_prefix(len);
  }
  return out;
}

std::string IconvName(int codePage) {
  switch (codePage) {
    case 1252:
    case 1256:
    case 1251:
      return "CP" + std::to_string(codePage);
    case 936:
      return "GBK";  // Microsoft's code page 936
    default:
      throw EConvertError("Code page " + std::to_string(codePage) + " is not supported");
  }
}

class Converter {
public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw EConvertError("No conversion from " + from + " to " + to + " is available");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; at a sequence that does not convert, `onBad` is told the rest of the input and answers
  // how many bytes to skip and what to write in their place.
  template <typename OnBad>
  std::string Run(std::string_view in, OnBad onBad) {
    std::string out;
    out.reserve(in.size() * 2 + 16);
    char buf[4096];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, dst - buf);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a sequence cut by the end of the input).
      auto [skip, text] = onBad(std::string_view(src, srcLeft));
      out += text;
      src += skip;
      srcLeft -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, dst - buf);
    return out;
  }

private:
  iconv_t cd_;
};

}  // namespace

size_t Utf8CharsLength(std::string_view s, size_t maxChars) {
  size_t i = 0;
  for (size_t n = 0; i < s.size() && n < maxChars; ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;  // continuation bytes
  }
  return i;
}

std::string CutToChars(std::string_view s, size_t maxChars) {
  return std::string(s.substr(0, Utf8CharsLength(s, maxChars)));
}

bool IsValidUtf8(std::string_view bytes) {
  // Nearly every byte of the program's files is ASCII: such runs are passed over thirty-two (or eight)
  // bytes at a time, and only the bytes of a longer sequence are looked at one by one.
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  size_t i = 0;
  while (i < size) {
    if (size - i >= 32) {
      uint64_t words[4];
      std::memcpy(words, data + i, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0) {
        i += 32;
        continue;
      }
    }
    if (size - i >= 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      if ((word & kHighBits) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(data[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t len = Utf8SequenceLength(bytes.substr(i));
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string CodePageToUtf8(std::string_view bytes, int codePage) {
  if (codePage == kUtf8CodePage) return std::string(bytes);
  Converter conv("UTF-8", IconvName(codePage));
  return conv.Run(bytes,
                  [](std::string_view) { return std::pair<size_t, std::string_view>(1, kReplacement); });
}

std::string Utf8ToCodePage(std::string_view utf8, int codePage) {
  if (codePage == kUtf8CodePage) return std::string(utf8);
  Converter conv(IconvName(codePage), "UTF-8");
  // A character the page lacks, or a byte that is not UTF-8 at all, becomes one "?".
  return conv.Run(utf8, [](std::string_view rest) {
    size_t len = Utf8SequenceLength(rest);
    return std::pair<size_t, std::string_view>(len == 0 ? 1 : len, "?");
  });
}

std::string DecodeUtf8Or1252(std::string_view bytes) {
  bool hasBom = bytes.substr(0, kBom.size()) == kBom;
  if (hasBom) bytes.remove_prefix(kBom.size());
  if (IsValidUtf8(bytes)) return std::string(bytes);
  // A file that declares itself UTF-8 by its BOM stays UTF-8; a stray bad byte becomes U+FFFD.
  if (hasBom) return RepairUtf8(bytes);
  return CodePageToUtf8(bytes, 1252);
}

}  // namespace plat
