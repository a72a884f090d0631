#pragma once
// The minimiser behind the incidence curve fit: a quasi-Newton (BFGS) search with a central-difference
// gradient and a soft (Wolfe) line search. The fit only needs "minimise f from this start" and why it
// stopped, so the library behind it stays out of every other file.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

enum class UAStopReason {
  NotFound,
  SmallGradient,
  Singular,
  SmallStep,
  ZeroStep,
  BigLambda,
  MaxIterations,
  Converged,
  SmallJacobian
};

// The text the fit's log shows for a stop reason.
std::string UAStopReasonText(UAStopReason reason);

struct UAOptimizerSettings {
  int MaxIterations = 500;
  double Tolerance = 1e-8;      // step and objective change
  double GradTolerance = 1e-8;  // largest gradient component
};

struct UAOptimizerResult {
  std::vector<double> X;  // the minimiser (the start when nothing better was found)
  double MinValue = 0;
  // Converged whenever a convergence test was met (small gradient, small or zero step, no more decrease);
  // MaxIterations or NotFound (the search broke down) otherwise.
  UAStopReason StopReason = UAStopReason::NotFound;
  int Iterations = 0;
};

using UAObjective = std::function<double(std::span<const double>)>;

class UAMinimizer {
public:
  virtual ~UAMinimizer() = default;
  virtual UAOptimizerResult Minimize(const UAObjective& f, const std::vector<double>& start,
                                     const UAOptimizerSettings& settings) = 0;
};

// BFGS with a numeric central-difference gradient and a soft line search (dlib).
std::unique_ptr<UAMinimizer> NewUABFGSMinimizer();
