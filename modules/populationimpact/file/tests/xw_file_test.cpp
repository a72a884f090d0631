// The ".XWD" data file: layout, value format, round trip and the reader's refusals.

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "modules/populationimpact/file/xw_file.h"
#include "platform/core/errors.h"

namespace xwtest {
namespace {

// text with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Economy: v1 with 3 digits and 2 decimals, v2 with 2 digits, no decimals and one value for the whole
// projection; a second sector without variables.
TDctSpec FileSpec() {
  TDctSpec spec;
  spec.sectors = {Sector("Economy", 2, 1), Sector("Empty", 0, 1)};
  spec.sectors[0].vars[0].numbers = "3 2 -100 100 0 0";
  spec.sectors[0].vars[1].numbers = "2 0 0 10 1 0";
  return spec;
}

class XWFileTest : public XWTest {
protected:
  void SetUp() override {
    XWTest::SetUp();
    SetGBStatusBar(&status_);
    ASSERT_TRUE(LoadXWDct(WriteDct("XW/xwdata.dct", FileSpec())));
  }
  void TearDown() override {
    SetGBStatusBar(nullptr);
    XWTest::TearDown();
  }
  std::string Doc(const std::string& name) const { return folders_->DocumentsDir() + name; }

  // Slot p for 2000..2002 with v1 = 12.5, 0, 100 and v2 = 7, and two note lines on the economy.
  static void FillData(int p) {
    ASSERT_TRUE(CreateXWData(p, 2000, 2002, ""));
    SetXWVarData(p, 1, 1, 1, 12.5f);
    SetXWVarData(p, 1, 1, 3, 100);
    SetXWVarData(p, 1, 2, 1, 7);
    SetXWSource(p, 1, {"Survey 2001", "second line"});
  }

  std::string Written(int p) {
    const std::string path = Doc("A.XWD");
    WriteXWDataFile(p, path);
    return testsupport::ReadFileBytes(path);
  }

  GB_TRecordingStatusSink status_;
};

TEST_F(XWFileTest, LayoutAndValueFormat) {
  FillData(1);
  status_.texts = {"before"};
  EXPECT_EQ(Written(1),
            "KESSO Module Data File - The TALVEK Project\r\n1.1\r\nXWDATA.DCT\r\n\r\n"
            "First year\r\n2000\r\nFinal year\r\n2002\r\n\r\nNumber of Sectors\r\n2\r\n\r\n"
            "Economy\r\n2\r\n"
            "Economy v1\r\n  12.50   0.00 100.00\r\n\r\n"
            "Economy v2\r\n   7   0   0\r\n\r\n"
            "Empty\r\n0\r\n\r\n"
            "#1088\r\nEconomy\r\n2\r\nSurvey 2001\r\nsecond line\r\nEmpty\r\n0\r\n");
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"before", T(1087), "before"}));
  EXPECT_EQ(status_.progress, (std::vector<int>{0, 10, 55, 100, 0}));
}

TEST_F(XWFileTest, ARoundTripIsByteIdenticalOnTheSecondSave) {
  FillData(1);
  SetXWVarData(1, 1, 1, 2, -99.996f);  // rounds to -100.00, which fills its field
  SetXWVarData(1, 1, 1, 3, 1.23456f);
  SetXWVarData(1, 1, 2, 2, 123456);  // wider than its field, though not in use (one value for all years)
  SetXWSource(1, 2, {"", "a note of the empty sector"});
  const std::string first = Written(1);
  EXPECT_NE(first.find("  12.50 -100.00   1.23"), std::string::npos);
  EXPECT_NE(first.find("   7 123456   0"), std::string::npos);

  ASSERT_TRUE(CreateXWData(2, 2000, 2002, ""));
  ASSERT_FALSE(ReadXWDataFile(2, Doc("A.XWD")));
  EXPECT_EQ(GetXWFileName(2), Doc("A.XWD"));
  EXPECT_FLOAT_EQ(GetXWVarData(2, 1, 1, 2), -100);
  EXPECT_FLOAT_EQ(GetXWVarData(2, 1, 1, 3), 1.23f);
  EXPECT_FLOAT_EQ(GetXWVarData(2, 1, 2, 2), 123456);
  TXWStringList notes;
  GetXWSource(2, 2, notes);
  EXPECT_EQ(notes, (TXWStringList{"", "a note of the empty sector"}));
  EXPECT_EQ(Written(2), first);
}

// Note lines are read whole, however long; a line holding a line break is written as the lines it holds,
// so that the file reads back.
TEST_F(XWFileTest, NoteLinesReadBackAsWritten) {
  FillData(1);
  const std::string l300(300, 'a'), l10000(10000, 'b');
  // Every sector's notes.
  SetXWSource(1, 1, {l300, l10000, "cr\rafter", "lf\nafter", "crlf\r\nafter", ""});
  SetXWSource(1, 2, {"lf\nafter", l10000, "cr\rafter", l300, "crlf\r\nafter"});
  Written(1);
  ASSERT_TRUE(CreateXWData(2, 2000, 2002, ""));
  ASSERT_FALSE(ReadXWDataFile(2, Doc("A.XWD")));
  TXWStringList notes;
  GetXWSource(2, 1, notes);
  EXPECT_EQ(notes, (TXWStringList{l300, l10000, "cr", "after", "lf", "after", "crlf", "after", ""}));
  GetXWSource(2, 2, notes);
  EXPECT_EQ(notes, (TXWStringList{"lf", "after", l10000, "cr", "after", l300, "crlf", "after"}));
}

TEST_F(XWFileTest, FilesThatDoNotFitTheDictionaryOrTheYearsAreRefused) {
  FillData(1);
  const std::string good = Written(1);
  const std::string path = Doc("B.XWD");
  auto edited = [&good](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
  const struct {
    const char* what;
    std::string text;
    const char* dictionary;
    int finalYear;  // shared years 2000..finalYear
    std::string message;
  } cases[] = {
      {"made with another dictionary", good, "XW/XWEGYPT.DCT", 2002, T(1100)},
      {"other years", good, "XW/xwdata.dct", 2040, T(1094) + " " + path},
      {"other number of sectors", edited("Sectors\r\n2", "Sectors\r\n3"), "XW/xwdata.dct", 2002,
       T(1096) + " " + path},
      {"other number of variables", edited("Economy\r\n2\r\n", "Economy\r\n3\r\n"), "XW/xwdata.dct", 2002,
       T(1097) + " " + path},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folders_->Root().WriteFile("documents/B.XWD", c.text);
    ASSERT_TRUE(LoadXWDct(WriteDct(c.dictionary, FileSpec())));
    SetGBFirstYear(2000);
    SetGBFinalYear(c.finalYear);
    ASSERT_TRUE(CreateXWData(2, 2000, c.finalYear, ""));
    presenter_->Expect(c.message, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadXWDataFile(2, path));
  }
}

TEST_F(XWFileTest, OlderFilesShortFilesAndFilesReadBeforeTheYearsAreSet) {
  FillData(1);
  const std::string good = Written(1);
  // Version 1.0 has no dictionary line and is read whatever dictionary is loaded.
  folders_->Root().WriteFile("documents/Old.XWD", Replaced(good, "1.1\r\nXWDATA.DCT\r\n", "1.0\r\n"));
  ASSERT_TRUE(LoadXWDct(WriteDct("XW/XWEGYPT.DCT", FileSpec())));
  ASSERT_TRUE(CreateXWData(2, 0, 0, ""));  // no shared years yet: the file's years stand
  ASSERT_FALSE(ReadXWDataFile(2, Doc("Old.XWD")));
  EXPECT_EQ(GetXWFirstYear(2), 2000);
  EXPECT_EQ(GetXWFinalYear(2), 2002);
  EXPECT_EQ(GetXWFinalIndex(2), 3);
  EXPECT_FLOAT_EQ(GetXWVarData(2, 1, 1, 1), 12.5f);

  TXWStringList notes;
  GetXWSource(2, 1, notes);
  EXPECT_EQ(notes, (TXWStringList{"Survey 2001", "second line"}));

  // An older file that ends after its last sector has no notes (trailing empty lines are no notes part).
  const std::string older = Replaced(good, "1.1\r\nXWDATA.DCT\r\n", "1.0\r\n");
  for (const std::string& end : {std::string(), std::string("\r\n\r\n")}) {
    folders_->Root().WriteFile("documents/Short.XWD", older.substr(0, older.find("#1088")) + end);
    ASSERT_TRUE(CreateXWData(3, 0, 0, ""));
    ASSERT_FALSE(ReadXWDataFile(3, Doc("Short.XWD")));
    notes = {"x"};
    GetXWSource(3, 1, notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_FLOAT_EQ(GetXWVarData(3, 1, 1, 3), 100);
  }
  // A notes part begun is read whole: an older file cut within it is refused.
  for (const std::string& end :
       {std::string("#1088\r\n"), std::string("#1088\r\nEconomy\r\n2\r\nSurvey 2001\r\n"),
        std::string("#1088\r\nEconomy\r\n2\r\nSurvey 2001\r\nsecond line\r\n")}) {
    SCOPED_TRACE(end);
    folders_->Root().WriteFile("documents/Short.XWD", older.substr(0, older.find("#1088")) + end);
    ASSERT_TRUE(CreateXWData(3, 0, 0, ""));
    presenter_->Expect(T(5028) + " " + Doc("Short.XWD"), GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadXWDataFile(3, Doc("Short.XWD")));
  }
}

// A file of the version written holds everything its writer writes, the notes part included: a file that
// ends anywhere before its end (after any line, inside a line, without its last line end) or whose count of
// note lines runs past its end was cut short, and is refused whole as such.
TEST_F(XWFileTest, EveryCutOfAFileOfTheVersionWrittenIsRefused) {
  FillData(1);
  SetXWSource(1, 2, {"a note of the empty sector", "", "last note"});
  const std::string whole = Written(1);
  const std::vector<std::string> lines = testsupport::CrLfLines(whole);
  const auto upTo = [&lines](size_t n) {
    return testsupport::JoinCrLf(
        std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n)));
  };
  const auto lineOf = [&lines](const std::string& text, size_t from = 0) {
    return static_cast<size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), text) -
                               lines.begin());
  };
  std::vector<std::pair<std::string, std::string>> cuts;
  for (size_t n = 1; n < lines.size(); ++n) cuts.emplace_back("after line " + std::to_string(n), upTo(n));
  // Inside a line: the version, a values line, a count line, a note line and the last line.
  for (const size_t at : {size_t{1}, lineOf("Economy v1") + 1, lineOf("Economy", lineOf("#1088")) + 1,
                          lineOf("a note of the empty sector"), lines.size() - 1})
    cuts.emplace_back("inside line " + std::to_string(at + 1),
                      upTo(at) + lines[at].substr(0, (lines[at].size() + 1) / 2));
  cuts.emplace_back("without its last line end", whole.substr(0, whole.size() - 2));
  cuts.emplace_back("without its last LF", whole.substr(0, whole.size() - 1));
  cuts.emplace_back("a note count past the end",
                    Replaced(whole, "Empty\r\n3\r\n", "Empty\r\n1000000000\r\n"));
  const std::string path = Doc("Cut.XWD");
  for (const auto& [what, text] : cuts) {
    SCOPED_TRACE(what);
    std::filesystem::remove(path);  // written anew: a file rewritten in place is made durable on closing
    folders_->Root().WriteFile("documents/Cut.XWD", text);
    ASSERT_TRUE(CreateXWData(2, 0, 0, ""));
    presenter_->Expect(T(5028) + " " + path, GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadXWDataFile(2, path));
  }
  // The whole file still reads.
  folders_->Root().WriteFile("documents/Cut.XWD", whole);
  ASSERT_TRUE(CreateXWData(2, 0, 0, ""));
  ASSERT_FALSE(ReadXWDataFile(2, path));
  TXWStringList notes;
  GetXWSource(2, 2, notes);
  EXPECT_EQ(notes, (TXWStringList{"a note of the empty sector", "", "last note"}));
}

TEST_F(XWFileTest, AReadErrorOfAnyKindRefusesTheFileWithTheFileInvalidMessage) {
  FillData(1);
  const std::string good = Written(1);
  auto edited = [&good](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a value that is not a number", edited("  12.50", "  12.5x")},
      {"a version that is not a number", edited("1.1\r\n", "v1\r\n")},
      {"more than 101 years", edited("2002", "2200")},
      {"a final year before the first", edited("2002", "1990")},
      {"a negative number of note lines", edited("Economy\r\n2\r\nSurvey", "Economy\r\n-2\r\nSurvey")},
      {"no such file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Doc(c.text.empty() ? "Missing.XWD" : "Bad.XWD");
    if (!c.text.empty()) folders_->Root().WriteFile("documents/Bad.XWD", c.text);
    ASSERT_TRUE(CreateXWData(2, 0, 0, ""));
    GB_TScriptedPresenter shown;
    GB_TScopedPresenter scoped(shown);
    status_.texts = {"before"};
    EXPECT_TRUE(ReadXWDataFile(2, path));
    ASSERT_EQ(shown.Shown().size(), 1u);
    EXPECT_EQ(shown.Shown()[0].Text.rfind(T(1363) + " " + path + ". ", 0), 0u) << shown.Shown()[0].Text;
    EXPECT_EQ(status_.texts.back(), "before");
    EXPECT_EQ(status_.progress.back(), 0);
  }
}

TEST_F(XWFileTest, AFailedSaveKeepsThePreviousFile) {
  FillData(1);
  const std::string good = Written(1);
  SetXWFinalIndex(1, 102);  // the writer fails on the values of position 102
  EXPECT_THROW(WriteXWDataFile(1, Doc("A.XWD")), plat::ERangeError);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("A.XWD")), good);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folders_->DocumentsDir()))
    ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace xwtest
