// The health-status sheets: deaths by cause between the shares stored and the percentages shown, the total
// checks, baseline mortality with its order and adjust flag, IPTp, abortion and economic status.

#include "modules/childsurvival/editors/core/cs_health_sheets.h"
#include "modules/childsurvival/editors/core/tests/cs_editors_fixture.h"

namespace cseditorstest {
namespace {

// The mortality page of the editor: baseline rates beside the two deaths-by-cause sheets.
struct MortalityPage {
  // The baseline sheet is created first because both cause sheets are handed it in Create and work
  // out their parts of under-five deaths from its rates.
  explicit MortalityPage(int p) {
    mort.Create(mortGrid, p, "", nullptr);
    nn.Create(nnGrid, mort, p, "", nullptr);
    pnn.Create(pnnGrid, mort, p, "", nullptr);
  }
  // The grids are declared before the sheets bound to them. Members are destroyed in reverse
  // order, so each sheet goes while its grid still exists; keep this order when adding a sheet.
  GridData mortGrid, nnGrid, pnnGrid;
  CS_TBaselineMortSheet mort;
  CS_TDeathsByCauseNNSheet nn;
  CS_TDeathsByCausePNNSheet pnn;
};

TEST_F(CSEditorsTest, NeonatalSharesAreStoredAsPartsOfUnderFiveDeathsAndShownAgainOnReopening) {
  const int p = NewCSProjection("A");
  // The seven shares add up to 100, which the total row and Valid() below depend on.
  const double shares[] = {30, 20, 10, 10, 10, 10, 10};
  {
    MortalityPage page(p);
    // Column 1 is the neonatal rate and column 3 the under-five rate, so neonatal deaths are 20/80
    // = 0.25 of under-five deaths.
    ASSERT_TRUE(Type(page.mort, 1, 1, 20));
    ASSERT_TRUE(Type(page.mort, 1, 3, 80));
    for (int c = 1; c <= 7; ++c) ASSERT_TRUE(Type(page.nn, c, 1, shares[c - 1]));
    EXPECT_DOUBLE_EQ(page.nn.GBReturnNumberRC(page.nn.TotalRow, 1), 100);
    EXPECT_TRUE(page.nn.Valid());
    page.mort.GetSSData();
    page.nn.GetSSData();
    page.pnn.GetSSData();
  }
  // A typed 30 % of neonatal deaths is stored as 0.30 * 20/80 = 0.075 of under-five deaths;
  // likewise 20 % gives 0.05 and 10 % gives 0.025.
  EXPECT_NEAR(GetCSPercDeathsByCause(p, 1, 1, 1), 0.075, 1e-12);
  EXPECT_NEAR(GetCSPercDeathsByCause(p, 1, 2, 1), 0.05, 1e-12);
  EXPECT_NEAR(GetCSPercDeathsByCause(p, 1, 3, 1), 0.025, 1e-12);
  // A second page reads only what was stored, so the way back to percentages is tested too.
  // Post-neonatal shares are scaled by the rest of the deaths, (80 - 20) / 80 = 0.75.
  MortalityPage again(p);
  for (int c = 1; c <= 7; ++c) EXPECT_NEAR(again.nn.GBReturnNumberRC(c, 1), shares[c - 1], 1e-4) << c;
  // The post-neonatal causes are stored alike for each of the age groups 2..5.
  for (int a = 2; a <= 5; ++a)
    EXPECT_NEAR(GetCSPercDeathsByCause(p, 1, 8, a), again.pnn.GBReturnNumberRC(1, 1) * (80 - 20) / 80 / 100,
                1e-6);
}

TEST_F(CSEditorsTest, AnUnderFiveRateOfZeroStoresZeroAndSharesSummingToZeroShowZero) {
  const int p = NewCSProjection("A");
  {
    MortalityPage page(p);
    ASSERT_TRUE(Type(page.mort, 1, 1, 0));
    ASSERT_TRUE(Type(page.mort, 1, 2, 0));
    ASSERT_TRUE(Type(page.mort, 1, 3, 0));
    // The baseline sheet's own GetSSData is not called here: the zero rates exist only in its
    // cells, and the cause sheets must take them from there and store 0 instead of dividing by the
    // zero under-five rate.
    page.nn.GetSSData();
    page.pnn.GetSSData();
  }
  // Causes 1 to 7 are neonatal and are read in age group 1; the later ones are read in group 2,
  // the first post-neonatal group.
  for (int c = 1; c <= CS_NumCauses; ++c) EXPECT_EQ(GetCSPercDeathsByCause(p, 1, c, c <= 7 ? 1 : 2), 0) << c;
  // With shares that sum to 0 the percentages must come out as 0; a 0/0 would give NaN, which
  // equals nothing and would fail the comparisons below.
  MortalityPage page(p);  // opens on a projection without cause data
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(page.nn.GBReturnNumberRC(r, 1), 0);
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(page.pnn.GBReturnNumberRC(r, 1), 0);
}

TEST_F(CSEditorsTest, DeathsByCauseTotals) {
  const int p = NewCSProjection("A");
  MortalityPage page(p);
  GridData matGrid;
  CS_TMatDeathsByCauseSheet mat;
  mat.Create(matGrid, p, "", nullptr);
  EXPECT_TRUE(matGrid.IsMerged(1, 1));
  EXPECT_EQ(mat.TotalRow, 13);
  // The two checks differ in tolerance: 100.1 passes for the neonatal causes but not for the
  // maternal ones, while 99.95 passes both and 99.89 neither.
  const struct {
    double total;
    bool child, maternal;
  } cases[] = {{99.95, true, true}, {100.1, true, false}, {99.89, false, false}, {100, true, true}};
  for (const auto& k : cases) {
    // The first cause takes what the others leave to the total.
    for (int r = 2; r <= 7; ++r) ASSERT_TRUE(Type(page.nn, r, 1, 10));
    // Six causes at 10 leave total - 60 for the first, so 99.95 types 39.95. On the maternal sheet
    // the others take 45 together, and 54.95 is typed.
    ASSERT_TRUE(Type(page.nn, 1, 1, k.total - 60));
    for (int m = 2; m <= CS_NumMatCauses; ++m) ASSERT_TRUE(Type(mat, mat.RowOf(m), 1, 5));
    ASSERT_TRUE(Type(mat, mat.RowOf(1), 1, k.total - 45));
    // Valid() itself shows the message, so the expected one has to be queued before the call; both
    // sheets use the same text.
    if (!k.child) presenter_->Expect(T(2311), GB_ButtonFirst, false, T(1576));
    EXPECT_EQ(page.nn.Valid(), k.child) << k.total;
    if (!k.maternal) presenter_->Expect(T(2311), GB_ButtonFirst, false, T(1576));
    EXPECT_EQ(mat.Valid(), k.maternal) << k.total;
  }
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  // Shown as percentages, stored as fractions.
  mat.GetSSData();
  // Cause 2 was typed as 5 in the last round, hence 0.05.
  EXPECT_NEAR(GetCSPercMatDeathsByCause(p, 2), 0.05, 1e-12);
}

TEST_F(CSEditorsTest, BaselineMortalityOrderAndTheAdjustFlag) {
  const int p = NewCSProjection("A");
  // The flag starts off so that only a changed rate can turn it on; storing untouched cells must
  // leave it alone.
  SetCSAdjustDeathsbyCause(p, false);
  GridData grid;
  CS_TBaselineMortSheet s;
  s.Create(grid, p, "", nullptr);
  s.GetSSData();
  EXPECT_FALSE(GetCSAdjustDeathsbyCause(p)) << "unchanged rates";
  ASSERT_TRUE(Type(s, 1, 1, 30));
  // An infant rate of 25 below the neonatal 30 is still accepted by the cell, whose limits look at
  // one value. The order across the row is checked only by Valid().
  ASSERT_TRUE(Type(s, 1, 2, 25));
  ASSERT_TRUE(Type(s, 1, 3, 60));
  presenter_->Expect(T(1670), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(s.Valid());
  ASSERT_TRUE(Type(s, 1, 2, 40));
  EXPECT_TRUE(s.Valid());
  s.GetSSData();
  EXPECT_TRUE(GetCSAdjustDeathsbyCause(p));
  EXPECT_EQ(GetCSBaselineMort(p, 2), 40);
}

TEST_F(CSEditorsTest, IPTpOffKeepsInterventionFifteenAtItsBaseYearCoverage) {
  const int p = NewCSProjection("A");
  const int by = GetCSCovBYIndex(p), last = GetCSFinalIndex(p);
  // Each year gets a different coverage, 10 + y, so a year that was overwritten can be told from
  // one left alone.
  for (int a = 0; a <= 5; ++a)
    for (int y = 1; y <= last; ++y) SetCSCoverage(p, 15, a, y, 10 + y);
  // The round with the option on must come first, because the round with it off flattens the
  // series from the base year on. With base year index 4, all later years then read 14.
  for (bool on : {true, false}) {
    SetCSIPTpCBChecked(p, on);
    GridData grid;
    CS_TIPTpSheet s;
    s.Create(grid, p, "", nullptr);
    ASSERT_TRUE(Type(s, 1, 1, 42));
    s.GetSSData();
    EXPECT_EQ(GetCSHealthStatus(p, 3, 0), 42);
    for (int a = 0; a <= 5; ++a)
      for (int y = by; y <= last; ++y)
        EXPECT_EQ(GetCSCoverage(p, 15, a, y), on ? 10 + y : 10 + by) << a << "," << y;
  }
}

TEST_F(CSEditorsTest, AbortionsFromFamilyPlanningLeaveTheRowEmptyLockedAndTheSeriesAsStored) {
  const int p = NewCSProjection("A");
  const int by = GetCSCovBYIndex(p), last = GetCSFinalIndex(p);
  // Each year stores its own index as the ratio, which shows below that only the edited year
  // changed.
  for (int y = 1; y <= last; ++y) SetCSAbortIncRatio(p, y, y);
  GridData grid;
  CS_TAbortIncRatioSheet s;
  s.Create(grid, p, "", nullptr);
  ASSERT_EQ(s.GetMaxCol(), last - by + 1);
  ASSERT_TRUE(Type(s, 1, 1, 50));
  // The typed value is buffered before the flag is set, because SetSSData then empties and locks
  // the row. GetSSData writes from the buffer, so the 50 survives and the blank cells are not
  // stored.
  s.SaveToDataBuffer();
  s.CalcBirrane = true;
  s.SetSSData();
  EXPECT_TRUE(s.LockedCells(1, 1));
  EXPECT_FALSE(s.IsCellNumeric(1, 1));
  s.GetSSData();  // the buffer: the 50 typed before the box was checked
  EXPECT_EQ(GetCSAbortIncRatio(p, by), 50);
  EXPECT_EQ(GetCSAbortIncRatio(p, by + 1), by + 1);
  EXPECT_FALSE(GetCSAbortCalcBirrane(p)) << "the box is the editor's to store";
}

TEST_F(CSEditorsTest, EconomicStatusGivesTheLowBirthWeightImpactOfBothSets) {
  const int p = NewCSProjection("A");
  GridData grid;
  CS_TPerCapitaIncSheet s;
  s.Create(grid, p, "", nullptr);
  ASSERT_TRUE(Type(s, 1, 1, 35));
  s.GetSSData();
  EXPECT_EQ(GetCSPerCapitaInc(p, GetCSCovBYIndex(p)), 35);
  // The 35 typed as a percentage is stored as the fraction 35/100 in set 2, the values in use, and
  // also in set 1, the defaults.
  EXPECT_DOUBLE_EQ(GetCSImpactsIUGR_LBW(p, 2, 2, 2), 0.35);
  EXPECT_DOUBLE_EQ(GetCSImpactsIUGR_LBW(p, 1, 2, 2), 0.35);
}

}  // namespace
}  // namespace cseditorstest
