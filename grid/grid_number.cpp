#include "grid/grid_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "framework/text_routines.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Parses "%.<digits><kind>"; false for any other format.
bool ParseFloatFormat(std::string_view f, int& decimals, char& kind) {
  if (f.size() < 4 || f[0] != '%' || f[1] != '.') return false;
  decimals = 0;
  size_t i = 2;
  for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
    decimals = decimals * 10 + (f[i] - '0');
    if (decimals > 255) return false;
  }
  if (i == 2 || i + 1 != f.size()) return false;
  kind = f[i];
  return kind == 'f' || kind == 'n';
}

// "-1234567.50" -> "-1,234,567.50" with the user's separators.
std::string WithSeparators(const std::string& fixed) {
  const std::string& thousands = GetGBThousandSeparator();
  const std::string& point = GetGBDecimalSeparator();
  const size_t sign = !fixed.empty() && fixed[0] == '-' ? 1 : 0;
  size_t dot = fixed.find('.');
  if (dot == std::string::npos) dot = fixed.size();
  std::string out(fixed, 0, sign);
  const size_t digits = dot - sign;
  for (size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) out += thousands;
    out += fixed[sign + i];
  }
  if (dot < fixed.size()) {
    out += point;
    out.append(fixed, dot + 1, std::string::npos);
  }
  return out;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Value with `decimals` decimals, rounded as plat::FormatFixed rounds (half away from zero on the value's
// 18 significant digits). A grid formats hundreds of thousands of numbers, so away from a tie the exactly
// rounded std::to_chars gives the same digits faster; a value close to a tie takes the slow, exact road.
std::string FormatFixedFast(double value, int decimals) {
  const double a = std::fabs(value);
  if (decimals <= 8 && a < 1e12) {
    const double scaled = a * kPow10[decimals];
    const double frac = scaled - std::floor(scaled);
    // Both roads agree unless the value lies within its own rounding noise of a tie.
    if (std::fabs(frac - 0.5) > 1e-9 + scaled * 1e-15) {
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
      std::string text(buf, res.ptr);
      if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
      return text;
    }
  }
  return plat::FormatFixed(value, 0, decimals);
}

// "[-]digits[.digits]" with at most 15 significant digits is read exactly by one division of two exactly
// held doubles; anything else goes to the general reader.
std::optional<double> ParseNumber(std::string_view t) {
  size_t i = 0;
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) negative = t[i++] == '-';
  uint64_t mantissa = 0;
  int significant = 0, decimals = 0, digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char ch = t[i];
    if (ch >= '0' && ch <= '9') {
      ++digits;
      if (point) ++decimals;
      if (mantissa != 0 || ch != '0') ++significant;
      mantissa = mantissa * 10 + static_cast<uint64_t>(ch - '0');
      if (significant > 15) return plat::TryParseDouble(t);
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return plat::TryParseDouble(t);
    }
  }
  if (digits == 0 || decimals > 22) return plat::TryParseDouble(t);
  const double v = static_cast<double>(mantissa) / kPow10[decimals];
  return negative ? -v : v;
}

}  // namespace

std::string GBFormatFloat(double Value, std::string_view FloatFormat) {
  int decimals = 0;
  char kind = 0;
  if (!ParseFloatFormat(FloatFormat, decimals, kind)) return plat::FormatShortest(Value);
  if (!std::isfinite(Value)) return plat::FormatFixed(Value, 0, decimals);
  std::string fixed = FormatFixedFast(Value, decimals);
  return kind == 'f' ? fixed : WithSeparators(fixed);
}

std::string GBDisplayFormat(int Decimals) {
  return "%." + std::to_string(Decimals) + "n";
}

std::optional<double> GBCellNumber(std::string_view Text) {
  return ParseNumber(TrimBlanks(Text));
}

double GBReadCellNumber(std::string_view Text) {
  const std::string_view t = TrimBlanks(Text);
  if (t.empty() || t == "-") return 0;
  if (auto v = ParseNumber(t)) return *v;
  throw plat::EConvertError("'" + std::string(Text) + "' is not a valid floating point value");
}

std::string GBCleanNumberText(std::string_view Text, bool DropPercent) {
  std::string s = RemoveCommas(NormalizeNumberText(CutChars(Text, 255)));
  return DropPercent ? RemovePercentSigns(s) : s;
}
