#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "testsupport/exact_fixed_text.h"

namespace {

TEST(NumberText, TryParseFloat) {
  const std::pair<const char*, long double> good[] = {
      {"1.5", 1.5L}, {"-.5", -0.5L}, {"+3.", 3.0L},  {"1e5", 1e5L},  {"2E-3", 2e-3L},     {"-1.25e+2", -125},
      {"007", 7},    {"0", 0},       {"1e-5000", 0}, {"0e99999", 0}, {"0.000001", 1e-6L},
  };
  for (const auto& [text, value] : good) {
    auto v = plat::TryParseFloat(text);
    ASSERT_TRUE(v.has_value()) << text;
    EXPECT_EQ(*v, value) << text;
  }
  for (const char* text : {"", " 1", "1 ", "1,5", "abc", "inf", "nan", "0x10", ".", "-", "+", "1e", "1e+",
                           "1.2.3", "--1", "1e5x", "1e99999", "$10", "1d"}) {
    EXPECT_FALSE(plat::TryParseFloat(text).has_value()) << text;
  }
}

// Short plain numbers take a quicker way than the others: every text of every length around where that
// way ends (digits exact in the type, decimals whose power of ten is exact, leading zeros) reads as the C
// library's correctly rounded conversion reads it, to the last bit and the sign, as double and as float.
TEST(NumberText, TryParseDoubleRoundsEveryShapeCorrectly) {
  std::mt19937_64 rng(41);
  std::vector<std::string> texts = {
      "0.1", "0.35", "-0.000", "-0.0001", "123456789012345", "1234567890123456", "9007199254740993",
      "0.0000000000000000000001", "0.00000000000000000000001", "+7.", "-.5", "1.7976931348623157e308",
      "00000000000000012.5", "9007199254740992", "9007199254740993.0", "900719925474099.3",
      "0.9007199254740993", "1844674407370955161", "18446744073709551616", "99999999999999999999",
      "-000.0000000000000000000000012345",
      // Their nearest double lies halfway between two floats: rounding
      // it again to float would pick the wrong one.
      "66.06258010864258", "0.4684876650571823", "-34.17209053039551", "16777216", "16777217", "1677721.7",
      "0.16777217", "0.00000000001", "3.4028235e38", "-0"};
  for (int n = 0; n < 60000; ++n) {
    const int digits = 1 + static_cast<int>(rng() % 20);
    std::string t = rng() % 2 ? "-" : "";
    if (rng() % 4 == 0) t += std::string(rng() % 4, '0');
    const int point = static_cast<int>(rng() % static_cast<uint64_t>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 8 == 0) t += "e" + std::to_string(static_cast<int>(rng() % 40) - 20);
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const auto v = plat::TryParseDouble(t);
    ASSERT_TRUE(v.has_value()) << t;
    const double expected = std::strtod(t.c_str(), nullptr);
    EXPECT_EQ(std::signbit(*v), std::signbit(expected)) << t;
    EXPECT_EQ(*v, expected) << t;
    const float expectedSingle = std::strtof(t.c_str(), nullptr);
    if (std::isinf(expectedSingle) || (expectedSingle != 0 && std::fabs(expectedSingle) < FLT_MIN))
      continue;  // beyond float's range, or below its normal values: refused or read elsewhere
    const auto single = plat::TryParseSingle(t);
    ASSERT_TRUE(single.has_value()) << t;
    EXPECT_EQ(std::signbit(*single), std::signbit(expectedSingle)) << t;
    EXPECT_EQ(*single, expectedSingle) << t;
  }
}

// The readers' quick way takes exactly the plain decimals of at most 19 digits (eight at a time where the
// run is long): a byte next to the digits in the character table ('/', ':'), or any other byte, anywhere in
// a long run, leaves the text to the general way, and whatever the quick way answers is the value
// TryParseDouble / TryParseSingle answer.
TEST(NumberText, QuickWayTakesOnlyPlainDecimalsAndAgrees) {
  const std::string base = "1234567890123456.75";
  const auto isPlain = [](const std::string& t) {
    size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0, digits = 0, points = 0;
    for (; i < t.size(); ++i) {
      if (t[i] >= '0' && t[i] <= '9')
        ++digits;
      else if (t[i] == '.' && points++ == 0)
        continue;
      else
        return false;
    }
    return digits > 0 && digits <= 19;
  };
  int taken = 0;
  for (size_t at = 0; at < base.size(); ++at)
    for (int c = 0; c < 256; ++c) {
      std::string t = base;
      t[at] = static_cast<char>(c);
      double d = -1;
      float f = -1;
      const bool plain = isPlain(t);
      // A plain text may still be refused (next to a halfway point), never one of another shape; where
      // the quick way stops early, what it read is the plain text before that point.
      const char* const end = t.data() + t.size();
      if (const char* stop = plat::ReadPlainDouble(t.data(), end, d)) {
        const std::string read(t.c_str(), stop);
        EXPECT_TRUE(stop == end ? plain : isPlain(read)) << t;
        EXPECT_EQ(d, plat::TryParseDouble(read).value()) << t;
        if (stop == end) ++taken;
      }
      if (const char* stop = plat::ReadPlainSingle(t.data(), end, f)) {
        const std::string read(t.c_str(), stop);
        EXPECT_TRUE(stop == end ? plain : isPlain(read)) << t;
        EXPECT_EQ(f, plat::TryParseSingle(read).value()) << t;
      }
    }
  EXPECT_GT(taken, 19 * 10);
}

// Numbers of 17 to 19 digits are divided in extended precision and rounded again; that gives the nearest
// double or float except next to a point halfway between two of them, which the general way must take.
// Texts of 19 digits at such points (one digit from them either way and on them) all read as the C library
// reads them.
TEST(NumberText, LongDigitsNextToHalfwayPointsReadCorrectly) {
  std::mt19937_64 rng(68);
  int leftToGeneral = 0;
  for (int n = 0; n < 20000; ++n) {
    const bool single = n % 2 == 1;
    const long double scale = std::pow(10.0L, static_cast<int>(rng() % 19) - 3);
    const long double x = std::uniform_real_distribution<double>(1, 10)(rng) * scale;
    // The point halfway between the double (or float) nearest x and the next one up: exact in extended.
    const long double halfway = single ? (static_cast<long double>(static_cast<float>(x)) +
                                          std::nextafter(static_cast<float>(x), HUGE_VALF)) /
                                             2
                                       : (static_cast<long double>(static_cast<double>(x)) +
                                          std::nextafter(static_cast<double>(x), HUGE_VAL)) /
                                             2;
    const int intDigits = halfway < 1 ? 1 : static_cast<int>(std::floor(std::log10(halfway))) + 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", 19 - intDigits, halfway);
    std::string t = text;
    for (int step : {-1, 0, 1}) {
      std::string u = t;
      if (step != 0) {  // one in the last digit down or up (a carry is left out: rare, and changes nothing)
        char& last = u.back();
        if ((step < 0 && last == '0') || (step > 0 && last == '9')) continue;
        last = static_cast<char>(last + step);
      }
      double d = 0;
      float f = 0;
      const char* const end = u.data() + u.size();
      if ((single ? plat::ReadPlainSingle(u.data(), end, f) : plat::ReadPlainDouble(u.data(), end, d)) != end)
        ++leftToGeneral;
      if (single) {
        const float expected = std::strtof(u.c_str(), nullptr);
        EXPECT_EQ(plat::TryParseSingle(u).value(), expected) << u;
      } else {
        const double expected = std::strtod(u.c_str(), nullptr);
        EXPECT_EQ(plat::TryParseDouble(u).value(), expected) << u;
      }
    }
  }
  EXPECT_GT(leftToGeneral, 0);  // the halfway points were met
}

TEST(NumberText, TryParseInt) {
  const std::pair<const char*, int64_t> good[] = {
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {"$FF", 255},
      {"$7fffffffffffffff", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
  };
  for (const auto& [text, value] : good) {
    auto v = plat::TryParseInt(text);
    ASSERT_TRUE(v.has_value()) << text;
    EXPECT_EQ(*v, value) << text;
  }
  for (const char* text :
       {"", "-", "3.5", "1e3", " 1", "$", "$G1", "9223372036854775808", "$8000000000000000", "12a"}) {
    EXPECT_FALSE(plat::TryParseInt(text).has_value()) << text;
  }
}

TEST(NumberText, FormatFixedIsPascalWidthDecimals) {
  struct Case {
    long double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {1.5L, 0, 2, "1.50"},
      {3.14159L, 8, 3, "   3.142"},
      {-2.5L, 6, 1, "  -2.5"},
      {123456.789L, 3, 1, "123456.8"},  // never cut
      {7, 0, 0, "7"},
      {0, 5, 0, "    0"},
      {0.125L, 0, 2, "0.13"},  // half rounds up on the decimal digits
      {2.5L, 0, 0, "3"},
      {-2.5L, 0, 0, "-3"},
      {0.005L, 0, 2, "0.01"},
      {999.996L, 0, 2, "1000.00"},
      {2.675, 0, 2, "2.67"},  // the double lies below 2.675
      // These doubles lie just below a tie, but their 18 significant digits are the tie, which rounds up.
      {1000.005, 0, 2, "1000.01"},
      {1000.255, 9, 2, "  1000.26"},
      {-1000.255, 0, 2, "-1000.26"},
      {1000.245, 0, 2, "1000.25"},  // just above
      {0.00004, 0, 4, "0.0000"},
      {0.00006, 0, 4, "0.0001"},
      {0.0123, 0, 9, "0.012300000"},
      {9999999999999999.0, 0, 0, "10000000000000000"},  // a double of 17 digits whose 18 hold no more
      {4503599627370497.0, 0, 1, "4503599627370497.0"},
      {123456789012.345678, 0, 4, "123456789012.3457"},
      {-0.0L, 0, 2, "0.00"},
      {-0.001L, 7, 2, "   0.00"},
      {-1234.5678L, 12, 3, "   -1234.568"},
      {1e20L, 0, 1, "100000000000000000000.0"},
      {0.1f, 0, 10, "0.1000000015"},  // float storage shows
      {std::numeric_limits<double>::quiet_NaN(), 5, 2, "  Nan"},
      {-std::numeric_limits<double>::infinity(), 0, 2, "-Inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::FormatFixed(c.value, c.width, c.decimals), c.text)
        << static_cast<double>(c.value) << ":" << c.width << ":" << c.decimals;
    if (static_cast<long double>(static_cast<double>(c.value)) != c.value && !std::isnan(c.value)) continue;
    std::string ofDouble;  // the double's own way gives the same text
    plat::AppendFixed(ofDouble, static_cast<double>(c.value), c.width, c.decimals);
    EXPECT_EQ(ofDouble, c.text) << static_cast<double>(c.value);
  }
}

// Doubles are turned into digits by the double conversion, other extended values by the extended one; both
// must give the 18 significant digits that the extended printf gives, or saved files would change. Shown
// with as many decimals as make all 18 digits appear unrounded, on random values of every magnitude and on
// values whose exact expansion ends with a 5 right after the 18th digit (a tie).
TEST(NumberText, FormatFixedShowsTheDigitsOfTheExtendedConversion) {
  auto expected = [](long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
    std::string digits;
    for (const char* p = buf; *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits += *p;
    return digits;
  };
  auto shown = [](long double v) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    std::string text = plat::FormatFixed(v, 0, 17 - exponent);
    std::string digits;
    for (char c : text)
      if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    return digits;
  };
  std::mt19937_64 random(20240611);
  std::vector<long double> values;
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(1, 10)(random);
    const int exponent = std::uniform_int_distribution<int>(-40, 17)(random);
    values.push_back(static_cast<double>(mantissa * std::pow(10.0, exponent)));
    values.push_back(static_cast<float>(mantissa * std::pow(10.0, exponent)));
  }
  for (int k = 1; k < 4000; k += 2) values.push_back(std::ldexp(static_cast<double>(k), -26));
  for (int n = 26; n <= 60; ++n) values.push_back(std::ldexp(1.0, -n));
  values.push_back(1.0L / 3);  // not a double: the extended conversion
  values.push_back(0.1L);
  for (long double v : values) {
    if (std::fabs(v) >= 1e18L) continue;
    EXPECT_EQ(shown(v), expected(v)) << static_cast<double>(v);
    EXPECT_EQ(shown(-v), expected(v)) << -static_cast<double>(v);
  }
}

// Saying that no text of d decimals reads back is only ever said where FormatFixed's text indeed does not.
TEST(NumberText, NoFixedTextReadsBackOnlyWhereNoneDoes) {
  EXPECT_TRUE(plat::NoFixedTextReadsBack(1.0 / 3, 4));
  EXPECT_TRUE(plat::NoFixedTextReadsBack(-123.456, 2));
  EXPECT_TRUE(plat::NoFixedTextReadsBack(0.1, 0));
  for (double v : {0.1, -123.456, 2.5, 0.0, -0.0, 1e-300, 5e-324, 1e20})
    EXPECT_FALSE(plat::NoFixedTextReadsBack(v, 3)) << v;
  EXPECT_FALSE(plat::NoFixedTextReadsBack(std::numeric_limits<double>::quiet_NaN(), 2));
  std::mt19937_64 random(20251215);
  int said = 0;
  for (int i = 0; i < 20000; ++i) {
    const int d = static_cast<int>(random() % 10);
    double v =
        std::uniform_real_distribution<double>(-1, 1)(random) * std::pow(10.0, int(random() % 24) - 12);
    if (i % 3 == 0) v = std::round(v * 1e4) / 1e4;  // values with few decimals, as many inputs are
    if (!plat::NoFixedTextReadsBack(v, d)) continue;
    ++said;
    EXPECT_NE(plat::TryParseDouble(plat::FormatFixed(v, 0, d)), v) << v << " " << d;
  }
  EXPECT_GT(said, 5000);
}

// The fixed text where it reads back as the very value, else the shortest text, settled from the binary value
// where it can be: compared with making the fixed text and reading it back, as the files were always written.
TEST(NumberText, ExactFixedIsTheFixedTextOnlyWhereItReadsBack) {
  const auto byReadingBack = testsupport::ExactFixedByReadingBack;
  const auto exact = [](double v, int w, int d) {
    std::string t = "|";  // appends to what is there
    plat::AppendExactFixed(t, v, w, d);
    return t.substr(1);
  };
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.1, 8, 3, "   0.100"},
      {-2.5, 0, 0, "-2.5"},  // "-3" would not read back
      {1.0 / 3, 0, 4, "0.3333333333333333"},
      {0.1f, 12, 4, "0.10000000149011612"},  // never cut
      {0.1f, 22, 4, "   0.10000000149011612"},
      {0.0, 5, 2, " 0.00"},
      {-0.0, 0, 2, "0.00"},
      {-0.001, 0, 2, "-0.001"},
      {1000.005, 0, 2, "1000.005"},  // its 18 digits round up to 1000.01, which is another double
      {1000.245, 0, 2, "1000.245"},
      {4503599627370497.0, 0, 1, "4503599627370497.0"},
      {1e20, 0, 2, "100000000000000000000.00"},
      {5e-324, 0, 3, "5e-324"},
      {1e-300, 0, 9, "1e-300"},
      {0.0123, 0, 9, "0.012300000"},
      {0.0123, 0, 12, "0.012300000000"},
      {123456789012.345678, 0, 4, "123456789012.34567"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact(c.value, c.width, c.decimals), c.text) << c.value << ":" << c.width << ":" << c.decimals;
    EXPECT_EQ(exact(c.value, c.width, c.decimals), byReadingBack(c.value, c.width, c.decimals)) << c.value;
  }
  // Random values of the kinds files hold: of every magnitude, with few decimals, floats, next to the texts
  // of d decimals and next to their ties, powers of two and their neighbours, any bit pattern.
  std::mt19937_64 random(20261215);
  const auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  int differ = 0;
  for (int i = 0; i < 120000; ++i) {
    const int d = static_cast<int>(random() % 11);
    const double scale = std::pow(10.0, d);
    const auto toward = [&random](double v) {
      return std::nextafter(v, random() % 2 ? HUGE_VAL : -HUGE_VAL);
    };
    double v = 0;
    switch (i % 7) {
      case 0:
        v = uniform(-1, 1) * std::pow(10.0, static_cast<int>(random() % 36) - 18);
        break;
      case 1:
        v = static_cast<double>(random() % 100000000) / std::pow(10.0, random() % 10);
        break;
      case 2:
        v = static_cast<float>(uniform(-1, 1) * std::pow(10.0, static_cast<int>(random() % 16) - 6));
        break;
      case 3:
        v = toward(static_cast<double>(random() % 10000000) / scale);
        break;
      case 4:
        v = toward((static_cast<double>(random() % 10000000) + 0.5) / scale);
        break;
      case 5:
        v = std::ldexp(random() % 2 ? 1.0 : toward(1.0), static_cast<int>(random() % 120) - 60);
        break;
      default: {
        const uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) v = 1;
      }
    }
    for (const double value : {v, -v}) {
      const int w = static_cast<int>(random() % 24);
      if (exact(value, w, d) == byReadingBack(value, w, d)) continue;
      if (++differ <= 5) ADD_FAILURE() << value << " as " << w << ":" << d << ": " << exact(value, w, d);
    }
  }
  EXPECT_EQ(differ, 0);
}

// The fixed text by its definition, digit by digit: the value's 18 significant digits as the extended printf
// gives them, rounded half up at `d` decimals, at least one digit before the point, no sign on what rounds
// to 0.
std::string FixedFrom18Digits(double v, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(static_cast<long double>(v)));
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int shift = std::atoi(p + 1) - 17 + d;  // v * 10^d = digits * 10^shift
  std::string n;
  if (shift >= 0) {
    n = digits + std::string(static_cast<size_t>(shift), '0');
  } else {
    const int keep = 18 + shift;
    n = keep > 0 ? digits.substr(0, static_cast<size_t>(keep)) : "0";
    if (keep >= 0 && digits[static_cast<size_t>(keep)] >= '5') {  // half up: carry through the nines
      size_t i = n.size();
      while (i > 0 && n[i - 1] == '9') n[--i] = '0';
      if (i == 0)
        n.insert(n.begin(), '1');
      else
        ++n[i - 1];
    }
  }
  n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
  const bool zero = n.empty();
  if (n.size() < static_cast<size_t>(d) + 1) n.insert(0, static_cast<size_t>(d) + 1 - n.size(), '0');
  if (d > 0) n.insert(n.size() - static_cast<size_t>(d), ".");
  return (std::signbit(v) && !zero ? "-" : "") + n;
}

// The digits of the fixed text come from the binary value wherever that is settled (in 64 bits for up to 4
// decimals, wider beyond): every way must give the text of the definition, on values of every magnitude, on
// values with few decimals and next to the ties of the last decimal, at each number of decimals.
TEST(NumberText, FixedDigitsAreThoseOfTheRoundedEighteenDigits) {
  for (const auto& [v, d, text] :
       std::vector<std::tuple<double, int, std::string>>{{2.675, 2, "2.67"},
                                                         {1000.005, 2, "1000.01"},
                                                         {0.00006, 4, "0.0001"},
                                                         {-0.00004, 4, "0.0000"},
                                                         {999.99995, 4, "1000.0000"},
                                                         {-2.5, 0, "-3"},
                                                         {123456789012.345678, 4, "123456789012.3457"}})
    EXPECT_EQ(FixedFrom18Digits(v, d), text) << v;  // the reference itself
  std::mt19937_64 random(20261216);
  int differ = 0;
  for (int i = 0; i < 100000; ++i) {
    const int d = static_cast<int>(random() % 10);
    const double scale = std::pow(10.0, d);
    double v = 0;
    switch (i % 4) {
      case 0:
        v = std::uniform_real_distribution<double>(-1, 1)(random) *
            std::pow(10.0, static_cast<int>(random() % 28) - 12);
        break;
      case 1:
        v = static_cast<double>(random() % 1000000000) / std::pow(10.0, random() % 10);
        break;
      case 2:  // next to a tie of the last decimal
        v = std::nextafter((static_cast<double>(random() % 100000000) + 0.5) / scale,
                           random() % 2 ? HUGE_VAL : -HUGE_VAL);
        break;
      default:
        v = static_cast<float>(std::uniform_real_distribution<double>(0, 1)(random) *
                               std::pow(10.0, static_cast<int>(random() % 14) - 6));
    }
    if (!(std::fabs(v) * scale < 1e17)) continue;
    // In a field of any width, after text already there (which stays as it was).
    const int w = static_cast<int>(random() % 41);
    std::string ofDouble = "|";
    plat::AppendFixed(ofDouble, v, w, d);
    std::string expected = FixedFrom18Digits(v, d);
    if (expected.size() < static_cast<size_t>(w)) expected.insert(0, w - expected.size(), ' ');
    if (ofDouble == "|" + expected) continue;
    if (++differ <= 5) ADD_FAILURE() << v << " as " << w << ":" << d << ": " << ofDouble;
  }
  EXPECT_EQ(differ, 0);
}

TEST(NumberText, FormatInt) {
  EXPECT_EQ(plat::FormatInt(42, 5), "   42");
  EXPECT_EQ(plat::FormatInt(-42, 2), "-42");
  EXPECT_EQ(plat::FormatInt(0), "0");
  EXPECT_EQ(plat::FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, FormatPascalDefault) {
  const std::pair<double, const char*> cases[] = {
      {12.345, " 1.23450000000000E+0001"},
      {25, " 2.50000000000000E+0001"},
      {4.3, " 4.30000000000000E+0000"},
      {-0.5, "-5.00000000000000E-0001"},
      {0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {1e-300, " 1.00000000000000E-0300"},
      {9.9999999999999995, " 1.00000000000000E+0001"},  // rounding carries into the exponent
      {1.0 / 3, " 3.33333333333333E-0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(plat::FormatPascalDefault(value), text) << value;
}

// The shortest text is laid out from the shortest digits where the plain text is short; it must be the text
// the standard library gives (plain up to 24 characters, else scientific), on every kind of value.
TEST(NumberText, FormatShortestIsTheStandardLibrarysText) {
  const auto standard = [](double v) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr - buf > 24)
      res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return std::string(buf, res.ptr);
  };
  std::vector<double> values = {0,
                                -0.0,
                                1e-7,
                                -1e-7,
                                9.999999999999999e-8,
                                1.2345678901234567e-7,
                                0.1,
                                1.0f / 3,
                                1000,
                                1e15,
                                9007199254740991.0,
                                9007199254740992.0,
                                4503599627370497.5,
                                123456.7890123456,
                                1e16,
                                1e22};
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    double v = 0;
    const uint64_t bits = random();
    std::memcpy(&v, &bits, sizeof v);
    if (i % 4 != 0)
      v = std::ldexp(1.0 + static_cast<double>(bits >> 12) / 4503599627370496.0,
                     static_cast<int>(random() % 84) - 30);
    if (i % 4 == 1) v = static_cast<float>(v);  // float storage
    if (i % 4 == 2) v = static_cast<double>(random() % 100000000) / std::pow(10.0, random() % 12);
    if (std::isfinite(v)) values.push_back(random() % 2 ? v : -v);
  }
  int differ = 0;
  for (const double v : values) {
    if (plat::FormatShortest(v) == standard(v)) continue;
    if (++differ <= 5) ADD_FAILURE() << standard(v) << " shown as " << plat::FormatShortest(v);
  }
  EXPECT_EQ(differ, 0);
  // In a field of any width, after text already there (which stays as it was).
  for (size_t i = 0; i < values.size(); i += 7) {
    const int w = static_cast<int>(random() % 30);
    std::string text = standard(values[i]);
    if (text.size() < static_cast<size_t>(w)) text.insert(0, w - text.size(), ' ');
    std::string shown = "|";
    plat::AppendShortest(shown, values[i], w);
    if (shown != "|" + text && ++differ <= 5) ADD_FAILURE() << text << " shown as " << shown;
  }
  EXPECT_EQ(differ, 0);
  std::string padded = "x";
  plat::AppendShortest(padded, -0.25, 7);
  EXPECT_EQ(padded, "x  -0.25");
}

TEST(NumberText, FormatShortestReadsBack) {
  EXPECT_EQ(plat::FormatShortest(0.1), "0.1");
  EXPECT_EQ(plat::FormatShortest(1234.5), "1234.5");
  EXPECT_EQ(plat::FormatShortest(1e-7), "0.0000001");
  EXPECT_EQ(plat::FormatShortest(-3), "-3");
  for (double v : {0.1, 1.0 / 3, -2.5e-12, 6.02214076e23, 1e300, 123456789.125, 5e-324}) {
    auto back = plat::TryParseFloat(plat::FormatShortest(v));
    ASSERT_TRUE(back.has_value()) << plat::FormatShortest(v);
    EXPECT_EQ(static_cast<double>(*back), v) << plat::FormatShortest(v);
  }
}

}  // namespace
