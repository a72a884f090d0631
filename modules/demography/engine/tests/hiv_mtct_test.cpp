// Mother-to-child transmission: births to HIV-positive women, regimen shares, the infected newborns and the
// breastfeeding infections of the first three years under both kinds of feeding input.

#include <gtest/gtest.h>

#include <cmath>

#include "hiv_fixture.h"
#include "modules/demography/engine/hiv_mtct.h"
#include "modules/demography/engine/qm_labels.h"

namespace {

using hivtest::HivTest;

class HivMtct : public HivTest {
protected:
  static constexpr int t = 3;
  void SetUp() override {
    HivTest::SetUp();
    Begin(t);
    // Women 15-49: 1,000 negatives at every age in both years, and 100 positives at each age 25-29, so
    // the HIV-positive women of the group are 500 and, with a fertility of 3.5 spread evenly over the seven
    // groups, their births B = 3.5 x 500 / 7 / 5 = 50.
    for (int y : {t - 1, t}) {
      const int slot = y == t ? 2 : 1;
      for (int a = 15; a <= 49; ++a) Cell(a, y, 2, 1, slot) = 1000;
      for (int a = 25; a <= 29; ++a) Cell(a, y, 2, 2, slot) = 100;
    }
    for (int s = 1; s <= 2; ++s) {
      Cell(0, t - 1, s, 1, 1) = 400;  // last year's newborns: exposed in their second year now
      Cell(1, t - 1, s, 1, 2) = 300;  // and their elders, in their third year
      Cell(0, t, s, 1, 1) = 500;
      D().SurvRate(1, t, s) = 0.9;
    }
    Totals(t - 1);
    Totals(t);
    D().TFR[t] = 3.5;
    for (int g = 4; g <= 10; ++g) {
      D().ASFR(t, g) = 10;
      D().HIVTFR[g] = 1;
    }
    D().ASFR(t, 0) = 70;
    D().Births(t, 0, 0) = 1000;
    for (int i = 1; i <= 4; ++i) D().ProbBFTransmission[i] = 0;  // no breastfeeding transmission unless set
  }
  double Share(int s) { return GetQMBirthSexShare(1, t, s); }
  TQMHIVYear Run() {
    TQMHIVYear year;
    TransmitQMMotherToChild(1, t, W(), year);
    return year;
  }
};

TEST_F(HivMtct, RegimenSharesAndBirthsToHIVPositiveWomen) {
  struct Case {
    const char* name;
    double numbers[6], percents[6];
    double abortion;
    uint8_t abortionPercent;
    double B, R[6];
  } cases[] = {
      {"nothing given", {}, {}, 0, 0, 50, {0, 1, 0, 0, 0, 0}},
      {"numbers over B", {0, 20, 60, 40, 0, 0}, {}, 0, 0, 50, {0, 20.0 / 120, 60.0 / 120, 40.0 / 120, 0, 0}},
      {"numbers under B", {0, 0, 10, 0, 0, 5}, {}, 0, 0, 50, {0, 0.7, 0.2, 0, 0, 0.1}},
      {"percentages", {}, {0, 30, 0, 0, 70, 0}, 0, 0, 50, {0, 0.3, 0, 0, 0.7, 0}},
      {"terminations in percent", {}, {}, 10, 1, 45, {0, 1, 0, 0, 0, 0}},
      {"terminations above B", {0, 0, 10, 0, 0, 0}, {}, 80, 0, 0, {0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (int r = 1; r <= 5; ++r) {
      D().DisHIVPreg(r, 0, t) = c.numbers[r];
      D().DisHIVPreg(r, 1, t) = c.percents[r];
    }
    D().PregTermAbortion[t] = c.abortion;
    D().PregTermAbortionPerNum[t] = c.abortionPercent;
    const TQMHIVYear year = Run();
    EXPECT_NEAR(year.B, c.B, 1e-4) << c.name;
    EXPECT_NEAR(GetQMChildNeedPMTCT(1, t), c.B, 1e-4) << c.name;
    EXPECT_NEAR(GetQMChildOnPMTCT(1, t), c.B * (1 - c.R[1]), 1e-4) << c.name;
    const double PT = 20 * c.R[1] + 11 * c.R[2] + 4 * c.R[3] + 2 * c.R[4] + 2 * c.R[5];
    EXPECT_NEAR(GetQMPerinatalTransmission(1, t), PT, 1e-5) << c.name;
    EXPECT_NEAR(year.Pn, PT * c.B / 100, 1e-4) << c.name;
  }
}

TEST_F(HivMtct, RelativeFertilityOfHIVPositiveWomen) {
  D().HIVTFR[6] = 0.5;  // prevalence of the group 500 / 5500
  const double prev = 500.0 / 5500;
  EXPECT_NEAR(Run().B, 50 * 0.5 / (0.5 * prev + 1 - prev), 1e-4);
}

TEST_F(HivMtct, InfectedNewbornsAreTakenFromTheNegativeNewborns) {
  D().ProbBFTransmission[2] = 1.5;
  D().InfantFeedingType = 0;
  for (int band = 1; band <= 18; ++band) D().InfantFeeding(band, 1) = 50;
  const TQMHIVYear year = Run();
  const double Pn = 20 * 50.0 / 100;
  const double BF1 = (50 - Pn) * 6 * 0.015 * 0.5;  // first half-year, half of the children exposed
  EXPECT_NEAR(year.Pn, Pn, 1e-4);
  EXPECT_NEAR(GetQMNewInfantInfections(1, t), Pn + BF1, 1e-4);
  EXPECT_NEAR(GetQMPerinatalTransmission(1, t), 20 * (Pn + BF1) / Pn, 1e-4);
  EXPECT_NEAR(GetQMAIDSBirths(1, t, 0), Pn, 1e-5);
  double infected = 0;
  for (int s = 1; s <= 2; ++s) {
    EXPECT_NEAR(GetQMAIDSBirths(1, t, s), Share(s) * Pn, 1e-5);
    // Perinatal infections after the survival of the first year; breastfeeding ones without it.
    EXPECT_NEAR(Cell(0, t, s, 2, 1), 0.9 * Share(s) * Pn, 1e-4);
    EXPECT_NEAR(Cell(0, t, s, 7, 1), Share(s) * BF1, 1e-4);
    EXPECT_NEAR(Cell(0, t, s, 1, 1), 500 - Cell(0, t, s, 2, 1) - Cell(0, t, s, 7, 1), 1e-3);
    const double expected = Share(s) * Pn + Cell(0, t, s, 7, 1) + year.BF2[s] + year.BF3[s];
    EXPECT_NEAR(GetQMNewInfections(1, t, 1, s), expected, 1e-4);
    infected += expected;
  }
  EXPECT_NEAR(GetQMNewInfections(1, t, 1, 0), infected, 1e-4);
  for (int k : {1, 2, 7}) EXPECT_FLOAT_EQ(Cell(0, t, 0, k, 1), Cell(0, t, 1, k, 1) + Cell(0, t, 2, k, 1));
}

TEST_F(HivMtct, FeedingByMethodCompoundsMonthByMonthUpToTheMedianDuration) {
  // Everybody on method 1 (year 1 decides for the mothers without prevention): exposed with P2 in the
  // first half-year, P4 afterwards.
  D().InfantFeedingType = 1;
  D().ProbBFTransmission[2] = 1.5;
  D().ProbBFTransmission[4] = 0.75;
  struct Case {
    double md;
    int first, later, second, third;  // months transmitting at k, at k' in year 1, in year 2, in year 3
  } cases[] = {{6, 5, 0, 0, 0}, {12, 6, 5, 0, 0}, {30, 6, 6, 12, 5}};
  for (const Case& c : cases) {
    D().MedDurBF = c.md;
    const TQMHIVYear year = Run();
    const double c1 = 1 - std::pow(0.985, c.first) * std::pow(0.9925, c.later);
    const double Pn = 10;
    const double BF1 = (50 - Pn) * c1;
    EXPECT_NEAR(GetQMNewInfantInfections(1, t), Pn + BF1, 1e-4) << c.md;
    const double c2 = 1 - std::pow(0.9925, c.second), c3 = 1 - std::pow(0.9925, c.third);
    double ex = c.md <= 12 ? 0 : (50 - Pn - BF1) / 1000;
    for (int s = 1; s <= 2; ++s) {
      EXPECT_NEAR(year.BF2[s], 400 * ex * c2, 1e-5) << c.md;
      EXPECT_FLOAT_EQ(Cell(1, t, s, 7, 1), year.BF2[s]);
      EXPECT_FLOAT_EQ(Cell(1, t, s, 1, 1), -year.BF2[s]);
      EXPECT_NEAR(year.BF3[s], 300 * ex * (1 - c2) * c3, 1e-5) << c.md;
      EXPECT_FLOAT_EQ(Cell(2, t, s, 7, 1), year.BF3[s]);
    }
  }
}

TEST_F(HivMtct, TwoMonthTableTransmitsEvenlyInTheFirstYearAndCompoundsLater) {
  D().InfantFeedingType = 0;
  D().ProbBFTransmission[2] = 1.5;
  D().ProbBFTransmission[3] = 3;
  D().ProbBFTransmission[4] = 0.75;
  for (int band = 1; band <= 18; ++band) {
    D().InfantFeeding(band, 1) = 50;                  // no transmission
    D().InfantFeeding(band, 2) = band <= 6 ? 20 : 0;  // mixed feeding, probability 3
  }
  const TQMHIVYear year = Run();
  const double k = 0.015 * 0.3 + 0.03 * 0.2, kLater = 0.0075 * 0.3 + 0.03 * 0.2;
  const double c1 = 6 * k + 6 * kLater;
  const double Pn = 10, BF1 = (50 - Pn) * c1;
  EXPECT_NEAR(GetQMNewInfantInfections(1, t), Pn + BF1, 1e-4);
  const double k2 = 0.0075 * 0.5;  // bands 6..11 and 12..18: half of the children exposed at P4
  const double c2 = 1 - std::pow(1 - 2 * k2, 6), c3 = 1 - std::pow(1 - 2 * k2, 7);
  const double ex = (50 - Pn - BF1) / 1000;
  for (int s = 1; s <= 2; ++s) {
    EXPECT_NEAR(year.BF2[s], 400 * ex * c2, 1e-5);
    EXPECT_NEAR(year.BF3[s], 300 * ex * (1 - c2) * c3, 1e-5);
  }
}

}  // namespace
