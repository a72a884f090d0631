// Time of one solve of the incidence curve fit: 1000 curves fitted to perturbed copies of the incidence
// of 1980..2008 for a projection of 1970..2070, calibrated, sorted and adjusted; and the longest gap between
// two chances for the window to repaint and see Cancel (reported as the counter "max_gap_ms", one curve).
//
//   build/bench/tools_uncertainty_curvefit_bench --benchmark_min_time=1x

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "tools/uncertainty/ua_curvefit.h"

namespace {

// An epidemic that rises until the late 1990s and then declines, as planners enter it.
UAIncidenceData Incidence() {
  UAIncidenceData data;
  for (int c = 1; c <= UAIncidenceColumns; ++c) {
    data.HIVIncidenceWB[static_cast<size_t>(c)] = LogisticIncidence(1, 1979 + c, 1.6, 0.45, 1992, 0.4, 0.25);
    data.GivenDataPoints.set(static_cast<size_t>(c));
  }
  return data;
}

void Solve(benchmark::State& state) {
  const uint8_t fitType = static_cast<uint8_t>(state.range(0));
  const UAIncidenceData data = Incidence();
  const std::vector<double> start =
      fitType == 0 ? std::vector<double>{1, 0.3, 1998} : std::vector<double>{1, 0.3, 1998, 0.001, 0.3};
  double maxGap = 0;
  int converged = 0;
  for (auto _ : state) {
    TUACurveFit fit(1970, 101);
    fit.LFFitType = fitType;
    auto last = std::chrono::steady_clock::now();
    fit.CurveDone = [&](int) {
      const auto now = std::chrono::steady_clock::now();
      maxGap = std::max(maxGap, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    if (!fit.Solve(data, start, 2008)) state.SkipWithError("solve refused");
    converged = fit.convergedCounter;
  }
  state.counters["max_gap_ms"] = maxGap;
  state.counters["converged"] = converged;
}

BENCHMARK(Solve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
