/*
 * Tests the address check, the escaping of paths and the checked fetch, with a downloader that
 * serves a temporary folder in place of a host. The fetch test is one sequence: its fetches share
 * a target path and the folder downloader, until the previous downloader is put back for the last
 * one.
 */
#include "shell/core/downloads.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/atomic_file.h"
#include "platform/core/sha256.h"
#include "testsupport/test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(Downloads, OnlyHttpsAddressesAreAsked) {
  struct Case {
    const char* url;
    bool https;
  };
  // The scheme counts in either case, but a host must follow it at once, and a blank anywhere in
  // the address refuses it.
  const Case cases[] = {{"https://updates.example/a.zip", true},
                        {"HTTPS://updates.example", true},
                        {"http://updates.example/a.zip", false},
                        {"https://", false},
                        {"https:///a.zip", false},
                        {"ftp://updates.example", false},
                        {"https://a b", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsHttpsUrl(c.url), c.https) << c.url;
  // The "ô" is two bytes in UTF-8 and so becomes two escapes, %C3%B4; the backslash turns into a
  // slash.
  EXPECT_EQ(UrlPathOf("Côte d'Ivoire\\Trend 1.ZIP"), "C%C3%B4te%20d%27Ivoire/Trend%201.ZIP");
}

TEST(Downloads, AFileIsUsedOnlyWhenItMatchesItsChecksum) {
  testsupport::TempDir dir;
  dir.WriteFile("mirror/files/a.zip", "archive bytes");
  GB_TFolderDownloader mirror(dir.Str() + "mirror");
  GB_IDownloader* previous = SetGBDownloader(&mirror);
  const std::string target = dir.Str() + "a.zip";
  const std::string sum = plat::Sha256Hex("archive bytes");
  EXPECT_EQ(FetchVerified("http://m.example/files/a.zip", nullptr, target, sum), GB_TFetchResult::NotSecure);
  // The refusal comes before the downloader is asked, so it has recorded no request.
  EXPECT_TRUE(mirror.Requests().empty());
  EXPECT_EQ(FetchVerified("https://m.example/files/a.zip", nullptr, target, std::string(64, '0')),
            GB_TFetchResult::BadChecksum);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(FetchVerified("https://m.example/files/a.zip", nullptr, target, ""),
            GB_TFetchResult::BadChecksum);
  EXPECT_EQ(FetchVerified("https://m.example/files/b.zip", nullptr, target, sum), GB_TFetchResult::NotFound);
  // With the ".." resolved this path would reach the existing a.zip, yet the answer is NotFound.
  EXPECT_EQ(FetchVerified("https://m.example/../mirror/files/a.zip", nullptr, target, sum),
            GB_TFetchResult::NotFound);
  int64_t progress = 0;
  EXPECT_EQ(FetchVerified("https://m.example/files/a.zip", nullptr, target, sum,
                          [&](int64_t received, int64_t) { progress = received; }),
            GB_TFetchResult::Fetched);
  EXPECT_EQ(plat::ReadWholeFile(target), "archive bytes");
  // The last count reported is the whole length: "archive bytes" has 7 + 1 + 5 = 13 bytes.
  EXPECT_EQ(progress, 13);

  // Newer means modified after the day given.
  fs::last_write_time(dir.Str() + "mirror/files/a.zip",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  // The file is now dated 400 days back, so against the present moment it is not newer, while
  // against 2001 it is.
  const plat::DateTime lastYear = plat::Now();
  const plat::DateTime longAgo{2001, 1, 1};
  EXPECT_EQ(FetchVerified("https://m.example/files/a.zip", &lastYear, target, sum),
            GB_TFetchResult::NotNewer);
  EXPECT_EQ(FetchVerified("https://m.example/files/a.zip", &longAgo, target, sum), GB_TFetchResult::Fetched);
  // The downloader is held by pointer and mirror is a local, so it must be replaced before the
  // test ends.
  SetGBDownloader(previous);
  EXPECT_EQ(FetchVerified("https://m.example/files/a.zip", nullptr, target, sum), GB_TFetchResult::Failed);
}

}  // namespace
