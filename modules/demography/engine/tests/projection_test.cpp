// The single-year and five-year projections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "framework/dialogs.h"
#include "framework/presenters.h"
#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/five_year_projection.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/single_year_projection.h"
#include "platform/core/errors.h"

namespace {

using testsupport::Near;

class Projection : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteLawLifeTable();
  }
  void ExpectMessages(std::initializer_list<int> texts) {
    for (int n : texts) presenter_.Expect("#" + std::to_string(n), GB_ButtonFirst, false, "#475");
  }
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scope_{presenter_};
};

// Net migrants join the population whole, so the deaths counted are those of the people there before:
// births less deaths plus net migration is the population change of every year and sex. Migrants of ages
// 20-44 only (none at 0 and 79, where the half-migrant rule of the cohorts counts them otherwise); the
// women leaving never empty an age.
TEST_F(Projection, PopulationChangesByBirthsMinusDeathsPlusNetMigration) {
  TQMData& d = MakeProjection(1, 1980, 2030);
  for (int t = 1; t <= 51; ++t)
    for (int s = 1; s <= 2; ++s) {
      d.MigrRate(0, t, s) = s == 1 ? 300 : -20;
      for (int g = 5; g <= 9; ++g) d.MigrAgeDist(g, t, s) = 20;
    }
  ASSERT_TRUE(QMProjectSingleYear(1));
  for (int t = 2; t <= 51; ++t)
    for (int s = 1; s <= 2; ++s) {
      double before = 0, after = 0, deaths = 0;
      for (int x = 0; x <= 80; ++x) {
        before += d.BigPop(x, t - 1, s, 0);
        after += d.BigPop(x, t, s, 0);
        deaths += d.DeathsByAge(x, s, t);
      }
      EXPECT_NEAR(after - before, d.Births(t, 0, s) - d.Deaths(t, 0, s) + d.MigrRate(0, t, s), 1e-2)
          << "t " << t << " sex " << s;
      EXPECT_NEAR(deaths, d.Deaths(t, 0, s), 1e-6);
    }
}

TEST_F(Projection, PopulationChangesByBirthsMinusDeathsWithoutMigration) {
  TQMData& d = MakeProjection(1, 1980, 2030);
  ASSERT_TRUE(QMProjectSingleYear(1));
  for (int t = 2; t <= 51; ++t) {
    for (int s = 0; s <= 2; ++s)
      EXPECT_TRUE(
          Near(d.Pop(0, t, s, 0), d.Pop(0, t - 1, s, 0) + d.Births(t, 0, s) - d.Deaths(t, 0, s), 1e-5))
          << "t " << t << " sex " << s;
    double singles = 0, deaths = 0;
    for (int x = 0; x <= 80; ++x) {
      singles += d.BigPop(x, t, 0, 0);
      deaths += d.DeathsByAge(x, 2, t);
    }
    EXPECT_TRUE(Near(singles, d.Pop(0, t, 0, 0), 1e-6));
    EXPECT_TRUE(Near(deaths, d.Deaths(t, 0, 2), 1e-9));
    EXPECT_GT(d.Births(t, 0, 0), 0);
    // Without AIDS deaths the adjusted life table comes close to the life expectancy of the table (its
    // infant separation factors are not those of the table).
    EXPECT_NEAR(d.AdjLE(t, 1), 60, 2.0);
    EXPECT_NEAR(d.AdjLE(t, 2), 65, 2.0);
  }
  // Year 1: the population split into single ages keeps its groups; AdjLE is LE, weighted by population.
  for (int g = 1; g <= 17; ++g) {
    double sum = 0;
    for (int x = 5 * (g - 1); x <= std::min(5 * g - 1, 80); ++x) sum += d.BigPop(x, 1, 2, 0);
    EXPECT_TRUE(Near(sum, d.Pop(g, 1, 2, 0), 1e-6)) << g;
  }
  EXPECT_NEAR(d.AdjLE(1, 0), (d.Pop(0, 1, 1, 0) * 60 + d.Pop(0, 1, 2, 0) * 65) / d.Pop(0, 1, 0, 0), 1e-9);
  EXPECT_TRUE(presenter_.Satisfied()) << presenter_.Report();
}

TEST_F(Projection, FirstYearBirthsFromEqualFemaleGroups) {
  TQMData& d = MakeProjection(1, 1980, 1980);  // FinalIndex 1: only the first year
  for (int g = 1; g <= 17; ++g) d.Pop(g, 1, 2, 0) = 1000;
  d.TFR[1] = 3.3;
  ASSERT_TRUE(QMProjectSingleYear(1));
  EXPECT_NEAR(d.Births(1, 0, 0), 3.3 * 1000 / 5, 1e-6);
  const double m = static_cast<float>(105.0 / 205.0);
  EXPECT_NEAR(d.Births(1, 0, 1), m * 660, 1e-6);
  EXPECT_NEAR(d.Births(1, 4, 0), 660 * 0.10, 1e-6);  // group 15-19 holds 10 % of the pattern
  EXPECT_GT(d.Deaths(1, 0, 2), 0);
  EXPECT_NEAR(d.BigPop(20, 1, 2, 0), 200, 1e-3);
}

TEST_F(Projection, YearWithoutFertilityPatternHasNoBirths) {
  TQMData& d = MakeProjection(1, 1980, 1990);
  d.ASFR(4, 0) = 0;
  ASSERT_TRUE(QMProjectSingleYear(1));
  EXPECT_EQ(d.Births(4, 0, 0), 0);
  EXPECT_EQ(d.Births(4, 0, 2), 0);
  EXPECT_EQ(d.BigPop(0, 4, 1, 0), 0);  // no migrants either: age 0 is empty
  EXPECT_GT(d.BigPop(0, 5, 1, 0), 0);
}

TEST_F(Projection, ProgressRunsTo85ThenBackTo0) {
  GB_TRecordingStatusSink sink;
  SetGBStatusBar(&sink);
  MakeProjection(1, 1980, 1990);  // n = 11
  ASSERT_TRUE(QMProjectSingleYear(1));
  SetGBStatusBar(nullptr);
  const std::vector<int> expected = {15, 23, 31, 39, 46, 54, 62, 70, 77, 85, 0};
  EXPECT_EQ(sink.progress, expected);
  EXPECT_EQ(QMCalcProgress, 0);
}

TEST_F(Projection, MissingLifeTableFailsTheCalculation) {
  TQMData& d = MakeProjection(1, 1980, 1990);
  d.LifeTableNum = 7;  // "UNChile": not shipped in this folder
  ExpectMessages({485, 485});
  try {
    QMProjectSingleYear(1);
    ADD_FAILURE() << "no error";
  } catch (const plat::ECalcError& e) {
    EXPECT_EQ(e.Message(), "#500");
  }
  EXPECT_THROW(QMProjectFiveYear(1), plat::ECalcError);
}

TEST_F(Projection, UnfittableCustomPatternAnswersFalseAfterMessage499) {
  TQMData& d = MakeProjection(1, 1980, 1990);
  d.ASFRNum = -1;  // CTASFR all zero: no fit
  d.Births(5, 0, 0) = 123;
  d.Pop(3, 4, 1, 0) = 456;
  ExpectMessages({499});
  EXPECT_FALSE(QMProjectSingleYear(1));
  EXPECT_EQ(d.Births(5, 0, 0), 0);  // the cleared results stay cleared
  EXPECT_EQ(d.Pop(3, 4, 1, 0), 0);
  EXPECT_TRUE(presenter_.Satisfied()) << presenter_.Report();
}

TEST_F(Projection, EmptyCohortsWithMigrantsAndEmigrationBelowZero) {
  TQMData& d = MakeProjection(1, 1980, 1990);
  // The first year by single ages (a split of groups this uneven would itself fall below 0 at ages 5-9):
  // men only at ages 0-4, women alike at every age of their groups.
  d.UseFYrSingleAges = true;
  for (int x = 0; x <= 80; ++x) {
    d.BigPop(x, 1, 1, 0) = x <= 4 ? 200 : 0;
    d.BigPop(x, 1, 2, 0) = d.Pop(std::min(x / 5 + 1, 17), 1, 2, 0) / 5;
  }
  for (int t = 1; t <= 11; ++t) {
    d.MigrRate(0, t, 1) = 10;  // immigrants aged 80+ into an empty open group
    d.MigrAgeDist(17, t, 1) = 100;
  }
  ASSERT_TRUE(QMProjectSingleYear(1));  // no division by the empty open group
  EXPECT_EQ(d.BigPop(80, 3, 1, 0), 0);  // an empty cohort takes no migrants, as at every single age

  // Emigration far beyond the women aged 0-4: their population would fall below 0, which no projection
  // holds. The calculation stops in the first year it happens, naming the age and sex that fell furthest.
  const double before = d.BigPop(2, 3, 2, 0);
  for (int t = 1; t <= 11; ++t) {
    d.MigrRate(0, t, 2) = -1e6;
    d.MigrAgeDist(1, t, 2) = 100;
  }
  try {
    QMProjectSingleYear(1);
    ADD_FAILURE() << "a population below 0 calculated";
  } catch (const plat::ECalcError& e) {
    EXPECT_EQ(e.Message(), "#500");
    EXPECT_EQ(e.Detail().rfind("#5004 #192 ", 0), 0u) << e.Detail();
    EXPECT_NE(e.Detail().find(", #314: -"), std::string::npos) << e.Detail();
  }
  EXPECT_EQ(QMCalcYearIndex, 2);
  EXPECT_EQ(d.BigPop(2, 3, 2, 0), before);  // the single ages are not written

  // Age groups so uneven that Beers' formula takes single ages below 0 (men only at ages 0-4: it gives
  // the empty group 5-9 some men at 5 and 6 and fewer than none at 7 to 9): the empty groups stay empty.
  d.UseFYrSingleAges = false;
  for (int t = 1; t <= 11; ++t) d.MigrRate(0, t, 2) = 0;
  for (int g = 2; g <= 17; ++g) d.Pop(g, 1, 1, 0) = 0;
  d.Pop(0, 1, 1, 0) = d.Pop(1, 1, 1, 0);
  ASSERT_TRUE(QMProjectSingleYear(1));
  for (int x = 5; x <= 80; ++x) EXPECT_EQ(d.BigPop(x, 1, 1, 0), 0) << x;
}

// The first year's population split into single ages holds no age with fewer than no people, whatever
// the groups: men of a country of young immigrants, whose group 75-79 is a tenth of those before it, which
// Beers' formula takes below 0 at age 79. The ages of such a group keep the formula's proportions where it
// is above 0 and add up to the group; every other group, and every group of the women, keeps the formula's
// values exactly.
TEST_F(Projection, FirstYearSplitGivesNoAgeFewerThanNoPeople) {
  TQMData& d = MakeProjection(1, 1980, 1990);
  for (int g = 1; g <= 15; ++g) d.Pop(g, 1, 1, 0) = 1000 - 10 * g;
  d.Pop(16, 1, 1, 0) = 90;
  d.Pop(17, 1, 1, 0) = 40;
  d.Pop(0, 1, 1, 0) = 0;
  for (int g = 1; g <= 17; ++g) d.Pop(0, 1, 1, 0) += d.Pop(g, 1, 1, 0);
  ASSERT_TRUE(QMProjectSingleYear(1));

  for (int s = 1; s <= 2; ++s) {
    TQMGroupValues groups(0, 17);
    TQMSingleValues beers(0, 80);
    for (int g = 0; g <= 17; ++g) groups[g] = d.Pop(g, 1, s, 0);
    QMBeersSplitWithSurvival(1, groups, beers, s);
    if (s == 1) {
      ASSERT_LT(beers[79], 0);  // the fixture shows the fault
    }
    for (int g = 1; g <= 16; ++g) {
      const int first = 5 * (g - 1);
      bool negative = false;
      double sum = 0, positive = 0;
      for (int x = first; x < first + 5; ++x) {
        negative = negative || beers[x] < 0;
        positive += std::max(beers[x], 0.0);
        sum += d.BigPop(x, 1, s, 0);
      }
      EXPECT_NEAR(sum, groups[g], 1e-4) << "sex " << s << " group " << g;
      for (int x = first; x < first + 5; ++x) {
        const double expected = negative ? std::max(beers[x], 0.0) * groups[g] / positive : beers[x];
        EXPECT_EQ(d.BigPop(x, 1, s, 0), static_cast<float>(expected)) << "sex " << s << " age " << x;
      }
    }
    EXPECT_EQ(d.BigPop(80, 1, s, 0), static_cast<float>(groups[17]));
  }
  EXPECT_EQ(d.BigPop(79, 1, 1, 0), 0);
}

struct HIVTrace {
  std::vector<int> years;
  std::vector<float> aged;  // state 2, slot 2 at age 31 (women) when the step runs
  float factor = 0;
};
HIVTrace* gTrace = nullptr;

// Moves one woman aged 30 from state 1 into state 2 every year.
void TestHIVStep(int p, int t, TQMSingleYearWork& w) {
  gTrace->years.push_back(t);
  gTrace->aged.push_back(w.StatePop(31, t, 2, 2, 2));
  gTrace->factor = w.EPPIncidenceFactor;
  w.StatePop(30, t, 2, 1, 2) -= 1;
  w.StatePop(30, t, 2, 2, 1) += 1;
  // The step sums again what it changed.
  for (int s : {2, 0}) SumQMStateTotals(w, t, s, 30, 30, 1, 2);
}

TEST_F(Projection, HIVStepRunsInsideEveryYearWhenTheModuleIsActive) {
  MakeProjection(1, 1980, 1990);
  ASSERT_TRUE(QMProjectSingleYear(1));
  std::vector<double> without;
  for (int t = 1; t <= 11; ++t) without.push_back(QMData(1).Pop(0, t, 0, 0));

  HIVTrace trace;
  gTrace = &trace;
  const TQMHIVYearStep previous = SetQMHIVYearStep(TestHIVStep);
  ASSERT_TRUE(QMProjectSingleYear(1));  // module inactive: the step does not run
  EXPECT_TRUE(trace.years.empty());

  SetGBFinalProj(1);
  GB_TModRec rec;
  rec.Status = 1;
  SetGBModRec(1, 4, rec);
  ASSERT_TRUE(QMProjectSingleYear(1));
  SetQMHIVYearStep(previous);
  gTrace = nullptr;

  std::vector<int> years;
  for (int t = 2; t <= 11; ++t) years.push_back(t);
  EXPECT_EQ(trace.years, years);
  EXPECT_EQ(trace.factor, 1);
  // Last year's move, aged one year and one slot with the survival of the age.
  EXPECT_EQ(trace.aged[0], 0);
  EXPECT_NEAR(trace.aged[1], GetQMSurvRateAtAge(1, 3, 2, 31), 1e-6);
  // Moving people between states changes no total.
  for (int t = 1; t <= 11; ++t) EXPECT_TRUE(Near(QMData(1).Pop(0, t, 0, 0), without[t - 1], 1e-6)) << t;
}

// Keeps the total of state 2 of women aged 31 as the step finds it, then sums every total itself (as a
// step that takes over sums must) and moves a woman as TestHIVStep does.
std::vector<float>* gTotalsSeen = nullptr;
void SummingHIVStep(int p, int t, TQMSingleYearWork& w) {
  gTotalsSeen->push_back(w.StatePop(31, t, 2, 2, 0));
  for (int s : {2, 1, 0}) SumQMStateTotals(w, t, s);
  TestHIVStep(p, t, w);
}

TEST_F(Projection, AStepThatSumsAdultTotalsItselfFindsThemLeftAndGivesTheSameResults) {
  SetGBFinalProj(1);
  GB_TModRec rec;
  rec.Status = 1;
  SetGBModRec(1, 4, rec);
  MakeProjection(1, 1980, 1990);
  HIVTrace trace;
  gTrace = &trace;
  auto run = [](uint32_t adultStatesItSums) {
    std::vector<float> seen;
    gTotalsSeen = &seen;
    const TQMHIVYearStep previous = SetQMHIVYearStep(SummingHIVStep, adultStatesItSums);
    EXPECT_TRUE(QMProjectSingleYear(1));
    SetQMHIVYearStep(previous);
    gTotalsSeen = nullptr;
    return std::make_pair(seen, QMData(1).Pop);
  };
  const auto [summed, popSummed] = run(0);
  const auto [left, popLeft] = run(0xFCu & ~(1u << 7));  // states 2..6
  gTrace = nullptr;
  // Year 3 on, the woman moved the year before sits in slot 2 of state 2.
  ASSERT_EQ(summed.size(), 10u);
  ASSERT_EQ(left.size(), 10u);
  for (size_t i = 1; i < summed.size(); ++i) {
    EXPECT_GT(summed[i], 0) << i;
    EXPECT_EQ(left[i], 0) << i;
  }
  for (int t = 1; t <= 11; ++t)
    for (int s = 0; s <= 2; ++s)
      for (int g = 0; g <= 17; ++g) EXPECT_EQ(popLeft(g, t, s, 0), popSummed(g, t, s, 0));

  // Only the HIV states can be left to a step; installing a step without them takes every sum back.
  for (uint32_t states : {1u << 1, 1u << 8, 1u})
    EXPECT_THROW(SetQMHIVYearStep(SummingHIVStep, states), plat::ERangeError) << states;
  const TQMHIVYearStep previous = SetQMHIVYearStep(SummingHIVStep, 1u << 2);
  SetQMHIVYearStep(SummingHIVStep);
  std::vector<float> seen;
  gTotalsSeen = &seen;
  HIVTrace again;
  gTrace = &again;
  EXPECT_TRUE(QMProjectSingleYear(1));
  SetQMHIVYearStep(previous);
  gTotalsSeen = nullptr;
  gTrace = nullptr;
  EXPECT_EQ(seen, summed);
}

TEST_F(Projection, UrbanSplitAfterTheProjection) {
  TQMData& d = MakeProjection(1, 1980, 1990);
  d.Pop(0, 5, 1, 1) = 999;  // a stale urban cell of an earlier calculation
  ASSERT_TRUE(QMProjectSingleYear(1));
  EXPECT_EQ(d.Pop(0, 5, 1, 1), 0);  // no urban population in year 1: no split, nothing stale

  for (int s = 0; s <= 2; ++s) {
    for (int g = 0; g <= 17; ++g) {
      d.Pop(g, 1, s, 1) = d.Pop(g, 1, s, 0) * 0.25;
      d.Pop(g, 1, s, 2) = d.Pop(g, 1, s, 0) * 0.75;
    }
  }
  for (int t = 1; t <= 11; ++t) d.UrbanPercent[t] = 30;
  ASSERT_TRUE(QMProjectSingleYear(1));
  for (int t = 2; t <= 11; ++t) {
    EXPECT_TRUE(Near(d.Pop(0, t, 0, 1), 0.3 * d.Pop(0, t, 0, 0), 1e-9)) << t;
    double urban = 0;
    for (int g = 1; g <= 17; ++g) urban += d.Pop(g, t, 1, 1);
    EXPECT_TRUE(Near(urban, d.Pop(0, t, 1, 1), 1e-9)) << t;
    EXPECT_TRUE(Near(d.BigPop(40, t, 2, 1) + d.BigPop(40, t, 2, 2), d.BigPop(40, t, 2, 0), 1e-6));
  }
}

// The adjusted life expectancy against life tables computed here from the same inputs: the given life
// expectancy moved by what the AIDS deaths (and another module's mortality of ages 0-4) change in the life
// table rebuilt from the survival ratios. The rebuilt table itself comes out far from the given life
// expectancy (these ratios are no real table's), which must not show. AIDS deaths at one age only (10) show
// which survival ratio they reduce (that of age 12: deaths at j - 2 against last year's population) and
// which population they are taken against; men have a low infant mortality, women one above 100 that takes
// the fixed separation factor.
TEST_F(Projection, AdjustedLifeExpectancyMovesTheGivenOneByWhatTheAIDSDeathsDo) {
  ASSERT_TRUE(CreateQMData(1));
  TQMData& d = QMData(1);
  d.LifeTableNum = 5;
  d.ChildrenHIVtoAIDS(1, 1) = 50;
  d.PercentInfantDeathsFromAIDS = 67;
  const int t = 3;
  auto work = std::make_unique<TQMSingleYearWork>();
  TQMSingleYearWork& w = *work;
  w.StatePop.BeginYear(t - 1);
  w.StatePop.BeginYear(t);
  auto ratio = [](int j) { return 0.995 - 0.0004 * j; };
  for (int c = 1; c <= 2; ++c) {
    for (int j = 1; j <= 81; ++j) d.SurvRate(j, t, c) = ratio(j);
    for (int x = 0; x <= 80; ++x) {
      w.P(x, t, c) = 2000;
      w.P(x, t - 1, c) = 1000;
    }
    w.QMAidsDeathsBySingleAge(0, c, t) = 20;   // 1 % of this year's age 0
    w.QMAidsDeathsBySingleAge(10, c, t) = 50;  // 5 % of last year's age 10
    d.Births(t, 0, c) = 10000;
  }
  d.LE(t, 1) = 61.3;
  d.LE(t, 2) = 64.8;
  d.IMR(t, 1) = 40;
  d.AIDSBirths(t, 1) = 0;  // q = 40
  d.IMR(t, 2) = 60;
  d.AIDSBirths(t, 2) = 2000;  // q = 60 + 0.5 x 2000 x 0.67 / 10 = 127

  // The life expectancy of the table rebuilt from survival ratios sv[2..81], infant mortality q and the
  // separation factor a0.
  auto rebuilt = [](const double* sv, double q, double a0) {
    double L = q / 1000 * 100000 * a0 + (1 - q / 1000) * 100000, T = 0;
    for (int i = 0; i <= 79; ++i) {
      T += L;
      L *= sv[i + 2];
    }
    double series = 0;
    for (int k = 0; k <= 50; ++k) series += std::pow(sv[81], k);
    return (T + L * series) / 100000;
  };
  double table[82];
  for (int j = 1; j <= 81; ++j) table[j] = ratio(j);
  auto aidsOut = [&](double* sv) {
    sv[1] -= 0.01;
    sv[12] *= 1 - 0.05;
  };

  // Nothing but the life table's mortality, kept or not: the AIDS deaths alone move the life expectancy.
  for (bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "life table's mortality kept" : "none kept");
    for (int c = 1; c <= 2; ++c) {
      d.TableMortality(0, t, c) = kept ? d.LE(t, c) : 0;
      for (int j = 1; j <= 5; ++j) d.TableMortality(j, t, c) = ratio(j);
      d.TableMortality(6, t, c) = d.IMR(t, c);
    }
    ComputeQMAdjustedLE(1, t, w);
    for (int c = 1; c <= 2; ++c) {
      double sv[82];
      std::copy(table, table + 82, sv);
      aidsOut(sv);
      const double imr = c == 1 ? 40 : 60, q = c == 1 ? 40 : 127;
      const double a0 = c == 1 ? 40 * 2.875 / 1000 + 0.0425 : 0.35;
      const double a0Table = c == 1 ? a0 : 60 * 3.0 / 1000 + 0.05;
      const double expected = d.LE(t, c) + rebuilt(sv, q, a0) - rebuilt(table, imr, a0Table);
      EXPECT_TRUE(Near(d.AdjLE(t, c), expected, 1e-5)) << "sex " << c << ": " << d.AdjLE(t, c);
      EXPECT_GT(std::fabs(rebuilt(table, imr, a0Table) - d.LE(t, c)), 1)
          << "the fixture shows the rebuilding";
    }
  }

  // Another module put its own mortality of ages 0-4 in place of the life table's (kept at this life
  // expectancy): the change shows as well. The life table had the men's infants die at 50 and ages 1-4
  // survive worse by 0.001 a year.
  const double aidsAlone = d.AdjLE(t, 1);
  for (int j = 2; j <= 5; ++j) d.TableMortality(j, t, 1) = ratio(j) - 0.001;
  d.TableMortality(6, t, 1) = 50;
  ComputeQMAdjustedLE(1, t, w);
  double before[82];
  std::copy(table, table + 82, before);
  for (int j = 2; j <= 5; ++j) before[j] -= 0.001;
  double sv[82];
  std::copy(table, table + 82, sv);
  aidsOut(sv);
  const double expected = d.LE(t, 1) + rebuilt(sv, 40, 40 * 2.875 / 1000 + 0.0425) -
                          rebuilt(before, 50, 50 * 2.875 / 1000 + 0.0425);
  EXPECT_TRUE(Near(d.AdjLE(t, 1), expected, 1e-5)) << d.AdjLE(t, 1);
  EXPECT_GT(d.AdjLE(t, 1) - aidsAlone, 0.3);  // the module's lower child mortality adds to it
}

// ---------------------------------------------------------------------------------------------------------
// Five-year projection

TEST_F(Projection, FiveYearPopulationChangesByBirthsMinusDeaths) {
  TQMData& d = MakeProjection(1, 1980, 2200);  // 45 time points
  ASSERT_FALSE(d.SingleYearProjection);
  QMProjectFiveYear(1);
  for (int t = 2; t <= d.FinalIndex; ++t) {
    for (int s = 0; s <= 2; ++s)
      EXPECT_TRUE(
          Near(d.Pop(0, t, s, 0), d.Pop(0, t - 1, s, 0) + d.Births(t, 0, s) - d.Deaths(t, 0, s), 1e-5))
          << "t " << t << " sex " << s;
  }
  EXPECT_GT(d.Births(1, 0, 0), 0);  // the first time point's events are estimated
  EXPECT_GT(d.Deaths(1, 0, 0), 0);
}

TEST_F(Projection, FiveYearPeriodWithoutFertilityPattern) {
  TQMData& d = MakeProjection(1, 1980, 2200);
  d.ASFR(3, 0) = 0;
  for (int t = 1; t <= 45; ++t) d.MigrRate(1, t, 2) = 10;
  QMProjectFiveYear(1);
  for (int t : {3, 4}) {  // both periods touching time point 3
    EXPECT_EQ(d.Births(t, 0, 0), 0);
    const float S = (GetQMSurvRate5(1, t - 1, 2, 1) + GetQMSurvRate5(1, t, 2, 1)) / 2;
    EXPECT_NEAR(d.Pop(1, t, 2, 0), 50 - (1 - S / 2) * 50, 1e-4);  // migrants minus their deaths
  }
}

TEST_F(Projection, FiveYearWithOneTimePoint) {
  TQMData& d = MakeProjection(1, 1980, 1980);
  d.SingleYearProjection = false;
  d.Pop(3, 2, 1, 0) = 77;  // beyond FinalIndex: untouched
  QMProjectFiveYear(1);
  EXPECT_EQ(d.Pop(3, 2, 1, 0), 77);
  EXPECT_EQ(QMCalcProgress, 0);
}

// The five-year ratios come from the same single-year table, so both projections of the same constant
// inputs tell the same story at the years they share. Survival alone agrees within half a percent; births
// differ by construction: the single-year projection takes each year's births from the women at the end of
// the year, the five-year projection from the mean of the two time points, half a year earlier. With this
// growing population that is about one percent per generation.
TEST_F(Projection, FiveYearAndSingleYearAgree) {
  TQMData& single = MakeProjection(1, 1980, 2080);
  TQMData& five = MakeProjection(2, 1980, 2100);
  ASSERT_TRUE(QMProjectSingleYear(1));
  QMProjectFiveYear(2);
  for (int t5 = 2; t5 <= 21; ++t5) {
    const int t1 = 5 * (t5 - 1) + 1;
    const bool firstHalf = t5 <= 11;  // up to 2030
    const double tolTotal = firstHalf ? 0.01 : 0.02, tolOther = firstHalf ? 0.02 : 0.03;
    EXPECT_TRUE(Near(five.Pop(0, t5, 0, 0), single.Pop(0, t1, 0, 0), tolTotal))
        << "year " << 1980 + 5 * (t5 - 1);
    for (int g = 1; g <= 17; ++g)
      EXPECT_TRUE(Near(five.Pop(g, t5, 2, 0), single.Pop(g, t1, 2, 0), tolOther))
          << "group " << g << " t " << t5;
    double births = 0, deaths = 0;
    for (int t = t1 - 4; t <= t1; ++t) {
      births += single.Births(t, 0, 0);
      deaths += single.Deaths(t, 0, 0);
    }
    EXPECT_TRUE(Near(five.Births(t5, 0, 0), births, tolOther)) << "t " << t5;
    EXPECT_TRUE(Near(five.Deaths(t5, 0, 0), deaths, tolOther)) << "t " << t5;
  }
}

}  // namespace
