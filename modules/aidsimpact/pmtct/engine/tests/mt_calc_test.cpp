// The PMTCT calculation on a calculated demography: the cascade's results, the driver and the values the
// displays read.

#include <algorithm>
#include <memory>

#include "framework/calc_log.h"
#include "modules/aidsimpact/engine/tests/zr_engine_fixture.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "testsupport/test_env.h"

namespace zrtest {
namespace {

class MTCalcTest : public ZREngineTest {
protected:
  void SetUp() override {
    ZREngineTest::SetUp();
    InitMTDataSlots();
    InitMTDefinitions();
  }
  void TearDown() override {
    FreeAllMTData();
    ZREngineTest::TearDown();
  }

  // A calculated demography over 2000..2010 in which a tenth of the women 15-49 are HIV-positive, with
  // PMTCT data.
  void Open(int p) {
    SetGBFirstYear(2000);  // the shared years
    SetGBFinalYear(2010);
    MakeCalculated(p, 2000, 2010);
    for (int y = 1; y <= 11; ++y)
      for (int g = 4; g <= 10; ++g) SetQMHIV(p, y, 2, g, 0.1 * GetQMPop(p, y, 0, 2, g));
    CreateMTData(p, 2000, 2010, "");
  }
  static void SetInput(int p, int variable, float value) {
    for (int y = 1; y <= 11; ++y) SetMTSTDInputVar(p, y, variable, value);
  }
  // A programme that reaches women: coverage of the area, antenatal care, counselling, testing, return,
  // post-test counselling, acceptance and caesareans, feeding choices and every cost.
  static void Programme(int p, float tested) {
    const std::pair<int, float> inputs[] = {
        {27, 100},  {28, 95}, {1, 80},    {2, 90},    {3, tested}, {7, 90},  {8, 85},  {9, 90},
        {10, 95},   {11, 20}, {12, 30},   {13, 10},   {29, 10},    {30, 40}, {31, 30}, {32, 2},
        {33, 500},  {15, 3},  {16, 2},    {17, 1.5f}, {18, 6},     {19, 8},  {20, 2},  {21, 150},
        {22, 0.8f}, {23, 6},  {24, 0.5f}, {25, 900},  {26, 400}};
    for (const auto& [v, value] : inputs) SetInput(p, v, value);
  }
  double Result(int p, int y, int k) { return GetMTCalcVar(p, y, k); }
};

TEST_F(MTCalcTest, ANewProjectionGivesNoResults) {
  Open(1);
  ASSERT_TRUE(MTCalcProjection(1));
  EXPECT_TRUE(GetMTProjectionValid(1));
  for (int y = 1; y <= 11; ++y)
    for (int k = 1; k <= 27; ++k) EXPECT_EQ(Result(1, y, k), 0) << y << " " << k;
}

// Each way of treating nobody: the programme spares no infant, exactly (the ratios of cost per infant spared
// divided rounding residues of the two sums before), and no count is below 0. The net cost and the ratios to
// it (9, 10, 13) may be below 0: savings from counselling and testing can exceed the costs.
TEST_F(MTCalcTest, WithoutTreatedWomenTheProgrammeSparesNobodyAndNothingIsNegative) {
  const std::pair<int, float> nobodyTreated[] = {{1, 0}, {2, 0}, {3, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
  for (const auto& [variable, value] : nobodyTreated) {
    SCOPED_TRACE(variable);
    Open(1);
    Programme(1, 90);
    SetInput(1, variable, value);
    ASSERT_TRUE(MTCalcProjection(1));
    for (int y = 1; y <= 11; ++y) {
      const double infected = Result(1, y, 2) + Result(1, y, 19);  // infected infants without a programme
      ASSERT_GT(infected, 1);
      for (int k : {1, 2, 11, 12}) EXPECT_EQ(Result(1, y, k), 0) << y << " " << k;
      for (int k = 1; k <= 27; ++k)
        if (k < 9 || k > 13) {
          EXPECT_GE(Result(1, y, k), 0) << y << " " << k;
        }
    }
    FreeAllMTData();
  }
}

// A treatment that transmits more than none gives more infected infants than no programme: the infections
// (2) and the infections or deaths (1) averted are below 0, by the whole difference of the totals, and so are
// the averted deaths that rest on them (5, 7); the costs per infant spared stay 0.
TEST_F(MTCalcTest, ATreatmentWorseThanNoneShowsTheInfectionsItAdds) {
  Open(1);
  Programme(1, 90);
  TMTData& d = MTData(1);
  for (int del = 1; del <= 2; ++del)
    for (int c = 1; c <= 3; ++c)
      d.TransProb(d.TypeOfTreatment, del, c) = d.TransProb(MT_NumOptions, del, c) * 1.5f;
  ASSERT_TRUE(MTCalcProjection(1));
  for (int y = 1; y <= 11; ++y) {
    SCOPED_TRACE(y);
    const double withProgramme = Result(1, y, 19);
    EXPECT_LT(Result(1, y, 2), -1e-3 * withProgramme);
    EXPECT_LT(Result(1, y, 1), 0);
    EXPECT_LT(Result(1, y, 5), 0);
    EXPECT_EQ(Result(1, y, 11), 0);
    EXPECT_EQ(Result(1, y, 12), 0);
  }
  // Less bad: fewer infections added, still below 0.
  const double worse = Result(1, 6, 2);
  for (int del = 1; del <= 2; ++del)
    for (int c = 1; c <= 3; ++c)
      d.TransProb(d.TypeOfTreatment, del, c) = d.TransProb(MT_NumOptions, del, c) * 1.25f;
  ASSERT_TRUE(MTCalcProjection(1));
  EXPECT_GT(Result(1, 6, 2), worse);
  EXPECT_LT(Result(1, 6, 2), 0);
}

TEST_F(MTCalcTest, TheCostBreakdownAddsUpWhenEveryoneCounselledIsTested) {
  Open(1);
  Programme(1, 100);
  ASSERT_TRUE(MTCalcProjection(1));
  for (int y : {1, 6, 11}) {
    double parts = 0;
    for (int k = 20; k <= 26; ++k) parts += Result(1, y, k);
    EXPECT_GT(Result(1, y, 8), 0);
    EXPECT_TRUE(testsupport::Near(parts, Result(1, y, 8), 1e-6)) << y;
    EXPECT_GT(Result(1, y, 1), 0);  // infections or deaths averted
    EXPECT_GT(Result(1, y, 2), 0);  // infections averted
  }

  // Testing fewer than those counselled: the breakdown counts the HIV-negative test cost on all counselled
  // women, W4 - W8 instead of W7 - W8.
  Programme(1, 60);
  ASSERT_TRUE(MTCalcProjection(1));
  for (int y : {1, 11}) {
    double parts = 0;
    for (int k = 20; k <= 26; ++k) parts += Result(1, y, k);
    const double W4 = Result(1, y, 15) / (1 + 0.1);  // result 15 = W4 + prevF x W4
    const double W7 = 0.6 * W4;
    EXPECT_TRUE(testsupport::Near(parts - Result(1, y, 8), 1.5 * (W4 - W7), 1e-4)) << y;
  }
}

TEST_F(MTCalcTest, ATreatmentOptionOutsideOneToEightFailsTheCalculation) {
  Open(1);
  Programme(1, 100);
  SetMTTypeOfTreatment(1, 9);
  SetMTProjectionValid(1, true);
  presenter_->Expect(GBCalcFailureText(GB_ModPMTCT, T(1081)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(MTCalcProjection(1));
  EXPECT_FALSE(GetMTProjectionValid(1));

  // An HIV prevalence of 1 among women divides by zero in the untreated groups.
  SetMTTypeOfTreatment(1, 2);
  for (int g = 4; g <= 10; ++g) SetQMHIV(1, 3, 2, g, GetQMPop(1, 3, 0, 2, g));
  presenter_->Expect(GBCalcFailureText(GB_ModPMTCT, T(1081)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(MTCalcProjection(1));
}

TEST_F(MTCalcTest, TheDriverCalculatesWhenAskedAndEveryProjection) {
  Open(1);
  Open(2);
  Programme(1, 100);
  Programme(2, 100);
  status_.SetText("Idle");
  EXPECT_TRUE(MTCalcDriver(false));
  EXPECT_TRUE(GetMTProjectionValid(1));
  EXPECT_TRUE(GetMTProjectionValid(2));
  EXPECT_EQ(status_.texts.back(), "Idle");
  EXPECT_NE(std::find(status_.texts.begin(), status_.texts.end(), T(960)), status_.texts.end());
  EXPECT_FALSE(GetGBModuleCalcSet().Contains(GB_ModPMTCT));

  // Everything valid: nothing happens, no question.
  SetGBReproject(true);
  status_.texts.clear();
  EXPECT_TRUE(MTCalcDriver(false));
  EXPECT_TRUE(status_.texts.empty());

  // Declined: nothing recalculated.
  SetMTProjectionValid(1, false);
  presenter_->Expect(T(1489), GB_ButtonSecond, false, T(1508));
  EXPECT_TRUE(MTCalcDriver(false));
  EXPECT_FALSE(GetMTProjectionValid(1));

  // A batch calculates without asking.
  SetGBHalvSchedActive(true);
  EXPECT_TRUE(MTCalcDriver(false));
  EXPECT_TRUE(GetMTProjectionValid(1));
  SetGBHalvSchedActive(false);
  SetGBReproject(false);

  // A failing projection fails the driver; the other one is still calculated.
  SetMTTypeOfTreatment(1, 0);
  SetMTProjectionValid(2, false);
  presenter_->Expect(GBCalcFailureText(GB_ModPMTCT, T(1081)), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(MTCalcDriver(true));
  EXPECT_FALSE(GetMTProjectionValid(1));
  EXPECT_TRUE(GetMTProjectionValid(2));
}

TEST_F(MTCalcTest, DisplayValuesAreTheResultsOfTheShownYears) {
  Open(1);
  Programme(1, 100);
  ASSERT_TRUE(MTCalcProjection(1));
  SetMTCalcVar(1, 4, 27, 5);
  auto values = std::make_unique<ZR_TValues>();
  values->Fill(-1);
  GetMTIndicatorValues(10, 1, 1, *values, 3, 4);  // years 3..6 into 1..4
  for (int j = 1; j <= 4; ++j) EXPECT_EQ((*values)(1, j), Result(1, j + 2, 10)) << j;
  EXPECT_EQ((*values)(1, 5), -1);
  EXPECT_EQ((*values)(2, 1), -1);
  for (int id : {0, 28}) {
    GetMTIndicatorValues(id, 1, 1, *values, 1, 4);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ((*values)(1, j), 0);
  }
  GetMTIndicatorValues(27, 1, 1, *values, 1, 4);
  EXPECT_EQ((*values)(1, 4), 5);
}

TEST_F(MTCalcTest, AYearWithoutBirthsHasNoResults) {
  Open(1);
  Programme(1, 100);
  SetQMBirths(1, 5, 0, 0, 0);
  ASSERT_TRUE(MTCalcProjection(1));
  for (int k = 1; k <= 26; ++k) EXPECT_EQ(Result(1, 5, k), 0) << k;
  EXPECT_GT(Result(1, 6, 8), 0);
}

}  // namespace
}  // namespace zrtest
