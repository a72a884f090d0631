#pragma once
// The minimiser behind the incidence curve fit: a quasi-Newton (BFGS) search with a central-difference
// gradient and a soft (Wolfe) line search, whose stops are confirmed by a derivative-free simplex before
// they are called converged. The fit only needs "minimise f from this start" and why it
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
  double Tolerance = 1e-8;      // the largest step of a parameter against its own size (at least 1)
  double GradTolerance = 1e-8;  // largest gradient component
};

struct UAOptimizerResult {
  std::vector<double> X;  // the minimiser (the start when nothing better was found)
  double MinValue = 0;
  // Converged when a derivative-free search from the point where the search ended finds nothing lower (by
  // more than a millionth), whatever stopped the search (a flat gradient, a step that no longer moves, the
  // iteration limit): a point that says Converged cannot be improved from where it stands, though another
  // start may reach a lower minimum. Where that search keeps finding clearly lower points round after round
  // the result is MaxIterations, and NotFound where the objective or the point is not finite: neither is a
  // minimum.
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

// BFGS with a numeric central-difference gradient and a soft line search (dlib's); wherever it ends, a
// Nelder-Mead simplex (derivative-free) confirms the minimum or the search goes on from what it found.
std::unique_ptr<UAMinimizer> NewUABFGSMinimizer();
