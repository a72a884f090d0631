#include <gtest/gtest.h>

#include "framework/settings.h"
#include "modules/healthsystem/bottleneck/tests/ba_fixture.h"

namespace batest {
namespace {

// ---------------------------------------------------------------------------------------------------------
// The frontier model

TEST(BAFrontierModel, ReductionModeAddsTheLinesAndRaisesTheFrontiers) {
  BA_TChannelModel m;
  for (int k : BA_UsedIndicators) {
    m.B[k] = 40;
    m.R[k] = {0, 10, 10, 0, 0};
  }
  CalcBAChannelFrontiers(false, m);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_DOUBLE_EQ(m.T[k], 20) << k;
    EXPECT_NEAR(m.F[k], 52, 1e-9) << k;
  }
  // Indicator 5 moves from its baseline towards the lowest frontier of 1..3 and never beyond it; 6 and 7
  // follow the one before them.
  const double w5 = (52.0 / 100 - 0.4) * 0.2 + 0.4;
  EXPECT_NEAR(m.F[5], w5 * 100, 1e-9);
  EXPECT_LE(m.F[6], m.F[5]);
  EXPECT_LE(m.F[7], m.F[6]);
}

TEST(BAFrontierModel, NationalTargetModeCases) {
  struct TCase {
    double N, B, F, T;
  } cases[] = {{60, 50, 60, 20}, {60, 70, 70, 0}, {60, 0, 60, 0}};
  for (const TCase& c : cases) {
    BA_TChannelModel m;
    m.N = c.N;
    for (int k : {1, 2, 3}) m.B[k] = c.B;
    CalcBAChannelFrontiers(true, m);
    for (int k : {1, 2, 3}) {
      EXPECT_DOUBLE_EQ(m.F[k], c.F) << "B " << c.B;
      EXPECT_NEAR(m.T[k], c.T, 1e-9) << "B " << c.B;
    }
    EXPECT_DOUBLE_EQ(m.F[7], c.N);
  }
}

TEST(BAFrontierModel, NationalTargetModeIndicator5StopsAtTheLowestEarlierFrontier) {
  BA_TChannelModel m;
  m.N = 60;
  m.B[1] = 50;  // F1 = 60
  m.B[2] = 80;  // F2 = 80
  m.B[3] = 90;
  m.B[5] = 40;  // F5 = 60 >= min(F1..F3) = 60
  m.B[6] = 30;
  CalcBAChannelFrontiers(true, m);
  EXPECT_DOUBLE_EQ(m.F[5], 60);
  EXPECT_EQ(m.T[5], 0);
  // Indicator 6 has no such stop.
  EXPECT_NEAR(m.T[6], 100.0 * (60 - 30) / 30, 1e-9);
}

// ---------------------------------------------------------------------------------------------------------
// Coverage through a channel, total frontiers, the driver

class BACalcTest : public BATest {
protected:
  void SetUp() override {
    BATest::SetUp();
    MakeProjection(1);
  }
};

// Master id 117 (ORS, slot 67) is delivered by channels 2 (level 1) and 6 (level 2).
constexpr int kORS = 67;

TEST_F(BACalcTest, ChannelCoverageWithoutReductionsIsTheBaseline) {
  SetBABaseCoverage(1, kORS, 50);
  SetBADelivChanLevCoverage(1, kORS, 1, 40);
  SetBAFrontier(1, 2, 7, 90);
  EXPECT_NEAR(BAChannelCoverage(1, kORS, 2), 0.5, 1e-12);
  // No share at the level: nothing.
  EXPECT_EQ(BAChannelCoverage(1, kORS, 6), 0);
}

TEST_F(BACalcTest, PositiveReductionsRaiseAnActiveInterventionToTheFrontier) {
  SetBABaseCoverage(1, kORS, 50);
  SetBADelivChanLevCoverage(1, kORS, 1, 40);
  SetBATotBottReduction(1, 2, 1, 10);
  struct TCase {
    double frontier;
    bool active;
    double expected;
  } cases[] = {{70, true, 0.7}, {50, true, 0.5}, {70, false, 0.5}, {30, true, 0.5}};
  for (const TCase& c : cases) {
    SetBAFrontier(1, 2, 7, c.frontier);
    SetIVActive(1, kORS, c.active);
    EXPECT_NEAR(BAChannelCoverage(1, kORS, 2), c.expected, 1e-12) << c.frontier << " " << c.active;
  }
}

TEST_F(BACalcTest, TotalFrontierWeightsEachLevelOnceAndIsZeroWithoutChannel) {
  SetBABaseCoverage(1, kORS, 50);
  SetBADelivChanLevCoverage(1, kORS, 1, 40);
  SetBADelivChanLevCoverage(1, kORS, 2, 60);
  SetBATotBottReduction(1, 2, 1, 10);
  SetBAFrontier(1, 2, 7, 80);  // channel 2 (level 1) raises ORS to 80 %; channel 6 (level 2) keeps 50 %
  // Slot 1 through no channel at all, with a baseline and shares.
  for (int c = 1; c <= BA_NumChannels; ++c) SetOQIVDelivChan(1, 1, c, 0);
  SetBABaseCoverage(1, 1, 80);
  SetBADelivChanLevCoverage(1, 1, 1, 100);
  ASSERT_TRUE(CalcBAProjection(1));
  EXPECT_NEAR(GetBAFrontierWork(kORS), 0.4 * 0.8 + 0.6 * 0.5, 1e-12);
  EXPECT_EQ(GetBAFrontierWork(1), 0);
}

// An intervention that no channel raises keeps its baseline, however it is split over the levels (the
// shares were once applied twice: 36 % split 60/30/10 gave 16.56 %).
TEST_F(BACalcTest, NothingRaisedKeepsTheBaselineExactly) {
  const int slot = kORS;
  for (int c = 1; c <= BA_NumChannels; ++c) SetOQIVDelivChan(1, slot, c, 0);
  SetOQIVDelivChan(1, slot, 1, 1);   // level 1
  SetOQIVDelivChan(1, slot, 5, 1);   // level 2
  SetOQIVDelivChan(1, slot, 9, 1);   // level 3
  SetBABaseCoverage(1, slot, 36);
  SetBADelivChanLevCoverage(1, slot, 1, 60);
  SetBADelivChanLevCoverage(1, slot, 2, 30);
  SetBADelivChanLevCoverage(1, slot, 3, 10);
  struct TCase {
    const char* what;
    double reduction, frontier;
  } cases[] = {{"no reductions", 0, 90}, {"frontier below the baseline", 15, 30}};
  for (const TCase& c : cases) {
    for (int ch : {1, 5, 9}) {
      SetBATotBottReduction(1, ch, 2, c.reduction);
      SetBAFrontier(1, ch, 7, c.frontier);
    }
    ASSERT_TRUE(BACalcDriver(true));
    EXPECT_NEAR(GetBATotCoverageFrontier(1, slot), 36, 1e-12) << c.what;
  }
}

TEST_F(BACalcTest, DriverStoresAndMarksValidOnlyAfterTheDemographyAndAnswersEveryProjection) {
  MakeProjection(2);
  SetBABaseCoverage(1, kORS, 50);
  SetBADelivChanLevCoverage(1, kORS, 1, 100);
  SetBABaseCoverage(2, kORS, 50);
  SetBADelivChanLevCoverage(2, kORS, 1, 100);
  SetBATotCoverageFrontier(2, kORS, 7);  // an old result

  // The demography of projection 2 fails, that of the last one too in the second run.
  int calls = 0;
  BA_TLinks l = GetBALinks();
  l.QMCalcDriver = [&](int p) {
    ++calls;
    return p != 2;
  };
  SetBALinks(l);
  EXPECT_FALSE(BACalcDriver(true));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(GetBAProjectionValid(1));
  EXPECT_NEAR(GetBATotCoverageFrontier(1, kORS), 50, 1e-9);
  EXPECT_FALSE(GetBAProjectionValid(2));
  EXPECT_EQ(GetBATotCoverageFrontier(2, kORS), 7);

  // Projection 1 failing while the last succeeds is a failure too.
  l.QMCalcDriver = [](int p) { return p != 1; };
  SetBALinks(l);
  EXPECT_FALSE(BACalcDriver(true));
  EXPECT_FALSE(GetBAProjectionValid(1));
  EXPECT_TRUE(GetBAProjectionValid(2));
}

TEST_F(BACalcTest, DriverAsksOnlyWhenSomethingIsStaleAndNeverInABatch) {
  SetGBReproject(true);
  SetBAProjectionValid(1, true);
  world.qmValid = true;
  EXPECT_TRUE(BACalcDriver(false));  // nothing asked: everything valid
  EXPECT_EQ(world.qmCalcs, 0);

  SetBAProjectionValid(1, false);
  presenter_->Expect(T(1489), GB_ButtonSecond);
  EXPECT_TRUE(BACalcDriver(false));
  EXPECT_FALSE(GetBAProjectionValid(1));

  SetGBHalvSchedActive(true);
  EXPECT_TRUE(BACalcDriver(false));  // calculated without a question
  EXPECT_TRUE(GetBAProjectionValid(1));
  SetGBHalvSchedActive(false);
}

}  // namespace
}  // namespace batest
