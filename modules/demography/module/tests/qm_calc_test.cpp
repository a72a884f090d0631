// The calculation driver: when it calculates, when it asks, when it hands over, and what a failure leaves.

#include <string>
#include <utility>
#include <vector>

#include "framework/calc_log.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"

namespace qmmoduletest {
namespace {

// The later modules' calculations: each records the call and answers false, which the demography's own
// calculation of valid inputs never would.
std::vector<std::pair<int, int>> gHandedOver;  // module, p
bool VKDriver(bool force, uint8_t p) {
  EXPECT_TRUE(force);
  gHandedOver.push_back({GB_ModFamilyPlanning, p});
  return false;
}
bool HVDriver(bool force, uint8_t p) {
  EXPECT_TRUE(force);
  gHandedOver.push_back({GB_ModHIVVaccine, p});
  return false;
}
bool CSDriver(bool force, uint8_t p) {
  EXPECT_TRUE(force);
  gHandedOver.push_back({GB_ModChildSurvival, p});
  return false;
}

class QMCalcTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    gHandedOver.clear();
    QM_TModuleLinks links;
    links.VKCalcDriver = VKDriver;
    links.HVCalcDriver = HVDriver;
    links.CSCalcLivesSaved = CSDriver;
    SetQMModuleLinks(links);
  }

  // Projections 1..count over 2000..2020 with valid inputs.
  void OpenProjections(int count, std::initializer_list<int> others = {}) {
    for (int k = 1; k <= count; ++k) {
      ASSERT_EQ(NewProjection("P" + std::to_string(k), 2000, 2020, others), k);
      FillInputs(k);
    }
  }
  // Inputs that make the single-year projection fail: a custom fertility pattern that cannot be fitted.
  void BreakInputs(int p) {
    SetQMASFRNum(p, -1);
    for (int g = 0; g <= 17; ++g) SetQMCTASFR(p, g, 0);
  }
  // The engine's own message, then the failure's; with several projections open it names the one that
  // failed (`named`, its title).
  void ExpectFailureMessages(const std::string& named = {}) {
    presenter_->Expect(T(499), GB_ButtonFirst, false, T(475));
    presenter_->Expect(GBCalcFailureText(GB_ModDemography, (named.empty() ? "" : named + ": ") + T(500)),
                       GB_ButtonFirst, false, T(475));
  }
  void StartStatus() {
    ClearStatus();
    status_.SetText("Idle");
  }
  void ExpectBusyStateRestored() {
    EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(141), "Idle"}));
    EXPECT_EQ(status_.busyChanges, (std::vector<bool>{true, false}));
    ASSERT_FALSE(status_.progress.empty());
    EXPECT_EQ(status_.progress.back(), 0);
  }
};

TEST_F(QMCalcTest, NothingIsCalculatedWhileEveryProjectionIsValid) {
  OpenProjections(2);
  SetQMProjectionValid(1, true);
  SetQMProjectionValid(2, true);
  ClearStatus();
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(status_.texts.empty());
  EXPECT_TRUE(status_.busyChanges.empty());
  EXPECT_EQ(GetQMPop(1, 21, 0, 0, 0), 0);

  // The test covers every open projection, also when the caller names one; only that one is calculated.
  SetQMProjectionValid(2, false);
  EXPECT_TRUE(QMCalcDriver(false, 1));
  EXPECT_GT(GetQMPop(1, 21, 0, 0, 0), 0);
  EXPECT_FALSE(GetQMProjectionValid(2));
}

TEST_F(QMCalcTest, TheRecalculationQuestionDecidesUnlessABatchRuns) {
  OpenProjections(1);
  SetGBReproject(true);

  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));  // No
  ClearStatus();
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_FALSE(GetQMProjectionValid(1));
  EXPECT_TRUE(status_.busyChanges.empty());

  presenter_->Expect(T(1489), GB_ButtonFirst, false, T(1508));  // Yes
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));

  // A batch has nobody to ask: it calculates.
  SetQMProjectionValid(1, false);
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(QMCalcDriver(false, 0));
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(GetQMProjectionValid(1));

  // Forced: no question.
  EXPECT_TRUE(QMCalcDriver(true, 1));
}

TEST_F(QMCalcTest, ActiveLaterModulesTakeTheRunUnlessAlreadyRunning) {
  const struct {
    std::vector<int> active, running;
    int expected;  // module handed the run; 0 = calculated here
  } cases[] = {
      {{3}, {}, 3},       {{3, 13, 15}, {}, 3}, {{13, 15}, {}, 13}, {{15}, {}, 15},
      {{3, 13}, {3}, 13}, {{3}, {3}, 0},        {{13}, {13}, 0},    {{3, 13, 15}, {3, 13, 15}, 0},
  };
  OpenProjections(1);
  for (const auto& c : cases) {
    for (int m : {3, 13, 15}) {
      SetModuleActive(1, m, false);
      SetGBModuleCalcBit(m, false);
    }
    for (int m : c.active) SetModuleActive(1, m, true);
    for (int m : c.running) SetGBModuleCalcBit(m, true);
    SetQMProjectionValid(1, false);
    gHandedOver.clear();
    ClearStatus();
    const bool result = QMCalcDriver(false, 1);
    if (c.expected != 0) {
      // The module that took the run could not calculate (the fake answers false): the demography is
      // calculated here all the same, so that its displays open.
      EXPECT_TRUE(result);
      EXPECT_EQ(gHandedOver, (std::vector<std::pair<int, int>>{{c.expected, 1}}));
      EXPECT_TRUE(GetQMProjectionValid(1));
      // It is not handed over again while nothing changes; a change hands it over again.
      gHandedOver.clear();
      EXPECT_TRUE(QMCalcDriver(false, 1));
      EXPECT_TRUE(gHandedOver.empty());
      SetQMProjectionValid(1, false);
      EXPECT_TRUE(QMCalcDriver(false, 1));
      EXPECT_EQ(gHandedOver, (std::vector<std::pair<int, int>>{{c.expected, 1}}));
    } else {
      EXPECT_TRUE(result);
      EXPECT_TRUE(gHandedOver.empty());
      EXPECT_TRUE(GetQMProjectionValid(1));
    }
  }
  for (int m : {3, 13, 15}) SetGBModuleCalcBit(m, false);
}

// Another module changes the demography's inputs (as family planning hands over its fertility) and
// asks for a forced run, which the module that takes it does not calculate: the demography is calculated
// here all the same, and ends as the same inputs calculated afresh give it.
TEST_F(QMCalcTest, AForcedRunCalculatesWhenTheModuleThatTakesItDoesNot) {
  OpenProjections(1);
  const auto setFertility = [](double tfr) {
    for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMTFR(1, y, tfr);
  };
  for (int m : {GB_ModFamilyPlanning, GB_ModHIVVaccine, GB_ModChildSurvival}) {
    SCOPED_TRACE(m);
    for (int other : {3, 13, 15}) SetModuleActive(1, other, other == m);
    setFertility(3);
    ASSERT_TRUE(QMCalcProjections(1));
    const double before = GetQMPop(1, 21, 0, 0, 0);
    setFertility(3.5);
    gHandedOver.clear();
    EXPECT_TRUE(QMCalcDriver(true, 1));
    EXPECT_EQ(gHandedOver, (std::vector<std::pair<int, int>>{{m, 1}}));
    EXPECT_TRUE(GetQMProjectionValid(1));
    const double forced = GetQMPop(1, 21, 0, 0, 0);
    EXPECT_GT(forced, before);
    ASSERT_TRUE(QMCalcProjections(1));
    EXPECT_EQ(forced, GetQMPop(1, 21, 0, 0, 0));
  }
}

TEST_F(QMCalcTest, AFailedProjectionAnswersFalseIsInvalidAndTheOthersAreStillCalculated) {
  OpenProjections(3);
  BreakInputs(2);
  ExpectFailureMessages(GetGBPrjName(2));
  EXPECT_FALSE(QMCalcDriver(true, 2));
  EXPECT_FALSE(GetQMProjectionValid(2));

  // Results that were valid before a failed recalculation are not valid any more.
  for (int p = 1; p <= 3; ++p) SetQMProjectionValid(p, true);
  ExpectFailureMessages(GetGBPrjName(2));
  StartStatus();
  EXPECT_FALSE(QMCalcDriver(true, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_FALSE(GetQMProjectionValid(2));
  EXPECT_TRUE(GetQMProjectionValid(3));
  EXPECT_GT(GetQMPop(3, 21, 0, 0, 0), 0);
  ExpectBusyStateRestored();
}

// Family planning takes the run and calculates the demography itself as part of it (as the real driver
// does): when that fails, the failure is told once, and the demography is not calculated a second time to
// fail and tell it again.
bool VKDriverCalculatingTheDemography(bool force, uint8_t p) {
  gHandedOver.push_back({GB_ModFamilyPlanning, p});
  SetGBModuleCalcBit(GB_ModFamilyPlanning, true);
  const bool ok = QMCalcDriver(force, p);
  SetGBModuleCalcBit(GB_ModFamilyPlanning, false);
  return ok;
}

TEST_F(QMCalcTest, ADemographyThatFailsInAHandedOverRunIsToldOnce) {
  QM_TModuleLinks links;
  links.VKCalcDriver = VKDriverCalculatingTheDemography;
  SetQMModuleLinks(links);
  OpenProjections(1);
  SetModuleActive(1, GB_ModFamilyPlanning, true);
  BreakInputs(1);
  ExpectFailureMessages();  // once: a second message would be unexpected
  EXPECT_FALSE(QMCalcDriver(false, 1));
  EXPECT_EQ(gHandedOver, (std::vector<std::pair<int, int>>{{GB_ModFamilyPlanning, 1}}));
  EXPECT_FALSE(GetQMProjectionValid(1));

  // A run that fails before it reaches the demography still leaves it calculated here, with its message.
  links.VKCalcDriver = VKDriver;
  SetQMModuleLinks(links);
  FillInputs(1);
  EXPECT_TRUE(QMCalcDriver(false, 1));
  EXPECT_TRUE(GetQMProjectionValid(1));
}

TEST_F(QMCalcTest, FiveYearProjectionsAreCalculated) {
  ASSERT_EQ(NewProjection("Long", 1950, 2100), 1);
  FillInputs(1);
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_GT(GetQMPop(1, 31, 0, 0, 0), 0);
}

TEST_F(QMCalcTest, RegionalOutputFollowsOnlyASuccessfulCalculationWithAIDSImpactActive) {
  OpenProjections(1, {GB_ModAIDSImpact});
  SetQMHIVYearStep(nullptr);  // the HIV part has its own tests; here only the step's order matters
  SetQMRegionalOutput(1, 20, 0, 5, -1);

  // A failed calculation leaves the table alone.
  BreakInputs(1);
  ExpectFailureMessages();
  StartStatus();
  EXPECT_FALSE(QMCalcDriver(false, 0));
  EXPECT_EQ(GetQMRegionalOutput(1, 20, 0, 5), -1);
  ExpectBusyStateRestored();

  // A point-prevalence year outside the projection and a zero reference population neither raise nor
  // fail the calculation.
  FillInputs(1);
  SetQMNumOfEPPEpidemics(1, 2);
  SetQMYrPtPrevalence_WB(1, 0, "1900");
  SetQMEPPBaseYrPop(1, 0, 0);
  StartStatus();
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  ExpectBusyStateRestored();
  double adults = 0;
  for (int g = 4; g <= 10; ++g) adults += GetQMPop(1, 5, 0, 0, g);
  EXPECT_GT(adults, 0);
  EXPECT_TRUE(testsupport::Near(GetQMRegionalOutput(1, 20, 0, 5), adults));
  EXPECT_EQ(GetQMRegionalOutput(1, 20, 1, 5), 0);
}

TEST_F(QMCalcTest, TheHIVPartRunsInsideACalculationWithAIDSImpactActive) {
  // The child CD4 tables the HIV part reads: every age spread evenly over the eight categories.
  std::string table = "CD4 table\r\nAge and categories\r\n";
  for (int age = 0; age <= 14; ++age)
    table += std::to_string(age) + " 12.5 12.5 12.5 12.5 12.5 12.5 12.5 12.5\r\n";
  WriteQM("Cd4count.txt", table);
  WriteQM("Cd4percent.txt", table);
  OpenProjections(1, {GB_ModAIDSImpact});
  SetQMPrevIncID(1, 1);  // new infections from the incidence input
  for (int t = 1; t <= 21; ++t) SetQMIncidenceInput(1, t, t < 3 ? 0 : 1);
  EXPECT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetQMProjectionValid(1));
  for (int t : {5, 10, 21}) {
    double hiv = 0;
    for (int g = 4; g <= 10; ++g) hiv += GetQMHIV(1, t, 0, g);
    EXPECT_GT(hiv, 0) << t;
    EXPECT_TRUE(testsupport::Near(GetQMRegionalOutput(1, 1, 0, t), hiv)) << t;
  }
}

// A step of the year that fails in year index 5 with an error of its own, in year index 6 with an invalid
// operation that the year's floating-point checkpoint finds.
int gFailingYear = 5;
void FailingHIVStep(int, int t, TQMSingleYearWork&) {
  if (t == gFailingYear && t == 5) throw plat::ERangeError("Index 99 is outside 0..80");
  volatile double zero = 0;
  if (t == gFailingYear) {
    volatile double invalid = zero / zero;
    (void)invalid;
  }
}

TEST_F(QMCalcTest, AFailureIsLoggedWithItsCauseAndYearInTheSettingsFolder) {
  OpenProjections(1, {GB_ModAIDSImpact});
  SetQMHIVYearStep(FailingHIVStep);
  const std::string log = GetGBCalcLogFName();
  ASSERT_EQ(log, folders_->SettingsDir() + "CalcErrors.log");
  plat::ScopedFixedClock clock({2024, 5, 1, 14, 3, 22});
  for (int year : {5, 6}) {
    gFailingYear = year;
    presenter_->Expect(GBCalcFailureText(GB_ModDemography, T(500)), GB_ButtonFirst, false,
                       T(475));  // the user sees the message only
    EXPECT_FALSE(QMCalcDriver(true, 1));
  }
  const std::string where = "2024-05-01 14:03:22\t" + T(1477) + "\t" + Doc("P1.QM") + "\t";
  EXPECT_EQ(testsupport::ReadFileBytes(log), where + "2004\tIndex 99 is outside 0..80\r\n" + where +
                                                 "2005\t" + T(500) +
                                                 " (floating-point fault: invalid operation)\r\n");
}

}  // namespace
}  // namespace qmmoduletest
