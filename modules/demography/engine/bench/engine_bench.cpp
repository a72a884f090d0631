// Timings of the demography projections on one country-sized projection, with the shipped default files
// of the build's program folder: a 101-year single-year projection (with and without the HIV part) and a
// 300-year five-year projection. Settings and documents go to a temporary folder, never the user's home.
//
//   build/bench/demography_engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Each benchmark reports the process's peak memory so far (peak_MB); run one alone (--benchmark_filter) for
// its own peak. The benchmarks by span report what one calculation itself takes: the most it holds of the
// heap above what was there before it (own_MB, the largest over the iterations), the fresh pages it
// touches (faults, per calculation) and the work storage the projection keeps from one calculation to the
// next (work_MB).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/settings.h"
#include "modules/demography/engine/five_year_projection.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/engine/tests/country_inputs.h"
#include "testsupport/folders.h"
#include "testsupport/heap_meter.h"

namespace {

// A projection of about 25 million people in its first year (qmtestinputs::FillCountry, with a quarter
// urban), over first..final.
void FillCountry(int p, int first, int final) {
  CreateQMData(p);
  SetQMYears(p, first, final, "");
  qmtestinputs::FillCountry(QMData(p), true);
}

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    QMFolder = QMPatternFolder();
    InitQMSlots();
    FillCountry(1, 1980, 2080);  // 101 year indexes
    FillCountry(2, 1980, 2280);  // 61 time points
  }
  ~Environment() {
    FreeAllQMData();
    FreeGBVariables();
  }
};

Environment& Env() {
  static Environment env;
  return env;
}

// Peak resident memory of the process so far, in megabytes.
double PeakMB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_SingleYear101Years(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    if (!QMProjectSingleYear(1)) state.SkipWithError("projection failed");
    benchmark::DoNotOptimize(QMData(1).Pop(0, 101, 0, 0));
  }
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_SingleYear101Years)->Unit(benchmark::kMillisecond);

void BM_FiveYear300Years(benchmark::State& state) {
  Env();
  for (auto _ : state) {
    QMProjectFiveYear(2);
    benchmark::DoNotOptimize(QMData(2).Pop(0, 61, 0, 0));
  }
}
BENCHMARK(BM_FiveYear300Years)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- HIV part ----------------------------------------------------------------------------------------
// The same country over 101 years with the AIDS-impact module active: incidence rising to 2% and falling,
// treatment, prevention and cotrimoxazole scaling up; the other HIV inputs are the AIDS defaults made from
// the shipped patterns (the incidence age pattern made into shares). The module is switched on only while
// this benchmark runs.

namespace {

void FillEpidemic(int p) {
  qmtestinputs::FillEpidemic(QMData(p), 15);
}

void BM_SingleYear101YearsWithAIDS(benchmark::State& state) {
  Env();
  static const bool filled = [] {
    FillCountry(3, 1980, 2080);
    FillEpidemic(3);
    return true;
  }();
  (void)filled;
  const int finalProj = GetGBFinalProj();
  if (finalProj < 1) SetGBFinalProj(1);
  GB_TModRec before, active;
  GetGBModRec(1, GB_ModAIDSImpact, before);
  active.Status = 1;
  SetGBModRec(1, GB_ModAIDSImpact, active);
  const TQMHIVYearStep previous = GetQMHIVYearStep();
  InstallQMHIVPart();
  for (auto _ : state) {
    if (!QMProjectSingleYear(3)) state.SkipWithError("projection failed");
    benchmark::DoNotOptimize(QMData(3).HIV(0, 101, 0));
  }
  // People living with HIV in 2030 (year index 51), so a run without an epidemic shows.
  state.counters["HIV_2030"] = QMData(3).HIV(0, 51, 0);
  state.counters["peak_MB"] = PeakMB();
  SetQMHIVYearStep(previous);
  SetGBModRec(1, GB_ModAIDSImpact, before);
  SetGBFinalProj(finalProj);
}
BENCHMARK(BM_SingleYear101YearsWithAIDS)->Unit(benchmark::kMillisecond);

// The AIDS-impact module active in projection 1 and the HIV part installed while it lives.
class ScopedHIVPart {
public:
  ScopedHIVPart() : finalProj_(GetGBFinalProj()), previous_(GetQMHIVYearStep()) {
    if (finalProj_ < 1) SetGBFinalProj(1);
    GetGBModRec(1, GB_ModAIDSImpact, before_);
    GB_TModRec active;
    active.Status = 1;
    SetGBModRec(1, GB_ModAIDSImpact, active);
    InstallQMHIVPart();
  }
  ~ScopedHIVPart() {
    SetQMHIVYearStep(previous_);
    SetGBModRec(1, GB_ModAIDSImpact, before_);
    SetGBFinalProj(finalProj_);
  }

private:
  int finalProj_;
  TQMHIVYearStep previous_;
  GB_TModRec before_;
};

// The single-year projection of spans 10, 50 and 101 years (from 1980), without and with the HIV part:
// projection 4 (without) and 5 (with) are filled again whenever the span changes.
void BM_SingleYearBySpan(benchmark::State& state) {
  Env();
  const int span = static_cast<int>(state.range(0));
  const bool hiv = state.range(1) != 0;
  const int p = hiv ? 5 : 4;
  if (!QMDataExists(p) || QMData(p).FinalIndex != span) {
    FillCountry(p, 1980, 1980 + span - 1);
    if (hiv) FillEpidemic(p);
  }
  std::unique_ptr<ScopedHIVPart> part;
  if (hiv) part = std::make_unique<ScopedHIVPart>();
  long long own = 0;
  long faults = 0;
  for (auto _ : state) {
    testsupport::HeapMeter meter;
    if (!QMProjectSingleYear(p)) state.SkipWithError("projection failed");
    benchmark::DoNotOptimize(QMData(p).Pop(0, span, 0, 0));
    own = std::max(own, meter.PeakBytes());
    faults += meter.PageFaults();
  }
  state.counters["own_MB"] = own / 1048576.0;
  state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
  // The work storage the projection keeps for the next one (sized by this span).
  state.counters["work_MB"] = QMSingleYearWorkBytes() / 1048576.0;
}
BENCHMARK(BM_SingleYearBySpan)
    ->ArgsProduct({{10, 50, 101}, {0, 1}})
    ->ArgNames({"years", "hiv"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
