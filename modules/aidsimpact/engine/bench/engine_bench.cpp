// Timing of the AIDS-impact calculation (health-sector results and the orphan model) on a country-sized
// 101-year single-year projection with an epidemic, beyond the demography calculation it rests on (which
// runs once, before the timing). The shipped default files of the build's program folder are used;
// settings and documents go to a temporary folder.
//
//   build/bench/aidsimpact_engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "testsupport/folders.h"

namespace {

// About 20 million people in 1980, mortality and fertility falling, an epidemic rising to an incidence
// of 1.5 % around 1995 and falling, treatment scaling up from 2000.
void FillProjection(int p) {
  CreateQMData(p);
  SetQMYears(p, 1980, 2080, "");
  TQMData& d = QMData(p);
  d.LifeTableNum = 5;
  d.ASFRNum = 4;
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double f = std::min(1.0, (t - 1) / 70.0);
    d.LE(t, 1) = 50 + 22 * f;
    d.LE(t, 2) = 53 + 24 * f;
    d.TFR[t] = 6.5 - 4.3 * f;
  }
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 17; ++g) d.Pop(g, 1, s, 0) = 2.0e6 * std::pow(0.85, g - 1) * (s == 1 ? 1.0 : 1.02);
  for (int g = 1; g <= 17; ++g) d.Pop(g, 1, 0, 0) = d.Pop(g, 1, 1, 0) + d.Pop(g, 1, 2, 0);
  for (int s = 0; s <= 2; ++s) {
    d.Pop(0, 1, s, 0) = 0;
    for (int g = 1; g <= 17; ++g) d.Pop(0, 1, s, 0) += d.Pop(g, 1, s, 0);
  }
  d.PrevIncID = 1;
  for (int t = 1; t <= 101; ++t) {
    const double x = t;
    d.IncidenceInput[t] = 1.5 * x / 16 * std::exp(1 - x / 16);
    d.HAART[t] = std::min(80.0, std::max(0.0, 4 * (x - 21)));
    d.HAARTPerNum[t] = 1;
  }
}

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    QMFolder = QMPatternFolder();
    InitQMSlots();
    InitZRDataSlots();
    // The AIDS-impact module is active in projection 1, so the demography projects its HIV part.
    SetGBFinalProj(1);
    GB_TModRec active;
    active.Status = 1;
    SetGBModRec(1, GB_ModAIDSImpact, active);
    InstallQMHIVPart();
    FillProjection(1);
    if (!QMProjectSingleYear(1)) return;
    CreateZRData(1, 1980, 2080, "");
    ready_ = true;
  }
  ~Environment() {
    FreeAllZRData();
    FreeAllQMData();
    FreeGBVariables();
  }
  bool Ready() const { return ready_; }

private:
  bool ready_ = false;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_AIDSImpact101Years(benchmark::State& state) {
  if (!Env().Ready()) {
    state.SkipWithError("the demography projection failed");
    return;
  }
  for (auto _ : state) {
    if (!ZRCalcProjection(1)) state.SkipWithError("calculation failed");
    benchmark::DoNotOptimize(GetZRAllAIDSOrph(1, 101, 4));
  }
  // AIDS orphans in 2030 (year index 51), so a run without an epidemic shows.
  state.counters["AIDS_orphans_2030"] = GetZRAllAIDSOrph(1, 51, 6);
}
BENCHMARK(BM_AIDSImpact101Years)->Unit(benchmark::kMillisecond);

// The demography calculation the AIDS-impact calculation rests on, for comparison.
void BM_Demography101YearsWithHIV(benchmark::State& state) {
  if (!Env().Ready()) {
    state.SkipWithError("the demography projection failed");
    return;
  }
  for (auto _ : state) {
    if (!QMProjectSingleYear(1)) state.SkipWithError("projection failed");
    benchmark::DoNotOptimize(QMData(1).HIV(0, 101, 0));
  }
}
BENCHMARK(BM_Demography101YearsWithHIV)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
