/*
 * Converts between the text found in data files, captions and typed input and the values the
 * program works with, mostly without state. The exception is the pair of number separators, which
 * SetGBNumberSeparators stores and the one-argument NormalizeNumberText reads, so they must be
 * installed before text in the user's format is normalized. For source notes, NoteLinesForFile
 * splits lines so that a written count will match, and ReadNoteLines reads them back through
 * ReadWholeLine, which tells a whole line from one cut by the file's end. QuoteDelimitedField
 * writes what GetDelimitedField undoes, while GetDelimitedNumber splits without regard to quotes.
 */
#include "framework/text_routines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <vector>

#include "framework/language.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

std::string g_decimalSeparator = ".";
std::string g_thousandSeparator = ",";

bool IsBlankOrControl(char c) {
  // The cast keeps the bytes of UTF-8 characters, 0x80 and up, from comparing as negative and
  // passing for blanks where char is signed.
  return static_cast<unsigned char>(c) <= ' ';
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// Length of the longest prefix of s that is a real number in the program's format: optional sign, digits
// with an optional "." and digits (at least one digit in all), an optional exponent with digits.
size_t NumberPrefixLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Digits on either side of the point are enough, so "5." and ".5" are numbers, but "." or "-"
  // alone gives 0.
  if (digits == 0) return 0;
  // The exponent counts only once it has a digit: "1e+5" gives 4, while "12e" falls back to 2, the
  // length before the "e".
  size_t valid = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
    if (expDigits > 0) valid = j;
  }
  return valid;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Files and folders

void CloseTextFileIfOpen(plat::TextWriter& F) {
  if (F.IsOpen()) F.Close();
}

bool CheckDirWritable(const std::string& Dir) {
  // Probe with a file of our own, always: a folder that already holds files may still refuse new ones,
  // and a fixed name could meet a file of that name left behind.
  const std::string dir = plat::IncludeTrailingPathDelimiter(plat::ResolvePath(Dir));
  if (!plat::DirectoryExists(dir)) return false;
  std::string name = dir + "Halv.~tmXXXXXX";
  // mkstemp writes the name it chose over the X's, so it needs a writable buffer ending in a null;
  // unlink then removes the file by that same name.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(buffer.data());
  return true;
}

std::string GetPathTail(const std::string& Path) {
  int seen = 0;
  // Scans from the end, and a separator that ends the path counts as the first of the two:
  // 'C:\A\B\' gives '\B\'.
  for (size_t i = Path.size(); i-- > 0;) {
    if (IsSeparator(Path[i]) && ++seen == 2) return Path.substr(i);
  }
  return Path;
}

// ---------------------------------------------------------------------------------------------------------
// Numbers

GB_TChartData MakeGBChartData() {
  return GB_TChartData(1, GB_ChartSeries, 1, GB_ChartPoints, 0.0f);
}

void GetDataMinMax(const GB_TChartData& Data, int FirstSeries, int LastSeries, int FirstPoint, int LastPoint,
                   float& Max, float& Min) {
  // The starting values lie beyond the expected data so that the first value replaces both. With
  // an empty range they stay, and the adjustments below turn both into 0. A NaN fails both
  // comparisons and is passed over.
  Max = -1.7e37f;
  Min = 1.7e37f;
  for (int s = FirstSeries; s <= LastSeries; ++s) {
    for (int t = FirstPoint; t <= LastPoint; ++t) {
      const float v = Data(s, t);
      if (v > Max) Max = v;
      if (v < Min) Min = v;
    }
  }
  // The test for 0 must come before the one for a negative maximum; the other way round, a
  // negative maximum would end as 1. Values from -5 to -2 give Max 0 and Min -5.
  if (Max == 0) Max = 1;
  if (Max < 0) Max = 0;
  if (Min > 0) Min = 0;
}

void GetScaleText(std::string& Text, float& Divisor, float V) {
  // A V of 0 or less keeps k at 0: divisor 1 and an empty text.
  int k = 0;
  if (V > 0) {
    // log10 is exact at powers of ten, so 1000 is a thousand and not 999.99...: ln V / ln 10 is not.
    const int64_t power = plat::Trunc(std::log10(static_cast<double>(V)));
    k = static_cast<int>(power);
  }
  // For 25000 the logarithm 4.39 is cut to 4, which gives k = 3 and a divisor of 1000.
  k = k / 3 * 3;  // toward zero: 0.05 gives 0, 0.0005 gives -3
  bool failed = false;
  Divisor = GBPower(failed, k, 10);
  switch (k) {
    case -3:
      Text = GetStr(1498);
      break;
    case 0:
      Text.clear();
      break;
    case 3:
      Text = GetStr(1499);
      break;
    case 6:
      Text = GetStr(1500);
      break;
    case 9:
      Text = GetStr(1501);
      break;
    case 12:
      Text = GetStr(1502);
      break;
    case 15:
      Text = GetStr(1503);
      break;
    // Divisor is already set for these scales too, such as k = 18 for 5e18; only the caller's Text
    // is left as it came in.
    default:
      break;
  }
  Text = LangShortStrToStr(Text);
}

float GBPower(bool& Failed, double Y, double X) {
  // The logarithm needs a positive base. Failed is written on both ways out, so the caller need
  // not clear it first.
  if (X <= 0) {
    Failed = true;
    return 0;
  }
  Failed = false;
  return static_cast<float>(std::exp(std::log(X) * Y));
}

void AddDecimalsToMask(const std::string& Mask, int N, std::string& Result) {
  // The test on N also guards the cast, which would turn a negative count into an enormous length.
  Result = N >= 1 ? Mask + "." + std::string(static_cast<size_t>(N), '0') : Mask;
}

// ---------------------------------------------------------------------------------------------------------
// Text

bool FileEndsWithLineEnd(const std::string& Path) {
  std::ifstream in(plat::ResolvePath(Path), std::ios::binary | std::ios::ate);
  // Opened at its end, the file reports its size as the position. An empty file must stop here, as
  // there is no last byte to step back to.
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

bool ReadWholeLine(plat::TextReader& F, std::string& Line, size_t MaxLen) {
  Line.clear();
  if (F.Eof()) return false;
  Line = F.ReadString();
  // ReadString leaves the line end unread, so being at the file's end now means that none follows.
  // The cut line is returned as read, without applying MaxLen.
  if (F.Eof()) return false;
  F.Readln();
  if (MaxLen > 0) Line = plat::CutToChars(Line, MaxLen);
  return true;
}

bool TitleCutShort(const plat::TextReader& F, std::string_view Line, std::string_view Title) {
  // Line must be strictly shorter than Title: a complete title was not cut, even if nothing
  // follows it. An empty Line is the start of any title that is not empty.
  if (Line.size() >= Title.size() || Title.substr(0, Line.size()) != Line || !F.Eof()) return false;
  // Nothing of a line end after it either (a CR alone is no part of a title).
  std::ifstream in(plat::ResolvePath(F.Path()), std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  const int last = in.get();
  return last != '\r' && last != '\n';
}

std::vector<std::string> NoteLinesForFile(const std::vector<std::string>& Note) {
  std::vector<std::string> lines;
  lines.reserve(Note.size());
  for (const std::string& line : Note) {
    size_t start = 0;
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k] != '\r' && line[k] != '\n') continue;
      lines.push_back(line.substr(start, k - start));
      // Steps over the LF of a CR LF pair, so "a", CR LF, "b" gives two lines and not an empty
      // third between them.
      if (line[k] == '\r' && k + 1 < line.size() && line[k + 1] == '\n') ++k;
      start = k + 1;
    }
    // The text after the last break is added even when empty, so an empty note line stays one line
    // and a line ending in a break yields an empty one after it.
    lines.push_back(line.substr(start));
  }
  return lines;
}

bool ReadNoteLines(plat::TextReader& F, int64_t Count, std::vector<std::string>& Lines) {
  Lines.clear();
  // No room is set aside by the count: a count far beyond the file is found out at the file's end.
  for (int64_t k = 0; k < Count; ++k) {
    std::string line;
    const bool whole = ReadWholeLine(F, line);
    // With nothing left to read, no empty line is added; a partial line is kept before the failure
    // is reported.
    if (!whole && line.empty()) return false;
    Lines.push_back(std::move(line));
    if (!whole) return false;
  }
  return true;
}

std::string WithoutAccelerator(std::string_view S) {
  std::string out;
  for (size_t i = 0; i < S.size(); ++i) {
    // "(&X)", with the blank that may stand before it.
    if (S[i] == '(' && i + 3 < S.size() && S[i + 1] == '&' && S[i + 2] != '&' && S[i + 3] == ')') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      i += 3;
      continue;
    }
    if (S[i] == '&') {
      // A doubled marker gives one "&", as "R&&D" becomes "R&D"; a single one is dropped, also at
      // the end of the text.
      if (i + 1 < S.size() && S[i + 1] == '&') out += S[++i];
      continue;
    }
    out += S[i];
  }
  return out;
}

std::string TrimShortStr(std::string_view S) {
  const size_t first = S.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = S.find_last_not_of(' ');
  return std::string(S.substr(first, last - first + 1));
}

std::string GetFirstWord(std::string_view S) {
  std::string t = TrimShortStr(S);
  const size_t blank = t.find(' ');
  if (blank != std::string::npos) t.erase(blank + 1);
  return t;
}

std::string RemoveCommas(std::string_view S) {
  std::string r;
  for (char c : S)
    if (c != ',') r += c;
  return r;
}

std::string RemovePercentSigns(std::string_view S) {
  std::string r;
  for (char c : S)
    if (c != '%') r += c;
  return r;
}

void SetGBNumberSeparators(const std::string& decimalSeparator, const std::string& thousandSeparator) {
  // A decimal separator is required, so an empty one falls back to "."; an empty thousand
  // separator is kept and means that no grouping is replaced.
  g_decimalSeparator = decimalSeparator.empty() ? "." : decimalSeparator;
  g_thousandSeparator = thousandSeparator;
}

const std::string& GetGBDecimalSeparator() {
  return g_decimalSeparator;
}

const std::string& GetGBThousandSeparator() {
  return g_thousandSeparator;
}

std::string NormalizeNumberText(std::string_view S) {
  return NormalizeNumberText(S, g_decimalSeparator, g_thousandSeparator);
}

std::string NormalizeNumberText(std::string_view S, std::string_view decimalSeparator,
                                std::string_view thousandSeparator) {
  std::string s(S);
  // The decimal separator is replaced first and its place remembered, because the new "." may
  // equal the thousand separator. With "," as decimal and "." as thousand separator, "1.234,5"
  // becomes "1.234.5" with d = 5, then "1,234.5".
  size_t d = std::string::npos;  // where the decimal point now stands
  if (!decimalSeparator.empty() && decimalSeparator != ".") {
    const size_t p = s.find(decimalSeparator);
    if (p != std::string::npos) {
      s.replace(p, decimalSeparator.size(), ".");
      d = p;
    }
  }
  if (!thousandSeparator.empty() && thousandSeparator != ",") {
    for (;;) {
      const size_t p = s.find(thousandSeparator);
      // Reaching the decimal point ends the search; replacing it would turn the point into a
      // comma.
      if (p == std::string::npos || p == d) break;
      s.replace(p, thousandSeparator.size(), ",");
      // A separator of several bytes shrinks the text before the decimal point, so d moves left
      // with it: by 2 for a separator of 3 bytes.
      if (d != std::string::npos && p < d) d = d + 1 - thousandSeparator.size();
    }
  }
  return s;
}

std::string GetDelimitedField(std::string_view Line, char Delim, int N) {
  std::string_view field;
  bool found = false;
  bool quoted = false;
  int count = 0;
  size_t start = 0;
  for (size_t j = 0; j < Line.size() && !found; ++j) {
    const char c = Line[j];
    const bool last = j + 1 == Line.size();
    if (c == Delim && !quoted) {
      if (++count == N) {
        field = Line.substr(start, j - start);
        found = true;
      }
      start = j + 1;
    } else if (last) {
      if (++count == N) {
        field = Line.substr(start);
        found = true;
      }
    }
    // A doubled quote switches the state twice and so leaves it unchanged; delimiters after it
    // stay protected.
    if (c == '"') quoted = !quoted;
  }
  if (!found) return {};

  while (!field.empty() && IsBlankOrControl(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlankOrControl(field.back())) field.remove_suffix(1);
  // Quotes inside a field that does not begin with one are returned as they stand.
  if (field.empty() || field.front() != '"') return std::string(field);

  // A quoted field: drop the opening quote and the last character; of two adjacent quotes keep one.
  field.remove_prefix(1);
  if (!field.empty()) field.remove_suffix(1);
  std::string result;
  // A quote without a partner is dropped. The field "a ""b"", c" comes back as a "b", c.
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '"') {
      result += field[i];
    } else if (i + 1 < field.size() && field[i + 1] == '"') {
      result += '"';
      ++i;
    }
  }
  return result;
}

std::string QuoteDelimitedField(std::string_view Field, char Delim) {
  // An empty field needs no quotes, as it reads back empty; testing that first also protects
  // front() and back(). The text 5" pipe is written as "5"" pipe".
  const bool needs = !Field.empty() && (Field.find(Delim) != std::string_view::npos ||
                                        Field.find('"') != std::string_view::npos ||
                                        IsBlankOrControl(Field.front()) || IsBlankOrControl(Field.back()));
  if (!needs) return std::string(Field);
  std::string r = "\"";
  for (char c : Field) {
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

long double GetDelimitedNumber(std::string_view Line, std::string_view Delim, int N, int& Code) {
  Code = -1;
  std::string_view rest = Line;
  bool missing = false;
  for (int i = 1; i < N; ++i) {
    // An empty Delim never splits: field 1 is then the whole line and later fields are missing.
    const size_t p = Delim.empty() ? std::string_view::npos : rest.find(Delim);
    if (p == std::string_view::npos) {
      missing = true;
      break;
    }
    rest.remove_prefix(p + Delim.size());
  }
  std::string_view field;
  if (!missing) field = Delim.empty() ? rest : rest.substr(0, rest.find(Delim));
  std::string text = TrimShortStr(field);
  text = plat::CutToChars(text);

  const size_t valid = NumberPrefixLength(text);
  if (text.empty() || valid < text.size()) {
    // The valid prefix gives the position: "12x" has 2 good characters, so Code is 3. A comma also
    // stops the number, so "1,234" gives 2 and grouped numbers need RemoveCommas first.
    Code = static_cast<int>(valid) + 1;
    return 0;
  }
  const auto value = plat::TryParseFloat(text);
  // A text of the right shape can still fail to convert; it is then reported at position 1.
  if (!value) {
    Code = 1;
    return 0;
  }
  Code = 0;
  return *value;
}
