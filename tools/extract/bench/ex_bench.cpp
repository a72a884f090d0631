// Time to extract 50 indicators of ten 101-year projections (2000 to 2100, demography and AIDS impact with
// an epidemic) into the Excel form, the data list and the transposed pages, against the time to open and
// calculate the same projections alone: the difference is what the extraction and the writing add.
//
//   build/bench/tools_extract_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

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
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "tools/extract/ex_job.h"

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
      const std::string base = "Country" + std::to_string(k);
      GB_TModFileList modules;
      modules[GB_ModDemography] = {docs_ + base + ".QM", true};
      modules[GB_ModAIDSImpact] = {docs_ + base + ".OKU", true};
      bool failed = true;
      BuildProjection(modules, base, docs_ + base + ".PJN", failed, 0);
      if (failed) std::abort();
      SetQMPrevIncID(1, 0);
      for (int t = 4; t <= 101; ++t) SetQMAdultPrevalence(1, t, std::min(0.2 * (t - 3), 2.0 + 0.3 * k));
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
  // The whole extract run; aborts unless it wrote 50 series per projection.
  void Extract() {
    TEXJob job;
    job.AddProjections(list_);
    std::vector<int> nodes;
    for (int i = 0; i < job.IndList.Count() && nodes.size() < 50; ++i) {
      const TIndObject& o = *job.IndList.getIndObjectAt(i);
      if (o.IndId != 0 && GetEXExtractFlag(o.ModId, o.SecId, o.IndId) == 1)
        nodes.push_back(o.AbsoluteIndex);
    }
    if (nodes.size() != 50) std::abort();
    job.AddIndicators(nodes);
    job.SetTranspose(true);
    job.SetDataList(true);
    if (!job.Process(docs_ + "Extract.csv") || job.OutputFiles.size() != 3) std::abort();
  }
  // Each projection opened, brought up to date and closed, as the run does, without extracting anything.
  void Calculate() {
    for (const std::string& f : list_) {
      if (!ReadProjectionFile(f)) std::abort();
      ZRCalcDriver(false, 0);
      CloseAllProjections();
    }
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

void BM_Extract50IndicatorsOf10Projections(benchmark::State& state) {
  for (auto _ : state) Env().Extract();
}
BENCHMARK(BM_Extract50IndicatorsOf10Projections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndCalculate10Projections(benchmark::State& state) {
  for (auto _ : state) Env().Calculate();
}
BENCHMARK(BM_OpenAndCalculate10Projections)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
