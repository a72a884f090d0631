// The budgeting-workbook transfer on a workbook in memory and on an .xlsx workbook the test makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <zip.h>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/healthsystem/fiscalspace/transfer/mbb_transfer.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/xlsx/xlsx_sheet.h"
#include "testsupport/folders.h"
#include "testsupport/test_env.h"

namespace {

// The text expected for dictionary entry n under the numbered dictionary that SetUp loads, so
// T(2547) is "#2547".
std::string T(int n) {
  return "#" + std::to_string(n);
}

// A valid workbook: scenarios 2010-2020, 1999-2015 and 2005-2030; intervention 51 (slot 1) and the age code p0t1 in
// rows 4 and 5; baseline mortality; fourteen cause rows summing to 1 (two of them position 13); result
// row 40 names intervention 51, row 41 is empty.
void FillValid(MB_TMemoryWorkbook& wb) {
  // With this sheet first, the input sheet is the second one and a lookup by position would miss
  // it.
  wb.AddSheet("Notes");
  wb.AddSheet("MBB to ZuRN");
  for (int s = 1; s <= 3; ++s) wb.AddSheet("ZuRN to MBB (" + std::to_string(s) + ")");
  const std::string in = "MBB to ZuRN";
  // The second and third names hold characters that a file name may not take: "Scale/up" loses its
  // slash and ".." loses everything.
  const char* names[] = {"Base", "Scale/up", ".."};
  const int years[3][2] = {{2010, 2020}, {1999, 2015}, {2005, 2030}};
  for (int s = 1; s <= 3; ++s) {
    // Scenario 1 fills columns 3 and 4 (C and D), scenario 3 columns 7 and 8 (G and H). The name
    // stands above the base year.
    wb.Set(in, 1, 2 * s + 1, names[s - 1]);
    wb.Set(in, 2, 2 * s + 1, years[s - 1][0]);
    wb.Set(in, 2, 2 * s + 2, years[s - 1][1]);
    wb.Set(in, 4, 2 * s + 1, 0.2);
    wb.Set(in, 4, 2 * s + 2, 0.8);
    wb.Set(in, 5, 2 * s + 1, 0.5);
    // 1.2 is 120 percent, above what a prevalence can be, so the path of this row has to be
    // capped.
    wb.Set(in, 5, 2 * s + 2, 1.2);
  }
  wb.Set(in, 4, 1, 51);
  wb.Set(in, 5, 1, "p0t1");
  for (int k = 1; k <= 3; ++k) {
    wb.Set(in, 71 + k, 1, k);
    // Rows 72 to 74 get 10, 20 and 30, so a row read into the wrong index shows up as a different
    // number.
    wb.Set(in, 71 + k, 3, 10.0 * k);
  }
  const int positions[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13};
  for (int i = 0; i < 14; ++i) {
    wb.Set(in, 75 + i, 1, positions[i]);
    wb.Set(in, 75 + i, 3, i < 12 ? 0.07 : 0.08);  // 12 x 0.07 + 2 x 0.08 = 1.00
  }
  // Column 10 is J, where the result sheet names the intervention of its row.
  wb.Set("ZuRN to MBB (1)", 40, 10, 51);
}

class MBTransferTest : public ::testing::Test {
protected:
  // The messages the tests compare are dictionary texts, so the dictionary has to be loaded before
  // a workbook is opened.
  void SetUp() override { LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir())); }
  void TearDown() override { FreeStrFile(); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> t;
    for (const auto& r : presenter_.Shown()) t.push_back(r.Text);
    return t;
  }
  testsupport::ScopedProgramFolders folders_;
  GB_TScopedVariables vars_;
  GB_TScriptedPresenter presenter_{[](const std::string&) {}};
  // Built from presenter_ and therefore declared after it: members are constructed in this order
  // and destroyed in reverse.
  GB_TScopedPresenter scoped_{presenter_};
};

TEST_F(MBTransferTest, YearsNamesAndThePath) {
  // The name has two dots, and the projection files below start with "My", the part before the
  // first one.
  MB_TMemoryWorkbook wb("/data/My.MBB.xlsx");
  FillValid(wb);
  MB_TTransfer t;
  ASSERT_TRUE(t.Open(wb)) << (Shown().empty() ? "" : Shown().back());
  EXPECT_EQ(t.scenBaseYrs[1], 2003);  // 1999 counts as 2003
  EXPECT_EQ(t.scenBaseYrIndices[1], 1);
  EXPECT_EQ(t.scenBaseYrIndices[0], 8);
  EXPECT_EQ(t.scenFinalYrIndices[2], 28);
  // The bases are 2010, 2003 (raised from 1999) and 2005 and the final years 2020, 2015 and 2030,
  // so the common range runs from 2003 to 2030.
  EXPECT_EQ(t.GBFirstYr, 2003);
  EXPECT_EQ(t.GBLastYr, 2030);
  EXPECT_EQ(t.GBLastYrIndex, 28);
  SetGBPrjDir("/p/");
  EXPECT_EQ(t.ProjectionFileName(1), "/p/My_1_Base.PJN");
  EXPECT_EQ(t.ProjectionFileName(2), "/p/My_2_Scaleup.PJN");
  // Nothing is left of "..", so the file name ends right after the underscore.
  EXPECT_EQ(t.ProjectionFileName(3), "/p/My_3_.PJN");
  EXPECT_EQ(MBFileNamePart("..\\..\\x"), "x");
  struct Case {
    int t;
    double v;
  } path[] = {{1, 20}, {7, 20}, {8, 20}, {13, 50}, {18, 80}, {25, 80}};
  // The base index is 8 and the final index 18. Index 13 lies halfway, 20 + 60 * 5 / 10 = 50,
  // while 1 and 7 keep the base value and 25 keeps the final one.
  for (const Case& c : path) EXPECT_DOUBLE_EQ(MBCoveragePath(20, 80, 8, 18, c.t), c.v) << c.t;
  t.ReadMortalityData();
  EXPECT_DOUBLE_EQ(t.causeOfDeathData[13], 0.16);  // the two rows of position 13
  // Row 73 holds 20 and arrives unscaled, unlike coverage, which is turned from fractions into
  // percent.
  EXPECT_DOUBLE_EQ(t.baseMortData[2], 20);
}

TEST_F(MBTransferTest, RefusedWorkbooks) {
  struct Case {
    const char* what;
    std::function<void(MB_TMemoryWorkbook&)> change;
    // An empty message marks a workbook that Open must accept; any other text is the single
    // message it must show.
    std::string message;
  } cases[] = {
      {"shares 0.995 pass", [](MB_TMemoryWorkbook& w) { w.Set("MBB to ZuRN", 88, 3, 0.075); }, ""},
      {"shares 0.98", [](MB_TMemoryWorkbook& w) { w.Set("MBB to ZuRN", 88, 3, 0.06); }, T(2547)},
      {"a final year of 2003", [](MB_TMemoryWorkbook& w) { w.Set("MBB to ZuRN", 2, 4, 2003); }, T(2413)},
      {"a text in row 3", [](MB_TMemoryWorkbook& w) { w.Set("MBB to ZuRN", 3, 1, "total"); },
       T(2414) + " total"},
      {"a text as coverage", [](MB_TMemoryWorkbook& w) { w.Set("MBB to ZuRN", 3, 5, "high"); }, T(2415)},
      {"a cause row without position", [](MB_TMemoryWorkbook& w) { w.Set("MBB to ZuRN", 80, 1, MB_TCell{}); },
       T(2409)},
      {"a text in column J", [](MB_TMemoryWorkbook& w) { w.Set("ZuRN to MBB (2)", 50, 10, "x"); },
       T(2416) + " x"},
  };
  // Each case changes one cell of a fresh valid workbook. Row 88 normally holds 0.08: with 0.075
  // the shares add up to 0.84 + 0.08 + 0.075 = 0.995 and pass, with 0.06 they reach 0.98 and are
  // refused.
  for (const Case& c : cases) {
    MB_TMemoryWorkbook wb;
    FillValid(wb);
    c.change(wb);
    MB_TTransfer t;
    // The presenter collects messages across the cases, so the count is taken before Open. Exactly
    // one more afterwards shows that checking stopped at the first failure.
    const size_t before = Shown().size();
    EXPECT_EQ(t.Open(wb), c.message.empty()) << c.what;
    EXPECT_EQ(t.IsOpen(), c.message.empty()) << c.what;
    if (!c.message.empty()) {
      ASSERT_EQ(Shown().size(), before + 1) << c.what;
      EXPECT_EQ(Shown().back(), c.message) << c.what;
    }
  }
  // Result sheets 2 and 3 are both absent here, and the message names sheet 2, the first one
  // missing.
  MB_TMemoryWorkbook noResult;
  noResult.AddSheet("MBB to ZuRN");
  noResult.AddSheet("ZuRN to MBB (1)");
  MB_TTransfer t;
  EXPECT_FALSE(t.Open(noResult));
  EXPECT_EQ(Shown().back(), T(2411) + " 'ZuRN to MBB (2)' " + T(2410));
}

// Projections 1..3 with child-survival data and the shipped intervention list, for the steps that set and
// read child survival.
class MBTransferCSTest : public MBTransferTest {
protected:
  void SetUp() override {
    MBTransferTest::SetUp();
    // The IV and CS folders are copied into the program folder before any projection data is
    // created.
    for (const char* f : {"IV", "CS"}) testsupport::CopyShippedFolder(folders_.ProgramDir(), f);
    ClearIVDataTable();
    for (int s = 1; s <= 3; ++s) {
      ASSERT_TRUE(CreateIVData(s, "p.IV"));
      // 2003 to 2030 is the range Open works out for the FillValid workbook, so an index up to 28
      // lies within the data.
      ASSERT_TRUE(CreateCSData(s, 2003, 2030, "p.CS"));
    }
  }
  // Frees the projections' data before the base class drops the dictionary, the reverse of SetUp.
  void TearDown() override {
    FreeAllCSData();
    FreeAllIVData();
    MBTransferTest::TearDown();
  }
};

TEST_F(MBTransferCSTest, CoverageMortalityAndTheResultBlock) {
  MB_TMemoryWorkbook wb;
  FillValid(wb);
  MB_TTransfer t;
  ASSERT_TRUE(t.Open(wb));
  t.ReadMortalityData();
  t.SetCoverage(1);
  t.SetMortality(1);
  TIVRecord rec;
  GetIVRecByMstID(1, 51, rec);
  // A slot of 0 would mean that intervention 51 was not found, and the checks below would then
  // read the wrong slot.
  ASSERT_NE(rec.SlotID, 0);
  // Scenario 1 runs from index 8 (2010) to 18 (2020): 20 at its base, 50 halfway at 13, and still
  // 80 at 28, long after its final year.
  EXPECT_DOUBLE_EQ(GetCSCoverage(1, rec.SlotID, 0, 8), 20);
  EXPECT_DOUBLE_EQ(GetCSCoverage(1, rec.SlotID, 0, 13), 50);
  EXPECT_DOUBLE_EQ(GetCSCoverage(1, rec.SlotID, 0, 28), 80);
  EXPECT_DOUBLE_EQ(GetCSBreastfeedPrev(1, 1, 1, 18), 100);  // 120 % capped
  // Index 1 lies before the base year, so the base value 0.5 applies as 50 percent.
  EXPECT_DOUBLE_EQ(GetCSBreastfeedPrev(1, 4, 1, 1), 50);
  EXPECT_DOUBLE_EQ(GetCSBaselineMort(1, 3), 30);
  EXPECT_DOUBLE_EQ(GetCSPercDeathsByCause(1, 1, GetCSCauseAtPosition(13), 4), 0.16);
  EXPECT_DOUBLE_EQ(GetCSPercDeathsByCause(1, 1, GetCSCauseAtPosition(2), 1), 0.07);

  // The results are planted by hand at the final index, so the block can be checked without
  // running a calculation.
  const int y = GetCSFinalIndex(1);
  SetCSDeaths(1, 1, y, 10.123);
  SetCSDeaths(1, 2, y, 5);
  SetCSDeaths(1, 3, y, 1);
  SetCSDeathsPrevByInter(1, rec.SlotID, 0, y, 7.5);
  t.ReadResultRowInterventions();
  EXPECT_EQ(t.IVForRow[40], 51);
  EXPECT_EQ(t.IVForRow[41], 0);
  const std::vector<MB_TCell> block = t.ResultBlock(1);
  // The block starts at B3 and has nine columns, B to J, row after row. J40 is therefore at (40 -
  // 3) * 9 + 10 - 2 = 341.
  auto cell = [&](int row, int col) { return block[static_cast<size_t>((row - 3) * 9 + col - 2)]; };
  EXPECT_DOUBLE_EQ(cell(3, 2).number, 10.12);
  // Column H adds the three planted values: 10.123 + 5 + 1 = 16.123, rounded to 16.12.
  EXPECT_DOUBLE_EQ(cell(3, 8).number, 16.12);
  EXPECT_DOUBLE_EQ(cell(40, 7).number, 7.5);
  EXPECT_DOUBLE_EQ(cell(40, 10).number, 51);
  // An empty J: 0 written into J and no numbers.
  EXPECT_TRUE(cell(41, 10).isNumber);
  EXPECT_EQ(cell(41, 10).number, 0);
  EXPECT_TRUE(cell(41, 2).Empty());
  EXPECT_TRUE(cell(5, 2).Empty());
}

// An .xlsx workbook of the given sheets, each empty, in a zip archive.
void WriteWorkbook(const std::string& path, const std::vector<std::string>& sheets) {
  const std::string ns = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::map<std::string, std::string> e;
  std::string types =
      R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
  std::string book =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + " xmlns:r=\"" + rel + "\"><sheets>";
  std::string rels =
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  for (size_t i = 0; i < sheets.size(); ++i) {
    // The number n ties the parts together: the workbook lists sheet n under relationship rId n,
    // which points to the file sheet n.xml.
    const std::string n = std::to_string(i + 1);
    types +=
        "<Override PartName=\"/xl/worksheets/sheet" + n +
        ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    book += "<sheet name=\"" + sheets[i] + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n +
            ".xml\"/>";
    // Cell A1 holds the sheet's number, which later shows whether a block written from B3 on
    // leaves the cells outside it alone.
    e["xl/worksheets/sheet" + n + ".xml"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns +
                                            "><sheetData><row r=\"1\"><c r=\"A1\"><v>" + n +
                                            "</v></c></row></sheetData></worksheet>";
  }
  e["[Content_Types].xml"] = types + "</Types>";
  e["_rels/.rels"] =
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
      rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
  e["xl/workbook.xml"] = book + "</sheets></workbook>";
  e["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
  int err = 0;
  // ZIP_TRUNCATE drops the content of an archive already at this path, so no old entry can
  // survive.
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, bytes] : e) {
    // The source refers to the bytes in e without copying them, and libzip reads them in
    // zip_close, so e must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

// The uncompressed entries of an archive.
std::map<std::string, std::string> Entries(const std::string& path) {
  std::map<std::string, std::string> e;
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  // An archive that cannot be opened gives an empty map.
  if (!za) return e;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    // The size is the uncompressed one, so a single read fills the buffer.
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, bytes.data(), bytes.size());
    zip_fclose(f);
    e[st.name] = bytes;
  }
  // Closes the archive without writing anything back.
  zip_discard(za);
  return e;
}

TEST_F(MBTransferTest, AnXlsxWorkbookIsReadAndItsResultSheetWrittenInPlace) {
  const std::string path = folders_.DocumentsDir() + "Budget.xlsx";
  std::filesystem::create_directories(folders_.DocumentsDir());
  WriteWorkbook(path, {"Notes", "MBB to ZuRN", "ZuRN to MBB (1)", "ZuRN to MBB (2)", "ZuRN to MBB (3)"});
  {
    // The input sheet and the interventions of the result rows, from the workbook in memory.
    MB_TMemoryWorkbook source;
    FillValid(source);
    MB_TXlsxWorkbook wb(path);
    // Only these two sheets get content; the other result sheets keep nothing but their A1.
    for (const std::string& sheet : {std::string("MBB to ZuRN"), std::string("ZuRN to MBB (1)")}) {
      std::vector<MB_TCell> block;
      for (int r = 1; r <= 103; ++r)
        for (int c = 1; c <= 10; ++c) block.push_back(source.Cell(sheet, r, c));
      // This block starts at A1, where the source is empty, so it also removes the sheet number
      // written there before.
      wb.WriteBlock(sheet, 1, 1, 103, 10, block);
    }
  }
  // A second object on the same path has an empty cache, so what the transfer reads comes from the
  // file.
  MB_TXlsxWorkbook wb(path);
  MB_TTransfer t;
  ASSERT_TRUE(t.Open(wb)) << (Shown().empty() ? "" : Shown().back());
  EXPECT_EQ(t.scenNames[0], "Base");
  EXPECT_EQ(t.GBLastYr, 2030);
  t.ReadResultRowInterventions();
  EXPECT_EQ(t.IVForRow[40], 51);

  const auto before = Entries(path);
  // Rows 3 to 103 by columns B to J make 101 * 9 cells, each empty until it is set. A number 0
  // does not count as empty and is written.
  std::vector<MB_TCell> block(101 * 9);
  block[0] = MB_TCell::Number(12.5);        // B3
  block[9 * 37 + 8] = MB_TCell::Number(0);  // J40
  wb.WriteBlock(t.resultSheets[1], 3, 2, 103, 10, block);
  const auto after = Entries(path);
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) {
    // resultSheets[1] belongs to scenario 2, whose sheet is the fourth in the workbook. The
    // entries of the other parts must stay the same byte for byte.
    if (name != "xl/worksheets/sheet4.xml") {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
  const std::vector<plat::XlsxCell> cells = plat::ReadXlsxSheetCells(path, "ZuRN to MBB (2)");
  ASSERT_EQ(cells.size(), 3u);  // A1 kept, B3 and J40 written
  // The cells come back by row and then column: A1, B3, J40.
  EXPECT_EQ(cells[1].row, 3);
  EXPECT_EQ(cells[1].col, 2);
  EXPECT_TRUE(cells[1].isNumber);
  EXPECT_EQ(cells[1].number, 12.5);
  EXPECT_TRUE(cells[2].isNumber);
  EXPECT_EQ(cells[2].row, 40);
  EXPECT_TRUE(plat::IsLegacyXlsFile(path) == false);
}

}  // namespace
