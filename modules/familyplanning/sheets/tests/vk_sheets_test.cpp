// The family-planning grid sheets headless: what each shows of the data, what it stores back on OK, the
// slices of the buffered sheets, the limits that refuse a value, and what is never stored.

#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "modules/familyplanning/sheets/tests/vk_sheets_fixture.h"
#include "modules/familyplanning/sheets/vk_goal_sheets.h"
#include "modules/familyplanning/sheets/vk_method_sheets.h"

using namespace vksheettest;

namespace {

// Each sheet is created over a GridData that outlives it. A test that opens a further sheet
// declares a new GridData before that sheet, so the grid is destroyed after it.
class SheetsTest : public VKSheetsTest {
protected:
  GridData grid;
  GB_TSimpleSheetForm form{"Editor"};
};

TEST_F(SheetsTest, SevenAgeRatesOf100MakeATFROf35AndOneGroupIsOneCell) {
  Vk_TTFRSheet s;
  s.Create(grid, p, "TFR", &form);
  ASSERT_EQ(s.GetMaxRow(), 8);
  EXPECT_EQ(s.Sheet->Cell(0, 0), T(592));
  EXPECT_EQ(s.Sheet->Cell(0, 1), "2000");
  EXPECT_TRUE(s.LockedCells(8, 1));
  // Rates are births per 1,000 women and each of the seven groups spans five years, so the last
  // row shows 7 * 100 * 5 / 1000 = 3.5.
  for (int r = 1; r <= 7; ++r) Type(s, r, 1, 100);
  EXPECT_DOUBLE_EQ(s.GBReturnNumberRC(8, 1), 3.5);
  EXPECT_TRUE(s.Valid());  // the TFR row is not checked
  Type(s, 3, 1, 1001);
  // The expected message has to be registered before Valid() runs, because the presenter fails on
  // a dialog nobody announced. A Valid() without such a line therefore also checks that no message
  // appears.
  ExpectRange(s, 3, 1);
  EXPECT_FALSE(s.Valid());
  Type(s, 3, 1, 100);
  s.GetSSData();
  for (int a = 1; a <= 7; ++a) EXPECT_EQ(D().TFR(a, 1), 100);

  // The layout follows the age option, so a new sheet is created after the change. It has one
  // column although the projection runs to 2010, and its cell holds the TFR itself: 21 is refused
  // here, where an age rate of 100 passed.
  D().AgeGroupOption = 1;
  D().TFR(0, 1) = 4.5f;
  GridData one;
  Vk_TTFRSheet t;
  t.Create(one, p, "TFR", &form);
  EXPECT_EQ(t.GetMaxRow(), 1);
  EXPECT_EQ(t.GetMaxCol(), 1);
  EXPECT_EQ(t.Sheet->Cell(1, 0), T(600));
  EXPECT_EQ(t.GBReturnNumberRC(1, 1), 4.5);
  Type(t, 1, 1, 21);
  ExpectRange(t, 1, 1);
  EXPECT_FALSE(t.Valid());
}

TEST_F(SheetsTest, SavingTheSourceMixPuts100IntoSourceZeroOfEveryMethodAndYear) {
  // 42 is planted in source 0 of year 3, so the 100 found there after saving can only have been
  // written by GetSSData.
  for (int m = 0; m <= 14; ++m) D().SourceMix(m, 0, 3) = 42;
  VK_TScrMixSheet s;
  s.Create(grid, p, "Mix", &form);
  EXPECT_EQ(s.GetMaxRow(), 4);  // three sources and the total
  EXPECT_EQ(s.Sheet->Cell(2, 0), "NGO");
  EXPECT_EQ(s.GBReturnNumberRC(4, 1), 100);  // 60 + 15 + 25
  // The total becomes 50 + 15 + 25 = 90. Storing does not depend on a total of 100: GetSSData
  // still writes the 50.
  Type(s, 1, 1, 50);
  EXPECT_EQ(s.GBReturnNumberRC(4, 1), 90);
  s.GetSSData();
  for (int m = 0; m <= 14; ++m)
    for (int y = 1; y <= D().FinalIndex; ++y) ASSERT_EQ(D().SourceMix(m, 0, y), 100) << m << " " << y;
  EXPECT_EQ(D().SourceMix(1, 1, 1), 50);
  EXPECT_EQ(D().SourceMix(1, 4, 1), 0);  // the total row is not a source
}

// With abortion option 2 row 3 edits AbortionPercent (at most 86) and TAR comes back as it was; with 1 the
// other way round.
TEST_F(SheetsTest, ProximateDeterminantsRowThreeEditsTheAbortionInputOfTheOption) {
  // refused is the first whole number above the limit of the input that the option puts in row 3.
  struct Case {
    int option;
    int label;
    double refused;
  };
  for (const Case c : {Case{2, 688, 87}, Case{1, 687, 101}}) {
    SCOPED_TRACE(c.option);
    D().AbortionOption = static_cast<uint8_t>(c.option);
    // The two abortion inputs get different values, so a sheet that showed or overwrote the wrong
    // one would be noticed. 1.5 is exact in a float and can be compared with EXPECT_EQ.
    for (int y = 1; y <= 101; ++y) {
      D().TAR(2, y) = 1.5f;
      D().AbortionPercent(2, y) = 20;
    }
    GridData g;
    VK_TProxDetSheet s;
    s.Create(g, p, "Prox", &form);
    EXPECT_EQ(s.Sheet->Cell(3, 0), T(c.label));
    // Changing Fage alone does not change what the grid shows; SetSSData then loads the rows of
    // that age.
    s.Fage = 2;
    s.SetSSData();
    EXPECT_EQ(s.GBReturnNumberRC(3, 1), c.option == 2 ? 20 : 1.5);
    Type(s, 3, 2, c.refused);
    ExpectRange(s, 3, 2);
    EXPECT_FALSE(s.Valid());
    Type(s, 3, 2, c.option == 2 ? 86 : 3);
    EXPECT_TRUE(s.Valid());
    s.GetSSData();
    EXPECT_EQ(c.option == 2 ? D().AbortionPercent(2, 2) : D().TAR(2, 2), c.option == 2 ? 86 : 3);
    EXPECT_EQ(c.option == 2 ? D().TAR(2, 2) : D().AbortionPercent(2, 2), c.option == 2 ? 1.5 : 20);
  }
}

TEST_F(SheetsTest, ChildSurvivalTakesMinusOneInRowFourOnlyAndTheFirstRowInPercent) {
  Vk_TChildSurvSheet s;
  s.Create(grid, p, " ", &form);
  // Row 1 is stored as a fraction and shown times 100, hence the tolerance; 25 typed below is
  // stored as 0.25.
  EXPECT_NEAR(s.GBReturnNumberRC(1, 1), 60, 1e-4);
  EXPECT_NEAR(s.GBReturnNumberRC(4, 1), -0.55, 1e-6);
  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE(r);
    const double old = s.GBReturnNumberRC(r, 1);
    Type(s, r, 1, -1);
    if (r != 4) ExpectRange(s, r, 1);
    EXPECT_EQ(s.Valid(), r == 4);
    // The old value goes back before the next row is tried, so that each Valid() meets one bad
    // cell at most and shows no more than the one message expected.
    Type(s, r, 1, old);
  }
  Type(s, 4, 1, -1);
  Type(s, 1, 1, 25);
  s.GetSSData();
  EXPECT_EQ(D().ChilSurvInputs[4], -1);
  EXPECT_FLOAT_EQ(D().ChilSurvInputs[1], 0.25f);
}

TEST_F(SheetsTest, PostAbortionCareAndEmergencyContraceptionLimits) {
  VK_TPACSheet pac;
  pac.Create(grid, p, "PAC", &form);
  EXPECT_TRUE(pac.LockedCells(2, 2) && pac.LockedCells(6, D().FinalIndex));
  EXPECT_FALSE(pac.LockedCells(1, 2) || pac.LockedCells(7, 2));
  EXPECT_EQ(pac.GBReturnNumberRC(6, 1), 3);  // item 6 starts at 3
  Type(pac, 6, 1, 0);
  ExpectRange(pac, 6, 1);
  EXPECT_FALSE(pac.Valid());
  Type(pac, 6, 1, 1);
  for (int r = 7; r <= 9; ++r) Type(pac, r, 11, 999999999);
  EXPECT_TRUE(pac.Valid());
  EXPECT_EQ(pac.RDec(7, 11), 0);
  // Year 5 of row 2 is a locked cell. The 7 is put into the data after the sheet was filled, so it
  // survives only if GetSSData leaves the later years of such rows alone.
  D().PACInputs(2, 5) = 7;  // single values live in the first year only
  pac.GetSSData();
  EXPECT_EQ(D().PACInputs(9, 11), 999999999);
  EXPECT_EQ(D().PACInputs(6, 1), 1);
  EXPECT_EQ(D().PACInputs(2, 5), 7);

  GridData g;
  VK_TECInputsSheet ec;
  ec.Create(g, p, "EC", &form);
  EXPECT_EQ(ec.GBReturnNumberRC(3, 1), 0.75);
  EXPECT_TRUE(ec.LockedCells(3, 2) && ec.LockedCells(1, 2));
  Type(ec, 3, 1, 1.01);
  ExpectRange(ec, 3, 1);
  EXPECT_FALSE(ec.Valid());
  Type(ec, 3, 1, 1);
  Type(ec, 2, 4, 55);
  EXPECT_TRUE(ec.Valid());
  ec.GetSSData();
  // Single and yearly rows are stored apart and numbered separately: row 3 is single value 2, row
  // 2 is yearly row 1.
  EXPECT_EQ(D().ECInputsSingle[2], 1);
  EXPECT_EQ(D().ECInputsYears(1, 4), 55);
}

TEST_F(SheetsTest, AttributeRowsFollowTheOfferedMethodsAndTheAgeOption) {
  {
    VK_TAttributesSheet s;
    s.Create(grid, p, "Attr", &form);
    // Condom, injectable, IUD, pill; no sterilisation row with ages by group; traditional has none.
    ASSERT_EQ(s.GetMaxRow(), 4);
    EXPECT_EQ(s.Sheet->Cell(1, 0), T(650));
    EXPECT_EQ(s.Sheet->Cell(3, 0), T(653));
    EXPECT_EQ(s.GBReturnNumberRC(3, 1), 3.5);  // the IUD's duration of use
    Type(s, 4, 2, 27);                         // pill: at most 26
    ExpectRange(s, 4, 2);
    EXPECT_FALSE(s.Valid());
    Type(s, 4, 2, 13);
    // The value is changed behind the open sheet: a store that wrote methods without a row would
    // overwrite the 33.
    D().AverageAge(2, 1) = 33;
    s.GetSSData();
    // Rows are not method numbers: the pill's row 4 is stored under method 7.
    EXPECT_EQ(D().UnitsPerCYP(7, 2), 13);
    EXPECT_EQ(D().AverageAge(2, 1), 33);  // not shown, kept
  }
  D().AgeGroupOption = 1;
  {
    GridData g;
    VK_TAttributesSheet s;
    s.Create(g, p, "Attr", &form);
    EXPECT_EQ(s.GetMaxRow(), 5);
    EXPECT_EQ(s.Sheet->Cell(2, 0), T(651));
    EXPECT_EQ(s.MinAllowedVal(2, 3), 20);
  }
  // Only methods without an attribute: no grid.
  for (int m = 1; m <= 14; ++m) D().Methods[m] = m == 8 || m == 9 || m == 12 || m == 13;
  GridData g;
  VK_TAttributesSheet s;
  s.Create(g, p, "Attr", &form);
  EXPECT_FALSE(s.GridVisible);
  EXPECT_EQ(s.GetMaxRow(), 1);
  // A hidden grid must pass its check without a message, or the editor could not be closed with
  // OK.
  EXPECT_TRUE(s.Valid());
}

TEST_F(SheetsTest, BufferedSlicesSwitchWithoutTouchingTheDataUntilStored) {
  VK_TMethMixSheet mix;
  mix.Create(grid, p, "Mix", &form);
  ASSERT_EQ(mix.GetMaxRow(), 7);  // six methods and the total
  EXPECT_EQ(mix.TotalRow, 7);
  EXPECT_EQ(mix.GBReturnNumberRC(7, 1), 100);
  // The slice is chosen by setting both fields first and then calling SetSSData once. The 30 typed
  // below has to outlast the move to slice 0, 0 and back while the data still holds 10.
  mix.FAge = 3;
  mix.FNeed = 2;
  mix.SetSSData();
  Type(mix, 1, 1, 30);  // condom, age 3, limiting
  mix.FAge = 0;
  mix.FNeed = 0;
  mix.SetSSData();
  EXPECT_EQ(mix.GBReturnNumberRC(1, 1), 10);
  EXPECT_EQ(D().MethodMix(3, 1, 2, 1), 10);  // nothing stored before GetSSData
  mix.FAge = 3;
  mix.FNeed = 2;
  mix.SetSSData();
  EXPECT_EQ(mix.GBReturnNumberRC(1, 1), 30);
  mix.GetSSData();
  EXPECT_EQ(D().MethodMix(3, 1, 2, 1), 30);
  // The same method and age under the other need keeps its 10, so the edit reached one slice only.
  EXPECT_EQ(D().MethodMix(3, 1, 1, 1), 10);
  EXPECT_EQ(D().MethodMix(3, 0, 2, 1), 0);  // the total row is not method 0

  GridData g;
  VK_TEffectivenessSheet eff;
  eff.Create(g, p, "Eff", &form);
  EXPECT_NEAR(eff.GBReturnNumberRC(1, 1), 81, 1e-4);  // condom 0.81 in percent
  Type(eff, 1, 1, 90);
  eff.GetSSData();
  EXPECT_FLOAT_EQ(D().effectiveness(0, 1, 1), 0.9f);
  // The new sheet starts on age 0, so the 90 is stored there as 0.9 and age group 1 keeps its own
  // value.
  EXPECT_FLOAT_EQ(D().effectiveness(1, 1, 1), 0.81f);
}

class OneYearTest : public SheetsTest {
protected:
  // Set in the constructor because SetUp creates the projection from finalYear_. 2000 to 2000
  // gives a FinalIndex of 1, the narrowest grid.
  OneYearTest() { finalYear_ = 2000; }
};

TEST_F(OneYearTest, OneYearColumnSurvivesSliceSwitches) {
  ASSERT_EQ(D().FinalIndex, 1);
  VK_TCostSheet s;
  s.Create(grid, p, "Cost", &form);
  EXPECT_EQ(s.GetMaxCol(), 1);
  Type(s, 2, 1, 77);  // method 1, NGO
  // The 77 belongs to method 1. Method 3 must show its own 5 in the same cell, and the store must
  // write each value back to its own method.
  s.FMethod = 3;
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(2, 1), 5);
  s.FMethod = 1;
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(2, 1), 77);
  s.GetSSData();
  EXPECT_EQ(D().CostPerUA(1, 2, 1), 77);
  EXPECT_EQ(D().CostPerUA(3, 2, 1), 5);
}

TEST_F(SheetsTest, RegressionLocksEveryYearButTheFirst) {
  VK_TCostSheet s;
  s.Create(grid, p, "Cost", &form);
  s.RegressionOn(true);
  // The first year stays open for input while the regression is on; switching it off opens the
  // later years again.
  EXPECT_FALSE(s.LockedCells(1, 1));
  EXPECT_TRUE(s.LockedCells(3, 2) && s.LockedCells(1, D().FinalIndex));
  s.RegressionOn(false);
  EXPECT_FALSE(s.LockedCells(3, 2));
}

TEST_F(SheetsTest, NeedRowsOfTheGoalSheetsFollowTheNeedOption) {
  {
    Vk_TPrevUnmetSheet_UnmetNeedGoal s;
    s.Create(grid, p, "Base", &form);
    ASSERT_EQ(s.GetMaxRow(), 3);  // spacing, limiting, total
    EXPECT_EQ(s.Sheet->Cell(1, 0), T(699));
    EXPECT_EQ(s.Sheet->Cell(0, 0), "2000");
    EXPECT_EQ(s.GBReturnNumberRC(3, 1), 26);  // 12 + 14 at all ages
    s.Fage = 4;
    s.SetSSData();
    // Row 2 is limiting and column 2 the unmet need, so this lands in UnmetNeed(4, 2, 1); the
    // prevalence in column 1 must not move.
    Type(s, 2, 2, 33);
    s.GetSSData();
    EXPECT_EQ(D().UnmetNeed(4, 2, 1), 33);
    EXPECT_EQ(D().prevalence(4, 1, 1), 10);
  }
  // Goal 2 does not distinguish needs: one row of need 0; needs 1 and 2 come back as they were.
  D().Goal = 2;
  GridData g;
  Vk_TUnmetSheet_UnmetNeedGoal u;
  u.Create(g, p, "Goal", &form);
  ASSERT_EQ(u.GetMaxRow(), 1);
  EXPECT_EQ(u.Sheet->Cell(1, 0), T(697));
  EXPECT_TRUE(u.LockedCells(1, 1));
  Type(u, 1, 5, 40);
  // Set after the sheet was filled, so the 3 stays only if the store writes need 0 and nothing
  // else.
  D().UnmetNeedReduction(1, 5) = 3;
  u.GetSSData();
  EXPECT_EQ(D().UnmetNeedReduction(0, 5), 40);
  EXPECT_EQ(D().UnmetNeedReduction(1, 5), 3);
}

TEST_F(SheetsTest, TheTFRGoalSwitchesLayoutAndReadsTheStoredValuesAgain) {
  Vk_TTFRSheet_TFRGoal s;
  s.Create(grid, p, "TFR", &form);
  ASSERT_EQ(s.GetMaxRow(), 1);
  EXPECT_EQ(s.GBReturnNumberRC(1, 2), D().TFR(0, 2));
  Type(s, 1, 2, 1.25);
  s.FFiveYear = true;
  // Setup lays out the rows for FFiveYear, SetSSData fills them from the data and ReCalcGrid works
  // out the TFR in row 8. The 1.25 was never stored, so row 8 comes to the stored TFR.
  s.Setup();
  s.SetSSData();
  s.ReCalcGrid();
  ASSERT_EQ(s.GetMaxRow(), 8);
  EXPECT_TRUE(s.LockedCells(8, 3));
  EXPECT_NEAR(s.GBReturnNumberRC(8, 2), D().TFR(0, 2), 1e-4);
  s.FFiveYear = false;
  s.Setup();
  s.SetSSData();
  EXPECT_EQ(s.GBReturnNumberRC(1, 2), D().TFR(0, 2));  // the 1.25 typed before is gone
}

}  // namespace
