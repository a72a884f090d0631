// What a planner waits for, with the real modules and the shipped data of the build's program folder
// (settings and documents in a temporary folder, never the user's home):
//
// - BM_OpenCalculateSave: the whole task on a projection saved before: open its projection file, calculate
//   every module (the demography with its HIV part, AIDS impact, family planning and child survival) as a
//   planner's calculation does, save it and close it. calculations:2 runs that calculation twice, the
//   demography driver first, as the benchmark's first figures were taken. Spans 101 years (2000-2100) and
//   30 years (2000-2029); model country A from the country tables with an epidemic and treatment rising.
//   own_MB is the most the task held of the heap above what was there before it, faults the fresh pages it
//   touched.
// - BM_EveryListedCountry: the simplified projection of every country of the country list over 101 years,
//   each made from the country tables, calculated, saved and closed in turn (one iteration is the whole
//   list).
// - BM_Open, BM_Save: the two file halves of the task alone, on the same 101-year projection: opening its
//   projection file (every module's files read), and saving the opened, calculated projection again.
//
//   build/bench/modules_task_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "testsupport/heap_meter.h"

namespace {

constexpr int FirstYear = 2000;

class Environment {
  // Declared first: the folders are in place before the settings object is made and go after it is freed.
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    SetGBPrjDir(folders_.DocumentsDir());
    InstallModuleTable();
    InitAllModules();
    InstallQMHIVPart();
  }
  ~Environment() {
    CloseAllProjections();
    FinalizeAllModules();
    FreeGBVariables();
  }

  std::string Doc(const std::string& name) const { return folders_.DocumentsDir() + name; }

  // A new projection `name` of country `code` from the country tables, with the demography and the given
  // modules, over `years` years from 2000; false when it could not be made.
  bool New(const std::string& name, int code, int years, std::initializer_list<int> others) {
    CloseAllProjections();
    SetGBFirstYear(FirstYear);
    SetGBFinalYear(FirstYear + years - 1);
    SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
    GB_TModFileList modules;
    modules[GB_ModDemography] = {Doc(name + ".QM"), true};
    for (int m : others) modules[m] = {Doc(name + GetModuleFileExt(m)), true};
    bool failed = true;
    BuildProjection(modules, name, Doc(name + ".PJN"), failed, 0);
    return !failed && GetGBFinalProj() == 1;
  }

  // The four-module projection `name` of model country A with an epidemic peaking near 2014, treatment
  // and child-survival coverage rising, calculated once and saved.
  void MakeTask(const std::string& name, int years) {
    if (!New(name, 2001, years, {GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModChildSurvival})) std::abort();
    TQMData& d = QMData(1);
    d.PrevIncID = 1;
    for (int t = 1; t <= d.FinalIndex; ++t) {
      const double x = t;
      d.IncidenceInput[t] = 2 * x / 15 * std::exp(1 - x / 15);
      d.HAART[t] = std::min(80.0, std::max(0.0, 4 * (x - 10)));
      d.HAARTPerNum[t] = 1;
      d.HAART2ndline[t] = std::min(60.0, std::max(0.0, 3 * (x - 15)));
      d.HAART2ndlinePerNum[t] = 1;
      d.ChildTreatInputs(2, t) = std::min(60.0, std::max(0.0, 3 * (x - 12)));
      d.ChildARTPerNum[t] = 1;
      d.ChildTreatInputs(1, t) = std::min(70.0, std::max(0.0, 5 * (x - 10)));
      d.CotrimPerNum[t] = 1;
    }
    for (int iv : {42, 54, 67, 70})
      for (int a = 0; a <= 5; ++a)
        for (int y = 2; y <= d.FinalIndex; ++y)
          SetCSCoverage(1, iv, a, y, std::min(95.0, GetCSCoverage(1, iv, a, 1) + 1.5 * (y - 1)));
    SetQMDataChanged(1, true);
    if (!Calculate() || !SaveProjection(1)) std::abort();
    CloseAllProjections();
  }

  // What a planner's calculation runs: the AIDS-impact driver forced, which has the demography calculated
  // through family planning and child survival first (each display menu runs the same chain).
  static bool Calculate() { return ZRCalcDriver(true, 0); }
  // The chain run twice, the demography driver first: how this benchmark calculated before, kept so its
  // earlier figures can still be compared.
  static bool CalculateTwice() { return QMCalcDriver(true, 0) && ZRCalcDriver(true, 0); }
};

Environment& Env() {
  static Environment env;
  return env;
}

void BM_OpenCalculateSave(benchmark::State& state) {
  Environment& env = Env();
  const int years = static_cast<int>(state.range(0));
  const bool twice = state.range(1) == 2;
  const std::string name = "Task" + std::to_string(years);
  env.MakeTask(name, years);
  long long own = 0;
  long faults = 0;
  for (auto _ : state) {
    testsupport::HeapMeter meter;
    if (!ReadProjectionFile(env.Doc(name + ".PJN")) || GetGBFinalProj() != 1) {
      state.SkipWithError("open failed");
      break;
    }
    if (!(twice ? Environment::CalculateTwice() : Environment::Calculate()) || !SaveProjection(1))
      state.SkipWithError("calculation or save failed");
    benchmark::DoNotOptimize(QMData(1).Pop(0, years, 0, 0));
    CloseAllProjections();
    own = std::max(own, meter.PeakBytes());
    faults += meter.PageFaults();
  }
  state.counters["own_MB"] = own / 1048576.0;
  state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenCalculateSave)
    ->Args({101, 1})
    ->Args({30, 1})
    ->Args({101, 2})
    ->Args({30, 2})
    ->ArgNames({"years", "calculations"})
    ->Unit(benchmark::kMillisecond);

void BM_EveryListedCountry(benchmark::State& state) {
  Environment& env = Env();
  const std::vector<TTarnquilCountry> countries = ReadTarnquilCountryList();
  int done = 0;
  for (auto _ : state) {
    done = 0;
    for (const TTarnquilCountry& c : countries) {
      if (!env.New("Country", c.Code, 101, {})) continue;
      if (QMCalcProjections(1) && SaveProjection(1)) ++done;
      CloseAllProjections();
    }
  }
  state.counters["countries"] = static_cast<double>(countries.size());
  state.counters["calculated"] = done;
}
BENCHMARK(BM_EveryListedCountry)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
  Environment& env = Env();
  const std::string name = "Open101";
  env.MakeTask(name, 101);
  for (auto _ : state) {
    if (!ReadProjectionFile(env.Doc(name + ".PJN")) || GetGBFinalProj() != 1) {
      state.SkipWithError("open failed");
      break;
    }
    state.PauseTiming();
    CloseAllProjections();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  Environment& env = Env();
  const std::string name = "Save101";
  env.MakeTask(name, 101);
  if (!ReadProjectionFile(env.Doc(name + ".PJN")) || !Environment::Calculate()) {
    state.SkipWithError("open or calculation failed");
    return;
  }
  for (auto _ : state)
    if (!SaveProjection(1)) {
      state.SkipWithError("save failed");
      break;
    }
  CloseAllProjections();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
