// The values of the display indicators and the risk-group series.

#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/hivvaccine/data/tests/hv_test_fixture.h"
#include "platform/core/errors.h"

namespace hvtest {
namespace {

class HVDisplayValuesTest : public HVTest {
protected:
  void SetUp() override {
    HVTest::SetUp();
    ASSERT_TRUE(CreateHVData(1, 2000, 2010, ""));
    ASSERT_TRUE(CreateHVData(2, 2000, 2010, ""));
    // Values that tell where they came from: group k, state v, sex s in year y.
    for (int p = 1; p <= 2; ++p) {
      THVData& d = HVData(p);
      for (int y = 1; y <= 11; ++y) {
        for (int s = 1; s <= 2; ++s) {
          for (int k = 1; k <= 10; ++k) {
            d.CalcPrevalence(s, k, y) = 0.01f * k * s;
            d.NewVaccinations(s, k, y) = 10.0f * k + s;
            for (int v = 1; v <= 4; ++v) {
              d.NewInfections(s, k, v, y) = 100.0f * k + v;
              d.AIDSDeaths(s, k, v, y) = 1000.0f * k + v;
              for (int h = 1; h <= 4; ++h) d.Adults(s, k, h, v, y) = 1.0f * h;
            }
            d.Adults(s, k, 0, 0, y) = 100.0f * s;  // the group's adults
            for (int h = 2; h <= 4; ++h) d.AdultsHIV(s, k, h, y) = 1.0f * k;
          }
          d.PercentPop(s, y) = s == 1 ? 0.4f : 0.6f;
          d.TotalAdultsHIV(s, y) = 50.0f * s;
          d.Populations(s, y) = 1000.0f * s;
          d.Adults(s, 0, 0, 0, y) = 1000.0f * s;  // the year's adults
          d.TotalVaccinated(s, y) = 7.0f * s;
        }
        d.Populations(0, y) = 3000;
        d.Incidence[y] = 0.0123f;
        d.ARTReceive[y] = 50;
      }
    }
  }
  HV_TValueMatrix Values(int id, int sex, GB_TByteSet sel, int p = 1, int y = 3) {
    HV_TValueMatrix m;
    m.Fill(-1);
    GetHVIndicatorValues(id, p, p, sex, sel, m, y, y);
    return m;
  }
  float Value(int id, int sex, GB_TByteSet sel) { return Values(id, sex, sel)(1, 3); }
};

TEST_F(HVDisplayValuesTest, ValuesByIndicator) {
  // The highest selected group: its adults living with HIV (3 x 5) among its adults (100) of the year.
  EXPECT_FLOAT_EQ(Value(8, 1, {3, 5}), 15.0f);
  // Both sexes: both sexes' adults living with HIV in the group among both sexes' adults in it.
  EXPECT_FLOAT_EQ(Value(8, 0, {3}), (3.0f * 3 + 3 * 3) / (100 + 200) * 100);
  EXPECT_FLOAT_EQ(Value(9, 2, {3, 5}), 4 * 300 + 10 + 4 * 500 + 10);  // summed
  EXPECT_FLOAT_EQ(Value(9, 0, {3}), 2 * (4 * 300 + 10));
  EXPECT_FLOAT_EQ(Value(10, 1, {1}), 0);  // group 1 never counts
  EXPECT_FLOAT_EQ(Value(10, 1, {1, 2}), 4 * 2000 + 10);
  EXPECT_FLOAT_EQ(Value(11, 1, {2, 99}), 4 * (1 + 2 + 3 + 4));  // members beyond 10 ignored
  EXPECT_FLOAT_EQ(Value(12, 1, {4}), 3 * 4);
  EXPECT_FLOAT_EQ(Value(4, 1, {}), 10 * 55 + 10);  // every group
  EXPECT_FLOAT_EQ(Value(30, 1, {2}), 21);
  EXPECT_FLOAT_EQ(Value(2, 1, {}), 150);  // both sexes always
  EXPECT_FLOAT_EQ(Value(5, 2, {}), 21);
  EXPECT_FLOAT_EQ(Value(6, 0, {}), 1.23f);
  EXPECT_FLOAT_EQ(Value(7, 2, {}), 50 * 2 / 2000.0f * 100);
  EXPECT_FLOAT_EQ(Value(7, 0, {}), 150 / 3000.0f * 100);
  // The prevalence of a year is of the year's adults (the totals of its groups), not of the model's count at
  // the start of the year.
  HVData(1).Populations(2, 3) = 1;
  EXPECT_FLOAT_EQ(Value(7, 2, {}), 50 * 2 / 2000.0f * 100);
  EXPECT_FLOAT_EQ(Value(31, 1, {}), 10 * 4 * (4 + 4) * 0.5f);  // symptomatic on treatment
  for (int id : {13, 22, 23, 28, 29, 14}) EXPECT_EQ(Value(id, 0, {1, 2}), 0) << id;
}

// A group of one sex shows that sex's prevalence for both sexes, in the table as in the chart per group; all
// adults show the prevalence of the page of all adults (7) of the same year.
TEST_F(HVDisplayValuesTest, AGroupOfOneSexShowsItsOwnPrevalenceForBothSexes) {
  THVData& d = HVData(1);
  d.Adults(2, 7, 0, 0, 3) = 0;
  for (int h = 2; h <= 4; ++h) d.AdultsHIV(2, 7, h, 3) = 0;
  EXPECT_FLOAT_EQ(Value(8, 0, {7}), 21.0f);
  CalcHVAllRiskOutput(25, 1, 0, {7}, 3, 3);
  EXPECT_FLOAT_EQ(d.AllRiskOutput(0, 3), 21.0f);
  for (int sex = 0; sex <= 2; ++sex)
    EXPECT_FLOAT_EQ(static_cast<float>(HVGroupPrevalencePercent(d, sex, 0, 3)), Value(7, sex, {})) << sex;
  // A group without adults: 0.
  d.Adults(1, 7, 0, 0, 3) = 0;
  EXPECT_EQ(Value(8, 0, {7}), 0);
}

TEST_F(HVDisplayValuesTest, PrevalenceOfAYearWithoutAdultsIsZero) {
  HVData(1).Adults(2, 0, 0, 0, 3) = 0;
  HVData(1).Adults(1, 0, 0, 0, 3) = 0;
  EXPECT_EQ(Value(7, 2, {}), 0);
  EXPECT_EQ(Value(7, 0, {}), 0);
}

TEST_F(HVDisplayValuesTest, OnlyTheAskedCellsChange) {
  HV_TValueMatrix m;
  m.Fill(-1);
  GetHVIndicatorValues(1, 2, 1, 0, {}, m, 1, 11);  // first projection after the last
  GetHVIndicatorValues(1, 1, 2, 0, {}, m, 5, 4);   // first year after the last
  for (int p = 1; p <= 10; ++p)
    for (int y = 1; y <= 101; ++y) ASSERT_EQ(m(p, y), -1);
  GetHVIndicatorValues(13, 1, 2, 0, {}, m, 2, 3);
  EXPECT_EQ(m(1, 2), 0);
  EXPECT_EQ(m(2, 3), 0);
  EXPECT_EQ(m(1, 4), -1);
  EXPECT_EQ(m(3, 2), -1);
  EXPECT_THROW(GetHVIndicatorValues(1, 1, 1, 0, {}, m, 1, 102), plat::ERangeError);
  EXPECT_THROW(GetHVIndicatorValues(9, 1, 1, 3, {1}, m, 1, 1), plat::ERangeError);
}

TEST_F(HVDisplayValuesTest, RiskGroupSeriesFollowTheSelectedGroups) {
  CalcHVAllRiskOutput(24, 1, 1, {2, 7}, 1, 11);
  const THVData& d = HVData(1);
  for (int y = 1; y <= 11; ++y) {
    EXPECT_FLOAT_EQ(d.AllRiskOutput(0, y), 4 * 200 + 10);
    EXPECT_FLOAT_EQ(d.AllRiskOutput(1, y), 4 * 700 + 10);
    EXPECT_EQ(d.AllRiskOutput(2, y), 0);
  }
  EXPECT_FLOAT_EQ(d.MaxAllRisk, 4 * 700 + 10);

  CalcHVAllRiskOutput(27, 1, 2, {1}, 1, 11);  // group 1 never dies of AIDS
  EXPECT_EQ(d.AllRiskOutput(0, 1), 0);
  EXPECT_EQ(d.MaxAllRisk, 0);
  CalcHVAllRiskOutput(23, 1, 0, {}, 1, 11);
  EXPECT_EQ(d.MaxAllRisk, 0);

  for (int y = 1; y <= 11; ++y) HVData(1).NewVaccinations(1, 3, y) = -5;
  CalcHVAllRiskOutput(29, 1, 1, {3}, 1, 11);
  EXPECT_EQ(d.AllRiskOutput(0, 4), -5);
  EXPECT_EQ(d.MaxAllRisk, 0);  // all negative
}

TEST_F(HVDisplayValuesTest, CostsComeFromTheAIDSImpactModuleWhenItIsThere) {
  EXPECT_EQ(HVZRARTLabCost(1, 3, 0), 0);
  HV_TAIDSImpactCosts costs;
  costs.ARTLabCost = [](int p, int y, int s) { return 100.0 * p + y + s / 10.0; };
  SetHVAIDSImpactCosts(costs);
  EXPECT_DOUBLE_EQ(HVZRARTLabCost(2, 3, 1), 203.1);
  EXPECT_EQ(HVZRTBProphylaxisCost(2, 3, 1), 0);
  SetHVAIDSImpactCosts({});
}

}  // namespace
}  // namespace hvtest
