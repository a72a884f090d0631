// The calculation entry: when it calculates, what it marks valid, what a failure leaves, the demography's
// hand-over, and the split of the child AIDS deaths averted.

#include <atomic>

#include "framework/calc_log.h"
#include "framework/dialogs.h"
#include "modules/childsurvival/handler/tests/cs_handler_fixture.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/module/qm_calc.h"

namespace cshandlertest {
namespace {

class CSDriverTest : public CSHandlerTest {
protected:
  // No neonatal deaths by cause: their shares cannot be formed, and the calculation of that projection
  // fails.
  void Break(int p) {
    for (int c = 1; c <= 7; ++c) SetCSPercDeathsByCause(p, 1, c, 1, 0);
  }
  bool Running() const { return GetGBModuleCalcSet().Contains(GB_ModChildSurvival); }
};

TEST_F(CSDriverTest, ACalculationCompletesAgainstTheDemographyAndMarksBothValid) {
  const int p = NewCSProjection("A");
  // Coverage of case management of pneumonia rises from 2004 on.
  for (int a = 0; a <= 5; ++a)
    for (int y = 1; y <= 31; ++y) SetCSCoverage(p, 70, a, y, y <= 4 ? 50 : 50 + 1.5 * (y - 4));
  ClearStatus();
  status_.SetText("Idle");
  ASSERT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_FALSE(Running());
  EXPECT_TRUE(GetCSProjectionValid(p));
  EXPECT_FALSE(GetCSAdjustDeathsbyCause(p));
  EXPECT_TRUE(GetQMProjectionValid(p));
  // The demography's own calculation shows its text in between.
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(2305), T(141), T(2305), "Idle"}));
  EXPECT_EQ(status_.progress.back(), 0);
  const int b = GetCSCovBYIndex(p), F = GetCSFinalIndex(p);
  // The demography now carries the child-survival mortality: its infant mortality by sex is moved to the
  // rate of the results.
  const double imr =
      (GetQMIMR(p, 10, 1) * GetQMPop(p, 1, 0, 1, 1) + GetQMIMR(p, 10, 2) * GetQMPop(p, 1, 0, 2, 1)) /
      (GetQMPop(p, 1, 0, 1, 1) + GetQMPop(p, 1, 0, 2, 1));
  EXPECT_NEAR(imr, GetCSMR(p, 2, 10), 1e-6 * imr);
  // Deaths prevented in the years of higher coverage, by pneumonia and by the intervention.
  EXPECT_EQ(GetCSDeathsPrevented(p, 0, b), 0);
  EXPECT_GT(GetCSDeathsPrevented(p, 0, F), 0);
  EXPECT_GT(GetCSDeathsPreventedResults(p, 9, 0, F), 0);
  EXPECT_NEAR(GetCSDeathsPrevByInter(p, 70, 0, F), GetCSDeathsPrevented(p, 0, F),
              1e-6 * GetCSDeathsPrevented(p, 0, F));
  EXPECT_LT(GetCSMR(p, 3, F), GetCSMR(p, 3, b));
  // The ranking uses the deaths prevented of this calculation.
  EXPECT_EQ(GetCSredMortByIntervSortedIDs(p, 1), 70);
  EXPECT_NEAR(GetCSredMortByIntervResults(p, 3, 70), 100, 1e-9);

  // Valid results are used as they are.
  ClearStatus();
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_TRUE(status_.texts.empty());
}

TEST_F(CSDriverTest, TheDemographyDriverHandsTheCalculationOver) {
  const int p = NewCSProjection("A");
  ASSERT_TRUE(QMCalcDriver(false, 0));
  EXPECT_TRUE(GetCSProjectionValid(p));
  EXPECT_TRUE(GetQMProjectionValid(p));
  EXPECT_FALSE(Running());
  // From the coverage base year on the demography's child mortality is that of child survival.
  EXPECT_GT(GetCSMR(p, 3, 10), 0);
}

TEST_F(CSDriverTest, WhenToCalculate) {
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));  // nothing open
  EXPECT_TRUE(CSCalcLivesSaved(true, 0));
  const int p = NewCSProjection("A");
  // The user keeps the old results.
  SetGBReproject(true);
  presenter_->Expect(T(1489), GB_mrNo, false, T(1508));
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_FALSE(GetCSProjectionValid(p));
  presenter_->Expect(T(1489), GB_mrYes, false, T(1508));
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));
  EXPECT_TRUE(GetCSProjectionValid(p));
  // A batch has nobody to ask: it calculates.
  SetCSProjectionValid(p, false);
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(CSCalcLivesSaved(false, 0));
  SetGBHalvSchedActive(false);
  EXPECT_TRUE(GetCSProjectionValid(p));
}

TEST_F(CSDriverTest, AFailingProjectionFailsTheRunAndStaysInvalid) {
  for (const char* name : {"A", "B", "C"}) NewCSProjection(name);
  Break(2);
  // Among three projections the message names the one that failed, by its title.
  presenter_->Expect(GBCalcFailureText(GB_ModChildSurvival, "B: " + T(138)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(CSCalcLivesSaved(true, 0));
  EXPECT_TRUE(GetCSProjectionValid(1));
  EXPECT_FALSE(GetCSProjectionValid(2));
  EXPECT_TRUE(GetCSProjectionValid(3));  // the later projection is still calculated
  EXPECT_FALSE(Running());
  // A valid projection that fails when calculated again is valid no longer.
  Break(1);
  presenter_->Expect(GBCalcFailureText(GB_ModChildSurvival, "A: " + T(138)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(CSCalcLivesSaved(true, 1));
  EXPECT_FALSE(GetCSProjectionValid(1));
}

TEST_F(CSDriverTest, AFailedDemographyRunAfterTheStepsLeavesTheProjectionInvalid) {
  const int p = NewCSProjection("A");
  // A custom fertility pattern that cannot be fitted: the demography fails when child survival runs it.
  SetQMASFRNum(p, -1);
  for (int g = 0; g <= 17; ++g) SetQMCTASFR(p, g, 0);
  presenter_->Expect(T(499), GB_ButtonFirst, false, T(475));
  presenter_->Expect(GBCalcFailureText(GB_ModDemography, T(500)), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(CSCalcLivesSaved(true, p));
  EXPECT_FALSE(GetCSProjectionValid(p));
  EXPECT_GT(GetCSMR(p, 3, 4), 0);  // the steps ran
  EXPECT_FALSE(Running());
}

// The HIV part of the demography stood in for: child AIDS deaths of 1 at age 0 and 0.5 at ages 1..4 a
// year, of each sex, reduced by PMTCT (half of the women off regimen 1), cotrimoxazole (30 % when given)
// and treatment (20 % when given), independently of each other.
void FakeHIVYear(int p, int t, TQMSingleYearWork& work) {
  const double pmtct = 0.5 * (100 - GetQMDisHIVPreg(p, 1, 0, t)) / 100;
  const double ctx = GetQMChildTreatInputs(p, 1, t) > 0 ? 0.3 : 0;
  const double art = GetQMChildTreatInputs(p, 2, t) > 0 ? 0.2 : 0;
  const double factor = (1 - pmtct) * (1 - ctx) * (1 - art);
  double total = 0;
  for (int s = 1; s <= 2; ++s)
    for (int x = 0; x <= 4; ++x) {
      const double d = (x == 0 ? 1 : 0.5) * factor;
      work.QMAidsDeathsBySingleAge(x, s, t) = d;
      total += d;
    }
  for (int s = 0; s <= 2; ++s) SetQMAIDSDeaths(p, t, 1, s, s == 0 ? total : total / 2);
}

TEST_F(CSDriverTest, ChildAIDSDeathsAvertedSplitBetweenPMTCTAndTreatment) {
  const int p = NewCSProjection("A", 2001, true);
  const TQMHIVYearStep previous = SetQMHIVYearStep(FakeHIVYear);
  for (int y = 1; y <= 31; ++y) {
    for (int r = 1; r <= 6; ++r)
      for (int j = 0; j <= 1; ++j) SetQMDisHIVPreg(p, r, j, y, r == 1 ? 40 : 12);
    SetQMChildTreatInputs(p, 1, y, 50);
    SetQMChildTreatInputs(p, 2, y, 30);
  }
  ASSERT_TRUE(CSCalcLivesSaved(true, p));
  SetQMHIVYearStep(previous);
  // The inputs are as they were.
  EXPECT_EQ(GetQMDisHIVPreg(p, 1, 0, 10), 40);
  EXPECT_EQ(GetQMChildTreatInputs(p, 2, 10), 30);
  const double factor = (1 - 0.3) * (1 - 0.3) * (1 - 0.2);
  for (int y : {5, 20, 31}) {
    // Both sexes, ages 0..4: 6 deaths without any of them.
    const double without = 6, actual = without * factor;
    EXPECT_NEAR(GetCSDeathsByCauseResults(p, CS_AIDSCause, 0, y), actual, 1e-9) << y;
    EXPECT_NEAR(GetCSDeathsPreventedResults(p, CS_AIDSCause, 0, y), without - actual, 1e-9) << y;
    const double pmtct = GetCSDeathsPrevByInter(p, 22, 0, y), ctx = GetCSDeathsPrevByInter(p, 74, 0, y),
                 art = GetCSDeathsPrevByInter(p, 75, 0, y);
    EXPECT_NEAR(pmtct + ctx + art, without - actual, 1e-9) << y;
    // PMTCT first, then cotrimoxazole of what is left, then treatment of the rest.
    EXPECT_NEAR(pmtct, without * 0.3, 1e-9);
    EXPECT_NEAR(ctx, without * 0.7 * 0.3, 1e-9);
    EXPECT_NEAR(art, without * 0.49 * 0.2, 1e-9);
  }
}

// The same stand-in, counting the demography runs (each runs the HIV part for year index 2 once; runs
// may go at the same time).
std::atomic<int> HIVRuns = 0;
void CountedFakeHIVYear(int p, int t, TQMSingleYearWork& work) {
  if (t == 2) ++HIVRuns;
  FakeHIVYear(p, t, work);
}

// An input the projection does not have is left out of a scenario to no effect: scenarios that then run on
// the same inputs share one demography run, and so does the final run with the run just before it. The
// split is that of running them all.
TEST_F(CSDriverTest, ScenariosOnTheSameInputsShareOneDemographyRun) {
  struct Case {
    bool pmtct, cotrim, art;
    int runs;
  };
  const Case cases[] = {{true, true, true, 5},   {false, false, false, 1}, {true, false, false, 2},
                        {false, true, false, 2}, {false, false, true, 2},  {false, true, true, 4},
                        {true, true, false, 4}};
  const TQMHIVYearStep previous = SetQMHIVYearStep(CountedFakeHIVYear);
  for (const Case& c : cases) {
    CloseAllProjections();
    const int p = NewCSProjection("A", 2001, true);
    for (int y = 1; y <= 31; ++y) {
      for (int r = 1; r <= 6; ++r)
        for (int j = 0; j <= 1; ++j)
          SetQMDisHIVPreg(p, r, j, y, r == 1 ? (c.pmtct ? 40 : 100) : c.pmtct ? 12 : 0);
      SetQMChildTreatInputs(p, 1, y, c.cotrim ? 50 : 0);
      SetQMChildTreatInputs(p, 2, y, c.art ? 30 : 0);
    }
    ASSERT_TRUE(CSCalcLivesSaved(true, p));  // with the demography calculated first
    HIVRuns = 0;
    ASSERT_TRUE(CSCalcLivesSaved(true, p));
    EXPECT_EQ(HIVRuns, c.runs) << c.pmtct << c.cotrim << c.art;
    EXPECT_TRUE(GetCSProjectionValid(p) && GetQMProjectionValid(p));
    EXPECT_EQ(GetQMDisHIVPreg(p, 1, 0, 10), c.pmtct ? 40 : 100);
    EXPECT_EQ(GetQMChildTreatInputs(p, 1, 10), c.cotrim ? 50 : 0);
    const double fP = c.pmtct ? 0.3 : 0, f1 = c.cotrim ? 0.3 : 0, f2 = c.art ? 0.2 : 0;
    const double without = 6, actual = without * (1 - fP) * (1 - f1) * (1 - f2);
    for (int y : {5, 31}) {
      EXPECT_NEAR(GetCSDeathsByCauseResults(p, CS_AIDSCause, 0, y), actual, 1e-9) << y;
      EXPECT_NEAR(GetCSDeathsPrevByInter(p, 22, 0, y), without * fP, 1e-9) << y;
      EXPECT_NEAR(GetCSDeathsPrevByInter(p, 74, 0, y), without * (1 - fP) * f1, 1e-9) << y;
      EXPECT_NEAR(GetCSDeathsPrevByInter(p, 75, 0, y), without * (1 - fP) * (1 - f1) * f2, 1e-9) << y;
    }
  }
  SetQMHIVYearStep(previous);
}

// The HIV part failing (an invalid operation) in the years where no pregnant woman gets PMTCT: the
// projection's own run succeeds and the scenario without PMTCT fails.
void FailingWithoutPMTCTYear(int p, int t, TQMSingleYearWork& work) {
  FakeHIVYear(p, t, work);
  if (GetQMDisHIVPreg(p, 1, 0, t) == 100) {
    volatile double zero = 0;
    SetQMAIDSDeaths(p, t, 1, 0, zero / zero);
  }
}

// A scenario run that fails fails the calculation with the demography's message, shown once, whether the
// scenarios ran one after another or at the same time; the inputs are as they were.
TEST_F(CSDriverTest, AFailingScenarioRunFailsTheCalculationWithOneMessage) {
  const int p = NewCSProjection("A", 2001, true);
  for (int y = 1; y <= 31; ++y) {
    for (int r = 1; r <= 6; ++r)
      for (int j = 0; j <= 1; ++j) SetQMDisHIVPreg(p, r, j, y, r == 1 ? 40 : 12);
    SetQMChildTreatInputs(p, 1, y, 50);
    SetQMChildTreatInputs(p, 2, y, 30);
  }
  const TQMHIVYearStep previous = SetQMHIVYearStep(FakeHIVYear);
  ASSERT_TRUE(CSCalcLivesSaved(true, p));
  SetQMHIVYearStep(FailingWithoutPMTCTYear);
  presenter_->Expect(GBCalcFailureText(GB_ModDemography, T(500)), GB_ButtonFirst, false, T(475));
  EXPECT_FALSE(CSCalcLivesSaved(true, p));
  SetQMHIVYearStep(previous);
  EXPECT_FALSE(GetCSProjectionValid(p));
  EXPECT_FALSE(Running());
  EXPECT_EQ(GetQMDisHIVPreg(p, 1, 0, 10), 40);
  EXPECT_EQ(GetQMChildTreatInputs(p, 2, 10), 30);
}

// The HIV part of the demography with no child AIDS deaths at all, whatever the inputs.
void NoChildAIDSDeathsYear(int p, int t, TQMSingleYearWork& work) {
  for (int s = 1; s <= 2; ++s)
    for (int x = 0; x <= 4; ++x) work.QMAidsDeathsBySingleAge(x, s, t) = 0;
  for (int s = 0; s <= 2; ++s) SetQMAIDSDeaths(p, t, 1, s, 0);
}

// No child AIDS deaths even without PMTCT and treatment (D1 = 0): the split has nothing to share, and gives
// 0 without a floating-point fault (which would fail the calculation with its message).
TEST_F(CSDriverTest, NoChildAIDSDeathsToAvertSplitIntoZeros) {
  const int p = NewCSProjection("A", 2001, true);
  const TQMHIVYearStep previous = SetQMHIVYearStep(NoChildAIDSDeathsYear);
  for (int y = 1; y <= 31; ++y) {
    SetQMChildTreatInputs(p, 1, y, 50);
    SetQMChildTreatInputs(p, 2, y, 30);
  }
  EXPECT_TRUE(CSCalcLivesSaved(true, p));
  SetQMHIVYearStep(previous);
  EXPECT_TRUE(GetCSProjectionValid(p));
  for (int y = GetCSCovBYIndex(p); y <= GetCSFinalIndex(p); ++y) {
    EXPECT_EQ(GetCSDeathsPreventedResults(p, CS_AIDSCause, 0, y), 0) << y;
    for (int iv : {22, 74, 75}) EXPECT_EQ(GetCSDeathsPrevByInter(p, iv, 0, y), 0) << y << " " << iv;
  }
}

// A failed calculation leaves no value that is not finite behind, so the projection, results not
// calculated, can still be saved.
TEST_F(CSDriverTest, AFailedCalculationLeavesNothingThatCannotBeSaved) {
  const int p = NewCSProjection("A");
  Break(p);
  ExpectFailedCalculationClearsNonFinite(
      GB_ModChildSurvival, p,
      {{[p](double v) { SetCSMatMortRatio(p, v); }, [p] { return CSData(p).MatMortRatio; }},
       {[p](double v) { CSData(p).UnitCost(70, 2) = v; }, [p] { return CSData(p).UnitCost(70, 2); }},
       {[p](double v) { CSData(p).DeathsPrevByInter(70, 0, 31) = v; },
        [p] { return CSData(p).DeathsPrevByInter(70, 0, 31); }}},
      [this] {
        presenter_->Expect(GBCalcFailureText(GB_ModChildSurvival, T(138)), GB_ButtonFirst, false, T(1360));
        return CSCalcLivesSaved(true, 0);
      },
      [p] { return GetCSProjectionValid(p); });
}

}  // namespace
}  // namespace cshandlertest
