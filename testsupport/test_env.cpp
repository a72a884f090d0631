/*
 * Writes small input files with exact bytes, reads files back and compares texts and numbers. A
 * projection file passes through ReadFileBytes, CrLfLines, a filter and JoinCrLf, so its lines
 * come out with uniform ends.
 */
#include "testsupport/test_env.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

std::string WriteNumberedDictionary(const std::string& folder, int count, const std::string& name) {
  // The text opens with the UTF-8 byte order mark; a count of 2 then gives "#0" and "#1", each
  // ended by CR LF.
  std::string text = "\xEF\xBB\xBF";
  for (int n = 0; n < count; ++n) text += "#" + std::to_string(n) + "\r\n";
  fs::create_directories(folder);
  const fs::path p = fs::path(folder) / name;
  std::ofstream out(p, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return p.string();
}

void WriteModuleStartupFiles(const std::string& programFolder) {
  const fs::path p = fs::path(programFolder) / "XW" / "XWDATA.DCT";
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << "Sector dictionary\r\n1.1\r\n\r\nLanguages\r\n1\r\n\r\nSectors\r\n0\r\n\r\n";
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ProjectionFileLines(const std::string& path) {
  std::vector<std::string> lines = CrLfLines(ReadFileBytes(path));
  // rfind from position 0 can match only at the start, so a line with this text further in is
  // kept.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("0 CRC-32 ", 0) == 0; }),
              lines.end());
  return JoinCrLf(lines);
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  // "a\r\n\r\nb" gives "a", "" and "b"; a closing CR LF adds no empty line, and a lone "\n" stays
  // inside its line.
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

::testing::AssertionResult Near(double actual, double expected, double relTol, double absFloor) {
  // The floor keeps a tolerance when zero is expected: by default 1e-6 * 1e-9 = 1e-15. A NaN
  // result fails the comparison below.
  const double scale = std::max(std::fabs(expected), absFloor);
  if (std::fabs(actual - expected) <= relTol * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " differs from " << expected << " by more than " << relTol << " relative";
}

}  // namespace testsupport
