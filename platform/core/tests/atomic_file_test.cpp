#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/errors.h"
#include "testsupport/aside_file_system.h"
#include "testsupport/faulty_file_system.h"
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

// Every call of a save is made to fail in turn. A failure before the rename leaves the old file and no
// temporary file, and names the target (never the temporary file); a program that dies anywhere leaves the
// old file or the new one, whole.
TEST(AtomicFile, AFailureOrDeathAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  testsupport::TempDir dir;
  const std::string target = dir.WriteFile("data.txt", "last good");
  const std::string fresh(100000, 'n');  // more than one buffer
  testsupport::FaultyFileSystem disk;
  plat::AtomicWriteFile(target, fresh);
  const std::vector<testsupport::FaultyFileSystem::Step> steps = disk.Steps();
  ASSERT_GE(steps.size(), 7u);  // create, chmod, write (twice), fsync, close, rename, fsync folder

  for (size_t k = 1; k <= steps.size(); ++k) {
    const std::string step = testsupport::FaultyFileSystem::Describe(steps[k - 1]);
    const bool folderSync = steps[k - 1].op == testsupport::FaultyFileSystem::Op::SyncFolder;
    dir.WriteFile("data.txt", "last good");
    disk.Reset();
    disk.FailAt(static_cast<int>(k), ENOSPC);
    if (folderSync) {
      // The rename is made; that it may not have reached the disk is nothing this process can mend.
      plat::AtomicWriteFile(target, fresh);
      EXPECT_EQ(plat::ReadWholeFile(target), fresh) << step;
    } else {
      try {
        plat::AtomicWriteFile(target, fresh);
        ADD_FAILURE() << "no error at " << step;
      } catch (const plat::EWriteError& e) {
        EXPECT_EQ(e.Path(), target) << step;
      }
      EXPECT_EQ(plat::ReadWholeFile(target), "last good") << step;
      EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"data.txt"}) << step;
    }

    dir.WriteFile("data.txt", "last good");
    disk.Reset();
    disk.DieAt(static_cast<int>(k));
    try {
      plat::AtomicWriteFile(target, fresh);
    } catch (const plat::EWriteError&) {
    }
    const std::string left = plat::ReadWholeFile(target);
    EXPECT_TRUE(left == "last good" || left == fresh) << step;
    // What a dead program leaves besides (its temporary file) goes before the next round.
    for (const std::string& name : Entries(dir.Path()))
      if (name != "data.txt") fs::remove(dir.Path() / name);
  }
}

TEST(AtomicFile, RemovingADependentFileIsDurableAndRefusesFolders) {
  testsupport::TempDir dir;
  const std::string file = dir.WriteFile("a.QMP", "x");
  testsupport::FaultyFileSystem disk;
  plat::RemoveFileDurably(file);
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(disk.Steps().size(), 2u);
  EXPECT_EQ(disk.Steps()[1].op, testsupport::FaultyFileSystem::Op::SyncFolder);
  plat::RemoveFileDurably(file);  // nothing there: nothing to do
  fs::create_directory(dir.Path() / "b.QMP");
  EXPECT_THROW(plat::RemoveFileDurably(dir.Str() + "b.QMP"), plat::EWriteError);
  EXPECT_TRUE(fs::is_directory(dir.Path() / "b.QMP"));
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

// A fingerprint is the size and zlib's CRC-32 of the bytes (the projection file records them), the same
// whether the CRC runs over the bytes at once, over a file on disk, or piece by piece as a save writes them.
TEST(SaveTransaction, FingerprintsAreSizeAndZlibCrcHoweverTheBytesCome) {
  std::string bytes(1000003, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
  const std::string expected = "1000003-c4075def";  // zlib.crc32 of the same bytes
  EXPECT_EQ(plat::FingerprintOf(bytes), expected);
  EXPECT_EQ(plat::FingerprintOf(""), "0-00000000");
  testsupport::TempDir dir;
  const std::string path = dir.Str() + "BIG.CS";
  {
    plat::SaveTransaction save;
    plat::AtomicFile file(path);
    for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 % 70001 + 1)
      file.Write(std::string_view(bytes).substr(at, piece));
    file.Commit();  // handed to the transaction
    EXPECT_EQ(save.Fingerprint(path), expected);
    save.Commit();
  }
  EXPECT_EQ(plat::FileFingerprint(path), expected);

  // Short runs at every alignment take other ways through the CRC than long ones: each is checked against
  // the CRC worked out bit by bit.
  const auto bitwiseCrc = [](std::string_view b) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : b) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
  };
  for (size_t at = 0; at < 16; ++at)
    for (size_t n = 0; n <= 300; n += 1 + n / 16) {
      const std::string_view piece = std::string_view(bytes).substr(at * 4099, n);
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08x", bitwiseCrc(piece));
      ASSERT_EQ(plat::FingerprintOf(piece), std::to_string(n) + "-" + hex) << at << " " << n;
    }
}

// An open takes the fingerprints of the files it names from the bytes it read, on this thread and while the
// record lives; files it does not name, and reads after it, are not fingerprinted.
TEST(SaveTransaction, FingerprintsOfReadsAreThoseOfTheBytesRead) {
  testsupport::TempDir dir;
  const std::string a = dir.WriteFile("A.QM", "first bytes"), b = dir.WriteFile("A.CS", "other bytes");
  const std::string c = dir.WriteFile("A.VK4", "not named");
  {
    plat::ReadFingerprints reads({a, b});
    {
      plat::ReadFingerprints inner({c});
      plat::ReadWholeFile(a);
      plat::ReadWholeFile(c);
      EXPECT_EQ(inner.Of(c), plat::FileFingerprint(c));
    }
    plat::ReadWholeFile(c);
    std::thread([&] { plat::ReadWholeFile(b); }).join();
    EXPECT_EQ(reads.Of(a), plat::FileFingerprint(a));
    EXPECT_EQ(reads.Of(b), "");  // read on another thread
    EXPECT_EQ(reads.Of(c), "");  // not named
    dir.WriteFile("A.QM", "bytes written after the read");
    EXPECT_EQ(reads.Of(a), plat::FingerprintOf("first bytes"));
  }
  plat::ReadFingerprints after({a});
  EXPECT_EQ(after.Of(a), "");
}

// A transaction prepares every file before it puts the first in place: a failure on the way leaves every
// old file, a failure while putting them in place stops there (the later ones keep their old bytes), and
// the fingerprints are those of the bytes prepared.
TEST(SaveTransaction, NothingIsPutInPlaceBeforeEveryFileIsPrepared) {
  testsupport::TempDir dir;
  const std::string a = dir.WriteFile("A.QM", "old a"), ap = dir.WriteFile("A.QMP", "old pop");
  const std::string b = dir.WriteFile("A.VK4", "old b");
  using Op = testsupport::FaultyFileSystem::Op;
  testsupport::FaultyFileSystem disk;
  {
    plat::SaveTransaction save;
    EXPECT_EQ(plat::SaveTransaction::Active(), &save);
    plat::AtomicWriteFile(a, "new a");
    plat::RemoveFileDurably(ap);
    plat::AtomicWriteFile(b, "new b");
    EXPECT_EQ(plat::ReadWholeFile(a), "old a");  // prepared, not in place
    EXPECT_TRUE(fs::exists(ap));
    EXPECT_EQ(save.Fingerprint(a), plat::FingerprintOf("new a"));
    EXPECT_EQ(plat::FingerprintOf("new a"), "5-125732b9");
    EXPECT_EQ(save.Fingerprint(ap), "");
    // Abandoned: the temporary files go, nothing else changes.
  }
  EXPECT_EQ(plat::SaveTransaction::Active(), nullptr);
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"A.QM", "A.QMP", "A.VK4"}));
  EXPECT_EQ(plat::ReadWholeFile(b), "old b");

  disk.Reset();
  {
    plat::SaveTransaction save;
    plat::AtomicWriteFile(a, "new a");
    plat::RemoveFileDurably(ap);
    plat::AtomicWriteFile(b, "new b");
    save.Commit();
  }
  EXPECT_EQ(plat::ReadWholeFile(a), "new a");
  EXPECT_FALSE(fs::exists(ap));
  EXPECT_EQ(plat::ReadWholeFile(b), "new b");
  // The renames and the removal, in the order asked for, come after the last file was made durable.
  std::vector<std::string> order;
  size_t lastSync = 0, firstChange = disk.Steps().size();
  for (size_t k = 0; k < disk.Steps().size(); ++k) {
    const auto& step = disk.Steps()[k];
    if (step.op == Op::Sync) lastSync = k;
    if (step.op == Op::Rename || step.op == Op::Remove) {
      firstChange = std::min(firstChange, k);
      order.push_back(fs::path(step.to.empty() ? step.path : step.to).filename().string());
    }
  }
  EXPECT_LT(lastSync, firstChange);
  EXPECT_EQ(order, (std::vector<std::string>{"A.QM", "A.QMP", "A.VK4"}));

  // The second rename fails: the first file is new, the last keeps its bytes, no temporary file is left.
  dir.WriteFile("A.QM", "old a");
  dir.WriteFile("A.VK4", "old b");
  disk.Reset();
  disk.FailWhen([&](const auto& step) { return step.op == Op::Rename && step.to == b; }, EIO);
  try {
    plat::SaveTransaction save;
    plat::AtomicWriteFile(a, "new a");
    plat::AtomicWriteFile(b, "new b");
    save.Commit();
    ADD_FAILURE() << "the failed rename is not reported";
  } catch (const plat::EWriteError& e) {
    EXPECT_EQ(e.Path(), b);
  }
  EXPECT_EQ(plat::ReadWholeFile(a), "new a");
  EXPECT_EQ(plat::ReadWholeFile(b), "old b");
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"A.QM", "A.VK4"}));

  // A folder the disk does not confirm: every file is still put in place, and the commit then says so,
  // naming the folder, not as a write that replaced nothing.
  disk.Reset();
  disk.FailWhen([&](const auto& step) { return step.op == Op::SyncFolder; }, EIO);
  try {
    plat::SaveTransaction save;
    plat::AtomicWriteFile(a, "newer a");
    plat::AtomicWriteFile(b, "newer b");
    save.Commit();
    ADD_FAILURE() << "the unconfirmed folder is not reported";
  } catch (const plat::EWriteError&) {
    ADD_FAILURE() << "reported as a file not written";
  } catch (const plat::ENotDurable& e) {
    EXPECT_EQ(e.Folder() + "/", dir.Str());
  }
  EXPECT_EQ(plat::ReadWholeFile(a), "newer a");
  EXPECT_EQ(plat::ReadWholeFile(b), "newer b");
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"A.QM", "A.VK4"}));
  dir.WriteFile("A.QM", "new a");

  // A folder in the way is found while preparing, before anything changed.
  disk.Reset();
  fs::create_directory(dir.Path() / "A.OKU");
  {
    plat::SaveTransaction save;
    plat::AtomicWriteFile(a, "newer a");
    EXPECT_THROW(plat::AtomicWriteFile(dir.Str() + "A.OKU", "x"), plat::EWriteError);
  }
  EXPECT_EQ(plat::ReadWholeFile(a), "new a");
}

// Files are made durable on other threads while the save goes on writing (as the real disk allows); nothing
// is put in place before every sync has come back, and a sync that fails is reported by the transaction
// naming its file, with nothing replaced and no temporary file left.
TEST(SaveTransaction, FilesAreMadeDurableAsideAndWaitedForBeforeAnythingIsReplaced) {
  testsupport::TempDir dir;
  const std::string a = dir.WriteFile("A.QM", "old a"), b = dir.WriteFile("A.VK4", "old b");
  const std::string c = dir.Str() + "A.CS";
  {
    testsupport::AsideSyncingFileSystem disk;
    plat::SaveTransaction save;
    plat::AtomicWriteFile(a, "new a");
    plat::AtomicWriteFile(b, "new b");
    plat::AtomicWriteFile(c, "new c");
    save.Commit();
    EXPECT_EQ(disk.SyncsAside(), 3);
    EXPECT_EQ(disk.SyncsDoneAtFirstRename(), 3);
  }
  EXPECT_EQ(plat::ReadWholeFile(a), "new a");
  EXPECT_EQ(plat::ReadWholeFile(c), "new c");

  // Commit and WaitPrepared report the failed sync alike.
  for (const bool waitFirst : {false, true}) {
    testsupport::AsideSyncingFileSystem disk;
    disk.failing = ".A.VK4.";
    try {
      plat::SaveTransaction save;
      plat::AtomicWriteFile(a, "newer a");
      plat::AtomicWriteFile(b, "newer b");
      plat::AtomicWriteFile(c, "newer c");
      if (waitFirst) save.WaitPrepared();
      save.Commit();
      ADD_FAILURE() << "the failed sync is not reported";
    } catch (const plat::EWriteError& e) {
      EXPECT_EQ(e.Path(), b);
      EXPECT_EQ(plat::SaveTransaction::Active(), nullptr);
    }
    EXPECT_EQ(disk.Renames(), 0);
    EXPECT_EQ(plat::ReadWholeFile(a), "new a");
    EXPECT_EQ(plat::ReadWholeFile(b), "new b");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"A.CS", "A.QM", "A.VK4"}));
  }
}

TEST(SaveTransaction, TemporaryFilesOfDeadSavesAreFoundByTheirTarget) {
  struct Case {
    const char* entry;
    const char* target;
  };
  const Case cases[] = {{".A.QM.x1Y2z3", "A.QM"},    {".My file.PJN.abcdef", "My file.PJN"},
                        {".A.QM.x1Y2z", ""},         {"A.QM.x1Y2z3", ""},
                        {".A.QM.x1-2z3", ""},        {"..abcdef", ""},
                        {".unpack.ABC123", "unpack"}};
  for (const Case& c : cases) EXPECT_EQ(plat::TemporaryFileTarget(c.entry), c.target) << c.entry;

  testsupport::TempDir dir;
  dir.WriteFile(".A.QM.x1Y2z3", "left");
  dir.WriteFile(".B.QM.x1Y2z3", "someone else's");
  dir.WriteFile(".A.QM", "not a temporary file");
  fs::create_directory(dir.Path() / ".A.PJN.folder");
  EXPECT_EQ(
      plat::RemoveLeftTemporaryFiles(dir.Str(), [](const std::string& t) { return t.rfind("A.", 0) == 0; }),
      1);
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{".A.PJN.folder", ".A.QM", ".B.QM.x1Y2z3"}));
}

}  // namespace
