#include "framework/language.h"

#include <cctype>
#include <vector>

#include "framework/number_ranges.h"
#include "framework/settings.h"
#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

namespace {

std::vector<std::string> g_texts;

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 text (after its byte-order mark) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<uint32_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
  };
  const size_t n = bytes.size() & ~static_cast<size_t>(1);
  for (size_t i = 0; i < n; i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    AppendUtf8(out, u);
  }
  return out;
}

int CurrentLanguage() {
  return GBVariablesExist() ? GetGBLanguage() : 1;
}

std::string DecodeDictionary(const std::string& bytes) {
  const std::string_view b(bytes);
  if (b.substr(0, 3) == "\xEF\xBB\xBF") return std::string(b.substr(3));
  if (b.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(b.substr(2), false);
  if (b.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(b.substr(2), true);
  // No mark: UTF-8 when it is, else a dictionary made on Windows in its language's code page.
  if (plat::IsValidUtf8(b)) return bytes;
  return plat::CodePageToUtf8(b, LangCodePage(CurrentLanguage()));
}

// Lines end with CR LF, LF or CR; a line end at the very end does not open a further line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

// A dictionary holds a few thousand texts (some 50 KB in English); a file far larger is none, and is not
// read: every line of it would be held in memory.
constexpr size_t kMaxDictionaryBytes = 8u << 20;

bool LoadStrFile(const std::string& Path) {
  g_texts.clear();
  try {
    g_texts = SplitLines(DecodeDictionary(plat::ReadWholeFile(plat::ResolvePath(Path), kMaxDictionaryBytes)));
    for (std::string& text : g_texts) text = NumberRangesInOrder(text);
    return true;
  } catch (const plat::EError&) {
    g_texts.clear();
    return false;
  }
}

namespace {

// The code point starting at s[i] (a lead byte of valid UTF-8) and its length.
char32_t CodePointAt(std::string_view s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  if (i + length > s.size()) {
    length = 1;
    return b;
  }
  char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

bool IsArabicLetter(char32_t c) {
  const bool digit = (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
  return !digit && ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0x8A0 && c <= 0x8FF) ||
                    (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF));
}

// A letter of a left-to-right script, or the mark itself.
bool IsLeftToRightLetter(char32_t c) {
  return (c < 0x80 && std::isalpha(static_cast<int>(c))) || c == 0x200E ||
         (c >= 0xC0 && c < 0x2000 && !IsArabicLetter(c) && !(c >= 0x590 && c <= 0x5FF)) ||
         (c >= 0x3000 && c < 0xFB1D);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string NumberRangesInOrder(std::string_view s) {
  static const std::string mark = "\u200E";
  std::string out;
  bool afterArabic = false;
  size_t i = 0;
  while (i < s.size()) {
    if (IsDigit(s[i]) && afterArabic) {
      // Digits, a dash, digits (and a "+" after them).
      size_t j = i;
      while (j < s.size() && IsDigit(s[j])) ++j;
      if (j + 1 < s.size() && s[j] == '-' && IsDigit(s[j + 1])) {
        size_t k = j + 1;
        while (k < s.size() && IsDigit(s[k])) ++k;
        out += mark;
        out.append(s.substr(i, k - i));
        if (k < s.size() && s[k] == '+') (out += '+') += mark, ++k;
        afterArabic = false;
        i = k;
        continue;
      }
      out.append(s.substr(i, j - i));
      i = j;
      continue;
    }
    size_t length = 1;
    const char32_t c = CodePointAt(s, i, length);
    if (IsArabicLetter(c)) afterArabic = true;
    else if (IsLeftToRightLetter(c)) afterArabic = false;
    out.append(s.substr(i, length));
    i += length;
  }
  return out;
}

void FreeStrFile() {
  g_texts.clear();
}

std::string GetStr(int n) {
  if (n < 0 || static_cast<size_t>(n) >= g_texts.size()) return {};
  return g_texts[static_cast<size_t>(n)];
}

int GetStrCount() {
  return static_cast<int>(g_texts.size());
}

int LangCodePage(int language) {
  switch (language) {
    case 3:
      return 1256;
    case 5:
      return 1251;
    case 7:
      return 936;
    default:
      return 1252;
  }
}

std::string LangShortStrToStr(std::string_view s) {
  if (plat::IsValidUtf8(s)) return std::string(s);
  return plat::CodePageToUtf8(s, LangCodePage(CurrentLanguage()));
}

std::string CharsetShortStrToWide(std::string_view s, int codePage) {
  // The text goes through a 256-byte zero-terminated buffer: at most 255 bytes, up to the first NUL.
  const size_t nul = s.find('\0');
  if (nul != std::string_view::npos) s = s.substr(0, nul);
  if (s.size() > 255) s = s.substr(0, 255);
  std::string wide = plat::CodePageToUtf8(s, codePage);
  const size_t end = wide.find('\0');
  if (end != std::string::npos) wide.erase(end);
  return wide;
}
