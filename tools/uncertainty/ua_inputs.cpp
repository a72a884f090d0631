#include "tools/uncertainty/ua_inputs.h"

#include <vector>

#include "platform/core/csv.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/text_file.h"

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

void GetHQNYears(const std::string& fileName, TUACurves& curves) {
  const auto lines = ReadAllLines(fileName);
  size_t i = 1;
  while (i < lines.size() && lines[i].find("COUNT") == std::string::npos) ++i;
  if (i + 1 >= lines.size()) throw plat::EInOutError("No curve in " + fileName);
  curves.HQNFirstYear = static_cast<int>(plat::Trunc(Field(plat::SplitCsvLine(lines[i + 1]), 0, fileName)));
  size_t j = i + 1;
  while (j < lines.size() && Trim(lines[j]) != "==") ++j;
  if (j >= lines.size()) throw plat::EInOutError("Unterminated curve in " + fileName);
  curves.HQNFinalYear = static_cast<int>(plat::Trunc(Field(plat::SplitCsvLine(lines[j - 1]), 0, fileName)));
}

void ReadHQNFile(const std::string& fileName, int firstYear, int n, TUACurves& curves) {
  if (n < 1 || n > 101) throw plat::ERangeError("Curve years out of range in " + fileName);
  const auto lines = ReadAllLines(fileName);
  const int skip = firstYear > curves.HQNFirstYear ? firstYear - curves.HQNFirstYear : 0;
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
    if (!weight) throw plat::EInOutError("Bad curve weight in " + fileName);
    const int64_t w = plat::Round(*weight);
    // Curves times weights must fit the curve table: a file that passes it is refused whole.
    if (w < 1 || c + w > MaxCurve) throw plat::EInOutError("Too many curves in " + fileName);
    ++c;
    i += static_cast<size_t>(skip);
    for (int y = 1; y <= n; ++y) {
      const auto f = plat::SplitCsvLine(Line(lines, i++, fileName));
      const float prev = static_cast<float>(Field(f, 1, fileName));
      const float inc = static_cast<float>(Field(f, 2, fileName));
      for (int k = c; k <= c + w - 1; ++k) {
        curves.AdultPrev(k, y) = prev;
        curves.AdultInc(k, y) = inc;
      }
    }
    c += static_cast<int>(w) - 1;
    while (i < lines.size() && Trim(lines[i]) != "==") ++i;
  }
  if (c == 0) throw plat::EInOutError("No curve in " + fileName);
  curves.HQNCurveCount = c;
}
