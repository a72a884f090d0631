// IniFile on files far larger than a settings file: reading and listing stay in proportion to the file.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/ini_file.h"
#include "testsupport/test_env.h"

namespace {

// Under the sanitizers every allocation and access is checked: a time says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif
#else
constexpr bool kTimed = true;
#endif

TEST(IniFileScaleTest, ListingManySectionsTakesNoQuadraticTime) {
  // 50000 sections (about 450 KB), every tenth also written again in lower case. Comparing each name with
  // every name listed before it took seconds here and minutes at a few hundred thousand sections.
  std::string text;
  for (int i = 0; i < 50000; ++i) {
    text += "[Section" + std::to_string(i) + "]\r\nKey=1\r\n";
    if (i % 10 == 0) text += "[section" + std::to_string(i) + "]\r\n";
  }
  testsupport::TempDir dir;
  const plat::IniFile ini(dir.WriteFile("many.ini", text));

  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> names = ini.ReadSections();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(names.size(), 50000u);
  EXPECT_EQ(names.front(), "Section0");
  EXPECT_EQ(names.back(), "Section49999");
  if (kTimed) {
    EXPECT_LT(seconds, 1.0);
  }
}

// A file far larger than a settings file is not read (each of its lines would be held three times over:
// 50 MB took 1.5 GB), and so never written back with nothing but defaults either.
TEST(IniFileScaleTest, AFileFarLargerThanASettingsFileIsNotRead) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("huge.ini", "[GB_SETTINGS]\r\n" + std::string(5u << 20, '\n'));
  EXPECT_THROW(plat::IniFile{path}, plat::EInOutError);
  const std::string fine =
      dir.WriteFile("fine.ini", "[GB_SETTINGS]\r\nLanguage=2\r\n" + std::string(1u << 20, '\n'));
  EXPECT_EQ(plat::IniFile(fine).ReadInteger("GB_SETTINGS", "Language", 1), 2);
}

}  // namespace
