#include "tools/uncertainty/ua_optimizer.h"

#include <dlib/optimization.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Vector = dlib::matrix<double, 0, 1>;

// What stopped the search; the stop strategy is copied by value into the search, so it reports here.
struct StopState {
  UAStopReason reason = UAStopReason::NotFound;
  int iterations = 0;
};

// dlib's stop-strategy concept: the gradient, step and objective-change tests under one iteration cap.
class StopStrategy {
public:
  StopStrategy(const UAOptimizerSettings& s, StopState& state) : s_(s), state_(&state) {}

  template <typename T>
  bool should_continue_search(const T& x, double f, const T& g) {
    if (dlib::max(dlib::abs(g)) < s_.GradTolerance) return Stop(UAStopReason::SmallGradient);
    if (started_) {
      const double scale = 1.0 + dlib::max(dlib::abs(x));
      const double step = dlib::max(dlib::abs(x - prevX_));
      if (step == 0) return Stop(UAStopReason::ZeroStep);
      if (step < s_.Tolerance * scale) return Stop(UAStopReason::SmallStep);
      if (std::abs(prevF_ - f) < s_.Tolerance * (1.0 + std::abs(f))) return Stop(UAStopReason::Converged);
    }
    if (state_->iterations >= s_.MaxIterations) return Stop(UAStopReason::MaxIterations);
    ++state_->iterations;
    started_ = true;
    prevX_ = x;
    prevF_ = f;
    return true;
  }

private:
  bool Stop(UAStopReason r) {
    state_->reason = r;
    return false;
  }
  UAOptimizerSettings s_;
  StopState* state_;
  bool started_ = false;
  Vector prevX_;
  double prevF_ = 0;
};

bool Finite(const Vector& x) {
  for (long i = 0; i < x.size(); ++i)
    if (!std::isfinite(x(i))) return false;
  return true;
}

class BFGSMinimizer : public UAMinimizer {
public:
  UAOptimizerResult Minimize(const UAObjective& f, const std::vector<double>& start,
                             const UAOptimizerSettings& settings) override {
    UAOptimizerResult result;
    Vector x(static_cast<long>(start.size()));
    for (size_t i = 0; i < start.size(); ++i) x(static_cast<long>(i)) = start[i];
    auto objective = [&f](const Vector& v) {
      return f(std::span<const double>(&v(0), static_cast<size_t>(v.size())));
    };
    StopState state;
    // A sum of squares cannot go below 0: reaching it ends the search as converged.
    constexpr double lowest = 0.0;
    try {
      result.MinValue = dlib::find_min_using_approximate_derivatives(
          dlib::bfgs_search_strategy(), StopStrategy(settings, state), objective, x, lowest, 1e-7);
      if (state.reason == UAStopReason::NotFound && result.MinValue <= lowest)
        state.reason = UAStopReason::Converged;
    } catch (const dlib::error&) {
      state.reason = UAStopReason::NotFound;
    }
    switch (state.reason) {
      case UAStopReason::SmallGradient:
      case UAStopReason::SmallStep:
      case UAStopReason::ZeroStep:
        state.reason = UAStopReason::Converged;
        break;
      default:
        break;
    }
    if (!Finite(x) || !std::isfinite(result.MinValue)) {
      state.reason = UAStopReason::NotFound;
      result.MinValue = std::isfinite(result.MinValue) ? result.MinValue : std::numeric_limits<double>::max();
    }
    result.X.assign(x.begin(), x.end());
    result.StopReason = state.reason;
    result.Iterations = state.iterations;
    return result;
  }
};

}  // namespace

std::string UAStopReasonText(UAStopReason reason) {
  switch (reason) {
    case UAStopReason::NotFound:
      return "Minimum not found";
    case UAStopReason::SmallGradient:
      return "C Norm(Grad) < gradient tolerance";
    case UAStopReason::Singular:
      return "Singular Hessian";
    case UAStopReason::SmallStep:
      return "X step < Tolerance";
    case UAStopReason::ZeroStep:
      return "Zero x step";
    case UAStopReason::BigLambda:
      return "Big Lambda";
    case UAStopReason::MaxIterations:
      return "Iterations > Max. Iterations";
    case UAStopReason::Converged:
      return "Converged";
    case UAStopReason::SmallJacobian:
      return "Small Jacobian";
  }
  return "Minimum not found";
}

std::unique_ptr<UAMinimizer> NewUABFGSMinimizer() {
  return std::make_unique<BFGSMinimizer>();
}
