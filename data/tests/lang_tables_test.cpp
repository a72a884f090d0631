// The language tables of data/lang/ against the English one: each language ships a table, holds exactly
// the numbers English holds, and keeps per line what the program and the user rely on: the accelerator
// marks of a caption, the placeholders that code fills in, the spaces that join texts, a text wherever
// English has one, and the names of files and formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/codepage.h"

namespace {

struct TTable {
  bool Exists = false;
  std::map<int, std::string> Texts;
  std::vector<std::string> Errors;  // lines that are no "number<TAB>text", numbers given twice
};

TTable ReadTable(const std::string& name) {
  TTable table;
  const std::filesystem::path path = std::filesystem::path(HALVORIN_SOURCE_DIR) / "data" / "lang" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return table;
  table.Exists = true;
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string bytes = whole.str();
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) table.Errors.push_back("starts with a byte-order mark");
  if (!plat::IsValidUtf8(bytes)) table.Errors.push_back("not UTF-8");
  std::istringstream lines(bytes);
  std::string line;
  for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (line.back() == '\r') table.Errors.push_back(where + "CR at the end");
    const auto tab = line.find('\t');
    const std::string number = line.substr(0, tab);
    if (tab == std::string::npos || number.empty() ||
        number.find_first_not_of("0123456789") != std::string::npos) {
      table.Errors.push_back(where + "expected number<TAB>text");
      continue;
    }
    const std::string text = line.substr(tab + 1);
    if (text.find('\t') != std::string::npos) table.Errors.push_back(where + "a second TAB");
    if (!table.Texts.emplace(std::stoi(number), text).second)
      table.Errors.push_back(where + "number " + number + " given twice");
  }
  return table;
}

const TTable& English() {
  static const TTable english = ReadTable("english.tsv");
  return english;
}

// Accelerator marks: an "&" that is not part of "&&" (which shows one "&").
int AcceleratorMarks(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '&' && (i == 0 || s[i - 1] != '&') && (i + 1 == s.size() || s[i + 1] != '&')) ++n;
  return n;
}

std::vector<std::string> Matches(const std::string& s, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// The tokens the program fills in (printf style, numbered, braced), in sorted order.
std::vector<std::string> Placeholders(const std::string& s) {
  static const std::regex pattern(R"(%[-+0-9.]*[sdfgxu]|%[0-9]+|\{[0-9]+\})");
  std::vector<std::string> found = Matches(s, pattern);
  std::sort(found.begin(), found.end());
  return found;
}

// Names of files and formats that a translation keeps as they are.
std::vector<std::string> FileNameTokens(const std::string& s) {
  static const std::regex pattern(
      R"(\*\.[A-Za-z0-9]+|\.(?:PJN|QM|QMP|OKU|VK4|CS|IV|CSV|csv|xlsx|xls|DCT|INI|ini|EX|HQN|AUA|UA|UAC|XWD|ZIP|zip|txt|TXT)\b)");
  return Matches(s, pattern);
}

class LanguageTableTest : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    ASSERT_TRUE(English().Exists);
    table_ = ReadTable(std::string(GetParam()) + ".tsv");
    ASSERT_TRUE(table_.Exists) << "data/lang/" << GetParam() << ".tsv is missing";
  }
  TTable table_;
};

// Stops reporting after this many faults of one kind: a table out of step would otherwise flood the log.
constexpr int kMaxReported = 40;

TEST_P(LanguageTableTest, HoldsExactlyTheNumbersOfEnglish) {
  for (const std::string& e : table_.Errors) ADD_FAILURE() << GetParam() << ": " << e;
  int reported = 0;
  for (const auto& [n, text] : English().Texts)
    if (!table_.Texts.count(n) && reported++ < kMaxReported)
      ADD_FAILURE() << GetParam() << ": text " << n << " missing";
  for (const auto& [n, text] : table_.Texts)
    if (!English().Texts.count(n) && reported++ < kMaxReported)
      ADD_FAILURE() << GetParam() << ": text " << n << " is not in English";
  EXPECT_EQ(table_.Texts.size(), English().Texts.size());
}

TEST_P(LanguageTableTest, KeepsAcceleratorsPlaceholdersSpacesAndFileNames) {
  int reported = 0;
  const auto fault = [&](int n, const std::string& what, const std::string& text) {
    if (reported++ < kMaxReported)
      ADD_FAILURE() << GetParam() << " " << n << ": " << what << ": \"" << text << "\"";
  };
  for (const auto& [n, english] : English().Texts) {
    const auto it = table_.Texts.find(n);
    if (it == table_.Texts.end()) continue;
    const std::string& text = it->second;
    if (!english.empty() && text.find_first_not_of(' ') == std::string::npos) {
      fault(n, "empty", text);
      continue;
    }
    if (AcceleratorMarks(text) != AcceleratorMarks(english))
      fault(n, "'&' marks differ from English \"" + english + "\"", text);
    if (Placeholders(text) != Placeholders(english))
      fault(n, "placeholders differ from English \"" + english + "\"", text);
    const bool leading = !english.empty() && english.front() == ' ',
               trailing = !english.empty() && english.back() == ' ';
    if (leading != (!text.empty() && text.front() == ' ') ||
        trailing != (!text.empty() && text.back() == ' '))
      fault(n, "leading or trailing space differs from English", text);
    for (const std::string& token : FileNameTokens(english))
      if (text.find(token) == std::string::npos) fault(n, "file name " + token + " lost", text);
  }
}

// The extract tool, the uncertainty aggregation and the scheduler's log head their CSV columns with these
// texts, written as they stand: a comma or a quote in one would shift every column after it.
TEST_P(LanguageTableTest, CsvColumnHeadsHoldNoCommaOrQuote) {
  for (int n : {328, 511, 1455, 1507, 1532, 1533, 1535, 1549, 2780, 3076, 3077, 3080, 3081}) {
    const auto it = table_.Texts.find(n);
    if (it != table_.Texts.end()) {
      EXPECT_EQ(it->second.find_first_of(",\""), std::string::npos)
          << GetParam() << " " << n << ": " << it->second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTableTest,
                         ::testing::Values("french", "arabic", "spanish", "russian", "portuguese", "chinese"),
                         [](const auto& info) { return std::string(info.param); });

// A caption as the user reads it: without its keyboard marker, "&File" or the "文件(&F)" of the languages
// that put the key in brackets ("&&" shows one "&").
std::string Plain(const std::string& caption) {
  const std::string s = std::regex_replace(caption, std::regex(R"(\(&[^&]\))"), "");
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&')
      ++i;
    else if (s[i] == '&')
      continue;
    out += s[i];
  }
  return out;
}

// Texts that send the user to a menu item or a dialog's choice name each step as that language's captions
// read, the menu steps in their order: a text that names the population impact presentation (or any step)
// otherwise sends the user looking for a caption that is not there.
class MenuPathTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuPathTest, TextsNameMenusAsTheirCaptionsRead) {
  const TTable table = ReadTable(std::string(GetParam()) + ".tsv");
  ASSERT_TRUE(table.Exists);
  const auto text = [&](int n) {
    const auto it = table.Texts.find(n);
    return it == table.Texts.end() ? std::string() : it->second;
  };
  const struct {
    int text;
    std::vector<int> path;    // menu captions, in this order
    std::vector<int> choice;  // a choice or button in the dialog the path opens, anywhere in the text
  } cases[] = {
      {1100, {1408, 1410}, {}},            // the sector dictionary: Options > Presentation options
      {5094, {1399, 1406}, {}},            // inputs of the population impact presentation
      {5183, {1399, 1403, 155}, {159}},    // the demography's urban and rural areas
      {5184, {1399, 1403, 156, 188}, {}},  // its percent urban
      {4527, {1390, 1391}, {1492}},        // a projection that includes 2008 for the curve fit
      // An epidemic taken as incidence (Edit > AIDS Impact > Epidemiology, page Adult HIV), or a curve
      // file chosen with the uncertainty analysis's button.
      {5367, {1399, 1405, 21, 1835}, {423, 394, 4520}},
  };
  for (const auto& c : cases) {
    const std::string t = text(c.text);
    size_t at = 0;
    for (int step : c.path) {
      const std::string caption = Plain(text(step));
      const size_t found = t.find(caption, at);
      EXPECT_NE(found, std::string::npos) << GetParam() << " " << c.text << ": \"" << caption << "\" ("
                                          << step << ") not after position " << at << " of \"" << t << "\"";
      if (found != std::string::npos) at = found + caption.size();
    }
    for (int n : c.choice)
      EXPECT_NE(t.find(Plain(text(n))), std::string::npos) << GetParam() << " " << c.text << ": " << n;
  }
  // The launcher of Edit > Population impact presentation is titled as its menu item reads.
  EXPECT_EQ(text(1467), Plain(text(1406))) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuPathTest,
                         ::testing::Values("english", "french", "arabic", "spanish", "russian", "portuguese",
                                           "chinese"),
                         [](const auto& info) { return std::string(info.param); });

// The helpers themselves, on the cases that are easy to get wrong.
TEST(LanguageTableCheckTest, CountsMarksPlaceholdersAndFileNamesAsTheCheckMeans) {
  EXPECT_EQ(AcceleratorMarks("&File"), 1);
  EXPECT_EQ(AcceleratorMarks("Save && &Close"), 1);
  EXPECT_EQ(AcceleratorMarks("R&&D"), 0);
  EXPECT_EQ(Plain("Population &Impact"), "Population Impact");
  EXPECT_EQ(Plain("编辑(&E)"), "编辑");
  EXPECT_EQ(Plain("R&&D"), "R&D");
  EXPECT_EQ(Placeholders("%d of %s, %1 {0} 5%"), (std::vector<std::string>{"%1", "%d", "%s", "{0}"}));
  EXPECT_EQ(FileNameTokens("Projection files (*.PJN)|*.pjn, Data.CSV"),
            (std::vector<std::string>{"*.PJN", "*.pjn", ".CSV"}));
}

}  // namespace
