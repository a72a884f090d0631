// The calculation driver, end to end through the demography's driver: when it calculates, the input
// checks, the recursion over the demography, repeatable results, and what a failure leaves.

#include <filesystem>
#include <string>
#include <vector>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "framework/input_gap_note.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/familyplanning/engine/tests/vk_engine_fixture.h"
#include "modules/familyplanning/engine/vk_calc.h"
#include "platform/core/fpu.h"

namespace vktest {
namespace {

using testsupport::Near;

// The results of a family-planning projection and the demography's births, to compare two calculations.
struct Results {
  VK_TAgeYearArray TFR, TAR, abortions, MWRA, Births, PrevalenceIndex, AbortionIndex, PPIindex;
  VK_TAgeNeedYearArray prevalence, UnmetNeed, AverageEffectiveness;
  VK_TMethodMixArray MethodMix;
  VK_TAgeArray TF;
  VK_TAgeMethodSourceYearArray Users, Acceptors, GrowthRate;
  VK_TMethodSourceYearArray GrossCost, NetCost, Commodities, CostPerUA;
  VK_TPregnancyArray pregnancies;
  VK_TPACOutputs PACOutputs;
  VK_TChilSurvOutputs ChilSurvOutputs;
  VK_TECOutputs ECOutputs;
  std::vector<double> demographyBirths;

  explicit Results(int p) {
    const TVKData& d = VKData(p);
    TFR = d.TFR, TAR = d.TAR, abortions = d.abortions, MWRA = d.MWRA, Births = d.Births;
    PrevalenceIndex = d.PrevalenceIndex, AbortionIndex = d.AbortionIndex, PPIindex = d.PPIindex;
    prevalence = d.prevalence, UnmetNeed = d.UnmetNeed, AverageEffectiveness = d.AverageEffectiveness;
    MethodMix = d.MethodMix, TF = d.TF, Users = d.Users, Acceptors = d.Acceptors, GrowthRate = d.GrowthRate;
    GrossCost = d.GrossCost, NetCost = d.NetCost, Commodities = d.Commodities, CostPerUA = d.CostPerUA;
    pregnancies = d.pregnancies, PACOutputs = d.PACOutputs, ChilSurvOutputs = d.ChilSurvOutputs;
    ECOutputs = d.ECOutputs;
    for (int y = 1; y <= d.FinalIndex; ++y)
      for (int g = 0; g <= 10; ++g) demographyBirths.push_back(GetQMBirths(p, y, g, 0));
  }
};

void ExpectSame(const Results& a, const Results& b) {
#define SAME(F) EXPECT_TRUE(SameValues(a.F, b.F)) << #F;
  SAME(TFR)
  SAME(TAR)
  SAME(abortions)
  SAME(MWRA)
  SAME(Births)
  SAME(PrevalenceIndex) SAME(AbortionIndex) SAME(PPIindex) SAME(prevalence) SAME(UnmetNeed)
      SAME(AverageEffectiveness) SAME(MethodMix) SAME(TF) SAME(Users) SAME(Acceptors) SAME(GrowthRate)
          SAME(GrossCost) SAME(NetCost) SAME(Commodities) SAME(CostPerUA) SAME(pregnancies) SAME(PACOutputs)
              SAME(ChilSurvOutputs) SAME(ECOutputs)
#undef SAME
                  EXPECT_EQ(a.demographyBirths, b.demographyBirths);
}

// What the calculation news say, over the runs it listened to.
struct TNews : GB_ICalcListener {
  GB_TCalcNews news;
  void Calculated(const GB_TCalcNews& n) override { news.Add(n); }
  void ProjectionClosed(int) override {}
};

class VKCalcTest : public VKEngineTest {
protected:
  void StartStatus() {
    ClearStatus();
    status_.SetText("Idle");
  }
};

TEST_F(VKCalcTest, TheDemographyDriverHandsTheRunOverAndGetsTheGoalsFertility) {
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.Goal = 4;
  const int p = NewCountry("A", o);
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) d.TFR(0, y) = 3 - 0.05f * (y - 1);
  StartStatus();
  ASSERT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetVKProjectionValid(p));
  EXPECT_TRUE(GetQMProjectionValid(p));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModFamilyPlanning));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(584), T(141), T(584), "Idle"}));
  for (int y = 1; y <= d.FinalIndex; ++y) EXPECT_EQ(GetQMTFR(p, y), d.TFR(0, y)) << y;
  // Falling fertility needs rising prevalence; the births and women come back from the demography.
  EXPECT_GT(d.prevalence(0, 0, 21), d.prevalence(0, 0, 11));
  EXPECT_GT(d.prevalence(0, 0, 11), d.prevalence(0, 0, 1));
  EXPECT_TRUE(Near(d.prevalence(0, 0, 1), 26, 1e-6));  // the base year's, as entered
  EXPECT_EQ(d.Births(0, 15), static_cast<float>(GetQMBirths(p, 15, 0, 0)));
  EXPECT_GT(d.Births(0, 15), 0);
  EXPECT_TRUE(Near(d.MWRA(0, 15), d.WRA(0, 15) * 0.65, 1e-6));
  EXPECT_GT(d.Users(0, 0, 0, 15), 0);
  EXPECT_GT(d.PACOutputs(8, 15), 0);
  EXPECT_GT(d.ECOutputs[15], 0);

  // Nothing to do while everything is valid; forced, the same inputs give the same results.
  ClearStatus();
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(status_.texts.empty());
  const Results first(p);
  ASSERT_TRUE(QMCalcDriver(true, 0));
  ExpectSame(first, Results(p));
}

TEST_F(VKCalcTest, ByAgeTheWantedFertilityKeepsTheBasePattern) {
  TVKCountryOptions o;
  o.Goal = 2;
  const int p = NewCountry("A", o);
  TVKData& d = VKData(p);
  d.WantedTFR[0] = 2;
  for (int y = 1; y <= 101; ++y) d.TFRdifference[y] = std::min(100.0f, 5.0f * (y - 1));
  ASSERT_TRUE(QMCalcDriver(false, 0));
  const double pattern[] = {10, 25, 25, 20, 12, 6, 2};  // the demography's entered pattern, TFR 3
  for (int y : {1, 11, 21}) {
    EXPECT_TRUE(Near(GetQMTFR(p, y), 3 - (3 - 2) * std::min(1.0, 0.05 * (y - 1)), 1e-6)) << y;
    for (int g = 4; g <= 10; ++g)
      EXPECT_TRUE(Near(GetQMASFR(p, y, g), pattern[g - 4], 1e-5)) << y << " " << g;
  }
  const Results first(p);
  ASSERT_TRUE(VKCalcDriver(true, 0));
  ExpectSame(first, Results(p));
}

TEST_F(VKCalcTest, ACalculationDoesNotDependOnTheOneBefore) {
  // Two projections with the same inputs: the second was calculated before with other inputs.
  const int a = NewCountry("A");
  const int b = NewCountry("B");
  for (int y = 1; y <= 101; ++y)
    for (int g = 0; g <= 7; ++g) {
      VKData(b).PercentInUnion(g, y) *= 0.5f;
      VKData(b).AbortionPercent(g, y) = 40;
    }
  SetQMTFR(b, 1, 5);
  CopyQMTFRToVK(b);
  ASSERT_TRUE(VKCalcDriver(true, b));
  EXPECT_FALSE(GetVKProjectionValid(a));
  EXPECT_FALSE(GetQMProjectionValid(a));  // only b was calculated
  EXPECT_TRUE(GetVKProjectionValid(b));
  FillInputs(b);
  FillVKCountry(b);
  ASSERT_TRUE(VKCalcDriver(true, 0));
  ExpectSame(Results(a), Results(b));
}

TEST_F(VKCalcTest, ResultsAreValidOnlyWhenEveryStepSucceeded) {
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.CostRegression = false;
  const int p = NewCountry("A", o);
  ASSERT_TRUE(VKCalcDriver(true, 0));
  EXPECT_TRUE(GetVKProjectionValid(p));
  // A maternal mortality ratio too large for the maternal deaths to be held: the post-abortion care, one
  // of the steps after the users and costs, fails.
  SetVKPACInputs(p, 4, 1, 3e38f);
  presenter_->Expect(GBCalcFailureText(GB_ModFamilyPlanning, T(782)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(VKCalcDriver(true, 0));
  EXPECT_FALSE(GetVKProjectionValid(p));
  EXPECT_TRUE(GetQMProjectionValid(p));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModFamilyPlanning));
}

// Two projections calculated at once, one of them failing in a step of its own: the failure is that
// projection's alone, and a projection calculated before it keeps its new results, which are news; one
// after it is neither calculated nor failed.
TEST_F(VKCalcTest, AFailureIsThatOfTheProjectionThatFailed) {
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.CostRegression = false;
  const int a = NewCountry("A", o);
  const int b = NewCountry("B", o);
  ASSERT_TRUE(VKCalcDriver(true, 0));
  const float ratio = GetVKPACInputs(a, 4, 1);
  for (int failing : {b, a}) {
    SCOPED_TRACE(failing);
    const int other = failing == a ? b : a;
    // A maternal mortality ratio too large for the maternal deaths to be held fails the post-abortion care.
    SetVKPACInputs(failing, 4, 1, 3e38f);
    SetVKPACInputs(other, 4, 1, ratio);
    // Beside the other, the message names the projection that failed.
    presenter_->Expect(GBCalcFailureText(GB_ModFamilyPlanning, GetGBPrjName(failing) + ": " + T(782)),
                       GB_ButtonFirst, false, T(1360));
    TNews heard;
    AddGBCalcListener(&heard);
    EXPECT_FALSE(VKCalcDriver(true, 0));
    RemoveGBCalcListener(&heard);
    EXPECT_EQ(heard.news.Failed[static_cast<size_t>(failing)], GB_TModSet{GB_ModFamilyPlanning});
    EXPECT_EQ(heard.news.Why[static_cast<size_t>(failing)], T(782));
    EXPECT_TRUE(heard.news.Failed[static_cast<size_t>(other)].Empty());
    EXPECT_FALSE(GetVKProjectionValid(failing));
    // The other was calculated before the failure (the first), or is left as it was (the second).
    const bool before = other < failing;
    EXPECT_EQ(heard.news.Calculated[static_cast<size_t>(other)].Contains(GB_ModFamilyPlanning), before);
    EXPECT_EQ(GetVKProjectionValid(other), before);
    for (int p = 3; p <= GB_MaxProjections; ++p)
      EXPECT_TRUE(heard.news.Failed[static_cast<size_t>(p)].Empty());
  }
}

TEST_F(VKCalcTest, WhenItCalculatesAndWhenItAsks) {
  const int p = NewCountry("A");
  SetGBReproject(true);
  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));  // No: the old results
  StartStatus();
  EXPECT_TRUE(VKCalcDriver(false, 0));
  EXPECT_FALSE(GetVKProjectionValid(p));
  EXPECT_TRUE(status_.busyChanges.empty());
  // A batch has nobody to ask: it calculates.
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(VKCalcDriver(false, 0));
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(GetVKProjectionValid(p));
  // Valid family planning but an invalid demography: calculated again, after the question.
  SetQMProjectionValid(p, false);
  presenter_->Expect(T(1489), GB_ButtonFirst, false, T(1508));
  StartStatus();
  EXPECT_TRUE(VKCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(p));
  EXPECT_EQ(status_.busyChanges.front(), true);
  EXPECT_EQ(status_.texts.back(), "Idle");
}

TEST_F(VKCalcTest, MixesThatAddUpTo0AreQuestioned) {
  const int p = NewCountry("A");
  VKData(p).MethodMix(3, 7, 1, 12) = 0;
  for (int m : {1, 2, 3, 4, 9}) VKData(p).MethodMix(3, m, 1, 12) = 0;
  presenter_->Expect(T(783), GB_ButtonSecond, false, GetModuleName(GB_ModFamilyPlanning));
  EXPECT_FALSE(VKCalcDriver(true, 0));
  EXPECT_FALSE(GetVKProjectionValid(p));
  EXPECT_EQ(GetVKUsers(p, 0, 0, 0, 1), 0);  // nothing calculated

  // Without named sources every offered method fails the source check: each is named, in method order.
  CloseAllProjections();
  const int q = NewCountry("B");
  VKData(q).num_of_sources = 0;
  const std::string all = T(4971) + " " + T(608) + ", " + T(607) + ", " + T(609) + ", " + T(610) + ", " +
                          T(613) + ", " + T(615) + ". " + T(4972);
  presenter_->Expect(all, GB_ButtonSecond, false, GetModuleName(GB_ModFamilyPlanning));
  EXPECT_FALSE(VKCalcDriver(true, 0));
  // One method without a source in one year is named alone.
  VKData(q).num_of_sources = 1;
  for (int m = 1; m <= VK_MaxMethod; ++m)
    for (int y = 1; y <= VKData(q).FinalIndex; ++y) VKData(q).SourceMix(m, 1, y) = 100;
  VKData(q).SourceMix(4, 1, 7) = 0;
  presenter_->Expect(T(4971) + " " + T(610) + ". " + T(4972), GB_ButtonSecond, false,
                     GetModuleName(GB_ModFamilyPlanning));
  EXPECT_FALSE(VKCalcDriver(true, 0));
  VKData(q).num_of_sources = 0;
  presenter_->Expect(all, GB_ButtonFirst, false, GetModuleName(GB_ModFamilyPlanning));
  EXPECT_TRUE(VKCalcDriver(true, 0));
  EXPECT_TRUE(GetVKProjectionValid(q));
  EXPECT_EQ(GetVKGrossCost(q, 0, 0, 5), 0);
}

// Shares that add up to 0 for every method, every age, need and year, and the planner calculates anyway:
// no method has users, so nothing is protected by one, and the calculation finishes without a fault; the
// demography takes its fertility.
TEST_F(VKCalcTest, ShareOfNoMethodCalculatedAnywayGivesNoUsersAndFinishes) {
  const int p = NewCountry("A");
  TVKData& d = VKData(p);
  ASSERT_GT(d.prevalence(3, 1, 1), 0);
  d.MethodMix.Fill(0);
  presenter_->Expect(T(783), GB_ButtonFirst, false, GetModuleName(GB_ModFamilyPlanning));
  plat::ClearFpFaults();
  ASSERT_TRUE(VKCalcDriver(true, 0));
  EXPECT_FALSE(plat::FpFaultRaised());
  EXPECT_TRUE(GetVKProjectionValid(p));
  for (int y = 1; y <= d.FinalIndex; ++y) {
    SCOPED_TRACE(y);
    for (int a = 0; a <= 7; ++a) EXPECT_EQ(d.Users(a, 0, 0, y), 0) << a;
    EXPECT_EQ(d.AverageEffectiveness(0, 0, y), 0);
    EXPECT_EQ(d.PrevalenceIndex(3, y), 1);
  }
  EXPECT_NEAR(GetQMTFR(p, 5), d.TFR(0, 5), 1e-6);
}

// Each projection's mixes are checked by the age groups and needs it works with, whatever projection is
// first. Behind a first projection without any method (a new one: all ages, needs distinguished), a
// projection of all women of all ages, whose mixes are entered for them alone, is not questioned on any run;
// one by age group is questioned for a group whose mix adds up to 0, which the first projection's options
// would not look at.
TEST_F(VKCalcTest, EachProjectionsMixesAreCheckedAsItWorks) {
  const std::string told = T(5309) + " Nothing. " + T(5441) + " " + GBEditPath({1404, 585}) + ".";
  const struct {
    int ageGroupOption;
    bool questioned;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ageGroupOption);
    const int n = NewFPProjection("Nothing");
    ASSERT_TRUE(VKNeedOptionActive(n));
    ASSERT_EQ(GetVKAgeGroupOption(n), 1);
    TVKCountryOptions o;
    o.AgeGroupOption = c.ageGroupOption;
    o.Goal = 4;  // needs not distinguished
    const int a = NewCountry("A", o);
    TVKData& d = VKData(a);
    // The mixes A has: all women, of all ages or of each age group.
    for (int age = 0; age <= 7; ++age)
      for (int k = 1; k <= 2; ++k)
        for (int m = 1; m <= VK_MaxMethod; ++m)
          for (int y = 1; y <= d.FinalIndex; ++y) d.MethodMix(age, m, k, y) = 0;
    if (c.questioned)
      for (int m = 1; m <= VK_MaxMethod; ++m) d.MethodMix(3, m, 0, 7) = 0;

    // The first run says once that the projection without a method is not projected.
    presenter_->Expect(told, GB_ButtonFirst, false, T(1494));
    if (c.questioned) {
      presenter_->Expect(T(783), GB_ButtonSecond, false, GetModuleName(GB_ModFamilyPlanning));
      EXPECT_FALSE(VKCalcDriver(true, 0));
    } else {
      // Two runs, the presenter failing on any question.
      EXPECT_TRUE(VKCalcDriver(true, 0));
      EXPECT_TRUE(VKCalcDriver(true, 0));
      EXPECT_TRUE(GetVKProjectionValid(a));
    }
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    CloseAllProjections();
  }
}

// Family planning with no method chosen has nothing entered: handed the demography's run it does not
// project, says where methods are chosen, as information, and the demography is calculated with its own
// fertility. No failure is written to the calculation log. The projection is named by its title, as the
// window's caption and the pages name it, not by its file.
TEST_F(VKCalcTest, FamilyPlanningWithNothingChosenLeavesTheDemographyItsOwnFertility) {
  const int p = NewFPProjection("Nothing");
  ASSERT_EQ(VKCountMethods(p), 0);
  GB_TPrjFileRec file;
  GetGBPrjFile(p, file);
  file.Name = "Nothing chosen yet";
  SetGBPrjFile(p, file);
  ASSERT_EQ(GetGBPrjBaseName(p), "Nothing");
  const std::vector<double> tfr = [&] {
    std::vector<double> v;
    for (int y = 1; y <= GetQMFinalIndex(p); ++y) v.push_back(GetQMTFR(p, y));
    return v;
  }();
  const std::string note = T(5309) + " Nothing chosen yet. " + T(5310) + " " + GBEditPath({1404, 585}) + ".";
  presenter_->Expect(note, GB_ButtonFirst, false, T(1494));
  EXPECT_TRUE(QMCalcDriver(true, 0));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  EXPECT_TRUE(GetQMProjectionValid(p));
  // Told, it counts as calculated: it has nothing to calculate.
  EXPECT_TRUE(GetVKProjectionValid(p));
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) EXPECT_EQ(GetQMTFR(p, y), tfr[y - 1]) << y;
  EXPECT_GT(GetQMBirths(p, GetQMFinalIndex(p), 0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));

  // Another module changes the demography's inputs and forces a run: nothing more is said (the presenter
  // fails on any message), and the demography is calculated on the new inputs.
  const double before = GetQMBirths(p, GetQMFinalIndex(p), 0, 0);
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) SetQMTFR(p, y, GetQMTFR(p, y) + 1);
  EXPECT_TRUE(QMCalcDriver(true, 0));
  EXPECT_GT(GetQMBirths(p, GetQMFinalIndex(p), 0, 0), before);
  EXPECT_TRUE(GetVKProjectionValid(p));
}

// A projection without any method beside one with methods, first or second: the run leaves it out and
// projects the other exactly as alone (its family planning, and its demography on the fertility family
// planning projects). The one left out keeps its demography's own fertility and gets no family-planning
// results; the planner is told once, naming it alone, and nothing fails. It then counts as calculated, so
// neither the displays' run nor the demography's says it again, until its inputs change.
TEST_F(VKCalcTest, AProjectionWithoutAMethodIsLeftOutAndTheOthersProjectedAsAlone) {
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.Goal = 4;
  const auto withMethods = [&] {
    const int p = NewCountry("A", o);
    TVKData& d = VKData(p);
    for (int y = 1; y <= d.FinalIndex; ++y) d.TFR(0, y) = 3 - 0.05f * (y - 1);
    return p;
  };
  ASSERT_TRUE(QMCalcDriver(true, withMethods()));
  const Results alone(1);
  CloseAllProjections();
  // Beside another projection methods are chosen once it is closed.
  const std::string told = T(5309) + " Nothing. " + T(5441) + " " + GBEditPath({1404, 585}) + ".";

  for (bool nothingFirst : {true, false}) {
    SCOPED_TRACE(nothingFirst);
    int a = 0, n = 0;
    if (nothingFirst) {
      n = NewFPProjection("Nothing");
      a = withMethods();
    } else {
      a = withMethods();
      n = NewFPProjection("Nothing");  // it took A's methods: the planner has taken them away
      for (int m = 1; m <= VK_MaxMethod; ++m) VKData(n).Methods[m] = 0;
    }
    ASSERT_EQ(VKCountMethods(n), 0);
    std::vector<double> tfr;
    for (int y = 1; y <= GetQMFinalIndex(n); ++y) tfr.push_back(GetQMTFR(n, y));

    TNews heard;
    AddGBCalcListener(&heard);
    presenter_->Expect(told, GB_ButtonFirst, false, T(1494));
    EXPECT_TRUE(QMCalcDriver(false, 0));
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    ExpectSame(alone, Results(a));
    EXPECT_TRUE(GetVKProjectionValid(a));
    EXPECT_TRUE(GetQMProjectionValid(a));
    for (int y = 1; y <= GetQMFinalIndex(a); ++y) EXPECT_EQ(GetQMTFR(a, y), VKData(a).TFR(0, y)) << y;
    EXPECT_TRUE(GetQMProjectionValid(n));
    EXPECT_TRUE(GetVKProjectionValid(n));
    for (int y = 1; y <= GetQMFinalIndex(n); ++y) {
      EXPECT_EQ(GetQMTFR(n, y), tfr[static_cast<size_t>(y - 1)]) << y;
      EXPECT_GT(GetQMBirths(n, y, 0, 0), 0) << y;
      EXPECT_EQ(GetVKBirths(n, 0, y), 0) << y;
      EXPECT_EQ(GetVKUsers(n, 0, 0, 0, y), 0) << y;
    }
    EXPECT_TRUE(heard.news.Calculated[static_cast<size_t>(a)].Contains(GB_ModFamilyPlanning));
    for (int p = 1; p <= GB_MaxProjections; ++p)
      EXPECT_TRUE(heard.news.Failed[static_cast<size_t>(p)].Empty());
    EXPECT_FALSE(std::filesystem::exists(GetGBCalcLogFName()));

    // Nothing more is said (the presenter fails on any message).
    EXPECT_TRUE(VKCalcDriver(false, 0));
    EXPECT_TRUE(QMCalcDriver(true, 0));
    ExpectSame(alone, Results(a));
    // Its inputs changed: the next run tells again.
    NotifyModuleChanged(n, GB_ModFamilyPlanning);
    EXPECT_FALSE(GetVKProjectionValid(n));
    presenter_->Expect(told, GB_ButtonFirst, false, T(1494));
    EXPECT_TRUE(VKCalcDriver(false, 0));
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    RemoveGBCalcListener(&heard);
    CloseAllProjections();
  }
}

// A run that fails after the demography was calculated with the fertility family planning projected hands
// the demography nothing: it keeps the fertility it had, and its results, calculated on the fertility of the
// failed run, are to be calculated again. (Left so, a projection whose goals project no births would stay
// calculated without births.)
TEST_F(VKCalcTest, ARunThatFailsLeavesTheDemographyItsFertilityAndToBeCalculatedAgain) {
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.Goal = 4;
  o.CostRegression = false;
  const int p = NewCountry("A", o);
  TVKData& d = VKData(p);
  for (int y = 1; y <= d.FinalIndex; ++y) d.TFR(0, y) = 3 - 0.05f * (y - 1);
  ASSERT_TRUE(QMCalcProjections(0));  // the demography alone, on its own fertility
  std::vector<double> tfr, asfr;
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
    tfr.push_back(GetQMTFR(p, y));
    for (int g = 4; g <= 10; ++g) asfr.push_back(GetQMASFR(p, y, g));
  }
  ASSERT_NE(tfr.back(), d.TFR(0, d.FinalIndex));
  // The post-abortion care, a step after the demography's calculation, fails (see above).
  SetVKPACInputs(p, 4, 1, 3e38f);
  presenter_->Expect(GBCalcFailureText(GB_ModFamilyPlanning, T(782)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(VKCalcDriver(true, 0));
  EXPECT_FALSE(GetVKProjectionValid(p));
  EXPECT_FALSE(GetQMProjectionValid(p));
  size_t k = 0;
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
    EXPECT_EQ(GetQMTFR(p, y), tfr[static_cast<size_t>(y - 1)]) << y;
    for (int g = 4; g <= 10; ++g) EXPECT_EQ(GetQMASFR(p, y, g), asfr[k++]) << y << " " << g;
  }
}

TEST_F(VKCalcTest, FailuresAreShownAndTheRunMarkIsTakenAway) {
  // A LAM share above its limit shows its own message: equal women and a flat pattern give a postpartum
  // share of 3.5 / 70 = 0.05, a third of the women using contraception a limit of 0.15.
  TVKCountryOptions o;
  o.AgeGroupOption = 1;
  o.NeedOption = 0;
  const int p = NewCountry("A", o);
  TVKData& d = VKData(p);
  for (int g = 4; g <= 10; ++g) {
    SetQMPop(p, 1, 0, 2, g, 1000);
    SetQMASFR(p, 1, g, 100.0 / 7);
  }
  d.TFR(0, 1) = 3.5f;
  d.Methods[VK_LAM] = 1;
  for (int y = 1; y <= 101; ++y) {
    d.PercentInUnion(0, y) = 100;
    d.prevalence(0, 0, y) = 100.0f / 3;
    d.MethodMix(0, VK_LAM, 0, y) = 20;
    d.SourceMix(VK_LAM, 1, y) = 100;
  }
  presenter_->Expect(GBCalcFailureText(GB_ModFamilyPlanning, T(796) + "15%"), GB_ButtonFirst, false, T(1360));
  StartStatus();
  EXPECT_FALSE(VKCalcDriver(true, 0));
  EXPECT_FALSE(GetVKProjectionValid(p));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModFamilyPlanning));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(584), "Idle"}));
  EXPECT_EQ(status_.busyChanges, (std::vector<bool>{true, false}));

  // A demography that cannot be calculated shows its own messages; family planning adds none.
  for (int y = 1; y <= 101; ++y) d.MethodMix(0, VK_LAM, 0, y) = 0;
  SetQMASFRNum(p, -1);
  for (int g = 0; g <= 17; ++g) SetQMCTASFR(p, g, 0);
  presenter_->Expect(T(499), GB_ButtonFirst, false, T(475));
  presenter_->Expect(GBCalcFailureText(GB_ModDemography, T(500)), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(VKCalcDriver(true, 0));
  EXPECT_FALSE(GetVKProjectionValid(p));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModFamilyPlanning));
}

// Under the prevalence goal by age group the unmet need of all ages is that of the groups together, in every
// year: the women with unmet need of all ages are the groups' total, and so are the pregnancies of every kind
// and the abortions (the unintended pregnancies of all ages no longer fall away after the first year).
TEST_F(VKCalcTest, ByAgeThePrevalenceGoalProjectsTheUnmetNeedOfAllAgesFromTheGroups) {
  for (int needs : {1, 0}) {
    SCOPED_TRACE(needs);
    TVKCountryOptions o;
    o.Goal = 3;
    o.NeedOption = needs;
    const int p = NewCountry(needs ? "N" : "Z", o);
    TVKData& d = VKData(p);
    // The groups' unmet need differs, so the all-ages need depends on how they are weighted.
    for (int a = 1; a <= 7; ++a)
      for (int k = 0; k <= 2; ++k) d.UnmetNeed(a, k, 1) = (k == 0 ? 14.0f : 7.0f) + 1.5f * a;
    for (int y = 1; y <= d.FinalIndex; ++y)
      for (int a = 1; a <= 7; ++a)
        for (int k = 0; k <= 2; ++k) d.prevalence(a, k, y) = d.prevalence(a, k, 1) + 0.6f * (y - 1);
    ASSERT_TRUE(VKCalcDriver(true, p));
    for (int y = 1; y <= d.FinalIndex; ++y) {
      for (int k = 0; k <= 2; ++k) {
        double women = 0;
        for (int a = 1; a <= 7; ++a) women += double(d.UnmetNeed(a, k, y)) * d.MWRA(a, y);
        EXPECT_TRUE(Near(double(d.UnmetNeed(0, k, y)) * d.MWRA(0, y), women, 1e-5)) << y << " " << k;
      }
      for (int kind = 0; kind <= 3; ++kind) {
        double groups = 0;
        for (int a = 1; a <= 7; ++a) groups += d.pregnancies(a, kind, y);
        EXPECT_TRUE(Near(d.pregnancies(0, kind, y), groups, 1e-6)) << y << " " << kind;
      }
      double abortions = 0;
      for (int a = 1; a <= 7; ++a) abortions += d.abortions(a, y);
      EXPECT_TRUE(Near(d.abortions(0, y), abortions, 1e-6)) << y;
      EXPECT_GT(d.pregnancies(0, 2, y), 0) << y;
    }
  }
}

}  // namespace
}  // namespace vktest
