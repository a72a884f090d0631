// The mother-baby package import on workbooks made here: which cell lands in which entry, counted from the
// top-left cell of each sheet's used range, and what a missing workbook or a text among the numbers leaves.

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "modules/safemotherhood/sheets/sm_mbp_import.h"
#include "platform/xlsx/xlsx_sheet.h"

namespace smtest {
namespace {

// The cells of one sheet: rows from `top`, fields from column `left`, a header row above the records.
struct TBlock {
  int firstRecord, count, field;
};

class SMImportTest : public SMTest {
protected:
  void SetUp() override {
    SMTest::SetUp();
    p = NewSM();
    for (int k = 1; k <= SM_NumMBP; ++k) SetSMMBPData(p, k, -1);
  }

  // A workbook with the three sheets, entry k of the package holding base + k; `text` replaces the cell of
  // that entry by a text when not 0.
  std::string Workbook(const std::string& name, float base, int text = 0) {
    const std::string x = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const char* sheets[] = {"Summary", "Hospital", "Health Centre"};
    std::map<std::string, std::string> parts;
    std::string list, rels;
    for (int i = 0; i < 3; ++i) {
      const std::string id = std::to_string(i + 1);
      list += "<sheet name=\"" + std::string(sheets[i]) + "\" sheetId=\"" + id + "\" r:id=\"s" + id + "\"/>";
      rels += "<Relationship Id=\"s" + id + "\" Type=\"" + r + "/worksheet\" Target=\"worksheets/sheet" + id +
              ".xml\"/>";
      parts["xl/worksheets/sheet" + id + ".xml"] = "<worksheet xmlns=\"" + x + "\"><sheetData/></worksheet>";
    }
    parts["xl/workbook.xml"] =
        "<workbook xmlns=\"" + x + "\" xmlns:r=\"" + r + "\"><sheets>" + list + "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
        "</Relationships>";
    const std::string path = Doc(name);
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [part, bytes] : parts)
      zip_file_add(za, part.c_str(), zip_source_buffer(za, bytes.data(), bytes.size(), 0), 0);
    zip_close(za);

    // Summary's used range starts at B3, the other sheets' at A1.
    struct TSheet {
      const char* name;
      int top, left;
      std::vector<TBlock> blocks;
    };
    const TSheet layout[] = {{"Summary", 3, 2, {{57, 19, 9}, {111, 19, 9}}},
                             {"Hospital", 1, 1, {{29, 19, 8}}},
                             {"Health Centre", 1, 1, {{29, 18, 8}}}};
    int k = 0;
    for (const TSheet& s : layout) {
      std::vector<plat::XlsxCell> cells = {{s.top, s.left, false, 0, "Header"}};
      for (const TBlock& b : s.blocks)
        for (int rec = b.firstRecord; rec < b.firstRecord + b.count; ++rec) {
          ++k;
          plat::XlsxCell c{s.top + rec, s.left + b.field - 1, true, base + k, {}};
          if (k == text) c = {c.row, c.col, false, 0, "n/a"};
          cells.push_back(c);
        }
      plat::ReplaceXlsxSheetCells(path, s.name, cells);
    }
    return path;
  }

  int p = 0;
};

TEST_F(SMImportTest, EveryCellLandsInItsEntry) {
  ImportSMMBPWorkbooks(p, Workbook("Current.xlsx", 1000), Workbook("Ideal.xlsx", 2000));
  for (int k = 1; k <= 75; ++k) {
    EXPECT_EQ(GetSMMBPData(p, k), 1000 + k) << k;
    EXPECT_EQ(GetSMMBPData(p, 75 + k), 2000 + k) << k;
  }
  EXPECT_FALSE(GetSMDataChanged(p));
}

TEST_F(SMImportTest, AMissingCurrentWorkbookKeepsItsEntriesAndTheIdealOneIsStillRead) {
  presenter_->Expect(T(1287), GB_ButtonFirst, false, T(1508));
  ImportSMMBPWorkbooks(p, Doc("Missing.xlsx"), Workbook("Ideal.xlsx", 2000));
  EXPECT_EQ(GetSMMBPData(p, 1), -1);
  EXPECT_EQ(GetSMMBPData(p, 75), -1);
  EXPECT_EQ(GetSMMBPData(p, 76), 2001);
  EXPECT_EQ(GetSMMBPData(p, 150), 2075);
}

TEST_F(SMImportTest, ATextStopsTheIdealWorkbookWhereItStands) {
  // The ideal Hospital sheet's third cell is entry 38 + 3 of the package.
  presenter_->Expect(T(1288), GB_ButtonFirst, false, T(1508));
  ImportSMMBPWorkbooks(p, Workbook("Current.xlsx", 1000), Workbook("Ideal.xlsx", 2000, 41));
  EXPECT_EQ(GetSMMBPData(p, 75), 1075);
  EXPECT_EQ(GetSMMBPData(p, 115), 2040);
  EXPECT_EQ(GetSMMBPData(p, 116), -1);
  EXPECT_EQ(GetSMMBPData(p, 150), -1);
}

}  // namespace
}  // namespace smtest
