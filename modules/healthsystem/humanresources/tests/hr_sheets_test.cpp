// The human-resources input sheets: what they show, work out and store.

#include <gtest/gtest.h>

#include "grid/grid_data.h"
#include "modules/healthsystem/humanresources/hr_sheets.h"
#include "modules/healthsystem/humanresources/tests/hr_fixture.h"

namespace {

using hrtest::FakeDemog;
using hrtest::HRTest;
using hrtest::T;

// Checks the human-resources sheets from typed or stored input through to the records they write
// back. The tests fill the staff records, and population where needed, then call Create so that a
// sheet can load them into its grid. Cells are read or typed by row and column, ReCalcGrid
// refreshes the worked-out cells, and GetSSData carries the result back to HRStaff or HRData.
// Projection 1 with two staff types is the shared starting point, which single tests widen before
// creating a sheet.
class HRSheetsTest : public HRTest {
protected:
  void SetUp() override {
    HRTest::SetUp();
    NewHRProjection(1);
    SetOQNumMedStaffTypes(1, 2);
  }
  // Two grids, because several tests keep two sheets alive together and each sheet draws into its
  // own.
  GridData grid_, grid2_;
};

// The desired ratio is staff per 10,000 population, as the sheet shows it, and is taken as typed: 2 per
// 10,000 of 80.1 million is 16,020 staff, 0.5 gives 4,005 (not 0) and 3.3 gives 26,433 (not 3 per 10,000).
// The path moves in equal steps from today's staff to that number in the final year.
TEST_F(HRSheetsTest, SuggestedPathByCountry) {
  // One staff type per row of the cases table, so the fixture's two are not enough.
  SetOQNumMedStaffTypes(1, 3);
  SetOQFinalYrHealthSysIndex(1, 11);
  const struct {
    int base;
    double ratio, target;
  } cases[] = {{8010, 2, 16020}, {10, 0.5, 4005}, {30000, 3.3, 26433}};
  for (int n = 1; n <= 3; ++n) {
    HRStaff(1, n).numStaffTypesPerCountry = cases[n - 1].base;
    HRStaff(1, n).desStaffPopRatioCountry = cases[n - 1].ratio;
  }
  FakeDemog().pop = [](int, int) { return 80.1e6; };
  HR_TStaffPopRatioSheet ratios;
  ratios.Create(grid_, 1, "", nullptr);
  EXPECT_DOUBLE_EQ(ratios.GBReturnNumberRC(1, 1), 1);  // 8010 of 80.1 million: 1 per 10,000
  EXPECT_EQ(grid_.Cell(0, 1), T(1283) + " (2010)");    // today's ratio, of the base year named
  HR_THRScaleUpSheet s;
  // The third argument is 0 for the whole country, and the desired ratios then come from the ratio
  // sheet. By region it is a region number and the regional ratio sheet is passed instead.
  s.Create(grid2_, 1, 0, "", nullptr, &ratios, nullptr);
  ASSERT_EQ(s.GetMaxCol(), 12);  // base, sum, 10 later years
  s.SetDefaultData();
  s.ReCalcGrid();
  for (int n = 1; n <= 3; ++n) {
    const auto& c = cases[n - 1];
    // Year t sits in column t + 1 because column 2 holds the sum. For type 1 in year 2 that is
    // column 3: 8010 + (16020 - 8010) * 1 / 10 = 8811.
    for (int t = 2; t <= 11; ++t)
      EXPECT_NEAR(s.GBReturnNumberRC(n, t + 1), c.base + (c.target - c.base) * (t - 1) / 10, 1e-6)
          << n << " " << t;
    EXPECT_NEAR(s.GBReturnNumberRC(n, 12), c.target, 1e-6) << n;
  }
  s.GetSSData();
  // The stored series is indexed by year, without the sum column: index 1 is the base year and
  // index 11 the final one.
  EXPECT_EQ(HRStaff(1, 1).popNormsScaleUpCountry[1], 8010);
  EXPECT_EQ(HRStaff(1, 1).popNormsScaleUpCountry[2], 8811);
  EXPECT_EQ(HRStaff(1, 1).popNormsScaleUpCountry[11], 16020);
  EXPECT_EQ(HRStaff(1, 2).popNormsScaleUpCountry[11], 4005);
  EXPECT_EQ(HRStaff(1, 3).popNormsScaleUpCountry[11], 26433);
}

TEST_F(HRSheetsTest, SuggestedPathWithOneLaterYearAndDownwards) {
  // With a single later year the path has one step, so column 3 must hold the whole target. The
  // 500 staff of today exceed the target of 20, which makes the path fall.
  SetOQFinalYrHealthSysIndex(1, 2);
  HRStaff(1, 1).numStaffTypesPerCountry = 500;
  HRStaff(1, 1).desStaffPopRatioCountry = 2;
  FakeDemog().pop = [](int, int) { return 100000.0; };
  HR_TStaffPopRatioSheet ratios;
  ratios.Create(grid_, 1, "", nullptr);
  HR_THRScaleUpSheet s;
  s.Create(grid2_, 1, 0, "", nullptr, &ratios, nullptr);
  ASSERT_EQ(s.GetMaxCol(), 3);
  s.SetDefaultData();
  EXPECT_EQ(s.GBReturnNumberRC(1, 3), 20);  // 2 per 10,000 of 100,000
}

TEST_F(HRSheetsTest, ScaleUpByRegionKeepsEveryRegion) {
  Regions(1, 5, {2, 5}, 50000);
  SetOQFinalYrHealthSysIndex(1, 3);
  HRStaff(1, 1).numStaffTypesPerRegion[2] = 10;
  HRStaff(1, 1).numStaffTypesPerRegion[5] = 40;
  HRStaff(1, 1).desStaffPopRatioRegions[2] = 1;
  HRStaff(1, 1).desStaffPopRatioRegions[5] = 2;
  HR_TDesStaffPopRatioSheet des;
  des.Create(grid_, 1, "", nullptr);
  HR_THRScaleUpSheet s;
  s.Create(grid2_, 1, 2, "", nullptr, nullptr, &des);
  s.SetDefaultDataAllRegions();
  // Buffer takes staff type, year index and region, so year 3 is the final year here, not grid
  // column 3.
  EXPECT_EQ(s.Buffer(1, 3, 2), 5);  // 1 and 2 per 10,000 of 50,000
  EXPECT_EQ(s.Buffer(1, 3, 5), 10);
  EXPECT_NEAR(s.Buffer(1, 2, 5), 25, 1e-9);  // halfway from 40
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(1, 1), 10);
  s.GBSetNumberRC(1, 3, 77);  // region 2, year 2
  // Switching regions must not lose the 77 just typed for region 2; it is looked for in the
  // records below.
  s.ShowRegion(5);
  EXPECT_EQ(s.GBReturnNumberRC(1, 1), 40);
  s.GetSSData();
  // The record is addressed by region, staff type and year, a different order from Buffer's.
  EXPECT_EQ(HRStaff(1, 1).popNormsScaleUpRegions.Get(2, 1, 2), 77);
  EXPECT_EQ(HRStaff(1, 1).popNormsScaleUpRegions.Get(5, 1, 3), 10);
  // Region 1 is not among the regions chosen, so its series stays 0.
  EXPECT_EQ(HRStaff(1, 1).popNormsScaleUpRegions.Get(1, 1, 3), 0);
}

TEST_F(HRSheetsTest, DistributionByRegionAndCountry) {
  HRStaff(1, 1).numStaffTypesPerCountry = 9;
  {
    HR_TStaffDistribSheet s;
    s.Create(grid_, 1, "", nullptr);
    EXPECT_EQ(s.GetMaxCol(), 1);
    EXPECT_EQ(s.GBReturnNumberRC(1, 1), 9);
  }
  Regions(1, 5, {2, 5});
  HRStaff(1, 1).numStaffTypesPerRegion[2] = 3;
  HRStaff(1, 1).numStaffTypesPerRegion[5] = 4;
  HR_TStaffDistribSheet s;
  s.Create(grid2_, 1, "", nullptr);
  ASSERT_EQ(s.GetMaxCol(), 3);
  // Columns are numbered by position while regions keep their own numbers, so colId links column 2
  // to region 5.
  EXPECT_EQ(s.colId[1], 2);
  EXPECT_EQ(s.colId[2], 5);
  EXPECT_EQ(grid2_.Cell(0, 2), "Region 5");
  // The last column is the total over the regions, 3 + 4, and is locked because it is derived.
  EXPECT_EQ(s.GBReturnNumberRC(1, 3), 7);
  EXPECT_TRUE(s.LockedCells(1, 3));
  s.GBSetNumberRC(1, 2, 12.5);  // halves to even
  s.GetSSData();
  EXPECT_EQ(HRStaff(1, 1).numStaffTypesPerRegion[5], 12);
  // Storing by region leaves the country figure as it was; the regional total does not replace it.
  EXPECT_EQ(HRStaff(1, 1).numStaffTypesPerCountry, 9);
}

TEST_F(HRSheetsTest, MeasuresChainTheirTargetRates) {
  HRStaff(1, 1).currAttrPerYear = 10;
  HR_TSalarAttrInputsSheet m1, m2, m3;
  GridData g3;
  m1.Create(grid_, 1, 1, "", nullptr, nullptr);
  m2.Create(grid2_, 1, 2, "", nullptr, &m1);
  m3.Create(g3, 1, 3, "", nullptr, &m2);
  m1.GBSetNumberRC(1, 6, 20);
  // Recalculation has to follow the chain: each measure starts from the target rate of the one
  // before, so m2 reads column 7 of m1 into its column 5. A 20 percent cut of 10 leaves 8, and a
  // further 50 percent leaves 4.
  m1.ReCalcGrid();
  EXPECT_DOUBLE_EQ(m1.GBReturnNumberRC(1, 7), 8);
  m2.ReCalcGrid();
  EXPECT_EQ(m2.GBReturnNumberRC(1, 5), 8);
  m2.GBSetNumberRC(1, 6, 50);
  m2.ReCalcGrid();
  m3.ReCalcGrid();
  EXPECT_EQ(m3.GBReturnNumberRC(1, 5), 4);
  // Amounts by default: column 2 locked; percent increases: column 1.
  EXPECT_TRUE(m1.LockedCells(1, 2));
  EXPECT_FALSE(m1.LockedCells(1, 1));
  m1.SetUsingAbsAmnts(false);
  EXPECT_TRUE(m1.LockedCells(1, 1));
  EXPECT_FALSE(m1.LockedCells(1, 2));
  m1.GetSSData();
  m2.GetSSData();
  // The target rates are indexed by measure, so both sheets write to the same staff record without
  // overwriting each other.
  EXPECT_DOUBLE_EQ(HRStaff(1, 1).targAttritionRate[1], 8);
  EXPECT_DOUBLE_EQ(HRStaff(1, 1).targAttritionRate[2], 4);
  m1.GBSetNumberRC(1, 6, 101);
  EXPECT_FALSE(m1.Valid());
}

TEST_F(HRSheetsTest, ColumnSheetsStoreTheirFields) {
  HR_TStaffSalariesSheet sal;
  sal.Create(grid_, 1, "", nullptr);
  sal.GBSetNumberRC(2, 1, 1234.5);
  sal.GBSetNumberRC(2, 2, 3.5);
  EXPECT_TRUE(sal.Valid());
  sal.GetSSData();
  // Both fields store whole numbers with halves going to even: 1234.5 becomes 1234 and 3.5 becomes
  // 4. Rounding halves up would give 1235, and truncating would give 3.
  EXPECT_EQ(HRStaff(1, 2).annSalary, 1234);
  EXPECT_EQ(HRStaff(1, 2).annRealSalaryIncr, 4);
  sal.GBSetNumberRC(1, 2, 100.5);
  EXPECT_FALSE(sal.Valid());

  HR_TNationalTrainCapacSheet cap;
  cap.Create(grid2_, 1, "", nullptr);
  cap.GBSetNumberRC(1, 2, 200);
  cap.GBSetNumberRC(1, 3, 10);
  cap.GBSetNumberRC(1, 5, 50);
  cap.ReCalcGrid();
  // Column 4 is the capacity left after the 10 percent drop-out, 200 * 0.9 = 180. Column 6 takes
  // 50 percent of that, 90.
  EXPECT_DOUBLE_EQ(cap.GBReturnNumberRC(1, 4), 180);
  EXPECT_DOUBLE_EQ(cap.GBReturnNumberRC(1, 6), 90);
  cap.GetSSData();
  EXPECT_EQ(HRStaff(1, 1).annCurrGradCapacity, 200);
  EXPECT_DOUBLE_EQ(HRStaff(1, 1).dropOutRate, 10);
}

TEST_F(HRSheetsTest, StaffPerFacilityTotals) {
  SetOQNumMedStaffTypes(1, 3);
  SetOQNumFacilityTypes(1, 7);
  for (int f = 1; f <= 7; ++f) SetOQFacilityTypeName(1, f, "F" + std::to_string(f));
  HRStaff(1, 1).numStaffTypesPerFacility[7] = 2;
  HRStaff(1, 3).numStaffTypesPerFacility[7] = 5;
  HR_TTargStaffFacRatiosSheet s;
  s.Create(grid_, 1, "", nullptr);
  EXPECT_EQ(s.GetMaxCol(), 7);
  // Row 4 follows the three staff types and holds the totals, so it is locked for each facility
  // type. Facility 7 adds up to 2 + 0 + 5 = 7.
  for (int f = 1; f <= 7; ++f) EXPECT_TRUE(s.LockedCells(4, f));
  EXPECT_EQ(s.GBReturnNumberRC(4, 7), 7);
}

TEST_F(HRSheetsTest, InstitutionsKeepEveryStaffType) {
  HR_TTrainInstitForStaffSheet inst;
  inst.Create(grid_, 1, 1, "", nullptr);
  HR_TCostPerStaffTrainedSheet cost;
  cost.Create(grid2_, 1, 1, "", nullptr, &inst);
  inst.GBSetTextRC(3, 1, "Central school");
  inst.GBSetNumberRC(3, 2, 40);
  inst.ShowStaffType(2);
  inst.GBSetNumberRC(1, 2, 7);
  // The cost sheet shows the school's name before anything is stored in HRStaff: it comes through
  // the institution sheet, whose current cells are first saved to its buffer.
  inst.SaveToDataBuffer();
  cost.ShowStaffType(1);
  EXPECT_EQ(grid2_.Cell(3, 1), "Central school");
  cost.GBSetNumberRC(3, 2, 3);
  inst.GetSSData();
  cost.GetSSData();
  EXPECT_EQ(HRStaff(1, 1).institutionNames[3], "Central school");
  EXPECT_EQ(HRStaff(1, 1).currGradCapacityByInst[3], 40);
  EXPECT_EQ(HRStaff(1, 2).currGradCapacityByInst[1], 7);
  EXPECT_EQ(HRStaff(1, 1).lengthOfTrainingByInst[3], 3);
}

TEST_F(HRSheetsTest, DetailedInServiceTrainingStoresTheBaseYear) {
  SetOQFinalYrHealthSysIndex(1, 3);
  HR_TDetailedInservTrainCostSheet s;
  s.Create(grid_, 1, "", nullptr);
  EXPECT_EQ(grid_.Cell(1, 3), T(1283) + " (2010)");  // the base year named, as the others are
  EXPECT_EQ(grid_.Cell(1, 4), "2011");
  s.GBSetTextRC(2, 1, "Surgery");
  // Row 1 carries the year headings, so training type 1 is in row 2. Years start at column 3,
  // which puts year 3 in column 5.
  s.GBSetNumberRC(2, 3, 6);
  s.GBSetNumberRC(2, 5, 8);
  s.GetSSData();
  EXPECT_EQ(HRData(1).trainTypeNames[1], "Surgery");
  EXPECT_EQ(HRData(1).numStaffToBeTrained(1, 1), 6);
  EXPECT_EQ(HRData(1).numStaffToBeTrained(1, 3), 8);
}

TEST_F(HRSheetsTest, PrivateSectorGrowthIsAFraction) {
  SetOQFinalYrHealthSysIndex(1, 3);
  FakeDemog().pop = [](int, int t) { return t == 1 ? 1000.0 : 1025.0; };
  HR_TParamProjPrivSectorSheet s;
  s.Create(grid_, 1, "", nullptr);
  EXPECT_NEAR(s.GBReturnNumberRC(2, 1), 0.025, 1e-12);
  s.GBSetNumberRC(1, 1, 0.5);
  s.GBSetNumberRC(3, 1, 4);
  s.ReCalcGrid();
  // Half of the gap between population growth and economic growth is added to the former: 0.025 +
  // 3.975 * 0.5 = 2.0125.
  EXPECT_NEAR(s.GBReturnNumberRC(4, 1), 0.025 + (4 - 0.025) * 0.5, 1e-9);
  s.GetSSData();
  // Growth needs a preceding year, so the first column stands for year 2 and is stored at index 2.
  EXPECT_EQ(HRData(1).economicGrowth[2], 4);
}

}  // namespace
