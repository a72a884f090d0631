// The Coale-Trussell fit of a fertility pattern and the five-year-to-annual conversion.

#include "modules/demography/engine/fertility_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine_fixture.h"
#include "platform/core/errors.h"

namespace {

TQMFertilityPattern Pattern(std::initializer_list<double> values) {
  TQMFertilityPattern w(1, 7);
  int i = 1;
  for (double v : values) w[i++] = v;
  return w;
}

double Sum(const TQMFertilityPattern& w) {
  double s = 0;
  for (int i = 1; i <= 7; ++i) s += w[i];
  return s;
}

TEST(FertilityFit, ResultCodes) {
  struct Case {
    const char* what;
    std::initializer_list<double> w;
    double tfr;
    int code;
  };
  const Case cases[] = {
      {"fits", {0.05, 0.2, 0.19, 0.15, 0.1, 0.05, 0.01}, 4.5, QMFitOk},
      {"target too low", {0.05, 0.2, 0.19, 0.15, 0.1, 0.05, 0.01}, 0.1, QMFitTargetTooLow},
      {"above 20", {0.05, 0.2, 0.19, 0.15, 0.1, 0.05, 0.01}, 20.5, QMFitTargetTooHigh},
      {"code 1 tested before 20", {10, 10, 10, 10, 10, 10, 10}, 20.5, QMFitTargetTooLow},
      {"too high for a young pattern", {0.1, 0.2, 0, 0, 0, 0, 0}, 10, QMFitTargetTooHigh},
      {"no rise 15-19 to 20-24", {0.2, 0.2, 0.19, 0.15, 0.1, 0.05, 0.01}, 4.5, QMFitNoRise},
      {"no steady fall after 30-34", {0.05, 0.2, 0.19, 0.15, 0.08, 0.1, 0.01}, 3.9, QMFitNoFall},
      {"two peaks", {0.05, 0.2, 0.1, 0.15, 0.1, 0.05, 0.01}, 3.3, QMFitManyPeaks},
  };
  for (const Case& c : cases) {
    TQMFertilityPattern w = Pattern(c.w);
    const TQMFertilityPattern before = w;
    EXPECT_EQ(FitQMFertilityPattern(w, c.tfr), c.code) << c.what;
    if (c.code == QMFitOk)
      EXPECT_NEAR(5 * Sum(w), c.tfr, 1e-5) << c.what;
    else
      for (int i = 1; i <= 7; ++i) EXPECT_EQ(w[i], before[i]) << c.what;  // unchanged on failure
  }
}

TEST(FertilityFit, TargetOfThePatternItselfKeepsThePattern) {
  TQMFertilityPattern w = Pattern({0.05, 0.2, 0.19, 0.15, 0.1, 0.05, 0.01});
  const TQMFertilityPattern original = w;
  const double target = 5 * Sum(w);
  ASSERT_EQ(FitQMFertilityPattern(w, target), QMFitOk);
  for (int i = 1; i <= 7; ++i) EXPECT_NEAR(w[i], original[i], 1e-6) << i;
  // The residual of the fit's own target is zero at x = 0 and rises with x.
  EXPECT_NEAR(QMFertilityFitResidual(original, 0), 0, 1e-12);
  EXPECT_GT(QMFertilityFitResidual(original, 1), 0);
  EXPECT_LT(QMFertilityFitResidual(original, -1), 0);
}

TEST(FertilityFit, HigherTargetShiftsFertilityToYoungerAges) {
  TQMFertilityPattern w = Pattern({0.05, 0.2, 0.19, 0.15, 0.1, 0.05, 0.01});
  ASSERT_EQ(FitQMFertilityPattern(w, 5), QMFitOk);
  // x < 0: the older groups (more negative coefficients) gain more than the younger ones.
  EXPECT_GT(w[7] / 0.01, w[1] / 0.05);
  EXPECT_NEAR(w[1] / 0.05, w[2] / 0.2, 1e-9);  // equal coefficients, equal factors
}

// ---------------------------------------------------------------------------------------------------------
// Five-year to annual

// Straight lines in every interval but the last, whose first three years continue the step of the interval
// before it; years after the last point hold its value.
TEST(FiveYearSeries, StraightLinesTheLastIntervalContinuedAndTheLastValueHeld) {
  plat::Array<float> five(1, 4), annual(1, 18, -1);
  const float points[] = {10, 20, 5, 8};
  for (int k = 1; k <= 4; ++k) five[k] = points[k - 1];
  InterpolateQMFiveYearSeries(five, annual);
  const float expected[] = {10, 12, 14, 16, 18, 20, 17, 14, 11, 8, 5, 2, -1, -4, 7.4f, 8, 8, 8};
  for (int j = 1; j <= 18; ++j) EXPECT_NEAR(annual[j], expected[j - 1], 1e-5) << j;
}

class Conversion : public enginetest::EngineTest {
protected:
  // A five-year projection of `span` years (FirstYear 2000) whose series hold recognisable values at the
  // time points: TFR k, LE 40 + 2k, migrants 100 k (group 3, women), DistOfHIV 1000 + k.
  TQMData& FiveYear(int span) {
    WriteLawLifeTable();
    EXPECT_TRUE(CreateQMData(1));
    TQMData& d = QMData(1);
    d.FirstYear = 2000;
    d.FinalYear = 2000 + span - 1;
    d.SingleYearProjection = false;
    d.FinalIndex = (span - 1) / 5 + 1;
    d.LifeTableNum = 5;
    d.ProjectionValid = true;
    d.PrevIncID = 0;
    for (int k = 1; k <= 101; ++k) {
      d.TFR[k] = k <= d.FinalIndex ? k : 77;  // values past the time points must not matter
      d.UrbanPercent[k] = 99;
      d.LE(k, 1) = 40 + 2 * k;
      d.LE(k, 2) = 45 + 2 * k;
      d.MigrRate(3, k, 2) = 100 * k;
      for (int g = 4; g <= 10; ++g) d.ASFR(k, g) = g + k;
      d.DistOfHIV(0, 6, 1, k) = 1000 + k;
      d.DistOfHIV(1, 6, 1, k) = -5;
    }
    return d;
  }
};

TEST_F(Conversion, SpanOfFiftyYears) {
  TQMData& d = FiveYear(51);  // 2000..2050: K = 11, n = 51
  ConvertQMFiveYearToSingleYear(1);
  EXPECT_TRUE(d.SingleYearProjection);
  EXPECT_EQ(d.FinalIndex, 51);
  EXPECT_FALSE(d.ProjectionValid);
  for (int j = 1; j <= 51; ++j) {
    const double k = 1 + (j - 1) / 5.0;  // time point position: straight lines in every interval
    EXPECT_NEAR(d.TFR[j], k, 1e-5) << j;
    EXPECT_NEAR(d.LE(j, 2), 45 + 2 * k, 1e-4) << j;
    EXPECT_NEAR(d.MigrRate(3, j, 2), 100 * k, 1e-3) << j;
    EXPECT_NEAR(d.DistOfHIV(0, 6, 1, j), 1000 + k, 1e-3) << j;  // PrevIncID 0: kind 0
    EXPECT_EQ(d.DistOfHIV(1, 6, 1, j), -5);
    double sum = 0;
    for (int g = 4; g <= 10; ++g) sum += d.ASFR(j, g);
    EXPECT_NEAR(d.ASFR(j, 0), sum, 1e-9);
  }
  // The life tables follow the new annual life expectancies.
  EXPECT_GT(d.SurvRate(30, 51, 1), d.SurvRate(30, 1, 1));
  EXPECT_GT(d.IMR(1, 1), d.IMR(51, 1));
}

TEST_F(Conversion, YearsAfterTheLastTimePointHoldItsValue) {
  TQMData& d = FiveYear(54);  // 2000..2053: K = 11, n = 54
  ConvertQMFiveYearToSingleYear(1);
  EXPECT_EQ(d.FinalIndex, 54);
  for (int j = 51; j <= 54; ++j) {
    EXPECT_NEAR(d.TFR[j], 11, 1e-6) << j;
    EXPECT_NEAR(d.UrbanPercent[j], 99, 1e-5) << j;  // not a value of the series converted before
    EXPECT_NEAR(d.MigrRate(3, j, 2), 1100, 1e-3) << j;
  }
}

TEST_F(Conversion, TooFewTimePointsRaiseAndChangeNothing) {
  TQMData& d = FiveYear(9);  // K = 2
  EXPECT_THROW(ConvertQMFiveYearToSingleYear(1), plat::ERangeError);
  EXPECT_FALSE(d.SingleYearProjection);
  EXPECT_EQ(d.TFR[2], 2);
}

}  // namespace
