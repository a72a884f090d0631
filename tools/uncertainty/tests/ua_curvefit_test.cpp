// The incidence curve fit: the curve, the minimiser, a fit that recovers a known curve, repeatable solves,
// the perturbation ranges, calibration and the median adjustment, the curve file, the bounded retries and
// the refusals, the incidence and national-survey sheets, and what the curve windows decide.

#include "tools/uncertainty/ua_curvefit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/language.h"
#include "framework/presenters.h"
#include "grid/grid_number.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_curvefit_model.h"
#include "tools/uncertainty/ua_curvefit_sheets.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_inputs.h"

namespace {

using qmmoduletest::T;

constexpr double kA = 2.0, kAlpha = 0.4, kT0 = 1995;

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int y = from; y <= to; ++y) v.push_back(y);
  return v;
}

// The incidence entered for the given years.
template <size_t N>
UAIncidenceData DataOf(const std::pair<int, double> (&points)[N]) {
  UAIncidenceData data;
  for (const auto& [year, value] : points) {
    data.HIVIncidenceWB[static_cast<size_t>(year - 1979)] = value;
    data.GivenDataPoints.set(static_cast<size_t>(year - 1979));
  }
  return data;
}

UAIncidenceData DataFor(const std::vector<int>& years) {
  UAIncidenceData data;
  for (int y : years) {
    const size_t c = static_cast<size_t>(y - 1979);
    data.HIVIncidenceWB[c] = LogisticIncidence(0, y, kA, kAlpha, kT0, 0, 0);
    data.GivenDataPoints.set(c);
  }
  return data;
}

// Incidence perturbed with a gap every third year, and incidence that also jumps between 1992 and 1993 (the
// best three-parameter curves steepen towards a step there).
const std::pair<int, double> kPerturbedPoints[] = {
    {1980, 0.0772}, {1982, 0.8938}, {1983, 0.6790}, {1985, 1.2132}, {1986, 1.4774},
    {1988, 1.8912}, {1989, 1.5742}, {1991, 2.2993}, {1992, 2.2670}, {1994, 1.8561},
    {1995, 1.2086}, {1997, 1.4842}, {1998, 1.1268}, {2000, 1.9813}, {2001, 0.8751},
    {2003, 0.9836}, {2004, 0.4003}, {2006, 0.5869}, {2007, 0.3773}};
const std::pair<int, double> kSteepeningPoints[] = {
    {1980, 0.00194079941}, {1981, 0.0210165083}, {1983, 0.0118303681}, {1984, 0.0234569237},
    {1986, 0.106766634},   {1987, 0.057736326},  {1989, 0.222151861},  {1990, 0.282640338},
    {1992, 0.279300064},   {1993, 1.38560605},   {1995, 0.843127787},  {1996, 1.80476367},
    {1998, 1.72015023},    {1999, 1.36475718},   {2001, 0.920672894},  {2002, 1.50181043},
    {2004, 1.22914565},    {2005, 0.879079998},  {2007, 0.736784339},  {2008, 1.03034782}};

// A minimiser that answers fixed parameters and a fixed stop reason, counting its calls; its first answer
// (curve 1's) may be other parameters.
class FixedMinimizer : public UAMinimizer {
public:
  FixedMinimizer(std::vector<double> x, UAStopReason reason, int& calls, std::vector<double> first = {})
      : x_(std::move(x)), first_(std::move(first)), reason_(reason), calls_(calls) {}
  UAOptimizerResult Minimize(const UAObjective& f, const std::vector<double>&,
                             const UAOptimizerSettings&) override {
    UAOptimizerResult r;
    r.X = calls_++ == 0 && !first_.empty() ? first_ : x_;
    r.MinValue = f(r.X);
    r.StopReason = reason_;
    return r;
  }

private:
  std::vector<double> x_, first_;
  UAStopReason reason_;
  int& calls_;
};

class UACurveFitTest : public ::testing::Test {
protected:
  void SetUp() override { LoadStrFile(testsupport::WriteNumberedDictionary(dir_.Str())); }
  void TearDown() override {
    FreeAllUAData();
    FreeStrFile();
  }
  testsupport::TempDir dir_;
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped_{presenter_};
};

TEST_F(UACurveFitTest, TheCurvesRiseAndFallAsDocumentedAndNeverGoBelowZero) {
  struct Case {
    uint8_t fit;
    double year, a, alpha, t0, b, beta, expected;
  } cases[] = {
      {0, 1998, 2, 0.3, 1998, 0, 0, 1.0},                  // half of a at t0
      {0, 2100, 2, 0.3, 1998, 0, 0, 2.0},                  // the level a long after
      {0, 1900, 2, 0.3, 1998, 0, 0, 0.0},                  // nothing long before
      {0, 5000, 2, 5, 1998, 0, 0, 2.0},                    // e^E overflows: still the level, not 0
      {1, 1998, 2, 0.3, 1998, 0.5, 0.3, 0.5 * (2 + 0.5)},  // half the rise of a + b at t0
      {1, 2300, 2, 0.3, 1998, 0.5, 0.3, 0.5},              // falls towards b
      {0, 2000, -1, 0.3, 1998, 0, 0, 0.0},                 // negative values give 0
      {0, 2000, NAN, 0.3, 1998, 0, 0, 0.0},                // so does a value that is not a number
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LogisticIncidence(c.fit, c.year, c.a, c.alpha, c.t0, c.b, c.beta), c.expected, 1e-9)
        << int(c.fit) << " " << c.year << " " << c.a;
}

TEST_F(UACurveFitTest, TheMinimiserConvergesAndReportsARealFailureAsSuch) {
  auto m = NewUABFGSMinimizer();
  const UAObjective rosenbrock = [](std::span<const double> v) {
    return 100 * std::pow(v[1] - v[0] * v[0], 2) + std::pow(1 - v[0], 2);
  };
  const UAOptimizerResult r = m->Minimize(rosenbrock, {-1.2, 1.0}, UAOptimizerSettings{});
  EXPECT_EQ(r.StopReason, UAStopReason::Converged);
  EXPECT_NEAR(r.X[0], 1.0, 1e-4);
  EXPECT_NEAR(r.X[1], 1.0, 1e-4);
  EXPECT_LE(r.Iterations, 500);

  // What stopped the search does not decide: the verdict is on the point it answers. Two iterations leave
  // the search far from the minimum, where the simplex finds lower points and the search goes on to it.
  UAOptimizerSettings few;
  few.MaxIterations = 2;
  const UAOptimizerResult cut = m->Minimize(rosenbrock, {-1.2, 1.0}, few);
  EXPECT_EQ(cut.StopReason, UAStopReason::Converged);
  EXPECT_NEAR(cut.X[0], 1.0, 1e-3);
  // A slope that ends in a wall: the search stalls at the wall with the gradient still steep, at the lowest
  // value there is.
  const UAObjective wall = [](std::span<const double> v) { return v[0] < 5 ? 7 - v[0] : 10.0; };
  const UAOptimizerResult stuck = m->Minimize(wall, {0}, UAOptimizerSettings{});
  EXPECT_EQ(stuck.StopReason, UAStopReason::Converged);
  EXPECT_NEAR(stuck.X[0], 5, 1e-4);
  // An objective that cannot be evaluated is a failure, and says so.
  EXPECT_EQ(m->Minimize([](std::span<const double>) { return NAN; }, {0}, UAOptimizerSettings{}).StopReason,
            UAStopReason::NotFound);
  EXPECT_EQ(UAStopReasonText(UAStopReason::Converged), "Converged");
  EXPECT_EQ(UAStopReasonText(UAStopReason::MaxIterations), "Iterations > Max. Iterations");
}

TEST_F(UACurveFitTest, AFitRecoversAKnownLogisticCurve) {
  for (uint8_t fitType : {uint8_t{0}, uint8_t{1}}) {
    TUACurveFit fit(1970, 61);
    fit.LFFitType = fitType;
    fit.SetTargets(DataFor(Range(1980, 2008)));
    int attempts = 0;
    const std::vector<double> start =
        fitType == 0 ? std::vector<double>{1, 0.3, 1998} : std::vector<double>{1, 0.3, 1998, 0.001, 0.3};
    const UAOptimizerResult r = fit.FitCurve(1, start, attempts);
    EXPECT_EQ(r.StopReason, UAStopReason::Converged) << int(fitType);
    EXPECT_EQ(attempts, 1);
    EXPECT_LT(r.MinValue, 1e-6) << int(fitType);
    // The fitted curve passes through the data and continues the rise after 2008.
    for (int y : {1985, 1995, 2008, 2030})
      EXPECT_NEAR(fit.FittedValue(r.X, y - 1969), LogisticIncidence(0, y, kA, kAlpha, kT0, 0, 0), 2e-3)
          << int(fitType) << " " << y;
    if (fitType == 0) {
      EXPECT_NEAR(r.X[0], kA, 1e-3);
      EXPECT_NEAR(r.X[1], kAlpha, 1e-3);
      EXPECT_NEAR(r.X[2], kT0, 1e-2);
    }
  }
}

TEST_F(UACurveFitTest, AThreeParameterFitFromTheDefaultStartOnDataWithGapsReachesTheOptimum) {
  // Perturbed incidence with a gap every third year. The stopping test once measured every step against the
  // midpoint year (near 2000) and stopped when the objective barely moved: this fit ended after 9 iterations
  // at 7.48 and said "Converged". The optimum from the same start (found once by a general-purpose BFGS) is
  // 5.4901454.
  TUACurveFit fit(1970, 61);
  fit.LFFitType = 0;
  fit.SetTargets(DataOf(kPerturbedPoints));
  int attempts = 0;
  const UAOptimizerResult r = fit.FitCurve(1, {0.046, 0.3, 1998}, attempts);
  EXPECT_EQ(r.StopReason, UAStopReason::Converged);
  EXPECT_NEAR(r.MinValue, 5.4901454, 1e-4);
  EXPECT_NEAR(r.X[2], 2004.18, 0.01);
}

// A compass search, independent of the minimiser under test: each parameter stepped up and down, a step that
// lowers the objective taken and then doubled, one that does not halved, until every step is below a
// millionth of a millionth of its parameter's size. Answers the lowest objective found from x.
double CompassSearch(const UAObjective& f, std::vector<double> x) {
  std::vector<double> step(x.size());
  for (size_t i = 0; i < x.size(); ++i) step[i] = 1e-4 * std::max(1.0, std::abs(x[i]));
  double fx = f(x);
  for (int round = 0; round < 200000; ++round) {
    bool moving = false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (step[i] < 1e-12 * std::max(1.0, std::abs(x[i]))) continue;
      moving = true;
      bool lower = false;
      for (double sign : {1.0, -1.0}) {
        std::vector<double> y = x;
        y[i] += sign * step[i];
        const double fy = f(y);
        if (fy < fx) {
          x = y;
          fx = fy;
          lower = true;
          break;
        }
      }
      step[i] = lower ? 2 * step[i] : step[i] / 2;
    }
    if (!moving) break;
  }
  return fx;
}

TEST_F(UACurveFitTest, AFitThatSaysConvergedCannotBeImprovedFromWhereItStands) {
  // Perturbed incidence with a gap every third year that jumps between 1992 and 1993: the best
  // three-parameter curves steepen towards a step there, and the objective keeps falling, ever more slowly,
  // as the rise steepens (no minimum at any finite slope). From the start (1.5, 0.5, 1990) the search once
  // stopped at a slope of 10.3 and an objective of 1.48245107 with a flat gradient and said "Converged",
  // though a derivative-free search from that very point went on lower.
  TUACurveFit fit(1970, 61);
  fit.LFFitType = 0;
  fit.SetTargets(DataOf(kSteepeningPoints));
  int attempts = 0;
  const UAOptimizerResult r = fit.FitCurve(1, {1.5, 0.5, 1990}, attempts);
  EXPECT_EQ(r.StopReason, UAStopReason::Converged);
  EXPECT_LT(r.MinValue, 1.48245107 - 3e-5);
  const UAObjective objective = [&fit](std::span<const double> v) { return fit.CurveFitObjective(v); };
  const double further = CompassSearch(objective, r.X);
  EXPECT_LE(r.MinValue - further, 1e-6 * r.MinValue) << r.MinValue << " goes on to " << further;
}

TEST_F(UACurveFitTest, AFitThatCannotBeImprovedFromWhereItStandsSaysConvergedWhateverStoppedTheSearch) {
  // Five-parameter fits of the first curve from the window's start values (a 0.00, alpha 0.30, t 1998.00,
  // b 0.00, beta 0.30). Their searches once stopped at the iteration limit and at a step that no longer
  // moved, and said so, though the point reached was a minimum: a compass search from it finds nothing
  // lower, to eight digits in the first case. Why a search stops does not make the point a minimum or not.
  const struct {
    const char* what;
    UAIncidenceData data;
    int firstYear;
  } cases[] = {
      {"the perturbed incidence, a projection from 1970", DataOf(kPerturbedPoints), 1970},
      {"the steepening incidence, a projection from 2000", DataOf(kSteepeningPoints), 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TUACurveFit fit(c.firstYear, 2030 - c.firstYear + 1);
    fit.LFFitType = 1;
    fit.SetTargets(c.data);
    int attempts = 0;
    const UAOptimizerResult r = fit.FitCurve(1, {0, 0.3, 1998, 0, 0.3}, attempts);
    EXPECT_EQ(r.StopReason, UAStopReason::Converged);
    const UAObjective objective = [&fit](std::span<const double> v) { return fit.CurveFitObjective(v); };
    const double further = CompassSearch(objective, r.X);
    EXPECT_LE(r.MinValue - further, 1e-6 * r.MinValue) << r.MinValue << " goes on to " << further;
  }
}

TEST_F(UACurveFitTest, ASolveIsRepeatableCalibratedToTheDataAndItsMedianMeetsTheAdjustmentYear) {
  // A projection from 1970: 1970..1979 and the empty 1990 have no target.
  std::vector<int> years = Range(1980, 2008);
  years.erase(std::find(years.begin(), years.end(), 1990));
  const UAIncidenceData data = DataFor(years);
  TUACurveFit fit(1970, 61);
  fit.LFFitType = 0;
  ASSERT_TRUE(fit.Solve(data, {1, 0.3, 1998}, 2005));
  EXPECT_TRUE(fit.Solved());
  EXPECT_EQ(fit.OptimizerMemo.size(), 3000u);
  EXPECT_EQ(fit.OptimizerMemo[0], "Curve number,a,alpha,t0,fmin,Stop Reason");
  EXPECT_EQ(fit.OptimizerMemo[1].rfind("1, 2.0000, 0.4000, 1995.00, ", 0), 0u) << fit.OptimizerMemo[1];
  EXPECT_EQ(fit.OptimizerMemo[2], "----------");
  EXPECT_GE(fit.convergedCounter, 900);
  EXPECT_TRUE(fit.KeptWithoutPositiveEnd.empty());

  const int k1990 = 1990 - 1969, k2005 = 2005 - 1969, k2008 = 2008 - 1969;
  for (int j = 1; j <= UACurveCount; ++j) {
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(fit.LFCurves(j, k), 0) << j << " " << k;
    ASSERT_EQ(fit.LFCurves(j, k1990), 0) << j;
    ASSERT_GT(fit.LFCurves(j, 61), 0) << j;
  }
  for (int k = 1; k <= 61; ++k)
    for (int j = 2; j <= UACurveCount; ++j) ASSERT_LE(fit.LFSortedCurves(j - 1, k), fit.LFSortedCurves(j, k));
  // The median passes through the entered value of the adjustment year; row 0 keeps the targets.
  EXPECT_NEAR(fit.LFSortedCurves(500, k2005), data.HIVIncidenceWB[2005 - 1979], 1e-5);
  EXPECT_EQ(fit.LFSortedCurves(0, k2008), static_cast<float>(data.HIVIncidenceWB[29]));
  // The perturbed curves spread around the data.
  EXPECT_LT(fit.LFSortedCurves(25, k2008), fit.LFSortedCurves(975, k2008) * 0.9);

  TUACurveFit again(1970, 61);
  again.LFFitType = 0;
  ASSERT_TRUE(again.Solve(data, {1, 0.3, 1998}, 2005));
  const size_t cells = static_cast<size_t>(fit.LFCurves.Count(0) * fit.LFCurves.Count(1));
  EXPECT_TRUE(std::equal(fit.LFCurves.Data(), fit.LFCurves.Data() + cells, again.LFCurves.Data()));
  EXPECT_TRUE(
      std::equal(fit.LFSortedCurves.Data(), fit.LFSortedCurves.Data() + cells, again.LFSortedCurves.Data()));
  EXPECT_EQ(fit.OptimizerMemo, again.OptimizerMemo);
  fit.WriteCurveFile(dir_.Str() + "a.HQN");
  again.WriteCurveFile(dir_.Str() + "b.HQN");
  EXPECT_EQ(testsupport::ReadFileBytes(dir_.Str() + "a.HQN"),
            testsupport::ReadFileBytes(dir_.Str() + "b.HQN"));
}

TEST_F(UACurveFitTest, TheCurveFileHasTheDocumentedLayoutAndTheRunReadsIt) {
  TUACurveFit fit(1985, 11);  // 1985..1995
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= 11; ++k) fit.LFCurves(j, k) = static_cast<float>(j * 0.001 + k * 0.01);
  fit.LFCurves(1, 6) = 0.5123f;
  fit.LFCurves(7, 11) = 12.34567f;
  const std::string file = dir_.Str() + "Model.HQN";
  fit.WriteCurveFile(file);
  const std::string bytes = testsupport::ReadFileBytes(file);
  const auto lines = testsupport::CrLfLines(bytes);
  ASSERT_EQ(lines.size(), 3u + 11 + 1 + 1000 * 13);
  EXPECT_EQ(lines[0], "EPP 4.1 1000");
  EXPECT_EQ(lines[1], "Country");
  EXPECT_EQ(lines[2], "BASEYEAR");
  EXPECT_EQ(lines[3], "1985,0.00, 0.0110");
  EXPECT_EQ(lines[8], "1990,0.00, 0.5123");
  EXPECT_EQ(lines[14], "==");
  EXPECT_EQ(lines[15], "COUNT 1.0");
  EXPECT_EQ(lines[21], "1990,0.00, 0.5123");
  EXPECT_EQ(lines[15 + 6 * 13 + 11], "1995,0.00,12.3457");  // a value wider than 7 characters
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "==\r\n");

  TUACurves curves;
  GetHQNYears(file, curves);
  EXPECT_EQ(curves.HQNFirstYear, 1985);
  EXPECT_EQ(curves.HQNFinalYear, 1995);
  ReadHQNFile(file, 1985, 11, curves);
  EXPECT_EQ(curves.HQNCurveCount, 1000);
  EXPECT_FLOAT_EQ(curves.AdultInc(1, 6), 0.5123f);
  EXPECT_FLOAT_EQ(curves.AdultInc(1000, 11), 1.0f + 0.11f);
}

TEST_F(UACurveFitTest, ACurveFileThatCannotBeRightIsRefusedWhole) {
  TUACurveFit fit(1985, 11);  // 1985..1995
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= 11; ++k) fit.LFCurves(j, k) = static_cast<float>(j * 0.001 + k * 0.01);
  const std::string good = dir_.Str() + "Good.HQN";
  fit.WriteCurveFile(good);
  const std::string bytes = testsupport::ReadFileBytes(good);
  const auto lines = testsupport::CrLfLines(bytes);
  // Lines 0..2 the header, 3..14 the first curve, then block b (1..1000) at 15 + 13 (b - 1): "COUNT 1.0",
  // 1985..1995, "==".
  auto block = [](int b) { return static_cast<size_t>(15 + 13 * (b - 1)); };
  auto with = [&](size_t line, const std::string& text) {
    auto l = lines;
    l[line] = text;
    return testsupport::JoinCrLf(l);
  };
  auto without = [&](size_t line) {
    auto l = lines;
    l.erase(l.begin() + static_cast<long>(line));
    return testsupport::JoinCrLf(l);
  };
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"an incidence of -1e308", with(block(3) + 2, "1986,0.00,-1e308")},
      {"an incidence beyond a Single", with(block(3) + 2, "1986,0.00,1e39")},
      {"an incidence over 100 %", with(block(3) + 2, "1986,0.00,100.5")},
      {"a prevalence of -1", with(block(1000) + 11, "1995,-1, 0.0110")},
      {"a year that is not the next", with(block(4) + 5, "1990,0.00, 0.0110")},
      {"a year left out", without(block(5) + 6)},
      {"a weight of -1e308", with(block(2), "COUNT -1e308")},
      {"a weight of 0", with(block(2), "COUNT 0.2")},
      {"a weight of 4294967296", with(block(2), "COUNT 4294967296")},
      {"cut at 10 %", bytes.substr(0, bytes.size() / 10)},
      {"cut after the 99th curve", testsupport::JoinCrLf(std::vector<std::string>(
                                       lines.begin(), lines.begin() + static_cast<long>(block(100))))},
      {"the last curve ends before 1995", without(block(1000) + 11)},
      // The first line of a curve fit's file: the layout's version and the number of curves it holds.
      {"a count of NaN", with(0, "EPP 4.1 NaN")},
      {"a count of -1", with(0, "EPP 4.1 -1")},
      {"a count of 2147483648", with(0, "EPP 4.1 2147483648")},
      {"no count", with(0, "EPP 4.1")},
      {"a version of NaN", with(0, "EPP NaN 1000")},
      {"version 99.99", with(0, "EPP 99.99 1000")},
  };
  for (const Case& c : cases) {
    const std::string file = dir_.Str() + "Bad.HQN";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    TUACurves curves;
    EXPECT_THROW(
        {
          GetHQNYears(file, curves);
          ReadHQNFile(file, 1985, 11, curves);
        },
        plat::EError)
        << c.what;
  }
  // A file of another origin announces nothing on its first line.
  {
    const std::string file = dir_.Str() + "Other.HQN";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << with(0, "Curves of a survey");
    TUACurves curves;
    GetHQNYears(file, curves);
    ReadHQNFile(file, 1985, 11, curves);
    EXPECT_EQ(curves.HQNCurveCount, 1000);
  }
  // The whole file, and a part of its years from the year it belongs to.
  TUACurves curves;
  GetHQNYears(good, curves);
  ReadHQNFile(good, 1987, 5, curves);
  EXPECT_EQ(curves.HQNCurveCount, 1000);
  EXPECT_FLOAT_EQ(curves.AdultInc(1, 1), 0.001f + 0.03f);
  EXPECT_FLOAT_EQ(curves.AdultInc(1000, 5), 1.0f + 0.07f);
  // Years the file does not hold.
  EXPECT_THROW(ReadHQNFile(good, 1984, 5, curves), plat::EError);
  EXPECT_THROW(ReadHQNFile(good, 1990, 7, curves), plat::EError);
}

TEST_F(UACurveFitTest, ACurveWithoutAPositiveFinalYearOrOutside0To100StopsAfterTwentyAttemptsAndIsLogged) {
  // The data's own curve (a 2, alpha 0.4, t0 1995; b 0 and beta 0 make the five-parameter curve the same),
  // and that curve at a hundredth of its level: as curve 1, calibration multiplies every curve by 100.
  const double kData = kA, kHundredth = kA / 100;
  struct Case {
    const char* what;
    UAStopReason reason;
    double a1, a;  // the level of curve 1 and of the others
    int calls;
    size_t kept;        // without a positive final year
    size_t outOfRange;  // outside 0..100 % or 0 in every year as the file writes it
    int converged;      // what the counter and its light show
  } cases[] = {
      // Always 0 in the final year: curve 1 once (it cannot change), every other curve 20 times, all kept,
      // and none counted as converged although the minimiser said so: a flat 0 is no curve of the epidemic.
      {"0 in the final year", UAStopReason::Converged, -1, -1, 1 + 999 * 20, 1000, 0, 0},
      // Positive but never converged: the 20th attempt is taken (curve 1 at once: it cannot change).
      {"never converged", UAStopReason::MaxIterations, kData, kData, 1 + 999 * 20, 0, 0, 0},
      // Positive and converged: one attempt each.
      {"converged", UAStopReason::Converged, kData, kData, 1000, 0, 0, 1000},
      // Converged on an incidence of 200 % from the 1990s on, or on one of 0.00004 % (0.0000 in the file):
      // no annual incidence, tried again and never counted. The median of the second is 0.00004 %: adjusted
      // to the data it takes curve 1 far above 100 %, and then curve 1 no longer counts either.
      {"200 %", UAStopReason::Converged, kData, 200, 1 + 999 * 20, 0, 999, 1},
      {"0.00004 %", UAStopReason::Converged, kData, 0.00004, 1 + 999 * 20, 0, 999, 0},
      // Fits of at most 2 %, which calibration to a first curve of a hundredth of the data takes to 200 %:
      // the curves as the file would hold them count, not the fits.
      {"200 % once calibrated", UAStopReason::Converged, kHundredth, kData, 1 + 999 * 20, 0, 999, 1},
      // A first curve far above the data brings the others down with it, into the range.
      {"2 % once calibrated", UAStopReason::Converged, 200, 200, 1000, 0, 0, 1000},
  };
  for (uint8_t fitType : {uint8_t{0}, uint8_t{1}})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fitType == 1 ? ", five parameters" : ", three parameters"));
      const auto parameters = [&](double a) {
        return fitType == 1 ? std::vector<double>{a, kAlpha, kT0, 0, 0} : std::vector<double>{a, kAlpha, kT0};
      };
      int calls = 0;
      TUACurveFit fit(1970, 61,
                      std::make_unique<FixedMinimizer>(parameters(c.a), c.reason, calls, parameters(c.a1)));
      fit.LFFitType = fitType;
      ASSERT_TRUE(fit.Solve(DataFor(Range(1980, 2008)), parameters(1), 2008));
      EXPECT_EQ(calls, c.calls);
      EXPECT_EQ(fit.KeptWithoutPositiveEnd.size(), c.kept);
      EXPECT_EQ(fit.KeptOutOfRange.size(), c.outOfRange);
      EXPECT_EQ(fit.convergedCounter, c.converged);
      for (const auto& [text, count] : {std::pair{"#4529 ", c.kept}, {"#5377 ", c.outOfRange}}) {
        const auto logged = std::count_if(fit.OptimizerMemo.begin(), fit.OptimizerMemo.end(),
                                          [&](const std::string& l) { return l.rfind(text, 0) == 0; });
        EXPECT_EQ(static_cast<size_t>(logged), count) << text;
        // Each after the three lines of its curve; curve 1 kept at its first attempt.
        if (count == 1000) {
          EXPECT_EQ(fit.OptimizerMemo[3], text + std::string("1, #4530 1"));
          EXPECT_EQ(fit.OptimizerMemo[7], text + std::string("2, #4530 20"));
        } else if (count == 999) {
          EXPECT_EQ(fit.OptimizerMemo[6], text + std::string("2, #4530 20"));
        }
      }
    }
}

TEST_F(UACurveFitTest, ASolveIsRefusedWithoutTheCalibrationYearWithoutDataOrForAPrevalenceEpidemic) {
  UAIncidenceData zeros = DataFor(Range(1980, 2008));
  zeros.HIVIncidenceWB.fill(0);
  UAIncidenceData zerosInside = DataFor(Range(1980, 2008));  // above 0 only before the projection
  for (int c = 21; c <= 29; ++c) zerosInside.HIVIncidenceWB[static_cast<size_t>(c)] = 0;
  struct Case {
    int first, n;
    UAIncidenceData data;
    bool prevalence;
    std::string message;
  } cases[] = {
      {2010, 21, DataFor(Range(1980, 2008)), false, "#4527"},  // starts after 2008
      {1970, 31, DataFor(Range(1980, 2008)), false, "#4527"},  // ends in 2000
      {1970, 61, DataFor({}), false, "#4528"},                 // nothing entered
      {2000, 31, DataFor(Range(1980, 1999)), false, "#4528"},  // only years before the projection
      // Every year entered as 0: a thousand flat curves would all "converge" on nothing.
      {1970, 61, zeros, false, "#4528"},
      {2000, 31, zerosInside, false, "#4528"},
      // The epidemic taken as prevalence: incidence curves are of no use to it, whatever is entered.
      {1970, 61, DataFor(Range(1980, 2008)), true, "#5367"},
      {2010, 21, DataFor(Range(1980, 2008)), true, "#5367"},
  };
  for (const Case& c : cases) {
    int calls = 0;
    TUACurveFit fit(
        c.first, c.n,
        std::make_unique<FixedMinimizer>(std::vector<double>{1, 0.3, 1998}, UAStopReason::Converged, calls));
    fit.TakesPrevalence = c.prevalence;
    EXPECT_EQ(fit.CannotFitText(), c.message == "#4528" ? 0 : std::stoi(c.message.substr(1))) << c.first;
    presenter_.Expect(c.message, GB_ButtonFirst, false, c.message == "#4528" ? "#1360" : "#1494");
    EXPECT_FALSE(fit.Solve(c.data, {1, 0.3, 1998}, 2000)) << c.first;
    EXPECT_FALSE(fit.Solved());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fit.convergedCounter, 0);
  }
  EXPECT_TRUE(presenter_.Satisfied());
}

TEST_F(UACurveFitTest, PerturbationsFollowTheChosenRangeAndCancelStopsASolve) {
  const UAIncidenceData data = DataFor(Range(1980, 2008));
  struct Case {
    uint8_t quality;
    int nsLower, nsUpper;
    double low, high;  // the bounds of (target / data - 1) seen over 200 curves
  } cases[] = {
      {3, 0, 0, 0, 0},  // a national-survey range of 0 leaves the data as entered
      {3, -20, 30, -0.8, 1.2},
      {0, -40, 60, -2.0, 6.0},
  };
  for (const Case& c : cases) {
    TUACurveFit fit(1980, 29);
    fit.DataQuality = c.quality;
    fit.NSLower = c.nsLower;
    fit.NSUpper = c.nsUpper;
    fit.SetTargets(data);
    fit.Random.SetSeed(UARandomStartSeed);
    bool up = false, down = false;
    for (int r = 2; r <= 200; ++r) {
      fit.PerturbTargets(r);
      for (int k = 1; k <= 29; ++k) {
        const double rel = fit.LFCurves(r, k) / fit.LFCurves(0, k) - 1;
        ASSERT_GE(rel, c.low - 1e-6);
        ASSERT_LE(rel, c.high + 1e-6);
        up |= rel > 1e-6;
        down |= rel < -1e-6;
      }
    }
    EXPECT_EQ(up, c.nsUpper != 0 || c.quality != 3);
    EXPECT_EQ(down, c.nsLower != 0 || c.quality != 3);
  }
  EXPECT_EQ(UAPerturbationRange(1, 0, 0), std::make_pair(-38, 102));
  EXPECT_EQ(UAPerturbationRange(7, 0, 0), std::make_pair(-40, 60));

  TUACurveFit fit(1970, 61);
  fit.LFFitType = 0;  // the three-parameter start below
  int seen = 0;
  fit.CurveDone = [&](int r) {
    seen = r;
    if (r == 10) fit.Cancel();
  };
  EXPECT_FALSE(fit.Solve(data, {1, 0.3, 1998}, 2008));
  EXPECT_EQ(seen, 10);
  EXPECT_FALSE(fit.Solved());
}

TEST_F(UACurveFitTest, ThePreviewChartShowsTheIntervalAndRefusesABadOne) {
  UA_THIVPrevalence sorted = NewUAHIVPrevalence();
  for (int j = 0; j <= UACurveCount; ++j)
    for (int k = 1; k <= 3; ++k) sorted(j, k) = static_cast<float>(j + k * 10000);
  ChartData chart;
  FillUACurveChart(chart, sorted, 95, 2000, 2002);
  ASSERT_EQ(chart.Subsets(), 4);
  ASSERT_EQ(chart.Points(), 3);
  EXPECT_EQ(chart.SubsetLabel(0), "#1335 2.50%");
  EXPECT_EQ(chart.SubsetLabel(1), "#1337 50%");
  EXPECT_EQ(chart.SubsetLabel(2), "#1336 97.50%");
  EXPECT_EQ(chart.SubsetLabel(3), "#1332");
  EXPECT_EQ(chart.Value(0, 0), 10025);
  EXPECT_EQ(chart.Value(1, 1), 20500);
  EXPECT_EQ(chart.Value(2, 2), 30975);
  EXPECT_EQ(chart.Value(3, 2), 30000);
  EXPECT_EQ(chart.SubsetMethod(3), GB_smPoint);
  EXPECT_DOUBLE_EQ(chart.ManualMaxY, 1.02 * 30975);  // the highest value drawn
  EXPECT_EQ(chart.PointLabel(2), "2002");

  float conf = 95;
  EXPECT_TRUE(UAApplyConfidenceText("100", conf));
  FillUACurveChart(chart, sorted, conf, 2000, 2002);
  EXPECT_EQ(chart.Value(0, 0), 10001);  // row 1
  EXPECT_EQ(chart.Value(2, 0), 11000);  // row 1000
  for (const char* bad : {"101", "abc", "-1"}) {
    presenter_.Expect("#1355", GB_ButtonFirst, false, "#1360");
    EXPECT_FALSE(UAApplyConfidenceText(bad, conf)) << bad;
  }
  EXPECT_EQ(conf, 100);
}

TEST_F(UACurveFitTest, TheWindowTextsAndStartValues) {
  EXPECT_EQ(UANSString(-20, 30), "#1849(-20%; +30%)");
  const auto texts = UAParamEditTexts(UA_TLFParamRec{});
  EXPECT_EQ(texts, (std::array<std::string, 5>{" 0.00", " 0.30", "1998.00", " 0.00", " 0.30"}));
  UA_TLFParamRec start;
  start.a = 3;
  // A text that is not a number keeps the value; the three-parameter fit reads no b and beta.
  EXPECT_EQ(UAStartValues({"x", " 0.5", "2001", "9", "9"}, 0, start), (std::vector<double>{3, 0.5, 2001}));
  EXPECT_EQ(UAStartValues({"1", "0.5", "2001", "0.2", "0.1"}, 1, start),
            (std::vector<double>{1, 0.5, 2001, 0.2, 0.1}));
  EXPECT_EQ(UASolverLightFor(799), UASolverLight::Red);
  EXPECT_EQ(UASolverLightFor(800), UASolverLight::Yellow);
  EXPECT_EQ(UASolverLightFor(900), UASolverLight::Lime);
  std::bitset<256> given;
  for (int c : {1, 6, 11, 21, 29}) given.set(static_cast<size_t>(c));
  EXPECT_EQ(UAAdjustmentYears(given, 1985, 2000), (std::vector<int>{1985, 1990, 2000}));
}

// A minimiser that hands the search to the real one and keeps what it answered last.
class RecordingMinimizer : public UAMinimizer {
public:
  explicit RecordingMinimizer(UAOptimizerResult& last) : last_(last) {}
  UAOptimizerResult Minimize(const UAObjective& f, const std::vector<double>& start,
                             const UAOptimizerSettings& settings) override {
    return last_ = real_->Minimize(f, start, settings);
  }

private:
  std::unique_ptr<UAMinimizer> real_ = NewUABFGSMinimizer();
  UAOptimizerResult& last_;
};

// The curve of parameters p in `year`: for fit type 0 (a, alpha, t0) a times the rise e^E / (1 + e^E),
// E = alpha x, x = year - t0; for fit type 1 (a, alpha, t0, b, beta) the rise times
// 2a e^(-beta x) / (1 + e^(-beta x)) + b. A value that is not finite or is negative is 0. Each logistic is
// taken from the side where its exponential stays small, so that a rise far past its midpoint is 1 and not
// infinity over infinity.
double CurveOf(uint8_t fitType, const std::vector<double>& p, double year) {
  const auto logistic = [](double z) {
    return z >= 0 ? 1 / (1 + std::exp(-z)) : std::exp(z) / (1 + std::exp(z));
  };
  const double x = year - p[2];
  const double v =
      fitType == 0 ? p[0] * logistic(p[1] * x) : logistic(p[1] * x) * (2 * p[0] * logistic(-p[4] * x) + p[3]);
  return std::isfinite(v) && v >= 0 ? v : 0;
}

// The planner's epidemics entered as adult incidence (percent), each on a projection of its years, solved
// with what the curve window offers (data quality Poor, its start values) for a fit type and the median
// adjusted to a year.
struct UADefaultsCase {
  const char* what;
  int first, final;
  double (*incidence)(int year);
  uint8_t fitType;
  int adjYear;
  bool written;  // the file is written, else OK names the fault
};

void PrintTo(const UADefaultsCase& c, std::ostream* os) {
  *os << c.what;
}

class UACurveFitDefaultsTest : public UACurveFitTest, public ::testing::WithParamInterface<UADefaultsCase> {};

TEST_P(UACurveFitDefaultsTest, NoCurveOutside0To100OrFlatIsCountedOrWrittenAndTheRunReadsWhatIsWritten) {
  const UADefaultsCase& c = GetParam();
  ASSERT_TRUE(CreateUAData(1, c.first, c.final, dir_.Str() + "Kenya.UA"));
  const int n = c.final - c.first + 1;
  // The grid as the window shows it: 1980..2008, the years before the projection as 0.
  UAIncidenceData data;
  double largest = 0;
  for (int year = 1980; year <= 2008; ++year) {
    const double v = year >= c.first ? c.incidence(year) : 0;
    data.HIVIncidenceWB[static_cast<size_t>(year - 1979)] = v;
    data.GivenDataPoints.set(static_cast<size_t>(year - 1979));
    largest = std::max(largest, v);
  }
  // The start values the window shows: a from the largest value entered when none is stored (as " 0.0160"),
  // the others from the stored defaults as the edits write them.
  auto texts = UAParamEditTexts(UA_TLFParamRec{});
  texts[0] = plat::FormatFixed(2 * largest / 100, 7, 4);
  const std::vector<double> start = UAStartValues(texts, c.fitType, UA_TLFParamRec{});

  UAOptimizerResult last;
  TUACurveFit fit(c.first, n, std::make_unique<RecordingMinimizer>(last));
  fit.LFFitType = c.fitType;
  fit.DataQuality = 0;
  // The curves whose fit (the last attempt, the one kept) converged and is above 0 in the final year.
  std::vector<bool> convergedFit(UACurveCount + 1);
  fit.CurveDone = [&](int r) {
    convergedFit[static_cast<size_t>(r)] =
        last.StopReason == UAStopReason::Converged && CurveOf(c.fitType, last.X, c.final) > 0;
  };
  ASSERT_TRUE(fit.Solve(data, start, c.adjYear));
  // The counter says how many of those the file can hold: every year within 0..100 % and some year above 0
  // as the file writes it (four decimals), after calibration and the median's adjustment.
  int writable = 0;
  std::string firstOutside;  // what OK says of the first curve outside 0..100 %
  for (int j = 1; j <= UACurveCount; ++j) {
    bool inRange = true, some = false;
    for (int k = 1; k <= n; ++k) {
      const float v = fit.LFCurves(j, k);
      if (!(v >= 0 && v <= 100) && inRange && firstOutside.empty())
        firstOutside = "#5378 " + std::to_string(j) + " " + std::to_string(c.first + k - 1) + " " +
                       GBFormatFloat(v, GBDisplayFormat(4));
      inRange &= v >= 0 && v <= 100;
      some |= plat::FormatFixed(v, 1, 4) != "0.0000";
    }
    writable += convergedFit[static_cast<size_t>(j)] && inRange && some;
  }
  EXPECT_EQ(fit.convergedCounter, writable);

  const std::string file = dir_.Str() + "Kenya.HQN";
  // OK names the first curve outside 0..100 % with its year and value, before any curve that is 0 in every
  // year; with none outside, a median adjusted to an incidence of 0 is named.
  if (!c.written)
    presenter_.Expect(firstOutside.empty() ? "#5416 " + std::to_string(c.adjYear) : firstOutside,
                      GB_ButtonFirst, false, "#1576");
  EXPECT_EQ(UAStoreCurveFit(fit, c.fitType, 0, UA_TLFParamRec{}, file), c.written);
  EXPECT_TRUE(presenter_.Satisfied()) << presenter_.Report();
  EXPECT_EQ(std::filesystem::exists(file), c.written);
  if (!c.written) return;
  // The run reads what was written, and every curve of it is above 0 in some year.
  TUACurves curves;
  ASSERT_NO_THROW({
    GetHQNYears(file, curves);
    ReadHQNFile(file, c.first, n, curves);
  });
  ASSERT_EQ(curves.HQNCurveCount, 1000);
  for (int j = 1; j <= 1000; ++j) {
    bool some = false;
    for (int k = 1; k <= n; ++k) some |= curves.AdultInc(j, k) > 0;
    EXPECT_TRUE(some) << j;
  }
}

double SteppedDown(int year) {
  return year <= 2005 ? 1.0 : 0.01;
}

// Before the fix, the first wrote 65 values above 100 % in 5 curves (75,756 % at most), the second 331 in 22
// (5,823,640 %), and the third a file of 1000 flat curves: the median was adjusted to 2008, entered as 0.
// The three-parameter fit of an incidence that steps down from 1 % to 0.01 % after 2005 falls steeply
// there, and calibration to its first curve, nearly 0 in 2008, multiplies the later years of every curve by
// some 10^16: 386 of the curves counted converged held values above 100 % (6,480,990 % at most). Adjusted to
// 2008, where the calibrated curves are mostly far below the 0.01 % entered, the median takes them all above
// 100 %; adjusted to 2005 it does not.
INSTANTIATE_TEST_SUITE_P(
    PlannersEpidemics, UACurveFitDefaultsTest,
    ::testing::Values(
        UADefaultsCase{"falling", 2000, 2030,
                       [](int y) { return y <= 2008 ? 0.80 - 0.05 * (y - 2000) : 0.30; }, 1, 2008, true},
        UADefaultsCase{"flat", 2000, 2030, [](int) { return 0.5; }, 1, 2008, true},
        UADefaultsCase{"ended", 1980, 2030, [](int y) { return y <= 1990 ? 1.0 : 0.0; }, 1, 2008, false},
        UADefaultsCase{"steppedDownThreeParameters", 1980, 2030, SteppedDown, 0, 2008, false},
        UADefaultsCase{"steppedDownThreeParametersAdjustedTo2005", 1980, 2030, SteppedDown, 0, 2005, true}),
    [](const ::testing::TestParamInfo<UADefaultsCase>& info) { return std::string(info.param.what); });

// The sheets on a projection of the demography.
class UACurveFitSheetTest : public qmmoduletest::QMModuleTest {
protected:
  void TearDown() override {
    FreeAllUAData();
    QMModuleTest::TearDown();
  }
};

TEST_F(UACurveFitSheetTest, TheIncidenceSheetShowsTheProjectionAndKnowsWhichYearsWereEntered) {
  const int p = NewProjection("Model", 1990, 2030);
  for (int y = 1; y <= GetQMFinalIndex(p); ++y) SetQMIncidenceInput(p, y, 0.1 * y);
  GridData grid;
  GB_TSimpleSheetForm form;
  UA_TIncidenceSheet sheet;
  sheet.Create(grid, p, "", &form);
  sheet.GetSSData();
  // 1980..1989 lie before the projection: 0; 1990 is year index 1.
  EXPECT_EQ(sheet.Data.HIVIncidenceWB[10], 0);
  EXPECT_NEAR(sheet.Data.HIVIncidenceWB[11], 0.1, 1e-9);
  EXPECT_NEAR(sheet.Data.HIVIncidenceWB[29], 1.9, 1e-9);
  EXPECT_EQ(sheet.Data.GivenDataPoints.count(), 29u);
  EXPECT_NEAR(sheet.awb, 2 * 1.9 / 100, 1e-9);

  for (int c = 1; c <= 29; ++c) sheet.GBSetTextRC(1, c, "");
  sheet.GBSetNumberRC(1, 6, 1.5);
  sheet.GBSetNumberRC(1, 11, 2.5);
  sheet.GBSetNumberRC(1, 21, 0.5);
  sheet.GetSSData();
  std::vector<int> given;
  for (int c = 1; c <= 255; ++c)
    if (sheet.Data.GivenDataPoints[static_cast<size_t>(c)]) given.push_back(c);
  EXPECT_EQ(given, (std::vector<int>{6, 11, 21}));
  EXPECT_EQ(sheet.Data.HIVIncidenceWB[7], 0);
  EXPECT_NEAR(sheet.awb, 0.05, 1e-12);
}

TEST_F(UACurveFitSheetTest, TheNationalSurveyRangeIsCheckedAndStoredAndOkStoresTheFit) {
  ASSERT_TRUE(CreateUAData(1, 1980, 2010, Doc("Model.UA")));
  GridData grid;
  UA_TNationalSurveySheet sheet;
  sheet.Create(grid, "", nullptr);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 1), -40);
  EXPECT_EQ(sheet.GBReturnNumberRC(1, 2), 60);
  sheet.GBSetNumberRC(1, 1, -150);
  presenter_->Expect(T(144) + " -100 " + T(2163) + " 0 " + T(145) + " " + T(1846), GB_ButtonFirst, false,
                     T(4987));
  EXPECT_FALSE(UAStoreNationalSurvey(sheet));
  EXPECT_EQ(UAData(1).NationalSurveyLim[1], -40);
  sheet.GBSetNumberRC(1, 1, -19.6);
  sheet.GBSetNumberRC(1, 2, 30.2);
  EXPECT_TRUE(UAStoreNationalSurvey(sheet));
  EXPECT_EQ(UAData(1).NationalSurveyLim[1], -20);
  EXPECT_EQ(UAData(1).NationalSurveyLim[2], 30);
  presenter_->Expect(T(1496), GB_ButtonSecond, false, T(1508));
  EXPECT_FALSE(UACanCancelNationalSurvey());

  // OK of the curve window: the choices go into slot 1 with the file it wrote.
  TUACurveFit fit(1980, 31);
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= 31; ++k) fit.LFCurves(j, k) = 0.5f;
  UA_TLFParamRec params;
  params.a = 1.5;
  const std::string file = Doc("Curves.HQN");
  // A curve that leaves 0..100 % or is 0 in every year is named, and nothing is stored or written.
  const struct {
    int curve, year;
    float value;
    std::string message;
  } faults[] = {{7, 2010, 290.257f, T(5378) + " 7 2010 290.2570"},
                {2, 1980, -0.5f, T(5378) + " 2 1980 -0.5000"},
                {1000, 0, 0, T(5379) + " 1000"}};
  for (const auto& f : faults) {
    TUACurveFit bad(1980, 31);
    for (int j = 1; j <= UACurveCount; ++j)
      for (int k = 1; k <= 31; ++k)
        bad.LFCurves(j, k) = j == f.curve && (!f.year || k == f.year - 1979) ? f.value : 0.5f;
    presenter_->Expect(f.message, GB_ButtonFirst, false, T(1576));
    EXPECT_FALSE(UAStoreCurveFit(bad, 0, 3, params, file)) << f.message;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(UAData(1).DataQuality, 0);
    EXPECT_EQ(UAData(1).LFHQNFileName, "");
  }
  EXPECT_TRUE(UAStoreCurveFit(fit, 0, 3, params, file));
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.TypeOfFit, 0);
  EXPECT_EQ(d.DataQuality, 3);
  EXPECT_EQ(d.ParamRec, params);
  EXPECT_EQ(d.LFHQNFileName, file);
  EXPECT_EQ(UADefaultHQNFileName(), file);
  TUACurves curves;
  GetHQNYears(file, curves);
  EXPECT_EQ(curves.HQNFinalYear, 2010);
}

}  // namespace
