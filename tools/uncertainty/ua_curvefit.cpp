#include "tools/uncertainty/ua_curvefit.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace {

// 1 / (1 + e^-z): the rise e^z / (1 + e^z) without overflowing for a large z. Far out on either side the
// answer is known without e^-z (its overflow is slow to compute): e^-z overflows from -z = 710 on, and below
// -z = -40 it is under half the last digit of 1 (2^-53), so that 1 + e^-z is 1.
double Rise(double z) {
  if (-z >= 710) return 0.0;
  if (-z < -40) return 1.0;
  return 1.0 / (1.0 + std::exp(-z));
}

// The least value the curve file's four decimals write as more than 0.
constexpr float kLeastWritten = 0.00005f;

// The fault of curve r whose value at year index k is value(k), k = 1..n.
template <class Value>
UACurveFault CurveFaultOf(int r, int n, Value value) {
  bool someAbove0 = false;
  for (int k = 1; k <= n; ++k) {
    const float v = static_cast<float>(value(k));
    // An annual incidence of adults lies in 0..100 %; a value that is not a number lies nowhere.
    if (!(v >= 0 && v <= 100)) return UACurveFault{r, k, v};
    someAbove0 |= v >= kLeastWritten;
  }
  return someAbove0 ? UACurveFault{} : UACurveFault{r, 0, 0};
}

}  // namespace

UA_THIVPrevalence NewUAHIVPrevalence() {
  return UA_THIVPrevalence({plat::Bounds{0, UACurveCount}, plat::Bounds{1, UAMaxYears}});
}

double LogisticIncidence(uint8_t fitType, double year, double a, double alpha, double t0, double b,
                         double beta) {
  const double x = year - t0;
  const double rise = Rise(alpha * x);
  double I;
  if (fitType == 1)
    I = rise * (2.0 * a * Rise(-beta * x) + b);
  else
    I = a * rise;
  if (!std::isfinite(I) || I < 0) return 0;
  return I;
}

std::pair<int, int> UAPerturbationRange(int dataQuality, int nsLower, int nsUpper) {
  switch (dataQuality) {
    case 0:
      return {-53, 183};
    case 1:
      return {-38, 102};
    case 2:
      return {-40, 60};
    case 3:
      return {nsLower, nsUpper};
    default:
      return {-40, 60};
  }
}

TUACurveFit::TUACurveFit(int firstYear, int finalIndex, std::unique_ptr<UAMinimizer> minimizer)
    : FirstYear(firstYear),
      N(finalIndex),
      LFCurves(NewUAHIVPrevalence()),
      LFSortedCurves(NewUAHIVPrevalence()),
      minimizer_(std::move(minimizer)),
      converged_(UACurveCount + 1, false) {
  if (N < 1 || N > UAMaxYears) throw plat::ERangeError("Curve years out of range");
}

bool TUACurveFit::CoversCalibrationYear() const {
  const int anchor = UACalibrationYear + 1 - FirstYear;
  return anchor >= 1 && anchor <= N;
}

int TUACurveFit::CannotFitText() const {
  if (TakesPrevalence) return 5367;
  if (!CoversCalibrationYear()) return 4527;
  return 0;
}

bool TUACurveFit::CanSolve(const UAIncidenceData& data) const {
  // Information, not an error: this projection is not one curves can be fitted to.
  if (const int text = CannotFitText()) {
    GBMessageDlg(GetStr(text), GetStr(1494), GB_mkOk);
    return false;
  }
  const int off = UAIncidenceFirstYear - FirstYear;
  for (int c = 1; c <= UAIncidenceColumns; ++c)
    if (data.GivenDataPoints[c] && c + off >= 1 && c + off <= N && data.HIVIncidenceWB[c] > 0) return true;
  GBMessageDlg(GetStr(4528), GetStr(1360), GB_mkOk);
  return false;
}

void TUACurveFit::SetTargets(const UAIncidenceData& data) {
  LFCurves.Fill(0.0f);
  LFSortedCurves.Fill(0.0f);
  LFDataYears.reset();
  const int off = UAIncidenceFirstYear - FirstYear;
  for (int c = 1; c <= UAIncidenceColumns; ++c) {
    const int k = c + off;
    if (!data.GivenDataPoints[c] || k < 1 || k > N) continue;
    LFDataYears.set(static_cast<size_t>(k));
    LFCurves(0, k) = static_cast<float>(data.HIVIncidenceWB[c]);
    LFCurves(1, k) = LFCurves(0, k);
  }
}

std::vector<TUACurveFit::Target> TUACurveFit::Targets() const {
  std::vector<Target> targets;
  for (int k = 1; k <= N; ++k)
    if (LFDataYears[static_cast<size_t>(k)])
      targets.push_back({double(FirstYear + k - 1), LFCurves(LFCurveNo, k)});
  return targets;
}

double TUACurveFit::SumOfSquares(const std::vector<Target>& targets, std::span<const double> v) const {
  const bool five = LFFitType == 1 && v.size() >= 5;
  const double b = five ? v[3] : 0.0, beta = five ? v[4] : 0.0;
  double sum = 0;
  for (const Target& t : targets) {
    const double d = LogisticIncidence(LFFitType, t.Year, v[0], v[1], v[2], b, beta) - t.Value;
    sum += d * d;
  }
  return sum;
}

double TUACurveFit::CurveFitObjective(std::span<const double> v) const {
  return SumOfSquares(Targets(), v);
}

void TUACurveFit::PerturbTargets(int r) {
  const auto [lower, upper] = UAPerturbationRange(DataQuality, NSLower, NSUpper);
  for (int k = 1; k <= N; ++k) {
    if (!LFDataYears[static_cast<size_t>(k)]) continue;
    long double d;
    // Up or down with equal chance, by a half-normal percentage of half the bound's scale.
    if (Random.RandomRange(0, 2) == 1) {
      do d = Random.Normal(0, upper / 2.0L);
      while (d < 0);
    } else {
      do d = Random.Normal(0, lower / -2.0L);
      while (d > 0);
    }
    LFCurves(r, k) = static_cast<float>(LFCurves(0, k) * (1 + d / 100));
  }
}

double TUACurveFit::FittedValue(const std::vector<double>& x, int k) const {
  const bool five = LFFitType == 1 && x.size() >= 5;
  return LogisticIncidence(LFFitType, FirstYear + k - 1, x[0], x[1], x[2], five ? x[3] : 0.0,
                           five ? x[4] : 0.0);
}

std::vector<float> TUACurveFit::Row(int j) const {
  std::vector<float> row(static_cast<size_t>(N) + 1);
  for (int k = 1; k <= N; ++k) row[static_cast<size_t>(k)] = LFCurves(j, k);
  return row;
}

std::vector<double> TUACurveFit::CalibrationFactors(const std::vector<float>& row1) const {
  std::vector<double> ratio(static_cast<size_t>(N) + 1, 1.0);
  for (int k = 1; k <= N; ++k)
    if (row1[static_cast<size_t>(k)] != 0)
      ratio[static_cast<size_t>(k)] = static_cast<double>(LFCurves(0, k)) / row1[static_cast<size_t>(k)];
  const int anchor = std::max(0, UACalibrationYear + 1 - FirstYear);
  std::vector<double> factor(static_cast<size_t>(N) + 1, 1.0);
  for (int k = 1; k <= N; ++k)
    factor[static_cast<size_t>(k)] = ratio[static_cast<size_t>(k <= anchor ? k : anchor)];
  return factor;
}

UACurveFault TUACurveFit::FittedCurveFault(int r, const std::vector<double>& x) const {
  // The curve as it is stored, then calibrated as CalibrateCurves will: what the file holds but for the
  // median's adjustment. Calibration can take a curve far from its fit: scaled by the data over a first
  // curve of nearly 0, a fit of 1 % becomes millions of percent.
  std::vector<float> stored(static_cast<size_t>(N) + 1);
  for (int k = 1; k <= N; ++k) stored[static_cast<size_t>(k)] = static_cast<float>(FittedValue(x, k));
  // Curve 1 is calibrated by its own factors; a later curve fitted before curve 1 (a test of one curve) by
  // none.
  const std::vector<double> factor = r == 1                 ? CalibrationFactors(stored)
                                     : calibration_.empty() ? std::vector<double>(stored.size(), 1.0)
                                                            : calibration_;
  return CurveFaultOf(r, N, [&](int k) {
    return static_cast<float>(stored[static_cast<size_t>(k)] * factor[static_cast<size_t>(k)]);
  });
}

UACurveFault TUACurveFit::CurveFault(int j) const {
  return CurveFaultOf(j, N, [&](int k) { return LFCurves(j, k); });
}

UACurveFault TUACurveFit::FirstCurveFault() const {
  for (int j = 1; j <= UACurveCount; ++j)
    if (const UACurveFault f = CurveFault(j); f && f.YearIdx != 0) return f;
  for (int j = 1; j <= UACurveCount; ++j)
    if (const UACurveFault f = CurveFault(j)) return f;
  return {};
}

bool TUACurveFit::CountsAsConverged(int r, const UAOptimizerResult& fit) const {
  return fit.StopReason == UAStopReason::Converged && FittedValue(fit.X, N) > 0 &&
         !FittedCurveFault(r, fit.X);
}

UAOptimizerResult TUACurveFit::FitCurve(int r, const std::vector<double>& start, int& attempts) {
  LFCurveNo = r;
  attempts = 0;
  std::vector<Target> targets;
  const UAObjective objective = [&](std::span<const double> v) { return SumOfSquares(targets, v); };
  UAOptimizerResult fit;
  for (;;) {
    ++attempts;
    if (r > 1) PerturbTargets(r);  // curve 1 is always fitted to the data as entered
    targets = Targets();
    std::fesetenv(FE_DFL_ENV);  // the default floating-point environment before each search
    fit = minimizer_->Minimize(objective, start, Settings);
    const bool positiveEnd = FittedValue(fit.X, N) > 0;
    // A curve that leaves 0..100 % in some year, or is 0 in every year, is no incidence whatever stopped
    // its search: it counts as not converged and is tried again with a new perturbation.
    const bool incidence = !FittedCurveFault(r, fit.X);
    if (positiveEnd && incidence &&
        (fit.StopReason == UAStopReason::Converged || attempts == UAMaxCurveAttempts))
      break;
    // The unperturbed curve 1 gives the same fit at every attempt, so its first attempt is its last; any
    // curve stops at the 20th attempt, and one still without a positive final-year value, or still outside
    // the range, keeps that fit.
    if (r == 1 || attempts == UAMaxCurveAttempts) {
      if (!positiveEnd)
        KeptWithoutPositiveEnd.push_back(r);
      else if (!incidence)
        KeptOutOfRange.push_back(r);
      break;
    }
  }
  return fit;
}

void TUACurveFit::AddOptimizerLogLine(const UAOptimizerResult& fit) {
  const bool five = LFFitType == 1;
  OptimizerMemo.push_back(five ? "Curve number,a,alpha,t0,b,beta,fmin,Stop Reason"
                               : "Curve number,a,alpha,t0,fmin,Stop Reason");
  const auto& x = fit.X;
  std::string line = std::to_string(LFCurveNo) + ", " + plat::FormatFixed(x[0], 5, 4) + ", " +
                     plat::FormatFixed(x[1], 5, 4) + ", " + TrimShortStr(plat::FormatFixed(x[2], 7, 2));
  if (five) line += ", " + plat::FormatFixed(x[3], 5, 2) + ", " + plat::FormatFixed(x[4], 5, 2);
  const double fmin = std::isfinite(fit.MinValue) ? fit.MinValue : 0.0;
  line += ", " + plat::FormatFixed(fmin, 7, 2) + ", " + UAStopReasonText(fit.StopReason);
  OptimizerMemo.push_back(line);
  OptimizerMemo.emplace_back("----------");
  // A curve counts only when it is one the solve looks for: a fit that ends at 0 in the final year, leaves
  // 0..100 % or is 0 in every year (as calibrated) is kept for want of a better one, not as a success.
  if (CountsAsConverged(LFCurveNo, fit)) {
    ++convergedCounter;
    if (LFCurveNo >= 1 && LFCurveNo <= UACurveCount) converged_[static_cast<size_t>(LFCurveNo)] = true;
  }
}

void TUACurveFit::CalibrateCurves() {
  const std::vector<double> factor = CalibrationFactors(Row(1));
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= N; ++k)
      LFCurves(j, k) = static_cast<float>(LFCurves(j, k) * factor[static_cast<size_t>(k)]);
}

void TUACurveFit::SortAndAdjustCurves(const UAIncidenceData& data, int adjYear) {
  LFSortedCurves.Fill(0.0f);
  std::vector<float> run(UACurveCount + 1);
  for (int k = 1; k <= N; ++k) {
    // Ascending, equal values in arrival order: each value goes before the first strictly greater one.
    for (int j = 1; j <= UACurveCount; ++j) {
      const float v = LFCurves(j, k);
      int i = 1;
      while (i < j && !(run[static_cast<size_t>(i)] > v)) ++i;
      for (int m = j; m > i; --m) run[static_cast<size_t>(m)] = run[static_cast<size_t>(m - 1)];
      run[static_cast<size_t>(i)] = v;
    }
    for (int j = 1; j <= UACurveCount; ++j) LFSortedCurves(j, k) = run[static_cast<size_t>(j)];
    LFSortedCurves(0, k) = LFCurves(0, k);
  }
  const int column = adjYear - (UAIncidenceFirstYear - 1);
  const float m = LFSortedCurves(UACurveCount / 2, adjYear - FirstYear + 1);
  const double factor = m != 0 ? data.HIVIncidenceWB.at(static_cast<size_t>(column)) / m : 1.0;
  AdjustmentYear = adjYear;
  AdjustmentFactor = factor;
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= N; ++k) {
      LFSortedCurves(j, k) = static_cast<float>(LFSortedCurves(j, k) * factor);
      LFCurves(j, k) = static_cast<float>(LFCurves(j, k) * factor);
    }
}

bool TUACurveFit::Solve(const UAIncidenceData& data, const std::vector<double>& start, int adjYear) {
  solved_ = false;
  cancelled_ = false;
  if (!CanSolve(data)) return false;
  if (adjYear < FirstYear || adjYear > FirstYear + N - 1 || adjYear < UAIncidenceFirstYear ||
      adjYear > UACalibrationYear)
    throw plat::ERangeError("Adjustment year outside the data");
  Random.SetSeed(UARandomStartSeed);
  SetTargets(data);
  OptimizerMemo.clear();
  KeptWithoutPositiveEnd.clear();
  KeptOutOfRange.clear();
  convergedCounter = 0;
  calibration_.clear();
  converged_.assign(UACurveCount + 1, false);
  GB_TStatusScope status(GetStr(1316), true);
  SetStatusBarProgress(0);
  for (int r = 1; r <= UACurveCount; ++r) {
    int attempts = 0;
    const UAOptimizerResult fit = FitCurve(r, start, attempts);
    AddOptimizerLogLine(fit);
    for (const auto& [kept, text] : {std::pair{&KeptWithoutPositiveEnd, 4529}, {&KeptOutOfRange, 5377}})
      if (!kept->empty() && kept->back() == r)
        OptimizerMemo.push_back(GetStr(text) + " " + std::to_string(r) + ", " + GetStr(4530) + " " +
                                std::to_string(attempts));
    for (int k = 1; k <= N; ++k) LFCurves(r, k) = static_cast<float>(FittedValue(fit.X, k));
    if (r == 1) calibration_ = CalibrationFactors(Row(1));
    if (r % 10 == 0) SetStatusBarProgress(r / 10);
    if (CurveDone) CurveDone(r);
    if (cancelled_) return false;
  }
  CalibrateCurves();
  SortAndAdjustCurves(data, adjYear);
  // The count is of what the file would hold: the median's adjustment may take a curve out of the range.
  convergedCounter = 0;
  for (int r = 1; r <= UACurveCount; ++r)
    if (converged_[static_cast<size_t>(r)] && !CurveFault(r)) ++convergedCounter;
  solved_ = true;
  return true;
}

void TUACurveFit::WriteCurveFile(const std::string& fileName) const {
  plat::TextWriter w(fileName);
  w.Writeln("EPP 4.1 1000");
  w.Writeln("Country");
  w.Writeln("BASEYEAR");
  auto curve = [&](int j) {
    for (int k = 1; k <= N; ++k) {
      w.WriteInt(FirstYear + k - 1).Write(",").Write("0.00,").WriteFixed(LFCurves(j, k), 7, 4);
      w.Writeln();
    }
  };
  curve(1);
  w.Writeln("==");
  for (int j = 1; j <= UACurveCount; ++j) {
    w.Writeln("COUNT 1.0");
    curve(j);
    w.Writeln("==");
  }
  w.Close();
}
