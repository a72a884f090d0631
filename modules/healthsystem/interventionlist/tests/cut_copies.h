#pragma once
// Test support of the health-system modules' data files: the copies of a saved file that a full disk or a
// copy stopped half-way leaves behind. Every one of them ends before all that its writer wrote, and every
// reader refuses it whole.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace hstest {

struct TCut {
  std::string what;   // where the file was cut, for the failure messages
  size_t length;      // the bytes left of it
  size_t wholeLines;  // the lines left whole before the cut
};

// Writes what cut `c` leaves of `text` to `path` (replacing it).
inline void WriteCut(const std::string& path, const std::string& text, const TCut& c) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(c.length));
}

// The offsets just after each LF of `text` (a line break inside a quoted cell ends a line as well).
inline std::vector<size_t> LineEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ends.push_back(at + 1);
  return ends;
}

// The copies of `text` (whole lines, each ending with CR LF): empty; cut after each of its lines but the
// last; in the middle of each line numbered in `inside` (0-based) and of the last line; without its last CR
// LF; without its last LF only.
inline std::vector<TCut> CutsOf(const std::string& text, const std::vector<size_t>& inside) {
  const std::vector<size_t> ends = LineEnds(text);
  std::vector<TCut> cuts;
  EXPECT_FALSE(ends.empty());
  if (ends.empty()) return cuts;
  cuts.push_back({"empty", 0, 0});
  for (size_t k = 0; k + 1 < ends.size(); ++k)
    cuts.push_back({"after line " + std::to_string(k + 1), ends[k], k + 1});
  std::vector<size_t> lines = inside;
  lines.push_back(ends.size() - 1);
  for (size_t line : lines) {
    const size_t start = line == 0 ? 0 : ends[line - 1];
    const size_t length = ends[line] - start - 2;  // without its CR LF
    EXPECT_GT(length, 1u) << "line " << line + 1 << " is too short to cut inside";
    cuts.push_back({"inside line " + std::to_string(line + 1), start + length / 2, line});
  }
  cuts.push_back({"without its last CR LF", text.size() - 2, ends.size() - 1});
  cuts.push_back({"without its last LF", text.size() - 1, ends.size() - 1});
  return cuts;
}

// A sample of `cuts` (of `text`) for the files whose every-line table would take minutes: every cut but those
// after a whole line; those after a whole line within `reach` lines of a block's tag (a line that starts
// with "<") or of the file's end; and of the others every `stride`-th. The others fall between rows of long
// runs (the 75 interventions' entries, the 185 ingredients' rows) that the reader takes one after the other
// in the same way: a stride prime to the entries' lengths cuts them at every place of an entry.
inline std::vector<TCut> Sampled(const std::vector<TCut>& cuts, const std::string& text, size_t reach,
                                 size_t stride) {
  const std::vector<size_t> ends = LineEnds(text);
  std::vector<size_t> tags;
  for (size_t line = 0, start = 0; line < ends.size(); start = ends[line++])
    if (text.compare(start, 1, "<") == 0) tags.push_back(line);
  tags.push_back(ends.size());
  std::vector<TCut> sample;
  for (const TCut& c : cuts) {
    bool keep = c.what.rfind("after line ", 0) != 0 || c.wholeLines % stride == 0;
    for (size_t t : tags) keep = keep || (t + reach >= c.wholeLines && t <= c.wholeLines + reach);
    if (keep) sample.push_back(c);
  }
  return sample;
}

// The line (0-based) of `text` that holds `needle` first, from line `from` on.
inline size_t LineHolding(const std::string& text, const std::string& needle, size_t from = 0) {
  const std::vector<size_t> ends = LineEnds(text);
  const size_t at = text.find(needle, from == 0 ? 0 : ends[from - 1]);
  EXPECT_NE(at, std::string::npos) << needle;
  size_t line = 0;
  while (line < ends.size() && ends[line] <= at) ++line;
  return line;
}

// The message `shown` refuses `file` as cut short: text 1363 and the file's name (a full stop may follow it),
// then, on a line of its own, 5019 (a row, cell or line missing) or 5021 (a block or section missing).
inline ::testing::AssertionResult RefusedAsCut(const std::string& shown, const std::string& file) {
  const std::string named = "#1363 " + file;
  if (shown.rfind(named, 0) != 0) return ::testing::AssertionFailure() << "shown: " << shown;
  std::string rest = shown.substr(named.size());
  if (!rest.empty() && rest.front() == '.') rest.erase(0, 1);
  if (rest.rfind("\n#5019", 0) == 0 || rest.rfind("\n#5021 ", 0) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shown: " << shown;
}

// A note of every kind the source boxes can hold, and of the kinds no box makes: lines of 300 and 10,000
// characters, an empty line, and lines that hold a line break (CR LF, CR alone, LF alone).
inline std::vector<std::string> LongAndBrokenNote() {
  std::string paragraph;
  while (paragraph.size() < 10000) paragraph += "Sources, \"quoted\" and long; ";
  paragraph.resize(10000);
  return {std::string(300, 'x'),  paragraph, "", "Two\r\nlines", "Carriage\rreturn", "Line\nfeed",
          "Ends with a break\r\n"};
}

}  // namespace hstest
