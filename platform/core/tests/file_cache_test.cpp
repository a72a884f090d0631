// Values kept for files read again and again: served while the file stays as it was, dropped as soon as
// it changes (even to the same size), and never kept for a file written so recently that a second write
// might not change its stamp.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/file_cache.h"
#include "testsupport/folders.h"

namespace {

namespace fs = std::filesystem;

// Sets the file's modification time `seconds` into the past (its change time stays now, so the file is
// settled only through Settle below).
void Age(const std::string& path, int seconds) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// A stamp as the file would have it had it been written and changed long ago.
plat::FileStamp Settled(plat::FileStamp stamp) {
  stamp.Modified -= 3600'000'000'000;
  stamp.Changed -= 3600'000'000'000;
  return stamp;
}

TEST(FileCache, KeepsAValueWhileTheFileStaysAsItWas) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("table.txt", "1 2 3");
  Age(path, 60);
  const plat::FileStamp stamp = plat::StampOf(path);
  ASSERT_TRUE(stamp.Exists);
  EXPECT_EQ(stamp.Size, 5);
  // The change time is the write's own: not settled yet, so nothing is kept.
  EXPECT_FALSE(plat::StampIsSettled(stamp));
  EXPECT_FALSE(plat::StampIsSettled(plat::StampOf(dir.Str() + "none.txt")));
  EXPECT_TRUE(plat::StampIsSettled(Settled(stamp)));

  plat::FileCache<std::string> cache;
  EXPECT_EQ(*cache.Keep(path, stamp, "fresh"), "fresh");
  EXPECT_EQ(cache.Find(path, stamp), nullptr);

  const plat::FileStamp old = Settled(stamp);
  cache.Keep(path, old, "kept");
  ASSERT_NE(cache.Find(path, old), nullptr);
  EXPECT_EQ(*cache.Find(path, old), "kept");
  cache.Clear();
  EXPECT_EQ(cache.Find(path, old), nullptr);
}

TEST(FileCache, AChangedFileIsReadAgain) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("table.txt", "1 2 3");
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"same size, other time", [&] { dir.WriteFile("table.txt", "4 5 6"), Age(path, 30); }},
      {"other size", [&] { dir.WriteFile("table.txt", "1 2 3 4"); }},
      {"replaced by another file",
       [&] {
         fs::remove(path);
         dir.WriteFile("table.txt", "1 2 3");
       }},
      {"removed", [&] { fs::remove(path); }},
  };
  for (const Case& c : cases) {
    dir.WriteFile("table.txt", "1 2 3");
    Age(path, 60);
    const plat::FileStamp kept = plat::StampOf(path);
    c.change();
    EXPECT_FALSE(plat::StampOf(path) == kept) << c.name;
  }
}

}  // namespace
