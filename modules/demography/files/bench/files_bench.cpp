// Timings of saving and opening a demography data file with its population companion: a 101-year
// single-year projection with the HIV part, calculated once with the shipped default files of the build's
// program folder. "Save" is what the module does for a save (open the file for rewriting, write it and its
// companion, make both permanent); "Open" what it does for an open (make the data object with its defaults,
// open the file, read it and its companion). Settings and documents go to a temporary folder.
//
//   build/bench/demography_files_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/settings.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/single_year_projection.h"
#include "modules/demography/files/qm_file.h"
#include "platform/core/text_file.h"
#include "testsupport/folders.h"

namespace {

namespace fs = std::filesystem;

// About 25 million people, mortality and fertility falling, net emigration, an epidemic that rises and
// falls with treatment scaling up; the other HIV inputs are the AIDS defaults.
void FillProjection(int p) {
  TQMData& d = QMData(p);
  d.LifeTableNum = 5;
  d.ASFRNum = 4;
  d.PrevIncID = 1;
  for (int t = 1; t <= d.FinalIndex; ++t) {
    const double f = std::min(1.0, (t - 1) / 60.0);
    d.LE(t, 1) = 52 + 20 * f;
    d.LE(t, 2) = 55 + 22 * f;
    d.TFR[t] = 6 - 3.9 * f;
    for (int s = 1; s <= 2; ++s) {
      d.MigrRate(0, t, s) = -20000;
      for (int g = 4; g <= 9; ++g) d.MigrAgeDist(g, t, s) = 100.0 / 6;
    }
    const double x = t;
    d.IncidenceInput[t] = 2 * x / 15 * std::exp(1 - x / 15);
    d.HAART[t] = std::clamp(4 * (x - 20), 0.0, 80.0);
    d.HAARTPerNum[t] = 1;
    d.ChildTreatInputs(1, t) = std::clamp(5 * (x - 20), 0.0, 70.0);
    d.ChildTreatInputs(2, t) = std::clamp(3 * (x - 22), 0.0, 60.0);
    d.ChildARTPerNum[t] = 1;
    d.CotrimPerNum[t] = 1;
  }
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 17; ++g) {
      const double v = 2.2e6 * std::pow(0.86, g - 1) * (s == 1 ? 1.0 : 1.03);
      d.Pop(g, 1, s, 0) = v;
      d.Pop(0, 1, s, 0) += v;
      d.Pop(g, 1, 0, 0) += v;
      d.Pop(0, 1, 0, 0) += v;
    }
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
    file_ = folders_.DocumentsDir() + "Bench.QM";
    SetGBFirstYear(1980);
    SetGBFinalYear(2080);
    SetGBFinalProj(1);
    SetGBPrjFile(1, {folders_.DocumentsDir() + "Bench.PJN", "Bench"});
    SetGBModRec(1, GB_ModDemography, {1, file_});
    SetGBModRec(1, GB_ModAIDSImpact, {1, ""});
    InstallQMHIVPart();
    CreateQMData(1);
    SetQMYears(1, 1980, 2080, file_);
    FillProjection(1);
    calculated_ = QMProjectSingleYear(1);
    QMData(1).ProjectionValid = calculated_;
  }
  ~Environment() {
    FreeAllQMData();
    FreeGBVariables();
  }
  const std::string& File() const { return file_; }
  bool Calculated() const { return calculated_; }

private:
  std::string file_;
  bool calculated_ = false;
};

Environment& Env() {
  static Environment env;
  return env;
}

bool Save(int p, const std::string& name) {
  std::unique_ptr<plat::TextWriter> f;
  return OpenQMTextFile(2, f, name) && WriteQMDataFile(*f, name, p);
}

void BM_Save101YearsWithHIV(benchmark::State& state) {
  Environment& env = Env();
  if (!env.Calculated()) state.SkipWithError("projection failed");
  for (auto _ : state) {
    if (!Save(1, env.File())) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(env.File()));
}
BENCHMARK(BM_Save101YearsWithHIV)->Unit(benchmark::kMillisecond);

void BM_Open101YearsWithHIV(benchmark::State& state) {
  Environment& env = Env();
  if (!Save(1, env.File())) state.SkipWithError("save failed");
  for (auto _ : state) {
    FreeQMData(2);
    CreateQMData(2);
    std::unique_ptr<plat::TextReader> f;
    if (!OpenQMTextFile(1, f, env.File()) || ReadQMDataFile(*f, env.File(), 2) != QM_ReadOK)
      state.SkipWithError("open failed");
  }
  if (!GetQMProjectionValid(2)) state.SkipWithError("results not valid after opening");
}
BENCHMARK(BM_Open101YearsWithHIV)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
