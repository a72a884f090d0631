/*
 * Checks the path helpers against expected strings and against real files in temporary folders.
 * Tables of cases pair an input with its result, and the input is streamed into the failure
 * message so a broken row can be identified. Name splitting, plain-name checks and case helpers
 * work on text alone, while path resolution and the file operations need entries created on disk
 * first. The file operations form one sequence in which later checks depend on what earlier ones
 * created or left alone.
 */
#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(Paths, ResolvePathFindsExistingEntriesIgnoringCase) {
  testsupport::TempDir dir;
  dir.WriteFile("Qm/LifeTab.M", "x");
  dir.WriteFile("Two/DATA/a.txt", "x");
  // Two folders whose names differ only in case must exist side by side, so this setup needs a
  // case-sensitive file system.
  dir.WriteFile("Two/Data/b.txt", "x");
  const std::string base = dir.Path().string();
  // The expected values append names directly to root, so it has to end with a separator.
  const std::string root = dir.Str();

  struct Case {
    std::string name, expected;
  };
  // Each folder is chosen before the next part is looked up, with no going back: "two/data/b.txt"
  // settles on Two/DATA and keeps the tail b.txt there, although Two/Data/b.txt exists.
  const Case cases[] = {
      {"qm\\LIFETAB.m", root + "Qm/LifeTab.M"},
      {"QM/lifetab.m", root + "Qm/LifeTab.M"},
      {"qm\\", root + "Qm/"},                           // trailing separator kept
      {"qm\\\\lifetab.m", root + "Qm/LifeTab.M"},       // doubled separator
      {"qm\\New\\File.TXT", root + "Qm/New/File.TXT"},  // missing tail kept as written
      {"QM\\lifetab.m\\x", root + "Qm/LifeTab.M/x"},
      {"two/Data/B.TXT", root + "Two/Data/b.txt"},  // exact match preferred
      {"two/data/A.TXT", root + "Two/DATA/a.txt"},  // first in byte order: "DATA" < "Data"
      {"two/data/b.txt", root + "Two/DATA/b.txt"},
      {"", base},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::ResolvePath(c.name, base), c.expected) << c.name;
  }
  // Absolute names ignore the base; the base itself may end with a separator.
  EXPECT_EQ(plat::ResolvePath(root + "QM/LIFETAB.M", "/elsewhere"), root + "Qm/LifeTab.M");
  EXPECT_EQ(plat::ResolvePath("qm/lifetab.m", root), root + "Qm/LifeTab.M");
  // Names already written as they exist come back as they are; the others are tidied as before.
  for (const auto& [name, expected] : std::vector<std::pair<std::string, std::string>>{
           {root + "Qm/LifeTab.M", root + "Qm/LifeTab.M"},
           {root + "Qm/", root + "Qm/"},
           {root + "Qm//LifeTab.M", root + "Qm/LifeTab.M"},
           {root + "Qm/./lifetab.m", root + "Qm/./LifeTab.M"},
           {root + "Two/../qm/LifeTab.M", root + "Two/../Qm/LifeTab.M"},
           {root + "Qm/LifeTab.M/", root + "Qm/LifeTab.M/"},
       }) {
    EXPECT_EQ(plat::ResolvePath(name), expected) << name;
    // An absolute name must give the same result with an unrelated base as with none.
    EXPECT_EQ(plat::ResolvePath(name, "/elsewhere"), expected) << name;
  }
  // Without a base a relative name stays relative.
  EXPECT_EQ(plat::ResolvePath("no\\such\\File.txt"), "no/such/File.txt");
}

TEST(Paths, IsPlainFileNameAndJoinPlain) {
  struct Case {
    std::string_view name;
    bool plain;
  };
  // Only the exact names "." and ".." are refused, so "..a" passes. Control bytes and 0x7F are
  // refused, but bytes from 0x80 up pass, which lets UTF-8 names through. The explicit length 3
  // keeps the embedded NUL in the view; without it the name would end at "a" and count as plain.
  const Case cases[] = {
      {"a.QM", true},     {"LifeTab.M", true}, {"..a", true},
      {"a b.txt", true},  {"../x", false},     {"a/b", false},
      {"a\\b", false},    {"..", false},       {".", false},
      {"", false},        {"C:x", false},      {"/abs", false},
      {"\\abs", false},   {"x/", false},       {std::string_view("a\0b", 3), false},
      {"a.QM\t", false},  {"\ta.QM", false},   {"a\tb.QM", false},
      {"a\nb", false},    {"a\x1b.QM", false}, {"a\x7f.QM", false},
      {"a\x80.QM", true}, {"été.QM", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::IsPlainFileName(c.name), c.plain) << c.name;
  }
  EXPECT_EQ(plat::JoinPlain("/data", "a.QM"), "/data/a.QM");
  EXPECT_EQ(plat::JoinPlain("/data/", "a.QM"), "/data/a.QM");
  // A name that is not plain raises an error instead of producing a path outside the folder.
  EXPECT_THROW(plat::JoinPlain("/data", "../etc/passwd"), plat::EInOutError);
  EXPECT_THROW(plat::JoinPlain("/data", "/etc/passwd"), plat::EInOutError);
}

TEST(Paths, NamePartsTakeBothSeparators) {
  struct Case {
    std::string path, dir, name, ext, changed;  // changed = ChangeFileExt(path, ".NEW")
  };
  // The extension starts at the last dot after the last separator of either kind, so the dot in
  // "a.dir/file" does not count. Where there is none, the new extension is appended, even to an
  // empty name: "dir/" becomes "dir/.NEW".
  const Case cases[] = {
      {"a/b/c.txt", "a/b/", "c.txt", ".txt", "a/b/c.NEW"},
      {"a\\b\\c.txt", "a\\b\\", "c.txt", ".txt", "a\\b\\c.NEW"},
      {"a\\b/c.tar.gz", "a\\b/", "c.tar.gz", ".gz", "a\\b/c.tar.NEW"},
      {"a.dir/file", "a.dir/", "file", "", "a.dir/file.NEW"},
      {"a.dir\\file", "a.dir\\", "file", "", "a.dir\\file.NEW"},
      {"file.", "", "file.", ".", "file.NEW"},
      {"dir/", "dir/", "", "", "dir/.NEW"},
      {"", "", "", "", ".NEW"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::ExtractFilePath(c.path), c.dir) << c.path;
    EXPECT_EQ(plat::ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(plat::ExtractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(plat::ChangeFileExt(c.path, ".NEW"), c.changed) << c.path;
  }
  EXPECT_EQ(plat::ChangeFileExt("a/b.txt", ""), "a/b");
  EXPECT_EQ(plat::IncludeTrailingPathDelimiter("a"), "a/");
  // An existing backslash already counts as the trailing separator and is not converted.
  EXPECT_EQ(plat::IncludeTrailingPathDelimiter("a\\"), "a\\");
  EXPECT_EQ(plat::ExcludeTrailingPathDelimiter("a/"), "a");
  EXPECT_EQ(plat::ExcludeTrailingPathDelimiter("a\\"), "a");
  // The root keeps its separator, since removing it would leave an empty path.
  EXPECT_EQ(plat::ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(Paths, FileOperations) {
  testsupport::TempDir dir;
  const std::string root = dir.Str();
  const std::string a = dir.WriteFile("a.pjn", "alpha");
  dir.WriteFile("B.PJN", "");
  dir.WriteFile("c.txt", "");
  dir.WriteFile("noext", "");
  // A folder named like a matching file shows that listing includes folders while the file checks
  // and deletion do not.
  fs::create_directory(dir.Path() / "sub.pjn");

  EXPECT_TRUE(plat::FileExists(a));
  EXPECT_FALSE(plat::FileExists(root + "sub.pjn"));  // a folder is not a file
  EXPECT_TRUE(plat::DirectoryExists(root + "sub.pjn"));
  EXPECT_FALSE(plat::DirectoryExists(a));

  using Names = std::vector<std::string>;
  // The order ignores case too: plain byte order would put "B.PJN" before "a.pjn".
  EXPECT_EQ(plat::ListFolder(root, "*.PJN"), (Names{"a.pjn", "B.PJN", "sub.pjn"}));
  EXPECT_EQ(plat::ListFolder(root, "*"), (Names{"a.pjn", "B.PJN", "c.txt", "noext", "sub.pjn"}));
  // "*.*" also has to match "noext", which contains no dot.
  EXPECT_EQ(plat::ListFolder(root, "*.*"), plat::ListFolder(root, "*"));
  EXPECT_EQ(plat::ListFolder(root, "b*"), (Names{"B.PJN"}));
  EXPECT_EQ(plat::ListFolder(root, "?.TXT"), (Names{"c.txt"}));
  EXPECT_TRUE(plat::ListFolder(root + "missing", "*").empty());

  EXPECT_TRUE(plat::ForceDirectories(root + "x/y/z"));
  EXPECT_TRUE(plat::DirectoryExists(root + "x/y/z"));
  EXPECT_FALSE(plat::ForceDirectories(a + "/under-a-file"));

  // With true as the last argument the copy fails if the target exists. The empty c.txt therefore
  // leaves "alpha" in place at first and replaces it only when false is passed.
  EXPECT_TRUE(plat::CopyFileTo(a, root + "x/copy.pjn", true));
  EXPECT_EQ(plat::ReadWholeFile(root + "x/copy.pjn"), "alpha");
  EXPECT_FALSE(plat::CopyFileTo(root + "c.txt", root + "x/copy.pjn", true));
  EXPECT_EQ(plat::ReadWholeFile(root + "x/copy.pjn"), "alpha");
  EXPECT_TRUE(plat::CopyFileTo(root + "c.txt", root + "x/copy.pjn", false));
  EXPECT_EQ(plat::ReadWholeFile(root + "x/copy.pjn"), "");
  EXPECT_FALSE(plat::CopyFileTo(root + "missing", root + "x/other", false));
  EXPECT_FALSE(plat::FileExists(root + "x/other"));

  EXPECT_FALSE(plat::DeleteFileAt(root + "sub.pjn"));  // never removes a folder
  EXPECT_TRUE(plat::DirectoryExists(root + "sub.pjn"));
  EXPECT_TRUE(plat::DeleteFileAt(a));
  EXPECT_FALSE(plat::FileExists(a));
  // Deleting a file that is already gone returns false and does not throw.
  EXPECT_FALSE(plat::DeleteFileAt(a));
}

TEST(Paths, CaseHelpersTouchOnlyAsciiLetters) {
  EXPECT_TRUE(plat::SameText("GB_Settings", "gb_SETTINGS"));
  EXPECT_FALSE(plat::SameText("abc", "abd"));
  EXPECT_FALSE(plat::SameText("abc", "abcd"));
  // The second UTF-8 bytes of é and É, 0xA9 and 0x89, differ by 0x20 just as ASCII letter cases
  // do, so a conversion not limited to ASCII letters could alter them.
  EXPECT_EQ(plat::UpperCase("caf\xC3\xA9 1a"), "CAF\xC3\xA9 1A");
  EXPECT_EQ(plat::LowerCase("CAF\xC3\x89 1A"), "caf\xC3\x89 1a");
}

}  // namespace
