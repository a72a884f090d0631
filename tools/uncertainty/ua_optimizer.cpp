#include "tools/uncertainty/ua_optimizer.h"

#include <dlib/optimization.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Vector = dlib::matrix<double, 0, 1>;

// The size a parameter is measured against: itself, and 1 for a parameter near 0. A step of the year of the
// midpoint (near 2000) is judged against that year, one of the level (near 1) against 1.
double Scale(double v) {
  return std::max(1.0, std::abs(v));
}

// The largest change of one parameter against its own size.
double ScaledStep(const Vector& from, const Vector& to) {
  double most = 0;
  for (long i = 0; i < to.size(); ++i) most = std::max(most, std::abs(to(i) - from(i)) / Scale(to(i)));
  return most;
}

// A search that can no longer move is at a minimum when no gradient component exceeds this share of the
// objective: far above what a central-difference gradient cannot resolve, far below a slope that still
// leaves something to gain.
constexpr double kStationaryGradient = 1e-6;

bool Stationary(const Vector& g, double f) {
  return dlib::max(dlib::abs(g)) <= kStationaryGradient * Scale(f);
}

bool Finite(const Vector& x) {
  for (long i = 0; i < x.size(); ++i)
    if (!std::isfinite(x(i))) return false;
  return true;
}

// Central differences with a step scaled to each parameter (the cube root of the machine epsilon times its
// size): as accurate for the midpoint year near 2000 as for a level near 1.
const double kDifferenceStep = std::cbrt(std::numeric_limits<double>::epsilon());

template <typename F>
Vector NumericGradient(const F& f, const Vector& x) {
  Vector g(x.size());
  Vector y = x;
  for (long i = 0; i < x.size(); ++i) {
    const double h = kDifferenceStep * Scale(x(i));
    y(i) = x(i) + h;
    const double up = f(y);
    y(i) = x(i) - h;
    const double down = f(y);
    y(i) = x(i);
    g(i) = (up - down) / (2 * h);
  }
  return g;
}

// BFGS on the inverse Hessian with a Wolfe line search (dlib's). It stops on the gradient (every component
// below GradTolerance) or on a step that no longer moves any parameter against its own size; a search that
// cannot move is restarted once along the steepest descent, and if that cannot move either it is at a
// minimum only when the gradient is flat against the objective, else it reports the stall. The first
// direction, and the one after a restart, is at most one unit long: a start far from the data has a gradient
// of tens, and a first trial step of that length throws the search anywhere.
class BFGSMinimizer : public UAMinimizer {
public:
  UAOptimizerResult Minimize(const UAObjective& f, const std::vector<double>& start,
                             const UAOptimizerSettings& settings) override {
    UAOptimizerResult result = Search(f, start, settings);
    // Why the search stopped does not tell whether it stopped at a minimum. A flat gradient is not yet one: a
    // steep logistic's objective falls ever more slowly as it steepens towards a step, with no minimum at any
    // finite slope, and it is flat between two years of data; the search can stop on such a shelf. Nor is a
    // stall a failure: at the kink of a five-parameter curve clamped at 0 the search can no longer move while
    // the difference gradient is still steep, though no point near it is lower. So wherever the search stops
    // on a finite value, a derivative-free search from that point decides: while it still lowers the
    // objective by more than a millionth, the quasi-Newton search goes on from where it got to; where it
    // finds nothing lower, the point is a minimum to that tolerance and the fit converged.
    const auto finite = [](const UAOptimizerResult& r) {
      return r.MinValue < std::numeric_limits<double>::max() &&
             std::all_of(r.X.begin(), r.X.end(), [](double v) { return std::isfinite(v); });
    };
    for (int round = 1; finite(result); ++round) {
      std::vector<double> x = result.X;
      const double polished = Polish(f, x);
      if (!(polished < result.MinValue - kConfirmGain * std::abs(result.MinValue) - kConfirmFloor)) {
        result.StopReason = UAStopReason::Converged;
        break;
      }
      if (round == kConfirmRounds) {
        // Still improving after every round: what it reached is not shown to be a minimum.
        result.X = x;
        result.MinValue = polished;
        result.StopReason = UAStopReason::MaxIterations;
        break;
      }
      const int before = result.Iterations;
      result = Search(f, x, settings);
      result.Iterations += before;
    }
    return result;
  }

private:
  // An improvement the confirmation counts: more than this share of the objective (and more than the
  // floor, for a fit that is all but exact).
  static constexpr double kConfirmGain = 1e-6;
  static constexpr double kConfirmFloor = 1e-12;
  static constexpr int kConfirmRounds = 20;

  // A Nelder-Mead simplex from x, its first edges a twentieth of each parameter's own size (as a
  // general-purpose simplex starts), reflecting, expanding and contracting while that lowers the objective:
  // it walks along a shelf as far as the shelf keeps falling, and edges much shorter than that miss the
  // fall beyond a kink of the curve (a five-parameter curve clamped at 0). Answers the lowest objective found
  // and leaves its point in x. Written here: dlib's derivative-free BOBYQA, tried first, stopped on those
  // shelves while a simplex from the same point still went on lower.
  static double Polish(const UAObjective& f, std::vector<double>& x) {
    const size_t n = x.size();
    const auto value = [&f](const std::vector<double>& p) {
      const double v = f(p);
      return std::isfinite(v) ? v : std::numeric_limits<double>::max();
    };
    std::vector<std::vector<double>> p(n + 1, x);
    std::vector<double> v(n + 1);
    for (size_t i = 0; i < n; ++i) p[i + 1][i] += kPolishEdge * Scale(x[i]);
    for (size_t i = 0; i <= n; ++i) v[i] = value(p[i]);
    // The point between the vertices but the worst, and t times the way from it to the worst.
    std::vector<double> centre(n);
    const auto towards = [&](double t) {
      std::vector<double> q(n);
      for (size_t j = 0; j < n; ++j) q[j] = centre[j] + t * (p[n][j] - centre[j]);
      return q;
    };
    std::vector<size_t> order(n + 1);
    for (size_t evaluations = n + 1; evaluations < kPolishEvaluations * n;) {
      for (size_t i = 0; i <= n; ++i) order[i] = i;
      std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
      std::vector<std::vector<double>> sortedP(n + 1);
      std::vector<double> sortedV(n + 1);
      for (size_t i = 0; i <= n; ++i) {
        sortedP[i] = std::move(p[order[i]]);
        sortedV[i] = v[order[i]];
      }
      p = std::move(sortedP);
      v = std::move(sortedV);
      // Done when the vertices agree to the last digits the objective has, or the simplex has shrunk to
      // nothing against the parameters' sizes.
      double size = 0;
      for (size_t i = 1; i <= n; ++i)
        for (size_t j = 0; j < n; ++j) size = std::max(size, std::abs(p[i][j] - p[0][j]) / Scale(p[0][j]));
      if (v[n] - v[0] <= 1e-15 * std::abs(v[0]) || size <= 1e-13) break;
      std::fill(centre.begin(), centre.end(), 0.0);
      for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) centre[j] += p[i][j] / static_cast<double>(n);
      const std::vector<double> reflected = towards(-1);
      const double fr = value(reflected);
      ++evaluations;
      if (fr < v[0]) {
        const std::vector<double> expanded = towards(-2);
        const double fe = value(expanded);
        ++evaluations;
        p[n] = fe < fr ? expanded : reflected;
        v[n] = std::min(fe, fr);
      } else if (fr < v[n - 1]) {
        p[n] = reflected;
        v[n] = fr;
      } else {
        const std::vector<double> contracted = towards(fr < v[n] ? -0.5 : 0.5);
        const double fc = value(contracted);
        ++evaluations;
        if (fc < std::min(fr, v[n])) {
          p[n] = contracted;
          v[n] = fc;
        } else {
          for (size_t i = 1; i <= n; ++i) {
            for (size_t j = 0; j < n; ++j) p[i][j] = p[0][j] + 0.5 * (p[i][j] - p[0][j]);
            v[i] = value(p[i]);
          }
          evaluations += n;
        }
      }
    }
    const size_t best = static_cast<size_t>(std::min_element(v.begin(), v.end()) - v.begin());
    x = p[best];
    return v[best];
  }
  static constexpr double kPolishEdge = 5e-2;
  // Evaluations of the objective a polish may take, per parameter.
  static constexpr size_t kPolishEvaluations = 1000;

  static UAOptimizerResult Search(const UAObjective& f, const std::vector<double>& start,
                                  const UAOptimizerSettings& settings) {
    const long n = static_cast<long>(start.size());
    Vector x(n);
    for (long i = 0; i < n; ++i) x(i) = start[static_cast<size_t>(i)];
    auto objective = [&f](const Vector& v) {
      return f(std::span<const double>(&v(0), static_cast<size_t>(v.size())));
    };
    UAStopReason reason = UAStopReason::NotFound;
    int iterations = 0;
    double fx = objective(x);
    try {
      if (!std::isfinite(fx)) throw dlib::error("The objective is not finite");
      Vector g = NumericGradient(objective, x);
      dlib::matrix<double> H;
      bool fresh = true;  // H holds no curvature yet
      auto restart = [&] {
        const double norm = std::sqrt(dlib::dot(g, g));
        H = dlib::identity_matrix<double>(n) * (norm > 1 ? 1 / norm : 1.0);
        fresh = true;
      };
      restart();
      for (;;) {
        // A sum of squares cannot go below 0: reaching it is the minimum.
        if (fx <= 0 || dlib::max(dlib::abs(g)) < settings.GradTolerance) {
          reason = UAStopReason::Converged;
          break;
        }
        if (iterations >= settings.MaxIterations) {
          reason = UAStopReason::MaxIterations;
          break;
        }
        ++iterations;
        Vector d = -H * g;
        if (!(dlib::dot(g, d) < 0)) {
          restart();
          d = -H * g;
        }
        const Vector from = x;
        const double f0 = fx;
        // The slope along d from the gradient at each trial point; the last one is kept for the update.
        double lastA = std::numeric_limits<double>::quiet_NaN();
        Vector lastG;
        const double alpha = dlib::line_search([&](double a) { return objective(Vector(from + a * d)); }, f0,
                                               [&](double a) {
                                                 lastA = a;
                                                 lastG = NumericGradient(objective, Vector(from + a * d));
                                                 return dlib::dot(lastG, d);
                                               },
                                               dlib::dot(g, d), 0.01, 0.9, 0.0, 100);
        x = from + alpha * d;
        fx = objective(x);
        if (!std::isfinite(fx) || !Finite(x)) throw dlib::error("The objective is not finite");
        // The gradient at the new point: the line search's last one when it was taken there.
        const auto gradientAtX = [&] { return lastA == alpha ? lastG : NumericGradient(objective, x); };
        const double step = ScaledStep(from, x);
        if (!(fx < f0) || step < settings.Tolerance) {
          if (fx < f0)
            g = gradientAtX();
          else {  // never keep a worse point
            x = from;
            fx = f0;
          }
          if (!fresh) {
            restart();
            continue;
          }
          reason = Stationary(g, fx) ? UAStopReason::Converged
                                     : (step == 0 ? UAStopReason::ZeroStep : UAStopReason::SmallStep);
          break;
        }
        // The BFGS update of the inverse Hessian; the first one after a restart scales it as Nocedal and
        // Wright suggest.
        const Vector gn = gradientAtX();
        const Vector s = x - from;
        const Vector y = gn - g;
        const double sy = dlib::dot(s, y);
        g = gn;
        if (!(sy > 0) || !std::isfinite(sy)) {
          restart();
          continue;
        }
        if (fresh) H = dlib::identity_matrix<double>(n) * (sy / dlib::dot(y, y));
        fresh = false;
        const Vector Hy = H * y;
        const double yHy = dlib::dot(y, Hy);
        H += (1 + yHy / sy) * s * dlib::trans(s) / sy - (s * dlib::trans(Hy) + Hy * dlib::trans(s)) / sy;
      }
    } catch (const dlib::error&) {
      reason = UAStopReason::NotFound;
    }
    UAOptimizerResult result;
    result.StopReason = reason;
    result.MinValue = fx;
    if (!Finite(x) || !std::isfinite(result.MinValue)) {
      result.StopReason = UAStopReason::NotFound;
      result.MinValue = std::isfinite(result.MinValue) ? result.MinValue : std::numeric_limits<double>::max();
    }
    result.X.assign(x.begin(), x.end());
    result.Iterations = iterations;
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
