#include "modules/demography/files/qm_file_blocks.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

// What v's shortest round-trip digits S (std::to_chars) tell of v written as w:d.
enum class TShortestFixed {
  Text,              // `text` is plat::FormatFixed's w:d text of v, and it reads back as v
  NoFixedReadsBack,  // no text of d decimals reads back as v
  Unsure             // settled the long way
};

// S is the text with the fewest digits that reads back as v, and the one with the fewest decimals: those
// that read back as v lie within one interval, and unless it holds a power of ten (then S is that power)
// they share their leading digit. So when S has more than d decimals, no text of d decimals reads back.
// When it has at most d and the w:d text at most 15 significant digits, v's decimal expansion lies within
// 1.2e-16 * 10^(digits before the point) of S, far less than half of the last decimal kept, so rounding
// it to d decimals gives S exactly: the w:d text is S laid out with d decimals.
TShortestFixed ShortestFixedText(double v, int w, int d, std::string& text) {
  if (v == 0 || !std::isfinite(v) || d < 0 || d > 15) return TShortestFixed::Unsure;
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  if (res.ec != std::errc()) return TShortestFixed::Unsure;
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[24];
  int n = 0;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (*p != '.' && n < 24) digits[n++] = *p;
  if (p == res.ptr) return TShortestFixed::Unsure;
  ++p;
  if (p != res.ptr && *p == '+') ++p;
  int e = 0;  // v = d.ddd * 10^e
  if (std::from_chars(p, res.ptr, e).ptr != res.ptr) return TShortestFixed::Unsure;
  if (n - 1 - e > d) return TShortestFixed::NoFixedReadsBack;
  if (e + 1 + d > 15) return TShortestFixed::Unsure;
  const int intLen = e >= 0 ? e + 1 : 1;
  const int length = (negative ? 1 : 0) + intLen + (d > 0 ? 1 + d : 0);
  text.assign(w > length ? static_cast<size_t>(w - length) : 0, ' ');
  if (negative) text += '-';
  const auto digit = [&](int i) { return i >= 0 && i < n ? digits[i] : '0'; };
  if (e >= 0) {
    for (int i = 0; i <= e; ++i) text += digit(i);
  } else {
    text += '0';
  }
  if (d > 0) {
    text += '.';
    for (int k = 1; k <= d; ++k) text += digit(e + k);
  }
  return TShortestFixed::Text;
}

}  // namespace

std::string QMExactText(double v, int w, int d) {
  // A value the layout's decimals hold is written as always; any other in full, so that what is read back
  // is what was held: a projection calculated again after opening gives the numbers it gave before saving.
  std::string text;
  const TShortestFixed shortest = ShortestFixedText(v, w, d, text);
  if (shortest == TShortestFixed::Text) return text;
  if (shortest == TShortestFixed::Unsure) {
    text = plat::FormatFixed(v, w, d);
    const std::string_view digits = std::string_view(text).substr(text.find_first_not_of(' '));
    if (const auto back = plat::TryParseDouble(digits); back && *back == v) return text;
  }
  text = plat::FormatShortest(v);
  if (static_cast<int>(text.size()) < w) text.insert(0, static_cast<size_t>(w) - text.size(), ' ');
  return text;
}

void QMWriteFixed(plat::TextWriter& f, double v, int w, int d) {
  if (!std::isfinite(v))
    throw QM_ENonFiniteValue("A value that is not a finite number cannot be written to \"" + f.Path() + "\"");
  f.Write(QMExactText(v, w, d));
}

void QMWriteReal(plat::TextWriter& f, double v, int w, int d) {
  QMWriteFixed(f, v, w, d);
  f.Write(' ');
}

void QMWriteIntLine(plat::TextWriter& f, int64_t v) {
  f.WriteInt(v);
  f.Writeln();
}

void QMWriteBoolLine(plat::TextWriter& f, bool v) {
  f.Writeln(v ? "TRUE" : "FALSE");
}

void QMWriteTextLine(plat::TextWriter& f, std::string_view s) {
  std::string line(s);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  f.Writeln(line);
}

std::string QMReadLine(plat::TextReader& f) {
  return f.ReadLine(QM_ShortStringLength);
}

int32_t QMReadInt32(plat::TextReader& f) {
  int64_t v = f.ReadInt();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw plat::EInOutError("Number out of range: " + std::to_string(v) + " in line " +
                            std::to_string(f.LineNumber()));
  return static_cast<int32_t>(v);
}

uint8_t QMReadByte(plat::TextReader& f) {
  return static_cast<uint8_t>(f.ReadInt() & 0xFF);
}
