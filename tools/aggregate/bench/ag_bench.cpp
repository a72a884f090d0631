// Time to aggregate ten 101-year projections (2000 to 2100) of a model country with the AIDS-impact module
// and an epidemic: both passes, each projection opened and calculated twice, the aggregate saved. Settings
// and documents in a temporary folder over the build's program folder.
//
//   build/bench/tools_aggregate_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "tools/aggregate/ag_aggregate.h"

namespace {

class Environment {
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    SetGBMessagePresenter(&presenter_);
    SetGBFileDialogs(&presenter_);
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    docs_ = folders_.DocumentsDir();
    for (int k = 1; k <= 10; ++k) {
      SetGBFirstYear(2000);
      SetGBFinalYear(2100);
      SetGBTarnquilData(GB_TTarnquilData{2001 + k % 3, 2, 2, true});
      const std::string base = "Region" + std::to_string(k);
      GB_TModFileList modules;
      modules[GB_ModDemography] = {docs_ + base + ".QM", true};
      modules[GB_ModAIDSImpact] = {docs_ + base + ".OKU", true};
      bool failed = true;
      BuildProjection(modules, base, docs_ + base + ".PJN", failed, 0);
      if (failed) std::abort();
      SetQMPrevIncID(1, 0);
      for (int t = 4; t <= 101; ++t) SetQMAdultPrevalence(1, t, std::min(0.2 * (t - 3), 2.0 + 0.3 * k));
      for (int t = 10; t <= 101; ++t) {
        SetQMHAART(1, t, std::min(80.0, 4.0 * (t - 9)));
        SetQMHAARTPerNum(1, t, 1);
      }
      if (!SaveProjection(1)) std::abort();
      CloseAllProjections();
      list_.push_back(docs_ + base + ".PJN");
    }
  }
  ~Environment() {
    CloseAllProjections();
    FinalizeAllModules();
    ClearModuleHandlers();
    SetGBMessagePresenter(nullptr);
    SetGBFileDialogs(nullptr);
    FreeGBVariables();
    FreeStrFile();
  }
  // One whole run; aborts when the aggregate was not saved or a projection dropped out.
  void Run() {
    std::vector<std::string> list = list_;
    presenter_.QueueSave(docs_ + "Aggregate.PJN");
    TAgRun run(list);
    if (!run.Process() || run.NumPrj != 10) std::abort();
  }

private:
  GB_TScriptedPresenter presenter_{[](const std::string& s) {
    std::fprintf(stderr, "%s\n", s.c_str());
    std::abort();
  }};
  std::string docs_;
  std::vector<std::string> list_;
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_AggregateTenProjections(benchmark::State& state) {
  Environment& env = Env();
  for (auto _ : state) env.Run();
}
BENCHMARK(BM_AggregateTenProjections)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
