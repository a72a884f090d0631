#pragma once
// The incidence curve fit: 1000 logistic curves (three or five parameters) fitted to randomly perturbed
// copies of the adult HIV incidence entered for 1980..2008, calibrated to the data up to 2008, sorted by
// year and scaled so that the median passes through the incidence of a chosen year; written as a curve
// file (".HQN") that the uncertainty run draws its incidence from. Plain C++; the window only shows it.

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/array.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_optimizer.h"
#include "tools/uncertainty/ua_random.h"

constexpr int UACurveCount = 1000;
// Attempts at one curve before its last fit is kept even without a positive final-year value, or outside
// 0..100 % as calibrated.
constexpr int UAMaxCurveAttempts = 20;
// The incidence grid: columns 1..29 are the years 1980..2008.
constexpr int UAIncidenceColumns = 29;
constexpr int UAIncidenceFirstYear = 1980;
// The curves are calibrated to the data up to this year.
constexpr int UACalibrationYear = 2008;

// [curve 0..1000][year index 1..101] of Single.
using UA_THIVPrevalence = plat::ArrayN<float, 2>;
UA_THIVPrevalence NewUAHIVPrevalence();

// The curve of fit type 0 (three parameters: a rise from 0 to a around t0) or 1 (five parameters: the rise,
// then a fall towards b at rate beta) at `year`. A value that is not finite or is negative gives 0.
double LogisticIncidence(uint8_t fitType, double year, double a, double alpha, double t0, double b,
                         double beta);

// The incidence entered in the grid: HIVIncidenceWB[c] for column c (1..29, year 1979 + c), and the
// columns that hold a value.
struct UAIncidenceData {
  std::array<double, UAIncidenceColumns + 1> HIVIncidenceWB{};  // [1..29]
  std::bitset<256> GivenDataPoints;
};

// A curve that no annual incidence of adults can follow: a year outside 0..100 %, or 0 in every year as the
// curve file writes it (four decimals).
struct UACurveFault {
  int Curve = 0;    // the curve (row of LFCurves, block of the curve file); 0 when there is no fault
  int YearIdx = 0;  // the first year index outside 0..100 %; 0 when the curve is 0 in every year
  float Value = 0;  // its value in that year
  explicit operator bool() const { return Curve != 0; }
};

// The perturbation range in percent (lower, upper) of a data-quality item.
std::pair<int, int> UAPerturbationRange(int dataQuality, int nsLower, int nsUpper);

class TUACurveFit {
public:
  TUACurveFit(int firstYear, int finalIndex, std::unique_ptr<UAMinimizer> minimizer = NewUABFGSMinimizer());

  // The choices a solve takes.
  uint8_t LFFitType = 1;  // 0 three parameters, 1 five
  uint8_t DataQuality = 0;
  int NSLower = -40, NSUpper = 60;
  UAOptimizerSettings Settings;

  // Called after each curve (progress; the window lets events run there, so Cancel is seen).
  std::function<void(int curve)> CurveDone;
  void Cancel() { cancelled_ = true; }

  // The projection takes its epidemic as prevalence: the incidence curves made here are of no use to it.
  bool TakesPrevalence = false;

  // The projection includes the calibration year 2008 (without it no curve can be fitted).
  bool CoversCalibrationYear() const;
  // The text that says why no curve can be fitted to this projection whatever is entered (its epidemic is
  // taken as prevalence, or it lacks 2008), or 0.
  int CannotFitText() const;
  // Refuses (the message has been shown, false) what CannotFitText names, and an incidence grid without an
  // incidence above 0 in a year inside the projection: a fit to nothing but zeros fits nothing.
  bool CanSolve(const UAIncidenceData& data) const;
  // The whole solve from seed 173: fit, calibrate, sort and adjust to the median at adjYear. `start` holds
  // a, alpha, t0 (and b, beta for the five-parameter fit). False when refused or cancelled.
  bool Solve(const UAIncidenceData& data, const std::vector<double>& start, int adjYear);
  bool Solved() const { return solved_; }

  // The steps of a solve, open for tests.
  void SetTargets(const UAIncidenceData& data);
  double CurveFitObjective(std::span<const double> v) const;
  void PerturbTargets(int r);
  UAOptimizerResult FitCurve(int r, const std::vector<double>& start, int& attempts);
  void CalibrateCurves();
  void SortAndAdjustCurves(const UAIncidenceData& data, int adjYear);
  void AddOptimizerLogLine(const UAOptimizerResult& fit);

  // The curve value of fit `fit` at year index k.
  double FittedValue(const std::vector<double>& x, int k) const;
  // What is wrong with the fitted curve of parameters x as curve r once calibrated (the factors of curve 1
  // as stored, or of x itself for curve 1), if anything: the curve as the file would hold it, but for the
  // median's adjustment, which is known only once every curve is fitted. One rule for every fit type.
  UACurveFault FittedCurveFault(int r, const std::vector<double>& x) const;
  // What is wrong with curve j as it stands in LFCurves (after a solve: as the file writes it).
  UACurveFault CurveFault(int j) const;
  // The first of the curves 1..1000 (as calibrated and adjusted) that is no annual incidence: a curve
  // file holding it would be refused by the run, so OK writes none. A curve outside 0..100 % is named
  // before one that is 0 in every year: a median adjusted to curves far above 100 % leaves the others at 0.
  UACurveFault FirstCurveFault() const;

  // The curve file: header, the first curve, then the 1000 curves as "COUNT 1.0" blocks, CR LF. Raises
  // plat::EError when it cannot be written (the previous file is then unchanged).
  void WriteCurveFile(const std::string& fileName) const;

  const int FirstYear;
  const int N;  // FinalIndex
  UA_THIVPrevalence LFCurves;
  UA_THIVPrevalence LFSortedCurves;
  int LFCurveNo = 0;
  std::bitset<256> LFDataYears;
  TUARandom Random;
  // The curves that converged and, after a solve, are an annual incidence as the file writes them: what
  // the solve can write. While curves are fitted it counts them as calibrated; the median's adjustment at
  // the end may take some out of 0..100 %, and those no longer count.
  int convergedCounter = 0;
  // The year the median was adjusted to and the factor that took it there (0 when the incidence entered
  // for that year is 0: every curve is then 0).
  int AdjustmentYear = 0;
  double AdjustmentFactor = 1;
  std::vector<std::string> OptimizerMemo;
  // Curves whose 20 attempts all ended at or below 0 in the final year; their last fit was kept.
  std::vector<int> KeptWithoutPositiveEnd;
  // Curves whose 20 attempts all left 0..100 % in some year or were 0 in every year, as calibrated; their
  // last fit was kept (the check before OK names such a curve unless the median's adjustment has brought it
  // into the range).
  std::vector<int> KeptOutOfRange;

private:
  // The years with a target of curve LFCurveNo and its targets there, in year order: what the objective
  // walks through some hundred thousand times a curve.
  struct Target {
    double Year;
    double Value;
  };
  std::vector<Target> Targets() const;
  double SumOfSquares(const std::vector<Target>& targets, std::span<const double> v) const;
  // Year indexes 1..N of curve j of LFCurves ([0] unused).
  std::vector<float> Row(int j) const;
  // The factor calibration multiplies year index k (1..N) of every curve by, from the first curve's
  // values as stored (row1[k]): the data over the curve up to 2008, and the factor of 2008 after it.
  std::vector<double> CalibrationFactors(const std::vector<float>& row1) const;
  // Whether fit `fit` of curve r counts as converged: the search converged and the curve, as calibrated,
  // is an incidence above 0 in the final year.
  bool CountsAsConverged(int r, const UAOptimizerResult& fit) const;

  // The calibration of the curves after the first (set once curve 1 is fitted; empty before).
  std::vector<double> calibration_;
  std::unique_ptr<UAMinimizer> minimizer_;
  // The curves counted as converged while they were fitted, [1..1000].
  std::vector<bool> converged_;
  bool cancelled_ = false;
  bool solved_ = false;
};
