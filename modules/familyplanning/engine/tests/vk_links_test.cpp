// The links to the demography: fertility both ways, counts times Scaler, the survival of women, the model
// pattern and the single-year guard.

#include <cmath>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/engine/vk_links.h"

namespace vktest {
namespace {

using testsupport::Near;

TEST_F(VKEngineTest, AgeRatesAndSharesConvertBothWays) {
  const int p = NewFPProjection("A");
  const int n = GetQMFinalIndex(p);
  for (int y = 1; y <= n; ++y) {
    SetQMTFR(p, y, 5);
    for (int g = 4; g <= 10; ++g) SetQMASFR(p, y, g, 14.29);
  }
  CopyQMTFRToVK(p);
  CopyQMASFRToVK(p);
  for (int y : {1, n}) {
    EXPECT_EQ(GetVKTFR(p, 0, y), 5);
    for (int a = 1; a <= 7; ++a) EXPECT_TRUE(Near(GetVKTFR(p, a, y), 142.9, 1e-6)) << a;
  }
  // Back as percent shares of the seven rates; the total goes back on its own.
  for (int y = 1; y <= n; ++y) {
    SetQMTFR(p, y, 0);
    for (int g = 4; g <= 10; ++g) SetQMASFR(p, y, g, 0);
    SetVKTFR(p, 0, y, 4.5f);
  }
  CopyVKASFRToQM(p);
  CopyVKTFRToQM(p);
  for (int g = 4; g <= 10; ++g) EXPECT_TRUE(Near(GetQMASFR(p, n, g), 100.0 / 7, 1e-6)) << g;
  EXPECT_EQ(GetQMTFR(p, n), 4.5);
  // Seven zero rates give zero shares, not a division.
  for (int a = 1; a <= 7; ++a) SetVKTFR(p, a, 2, 0);
  CopyVKASFRToQM(p);
  EXPECT_EQ(GetQMASFR(p, 2, 4), 0);
}

TEST_F(VKEngineTest, WomenAndBirthsAreCopiedTimesTheScaler) {
  const int p = NewFPProjection("A");
  SetQMScaler(p, 1000);
  for (int g = 4; g <= 10; ++g) SetQMPop(p, 3, 0, 2, g, g);
  SetQMPop(p, 3, 0, 2, 0, 12345);  // the demography's all-ages cell is not what family planning adds up
  SetQMBirths(p, 3, 5, 0, 2);
  SetQMBirths(p, 3, 0, 0, 9);
  CopyQMWRAToVK(p);
  CopyQMBirthsToVK(p);
  EXPECT_EQ(GetVKWRA(p, 1, 3), 4000);
  EXPECT_EQ(GetVKWRA(p, 7, 3), 10000);
  EXPECT_EQ(GetVKWRA(p, 0, 3), 49000);  // 4 + ... + 10 thousand
  EXPECT_EQ(GetVKBirths(p, 2, 3), 2000);
  EXPECT_EQ(GetVKBirths(p, 0, 3), 9000);
}

TEST_F(VKEngineTest, WomensMortalityComesFromTheSurvivalOfTheirOwnAges) {
  const int p = NewFPProjection("A");
  // Single years: women aged x survive the year by the ratio of index x + 2; ages 15-19 are indexes 17..21.
  for (int j = 0; j <= 83; ++j) SetQMSurvRate(p, 4, 2, j, 0.5);
  const double ratios[] = {0.999, 0.998, 0.997, 0.996, 0.995};
  for (int i = 0; i < 5; ++i) SetQMSurvRate(p, 4, 2, 17 + i, ratios[i]);
  EXPECT_TRUE(Near(GetVKQMFemaleMortality(p, 1, 4), 0.003, 1e-9));
  EXPECT_TRUE(Near(GetVKQMFemaleMortality(p, 2, 4), 0.5, 1e-12));
  // Five-year steps: the group's five-year ratio, index a + 8, spread over five years.
  SetQMSingleYearProjection(p, false);
  SetQMSurvRate(p, 4, 2, 9, 0.99);
  EXPECT_TRUE(Near(GetVKQMFemaleMortality(p, 1, 4), 0.002, 1e-9));
}

TEST_F(VKEngineTest, PatternNumbersAndTheSingleYearGuard) {
  const int p = NewFPProjection("A");
  const struct { int qm, vk; } cases[] = {{1, 0}, {4, 3}, {0, 3}, {-1, 3}};
  for (const auto& c : cases) {
    SetQMASFRNum(p, static_cast<int8_t>(c.qm));
    EXPECT_EQ(GetVKASFRPattern(p), c.vk) << c.qm;
  }
  SetVKASFRPattern(p, 1);
  EXPECT_EQ(GetQMASFRNum(p), 2);

  EXPECT_TRUE(VKCheckSingleYear(p));
  SetQMSingleYearProjection(p, false);
  presenter_->Expect(T(775), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(VKCheckSingleYear(p));
}

}  // namespace
}  // namespace vktest
