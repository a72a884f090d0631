#include "tools/uncertainty/ua_inputs.h"

#include <optional>
#include <vector>

#include "platform/core/csv.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_file_version.h"

namespace {

using plat::Bounds;

constexpr int MaxCurve = 10000;

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

std::vector<std::string> ReadAllLines(const std::string& fileName) {
  plat::TextReader r(fileName);
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  return lines;
}

double Field(const std::vector<std::string>& fields, size_t i, const std::string& fileName) {
  if (i >= fields.size()) throw plat::EInOutError("Missing field in " + fileName);
  auto v = plat::TryParseDouble(Trim(fields[i]));
  if (!v) throw plat::EInOutError("Bad number in " + fileName);
  return *v;
}

const std::string& Line(const std::vector<std::string>& lines, size_t i, const std::string& fileName) {
  if (i >= lines.size()) throw plat::EInOutError("Unexpected end of " + fileName);
  return lines[i];
}

}  // namespace

TUAPatterns::TUAPatterns()
    : InfToTxProg({Bounds{1, 14}, Bounds{0, 30}}),
      TxtoDeathProg({Bounds{1, 14}, Bounds{0, 30}}),
      DistOfHIV({Bounds{1, 17}, Bounds{0, 2}, Bounds{1, 17}, Bounds{1, 2}}) {}

TUACurves::TUACurves()
    : AdultInc({Bounds{0, MaxCurve}, Bounds{1, 101}}), AdultPrev({Bounds{0, MaxCurve}, Bounds{1, 101}}) {}

void ReadUAProgFile(const std::string& fileName, TUAPatterns& patterns) {
  const auto lines = ReadAllLines(fileName);
  auto readBlock = [&](size_t first, plat::ArrayN<float, 2>& prog) {
    for (int r = 1; r <= 14; ++r) {
      const auto f = plat::SplitCsvLine(Line(lines, first + r - 1, fileName));
      prog(r, 0) = static_cast<float>(Field(f, 0, fileName));
      for (int t = 1; t <= 30; ++t) prog(r, t) = static_cast<float>(Field(f, t + 1, fileName));
    }
  };
  readBlock(2, patterns.InfToTxProg);
  readBlock(17, patterns.TxtoDeathProg);
}

void ReadUAAgePatterns(const std::string& fileName, TUAPatterns& patterns) {
  const auto lines = ReadAllLines(fileName);
  size_t at = 2;
  const int counts[3] = {14, 17, 3};
  for (int set = 0; set <= 2; ++set)
    for (int sex : {2, 1}) {
      ++at;  // the block's heading
      for (int a = 1; a <= counts[set]; ++a) {
        const auto f = plat::SplitCsvLine(Line(lines, at++, fileName));
        for (int g = 4; g <= 13; ++g) patterns.DistOfHIV(a, set, g, sex) = Field(f, g - 3, fileName);
      }
    }
}

int UAPatternRow(const plat::ArrayN<float, 2>& prog, int64_t tenths) {
  int row = 0;
  for (int r = 1; r <= 14; ++r)
    if (plat::Round(10.0L * prog(r, 0)) == tenths) row = r;
  return row;
}

namespace {

// The number of curves the first line of a curve fit's file announces, "EPP 4.1 1000": the layout's version
// (one this reader knows) and a count of 1 .. MaxCurve curves. A first line that does not begin with "EPP"
// (a file of another origin) announces none: 0. One that does but is not whole refuses the file.
int64_t AnnouncedCurves(const std::string& first, const std::string& fileName) {
  std::vector<std::string> words;
  for (size_t at = 0; at < first.size();) {
    const size_t end = std::min(first.find_first_of(" \t", at), first.size());
    if (end > at) words.push_back(first.substr(at, end - at));
    at = end + 1;
  }
  if (words.empty() || words[0] != "EPP") return 0;
  const auto version = words.size() == 3 ? plat::TryParseDouble(words[1]) : std::nullopt;
  const auto n = words.size() == 3 ? plat::TryParseInt(words[2]) : std::nullopt;
  if (!version || !IsKnownFileVersion(*version, {4.1L}) || !n || *n < 1 || *n > MaxCurve)
    throw plat::EInOutError("Bad first line in " + fileName);
  return *n;
}

}  // namespace

void GetHQNYears(const std::string& fileName, TUACurves& curves) {
  const auto lines = ReadAllLines(fileName);
  if (!lines.empty()) AnnouncedCurves(lines[0], fileName);
  size_t i = 1;
  while (i < lines.size() && lines[i].find("COUNT") == std::string::npos) ++i;
  if (i + 1 >= lines.size()) throw plat::EInOutError("No curve in " + fileName);
  curves.HQNFirstYear = static_cast<int>(plat::Trunc(Field(plat::SplitCsvLine(lines[i + 1]), 0, fileName)));
  size_t j = i + 1;
  while (j < lines.size() && Trim(lines[j]) != "==") ++j;
  if (j >= lines.size()) throw plat::EInOutError("Unterminated curve in " + fileName);
  curves.HQNFinalYear = static_cast<int>(plat::Trunc(Field(plat::SplitCsvLine(lines[j - 1]), 0, fileName)));
}

namespace {

// A prevalence or an incidence of a curve: a percentage.
float CurvePercent(const std::vector<std::string>& fields, size_t i, const std::string& fileName) {
  const double v = Field(fields, i, fileName);
  if (!(v >= 0 && v <= 100)) throw plat::EInOutError("Curve value out of range in " + fileName);
  return static_cast<float>(v);
}

}  // namespace

void ReadHQNFile(const std::string& fileName, int firstYear, int n, TUACurves& curves) {
  if (n < 1 || n > 101) throw plat::ERangeError("Curve years out of range in " + fileName);
  const auto lines = ReadAllLines(fileName);
  if (curves.HQNFirstYear > firstYear || curves.HQNFinalYear < firstYear + n - 1)
    throw plat::EInOutError("Curve years do not cover the projection in " + fileName);
  int c = 0;
  size_t i = 1;
  while (i < lines.size()) {
    const std::string& line = lines[i++];
    if (line.find("COUNT") == std::string::npos) continue;
    // "COUNT 1.0": the weight is the rounded second blank-separated field.
    std::string rest = Trim(line.substr(line.find("COUNT") + 5));
    const auto blank = rest.find(' ');
    if (blank != std::string::npos) rest = rest.substr(0, blank);
    const auto weight = plat::TryParseDouble(rest);
    // Curves times weights must fit the curve table: a file that passes it is refused whole.
    if (!weight || !(*weight >= 0.5 && *weight < MaxCurve + 0.5))
      throw plat::EInOutError("Bad curve weight in " + fileName);
    const int64_t w = plat::Round(*weight);
    if (c + w > MaxCurve) throw plat::EInOutError("Too many curves in " + fileName);
    ++c;
    // The block's lines hold the years from the file's first year on, one a line, up to its "==" line; the
    // years of the projection are taken. A block that ends early, skips a year or never ends (a file cut
    // short) refuses the file.
    int year = curves.HQNFirstYear;
    for (;; ++year) {
      const std::string& data = Line(lines, i++, fileName);
      if (Trim(data) == "==") break;
      const auto f = plat::SplitCsvLine(data);
      if (Field(f, 0, fileName) != year) throw plat::EInOutError("Curve years out of order in " + fileName);
      const float prev = CurvePercent(f, 1, fileName);
      const float inc = CurvePercent(f, 2, fileName);
      const int y = year - firstYear + 1;
      if (y < 1 || y > n) continue;
      for (int k = c; k <= c + w - 1; ++k) {
        curves.AdultPrev(k, y) = prev;
        curves.AdultInc(k, y) = inc;
      }
    }
    if (year <= firstYear + n - 1) throw plat::EInOutError("Curve ends before the projection in " + fileName);
    c += static_cast<int>(w) - 1;
  }
  if (c == 0) throw plat::EInOutError("No curve in " + fileName);
  // The curve fit's files announce their number of curves on the first line: fewer means a file cut short.
  const int64_t announced = lines.empty() ? 0 : AnnouncedCurves(lines[0], fileName);
  if (announced != 0 && announced != c) throw plat::EInOutError("Curves missing in " + fileName);
  curves.HQNCurveCount = c;
}
