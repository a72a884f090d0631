/*
 * Checks SHA-256 digests against known values, then takes zip archives through writing, opening,
 * lookup and extraction. Archives come from ZipWriter for the plain round trip and from
 * WriteRawZip where the test picks entry names or links itself. ZipReader opens the finished file
 * and ExtractZipSafely unpacks it. The extraction tests compare the returned result with what is
 * on disk, so a wrong report and a wrong file both show. Files live in a TempDir made by each
 * test, so no test depends on another.
 */
#include "platform/core/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/paths.h"
#include "platform/core/sha256.h"
#include "testsupport/test_env.h"
#include "testsupport/zip_fixtures.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteRawZip;

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(plat::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(plat::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks: the padding does not fit the first.
  EXPECT_EQ(plat::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // The message goes in as 1000 updates of 1000 bytes. As 1000 = 15 * 64 + 40, updates end inside
  // a 64-byte block, so the hash must carry the unfinished block over to the next call.
  plat::Sha256 million;
  const std::string chunk(1000, 'a');
  for (int i = 0; i < 1000; ++i) million.Update(chunk);
  const auto d = million.Final();
  EXPECT_EQ(d[0], 0xcd);
  EXPECT_EQ(d[31], 0xd0);
}

TEST(Sha256, FileCheckAcceptsEitherCaseAndRefusesAnythingElse) {
  testsupport::TempDir dir;
  const std::string file = dir.WriteFile("a.bin", "abc");
  // Upper-case digits and a trailing blank still match.
  EXPECT_TRUE(
      plat::FileMatchesSha256(file, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD "));
  // Differs from the true digest in the last digit alone (e for d).
  EXPECT_FALSE(
      plat::FileMatchesSha256(file, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ae"));
  // An empty or shortened digest is a mismatch, even when its digits are the right first ones.
  EXPECT_FALSE(plat::FileMatchesSha256(file, ""));
  EXPECT_FALSE(plat::FileMatchesSha256(file, "ba7816bf"));
  // A file that cannot be read answers false instead of throwing.
  EXPECT_FALSE(plat::FileMatchesSha256(dir.Str() + "missing", plat::Sha256Hex("abc")));
}

TEST(ZipArchive, EntryNamesThatMayBeExtracted) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Both slashes separate folders, and a trailing one names a folder. Refused are an empty name, a
  // leading slash, a drive prefix, and an empty, "." or ".." part anywhere, even where the path
  // would stay inside, as in "./x".
  const Case cases[] = {{"a.PJN", true},   {"sub/a.QM", true}, {"sub\\a.QM", true}, {"sub/", true},
                        {"", false},       {"../x", false},    {"..\\x", false},    {"a/../../x", false},
                        {"/tmp/x", false}, {"\\x", false},     {"C:x", false},      {"C:\\x", false},
                        {"./x", false},    {"a//b", false},    {"..", false}};
  for (const Case& c : cases) EXPECT_EQ(plat::IsSafeEntryName(c.name), c.safe) << c.name;
}

TEST(ZipArchive, FilesWrittenUnderTheirEntryNamesComeBackWhole) {
  testsupport::TempDir dir;
  const std::string a = dir.WriteFile("src/Alpha.pjn", "Projection File Version 2.0\r\n");
  std::string big;
  // A pattern repeating every 23 bytes compresses well, which the size check below relies on:
  // under 50000 bytes for 200000.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>('A' + i % 23);
  const std::string b = dir.WriteFile("src/Alpha.QM", big);
  const std::string zipPath = dir.Str() + "Alpha.ZIP";
  // Commit has to replace a file already at the archive's path.
  dir.WriteFile("Alpha.ZIP", "an older file of that name");
  {
    plat::ZipWriter writer(zipPath);
    writer.AddFile(b, "Alpha.QM");
    writer.AddFile(a, "Alpha.pjn");
    // A failed AddFile must leave the writer usable: the Commit after it still yields exactly the
    // two good entries.
    EXPECT_THROW(writer.AddFile(dir.Str() + "src/missing", "x"), plat::EInOutError);
    writer.Commit();
  }
  plat::ZipReader reader(zipPath);
  ASSERT_EQ(reader.Entries().size(), 2u);
  EXPECT_EQ(reader.Entries()[0].Name, "Alpha.QM");
  EXPECT_LT(fs::file_size(zipPath), big.size() / 4);  // compressed
  // The pattern ignores case: "*.PJN" finds "Alpha.pjn".
  const plat::ZipEntry* pjn = reader.FindFirst("*.PJN");
  ASSERT_NE(pjn, nullptr);
  EXPECT_EQ(pjn->Name, "Alpha.pjn");
  EXPECT_EQ(reader.FindFirst("*.UA"), nullptr);

  const plat::ZipExtractResult r = plat::ExtractZipSafely(reader, dir.Str() + "out");
  EXPECT_FALSE(r.Refused);
  EXPECT_EQ(r.Files.size(), 2u);
  EXPECT_EQ(ReadFileBytes(dir.Str() + "out/Alpha.QM"), big);
  EXPECT_EQ(ReadFileBytes(dir.Str() + "out/Alpha.pjn"), "Projection File Version 2.0\r\n");
}

TEST(ZipArchive, FoldersInsideTheArchiveAreMadeAndTheFirstProjectionFileIsFoundInThem) {
  testsupport::TempDir dir;
  const std::string zipPath = dir.Str() + "t.zip";
  WriteRawZip(zipPath, {{"Kenya/", ""}, {"Kenya/Kenya.PJN", "p"}, {"Kenya\\Kenya.QM", "q"}, {"b.pjn", "b"}});
  plat::ZipReader reader(zipPath);
  ASSERT_NE(reader.FindFirst("*.pjn"), nullptr);
  // The first match in archive order wins, folders included, so "b.pjn" at the top level loses to
  // the earlier entry.
  EXPECT_EQ(reader.FindFirst("*.pjn")->Name, "Kenya/Kenya.PJN");
  const plat::ZipExtractResult r = plat::ExtractZipSafely(reader, dir.Str() + "t");
  EXPECT_FALSE(r.Refused);
  EXPECT_EQ(ReadFileBytes(dir.Str() + "t/Kenya/Kenya.PJN"), "p");
  // The entry was stored with a backslash, yet lands in the same folder as its neighbour.
  EXPECT_EQ(ReadFileBytes(dir.Str() + "t/Kenya/Kenya.QM"), "q");
}

TEST(ZipArchive, ExistingFilesAreReplacedKeptOrEndTheExtraction) {
  testsupport::TempDir dir;
  const std::string zipPath = dir.Str() + "t.zip";
  WriteRawZip(zipPath, {{"a", "new a"}, {"b", "new b"}, {"c", "new c"}});
  dir.WriteFile("t/a", "old a");
  dir.WriteFile("t/b", "old b");
  plat::ZipReader reader(zipPath);
  std::vector<std::string> asked;
  const plat::ZipExtractResult keep =
      plat::ExtractZipSafely(reader, dir.Str() + "t", [&](const std::string& p) {
        asked.push_back(plat::ExtractFileName(p));
        // The answer follows the push, so size 1 is the first question: "a" is kept and "b"
        // replaced.
        return asked.size() == 1 ? plat::ZipOverwrite::Keep : plat::ZipOverwrite::Replace;
      });
  // "c" did not exist yet, so nothing was asked about it.
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReadFileBytes(dir.Str() + "t/a"), "old a");
  EXPECT_EQ(ReadFileBytes(dir.Str() + "t/b"), "new b");
  EXPECT_EQ(ReadFileBytes(dir.Str() + "t/c"), "new c");
  // Kept files are not listed: three entries less "a" make two.
  EXPECT_EQ(keep.Files.size(), 2u);

  // With "c" gone, finding it again would show that extraction ran on after Stop.
  fs::remove(dir.Str() + "t/c");
  const plat::ZipExtractResult stop = plat::ExtractZipSafely(
      reader, dir.Str() + "t", [](const std::string&) { return plat::ZipOverwrite::Stop; });
  EXPECT_TRUE(stop.Stopped);
  EXPECT_TRUE(stop.Files.empty());
  EXPECT_FALSE(fs::exists(dir.Str() + "t/c"));
}

TEST(ZipArchive, HostileArchivesAreRefusedBeforeAnythingIsWritten) {
  testsupport::TempDir dir;
  // Where "../x" would land when resolved from the target folder.
  const std::string outside = dir.Str() + "x";
  const std::string target = dir.Str() + "in/";
  fs::create_directories(target);
  fs::create_directories(dir.Str() + "elsewhere");
  fs::create_directory_symlink(dir.Str() + "elsewhere", target + "linked");
  // The acceptable entry comes first in each archive, so an extractor that checked names only as
  // it wrote would leave good.PJN behind. The fourth archive holds a link pointing outside; the
  // fifth goes through a link already in the target.
  const std::vector<std::vector<testsupport::RawZipEntry>> archives = {
      {{"good.PJN", "p"}, {"../x", "escaped"}},
      {{"good.PJN", "p"}, {outside, "escaped"}},
      {{"good.PJN", "p"}, {"..\\x", "escaped"}},
      {{"good.PJN", "p"}, {"x", outside, true}},
      {{"good.PJN", "p"}, {"linked/x", "through a link"}},
  };
  for (size_t k = 0; k < archives.size(); ++k) {
    const std::string zipPath = dir.Str() + "hostile" + std::to_string(k) + ".zip";
    WriteRawZip(zipPath, archives[k]);
    plat::ZipReader reader(zipPath);
    const plat::ZipExtractResult r = plat::ExtractZipSafely(reader, target);
    EXPECT_TRUE(r.Refused) << k;
    EXPECT_EQ(r.RefusedEntry, archives[k][1].Name) << k;
    EXPECT_TRUE(r.Files.empty()) << k;
    EXPECT_FALSE(fs::exists(target + "good.PJN")) << k;
    // symlink_status does not follow links, so even a dangling link left here would be noticed; a
    // plain exists would call it absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << k;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + "x"))) << k;
    EXPECT_TRUE(fs::is_empty(dir.Str() + "elsewhere")) << k;
  }
}

TEST(ZipArchive, WhatIsNoArchiveCannotBeOpened) {
  testsupport::TempDir dir;
  // The text starts with the letters of a zip signature, so those two bytes alone must not be
  // enough.
  EXPECT_THROW(plat::ZipReader(dir.WriteFile("not.zip", "PK but not really")), plat::EZipError);
  EXPECT_THROW(plat::ZipReader(dir.Str() + "missing.zip"), plat::EZipError);
}

}  // namespace
