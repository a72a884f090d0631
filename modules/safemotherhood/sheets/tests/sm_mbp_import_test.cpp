// The mother-baby package import on workbooks made here: which cell lands in which entry, counted from the
// top-left cell of each sheet's used range, and what a missing workbook or a text among the numbers leaves.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace smtest
