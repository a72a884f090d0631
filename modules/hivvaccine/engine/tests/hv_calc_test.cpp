// The calculation driver: when it calculates, the demography before and after, the incidence handed back,
// the intervention impacts on the behaviour inputs and the intervention costs.

#include <cmath>
#include <vector>

#include "framework/calc_log.h"
#include "framework/dialogs.h"
#include "modules/hivvaccine/data/hv_accessors.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"

namespace hvtest {
namespace {

using testsupport::Near;

// Whether module 13 was in the running set each time the demography was asked to calculate.
std::vector<bool> gRunningWhenAsked;

class HVCalcTest : public HVTest {
protected:
  void SetUp() override {
    HVTest::SetUp();
    ResetStub();
    InstallStub();
    gRunningWhenAsked.clear();
    HV_TDemographyLinks links = GetHVDemographyLinks();
    stubCalc_ = links.CalcDriver;
    links.CalcDriver = [](bool force, uint8_t p) {
      gRunningWhenAsked.push_back(GetGBModuleCalcSet().Contains(GB_ModHIVVaccine));
      return StubCalc()(force, p);
    };
    SetHVDemographyLinks(links);
  }
  void TearDown() override {
    SetHVDemographyLinks(HVRealDemography());
    HVTest::TearDown();
  }
  static bool (*&StubCalc())(bool, uint8_t) {
    static bool (*calc)(bool, uint8_t) = nullptr;
    return calc;
  }
  void Open(int count, int years = 20) {
    StubCalc() = stubCalc_;
    for (int p = 1; p <= count; ++p) {
      Stub().Fill(p);
      ASSERT_TRUE(CreateHVData(p, 2000, 2000 + years - 1, ""));
      FillTypicalInputs(p);
    }
  }
  bool (*stubCalc_)(bool, uint8_t) = nullptr;
};

TEST_F(HVCalcTest, NothingIsCalculatedWhileEverythingIsValid) {
  Open(2);
  SetHVProjectionValid(1, true);
  SetHVProjectionValid(2, true);
  EXPECT_TRUE(HVCalcDriver(false, 0));
  EXPECT_TRUE(Stub().calcCalls.empty());
  EXPECT_EQ(GetHVTotalNewInfection(1, 10), 0);

  // Reprojection on and a projection not valid: No calculates nothing, Yes calculates.
  SetGBReproject(true);
  SetHVProjectionValid(2, false);
  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));
  EXPECT_TRUE(HVCalcDriver(false, 0));
  EXPECT_TRUE(Stub().calcCalls.empty());
  presenter_->Expect(T(1489), GB_ButtonFirst, false, T(1508));
  EXPECT_TRUE(HVCalcDriver(false, 0));
  EXPECT_TRUE(HVAllProjectionsValid());
  // The demography was valid: only the recalculation with the new incidence is asked for.
  EXPECT_EQ(Stub().calcCalls, (std::vector<std::pair<bool, uint8_t>>{{true, 0}}));
}

TEST_F(HVCalcTest, TheDemographyIsCalculatedBeforeAndAfterWithTheModelsIncidence) {
  Open(2);
  Stub().valid = false;
  status_.SetText("Idle");
  EXPECT_TRUE(HVCalcDriver(true, 0));
  EXPECT_EQ(Stub().calcCalls, (std::vector<std::pair<bool, uint8_t>>{{true, 0}, {true, 0}}));
  // The demography calculates itself while module 13 runs; the mark is gone afterwards.
  EXPECT_EQ(gRunningWhenAsked, (std::vector<bool>{true, true}));
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModHIVVaccine));
  for (int p = 1; p <= 2; ++p) {
    EXPECT_TRUE(GetHVProjectionValid(p));
    EXPECT_EQ(Stub().eppAdj[p], 0);
    for (int y = 1; y <= 20; ++y)
      EXPECT_DOUBLE_EQ(Stub().incidence[p][y], static_cast<double>(GetHVIncidence(p, y)) * 100) << y;
  }
  EXPECT_GT(Stub().incidence[1][10], 0);
  // An incidence of 0.0123 becomes the demography's input 1.23 %.
  EXPECT_TRUE(Near(static_cast<double>(0.0123f) * 100, 1.23, 1e-6));
  EXPECT_EQ(status_.texts.front(), "Idle");
  EXPECT_EQ(status_.texts[1], T(815));
  EXPECT_EQ(status_.texts.back(), "Idle");
  EXPECT_EQ(status_.busyChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(status_.progress.back(), 0);
}

TEST_F(HVCalcTest, OneProjectionIsCalculatedAlone) {
  Open(3);
  Stub().valid = false;
  EXPECT_TRUE(HVCalcDriver(false, 3));
  EXPECT_EQ(Stub().calcCalls, (std::vector<std::pair<bool, uint8_t>>{{true, 3}, {true, 3}}));
  EXPECT_FALSE(GetHVProjectionValid(1));
  EXPECT_TRUE(GetHVProjectionValid(3));
  EXPECT_EQ(Stub().eppAdj[1], -1);
  EXPECT_EQ(Stub().eppAdj[3], 0);
}

TEST_F(HVCalcTest, AFailedStepKeepsTheIncidenceFromTheDemography) {
  Open(2);
  SetHVBehavior(1, 3, 2, 0);  // a zero duration fails projection 1's model run
  SetHVProjectionValid(1, true);
  presenter_->Expect(GBCalcFailureText(GB_ModHIVVaccine, T(955)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(HVCalcDriver(true, 0));
  EXPECT_FALSE(GetHVProjectionValid(1));
  EXPECT_TRUE(GetHVProjectionValid(2));  // the others are still calculated
  EXPECT_EQ(Stub().calcCalls.size(), 1u);
  EXPECT_EQ(Stub().incidence[2][10], 0);
  EXPECT_EQ(Stub().eppAdj[2], -1);
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModHIVVaccine));
}

// A model without partners, sex acts or injecting force of infection finds no infection: its incidence of 0
// is not handed to the demography, whose own HIV inputs (and prevalence-adjustment flag) stay, and with no
// model handing anything over the demography is not calculated again.
TEST_F(HVCalcTest, AModelWithoutContactInputsHandsNothingBack) {
  const struct {
    bool contacts[3];
    size_t calculations;
  } cases[] = {{{true, false, true}, 2}, {{false, false, false}, 1}};
  for (const auto& c : cases) {
    ResetStub();
    Open(3);
    for (int p = 1; p <= 3; ++p) {
      Stub().incidence[p][10] = 1.5;  // the demography's own epidemic
      if (c.contacts[p - 1]) continue;
      THVData& d = HVData(p);
      d.NumPart.Fill(0);
      d.SexActs.Fill(0);
      d.ForceInf.Fill(0);
    }
    EXPECT_TRUE(HVCalcDriver(true, 0));
    EXPECT_EQ(Stub().calcCalls.size(), c.calculations);
    for (int p = 1; p <= 3; ++p) {
      SCOPED_TRACE(p);
      EXPECT_TRUE(GetHVProjectionValid(p));
      if (c.contacts[p - 1]) {
        EXPECT_EQ(Stub().eppAdj[p], 0);
        EXPECT_DOUBLE_EQ(Stub().incidence[p][10], static_cast<double>(GetHVIncidence(p, 10)) * 100);
      } else {
        EXPECT_EQ(GetHVTotalNewInfection(p, 10), 0);
        EXPECT_EQ(Stub().eppAdj[p], -1);
        EXPECT_EQ(Stub().incidence[p][10], 1.5);
      }
    }
    FreeAllHVData();
  }
}

TEST_F(HVCalcTest, AFailedDemographyEndsTheDriver) {
  Open(1);
  Stub().calcResult = false;
  status_.texts.clear();
  EXPECT_FALSE(HVCalcDriver(true, 0));
  EXPECT_EQ(Stub().calcCalls.size(), 1u);
  EXPECT_FALSE(GetHVProjectionValid(1));
  EXPECT_TRUE(status_.texts.empty());
}

class HVImpactTest : public HVCalcTest {
protected:
  void SetUp() override {
    HVCalcTest::SetUp();
    Open(1, 10);
    THVData& d = HVData(1);
    d.OstrelCurYearIdx = 4;
    for (int y = 1; y <= 10; ++y) {
      d.CondomPercent(6, y) = 0.3f;
      d.NumPart(6, y) = 3;
    }
  }
  HV_TInterventionWork work_;
};

TEST_F(HVImpactTest, ConstantCoverageLeavesTheInputsAsAtTheBaseYear) {
  THVData& d = HVData(1);
  for (int i = 1; i <= 19; ++i)
    for (int y = 1; y <= 10; ++y) d.IntCoverage(i, y) = 40;
  d.NumMSMRiskGroups = 1;
  for (int y = 5; y <= 10; ++y) {  // values after the base year that the impacts replace
    d.CondomPercent(2, y) = 0.9f;
    d.NumPart(13, y) = 99;
    d.AgeFirstSex(2, y) = 25;
    d.PerIDUsharing[y] = 1;
  }
  ApplyHVInterventionImpacts(1, work_);
  for (int y = 5; y <= 10; ++y) {
    for (int row : {2, 3, 4, 6, 7, 8, 9})
      EXPECT_FLOAT_EQ(d.CondomPercent(row, y), d.CondomPercent(row, 4)) << row;
    for (int k : {2, 3, 4, 6, 7, 8, 9, 11, 12, 13}) EXPECT_FLOAT_EQ(d.NumPart(k, y), d.NumPart(k, 4)) << k;
    EXPECT_FLOAT_EQ(d.AgeFirstSex(2, y), 18);
    EXPECT_FLOAT_EQ(d.PerIDUsharing[y], d.PerIDUsharing[4]);
  }
  EXPECT_FLOAT_EQ(work_.HVCoverageChange(3, 4), 0.4f);
}

TEST_F(HVImpactTest, CoverageChangesActThroughTheImpactMatrix) {
  THVData& d = HVData(1);
  // Interventions 1 and 10 rise by 50 points after the base year; 5 (school) by 20 points.
  for (int y = 5; y <= 10; ++y) {
    d.IntCoverage(1, y) = 50;
    d.IntCoverage(10, y) = 50;
    d.IntCoverage(5, y) = 20;
  }
  d.SecondarySchoolEnrollRate = 60;
  ApplyHVInterventionImpacts(1, work_);
  // The stand-in spreads single ages evenly over their group: ages 15-19 are group 4, 15-49 groups 4..10.
  double adults = 0;
  for (int g = 4; g <= 10; ++g) adults += Stub().pop[1][7][0][g];
  const double youth = Stub().pop[1][7][0][4] / adults;
  const double change5 = 0.2 * 0.6 * youth;
  EXPECT_TRUE(Near(work_.HVCoverageChange(5, 7), change5, 1e-6));
  EXPECT_TRUE(Near(work_.HVCoverageChange(1, 7), 0.5, 1e-6));
  // Group 2's condom use from column 3 (intervention 1 alone), group 6's from intervention 10's column 1.
  EXPECT_TRUE(Near(d.CondomPercent(2, 7), 1 - (1 - d.CondomPercent(2, 4)) * (1 - 2.5 * 0.5 / 100), 1e-6));
  EXPECT_TRUE(Near(d.CondomPercent(6, 7), 1 - 0.7 * (1 - 36.3 * 0.5 / 100), 1e-6));
  // Group 4's from column 1: interventions 10 and 5 (0 in column 1) together.
  EXPECT_TRUE(Near(d.CondomPercent(4, 7), 1 - (1 - d.CondomPercent(4, 4)) * (1 - 36.3 * 0.5 / 100), 1e-6));
  // Group 3's from column 2: interventions 1 and 5.
  EXPECT_TRUE(Near(d.CondomPercent(3, 7),
                   1 - (1 - d.CondomPercent(3, 4)) * (1 - 10.0 * 0.5 / 100) * (1 - 15.7 * change5 / 100),
                   1e-5));
  // Partners of group 6 from intervention 10's column 7; groups 2 and 11 from column 9 (all zero).
  EXPECT_TRUE(Near(d.NumPart(6, 7), 3 * (1 - 10.1 * 0.5 / 100), 1e-6));
  EXPECT_FLOAT_EQ(d.NumPart(11, 7), d.NumPart(11, 4));
  EXPECT_TRUE(Near(d.NumPart(3, 7), d.NumPart(3, 4) * (1 - 18.3 * change5 / 100), 1e-6));
  // Age at first sex: intervention 1 takes no part; intervention 5 counts for the young alone.
  EXPECT_TRUE(Near(d.AgeFirstSex(1, 7), 18 + 0.075 * change5 / youth, 1e-6));
  // Without four groups of men who have sex with men their condom use is not touched.
  EXPECT_FLOAT_EQ(d.CondomPercent(7, 7), 0.1f + 0.02f * 7);
  EXPECT_FLOAT_EQ(d.CondomPercent(8, 7), 0.1f + 0.02f * 8);
}

TEST_F(HVImpactTest, AnImpactOnlyOfInterventionOneLeavesTheAgeAtFirstSex) {
  THVData& d = HVData(1);
  for (int i = 1; i <= 19; ++i)
    for (int j = 1; j <= 17; ++j) d.ImpactMatrix(i, j) = i == 1 && j == 13 ? -5 : 0;
  for (int y = 5; y <= 10; ++y) d.IntCoverage(1, y) = 80;
  ApplyHVInterventionImpacts(1, work_);
  for (int y = 5; y <= 10; ++y) EXPECT_EQ(d.AgeFirstSex(1, y), 18);
}

TEST_F(HVImpactTest, CostsOfTheInterventions) {
  THVData& d = HVData(1);
  for (int y = 1; y <= 10; ++y) {
    for (int i = 1; i <= 19; ++i) {
      d.IntCoverage(i, y) = 10.0f * (y >= 6 ? 2 : 1);
      d.intervUnitCosts(i, y) = 3;
    }
    d.Populations(0, y) = 2.0e6f;
    d.Populations(1, y) = 1.0e6f;
    d.Adults(2, 4, 0, 0, y) = 500;
    d.Adults(1, 6, 0, 0, y) = 700;
    d.Adults(1, 5, 0, 0, y) = 40;
    d.Adults(2, 5, 0, 0, y) = 60;
  }
  d.intervUCOutput(1, 3) = 77;  // before the base year: kept
  d.bloodTransfPerThous = 4;
  d.treatSTICasesPerYr = 900;
  d.medInjectPerPersPerYr = 2;
  d.numHospitalBeds = 300;
  d.SecondarySchoolEnrollRate = 50;
  d.PercAdultsFormalSectorEmp = 25;
  CalcHVInterventionCosts(1, work_);
  auto cost = [&](int i, int y) { return static_cast<double>(d.intervUCOutput(i, y)); };
  const double young = (Stub().pop[1][4][0][3] + Stub().pop[1][4][0][4]) / 5 * 3;  // ages 12..17
  EXPECT_EQ(cost(1, 3), 77);
  EXPECT_TRUE(Near(cost(1, 4), 10 * 2.0e6 / 100 * 3, 1e-6));
  EXPECT_EQ(cost(5, 4), 0);  // no students per teacher given
  EXPECT_TRUE(Near(cost(6, 4), 0.5 * young * 10 / 100 * 3, 1e-5));
  EXPECT_TRUE(Near(cost(7, 4), 2.0e6 * 0.25 * 0.1 * 3, 1e-6));
  // Circumcision: nothing newly covered in the base year, then the rise to 20 % in year 6.
  const double boys15 = Stub().pop[1][4][0][4] / 5;
  EXPECT_TRUE(Near(cost(8, 4), 10 * boys15 / 100 * 3, 1e-5));
  EXPECT_TRUE(Near(cost(8, 6), (10 * 1.0e6 / 100 + 20 * boys15 / 100) * 3, 1e-5));
  EXPECT_TRUE(Near(cost(9, 4), 500 * 0.1 * 3, 1e-6));
  EXPECT_TRUE(Near(cost(10, 4), 700 * 0.1 * 3, 1e-6));
  EXPECT_EQ(cost(11, 4), 0);
  EXPECT_TRUE(Near(cost(13, 4), 100 * 0.1 * 3, 1e-6));
  EXPECT_TRUE(Near(cost(15, 4), 900 * 0.1 * 3, 1e-6));
  EXPECT_TRUE(Near(cost(16, 4), 2.0e6 / 1000 * 4 * 0.1 * 3, 1e-6));
  EXPECT_TRUE(Near(cost(17, 4), (2.0e6 / 1e6 + 50) * 0.1 * 3, 1e-6));
  EXPECT_TRUE(Near(cost(18, 4), 2 * 2.0e6 * 0.1 * 3, 1e-6));
  EXPECT_TRUE(Near(cost(19, 4), 300 * 0.1 * 3, 1e-6));
  EXPECT_FLOAT_EQ(work_.HVInterventionCost(19, 4), d.intervUCOutput(19, 4));

  // With students per teacher and a training frequency, the school programme costs.
  d.secStudentsPerTeacher = 30;
  d.teacherTrainFreq = 2;
  CalcHVInterventionCosts(1, work_);
  EXPECT_TRUE(Near(cost(5, 4), 50 * young / 100 / 30 / 2 * 0.1 * 3, 1e-5));
  d.teacherTrainFreq = 0;
  CalcHVInterventionCosts(1, work_);
  EXPECT_EQ(cost(5, 4), 0);
}

// A new projection given only a few behaviour inputs: the shares of the risk groups, one duration and one
// group's partners and acts; everything else keeps its default or zero. It calculates; left without a share
// of adults not yet sexually active, a sex has nobody to recruit from and the run is refused with that input
// named.
TEST_F(HVCalcTest, ANewProjectionWithFewBehaviourInputs) {
  for (int emptySex : {0, 1, 2}) {
    SCOPED_TRACE(emptySex);
    StubCalc() = stubCalc_;
    Stub().Fill(1);
    ASSERT_TRUE(CreateHVData(1, 2000, 2030, ""));
    THVData& d = HVData(1);
    d.OstrelCurYearIdx = 11;
    const float shares[] = {0, 30, 40, 15, 8, 2, 5, 2, 1, 1, 1};
    for (int r = 1; r <= 10; ++r) d.Behavior(r, 1) = shares[r];
    for (int r = 1; r <= 5; ++r) d.Behavior(11 + r, 1) = r == 5 ? 1 : shares[r] + 3;
    if (emptySex != 0) d.Behavior(emptySex == 1 ? 1 : 12, 1) = 0;
    d.Behavior(3, 2) = 12.7f;
    for (int y = 1; y <= 31; ++y) {
      d.NumPart(3, y) = 1.5f;
      d.SexActs(3, y) = 60;
    }
    if (emptySex == 0) {
      EXPECT_TRUE(HVCalcDriver(true, 1));
      EXPECT_TRUE(GetHVProjectionValid(1));
      EXPECT_GT(d.TotalNewInfection[20], 0);
      continue;
    }
    const std::string text = T(4861) + " " + T(emptySex == 1 ? 827 : 834) + ".";
    presenter_->Expect(GBCalcFailureText(GB_ModHIVVaccine, text), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(HVCalcDriver(true, 1));
    EXPECT_FALSE(GetHVProjectionValid(1));
    EXPECT_EQ(d.Populations(0, 2), 0);  // nothing was calculated
  }
}

}  // namespace
}  // namespace hvtest
