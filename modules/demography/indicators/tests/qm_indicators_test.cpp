// The indicator routines on the hand-built projection of indicator_fixture.h; every expected number is
// worked out from the fixture's values in the comment beside it.

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/indicators/qm_indicators.h"
#include "modules/demography/indicators/tests/indicator_fixture.h"
#include "platform/core/errors.h"

namespace indtest {
namespace {

struct TCase {
  const char* what;
  std::function<double()> value;
  double expected;
};

void ExpectCases(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) EXPECT_TRUE(Near(c.value(), c.expected, 1e-9)) << c.what;
}

TEST_F(IndicatorTest, FertilityIndicators) {
  ExpectCases({
      {"TFR", [] { return QMIndTFR(1, 1); }, 3},
      {"GRR = 3 / 2.05", [] { return QMIndGRR(1, 1); }, 1.4634146341},
      // Sum over ages x = 15..49 of 3 x ASFR(group of x) / 500 x L(x) / 2.05, L(x) the product of the
      // women's ratios of ages 1..x+1.
      {"NRR", [] { return QMIndNRR(1, 1); }, 0.9096101788},
      // .10 x 17.5 + .20 x 22.5 + .25 x 27.5 + .20 x 32.5 + .15 x 37.5 + .07 x 42.5 + .03 x 47.5
      {"mean age of childbearing", [] { return QMIndMeanAgeChildbearing(1, 1); }, 29.65},
      // (100 + 90) children 0-4 / 700 women 15-49
      {"child-woman ratio", [] { return QMIndChildWomanRatio(1, 1); }, 0.2714285714},
  });
}

TEST_F(IndicatorTest, MortalityIndicatorsAddAIDSDeathsToTheDemographysRates) {
  ExpectCases({
      // (1050 x 60 + 1230 x 65) / 2280
      {"LE both sexes", [] { return QMIndLEBothSexes(1, 1); }, 62.6973684211},
      // 1000 x AIDS deaths 0-4 / births + CMR: 0.31 / 31 -> 10 + 70; 0.58 / 29 -> 20 + 60; 0.89 / 60 + 65
      {"CMR men", [] { return QMIndCMRWithAIDS(1, 1, 1); }, 80},
      {"CMR women", [] { return QMIndCMRWithAIDS(1, 1, 2); }, 80},
      {"CMR both", [] { return QMIndCMRWithAIDS(1, 1, 0); }, 79.8333333333},
      // 1000 x AIDS deaths at age 0 / births + IMR: 0.155 / 31 -> 5 + 50; 0.29 / 29 -> 10 + 40;
      // (0.155 + 0.29) / 60 -> 7.4166 + 45
      {"IMR men", [] { return QMIndIMRWithAIDS(1, 1, 1); }, 55},
      {"IMR women", [] { return QMIndIMRWithAIDS(1, 1, 2); }, 50},
      {"IMR both", [] { return QMIndIMRWithAIDS(1, 1, 0); }, 52.4166666667},
      // Year 3 has no girls born.
      {"CMR without births", [] { return QMIndCMRWithAIDS(1, 3, 2); }, 0},
      {"IMR without births", [] { return QMIndIMRWithAIDS(1, 3, 2); }, 0},
  });
}

TEST_F(IndicatorTest, ChildSurvivalRatesReplaceTheDemographysFromItsBaseYearOn) {
  ActivateChildSurvival(2);
  ExpectCases({
      {"IMR before the base year", [] { return QMIndIMRWithAIDS(1, 1, 1); }, 55},
      {"CMR before the base year", [] { return QMIndCMRWithAIDS(1, 1, 1); }, 80},
      // The AIDS part (5 and 10 per 1000) still comes from the demography; child survival's rates are 30
      // and 40.
      {"IMR from the base year", [] { return QMIndIMRWithAIDS(1, 2, 1); }, 35},
      {"CMR from the base year", [] { return QMIndCMRWithAIDS(1, 2, 1); }, 50},
      {"CMR both sexes after it", [] { return QMIndCMRWithAIDS(1, 3, 0); }, 0.89 / 31 * 1000 + 40},
  });
}

TEST_F(IndicatorTest, CrudeRatesOfASingleYearProjectionUseTheYearsOwnPopulation) {
  ExpectCases({
      {"CBR 60 / 2280", [] { return QMIndCBR(1, 1); }, 26.3157894737},
      {"CDR (10 + 8 + 2 + 3) / 2280", [] { return QMIndCDR(1, 1); }, 10.0877192982},
      {"net migration (5 + 7) / 2280", [] { return QMIndNetMigrRate(1, 1); }, 5.2631578947},
      {"natural increase", [] { return QMIndNaturalIncrease(1, 1); }, 1.6228070175},
      {"growth (60 - 23 + 12) / 22.8", [] { return QMIndGrowthRate(1, 1, 0); }, 2.1491228070},
      {"doubling time ln 2 / ln 1.0214912", [] { return QMIndDoublingTime(1, 1, 0); }, 32.5979080561},
      {"CBR year 2: 60 / 2508", [] { return QMIndCBR(1, 2); }, 23.9234449761},
  });
}

TEST_F(IndicatorTest, CrudeRatesOfAFiveYearProjectionUseTheMeanPopulationAfterTheFirstYear) {
  QMData(1).SingleYearProjection = false;
  ExpectCases({
      {"CBR year 1 alone", [] { return QMIndCBR(1, 1); }, 26.3157894737},
      {"CBR year 2: 60 / ((2280 + 2508) / 2)", [] { return QMIndCBR(1, 2); }, 25.0626566416},
      {"CDR year 2: 23 / 2394", [] { return QMIndCDR(1, 2); }, 9.6073517126},
      {"net migration year 2: 12 / 2394", [] { return QMIndNetMigrRate(1, 2); }, 12.0 / 2394 * 1000},
  });
}

// A year whose previous year index is empty still has a mean population (half its own), and the crude
// death rate divides by it like the birth rate does instead of answering 0.
TEST_F(IndicatorTest, FiveYearCrudeDeathRateAfterAnEmptyYearDividesByTheMean) {
  TQMData& d = QMData(1);
  d.SingleYearProjection = false;
  SetPop(d, 1, 0, TGroups{}, TGroups{});
  EXPECT_TRUE(Near(QMIndCBR(1, 2), 60.0 / 1254 * 1000));
  EXPECT_TRUE(Near(QMIndCDR(1, 2), 23.0 / 1254 * 1000));
}

TEST_F(IndicatorTest, CountsOfEventsAndMigrants) {
  ExpectCases({
      {"migrants 15-19 both sexes", [] { return QMIndMigrants(1, 1, 0, 4); }, 3},
      {"migrants 15-19 women", [] { return QMIndMigrants(1, 1, 2, 4); }, 2},
      {"births boys", [] { return QMIndBirths(1, 1, 1); }, 31},
      {"deaths both: 10 + 8 + 2 + 3", [] { return QMIndDeaths(1, 1, 0, 0); }, 23},
      {"deaths women: 8 + 3", [] { return QMIndDeaths(1, 1, 0, 2); }, 11},
      {"cumulated AIDS deaths over no year", [] { return QMCumAIDSDeaths(1, 0, 0); }, 0},
      {"cumulated AIDS deaths, years 1-2", [] { return QMCumAIDSDeaths(1, 2, 0); }, 10},
      {"cumulated AIDS deaths, men, years 1-3", [] { return QMCumAIDSDeaths(1, 3, 1); }, 6},
  });
}

TEST_F(IndicatorTest, AgeAndSexStructure) {
  ExpectCases({
      {"% 15-49: 1260 / 2280", [] { return QMIndPctPop1549(1, 1, 0); }, 55.2631578947},
      {"% 15-64: 1590 / 2280", [] { return QMIndPctPop1564(1, 1, 0); }, 69.7368421053},
      {"% 65+: 120 / 2280", [] { return QMIndPctPop65Plus(1, 1, 0); }, 5.2631578947},
      {"% women 15-49: 700 / 1230", [] { return QMIndPctWomen1549(1, 1, 0); }, 56.9105691057},
      {"sex ratio 1050 / 1230", [] { return QMIndSexRatio(1, 1, 0); }, 85.3658536585},
      {"dependency (570 + 120) / 1590", [] { return QMIndDependencyRatio(1, 1, 0); }, 0.4339622642},
      // Urban: 100 persons 15-64 and 60 aged 0-14 or 65+: a ratio, not a percent.
      {"urban dependency", [] { return QMIndDependencyRatio(1, 1, 1); }, 0.6},
      {"urban % 15-49", [] { return QMIndPctPop1549(1, 1, 1); }, 62.5},
      {"urban sex ratio 70 / 90", [] { return QMIndSexRatio(1, 1, 1); }, 77.7777777778},
      {"rural (empty) sex ratio", [] { return QMIndSexRatio(1, 1, 2); }, 0},
      // BigPop holds x + 1 at age x.
      {"ages 15-49: 16 + ... + 50", [] { return QMSumPopAges(1, 1, 0, 0, 15, 49); }, 1155},
      {"age 20 alone", [] { return QMSumPopAges(1, 1, 0, 0, 20, 20); }, 21},
      {"last age below first", [] { return QMSumPopAges(1, 1, 0, 0, 30, 29); }, 0},
  });
}

TEST_F(IndicatorTest, MedianAge) {
  ExpectCases({
      // Half of 2280 is reached in group 7 (30-34): 30 + 5 x (1140 - 1110) / 180.
      {"both sexes", [] { return QMIndMedianAge(1, 1, 0, 0); }, 30.8333333333},
      {"men: 25 + 5 x (525 - 460) / 80", [] { return QMIndMedianAge(1, 1, 0, 1); }, 29.0625},
      {"women: 30 + 5 x (615 - 570) / 100", [] { return QMIndMedianAge(1, 1, 0, 2); }, 32.25},
      // Rural year 2: men 50 + 50 in 0-4 and 5-9 (half reached at the end of 0-4), women all 80+.
      {"at the end of a group", [] { return QMIndMedianAge(1, 2, 2, 1); }, 5},
      {"at the end of group 5-9", [] { return QMIndMedianAge(1, 2, 2, 0); }, 10},
      {"in the open group 80+", [] { return QMIndMedianAge(1, 2, 2, 2); }, 0},
      {"empty population", [] { return QMIndMedianAge(1, 1, 2, 0); }, 0},
  });
}

TEST_F(IndicatorTest, UrbanAndRuralGrowthFromTheAreasPopulation) {
  ExpectCases({
      {"urban forward 160 -> 168", [] { return QMIndGrowthRate(1, 1, 1); }, 5},
      {"urban forward 168 -> 176", [] { return QMIndGrowthRate(1, 2, 1); }, 4.7619047619},
      {"urban final year backward", [] { return QMIndGrowthRate(1, 3, 1); }, 4.7619047619},
      {"urban doubling time ln 2 / ln 1.05", [] { return QMIndDoublingTime(1, 1, 1); }, 14.2066990829},
      {"rural from an empty year", [] { return QMIndGrowthRate(1, 1, 2); }, 0},
      {"rural 200 -> 0", [] { return QMIndGrowthRate(1, 2, 2); }, -100},
      {"doubling time of a falling population", [] { return QMIndDoublingTime(1, 2, 2); }, 0},
  });
  // A projection of one year index has neither a next nor a previous year.
  QMData(1).FinalIndex = 1;
  EXPECT_EQ(QMIndGrowthRate(1, 1, 1), 0);
}

TEST_F(IndicatorTest, HIVPrevalenceByAgeRangeAndSex) {
  ExpectCases({
      {"15-49 both: 77 / 1260", [] { return QMIndHIVPrev1549(1, 1, 0); }, 6.1111111111},
      {"15-49 men: 28 / 560", [] { return QMIndHIVPrev1549(1, 1, 1); }, 5},
      {"15-49 women: 49 / 700", [] { return QMIndHIVPrev1549(1, 1, 2); }, 7},
      {"15-24 both: 22 / 360", [] { return QMIndHIVPrev1524(1, 1, 0); }, 6.1111111111},
      {"15+ both: 98 / 1710", [] { return QMIndHIVPrev15Plus(1, 1, 0); }, 5.7309941520},
      {"15+ men: 42 / 750", [] { return QMIndHIVPrev15Plus(1, 1, 1); }, 5.6},
  });
  // The 15+ prevalence is kept in the data object for the data file.
  EXPECT_TRUE(Near(GetQMPrevIncid15Plus(1, 43, 1, 0), 5.7309941520, 1e-9));
  EXPECT_TRUE(Near(GetQMPrevIncid15Plus(1, 43, 1, 1), 5.6, 1e-9));
}

TEST_F(IndicatorTest, HIVIncidencePerHIVNegativePopulationOfThePreviousYear) {
  ExpectCases({
      // Year 2: new infections / (population - HIV) of year 1.
      {"15-49 men: 5.6 / (560 - 28)", [] { return QMIndHIVIncidence1549(1, 2, 1); }, 1.0526315789},
      {"15-49 women: 9.8 / (700 - 49)", [] { return QMIndHIVIncidence1549(1, 2, 2); }, 1.5053763441},
      {"15-49 both: 15.4 / (1260 - 77)", [] { return QMIndHIVIncidence1549(1, 2, 0); }, 1.3017751479},
      {"15-24 women: 2.8 / (200 - 14)", [] { return QMIndHIVIncidence1524(1, 2, 2); }, 1.5053763441},
      {"15+ men: 7 / (750 - 42)", [] { return QMIndHIVIncidence15Plus(1, 2, 1); }, 0.9887005650},
      // The first year shows the second's.
      {"year 1 shows year 2", [] { return QMIndHIVIncidence1549(1, 1, 0); }, 1.3017751479},
      // Year 3: 7 / (616 - 35) for men; the women's new infections are negative.
      {"year 3 men", [] { return QMIndHIVIncidence1549(1, 3, 1); }, 1.2048192771},
      {"negative new infections", [] { return QMIndHIVIncidence1549(1, 3, 2); }, 0},
  });
}

TEST_F(IndicatorTest, HIVIncidenceEdgeCases) {
  TQMData& d = QMData(1);
  // No HIV among women 15-49 in year 1: year 1 answers 0, year 2 divides by the whole population.
  for (int g = 4; g <= 10; ++g) d.HIV(g, 1, 2) = 0;
  EXPECT_EQ(QMIndHIVIncidence1549(1, 1, 2), 0);
  EXPECT_TRUE(Near(QMIndHIVIncidence1549(1, 2, 2), 1.4));
  // Every man 15-49 of year 1 is HIV-positive: no HIV-negative population, incidence 0 in years 1 and 2.
  for (int g = 4; g <= 10; ++g) d.HIV(g, 1, 1) = d.Pop(g, 1, 1, 0);
  EXPECT_EQ(QMIndHIVIncidence1549(1, 2, 1), 0);
  EXPECT_EQ(QMIndHIVIncidence1549(1, 1, 1), 0);
}

TEST_F(IndicatorTest, IncidenceFifteenPlusIsStoredUnderTheYearItWasComputedFor) {
  TQMData& d = QMData(1);
  for (int y = 1; y <= 2; ++y) d.PrevIncid15Plus(45, y, 0) = -1;
  // 17.5 new infections 15+ in year 2 / (1710 - 98) of year 1, shown for year 1 and stored under year 2.
  EXPECT_TRUE(Near(QMIndHIVIncidence15Plus(1, 1, 0), 1.0856079404, 1e-9));
  EXPECT_TRUE(Near(d.PrevIncid15Plus(45, 2, 0), 1.0856079404, 1e-9));
  EXPECT_EQ(d.PrevIncid15Plus(45, 1, 0), -1);
  // Without HIV in year 1 the first year's 0 is stored under year 1.
  for (int g = 0; g <= 17; ++g) d.HIV(g, 1, 0) = 0;
  EXPECT_EQ(QMIndHIVIncidence15Plus(1, 1, 0), 0);
  EXPECT_EQ(d.PrevIncid15Plus(45, 1, 0), 0);
}

// The regional output table takes the both-sexes prevalence and incidence 15-49 of every year index.
TEST_F(IndicatorTest, ValuesOfTheRegionalOutputTable) {
  const double prevalence[] = {77.0 / 1260 * 100, 91.0 / 1386 * 100, 91.0 / 1512 * 100};
  // Year 3: 6.3 new infections / (1386 - 91) of year 2.
  const double incidence[] = {1.3017751479, 1.3017751479, 0.4864864865};
  for (int t = 1; t <= 3; ++t) {
    EXPECT_TRUE(Near(QMIndHIVPrev1549(1, t, 0), prevalence[t - 1], 1e-9)) << t;
    EXPECT_TRUE(Near(QMIndHIVIncidence1549(1, t, 0), incidence[t - 1], 1e-9)) << t;
  }
}

TEST_F(IndicatorTest, EmptyDenominatorsGiveZero) {
  ASSERT_TRUE(CreateQMData(2));
  SetQMYears(2, 2000, 2002, "");
  const std::vector<std::pair<const char*, std::function<double()>>> routines = {
      {"GRR", [] { return QMIndGRR(2, 2); }},
      {"NRR", [] { return QMIndNRR(2, 2); }},
      {"child-woman ratio", [] { return QMIndChildWomanRatio(2, 2); }},
      {"LE both sexes", [] { return QMIndLEBothSexes(2, 2); }},
      {"CMR", [] { return QMIndCMRWithAIDS(2, 2, 0); }},
      {"IMR", [] { return QMIndIMRWithAIDS(2, 2, 0); }},
      {"CBR", [] { return QMIndCBR(2, 2); }},
      {"CDR", [] { return QMIndCDR(2, 2); }},
      {"net migration rate", [] { return QMIndNetMigrRate(2, 2); }},
      {"growth total", [] { return QMIndGrowthRate(2, 2, 0); }},
      {"growth urban", [] { return QMIndGrowthRate(2, 2, 1); }},
      {"growth rural, final year", [] { return QMIndGrowthRate(2, 3, 2); }},
      {"doubling time", [] { return QMIndDoublingTime(2, 2, 0); }},
      {"% 15-49", [] { return QMIndPctPop1549(2, 2, 0); }},
      {"% 15-64", [] { return QMIndPctPop1564(2, 2, 0); }},
      {"% 65+", [] { return QMIndPctPop65Plus(2, 2, 0); }},
      {"% women 15-49", [] { return QMIndPctWomen1549(2, 2, 0); }},
      {"sex ratio", [] { return QMIndSexRatio(2, 2, 0); }},
      {"dependency ratio", [] { return QMIndDependencyRatio(2, 2, 0); }},
      {"median age", [] { return QMIndMedianAge(2, 2, 0, 0); }},
      {"prevalence 15-49", [] { return QMIndHIVPrev1549(2, 2, 0); }},
      {"prevalence 15-24", [] { return QMIndHIVPrev1524(2, 2, 0); }},
      {"prevalence 15+", [] { return QMIndHIVPrev15Plus(2, 2, 0); }},
      {"incidence 15-49 year 1", [] { return QMIndHIVIncidence1549(2, 1, 0); }},
      {"incidence 15-24 year 2", [] { return QMIndHIVIncidence1524(2, 2, 0); }},
      {"incidence 15+ year 3", [] { return QMIndHIVIncidence15Plus(2, 3, 0); }},
  };
  for (const auto& [what, value] : routines) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(value(), 0) << what;
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID)) << what;
  }
}

TEST_F(IndicatorTest, IndexesOutsideTheirRangesRaiseTheRangeError) {
  EXPECT_THROW(QMIndCBR(1, 0), plat::ERangeError);
  EXPECT_THROW(QMIndHIVPrev1549(1, 102, 0), plat::ERangeError);
  EXPECT_THROW(QMIndSexRatio(1, 1, 3), plat::ERangeError);
  EXPECT_THROW(QMIndTFR(11, 1), plat::ERangeError);
  EXPECT_THROW(QMIndTFR(2, 1), plat::EError);  // a slot without demography data
}

}  // namespace
}  // namespace indtest
