// Timings of the HIV-vaccine calculation of one projection of 101 years, beyond the demography: the model
// run alone, and the whole projection step of the driver (intervention impacts, model run, costs) with the
// demography's calculation answered at once by a stand-in demography.
//
//   build/bench/hivvaccine_engine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <string>

#include "framework/settings.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/engine/hv_calc.h"
#include "modules/hivvaccine/engine/hv_model.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "testsupport/folders.h"

namespace {

// A projection 2000-2100 with vaccination from 2020 and every intervention at some coverage.
void Setup() {
  hvtest::ResetStub();
  hvtest::Stub().Fill(1, 2.2e6);
  hvtest::InstallStub();
  CreateHVData(1, 2000, 2100, "");
  hvtest::FillTypicalInputs(1);
  THVData& d = HVData(1);
  d.OstrelCurYearIdx = 21;
  for (int y = 21; y <= 101; ++y) {
    d.VacCoverage(0, y) = 40;
    for (int i = 1; i <= 19; ++i) {
      d.IntCoverage(i, y) = 30 + 0.2f * (y - 21);
      d.intervUnitCosts(i, y) = 2;
    }
  }
}

void BM_ModelRun101Years(benchmark::State& state) {
  Setup();
  for (auto _ : state)
    if (!HVModelRun(1)) state.SkipWithError("the model run failed");
  FreeAllHVData();
}
BENCHMARK(BM_ModelRun101Years)->Unit(benchmark::kMillisecond);

void BM_CalcDriver101Years(benchmark::State& state) {
  // Settings go to a temporary folder, never the user's home.
  const testsupport::ScopedProgramFolders folders;
  CreateGBVariables();
  Setup();
  for (auto _ : state) {
    // Each round starts from the entered inputs, as a recalculation after an edit would.
    state.PauseTiming();
    hvtest::FillTypicalInputs(1);
    state.ResumeTiming();
    if (!HVCalcDriver(true, 1)) state.SkipWithError("the calculation failed");
  }
  FreeAllHVData();
  FreeGBVariables();
}
BENCHMARK(BM_CalcDriver101Years)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
