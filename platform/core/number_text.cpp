#include "platform/core/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>
#include <type_traits>

#include <dragonbox/dragonbox.h>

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
constexpr int kSignificant = 18;
struct DecimalDigits {
  char digits[kSignificant];  // the first one non-zero unless the value is 0
  int pointPos = 0;           // number of digits before the decimal point (may be <= 0 or > kSignificant)
};

// Takes the digits and exponent out of to_chars' scientific text "d.ddddde+XX".
void ParseScientific(const char* text, const char* end, DecimalDigits& d) {
  int n = 0;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p)
    if (IsDigit(*p) && n < kSignificant) d.digits[n++] = *p;
  while (n < kSignificant) d.digits[n++] = '0';
  int exponent = 0;
  if (p != end) {
    ++p;
    const bool negExp = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    std::from_chars(p, end, exponent);
    if (negExp) exponent = -exponent;
  }
  d.pointPos = exponent + 1;
}

// Every value that a double holds exactly takes the double conversion: its digits are exact (the decimal
// expansion of one binary value, rounded once to 18 digits) and so the same as those of the extended
// conversion, which goes through the much slower long double printf. Other extended values keep that one.
void ToDecimalDigits(long double magnitude, DecimalDigits& d) {
  if (magnitude == 0) {
    std::fill(std::begin(d.digits), std::end(d.digits), '0');
    d.pointPos = 1;
    return;
  }
  char buf[64];
  const double asDouble = static_cast<double>(magnitude);
  std::to_chars_result res;
  if (static_cast<long double>(asDouble) == magnitude)
    res = std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific, kSignificant - 1);
  else
    res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kSignificant - 1);
  ParseScientific(buf, res.ptr, d);
}

// Keeps the first `keep` digits of d (keep may be <= 0 or beyond the 18 held), rounding half up on the
// next one, into `kept`; answers how many significant digits were kept (zeros follow them up to `keep`).
// `pointPos` grows by one when the rounding carries into a new leading digit.
int RoundDigits(const DecimalDigits& d, int keep, char (&kept)[kSignificant + 1], int& pointPos) {
  pointPos = d.pointPos;
  if (keep >= kSignificant) {
    std::copy(std::begin(d.digits), std::end(d.digits), kept);
    return kSignificant;
  }
  if (keep < 0) return 0;
  std::copy(d.digits, d.digits + keep, kept);
  int n = keep;
  if (d.digits[keep] >= '5') {
    int i = n - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      std::copy_backward(kept, kept + n, kept + n + 1);
      kept[0] = '1';
      ++n;
      ++pointPos;
    }
  }
  return n;
}

std::string NonFiniteText(long double value) {
  if (std::isnan(value)) return "Nan";
  return value < 0 ? "-Inf" : "+Inf";
}

}  // namespace

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// The same powers in extended precision (exact there too).
constexpr long double kExactPowersOfTenExtended[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                                     1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                                     1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L};

// Long runs of digits are taken eight at a time from a word loaded as the bytes lie in memory: the first
// character in the lowest byte (the layout the word tricks below are written for). Shorter runs are taken
// one by one: for the few digits most numbers have, the word's chain of multiplications waits longer.
static_assert(std::endian::native == std::endian::little);
uint64_t LoadBytes(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

constexpr uint64_t kEachByte = 0x0101010101010101u;

// True when all eight bytes of the word are digits '0'..'9'. A byte b is a digit exactly when b ^ '0' is
// 0..9: its high nibble is 0 and its low nibble plus 6 stays below 16. Nothing carries between bytes.
bool EightDigits(uint64_t word) {
  const uint64_t t = word ^ (kEachByte * '0');
  return ((t | ((t & (kEachByte * 0x0F)) + kEachByte * 6)) & (kEachByte * 0xF0)) == 0;
}

// The value of eight digits in a word, joined in three steps that each halve the number of lanes: pairs
// (10 * a + b), groups of four (100 * ab + cd), then the two groups (10000 * abcd + efgh). Each lane stays
// below the room it has, so no step carries into the next lane.
uint64_t EightDigitsValue(uint64_t word) {
  uint64_t x = word - kEachByte * '0';
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFu;    // four lanes of 16 bits below 100
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFu;  // two lanes of 32 bits below 10^4
  return (x * 10000 + (x >> 32)) & 0xFFFFFFFFu;     // below 10^8
}

// Reads the run of digits at p (before `end`) onto `value` (value * 10^digits + the digits; past 19
// digits the sum wraps, which the caller refuses by the count); answers the end of the run. Always
// inlined: as a call, `value` went through memory, which cost more than the digits themselves.
[[gnu::always_inline]] inline const char* ReadDigitRun(const char* p, const char* end, uint64_t& value) {
  while (end - p >= 8) {
    const uint64_t word = LoadBytes(p);
    if (!EightDigits(word)) break;
    value = value * 100000000 + EightDigitsValue(word);
    p += 8;
  }
  for (; p != end && IsDigit(*p); ++p) value = value * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

// `mantissa` / 10^decimals rounded to T, for 2^53 < mantissa < 2^64 and decimals <= 22. Both are exact in
// the 64 bits of an extended, so one extended division rounds the value once, to 64 bits; rounding that to
// T gives the T nearest the text unless it lies exactly halfway between two values of T (the text's value
// could then be on either side of that point). Answers false there: the general way decides.
template <typename T>
bool WideQuotient(uint64_t mantissa, long decimals, T& value) {
  const long double q = static_cast<long double>(mantissa) / kExactPowersOfTenExtended[decimals];
  uint64_t significand;  // the 64 bits of an x86 extended come first in its bytes
  static_assert(std::numeric_limits<long double>::digits == 64);
  std::memcpy(&significand, &q, sizeof significand);
  constexpr int kDropped = 64 - std::numeric_limits<T>::digits;
  constexpr uint64_t kDroppedBits = (uint64_t{1} << kDropped) - 1;
  if ((significand & kDroppedBits) == uint64_t{1} << (kDropped - 1)) return false;
  value = static_cast<T>(q);
  return true;
}

// Nearly every number in a file is a few digits with an optional sign and point and no exponent. When the
// digits as an integer (below 2^53) and the power of ten of the decimals are both exact doubles, one
// division rounds the value correctly, which is what from_chars answers too. A float is that double rounded
// again, which gives the float nearest the text unless the double lies exactly halfway between two floats
// (a point between the text's value and the double would be a nearer double): that case is left to the
// general way. Digits beyond 2^53 (up to 19 of them) take WideQuotient. The text is the one that starts at
// `first` and stops at the first character that cannot continue it (or at `last`); answers where it
// stopped, nullptr where the general way must decide (no digits, too many, halfway). Inlined into each of
// its callers.
template <typename T>
[[gnu::always_inline]] inline const char* ReadPlainDecimal(const char* first, const char* last, T& value) {
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  constexpr int kMaxDecimals = 22;
  const char* p = first;
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Up to 19 digits, leading zeros included, keep `mantissa` exact in 64 bits. Texts with more (even if
  // only by leading zeros) are rare enough to be left to the general way.
  const char* const digitsStart = p;
  uint64_t mantissa = 0;
  p = ReadDigitRun(p, last, mantissa);
  long digits = p - digitsStart;
  long decimals = 0;
  if (p != last && *p == '.') {
    const char* const fraction = ++p;
    p = ReadDigitRun(p, last, mantissa);
    decimals = p - fraction;
    digits += decimals;
  }
  if (digits == 0 || digits > 19 || decimals > kMaxDecimals) return nullptr;
  T rounded;
  if (mantissa == 0) {
    rounded = 0;  // what the division gives, without its wait (files are full of zeros)
  } else if (mantissa > kExactLimit) {
    if (!WideQuotient(mantissa, decimals, rounded)) return nullptr;
  } else {
    const double quotient = static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
    if constexpr (std::is_same_v<T, float>) {
      // Halfway between two floats: the 29 bits a float does not keep are 1 followed by zeros. Every value
      // here (0, or at least 10^-22) is far from float's limits.
      constexpr uint64_t kDropped = (uint64_t{1} << 29) - 1;
      if ((std::bit_cast<uint64_t>(quotient) & kDropped) == uint64_t{1} << 28) return nullptr;
    }
    rounded = static_cast<T>(quotient);
  }
  value = negative ? -rounded : rounded;
  return p;
}

template <typename T>
std::optional<T> ParseReal(std::string_view s) {
  if constexpr (!std::is_same_v<T, long double>) {
    T plain = 0;
    const char* const end = s.data() + s.size();
    if (const char* stop = ReadPlainDecimal(s.data(), end, plain); stop != nullptr && stop == end)
      return plain;
  }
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

const char* ReadPlainDouble(const char* first, const char* last, double& value) {
  return ReadPlainDecimal(first, last, value);
}
const char* ReadPlainSingle(const char* first, const char* last, float& value) {
  return ReadPlainDecimal(first, last, value);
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

namespace {

using U128 = unsigned __int128;

constexpr uint64_t kPow10[] = {1,
                               10,
                               100,
                               1000,
                               10000,
                               100000,
                               1000000,
                               10000000,
                               100000000,
                               1000000000,
                               10000000000,
                               100000000000,
                               1000000000000,
                               10000000000000,
                               100000000000000,
                               1000000000000000,
                               10000000000000000,
                               100000000000000000,
                               1000000000000000000,
                               10000000000000000000u};

// Decimal digits of n.
int DigitCount(uint64_t n) {
  // 1233 / 4096 is just above log10(2): the estimate is the count or one more.
  const uint64_t m = n | 1;  // the same count, and 0 has one digit
  const int guess = (std::bit_width(m) * 1233) >> 12;
  return guess + (m >= kPow10[guess] ? 1 : 0);
}

// The digits "00" to "99" in pairs.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The eight decimal digits of v < 10^8 in ASCII, the first in the lowest byte: stored, they read in order.
// Both halves of four digits are split in one go into pairs and the pairs into digits, lane by lane.
uint64_t EightDigits(uint32_t v) {
  uint64_t x = v / 10000 | uint64_t{v % 10000} << 32;                   // two lanes below 10^4
  const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Fu;  // z / 100 for z < 10^4
  x = hundreds | (x - hundreds * 100) << 16;                            // four lanes below 100
  const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Fu;        // w / 10 for w < 100
  x = tens | (x - tens * 10) << 8;                                      // eight digits
  return x + 0x3030303030303030u;
}

// Words of digits are stored as they are laid out in memory: the first character in the lowest byte.
static_assert(std::endian::native == std::endian::little);
void StoreWord(char* at, uint64_t word) {
  std::memcpy(at, &word, sizeof word);
}

// Writes the last `count` decimal digits of n in front of `p` (zeros where n has fewer) and takes them off
// n; answers the new front. Pairs in the integer type U.
template <class U>
char* PutPairs(char* p, U& n, int count) {
  U rest = n;  // a local: the stores through p could otherwise be taken to change n
  for (; count >= 2; count -= 2) {
    const U pair = rest % 100;
    rest /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
  }
  if (count > 0) {
    *--p = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  n = rest;
  return p;
}

// The same for 64 bits: eight digits at a time while at least eight are asked for, then pairs, in 32 bits
// once what is left fits them.
char* PutDigits(char* p, uint64_t& n, int count) {
  uint64_t rest = n;
  for (; count >= 8; count -= 8) {
    const uint64_t high = rest / 100000000;
    p -= 8;
    StoreWord(p, EightDigits(static_cast<uint32_t>(rest - high * 100000000)));
    rest = high;
  }
  if (rest <= std::numeric_limits<uint32_t>::max()) {
    auto narrow = static_cast<uint32_t>(rest);
    p = PutPairs(p, narrow, count);
    n = narrow;
    return p;
  }
  p = PutPairs(p, rest, count);
  n = rest;
  return p;
}

// n / 10^d for d <= 9, each divisor a constant (a multiplication, not a division).
uint64_t DividedByPow10(uint64_t n, int d) {
  switch (d) {
    case 0:
      return n;
    case 1:
      return n / 10;
    case 2:
      return n / 100;
    case 3:
      return n / 1000;
    case 4:
      return n / 10000;
    case 5:
      return n / 100000;
    case 6:
      return n / 1000000;
    case 7:
      return n / 10000000;
    case 8:
      return n / 100000000;
    default:
      return n / 1000000000;
  }
}

// magnitude = mantissa * 2^exponent for a finite, non-negative double that is not subnormal.
struct TBinary {
  uint64_t mantissa;
  int exponent;
};
TBinary BinaryOf(double magnitude) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  return {magnitude == 0 ? 0 : (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52, biased - 1075};
}

// Whether the fixed text of a double reads back (TryParseDouble) as that very double.
enum class TReadsBack { Yes, No, Unsettled };

// The value times 10^decimals rounded to the integer whose digits AppendFixed writes, and whether that text
// reads back as the value.
struct TFixedOfDouble {
  uint64_t n;
  TReadsBack readsBack;
};

// AppendFixed's text worked out from the binary value itself, where it is provably the text of the digit
// rounding below: the value scaled by 10^decimals lies between two integers q and q + 1 and rounds half up
// to one of them. The 18-digit rounding that comes first moves it by at most half a unit of its last digit,
// K digits below the last decimal; it can only tip the choice when the value lies that close to q + 1/2.
// So a value whose fraction is not within 5 units of its 18th digit (at most a millionth) of one half takes
// this way; the rest, and values with more than 16 digits in all, go the way of the digits (nothing here).
//
// The text n / 10^d reads back as the value when it lies within half the gap to the neighbouring double
// (2^exponent on either side, but half that below a power of two); a text exactly halfway reads back as the
// neighbour with the even mantissa, as a correctly rounded reading does. Scaled by 10^d and counted in units
// of 2^exponent, half the gap is 10^d / 2 and the distance is |n 2^shift - scaled|: all of it exact.
// The questions above for value * 10^decimals = scaled / 2^shift (shift >= 1), in the integer type U that
// holds 2 scaled; `gap` is the gap to the neighbouring double in the same units.
template <class U>
std::optional<TFixedOfDouble> FixedOfScaled(U scaled, int shift, uint64_t gap, uint64_t mantissa,
                                            int decimals) {
  const U one = U{1} << shift;
  const uint64_t q = static_cast<uint64_t>(scaled >> shift);
  const U twiceFraction = (scaled & (one - 1)) << 1;            // 2 r, against 2^shift for one half
  const int intDigits = std::max(DigitCount(q) - decimals, 1);  // of q / 10^decimals
  const int K = 18 - intDigits - decimals;  // digits of the 18 kept below the last decimal (at least)
  if (K < 2) return std::nullopt;
  const U distance = twiceFraction >= one ? twiceFraction - one : one - twiceFraction;
  if (U128{distance} * kPow10[std::min(K - 1, 6)] <= one) return std::nullopt;  // near a tie
  const bool up = twiceFraction >= one;
  const U twiceOff = up ? (one << 1) - twiceFraction : twiceFraction;  // 2 |n 2^shift - scaled|
  bool back;
  if (!up && mantissa == uint64_t{1} << 52)
    back = twiceOff * 2 <= gap;  // below a power of two the neighbour, 2^53 - 1, is odd
  else
    back = twiceOff < gap || (twiceOff == gap && mantissa % 2 == 0);
  return TFixedOfDouble{q + (up ? 1 : 0), back ? TReadsBack::Yes : TReadsBack::No};
}

std::optional<TFixedOfDouble> FixedOfDouble(double magnitude, int decimals) {
  if (decimals < 0 || decimals > 9) return std::nullopt;
  if (magnitude == 0) return TFixedOfDouble{0, TReadsBack::Yes};  // "0.00" reads back as 0 and as -0
  if (!(magnitude * static_cast<double>(kPow10[decimals]) < 1e17)) return std::nullopt;
  if (magnitude < std::numeric_limits<double>::min()) return std::nullopt;  // subnormal
  const auto [mantissa, exponent] = BinaryOf(magnitude);
  if (exponent < 0 && decimals <= 4) {
    // 10^d = 5^d 2^d: the value times 10^d is mantissa 5^d / 2^(shift - d), whose numerator stays below
    // 2^63 for d <= 4. Every quantity below is then the wide one divided by 2^d, and fits 64 bits while
    // that shift is at most 62 (values from 2^-14 up, at 4 decimals).
    constexpr uint64_t kPow5[] = {1, 5, 25, 125, 625};
    const int shift = -exponent - decimals;
    if (shift >= 1 && shift <= 62)
      return FixedOfScaled<uint64_t>(mantissa * kPow5[decimals], shift, kPow5[decimals], mantissa, decimals);
  }
  const U128 scaled = U128{mantissa} * kPow10[decimals];
  if (exponent >= 0) {
    // An integer of at least 2^52: its text is exact, and so reads back.
    if (DigitCount(static_cast<uint64_t>(magnitude)) + decimals > 16) return std::nullopt;
    return TFixedOfDouble{static_cast<uint64_t>(scaled << exponent), TReadsBack::Yes};
  }
  const int shift = -exponent;
  if (shift > 100) return std::nullopt;  // below 10^-14: left to the digits
  return FixedOfScaled<U128>(scaled, shift, kPow10[decimals], mantissa, decimals);
}

constexpr char kBlanks[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// `pad` blanks at `at` (32 are written where fewer are asked for: the text laid after them overwrites the
// rest, and `at` has room for them).
void PutBlanks(char* at, int pad) {
  if (pad <= 32)
    std::memcpy(at, kBlanks, sizeof kBlanks);
  else
    std::memset(at, ' ', static_cast<size_t>(pad));
}

// The same with the first 8 - keep digits (1 <= keep <= 8) made blanks.
uint64_t LastDigitsAfterBlanks(uint32_t v, int keep) {
  const uint64_t kept = ~uint64_t{0} << (8 * (8 - keep));
  return (EightDigits(v) & kept) | (0x2020202020202020u & ~kept);
}

// The text that ends at `end` in a scratch area of blanks (`length` characters, at most 32, with 48
// characters before `end` and 48 after it), right-aligned in `width` at `at`; answers its end.
char* CopyField(char* at, const char* end, int width, int length) {
  const int field = std::max(width, length);
  if (field <= 48) {
    std::memcpy(at, end - field, 48);  // what follows the text is room at `at`
    return at + field;
  }
  std::memset(at, ' ', static_cast<size_t>(field - length));
  std::memcpy(at + field - length, end - length, 32);
  return at + field;
}

// Where a text of `length` characters, right-aligned in `width` at `at`, is laid in whole words that
// reach up to `reach` characters before its end (blanks and stray digits there are overwritten or are
// blanks of the field). Where the field holds them all, the text is laid in place, over blanks written
// first. Otherwise it is laid in a scratch area of blanks and copied out (CopyField): the words must not
// touch what lies before `at`. Laying in place spares that copy, which loaded back bytes just stored as
// words and so waited for those stores to complete.
class TFieldLayout {
public:
  TFieldLayout(char* at, int width, int length, int reach)
      : at_(at), width_(width), length_(length), inPlace_(std::max(width, length) >= reach) {
    if (inPlace_) {
      const int field = std::max(width, length);
      PutBlanks(at, field - length);
      end_ = at + field;
    } else {
      std::memcpy(scratch_, kBlanks, sizeof kBlanks);
      std::memcpy(scratch_ + 32, kBlanks, 16);
      end_ = scratch_ + 48;
    }
  }
  // The end of the text, where it is being laid.
  char* End() const { return end_; }
  // The text in its place at `at`; answers its end there.
  char* Finish() const { return inPlace_ ? end_ : CopyField(at_, end_, width_, length_); }

private:
  char* at_;
  int width_;
  int length_;
  bool inPlace_;
  char* end_;
  char scratch_[96];
};

// LayFixed's text where it has at most eight digits: one word of digits, split around the point.
char* LayFixedInOneWord(char* at, uint64_t n, bool sign, int width, int decimals, int digits, int length) {
  TFieldLayout field(at, width, length, decimals == 0 ? 8 : 9);
  char* const end = field.End();
  const uint64_t word = LastDigitsAfterBlanks(static_cast<uint32_t>(n), digits);
  if (decimals == 0) {
    StoreWord(end - 8, word);
  } else {
    // Nine characters: what comes before the point, the point, the decimals (the last one stored apart).
    const uint64_t decimalBytes = ~uint64_t{0} << (8 * (8 - decimals));
    StoreWord(end - 9,
              (word & ~decimalBytes) | (word & decimalBytes) << 8 | uint64_t{'.'} << (8 * (8 - decimals)));
    end[-1] = static_cast<char>(word >> 56);
  }
  if (sign) end[-length] = '-';
  return field.Finish();
}

// LayFixed's text where the decimals fit one word of eight digits and the integer part two: blanks and
// digits written in whole words.
char* LayFixedByWords(char* at, uint64_t n, bool sign, int width, int decimals, int digits, int length) {
  const int wholeDigits = digits - decimals;
  const int pointReach = decimals > 0 ? decimals + 1 : 0;
  TFieldLayout field(at, width, length, std::max(8, pointReach + (wholeDigits <= 8 ? 8 : 16)));
  char* const end = field.End();  // the text ends here; what lies before it is blanks
  const uint64_t whole = DividedByPow10(n, decimals);
  char* point = end;
  if (decimals > 0) {
    StoreWord(end - 8, EightDigits(static_cast<uint32_t>(n - whole * kPow10[decimals])));
    point = end - decimals - 1;
  }
  if (wholeDigits <= 8) {
    StoreWord(point - 8, LastDigitsAfterBlanks(static_cast<uint32_t>(whole), wholeDigits));
  } else {
    const uint64_t high = whole / 100000000;
    StoreWord(point - 8, EightDigits(static_cast<uint32_t>(whole - high * 100000000)));
    StoreWord(point - 16, LastDigitsAfterBlanks(static_cast<uint32_t>(high), wholeDigits - 8));
  }
  if (decimals > 0) *point = '.';
  if (sign) end[-length] = '-';
  return field.Finish();
}

// Lays out n / 10^decimals (decimals <= 9), right-aligned in `width`, at `at` and answers its end: digits
// are written from the last one, with at least one before the point ("0.0012").
char* LayFixed(char* at, uint64_t n, bool negative, int width, int decimals) {
  const bool sign = negative && n != 0;  // -0 and what rounds to 0 carry no sign
  const int digits = std::max(DigitCount(n), decimals + 1);
  const int length = (sign ? 1 : 0) + digits + (decimals > 0 ? 1 : 0);
  if (digits <= 8) return LayFixedInOneWord(at, n, sign, width, decimals, digits, length);
  if (decimals <= 8 && digits - decimals <= 16)
    return LayFixedByWords(at, n, sign, width, decimals, digits, length);
  const int pad = std::max(width - length, 0);
  PutBlanks(at, pad);
  char* const end = at + pad + length;
  uint64_t whole = DividedByPow10(n, decimals);
  auto fraction = static_cast<uint32_t>(n - whole * kPow10[decimals]);
  char* p = PutPairs(end, fraction, decimals);
  if (decimals > 0) *--p = '.';
  p = PutDigits(p, whole, digits - decimals);
  if (sign) *--p = '-';
  return end;
}

// The shortest text from Dragonbox's digits where it is the plain text to_chars writes (see AppendShortest),
// right-aligned in `width` at `at`; nullptr elsewhere.
char* LayShortest(char* at, double value, int width) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-7 && magnitude < 9007199254740992.0)) return nullptr;
  const auto decimal = jkj::dragonbox::to_decimal(magnitude);
  uint64_t digits = decimal.significand;
  const int count = DigitCount(digits);
  const int exponent = decimal.exponent;  // magnitude = digits * 10^exponent
  // Plain: the digits then `exponent` zeros, or the digits with the point `-exponent` from the end and at
  // least one digit before it.
  const int length =
      (std::signbit(value) ? 1 : 0) + (exponent >= 0 ? count + exponent : std::max(count, -exponent + 1) + 1);
  if (length > 24) return nullptr;
  // With a point, it is the fixed text of digits / 10^-exponent.
  if (exponent < 0 && exponent >= -8) return LayFixed(at, digits, std::signbit(value), width, -exponent);
  const int pad = std::max(width - length, 0);
  PutBlanks(at, pad);
  char* const end = at + pad + length;
  char* p = end;
  if (exponent >= 0) {
    p -= exponent;
    std::memset(p, '0', static_cast<size_t>(exponent));
    p = PutDigits(p, digits, count);
  } else {
    p = PutDigits(p, digits, -exponent);
    *--p = '.';
    p = PutDigits(p, digits, DigitCount(digits));
  }
  if (std::signbit(value)) *--p = '-';
  return end;
}

// Lays a text at the end of `out` through lay(at), which answers its end or nullptr (then `out` is as it
// was).
template <class Lay>
bool AppendLaid(std::string& out, int width, Lay lay) {
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(std::max(width, 0) + kNumberRoom));
  if (const char* end = lay(out.data() + start)) {
    out.resize(static_cast<size_t>(end - out.data()));
    return true;
  }
  out.resize(start);
  return false;
}

}  // namespace

bool NoFixedTextReadsBack(double value, int decimals) {
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value) || decimals < 0 || decimals > 9 ||
      magnitude < std::numeric_limits<double>::min() ||
      !(magnitude * static_cast<double>(kPow10[decimals]) < 1e17))
    return false;
  const auto [mantissa, exponent] = BinaryOf(magnitude);
  if (exponent >= 0 || -exponent > 100) return false;
  // A text of d decimals k / 10^d reads back as the value only when it lies within half the gap to the
  // neighbouring double (at most 2^exponent): scaled by 10^d, when the integer k lies within
  // 10^d * 2^(exponent - 1) of value * 10^d = scaled / 2^shift.
  const int shift = -exponent;
  const U128 scaled = U128{mantissa} * kPow10[decimals];
  const U128 one = U128{1} << shift;
  const U128 r = scaled & (one - 1);  // value * 10^d less its integer part, times 2^shift
  const U128 nearest = r < one - r ? r : one - r;
  return nearest * 2 > U128{kPow10[decimals]} + 2;
}

void AppendFixed(std::string& out, long double value, int width, int decimals) {
  if (!std::isfinite(value)) {
    out += PadLeft(NonFiniteText(value), width);
    return;
  }
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value);
  const double asDouble = static_cast<double>(value);
  if (static_cast<long double>(asDouble) == value) {
    if (AppendLaid(out, width, [&](char* at) { return PutFixed(at, asDouble, width, decimals); })) return;
  }
  DecimalDigits d;
  ToDecimalDigits(std::fabs(value), d);
  char kept[kSignificant + 1];
  int pointPos = 0;
  const int keptLen = RoundDigits(d, d.pointPos + decimals, kept, pointPos);
  // The value is 0.D * 10^pointPos, where D is the kept digits followed by zeros; it is laid out with the
  // integer part (at least "0") and `decimals` decimals.
  auto digit = [&](int i) { return i < keptLen ? kept[i] : '0'; };
  bool allZero = true;
  for (int i = 0; i < keptLen; ++i)
    if (kept[i] != '0') allZero = false;
  const bool sign = negative && !allZero;  // -0 and what rounds to 0 carry no sign
  const int intLen = pointPos > 0 ? pointPos : 1;
  const int length = (sign ? 1 : 0) + intLen + (decimals > 0 ? 1 + decimals : 0);
  const size_t pad = width > length ? static_cast<size_t>(width - length) : 0;
  // The text is laid out straight into the end of `out`.
  const size_t start = out.size();
  out.resize(start + pad + static_cast<size_t>(length), ' ');
  char* p = out.data() + start + pad;
  if (sign) *p++ = '-';
  if (pointPos > 0) {
    for (int i = 0; i < pointPos; ++i) *p++ = digit(i);
  } else {
    *p++ = '0';
  }
  if (decimals == 0) return;
  *p++ = '.';
  if (pointPos > 0) {
    for (int i = pointPos; i < pointPos + decimals; ++i) *p++ = digit(i);
  } else {
    const int zeros = std::min(-pointPos, decimals);
    for (int i = 0; i < zeros; ++i) *p++ = '0';
    for (int i = 0; i < decimals - zeros; ++i) *p++ = digit(i);
  }
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
  if (AppendLaid(out, width, [&](char* at) { return PutFixed(at, value, width, decimals); })) return;
  AppendFixed(out, static_cast<long double>(value), width, decimals);
}

char* PutFixed(char* at, double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0) return nullptr;
  const auto fixed = FixedOfDouble(std::fabs(value), decimals);
  return fixed ? LayFixed(at, fixed->n, std::signbit(value), width, decimals) : nullptr;
}

std::string FormatFixed(long double value, int width, int decimals) {
  std::string text;
  AppendFixed(text, value, width, decimals);
  return text;
}

std::string FormatInt(int64_t value, int width) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return PadLeft(std::string(buf, res.ptr), width);
}

void AppendShortest(std::string& out, double value, int width) {
  // Plain notation reads best ("0.0000001", "1234.5"); scientific only where plain would be long.
  //
  // From 10^-7 up to 2^53 the plain text is the shortest digits that read back (the nearest of them to the
  // value) with the point put in: laid out from Dragonbox's digits, which are those of to_chars. Larger
  // values are left to to_chars, which writes the whole integer exactly there, and so are smaller ones.
  if (AppendLaid(out, width, [&](char* at) { return LayShortest(at, value, width); })) return;
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr - buf > 24)
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const size_t length = static_cast<size_t>(res.ptr - buf);
  if (width > 0 && length < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - length, ' ');
  out.append(buf, length);
}

std::string FormatShortest(double value) {
  std::string text;
  AppendShortest(text, value, 0);
  return text;
}

char* PutExactFixed(char* at, double value, int width, int decimals) {
  if (!std::isfinite(value)) return nullptr;
  const auto fixed = FixedOfDouble(std::fabs(value), decimals);
  if (!fixed) return nullptr;
  if (fixed->readsBack == TReadsBack::Yes)
    return LayFixed(at, fixed->n, std::signbit(value), width, decimals);
  return LayShortest(at, value, width);
}

void AppendExactFixed(std::string& out, double value, int width, int decimals) {
  if (AppendLaid(out, width, [&](char* at) { return PutExactFixed(at, value, width, decimals); })) return;
  // Not settled from the binary value (near a tie, tiny, many digits or decimals): the text is made and
  // read back.
  if (!NoFixedTextReadsBack(value, decimals)) {
    const size_t start = out.size();
    AppendFixed(out, value, width, decimals);
    const std::string_view text = std::string_view(out).substr(start);
    const size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos) {
      if (const auto back = TryParseDouble(text.substr(first)); back && *back == value) return;
    }
    out.resize(start);
  }
  AppendShortest(out, value, width);
}

std::string FormatPascalDefault(double value) {
  constexpr int kWidth = 23;  // sign, digit, ".", 14 digits, "E", sign, 4 digits
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value), kWidth);
  DecimalDigits d;
  ToDecimalDigits(std::fabs(static_cast<long double>(value)), d);
  char kept[kSignificant + 1];
  int pointPos = 0;
  RoundDigits(d, 15, kept, pointPos);  // a carry adds a leading "1" followed by zeros: 15 digits stay
  bool zero = value == 0;
  int exponent = zero ? 0 : pointPos - 1;
  std::string text;
  text += (value < 0 ? '-' : ' ');
  text += kept[0];
  text += '.';
  text.append(kept + 1, 14);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  std::string expDigits = FormatInt(std::abs(exponent), 4);
  for (char& c : expDigits)
    if (c == ' ') c = '0';
  text += expDigits;
  return text;
}

}  // namespace plat
