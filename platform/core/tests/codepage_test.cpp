#include "platform/core/codepage.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"

namespace {

struct PageCase {
  int codePage;
  std::string bytes;
  std::string utf8;
};

TEST(CodePage, ConvertsWordsBothWays) {
  const PageCase cases[] = {
      {1251, "\xEF\xF0\xE8\xE2\xE5\xF2", "привет"},
      {1256, "\xE3\xD1\xCD\xC8\xC7", "مرحبا"},
      {936, "\xD6\xD0\xCE\xC4", "中文"},
      {1252, "caf\xE9 \x80", "café €"},
      {65001, "caf\xC3\xA9", "café"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(plat::CodePageToUtf8(c.bytes, c.codePage), c.utf8);
    EXPECT_EQ(plat::Utf8ToCodePage(c.utf8, c.codePage), c.bytes);
  }
}

TEST(CodePage, TextsAreCutByCharactersNeverInsideOne) {
  EXPECT_EQ(plat::CutToChars(std::string(300, 'a')), std::string(255, 'a'));  // a short string by default
  EXPECT_EQ(plat::CutToChars("привет", 2), "пр");                             // 2 characters, 4 bytes
  EXPECT_EQ(plat::CutToChars("中文", 5), "中文");
  EXPECT_EQ(plat::Utf8CharsLength("café au lait", 4), 5u);
  EXPECT_EQ(plat::CutToChars("", 3), "");
}

TEST(CodePage, UnconvertibleBytesAndCharacters) {
  // 0x81 has no character in Windows-1252; a GBK lead byte cut by the end of the text is not a character.
  EXPECT_EQ(plat::CodePageToUtf8("a\x81z", 1252), "a\xEF\xBF\xBDz");
  EXPECT_EQ(plat::CodePageToUtf8("\xD6\xD0\xCE", 936), "中\xEF\xBF\xBD");
  // Characters the page lacks, and bytes that are not UTF-8, become one "?" each.
  EXPECT_EQ(plat::Utf8ToCodePage("aЖ中b", 1252), "a??b");
  EXPECT_EQ(plat::Utf8ToCodePage("a\xFF"
                                 "b",
                                 1251),
            "a?b");
  EXPECT_THROW(plat::CodePageToUtf8("x", 12345), plat::EConvertError);
}

TEST(CodePage, ValidUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain ascii", true},
      {"café", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xC0\x80", false},          // overlong NUL
      {"\xE0\x80\x80", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE2\x82", false},          // cut short
      {"\x80", false},              // lone continuation byte
      {"caf\xE9", false},           // Windows-1252
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(plat::IsValidUtf8(bytes), valid) << bytes;
  // ASCII runs are passed over a word, or four, at a time: each case gives the same answer wherever it
  // stands between runs of every length around those steps.
  for (const auto& [bytes, valid] : cases)
    for (size_t before = 0; before <= 70; ++before)
      for (size_t after = 0; after <= 40; after += 3)
        EXPECT_EQ(plat::IsValidUtf8(std::string(before, 'a') + bytes + std::string(after, 'z')), valid)
            << before << " " << bytes << " " << after;
}

TEST(CodePage, DecodeUtf8Or1252) {
  EXPECT_EQ(plat::DecodeUtf8Or1252("caf\xC3\xA9"), "café");
  EXPECT_EQ(plat::DecodeUtf8Or1252("\xEF\xBB\xBF"
                                   "caf\xC3\xA9"),
            "café");
  EXPECT_EQ(plat::DecodeUtf8Or1252("caf\xE9"), "café");
  // A file that says it is UTF-8 stays UTF-8: the bad byte alone is replaced, the BOM is not read as
  // "ï»¿".
  EXPECT_EQ(plat::DecodeUtf8Or1252("\xEF\xBB\xBF"
                                   "caf\xC3\xA9 \xE9"),
            "café \xEF\xBF\xBD");
}

}  // namespace
