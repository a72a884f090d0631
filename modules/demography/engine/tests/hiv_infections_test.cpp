// New adult infections: the incidence factor, the sex ratio, the prevalence target with its treatment
// adjustment, and the cut to the HIV-negatives.

#include <gtest/gtest.h>

#include "hiv_fixture.h"
#include "modules/demography/engine/beers.h"
#include "modules/demography/engine/hiv_infections.h"
#include "platform/core/clock.h"

namespace {

using hivtest::HivTest;

class HivInfections : public HivTest {
protected:
  // 1000 people of every age and sex in years t - 1 and t; `hiv` of them HIV-positive at ages 15..49 (state
  // 2), the same pattern of ages 15..70 for both kinds of DistOfHIV.
  // `after` keeps the years held so far (all before t - 1) and begins years t - 1 and t after them.
  void Population(int t, float hiv, bool after = false) {
    if (after) {
      Pop().BeginYear(t - 1);
      Pop().BeginYear(t);
    } else {
      Begin(t);
    }
    for (int y : {t - 1, t})
      for (int s = 1; s <= 2; ++s)
        for (int a = 0; a <= 80; ++a) {
          const bool infected = a >= 15 && a <= 49;
          Cell(a, y, s, 1, y == t ? 2 : 1) = infected ? 1000 - hiv : 1000;
          if (infected) Cell(a, y, s, 2, y == t ? 2 : 1) = hiv;
        }
    Totals(t - 1);
    Totals(t);
    for (int k = 0; k <= 1; ++k)
      for (int s = 1; s <= 2; ++s)
        for (int g = 1; g <= 17; ++g) SetQMDistOfHIV(1, k, t, s, g, g >= 4 && g <= 14 ? 1 : 0);
  }
  // The single-age pattern the step uses for sex s.
  double Pattern(int t, int s, int a, int kind) {
    TQMGroupValues groups(0, 17);
    TQMSingleValues singles(0, 80);
    for (int g = 1; g <= 17; ++g) groups[g] = GetQMDistOfHIV(1, kind, t, s, g);
    QMBeersSplitWithSurvival(1, groups, singles, s);
    return std::max(0.0f, static_cast<float>(singles[a]));
  }
  double Infected(int t, int s, int from, int to) {
    double sum = 0;
    for (int a = from; a <= to; ++a) sum += Cell(a, t, s, 2, 1);
    return sum;
  }
};

TEST_F(HivInfections, IncidenceFactorMeetsThePrevalenceUntil2009AndIsKeptAfterwards) {
  Years(2005, 2040);
  D().PrevIncID = 2;  // ages 15..80
  D().EPPPrevAdj = true;
  for (int t = 1; t <= 101; ++t) {
    D().IncidenceInput[t] = 2;
    D().AdultPrevalence[t] = t < 6 ? 10 : 30;
    D().HIVSexRatio[t] = 1;
  }
  // Year 2007: prevalence 10% of 66,000 adults of each sex, 1,750 of them HIV-positive.
  Population(3, 50);
  PlaceQMAdultInfections(1, 3, W());
  const double N = 2 * 66000.0, H = 2 * 1750.0;
  const double factor = (0.10 * N - H) / (N - H) * 100 / 2;
  EXPECT_NEAR(W().EPPIncidenceFactor, factor, 1e-5);
  // Infections: last year's negatives times incidence times factor, spread by the pattern.
  const double negatives = 66000 - 1750;
  EXPECT_NEAR(Cell(30, 3, 1, 2, 1), negatives * 0.02 * factor * Pattern(3, 1, 30, 1), 1e-2);

  // 2010: another prevalence, the same factor.
  Population(6, 50);
  PlaceQMAdultInfections(1, 6, W());
  EXPECT_NEAR(W().EPPIncidenceFactor, factor, 1e-5);

  // Without the adjustment the factor is 1 before 2010 too.
  D().EPPPrevAdj = false;
  Population(3, 50);
  PlaceQMAdultInfections(1, 3, W());
  EXPECT_EQ(W().EPPIncidenceFactor, 1);
}

TEST_F(HivInfections, ProjectionsFrom2009OnNeverComputeTheFactor) {
  Years(2009, 2040);
  D().PrevIncID = 1;
  D().EPPPrevAdj = true;
  for (int t = 1; t <= 101; ++t) D().IncidenceInput[t] = D().AdultPrevalence[t] = 5;
  for (int t = 2; t <= 4; ++t) {
    Population(t, 100);
    PlaceQMAdultInfections(1, t, W());
    EXPECT_EQ(W().EPPIncidenceFactor, 1);
  }
}

TEST_F(HivInfections, SexRatioSplitsTheIncidence) {
  D().PrevIncID = 2;
  const int t = 4;
  D().IncidenceInput[t] = 1;
  const double N = 66000 - 35 * 100.0;  // last year's negatives of each sex
  struct Case {
    double R, men, women;  // incidence among the negatives
  } cases[] = {
      {0, 0.01, 0},  // women get none, men the input incidence
      {1, 0.01, 0.01},
      {2, 0.01 * 2 / 3, 0.01 * 4 / 3},  // female incidence twice the male, the total kept
  };
  for (const Case& c : cases) {
    Population(t, 100);
    D().HIVSexRatio[t] = c.R;
    PlaceQMAdultInfections(1, t, W());
    EXPECT_NEAR(Cell(40, t, 1, 2, 1), N * c.men * Pattern(t, 1, 40, 1), 1e-2) << "ratio " << c.R;
    EXPECT_NEAR(Cell(40, t, 2, 2, 1), N * c.women * Pattern(t, 2, 40, 1), 1e-2) << "ratio " << c.R;
    // Taken out of slot 1 of the negatives, which may turn negative.
    EXPECT_NEAR(Cell(40, t, 1, 1, 1), -Cell(40, t, 1, 2, 1), 1e-3);
    EXPECT_EQ(Infected(t, 1, 0, 14), 0);
  }
}

TEST_F(HivInfections, PrevalenceBeforeTheCurrentYearReachesTheInputExactly) {
  plat::ScopedFixedClock clock({2030, 6, 1});
  D().PrevIncID = 0;  // ages 15..49
  const int t = 5;
  D().AdultPrevalence[t] = 10;
  D().HIVSexRatio[t] = 1.5;
  Population(t, 50);
  PlaceQMAdultInfections(1, t, W());
  // Target 10% of 70,000, women 1.5 times as often as men; 1,750 of each sex already positive.
  const double total = 7000, women = total * 1.5 * 35000 / (1.5 * 35000 + 35000);
  EXPECT_NEAR(Infected(t, 2, 15, 49), women - 1750, 1e-2);
  EXPECT_NEAR(Infected(t, 1, 15, 49), total - women - 1750, 1e-2);
  // Children get none when the pattern has no prevalence under 15.
  EXPECT_EQ(Infected(t, 1, 0, 14), 0);
  EXPECT_EQ(Infected(t, 2, 0, 14), 0);
}

TEST_F(HivInfections, PrevalenceInfectionsAreCutToTheNegativesOfTheAge) {
  plat::ScopedFixedClock clock({2030, 6, 1});
  D().PrevIncID = 0;
  const int t = 5;
  D().AdultPrevalence[t] = 90;
  D().HIVSexRatio[t] = 1;
  Population(t, 50);
  for (int s = 1; s <= 2; ++s)
    SetQMDistOfHIV(1, 0, t, s, 7, 3);  // 30-34: three times the prevalence of 25-29
  PlaceQMAdultInfections(1, t, W());
  for (int a = 0; a <= 80; ++a) {
    EXPECT_GE(Cell(a, t, 1, 2, 1), 0) << a;
    EXPECT_LE(Cell(a, t, 1, 2, 1), Cell(a, t, 1, 1, 0)) << a;
  }
  EXPECT_FLOAT_EQ(Cell(32, t, 1, 2, 1), 950);
  EXPECT_FLOAT_EQ(Cell(32, t, 1, 1, 2) + Cell(32, t, 1, 1, 1), 0);
}

TEST_F(HivInfections, TreatmentAdjustmentFromTheCurrentYearOn) {
  // Men of 30 in year index 3: 100 in need (40% would die), 10 on first line in each of slots 1..3, 5 on
  // second line. Adjustment 10 x (0.4 + 0.65 + 0.9) + 5 = 24.5 before the factor.
  auto fill = [&](int t, float onFirstYear1) {
    // The share on treatment in year index 1, of which only the totals are kept once year 3 is begun.
    Pop() = TQMStatePop();
    Pop().BeginYear(1);
    Cell(30, 1, 1, 3, 1) = 100 - onFirstYear1;
    Cell(30, 1, 1, 4, 1) = onFirstYear1;
    Totals(1);
    Population(t, 0, true);
    Cell(30, t, 1, 1, 2) = 865;
    Cell(30, t, 1, 3, 1) = 100;
    for (int d = 1; d <= 3; ++d) Cell(30, t, 1, 4, d) = 10;
    Cell(30, t, 1, 6, 2) = 5;
    Totals(t);
  };
  struct Case {
    const char* name;
    int first, clock, t;
    float onFirstYear1;
    double A;
  } cases[] = {
      {"before the current year", 2000, 2030, 3, 0, 0},
      {"year before the current one outside the projection", 2030, 2025, 3, 0, 24.5},
      {"treated share grown since", 2030, 2031, 3, 10, 24.5 * (30.0 / 130 - 0.1)},
      {"treated share fallen since", 2030, 2031, 3, 50, 0},
  };
  for (const Case& c : cases) {
    Years(c.first, c.first + 40);
    D().PrevIncID = 0;
    D().AdultPrevalence[c.t] = 10;
    D().HIVSexRatio[c.t] = 1;
    D().ProgAIDSDeathNoART(1, 1) = 40;
    plat::ScopedFixedClock clock({c.clock, 6, 1});
    fill(c.t, c.onFirstYear1);
    PlaceQMAdultInfections(1, c.t, W());
    const double total = c.A + 0.10 * (70000 - c.A);
    EXPECT_NEAR(Infected(c.t, 1, 15, 49) + Infected(c.t, 2, 15, 49), total - 135, 2e-3) << c.name;
  }
}

TEST_F(HivInfections, OtherModesPlaceNothing) {
  D().PrevIncID = 3;
  const int t = 4;
  D().IncidenceInput[t] = 5;
  D().AdultPrevalence[t] = 5;
  Population(t, 10);
  PlaceQMAdultInfections(1, t, W());
  EXPECT_EQ(Infected(t, 1, 0, 80) + Infected(t, 2, 0, 80), 0);
  EXPECT_FALSE(plat::FpFaultRaised());
}

}  // namespace
