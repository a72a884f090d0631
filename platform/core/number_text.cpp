#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace plat {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<size_t>(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

// The decimal digits of |value| as the Pascal run-time produced them: 18 significant digits (what an
// 80-bit extended holds), value = 0.digits * 10^pointPos. Later rounding works on these digits, half away
// from zero, so 0.125 with two decimals gives "0.13" and 2.5 with none gives "3".
struct DecimalDigits {
  std::string digits;  // exactly kSignificant digits, first one non-zero unless the value is 0
  int pointPos = 0;    // number of digits before the decimal point (may be <= 0 or > digits.size())
};
constexpr int kSignificant = 18;

DecimalDigits ToDecimalDigits(long double magnitude) {
  DecimalDigits d;
  if (magnitude == 0) {
    d.digits.assign(kSignificant, '0');
    d.pointPos = 1;
    return d;
  }
  char buf[64];
  // A value that a double holds exactly has the same decimal expansion either way; the double conversion
  // is several times faster (grids format hundreds of thousands of cells).
  const double asDouble = static_cast<double>(magnitude);
  auto res =
      static_cast<long double>(asDouble) == magnitude
          ? std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific, kSignificant - 1)
          : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kSignificant - 1);
  std::string_view text(buf, res.ptr - buf);  // "d.ddddde+XX"
  size_t e = text.find('e');
  d.digits.reserve(kSignificant);
  for (size_t i = 0; i < e; ++i)
    if (IsDigit(text[i])) d.digits.push_back(text[i]);
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  bool negExp = exp.front() == '-';
  if (exp.front() == '+' || exp.front() == '-') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  if (negExp) exponent = -exponent;
  d.pointPos = exponent + 1;
  return d;
}

// Keeps the first `keep` digits (keep may be <= 0), rounding half up on the next one. Answers the kept
// digits; `pointPos` grows by one when the rounding carries into a new leading digit.
std::string RoundDigits(const DecimalDigits& d, int keep, int& pointPos) {
  pointPos = d.pointPos;
  if (keep >= static_cast<int>(d.digits.size())) {
    std::string out = d.digits;
    out.append(keep - d.digits.size(), '0');
    return out;
  }
  bool roundUp = keep >= 0 && d.digits[keep] >= '5';
  std::string out = keep > 0 ? d.digits.substr(0, keep) : std::string();
  if (roundUp) {
    int i = static_cast<int>(out.size()) - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i >= 0) {
      ++out[i];
    } else {
      out.insert(out.begin(), '1');
      ++pointPos;
    }
  }
  return out;
}

std::string NonFiniteText(long double value) {
  if (std::isnan(value)) return "Nan";
  return value < 0 ? "-Inf" : "+Inf";
}

}  // namespace

namespace {

template <typename T>
std::optional<T> ParseReal(std::string_view s) {
  // Check the shape first: from_chars alone would also take "inf", "nan" and refuse a leading "+".
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  size_t mantissaStart = i;
  int digits = 0;
  long intDigits = 0;         // significant digits before the point
  long leadingFracZeros = 0;  // zeros after the point before the first significant digit
  bool seenSignificant = false;
  bool seenPoint = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsDigit(c)) {
      ++digits;
      if (c != '0') seenSignificant = true;
      if (!seenPoint && seenSignificant) ++intDigits;
      if (seenPoint && !seenSignificant) ++leadingFracZeros;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  long explicitExp = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
    size_t expStart = i;
    while (i < s.size() && IsDigit(s[i])) {
      if (explicitExp < 100000000) explicitExp = explicitExp * 10 + (s[i] - '0');
      ++i;
    }
    if (i == expStart) return std::nullopt;
    if (negExp) explicitExp = -explicitExp;
  }
  if (i != s.size()) return std::nullopt;
  const T zero = negative ? -T(0) : T(0);
  if (!seenSignificant) return zero;

  T value = 0;
  const char* first = s.data() + mantissaStart;
  const char* last = s.data() + s.size();
  auto res = std::from_chars(first, last, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // The magnitude is about 10^decimalExp: far below the smallest value it is 0, above the largest none.
    long decimalExp = explicitExp + (intDigits > 0 ? intDigits : -leadingFracZeros);
    if (decimalExp < 0) return zero;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<long double> TryParseFloat(std::string_view s) {
  return ParseReal<long double>(s);
}
std::optional<double> TryParseDouble(std::string_view s) {
  return ParseReal<double>(s);
}
std::optional<float> TryParseSingle(std::string_view s) {
  return ParseReal<float>(s);
}

std::optional<int64_t> TryParseInt(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '$') {
    s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    const uint64_t max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t v = 0;
    for (char c : s) {
      int h = HexValue(c);
      if (h < 0 || v > (max - static_cast<uint64_t>(h)) / 16) return std::nullopt;
      v = v * 16 + static_cast<uint64_t>(h);
    }
    return static_cast<int64_t>(v);
  }
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                  : uint64_t(std::numeric_limits<int64_t>::max());
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    unsigned digit = static_cast<unsigned>(c - '0');
    if (v > (limit - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  if (negative) return v == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(v);
  return static_cast<int64_t>(v);
}

std::string FormatFixed(long double value, int width, int decimals) {
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value), width);
  if (decimals < 0) decimals = 0;
  bool negative = std::signbit(value);
  DecimalDigits d = ToDecimalDigits(std::fabs(value));
  int pointPos = 0;
  std::string kept = RoundDigits(d, d.pointPos + decimals, pointPos);
  // `kept` holds the digits from the first significant one down to the last decimal; the value is
  // 0.kept * 10^pointPos. Lay them out with the integer part (at least "0") and `decimals` decimals.
  std::string intPart;
  std::string fracPart;
  if (pointPos > 0) {
    intPart = kept.substr(0, std::min<size_t>(pointPos, kept.size()));
    fracPart = kept.substr(intPart.size());
  } else {
    intPart = "0";
    fracPart.assign(-pointPos, '0');
    fracPart += kept;
  }
  fracPart.resize(decimals, '0');
  bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                 fracPart.find_first_not_of('0') == std::string::npos;
  std::string text;
  if (negative && !allZero) text = "-";  // -0 and what rounds to 0 carry no sign
  text += intPart;
  if (decimals > 0) {
    text += '.';
    text += fracPart;
  }
  return PadLeft(std::move(text), width);
}

std::string FormatInt(int64_t value, int width) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return PadLeft(std::string(buf, res.ptr), width);
}

std::string FormatShortest(double value) {
  char buf[512];
  // Plain notation reads best ("0.0000001", "1234.5"); scientific only where plain would be long.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec == std::errc() && res.ptr - buf <= 24) return std::string(buf, res.ptr);
  res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return std::string(buf, res.ptr);
}

std::string FormatPascalDefault(double value) {
  constexpr int kWidth = 23;  // sign, digit, ".", 14 digits, "E", sign, 4 digits
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value), kWidth);
  DecimalDigits d = ToDecimalDigits(std::fabs(static_cast<long double>(value)));
  int pointPos = 0;
  std::string kept = RoundDigits(d, 15, pointPos);
  kept.resize(15);  // a carry adds a leading "1" followed by zeros
  bool zero = value == 0;
  int exponent = zero ? 0 : pointPos - 1;
  std::string text;
  text += (value < 0 ? '-' : ' ');
  text += kept[0];
  text += '.';
  text.append(kept, 1, 14);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  std::string expDigits = FormatInt(std::abs(exponent), 4);
  for (char& c : expDigits)
    if (c == ' ') c = '0';
  text += expDigits;
  return text;
}

}  // namespace plat
