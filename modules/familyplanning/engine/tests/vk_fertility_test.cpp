// The fertility side: the indices of the proximate determinants, the goals, the LAM limit, the abortion
// rate, the by-age option and the base year.

#include <string>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/engine/vk_fertility.h"
#include "platform/core/fpu.h"

namespace vktest {
namespace {

using testsupport::Near;

class VKFertilityTest : public VKEngineTest {
protected:
  // All ages, no needs, the pill alone with effectiveness 1 and mix 100, everyone in union, no
  // postpartum insusceptibility, sterility, abortion or emergency contraception; base fertility 5.
  int Simple(int goal, float prevalence = 30) {
    const int p = NewFPProjection("S");
    TVKData& d = VKData(p);
    d.Goal = static_cast<uint8_t>(goal);
    d.NeedOption = 0;
    d.Methods[7] = 1;
    for (int y = 1; y <= 101; ++y) {
      for (int a = 0; a <= 7; ++a) {
        d.effectiveness(a, 7, y) = 1;
        d.MethodMix(a, 7, 0, y) = 100;
        d.PercentInUnion(a, y) = 100;
        d.prevalence(a, 0, y) = prevalence;
      }
      d.TFR(0, y) = 5;
    }
    return p;
  }
  void Run(int p) {
    plat::ClearFpFaults();
    CalcVKECIndex(p);
    if (VKData(p).Goal == 3) ProjectVKUnmetNeed(p);
    CalcVKProximateDeterminants(p);
    EXPECT_FALSE(plat::FpFaultRaised());
  }
  // Equal women in the seven groups and a flat age pattern: the postpartum share is then TFR / 70.
  void FlatWomenAndPattern(int p) {
    for (int g = 4; g <= 10; ++g) {
      SetQMPop(p, 1, 0, 2, g, 1000);
      SetQMASFR(p, 1, g, 100.0 / 7);
    }
  }
};

TEST_F(VKFertilityTest, ConstantPrevalenceKeepsTheFirstYearsFertility) {
  const int p = Simple(1);
  Run(p);
  const TVKData& d = VKData(p);
  EXPECT_TRUE(Near(d.PrevalenceIndex(0, 1), 0.676, 1e-6));  // 1 - 30 x 1.08 / 100
  EXPECT_TRUE(Near(d.PPIindex(0, 1), 20 / 18.5, 1e-6));
  EXPECT_TRUE(Near(d.SterilityIndex(0, 1), 7.63 / 7.3, 1e-6));
  EXPECT_EQ(d.AbortionIndex(0, 1), 1);
  EXPECT_TRUE(Near(d.TF[0], 5 / (20 / 18.5 * 7.63 / 7.3 * 0.676), 1e-6));
  for (int y = 2; y <= d.FinalIndex; ++y) {
    EXPECT_EQ(d.PrevalenceIndex(0, y), d.PrevalenceIndex(0, 1)) << y;
    EXPECT_EQ(d.MarriageIndex(0, y), d.MarriageIndex(0, 1)) << y;
    EXPECT_TRUE(Near(d.TFR(0, y), 5, 1e-6)) << y;
  }
}

TEST_F(VKFertilityTest, UnmetNeedMetRaisesPrevalenceAndLowersFertility) {
  const int p = Simple(1);
  TVKData& d = VKData(p);
  d.UnmetNeed(0, 0, 1) = 20;
  for (int y = 1; y <= 101; ++y) d.UnmetNeedReduction(0, y) = 5.0f * (y - 1);
  Run(p);
  EXPECT_EQ(d.prevalence(0, 0, 1), 30);                 // the base the goal adds to
  EXPECT_TRUE(Near(d.prevalence(0, 0, 11), 40, 1e-6));  // half of the unmet need of 20 met
  EXPECT_TRUE(Near(d.TFR(0, 11), 5 * (1 - 40 * 1.08 / 100) / 0.676, 1e-6));
}

TEST_F(VKFertilityTest, FertilityGoalsAboveTheLevelWithoutContraception) {
  // Without contraception the fertility would be 5 / 0.676 = 7.4: a goal of 10 needs "negative" use.
  const int tfrGoal = Simple(4);
  VKData(tfrGoal).TFR(0, 2) = 10;
  Run(tfrGoal);
  EXPECT_EQ(VKData(tfrGoal).prevalence(0, 0, 2), 0);
  EXPECT_TRUE(Near(VKData(tfrGoal).prevalence(0, 0, 3), 30, 1e-5));  // the base fertility again

  CloseAllProjections();
  const int wanted = Simple(2);
  TVKData& d = VKData(wanted);
  d.WantedTFR[0] = 10;
  d.TFRdifference[2] = 100;
  Run(wanted);
  EXPECT_EQ(d.TFR(0, 2), 10);
  EXPECT_LT(d.prevalence(0, 0, 2), 0);  // stays negative
  EXPECT_TRUE(Near(d.prevalence(0, 0, 2), (1 - 10 / (5 / 0.676)) / 1.08 * 100, 1e-5));
  EXPECT_EQ(d.TFR(0, 3), 5);  // nothing of the gap closed
}

TEST_F(VKFertilityTest, TheLAMShareIsLimitedByTheWomenWhoCanRelyOnIt) {
  // Postpartum share 3.5 / 70 = 0.05; with a third of the women using contraception the limit is 0.15.
  const int p = Simple(3, 100.0f / 3);
  FlatWomenAndPattern(p);
  TVKData& d = VKData(p);
  d.TFR(0, 1) = 3.5f;
  d.Methods[VK_LAM] = 1;
  for (int y = 1; y <= 101; ++y) {
    d.MethodMix(0, 7, 0, y) = 80;
    d.MethodMix(0, VK_LAM, 0, y) = 20;
  }
  try {
    CalcVKProximateDeterminants(p);
    ADD_FAILURE() << "a LAM share of 20 % passed a limit of 15 %";
  } catch (const VK_ELamMixInvalid& e) {
    EXPECT_EQ(e.Message(), T(796) + "15%");
  }
  // A limit above 1 is 1: with prevalence 100 / 26 the limit 1.3 admits a share of 90 %.
  CloseAllProjections();
  const int q = Simple(3, 100.0f / 26);
  FlatWomenAndPattern(q);
  TVKData& e = VKData(q);
  e.TFR(0, 1) = 3.5f;
  e.Methods[VK_LAM] = 1;
  for (int y = 1; y <= 101; ++y) e.MethodMix(0, VK_LAM, 0, y) = 90;
  EXPECT_NO_THROW(Run(q));
  for (int y = 1; y <= 101; ++y) e.MethodMix(0, VK_LAM, 0, y) = 100;
  // A limit just below 1 refuses the share of 100 %.
  for (int y = 1; y <= 101; ++y) e.prevalence(0, 0, y) = 100.0f / 19;  // limit 0.95
  try {
    CalcVKProximateDeterminants(q);
    ADD_FAILURE() << "a LAM share of 100 % passed a limit of 95 %";
  } catch (const VK_ELamMixInvalid& ex) {
    EXPECT_EQ(ex.Message(), T(796) + "95%");
  }
}

TEST_F(VKFertilityTest, EnteredAbortionRatesStayAndEnterTheAbortionIndex) {
  const int p = Simple(3);
  TVKData& d = VKData(p);
  for (int y = 1; y <= 101; ++y) d.TAR(0, y) = 0.5f;
  Run(p);
  EXPECT_EQ(d.TAR(0, 7), 0.5f);
  EXPECT_TRUE(Near(d.AbortionIndex(0, 7), 5 / (5 + 0.4 * 1.3 * 0.5), 1e-6));
  EXPECT_TRUE(Near(d.TFR(0, 7), 5 / (5 + 0.4 * 1.3 * 0.5) / d.AbortionIndex(0, 1) * 5, 1e-6));
}

TEST_F(VKFertilityTest, DerivedAbortionRatesFollowTheBirthShares) {
  const int p = Simple(3);
  TVKData& d = VKData(p);
  d.AbortionOption = 2;
  for (int y = 1; y <= 101; ++y) {
    d.AbortionPercent(0, y) = 20;
    d.effectiveness(0, 7, y) = 0.9f;
    d.UnmetNeed(0, 0, y) = 10;
  }
  Run(p);
  // Failure births: 1 - (1 - 0.324) / (1 - 0.2916); unmet-need births: 1 - (1 - 0.432 x 0.9) / (1 - 0.2916).
  const double failure = 1 - (1 - 0.324) / (1 - 0.324 * 0.9);
  const double unmet = 1 - (1 - 0.432 * 0.9) / (1 - 0.324 * 0.9);
  const double S = failure + unmet;
  EXPECT_TRUE(Near(VKFailureBirthShare(p, 0, 0, 5), failure, 1e-5));
  EXPECT_TRUE(Near(d.TAR(0, 5), 20 * (d.TFR(0, 5) / (1 - 20 * S / 100)) * S / 100, 1e-5));
}

TEST_F(VKFertilityTest, ByAgeTheTotalIsFiveThousandthsOfTheAgeRates) {
  const int p = Simple(3);
  TVKData& d = VKData(p);
  d.AgeGroupOption = 2;
  const float rates[8] = {0, 100, 250, 250, 200, 120, 60, 20};
  for (int a = 1; a <= 7; ++a) d.TFR(a, 1) = rates[a];
  Run(p);
  for (int y : {1, 2, d.FinalIndex}) {
    double sum = 0;
    for (int a = 1; a <= 7; ++a) sum += d.TFR(a, y);
    EXPECT_TRUE(Near(d.TFR(0, y), sum * 5 / 1000, 1e-6)) << y;
  }
  EXPECT_TRUE(Near(d.TFR(0, 1), 5, 1e-6));
  // The aggregate prevalence of equal groups is theirs; so is the effectiveness of all ages.
  EXPECT_TRUE(Near(d.prevalence(0, 0, 4), 30, 1e-6));
  EXPECT_TRUE(Near(d.AverageEffectiveness(0, 0, 4), 1, 1e-6));
}

TEST_F(VKFertilityTest, ByAgeWantedRatesFollowTheBaseYearsPattern) {
  const int p = Simple(2);
  TVKData& d = VKData(p);
  d.AgeGroupOption = 2;
  const float rates[8] = {0, 100, 250, 250, 200, 120, 60, 20};  // TFR 5
  for (int a = 1; a <= 7; ++a) d.TFR(a, 1) = rates[a];
  d.WantedTFR[0] = 2.5f;
  for (int y = 1; y <= 101; ++y) d.TFRdifference[y] = y >= 11 ? 100.0f : 10.0f * (y - 1);
  Run(p);
  for (int a = 1; a <= 7; ++a) {
    EXPECT_TRUE(Near(d.WantedTFR[a], rates[a] / 2, 1e-6)) << a;
    EXPECT_TRUE(Near(d.TFR(a, 11), rates[a] / 2, 1e-6)) << a;
  }
  EXPECT_TRUE(Near(d.TFR(0, 6), 3.75, 1e-6));  // half of the gap closed
  EXPECT_TRUE(Near(d.TFR(0, 11), 2.5, 1e-6));
  EXPECT_GT(d.prevalence(3, 0, 11), 30);
}

TEST_F(VKFertilityTest, ACalibrationWithoutSurveyYearIsNoCalibration) {
  const int plain = Simple(1);
  VKData(plain).UnmetNeed(0, 0, 1) = 20;
  for (int y = 1; y <= 101; ++y) VKData(plain).UnmetNeedReduction(0, y) = 2.0f * y;
  const int calibrated = Simple(1);
  VKData(calibrated).UnmetNeed(0, 0, 1) = 20;
  for (int y = 1; y <= 101; ++y) VKData(calibrated).UnmetNeedReduction(0, y) = 2.0f * y;
  VKData(calibrated).WZCalibration = true;
  VKData(calibrated).WZSurveyYearTFR = 7;
  Run(plain);
  Run(calibrated);
  EXPECT_TRUE(SameValues(VKData(calibrated).TFR, VKData(plain).TFR));
  EXPECT_TRUE(SameValues(VKData(calibrated).TF, VKData(plain).TF));
  // With a survey year the base is that year's prevalence and the survey's fertility.
  VKData(calibrated).WZSurveyyear = 2003;
  Run(calibrated);
  EXPECT_TRUE(Near(VKData(calibrated).TFR(0, 4), 7, 1e-6));
}

}  // namespace
}  // namespace vktest
