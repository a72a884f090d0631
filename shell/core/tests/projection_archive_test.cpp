/*
 * Exports projections to ZIP archives and imports them in a temporary folder, with the user's
 * dialog answers scripted beforehand. An import or export test lays out files, queues paths,
 * choices and expected messages on the presenter, and then makes the call that uses them up, so
 * the queuing has to come first. The outcome is read from the disk, the archive's entries, the
 * status texts and the framework's open projections. Where an archive is refused, the checks look
 * for what must be absent as well as for the message. The list of files to export and the lookup
 * of the prevalence file are also tested directly.
 */
#include "shell/core/projection_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/projection_file.h"
#include "framework/tests/module_fakes.h"
#include "platform/core/paths.h"
#include "platform/core/zip_archive.h"
#include "testsupport/zip_fixtures.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;

class ProjectionArchiveTest : public fakes::FrameworkTest {
protected:
  // Projection "P" in the folder prj/ with the demography and family planning, its files on disk.
  std::string OpenP() {
    // Each module line is the module's number and its file name without a folder; the numbers 1
    // and 3 are the places these files take in the export list.
    const std::string pjn = dir.WriteFile(
        "prj/P.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nP\r\n1 P.QM\r\n3 P.VK4\r\n");
    dir.WriteFile("prj/P.QM", "demography");
    dir.WriteFile("prj/P.VK4", "family planning");
    // ASSERT_TRUE would not compile here, because it needs a function that returns void; a failed
    // read is recorded and the test goes on.
    EXPECT_TRUE(ReadProjectionFile(pjn));
    return pjn;
  }
  // Names are kept in the order the reader gives them, so comparing the whole vector checks the
  // order as well.
  std::vector<std::string> Entries(const std::string& zipPath) {
    std::vector<std::string> names;
    plat::ZipReader reader(zipPath);
    for (const auto& e : reader.Entries()) names.push_back(e.Name);
    return names;
  }
  std::string Prj(const std::string& name) const { return dir.Str() + "prj/" + name; }

  // GoogleTest builds a new fixture for each test, so no test sees files that another one wrote.
  testsupport::TempDir dir;
};

// Places in the list are fixed: 1 to 22 for modules by number, 23 for the projection file, 24 to
// 28 for side files. A file that does not apply leaves an empty string and moves nothing up, so
// P.VK4 is at 3 although 2 is empty.
TEST_F(ProjectionArchiveTest, ExportListHoldsModulesByIdThenTheProjectionAndItsSideFiles) {
  const std::string pjn = OpenP();
  plat::Array<std::string> list = BuildExportList(1);
  for (int n = 1; n <= 22; ++n)
    EXPECT_EQ(list[n], n == 1 ? Prj("P.QM") : n == 3 ? Prj("P.VK4") : "") << "entry " << n;
  EXPECT_EQ(list[23], pjn);
  EXPECT_EQ(list[24], Prj("P.QMP"));  // listed whether it exists or not
  // These stay empty because there is no P.UA or P.ICI on disk yet; unlike entry 24, they depend
  // on what exists.
  for (int n = 25; n <= 28; ++n) EXPECT_EQ(list[n], "") << "entry " << n;

  // With an uncertainty file: its companion and the prevalence file it names; with an ingredient file.
  dir.WriteFile("prj/P.UA",
                "UA file\r\nPrevalence File\r\n/data/Prev File.xls\r\nPrevalence File\r\nother\r\n");
  dir.WriteFile("prj/P.ICI", "ingredients");
  list = BuildExportList(1);
  EXPECT_EQ(list[25], Prj("P.UA"));
  EXPECT_EQ(list[26], Prj("P.UAC"));  // listed even though it does not exist
  // Entry 26 follows P.UA, not its own presence. For entry 27 the first "Prevalence File" heading
  // counts, so the later "other" is ignored.
  EXPECT_EQ(list[27], "/data/Prev File.xls");
  EXPECT_EQ(list[28], Prj("P.ICI"));
}

TEST_F(ProjectionArchiveTest, APrevalenceLineAtTheEndOfTheUncertaintyFileNamesNoFile) {
  struct Case {
    const char* ua;
    const char* prevalence;
  };
  // The name is the whole line after the heading. With no such line, an empty one or no heading
  // the result is empty, and blanks around a name are kept because they may belong to it.
  const Case cases[] = {{"UA\r\nPrevalence File", ""},
                        {"UA\r\nPrevalence File\r\n", ""},
                        {"UA\r\nno such line\r\n", ""},
                        {"Prevalence File\r\n  spaced name.csv \r\n", "  spaced name.csv "}};
  for (const Case& c : cases) {
    const std::string ua = dir.WriteFile("u.UA", c.ua);
    EXPECT_EQ(ReadUAPrevalenceFile(ua), c.prevalence) << c.ua;
  }
  EXPECT_EQ(ReadUAPrevalenceFile(dir.Str() + "missing.UA"), "");
}

TEST_F(ProjectionArchiveTest, ExportTakesTheProjectionsOwnFolderAndNamesWhatIsMissing) {
  OpenP();
  // The current folder now differs from the projection's and holds a P.QM with other contents, so
  // the bytes read back at the end tell which of the two was packed.
  SetGBPrjDir(dir.Str() + "elsewhere/");
  dir.WriteFile("elsewhere/P.QM", "a different projection's file of the same name");
  dir.WriteFile("prj/P.UA", "UA\r\nPrevalence File\r\n" + dir.Str() + "data/prev.csv\r\n");
  dir.WriteFile("data/prev.csv", "prevalence");
  const std::string zipPath = dir.Str() + "out/P.ZIP";
  fs::create_directories(dir.Str() + "out");
  presenter.QueueSave(zipPath);
  // P.QMP and P.UAC are both listed and both absent, but the message names P.UAC alone.
  presenter.Expect(T(3960) + "\n" + Prj("P.UAC"), 1, false, T(1494));
  ExportProjection();

  ASSERT_EQ(presenter.FileRequests().size(), 1u);
  const GB_TFileDialogRequest& r = presenter.FileRequests()[0];
  EXPECT_EQ(r.Filter, T(1808) + " (*.ZIP)|*.ZIP|");
  EXPECT_EQ(r.DefaultExt, "ZIP");
  // The dialog starts in the current folder, even though the files are taken from prj/.
  EXPECT_EQ(r.InitialDir, dir.Str() + "elsewhere/");
  EXPECT_EQ(r.FileName, "P.ZIP");
  EXPECT_EQ(r.Options, ofOverwritePrompt | ofHideReadOnly);
  // In the order of the list, by plain names; the missing companion is not reported.
  EXPECT_EQ(Entries(zipPath), (std::vector<std::string>{"P.QM", "P.VK4", "P.PJN", "P.UA", "prev.csv"}));
  plat::ZipReader reader(zipPath);
  plat::ZipExtractResult x = plat::ExtractZipSafely(reader, dir.Str() + "check");
  EXPECT_EQ(ReadFileBytes(dir.Str() + "check/P.QM"), "demography");
  EXPECT_EQ(ReadFileBytes(dir.Str() + "check/prev.csv"), "prevalence");
}

TEST_F(ProjectionArchiveTest, CancelledChoicesWriteNothing) {
  OpenP();
  ASSERT_TRUE(ReadProjectionFile(dir.WriteFile(
      "prj/Q.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nQ\r\n1 Q.QM\r\n3 Q.VK4\r\n")));
  // With two projections open the user is asked which one to export. The first export stops at
  // that question; the second picks slot 2 and stops at the save dialog, which leaves one file
  // request, for Q.ZIP.
  presenter.QueueProjectionCancel();
  ExportProjection();
  presenter.QueueProjectionChoice(2).QueueSaveCancel();
  ExportProjection();
  EXPECT_EQ(presenter.FileRequests().size(), 1u);
  EXPECT_EQ(presenter.FileRequests()[0].FileName, "Q.ZIP");
  EXPECT_TRUE(plat::ListFolder(dir.Str() + "prj/", "*.ZIP").empty());
}

TEST_F(ProjectionArchiveTest, ImportRefusesAnEleventhProjectionBeforeAnyDialog) {
  for (int i = 1; i <= 10; ++i) {
    const std::string b = "p" + std::to_string(i);
    ASSERT_TRUE(ReadProjectionFile(
        dir.WriteFile(b + ".PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nt\r\n1 " + b + ".QM\r\n")));
  }
  // A known text set beforehand shows that the refusal comes before the import touches the status
  // line.
  status.SetText("idle");
  presenter.Expect(T(1366), 1, false, T(1360));
  ImportProjection();
  EXPECT_TRUE(presenter.FileRequests().empty());
  EXPECT_EQ(status.Text(), "idle");
}

TEST_F(ProjectionArchiveTest, ImportOfWhatIsNoArchiveOrHoldsNoProjectionExtractsNothing) {
  const std::string bad = dir.WriteFile("in/bad.ZIP", "not an archive");
  const std::string empty = dir.Str() + "in/none.ZIP";
  // A readable archive with a module file but no .PJN, so it gets a different message from the
  // file that is no ZIP at all.
  testsupport::WriteRawZip(empty, {{"P.QM", "demography"}});
  presenter.QueueOpen({bad}).Expect(T(483), 1, false, T(1360));
  presenter.QueueOpen({empty}).Expect(T(2440), 1, false, T(1360));
  status.SetText("idle");
  ImportProjection();
  ImportProjection();
  EXPECT_FALSE(fs::exists(dir.Str() + "in/P.QM"));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(status.Text(), "idle");
  EXPECT_EQ(presenter.FileRequests()[0].Options, ofHideReadOnly | ofFileMustExist);
}

TEST_F(ProjectionArchiveTest, AHostileArchiveIsRefusedWithNothingWrittenOutsideItsFolder) {
  const std::string in = dir.Str() + "in/";
  fs::create_directories(in);
  const std::string outside = dir.Str() + "outside.txt";
  const std::string tmpName = dir.Str() + "tmp-x";
  // Each archive starts with an acceptable P.PJN and has the refused entry second. That P.PJN is
  // absent afterwards shows that the names are checked before the first entry is unpacked.
  const std::vector<testsupport::RawZipEntry> hostile[] = {
      {{"P.PJN", "Projection File Version 2.0\r\n"}, {"../outside.txt", "escaped"}},
      {{"P.PJN", "Projection File Version 2.0\r\n"}, {tmpName, "escaped"}},
      {{"P.PJN", "Projection File Version 2.0\r\n"}, {"P.QM", outside, true}},
  };
  for (size_t k = 0; k < std::size(hostile); ++k) {
    const std::string zipPath = in + "h" + std::to_string(k) + ".ZIP";
    testsupport::WriteRawZip(zipPath, hostile[k]);
    presenter.QueueOpen({zipPath}).Expect(T(3961) + "\n" + hostile[k][1].Name, 1, false, T(1360));
    ImportProjection();
    // symlink_status looks at the path itself and does not follow it, so a link whose target is
    // missing would still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << k;
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmpName))) << k;
    EXPECT_FALSE(fs::exists(fs::symlink_status(in + "P.PJN"))) << k;
    EXPECT_FALSE(fs::exists(fs::symlink_status(in + "P.QM"))) << k;
    EXPECT_EQ(GetGBFinalProj(), 0) << k;
  }
}

// Archives that pass the name checks and then cannot be unpacked whole, and archives far larger than any
// projection: each is refused with its message (or declined when asked), with nothing written into the
// folder and nothing opened.
TEST_F(ProjectionArchiveTest, ArchivesThatCannotBeUnpackedWholeOrAreTooLargeLeaveNothing) {
  using testsupport::RawZipEntry;
  using testsupport::ZipPatch;
  const std::string in = dir.Str() + "in/";
  fs::create_directories(in);
  const std::string pjn = "Projection File Version 2.0\r\nVersion 3.56\r\nP\r\n1 P.QM\r\n";
  const std::string longName(300, 'n');
  std::vector<RawZipEntry> many{{"P.PJN", pjn}};
  // With P.PJN this makes 20,001 entries, all but the first empty: the count alone is too large
  // while the size shows as 0.0 MB.
  for (int k = 0; k < 20000; ++k) many.push_back({"f" + std::to_string(k), ""});
  struct Case {
    const char* what;
    std::vector<RawZipEntry> entries;
    std::vector<ZipPatch> patches;
    std::string message;  // the error shown; empty when the user declines the question
    int answer = 0;       // the answer to the question 4885, when it is asked
  };
  // The patched sizes contradict the data: "demography" has 10 bytes, declared as 4, as 40 or as 1
  // << 30. The last is 1024 MB and brings up the question before unpacking.
  const Case cases[] = {
      {"a file, then a folder of its name", {{"P.PJN", pjn}, {"x", "a"}, {"x/y", "b"}}, {}, T(4886) + "\nx"},
      {"a name of 300 characters", {{"P.PJN", pjn}, {longName, "a"}}, {}, T(4886) + "\n" + longName},
      {"a declared size smaller than the entry",
       {{"P.PJN", pjn}, {"P.QM", "demography", false, true}},
       {{"P.QM", 4}},
       T(4886) + "\nP.QM"},
      {"a declared size larger than the entry",
       {{"P.PJN", pjn}, {"P.QM", "demography", false, true}},
       {{"P.QM", 40}},
       T(4886) + "\nP.QM"},
      {"a checksum that does not match",
       {{"P.PJN", pjn}, {"P.QM", "demography", false, true}},
       {{"P.QM", -1, true}},
       T(4886) + "\nP.QM"},
      {"1 GiB unpacked, declined",
       {{"P.PJN", pjn}, {"P.QM", "demography", false, true}},
       {{"P.QM", 1 << 30}},
       "",
       GB_ButtonSecond},
      {"1 GiB declared, accepted, and far shorter",
       {{"P.PJN", pjn}, {"P.QM", "demography", false, true}},
       {{"P.QM", 1 << 30}},
       T(4886) + "\nP.QM",
       GB_ButtonFirst},
      {"20,001 entries", many, {}, T(4884) + " 20001 #4889, 0.0 MB"},
  };
  for (const Case& c : cases) {
    const std::string zipPath = in + "P.ZIP";
    testsupport::WriteRawZip(zipPath, c.entries);
    if (!c.patches.empty()) testsupport::PatchZip(zipPath, c.patches);
    presenter.QueueOpen({zipPath});
    // The question has to be expected before the error: when it is accepted, unpacking starts and
    // then fails on the real length; when it is declined, no error follows.
    if (c.answer != 0) presenter.Expect(T(4885) + " 2 #4889, 1024.0 MB", c.answer, false, T(1576));
    if (!c.message.empty()) presenter.Expect(c.message, 1, false, T(1360));
    ImportProjection();
    EXPECT_TRUE(presenter.Satisfied()) << c.what << ": " << presenter.Report();
    // The folder must hold the archive and nothing else, which also catches a leftover temporary
    // file or folder.
    EXPECT_EQ(plat::ListFolder(in), std::vector<std::string>{"P.ZIP"}) << c.what;
    EXPECT_EQ(GetGBFinalProj(), 0) << c.what;
  }
}

TEST_F(ProjectionArchiveTest, ImportAsksBeforeReplacingAndCancelOpensNothing) {
  const std::string in = dir.Str() + "in/";
  const std::string zipPath = in + "P.ZIP";
  fs::create_directories(in);
  testsupport::WriteRawZip(
      zipPath,
      {{"P.QM", "new"}, {"P.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nP\r\n1 P.QM\r\n"}});
  dir.WriteFile("in/P.QM", "old");
  // P.QM comes first in the archive, so the question is asked before P.PJN is written, and
  // cancelling leaves P.PJN out as well.
  presenter.QueueOpen({zipPath}).Expect(in + "P.QM #1362", GB_ButtonThird, false, T(1576));
  ImportProjection();
  EXPECT_EQ(ReadFileBytes(in + "P.QM"), "old");
  EXPECT_FALSE(fs::exists(in + "P.PJN"));
  EXPECT_EQ(GetGBFinalProj(), 0);

  // No keeps the file there and goes on; the projection opens from the archive's folder.
  presenter.QueueOpen({zipPath}).Expect(in + "P.QM #1362", GB_ButtonSecond, false, T(1576));
  ImportProjection();
  EXPECT_EQ(ReadFileBytes(in + "P.QM"), "old");
  ASSERT_EQ(GetGBFinalProj(), 1);
  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.FName, in + "P.PJN");
  EXPECT_EQ(GetGBPrjDir(), in);
  EXPECT_EQ(status.projectionTexts.back(), "P");
  EXPECT_EQ(status.progress.back(), 0);
  // Searched for among all the texts, because later ones may have replaced it by the time the
  // import ends.
  EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), T(1820)), status.texts.end());
}

}  // namespace

namespace {

// An archive whose projection file holds its title over two lines (an older program saved it so) imports and
// opens with the title on one line.
TEST_F(ProjectionArchiveTest, AnImportedTitleOverTwoLinesOpensAsOneLine) {
  // The title runs on until the first module line: "Kenya" and "south" are joined by one blank,
  // and "1 P.QM" is still read as a module.
  const std::string zipPath = dir.Str() + "in.ZIP";
  testsupport::WriteRawZip(
      zipPath, {{"P.QM", "demography"},
                {"P.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nKenya\r\nsouth\r\n1 P.QM\r\n"}});
  presenter.QueueOpen({zipPath});
  ImportProjection();
  ASSERT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBPrjName(1), "Kenya south");
}

}  // namespace
