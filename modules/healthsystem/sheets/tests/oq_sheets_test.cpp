// The health-system core's regional, district and intervention sheets.

#include "modules/healthsystem/sheets/oq_sheets.h"

#include <gtest/gtest.h>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/tests/oq_fixture.h"

namespace {

using oqtest::T;

// Three named regions and a constant population of 1,000,000 let the expected figures be worked
// out by hand: one percent is 10,000 people.
class OQSheetsTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    NewProjection(1);
    // A demography projection whose results are valid: 1,000,000 people in every year.
    testsupport::CopyShippedFolder(folders_->ProgramDir(), "qm");
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2010, 2030, Doc("p.QM"));
    // Year indexes 1 to 21 stand for 2010 to 2030.
    for (int t = 1; t <= 21; ++t) SetQMPop(1, t, 0, 0, 0, 1000000);
    SetQMProjectionValid(1, true);
    SetOQNumRegions(1, 3);
    for (int r = 1; r <= 3; ++r) {
      SetOQRegionID(1, r, static_cast<uint8_t>(r));
      SetOQRegionName(1, r, "Region " + std::to_string(r));
    }
  }
  void TearDown() override {
    FreeAllQMData();
    OQTest::TearDown();
  }
  // The grids are declared before the sheets, so they are destroyed after the sheets that were
  // created on them.
  GridData popGrid, distGrid;
  OQ_TRegionalPopulationSheet pop;
  OQ_TDistrictsSheet districts;
};

// Shares go in columns 1 and 3 and populations come out beside them: 50 % of 1,000,000 is 500,000.
// Row 4, one past the last region, holds the totals.
TEST_F(OQSheetsTest, SharesGiveRegionalPopulationsAndTotals) {
  pop.Create(popGrid, 1, "", nullptr);
  const double shares[] = {50, 30, 20};
  for (int r = 1; r <= 3; ++r) {
    pop.GBSetNumberRC(r, 1, shares[r - 1]);
    pop.GBSetNumberRC(r, 3, shares[r - 1]);
  }
  pop.ReCalcGrid();
  EXPECT_DOUBLE_EQ(pop.GBReturnNumberRC(1, 2), 500000);
  EXPECT_DOUBLE_EQ(pop.GBReturnNumberRC(2, 2), 300000);
  EXPECT_DOUBLE_EQ(pop.GBReturnNumberRC(3, 2), 200000);
  EXPECT_DOUBLE_EQ(pop.GBReturnNumberRC(4, 1), 100);
  EXPECT_DOUBLE_EQ(pop.GBReturnNumberRC(4, 2), 1000000);
  EXPECT_EQ(popGrid.Cell(4, 0), T(4303));
  EXPECT_TRUE(pop.Valid());
}

TEST_F(OQSheetsTest, SharesMustAddUpToOneHundred) {
  pop.Create(popGrid, 1, "", nullptr);
  const struct {
    double third;
    bool valid;
  } cases[] = {{33.3, false}, {33.395, true}};
  for (const auto& c : cases) {
    // Both years get the same shares, so neither column can decide the result alone.
    for (int col : {1, 3}) {
      pop.GBSetNumberRC(1, col, 33.3);
      pop.GBSetNumberRC(2, col, 33.3);
      pop.GBSetNumberRC(3, col, c.third);
    }
    if (!c.valid) presenter_->Expect(T(2870), 100, false, T(1576));
    EXPECT_EQ(pop.Valid(), c.valid) << c.third;
  }
}

TEST_F(OQSheetsTest, PopulationsAreStoredAsWholeNumbersHalvesToEven) {
  // The populations are typed straight into their columns and ReCalcGrid is not called, since it
  // would work them out again from the shares.
  pop.Create(popGrid, 1, "", nullptr);
  pop.GBSetNumberRC(1, 2, 1234.5);
  pop.GBSetNumberRC(2, 2, 1235.5);
  // Column 4 belongs to the last year of analysis, so this value is stored under year index 21,
  // while column 2 goes to index 1.
  pop.GBSetNumberRC(1, 4, 7.5);
  pop.GetSSData();
  EXPECT_EQ(GetOQRegionalPopulation(1, 1, 1), 1234);
  EXPECT_EQ(GetOQRegionalPopulation(1, 2, 1), 1236);
  EXPECT_EQ(GetOQRegionalPopulation(1, 1, 21), 8);
}

TEST_F(OQSheetsTest, DistrictsPageStoresBothPagesWithoutTestingTheShares) {
  pop.Create(popGrid, 1, "", nullptr);
  districts.Create(distGrid, 1, "", nullptr);
  pop.GBSetNumberRC(1, 1, 10);  // shares of 10 %: not tested from the districts page
  districts.GBSetNumberRC(1, 1, 4);
  // The two entries add up to 9.5, but districts are whole numbers: the total row shows 10 and 5.5
  // is stored as 6.
  districts.GBSetNumberRC(2, 1, 5.5);
  districts.ReCalcGrid();
  EXPECT_DOUBLE_EQ(districts.GBReturnNumberRC(4, 1), 10);
  EXPECT_TRUE(OQApplyRegDistr(pop, districts, 1));
  EXPECT_DOUBLE_EQ(GetOQRegionPopPerc(1, 1, 1), 10);
  EXPECT_EQ(GetOQNumDistricts(1, 2), 6);
  presenter_->Expect(T(2870), 100, false, T(1576));
  // The same sheets that passed from page 1 are refused from page 0, because there the regional
  // shares are the ones checked.
  EXPECT_FALSE(OQApplyRegDistr(pop, districts, 0));
}

TEST_F(OQSheetsTest, WithoutRegionsOnlyTheTotalRow) {
  // Replaces the fixture's three regions before the sheets are created. The total row follows the
  // last region, so with none it is row 1.
  SetOQNumRegions(1, 0);
  pop.Create(popGrid, 1, "", nullptr);
  districts.Create(distGrid, 1, "", nullptr);
  EXPECT_EQ(pop.GetMaxRow(), 1);
  EXPECT_EQ(popGrid.Cell(1, 0), T(4303));
  EXPECT_EQ(districts.GetMaxRow(), 1);
}

TEST_F(OQSheetsTest, InterventionSheetStoresActiveFlagsAndAreas) {
  GridData grid;
  OQ_TIntervAreaSelectSheet sheet;
  sheet.Create(grid, 1, nullptr);
  int row = 0;
  // Group and sub-group titles have RowId 0, so this stops at the first row that holds an
  // intervention.
  for (int r = 1; r <= sheet.GetMaxRow() && row == 0; ++r)
    if (sheet.RowId[r] > 0) row = r;
  // Stops the test here, as row 0 is the header and the checks below would read the wrong cells.
  ASSERT_GT(row, 0);
  const int s = sheet.RowId[row];
  EXPECT_FALSE(grid.IsChecked(row, 1));
  EXPECT_EQ(grid.Cell(row, 2), T(2950));
  EXPECT_EQ(grid.ComboItems.size(), 8u);
  grid.SetChecked(row, 1, true);
  // The drop-down holds names, so storing has to turn the chosen text back into its area number,
  // here 3.
  sheet.GBSetTextRC(row, 2, T(2063));
  sheet.GetSSData();
  EXPECT_TRUE(GetIVActive(1, s));
  EXPECT_EQ(GetOQIntervProgArea(1, s), 3);
  // The box started unchecked, so checking it is a real change of the active flag.
  EXPECT_TRUE(sheet.ActiveFlagsChanged);
}

TEST_F(OQSheetsTest, HouseholdSizeSheet) {
  // Set before Create, so that column 2 stands for year index 10. Column 1 is the first year of
  // analysis, index 1.
  SetOQFinalYrCostingIndex(1, 10);
  SetOQAvgHouseholdSize(1, 1, 4.2);
  GridData grid;
  OQ_TAvgHouseholdSizeSheet sheet;
  sheet.Create(grid, 1, "", nullptr);
  // One size is still missing: the first year has 4.2, but the final costing year has no value
  // yet.
  EXPECT_FALSE(sheet.IsEditorFilledOut());
  sheet.GBSetNumberRC(1, 2, 2.8);
  EXPECT_TRUE(sheet.IsEditorFilledOut());
  sheet.GetSSData();
  EXPECT_DOUBLE_EQ(GetOQAvgHouseholdSize(1, 10), 2.8);
}

}  // namespace
