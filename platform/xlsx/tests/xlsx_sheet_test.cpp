// Writing into a sheet of a workbook whose parts use a namespace prefix and a relationship target
// relative to the workbook's folder; column names; what is refused.

#include "platform/xlsx/xlsx_sheet.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>

#include "platform/core/errors.h"
#include "testsupport/faulty_file_system.h"
#include "testsupport/test_env.h"

namespace {

std::string Read(const std::string& path, const std::string& name) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  EXPECT_NE(za, nullptr);
  if (!za) return {};
  zip_stat_t st;
  if (zip_stat(za, name.c_str(), 0, &st) != 0) {
    ADD_FAILURE() << "no part " << name;
    zip_discard(za);
    return {};
  }
  std::string bytes(static_cast<size_t>(st.size), '\0');
  zip_file_t* f = zip_fopen(za, name.c_str(), 0);
  zip_fread(f, bytes.data(), bytes.size());
  zip_fclose(f);
  zip_discard(za);
  return bytes;
}

std::string MakeWorkbook(const testsupport::TempDir& dir) {
  const std::string x = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::map<std::string, std::string> parts = {
      {"xl/workbook.xml",
       "<x:workbook xmlns:x=\"" + x + "\" xmlns:rel=\"" + r +
           "\"><x:sheets><x:sheet name=\"Only\" sheetId=\"1\" rel:id=\"s1\"/></x:sheets></x:workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"s1\" Type=\"" +
           r + "/worksheet\" Target=\"../sheets/one.xml\"/></Relationships>"},
      {"sheets/one.xml", "<x:worksheet xmlns:x=\"" + x + "\"><x:sheetViews/></x:worksheet>"},
  };
  const std::string path = dir.Str() + "Book.xlsx";
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const auto& [name, bytes] : parts)
    zip_file_add(za, name.c_str(), zip_source_buffer(za, bytes.data(), bytes.size(), 0), 0);
  zip_close(za);
  return path;
}

TEST(XlsxSheetTest, CellsGoIntoThePartTheWorkbookNamesWithItsPrefix) {
  testsupport::TempDir dir;
  const std::string path = MakeWorkbook(dir);
  EXPECT_EQ(plat::ReadXlsxSheetNames(path), std::vector<std::string>{"Only"});
  std::vector<plat::XlsxCell> cells(3);
  cells[0] = {2, 28, true, 0.86, ""};
  cells[1] = {1, 1, false, 0, "A & <B>"};
  cells[2] = {2, 1, true, 2010, ""};
  plat::ReplaceXlsxSheetCells(path, "Only", cells);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Read(path, "sheets/one.xml").c_str()));
  const pugi::xml_node ws = doc.child("x:worksheet");
  // The cells come after the views, in row and column order, in the sheet's own prefix.
  EXPECT_STREQ(ws.first_child().name(), "x:sheetViews");
  const pugi::xml_node data = ws.child("x:sheetData");
  ASSERT_TRUE(data);
  const pugi::xml_node row1 = data.child("x:row"), row2 = row1.next_sibling("x:row");
  EXPECT_STREQ(row1.child("x:c").child("x:is").child_value("x:t"), "A & <B>");
  EXPECT_STREQ(row2.child("x:c").attribute("r").value(), "A2");
  EXPECT_STREQ(row2.child("x:c").child_value("x:v"), "2010");
  EXPECT_STREQ(row2.last_child().attribute("r").value(), "AB2");
  EXPECT_STREQ(row2.last_child().child_value("x:v"), "0.86");
  // No such sheet: nothing written.
  const std::string bytes = testsupport::ReadFileBytes(path);
  EXPECT_THROW(plat::ReplaceXlsxSheetCells(path, "only", cells), plat::EInOutError);
  EXPECT_EQ(testsupport::ReadFileBytes(path), bytes);
}

TEST(XlsxSheetTest, ColumnNamesAndFilesThatAreNoWorkbooks) {
  const struct {
    int col;
    const char* name;
  } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& c : cases) EXPECT_EQ(plat::XlsxColumnName(c.col), c.name);
  testsupport::TempDir dir;
  const std::string text = dir.WriteFile("a.xlsx", "not a zip");
  EXPECT_THROW(plat::ReadXlsxSheetNames(text), plat::EInOutError);
  EXPECT_FALSE(plat::IsLegacyXlsFile(text));
  EXPECT_TRUE(
      plat::IsLegacyXlsFile(dir.WriteFile("b.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))));
  EXPECT_THROW(plat::ReadXlsxSheetNames(dir.Str() + "missing.xlsx"), plat::EInOutError);
}

// The names in a folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Puts bytes straight on disk, past the file-system layer of the saves.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A failing disk that also notes what each file held when it was made durable, and whether what is
// renamed into place is what was made durable (else a power cut after the rename can leave a torn file).
class DurabilityCheckingDisk : public testsupport::FaultyFileSystem {
public:
  int Sync(int fd) override {
    const int err = FaultyFileSystem::Sync(fd);
    std::error_code ec;
    const auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (err == 0 && !ec) synced_[file.string()] = testsupport::ReadFileBytes(file.string());
    return err;
  }
  int Rename(const std::string& from, const std::string& to) override {
    const auto it = synced_.find(std::filesystem::weakly_canonical(from).string());
    renamedDurable_ = it != synced_.end() && it->second == testsupport::ReadFileBytes(from);
    return FaultyFileSystem::Rename(from, to);
  }
  bool RenamedDurable() const { return renamedDurable_; }

private:
  std::map<std::string, std::string> synced_;
  bool renamedDurable_ = false;
};

// Every file-system call of the rewrite made to fail, and the program made to die at each: the workbook is
// the old one byte for byte (and nothing is left beside it) until the new one is renamed over it whole.
TEST(XlsxSheetTest, AFailedRewriteLeavesTheOldWorkbookByteForByte) {
  testsupport::TempDir dir;
  const std::string path = MakeWorkbook(dir);
  const std::string old = testsupport::ReadFileBytes(path);
  const std::vector<plat::XlsxCell> cells = {{1, 1, false, 0, "new"}, {2, 2, true, 3.5, ""}};
  DurabilityCheckingDisk disk;
  plat::ReplaceXlsxSheetCells(path, "Only", cells);
  // The new workbook as a whole differs from one write to the next (the part's time stamp): its sheet
  // part tells it.
  const std::string freshSheet = Read(path, "sheets/one.xml");
  ASSERT_NE(testsupport::ReadFileBytes(path), old);
  // What replaced the workbook had reached the disk before.
  EXPECT_TRUE(disk.RenamedDurable());
  const std::vector<testsupport::FaultyFileSystem::Step> steps = disk.Steps();
  ASSERT_GE(steps.size(), 6u);  // create, chmod, write, fsync, close, rename, fsync folder

  for (size_t k = 1; k <= steps.size(); ++k) {
    const std::string step = testsupport::FaultyFileSystem::Describe(steps[k - 1]);
    Put(path, old);
    disk.Reset();
    disk.FailAt(static_cast<int>(k), EIO);
    if (steps[k - 1].op == testsupport::FaultyFileSystem::Op::SyncFolder) {
      // The rename is made; that it may not have reached the disk is nothing this process can mend.
      plat::ReplaceXlsxSheetCells(path, "Only", cells);
      EXPECT_EQ(Read(path, "sheets/one.xml"), freshSheet) << step;
    } else {
      EXPECT_THROW(plat::ReplaceXlsxSheetCells(path, "Only", cells), plat::EWriteError) << step;
      EXPECT_EQ(testsupport::ReadFileBytes(path), old) << step;
    }
    EXPECT_EQ(Entries(dir.Str()), std::vector<std::string>{"Book.xlsx"}) << step;

    Put(path, old);
    disk.Reset();
    disk.DieAt(static_cast<int>(k));
    try {
      plat::ReplaceXlsxSheetCells(path, "Only", cells);
    } catch (const plat::EError&) {
    }
    if (testsupport::ReadFileBytes(path) != old) {
      EXPECT_EQ(Read(path, "sheets/one.xml"), freshSheet) << step;
    }
    // What a dead program leaves besides (its temporary file) goes before the next round.
    for (const std::string& name : Entries(dir.Str()))
      if (name != "Book.xlsx") std::filesystem::remove(dir.Str() + name);
  }
}

}  // namespace
