/*
 * Exercises IniFile against real files in a temporary folder: what it reads, how edits change the
 * text, and what ends up on disk. Reads see edits at once, while the file itself is checked after
 * UpdateFile, either byte by byte or through a second IniFile opened on the same path. The cases
 * also fix how missing files, odd numbers, old encodings and line breaks inside values are
 * handled.
 */
#include "platform/core/ini_file.h"

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

using Names = std::vector<std::string>;

TEST(IniFile, RoundTripKeepsWhatItDoesNotKnow) {
  testsupport::TempDir dir;
  // LF line ends and a BOM, as an editor may leave them.
  const std::string path = dir.WriteFile("HALVORIN.INI",
                                         "\xEF\xBB\xBF; written by hand\n"
                                         "[GB_SETTINGS]\n"
                                         "Language = 3 \n"
                                         "; the font\n"
                                         "Font=Times New Roman\n"
                                         "Unknown=\"kept, quotes and all\"\n"
                                         "\n"
                                         "[Other]\n"
                                         "Color=2\n"
                                         "Color=9\n"
                                         "no equals sign here\n");
  plat::IniFile ini(path);
  // Sections and keys match without regard to case, and the blanks around "= 3 " do not disturb
  // the number.
  EXPECT_EQ(ini.ReadInteger("gb_settings", "LANGUAGE", 1), 3);
  EXPECT_EQ(ini.ReadString("GB_Settings", "font", ""), "Times New Roman");
  EXPECT_EQ(ini.ReadString("GB_SETTINGS", "Unknown", ""), "\"kept, quotes and all\"");
  EXPECT_EQ(ini.ReadInteger("OTHER", "color", 0), 2);  // first match wins
  EXPECT_EQ(ini.ReadSections(), (Names{"GB_SETTINGS", "Other"}));
  // Names come back spelled as in the file, whatever case the caller used; comment lines are not
  // listed as keys.
  EXPECT_EQ(ini.ReadSection("gb_settings"), (Names{"Language", "Font", "Unknown"}));
  EXPECT_FALSE(ini.ValueExists("GB_SETTINGS", "; the font"));

  ini.WriteString("gb_settings", "FONT", "Arial");  // in place, with the key as first written
  ini.WriteBool("GB_SETTINGS", "Reproject", true);  // appended before the blank line
  ini.WriteInteger("GB_PrjHistory", "1", -4);       // new section at the end
  EXPECT_EQ(ini.ReadString("GB_SETTINGS", "Font", ""), "Arial");
  ini.UpdateFile();

  // Saving turns LF into CRLF and drops the BOM. Lines that were not edited keep their text,
  // including the blanks in "Language = 3 ", the duplicate Color and the line with no equals sign.
  EXPECT_EQ(plat::ReadWholeFile(path),
            "; written by hand\r\n"
            "[GB_SETTINGS]\r\n"
            "Language = 3 \r\n"
            "; the font\r\n"
            "Font=Arial\r\n"
            "Unknown=\"kept, quotes and all\"\r\n"
            "Reproject=1\r\n"
            "\r\n"
            "[Other]\r\n"
            "Color=2\r\n"
            "Color=9\r\n"
            "no equals sign here\r\n"
            "[GB_PrjHistory]\r\n"
            "1=-4\r\n");

  // A second object reads what was saved, so these answers come from the disk and not from the
  // edits held by the first.
  plat::IniFile again(path);
  EXPECT_TRUE(again.ReadBool("GB_SETTINGS", "Reproject", false));
  EXPECT_EQ(again.ReadInteger("gb_prjhistory", "1", 0), -4);

  again.DeleteKey("other", "COLOR");  // both copies go, so the second does not show through
  EXPECT_FALSE(again.ValueExists("Other", "Color"));
  again.EraseSection("gb_settings");
  EXPECT_EQ(again.ReadSections(), (Names{"Other", "GB_PrjHistory"}));
  EXPECT_EQ(again.ReadString("GB_SETTINGS", "Font", "gone"), "gone");
}

TEST(IniFile, MissingFileIsEmptyAndAnswersDefaults) {
  testsupport::TempDir dir;
  const std::string path = dir.Str() + "HALVORIN.INI";
  plat::IniFile ini(path);
  EXPECT_EQ(ini.FileName(), path);
  EXPECT_FALSE(ini.SectionExists("GB_SETTINGS"));
  EXPECT_EQ(ini.ReadString("GB_SETTINGS", "Font", "Times New Roman"), "Times New Roman");
  EXPECT_EQ(ini.ReadInteger("GB_SETTINGS", "HintDuration", 5), 5);
  EXPECT_TRUE(ini.ReadBool("GB_SETTINGS", "ColorThreeD", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("GB_SETTINGS", "Scale", 1.5), 1.5);
  EXPECT_TRUE(ini.ReadSections().empty());

  // The missing file is created by the save, with 0.1 written as "0.1" and not as a long binary
  // expansion.
  ini.WriteFloat("A", "x", 0.1);
  ini.UpdateFile();
  EXPECT_EQ(plat::ReadWholeFile(path), "[A]\r\nx=0.1\r\n");

  // A file that exists but cannot be read is an error, not an empty INI that would overwrite it.
  EXPECT_THROW(plat::IniFile bad(dir.Str()), plat::EInOutError);
  // Writing into a folder that does not exist fails.
  plat::IniFile nowhere(dir.Str() + "missing/X.INI");
  // Opening a path in a missing folder succeeds, since an absent file counts as empty; the error
  // comes with the save.
  nowhere.WriteString("A", "b", "c");
  EXPECT_THROW(nowhere.UpdateFile(), plat::EInOutError);
}

TEST(IniFile, NumbersAndBooleans) {
  testsupport::TempDir dir;
  plat::IniFile ini(dir.Str() + "n.ini");
  struct Case {
    const char* value;
    long integer;  // ReadInteger with default 77
    bool boolean;  // ReadBool with default true
  };
  // ReadInteger takes the leading number and ignores the rest: "12abc" gives 12, "3.9" gives 3,
  // and "0xZ" gives 0 from its first digit. With no digits ("abc", "$") or a number too large, it
  // gives the default 77. ReadBool is true for a nonzero number, so "-1" is true and "0xZ" false;
  // for "abc" the true is its default.
  const Case cases[] = {
      {"12", 12, true},    {"-1", -1, true},    {"+7", 7, true},
      {"0", 0, false},     {"$1F", 31, true},   {"0x10", 16, true},
      {"-$10", -16, true}, {"12abc", 12, true}, {"0xZ", 0, false},
      {"abc", 77, true},   {"", 77, true},      {"  8  ", 8, true},
      {"3.9", 3, true},    {"$", 77, true},     {"99999999999999999999", 77, true},
  };
  for (const Case& c : cases) {
    ini.WriteString("N", "v", c.value);
    EXPECT_EQ(ini.ReadInteger("N", "v", 77), c.integer) << c.value;
    EXPECT_EQ(ini.ReadBool("N", "v", true), c.boolean) << c.value;
  }
  struct FloatCase {
    const char* value;
    double expected;  // ReadFloat with default -1
  };
  // Unlike integers, a float must be a number as a whole: "1,5" gives the default -1, not 1.
  const FloatCase floats[] = {{"1.5", 1.5}, {"-.25", -0.25}, {"1e3", 1000}, {"1,5", -1}, {"x", -1}, {"", -1}};
  for (const FloatCase& c : floats) {
    ini.WriteString("N", "f", c.value);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "f", -1), c.expected) << c.value;
  }
  // One third has no short decimal form, so this holds only if enough digits are written to read
  // the same double back.
  ini.WriteFloat("N", "f", 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "f", 0), 1.0 / 3.0);
}

TEST(IniFile, ReadsWindows1252AndKeepsValuesOnTheirLine) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("w.ini", "[GB_PrjHistory]\r\n1=C:\\Caf\xE9\\a.pjn,Caf\xE9\r\n");
  plat::IniFile ini(path);
  // The single byte E9 is é in Windows-1252 and comes back as the UTF-8 pair C3 A9.
  EXPECT_EQ(ini.ReadString("GB_PrjHistory", "1", ""), "C:\\Caf\xC3\xA9\\a.pjn,Caf\xC3\xA9");

  // A title typed by the user cannot smuggle in keys or sections.
  ini.WriteString("GB_PrjHistory", "2", "a.pjn,Title\r\n[GB_SETTINGS]\nLanguage=9");
  ini.UpdateFile();
  plat::IniFile again(path);
  EXPECT_FALSE(again.SectionExists("GB_SETTINGS"));
  EXPECT_EQ(again.ReadSection("GB_PrjHistory"), (Names{"1", "2"}));
  // Each line break character became one blank, so "\r\n" leaves two before the bracket and "\n"
  // leaves one after it.
  EXPECT_EQ(again.ReadString("GB_PrjHistory", "2", ""), "a.pjn,Title  [GB_SETTINGS] Language=9");
}

}  // namespace
