// Post-abortion care, child survival and emergency contraception.

#include "modules/familyplanning/engine/vk_outcomes.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"

namespace vktest {
namespace {

using testsupport::Near;

class VKOutcomesTest : public VKEngineTest {
protected:
  // Derived abortions, half the unintended pregnancies (600) aborted, none legal, every illegal one
  // needing treatment: 300 complications. Treatment costs 5 + 5 per case.
  int PostAbortionCare(float expenditure) {
    const int p = NewFPProjection("C");
    TVKData& d = VKData(p);
    d.AbortionOption = 2;
    for (int y = 1; y <= 101; ++y) {
      d.pregnancies(0, 1, y) = 1000;
      d.pregnancies(0, 2, y) = 600;
      d.AbortionPercent(0, y) = 50;
      d.PACInputs(2, y) = 100;
      d.PACInputs(4, y) = 400;
      d.PACInputs(5, y) = 10;
      d.PACInputs(7, y) = expenditure;
      d.PACInputs(8, y) = 5;
      d.PACInputs(9, y) = 5;
    }
    return p;
  }
};

TEST_F(VKOutcomesTest, ExpenditureTreatsComplicationsUpToTheNeed) {
  const int p = PostAbortionCare(1000);
  CalcVKPostAbortionCare(p);
  const VK_TPACOutputs& o = VKData(p).PACOutputs;
  EXPECT_TRUE(Near(o(17, 2), 300));  // abortions
  EXPECT_TRUE(Near(o(20, 2), 300));  // needing treatment
  EXPECT_TRUE(Near(o(21, 2), 100));  // treated
  EXPECT_TRUE(Near(o(22, 2), 200));  // untreated
  EXPECT_TRUE(Near(o(3, 2), 100.0 / 3, 1e-6));
  EXPECT_TRUE(Near(o(28, 2), 1000));
  // Births 0.85 of the pregnancies not aborted; maternal deaths 400 per 100,000 of them, 10 % from
  // abortion, the untreated three times as likely to die as the treated.
  const double births = (0.5 * 600 + 1000) * 0.85;
  EXPECT_TRUE(Near(o(14, 2), births, 1e-6));
  EXPECT_TRUE(Near(o(4, 2), 360, 1e-6));
  const double abortionDeaths = births * 400 / 100000 * 0.1;
  EXPECT_TRUE(Near(o(6, 1), abortionDeaths / (200 * 3 + 100) * 100000, 1e-6));
  EXPECT_TRUE(Near(double(o(11, 2)) + o(12, 2), abortionDeaths, 1e-5));
  EXPECT_TRUE(Near(o(23, 2), o(8, 2) / (births / 100000), 1e-6));

  const int capped = PostAbortionCare(10000);
  CalcVKPostAbortionCare(capped);
  EXPECT_TRUE(Near(VKData(capped).PACOutputs(21, 2), 300));
  EXPECT_TRUE(Near(VKData(capped).PACOutputs(3, 2), 100));
}

TEST_F(VKOutcomesTest, EnteredAbortionRatesLeaveThePostAbortionCareResults) {
  const int p = PostAbortionCare(1000);
  VKData(p).AbortionOption = 1;
  VKData(p).PACOutputs(21, 2) = 7;
  CalcVKPostAbortionCare(p);
  EXPECT_EQ(VKData(p).PACOutputs(21, 2), 7);
  EXPECT_EQ(VKData(p).PACOutputs(17, 2), 0);
}

TEST_F(VKOutcomesTest, TenPointsOfPrevalenceLowerRiskAndMortality) {
  const int p = NewFPProjection("C");
  TVKData& d = VKData(p);
  d.ChilSurvInputs[1] = 0.6f;
  d.ChilSurvInputs[2] = 80;
  d.ChilSurvInputs[3] = 120;
  for (int y = 1; y <= 101; ++y) d.prevalence(0, 0, y) = y == 1 ? 30.0f : 40.0f;
  CalcVKChildSurvival(p);
  EXPECT_EQ(d.ChilSurvOutputs(2, 1), 80);
  EXPECT_TRUE(Near(d.ChilSurvOutputs(1, 2), 0.6 - 0.055, 1e-6));
  EXPECT_TRUE(Near(d.ChilSurvOutputs(2, 2), 80 - 12.705, 1e-6));
  EXPECT_TRUE(Near(d.ChilSurvOutputs(3, 2), 120 - 0.055 * 354, 1e-6));
}

TEST_F(VKOutcomesTest, TheShareOfBirthsAtRiskStopsAtZeroWhileMortalityFollowsPrevalence) {
  // Base shares of 0 (not entered) and 0.03 with prevalence 10 points up would fall 0.055 below 0: they
  // stop at 0, while the mortality falls by 0.055 x 2.31 x 100 and 0.055 x 3.54 x 100 as it does above.
  const struct {
    float base;
    double share;
  } cases[] = {{0, 0}, {0.03f, 0}};
  for (const auto& c : cases) {
    const int p = NewFPProjection("C");
    TVKData& d = VKData(p);
    d.ChilSurvInputs[1] = c.base;
    d.ChilSurvInputs[2] = 80;
    d.ChilSurvInputs[3] = 120;
    for (int y = 1; y <= 101; ++y) d.prevalence(0, 0, y) = y == 1 ? 30.0f : 40.0f;
    CalcVKChildSurvival(p);
    EXPECT_EQ(d.ChilSurvOutputs(1, 1), c.base);
    EXPECT_TRUE(Near(d.ChilSurvOutputs(1, 2), c.share, 1e-6)) << c.base;
    EXPECT_TRUE(Near(d.ChilSurvOutputs(2, 2), 80 - 12.705, 1e-6)) << c.base;
    EXPECT_TRUE(Near(d.ChilSurvOutputs(3, 2), 120 - 0.055 * 354, 1e-6)) << c.base;
  }
}

TEST_F(VKOutcomesTest, EmergencyContraceptionUsesTheFirstYearsEligibleShare) {
  const int p = NewFPProjection("C");
  TVKData& d = VKData(p);
  d.ECInputsSingle[1] = 100;
  for (int y = 1; y <= 101; ++y) {
    d.MWRA(0, y) = 1000;
    d.prevalence(0, 0, y) = 40;
    d.ECInputsYears(1, y) = y == 1 ? 30.0f : 90.0f;
    d.ECInputsYears(2, y) = 10;
  }
  CalcVKECOutputs(p);
  EXPECT_TRUE(Near(d.ECOutputs[5], 100 * 1000 * 0.6 * 0.3 * 0.1, 1e-9));
}

}  // namespace
}  // namespace vktest
