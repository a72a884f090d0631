#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

namespace fs = std::filesystem;

// Names in the folder, to prove that no temporary file was left behind.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Makes writes beyond `bytes` fail with EFBIG (instead of killing the process with SIGXFSZ), as a full
// disk would, for the lifetime of the object.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(AtomicFile, CommitReplacesTheFileAndKeepsItsPermissions) {
  testsupport::TempDir dir;
  const std::string target = dir.WriteFile("data.txt", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  {
    plat::AtomicFile file(target);
    EXPECT_EQ(fs::path(file.TempPath()).parent_path(), dir.Path());
    EXPECT_EQ(fs::path(file.TempPath()).filename().string().rfind(".data.txt.", 0), 0u);
    file.Write("new ");
    file.Write("content");
    EXPECT_EQ(plat::ReadWholeFile(target), "old");  // nothing visible before Commit
    file.Commit();
  }
  EXPECT_EQ(plat::ReadWholeFile(target), "new content");
  EXPECT_EQ(Mode(target), 0640u);
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"data.txt"});

  // A new file gets the permissions of any new file, not the private ones of the temporary file.
  const mode_t oldMask = ::umask(022);
  plat::AtomicWriteFile(dir.Str() + "fresh.txt", "");
  ::umask(oldMask);
  EXPECT_EQ(Mode(dir.Str() + "fresh.txt"), 0644u);
  EXPECT_EQ(plat::ReadWholeFile(dir.Str() + "fresh.txt"), "");
}

TEST(AtomicFile, AnInterruptedSaveLeavesTheOldFileAndNoTemporaryFile) {
  testsupport::TempDir dir;
  const std::string target = dir.WriteFile("data.txt", "last good");
  const std::vector<std::string> only{"data.txt"};

  // Abandoned: destroyed without Commit.
  { plat::AtomicFile(target).Write("half"); }
  EXPECT_EQ(plat::ReadWholeFile(target), "last good");
  EXPECT_EQ(Entries(dir.Path()), only);

  // The saving code fails between two writes.
  EXPECT_THROW(
      {
        plat::AtomicFile file(target);
        file.Write("part one");
        throw std::runtime_error("calculation failed");
      },
      std::runtime_error);
  EXPECT_EQ(plat::ReadWholeFile(target), "last good");
  EXPECT_EQ(Entries(dir.Path()), only);

  {
    FileSizeLimit limit(4096);
    // A write that fails on the way (too big to be buffered).
    EXPECT_THROW(
        {
          plat::AtomicFile file(target);
          file.Write(std::string(1 << 20, 'x'));
          file.Commit();
        },
        plat::EInOutError);
    EXPECT_EQ(Entries(dir.Path()), only);
    // Buffered writes that only fail when Commit flushes them.
    plat::AtomicFile file(target);
    file.Write(std::string(3000, 'y'));
    file.Write(std::string(3000, 'y'));
    EXPECT_THROW(file.Commit(), plat::EInOutError);
  }
  EXPECT_EQ(plat::ReadWholeFile(target), "last good");
  EXPECT_EQ(Entries(dir.Path()), only);
}

TEST(AtomicFile, MissingFolderOrFileIsAnInOutError) {
  testsupport::TempDir dir;
  EXPECT_THROW(plat::AtomicWriteFile(dir.Str() + "missing/data.txt", "x"), plat::EInOutError);
  EXPECT_THROW(plat::AtomicFile(dir.Str()), plat::EInOutError);  // a folder name, not a file name
  EXPECT_THROW(plat::ReadWholeFile(dir.Str() + "missing.txt"), plat::EInOutError);
  EXPECT_THROW(plat::ReadWholeFile(dir.Str()), plat::EInOutError);

  // A folder where the file should be is left alone.
  fs::create_directory(dir.Path() / "taken");
  EXPECT_THROW(plat::AtomicWriteFile(dir.Str() + "taken", "x"), plat::EInOutError);
  EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"taken"});
}

}  // namespace
