// The language text table and the code-page conversions.

#include "framework/language.h"

#include <gtest/gtest.h>

#include "framework/input_gap_note.h"
#include "framework/number_ranges.h"
#include "framework/settings.h"
#include "testsupport/folders.h"
#include "testsupport/test_env.h"

namespace {

class LanguageTest : public ::testing::Test {
protected:
  ~LanguageTest() override { FreeStrFile(); }
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  testsupport::TempDir dir;
};

// "Мир" (peace) in code page 1251, and the same word in UTF-8.
const std::string kMir1251 = "\xCC\xE8\xF0";
const std::string kMirUtf8 = "\xD0\x9C\xD0\xB8\xD1\x80";

// ASCII text in UTF-16 with its byte-order mark.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string r = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    r += bigEndian ? '\0' : c;
    r += bigEndian ? c : '\0';
  }
  return r;
}

TEST_F(LanguageTest, TextNumberIsTheLineIndexAndOutsideIsEmpty) {
  ASSERT_TRUE(LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str(), 50)));
  EXPECT_EQ(GetStrCount(), 50);
  EXPECT_EQ(GetStr(0), "#0");  // the byte-order mark is not part of text 0
  EXPECT_EQ(GetStr(49), "#49");
  EXPECT_EQ(GetStr(50), "");
  EXPECT_EQ(GetStr(-1), "");
  FreeStrFile();
  EXPECT_EQ(GetStr(0), "");
  FreeStrFile();  // freeing twice is harmless
}

TEST_F(LanguageTest, AMissingDictionaryLeavesEveryTextEmpty) {
  ASSERT_TRUE(LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str(), 5)));
  EXPECT_FALSE(LoadStrFile(dir.Str() + "FRENCH.DCT"));
  EXPECT_EQ(GetStr(0), "");
  EXPECT_EQ(GetStrCount(), 0);
}

// A file far larger than any dictionary (each of its lines would be held as a text: 50 MB of short lines
// took 2 GB) is not read at all.
TEST_F(LanguageTest, AFileFarLargerThanADictionaryIsNotRead) {
  ASSERT_TRUE(LoadStrFile(testsupport::WriteNumberedDictionary(dir.Str(), 5)));
  EXPECT_FALSE(LoadStrFile(dir.WriteFile("HUGE.DCT", std::string(9u << 20, '\n'))));
  EXPECT_EQ(GetStrCount(), 0);
}

TEST_F(LanguageTest, LineEndsEncodingsAndFileNameCase) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"CR LF, last line without end", "zero\r\none\r\n\r\nthree"},
      {"LF", "zero\none\n\nthree\n"},
      {"CR", "zero\rone\r\rthree\r"},
      {"UTF-8 mark", "\xEF\xBB\xBFzero\r\none\r\n\r\nthree\r\n"},
      {"UTF-16 LE mark", Utf16("zero\r\none\n\nthree", false)},
      {"UTF-16 BE mark", Utf16("zero\none\n\nthree\n", true)},
  };
  for (const auto& c : cases) {
    // Stored in another case than asked for: names are found case-insensitively.
    const std::string path = dir.WriteFile("English.dct", c.bytes);
    ASSERT_TRUE(LoadStrFile(dir.Str() + "ENGLISH.DCT")) << c.what;
    EXPECT_EQ(GetStrCount(), 4) << c.what;
    EXPECT_EQ(GetStr(0), "zero") << c.what;
    EXPECT_EQ(GetStr(1), "one") << c.what;
    EXPECT_EQ(GetStr(2), "") << c.what;
    EXPECT_EQ(GetStr(3), "three") << c.what;
  }
}

TEST_F(LanguageTest, DictionaryWithoutMarkInItsLanguageCodePage) {
  SetGBLanguage(5);
  ASSERT_TRUE(LoadStrFile(dir.WriteFile("RUSSIAN.DCT", "OK\r\n" + kMir1251 + "\r\n")));
  EXPECT_EQ(GetStr(1), kMirUtf8);
  // A UTF-8 dictionary without a mark stays as it is.
  ASSERT_TRUE(LoadStrFile(dir.WriteFile("RUSSIAN.DCT", "OK\r\n" + kMirUtf8 + "\r\n")));
  EXPECT_EQ(GetStr(1), kMirUtf8);
}

TEST_F(LanguageTest, ShortStringsConvertThroughTheLanguageCodePage) {
  SetGBLanguage(5);
  EXPECT_EQ(LangShortStrToStr(kMir1251), kMirUtf8);
  EXPECT_EQ(LangShortStrToStr(kMirUtf8), kMirUtf8);  // already text
  SetGBLanguage(1);
  EXPECT_EQ(LangShortStrToStr(kMir1251), "\xC3\x8C\xC3\xA8\xC3\xB0");  // "Ìèð" through Windows-1252
  EXPECT_EQ(LangShortStrToStr("plain"), "plain");
}

TEST(LanguageCodePages, LanguagesAndCharsetConversions) {
  EXPECT_EQ(LangCodePage(3), 1256);
  EXPECT_EQ(LangCodePage(5), 1251);
  EXPECT_EQ(LangCodePage(7), 936);
  EXPECT_EQ(LangCodePage(1), 1252);
  EXPECT_EQ(CharsetShortStrToWide(kMir1251, 1251), kMirUtf8);
  EXPECT_EQ(CharsetShortStrToWide(kMir1251 + std::string(1, '\0') + "tail", 1251), kMirUtf8);
  EXPECT_EQ(CharsetShortStrToWide("\xD6\xD0", 936), "\xE4\xB8\xAD");  // 中
  EXPECT_EQ(CharsetShortStrToWide("\xC7", 1256), "\xD8\xA7");         // ا
  // Through a 256-byte buffer: at most 255 bytes.
  EXPECT_EQ(CharsetShortStrToWide(std::string(300, 'a'), 1251), std::string(255, 'a'));
}

}  // namespace

namespace {

// A number range after Arabic words would be laid out backwards ("49-15") in a right-to-left line: it gets a
// left-to-right mark, and a "+" after it one more; anything else is left as it is.
TEST(NumberRanges, ARangeAfterArabicWordsKeepsItsOrder) {
  const std::string lrm = "\u200E";
  const std::string people = "\u0627\u0644\u0633\u0643\u0627\u0646";  // "the population"
  const struct {
    std::string in, out;
  } cases[] = {
      {people + " 15-49", people + " " + lrm + "15-49"},
      {people + " 0-80+", people + " " + lrm + "0-80+" + lrm},
      {people + " (2020-2040)", people + " (" + lrm + "2020-2040)"},
      {people + " 0-4 " + people + " 5-14", people + " " + lrm + "0-4 " + people + " " + lrm + "5-14"},
      {people + " " + lrm + "15-49", people + " " + lrm + "15-49"},  // marked already
      {"HIV 15-49 " + people, "HIV 15-49 " + people},                 // after Latin letters: in order
      {people + " HIV 15-49", people + " HIV 15-49"},
      {"Population 15-49", "Population 15-49"},
      {"15-49 " + people, "15-49 " + people},  // a line that starts with it
      {people + " 2020", people + " 2020"},    // a number alone
      {people + " 3-D", people + " 3-D"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberRangesInOrder(c.in), c.out) << c.in;
}

}  // namespace

namespace {

// The note of inputs not entered in each language's punctuation: the projection's title and its inputs
// joined by the language's colon, the inputs and the places by its semicolon (French sets a blank before
// both, Arabic writes its own semicolon, Chinese its full-width ones); English as it always read.
TEST(InputGapNote, ListsTheInputsWithTheLanguagesColonAndSemicolon) {
  const GB_TScopedVariables vars;
  const std::vector<GB_TProjectionGaps> gaps = {
      {"Kenya", {{"a", "Edit > X"}, {"b", "Edit > X"}, {"c", "Edit > Y"}}}, {"Chad", {}}};
  const struct {
    const char* dictionary;
    const char* said;
  } languages[] = {
      {"ENGLISH.DCT", " Kenya: a; b (Edit > X); c (Edit > Y)."},
      {"FRENCH.DCT", " Kenya : a ; b (Edit > X) ; c (Edit > Y)."},
      {"ARABIC.DCT", " Kenya: a\u061B b (Edit > X)\u061B c (Edit > Y)."},
      {"Chinese.DCT", " Kenya\uFF1Aa\uFF1Bb (Edit > X)\uFF1Bc (Edit > Y)."},
  };
  for (const auto& l : languages) {
    ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + l.dictionary)) << l.dictionary;
    EXPECT_EQ(GBInputGapNote(gaps), GetStr(5201) + l.said) << l.dictionary;
  }
  FreeStrFile();
}

}  // namespace
