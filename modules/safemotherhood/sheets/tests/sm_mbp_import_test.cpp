// The mother-baby package import on workbooks made here: which cell lands in which entry, counted from the
// top-left cell of each sheet's used range, and what a missing workbook or a text among the numbers leaves.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "modules/safemotherhood/handler/tests/sm_fixture.h"
#include "modules/safemotherhood/sheets/sm_mbp_import.h"
#include "modules/safemotherhood/sheets/tests/sm_workbook_fixture.h"

namespace smtest {
namespace {

class SMImportTest : public SMTest {
protected:
  void SetUp() override {
    SMTest::SetUp();
    p = NewSM();
    for (int k = 1; k <= SM_NumMBP; ++k) SetSMMBPData(p, k, -1);
  }

  std::string Workbook(const std::string& name, float base, int text = 0) {
    WriteSMTestWorkbook(Doc(name), base, text);
    return Doc(name);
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

// The cells the configuration names to the planner (for sheets that start in A1) are the cells the import
// reads, entry by entry; a workbook not named is not read and keeps its entries, with no message.
TEST_F(SMImportTest, TheCellsThePlannerIsToldAreTheCellsRead) {
  const std::string path = Workbook("Told.xlsx", 0);
  std::map<std::string, std::vector<plat::XlsxCell>> sheets;
  for (const char* name : {"Summary", "Hospital", "Health Centre"}) sheets[name] = {{1, 1, false, 0, "Header"}};
  for (int k = 1; k <= 75; ++k) {
    const std::string cell = SMWorkbookCellOfEntry(k);
    const size_t bang = cell.find('!');
    ASSERT_NE(bang, std::string::npos) << k;
    const int col = cell[bang + 1] - 'A' + 1;
    const int row = std::stoi(cell.substr(bang + 2));
    std::string sheet = cell.substr(0, bang);
    if (sheet.front() == '\'') sheet = sheet.substr(1, sheet.size() - 2);
    sheets[sheet].push_back({row, col, true, 5000.0 + k, {}});
  }
  for (const auto& [name, cells] : sheets) plat::ReplaceXlsxSheetCells(path, name, cells);
  ImportSMMBPWorkbooks(p, "", path);
  for (int k = 1; k <= 75; ++k) {
    EXPECT_EQ(GetSMMBPData(p, k), -1) << k;
    EXPECT_EQ(GetSMMBPData(p, 75 + k), 5000 + k) << SMWorkbookCellOfEntry(k);
  }
  EXPECT_EQ(SMWorkbookCellOfEntry(1), "Summary!I58");
  EXPECT_EQ(SMWorkbookCellOfEntry(75), "'Health Centre'!H47");
  EXPECT_EQ(SMWorkbookCellsOfItem(13), "Summary!I68 - Hospital!H40 - 'Health Centre'!H40");
  EXPECT_EQ(SMWorkbookCellsOfItem(2), "1 % " + T(4991));
  EXPECT_EQ(SMWorkbookCellsOfItem(21).substr(SMWorkbookCellsOfItem(21).size() - T(4992).size()), T(4992));
}

}  // namespace
}  // namespace smtest
