// The links to the demography, the yearly health-sector results and the calculation driver.

#include <algorithm>
#include <vector>

#include "framework/calc_log.h"
#include "framework/calc_news.h"
#include "modules/aidsimpact/engine/tests/zr_engine_fixture.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/aidsimpact/engine/zr_links.h"
#include "testsupport/test_env.h"

namespace zrtest {
namespace {

// Exercises the AIDS-impact module's links to the demography, its yearly health results and its
// calculation driver. The link tests write stored demography values and read them back in real
// units, then check which projections are accepted and what an edit invalidates. The health tests
// place round numbers in year 2, run the calculation and compare the results with hand arithmetic.
// The driver tests open whole projections and follow the validity flags, dialogs and status texts
// through a run. A dialog fails a test unless it was expected beforehand, so each expectation
// comes before the call that raises it.
class ZRLinksTest : public ZREngineTest {};

TEST_F(ZRLinksTest, ReadersScaleCountsButNotRates) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2030, "");
  SetQMScaler(1, 1000);
  // Stored counts are multiplied by the scaler when read, so 1.5 becomes 1.5 x 1000 = 1500. The
  // perinatal transmission below is entered as 25 percent and read as the fraction 0.25, while the
  // fertility rate comes back unchanged.
  SetQMPop(1, 3, 0, 2, 5, 1.5);
  SetQMAIDSDeaths(1, 3, 6, 1, 0.25);
  SetQMPerinatalTransmission(1, 3, 25);
  SetQMTFR(1, 3, 4.5);
  EXPECT_FLOAT_EQ(ZRPop(1, 3, 0, 2, 5), 1500);
  EXPECT_FLOAT_EQ(ZRAIDSDeaths(1, 3, 6, 1), 250);
  EXPECT_FLOAT_EQ(ZRPerinatalTransmission(1, 3), 0.25f);
  EXPECT_FLOAT_EQ(ZRTFR(1, 3), 4.5f);
  EXPECT_THROW(ZRTFR(1, 256), plat::ERangeError);

  // The Beers split keeps each group's total.
  plat::Array<double> groups(0, 17), singles(0, 80);
  // Group g covers ages 5(g - 1) to 5g - 1, so group 16 is ages 75 to 79. Group 17 supplies an
  // input but has no five-year block in the 0 to 80 array, so the comparison stops at 16.
  for (int g = 1; g <= 17; ++g) groups[g] = 100.0 * g;
  ZRInterpolateSingleAges(groups, singles);
  for (int g = 1; g <= 16; ++g) {
    double sum = 0;
    for (int a = 5 * (g - 1); a <= 5 * g - 1; ++a) sum += singles[a];
    EXPECT_NEAR(sum, groups[g], 1e-9) << g;
  }
}

TEST_F(ZRLinksTest, OnlyASingleYearProjectionCanTakeAIDSImpactData) {
  ASSERT_TRUE(CreateQMData(1));
  SetQMYears(1, 2000, 2030, "");
  EXPECT_TRUE(ZRModuleValid(1));
  SetQMYears(1, 1900, 2200, "");  // five-year steps
  presenter_->Expect(T(97), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(ZRModuleValid(1));
}

TEST_F(ZRLinksTest, TheEpidemiologyEditorInvalidatesBothModulesOnlyAfterOK) {
  MakeCalculated(1, 2000, 2020);
  // MakeCalculated marks only the demography as valid. Both flags must start true for their later
  // loss to mean anything.
  SetZRProjectionValid(1, true);
  ZREditEpidemiology(nullptr, 1);  // no editor installed: nothing happens
  EXPECT_TRUE(GetZRProjectionValid(1));

  // Whatever shows the projection hears of the change: the open pages follow it.
  struct TNews : GB_ICalcListener {
    // Changes accumulate over all notifications, so the emptiness check after the cancelled edit
    // covers everything since the listener was added.
    GB_TModSet changed;
    void Calculated(const GB_TCalcNews& news) override { changed += news.Changed[1]; }
    void ProjectionClosed(int) override {}
  } news;
  AddGBCalcListener(&news);
  int answer = 2;
  std::vector<int> asked;
  // The editor captures answer by reference: changing it from 2 to 1 later turns a cancel into an
  // OK without installing another editor.
  SetZREpidemiologyEditor([&](void*, int p) {
    asked.push_back(p);
    return answer;
  });
  ZREditEpidemiology(nullptr, 1);
  EXPECT_TRUE(GetZRProjectionValid(1));
  EXPECT_TRUE(GetQMProjectionValid(1));
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_TRUE(news.changed.Empty());
  answer = 1;
  ZREditEpidemiology(nullptr, 1);
  EXPECT_FALSE(GetZRProjectionValid(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
  EXPECT_TRUE(GetQMDataChanged(1));
  EXPECT_TRUE(news.changed.Contains(GB_ModDemography));
  EXPECT_EQ(asked, (std::vector<int>{1, 1}));
  // The listener and the editor's captures are locals of this test, so both must be unhooked
  // before it returns.
  RemoveGBCalcListener(&news);
  SetZREpidemiologyEditor({});
}

// ---- Health-sector results ------------------------------------------------------------------------------

class ZRHealthTest : public ZREngineTest {
protected:
  // Demography results of year 2 set by hand: 1000 children 0-4, 100 people with AIDS of whom 10 under 5,
  // 500 people of each age group 15+ of whom 20 HIV-positive, 35 adult deaths; counts in thousands.
  void SetUp() override {
    ZREngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2000, 2004, "");
    SetQMScaler(1, 1000);
    SetQMPop(1, 2, 0, 0, 1, 1.0);
    SetQMAIDS(1, 2, 0, 0, 0.1);
    SetQMAIDS(1, 2, 0, 1, 0.01);
    // The 14 groups from 4 to 17 make up the population 15+: 14 x 500 = 7000 people, of whom 14 x
    // 20 = 280 are HIV-positive.
    for (int g = 4; g <= 17; ++g) {
      SetQMPop(1, 2, 0, 0, g, 0.5);
      SetQMHIV(1, 2, 0, g, 0.02);
    }
    SetQMAdultDeaths(1, 2, 0.035);
    CreateZRData(1, 2000, 2004, "");
  }
};

TEST_F(ZRHealthTest, DefaultsGiveTheTuberculosisFormulaAndTheChildHealthResults) {
  // Tuberculosis gives 0.0024 x 7000 + 0.04 x 280 = 16.8 + 11.2 = 28 cases. Measles gives 1000 / 5
  // = 200 cases and 200 x 0.024 = 4.8 deaths.
  ZRCalcHealthResults(1);
  // 0.0024 x population 15+ + 0.04 x HIV-positive 15+.
  EXPECT_FLOAT_EQ(GetZRTBcases(1, 2), 0.0024f * 14 * 500 + 0.04f * 14 * 20);
  // No vaccination at the default efficacy: a fifth of the children aged 0-4.
  EXPECT_FLOAT_EQ(GetZRChildMeaslesCases(1, 2), 200);
  EXPECT_FLOAT_EQ(GetZRChildMeaslesDeaths(1, 2), 200 * 0.024f);
  EXPECT_FLOAT_EQ(GetZRChildAIDSdeaths(1, 2), 10);
  EXPECT_FLOAT_EQ(GetZRYoungAdultDeaths(1, 0, 2), 35);
  EXPECT_EQ(GetZRYoungAdultDeaths(1, 1, 2), 0);
  // Zero inputs guard every division.
  EXPECT_EQ(GetZRAIDScareExpenditure(1, 2), 0);
  EXPECT_EQ(GetZRPercentMOHbudgetForAIDS(1, 2), 0);
  EXPECT_EQ(GetZRPercentHospitalBedsNeeded(1, 2), 0);
  // A floating-point division by zero need not stop the run, so the fault flag is checked as well
  // as the values. The fixture clears it before each test.
  EXPECT_FALSE(plat::FpFaultRaised());
}

TEST_F(ZRHealthTest, FullVaccinationWithAPerfectVaccineLeavesNoMeasles) {
  SetZRPropVaccinatedForMeasles(1, 2, 1);
  SetZRMeaslesVaccineEfficacy(1, 2, 1);
  SetZRMalariaEpisodesPerYear(1, 2, 2);
  ZRCalcHealthResults(1);
  EXPECT_EQ(GetZRChildMeaslesCases(1, 2), 0);
  EXPECT_EQ(GetZRChildMeaslesDeaths(1, 2), 0);
  // 1000 children x 2 episodes = 2000 cases, of which 0.003 die, giving 6 deaths.
  EXPECT_FLOAT_EQ(GetZRChildMalariaCases(1, 2), 2000);
  EXPECT_FLOAT_EQ(GetZRChildMalariaDeaths(1, 2), 2000 * 0.003f);
}

TEST_F(ZRHealthTest, HospitalAndBudgetResults) {
  SetZRPercentAIDShospitalized(1, 2, 40);
  SetZRHealthExpPerAIDSpatient(1, 2, 300);
  SetZRMOHbudget(1, 2, 24000000);
  SetZRBedDaysPerPatient(1, 2, 10);
  SetZRHospitalBeds(1, 2, 1000);
  SetZRBedCapacityFactor(1, 2, 0.5f);
  ZRCalcHealthResults(1);
  // 40 of the 100 patients are hospitalized at 300 each, giving 12000, which is 0.05 percent of
  // the budget. Their 10 days each need 400 bed days out of 0.5 x 1000 x 365 = 182500, about 0.22
  // percent.
  EXPECT_FLOAT_EQ(GetZRAIDScareExpenditure(1, 2), 100 * 0.4f * 300);
  EXPECT_FLOAT_EQ(GetZRPercentMOHbudgetForAIDS(1, 2), 12000.0f * 100 / 24000000);
  EXPECT_FLOAT_EQ(GetZRHospitalBedDaysNeeded(1, 2), 400);
  EXPECT_FLOAT_EQ(GetZRPercentHospitalBedsNeeded(1, 2), 400.0f / (0.5f * 1000 * 365) * 100);

  // A budget of 0 gives 0 whatever the expenditure; so do no beds.
  SetZRMOHbudget(1, 2, 0);
  SetZRHospitalBeds(1, 2, 0);
  ZRCalcHealthResults(1);
  EXPECT_EQ(GetZRPercentMOHbudgetForAIDS(1, 2), 0);
  EXPECT_EQ(GetZRPercentHospitalBedsNeeded(1, 2), 0);
  EXPECT_FALSE(plat::FpFaultRaised());
}

// ---- The driver -------------------------------------------------------------------------------------------

class ZRDriverTest : public ZREngineTest {
protected:
  void Open(int count) {
    for (int p = 1; p <= count; ++p) MakeCalculated(p, 2000, 2020);
  }
  // Regional pattern 1 with no population groups: the orphans' risk factor is 0/0.
  static void Break(int p) {
    // The pattern has to be 1 for the groups to matter: with pattern 0 the risk factor is 1
    // whatever they hold.
    SetZROrphansRegionalPattern(p, 1);
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 2; ++c) SetZRRiskPopOrphans(p, r, c, 0);
  }
  void ExpectFailureMessage() {
    presenter_->Expect(GBCalcFailureText(GB_ModAIDSImpact, T(99)), GB_ButtonFirst, false, T(1360));
  }
};

TEST_F(ZRDriverTest, AFailureOfAnyProjectionFailsTheDriverAndTheOthersAreStillCalculated) {
  Open(3);
  // The failing projection is in the middle, last and then first, so a later success must not hide
  // an earlier failure.
  for (int failing : {2, 3, 1}) {
    for (int p = 1; p <= 3; ++p) {
      // Undoes the previous pass's Break. One nonzero group is enough to make the risk factor's
      // divisor nonzero again.
      SetZROrphansRegionalPattern(p, 0);
      SetZRRiskPopOrphans(p, 1, 1, 60);
      // The run is not forced, so a projection still marked valid would not be recalculated.
      SetZRProjectionValid(p, false);
    }
    Break(failing);
    ExpectFailureMessage();
    EXPECT_FALSE(ZRCalcDriver(false, 0)) << failing;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(GetZRProjectionValid(p), p != failing) << failing << " " << p;
    EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModAIDSImpact));
  }
  // With every projection calculable the driver succeeds.
  SetZROrphansRegionalPattern(1, 0);
  // The last pass broke projection 1 and had already restored 2 and 3, so resetting the pattern of
  // 1 is enough.
  EXPECT_TRUE(ZRCalcDriver(true, 0));
}

TEST_F(ZRDriverTest, ACalculationThatFailsLeavesTheResultsInvalidAfterAForcedRun) {
  Open(1);
  EXPECT_TRUE(ZRCalcDriver(false, 1));
  EXPECT_TRUE(GetZRProjectionValid(1));
  Break(1);
  ExpectFailureMessage();
  // The flag is still true from the first run. The forced run must clear it, or old results would
  // pass as current.
  EXPECT_FALSE(ZRCalcDriver(true, 1));
  EXPECT_FALSE(GetZRProjectionValid(1));
}

TEST_F(ZRDriverTest, NothingIsCalculatedWhileEverythingIsValid) {
  Open(2);
  SetZRProjectionValid(1, true);
  SetZRProjectionValid(2, true);
  status_.texts.clear();
  EXPECT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(status_.texts.empty());
  EXPECT_TRUE(status_.busyChanges.empty());
  // The flags were set by hand with no calculation behind them, so a result still at 0 shows that
  // none took place.
  EXPECT_EQ(GetZRTBcases(1, 5), 0);
}

TEST_F(ZRDriverTest, TheRecalculationQuestionDecidesUnlessABatchRuns) {
  Open(1);
  SetGBReproject(true);
  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));
  // Declining counts as success, and the flag stays false so that a later run can still calculate.
  EXPECT_TRUE(ZRCalcDriver(false, 0));  // declined: nothing calculated
  EXPECT_FALSE(GetZRProjectionValid(1));

  // A batch has nobody to answer: it calculates.
  SetGBHalvSchedActive(true);
  // No dialog is expected here, so asking the question would itself fail the test.
  EXPECT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetZRProjectionValid(1));
  SetGBHalvSchedActive(false);

  SetZRProjectionValid(1, false);
  presenter_->Expect(T(1489), GB_ButtonFirst, false, T(1508));
  EXPECT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetZRProjectionValid(1));

  SetGBReproject(false);  // no question at all
  SetZRProjectionValid(1, false);
  EXPECT_TRUE(ZRCalcDriver(false, 0));
  EXPECT_TRUE(GetZRProjectionValid(1));
}

TEST_F(ZRDriverTest, AForcedRunRecalculatesTheDemographyFirstUnderTheBusyState) {
  Open(1);
  EXPECT_TRUE(ZRCalcDriver(false, 0));
  const double pop = GetQMPop(1, 10, 0, 0, 0);
  // The stored population cannot be -1, so getting the first run's value back proves that the
  // demography ran again.
  SetQMPop(1, 10, 0, 0, 0, -1);  // a result the demography calculation will replace
  status_.texts.clear();
  status_.busyChanges.clear();
  status_.SetText("Idle");
  EXPECT_TRUE(ZRCalcDriver(true, 0));
  EXPECT_EQ(GetQMPop(1, 10, 0, 0, 0), pop);
  EXPECT_TRUE(GetZRProjectionValid(1));
  EXPECT_EQ(status_.texts.front(), "Idle");
  // The first text is the test's own call. The last one shows that the driver put back what the
  // status bar held before the run.
  EXPECT_EQ(status_.texts.back(), "Idle");
  EXPECT_NE(std::find(status_.texts.begin(), status_.texts.end(), T(18)), status_.texts.end());
  // Stops here if nothing was recorded, because back() on an empty list is undefined.
  ASSERT_FALSE(status_.busyChanges.empty());
  EXPECT_FALSE(status_.busyChanges.back());
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModAIDSImpact));
}

}  // namespace
}  // namespace zrtest
