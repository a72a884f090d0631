// Every text the code asks for by a literal number must have an English wording, and each number keeps
// one wording.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the file in binary, so its bytes arrive as they are on disk. A file that cannot be opened
// gives an empty string, not an error; for the wording table this means no entries.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<long, std::string> EnglishTable() {
  std::map<long, std::string> table;
  std::istringstream in(Slurp(fs::path(HALVORIN_SOURCE_DIR) / "data/lang/english.tsv"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // A number listed twice keeps its later wording here; EachNumberHasOneWording looks for such
    // repeats. std::stol throws when the text before the tab does not begin with a number.
    table[std::stol(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return table;
}

}  // namespace

TEST(Texts, EveryLiteralTextNumberInTheCodeHasAnEnglishEntry) {
  const auto table = EnglishTable();
  // Only a call whose whole argument is decimal digits matches: GetStr(1498) is checked,
  // GetStr(base + 2) is passed over.
  const std::regex call(R"(GetStr\(\s*(\d+)\s*\))");
  // A set lists a number once per file however often that file asks for it, and keeps the report
  // sorted.
  std::set<std::string> missing;
  const fs::path root(HALVORIN_SOURCE_DIR);
  for (const char* top : {"platform", "framework", "grid", "ui", "shell", "modules", "tools", "app"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      if (entry.path().string().find("/tests/") != std::string::npos) continue;
      const std::string text = Slurp(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const long n = std::stol((*it)[1]);
        if (!table.count(n))
          missing.insert(fs::relative(entry.path(), root).string() + ": GetStr(" + std::to_string(n) + ")");
      }
    }
  }
  std::string list;
  for (const auto& m : missing) list += m + "\n";
  EXPECT_TRUE(missing.empty()) << "texts without an English entry:\n" << list;
}

TEST(Texts, EachNumberHasOneWording) {
  std::istringstream in(Slurp(fs::path(HALVORIN_SOURCE_DIR) / "data/lang/english.tsv"));
  std::map<long, std::string> seen;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    // ASSERT ends the test here because the code below needs a tab: with npos, tab + 1 wraps to 0
    // and the whole line would count as the wording.
    ASSERT_NE(tab, std::string::npos) << "line " << lineNo << " is not number<TAB>text";
    const long n = std::stol(line.substr(0, tab));
    // emplace leaves an existing entry alone, so a repeat is compared with the first wording seen;
    // repeating the same wording passes.
    const auto [it, inserted] = seen.emplace(n, line.substr(tab + 1));
    EXPECT_TRUE(inserted || it->second == line.substr(tab + 1)) << "text " << n << " has two wordings";
  }
}
