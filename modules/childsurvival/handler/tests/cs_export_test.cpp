// The export into the costing workbook: a workbook made here with two other sheets, the sheet replaced
// and read back, the other parts of the archive unchanged byte for byte; and what is refused.

#include <zip.h>

#include <map>
#include <pugixml.hpp>

#include "framework/dialogs.h"
#include "grid/grid_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/handler/cs_export.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/xlsx/xlsx_sheet.h"

namespace cshandlertest {
namespace {

using Entries = std::map<std::string, std::string>;

const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><dimension ref="A1:B2"/><cols><col min="1" max="1" width="42" customWidth="1"/></cols><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>%</v></c></row><row r="300"><c r="Z300"><v>7</v></c></row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

std::string Sheet(const std::string& value) {
  std::string s = kSheet;
  s.replace(s.find('%'), 1, value);
  return s;
}

// A workbook of three sheets, the middle one named `name`.
Entries Workbook(const std::string& name) {
  const std::string ns = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  Entries e;
  e["[Content_Types].xml"] =
      R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet3.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)";
  e["_rels/.rels"] =
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
      rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
  e["xl/workbook.xml"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + " xmlns:r=\"" + rel +
                         "\"><sheets><sheet name=\"Costs\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"" +
                         name +
                         "\" sheetId=\"2\" r:id=\"rId3\"/><sheet name=\"Summary\" sheetId=\"3\" "
                         "r:id=\"rId2\"/></sheets></workbook>";
  e["xl/_rels/workbook.xml.rels"] =
      R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
      rel + R"(/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type=")" + rel +
      R"(/worksheet" Target="worksheets/sheet3.xml"/><Relationship Id="rId3" Type=")" + rel +
      R"(/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId4" Type=")" + rel +
      R"(/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
  e["xl/sharedStrings.xml"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst " + ns +
                              " count=\"1\" uniqueCount=\"1\"><si><t>Label</t></si></sst>";
  e["xl/worksheets/sheet1.xml"] = Sheet("1");
  e["xl/worksheets/sheet2.xml"] = Sheet("2");
  e["xl/worksheets/sheet3.xml"] = Sheet("3");
  return e;
}

void WriteZip(const std::string& path, const Entries& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

// Every entry of an archive: uncompressed, or as stored (compressed).
Entries ReadZip(const std::string& path, bool stored = false) {
  Entries e;
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  EXPECT_NE(za, nullptr);
  if (!za) return e;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    std::string bytes(static_cast<size_t>(stored ? st.comp_size : st.size), '\0');
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), stored ? ZIP_FL_COMPRESSED : 0);
    zip_fread(f, bytes.data(), bytes.size());
    zip_fclose(f);
    e[st.name] = bytes;
  }
  zip_discard(za);
  return e;
}

struct Cell {
  bool number = false;
  std::string text;
  double value = 0;
};

// The cells of a worksheet part by reference ("A1").
std::map<std::string, Cell> Cells(const std::string& xml, pugi::xml_document& doc) {
  std::map<std::string, Cell> cells;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
    for (pugi::xml_node c : row.children("c")) {
      Cell cell;
      if (std::string(c.attribute("t").value()) == "inlineStr") {
        cell.text = c.child("is").child("t").text().get();
      } else {
        cell.number = true;
        cell.value = c.child("v").text().as_double();
      }
      cells[c.attribute("r").value()] = cell;
    }
  return cells;
}

class CSExportTest : public CSHandlerTest {
protected:
  void SetUp() override {
    CSHandlerTest::SetUp();
    p_ = NewCSProjection("A");
    path_ = Doc("Costing.xlsx");
  }
  // What the export says before its open dialog: the workbook it needs.
  void ExpectWhatItNeeds() {
    presenter_->Expect(T(5097) + " 'Data from ZuRN'. " + T(5098), GB_ButtonFirst, false, T(1494));
  }
  int p_ = 0;
  std::string path_;
};

TEST_F(CSExportTest, TheSheetIsReplacedAndEverythingElseKept) {
  // Coverage of case management of pneumonia (slot 70) rises to 85.7 % after the base year.
  for (int a = 0; a <= 5; ++a)
    for (int y = 5; y <= 31; ++y) SetCSCoverage(p_, 70, a, y, 85.7);
  WriteZip(path_, Workbook(CS_ExportSheetName));
  const Entries before = ReadZip(path_), storedBefore = ReadZip(path_, true);
  ExpectWhatItNeeds();
  presenter_->QueueOpen({path_});
  status_.SetText("Idle");
  CSExportResultsToXLS(p_);
  EXPECT_EQ(status_.texts.back(), "Idle");
  EXPECT_TRUE(GetCSProjectionValid(p_));  // calculated for the export

  const Entries after = ReadZip(path_), storedAfter = ReadZip(path_, true);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    if (name == "xl/worksheets/sheet2.xml") continue;
    EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_EQ(storedAfter.at(name), storedBefore.at(name)) << name;
  }
  pugi::xml_document doc;
  const auto cells = Cells(after.at("xl/worksheets/sheet2.xml"), doc);
  // The sheet keeps its settings; the old cells are gone.
  EXPECT_STREQ(doc.child("worksheet").child("cols").child("col").attribute("width").value(), "42");
  EXPECT_TRUE(doc.child("worksheet").child("pageMargins"));
  EXPECT_EQ(cells.count("Z300"), 0u);
  EXPECT_STREQ(doc.child("worksheet").child("dimension").attribute("ref").value(), "A1:AD281");
  EXPECT_EQ(cells.at("A1").text, "TO BE IMPORTED FROM HALVORIN");
  EXPECT_EQ(cells.at("A20").text, "Coverage ");
  // Years from the coverage base year (2003) in column C to the final year (2030) in column AD.
  EXPECT_TRUE(cells.at("C5").number);
  EXPECT_EQ(cells.at("C5").value, 2003);
  EXPECT_EQ(cells.at("AD5").value, 2030);
  EXPECT_EQ(cells.count("AE5"), 0u);
  // The coverage of slot 70 as a fraction with two decimals, in the row of its master id.
  TIVRecord r;
  GetIVRec(p_, 70, r);
  int row = 0;
  for (int k = 22; k <= 92; ++k)
    if (cells.count("B" + std::to_string(k)) && cells.at("B" + std::to_string(k)).value == r.MstID) row = k;
  ASSERT_GT(row, 0);
  EXPECT_EQ(cells.at("A" + std::to_string(row)).text, T(r.StringID));
  EXPECT_EQ(cells.at("D" + std::to_string(row)).value, 0.86);
  // The deaths averted by cause, the last cause included, in the calculated numbers.
  EXPECT_EQ(cells.at("A281").text, GetCSCauseName(16));
  EXPECT_EQ(cells.at("B281").value, GetCSCausePosition(16));
  EXPECT_NEAR(cells.at("AD274").value, GetCSDeathsPreventedResults(p_, 9, 0, 31), 0.005 + 1e-9);
  EXPECT_GT(cells.at("AD274").value, 0);  // pneumonia
  // The efficacy grid covers the 16 causes in columns C..R.
  EXPECT_EQ(cells.at("R199").text, GetCSCauseName(16));
  // The family-planning rows read 0 without family planning.
  EXPECT_EQ(cells.at("E96").value, 0);
  EXPECT_EQ(plat::ReadXlsxSheetNames(path_),
            (std::vector<std::string>{"Costs", CS_ExportSheetName, "Summary"}));
}

TEST_F(CSExportTest, WhatIsRefused) {
  // Another case, a trailing blank: not the sheet.
  for (const char* name : {"data from ZuRN", "Data from ZuRN "}) {
    WriteZip(path_, Workbook(name));
    const std::string bytes = testsupport::ReadFileBytes(path_);
    ExpectWhatItNeeds();
    presenter_->QueueOpen({path_});
    presenter_->Expect(T(1769) + " 'Data from ZuRN'.", GB_ButtonFirst, false, T(1360));
    CSExportResultsToXLS(p_);
    EXPECT_EQ(testsupport::ReadFileBytes(path_), bytes);
    EXPECT_FALSE(GetCSProjectionValid(p_));  // nothing calculated
  }
  // An older binary workbook.
  const std::string xls = folders_->Root().WriteFile(
      "documents/Old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
  ExpectWhatItNeeds();
  presenter_->QueueOpen({xls});
  presenter_->Expect(T(3990) + " " + xls, GB_ButtonFirst, false, T(1360));
  CSExportResultsToXLS(p_);
  // Not a workbook at all.
  const std::string text = folders_->Root().WriteFile("documents/Notes.xlsx", "just text");
  ExpectWhatItNeeds();
  presenter_->QueueOpen({text});
  presenter_->Expect(T(3992) + " " + text + ": not an Excel workbook (.xlsx) that can be read",
                     GB_ButtonFirst, false, T(1360));
  CSExportResultsToXLS(p_);
  // Cancelled: nothing happens.
  ExpectWhatItNeeds();
  presenter_->QueueOpenCancel();
  CSExportResultsToXLS(p_);
  EXPECT_FALSE(GetCSProjectionValid(p_));
}

// A list of interventions longer than the rows of its section would write into the next section: the
// export refuses it before anything is calculated or written. Coverage rows 22..92 take 71 interventions,
// the deaths and efficacy rows 136..196 and 200..263 take 61.
TEST_F(CSExportTest, ListsLongerThanTheirSectionsAreRefused) {
  std::vector<int> slots;  // the interventions the export lists, in its order
  for (int g = 1; g <= IV_NumGroups; ++g)
    for (int32_t slot : GetIVGroupInterventions(p_, g)) slots.push_back(slot);
  const struct { int flag, rows; } lists[] = {{IV_ListExportCoverage, 71}, {IV_ListRankCoverage, 61}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.flag);
    ASSERT_GT(static_cast<int>(slots.size()), list.rows);
    // The first n interventions carry the flag, the others not.
    auto flagFirst = [&](int n) {
      for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
        GB_TByteSet& set = IVData(p_).Interventions[slots[k]].ListSet;
        if (k < n)
          set.Include(list.flag);
        else
          set.Exclude(list.flag);
      }
    };
    const std::vector<int> shipped = [&] {
      std::vector<int> flagged;
      for (int slot : slots)
        if (IVData(p_).Interventions[slot].ListSet.Contains(list.flag)) flagged.push_back(slot);
      return flagged;
    }();
    flagFirst(list.rows);
    GridData fits;
    EXPECT_NO_THROW(FillCSExportGrid(p_, fits));

    flagFirst(list.rows + 1);
    GridData overruns;
    try {
      FillCSExportGrid(p_, overruns);
      ADD_FAILURE() << "a list of " << list.rows + 1 << " filled";
    } catch (const plat::EError& e) {
      EXPECT_EQ(e.Message(), T(3991));
    }
    WriteZip(path_, Workbook(CS_ExportSheetName));
    const std::string bytes = testsupport::ReadFileBytes(path_);
    ExpectWhatItNeeds();
    presenter_->QueueOpen({path_});
    presenter_->Expect(T(3991), GB_ButtonFirst, false, T(1360));
    CSExportResultsToXLS(p_);
    EXPECT_EQ(testsupport::ReadFileBytes(path_), bytes);
    EXPECT_FALSE(GetCSProjectionValid(p_));  // nothing calculated
    flagFirst(0);                            // the shipped flags again
    for (int slot : shipped) IVData(p_).Interventions[slot].ListSet.Include(list.flag);
  }
}

TEST_F(CSExportTest, GridLayoutFromTheCoverageBaseYear) {
  ASSERT_TRUE(CSCalcLivesSaved(true, static_cast<uint8_t>(p_)));
  GridData grid;
  FillCSExportGrid(p_, grid);
  EXPECT_EQ(grid.RowCount(), 282);
  EXPECT_EQ(grid.ColCount(), 31);  // 28 years from column C
  EXPECT_EQ(grid.Cell(5, 3), "2003.00");
  std::string country;
  CS_GetCountryName(2001, country);
  EXPECT_EQ(grid.Cell(2, 1), "Country: " + country);
  // With the base year later, the last year moves left.
  SetCSCovBYIndex(p_, 6);
  GridData later;
  FillCSExportGrid(p_, later);
  EXPECT_EQ(later.Cell(5, 3), "2005.00");
  EXPECT_EQ(later.Cell(5, 28), "2030.00");
  EXPECT_EQ(later.ColCount(), 29);
  // A year without PMTCT need shows a coverage of 0.
  EXPECT_EQ(later.Cell(104, 3), "0.00");
}

}  // namespace
}  // namespace cshandlertest
