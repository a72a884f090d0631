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
#include "testsupport/folders.h"
#include "testsupport/heap_meter.h"

namespace {

// A projection of about 25 million people in its first year: mortality falling, fertility falling from
// 6 to 2.1, net emigration, a quarter urban with the growth-difference method.
void FillCountry(int p, int first, int final) {
  CreateQMData(p);
  SetQMYears(p, first, final, "");
  TQMData& d = QMData(p);
  d.LifeTableNum = 5;
  d.ASFRNum = 4;
  d.UrbanMethod = "URGD";
  d.UrbanGrowthRate = 4;
  d.RuralGrowthRate = 1.5;
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double f = std::min(1.0, (t - 1) / 60.0 * (d.SingleYearProjection ? 1 : 5));
    d.LE(t, 1) = 52 + 20 * f;
    d.LE(t, 2) = 55 + 22 * f;
    d.TFR[t] = 6 - 3.9 * f;
    for (int s = 1; s <= 2; ++s) {
      d.MigrRate(0, t, s) = -20000;
      for (int g = 1; g <= 17; ++g) d.MigrAgeDist(g, t, s) = g >= 4 && g <= 9 ? 100.0 / 6 : 0;
      if (!d.SingleYearProjection)
        for (int g = 1; g <= 17; ++g) d.MigrRate(g, t, s) = -20000 * d.MigrAgeDist(g, t, s) / 100;
    }
  }
  for (int s = 0; s <= 2; ++s)
    for (int a = 0; a <= 2; ++a) d.Pop(0, 1, s, a) = 0;
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 17; ++g) {
      const double v = 2.2e6 * std::pow(0.86, g - 1) * (s == 1 ? 1.0 : 1.03);
      d.Pop(g, 1, s, 0) = v;
      d.Pop(g, 1, s, 1) = 0.25 * v;
      d.Pop(g, 1, s, 2) = 0.75 * v;
      for (int a = 0; a <= 2; ++a) d.Pop(0, 1, s, a) += d.Pop(g, 1, s, a);
    }
  }
  for (int g = 0; g <= 17; ++g)
    for (int a = 0; a <= 2; ++a) d.Pop(g, 1, 0, a) = d.Pop(g, 1, 1, a) + d.Pop(g, 1, 2, a);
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
  TQMData& d = QMData(p);
  d.PrevIncID = 1;
  for (int t = 1; t <= 101; ++t) {
    const double x = t;
    d.IncidenceInput[t] = 2 * x / 15 * std::exp(1 - x / 15);
    d.HAART[t] = std::min(80.0, std::max(0.0, 4 * (x - 20)));
    d.HAARTPerNum[t] = 1;
    d.HAART2ndline[t] = std::min(60.0, std::max(0.0, 3 * (x - 25)));
    d.HAART2ndlinePerNum[t] = 1;
    d.ChildTreatInputs(2, t) = std::min(60.0, std::max(0.0, 3 * (x - 22)));
    d.ChildARTPerNum[t] = 1;
    d.ChildTreatInputs(1, t) = std::min(70.0, std::max(0.0, 5 * (x - 20)));
    d.CotrimPerNum[t] = 1;
    d.DisHIVPreg(1, 1, t) = std::max(20.0, 100 - 3 * std::max(0.0, x - 20));
    d.DisHIVPreg(3, 1, t) = 100 - d.DisHIVPreg(1, 1, t);
  }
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
