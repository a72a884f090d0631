// Costs of caring for adults with HIV and the display values by indicator id.

#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/aidsimpact/engine/tests/zr_engine_fixture.h"
#include "testsupport/test_env.h"

namespace zrtest {
namespace {

class ZRCostsTest : public ZREngineTest {
protected:
  // Treatment results set by hand in the age group 20-24 (years 1 and 2):
  //             need first line   on second line   newly in need   AIDS deaths
  //   men             100              10               20              4
  //   women            60               5               10              2
  // Half of those in need on first-line treatment in year 1, a quarter in year 2; second line by number.
  void SetUp() override {
    ZREngineTest::SetUp();
    ASSERT_TRUE(CreateQMData(1));
    SetQMYears(1, 2000, 2010, "");
    for (int y = 1; y <= 2; ++y) {
      const double need[3] = {160, 100, 60}, onSL[3] = {15, 10, 5}, fresh[3] = {30, 20, 10},
                   deaths[3] = {6, 4, 2};
      for (int s = 0; s <= 2; ++s) {
        SetQMNeedFL(1, y, s, 5, need[s]);
        SetQMOnSL(1, y, s, 5, onSL[s]);
        SetQMNewlyNeedFL(1, y, s, 5, fresh[s]);
        SetQMAIDSDeaths(1, y, 5, s, deaths[s]);
      }
      SetQMHAART(1, y, y == 1 ? 50 : 25);
      SetQMHAARTPerNum(1, y, 1);
      SetQMHAART2ndlinePerNum(1, y, 1);
    }
    CreateZRData(1, 2000, 2010, "");
    for (int y = 1; y <= 2; ++y) {
      SetZRFirstLineARTDrugs(1, y, 300);
      SetZRSecondLineARTDrugs(1, y, 1200);
      SetZRAdditARTDrugCostsTBmale(1, y, 40);
      SetZRAdditARTDrugCostsTBfemale(1, y, 20);
      SetZRLabCostsARTTr(1, y, 50);
      SetZRDrugLabCostsTrInf(1, y, 70);
      SetZRCotrimProphylaxis(1, y, 10);
      SetZRTBProphylaxis(1, y, 5);
      SetZRNutritionSuppSixMo(1, y, 100);
      SetZRCostPerInpatientDay(1, y, 20);
      SetZRCostPerOutpatientDay(1, y, 4);
      SetZRARTinpatientDays(1, y, 2);
      SetZRARToutpatientDays(1, y, 6);
      SetZROItreatmentInpatientDays(1, y, 5);
      SetZROItreatmentOutpatientDays(1, y, 3);
      SetZRTBcases(1, y, 35);
    }
  }

  double Value(int id, int y, int sex = 0) {
    auto values = std::make_unique<ZR_TValues>();
    GetZRIndicatorValues(id, 1, 1, sex, *values, 1, 2);
    return (*values)(1, y);
  }
};

TEST_F(ZRCostsTest, TreatmentCountsFollowTheDemographyResults) {
  EXPECT_DOUBLE_EQ(ZRAdultsOnFirstLineART(1, 1, 0), 80);
  EXPECT_DOUBLE_EQ(ZRAdultsOnFirstLineART(1, 1, 2), 30);
  EXPECT_DOUBLE_EQ(ZRAdultsOnSecondLineART(1, 1, 0), 15);
  EXPECT_DOUBLE_EQ(ZRAdultsNeedingART(1, 1, 0), 175);
  EXPECT_DOUBLE_EQ(ZRAdultsNewlyNeedingART(1, 1, 1), 20);
  EXPECT_DOUBLE_EQ(ZRAdultAIDSDeaths(1, 1, 2), 2);
}

TEST_F(ZRCostsTest, EachCostByItsRule) {
  struct Case {
    int id, year;
    double expected;
  };
  const double oiTreated = 30 * (1 - 0.5 * 95 / 175) + 6;
  const Case cases[] = {
      {143, 1, 80 * 300.0},
      {144, 1, 15 * 1200.0},
      {145, 1, 35.0 / 175 * 30 * 80},  // year 1: everyone on first line counts as new
      {145, 2, 0},                     // fewer on first line than the year before: nobody new, no cost
      {146, 1, 95 * 50.0},
      {147, 1, oiTreated * 70},
      {148, 1, (175 - 95) * 10.0},
      {149, 1, (175 - 95) * 5.0},
      {150, 1, 95 * 100.0},
      {150, 2, 0},  // fewer patients than the year before: nobody new, no cost
      {151, 1, 80 * (20 * 2 + 4 * 6.0)},
      {152, 1, 15 * (20 * 2 + 4 * 6.0)},
      {153, 1, oiTreated * (20 * 5 + 4 * 3.0)},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(testsupport::Near(Value(c.id, c.year), c.expected)) << c.id << " " << c.year;
}

TEST_F(ZRCostsTest, TheTotalIsTheSumOfTheElevenCostsOfBothSexes) {
  for (int y = 1; y <= 2; ++y) {
    double sum = 0;
    for (int id = 143; id <= 153; ++id) sum += Value(id, y);
    EXPECT_TRUE(testsupport::Near(Value(154, y), sum, 1e-6)) << y;
    // The costs do not follow the sex asked for.
    EXPECT_EQ(Value(154, y, 1), Value(154, y, 0));
    EXPECT_EQ(Value(143, y, 2), Value(143, y, 0));
  }
  EXPECT_LT(Value(154, 2), Value(154, 1));
}

TEST_F(ZRCostsTest, ProphylaxisCostsAreNeverNegativeAndNoNeedGivesNoCost) {
  SetQMHAART(1, 1, 100);  // more on treatment than in need
  EXPECT_EQ(CalcZRCotrimProphylaxisCost(1, 1, 0), 0);
  EXPECT_EQ(CalcZRTBProphylaxisCost(1, 1, 0), 0);
  for (int s = 0; s <= 2; ++s) {
    SetQMNeedFL(1, 1, s, 5, 0);
    SetQMOnSL(1, 1, s, 5, 0);
  }
  EXPECT_EQ(CalcZRAdditARTDrugCostTB(1, 1, 0), 0);
  EXPECT_EQ(CalcZROIDrugLabCost(1, 1, 0), 0);
  EXPECT_EQ(CalcZROITreatmentCareCost(1, 1, 0), 0);
  // Nobody of one sex in need while the other sex is: no cost for that sex, no division by zero.
  SetQMNeedFL(1, 2, 2, 5, 0);
  SetQMOnSL(1, 2, 2, 5, 0);
  EXPECT_EQ(CalcZRAdditARTDrugCostTB(1, 2, 2), 0);
  EXPECT_FALSE(plat::FpFaultRaised());
}

TEST_F(ZRCostsTest, ValuesByIdReadTheResults) {
  SetZRChildMalariaDeaths(1, 2, 7);
  SetZRYoungAdultDeaths(1, 1, 2, 11);
  SetZRTotalOrphans(1, 1, 2, 2, 3);
  SetZRAllAIDSOrph(1, 2, 6, 4);
  SetZRTotalNewOrphans(1, 3, 3, 2, 5);
  SetZRAllAIDSNewOrph(1, 2, 4, 6);
  EXPECT_EQ(Value(108, 2), 7);
  EXPECT_EQ(Value(111, 2, 1), 11);  // the only id that follows the sex
  EXPECT_EQ(Value(111, 2, 0), 0);
  EXPECT_EQ(Value(114, 2), 3);
  EXPECT_EQ(Value(117, 2), 4);
  EXPECT_EQ(Value(134, 2), 5);
  EXPECT_EQ(Value(139, 2), 6);
  for (int id : {113, 126, 127, 155, 140, 100, 200}) EXPECT_EQ(Value(id, 2), 0) << id;
}

TEST_F(ZRCostsTest, OnlyTheAskedBlockIsWritten) {
  auto values = std::make_unique<ZR_TValues>();
  values->Fill(-1);
  GetZRIndicatorValues(143, 1, 1, 0, *values, 2, 1);  // first year after the last: nothing
  GetZRIndicatorValues(143, 2, 1, 0, *values, 1, 2);
  EXPECT_EQ((*values)(1, 1), -1);
  GetZRIndicatorValues(143, 1, 1, 0, *values, 2, 2);
  EXPECT_EQ((*values)(1, 1), -1);
  EXPECT_TRUE(testsupport::Near((*values)(1, 2), 40 * 300.0));
  EXPECT_EQ((*values)(2, 2), -1);
  EXPECT_THROW(GetZRIndicatorValues(143, 1, 1, 0, *values, 1, 256), plat::ERangeError);
  EXPECT_THROW(GetZRIndicatorValues(143, 1, 1, 0, *values, 1, 102), plat::ERangeError);
}

}  // namespace
}  // namespace zrtest
