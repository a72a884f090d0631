// The fiscal-space calculation on a stub demography, and its driver.

#include <gtest/gtest.h>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/healthsystem/fiscalspace/tests/fs_fixture.h"

namespace {

using fstest::FSTest;
using fstest::T;

TEST(FSScenarioGDPTest, TheAdjustmentGrowsToItsFullSizeAtTheFinalYear) {
  struct Case {
    int t, F, L;
    double expected;
  } cases[] = {
      {1, 1, 5, 2.0},  // first year: the GDP unchanged
      {5, 1, 5, 2.4},  // final year: in full (120 %)
      {3, 1, 5, 2.2},  // half way
      {7, 7, 7, 2.4},  // one year: in full
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FSScenarioGDP(2000, 120, c.t, c.F, c.L), c.expected) << c.t;
}

class FSCalcTest : public FSTest {
protected:
  // Projection 1 over health-system years F..L: GDP 1000 x t, revenue 20 % going to 30 %, health 10 %
  // going to 15 %, aid 2 % of GDP going to 150 %, private 3 % going to 50 %, GDP adjustment 110 %.
  void Prepare(int F, int L) {
    NewFS(1, F, L);
    for (int t = 1; t <= FS_MaxYears; ++t) SetFSGDP(1, t, 1000.0 * t);
    SetFSGovTotRevenuePercGDP(1, 20);
    SetFSGovHlthExpPercTotGovExp(1, 10);
    SetFSExternalAidPercGDP(1, 2);
    SetFSPrivExpendPercGDP(1, 3);
    for (int s = 1; s <= 3; ++s) {
      SetFSDomestRevenPropGDP(1, s, 30);
      SetFSGovHlthExpPropGovExp(1, s, 15);
      SetFSIMFGDPAdjustment(1, s, 110);
      SetFSExternalAidMultiplier(1, s, 150);
      SetFSPrivExpendMultiplier(1, s, 50);
    }
    pop_ = [](int t) { return 1000000.0 * (1 + t); };
  }
  static double X(int k, int s, int t) { return FSWork().financial(k, s, t); }
  static double H(int type, int unit, int s, int t) { return FSWork().health(type, unit, s, t); }
};

TEST_F(FSCalcTest, IndicatorsFollowTheirFormulas) {
  Prepare(2, 6);
  ASSERT_TRUE(CalcFSProjection(1));
  for (int s = 1; s <= 3; ++s)
    for (int t = 2; t <= 6; ++t) {
      const double millions = 1 + t;
      const double x1 = FSScenarioGDP(1000.0 * t, 110, t, 2, 6);
      const double share = (t - 2) / 4.0;
      const double x4 = 20 + 10 * share, x6 = 10 + 5 * share, x8 = 100 + 50 * share, x10 = 100 - 50 * share;
      EXPECT_DOUBLE_EQ(X(1, s, t), x1);
      EXPECT_DOUBLE_EQ(X(2, s, t), x1 * 1000 / millions);
      EXPECT_NEAR(X(4, s, t), x4, 1e-12);
      EXPECT_NEAR(X(3, s, t), x4 / 100 * x1, 1e-9);
      EXPECT_NEAR(X(6, s, t), x6, 1e-12);
      EXPECT_NEAR(X(5, s, t), X(3, s, t) * 1000 * X(6, s, t) / 100, 1e-9);
      EXPECT_NEAR(X(8, s, t), x8, 1e-12);
      EXPECT_NEAR(X(7, s, t), 0.02 * x1 * 1000 * x8 / 100, 1e-9);
      EXPECT_NEAR(X(10, s, t), x10, 1e-12);
      EXPECT_NEAR(X(9, s, t), 0.03 * x1 * 1000 * x10 / 100, 1e-9);
      const double total = X(5, s, t) + X(7, s, t) + X(9, s, t);
      EXPECT_NEAR(H(1, 1, s, t), total, 1e-9);
      EXPECT_NEAR(H(1, 2, s, t), total / millions, 1e-9);
      EXPECT_NEAR(H(2, 1, s, t), total - H(1, 1, s, 2), 1e-9);
      EXPECT_NEAR(H(2, 2, s, t), H(1, 2, s, t) - H(1, 2, s, 2), 1e-9);
      EXPECT_NEAR(H(3, 1, s, t), X(5, s, t) - X(5, s, 2), 1e-9);
      EXPECT_NEAR(H(3, 2, s, t), (X(5, s, t) - X(5, s, 2)) / millions, 1e-9);
    }
  // Outside F..L nothing is computed; the increases are 0 in the first year.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(X(k, 1, 1) + X(k, 1, 7), 0) << k;
  EXPECT_EQ(H(2, 1, 1, 2), 0);
  EXPECT_EQ(H(3, 2, 1, 2), 0);
  // The calculation alone does not mark the projection calculated.
  EXPECT_FALSE(GetFSProjectionValid(1));
}

TEST_F(FSCalcTest, OneYearTakesTheScenarioValuesAndNoIncrease) {
  Prepare(4, 4);
  ASSERT_TRUE(CalcFSProjection(1));
  EXPECT_DOUBLE_EQ(X(1, 2, 4), 4.4);
  EXPECT_DOUBLE_EQ(X(4, 2, 4), 30);
  EXPECT_DOUBLE_EQ(X(6, 2, 4), 15);
  EXPECT_DOUBLE_EQ(X(8, 2, 4), 150);
  EXPECT_DOUBLE_EQ(X(10, 2, 4), 50);
  EXPECT_NEAR(X(5, 2, 4), 4.4 * 0.3 * 1000 * 0.15, 1e-9);
  EXPECT_GT(H(1, 1, 2, 4), 0);
  for (int type = 2; type <= 3; ++type)
    for (int unit = 1; unit <= 2; ++unit) EXPECT_EQ(H(type, unit, 2, 4), 0);
}

TEST_F(FSCalcTest, NeutralMultipliersAndNoAid) {
  Prepare(1, 21);
  SetFSExternalAidPercGDP(1, 0);
  for (int s = 1; s <= 3; ++s) {
    SetFSExternalAidMultiplier(1, s, 100);
    SetFSPrivExpendMultiplier(1, s, 100);
  }
  ASSERT_TRUE(CalcFSProjection(1));
  for (int s = 1; s <= 3; ++s)
    for (int t = 1; t <= 21; ++t) {
      EXPECT_NEAR(X(8, s, t), 100, 1e-9);
      EXPECT_NEAR(X(10, s, t), 100, 1e-9);
      EXPECT_EQ(X(7, s, t), 0);
    }
}

// A new projection's scenarios change nothing until the planner sets them: GDP, revenue and health shares,
// aid and private spending keep the baseline's course in every scenario, with or without country defaults
// (with none, from the base GDP the planner enters). The scenarios have names.
TEST_F(FSCalcTest, ANewProjectionStartsFromNeutralNamedScenarios) {
  for (int country : {4, 99}) {
    country_ = country;
    NewFS(1, 1, 21);
    if (country == 99) SetFSBaseGDP(1, 1, 5000);  // what the baseline sheet stores
    ASSERT_TRUE(FSCalcDriver(true));
    const TFSData& d = FSData(1);
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(GetFSScenarioName(1, s), T(5153 + s)) << country;
      for (int t = 1; t <= 21; ++t) {
        ASSERT_NEAR(X(1, s, t), d.GDP[t] / 1000, 1e-9 * d.GDP[t]) << country << " " << s << " " << t;
        ASSERT_GT(X(1, s, t), 0) << country << " " << t;
        ASSERT_NEAR(X(4, s, t), d.govTotRevenuePercGDP, 1e-9) << country << " " << t;
        ASSERT_NEAR(X(6, s, t), d.govHlthExpPercTotGovExp, 1e-9) << country << " " << t;
        ASSERT_NEAR(X(8, s, t), 100, 1e-9) << country << " " << t;
        ASSERT_NEAR(X(10, s, t), 100, 1e-9) << country << " " << t;
      }
    }
  }
}

TEST_F(FSCalcTest, DriverAnswersForEveryProjectionAndMarksValidAfterStoring) {
  Prepare(2, 6);
  NewFS(2, 2, 6);
  for (int t = 1; t <= FS_MaxYears; ++t) SetFSGDP(2, t, 500.0);
  SetOQFinalYrHealthSysIndex(1, 1);  // before the first health-system year: projection 1 fails
  EXPECT_FALSE(FSCalcDriver(true));
  EXPECT_EQ(Shown(), std::vector<std::string>{T(1951)});
  EXPECT_FALSE(GetFSProjectionValid(1));
  EXPECT_TRUE(GetFSProjectionValid(2));
  EXPECT_DOUBLE_EQ(GetFSFinancialIndicData(2, 1, 3, 2), 0.5);
  EXPECT_EQ(GetFSFinancialIndicData(1, 1, 1, 2), 0);
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModFiscalSpace));
}

TEST_F(FSCalcTest, ADemographyThatFailsStoresNothing) {
  Prepare(2, 6);
  qmFails_ = 1;
  EXPECT_FALSE(FSCalcDriver(true));
  EXPECT_FALSE(GetFSProjectionValid(1));
  EXPECT_EQ(GetFSFinancialIndicData(1, 1, 1, 2), 0);
}

TEST_F(FSCalcTest, WhenTheDriverCalculates) {
  Prepare(2, 6);
  SetGBReproject(true);
  // Valid everywhere and not forced: nothing is done or asked.
  SetFSProjectionValid(1, true);
  EXPECT_TRUE(FSCalcDriver(false));
  EXPECT_EQ(qmCalcs_, 0);
  // Not valid, the question answered No: the old results stay.
  SetFSProjectionValid(1, false);
  presenter_->Expect(T(1489), GB_ButtonSecond);
  EXPECT_TRUE(FSCalcDriver(false));
  EXPECT_EQ(qmCalcs_, 0);
  EXPECT_FALSE(GetFSProjectionValid(1));
  // In a batch nobody is asked and the projection is calculated.
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(FSCalcDriver(false));
  SetGBHalvSchedActive(false);
  EXPECT_EQ(qmCalcs_, 1);
  EXPECT_TRUE(GetFSProjectionValid(1));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
