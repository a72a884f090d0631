#pragma once
// Locale-free number <-> text conversions. The user's locale (which Qt sets from the environment) never
// changes how a number is written to or read from a file: "." is always the decimal point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Accepts an optional sign, digits with an optional "." and an optional exponent ("1e5", "-.5", "+3.").
// Surrounding blanks are not accepted. Answers nothing for anything else.
std::optional<long double> TryParseFloat(std::string_view s);
// The same texts rounded straight to double / float (no double rounding through long double, so the text
// of FormatShortest reads back exactly). A value beyond the type's range answers nothing.
std::optional<double> TryParseDouble(std::string_view s);
std::optional<float> TryParseSingle(std::string_view s);
// The text readers' quick way: reads the plain decimal (sign, digits, point, no exponent) that starts at
// `first` and stops at the first character that cannot continue it (or at `last`) into `value`, as
// TryParseDouble / TryParseSingle read that text, and answers where it stopped; nullptr where no plain
// decimal starts there or where it is not settled cheaply (the general way decides). A reader need not
// find the end of a number's token first: the number is the token when it stops at a separator. (No
// std::optional on the way: packing its value cost more than the plain texts' parsing.)
const char* ReadPlainDouble(const char* first, const char* last, double& value);
const char* ReadPlainSingle(const char* first, const char* last, float& value);
// Accepts an optional sign and decimal digits, or "$" followed by hex digits.
std::optional<int64_t> TryParseInt(std::string_view s);

// Fixed-point text with `decimals` digits after ".", right-aligned in `width` (never cut).
std::string FormatFixed(long double value, int width, int decimals);
// The same text appended to `out` (no temporary strings: the way files are written).
void AppendFixed(std::string& out, long double value, int width, int decimals);
// The same for a double (the same text; no extended arithmetic on the way).
void AppendFixed(std::string& out, double value, int width, int decimals);
// True only when no text with `decimals` decimals reads back as `value` (false also where that is not
// settled cheaply): such a value needs its full digits to be written exactly.
bool NoFixedTextReadsBack(double value, int decimals);
// The text AppendFixed writes when it reads back (TryParseDouble) as exactly `value`; otherwise the text of
// FormatShortest right-aligned in `width`. A reader then gets back every value as it was held.
void AppendExactFixed(std::string& out, double value, int width, int decimals);
// The writers' quick ways: the text of AppendFixed / AppendExactFixed (double) laid straight at `at`, which
// has room for max(width, 0) + kNumberRoom characters, answering its end; nullptr where the value takes the
// general way of those functions (what was laid at `at` then means nothing).
constexpr int kNumberRoom = 64;
char* PutFixed(char* at, double value, int width, int decimals);
char* PutExactFixed(char* at, double value, int width, int decimals);
// Integer right-aligned in `width` (never cut).
std::string FormatInt(int64_t value, int width = 0);
// Shortest text that reads back to the same double ("0.1", "1e-07" style is avoided: plain where short).
std::string FormatShortest(double value);
// The same text right-aligned in `width`, appended to `out`.
void AppendShortest(std::string& out, double value, int width = 0);
// Pascal's default real output: sign blank or "-", one digit, ".", 14 digits, "E", sign, 4 digits.
std::string FormatPascalDefault(double value);

}  // namespace plat
