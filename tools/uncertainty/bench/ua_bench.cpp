// Time of one uncertainty run of 1000 iterations on a 101-year projection (2000 to 2100) of a model country
// with the AIDS-impact module and an epidemic, and the longest gap between two chances for the window to
// see Cancel (reported as the counter "max_gap_ms", one iteration). Settings and documents in a temporary
// folder over the build's program folder.
//
//   build/bench/tools_uncertainty_bench --benchmark_min_time=1x   (iterations: --benchmark_filter=/N)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_random.h"
#include "tools/uncertainty/ua_session.h"

namespace {

class Environment {
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    SetGBMessagePresenter(&presenter_);
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    docs_ = folders_.DocumentsDir();
    SetGBPrjDir(docs_);
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {docs_ + "Model.QM", true};
    modules[GB_ModAIDSImpact] = {docs_ + "Model.OKU", true};
    bool failed = true;
    BuildProjection(modules, "Model", docs_ + "Model.PJN", failed, 0);
    if (failed) std::abort();
    SetQMPrevIncID(1, 1);
    for (int t = 1; t <= 101; ++t) SetQMIncidenceInput(1, t, t < 5 ? 0.0 : 0.6);
    for (int t = 10; t <= 101; ++t) {
      SetQMHAART(1, t, std::min(80.0, 4.0 * (t - 9)));
      SetQMHAARTPerNum(1, t, 1);
    }
    if (!SaveProjection(1)) std::abort();
    std::ofstream out(docs_ + "Model.HQN", std::ios::binary);
    out << "Curves\r\n";
    for (int c = 1; c <= 20; ++c) {
      out << "COUNT 1.0\r\n";
      for (int y = 2000; y <= 2100; ++y) {
        const double inc = std::min(1.5, 0.02 * c * (y - 1999) / 10.0);
        out << y << "," << inc * 8 << "," << inc << "\r\n";
      }
      out << "==\r\n";
    }
  }
  ~Environment() {
    FreeAllUAData();
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    SetGBMessagePresenter(nullptr);
    FreeGBVariables();
    FreeStrFile();
  }
  std::string Curves() const { return docs_ + "Model.HQN"; }

private:
  GB_TScriptedPresenter presenter_{[](const std::string& s) {
    std::fprintf(stderr, "%s\n", s.c_str());
    std::abort();
  }};
  std::string docs_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_UncertaintyRun(benchmark::State& state) {
  Environment& env = Env();
  const int n = static_cast<int>(state.range(0));
  double maxGap = 0;
  for (auto _ : state) {
    TUASession s;
    if (!s.Open()) std::abort();
    SetUAHQNFileName(1, env.Curves());
    auto last = std::chrono::steady_clock::now();
    s.ProcessMessages = [&] {
      const auto now = std::chrono::steady_clock::now();
      maxGap = std::max(maxGap, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    if (!s.Process(n)) std::abort();
    s.Close();
  }
  state.counters["max_gap_ms"] = maxGap;
}
BENCHMARK(BM_UncertaintyRun)->Arg(100)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

// The analysis's own share of a run: the sorted runs of N iterations of 21 indicators over 101 years (the
// engine's work left out), built by inserting each iteration as it comes (0) or at once after the last (1).
void BM_UASortedRuns(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!CreateUAData(1, 2000, 2100, "x.UA")) std::abort();
  TUAData& d = UAData(1);
  d.NumIterations = n;
  TUARandom r(UARandomStartSeed);
  for (int k = 0; k <= n; ++k)
    for (int id = 1; id <= UAResultIndicators; ++id)
      for (int y = 1; y <= d.FinalIndex; ++y) d.CalcResult(k, id, y) = static_cast<float>(r.Uniform());
  const bool atOnce = state.range(1) == 1;
  for (auto _ : state) {
    if (atOnce)
      BuildUASortedRuns(n);
    else
      for (int k = 0; k <= n; ++k) InsertUAIteration(k);
  }
  FreeUAData(1);
}
BENCHMARK(BM_UASortedRuns)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
