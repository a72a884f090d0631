// Timing of a whole child-survival calculation of a 30-year projection (2015-2044) with its demography
// runs: model country A set up from the shipped country tables as the simplified projection does it,
// coverage rising over the years. Without AIDS impact the demography is calculated once after the
// lives-saved steps; with AIDS impact (and the demography's HIV part) six times: before the steps, for
// the four scenarios of the child AIDS deaths averted and on the final inputs. Uses the build's program
// folder; settings and documents go to a temporary folder, never the user's home.
//
//   build/bench/childsurvival_handler_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/handler/cs_calc_driver.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/module_table.h"
#include "platform/core/paths.h"
#include "testsupport/folders.h"

namespace {

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    InstallModuleTable();
    InitAllModules();
    InstallQMHIVPart();
  }
  ~Environment() {
    CloseAllProjections();
    FinalizeAllModules();
    FreeGBVariables();
  }

  // A new projection of model country A with child survival and, when asked, AIDS impact.
  void Open(bool aids) {
    CloseAllProjections();
    SetGBFirstYear(2015);
    SetGBFinalYear(2044);
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    GB_TModFileList modules;
    const std::string base = folders_.DocumentsDir() + "Bench";
    modules[GB_ModDemography] = {base + ".QM", true};
    modules[GB_ModChildSurvival] = {base + ".CS", true};
    if (aids) modules[GB_ModAIDSImpact] = {base + ".OKU", true};
    bool failed = true;
    BuildProjection(modules, "Bench", base + ".PJN", failed, 0);
    if (failed) std::abort();
    for (int iv : {42, 54, 67, 70})
      for (int a = 0; a <= 5; ++a)
        for (int y = 2; y <= 30; ++y)
          SetCSCoverage(1, iv, a, y, std::min(95.0, GetCSCoverage(1, iv, a, 1) + 1.5 * (y - 1)));
  }
};

Environment& Env() {
  static Environment env;
  return env;
}

void Run(benchmark::State& state, bool aids) {
  Env().Open(aids);
  for (auto _ : state) {
    // The AIDS share of the causes is taken from the demography again, as after an edit.
    SetCSAdjustDeathsbyCause(1, true);
    if (!CSCalcLivesSaved(true, 1)) state.SkipWithError("calculation failed");
    benchmark::DoNotOptimize(GetCSMR(1, 3, 30));
  }
  state.counters["U5MR_2044"] = GetCSMR(1, 3, 30);
  state.counters["averted_2044"] = GetCSDeathsPrevented(1, 0, 30);
}

void BM_ChildSurvival30Years(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_ChildSurvival30Years)->Unit(benchmark::kMillisecond);

void BM_ChildSurvival30YearsWithAIDSImpact(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_ChildSurvival30YearsWithAIDSImpact)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
